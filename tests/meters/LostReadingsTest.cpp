// Records that lost their readings (every integrator 0, the stamp kept),
// records of doubled readings and an hour whose readings dip: none is a
// consumption of the whole counter, nor a counter started again. The
// figures they cannot give are "not determined" ("0"), and a day whose
// hours do not all give theirs takes its daily readings'.

#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/lines/Pn7701Modif.h"
#include "meters/lines/Rw58modif.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Close411_a4.h"
#include "meters/lines/QX613Open.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/meters/lines/LiquidStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using platform::TDateTime;
using readingtest::ExpectTexts;
using readingtest::Texts;
using statementtest::Day1;

bool AnyContains(const std::vector<QString>& texts, const char* part) {
  return std::any_of(texts.begin(), texts.end(), [&](const QString& t) { return t.contains(QString::fromUtf8(part)); });
}

// ---------------------------------------------------------------- daily

// A meter of DN 25 and Qmax 10 m³/h: a day counts at most 300 t and 42 Gcal.
template <class Meter>
std::unique_ptr<Meter> MeterOf(std::uint32_t model) {
  auto m = std::make_unique<Meter>();
  m->Model = model;
  m->SetDn(25);
  m->SetQmax(10.0f);
  m->SetRolloverLimits();
  return m;
}

// How Day1's record went wrong: its readings all 0, or each doubled, its
// own values with them.
enum class Lost { Blank, Doubled };

// Four daily records from the day before Day1 on, each day 48 t and 43.2 t
// (48 m³, 43.2 m³), 1.5 Gcal and 24 h on; Day1's record gone wrong.
constexpr int kDays = 4;
constexpr int kBlankDay = 1;
float Reading(int day, float start, float perDay, Lost lost = Lost::Blank) {
  const float reading = start + perDay * float(day);
  return day != kBlankDay ? reading : lost == Lost::Blank ? 0.0f : 2.0f * reading;
}
// A value of the record that is no reading (a mean, the day's own amount).
float Own(int day, float value, Lost lost) { return day == kBlankDay && lost == Lost::Doubled ? 2.0f * value : value; }

template <class Meter>
std::unique_ptr<QX61base> NormalDays(std::uint32_t model, Lost lost = Lost::Blank) {
  auto m = MeterOf<Meter>(model);
  for (int d = 0; d < kDays; ++d) {
    (void)m->DayCount.Add();
    // Heat in MWh: 1.5 Gcal a day.
    m->DayRecords[d] = DayRecord{Day1() - 1.0 + d, Reading(d, 500.0f, 1.7445f, lost), Own(d, 2.0f, lost), 80.0f, 50.0f,
                                 0.0f, Own(d, 1.8f, lost), 0.0f};
  }
  return m;
}

template <class Meter>
std::unique_ptr<QX61base> ModifDays(std::uint32_t model, bool ownAmounts, Lost lost = Lost::Blank) {
  auto m = MeterOf<Meter>(model);
  for (int d = 0; d < kDays; ++d) {
    (void)m->DayCount.Add();
    m->DayRecords[d] = DayRecord{Day1() - 1.0 + d, Reading(d, 500.0f, 1.7445f, lost), Own(d, 2.0f, lost), 80.0f, 50.0f,
                                 0.0f, Own(d, 1.8f, lost), 0.0f};
    ModifExtRecord& e = m->DayExtRecords[d];
    e = ModifExtRecord{0.6f,
                       0.4f,
                       Reading(d, 2000.0f, 48.0f, lost),
                       Reading(d, 1800.0f, 43.2f, lost),
                       Reading(d, 1000.0f, 48.0f, lost),
                       Reading(d, 900.0f, 43.2f, lost),
                       Reading(d, 100.0f, 24.0f, lost),
                       0.0f};
    if (ownAmounts && (d != kBlankDay || lost == Lost::Doubled)) {
      e.Pipe1 = e.Channel1 = Own(d, 48.0f, lost);
      e.Pipe2 = e.Channel2 = Own(d, 43.2f, lost);
      e.WorkTime = Own(d, 24.0f, lost);
      e.Ep = Own(d, 1.7445f, lost);
    }
  }
  // The modified firmware keeps its counter in seconds, the 07 and the
  // liquid meters in hours.
  if (std::is_same_v<Meter, QX61Modif>)
    for (int d = 0; d < kDays; ++d) m->DayExtRecords[d].WorkTime *= 3600.0f;
  return m;
}

template <class Meter>
std::unique_ptr<QX61base> LiquidDays(Lost lost = Lost::Blank) {
  auto m = MeterOf<Meter>(6);
  for (int d = 0; d < kDays; ++d) {
    (void)m->DayCount.Add();
    m->DayRecords[d] = liquidtest::NormalDay(Day1() - 1.0 + d, Reading(d, 100.0f, 24.0f, lost),
                                             Reading(d, 2000.0f, 48.0f, lost), Reading(d, 1800.0f, 43.2f, lost),
                                             Own(d, 2.0f, lost), 60.0f, 40.0f, Own(d, 1.8f, lost));
  }
  return m;
}

// `rollsOver`: every counter a day and a half short of its limit at the
// first record, rolled over past it at the one after the lost record.
template <class Meter>
std::unique_ptr<QX61base> MLineDays(std::uint32_t model, std::uint8_t status = 0x10, bool rollsOver = false) {
  auto m = MeterOf<Meter>(model);
  m->StatusByte = status;
  const auto reading = [rollsOver](int d, float start, float perDay, float limit) {
    if (!rollsOver) return Reading(d, start, perDay);
    const float r = Reading(d, limit - 1.5f * perDay, perDay);
    return r >= limit ? r - limit : r;
  };
  constexpr float kCounterLimit = 99999.99f;
  for (int d = 0; d < kDays; ++d) {
    (void)m->DayCount.Add();
    auto& r = m->DayMRecords[d];
    r.DateTime = Day1() - 1.0 + d;
    r.Pipe1 = reading(d, 1000.0f, 48.0f, m->VolumeLimit);
    r.Pipe2 = reading(d, 900.0f, 43.2f, m->VolumeLimit);
    r.Heat = reading(d, 500.0f, 1.5f, m->HeatLimitGcal);
    r.Time32 = reading(d, 100.0f, 24.0f, kCounterLimit);
    r.T1 = d == kBlankDay ? 0.0f : 80.0f;
    r.T2 = d == kBlankDay ? 0.0f : 50.0f;
    if constexpr (std::is_same_v<decltype(m->DayMRecords[0]), ModifM02ExtRecord&>) {
      r.Extra = Reading(d, 3000.0f, 49.0f);
      r.M3 = Reading(d, 2800.0f, 44.0f);
      r.DayWork() = d == kBlankDay ? 0.0f : 24.0f;
    }
  }
  return m;
}

struct BlankDayCase {
  const char* label;
  std::function<std::unique_ptr<QX61base>()> make;
  std::vector<const char*> fields;  // the row's figures of the day's readings
  // The day after's figures: "0" where they are the readings' difference;
  // a class whose records hold the day's own amounts takes those.
  std::vector<std::string> dayAfter = {};
  // Figures of the record's day alone (the day's means): "0" there.
  std::vector<const char*> dayOnly = {};
};

// The rows of the record's day, the day after and the day after that: the
// day has no figure of the record ("0"), neither measured zeros, nor the
// whole counter, nor doubled amounts; the day after none of the readings'
// differences; no counter started again; the day after that counts its own.
void CheckLostDay(const BlankDayCase& c) {
  SCOPED_TRACE(c.label);
  std::unique_ptr<QX61base> m = c.make();
  std::vector<QString> posted;
  m->OnProcessingStage = [&](int, const QString& text, const QString&) { posted.push_back(text); };
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> dayOnly;
  testsupport::RunDailyPass(*m, {Day1(), Day1() + 2.0, 0,
                                 [&](TDateTime, const ReportTexts& x) {
                                   ReportTexts copy = x;
                                   std::vector<std::string> row;
                                   for (const char* field : c.fields)
                                     row.push_back(copy.Find(QString::fromUtf8(field))->toStdString());
                                   if (rows.empty())
                                     for (const char* field : c.dayOnly)
                                       dayOnly.push_back(copy.Find(QString::fromUtf8(field))->toStdString());
                                   rows.push_back(row);
                                 },
                                 {}, {}, {}});
  ASSERT_EQ(rows.size(), 3u);
  const std::vector<std::string> unknown(c.fields.size(), "0");
  EXPECT_EQ(rows[0], unknown) << "the day of the record";
  EXPECT_EQ(dayOnly, std::vector<std::string>(c.dayOnly.size(), "0")) << "the day of the record";
  EXPECT_EQ(rows[1], c.dayAfter.empty() ? unknown : c.dayAfter) << "the day after";
  for (const std::string& text : rows[2]) EXPECT_NE(text, "0") << "the day after that";
  EXPECT_FALSE(AnyContains(posted, "сброс"));
}

// A daily record whose readings all read 0 between days that read on is no
// reading, in every class.
TEST(LostReadings, ADailyRecordReadingZeroIsNoReadingInEveryClass) {
  const BlankDayCase cases[] = {
      {"QX61Normal", [] { return NormalDays<QX61Normal>(2); }, {"QLab"}},
      {"Pn7701Modif", [] { return NormalDays<Pn7701Modif>(2); }, {"QLab"}},
      {"QX61Modif", [] { return ModifDays<QX61Modif>(2, false); }, {"QLab", "M1Lab", "M2Lab"}},
      {"QX61Modif06", [] { return ModifDays<QX61Modif06>(2, true); }, {"QLab"}, {"1.500"}},
      {"QX61Modif07", [] { return ModifDays<QX61Modif07>(2, false); }, {"QLab", "M1Lab", "M2Lab"}},
      // Every counter started again at noon of the lost record's day: the
      // next record's counter reads 36 h, more than lie since the lost one,
      // whose zeros are then no restart's.
      {"QX61Modif07, started again before the lost record",
       [] {
         auto m = ModifDays<QX61Modif07>(2, false);
         auto& q = static_cast<QX61Modif07&>(*m);
         for (int d = kBlankDay + 1; d < kDays; ++d) {
           const float days = float(d - kBlankDay) + 0.5f;
           q.DayRecords[d].Heat = 1.7445f * days;
           ModifExtRecord& e = q.DayExtRecords[d];
           e.Channel1 = e.Pipe1 = 48.0f * days;
           e.Channel2 = e.Pipe2 = 43.2f * days;
           e.WorkTime = 24.0f * days;
         }
         return m;
       },
       {"QLab", "M1Lab", "M2Lab"}},
      {"RW58Normal", [] { return LiquidDays<RW58Normal>(); }, {"V1Lab", "V2Lab"}},
      {"RW58Modif", [] { return ModifDays<RW58Modif>(6, false); }, {"V1Lab", "M1Lab"}},
      {"QX61NormalM02", [] { return MLineDays<QX61NormalM02>(2); }, {"QLab", "M1Lab", "M2Lab"}},
      {"QX61ModifM02", [] { return MLineDays<QX61ModifM02>(2); }, {"QLab", "M1Lab", "M2Lab"}},
      {"QX61ModifM401_00", [] { return MLineDays<QX61ModifM401_00>(2); }, {"QLab", "M1Lab", "M2Lab"}},
      // The counters rolled over past the lost record: they counted on.
      {"QX61ModifM02, rolled over after", [] { return MLineDays<QX61ModifM02>(2, 0x10, true); },
       {"QLab", "M1Lab", "M2Lab"}},
      {"QX61NormalM02, rolled over after", [] { return MLineDays<QX61NormalM02>(2, 0x10, true); },
       {"QLab", "M1Lab", "M2Lab"}},
      {"QX613Close", [] { return MLineDays<QX613Close>(4); }, {"QLab", "M1Lab", "M2Lab"}},
      {"QX613Open", [] { return MLineDays<QX613Open>(4, 0x06); }, {"QLab", "M1Lab"}},
      {"QX613Close411_04", [] { return MLineDays<QX613Close411_04>(4); }, {"QLab", "M1Lab"}},
      {"QX613Close411_a4", [] { return MLineDays<QX613Close411_a4>(4); }, {"QLab", "M1Lab"}},
  };
  for (const BlankDayCase& c : cases) CheckLostDay(c);
}

// The archive's last daily record reads 0 throughout, its means too, on a
// day the meter ran: no record after tells it from counters started again,
// but no meter measures a day of 0 °C without flow. Its day is "0", not
// measured zeros.
TEST(LostReadings, TheArchivesLastDailyRecordReadingZeroThroughoutIsNoReading) {
  struct Case {
    const char* label;
    std::function<std::unique_ptr<QX61base>()> make;
    std::vector<const char*> fields;
  };
  const auto lastLost = [](std::unique_ptr<QX61base> m) {
    auto& normal = static_cast<QX61Normal&>(*m);
    normal.DayCount = kBlankDay + 1;
    normal.DayRecords[kBlankDay] = DayRecord{Day1(), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    return m;
  };
  const Case cases[] = {
      {"QX61Normal", [&] { return lastLost(NormalDays<QX61Normal>(2)); }, {"QLab", "M1Lab", "M2Lab", "T1Lab", "T2Lab"}},
      {"RW58Normal", [&] { return lastLost(LiquidDays<RW58Normal>()); }, {"V1Lab", "V2Lab", "T1Lab", "T2Lab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<QX61base> m = c.make();
    std::vector<std::string> row;
    testsupport::RunDailyPass(*m, {Day1(), Day1(), 0,
                                   [&](TDateTime, const ReportTexts& x) {
                                     ReportTexts copy = x;
                                     for (const char* field : c.fields)
                                       row.push_back(copy.Find(QString::fromUtf8(field))->toStdString());
                                   },
                                   {}, {}, {}});
    EXPECT_EQ(row, std::vector<std::string>(c.fields.size(), "0"));
  }
}

// A daily record of doubled readings, the next right again, is no reading
// either: neither its doubled amounts and means (a mass of twice the day's)
// nor the next day's counters read as started again.
TEST(LostReadings, ADailyRecordOfDoubledReadingsIsNoReading) {
  constexpr Lost kDoubled = Lost::Doubled;
  const BlankDayCase cases[] = {
      {"QX61Normal", [] { return NormalDays<QX61Normal>(2, kDoubled); }, {"QLab"}, {}, {"M1Lab", "M2Lab"}},
      {"Pn7701Modif", [] { return NormalDays<Pn7701Modif>(2, kDoubled); }, {"QLab"}, {}, {"M1Lab", "M2Lab"}},
      {"QX61Modif", [] { return ModifDays<QX61Modif>(2, false, kDoubled); }, {"QLab", "M1Lab", "M2Lab"}},
      {"QX61Modif06", [] { return ModifDays<QX61Modif06>(2, true, kDoubled); }, {"QLab"}, {"1.500"}, {"M1Lab"}},
      {"QX61Modif07", [] { return ModifDays<QX61Modif07>(2, false, kDoubled); }, {"QLab", "M1Lab", "M2Lab"}},
      {"RW58Normal", [] { return LiquidDays<RW58Normal>(kDoubled); }, {"V1Lab", "V2Lab"}},
      {"RW58Modif", [] { return ModifDays<RW58Modif>(6, false, kDoubled); }, {"V1Lab", "M1Lab"}},
  };
  for (const BlankDayCase& c : cases) CheckLostDay(c);
}

// After a daily record that lost its readings, a day's counter that reads
// on is no doubled reading, though the day after's started again: that one
// is the counter's restart, told as one.
TEST(LostReadings, ACounterAfterALostRecordThenStartedAgainIsARestart) {
  std::unique_ptr<QX61base> m = MLineDays<QX61NormalM02>(2);
  static_cast<QX61NormalM02&>(*m).DayMRecords[kDays - 1].Time32 = 5.0f;
  std::vector<QString> posted;
  m->OnProcessingStage = [&](int, const QString& text, const QString&) { posted.push_back(text); };
  testsupport::RunDailyPass(*m, {Day1(), Day1() + 2.0, 0, {}, {}, {}, {}});
  EXPECT_TRUE(AnyContains(posted, "произошёл сброс индикатора времени наработки"));
}

// The 'M' line's four days with each record reading on, the last one's
// operating-time counter 5000 h on beyond the day, no record after it.
template <class Meter>
std::unique_ptr<QX61base> CounterBeyondThePeriod(std::uint32_t model) {
  std::unique_ptr<QX61base> m = MLineDays<Meter>(model);
  auto& q = static_cast<Meter&>(*m);
  auto& r = q.DayMRecords[kBlankDay];
  r.Pipe1 = 1048.0f;
  r.Pipe2 = 943.2f;
  r.Heat = 501.5f;
  r.Time32 = 124.0f;
  r.T1 = 80.0f;
  r.T2 = 50.0f;
  if constexpr (std::is_same_v<decltype(q.DayMRecords[0]), ModifM02ExtRecord&>) {
    r.Extra = 3049.0f;
    r.M3 = 2844.0f;
    r.DayWork() = 24.0f;
  }
  q.DayMRecords[kDays - 1].Time32 += 5000.0f;
  return m;
}

// A period whose counter rose beyond the hours it has gives no time of the
// counter: the summary takes its rows', never a number it is not.
TEST(LostReadings, ACounterRisenBeyondThePeriodLeavesTheSummaryItsRowsTime) {
  const std::pair<const char*, std::function<std::unique_ptr<QX61base>()>> cases[] = {
      {"QX61NormalM02", [] { return CounterBeyondThePeriod<QX61NormalM02>(2); }},
      {"QX61ModifM02", [] { return CounterBeyondThePeriod<QX61ModifM02>(2); }},
      {"QX613Close", [] { return CounterBeyondThePeriod<QX613Close>(4); }},
  };
  for (const auto& [label, make] : cases) {
    SCOPED_TRACE(label);
    std::unique_ptr<QX61base> m = make();
    ReportTexts summary;
    testsupport::RunDailyPass(*m, {Day1(), Day1() + 2.0, 0, {}, {}, {}, [&](const ReportTexts& x) { summary = x; }});
    for (const QString* text : {&summary.DSTnarLab, &summary.DSTerrLab}) {
      EXPECT_FALSE(text->isEmpty());
      EXPECT_FALSE(text->contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << text->toStdString();
    }
  }
}

// ---------------------------------------------------------------- hourly

// The integrator readings of an 'M' record, and its temperatures and own
// time; null where the record keeps none.
struct MReadings {
  std::vector<float*> integrators;  // the pipes, the heat, the counter ...
  std::vector<float*> others;
};
// The counter is a daily record's +32, a modified hourly one's +76; the
// other of the two is the record's own time.
template <class Record>
MReadings ReadingsOf(Record& r, bool daily) {
  MReadings out{{&r.Pipe1, &r.Pipe2, &r.Heat}, {&r.T1, &r.T2}};
  if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) {
    out.integrators.insert(out.integrators.end(), {daily ? &r.Time32 : &r.Time76, &r.Extra, &r.M3});
    out.others.push_back(daily ? &r.Time76 : &r.Time32);
  } else {
    (daily ? out.integrators : out.others).push_back(&r.Time32);
  }
  return out;
}

using Edit = std::function<void(std::vector<MReadings>& hours, std::vector<MReadings>& days)>;

// Three days of plain hours and their daily records, `edit` given the
// hourly records from the second day's 00:00 on and the daily ones from
// the second day's on (after the day before's last hour and day 1's 24,
// after the day before's and day 1's daily records); the second day's hours
// built for its statement. Hours `skip` names have no record.
template <class Meter>
void WriteEdited(readingtest::Fixture<Meter>& f, const Edit& edit,
                 const std::function<bool(TDateTime, int)>& skip = {}) {
  if constexpr (std::is_base_of_v<QX613Base, Meter>) f->StatusByte = 0x10;
  readingtest::WriteMLine(*f.meter, Day1(), 3, readingtest::Plain, skip);
  std::vector<MReadings> hours, days;
  for (std::uint32_t k = 1 + 24; k < f->HourCount.Value(); ++k) hours.push_back(ReadingsOf(f->HourMRecords[k], false));
  for (std::uint32_t k = 2; k < f->DayCount.Value(); ++k) days.push_back(ReadingsOf(f->DayMRecords[k], true));
  edit(hours, days);
  f->ReportInProgress = true;
  f->BuildHourStatistics(Day1() + 1.0);
}

// `check` of the 'M' line's classes and QX-61/3: called with a tag of the
// class (std::type_identity), its model and its name.
template <class Check>
void OnTheMLine(const Check& check) {
  check(std::type_identity<QX61NormalM02>{}, 2u, "QX61NormalM02");
  check(std::type_identity<QX61ModifM02>{}, 2u, "QX61ModifM02");
  check(std::type_identity<QX61ModifM401_00>{}, 2u, "QX61ModifM401_00");
  check(std::type_identity<QX613Close>{}, 4u, "QX613Close");
}

// Hourly records of the 'M' line and QX-61/3 (hours of 2 t, 1.8 t, 0.06
// Gcal, 1 h on) edited from the second day on, and what its hours 10 and
// 11, its day and the day after show.
struct HourShape {
  const char* label;
  // The hourly records from the second day's 00:00 on, by hour; the daily
  // records from the second day's on.
  Edit edit;
  std::vector<std::string> hour10, hour11;  // M1Lab, QLab
  Texts day2;                               // the day's row
  std::string day3M1;                       // the day after's; empty: not looked at
  bool reset;                               // a message tells a counter started again
  bool modifiedOnly = false;                // the modified 'M' classes and QX-61/3 only
};

template <class Meter>
void CheckHourShape(const HourShape& s, std::uint32_t model, const char* name) {
  SCOPED_TRACE(std::string(s.label) + " / " + name);
  readingtest::Fixture<Meter> f(model);
  WriteEdited(f, s.edit);
  for (const auto& [hour, expected] : {std::pair{10, s.hour10}, {11, s.hour11}}) {
    f->FormatHourRow(hour);
    const std::vector<std::string> shown{f->ReportTextBlock.M1Lab.toStdString(), f->ReportTextBlock.QLab.toStdString()};
    EXPECT_EQ(shown, expected) << "hour " << hour;
  }
  f.posted.clear();
  std::vector<ReportTexts> rows;
  testsupport::RunDailyPass(*f.meter, {Day1(), Day1() + 2.0, 0, [&](TDateTime, const ReportTexts& x) { rows.push_back(x); },
                                       {}, {}, {}});
  ASSERT_EQ(rows.size(), 3u);
  ExpectTexts(rows[1], s.day2);
  if (!s.day3M1.empty()) {
    EXPECT_EQ(rows[2].M1Lab.toStdString(), s.day3M1);
  }
  std::vector<QString> texts;
  for (const auto& p : f.posted) texts.push_back(p.text);
  EXPECT_EQ(AnyContains(texts, "сброс"), s.reset);
}

void ReadZero(MReadings& r) {
  for (float* v : r.integrators) *v = 0.0f;
  for (float* v : r.others) *v = 0.0f;
}

// Counters started again from 0 at hour `hour`'s end: it and every record
// after it, hourly and from daily record `day` on, read on from 0.
void StartAgainAt(std::vector<MReadings>& hours, std::vector<MReadings>& days, std::size_t hour, std::size_t day) {
  std::vector<float> at;
  for (float* v : hours[hour].integrators) at.push_back(*v);
  for (auto* records : {&hours, &days})
    for (std::size_t k = records == &hours ? hour : day; k < records->size(); ++k)
      for (std::size_t i = 0; i < std::min(at.size(), (*records)[k].integrators.size()); ++i)
        *(*records)[k].integrators[i] -= at[i];
}

// Each day's records read 48 t, 43.2 t and 1.44 Gcal in 24 h: a day whose
// hours lost readings takes those of its daily records.
const Texts kDayOfReadings{{"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"QLab", "1.440"}, {"TimeLab", "24.00"}};
const std::vector<std::string> kNoHour{"0", "0"};
const std::vector<std::string> kPlainHour{"2.00", "0.060"};

TEST(LostReadings, AnHourThatLostOrDoubledItsReadingsLeavesTheDayToItsDailyReadings) {
  const HourShape shapes[] = {
      {"a record reading 0", [](auto& h, auto&) { ReadZero(h[10]); }, kNoHour, kNoHour, kDayOfReadings, "48.00",
       false},
      {"a record of doubled readings",
       [](auto& h, auto&) {
         for (float* v : h[10].integrators) *v *= 2.0f;
       },
       kNoHour, kNoHour, kDayOfReadings, "48.00", false},
      // A heat counter started again not long before reads little: doubled,
      // it rises within what the meter counts (here 0.5 Gcal), the next
      // record right again. The record's other counters tell it doubled.
      {"a record of doubled readings, its heat within what the meter counts",
       [](auto& h, auto&) {
         for (float* v : h[10].integrators) *v *= 2.0f;
         *h[10].integrators[2] = *h[9].integrators[2] + 0.5f;
       },
       kNoHour, kNoHour, kDayOfReadings, "48.00", false, true},
      // 5 kg below the hour before, the next right again: the hour after
      // takes two hours' amounts.
      {"a dipped record",
       [](auto& h, auto&) {
         for (std::size_t pipe : {0u, 1u}) *h[10].integrators[pipe] = *h[9].integrators[pipe] - 0.005f;
       },
       {"0", "0.060"}, {"4.01", "0.060"}, kDayOfReadings, "48.00", false},
      {"a day of records reading 0",
       [](auto& h, auto&) {
         for (std::size_t k = 0; k < 24; ++k) ReadZero(h[k]);
       },
       kNoHour, kNoHour, kDayOfReadings, "48.00", false},
      // Counters that truly start again from 0 at 10:00's end count on from
      // 0: a restart, not a record that lost its readings.
      {"counters started again", [](auto& h, auto& d) { StartAgainAt(h, d, 10, 0); }, {"0.00", "0.000"},
       kPlainHour, {}, "48.00", true},
      // The daily records around it read on: the day lost its hours'
      // readings, though the counters start again at the next hour.
      {"a day of records reading 0, counters started again at the next hour",
       [](auto& h, auto& d) {
         for (std::size_t k = 0; k < 24; ++k) ReadZero(h[k]);
         StartAgainAt(h, d, 24, 1);
       },
       kNoHour, kNoHour, kDayOfReadings, "", true},
  };
  for (const HourShape& s : shapes)
    OnTheMLine([&](auto meter, std::uint32_t model, const char* name) {
      using Meter = typename decltype(meter)::type;
      if (s.modifiedOnly && std::is_same_v<Meter, QX61NormalM02>) return;
      CheckHourShape<Meter>(s, model, name);
    });
}

// A daily record that gives no heat of its day (every reading 0, readings
// doubled with the next right again, a heat out of range) beside the 24
// hours of that day and of the next, each hour 0.06 Gcal: both days take
// their hours' 1.440 Gcal, and so do the day's hourly summary and the
// footer. A day one hour of which gave none has no heat ("0"), never a
// measured 0.000. The second heat (QX-61/3's +68 integrator) follows the
// heat.
struct DayRecordShape {
  const char* label;
  Edit edit;
  std::vector<std::string> heat;  // QLab of the day and of the day after
  std::string summaryHeat;        // DSQLab of the day's hourly summary
  std::string footerHeat;         // ItQLab of the three days
  std::vector<std::string> secondHeat;  // E2Lab of the day and of the day after (QX-61/3)
  std::function<bool(TDateTime, int)> skip = {};  // hours without their record
  bool modifiedOnly = false;  // the modified 'M' classes and QX-61/3 only
  // M3Lab of the day and DSM3Lab of its hourly summary (QX-61/3); empty:
  // not looked at.
  std::vector<std::string> thirdPipe = {};
};

template <class Meter>
void CheckDayRecordShape(const DayRecordShape& s, std::uint32_t model, const char* name) {
  SCOPED_TRACE(std::string(s.label) + " / " + name);
  const TDateTime day2 = Day1() + 1.0;
  readingtest::Fixture<Meter> f(model);
  WriteEdited(f, s.edit, s.skip);
  f->BuildDayWorkTimeSummary(day2);
  EXPECT_EQ(f->ReportTextBlock.DSQLab.toStdString(), s.summaryHeat) << "the day's hourly summary";
  const std::string summaryThirdPipe = f->ReportTextBlock.DSM3Lab.toStdString();
  std::vector<std::string> heat, secondHeat;
  std::string footer, thirdPipe;
  testsupport::RunDailyPass(*f.meter, {Day1(), Day1() + 2.0, 0,
                                       [&](TDateTime d, const ReportTexts& x) {
                                         if (d < day2) return;
                                         if (d == day2) thirdPipe = x.M3Lab.toStdString();
                                         heat.push_back(x.QLab.toStdString());
                                         secondHeat.push_back(x.E2Lab.toStdString());
                                       },
                                       {}, [&](const ReportTexts& x) { footer = x.ItQLab.toStdString(); }, {}});
  EXPECT_EQ(heat, s.heat);
  EXPECT_EQ(footer, s.footerHeat);
  if constexpr (std::is_base_of_v<QX613Base, Meter>) {
    EXPECT_EQ(secondHeat, s.secondHeat);
    if (!s.thirdPipe.empty()) {
      EXPECT_EQ((std::vector<std::string>{thirdPipe, summaryThirdPipe}), s.thirdPipe);
    }
  }
}

TEST(LostReadings, ADailyRecordGivingNoHeatLeavesTheDayToAllItsHours) {
  const auto doubled = [](MReadings& r) {
    for (float* v : r.integrators) *v *= 2.0f;
  };
  const DayRecordShape shapes[] = {
      {"a daily record reading 0", [](auto&, auto& d) { ReadZero(d[0]); }, {"1.440", "1.440"}, "1.44", "4.32",
       {"49.200", "49.200"}},
      // A record of doubled readings is none, as one reading 0: the
      // summary takes the day's hours too.
      {"a daily record of doubled readings", [&](auto&, auto& d) { doubled(d[0]); }, {"1.440", "1.440"}, "1.44",
       "4.32", {"49.200", "49.200"}},
      {"a heat reading out of range", [](auto&, auto& d) { *d[0].integrators[2] = 5.0e7f; }, {"1.440", "1.440"},
       "1.44", "4.32", {"49.200", "49.200"}},
      {"doubled readings beside an hour that lost its readings",
       [&](auto& h, auto& d) {
         ReadZero(h[10]);
         doubled(d[0]);
       },
       {"0", "1.440"}, "0", "2.88", {"0", "49.200"}},
      // The hour's M1 gives no consumption, its heat and third pipe do:
      // the day's heat and M3 are still every hour's.
      {"a daily record reading 0 beside an hour whose M1 dipped",
       [](auto& h, auto& d) {
         ReadZero(d[0]);
         for (std::size_t pipe : {0u, 1u}) *h[10].integrators[pipe] = *h[9].integrators[pipe] - 0.005f;
       },
       {"1.440", "1.440"}, "1.44", "4.32", {"49.200", "49.200"}, {}, false, {"43.68", "43.7"}},
      // The day's last hour read on past the record of 0s: the counters
      // started again only the day after, below it (its hour of the restart
      // gives none of its own). Without every hour the day is not known,
      // never a measured 0.000 of counters started again at the record.
      {"a daily record reading 0, an hour missing, the counters started again the day after",
       [](auto& h, auto& d) {
         ReadZero(d[0]);
         StartAgainAt(h, d, 23 + 10, 1);
       },
       {"0", "1.380"}, "0", "2.82", {"0", "47.150"},
       [](TDateTime day, int hour) { return day == Day1() + 1.0 && hour == 10; }},
      // The archive's last daily record doubled, none after it: the day's
      // last hour, read with it, tells. Counters started again the evening
      // before leave its doubled heat within what the meter counts.
      {"the archive's last daily record of doubled readings, the counters started again the evening before",
       [&](auto& h, auto& d) {
         StartAgainAt(h, d, 22, 0);
         doubled(d[1]);
       },
       {"1.380", "1.440"}, "1.38", "4.26", {"47.150", "49.200"}, {}, true},
  };
  for (const DayRecordShape& s : shapes)
    OnTheMLine([&](auto meter, std::uint32_t model, const char* name) {
      using Meter = typename decltype(meter)::type;
      // The normal 'M' class's last daily record has no hourly counter
      // beside it to tell a doubled one.
      if (s.modifiedOnly && std::is_same_v<Meter, QX61NormalM02>) return;
      CheckDayRecordShape<Meter>(s, model, name);
    });
}

// A period whose end record lost its readings (every reading 0, the next
// record reading on): the period's heat and masses are its rows' sums where
// each row printed its figure, else not known ("0"), never no difference.
TEST(LostReadings, APeriodsEndRecordOfNoReadingLeavesThePeriodToItsRows) {
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    std::string heat, mass;  // DSQLab, DSM1Lab
  };
  const Case cases[] = {
      {"every hour there", {}, "2.88", "96.0"},
      {"an hour of the last day missing", [](TDateTime day, int hour) { return day == Day1() + 1.0 && hour == 10; },
       "0", "0"},
  };
  for (const Case& c : cases)
    OnTheMLine([&](auto meter, std::uint32_t model, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      readingtest::Fixture<typename decltype(meter)::type> f(model);
      WriteEdited(f, [](auto&, auto& d) { ReadZero(d[0]); }, c.skip);
      std::string heat, mass;
      testsupport::RunDailyPass(*f.meter, {Day1(), Day1() + 1.0, 0, {}, {}, {}, [&](const ReportTexts& x) {
                                             heat = x.DSQLab.toStdString();
                                             mass = x.DSM1Lab.toStdString();
                                           }});
      EXPECT_EQ(heat, c.heat);
      EXPECT_EQ(mass, c.mass);
    });
}

// The archive's first day (no daily record before it), its 24 hours of
// 2 t and 0.06 Gcal: where the hourly archive holds the day before's last
// hour too, every hour's consumption is read and the day is its hours';
// where it starts within the day, nothing tells what its first hour
// counted, and where an hour's readings are no number nothing gives that
// hour: the day's amounts are not known ("0"), not the other hours' sum.
struct FirstDayShape {
  const char* label;
  bool hourBefore;  // the hourly archive holds the day before's 23:00
  int nanHour;      // the hour of the day whose readings are NaN; -1: none
  Texts row;
};

template <class Meter>
void CheckArchivesFirstDay(const FirstDayShape& s, std::uint32_t model, const char* name) {
  SCOPED_TRACE(std::string(s.label) + " / " + name);
  readingtest::Fixture<Meter> f(model);
  if constexpr (std::is_base_of_v<QX613Base, Meter>) f->StatusByte = 0x10;
  readingtest::WriteMLine(*f.meter, Day1(), 1, readingtest::Plain);
  f->DayMRecords[0] = f->DayMRecords[1];
  f->DayCount = 1;
  if (s.nanHour >= 0)
    for (float* v : ReadingsOf(f->HourMRecords[1 + s.nanHour], false).integrators) *v = std::nanf("");
  if (!s.hourBefore) {
    for (std::uint32_t k = 1; k < f->HourCount.Value(); ++k) f->HourMRecords[k - 1] = f->HourMRecords[k];
    f->HourCount = f->HourCount.Value() - 1;
  }
  std::vector<ReportTexts> rows;
  testsupport::RunDailyPass(*f.meter, {Day1(), Day1(), 0, [&](TDateTime, const ReportTexts& x) { rows.push_back(x); },
                                       {}, {}, {}});
  ASSERT_EQ(rows.size(), 1u);
  ExpectTexts(rows[0], s.row);
}

TEST(LostReadings, TheArchivesFirstDayIsItsHoursOnlyWhereTheyReadEveryHour) {
  const Texts unknown{{"QLab", "0"}, {"M1Lab", "0"}};
  const FirstDayShape shapes[] = {
      {"the hour before read", true, -1, {{"QLab", "1.440"}, {"M1Lab", "48.00"}}},
      {"the hours start within the day", false, -1, unknown},
      {"an hour's readings no number", true, 10, unknown},
  };
  for (const FirstDayShape& s : shapes)
    OnTheMLine([&](auto meter, std::uint32_t model, const char* name) {
      CheckArchivesFirstDay<typename decltype(meter)::type>(s, model, name);
    });
}

}  // namespace

namespace {

// An hourly record of the hour's own amounts (QX61Normal's store) that
// reads 0 throughout, its temperatures too: while the log has the meter
// running it lost its readings, an hour "not determined" with the NaN
// record's messages; while the log has it stopped the whole hour its zeros
// are the meter's own, unless an hour beside it, stopped too, holds the
// temperatures the meter measured through the stop.
TEST(LostReadings, AnHourOfOwnAmountsReadingZeroWhileTheMeterRanIsNoReading) {
  struct Case {
    const char* label;
    int offFrom, offTo;  // the mains off between these hours; -1: never
    const char* heat;
    bool told;
    const char* heatAfter;  // the hour after's own, or none while stopped
  };
  const Case cases[] = {
      {"running", -1, -1, "0", true, "0.043"},
      {"the mains off the whole hour", 10, 11, "0.000", false, "0.043"},
      {"the mains off around it, the hours beside it measured", 9, 12, "0", true, "0.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const TDateTime d = Day1();
    statementtest::Meter m;
    m.AddHour(statementtest::At(d, 0));
    for (int h = 1; h <= 24; ++h)
      h == 11 ? m.AddHour(statementtest::At(d, h), 0.0f, 0.0f, 0.0f, 0.0f, 0.0f)
              : m.AddHour(statementtest::At(d, h));
    if (c.offFrom >= 0)
      statementtest::MainsOffBetween(*m.meter, statementtest::At(d, c.offFrom), statementtest::At(d, c.offTo));
    m->ReportInProgress = true;
    m->BuildHourStatistics(d);
    m->FormatHourRow(10);
    EXPECT_EQ(m->ReportTextBlock.QLab.toStdString(), c.heat);
    m->FormatHourRow(11);
    EXPECT_EQ(m->ReportTextBlock.QLab.toStdString(), c.heatAfter) << "the hour after";
    const bool told = std::any_of(m.posted.begin(), m.posted.end(),
                                  [](const statementtest::Posted& p) { return p.text.contains(QStringLiteral("T1=NAN")); });
    EXPECT_EQ(told, c.told);
  }
}

// A day of hourly records of the hour's own amounts (hours of differing
// flows and power) beside the daily records of the day and the day before,
// the record of row 10 holding its amounts doubled where `doubled` (the
// records around it right): built by each class's layout.
struct OwnHour {
  float q1, q2, kw;  // m³/h, kW
};
OwnHour OwnHourOf(int row) {
  const float step = float(row % 4);
  return {2.0f + 0.25f * step, 1.8f + 0.2f * step, 50.0f + 5.0f * step};
}
OwnHour RecordedOwnHour(int row, bool doubled) {
  OwnHour h = OwnHourOf(row);
  if (doubled && row == 10) h = {2.0f * h.q1, 2.0f * h.q2, 2.0f * h.kw};
  return h;
}
struct OwnDay {
  float q1 = 0.0f, q2 = 0.0f, kw = 0.0f;  // the day's sums
};
// A little above the hours' sums, as the day's means and readings of a
// meter are off its hours' by a few tenths of an hour's amount; its first
// flow `flowOff` of the hours'.
OwnDay OwnDayOf(float flowOff = 1.006f) {
  constexpr float kOff = 1.006f;
  OwnDay d;
  for (int row = 0; row < 24; ++row) {
    d.q1 += flowOff * OwnHourOf(row).q1;
    d.q2 += kOff * OwnHourOf(row).q2;
    d.kw += kOff * OwnHourOf(row).kw;
  }
  return d;
}

// Records of the hour's flows and power, of the day's mean flows and power
// beside its heat reading (MWh), the day before's 500 MWh.
HourRecord FlowHourRecord(TDateTime stamp, const OwnHour& h) { return {stamp, h.q1, 80.0f, 50.0f, h.kw, h.q2, 0.0f}; }
DayRecord FlowDayRecord(int d, const OwnDay& day) {
  return {Day1() - 1.0 + d, 500.0f + float(d) * day.kw / 1000.0f, day.q1 / 24.0f, 80.0f, 50.0f, day.kw / 24.0f,
          day.q2 / 24.0f, 0.0f};
}

// QX61Normal, Pn7701Modif: those records, hours stamped with their end.
template <class Meter>
std::unique_ptr<QX61Normal> FlowHours(bool doubled, const OwnDay& day = OwnDayOf()) {
  auto m = MeterOf<Meter>(2);
  for (int row = 0; row < 24; ++row) {
    const OwnHour h = RecordedOwnHour(row, doubled);
    (void)m->HourCount.Add();
    m->HourRecords[std::size_t(row)] = FlowHourRecord(statementtest::At(Day1(), row + 1), h);
  }
  for (int d = 0; d < 2; ++d) {
    (void)m->DayCount.Add();
    m->DayRecords[std::size_t(d)] = FlowDayRecord(d, day);
  }
  return m;
}

// The modified firmware of 06 and 07: those records, hours stamped with
// their start, with extension records of the hour's own volumes, masses,
// hours and heat; the day's own (06) or its readings (07).
template <class Meter>
std::unique_ptr<QX61Normal> ModifOwnHours(bool doubled) {
  auto m = MeterOf<Meter>(2);
  const OwnDay day = OwnDayOf();
  for (int row = 0; row < 24; ++row) {
    const OwnHour h = RecordedOwnHour(row, doubled);
    (void)m->HourCount.Add();
    m->HourRecords[std::size_t(row)] = FlowHourRecord(statementtest::At(Day1(), row), h);
    m->HourExtRecords[std::size_t(row)] = ModifExtRecord{0.6f, 0.4f, h.q1, h.q2, h.q1, h.q2, 1.0f, h.kw / 1000.0f};
  }
  constexpr bool kReadings = std::is_same_v<Meter, QX61Modif07>;
  for (int d = 0; d < 2; ++d) {
    (void)m->DayCount.Add();
    m->DayRecords[std::size_t(d)] = FlowDayRecord(d, day);
    const float at = kReadings ? float(d) : 1.0f;  // a reading's rise, or the day's own
    const float base = kReadings ? 1000.0f : 0.0f;
    m->DayExtRecords[std::size_t(d)] = ModifExtRecord{0.6f, 0.4f, base + at * day.q1, base + at * day.q2,
                                                      base + at * day.q1, base + at * day.q2, base + at * 24.0f,
                                                      at * day.kw / 1000.0f};
  }
  return m;
}

// RW58Modif: the hour's own volumes and masses in the extension records,
// the day's readings.
std::unique_ptr<QX61Normal> LiquidOwnHours(bool doubled) {
  auto m = MeterOf<RW58Modif>(6);
  const OwnDay day = OwnDayOf();
  for (int row = 0; row < 24; ++row) {
    const OwnHour h = RecordedOwnHour(row, doubled);
    (void)m->HourCount.Add();
    m->HourRecords[std::size_t(row)] = HourRecord{statementtest::At(Day1(), row), 0.0f, 60.0f, 40.0f, 0.0f, 0.0f, 10.0f};
    m->HourExtRecords[std::size_t(row)] = ModifExtRecord{0.6f, 0.4f, h.q1, h.q2, h.q1, h.q2, 1.0f, 0.0f};
  }
  for (int d = 0; d < 2; ++d) {
    (void)m->DayCount.Add();
    m->DayRecords[std::size_t(d)] = DayRecord{Day1() - 1.0 + d, 0.0f, 0.0f, 60.0f, 40.0f, 0.0f, 0.0f, 10.0f};
    m->DayExtRecords[std::size_t(d)] = ModifExtRecord{0.6f,
                                                      0.4f,
                                                      1000.0f + float(d) * day.q1,
                                                      900.0f + float(d) * day.q2,
                                                      1000.0f + float(d) * day.q1,
                                                      900.0f + float(d) * day.q2,
                                                      100.0f + float(d) * 24.0f,
                                                      0.0f};
  }
  return m;
}

// ... its hourly archive ending with row 14 of the day, without the day's
// record: the meter read ten minutes after it.
std::unique_ptr<QX61Normal> LiquidOwnHoursReadThen(bool doubled) {
  constexpr int kRows = 15;
  auto m = LiquidOwnHours(doubled);
  m->HourCount = kRows;
  m->DayCount = 1;
  CurrentValues& now = m->Current;
  now.Clock = Day1() + (kRows + 10.0 / 60.0) / 24.0;
  now.V1 = 1000.0f + OwnHourOf(kRows).q1 / 6.0f;
  now.V2 = 900.0f + OwnHourOf(kRows).q2 / 6.0f;
  for (int row = 0; row < kRows; ++row) {
    now.V1 += OwnHourOf(row).q1;
    now.V2 += OwnHourOf(row).q2;
  }
  return m;
}

// An hourly record of the hour's own amounts read doubled, the records
// around it right: the hours' amounts exceed the day's readings by half of
// its own, so it is the one. Its hour is "not determined" with the
// message of an hour that read no number, not twice the hour's amounts
// beside the day summary's; the hours around it and the same day without
// the doubling keep their figures.
TEST(LostReadings, AnHourlyRecordOfDoubledOwnAmountsIsNoReading) {
  const struct {
    const char* label;
    std::function<std::unique_ptr<QX61Normal>(bool)> make;
    const char* field;
  } cases[] = {
      {"QX61Normal", [](bool doubled) { return FlowHours<QX61Normal>(doubled); }, "QLab"},
      {"Pn7701Modif", [](bool doubled) { return FlowHours<Pn7701Modif>(doubled); }, "M1Lab"},
      // A day's mean flow over its operating time (a day with error time)
      // stands off its hours' by more than its power does.
      {"Pn7701Modif, the day's mean flow 1.2 % below its hours'",
       [](bool doubled) { return FlowHours<Pn7701Modif>(doubled, OwnDayOf(0.988f)); }, "M1Lab"},
      {"QX61Modif06", ModifOwnHours<QX61Modif06>, "QLab"},
      {"QX61Modif07", ModifOwnHours<QX61Modif07>, "M1Lab"},
      {"RW58Modif", LiquidOwnHours, "M1Lab"},
      // The archive's last day: the readings when read tell its hours so far.
      {"RW58Modif read in the day", LiquidOwnHoursReadThen, "V1Lab"},
  };
  for (const auto& c : cases) {
    for (const bool doubled : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (doubled ? ", doubled" : ", right"));
      std::unique_ptr<QX61Normal> m = c.make(doubled);
      std::vector<QString> posted;
      m->OnProcessingStage = [&](int, const QString& text, const QString&) { posted.push_back(text); };
      m->ReportInProgress = true;
      m->BuildHourStatistics(Day1());
      const auto shown = [&](int row) {
        m->FormatHourRow(row);
        return m->ReportTextBlock.Find(QString::fromUtf8(c.field))->toStdString();
      };
      EXPECT_EQ(shown(10) == "0", doubled) << shown(10);
      EXPECT_NE(shown(9), "0");
      EXPECT_NE(shown(11), "0");
      EXPECT_EQ(AnyContains(posted, "NAN"), doubled);
    }
  }
}

}  // namespace

namespace {

// The hourly archive's last records read 0 (10:00 to 14:00 of the second
// day, where it ends): no later record tells them from counters started
// again, but a day's reading since such a restart would be more than the
// meter counts while its daily readings read on from the day before's. The
// day takes those readings, with no restart told; so does the day's hourly
// page, whose lost hours read "0", not a measured 0.
template <class Meter>
void CheckLastRecordsReadingZero(std::uint32_t model, const char* name) {
  SCOPED_TRACE(name);
  readingtest::Fixture<Meter> f(model);
  if constexpr (std::is_base_of_v<QX613Base, Meter>) f->StatusByte = 0x10;
  readingtest::WriteMLine(*f.meter, Day1(), 3, readingtest::Plain);
  // Over 5,000 t read before, as a meter some years in service reads.
  for (std::uint32_t k = 0; k < f->HourCount.Value(); ++k)
    for (float* v : ReadingsOf(f->HourMRecords[k], false).integrators) *v += 5000.0f;
  for (std::uint32_t k = 0; k < f->DayCount.Value(); ++k)
    for (float* v : ReadingsOf(f->DayMRecords[k], true).integrators) *v += 5000.0f;
  constexpr std::uint32_t kDay2 = 1 + 24;  // the day before's last hour, day 1's 24
  for (std::uint32_t k = kDay2 + 10; k <= kDay2 + 14; ++k) {
    MReadings lost = ReadingsOf(f->HourMRecords[k], false);
    ReadZero(lost);
  }
  f->HourCount = kDay2 + 15;
  f->ReportInProgress = true;
  f->BuildHourStatistics(Day1() + 1.0);
  for (const int hour : {11, 15}) {
    f->FormatHourRow(hour);
    const std::vector<std::string> shown{f->ReportTextBlock.M1Lab.toStdString(), f->ReportTextBlock.QLab.toStdString()};
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "0"})) << "hour " << hour;
  }
  f->BuildDayWorkTimeSummary(Day1() + 1.0);
  EXPECT_EQ(f->ReportTextBlock.DSQLab.toStdString(), "1.44") << "the day's hourly summary";
  EXPECT_EQ(f->ReportTextBlock.DSM1Lab.toStdString(), "48.0") << "the day's hourly summary";
  std::vector<QString> hourTexts;
  for (const auto& p : f.posted) hourTexts.push_back(p.text);
  EXPECT_FALSE(AnyContains(hourTexts, "сброс"));
  f.posted.clear();
  std::vector<ReportTexts> rows;
  testsupport::RunDailyPass(*f.meter, {Day1(), Day1() + 2.0, 0, [&](TDateTime, const ReportTexts& x) { rows.push_back(x); },
                                       {}, {}, {}});
  ASSERT_EQ(rows.size(), 3u);
  ExpectTexts(rows[1], {{"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"QLab", "1.440"}});
  std::vector<QString> texts;
  for (const auto& p : f.posted) texts.push_back(p.text);
  EXPECT_FALSE(AnyContains(texts, "суточной статистике"));
}

TEST(LostReadings, TheArchivesLastRecordsReadingZeroAreNoRestart) {
  CheckLastRecordsReadingZero<QX61NormalM02>(2, "QX61NormalM02");
  CheckLastRecordsReadingZero<QX61ModifM02>(2, "QX61ModifM02");
  CheckLastRecordsReadingZero<QX61ModifM401_00>(2, "QX61ModifM401_00");
  CheckLastRecordsReadingZero<QX613Close>(4, "QX613Close");
}

}  // namespace
