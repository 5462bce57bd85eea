// The statements of the modified firmware (integrator readings in the
// extension records) and of modification 06 (the hour's and the day's own
// values in them): one day written into both must read alike, and each
// class's own edge cases.

#include "meters/ParameterCodes.h"
#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include "tests/meters/ModifStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

using namespace statementtest;

using Texts = std::map<std::string, std::string>;

// The statement day; the day before has a daily record too.
TDateTime D() { return Day1() + 1.0; }

std::string Text(const ReportTexts& block, const std::string& name) {
  ReportTexts copy = block;
  const QString* field = copy.Find(QString::fromStdString(name));
  return field ? field->toStdString() : "<no field " + name + ">";
}

void ExpectTexts(const ReportTexts& block, const Texts& texts, const std::string& label) {
  for (const auto& [name, text] : texts) EXPECT_EQ(Text(block, name), text) << label << ": " << name;
}

double Number(const std::string& text) {
  double value = 0.0;
  EXPECT_TRUE(platform::TryStrToFloat(QString::fromStdString(text), value)) << text;
  return value;
}

// The hours of "m = h час.".
double HoursOf(const std::string& text) {
  const auto eq = text.find(" = ");
  const auto unit = text.find(" час.");
  EXPECT_TRUE(eq != std::string::npos && unit != std::string::npos) << text;
  return Number(text.substr(eq + 3, unit - eq - 3));
}

// An expected message; the note is one of the meter's notes by name, or
// the text itself.
struct Message {
  int stage;
  std::string text;
  std::string note;
};

std::string NoteText(const QX61base& m, const std::string& note) {
  if (note == "NoWork") return m.MsgNoWorkOrErased.toStdString();
  if (note == "MemoryFault") return m.MsgMemoryFault.toStdString();
  if (note == "Reset") return m.MsgResetHint.toStdString();
  if (note == "Suspicious")
    return "Возможен сбой памяти теплосчетчика или ошибка в работе системы теплоснабжения";
  return note;
}

void ExpectMessages(const QX61base& m, const std::vector<Posted>& posted,
                    const std::vector<Message>& expected, const std::string& label) {
  ASSERT_EQ(posted.size(), expected.size()) << label << [&] {
    std::string all;
    for (const Posted& p : posted) all += "\n  " + p.text.toStdString();
    return all;
  }();
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(posted[i].stage, expected[i].stage) << label << " #" << i;
    EXPECT_EQ(posted[i].text.toStdString(), expected[i].text) << label << " #" << i;
    EXPECT_EQ(posted[i].note.toStdString(), NoteText(m, expected[i].note)) << label << " #" << i;
  }
}

// What a meter shows after the statement calls `run` made: its texts and
// every message it posted.
template <class Class>
void ExpectShown(ModifMeter<Class>& m, const std::function<void(Class&)>& run,
                 const Texts& texts, const std::vector<Message>& messages,
                 const std::string& label) {
  run(*m.meter);
  ExpectTexts(m->ReportTextBlock, texts, label);
  ExpectMessages(*m.meter, m.posted, messages, label);
}

// The hourly statement's calls for the day and the row of `hour`.
template <class Class>
std::function<void(Class&)> HourRow(int hour) {
  return [hour](Class& m) {
    m.ReportInProgress = true;
    m.BuildHourStatistics(D());
    m.FormatHourRow(hour);
    m.FormatHourSummary();
  };
}

// A daily statement's first calls: its first day's row.
template <class Class>
void DayRow(Class& m) {
  m.ReportInProgress = true;
  m.ClearTotals();
  m.BuildDayRow(D());
}

// ------------------------------------------------------------ one day in both

// The true day: per hour the masses, the heat, the operating seconds, the
// temperatures and pressures; the error periods that explain the hours not
// operated. Code 10 is left out: the two classes count it differently.
struct HourTruth {
  float m1, m2, heat, op, t1, t2, p1, p2;
};
struct Period {
  int code;
  int fromMinute, toMinute;  // minutes of the day
};

struct DayTruth {
  std::array<HourTruth, 24> hours{};
  // Mains off 05:00-05:20, flow above Qmax 09:10-09:20, below Qmin
  // 14:30-14:55, dT below dTmin 20:05-20:25.
  std::vector<Period> periods{{1, 300, 320}, {11, 550, 560}, {12, 870, 895}, {16, 1205, 1225}};
  float dtSeconds = 1200.0f;  // of code 16, all in hour 20

  DayTruth() {
    std::array<float, 24> errors{};
    for (const Period& p : periods) errors[std::size_t(p.fromMinute / 60)] += 60.0f * float(p.toMinute - p.fromMinute);
    for (int h = 0; h < 24; ++h) {
      const float x = float(h);
      hours[std::size_t(h)] = {2.0f + 0.05f * x, 1.8f + 0.04f * x, 0.12f + 0.002f * x,
                               3600.0f - errors[std::size_t(h)], 70.0f + 0.5f * x,
                               45.0f + 0.25f * x, 0.6f, 0.35f};
    }
  }
  float Sum(float HourTruth::*field) const {
    float sum = 0.0f;
    for (const HourTruth& h : hours) sum += h.*field;
    return sum;
  }
};

constexpr float kM1Start = 500.0f, kM2Start = 400.0f, kHeatStart = 100.0f;
constexpr float kWorkStart = 36000.0f;  // s: small enough for exact hour arithmetic

template <class Class>
void AddEventsOf(ModifMeter<Class>& m, const DayTruth& truth) {
  for (const Period& p : truth.periods)
    m.AddPeriod(p.code, At(D(), 0, p.fromMinute), At(D(), 0, p.toMinute));
}

// The integrator readings at the end of each hour. The operating-time
// integrator also counts the time with dT below dTmin.
void WriteReadings(ModifMeter<QX61Modif>& m, const DayTruth& truth) {
  float m1 = kM1Start, m2 = kM2Start, work = kWorkStart;
  m.AddHour({D(), 0, 70, 45, 50, 0, 0}, {0.6f, 0.35f, 0, 0, m1, m2, work, 0});
  for (int h = 0; h < 24; ++h) {
    const HourTruth& t = truth.hours[std::size_t(h)];
    m1 += t.m1;
    m2 += t.m2;
    work += t.op + (h == 20 ? truth.dtSeconds : 0.0f);
    const float power = t.heat * 1000.0f * 3600.0f / t.op;  // kW over the operating time
    m.AddHour({At(D(), h + 1), 0, t.t1, t.t2, power, 0, 0}, {t.p1, t.p2, 0, 0, m1, m2, work, 0});
  }
  m.AddDaily({D() - 1.0, kHeatStart, 0, 70, 45, 0, 0, 0},
             {0.6f, 0.35f, 0, 0, kM1Start, kM2Start, kWorkStart, 0});
  m.AddDaily({D(), kHeatStart + truth.Sum(&HourTruth::heat), 0, 70, 45, 0, 0, 0},
             {0.6f, 0.35f, 0, 0, m1, m2, work, 0});
  AddEventsOf(m, truth);
}

// The hour's own values, the record stamped with the hour's start.
void WriteValues(ModifMeter<QX61Modif06>& m, const DayTruth& truth) {
  for (int h = 0; h < 24; ++h) {
    const HourTruth& t = truth.hours[std::size_t(h)];
    m.AddHour({At(D(), h), 0, t.t1, t.t2, 0, 0, 0},
              {t.p1, t.p2, 0, 0, t.m1, t.m2, t.op / 3600.0f, t.heat});
  }
  m.AddDaily({D() - 1.0, kHeatStart, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 40, 30, 24, 1});
  m.AddDaily({D(), kHeatStart + truth.Sum(&HourTruth::heat), 0, 70, 45, 0, 0, 0},
             {0.6f, 0.35f, 0, 0, truth.Sum(&HourTruth::m1), truth.Sum(&HourTruth::m2),
              truth.Sum(&HourTruth::op) / 3600.0f, truth.Sum(&HourTruth::heat)});
  AddEventsOf(m, truth);
}

// `check(meter, label)` on the true day written as integrator readings
// (QX61Modif) and as the hours' own values (QX61Modif06).
template <class Check>
void CheckBothWritings(const Check& check) {
  const DayTruth truth;
  ModifMeter<QX61Modif> readings;
  WriteReadings(readings, truth);
  check(readings, "modified");
  ModifMeter<QX61Modif06> values;
  WriteValues(values, truth);
  check(values, "modification 06");
}

// What an hourly statement and a daily statement of the day show.
struct Shown {
  std::array<ReportTexts, 24> hours;
  ReportTexts hourSummary;  // FormatHourSummary
  ReportTexts daySummary;   // BuildDayWorkTimeSummary
  ReportTexts dayRow, footer, summary;
};

Shown RunStatements(QX61base& m) {
  Shown shown;
  m.ReportInProgress = true;
  m.BuildHourStatistics(D());
  for (int h = 0; h < 24; ++h) {
    m.FormatHourRow(h);
    shown.hours[std::size_t(h)] = m.ReportTextBlock;
  }
  m.FormatHourSummary();
  shown.hourSummary = m.ReportTextBlock;
  m.BuildDayWorkTimeSummary(D());
  shown.daySummary = m.ReportTextBlock;
  testsupport::DailyPass pass;
  pass.from = pass.to = D();
  pass.onDay = [&](TDateTime, const ReportTexts& t) { shown.dayRow = t; };
  pass.onFooter = [&](const ReportTexts& t) { shown.footer = t; };
  pass.onSummary = [&](const ReportTexts& t) { shown.summary = t; };
  testsupport::RunDailyPass(m, pass);
  return shown;
}

TEST(ModifStatementConsistency, ReadingsAndOwnValuesOfOneDayGiveTheSameStatements) {
  const DayTruth truth;
  ModifMeter<QX61Modif> readings;
  WriteReadings(readings, truth);
  ModifMeter<QX61Modif06> values;
  WriteValues(values, truth);
  const Shown a = RunStatements(*readings.meter);
  const Shown b = RunStatements(*values.meter);
  ExpectMessages(*readings.meter, readings.posted, {}, "integrator readings");
  ExpectMessages(*values.meter, values.posted, {}, "values of the hour");

  const auto same = [](const ReportTexts& x, const ReportTexts& y,
                       const std::vector<std::string>& names, const std::string& label) {
    for (const std::string& name : names)
      EXPECT_EQ(Text(x, name), Text(y, name)) << label << ": " << name;
  };
  for (int h = 0; h < 24; ++h) {
    const std::string label = "hour " + std::to_string(h);
    const ReportTexts& row = a.hours[std::size_t(h)];
    same(row, b.hours[std::size_t(h)],
         {"QLab", "M1Lab", "M2Lab", "PlusDMLab", "MinusDMLab", "T1Lab", "T2Lab", "DTLab",
          "P1Lab", "P2Lab", "ErrLab", "TimeLab", "HourTimeLab", "TimeErrLab"},
         label);
    const HourTruth& t = truth.hours[std::size_t(h)];
    EXPECT_NEAR(Number(Text(row, "QLab")), t.heat * statement::kHeatFactor, 0.0006) << label;
    EXPECT_NEAR(Number(Text(row, "M1Lab")), t.m1, 0.006) << label;
    EXPECT_NEAR(Number(Text(row, "M2Lab")), t.m2, 0.006) << label;
    EXPECT_NEAR(Number(Text(row, "TimeLab")), t.op / 60.0f, 0.0006) << label;
    EXPECT_NEAR(Number(Text(row, "T1Lab")), t.t1, 0.06) << label;
  }
  same(a.hourSummary, b.hourSummary,
       {"ItQLab", "ItM1Lab", "ItM2Lab", "ItPlusDMLab", "ItMinusDMLab", "ItT1Lab", "ItT2Lab",
        "ItDTLab", "ItTimeLab", "ItTimeErrLab", "ItP1Lab", "ItP2Lab"},
       "hourly totals");
  same(a.daySummary, b.daySummary,
       {"TrabLab", "TminLab", "TmaxLab", "T4Lab", "DSTerrLab", "M1minM2Lab"}, "hourly summary");
  same(a.dayRow, b.dayRow,
       {"QLab", "M1Lab", "M2Lab", "DMLab", "PlusDMLab", "MinusDMLab", "T1Lab", "T2Lab", "DTLab",
        "P1Lab", "P2Lab", "P1KgfLab", "TimeLab", "TimeErrLab", "ErrorMarks"},
       "day row");
  same(a.footer, b.footer,
       {"ItQLab", "ItM1Lab", "ItM2Lab", "ItDMLab", "ItT1Lab", "ItT2Lab", "ItTimeLab",
        "ItTimeErrLab", "ItP1Lab"},
       "footer");
  same(a.summary, b.summary,
       {"DSQLab", "DSM1Lab", "DSM2Lab", "TrabLab", "TminLab", "TmaxLab", "T4Lab", "T5Lab",
        "DSTerrLab", "TnopowerLab", "M1minM2Lab"},
       "period summary");

  // Both against the truth.
  const double heat = truth.Sum(&HourTruth::heat) * statement::kHeatFactor;
  const double work = truth.Sum(&HourTruth::op) / 3600.0;
  double weighted = 0.0;
  for (const HourTruth& t : truth.hours) weighted += double(t.m1) * t.t1;
  for (const Shown* s : {&a, &b}) {
    const std::string label = s == &a ? "integrator readings" : "values of the hour";
    EXPECT_NEAR(Number(Text(s->dayRow, "QLab")), heat, 0.0006) << label;
    EXPECT_NEAR(Number(Text(s->dayRow, "M1Lab")), truth.Sum(&HourTruth::m1), 0.006) << label;
    EXPECT_NEAR(Number(Text(s->dayRow, "M2Lab")), truth.Sum(&HourTruth::m2), 0.006) << label;
    EXPECT_NEAR(Number(Text(s->dayRow, "T1Lab")), weighted / truth.Sum(&HourTruth::m1), 0.06)
        << label;
    EXPECT_NEAR(Number(Text(s->dayRow, "TimeLab")), work, 0.006) << label;
    EXPECT_EQ(Text(s->dayRow, "ErrorMarks"), "<>T#") << label;
    EXPECT_NEAR(Number(Text(s->summary, "DSQLab")), heat, 0.006) << label;
    EXPECT_NEAR(Number(Text(s->daySummary, "DSQLab")), heat, 0.006) << label;
    EXPECT_NEAR(Number(Text(s->daySummary, "DSM1Lab")), truth.Sum(&HourTruth::m1), 0.06) << label;
    for (const ReportTexts* summary : {&s->summary, &s->daySummary}) {
      EXPECT_NEAR(Number(Text(*summary, "TrabLab")), work, 0.0006) << label;
      EXPECT_NEAR(Number(Text(*summary, "TmaxLab")), 600.0 / 3600.0, 0.0006) << label;
      EXPECT_NEAR(Number(Text(*summary, "TminLab")), 1500.0 / 3600.0, 0.0006) << label;
      EXPECT_NEAR(Number(Text(*summary, "T5Lab")), 1200.0 / 3600.0, 0.05) << label;
      EXPECT_NEAR(Number(Text(*summary, "T4Lab")), 1200.0 / 3600.0, 0.0006) << label;
    }
    EXPECT_NEAR(Number(Text(s->summary, "DSTerrLab")), 24.0 - work, 0.0006) << label;
    EXPECT_NEAR(HoursOf(Text(s->daySummary, "DSTerrLab")), 24.0 - work, 0.0006) << label;
  }
  // The operating time read off the integrator counts the dT time; the
  // device's own operating time of the day does not.
  EXPECT_NEAR(HoursOf(Text(a.daySummary, "DSTnarLab")), work + 1200.0 / 3600.0, 0.0006);
  EXPECT_NEAR(HoursOf(Text(b.daySummary, "DSTnarLab")), work, 0.0006);
}

// ------------------------------------------------- modified firmware: hours

// A clean day of readings: every hour 3600 s of operation, M1 2 t, M2 1.5 t,
// a mean power of 50 kW, t1 80, t2 50.
struct ModifHours {
  ModifMeter<QX61Modif> m;
  explicit ModifHours(std::uint32_t model = 2) : m(model) {
    for (int k = 0; k <= 24; ++k)
      m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0},
                {0.6f, 0.35f, 0, 0, 500.0f + 2.0f * float(k), 400.0f + 1.5f * float(k),
                 36000.0f + 3600.0f * float(k), 0});
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 36000, 0});
    m.AddDaily({D(), 101.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 548, 436, 122400, 0});
  }
  // The operating-time readings from record `first` on.
  void SetWork(int first, float value) {
    for (int k = first; k <= 24; ++k)
      m->HourExtRecords[std::size_t(k)].WorkTime = value + 3600.0f * float(k - first);
  }
  // The clock set back at 06:00 to 05:00: a second record stamped 05:00,
  // the records after it an hour's masses on (`counterRan`: and an hour of
  // the counter's).
  void RepeatStampFive(bool counterRan) {
    auto& meter = *m.meter;
    ASSERT_TRUE(meter.HourCount.Add());
    for (std::uint32_t k = meter.HourCount.Value() - 1; k > 5; --k) {
      meter.HourRecords[k] = meter.HourRecords[k - 1];
      meter.HourExtRecords[k] = meter.HourExtRecords[k - 1];
      ModifExtRecord& e = meter.HourExtRecords[k];
      e.Channel1 += 2.0f;
      e.Channel2 += 1.5f;
      if (counterRan) e.WorkTime += 3600.0f;
    }
    meter.HourRecords[6].DateTime = At(D(), 5);
  }
  // The record stamped 10:00 lost; `skipped`: the counter an hour short
  // from then on; `corrected`: a clock correction logged at 10:00. Both:
  // the clock set forward over 09:00-10:00.
  void LoseTen(bool skipped, bool corrected) {
    if (skipped)
      for (int k = 10; k <= 24; ++k) m->HourExtRecords[std::size_t(k)].WorkTime -= 3600.0f;
    m.RemoveHour(At(D(), 10));
    if (corrected) m.AddPeriod(9, At(D(), 10), At(D(), 10));
  }
  // The clock set back at 07:00 to 05:00: 05:00 and 06:00 stamped twice.
  // The store keeps the records by stamp, their readings as the meter
  // wrote them, an hour's masses and time a record.
  void SetBackTwoHours() {
    auto& meter = *m.meter;
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(meter.HourCount.Add());
    const auto stampHour = [](int written) { return written <= 6 ? written : written - 2; };
    std::vector<int> written(meter.HourCount.Value());
    std::iota(written.begin(), written.end(), 0);
    std::stable_sort(written.begin(), written.end(),
                     [&](int a, int b) { return stampHour(a) < stampHour(b); });
    for (std::size_t k = 0; k < written.size(); ++k) {
      const auto j = float(written[k]);
      meter.HourRecords[k] = meter.HourRecords[0];
      meter.HourRecords[k].DateTime = At(D(), stampHour(written[k]));
      meter.HourExtRecords[k] = {0.6f, 0.35f, 0, 0, 500.0f + 2.0f * j, 400.0f + 1.5f * j, 36000.0f + 3600.0f * j, 0};
    }
    meter.DayExtRecords[1] = meter.HourExtRecords[written.size() - 1];
  }
};

struct HourCase {
  const char* label;
  std::function<void(ModifHours&)> setup;
  int hour;  // the row shown
  Texts texts;
  std::vector<Message> messages;
};

// The reset messages of a counter and both masses restarted at 03:00 and
// again at 04:00.
std::vector<Message> RestartsAt3And4() {
  std::vector<Message> out;
  for (const char* at : {"03:00:00", "04:00:00"})
    for (const char* what : {"индикатора времени наработки",
                             "интегратора массы теплоносителя для первого трубопровода",
                             "интегратора массы теплоносителя для второго трубопровода"})
      out.push_back({StageFillTable,
                     std::string("Согласно часовой статистике за 02-03-21 ") + at + " произошёл сброс " + what + ".",
                     "Reset"});
  return out;
}

std::vector<Message> SetBackTwoHoursMessages() {
  std::vector<Message> out;
  for (const char* at : {"05:00:00", "06:00:00"})
    out.push_back({StageFillTable,
                   std::string("В часовой статистике за 02-Март-2021 ") + at +
                       " найдено записей: 2. В ведомость занесена их сумма.",
                   "Возможно, часы теплосчётчика были переведены назад."});
  return out;
}

// The hours not operated leave the flow-error hours out: of the true day's
// 75 minutes not operated only the 20 without mains remain.
TEST(ModifStatementHours, HoursNotOperatedLeaveTheFlowErrorsOut) {
  const auto check = [](auto& m, const char* label) {
    SCOPED_TRACE(label);
    m->BuildHourStatistics(D());
    EXPECT_NEAR(m->TmaxHours, 10.0f / 60.0f, 1e-4);
    EXPECT_NEAR(m->TminHours, 25.0f / 60.0f, 1e-4);
    EXPECT_NEAR(m->TdtHours, 20.0f / 60.0f, 1e-4);
    EXPECT_NEAR(m->DayRow.OperatingHours, 24.0f - 75.0f / 60.0f, 1e-3);
    EXPECT_NEAR(m->NoWorkHours, 20.0f / 60.0f, 1e-3);
  };
  CheckBothWritings(check);
}

// Flow errors that overlap each other count once, and leave dT below
// dTmin what they leave of the hour: above Qmax 03:00-03:28 and below Qmin
// 03:05-03:58 (overlapping), 03:30-03:58 (apart) or 03:20-03:30
// (overlapping, their sum within the hour), dT from 03:10 on.
TEST(ModifStatementHours, DtTimeIsWhatTheFlowErrorsCountedOnceLeave) {
  const struct {
    const char* label;
    int qminFrom, qminTo;
    float flowMinutes, dtMinutes;
  } cases[] = {
      {"overlapping flow errors: dT after them", 5, 58, 58.0f, 2.0f},
      {"flow errors apart: dT between and after them", 30, 58, 56.0f, 4.0f},
      {"overlapping flow errors short of the hour: dT after them", 20, 30, 30.0f, 30.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ModifHours f;
    f.m.AddPeriod(11, At(D(), 3), At(D(), 3, 28));
    f.m.AddPeriod(12, At(D(), 3, c.qminFrom), At(D(), 3, c.qminTo));
    f.m.AddPeriod(16, At(D(), 3, 10), At(D(), 4, 30));
    f.m->BuildHourStatistics(D());
    EXPECT_NEAR(f.m->TmaxHours + f.m->TminHours, c.flowMinutes / 60.0f, 1e-4);
    EXPECT_NEAR(f.m->TdtHours, c.dtMinutes / 60.0f + 0.5f, 1e-4);
  }
}

TEST(ModifStatementHours, EdgeCases) {
  const std::vector<Message> noRecordAtTen = {
      {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 10:00:00", "NoWork"},
      {StageFillTable,
       " Отсутсвуют данные за предыдущий час 02-Март-2021 10:00:00. Количество теплоты и "
       "объём теплоностителя будут оцениваться по потребляемой мощности и расходу",
       "NoWork"}};
  const std::vector<HourCase> cases = {
      // No reading: hours 3 and 4 take the time their error statistics
      // leave (a fault 03:10-03:30), and the heat over it; no reset.
      {"a NaN operating-time reading: the error statistics' time",
       [](ModifHours& f) {
         f.m->HourExtRecords[4].WorkTime = std::nanf("");
         f.m.AddPeriod(8, At(D(), 3, 10), At(D(), 3, 30));
       },
       3,
       {{"TimeLab", "40.000"}, {"HourTimeLab", "0.667"}, {"TimeErrLab", "0.333"},
        {"QLab", "0.029"}, {"M1Lab", "2.00"}, {"ItTimeLab", "23.67,час"}},
       {}},
      {"an operating-time reset above 4080 s: rejected, the error statistics' time",
       [](ModifHours& f) { f.SetWork(4, 5000.0f); },
       3,
       {{"QLab", "0.043"}, {"TimeLab", "60.000"}, {"M1Lab", "2.00"}},
       {{StageFillTable,
         "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Неверное значение времени наработки за час (Время наработки=1.389 час) за "
         "02-Март-2021 04:00:00",
         "Suspicious"}}},
      {"a negative increment: 3600 s less the error seconds, the heat over them",
       [](ModifHours& f) {
         f.SetWork(4, -18000.0f);
         f.m.AddPeriod(11, At(D(), 3, 10), At(D(), 3, 20));
       },
       3,
       {{"QLab", "0.036"}, {"TimeLab", "50.000"}, {"ErrLab", "2"}},
       {{StageFillTable,
         "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Из часовой статистики для 02-03-21 04:00:00 получено отрицательное время наработки "
         "за час: (-5.0 час). Время наработки будет вычислено из статистики ошибок.",
         "MemoryFault"}}},
      // Near its limit the counter's reading in hours steps by 1/128 h: its
      // hours of 0.992 and 1.008 h are whole, as the day's 24 h.
      {"a counter near its limit: the hours within its step of the hour are whole",
       [](ModifHours& f) { f.SetWork(0, 99948.852f * 3600.0f); },
       3,
       {{"TimeLab", "60.000"}, {"ItTimeLab", "24.00,час"}, {"ItTimeErrLab", "0.00"}},
       {}},
      // The same, the mains off 02:59-03:01 and the counter a step short
      // of the hour from 04:00 on: a minute of hour 3 is lost, which no
      // rounding to the whole hour gives back.
      {"a counter near its limit, the mains off for part of the hour: not whole",
       [](ModifHours& f) {
         f.SetWork(0, 99948.852f * 3600.0f);
         for (int k = 4; k <= 24; ++k) f.m->HourExtRecords[std::size_t(k)].WorkTime -= 16.0f;
         f.m.AddPeriod(2, At(D(), 2, 59), At(D(), 3, 1));
       },
       3,
       {{"TimeLab", "59.531"}, {"ItTimeLab", "23.99,час"}},
       {}},
      // The same, below Qmin 03:00-03:59 without dT: the counter's one step
      // in the hour is the minute after the flow error, not dT time.
      {"a counter near its limit, a step past a flow error without dT: operating",
       [](ModifHours& f) {
         f.SetWork(0, 99948.852f * 3600.0f);
         for (int k = 4; k <= 24; ++k) f.m->HourExtRecords[std::size_t(k)].WorkTime -= 3552.0f;
         f.m.AddPeriod(12, At(D(), 3), At(D(), 3, 59));
       },
       3,
       {{"TimeLab", "0.469"}, {"ErrLab", "1"}, {"ItTimeLab", "23.01,час"}},
       {}},
      // The clock set forward over the hour to 10:00 (its correction
      // logged then): no record stamped 10:00, and the counter gained an
      // hour from 09:00 to 11:00. That hour never ran: the page operates
      // the day's 23 h.
      {"the clock set forward over an hour: it never ran",
       [](ModifHours& f) { f.LoseTen(true, true); },
       9,
       {{"TimeLab", "0.000"}, {"TimeErrLab", "1.000"}, {"ItTimeLab", "23.00,час"}, {"ItTimeErrLab", "1.00"}},
       noRecordAtTen},
      // ... but a record lost beside a clock correction, the counter two
      // hours on, or the counter an hour on without a correction logged:
      // the hour ran, the minutes its error statistics leave.
      {"a record lost beside a clock correction: the hour ran",
       [](ModifHours& f) { f.LoseTen(false, true); },
       9,
       {{"TimeLab", "60.000"}, {"TimeErrLab", "0.000"}, {"ItTimeLab", "24.00,час"}, {"ItTimeErrLab", "0.00"}},
       noRecordAtTen},
      {"a record lost, the counter an hour on, no clock correction: the hour ran",
       [](ModifHours& f) { f.LoseTen(true, false); },
       9,
       {{"TimeLab", "60.000"}, {"TimeErrLab", "0.000"}},
       noRecordAtTen},
      // The clock set back an hour: a second record stamped 05:00, the
      // readings an hour on; the hour takes both (2 h of masses, heat and
      // time), never showing more than its hour.
      {"an hour stamped twice: the increments to the last of its records",
       [](ModifHours& f) { f.RepeatStampFive(true); },
       4,
       {{"M1Lab", "4.00"}, {"M2Lab", "3.00"}, {"QLab", "0.086"}, {"TimeLab", "60.000"},
        {"ItM1Lab", "50.0"}, {"ItTimeLab", "24.00,час"}},
       {{StageFillTable,
         "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
         "их сумма.",
         "Возможно, часы теплосчётчика были переведены назад."}}},
      // The clock set back two hours: each hour of 05:00 and 06:00 takes
      // its two records' runs, each from the record just below it by the
      // readings (2 h of masses and heat), not the store's order (3 h, 1 h).
      {"the first of two hours stamped twice: its own records' runs",
       [](ModifHours& f) { f.SetBackTwoHours(); },
       4,
       {{"M1Lab", "4.00"}, {"M2Lab", "3.00"}, {"QLab", "0.086"}, {"TimeLab", "60.000"}, {"ItM1Lab", "52.0"}},
       SetBackTwoHoursMessages()},
      {"the second of two hours stamped twice: its own records' runs",
       [](ModifHours& f) { f.SetBackTwoHours(); },
       5,
       {{"M1Lab", "4.00"}, {"M2Lab", "3.00"}, {"QLab", "0.086"}, {"TimeLab", "60.000"}},
       SetBackTwoHoursMessages()},
      // The same with the counter rolling over at its limit within the
      // first of the two records (80 kW, then 50 kW): each record's power
      // weighs by its own run, 1 h each, as the day's heat reading counts.
      {"an hour stamped twice, the counter rolled over in its first record: both powers",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         f.RepeatStampFive(false);
         m.HourRecords[5].Heat = 80.0f;
         // 04:00 half an hour below the limit (99999.99 h), 05:00 half an
         // hour past it, then an hour a record.
         for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k)
           m.HourExtRecords[k].WorkTime =
               k <= 4 ? 359998176.0f - 3600.0f * float(4 - k) : 1800.0f + 3600.0f * float(k - 5);
       },
       4,
       {{"M1Lab", "4.00"}, {"QLab", "0.112"}, {"TimeLab", "60.000"}},
       {{StageFillTable,
         "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
         "их сумма.",
         "Возможно, часы теплосчётчика были переведены назад."}}},
      // The same, out of the work mode 04:00-04:10 by the clock: its log
      // sees the clock hour once, so the row shows the 50 min it leaves
      // (the other run's time beyond the row); the heat all they ran.
      {"an hour stamped twice, a stop in its clock hour: the row no more than the log leaves",
       [](ModifHours& f) {
         f.RepeatStampFive(true);
         f.m.AddPeriod(2, At(D(), 4, 0), At(D(), 4, 10));
       },
       4,
       {{"M1Lab", "4.00"}, {"QLab", "0.086"}, {"TimeLab", "50.000"}, {"HourTimeLab", "0.833"}},
       {{StageFillTable,
         "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
         "их сумма.",
         "Возможно, часы теплосчётчика были переведены назад."}}},
      // The same without the record before (04:00 lost): the first record's
      // hour is estimated, the second ran from it; the heat is both hours'
      // (2 x 50 kW), the masses unknown.
      {"an hour stamped twice after a gap: the estimate and the second record's run",
       [](ModifHours& f) {
         f.RepeatStampFive(true);
         f.m.RemoveHour(At(D(), 4));
       },
       4,
       {{"QLab", "0.086"}, {"M1Lab", "0"}, {"TimeLab", "60.000"}},
       {{StageFillTable,
         "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
         "их сумма.",
         "Возможно, часы теплосчётчика были переведены назад."},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 04:00:00", "NoWork"},
        {StageFillTable,
         " Отсутсвуют данные за предыдущий час 02-Март-2021 04:00:00. Количество теплоты и "
         "объём теплоностителя будут оцениваться по потребляемой мощности и расходу",
         "NoWork"}}},
      // The counter ran the hour, the masses stood: no heat without mass.
      {"masses that stood beside a running counter: no heat",
       [](ModifHours& f) {
         f.m->HourExtRecords[4].Channel1 = f.m->HourExtRecords[3].Channel1;
         f.m->HourExtRecords[4].Channel2 = f.m->HourExtRecords[3].Channel2;
       },
       3,
       {{"M1Lab", "0.00"}, {"M2Lab", "0.00"}, {"QLab", "0.000"}, {"TimeLab", "60.000"}},
       {}},
      {"1200 s with dT below dTmin in a recorded full hour: 2400 s",
       [](ModifHours& f) { f.m.AddPeriod(16, At(D(), 3, 10), At(D(), 3, 30)); },
       3,
       {{"TimeLab", "40.000"}, {"TimeErrLab", "0.333"}, {"QLab", "0.029"}, {"ErrLab", "3"}},
       {}},
      {"codes 10 and 12 are flow below Qmin, 13 another error",
       [](ModifHours& f) {
         f.m.AddPeriod(10, At(D(), 3, 10), At(D(), 3, 15));
         f.m.AddPeriod(12, At(D(), 3, 20), At(D(), 3, 30));
         f.m.AddPeriod(13, At(D(), 3, 40), At(D(), 3, 45));
       },
       3,
       {{"ErrLab", "1,4"}},
       {}},
      {"the hour after a gap: no mass, the heat over the minutes left, whatever the row held",
       [](ModifHours& f) {
         f.m.RemoveHour(At(D(), 10));
         f.m.AddPeriod(11, At(D(), 10, 20), At(D(), 10, 40));
         f.m->HourInfo[10].M1Valid = false;  // as an earlier day may leave it
         f.m->HourInfo[10].PlusDM = 7.0f;
       },
       10,
       {{"QLab", "0.029"}, {"M1Lab", "0"}, {"M2Lab", "0"}, {"PlusDMLab", "0"},
        {"TimeLab", "40.000"}},
       {{StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 10:00:00",
         "NoWork"},
        {StageFillTable,
         " Отсутсвуют данные за предыдущий час 02-Март-2021 10:00:00. Количество теплоты и "
         "объём теплоностителя будут оцениваться по потребляемой мощности и расходу",
         "NoWork"}}},
      {"a missing hour before the last record counts its time",
       [](ModifHours& f) { f.m.RemoveHour(At(D(), 10)); },
       9,
       {{"QLab", "0"}, {"TimeLab", "60.000"}},
       {{StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 10:00:00",
         "NoWork"},
        {StageFillTable,
         " Отсутсвуют данные за предыдущий час 02-Март-2021 10:00:00. Количество теплоты и "
         "объём теплоностителя будут оцениваться по потребляемой мощности и расходу",
         "NoWork"}}},
      // Without the day's daily record the archive ends at 20:00.
      {"hours after the archive's end count no time",
       [](ModifHours& f) {
         f.m->HourCount = 20;
         f.m->DayCount = 1;
       },
       19,
       {{"TimeLab", "0"}, {"ItTimeLab", "19.00,час"}},
       {{StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 20:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 21:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 22:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 23:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 03-Март-2021 00:00:00",
         "NoWork"}}},
      // The day's daily record makes it a whole day: the hours after the
      // last hourly record count by the error statistics.
      {"hours after the last record on a day the daily archive holds",
       [](ModifHours& f) {
         f.m->HourCount = 20;
         f.m.AddPeriod(1, At(D(), 21, 30), At(D(), 22));
       },
       21,
       {{"TimeLab", "30.000"}, {"ItTimeLab", "23.50,час"}, {"ItTimeErrLab", "0.50"}},
       {{StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 20:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 21:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 22:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 23:00:00",
         "NoWork"},
        {StageFillTable, "Отсутствуют данные часовой статистики на 03-Март-2021 00:00:00",
         "NoWork"}}},
      {"an adapter's image: no second pipe, the deviation is M1",
       [](ModifHours& f) { f.m->DataSource = 1; },
       3,
       {{"M1Lab", "2.00"}, {"M2Lab", "0.00"}, {"PlusDMLab", "2.00"}, {"MinusDMLab", "0.00"},
        {"P1Lab", "----"}},
       {}},
      // The supply pipe's reading dips half a tonne below 03:00's: no
      // mass, yet the hour's power and temperatures give its heat.
      {"a supply-pipe reading below the hour before's: the heat of the power",
       [](ModifHours& f) { f.m->HourExtRecords[4].Channel1 = f.m->HourExtRecords[3].Channel1 - 0.5f; },
       3,
       {{"M1Lab", "0"}, {"QLab", "0.043"}, {"TimeLab", "60.000"}},
       {{StageFillTable,
         "В часовую статистику за 02-03-21 04:00:00 занесена отрицательная масса "
         "теплоносителя M1, накопленная за час: (-0.5 тонн)",
         "MemoryFault"}}},
      {"negative masses are reported by pipe",
       [](ModifHours& f) {
         f.m->HourExtRecords[4].Channel1 = -3.0f;
         f.m->HourExtRecords[4].Channel2 = -3.0f;
       },
       3,
       {{"M1Lab", "0"}, {"QLab", "0"}},
       {{StageFillTable,
         "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора массы "
         "теплоносителя для первого трубопровода.",
         "Reset"},
        {StageFillTable,
         "В часовую статистику за 02-03-21 04:00:00 занесена отрицательная масса "
         "теплоносителя M1, накопленная за час: (-3.0 тонн)",
         "MemoryFault"},
        {StageFillTable,
         "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора массы "
         "теплоносителя для второго трубопровода.",
         "Reset"},
        {StageFillTable,
         "В часовую статистику за 02-03-21 04:00:00 занесена отрицательная масса "
         "теплоносителя V2, накопленная за час: (-3.0 тонн)",
         "MemoryFault"},
        // The next hour starts from the same readings.
        {StageFillTable,
         "Неверное значение объёма (массы) теплоносителя (M1=-3.000 тонн) за 02-Март-2021 "
         "04:00:00",
         "Suspicious"},
        {StageFillTable,
         "Неверное значение объёма (массы) теплоносителя (M2=-3.000 тонн) за 02-Март-2021 "
         "04:00:00",
         "Suspicious"}}},
      // Restarted at 03:00 and again at 04:00: each reading at 04:00 is that
      // hour's since its restart. The masses fell (2.5 -> 2.0 t), the
      // counter read 1 h both times: its hour is its 1 h since the restart,
      // not a difference of 0 and an hour not operated beside 2 t.
      {"two restarts an hour apart: the counter's reading beside the masses' restart",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         f.SetWork(4, 3600.0f);
         m.HourExtRecords[3].WorkTime = 3600.0f;
         for (int k = 3; k <= 24; ++k) {
           m.HourExtRecords[std::size_t(k)].Channel1 = k == 3 ? 2.5f : 2.0f * float(k - 3);
           m.HourExtRecords[std::size_t(k)].Channel2 = k == 3 ? 1.8f : 1.5f * float(k - 3);
         }
       },
       3,
       {{"TimeLab", "60.000"}, {"HourTimeLab", "1.000"}, {"TimeErrLab", "0.000"}, {"M1Lab", "2.00"},
        {"M2Lab", "1.50"}, {"ItTimeLab", "24.00,час"}},
       RestartsAt3And4()},
      // Restarted at 03:00 and again at 04:00 with the same amounts: every
      // reading at 04:00 stands as at 03:00 (1 h, 2 t, 1.5 t) in an hour the
      // log leaves running. They did not stand: the hour is its 1 h since
      // the second restart, not 0 h and 0 t with no error to explain it.
      {"two restarts an hour apart, the same readings at both",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         f.SetWork(4, 3600.0f);
         m.HourExtRecords[3].WorkTime = 3600.0f;
         for (int k = 3; k <= 24; ++k) {
           m.HourExtRecords[std::size_t(k)].Channel1 = k == 3 ? 2.0f : 2.0f * float(k - 3);
           m.HourExtRecords[std::size_t(k)].Channel2 = k == 3 ? 1.5f : 1.5f * float(k - 3);
         }
       },
       3,
       {{"TimeLab", "60.000"}, {"TimeErrLab", "0.000"}, {"M1Lab", "2.00"}, {"M2Lab", "1.50"},
        {"ItTimeLab", "24.00,час"}},
       RestartsAt3And4()},
      // Restarted at 02:55 and again at 03:00: the readings at 03:00 are
      // 5 min and that time's masses, those at 04:00 the whole hour's. They
      // read on, but a difference of 55 min would leave 5 min of an hour the
      // log leaves running unexplained: the hour is its readings since 0.
      {"a restart at the hour's start after one within the hour before",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         f.SetWork(4, 3600.0f);
         m.HourExtRecords[3].WorkTime = 300.0f;
         for (int k = 3; k <= 24; ++k) {
           m.HourExtRecords[std::size_t(k)].Channel1 = k == 3 ? 0.17f : 2.0f * float(k - 3);
           m.HourExtRecords[std::size_t(k)].Channel2 = k == 3 ? 0.125f : 1.5f * float(k - 3);
         }
       },
       3,
       {{"TimeLab", "60.000"}, {"HourTimeLab", "1.000"}, {"TimeErrLab", "0.000"}, {"M1Lab", "2.00"},
        {"M2Lab", "1.50"}, {"QLab", "0.043"}, {"ItTimeLab", "23.08,час"}},
       RestartsAt3And4()},
      // The counter restarted at 03:00 (1 h at 04:00), the masses from
      // readings near their limit (99,996 t and 99,994.5 t at 03:00): they
      // restarted with it, 2 t and 1.5 t since, not a roll-over of 6 t.
      {"the counter's restart beside masses near their limit",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         f.SetWork(4, 3600.0f);
         for (int k = 0; k <= 24; ++k) {
           m.HourExtRecords[std::size_t(k)].Channel1 = k < 4 ? 99990.0f + 2.0f * float(k) : 2.0f * float(k - 3);
           m.HourExtRecords[std::size_t(k)].Channel2 = k < 4 ? 99990.0f + 1.5f * float(k) : 1.5f * float(k - 3);
         }
       },
       3,
       {{"TimeLab", "60.000"}, {"M1Lab", "2.00"}, {"M2Lab", "1.50"}},
       {
        {StageFillTable, "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс индикатора времени наработки.", "Reset"},
        {StageFillTable, "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора массы теплоносителя для первого трубопровода.", "Reset"},
        {StageFillTable, "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора массы теплоносителя для второго трубопровода.", "Reset"}}},
      // The counter near its limit (99,999.19 h) and the masses near theirs
      // read 0 at 04:00, the mains off 02:30-04:20: the counter stood the
      // whole hour and cannot have passed its limit, it started again
      // (0 h, 0 t), not a roll-over of 0.8 h and 4 t.
      {"readings fallen to 0 in an hour the mains took whole",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         f.m.AddPeriod(1, At(D(), 2, 30), At(D(), 4, 20));
         f.SetWork(5, 2400.0f);
         for (int k = 0; k <= 24; ++k) {
           if (k < 4) m.HourExtRecords[std::size_t(k)].WorkTime = 99999.19f * 3600.0f;
           if (k == 4) m.HourExtRecords[std::size_t(k)].WorkTime = 0.0f;
           m.HourExtRecords[std::size_t(k)].Channel1 = k < 4 ? 99990.0f + 2.0f * float(k) : 2.0f * float(k - 4);
           m.HourExtRecords[std::size_t(k)].Channel2 = k < 4 ? 99990.0f + 1.5f * float(k) : 1.5f * float(k - 4);
         }
       },
       3,
       {{"TimeLab", "0.000"}, {"TimeErrLab", "1.000"}, {"M1Lab", "0.00"}, {"M2Lab", "0.00"}, {"QLab", "0.000"}},
       {
        {StageFillTable, "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс индикатора времени наработки.", "Reset"},
        {StageFillTable, "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора массы теплоносителя для первого трубопровода.", "Reset"},
        {StageFillTable, "Согласно часовой статистике за 02-03-21 04:00:00 произошёл сброс интегратора массы теплоносителя для второго трубопровода.", "Reset"}}},
      // The records from 23:00 to the store's end read 0 throughout, the
      // day's daily record not yet written: no record after them tells a
      // restart, but a meter running by its log measures no 0.0 °C. They
      // lost their readings: the hours "not determined", no reset told.
      {"the store's last records reading 0 throughout",
       [](ModifHours& f) {
         auto& m = *f.m.meter;
         m.DayCount = 1;
         for (std::size_t k = 23; k <= 24; ++k) {
           m.HourRecords[k] = {m.HourRecords[k].DateTime, 0, 0, 0, 0, 0, 0};
           m.HourExtRecords[k] = {};
         }
       },
       22,
       {{"QLab", "0"}, {"M1Lab", "0"}, {"M2Lab", "0"}, {"T1Lab", "0"}},
       [] {
         const auto wrong = [](const char* what, const char* at) {
           return Message{StageFillTable, std::string("Неверное значение ") + what + " за " + at, "Suspicious"};
         };
         const char* t1 = "температуры (T1=NAN град)";
         const char* t2 = "температуры (T2=NAN град)";
         const char* m1 = "объёма (массы) теплоносителя (M1=NAN тонн)";
         const char* m2 = "объёма (массы) теплоносителя (M2=NAN тонн)";
         const char* at23 = "02-Март-2021 23:00:00";
         const char* at24 = "03-Март-2021 ";
         return std::vector<Message>{wrong(t1, at23), wrong(t2, at23), wrong(m1, at23), wrong(m2, at23),
                                     wrong(t1, at24), wrong(t2, at24), wrong(m1, at24), wrong(m1, at23),
                                     wrong(m2, at24), wrong(m2, at23)};
       }()},
  };
  for (const HourCase& c : cases) {
    ModifHours f;
    c.setup(f);
    ExpectShown(f.m, HourRow<QX61Modif>(c.hour), c.texts, c.messages, c.label);
  }
}

// The hour ending 16:00 below Qmin for its first 30 min and with dT below
// dTmin all of it: the counter stops for the flow error, runs on through
// the dT time after it (its 30 min, which the hour does not operate). The
// dT time within the flow error is the flow error's: T5 0.5 h beside Tmin
// 0.5 h, and the day, by its hours and by its row, operated 23 h.
TEST(ModifStatementHours, DtTimeWithinAFlowErrorIsTheFlowErrors) {
  ModifHours f;
  f.SetWork(16, 36000.0f + 3600.0f * 15.5f);
  f.m->DayExtRecords[1].WorkTime -= 1800.0f;
  f.m.AddPeriod(12, At(D(), 15), At(D(), 15, 30));
  f.m.AddPeriod(16, At(D(), 15), At(D(), 16));
  f.m->ReportInProgress = true;
  f.m->BuildHourStatistics(D());
  f.m->FormatHourSummary();
  f.m->BuildDayWorkTimeSummary(D());
  ExpectTexts(f.m->ReportTextBlock,
              {{"ItTimeLab", "23.00,час"}, {"TrabLab", "23.000"}, {"TminLab", "0.500"}, {"T5Lab", "0.500"}},
              "the hourly statement");
  f.m->ClearTotals();
  f.m->BuildDayRow(D());
  ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "23.00"}, {"TimeErrLab", "1.00"}}, "the daily row");
}

// ------------------------------------------------ modified firmware: day row

// Daily records only: the day's mass readings 48 and 36 t apart, the heat
// reading 10 MWh, t1 72 and t2 46 on the day.
struct ModifDays {
  ModifMeter<QX61Modif> m;
  explicit ModifDays(float workBefore = 360000.0f, float work = 360000.0f + 86400.0f) {
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0},
               {0.6f, 0.35f, 0, 0, 500, 400, workBefore, 0});
    m.AddDaily({D(), 110, 0, 72, 46, 0, 0, 0}, {0.62f, 0.36f, 0, 0, 548, 436, work, 0});
  }
};

const char* const kMismatchNote = "Ошибка может произойти при выключении прибора перед полуночью";

// A day row runs the day's hourly statistics silently: the period's
// accumulators go on from where they stood, the reports are on afterwards.
TEST(ModifStatementDayRow, KeepsThePeriodsAccumulators) {
  const auto check = [](auto& m, const char* label) {
    SCOPED_TRACE(label);
    m->ClearTotals();
    m->TmaxHours = 1.0f;
    m->TminHours = 2.0f;
    m->NoWorkHours = 3.0f;
    m->TdtHours = 4.0f;
    m->TerrHours = 5.0f;
    m->ReportInProgress = false;
    m->BuildDayRow(D());
    EXPECT_TRUE(m->ReportInProgress);
    // The day's 10 minutes above Qmax, and its other error hours, added.
    EXPECT_NEAR(m->DayTmaxHours, 10.0f / 60.0f, 1e-4);
    EXPECT_FLOAT_EQ(m->TmaxHours, 1.0f + m->DayTmaxHours);
    EXPECT_FLOAT_EQ(m->TminHours, 2.0f + m->DayTminHours);
    EXPECT_FLOAT_EQ(m->NoWorkHours, 3.0f + m->DayNoWorkHours);
    EXPECT_FLOAT_EQ(m->TdtHours, 4.0f + m->DayTdtHours);
    EXPECT_FLOAT_EQ(m->TerrHours, 5.0f);
  };
  CheckBothWritings(check);
}

TEST(ModifStatementDayRow, EdgeCases) {
  struct Case {
    const char* label;
    std::function<void(ModifDays&)> setup;
    Texts texts;
    std::vector<Message> messages;
  };
  const Case cases[] = {
      {"86000 s of operation",
       [](ModifDays& f) { f.m->DayExtRecords[1].WorkTime = 360000.0f + 86000.0f; },
       {{"TimeLab", "23.89"}, {"TimeErrLab", "0.11"}, {"QLab", "8.598"}, {"M1Lab", "48.00"},
        {"M2Lab", "36.00"}, {"DMLab", "+12.00"}, {"PlusDMLab", "12.00"}, {"T1Lab", "72.0"},
        {"DTLab", "26.0"}, {"P1Lab", "0.62"}, {"P1KgfLab", "6.32"}, {"M3Lab", "----"},
        {"ErrorMarks", ""}},
       {}},
      {"20 h by the errors against 22 h recorded",
       [](ModifDays& f) {
         f.m->DayExtRecords[1].WorkTime = 360000.0f + 22.0f * 3600.0f;
         f.m.AddPeriod(2, D(), At(D(), 4));
       },
       {{"TimeLab", "22.00"}, {"TimeErrLab", "2.00"}},
       {{StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 20.000 часов. В суточной статистике зафиксировано время "
         "наработки 22.000 часов. ",
         kMismatchNote}}},
      // The counter up to an hour beyond what the mains left of the day ran
      // an hour the clock was set back into: the row keeps to the 20.5 h.
      {"20.5 h against 21 h: no message",
       [](ModifDays& f) {
         f.m->DayExtRecords[1].WorkTime = 360000.0f + 21.0f * 3600.0f;
         f.m.AddPeriod(2, D(), At(D(), 3, 30));
       },
       {{"TimeLab", "20.50"}},
       {}},
      {"21 h beside 4 h of the mains off: a clock set back",
       [](ModifDays& f) {
         f.m->DayExtRecords[1].WorkTime = 360000.0f + 21.0f * 3600.0f;
         f.m.AddPeriod(2, D(), At(D(), 4));
       },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}},
       {}},
      // Started again within the day: its 20 h since then, the span the
      // day's other counters cover, against the error statistics' 24 h; the
      // message names those 20 h, not the readings' difference below 0.
      {"the operating-time counter reset, no hourly records",
       [](ModifDays& f) {
         f.m->DayExtRecords[0].WorkTime = 3600000.0f;
         f.m->DayExtRecords[1].WorkTime = 72000.0f;
       },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}},
       {{StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 24.000 часов. В суточной статистике зафиксировано время "
         "наработки 20.000 часов. ",
         kMismatchNote}}},
      // Started again at 04:00: the counter ran on through the dT hours
      // since then only (01:00-03:00 were before it; 05:00-07:00 after).
      {"the counter reset after dT below dTmin: its 20 h whole",
       [](ModifDays& f) {
         f.m->DayExtRecords[0].WorkTime = 3600000.0f;
         f.m->DayExtRecords[1].WorkTime = 72000.0f;
         f.m.AddPeriod(16, At(D(), 1), At(D(), 3));
       },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}},
       {{StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 22.000 часов. В суточной статистике зафиксировано время "
         "наработки 20.000 часов. ",
         kMismatchNote}}},
      {"the counter reset before dT below dTmin: its 20 h less those",
       [](ModifDays& f) {
         f.m->DayExtRecords[0].WorkTime = 3600000.0f;
         f.m->DayExtRecords[1].WorkTime = 72000.0f;
         f.m.AddPeriod(16, At(D(), 5), At(D(), 7));
       },
       {{"TimeLab", "18.00"}, {"TimeErrLab", "6.00"}},
       {{StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 22.000 часов. В суточной статистике зафиксировано время "
         "наработки 20.000 часов. ",
         kMismatchNote}}},
      // Started again at 02:00: the reading stands above the day before's
      // 5.5 h, yet its 16.5 h gain is short of the 24 h the log leaves the
      // counter running; its 22 h since then less dT 17:00-22:00.
      {"the counter started again above the day before's reading, no hourly records",
       [](ModifDays& f) {
         f.m->DayExtRecords[0].WorkTime = 19800.0f;
         f.m->DayExtRecords[1].WorkTime = 79200.0f;
         f.m.AddPeriod(16, At(D(), 17), At(D(), 22));
         // What the meter counted since the restart, in 22 h: 548 t, 94.6 Gcal.
         f.m->QmaxPerHour = 30.0f;
         f.m->HeatPerHourMax = 5.0f;
       },
       {{"TimeLab", "17.00"}, {"TimeErrLab", "7.00"}, {"M1Lab", "548.00"}},
       {{StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 19.000 часов. В суточной статистике зафиксировано время "
         "наработки 22.000 часов. ",
         kMismatchNote},
        {StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс интегратора массы "
         "теплоносителя для первого трубопровода.",
         "Reset"},
        {StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс интегратора массы "
         "теплоносителя для второго трубопровода.",
         "Reset"},
        {StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс интегратора количества "
         "теплоты.",
         "Reset"}}},
      // Started again at 16:00, dT below dTmin 16:00-20:00, below Qmin
      // from 20:00 on, through which the counter stood: its 4 h since the
      // restart are those of dT, not the day's last 4 h.
      {"the counter reset within dT, then standing below Qmin: none of its 4 h operated",
       [](ModifDays& f) {
         f.m->DayExtRecords[0].WorkTime = 3600000.0f;
         f.m->DayExtRecords[1].WorkTime = 14400.0f;
         f.m.AddPeriod(16, At(D(), 16), At(D(), 20));
         f.m.AddPeriod(12, At(D(), 20), D() + 1.0);
       },
       {{"TimeLab", "0.00"}, {"TimeErrLab", "24.00"}},
       {{StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс индикатора времени "
         "наработки.",
         "Reset"},
        {StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 16.000 часов. В суточной статистике зафиксировано время "
         "наработки 4.000 часов. ",
         kMismatchNote}}},
      // Rolled over at 99999.99 h from 99990 h to 10 h: 19.99 h.
      {"the operating-time counter rolled over",
       [](ModifDays& f) {
         f.m->DayExtRecords[0].WorkTime = 99990.0f * 3600.0f;
         f.m->DayExtRecords[1].WorkTime = 10.0f * 3600.0f;
       },
       {{"TimeLab", "19.99"}, {"TimeErrLab", "4.01"}},
       {{StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 24.000 часов. В суточной статистике зафиксировано время "
         "наработки 19.992 часов. ",
         kMismatchNote}}},
      {"an adapter's image: no second pipe",
       [](ModifDays& f) { f.m->DataSource = 1; },
       {{"M2Lab", "----"}, {"PlusDMLab", "----"}, {"MinusDMLab", "----"}, {"DMLab", "+48.00"}},
       {}},
      {"hours not operated beyond the operating hours mark E",
       [](ModifDays& f) {
         f.m->DayExtRecords[1].WorkTime = 360000.0f + 4.0f * 3600.0f;
         f.m.AddPeriod(2, D(), At(D(), 20));
       },
       {{"TimeLab", "4.00"}, {"ErrorMarks", "E"}},
       {}},
      {"the day's t2 out of range: reported, shown as 0, and no dT beside it",
       [](ModifDays& f) { f.m->DayRecords[1].T2 = 250.0f; },
       {{"T1Lab", "72.0"}, {"T2Lab", "0"}, {"DTLab", "0"}},
       {{StageFillTable, "Неверное значение температуры (T2=250.00 град) за 02-Март-2021 ",
         "Suspicious"}}},
      // Nor any hourly record: its time is known from nothing.
      {"the day's own record missing",
       [](ModifDays& f) { f.m->DayCount = 1; },
       {{"QLab", "0"}, {"M1Lab", "0"}, {"T1Lab", "0"}, {"TimeLab", "0.00"}, {"TimeErrLab", "0.00"},
        {"M3Lab", "----"}},
       {{StageFillTable, "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00",
         "NoWork"}}},
  };
  for (const Case& c : cases) {
    ModifDays f;
    c.setup(f);
    ExpectShown<QX61Modif>(f.m, DayRow<QX61Modif>, c.texts, c.messages, c.label);
  }
}

// A day whose counter gives no time of the day takes what its hours add up
// to (23.5 h: half an hour in hour 3), never 0 + 0 or "----".
TEST(ModifStatementDayRow, WithoutTheCountersReadingTheHoursTime) {
  struct Case {
    const char* label;
    std::function<void(ModifHours&)> setup;
    std::vector<Message> messages;
  };
  const Case cases[] = {
      {"a NaN reading of the day", [](ModifHours& f) {
         f.m->DayExtRecords[1].WorkTime = std::nanf("");
       },
       {}},
      {"the counter out of range", [](ModifHours& f) {
         f.m->DayExtRecords[1].WorkTime = 36000.0f + 80.0f * 3600.0f;
       },
       {{StageFillTable,
         "Неверное значение времени наработки за сутки (Время наработки=80.000 час) за "
         "02-Март-2021 ",
         "Suspicious"}}},
      {"no record of the day before", [](ModifHours& f) {
         f.m->DayRecords[0].DateTime -= 1.0;
       },
       {}},
      {"no record of the day", [](ModifHours& f) { f.m->DayCount = 1; },
       {{StageFillTable, "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00",
         "NoWork"}}},
  };
  for (const Case& c : cases) {
    ModifHours f;
    f.SetWork(4, 36000.0f + 4.0f * 3600.0f - 1800.0f);
    c.setup(f);
    ExpectShown<QX61Modif>(f.m, DayRow<QX61Modif>, {{"TimeLab", "23.50"}, {"TimeErrLab", "0.50"}},
                           c.messages, c.label);
  }
}

// Without the day before's record no readings' increment gives the day's
// heat and masses (the latest earlier record's would span more than the
// day, a month's outage, say): not known, "0", never a measured 0.00.
TEST(ModifStatementDayRow, WithoutTheDayBeforesRecordItsAmountsAreNotKnown) {
  ModifHours f;
  f.m->DayRecords[0].DateTime -= 3.0;
  ExpectShown<QX61Modif>(f.m, DayRow<QX61Modif>,
                         {{"QLab", "0"}, {"M1Lab", "0"}, {"M2Lab", "0"}, {"DMLab", "0"}, {"PlusDMLab", "0"},
                          {"T1Lab", "80.0"}},
                         {}, "three days back");
}

// ----------------------------------------------- modified firmware: summaries

TEST(ModifStatementSummaries, EdgeCases) {
  struct Case {
    const char* label;
    bool dayMode;
    std::uint32_t captionForm;
    float recordedHours;  // the operating-time readings apart
    float noWorkHours, tdtHours;
    std::function<void(ModifDays&)> setup;
    Texts texts;
    std::vector<Message> messages;
  };
  const std::string mismatch =
      "Несовпадение времени наработки. Согласно статистики ошибок счетчик работал c "
      "01-Март-2021 по 02-Март-2021 в течение 20.000 часов. В суточной статистике "
      "зафиксировано время наработки 22.000 часов. ";
  const Case cases[] = {
      {"a day with plain captions", true, 0, 22.5f, 1.5f, 0.0f, {},
       {{"DSTnarLab", "1350.000 = 22.500 час."}, {"DSTerrLab", "90.000 = 1.500 час."},
        {"TrabLab", "22.500"}, {"S1TnarLab", "100.000"}, {"S1M1Lab", "500.0"},
        {"DSM1Lab", "48.0"}, {"DSQLab", "8.60"}, {"S1TerrLab", "----"}},
       {}},
      {"a day with subscript captions", true, 1, 22.5f, 1.5f, 0.0f, {},
       {{"DSTnarLab", "22.500 = 1350.000 мин"}, {"DSTerrLab", "1.500 = 90.000 мин"}},
       {}},
      // Said, but the period's time is what its day rows add up to (22 h).
      {"20 h by the errors against 22 h read", false, 0, 22.0f, 4.0f, 0.0f, {},
       {{"TrabLab", "22.000"}, {"DSTnarLab", "22.000"}, {"DSTerrLab", "2.000"},
        {"T4Lab", "2.000"}},
       {{StageTotals, mismatch, "????"}}},
      {"21.5 h against 22 h: no message", false, 0, 22.0f, 2.5f, 0.0f, {},
       {{"TrabLab", "22.000"}},
       {}},
      {"three decimals of the dT time with a reading time", false, 0, 22.5f, 1.5f, 1.0f / 3.0f,
       {},
       {{"T5Lab", "0.333"}},
       {}},
      {"one decimal without a reading time", false, 0, 22.5f, 1.5f, 1.0f / 3.0f,
       [](ModifDays& f) {
         f.m->DayRecords[0] = f.m->DayRecords[1];
         f.m->DayExtRecords[0] = f.m->DayExtRecords[1];
         f.m->DayCount = 1;
       },
       {{"T5Lab", "0.3"}, {"DSTnarLab", "----"}, {"S1QLab", "----"}, {"DSM1Lab", "----"}},
       {{StageTotals, "Отсутствуют данные суточной статистики на 01-Март-2021 00:00:00",
         "NoWork"}}},
      {"one pipe read from the meter", false, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) { f.m->Model = 1; },
       {{"S1M2Lab", "----"}, {"S2M2Lab", "----"}, {"DSM2Lab", "----"}},
       {}},
      {"one pipe from the adapter", false, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) {
         f.m->Model = 1;
         f.m->DataSource = 1;
       },
       {{"DSM2Lab", "----"}},
       {}},
      {"an invalid M2 reading at the start", false, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) { f.m->DayExtRecords[0].Channel2 = -5.0f; },
       {{"S1M2Lab", "0"}, {"DSM2Lab", "----"}, {"DSM1Lab", "48.0"}},
       {{StageTotals,
         "Неверное значение объёма (массы) теплоносителя (M2=-5.000 тонн) за 01-Март-2021 ",
         "Suspicious"}}},
      {"a negative operating-time reading at the end", false, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) { f.m->DayExtRecords[1].WorkTime = -3600.0f; },
       {{"DSTnarLab", "----"}},
       {{StageTotals, "Из суточной статистики получено отрицательное время наработки. ",
         "???"}}},
      // The counter reset to 8.5 h: the day shows the hourly statistics'
      // 23.5 h, and the rest of the day is what those leave.
      {"a day across a reset of the counter", true, 0, 8.5f - 100.0f, 0.5f, 0.0f,
       [](ModifDays& f) { f.m->DayRow.OperatingHours = 23.5f; },
       {{"DSTnarLab", "1410.000 = 23.500 час."}, {"DSTerrLab", "30.000 = 0.500 час."}},
       {{StageTotals,
         "Несовпадение времени наработки. Согласно статистики ошибок счетчик работал c "
         "01-Март-2021 по 02-Март-2021 в течение 23.500 часов. В суточной статистике "
         "зафиксировано время наработки 8.500 часов. ",
         "????"}}},
      // The counter reset to 23 h, within an hour of the error statistics'
      // 24 h: the line operates the hourly statistics' 24 h the day shows,
      // not the reading, one time for the day.
      {"a day across a reset, its reading within an hour of the errors' time", true, 0, 23.0f - 100.0f, 0.0f,
       0.0f, [](ModifDays& f) { f.m->DayRow.OperatingHours = 24.0f; },
       {{"DSTnarLab", "1440.000 = 24.000 час."}, {"DSTerrLab", "0.000 = 0.000 час."}, {"TrabLab", "24.000"}},
       {}},
      // The same in a period: the footer's 23.5 h are shown, and the rest of
      // the period is what those leave.
      {"a period across a reset of the counter", false, 0, 8.5f - 100.0f, 0.5f, 0.0f,
       [](ModifDays& f) {
         f.m->FooterRow.OperatingHours = 23.5f;
         f.m->ReportTextBlock.ItTimeLab = QStringLiteral("23.500");
       },
       {{"DSTnarLab", "23.500"}, {"DSTerrLab", "0.500"}},
       {{StageTotals,
         "Несовпадение времени наработки. Согласно статистики ошибок счетчик работал c "
         "01-Март-2021 по 02-Март-2021 в течение 23.500 часов. В суточной статистике "
         "зафиксировано время наработки 8.500 часов. ",
         "????"}}},
      // A day row told the counter's restart; the heat, which starts again
      // with it, read 9998 MWh at the start and 1 MWh at the end, which
      // passes for a roll-over: the period's heat is its rows' (the footer).
      {"a period whose rows told the counter's restart: the rows' heat", false, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) {
         f.m->DayRecords[0].Heat = 9998.0f;
         f.m->DayRecords[1].Heat = 1.0f;
         f.m->FooterRow.Heat = 0.86f;
         f.m->ReportTextBlock.ItQLab = QStringLiteral("0.86");
         f.m->PeriodResets.set(std::size_t(QX61base::Counter::WorkTime));
       },
       {{"DSQLab", "0.86"}},
       {}},
      // The log's dT time 7 s past the counter's 10 h, the rest of the day
      // the mains off: no hour operated outside dT, the whole day idle.
      {"the dT time a float step past the counter's, a day", true, 0, 10.0f, 13.998f, 10.002f, {},
       {{"DSTnarLab", "600.000 = 10.000 час."}, {"DSTerrLab", "1440.000 = 24.000 час."}, {"TrabLab", "0.000"}},
       {}},
      {"the dT time a float step past the counter's, a period", false, 0, 10.0f, 13.998f, 10.002f,
       [](ModifDays& f) { f.m->FooterRow.OperatingHours = 0.0f; },
       {{"DSTnarLab", "10.000"}, {"DSTerrLab", "24.000"}, {"TrabLab", "0.000"}},
       {}},
      // A NaN reading is none: no text of it, and the times are the error
      // statistics', as without a reading time; nothing is reported.
      {"a NaN operating-time reading at the end", false, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) { f.m->DayExtRecords[1].WorkTime = std::nanf(""); },
       {{"S1TnarLab", "100.000"}, {"S2TnarLab", "----"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "1.500"}, {"TrabLab", "22.500"}},
       {}},
      {"a NaN operating-time reading at the day's start", true, 0, 22.5f, 1.5f, 0.0f,
       [](ModifDays& f) { f.m->DayExtRecords[0].WorkTime = std::nanf(""); },
       {{"S1TnarLab", "----"}, {"S2TnarLab", "122.500"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "1.500"}, {"TrabLab", "22.500"}},
       {}},
  };
  for (const Case& c : cases) {
    ModifDays f(360000.0f, 360000.0f + c.recordedHours * 3600.0f);
    // The day's row, which took the counter's time.
    f.m->FooterRow.OperatingHours = std::max(0.0f, c.recordedHours);
    if (c.setup) c.setup(f);
    f.m->CaptionForm = c.captionForm;
    f.m->NoWorkHours = c.noWorkHours;
    f.m->TdtHours = c.tdtHours;
    ExpectShown<QX61Modif>(
        f.m, [&](QX61Modif& m) { m.BuildWorkTimeSummary(c.dayMode, D(), D()); }, c.texts,
        c.messages, c.label);
  }
}

// The volume form of a clean day of readings whose hours' mean flows are
// 2 m3/h beside the day's of its record (1.9 m3/h): the hours cover the
// day, and their 48 m3 is its volume under the hourly statement and in its
// row. An hour whose flow the statement refuses (-1 m3/h, "0" in its row)
// leaves the day to its record's mean flow (1.875 m3/h with that hour) over
// its 24 hours: one volume for the day, not the hours' 46 m3.
TEST(ModifStatementSummaries, ADayWithAllItsHoursTakesTheirVolumes) {
  for (const auto& [label, refused, mean, day] :
       {std::tuple{"all 24 hours kept", 2.0f, 1.9f, "48.0"}, std::tuple{"hour 14 refused", -1.0f, 1.875f, "45.0"}}) {
    SCOPED_TRACE(label);
    ModifHours f;
    f.m->ReportVolumeColumns = true;
    for (std::uint32_t k = 0; k < f.m->HourCount.Value(); ++k) f.m->HourRecords[k].Pipe1 = k == 14 ? refused : 2.0f;
    f.m->DayRecords[1].Pipe1 = mean;
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->FormatHourSummary();
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock, {{"DSV1Lab", day}}, "the hourly statement");
    f.m->ClearTotals();
    f.m->BuildDayRow(D());
    ExpectTexts(f.m->ReportTextBlock, {{"V1Lab", std::string(day) + "0"}}, "the daily row");
  }
}

// The volume form of a day whose counter started again in the hour ending
// 16:00: its row covers the 9 h since then, and its volumes are those
// hours' (3 m3 an hour, 27 m3), not the day's mean flow (2 m3/h) over them.
TEST(ModifStatementDayRow, AResetDaysVolumesAreItsHoursSinceTheRestart) {
  ModifHours f;
  f.m->ReportVolumeColumns = true;
  for (std::uint32_t k = 0; k < f.m->HourCount.Value(); ++k) f.m->HourRecords[k].Pipe1 = k >= 16 ? 3.0f : 2.0f;
  f.SetWork(16, 3600.0f);
  f.m->DayRecords[1].Pipe1 = 2.0f;
  f.m->DayExtRecords[1].WorkTime = 9.0f * 3600.0f;
  f.m->ClearTotals();
  f.m->BuildDayRow(D());
  ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "9.00"}, {"V1Lab", "27.00"}}, "the daily row");
}

// The same restart day with an hour missing: the summary under the hourly
// statement takes the day's volume as its row does. An hour lost after the
// restart (ending 20:00), the whole day below Qmin with the counter running
// on through it: the day's mean flow (2 m3/h) over the counter's 9 h since
// the restart, 18 m3, not over the hours' operating time (none), which gave
// "0.0" beside the row's 18.00; without the flow error the log leaves the
// meter running all day, and the mean flow, the whole day's, runs over its
// 24 h (48 m3), not over the counter's 9 h (18 m3, short of the day's and
// of the hours' since the restart). An hour lost before the restart
// (ending 10:00): the 9 hours since it, all there, 27 m3, not the mean
// flow's 18.
TEST(ModifStatementSummaries, AResetDaysVolumeIsItsRows) {
  for (const auto& [label, lostHour, flowErrors, row, summary] :
       {std::tuple{"lost after the restart, below Qmin", 20, true, "18.00", "18.0"},
        std::tuple{"lost after the restart, running all day", 20, false, "48.00", "48.0"},
        std::tuple{"lost before the restart", 10, false, "27.00", "27.0"}}) {
    SCOPED_TRACE(label);
    ModifHours f;
    f.m->ReportVolumeColumns = true;
    for (std::uint32_t k = 0; k < f.m->HourCount.Value(); ++k) f.m->HourRecords[k].Pipe1 = k >= 16 ? 3.0f : 2.0f;
    f.SetWork(16, 3600.0f);
    f.m.RemoveHour(At(D(), lostHour));
    if (flowErrors) f.m.AddPeriod(12, D() - 0.5, D() + 1.5);
    f.m->DayRecords[1].Pipe1 = 2.0f;
    f.m->DayExtRecords[1].WorkTime = 9.0f * 3600.0f;
    f.m->ClearTotals();
    f.m->BuildDayRow(D());
    ExpectTexts(f.m->ReportTextBlock, {{"V1Lab", row}}, "the daily row");
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->FormatHourSummary();
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock, {{"DSV1Lab", summary}}, "the hourly statement");
  }
}

// The volume form of a day whose counter ran 25 h (its clock set back), the
// hour ending 20:00 missing, below Qmin 12:00-14:00: the counter is no time
// of the summary's line, but the row takes the day's 24 h of it and its
// volume over them (2 m3/h, 48 m3); so does the summary under the hourly
// statement, not over the hours' operating time (44 m3).
TEST(ModifStatementSummaries, ADayCounterBeyondTheDayGivesTheRowsVolume) {
  ModifHours f;
  f.m->ReportVolumeColumns = true;
  f.m.RemoveHour(At(D(), 20));
  f.m.AddPeriod(12, At(D(), 12), At(D(), 14));
  f.m->DayRecords[1].Pipe1 = 2.0f;
  f.m->DayExtRecords[1].WorkTime = 36000.0f + 25.0f * 3600.0f;
  f.m->ClearTotals();
  f.m->BuildDayRow(D());
  ExpectTexts(f.m->ReportTextBlock, {{"V1Lab", "48.00"}}, "the daily row");
  f.m->ReportInProgress = true;
  f.m->BuildHourStatistics(D());
  f.m->FormatHourSummary();
  f.m->BuildDayWorkTimeSummary(D());
  ExpectTexts(f.m->ReportTextBlock, {{"DSV1Lab", "48.0"}}, "the hourly statement");
}

// The volume form of that day: restarted at 02:00 and again at 03:00 with
// the same amounts (1 h, 2 t, 1.5 t at both hour ends), each hour's mean
// flow 2 m3/h. The row's volume is its hours' since the last restart, the
// 21 hours from 03:00 (42 m3) its masses and time are of, not 22 (44 m3).
TEST(ModifStatementDayRow, ARestartLikeTheOneBeforeIsTheLastForTheVolumes) {
  ModifHours f;
  auto& m = *f.m.meter;
  m.ReportVolumeColumns = true;
  f.SetWork(4, 3600.0f);
  m.HourExtRecords[3].WorkTime = 3600.0f;
  for (int k = 0; k <= 24; ++k) {
    m.HourRecords[std::size_t(k)].Pipe1 = 2.0f;
    if (k < 3) continue;
    m.HourExtRecords[std::size_t(k)].Channel1 = k == 3 ? 2.0f : 2.0f * float(k - 3);
    m.HourExtRecords[std::size_t(k)].Channel2 = k == 3 ? 1.5f : 1.5f * float(k - 3);
  }
  m.DayExtRecords[1] = m.HourExtRecords[24];
  m.DayRecords[1].Pipe1 = 2.0f;
  m.ClearTotals();
  m.BuildDayRow(D());
  ExpectTexts(m.ReportTextBlock, {{"TimeLab", "21.00"}, {"M1Lab", "42.00"}, {"V1Lab", "42.00"}}, "the daily row");
}

// The day's V1 in its daily row and in the summary under its hourly
// statement, which must agree.
void ExpectDayVolume(ModifMeter<QX61Modif>& m, const char* row, const char* summary) {
  m->ClearTotals();
  m->BuildDayRow(D());
  ExpectTexts(m->ReportTextBlock, {{"V1Lab", row}}, "the daily row");
  m->ReportInProgress = true;
  m->BuildHourStatistics(D());
  m->FormatHourSummary();
  m->BuildDayWorkTimeSummary(D());
  ExpectTexts(m->ReportTextBlock, {{"DSV1Lab", summary}}, "the hourly statement");
}

// The volume form of a day its clock set back at 10:00 (two records stamped
// 10:00, the counter 25 h), the hour ending 20:00 missing, the daily mean
// flow 2 m3/h. Above Qmax 12:00-12:30 the counter stands: it reads 24.5 h,
// the hour beyond the rows the repeated stamp shows left out, and the row
// takes 23.5 h and 47 m3; so does the summary under the hourly statement,
// not the day's 24 h (48 m3). Without the flow error both take 24 h.
TEST(ModifStatementSummaries, AClockSetBackDaysVolumeLeavesOutTheHourItsRowsShow) {
  struct Case {
    const char* label;
    bool flowError;
    const char* row;
    const char* summary;
    double start = 36000.0;  // the counter's reading at the day's start, s
  };
  // Near its limit (99999.99 h) the counter rolls over at 06:00.
  constexpr double kLimitSeconds = 99999.99 * 3600.0;
  const Case cases[] = {{"above Qmax 12:00-12:30", true, "47.00", "47.0"},
                        {"no flow error", false, "48.00", "48.0"},
                        {"above Qmax 12:00-12:30, the counter rolling over", true, "47.00", "47.0",
                         kLimitSeconds - 5.5 * 3600.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    m->ReportVolumeColumns = true;
    double work = c.start;
    float m1 = 500.0f;
    const auto reading = [&] { return float(work < kLimitSeconds ? work : work - kLimitSeconds); };
    const auto add = [&](int k, float seconds) {
      work += seconds;
      m1 += 2.0f * seconds / 3600.0f;
      if (k != 20) m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400.0f, reading(), 0});
    };
    add(0, 0.0f);
    for (int k = 1; k <= 24; ++k) {
      add(k, c.flowError && k == 13 ? 1800.0f : 3600.0f);
      if (k == 10) add(k, 3600.0f);
    }
    if (c.flowError) m.AddPeriod(11, At(D(), 12), At(D(), 12, 30));
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, float(c.start), 0});
    m.AddDaily({D(), 101.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400, reading(), 0});
    m->DayRecords[1].Pipe1 = 2.0f;
    ExpectDayVolume(m, c.row, c.summary);
  }
}

// The volume form of a day without hourly records, the mains off from
// 12:00 on, the daily mean flow 2 m3/h. A counter of 12.5 h stands up to an
// hour above the 12 h the mains left (a clock set back no hour shows): the
// row takes 12 h and 24 m3, and so does the summary under the hourly
// statement, not the counter's 12.5 h (25 m3). A counter of 11 h is the
// time of both.
TEST(ModifStatementSummaries, ADaysVolumeIsOverTheHoursItsRowTakesWithinTheStops) {
  struct Case {
    float counter;  // hours
    const char* row;
    const char* summary;
  };
  const Case cases[] = {{12.5f, "24.00", "24.0"}, {11.0f, "22.00", "22.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    ModifMeter<QX61Modif> m;
    m->ReportVolumeColumns = true;
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 36000, 0});
    m.AddDaily({D(), 101.2f, 0, 70, 45, 0, 0, 0},
               {0.6f, 0.35f, 0, 0, 524, 418, 36000.0f + c.counter * statement::kHourSeconds, 0});
    m->DayRecords[1].Pipe1 = 2.0f;
    m.AddPeriod(1, At(D(), 12), D() + 2.0);
    ExpectDayVolume(m, c.row, c.summary);
  }
}

// A day whose counters started again in the hour ending 16:00, as its
// hours show, some readings telling no reset: its end readings (9 h, 18 t,
// 1.2 MWh) stand above the day before's (2 h after a roll-over, 10 t,
// 0.5 MWh), or its operating time's below a reading near the limit
// (99980 h), as a roll-over would leave it; or only the operating time's
// (50 h) tells the reset. The row takes every reading since the restart and
// reports the resets, as after a reset every reading shows; their
// differences (7 h or a roll-over's 28.99 h, 8 t, 0.602 Gcal) span the
// restart and are no day's amounts.
TEST(ModifStatementDayRow, ARestartOnlyItsHoursShowTakesTheReadingsSinceIt) {
  for (const float before : {2.0f, 99980.0f, 50.0f}) {
    SCOPED_TRACE(before);
    ModifHours f;
    f.SetWork(0, before * 3600.0f);
    f.SetWork(16, 3600.0f);
    f.m->DayRecords[0].Heat = 0.5f;
    f.m->DayRecords[1].Heat = 1.2f;
    f.m->DayExtRecords[0].WorkTime = before * 3600.0f;
    f.m->DayExtRecords[0].Channel1 = 10.0f;
    f.m->DayExtRecords[1].WorkTime = 9.0f * 3600.0f;
    f.m->DayExtRecords[1].Channel1 = 18.0f;
    f.m->ClearTotals();
    f.m->BuildDayRow(D());
    ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "9.00"}, {"M1Lab", "18.00"}, {"QLab", "1.032"}}, "the daily row");
    for (const auto counter : {QX61base::Counter::WorkTime, QX61base::Counter::Pipe1, QX61base::Counter::Heat})
      EXPECT_TRUE(f.m->ResetInPeriod(counter)) << int(counter);
  }
}

// The operating-time counter restarts at 16:00 (its hours show it; 9 h by
// the day's end). An integrator started again with it only where its own
// readings tell it: the day's masses run 500 -> 548 t and 400 -> 436 t, the
// heat 100 -> 101.2 MWh. Restarted alone, the counter leaves them their
// differences and posts no reset for them; where the first pipe's hours
// fall below the day before's (2 t at 16:00, 18 t at the end) it restarted
// with the counter (the heat too, its reading 1.2 MWh), the second pipe's
// readings running on. The hour to 20:00 without its record, the summary
// under the hourly statement of the counter's restart alone takes the
// integrators' differences too, not their readings.
TEST(ModifStatementDayRow, AnIntegratorStartedAgainWithTheCounterOnlyWhereItsReadingsTellIt) {
  struct Case {
    const char* label;
    bool pipe1Restarted;
    Texts texts;
    const char* dsm1;  // under the hourly statement; null: not looked at
  };
  const Case cases[] = {
      {"the counter alone", false,
       {{"TimeLab", "9.00"}, {"M1Lab", "48.00"}, {"M2Lab", "36.00"}, {"QLab", "1.032"}}, "48.0"},
      {"the first pipe with it", true,
       {{"TimeLab", "9.00"}, {"M1Lab", "18.00"}, {"M2Lab", "36.00"}, {"QLab", "1.032"}}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifHours f;
    f.SetWork(16, 3600.0f);
    f.m->DayExtRecords[1].WorkTime = 9.0f * 3600.0f;
    if (c.pipe1Restarted) {
      for (int k = 16; k <= 24; ++k) f.m->HourExtRecords[std::size_t(k)].Channel1 = 2.0f + 2.0f * float(k - 16);
      f.m->DayExtRecords[1].Channel1 = 18.0f;
      f.m->DayRecords[1].Heat = 1.2f;
    }
    f.m->ClearTotals();
    f.m->BuildDayRow(D());
    ExpectTexts(f.m->ReportTextBlock, c.texts, "the daily row");
    EXPECT_TRUE(f.m->ResetInPeriod(QX61base::Counter::WorkTime));
    EXPECT_EQ(f.m->ResetInPeriod(QX61base::Counter::Pipe1), c.pipe1Restarted);
    EXPECT_EQ(f.m->ResetInPeriod(QX61base::Counter::Heat), c.pipe1Restarted);
    EXPECT_FALSE(f.m->ResetInPeriod(QX61base::Counter::Pipe2));
    if (!c.dsm1) continue;

    f.m.RemoveHour(At(D(), 20));
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->FormatHourSummary();
    f.m->BuildDayWorkTimeSummary(D());
    EXPECT_EQ(f.m->ReportTextBlock.DSM1Lab.trimmed(), QString::fromLatin1(c.dsm1));
    EXPECT_EQ(f.m->ReportTextBlock.DSQLab.trimmed(), QStringLiteral("1.03"));
  }
}

// A day whose counters restarted at 16:00, the hours from `firstMissing`
// to 15:00 without their records (16: none missing); the readings since
// the restart are M1 18 t, M2 13.5 t, 1.2 MWh over 15 h.
void WriteRestartWithinLostHours(ModifMeter<QX61Modif>& m, int firstMissing) {
  for (int k = 0; k <= 24; ++k) {
    if (k >= firstMissing && k < 16) continue;
    const bool before = k < 16;
    m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0},
              {0.6f, 0.35f, 0, 0, before ? 10.0f : 2.0f + 2.0f * float(k - 16), before ? 8.0f : 1.5f,
               3600.0f * (before ? 10.0f : 7.0f + float(k - 16)), 0});
  }
  m.AddDaily({D() - 1.0, 0.5f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 10, 8, 36000, 0});
  m.AddDaily({D(), 1.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 18, 13.5f, 54000, 0});
}

// The same restart hidden in hours without records: the day's hours from
// 01:00 (or from its start, the day before's daily record reading then) to
// 15:00 are missing, and at 16:00 the counters read 7 h and 2 t, below the
// day's start (10 h, 10 t); by its end 15 h, 18 t and 1.2 MWh stand above
// it. The row takes the readings since the restart, not their differences
// (5 h, 8 t, 0.602 Gcal) across it.
TEST(ModifStatementDayRow, ARestartWithinHoursWithoutRecordsTakesTheReadingsSinceIt) {
  for (const int firstMissing : {1, 0}) {
    SCOPED_TRACE(firstMissing);
    ModifMeter<QX61Modif> m;
    WriteRestartWithinLostHours(m, firstMissing);
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", "15.00"}, {"M1Lab", "18.00"}, {"QLab", "1.032"}}, "the daily row");
    for (const auto counter : {QX61base::Counter::WorkTime, QX61base::Counter::Pipe1, QX61base::Counter::Heat})
      EXPECT_TRUE(m->ResetInPeriod(counter)) << int(counter);
  }
}

// The summary under the hourly statement of those restart days. Where an
// hour since the restart lacks its record (the restart's own, hidden in the
// hours from 01:00 or from the day's start), the hours' sum falls short of
// the day: the summary takes the readings since the restart, M1 18.0 t and
// M2 13.5 t (and their balance) and 1.2 MWh (1.03 Gcal), as the row does,
// not the 16.0 t of the hours ending 17:00-24:00. Where every hour since
// the restart has its mass, the summary stays the hours' "Итого".
TEST(ModifStatementSummaries, ARestartDaysMassIsItsReadingWhereItsHoursFallShort) {
  struct Case {
    const char* label;
    int firstMissing;  // the hours from it to 15:00 have no record; 16: none missing
    const char* dsm1;  // nullptr: the hours' "Итого"
    const char* dsm2;
    const char* balance;  // nullptr: the hours'
    const char* dsq;      // nullptr: the hours'
    int nanHour = -1;     // with every hour there, the record stamped then reads NaN
  };
  const Case cases[] = {{"hours missing from 01:00", 1, "18.0", "13.5", "+4.5/-0.0", "1.03"},
                        {"hours missing from the day's start", 0, "18.0", "13.5", "+4.5/-0.0", "1.03"},
                        {"every hour there", 16, nullptr, nullptr, nullptr, nullptr},
                        {"every hour there, 20:00 NaN", 16, "18.0", "13.5", "+4.5/-0.0", "1.03", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    WriteRestartWithinLostHours(m, c.firstMissing);
    if (c.nanHour >= 0) {
      const float nan = std::nanf("");
      HourRecord& record = m->HourRecords[std::size_t(c.nanHour)];
      record.Heat = record.T1 = record.T2 = nan;
      ModifExtRecord& ext = m->HourExtRecords[std::size_t(c.nanHour)];
      ext.Channel1 = ext.Channel2 = ext.WorkTime = nan;
    }
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"M1Lab", "18.00"}}, "the daily row");
    m->ReportInProgress = true;
    m->BuildHourStatistics(D());
    m->FormatHourSummary();
    const QString total = m->ReportTextBlock.ItM1Lab, total2 = m->ReportTextBlock.ItM2Lab,
                  heat = m->ReportTextBlock.ItQLab;
    m->BuildDayWorkTimeSummary(D());
    const ReportTexts& x = m->ReportTextBlock;
    EXPECT_EQ(x.DSM1Lab.trimmed(), c.dsm1 ? QString::fromLatin1(c.dsm1) : total.trimmed());
    EXPECT_EQ(x.DSM2Lab.trimmed(), c.dsm2 ? QString::fromLatin1(c.dsm2) : total2.trimmed());
    // The balance beside them is theirs.
    if (c.balance) {
      EXPECT_EQ(x.M1minM2Lab.trimmed(), QString::fromUtf8(c.balance));
    }
    EXPECT_EQ(x.DSQLab.trimmed(), c.dsq ? QString::fromLatin1(c.dsq) : heat.trimmed());
  }
}

// A day whose hourly records start at 16:00, the day before's counter at
// 10 h and M1 at 10 t. Restarted at 03:00, the counter reads 13 h at 16:00
// and 21 h at the day's end, M1 42 t: above the day before's, yet short of
// the 24 h the day's hours operated (no stop logged). A counter that ran
// through the day reads at least that; this one started again within it,
// and the day takes the readings since then (21 h, 42 t, 1.2 MWh), not
// their differences across the restart (11 h, 32 t, 0.7 MWh). A counter at
// 34 h (10 h + 24 h) ran through the day.
TEST(ModifStatementDayRow, AReadingShortOfTheDaysHoursStartedAgain) {
  struct Case {
    const char* label;
    float restartHour;  // 0: no restart
    const char* time;
    const char* m1;
    const char* q;
    const char* dsm1;  // under the hourly statement; null: not looked at
  };
  const Case cases[] = {{"restarted at 03:00", 3.0f, "21.00", "42.00", "1.032", "42.0"},
                        {"no restart", 0.0f, "24.00", "48.00", "0.602", "48.0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    // Hours since the counter's last start at hour end `k` of the day.
    const auto since = [&](int k) { return c.restartHour > 0.0f ? float(k) - c.restartHour : 10.0f + float(k); };
    const auto mass = [&](int k) { return c.restartHour > 0.0f ? 2.0f * since(k) : 10.0f + 2.0f * float(k); };
    for (int k = 16; k <= 24; ++k)
      m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0}, {0.6f, 0.35f, 0, 0, mass(k), 1.5f, 3600.0f * since(k), 0});
    m.AddDaily({D() - 1.0, 0.5f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 10, 8, 36000, 0});
    m.AddDaily({D(), 1.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, mass(24), 13.5f, 3600.0f * since(24), 0});
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.time}, {"M1Lab", c.m1}, {"QLab", c.q}}, "the daily row");
    EXPECT_EQ(m->ResetInPeriod(QX61base::Counter::WorkTime), c.restartHour > 0.0f);
    m->ReportInProgress = true;
    m->BuildHourStatistics(D());
    m->FormatHourSummary();
    m->BuildDayWorkTimeSummary(D());
    EXPECT_EQ(m->ReportTextBlock.DSM1Lab.trimmed(), QString::fromLatin1(c.dsm1));
  }
}

// The hourly ring ends at 11:00; its hours show the operating-time counter
// past its limit in the hour ending 10:00 (99,990 h the day before, 0.01 h
// at 10:00, 1.01 h at 11:00), nothing logged all day. Read at the day's end
// 14.01 h, the counter ran on the whole day; read 5 h, a roll-over would
// have it stand 9 h the log leaves running: it started again (at 19:00),
// and the row takes every reading since then (5 h, 10 t), not the 14.99 h
// of a roll-over; so does the day summary under the hourly statement. The
// masses (10 t the day before, 2 t an hour) alike.
TEST(ModifStatementDayRow, ARolloverTheHoursShowShortOfTheLogStartedAgain) {
  struct Case {
    const char* label;
    float endHours, endMass;
    const char* time;
    const char* m1;
    const char* dsm1;  // under the hourly statement; null: not looked at
  };
  const Case cases[] = {{"restarted at 19:00", 5.0f, 10.0f, "5.00", "10.00", "10.0"},
                        {"ran on", 14.01f, 58.0f, "24.00", "48.00", "48.0"}};
  constexpr float kStart = 99990.0f * statement::kHourSeconds;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    for (int k = 1; k <= 11; ++k) {
      const float work = k < 10 ? kStart + statement::kHourSeconds * float(k) : 36.0f + 3600.0f * float(k - 10);
      m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0}, {0.6f, 0.35f, 0, 0, 10.0f + 2.0f * float(k), 1.5f, work, 0});
    }
    m.AddDaily({D() - 1.0, 0.5f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 10, 8, kStart, 0});
    m.AddDaily({D(), 1.2f, 0, 70, 45, 0, 0, 0},
               {0.6f, 0.35f, 0, 0, c.endMass, 13.5f, c.endHours * statement::kHourSeconds, 0});
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.time}, {"M1Lab", c.m1}}, "the daily row");
    m->ReportInProgress = true;
    m->BuildHourStatistics(D());
    m->FormatHourSummary();
    m->BuildDayWorkTimeSummary(D());
    EXPECT_EQ(m->ReportTextBlock.DSM1Lab.trimmed(), QString::fromLatin1(c.dsm1));
  }
}

// A day of no hours whose operating-time counter reads 99,995.5 h the day
// before and 23 h at its end: a roll-over would have run it 27.5 h in a
// day, so it started again, and the row takes every reading since then
// (23 h, M1 46 t, not 36 t above the day before's 10 t), its resets
// reported. A counter that reads 99,990 h and then 14 h rolled over in the
// day's 23.99 h, and the masses stay their difference. One that reads
// 99,989.3 h and then 14 h would have run 24.7 h: an hour more than the day
// only where the log holds the clock's correction that day (a clock set
// back), else it started again. The modified firmware counts seconds,
// modification 07 hours.
template <class Meter>
void ExpectRestartNearTheLimit(float unitsPerHour, const char* massText) {
  struct Case {
    float start, end;  // the counter's readings, hours
    const char* time;
    const char* m1;
    bool restarted;
    bool clockCorrected = false;  // the log holds a correction at 10:00
  };
  const std::string m46 = std::string("46.00") + massText, m36 = std::string("36.00") + massText;
  const Case cases[] = {{99995.5f, 23.0f, "23.00", m46.c_str(), true},
                        {99990.0f, 14.0f, "23.99", m36.c_str(), false},
                        {99989.3f, 14.0f, "14.00", m46.c_str(), true},
                        {99989.3f, 14.0f, "24.00", m36.c_str(), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.start << (c.clockCorrected ? ", the clock corrected" : ""));
    ModifMeter<Meter> m;
    m.AddDaily({D() - 1.0, 100, 2, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 10, 8, c.start * unitsPerHour, 0});
    m.AddDaily({D(), 101.2f, 2, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 46, 44, c.end * unitsPerHour, 0});
    if (c.clockCorrected) m.AddPeriod(9, At(D(), 10), At(D(), 10));
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.time}, {"M1Lab", c.m1}}, "the daily row");
    EXPECT_EQ(m->ResetInPeriod(QX61base::Counter::WorkTime), c.restarted);
    EXPECT_EQ(m->ResetInPeriod(QX61base::Counter::Pipe1), c.restarted);
  }
}

TEST(ModifStatementDayRow, ARestartNearTheLimitIsNoRolloverLongerThanTheDay) {
  {
    SCOPED_TRACE("QX61Modif");
    ExpectRestartNearTheLimit<QX61Modif>(statement::kHourSeconds, "");
  }
  {
    SCOPED_TRACE("QX61Modif07");
    ExpectRestartNearTheLimit<QX61Modif07>(1.0f, "0");
  }
}

// The counter restarted within a day of daily records only: 99,975 h the
// day before, 10 h at its end, more than the day as a roll-over. The masses
// and the heat started again with it; their readings since then (18 t,
// 13.5 t, 1.2 MWh) are the day's, also where the readings before stood near
// their limits and would pass for a roll-over.
TEST(ModifStatementDayRow, IntegratorsBesideACounterRestartCountFromZero) {
  struct Case {
    const char* label;
    float m1Before, m2Before, heatBefore;
  };
  const Case cases[] = {{"far below the limits", 30.0f, 20.0f, 2.0f},
                        {"near the limits", 99990.0f, 99991.0f, 9995.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    m.AddDaily({D() - 1.0, c.heatBefore, 0, 70, 45, 0, 0, 0},
               {0.6f, 0.35f, 0, 0, c.m1Before, c.m2Before, 99975.0f * statement::kHourSeconds, 0});
    m.AddDaily({D(), 1.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 18, 13.5f, 10.0f * statement::kHourSeconds, 0});
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", "10.00"}, {"M1Lab", "18.00"}, {"M2Lab", "13.50"}, {"QLab", "1.032"}},
                "the daily row");
    for (const auto counter : {QX61base::Counter::WorkTime, QX61base::Counter::Pipe1, QX61base::Counter::Pipe2,
                               QX61base::Counter::Heat})
      EXPECT_TRUE(m->ResetInPeriod(counter)) << int(counter);
  }
}

// The clock set back at 06:00 (no correction logged): 05:00 stamped twice,
// the counter from 99,993 h an hour a record, past its limit in the hour
// to 06:00 and at 18.01 h by the day's end. The day ran 25 hours: its
// roll-over of 25 h is no restart, and the row operates the whole day.
TEST(ModifStatementDayRow, ARolloverAfterAnHourStampedTwiceIsNoRestart) {
  ModifHours f;
  auto& m = *f.m.meter;
  f.RepeatStampFive(false);
  const auto reading = [](int k) {
    const float hours = 99993.0f + float(k);
    return (hours > 99999.99f ? hours - 99999.99f : hours) * statement::kHourSeconds;
  };
  for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k) m.HourExtRecords[k].WorkTime = reading(int(k));
  m.DayExtRecords[0].WorkTime = reading(0);
  m.DayExtRecords[1].WorkTime = reading(int(m.HourCount.Value()) - 1);
  m.ClearTotals();
  m.BuildDayRow(D());
  ExpectTexts(m.ReportTextBlock, {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}}, "the daily row");
  EXPECT_FALSE(m.ResetInPeriod(QX61base::Counter::WorkTime));
}

// A day of no hours whose operating-time counter reads 99,990.984 h the day
// before and 3 h at its end, M1 99,990 t and 40 t: as roll-overs, 12 h and
// 50 t. With
// the mains off from 09:00 to past the day, the day leaves the counter 15 h
// less: a roll-over of 12 h cannot have run in the 9 h (an hour more for a
// clock set back), so it started again, and the row takes every reading
// since then (3 h, 40 t). With the mains on the roll-over stands, unless
// the heat and M2 went back too: the meter starts its counters again
// together, and a roll-over of every one of them the same day, short of
// the log, is no roll-over. Hours whose records all read NaN tell nothing
// of the counter: as no hours.
TEST(ModifStatementDayRow, ARolloverLongerThanTheStopsLeaveStartedAgain) {
  struct Case {
    const char* label;
    bool mainsOff;
    bool everyReadingBack;
    const char* time;
    const char* m1;
    bool nanHours = false;
  };
  const Case cases[] = {{"the mains off from 09:00", true, false, "3.00", "40.00"},
                        {"the mains on", false, false, "12.01", "49.99"},
                        {"the mains on, the heat and M2 gone back too", false, true, "3.00", "40.00"},
                        {"the same, its hours NaN", false, true, "3.00", "40.00", true},
                        {"the mains on, its hours NaN", false, false, "12.01", "49.99", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    const float nan = std::nanf("");
    for (int k = 1; c.nanHours && k <= 24; ++k)
      m.AddHour({At(D(), k), nan, nan, nan, nan, nan, nan}, {nan, nan, nan, nan, nan, nan, nan, nan});
    m.AddDaily({D() - 1.0, c.everyReadingBack ? 9999.5f : 100.0f, 2, 70, 45, 0, 1.5f, 0},
               {0.6f, 0.35f, 0, 0, 99990.0f, c.everyReadingBack ? 99990.0f : 8.0f,
                99990.984f * statement::kHourSeconds, 0});
    m.AddDaily({D(), c.everyReadingBack ? 0.7f : 101.2f, 2, 70, 45, 0, 1.5f, 0},
               {0.6f, 0.35f, 0, 0, 40, 44, 3.0f * statement::kHourSeconds, 0});
    if (c.mainsOff) m.AddPeriod(1, At(D(), 9), D() + 2.0);
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.time}, {"M1Lab", c.m1}}, "the daily row");
    EXPECT_EQ(m->ResetInPeriod(QX61base::Counter::WorkTime), c.mainsOff || c.everyReadingBack);
  }
}

// A day of no hours whose operating-time counter reads 99,990.984 h the day
// before and 0.5 h at its end, M1 99,990 t and 40 t: as roll-overs, 9.5 h
// and 49.99 t. The log leaves 6 h outside its errors: dT below dTmin until
// 06:00, flow above Qmax from noon. Read as a roll-over the counter ran on
// through 3.5 h of flow errors, yet not through the 6 h of dT a counter
// running on through errors runs through: it started again within the
// day, and the row takes every reading since then (0.5 h, 40 t). Without
// the dT period 12 h lie outside the errors, and the roll-over stands
// (`rolloverTime` the row's time then; nullptr: that case not looked at).
// The modified firmware counts seconds, modification 07 hours.
template <class Meter>
void ExpectRestartAfterRolloverThroughPartOfTheFlowErrors(float unitsPerHour, const char* massText,
                                                          const char* rolloverTime) {
  struct Case {
    const char* label;
    bool dtPeriod;
    const char* time;
    std::string m1;
  };
  const Case cases[] = {{"dT below dTmin until 06:00, Qmax from noon", true, "0.50", std::string("40.00") + massText},
                        {"Qmax from noon", false, rolloverTime, std::string("49.99") + massText}};
  for (const Case& c : cases) {
    if (!c.time) continue;
    SCOPED_TRACE(c.label);
    ModifMeter<Meter> m;
    m.AddDaily({D() - 1.0, 100, 2, 70, 45, 0, 1.5f, 0},
               {0.6f, 0.35f, 0, 0, 99990.0f, 8, 99990.984f * unitsPerHour, 0});
    m.AddDaily({D(), 101.2f, 2, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 40, 44, 0.5f * unitsPerHour, 0});
    if (c.dtPeriod) m.AddPeriod(16, D() - 0.5, At(D(), 6));
    m.AddPeriod(11, At(D(), 12), D() + 2.0);
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.time}, {"M1Lab", c.m1.c_str()}}, "the daily row");
    EXPECT_EQ(m->ResetInPeriod(QX61base::Counter::WorkTime), c.dtPeriod);
  }
}

TEST(ModifStatementDayRow, ARolloverThroughPartOfTheFlowErrorsStartedAgain) {
  {
    SCOPED_TRACE("QX61Modif");
    ExpectRestartAfterRolloverThroughPartOfTheFlowErrors<QX61Modif>(statement::kHourSeconds, "", "9.51");
  }
  {
    SCOPED_TRACE("QX61Modif07");
    // Modification 07 already reads the roll-over beside Qmax alone as a
    // restart; only the dT case is this rule's.
    ExpectRestartAfterRolloverThroughPartOfTheFlowErrors<QX61Modif07>(1.0f, "0", nullptr);
  }
}

// A day of readings whose clock may be set back at 10:00 (two records
// stamped 10:00, the hour before lived twice) and whose work mode may be
// left from 22:30 (the counter stands from then on). Each hour's row shows
// at most the hour: the day row and the line under the hourly statement
// operate what the rows add up to, not the hour more the counter ran.
struct ClockStepCase {
  const char* label;
  bool clockStep, workModeLeft;
  const char* row;  // TimeLab of the day row
  const char* trab;  // TrabLab under the hourly statement
};
const ClockStepCase kClockStepCases[] = {
    {"the clock set back, the work mode left 1.5 h", true, true, "22.50", "22.500"},
    {"the work mode left 1.5 h", false, true, "22.50", "22.500"},
    {"the clock set back: 25 h counted, a day of 24", true, false, "24.00", "24.000"},
};

TEST(ModifStatementDayRow, AClockSetBackOperatesWhatItsHoursShow) {
  for (const ClockStepCase& c : kClockStepCases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif> m;
    float work = 36000.0f, m1 = 500.0f;
    const auto add = [&](int k, float seconds) {
      work += seconds;
      m1 += 2.0f * seconds / 3600.0f;
      m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400.0f, work, 0});
    };
    add(0, 0.0f);
    for (int k = 1; k <= 24; ++k) {
      const float seconds = !c.workModeLeft || k < 23 ? 3600.0f : k == 23 ? 1800.0f : 0.0f;
      add(k, seconds);
      if (k == 10 && c.clockStep) add(k, 3600.0f);
    }
    if (c.workModeLeft) m.AddEvents({{At(D(), 22, 30), 2, false}});
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 36000, 0});
    m.AddDaily({D(), 101.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400, work, 0});
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.row}}, "the daily row");
    m->ReportInProgress = true;
    m->BuildHourStatistics(D());
    m->FormatHourSummary();
    const std::string itTime = Text(m->ReportTextBlock, "ItTimeLab");
    const std::string total = itTime.substr(0, itTime.find(','));  // "h,час" in one caption form
    m->BuildDayWorkTimeSummary(D());
    ExpectTexts(m->ReportTextBlock, {{"TrabLab", c.trab}}, "the hourly statement");
    EXPECT_NEAR(Number(total), Number(c.row), 0.006) << "the hours' total";
  }
}

// The clock set back at 10:00 to 09:00 within dT below dTmin (from the day
// before to 10:10), above Qmax from 09:17 and below Qmin to 09:47 of the
// hour lived twice: the counter stood 1.5 h of the 25 and ran on through
// the other 9.67 h of dT; the log's stamps, read once by the clock, give
// dT 10 h. The day row and the line under the hourly statement operate the
// hours' 13.83 h (50 min of 10:00-11:00 and the 13 h after).
TEST(ModifStatementDayRow, ASetBackDaysDtIsWhatTheCounterRanThrough) {
  ModifMeter<QX61Modif> m;
  float work = 36000.0f, m1 = 500.0f;
  const auto add = [&](int k, float seconds) {
    work += seconds;
    m1 += 2.0f * seconds / 3600.0f;
    m.AddHour({At(D(), k), 0, 80, 50, 50, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400.0f, work, 0});
  };
  add(0, 0.0f);
  for (int k = 1; k <= 24; ++k) {
    add(k, k == 10 ? 17.0f * 60.0f : 3600.0f);
    if (k == 10) add(k, 13.0f * 60.0f);
  }
  m.AddEvents({{At(D() - 1.0, 23), 16, false},
               {At(D(), 9, 17), 11, false},
               {At(D(), 9, 37), 12, false},
               {At(D(), 9), 9, false},
               {At(D(), 9), 9, true},
               {At(D(), 9, 17), 11, true},
               {At(D(), 9, 47), 12, true},
               {At(D(), 10, 10), 16, true}});
  m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 36000, 0});
  m.AddDaily({D(), 101.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400, work, 0});
  m->ClearTotals();
  m->BuildDayRow(D());
  ExpectTexts(m->ReportTextBlock, {{"TimeLab", "13.83"}, {"TimeErrLab", "10.17"}}, "the daily row");
  m->ReportInProgress = true;
  m->BuildHourStatistics(D());
  m->FormatHourSummary();
  ExpectTexts(m->ReportTextBlock, {{"ItTimeErrLab", "10.17"}}, "the hours");
  m->BuildDayWorkTimeSummary(D());
  ExpectTexts(m->ReportTextBlock, {{"TrabLab", "13.833"}}, "the hourly statement");
}

// The clock set back at 15:00 repeats that stamp; the counter, near its
// limit, passes it in the hour after: two hours since the stamp's first
// record, a roll-over, not a restart. The row operates the day (25 h of the
// counter, cut to 24) and its M1 is the day's 50 t, not the end reading.
TEST(ModifStatementDayRow, ARollOverAfterAStampLivedTwiceIsNoRestart) {
  ModifMeter<QX61Modif> m;
  constexpr double kLimit = 99999.99;
  double work = 99983.5;  // h
  float m1 = 500.0f;
  const auto add = [&](int stamp) {
    m.AddHour({At(D(), stamp), 0, 80, 50, 50, 0, 0},
              {0.6f, 0.35f, 0, 0, m1, 400.0f, float(work * 3600.0), 0});
  };
  add(0);
  for (int hour = 1; hour <= 25; ++hour) {
    work += 1.0;
    if (work >= kLimit) work -= kLimit;
    m1 += 2.0f;
    add(hour <= 15 ? hour : hour - 1);
  }
  m.AddEvents({{At(D(), 15), 9, false}, {At(D(), 15), 9, true}});
  m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, float(99983.5 * 3600.0), 0});
  m.AddDaily({D(), 101.2f, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, m1, 400, float(work * 3600.0), 0});
  m->ClearTotals();
  m->BuildDayRow(D());
  ExpectTexts(m->ReportTextBlock, {{"TimeLab", "24.00"}, {"M1Lab", "50.00"}}, "the daily row");
}

// The hourly statement of the day: its hours, their "Итого" and the day
// summary, into the meter's report texts.
void BuildHourlyPage(QX61Modif& m) {
  m.ReportInProgress = true;
  m.BuildHourStatistics(D());
  m.FormatHourSummary();
  m.BuildDayWorkTimeSummary(D());
}

// No hourly records, so nothing of the page tells the hours before a
// restart: the line under the hourly statement operates the row's time,
// the counter's since the restart, not the log's over the whole day.
TEST(ModifStatementDaySummary, ADayWithoutItsHoursOperatesItsRowsTimeSinceARestart) {
  struct Case {
    const char* label;
    float workBefore, work;  // h
    std::function<void(ModifDays&)> setup;
    const char* rowTime;
    Texts page;
  };
  const Case cases[] = {
      // The counter read 6.5 h the day before and 10 h now, dT below dTmin
      // from 02:03 on: its 3.5 h gain, short of the 24 h the log leaves it
      // running, spans a restart, its 10 h since then all of dT: the row's
      // 0, not the log's 2.05 h before the restart beside a difference
      // across it.
      {"a gain short of the log",
       6.5f,
       10.0f,
       [](ModifDays& f) { f.m.AddPeriod(16, At(D(), 2, 3), D() + 1.0); },
       "0.00",
       {{"TrabLab", "0.000"}, {"T5Lab", "21.950"}, {"DSTnarLab", "0.000 = 0.000 час."}}},
      // The counter fell from 100 h to 5 h: started again, 5 h since then,
      // not the log's 24 h.
      {"a reading that fell",
       100.0f,
       5.0f,
       [](ModifDays&) {},
       "5.00",
       {{"TrabLab", "5.000"}, {"DSTnarLab", "300.000 = 5.000 час."}, {"DSTerrLab", "1140.000 = 19.000 час."}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ModifDays f(c.workBefore * 3600.0f, c.work * 3600.0f);
    c.setup(f);
    f.m->ClearTotals();
    f.m->BuildDayRow(D());
    ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", c.rowTime}}, "the daily row");
    BuildHourlyPage(*f.m.meter);
    ExpectTexts(f.m->ReportTextBlock, c.page, "the hourly statement");
  }
}

// The clock set forward over 09:00-10:00 (its correction logged at 10:00,
// no record stamped 10:00): the day lasted 23 h, its counter gained 23 h
// beside a log that leaves it running 24, reading 25 h (within a day and
// the clock's hour). No restart: the page's hours and its summary operate
// the day's 23 h alike.
TEST(ModifStatementDaySummary, AClockSetForwardIsNoRestart) {
  ModifHours f;
  f.SetWork(0, 2.0f * 3600.0f);
  f.LoseTen(true, true);
  f.m->DayExtRecords[0].WorkTime = 2.0f * 3600.0f;
  f.m->DayExtRecords[1].WorkTime = 25.0f * 3600.0f;
  f.m->ClearTotals();
  BuildHourlyPage(*f.m.meter);
  ExpectTexts(f.m->ReportTextBlock,
              {{"ItTimeLab", "23.00,час"}, {"DSTnarLab", "1380.000 = 23.000 час."}, {"DSTerrLab", "60.000 = 1.000 час."}},
              "the hourly statement");
}

// ------------------------------------------------------------ modification 06

// A clean day of modification 06: every hour 2 t, 1.5 t, one operating hour
// and 0.05 MWh; the day 48 t, 36 t, the given operating hours and 1.2 MWh.
struct Modif06Day {
  ModifMeter<QX61Modif06> m;
  explicit Modif06Day(bool hours, float dayHours = 24.0f) {
    if (hours)
      for (int h = 0; h < 24; ++h)
        m.AddHour({At(D(), h), 0, 80, 50, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 2.0f, 1.5f, 1.0f, 0.05f});
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 40, 30, 24, 1});
    m.AddDaily({D(), 101.2f, 0, 72, 46, 0, 0, 0},
               {0.62f, 0.36f, 0, 0, 48, 36, dayHours, 1.2f});
  }
};

const char* const kPowerOffNote =
    "Информация о наработке могла не фиксироваться при отключении питания прибора.";

TEST(Modif06Statements, HourEdgeCases) {
  const std::string counts23 =
      "В ведомости возможно несовпадение итога показаний интеграторов с результатом расчета за "
      "сутки.\nПо данным часовой статистики заполнено 23 часа (часов).\nПо результатам анализа "
      "ошибок теплосчётчик находился в режиме <Работа-Счёт> в течение 24 часа (полных часов).";
  struct Case {
    const char* label;
    std::function<void(Modif06Day&)> setup;
    int hour;
    Texts texts;
    std::vector<Message> messages;
  };
  const Case cases[] = {
      {"the hour stamped 05:00 is hour 5, its own values",
       [](Modif06Day&) {},
       5,
       {{"QLab", "0.043"}, {"M1Lab", "2.00"}, {"PlusDMLab", "0.50"}, {"TimeLab", "60.000"},
        {"ItTimeLab", "24.00,час"}, {"ItM1Lab", "48.0"}},
       {}},
      {"mains off: the time from the error statistics",
       [](Modif06Day& f) { f.m.AddPeriod(1, At(D(), 5), At(D(), 5, 20)); },
       5,
       {{"TimeLab", "40.000"}, {"QLab", "0.043"}, {"ErrLab", "4"}},
       {}},
      {"dT below dTmin that the recorded time ran through counts into the hour's category and out of its time",
       [](Modif06Day& f) { f.m.AddPeriod(16, At(D(), 5, 10), At(D(), 5, 30)); },
       5,
       {{"TimeLab", "40.000"}, {"ErrLab", "3"}},
       {}},
      {"a negative operating time in the extension",
       [](Modif06Day& f) { f.m->HourExtRecords[7].WorkTime = -2.0f; },
       7,
       {{"TimeLab", "60.000"}},
       {{StageFillTable,
         "В часовой статистике для 02-03-21 07:00:00 обнаружено отрицательное время наработки "
         "за час: (-2.0 час). Время наработки будет вычислено из статистики ошибок.",
         "MemoryFault"}}},
      {"a missing hour with 20 minutes of errors",
       [](Modif06Day& f) {
         f.m.RemoveHour(At(D(), 10));
         f.m.AddPeriod(11, At(D(), 10, 20), At(D(), 10, 40));
       },
       10,
       {{"TimeLab", "40.000"}, {"QLab", "0"}},
       {{StageFillTable,
         "Отсутствуют данные часовой статистики на 02-Март-2021 10:00:00. Согласно статистике "
         "ошибок в течение указанного часа прибор работал 40.0 минут.",
         "NoWork"},
        {StageTotals, counts23, "NoWork"}}},
      // The clock set forward over 10:00-11:00 (its correction logged at
      // 11:00): the other hours' own times fill the day's recorded 23 h, so
      // that hour never ran; with the day's 24 h it ran, its record lost.
      {"the clock set forward over an hour the day's time leaves no room for: it never ran",
       [](Modif06Day& f) {
         f.m.RemoveHour(At(D(), 10));
         f.m.AddPeriod(9, At(D(), 11), At(D(), 11));
         f.m->DayExtRecords[1].WorkTime = 23.0f;
       },
       10,
       {{"TimeLab", "0.000"}, {"TimeErrLab", "1.000"}, {"ItTimeLab", "23.00,час"}},
       {{StageFillTable, "Отсутствуют данные часовой статистики на 02-Март-2021 10:00:00", "NoWork"},
        {StageTotals, counts23, "NoWork"}}},
      {"a record lost beside a clock correction, the day's time 24 h: the hour ran",
       [](Modif06Day& f) {
         f.m.RemoveHour(At(D(), 10));
         f.m.AddPeriod(9, At(D(), 11), At(D(), 11));
       },
       10,
       {{"TimeLab", "60.000"}, {"TimeErrLab", "0.000"}, {"ItTimeLab", "24.00,час"}},
       {{StageFillTable,
         "Отсутствуют данные часовой статистики на 02-Март-2021 10:00:00. Согласно статистике "
         "ошибок в течение указанного часа прибор работал 60.0 минут.",
         "NoWork"},
        {StageTotals, counts23, "NoWork"}}},
      // No reading: the time the hour's error statistics leave (a fault
      // 07:15-07:30).
      {"a NaN operating time in the extension: the error statistics' time",
       [](Modif06Day& f) {
         f.m->HourExtRecords[7].WorkTime = std::nanf("");
         f.m.AddPeriod(8, At(D(), 7, 15), At(D(), 7, 30));
       },
       7,
       {{"TimeLab", "45.000"}, {"TimeErrLab", "0.250"}, {"QLab", "0.043"},
        {"ItTimeLab", "23.75,час"}},
       {}},
      // The hour's own recorded 60 min is no counter difference: a minute
      // of flow error at either end of it is no rounding to pass over.
      {"flow above Qmax from 05:59 beside a recorded full hour: a minute out of its time",
       [](Modif06Day& f) { f.m.AddPeriod(11, At(D(), 5, 59), At(D(), 8)); },
       5,
       {{"TimeLab", "59.000"}, {"TimeErrLab", "0.017"}, {"ErrLab", "2"}, {"ItTimeLab", "21.98,час"}},
       {}},
      {"flow below Qmin up to 06:01 beside a recorded full hour: a minute out of its time",
       [](Modif06Day& f) { f.m.AddPeriod(12, At(D(), 4), At(D(), 6, 1)); },
       6,
       {{"TimeLab", "59.000"}, {"TimeErrLab", "0.017"}, {"ErrLab", "1"}, {"ItTimeLab", "21.98,час"}},
       {}},
      // The clock set back at 06:00 to 05:00: the hour 05:00 ran above
      // Qmax (its hour of own time), then 3 minutes above Qmax before the
      // work mode left. Its error statistics see the clock hour once: the
      // first run's hour is no operating time the row may show.
      {"an hour stamped twice, above Qmax and then the work mode left: nothing operated",
       [](Modif06Day& f) {
         auto& m = *f.m.meter;
         ASSERT_TRUE(m.HourCount.Add());
         for (std::uint32_t k = m.HourCount.Value() - 1; k > 5; --k) {
           m.HourRecords[k] = m.HourRecords[k - 1];
           m.HourExtRecords[k] = m.HourExtRecords[k - 1];
         }
         m.HourExtRecords[6] = {0.6f, 0.35f, 0, 0, 0.1f, 0.075f, 0.05f, 0.0025f};
         for (std::uint32_t k = 7; k <= 16; ++k) m.HourExtRecords[k] = {0.6f, 0.35f, 0, 0, 0, 0, 0, 0};
         f.m.AddPeriod(11, At(D(), 4, 13), At(D(), 5, 3));
         f.m.AddPeriod(2, At(D(), 5, 3), At(D(), 16));
       },
       5,
       {{"TimeLab", "0.000"}, {"TimeErrLab", "1.000"}, {"ItTimeLab", "12.22,час"}},
       {{StageFillTable,
         "В часовой статистике за 02-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
         "их сумма.",
         "Возможно, часы теплосчётчика были переведены назад."},
        {StageTotals,
         "В ведомости возможно несовпадение итога показаний интеграторов с результатом расчета за "
         "сутки.\nПо данным часовой статистики заполнено 24 часа (часов).\nПо результатам анализа "
         "ошибок теплосчётчик находился в режиме <Работа-Счёт> в течение 13 часа (полных часов).",
         "NoWork"}}},
      {"negative M2 is named so",
       [](Modif06Day& f) { f.m->HourExtRecords[3].Channel2 = -1.0f; },
       3,
       {{"M2Lab", "0"}, {"M1Lab", "2.00"}},
       {{StageFillTable,
         "В часовую статистику за 02-03-21 03:00:00 занесена отрицательная масса "
         "теплоносителя M2, накопленная за час: (-1.0 тонн)",
         "MemoryFault"}}},
  };
  for (const Case& c : cases) {
    Modif06Day f(true);
    c.setup(f);
    ExpectShown(f.m, HourRow<QX61Modif06>(c.hour), c.texts, c.messages, c.label);
  }
}

TEST(Modif06Statements, DayEdgeCases) {
  struct Case {
    const char* label;
    float dayHours;
    std::function<void(Modif06Day&)> setup;
    Texts texts;
    std::vector<Message> messages;
  };
  const Case cases[] = {
      {"the day's own values, the heat from the readings", 24.0f, {},
       {{"QLab", "1.032"}, {"M1Lab", "48.00"}, {"DMLab", "+12.00"}, {"T1Lab", "72.0"},
        {"DTLab", "26.0"}, {"P2Lab", "0.36"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       {}},
      {"20 h recorded against 23 h by the errors: 20 h stay", 20.0f,
       [](Modif06Day& f) { f.m.AddPeriod(2, D(), At(D(), 1)); },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}},
       {{StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 23.000 часов. В суточной статистике зафиксировано время "
         "наработки 20.000 часов. ",
         kPowerOffNote}}},
      // The device may not have recorded its time with the mains off: the
      // error statistics' 23 h, the note saying why.
      {"the mains off: the error statistics' 23 h", 20.0f,
       [](Modif06Day& f) { f.m.AddPeriod(1, D(), At(D(), 1)); },
       {{"TimeLab", "23.00"}, {"TimeErrLab", "1.00"}, {"ErrorMarks", "#"}},
       {{StageFillTable,
         "Несовпадение времени наработки. Согласно статистики  ошибок счетчик работал "
         "02-Март-2021 в течение 23.000 часов. В суточной статистике зафиксировано время "
         "наработки 20.000 часов. ",
         kPowerOffNote}}},
      {"a recorded time out of range", 80.0f, {},
       {{"TimeLab", "24.00"}},
       {{StageFillTable,
         "Неверное значение времени наработки за сутки (Время наработки=80.000 час) за "
         "02-Март-2021 ",
         "Suspicious"},
        {StageFillTable,
         "Из-за неверного значения времени наработки в суточной статистике за 02-Март-2021 в "
         "ведомость занесено время наработки, вычисленное из статистики ошибок.",
         ""}}},
      {"no record of the day before: the extension's heat", 24.0f,
       [](Modif06Day& f) {
         f.m->DayRecords[0] = f.m->DayRecords[1];
         f.m->DayExtRecords[0] = f.m->DayExtRecords[1];
         f.m->DayExtRecords[0].Ep = 10.0f;
         f.m->DayCount = 1;
       },
       {{"QLab", "8.598"}},
       {}},
      // A later daily record keeps the day within the archive: its time
      // by the error statistics.
      {"no record of the day", 24.0f,
       [](Modif06Day& f) { f.m->DayRecords[1].DateTime += 1.0; },
       {{"QLab", "0"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       {{StageFillTable,
         "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00 .Время работы прибора "
         "будет определяться из статистики ошибок.",
         "NoWork"}}},
      // After the archive's end the day has no hours within it.
      {"no record of the day, after the archive's end", 24.0f,
       [](Modif06Day& f) { f.m->DayCount = 1; },
       {{"QLab", "0"}, {"TimeLab", "0.00"}, {"TimeErrLab", "0.00"}},
       {{StageFillTable,
         "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00 .Время работы прибора "
         "будет определяться из статистики ошибок.",
         "NoWork"}}},
  };
  for (const Case& c : cases) {
    Modif06Day f(false, c.dayHours);
    if (c.setup) c.setup(f);
    ExpectShown<QX61Modif06>(f.m, DayRow<QX61Modif06>, c.texts, c.messages, c.label);
  }
}

// A day without its record on which the archive ends at 14:00: the 14 h its
// hours count, not a whole day by the error statistics; the 10 h after the
// archive's end are no hours not operating.
TEST(Modif06Statements, ADayWithoutItsRecordTakesItsHoursTime) {
  Modif06Day f(true);
  f.m->HourCount = 14;
  f.m->DayCount = 1;
  ExpectShown<QX61Modif06>(
      f.m, DayRow<QX61Modif06>, {{"TimeLab", "14.00"}, {"TimeErrLab", "0.00"}},
      {{StageFillTable,
        "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00 .Время работы прибора "
        "будет определяться из статистики ошибок.",
        "NoWork"}},
      "the archive's last day");
}

// The archive's last day with its record: the record accounts for the whole
// day, 14 h worked and 10 h not, though its hours end at 14:00.
TEST(Modif06Statements, TheArchivesLastDayHoldsItsRecordedTimeAgainstItsHours) {
  Modif06Day f(true, 14.0f);
  f.m->HourCount = 14;
  DayRow<QX61Modif06>(*f.m.meter);
  ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "14.00"}, {"TimeErrLab", "10.00"}},
              "the archive's last day");
}

TEST(Modif06Statements, HourlySummaryShowsTheDaysOwnOperatingTime) {
  for (const auto& [form, tnar, terr] :
       {std::tuple{0u, "750.000 = 12.500 час.", "690.000 = 11.500 час."},
        std::tuple{1u, "12.500 = 750.000 мин", "11.500 = 690.000 мин"}}) {
    Modif06Day f(true, 12.5f);
    f.m->CaptionForm = form;
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock,
                {{"DSTnarLab", tnar}, {"DSTerrLab", terr}, {"DSQLab", "1.032"},
                 {"S1QLab", "85.985"}, {"DSM1Lab", "48.00"}, {"TrabLab", "24.000"},
                 {"T5Lab", "0.0"}, {"S1M1Lab", "----"}},
                "caption form " + std::to_string(form));
    ExpectMessages(*f.m.meter, f.m.posted, {}, "caption form " + std::to_string(form));
  }
}

// A day without its hours, the work mode left 00:00-04:00: its own record's
// 21 h is an hour beyond what that left (a clock set back no hour shows
// gave the device the hour more), and both pages keep to the 20 h; 22 h
// contradicts the log and stands, as the Parts' mismatch has it.
TEST(Modif06Statements, ADayTimeAnHourBeyondTheStopsKeepsToThem) {
  for (const auto& [recorded, time, line] :
       {std::tuple{21.0f, "20.00", "20.000"}, std::tuple{22.0f, "22.00", "22.000"}}) {
    SCOPED_TRACE(recorded);
    Modif06Day f(false, recorded);
    f.m.AddPeriod(2, D(), At(D(), 4));
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock, {{"TrabLab", line}}, "the hourly statement");
    f.m->ClearTotals();
    DayRow<QX61Modif06>(*f.m.meter);
    ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", time}}, "the daily row");
  }
}

// A day whose hours have no record, its own record 20 h: the summary under
// the hourly statement operates as the row does, not the 24 h the hours'
// error statistics give without records.
TEST(Modif06Statements, HourlySummaryOfADayWithoutItsHoursTakesTheRowsTime) {
  Modif06Day f(false, 20.0f);
  f.m->ReportInProgress = true;
  f.m->BuildHourStatistics(D());
  f.m->BuildDayWorkTimeSummary(D());
  ExpectTexts(f.m->ReportTextBlock, {{"TrabLab", "20.000"}, {"T4Lab", "4.000"}}, "the hourly statement");
  f.m->ClearTotals();
  DayRow<QX61Modif06>(*f.m.meter);
  ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}}, "the daily row");
}

// A day without its hours whose own record holds 15.5 h of a counter that
// ran on through its flow errors (above Qmax 00:00-08:00, dT below dTmin
// 08:00-15:30), the work mode left from 15:30 on: none of it operating
// time, and the 8.5 h the work mode was left not operating, on both pages.
TEST(Modif06Statements, ADayOfFlowErrorsThenTheWorkModeLeftOperatesNone) {
  Modif06Day f(false, 15.5f);
  f.m.AddPeriod(11, D(), At(D(), 8));
  f.m.AddPeriod(16, At(D(), 8), At(D(), 15, 30));
  f.m.AddEvents({{At(D(), 15, 30), 2, false}});
  f.m->ReportInProgress = true;
  f.m->BuildHourStatistics(D());
  f.m->BuildDayWorkTimeSummary(D());
  ExpectTexts(f.m->ReportTextBlock,
              {{"TrabLab", "0.000"}, {"TmaxLab", "8.000"}, {"T5Lab", "7.5"}, {"T4Lab", "8.500"}},
              "the hourly statement");
  f.m->ClearTotals();
  DayRow<QX61Modif06>(*f.m.meter);
  ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "0.00"}, {"TimeErrLab", "24.00"}}, "the daily row");
}

// A recorded operating time out of range gives way to the hourly
// statistics' (23 h: an hour without mains), whatever an earlier statement
// left in the texts.
TEST(Modif06Statements, HourlySummaryOfAnOutOfRangeOperatingTime) {
  for (const auto& [form, tnar, terr] :
       {std::tuple{0u, "1380.000 = 23.000 час.", "60.000 = 1.000 час."},
        std::tuple{1u, "23.000 = 1380.000 мин", "1.000 = 60.000 мин"}}) {
    Modif06Day f(true, 80.0f);
    f.m.AddPeriod(1, At(D(), 5), At(D(), 6));
    f.m->CaptionForm = form;
    f.m->ReportTextBlock.DSTnarLab = QStringLiteral("199.500");  // a period's, before
    f.m->ReportTextBlock.DSTerrLab = QStringLiteral("184.500");
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock,
                {{"DSTnarLab", tnar}, {"DSTerrLab", terr}, {"TrabLab", "23.000"}},
                "caption form " + std::to_string(form));
  }
}

// A day the mains went off (00:00-01:00): the device may not have recorded
// its time (20 h), the row takes the error statistics' 23 h, and so do the
// day's hours and its summary under the hourly statement.
TEST(Modif06Statements, AMainsOffDayTakesTheErrorStatisticsTimeOnBothPages) {
  Modif06Day f(true, 20.0f);
  f.m.AddPeriod(1, D(), At(D(), 1));
  f.m->CaptionForm = 1;
  f.m->ReportInProgress = true;
  f.m->BuildHourStatistics(D());
  f.m->FormatHourSummary();
  f.m->BuildDayWorkTimeSummary(D());
  ExpectTexts(f.m->ReportTextBlock,
              {{"ItTimeLab", "23.00"}, {"TrabLab", "23.000"}, {"DSTnarLab", "23.000 = 1380.000 мин"},
               {"DSTerrLab", "1.000 = 60.000 мин"}},
              "the hourly statement");
  f.m->ClearTotals();
  DayRow<QX61Modif06>(*f.m.meter);
  ExpectTexts(f.m->ReportTextBlock, {{"TimeLab", "23.00"}, {"TimeErrLab", "1.00"}}, "the daily row");
}

// The volume form of a day whose 24 hours hold 1 m3 each beside a daily
// record of 1 m3: the hours cover the day, and their 24 m3 are its volume
// in the row and in the summary under the hourly statement. An hour the
// statement refuses (a negative volume) leaves the day to its record.
TEST(Modif06Statements, ADayWithAllItsHoursTakesTheirVolumes) {
  struct Case {
    const char* name;
    float refusedHour;  // the volume of hour 14, 1 m3 as the others when kept
    const char* day;
  };
  for (const Case& c : {Case{"all 24 hours kept", 1.0f, "24.0"}, Case{"hour 14 refused", -1.0f, "1.0"}}) {
    SCOPED_TRACE(c.name);
    Modif06Day f(true);
    f.m->ReportVolumeColumns = true;
    for (std::uint32_t k = 0; k < f.m->HourCount.Value(); ++k) f.m->HourExtRecords[k].Pipe1 = 1.0f;
    f.m->HourExtRecords[14].Pipe1 = c.refusedHour;
    f.m->DayExtRecords[1].Pipe1 = 1.0f;
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->FormatHourSummary();
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock, {{"DSV1Lab", c.day}}, "the hourly statement");
    f.m->ClearTotals();
    DayRow<QX61Modif06>(*f.m.meter);
    ExpectTexts(f.m->ReportTextBlock, {{"V1Lab", std::string(c.day) + "0"}}, "the daily row");
  }
}

// A clean day whose heat readings stand at `before` and `end` MWh, its 24
// hours adding up to 1.2 MWh (1.032 Gcal), its own heat of the day 1.2 MWh.
// Readings 0.3 MWh apart, the end reading within the hours' heat: the
// counter started again within the day (after a roll-over before it), and
// the difference spans the restart: the row takes the day's own heat, the
// hourly summary the hours', with the reset message. Readings 0.3 MWh apart
// beside an end reading above what the hours add up to tell no restart.
TEST(Modif06Statements, ARestartTheHeatReadingsHideTakesTheDaysOwnHeat) {
  struct Case {
    const char* label;
    float before, end;
    const char* row;
    const char* summary;
    bool reset;
  };
  const Case cases[] = {
      {"readings 1.2 MWh apart", 100.0f, 101.2f, "1.032", "1.032", false},
      {"readings 0.3 MWh apart, ending within the hours' heat", 0.5f, 0.8f, "1.032", "1.032", true},
      {"readings 0.3 MWh apart, ending above the hours' heat", 100.0f, 100.3f, "0.258", "0.258", false},
  };
  const std::string resetText = "Согласно суточной статистике за 02-03-21 произошёл сброс интегратора количества теплоты.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Modif06Day f(true);
    f.m->DayRecords[0].Heat = c.before;
    f.m->DayRecords[1].Heat = c.end;
    const auto posted = [&] {
      bool found = false;
      for (const auto& p : f.m.posted) found = found || p.text.toStdString() == resetText;
      f.m.posted.clear();
      return found;
    };
    DayRow<QX61Modif06>(*f.m.meter);
    ExpectTexts(f.m->ReportTextBlock, {{"QLab", c.row}}, "the daily row");
    EXPECT_EQ(posted(), c.reset) << "the daily row";
    f.m->ReportInProgress = true;
    f.m->BuildHourStatistics(D());
    f.m->FormatHourSummary();
    f.m->BuildDayWorkTimeSummary(D());
    ExpectTexts(f.m->ReportTextBlock, {{"DSQLab", c.summary}}, "the hourly statement");
    EXPECT_EQ(posted(), c.reset) << "the hourly statement";
  }
}

TEST(Modif06Statements, PeriodSummaryTakesTheDayRows) {
  Modif06Day f(false, 20.0f);
  f.m.AddPeriod(2, D(), At(D(), 4));
  testsupport::DailyPass pass;
  pass.from = pass.to = D();
  ReportTexts summary;
  pass.onSummary = [&](const ReportTexts& t) { summary = t; };
  testsupport::RunDailyPass(*f.m.meter, pass);
  ExpectTexts(summary,
              {{"TrabLab", "20.000"}, {"DSTnarLab", "20.000"}, {"DSTerrLab", "4.000"},
               {"T4Lab", "4.000"}, {"DSM1Lab", "48.0"}, {"DSQLab", "1.03"}, {"S1M1Lab", "----"},
               {"M1minM2Lab", "+12.0/-0.0"}},
              "period");
}

// Modification 06's own hours of the same days: the hour before 10:00 has
// two records of an hour each, the day's own record 25 h less the 1.5 h the
// work mode was left. The row and the hourly statement's DSTnar and TrabLab
// operate what the rows show.
TEST(Modif06Statements, AClockSetBackOperatesWhatItsHoursShow) {
  for (const ClockStepCase& c : kClockStepCases) {
    SCOPED_TRACE(c.label);
    ModifMeter<QX61Modif06> m;
    float dayHours = 0.0f;
    for (int h = 0; h < 24; ++h) {
      const float own = !c.workModeLeft || h < 22 ? 1.0f : h == 22 ? 0.5f : 0.0f;
      for (int n = 0; n < (c.clockStep && h == 9 ? 2 : 1); ++n) {
        m.AddHour({At(D(), h), 0, 80, 50, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 2.0f * own, 1.5f * own, own, 0.05f});
        dayHours += own;
      }
    }
    if (c.workModeLeft) m.AddEvents({{At(D(), 22, 30), 2, false}});
    m.AddDaily({D() - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 40, 30, 24, 1});
    m.AddDaily({D(), 101.2f, 0, 72, 46, 0, 0, 0}, {0.62f, 0.36f, 0, 0, 48, 36, dayHours, 1.2f});
    m->ClearTotals();
    m->BuildDayRow(D());
    ExpectTexts(m->ReportTextBlock, {{"TimeLab", c.row}}, "the daily row");
    m->ReportInProgress = true;
    m->BuildHourStatistics(D());
    m->FormatHourSummary();
    const std::string itTime = Text(m->ReportTextBlock, "ItTimeLab");
    const std::string total = itTime.substr(0, itTime.find(','));  // "h,час" in one caption form
    m->BuildDayWorkTimeSummary(D());
    const std::string tnar = Text(m->ReportTextBlock, "DSTnarLab");
    ExpectTexts(m->ReportTextBlock, {{"TrabLab", c.trab}}, "the hourly statement");
    EXPECT_NEAR(HoursOf(tnar), Number(c.row), 0.006) << tnar;
    EXPECT_NEAR(Number(total), Number(c.row), 0.006) << "the hours' total";
  }
}

}  // namespace
