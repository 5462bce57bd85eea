// A temperature that failed its check gives no mass and no heat: not at
// the value read, not at the 0 the check leaves. An hour's mass is one
// figure in its row and in every sum; a day's is taken at the hours' mean
// where the record's own temperature failed.

#include "common/Uses.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Open.h"
#include "tests/meters/StatementFixture.h"
#include "tests/meters/lines/QX613Archive.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using statementtest::At;
using statementtest::Day1;
using statementtest::Meter;
using platform::TDateTime;

// t in the hour's and the day's masses of 2 m³.
float MassAt(float t) { return float(2.0 / (WaterSpecificVolume(900000.0f, t) * 1000.0)); }

// The last hour of the day (the record stamped the next midnight) with t1
// out of range: its row has no mass, nor does the day's hourly sum, nor the
// next day's, where that record stood in for the day's last hour.
TEST(RejectedTemperatures, AnHoursMassIsNoneInItsRowAndInEverySum) {
  const TDateTime d = Day1();
  Meter m;
  m.AddDayOfHours(d - 1.0);
  for (int h = 1; h <= 24; ++h) m.AddHour(At(d, h), 2.0f, h == 24 ? 260.0f : 80.0f);
  m.AddDayOfHours(d + 1.0);
  m->ReportInProgress = true;

  m->BuildHourStatistics(d);
  m->FormatHourRow(23);
  EXPECT_EQ(m->ReportTextBlock.M1Lab.toStdString(), "0");
  EXPECT_EQ(m->ReportTextBlock.PlusDMLab.toStdString(), "0");
  // 23 hours at 80 °C (the last hour's place taken by the hour before the
  // day, at 80 °C too).
  EXPECT_NEAR(m->DayRow.M1, 24.0f * MassAt(80.0f), 1e-3);

  m->BuildHourStatistics(d + 1.0);
  EXPECT_NEAR(m->DayRow.M1, 24.0f * MassAt(80.0f), 1e-3);  // its own 24 hours
}

// The day before's last hour, which stands in for the day's last hour, with
// only its t2 rejected: it stands in for neither pipe, so that the last
// row's balance and the day's are of one hour's two figures, in either form.
TEST(RejectedTemperatures, TheDayBeforesLastHourStandsInForBothPipesOrNeither) {
  const TDateTime d = Day1();
  for (const bool volumes : {false, true}) {
    SCOPED_TRACE(volumes ? "volume form" : "mass form");
    Meter m;
    m.AddHour(At(d, 0), 3.0f, 80.0f, 250.0f);
    m.AddDayOfHours(d);
    m->ReportInProgress = true;
    m->ReportVolumeColumns = volumes;
    m->BuildHourStatistics(d);
    const HOURINFO& last = m->HourInfo[23];
    const HOURINFO& day = m->DayRow;
    if (volumes) {
      EXPECT_NEAR(last.PlusDV + last.MinusDV, last.V1 - last.V2, 1e-4);
      EXPECT_NEAR(day.V1, 24.0f * 2.0f, 1e-3);
      EXPECT_NEAR(day.PlusDV + day.MinusDV, day.V1 - day.V2, 1e-3);
    } else {
      EXPECT_NEAR(last.PlusDM + last.MinusDM, last.M1 - last.M2, 1e-4);
      EXPECT_NEAR(day.M1, 24.0f * MassAt(80.0f), 1e-3);
      EXPECT_NEAR(day.PlusDM + day.MinusDM, day.M1 - day.M2, 1e-3);
    }
  }
}

// A day with hours missing whose record's t1 failed: the day's supply mass
// (2 m³/h over its 24 counted hours) at the mean of its hours' t1 (70 °C),
// not at the check's 0 °C; without an hour whose t1 passed, no mass ("0").
TEST(RejectedTemperatures, ADaysMassAtTheHoursMeanOrNone) {
  const TDateTime d = Day1();
  for (const bool withHours : {true, false}) {
    SCOPED_TRACE(withHours ? "hours" : "no hours");
    Meter m;
    if (withHours)
      for (int h = 1; h <= 12; ++h) m.AddHour(At(d, h), 2.0f, h == 5 ? 250.0f : 70.0f);
    m.AddDaily(d - 1.0, 90.0f);
    m.AddDaily(d, 100.0f, 2.0f, 250.0f, 40.0f);
    m->ReportInProgress = true;
    m->ClearTotals();
    m->BuildDayRow(d);
    EXPECT_EQ(m->ReportTextBlock.T1Lab.toStdString(), "0");
    if (withHours)
      EXPECT_NEAR(m->DayRow.M1, 24.0f * MassAt(70.0f), 1e-3);
    else
      EXPECT_EQ(m->ReportTextBlock.M1Lab.toStdString(), "0");
  }
}

// A QX-61/3 open system's day whose every temperature was rejected, in its
// hours and its record: no heat above the cold water of either pipe, never
// a negative one.
TEST(RejectedTemperatures, AQX613DayWithEveryTemperatureRejectedHasNoPipeHeat) {
  using qx613test::At;
  using qx613test::Rec;
  const TDateTime d = qx613test::Day1();
  qx613test::Fixture<QX613Open> f(0x16);
  std::vector<Rec> hours{Rec(At(d - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(250.0f, 210.0f).Work(1.0f, 1000.0f)};
  for (int h = 0; h < 24; ++h)
    hours.push_back(Rec(At(d, h))
                        .Pipes(100.0f + 2.0f * (h + 1), 50.0f + 1.0f * (h + 1))
                        .Temps(250.0f, 210.0f)
                        .Work(1.0f, 1001.0f + h));
  f.Hourly(hours);
  f.Daily({Rec(d - 1.0).Pipes(100.0f, 50.0f).Temps(70.0f, 50.0f).Work(1000.0f, 24.0f),
           Rec(d).Pipes(148.0f, 74.0f).Temps(250.0f, 210.0f).Work(1024.0f, 24.0f)});
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(d);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(x.T1Lab.toStdString(), "0");
  EXPECT_EQ(x.Q1Lab.toStdString(), "0");
  EXPECT_EQ(x.Q2Lab.toStdString(), "0");
  EXPECT_EQ(x.M1Lab.toStdString(), "48.00");  // the masses need no temperature
  EXPECT_GE(f->DayRow.Q1, 0.0f);
  EXPECT_GE(f->DayRow.Q2, 0.0f);
}

// A QX-61/3 open system's day whose record t1 was rejected shows no heat of
// the supply pipe ("0"), and the "Итого" row and the footer add none of it:
// theirs is the other day's alone.
TEST(RejectedTemperatures, AQX613PipeHeatNotShownIsInNoSum) {
  using qx613test::Rec;
  const TDateTime d = qx613test::Day1();
  qx613test::Fixture<QX613Open> f(0x16);
  // Without the day before's record its hours (one missing) stand in.
  std::vector<Rec> hours{Rec(qx613test::At(d - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(70.0f, 50.0f).Work(1.0f, 1000.0f)};
  for (int h = 0; h < 24; ++h)
    if (h != 4)
      hours.push_back(Rec(qx613test::At(d, h))
                          .Pipes(100.0f + 2.0f * (h + 1), 50.0f + 1.0f * (h + 1))
                          .Temps(70.0f, 50.0f)
                          .Work(1.0f, 1001.0f + h));
  f.Hourly(hours);
  f.Daily({Rec(d).Pipes(148.0f, 74.0f).Temps(250.0f, 50.0f).Work(1024.0f, 24.0f),
           Rec(d + 1.0).Pipes(196.0f, 98.0f).Temps(70.0f, 50.0f).Work(1048.0f, 24.0f)});
  std::vector<std::string> q1;
  std::string footer;
  testsupport::RunDailyPass(*f.meter, {d, d + 1.0, 0,
                                       [&](TDateTime, const ReportTexts& x) {
                                         q1.push_back(x.Q1Lab.toStdString());
                                       },
                                       {},
                                       [&](const ReportTexts& x) { footer = x.ItQ1Lab.toStdString(); },
                                       {}});
  ASSERT_EQ(q1.size(), 2u);
  EXPECT_EQ(q1[0], "0");
  ASSERT_NE(q1[1], "0");
  // The footer prints one digit less than the rows.
  EXPECT_NEAR(std::stod(footer), std::stod(q1[1]), 0.051);
  f->ClearTotals();
  f->BuildDayRow(d);
  f->BuildDayRow(d + 1.0);
  f->BuildTotalsRow();
  EXPECT_NEAR(std::stod(f->ReportTextBlock.Q1Lab.toStdString()), std::stod(q1[1]), 0.051);
}

// A QX-61/3 day (and hour) whose t3 was rejected: "0" in its row, and left
// out of the "Итого" row's, the footer's and the hourly "Итого"'s plain
// means of t3, not counted as 0.
TEST(RejectedTemperatures, ARejectedT3IsLeftOutOfTheMeans) {
  using qx613test::At;
  using qx613test::Rec;
  const TDateTime d = qx613test::Day1();
  qx613test::Fixture<QX613Close> f;
  f.Hourly({Rec(At(d, 0)).Pipes(10.0f, 9.0f).Temps(70.0f, 50.0f, 6.0f).Work(1.0f, 10.0f),
            Rec(At(d, 1)).Pipes(11.0f, 9.9f).Temps(70.0f, 50.0f, 200.0f).Work(1.0f, 11.0f),
            Rec(At(d, 2)).Pipes(12.0f, 10.8f).Temps(70.0f, 50.0f, 8.0f).Work(1.0f, 12.0f)});
  f.Daily({Rec(d - 1.0).Pipes(0.0f, 0.0f).Temps(70.0f, 50.0f, 5.0f).Work(1000.0f, 24.0f),
           Rec(d).Pipes(48.0f, 24.0f).Temps(70.0f, 50.0f, 200.0f).Work(1024.0f, 24.0f),
           Rec(d + 1.0).Pipes(96.0f, 48.0f).Temps(70.0f, 50.0f, 6.0f).Work(1048.0f, 24.0f),
           Rec(d + 2.0).Pipes(144.0f, 72.0f).Temps(70.0f, 50.0f, 9.0f).Work(1072.0f, 24.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(d);
  f->FormatHourSummary();
  EXPECT_EQ(f->ReportTextBlock.ItT3Lab.toStdString(), "7.0");
  std::vector<std::string> t3, totals;
  testsupport::RunDailyPass(*f.meter, {d, d + 2.0, 2,
                                       [&](TDateTime, const ReportTexts& x) {
                                         t3.push_back(x.T3Lab.toStdString());
                                       },
                                       [&](const ReportTexts& x) {
                                         totals.push_back(x.T3Lab.toStdString());
                                       },
                                       [&](const ReportTexts& x) {
                                         EXPECT_EQ(x.ItT3Lab.toStdString(), "7.5");
                                       },
                                       {}});
  EXPECT_EQ(t3, (std::vector<std::string>{"0", "6.0", "9.0"}));
  EXPECT_EQ(totals, (std::vector<std::string>{"6.0", "9.0"}));
}

}  // namespace

#include "meters/Qx61modif.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "tests/meters/ModifStatementFixture.h"

#include <functional>
#include <memory>

namespace {

// An archive of one hourly record (70.0 and 50.6 °C): the hour has no
// record before it and so no masses, yet the hourly "Итого" shows its
// temperatures, the mean of the one row, not 0.0.
TEST(RejectedTemperatures, AOneHourArchivesTotalsShowItsTemperatures) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::function<std::unique_ptr<QX61base>()> make;
  };
  // The fixture's message list does not outlive it.
  const auto take = [](auto& fixture) -> std::unique_ptr<QX61base> {
    fixture->OnProcessingStage = nullptr;
    return std::move(fixture.meter);
  };
  const Case cases[] = {
      {"QX61ModifM02",
       [&] {
         statementtest::MeterWithMessages<QX61ModifM02> f(kModelQX61_2M);
         ModifM02ExtRecord r;
         r.DateTime = At(d, 5);
         r.T1 = 70.0f;
         r.T2 = 50.6f;
         r.HourWork() = 1.0f;
         (void)f->HourCount.Add();
         f->HourMRecords[0] = r;
         return take(f);
       }},
      {"QX61NormalM02",
       [&] {
         statementtest::MeterWithMessages<QX61NormalM02> f(kModelQX61_2M);
         NormalM02ExtRecord r;
         r.DateTime = At(d, 5);
         r.T1 = 70.0f;
         r.T2 = 50.6f;
         r.HourWork() = 1.0f;
         (void)f->HourCount.Add();
         f->HourMRecords[0] = r;
         return take(f);
       }},
      {"QX613Close",
       [&] {
         qx613test::Fixture<QX613Close> f;
         f.Hourly({qx613test::Rec(At(d, 5)).Pipes(10.0f, 9.0f).Temps(70.0f, 50.6f).Work(1.0f, 10.0f)});
         return take(f);
       }},
      {"QX61Modif",
       [&] {
         statementtest::ModifMeter<QX61Modif> f;
         f.AddHour({At(d, 6), 2, 70.0f, 50.6f, 50, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 100, 90, 36000, 0});
         return take(f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<QX61base> m = c.make();
    m->BuildHourStatistics(d);
    m->FormatHourSummary();
    EXPECT_EQ(m->ReportTextBlock.ItT1Lab.toStdString(), "70.0");
    EXPECT_EQ(m->ReportTextBlock.ItT2Lab.toStdString(), "50.6");
  }
}

}  // namespace
