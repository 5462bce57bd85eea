// Figures of the fixture meters over archives the common scenarios do not
// hold: faults of a real archive put into the fixture's records, and what
// each statement must then print so that it does not contradict itself.

#include "meters/QX61base.h"
#include "platform/Format.h"
#include "tests/golden/GoldenMeters.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace golden;

namespace {

FixtureMeter Make(const QString& meter, const Scenario& scenario) {
  FixtureMeter f = MakeFixtureMeter(MeterNamed(meter), scenario);
  EXPECT_TRUE(f.problem.isEmpty()) << f.problem.toStdString();
  EXPECT_EQ(MeterNamed(meter).name, meter);
  return f;
}

ReportTexts RunDaily(FixtureMeter& f) {
  testsupport::DailyPass pass;
  pass.from = f.run.from;
  pass.to = f.run.to;
  pass.blockDays = f.run.blockDays;
  testsupport::RunDailyPass(*f.meter, pass);
  return f.meter->ReportTextBlock;
}

// A roll-over of every integrator, then, days later, a reset of them: the
// readings at the period's ends pass for a roll-over alone, but the rows
// found the reset, and the period's differences are what they add up.
TEST(ArchiveFaultFigures, ARollOverAndALaterResetGiveTheFootersDifferences) {
  Scenario s = ScenarioNamed(QStringLiteral("rollover"));
  s.days = 8;
  s.resetAt = When{5, 9};
  struct Case {
    const char* meter;
    QString ReportTexts::*m1Sum;  // the footer's sum the pipe-1 difference takes
    bool heat = true;
  };
  const Case cases[] = {
      {"QX61Normal", &ReportTexts::ItM1Lab},    {"QX61Modif", &ReportTexts::ItM1Lab},
      {"QX61Modif07", &ReportTexts::ItM1Lab},   {"QX61NormalM02", &ReportTexts::ItM1Lab},
      {"QX61ModifM02", &ReportTexts::ItM1Lab},  {"QX613Close", &ReportTexts::ItM1Lab},
      {"QX613Open", &ReportTexts::ItM1Lab},     {"RW58Normal", &ReportTexts::ItV1Lab, false},
      {"RW58Modif", &ReportTexts::ItM1Lab, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.meter);
    FixtureMeter f = Make(QString::fromLatin1(c.meter), s);
    if (!f.meter) continue;
    const ReportTexts x = RunDaily(f);
    if (c.heat) {
      EXPECT_EQ(x.DSQLab.toStdString(), x.ItQLab.toStdString());
      EXPECT_EQ(platform::FixedText(f.meter->PeriodHeatGcal, 10, 2).toStdString(),
                x.ItQLab.toStdString());
    }
    EXPECT_EQ(x.DSM1Lab.toStdString(), (x.*c.m1Sum).toStdString());
  }
}

}  // namespace
