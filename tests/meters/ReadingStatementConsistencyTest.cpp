// One true account of two days, written as modification 07's hourly values
// and daily readings, as the 'M' line's modified readings and as its normal
// readings: wherever the three statements compute the same quantity (the
// masses, the heat, the operating hours of the hours, the days and the
// period), they agree with each other and with the truth.

#include "tests/meters/ReadingStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using namespace readingtest;

// Uneven hours: masses and heat vary, the return pipe sometimes carries
// more, and one hour operates for three quarters only.
TrueHour Uneven(TDateTime day, int h) {
  TrueHour t;
  t.m1 = 2.0f + 0.25f * float(h % 4);
  t.m2 = h % 5 == 0 ? t.m1 + 0.1f : t.m1 - 0.2f;
  t.v1 = t.m1 * 1.03f;
  t.v2 = t.m2 * 1.01f;
  t.heat = 0.03f + 0.01f * float(h % 3);
  t.t1 = 75.0f + float(h % 6);
  if (day == statementtest::Day1() + 1.0 && h == 10) {
    t.work = 0.75f;
    t.tmin = 0.25f;
  }
  return t;
}

struct Figures {
  float hourM1 = 0, hourM2 = 0, hourHeat = 0, hourWork = 0;  // day 2's hourly statistics
  float dayM1 = 0, dayHeat = 0, dayWork = 0;                 // the footer of both days
  float periodM1 = 0, periodHeat = 0, periodWork = 0;        // the period summary
};

template <class Meter>
Figures StatementFigures(Meter& m, TDateTime first) {
  Figures f;
  m.BuildHourStatistics(first + 1.0);
  f.hourM1 = m.DayRow.M1;
  f.hourM2 = m.DayRow.M2;
  f.hourHeat = m.DayRow.Heat;
  f.hourWork = m.DayRow.OperatingHours;
  testsupport::RunDailyPass(m, {first, first + 1.0, 0, {}, {}, {}, {}});
  f.dayM1 = m.FooterRow.M1;
  f.dayHeat = m.FooterRow.Heat;
  f.dayWork = m.FooterRow.OperatingHours;
  f.periodM1 = m.PeriodM1;
  f.periodHeat = m.PeriodHeatGcal;
  f.periodWork = m.PeriodWorkHours;
  return f;
}

TEST(ReadingStatements, ThreeClassesAgreeWithTheTruth) {
  const TDateTime first = statementtest::Day1();
  Figures truth;
  for (int d = 0; d < 2; ++d) {
    for (int h = 0; h < 24; ++h) {
      const TrueHour t = Uneven(first + d, h);
      if (d == 1) {
        truth.hourM1 += t.m1;
        truth.hourM2 += t.m2;
        truth.hourHeat += t.heat;
        truth.hourWork += t.work;
      }
      truth.dayM1 += t.m1;
      truth.dayHeat += t.heat;
      truth.dayWork += t.work;
    }
  }
  truth.periodM1 = truth.dayM1;
  truth.periodHeat = truth.dayHeat;
  truth.periodWork = truth.dayWork;

  Fixture<QX61Modif07> modif07;
  WriteModif07(*modif07.meter, first, 2, Uneven);
  Fixture<QX61ModifM02> modifM;
  WriteMLine(*modifM.meter, first, 2, Uneven);
  Fixture<QX61NormalM02> normalM;
  WriteMLine(*normalM.meter, first, 2, Uneven);

  const struct {
    const char* name;
    Figures figures;
    std::vector<Posted>* posted;
  } classes[] = {
      {"modification 07", StatementFigures(*modif07.meter, first), &modif07.posted},
      {"'M' modified", StatementFigures(*modifM.meter, first), &modifM.posted},
      {"'M' normal", StatementFigures(*normalM.meter, first), &normalM.posted},
  };
  for (const auto& c : classes) {
    const Figures& f = c.figures;
    const std::pair<const char*, std::pair<float, float>> pairs[] = {
        {"hour M1", {f.hourM1, truth.hourM1}},     {"hour M2", {f.hourM2, truth.hourM2}},
        {"hour heat", {f.hourHeat, truth.hourHeat}}, {"hour work", {f.hourWork, truth.hourWork}},
        {"day M1", {f.dayM1, truth.dayM1}},       {"day heat", {f.dayHeat, truth.dayHeat}},
        {"day work", {f.dayWork, truth.dayWork}},   {"period M1", {f.periodM1, truth.periodM1}},
        {"period heat", {f.periodHeat, truth.periodHeat}},
        {"period work", {f.periodWork, truth.periodWork}},
    };
    for (const auto& [what, values] : pairs)
      EXPECT_NEAR(values.first, values.second, 0.01) << c.name << ": " << what;
    // Complete and consistent archives: nothing to report.
    for (const Posted& p : *c.posted)
      ADD_FAILURE() << c.name << ": stage " << p.stage << " " << p.text.toStdString();
  }
}

}  // namespace
