// An hour that two records are stamped with (the meter's clock set back an
// hour): the hourly statement says so and counts the hour once. Records of
// flows take the first of them; an integrator's next hour spans what the
// second one saw; records of the hour's own amounts take both, as the day's
// own record does.

#include "meters/Qx61modif06.h"
#include "tests/meters/ModifStatementFixture.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/meters/StatementFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using statementtest::At;
using statementtest::Day1;
using platform::TDateTime;

const char* const kRepeated =
    "В часовой статистике за 01-Март-2021 05:00:00 найдено записей: 2. В ведомость занесена "
    "первая из них.";

std::vector<std::string> Texts(const std::vector<statementtest::Posted>& posted) {
  std::vector<std::string> texts;
  for (const auto& p : posted) texts.push_back(p.text.toStdString());
  return texts;
}

bool Has(const std::vector<std::string>& texts, const char* text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Flows: the hour's second record is left out, the day has its 24 hours.
TEST(RepeatedHour, FlowRecordsTakeTheFirstAndSaySo) {
  const TDateTime d = Day1();
  statementtest::Meter m;
  for (int h = 1; h <= 24; ++h) {
    m.AddHour(At(d, h));
    if (h == 5) m.AddHour(At(d, h), 7.0f);
  }
  m->ReportInProgress = true;
  m->BuildHourStatistics(d);
  EXPECT_TRUE(Has(Texts(m.posted), kRepeated));
  EXPECT_EQ(m->FilledHourCount, 24);
  m->FormatHourRow(4);
  EXPECT_EQ(m->ReportTextBlock.M1Lab.toStdString(), "1.94");  // 2 m³ at 80 °C, not 7 m³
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
                  "В часовой статистике за 01-Март-2021 05:00:00 найдено записей: 2. В ведомость за этот "
                  "час занесена их сумма."));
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
