// An hour that two records are stamped with (the meter's clock set back an
// hour): the hourly statement says so and how it takes them. Records of
// the hour's own amounts (flows and power, or the modified firmware's own
// masses and heat) are taken both, so that the day adds up to the readings
// its clock's day spans; an integrator's next hour spans what the second
// one saw.

#include "meters/Qx61modif06.h"
#include "meters/StatementValues.h"
#include "tests/meters/ModifStatementFixture.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/meters/StatementFixture.h"
#include "tests/meters/lines/LiquidStatementFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using statementtest::At;
using statementtest::Day1;
using platform::TDateTime;

const char* const kRepeated =
    "В часовой статистике за 01-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
    "первая из них.";
const char* const kRepeatedSummed =
    "В часовой статистике за 01-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
    "их сумма.";

std::vector<std::string> Texts(const std::vector<statementtest::Posted>& posted) {
  std::vector<std::string> texts;
  for (const auto& p : posted) texts.push_back(p.text.toStdString());
  return texts;
}

bool Has(const std::vector<std::string>& texts, const char* text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

float MassAt(double volume, float pressure, float t) {
  float mass = 0.0f;
  statement::MassOfVolume(volume, pressure, t, mass);
  return mass;
}

// Flows: the hour takes both records (2 m³ and 7 m³, 0.05 and 0.15 MWh):
// its row, the day's masses and heat, and each pipe's hours, 25 of them.
TEST(RepeatedHour, FlowRecordsTakeBothAndSaySo) {
  const TDateTime d = Day1();
  statementtest::Meter m;
  for (int h = 1; h <= 24; ++h) {
    m.AddHour(At(d, h));
    if (h == 5) m.AddHour(At(d, h), 7.0f, 80.0f, 50.0f, 150.0f, 1.5f);
  }
  m->ReportInProgress = true;
  m->BuildHourStatistics(d);
  EXPECT_TRUE(Has(Texts(m.posted), kRepeatedSummed));
  EXPECT_EQ(m->FilledHourCount, 24);
  m->FormatHourRow(4);
  EXPECT_EQ(m->ReportTextBlock.M1Lab, platform::FixedText(MassAt(9.0, statement::kSupplyPressure, 80.0f), 10, 2));
  EXPECT_EQ(m->ReportTextBlock.QLab, platform::FixedText(0.2 * statement::kHeatFactor, 10, 3));
  EXPECT_EQ(m->ReportTextBlock.TimeLab.toStdString(), "60.000");  // one hour of the clock
  EXPECT_NEAR(m->DayRow.M1, MassAt(2.0 * 23 + 9.0, statement::kSupplyPressure, 80.0f), 1e-3);
  EXPECT_NEAR(m->Trab1Hours, 25.0f, 1e-5);
  EXPECT_NEAR(m->Trab2Hours, 25.0f, 1e-5);
}

// One of the hour's records is no reading (NaN, a flow below 0, t1 out of
// range): the hour has no figure, not the other record's alone.
TEST(RepeatedHour, ARecordWithoutReadingLeavesTheHourWithoutFigure) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    const char* what;
    float pipe1, t1;
  } cases[] = {{"NaN", nan, 80.0f}, {"a flow below 0", -1.0f, 80.0f}, {"t1 out of range", 2.0f, 250.0f}};
  for (const auto& c : cases) {
    const TDateTime d = Day1();
    statementtest::Meter m;
    for (int h = 1; h <= 24; ++h) {
      m.AddHour(At(d, h));
      if (h == 5) m.AddHour(At(d, h), c.pipe1, c.t1);
    }
    m->BuildHourStatistics(d);
    m->FormatHourRow(4);
    EXPECT_EQ(m->ReportTextBlock.M1Lab.toStdString(), "0") << c.what;
    EXPECT_EQ(m->ReportTextBlock.QLab.toStdString(), "0") << c.what;
  }
}

// The day row of that day takes the daily record's mean flow over the 25
// hours its pipes ran, as the day's hourly summary does.
TEST(RepeatedHour, TheDayRowRunsTheHourTwice) {
  const TDateTime d = Day1();
  statementtest::Meter m;
  m.AddDaily(d - 1.0, 100.0f);
  for (int h = 1; h <= 24; ++h) {
    m.AddHour(At(d, h));
    if (h == 5) m.AddHour(At(d, h));
  }
  m.AddDaily(d, 110.0f, 2.0f, 80.0f, 50.0f, 1.5f);
  m->ClearTotals();
  m->BuildDayRow(d);
  EXPECT_NEAR(m->DayRow.M1, MassAt(2.0 * 25, statement::kSupplyPressure, 80.0f), 1e-3);
  EXPECT_NEAR(m->DayRow.M2, MassAt(1.5 * 25, statement::kReturnPressure, 50.0f), 1e-3);
  EXPECT_EQ(m->ReportTextBlock.TimeLab.toStdString(), "24.000");
  m->ReportInProgress = true;
  m->BuildHourStatistics(d);
  m->BuildDayWorkTimeSummary(d);
  EXPECT_EQ(m->ReportTextBlock.DSM1Lab, platform::FixedText(m->DayRow.M1, 10, 1));
}

// The adapter data likewise, its day row's masses over its operating hours
// and the hour lived twice.
TEST(RepeatedHour, AdapterDataTakeBoth) {
  const TDateTime d = Day1();
  liquidtest::Fixture<Pn7701Modif> f(2);
  f.AddDay(DayRecord{d - 1.0, 10.0f, 2.0f, 80.0f, 50.0f, 0.0f, 1.5f, 0.0f});
  for (int h = 1; h <= 24; ++h) {
    f.AddHour(HourRecord{At(d, h), 2.0f, 80.0f, 50.0f, 50.0f, 1.5f, 0.0f});
    if (h == 5) f.AddHour(HourRecord{At(d, h), 2.0f, 80.0f, 50.0f, 50.0f, 1.5f, 0.0f});
  }
  f.AddDay(DayRecord{d, 11.0f, 2.0f, 80.0f, 50.0f, 0.0f, 1.5f, 0.0f});
  f->ReportInProgress = true;
  f->BuildHourStatistics(d);
  EXPECT_TRUE(Has(Texts(f.posted), kRepeatedSummed));
  EXPECT_NEAR(f->DayRow.M1, MassAt(2.0 * 25, statement::kSupplyPressure, 80.0f), 1e-3);
  f->ClearTotals();
  f->BuildDayRow(d);
  EXPECT_NEAR(f->DayRow.M1, MassAt(2.0 * 25, statement::kSupplyPressure, 80.0f), 1e-3);
}

// Integrator readings ('M' line): the hour after the repeated one takes
// its increment against the first of them, so the day's mass is whole.
TEST(RepeatedHour, ReadingsSpanTheRepeatedHour) {
  const TDateTime d = Day1();
  readingtest::Fixture<QX61ModifM02> f;
  readingtest::WriteMLine(*f.meter, d, 1, readingtest::Plain);
  // A second record stamped 05:00 after the one of that hour, 2 t on.
  auto& store = f->HourMRecords;
  const std::uint32_t count = f->HourCount.Value();
  ASSERT_TRUE(f->HourCount.Add());
  for (std::uint32_t k = count; k > 7; --k) store[k] = store[k - 1];
  store[7] = store[6];
  store[7].Pipe1 += 2.0f;
  store[7].Pipe2 += 1.8f;
  for (std::uint32_t k = 8; k <= count; ++k) {
    store[k].Pipe1 += 2.0f;
    store[k].Pipe2 += 1.8f;
  }
  f->ReportInProgress = true;
  f->BuildHourStatistics(d);
  EXPECT_TRUE(Has(Texts(f.posted), kRepeated));
  EXPECT_EQ(f->FilledHourCount, 24);
  EXPECT_NEAR(f->HourInfo[6].M1, 4.0f, 1e-3);
  EXPECT_NEAR(f->DayRow.M1, 50.0f, 1e-3);  // 25 hours' 2 t, none twice
}

// Each of the day's stamps that more than one record bears is told once, in
// the day's order, with its count: the day's first and last stamps too,
// records out of the store's order too; a stamp of the day before or after
// is not the day's. Stamps at the hour's end (QX61Normal, 01:00 .. the next
// 00:00) and at its start (modification 06, 00:00 .. 23:00).
TEST(RepeatedHour, EachRepeatedHourOfTheDayToldOnceInOrder) {
  const TDateTime d = Day1();
  const auto told = [](const char* stamp, int records) {
    return "В часовой статистике за " + std::string(stamp) + " найдено записей: " + std::to_string(records) +
           ". В ведомость занесена их сумма.";
  };
  struct Case {
    const char* label;
    bool hourStart;             // stamps at the hour's start
    std::vector<int> again;     // hours of d stamped once more
    bool appended;              // at the store's end, else beside their twin
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"the first and the last hour", false, {1, 24}, false,
       {told("01-Март-2021 01:00:00", 2), told("02-Март-2021 00:00:00", 2)}},
      {"an hour three times, out of order", false, {5, 5}, true, {told("01-Март-2021 05:00:00", 3)}},
      {"the later hour first in the store", false, {20, 3}, true,
       {told("01-Март-2021 03:00:00", 2), told("01-Март-2021 20:00:00", 2)}},
      {"the day before's last hour", false, {0, 0}, true, {}},
      {"the first hour, stamped at its start", true, {0}, false, {told("01-Март-2021 00:00:00", 2)}},
      {"the next day's first hour", true, {24, 24}, true, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> hours;
    for (int h = c.hourStart ? 0 : 1; h <= (c.hourStart ? 23 : 24); ++h) {
      hours.push_back(h);
      if (!c.appended) hours.insert(hours.end(), std::count(c.again.begin(), c.again.end(), h), h);
    }
    if (c.appended) hours.insert(hours.end(), c.again.begin(), c.again.end());
    std::vector<statementtest::Posted> posted;
    if (c.hourStart) {
      statementtest::ModifMeter<QX61Modif06> m;
      for (const int h : hours)
        m.AddHour({At(d, h), 0, 80, 50, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 2.0f, 1.5f, 1.0f, 0.05f});
      m->ReportInProgress = true;
      m->BuildHourStatistics(d);
      posted = m.posted;
    } else {
      statementtest::Meter m;
      for (const int h : hours) m.AddHour(At(d, h));
      m->ReportInProgress = true;
      m->BuildHourStatistics(d);
      posted = m.posted;
    }
    std::vector<std::string> repeated;
    for (const std::string& text : Texts(posted))
      if (text.find("найдено записей") != std::string::npos) repeated.push_back(text);
    EXPECT_EQ(repeated, c.expected) << c.label;
  }
}

// Own amounts (modification 06): the hour stamped 05:00 twice holds both
// records' 2 t and 1.5 t, its temperature their mass-weighted mean, its
// operating time the hour; the day adds up to its own record's 25 hours.
TEST(RepeatedHour, OwnAmountsTakeBothRecordsAndSaySo) {
  const TDateTime d = Day1();
  statementtest::ModifMeter<QX61Modif06> m;
  for (int h = 0; h < 24; ++h) {
    m.AddHour({At(d, h), 0, 80, 50, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 2.0f, 1.5f, 1.0f, 0.05f});
    if (h == 5) m.AddHour({At(d, h), 0, 70, 40, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 2.0f, 1.5f, 1.0f, 0.05f});
  }
  m->ReportInProgress = true;
  m->BuildHourStatistics(d);
  EXPECT_TRUE(Has(Texts(m.posted),
                  "В часовой статистике за 01-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
                  "их сумма."));
  EXPECT_EQ(m->FilledHourCount, 24);
  m->FormatHourRow(5);
  const ReportTexts& x = m->ReportTextBlock;
  EXPECT_EQ(x.M1Lab.toStdString(), "4.00");
  EXPECT_EQ(x.M2Lab.toStdString(), "3.00");
  EXPECT_EQ(x.T1Lab.toStdString(), "75.0");
  EXPECT_EQ(x.TimeLab.toStdString(), "60.000");
  EXPECT_NEAR(m->DayRow.M1, 50.0f, 1e-3);  // 25 records' 2 t
  EXPECT_NEAR(m->DayRow.OperatingHours, 24.0f, 1e-4);
}

}  // namespace

namespace {

// Readings (QX61Modif): the hour stamped 05:00 twice spans two hours, in the
// second of which the operating-time counter passes its limit (99999.99 h):
// from 1.5 h short of it to 0.5 h past it, which one hour could not reach.
// A roll-over of the two hours, not a restart: the row operated the hour,
// its masses are both records' 4 t and 3 t, the day operated 24 h.
TEST(RepeatedHour, ARollOverWithinTheSecondRecordOfAReadingsHour) {
  const TDateTime d = Day1();
  constexpr double kLimitSeconds = 99999.99 * 3600.0;
  statementtest::ModifMeter<QX61Modif> m;
  // 26 records of 25 hours: the one of hour 6 by the clock set back is
  // stamped 05:00 too, every later one an hour early.
  for (int k = 0; k <= 25; ++k) {
    double work = kLimitSeconds - 5.5 * 3600.0 + 3600.0 * k;
    if (work >= kLimitSeconds) work -= kLimitSeconds;
    m.AddHour({At(d, k <= 5 ? k : k - 1), 0, 80, 50, 50, 0, 0},
              {0.6f, 0.35f, 0, 0, 500.0f + 2.0f * float(k), 400.0f + 1.5f * float(k), float(work), 0});
  }
  m->ReportInProgress = true;
  m->BuildHourStatistics(d);
  const std::vector<std::string> texts = Texts(m.posted);
  EXPECT_TRUE(Has(texts, kRepeatedSummed));
  EXPECT_FALSE(Has(texts, "Согласно часовой статистике за 01-03-21 05:00:00 произошёл сброс индикатора времени "
                          "наработки."));
  m->FormatHourRow(4);
  const ReportTexts& x = m->ReportTextBlock;
  EXPECT_EQ(x.TimeLab.toStdString(), "60.000");
  EXPECT_EQ(x.M1Lab.toStdString(), "4.00");
  EXPECT_EQ(x.M2Lab.toStdString(), "3.00");
  EXPECT_NEAR(m->DayRow.OperatingHours, 24.0f, 1e-3);
  EXPECT_NEAR(m->DayRow.M1, 50.0f, 1e-3);  // 25 hours' 2 t
}

}  // namespace
