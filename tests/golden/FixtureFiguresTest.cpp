// Figures of the fixture meters' statements that must agree with the
// statement's own: the period's heat and operating hours that other texts
// are made of, after a counter reset; the day's mean temperatures without
// an hour whose temperature was rejected; the hourly "Итого" of the hours
// not operating and of dT.

#include "meters/Qx61normal.h"
#include "platform/Format.h"
#include "tests/golden/GoldenMeters.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using namespace golden;

namespace {

MeterSpec SpecNamed(const QString& name) {
  for (const auto* list : {&MeterClasses(), &MeterVariants()})
    for (const MeterSpec& s : *list)
      if (s.name == name) return s;
  ADD_FAILURE() << "no meter " << name.toStdString();
  return {};
}

double Number(const QString& text) {
  double value = NAN;
  return platform::TryStrToFloat(text.trimmed(), value) ? value : NAN;
}

FixtureMeter Make(const MeterSpec& spec, const QString& scenario) {
  FixtureMeter f = MakeFixtureMeter(spec, ScenarioNamed(scenario));
  EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  return f;
}

const char* const kMyClasses[] = {
    "QX61Normal",  "QX61Normal-volumes",  "QX61Modif",   "QX61Modif-volumes",  "QX61Modif06",
    "QX61Modif06-volumes", "QX61Modif07", "QX61Modif07-volumes", "Pn7701Modif", "Pn7701Modif-volumes",
};

// After a reset of the counters the summary shows what the rows add up;
// the period's heat and operating hours, which the consumption texts and
// the statement export take, are those figures.
TEST(FixtureFigures, PeriodFiguresAfterAResetAreTheSummarys) {
  for (const char* name : kMyClasses) {
    SCOPED_TRACE(name);
    FixtureMeter f = Make(SpecNamed(QString::fromLatin1(name)), QStringLiteral("reset"));
    if (!f.meter) continue;
    QX61base& m = *f.meter;
    testsupport::DailyPass pass;
    pass.from = f.run.from;
    pass.to = f.run.to;
    testsupport::RunDailyPass(m, pass);
    const ReportTexts& x = m.ReportTextBlock;
    ASSERT_FALSE(std::isnan(Number(x.DSQLab))) << x.DSQLab.toStdString();
    EXPECT_EQ(platform::FixedText(m.PeriodHeatGcal, 10, 2), x.DSQLab);
    EXPECT_NEAR(Number(x.QtcLab), Number(x.DSQLab), 0.005) << x.QtcLab.toStdString();
    EXPECT_EQ(platform::FixedText(m.PeriodWorkHours, 10, 3), x.DSTnarLab);
  }
}

// Hour 06 of 07.11 has t1 = 250, rejected: the day's mean is that of the
// other hours (weighted by the supply pipe's mass in the mass form), so it
// stays where it is when that hour reads the mean itself.
TEST(FixtureFigures, ARejectedHourlyTemperatureIsLeftOutOfTheDaysMean) {
  const char* const names[] = {"QX61Normal",  "QX61Normal-volumes", "QX61Modif",           "QX61Modif-volumes",
                               "QX61Modif06", "QX61Modif07",        "QX61Modif07-volumes", "Pn7701Modif",
                               "RW58Normal",  "RW58Modif"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    FixtureMeter f = Make(SpecNamed(QString::fromLatin1(name)), QStringLiteral("errors"));
    if (!f.meter) continue;
    auto& m = dynamic_cast<QX61Normal&>(*f.meter);
    const TDateTime day = f.run.hourlyDays.at(1);
    m.ReportInProgress = true;
    m.BuildHourStatistics(day);
    const float without = m.DayRow.T1;
    int rejected = 0;
    for (const HOURINFO& row : m.HourInfo) rejected += !row.NoRecord && !row.T1Valid;
    EXPECT_EQ(rejected, 1);
    for (std::uint32_t i = 0; i < m.HourCount.Value(); ++i)
      if (m.HourRecords[i].T1 > 200.0f) m.HourRecords[i].T1 = without;
    m.BuildHourStatistics(day);
    EXPECT_NEAR(m.DayRow.T1, without, 0.05);
  }
}

// The hourly "Итого" of the hours not operating adds up its column: an hour
// after the archive's end shows none (gaps, 11.06: the archive ends at
// 14:00), nor one of a day without any hourly record (07.12, two hours of
// them without mains).
TEST(FixtureFigures, HourlyHoursNotOperatingAddUpTheirColumn) {
  const std::pair<const char*, const char*> cases[] = {
      {"Pn7701Modif", "gaps"},      {"Pn7701Modif-volumes", "gaps"}, {"Pn7701Modif", "no-hourly-records"},
      {"QX61Modif", "no-hourly-records"}, {"QX61Modif-volumes", "no-hourly-records"},
  };
  for (const auto& [name, scenario] : cases) {
    SCOPED_TRACE(name);
    SCOPED_TRACE(scenario);
    FixtureMeter f = Make(SpecNamed(QString::fromLatin1(name)), QString::fromLatin1(scenario));
    if (!f.meter) continue;
    QX61base& m = *f.meter;
    for (TDateTime day : f.run.hourlyDays) {
      SCOPED_TRACE(platform::DateToStr(day).toStdString());
      m.ReportInProgress = true;
      m.BuildHourStatistics(day);
      m.FormatHourSummary();
      const double total = Number(m.ReportTextBlock.ItTimeErrLab);
      double column = 0.0;
      for (int h = 0; h < 24; ++h) {
        m.FormatHourRow(h);
        column += Number(m.ReportTextBlock.TimeErrLab);
      }
      EXPECT_NEAR(total, column, 0.005);
    }
  }
}

// The hourly "Итого" dT is t1 − t2 as printed, also for a Moscow-line meter
// of the MTE firmware in the volume form, whose return temperature is t2.
TEST(FixtureFigures, HourlyTotalDifferenceIsOfTheTemperaturesShown) {
  for (const char* name : {"QX61Modif07-mte-volumes", "QX61Modif07-mte"}) {
    const MeterSpec spec = SpecNamed(QString::fromLatin1(name));
    SCOPED_TRACE(spec.name.toStdString());
    FixtureMeter f = Make(spec, QStringLiteral("errors"));
    if (!f.meter) continue;
    QX61base& m = *f.meter;
    for (TDateTime day : f.run.hourlyDays) {
      m.ReportInProgress = true;
      m.BuildHourStatistics(day);
      m.FormatHourSummary();
      const ReportTexts& x = m.ReportTextBlock;
      EXPECT_NEAR(Number(x.ItDTLab), Number(x.ItT1Lab) - Number(x.ItT2Lab), 0.11)
          << x.ItT1Lab.toStdString() << " " << x.ItT2Lab.toStdString() << " " << x.ItDTLab.toStdString();
    }
  }
}

}  // namespace

// The archive the check counts the hours within is the meter's records',
// by its clock: a clock set back an hour on the period's first day ends the
// archive (its last record at 11:00 of the second day) at 10:00.
TEST(FixtureFigures, TheHourlyArchiveIsBoundedByTheRecordsStamps) {
  Scenario s = ScenarioNamed(QStringLiteral("clock-step"));
  s.clockStepBack = When{0, 10};
  s.archiveEnd = When{1, 11};
  const FixtureMeter f = MakeFixtureMeter(SpecNamed(QStringLiteral("QX613Close")), s);
  ASSERT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  TDateTime first = 0.0;
  ASSERT_TRUE(platform::TryEncodeDate(s.year, s.month, s.dayOfMonth, first));
  EXPECT_NEAR(f.hourArchiveTo, first + 1.0 + 10.0 / 24.0, 1e-9);
}
