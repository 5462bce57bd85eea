// The liquid meters' statements on small archives: hourly statistics and
// rows, day rows with their totals and footer, and the operating-time
// summaries of a period and of a day.

#include "tests/meters/lines/LiquidStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include "platform/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace liquidtest;
using platform::FixedText;

using NormalMeter = Fixture<RW58Normal>;
using ModifMeter = Fixture<RW58Modif>;

// Records for every hour of `day`, stamped at the hour's start.
void AddNormalDayOfHours(NormalMeter& f, TDateTime day, float q1, float t1 = 70.0f) {
  for (int h = 0; h < 24; ++h) f.AddHour(NormalHour(At(day, h), q1, t1));
}

// The texts a daily pass without "Итого" rows hands out.
struct PassTexts {
  std::vector<ReportTexts> days;
  ReportTexts footer, summary;
};

PassTexts RunPass(QX61base& meter, TDateTime from, TDateTime to) {
  PassTexts texts;
  testsupport::RunDailyPass(meter, {.from = from,
                                    .to = to,
                                    .blockDays = 0,
                                    .onDay = [&](TDateTime, const ReportTexts& x) { texts.days.push_back(x); },
                                    .onTotals = {},
                                    .onFooter = [&](const ReportTexts& x) { texts.footer = x; },
                                    .onSummary = [&](const ReportTexts& x) { texts.summary = x; }});
  return texts;
}

// ---- RW58Normal ----

TEST(RW58NormalStatements, AWholeDayWithoutErrorsCountsEveryHourFully) {
  NormalMeter f;
  const TDateTime d = Day1();
  f.AddDay(NormalDay(d - 1.0, 1000.0f, 100.0f));
  AddNormalDayOfHours(f, d, 10.2245f);
  f.AddDay(NormalDay(d, 1024.0f, 340.0f));
  f->ReportInProgress = true;
  f->BuildHourStatistics(d);

  EXPECT_EQ(f->FilledHourCount, 24);
  EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 24.0f);
  EXPECT_EQ(FixedText(f->HourInfo[5].M1, 10, 3), QStringLiteral("10.000"));
  EXPECT_EQ(f->ReportTextBlock.TrabLab, QStringLiteral("24.000"));
  EXPECT_TRUE(f.posted.empty()) << f.posted.front().text.toStdString();

  f->FormatHourRow(5);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(x.Q1Lab, QStringLiteral("10.22"));
  EXPECT_EQ(x.Q2Lab, QStringLiteral("5.00"));
  EXPECT_EQ(x.P1Lab, QStringLiteral("0.60"));
  EXPECT_EQ(x.P2Lab, QStringLiteral("0.40"));
  EXPECT_EQ(x.TimeLab, QStringLiteral("60.000"));
  for (std::uint32_t form : {0u, 1u}) {
    f->CaptionForm = form;
    f->FormatHourSummary();
    EXPECT_EQ(x.ItQ1Lab, QStringLiteral("10.2"));
    EXPECT_EQ(x.ItTimeLab, QStringLiteral("24.00,час")) << form;
  }
}

TEST(RW58NormalStatements, HourCases) {
  struct Case {
    const char* name;
    std::function<void(NormalMeter&)> setUp;
    std::function<void(NormalMeter&)> check;
  };
  const TDateTime d = Day1();
  // Records for every hour, the one stamped 08:00 twice.
  const auto clockSetBackAt9 = [d](NormalMeter& f) {
    for (int h = 0; h < 24; ++h) {
      f.AddHour(NormalHour(At(d, h), 2.0f));
      if (h == 8) f.AddHour(NormalHour(At(d, h), 3.0f));
    }
  };
  // Every hour's record but 10:00's, the clock's correction logged at
  // 11:00, the counter gaining `counted` hours over the day.
  const auto clockSetForwardAt10 = [d](NormalMeter& f, float counted) {
    f.AddDay(NormalDay(d - 1.0, 1000.0f, 100.0f));
    for (int h = 0; h < 24; ++h)
      if (h != 10) f.AddHour(NormalHour(At(d, h), 2.0f));
    f.AddDay(NormalDay(d, 1000.0f + counted, 140.0f));
    f.AddEvents({{At(d, 11), 9, false}, {At(d, 11), 9, true}});
  };
  const Case cases[] = {
      {"a temperature beyond the water range gives no mass, not a NaN",
       [d](NormalMeter& f) { f.AddHour(NormalHour(At(d, 3), 5.0f, 400.0f, 70.0f)); },
       [](NormalMeter& f) {
         const HOURINFO& r = f->HourInfo[3];
         EXPECT_FALSE(r.M1Valid);
         EXPECT_EQ(r.M1, 0.0f);
         EXPECT_FALSE(r.T1Valid);
         EXPECT_TRUE(std::isfinite(f->DayRow.M1));
         EXPECT_TRUE(r.M2Valid);
         f->FormatHourRow(3);
         EXPECT_EQ(f->ReportTextBlock.T1Lab, QStringLiteral("0"));
       }},
      {"blanked columns show dashes in rows and totals",
       [d](NormalMeter& f) {
         f.AddHour(NormalHour(At(d, 3), 5.0f));
         f->BlankT1Column = f->BlankT2Column = f->BlankP1P2Columns = true;
       },
       [](NormalMeter& f) {
         f->FormatHourRow(3);
         const ReportTexts& x = f->ReportTextBlock;
         EXPECT_EQ(x.T1Lab, NoValueText);
         EXPECT_EQ(x.T2Lab, NoValueText);
         EXPECT_EQ(x.P1Lab, NoValueText);
         EXPECT_EQ(x.P2Lab, NoValueText);
         f->FormatHourSummary();
         EXPECT_EQ(x.ItT1Lab, NoValueText);
         EXPECT_EQ(x.ItT2Lab, NoValueText);
         EXPECT_EQ(x.ItP1Lab, NoValueText);
         EXPECT_EQ(x.ItP2Lab, NoValueText);
       }},
      {"one pipe: no second flow",
       [d](NormalMeter& f) {
         f->Model = 5;
         f.AddHour(NormalHour(At(d, 3), 5.0f));
       },
       [](NormalMeter& f) {
         f->FormatHourRow(3);
         EXPECT_EQ(f->ReportTextBlock.Q2Lab, NoValueText);
         f->FormatHourSummary();
         EXPECT_EQ(f->ReportTextBlock.ItQ2Lab, NoValueText);
       }},
      {"an hour with the mains off: no mass, and fewer full hours than records",
       [d](NormalMeter& f) {
         f.AddDay(NormalDay(d - 1.0, 1000.0f, 100.0f));
         AddNormalDayOfHours(f, d, 2.0f);
         f.AddDay(NormalDay(d, 1023.0f, 140.0f));
         f.AddEvents({{At(d, 10), 1, false}, {At(d, 11), 1, true}});
       },
       [](NormalMeter& f) {
         EXPECT_EQ(f->HourInfo[10].M1, 0.0f);
         EXPECT_GT(f->HourInfo[11].M1, 0.0f);
         const auto h7 = f.Containing(QStringLiteral("несовпадение итога"));
         ASSERT_EQ(h7.size(), 1u);
         EXPECT_EQ(h7[0].stage, 2);
         EXPECT_TRUE(h7[0].text.contains(QStringLiteral("заполнено 24 часа (часов).")));
         EXPECT_TRUE(h7[0].text.endsWith(
             QStringLiteral("счетчик жидкости находился в режиме <Работа-Счёт> в течение 23 часа "
                            "(полных часов).")));
       }},
      {"an hour without a record inside the archive counts, one before or after it does not",
       [d](NormalMeter& f) {
         f.AddHour(NormalHour(At(d, 1), 5.0f));
         f.AddHour(NormalHour(At(d, 9), 5.0f));
       },
       [d](NormalMeter& f) {
         EXPECT_FALSE(f->HourInfo[0].TimeCounted);
         EXPECT_TRUE(f->HourInfo[4].TimeCounted);
         EXPECT_FALSE(f->HourInfo[12].TimeCounted);
         EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 9.0f);  // hours 1..9
         EXPECT_EQ(f->HoursBeforeFirstRecord + f->HoursAfterLastRecord, 1 + 14);
         const auto missing = f.Containing(platform::FormatDateTime(
             QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), At(d, 12)));
         ASSERT_EQ(missing.size(), 1u);
         EXPECT_EQ(missing[0].text, f->MsgNoHourlyData + platform::FormatDateTime(
                                                             QStringLiteral("dd-mmmm-yyyy hh:mm:ss"),
                                                             At(d, 12)));
         f->FormatHourRow(12);
         EXPECT_EQ(f->ReportTextBlock.TimeLab, QStringLiteral("0"));
         EXPECT_EQ(f->ReportTextBlock.Q1Lab, QStringLiteral("0"));
       }},
      // The clock set back at 09:00 to 08:00: two records stamped 08:00, the
      // row the first; the log's events after the correction (at 08:00 by
      // the clock as set) are the second run's.
      {"an hour lived twice shows its first run's flow errors, not the second run's",
       [d, &clockSetBackAt9](NormalMeter& f) {
         clockSetBackAt9(f);
         f.AddEvents({{At(d, 7) + 30.0 / 1440.0, 11, false},
                      {At(d, 8), 9, false},
                      {At(d, 8), 9, true},
                      {At(d, 8) + 15.0 / 1440.0, 11, true}});
       },
       [](NormalMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[8].ErrorSeconds, 3600.0f);
         EXPECT_EQ(f->HourInfo[8].M1, 0.0f);
         EXPECT_FLOAT_EQ(f->HourInfo[9].ErrorSeconds, 0.0f);
         f->FormatHourRow(8);
         EXPECT_EQ(f->ReportTextBlock.TimeLab, QStringLiteral("0.000"));
         EXPECT_EQ(f->ReportTextBlock.ErrLab, QStringLiteral("11"));
       }},
      {"an hour lived twice without errors in its first run operates it whole",
       [d, &clockSetBackAt9](NormalMeter& f) {
         clockSetBackAt9(f);
         f.AddEvents({{At(d, 8), 9, false},
                      {At(d, 8), 9, true},
                      {At(d, 8) + 20.0 / 1440.0, 11, false},
                      {At(d, 8) + 40.0 / 1440.0, 11, true}});
       },
       [](NormalMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[8].ErrorSeconds, 0.0f);
         EXPECT_GT(f->HourInfo[8].M1, 0.0f);
         f->FormatHourRow(8);
         EXPECT_EQ(f->ReportTextBlock.TimeLab, QStringLiteral("60.000"));
         EXPECT_EQ(f->ReportTextBlock.ErrLab, QString());
       }},
      // The clock set forward over 10:00-11:00 (its correction logged at
      // 11:00): the other hours fill the counter's 23 h, so that hour never
      // ran; with the counter's 24 h it ran, its record lost.
      {"the clock set forward over an hour the counter leaves no room for: it never ran",
       [&clockSetForwardAt10](NormalMeter& f) { clockSetForwardAt10(f, 23.0f); },
       [](NormalMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[10].ErrorSeconds, 3600.0f);
         EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 23.0f);
         f->FormatHourRow(10);
         EXPECT_EQ(f->ReportTextBlock.TimeLab, QStringLiteral("0.000"));
         f->FormatHourSummary();
         EXPECT_EQ(f->ReportTextBlock.ItTimeLab, QStringLiteral("23.00,час"));
       }},
      {"a record lost beside a clock correction, the counter's 24 h: the hour ran",
       [&clockSetForwardAt10](NormalMeter& f) { clockSetForwardAt10(f, 24.0f); },
       [](NormalMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[10].ErrorSeconds, 0.0f);
         EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 24.0f);
         f->FormatHourSummary();
         EXPECT_EQ(f->ReportTextBlock.ItTimeLab, QStringLiteral("24.00,час"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f;
    c.setUp(f);
    f->ReportInProgress = true;
    f->BuildHourStatistics(d);
    c.check(f);
  }
}

// Above Qmax from 17:19, the work mode left from 17:41 while it lasts:
// the hour operated its first 19 min, whatever the two periods' overlap.
TEST(RW58NormalStatements, AFlowErrorWithinTheWorkModeLeftIsCountedOnce) {
  NormalMeter f;
  const TDateTime d = Day1();
  for (int h = 16; h < 19; ++h) f.AddHour(NormalHour(At(d, h), 2.0f));
  f.AddEvents({{At(d, 17, 19), 11, false}, {At(d, 17, 41), 2, false}});
  f->BuildHourStatistics(d);
  const auto minutes = [&](int hour) {
    f->FormatHourRow(hour);
    return f->ReportTextBlock.TimeLab.toStdString();
  };
  EXPECT_EQ(minutes(16), "60.000");
  EXPECT_EQ(minutes(17), "19.000");
  EXPECT_EQ(minutes(18), "0.000");
}

TEST(RW58NormalStatements, DailyPassTakesVolumesFromTheIntegrators) {
  NormalMeter f;
  const TDateTime d = Day1();
  f.AddDay(NormalDay(d - 1.0, 1000.0f, 100.0f));
  f.AddDay(NormalDay(d, 1024.0f, 112.5f, 50.0f, 4.0f, 250.0f));  // t1 out of range
  f.AddDay(NormalDay(d + 2.0, 1072.0f, 130.0f));
  // Masses an hourly statement left: the days have none to show or send.
  ReportTexts& x = f->ReportTextBlock;
  x.M1Lab = x.M2Lab = x.PlusDMLab = x.MinusDMLab = x.ItM1Lab = x.ItPlusDMLab = QStringLiteral("2.56");
  const auto [days, footer, summary] = RunPass(*f.meter, d, d + 2.0);
  ASSERT_EQ(days.size(), 3u);
  for (const QString& mass : {days[0].M1Lab, days[0].M2Lab, days[0].PlusDMLab, days[0].MinusDMLab,
                              footer.ItM1Lab, footer.ItPlusDMLab})
    EXPECT_EQ(mass, NoValueText);
  EXPECT_EQ(days[0].V1Lab, QStringLiteral("12.50"));
  EXPECT_EQ(days[0].T1Lab, QStringLiteral("0"));  // rejected: 0, and left out of the means
  EXPECT_EQ(days[0].Q1Lab, QStringLiteral("4.00"));
  EXPECT_EQ(days[1].V1Lab, QStringLiteral("0"));  // no record
  EXPECT_EQ(days[1].TimeLab, QStringLiteral("24.000"));
  EXPECT_EQ(f.Containing(f->MsgNoDailyData).size(), 1u);
  EXPECT_EQ(days[2].V1Lab, QStringLiteral("0"));  // no record the day before: not known
  EXPECT_EQ(days[2].T1Lab, QStringLiteral("60.0"));
  EXPECT_EQ(footer.ItV1Lab, QStringLiteral("12.5"));
  EXPECT_EQ(footer.ItT1Lab, QStringLiteral("60.0"));  // the one day with a record whose t1 passed
  EXPECT_EQ(footer.ItTimeLab, QStringLiteral("72.000"));
  EXPECT_EQ(summary.S1M1Lab, QStringLiteral("100.000"));
  EXPECT_EQ(summary.S2M1Lab, QStringLiteral("130.000"));
  EXPECT_EQ(summary.DSM1Lab, QStringLiteral("30.0"));
  EXPECT_EQ(summary.DSTnarLab, QStringLiteral("72.000"));
  EXPECT_EQ(summary.DSTerrLab, QStringLiteral("0.000"));
  for (const QString& heat : {summary.S1QLab, summary.S2QLab, summary.DSQLab})
    EXPECT_EQ(heat, NoValueText);

  // A day past the last record, without an hour: how long it ran is not
  // known ("0"), no measured 0.000.
  const auto after = RunPass(*f.meter, d + 3.0, d + 3.0).days;
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].TimeLab, QStringLiteral("0"));

  // A period whose start has no record: nothing of the summary before stays.
  f.posted.clear();
  f->BuildWorkTimeSummary(false, d - 5.0, d);
  EXPECT_EQ(f->ReportTextBlock.DSTerrLab, NoValueText);
  EXPECT_EQ(f->ReportTextBlock.DSTnarLab, NoValueText);
  ASSERT_EQ(f.posted.size(), 1u);
  EXPECT_EQ(f.posted[0].stage, 2);
  EXPECT_TRUE(f.posted[0].text.endsWith(
      platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), d - 6.0)));
}

// The footer's mean flows are the days' whose flow passed its check: a
// rejected flow ("0" in its row) is no reading of the day, nor of the mean.
TEST(RW58NormalStatements, TheFootersMeanFlowLeavesOutARejectedDay) {
  struct Case {
    const char* name;
    float q1[3], q2[3];
    const char *meanQ1, *meanQ2;
  };
  const Case cases[] = {
      {"every flow passed", {4.0f, 3.0f, 2.0f}, {2.0f, 2.0f, 1.0f}, "3.0", "1.7"},
      {"one day's flows out of range", {4.0f, 6000.0f, 2.0f}, {2.0f, -1.0f, 2.0f}, "3.0", "2.0"},
      {"every day's Q2 out of range", {4.0f, 3.0f, 2.0f}, {-1.0f, -1.0f, 5001.0f}, "3.0", "0"},
  };
  for (const Case& c : cases) {
    NormalMeter f;
    const TDateTime d = Day1();
    f.AddDay(NormalDay(d - 1.0, 1000.0f, 100.0f));
    for (int k = 0; k < 3; ++k)
      f.AddDay(NormalDay(d + k, 1024.0f + 24.0f * k, 110.0f + 10.0f * k, 60.0f + 5.0f * k, c.q1[k], 60.0f, 40.0f,
                         c.q2[k]));
    const auto [days, footer, summary] = RunPass(*f.meter, d, d + 2.0);
    ASSERT_EQ(days.size(), 3u) << c.name;
    EXPECT_EQ(footer.ItQ1Lab, QString::fromLatin1(c.meanQ1)) << c.name;
    EXPECT_EQ(footer.ItQ2Lab, QString::fromLatin1(c.meanQ2)) << c.name;
  }
}

// A counter that went back within a three-day period: the operating-time
// counter set back gives the hours the rows add up (71.5, half an hour above
// Qmax on the second day); the volume counter (99999.99 m³) that passed its
// limit is a roll-over when the period's hours at the flow ceiling reach it.
TEST(RW58NormalStatements, PeriodSummaryAfterACounterWentBack) {
  const TDateTime d = Day1();
  struct Case {
    const char* name;
    float work[4];  // the counters at the end of d − 1 .. d + 2
    float v1[4];
    const char* worked;
    const char* idle;
    const char* volume;
  };
  const Case cases[] = {
      {"the operating-time counter reset", {1200.0f, 1224.0f, 5.0f, 29.0f},
       {3010.25f, 3075.5f, 3141.0f, 3207.75f}, "71.500", "0.500", "197.5"},
      {"the volume counter rolled over", {1200.0f, 1224.0f, 1248.0f, 1272.0f},
       {99750.0f, 99850.0f, 99950.0f, 50.01f}, "72.000", "0.000", "300.0"},
      // Set back to 0 on the second day: the footer's sum of the days stands
      // in for the increment, the later reading.
      {"the volume counter reset", {1200.0f, 1224.0f, 1248.0f, 1272.0f},
       {3010.25f, 3075.5f, 12.5f, 78.25f}, "72.000", "0.000", "143.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f(5);
    f->VolumeLimit = 99999.99f;
    f->QmaxPerHour = 5.0f;  // 24 h of it stay short of the limit, 72 h reach it
    // A mean flow that gives the day's 100 m³.
    for (int i = 0; i < 4; ++i) f.AddDay(NormalDay(d - 1.0 + i, c.work[i], c.v1[i], 50.0f, 4.2f));
    f.AddEvents({{At(d + 1.0, 10, 30), 11, false}, {At(d + 1.0, 11), 11, true}});
    const auto [days, footer, summary] = RunPass(*f.meter, d, d + 2.0);
    ASSERT_EQ(days.size(), 3u);
    EXPECT_EQ(days[1].TimeLab, QStringLiteral("23.500"));
    EXPECT_EQ(footer.ItTimeLab, QStringLiteral("71.500"));
    EXPECT_EQ(summary.DSTnarLab.toStdString(), c.worked);
    EXPECT_EQ(summary.DSTerrLab.toStdString(), c.idle);
    EXPECT_EQ(summary.DSM1Lab.toStdString(), c.volume);
    EXPECT_EQ(summary.DSM1Lab.toStdString(), footer.ItV1Lab.toStdString());
  }
}

TEST(RW58NormalStatements, DaySummaryShowsMinutesFirst) {
  NormalMeter f;
  const TDateTime d = Day1();
  f.AddDay(NormalDay(d - 1.0, 100.0f, 10.0f));
  f.AddDay(NormalDay(d, 106.5f, 11.0f));
  f->CaptionForm = 1;
  f->BuildDayWorkTimeSummary(d);
  EXPECT_EQ(f->ReportTextBlock.DSTnarLab, QStringLiteral("390.000 = 6.500 час."));
  EXPECT_EQ(f->ReportTextBlock.DSTerrLab, QStringLiteral("1050.000 = 17.500 час."));
}

// An operating-time counter that climbs more hours than the day or the
// period has (one counting seconds: 86,400 a day) gives no reading, and the
// message says why: a day takes its hours' time (22 h and 24 h), the period
// what its days add up to. A day summary of such a counter takes the error
// statistics' times.
TEST(RW58Statements, AnOperatingTimeAboveItsHoursIsNoReading) {
  const TDateTime d = Day1();
  const float counters[] = {1000.0f, 87400.0f, 173800.0f};  // at the end of d − 1, d, d + 1
  const QString dayMessage = QStringLiteral(
      "Из суточной статистики за 01-03-21 получено время наработки больше длительности суток: "
      "(86400.0 час). В ведомость оно не занесено.");
  const QString periodMessage = QStringLiteral(
      "Из суточной статистики получено время наработки больше длительности периода: (172800.0 "
      "час). В ведомость оно не занесено.");
  {
    SCOPED_TRACE("RW58Modif, the period");
    ModifMeter f;
    for (int i = 0; i < 3; ++i) AddModifDay(f, d - 1.0 + i, {.v1 = 100.0f + i, .hours = counters[i]});
    for (int h = 0; h < 48; ++h)
      AddModifHour(f, At(d, h), {.hours = h == 20 || h == 21 ? 0.0f : 1.0f});
    const auto [days, footer, summary] = RunPass(*f.meter, d, d + 1.0);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[0].TimeLab, QStringLiteral("22.000"));
    EXPECT_EQ(days[1].TimeLab, QStringLiteral("24.000"));
    EXPECT_EQ(footer.ItTimeLab, QStringLiteral("46.000"));
    EXPECT_EQ(summary.DSTnarLab, QStringLiteral("----"));
    EXPECT_EQ(summary.TrabLab, QStringLiteral("46.000"));
    EXPECT_EQ(summary.DSTerrLab, QStringLiteral("2.000"));
    EXPECT_EQ(f.Containing(dayMessage).size(), 1u);
    EXPECT_EQ(f.Containing(periodMessage).size(), 1u);
    EXPECT_FLOAT_EQ(f->PeriodWorkHours, 0.0f);
  }
  {
    SCOPED_TRACE("RW58Modif, the day summary");
    ModifMeter f;
    for (int i = 0; i < 2; ++i) AddModifDay(f, d - 1.0 + i, {.hours = counters[i]});
    for (int h = 0; h < 24; ++h) AddModifHour(f, At(d, h), {.hours = h < 22 ? 1.0f : 0.0f});
    f->BuildHourStatistics(d);
    f->BuildDayWorkTimeSummary(d);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(x.DSTnarLab, QStringLiteral("----"));
    EXPECT_EQ(x.TrabLab, QStringLiteral("22.000"));
    EXPECT_EQ(x.DSTerrLab, QStringLiteral("2.000"));
    EXPECT_EQ(f.Containing(QStringLiteral("больше длительности периода: (86400.0 час)")).size(), 1u);
  }
  {
    SCOPED_TRACE("RW58Normal, the period");
    NormalMeter f;
    for (int i = 0; i < 3; ++i) f.AddDay(NormalDay(d - 1.0 + i, counters[i], 100.0f + i));
    const auto [days, footer, summary] = RunPass(*f.meter, d, d + 1.0);
    EXPECT_EQ(summary.DSTnarLab, QStringLiteral("----"));
    EXPECT_EQ(summary.DSTerrLab, QStringLiteral("----"));
    EXPECT_EQ(f.Containing(periodMessage).size(), 1u);
  }
}

// The counter stands just when the error log says: a day that operated
// 24 h by its log but counted less than 23 started it again, a roll-over
// read in between or not, and the day operates its log's time, in the row,
// the day summary and the period's.
TEST(RW58NormalStatements, ACounterShortOfTheLogsTimeStartedAgain) {
  struct Case {
    const char* name;
    float before, after;  // the counter's readings at the two midnights
    const char *row, *daySummary, *period;
    // The row's V1 of the readings 100 and 140 m³: since the restart (with
    // the reset messages of both pipes) where the counter started again.
    const char* v1;
    std::size_t resets;
    // 10:00 without its record, the clock's correction logged at 11:00: the
    // clock skipped that hour, which the log leaves running.
    bool clockSetForward = false;
  };
  const Case cases[] = {
      {"a roll-over read", 99990.0f, 3.0f, "24.000", "1440.000 = 24.000 час.", "24.000", "140.00", 2},
      {"a plain difference", 100.0f, 105.0f, "24.000", "1440.000 = 24.000 час.", "24.000", "140.00", 2},
      {"within an hour: the counter's", 100.0f, 123.5f, "23.500", "1410.000 = 23.500 час.", "23.500", "40.00",
       0},
      {"read as a roll-over longer than the day", 99990.0f, 20.0f, "24.000", "1440.000 = 24.000 час.",
       "24.000", "140.00", 2},
      // A roll-over counts every hour: half an hour short, the counter
      // started again past its limit and lost it (the volumes' difference
      // stands); a float step short (to 99,999.99 h), a roll-over.
      {"a roll-over half an hour short", 99990.0f, 13.5f, "24.000", "1440.000 = 24.000 час.", "24.000", "40.00",
       0},
      {"a roll-over a float step short", 99990.0f, 14.0f, "23.992", "1439.531 = 23.992 час.", "23.992", "40.00",
       0},
      // An hour and a minute short of the log's 24 h: the hour the clock
      // skipped and the readings' rounding, no restart.
      {"the clock set forward", 100.0f, 122.98f, "22.980", "1378.800 = 22.980 час.", "22.980", "40.00", 0,
       true},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f;
    f.AddDay(NormalDay(d - 1.0, c.before, 100.0f));
    for (int h = 0; h < 24; ++h)
      if (!c.clockSetForward || h != 10) f.AddHour(NormalHour(At(d, h), 2.0f));
    f.AddDay(NormalDay(d, c.after, 140.0f));
    if (c.clockSetForward) f.AddEvents({{At(d, 11), 9, false}, {At(d, 11), 9, true}});
    const auto [days, footer, summary] = RunPass(*f.meter, d, d);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].TimeLab, QString::fromUtf8(c.row));
    EXPECT_EQ(days[0].V1Lab.toStdString(), c.v1);
    EXPECT_EQ(f.Containing(QStringLiteral("произошёл сброс интегратора объема")).size(), c.resets);
    EXPECT_EQ(summary.DSTnarLab, QString::fromUtf8(c.period));
    f->BuildHourStatistics(d);
    f->BuildDayWorkTimeSummary(d);
    EXPECT_EQ(f->ReportTextBlock.DSTnarLab, QString::fromUtf8(c.daySummary));
  }
}

// A counter that tells its own restart (1224 -> 5 h), or one read as a
// roll-over short of the log's 24 h: the volume readings 99,990 -> 30 m³
// went back with it, and their roll-over (40 m³) would count the hours
// before the restart again: the row takes the 30 m³ since then, with the
// reset message. Volumes whose readings rose ran on (a counter restarted
// alone); a counter's roll-over leaves the volumes' roll-over standing,
// unless it reads more than the whole day, whose 24 hourly records show no
// clock set back. A volume beyond the day's mean flow over its 24 h is no
// day's volume.
TEST(RW58NormalStatements, VolumesGoneBackBesideACounterRestartStartedWithIt) {
  struct Case {
    const char* name;
    float counterBefore, counterAfter, v1Before, v1After;
    const char* v1;
    std::size_t volumeResets;
    float q1 = 4.0f;  // the day's mean flow, m³/h
  };
  const Case cases[] = {
      {"the counter's own reset", 1224.0f, 5.0f, 99990.0f, 30.0f, "30.00", 1},
      {"a counter's roll-over short of the log", 99990.0f, 13.5f, 99990.0f, 30.0f, "30.00", 1},
      {"the counter's own reset, the volumes rose", 1224.0f, 5.0f, 100.0f, 140.0f, "40.00", 0},
      {"the counter's roll-over of the day", 99990.0f, 14.0f, 99990.0f, 30.0f, "40.00", 0},
      {"a counter's roll-over beyond the whole day", 99990.0f, 14.5f, 99990.0f, 30.0f, "30.00", 1},
      // Gone back to more hours than the day has: no restart within it.
      {"the counter's own reset to more than the day's hours", 1224.0f, 30.0f, 99990.0f, 30.0f, "0", 1},
      {"a counter's roll-over to more than the day's hours", 99990.0f, 32.0f, 99990.0f, 30.0f, "0", 1},
      {"the volumes' roll-over beyond the day's mean flow", 1200.0f, 1224.0f, 99990.0f, 30.0f, "0", 0, 1.5f},
      {"the volumes' rise beyond the day's mean flow", 1200.0f, 1224.0f, 100.0f, 140.0f, "0", 0, 1.5f},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f;
    f->VolumeLimit = 100000.0f;
    f->QmaxPerHour = 10.0f;
    f.AddDay(NormalDay(d - 1.0, c.counterBefore, c.v1Before));
    AddNormalDayOfHours(f, d, 2.0f);
    f.AddDay(NormalDay(d, c.counterAfter, c.v1After, 50.0f, c.q1));
    const auto [days, footer, summary] = RunPass(*f.meter, d, d);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].V1Lab.toStdString(), c.v1);
    EXPECT_EQ(f.Containing(QStringLiteral("сброс интегратора объема жидкости для первого")).size(),
              c.volumeResets);
  }
}

// A period whose operating-time counter started again within it: the
// summary's time is the rows' sum, and the day the row found the restart
// on says so, though the counter's end reading may stand above its start
// (24 h, then 9 h since the restart, then 33 h: 72 h, not 33). A roll-over
// or a plain difference tells no reset.
TEST(RW58NormalStatements, ACounterRestartIsToldOnItsDay) {
  const TDateTime d = Day1();
  struct Case {
    const char* name;
    float work[4];  // the counter at the end of d − 1 .. d + 2
    const char* worked;  // null: the rows' sum, whatever it is
    std::size_t resets;  // the counter's reset messages, each of d + 1
  };
  const Case cases[] = {
      {"started again, the end above the start", {0.0f, 24.0f, 9.0f, 33.0f}, "72.000", 1},
      {"started again, the end below the start", {1200.0f, 1224.0f, 5.0f, 29.0f}, "72.000", 1},
      {"started again short of the log's time", {100.0f, 124.0f, 130.0f, 154.0f}, "72.000", 1},
      {"a roll-over", {99960.0f, 99984.0f, 8.0f, 32.0f}, nullptr, 0},
      {"a plain difference", {100.0f, 124.0f, 148.0f, 172.0f}, "72.000", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f;
    for (int i = 0; i < 4; ++i) f.AddDay(NormalDay(d - 1.0 + i, c.work[i], 100.0f + 50.0f * i));
    const auto [days, footer, summary] = RunPass(*f.meter, d, d + 2.0);
    ASSERT_EQ(days.size(), 3u);
    if (c.worked) {
      EXPECT_EQ(summary.DSTnarLab.toStdString(), c.worked);
    }
    EXPECT_EQ(summary.DSTnarLab, footer.ItTimeLab);
    const auto told = f.Containing(QStringLiteral("произошёл сброс индикатора времени наработки."));
    EXPECT_EQ(told.size(), c.resets);
    for (const Posted& p : told)
      EXPECT_TRUE(p.text.startsWith(QStringLiteral("Согласно суточной статистике за 02-03-21"))) << p.text.toStdString();
  }
}

// The mains off 14:00-19:00 and above Qmax 08:00-09:30: the day operated
// 17.5 h. A counter that ran on through the flow error, or one a clock set
// back ran an hour more, reads more; the row takes what the stops and the
// flow error leave, never more than the counter's.
TEST(RW58NormalStatements, BesideTheStopsTheCountersFlowErrorsAreNoOperatingTime) {
  struct Case {
    const char* name;
    float counted;  // the counter's difference over the day
    const char* row;
  };
  const Case cases[] = {
      {"stopped through the flow error", 17.5f, "17.500"},
      {"ran on through the flow error", 19.0f, "17.500"},
      {"a clock set back, an hour more", 18.5f, "17.500"},
      {"within an hour short of the log's", 17.0f, "17.000"},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f;
    f.AddDay(NormalDay(d - 1.0, 100.0f, 100.0f));
    f.AddDay(NormalDay(d, 100.0f + c.counted, 140.0f));
    f.AddEvents({{At(d, 8), 11, false}, {At(d, 9, 30), 11, true}, {At(d, 14), 1, false}, {At(d, 19), 1, true}});
    const auto [days, footer, summary] = RunPass(*f.meter, d, d);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].TimeLab.toStdString(), c.row);
    EXPECT_EQ(footer.ItTimeLab.toStdString(), c.row);
  }
}

// The mains off 01:00-21:00 leave the day 4 h. A counter read as a
// roll-over of more than those hours and the hour a clock set back may add
// started again within the day: the row operates the log's 4 h and takes
// the volume readings since the restart (140 m³ of the readings 100 and
// 140), with the reset messages, and so do the day summary and the period.
TEST(RW58NormalStatements, ARolloverLongerThanTheStopsLeaveIsARestart) {
  struct Case {
    const char* name;
    float before, after;  // the counter's readings at the two midnights
    const char *row, *v1, *daySummary, *period;
    std::size_t resets;
  };
  const Case cases[] = {
      {"a roll-over of 8 h", 99995.0f, 3.0f, "4.000", "140.00", "240.000 = 4.000 час.", "4.000", 3},
      // to the limit 99,999.99 h as a float reads it
      {"a roll-over of 5 h", 99995.0f, 0.0f, "4.000", "40.00", "299.531 = 4.992 час.", "4.992", 0},
      {"a plain difference of 4 h", 100.0f, 104.0f, "4.000", "40.00", "240.000 = 4.000 час.", "4.000", 0},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NormalMeter f;
    f.AddDay(NormalDay(d - 1.0, c.before, 100.0f));
    AddNormalDayOfHours(f, d, 2.0f);
    f.AddDay(NormalDay(d, c.after, 140.0f));
    f.AddEvents({{At(d, 1), 1, false}, {At(d, 21), 1, true}});
    const auto [days, footer, summary] = RunPass(*f.meter, d, d);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].TimeLab.toStdString(), c.row);
    EXPECT_EQ(days[0].V1Lab.toStdString(), c.v1);
    EXPECT_EQ(f.Containing(QStringLiteral("произошёл сброс")).size(), c.resets);
    EXPECT_EQ(summary.DSTnarLab.toStdString(), c.period);
    f->BuildHourStatistics(d);
    f->BuildDayWorkTimeSummary(d);
    EXPECT_EQ(f->ReportTextBlock.DSTnarLab.toStdString(), c.daySummary);
  }
}

// The mains off until 08:00 and the clock set back an hour later: the
// counter ran 17 h in the day by its clock, the row operates the 16 h the
// mains left, and the period's difference keeps the counter's 17.
TEST(RW58NormalStatements, TheMainsStopsBoundACounterAClockStepRanOn) {
  NormalMeter f;
  const TDateTime d = Day1();
  f.AddDay(NormalDay(d - 1.0, 100.0f, 100.0f));
  f.AddDay(NormalDay(d, 117.0f, 140.0f));
  f.AddEvents({{At(d - 1.0, 20), 1, false}, {At(d, 8), 1, true}});
  const auto [days, footer, summary] = RunPass(*f.meter, d, d);
  ASSERT_EQ(days.size(), 1u);
  EXPECT_EQ(days[0].TimeLab, QStringLiteral("16.000"));
  EXPECT_EQ(footer.ItTimeLab, QStringLiteral("16.000"));
  EXPECT_EQ(summary.DSTnarLab, QStringLiteral("17.000"));
}

// ---- RW58Modif ----

TEST(RW58ModifStatements, HourCases) {
  struct Case {
    const char* name;
    std::uint32_t model;
    ModifValues values;
    std::function<void(ModifMeter&)> check;
    // Where the case takes a whole day: its records instead of 03:00's
    // alone, `values` each hour's.
    std::function<void(ModifMeter&, const ModifValues&)> day = nullptr;
  };
  const auto with = [](auto change) {
    ModifValues v;
    change(v);
    return v;
  };
  const TDateTime d = Day1();
  // Every hour's record but 10:00's, the clock's correction logged at
  // 11:00, the counter gaining `values.hours` over the day.
  const auto clockSetForwardAt10 = [d](ModifMeter& f, const ModifValues& v) {
    AddModifDay(f, d - 1.0, {.hours = 1000.0f});
    for (int h = 0; h < 24; ++h)
      if (h != 10) AddModifHour(f, At(d, h), {});
    AddModifDay(f, d, {.hours = 1000.0f + v.hours});
    f.AddEvents({{At(d, 11), 9, false}, {At(d, 11), 9, true}});
  };
  const Case cases[] = {
      {"half an hour of operation without mains errors", 6,
       with([](ModifValues& v) { v.hours = 0.5f; }),
       [](ModifMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[3].ErrorSeconds, 1800.0f);
         f->FormatHourRow(3);
         EXPECT_EQ(f->ReportTextBlock.TimeLab, QStringLiteral("30.000"));
       }},
      {"negative operating time: reported, taken from the error time", 6,
       with([](ModifValues& v) { v.hours = -0.2f; }),
       [](ModifMeter& f) {
         const auto msgs = f.Containing(QStringLiteral("отрицательное время наработки за час: (-0.2 час)"));
         EXPECT_EQ(msgs.size(), 1u);
         EXPECT_FLOAT_EQ(f->HourInfo[3].ErrorSeconds, 0.0f);
       }},
      {"negative V2: reported, 0", 6, with([](ModifValues& v) { v.v2 = -1.5f; }),
       [](ModifMeter& f) {
         EXPECT_EQ(f.Containing(QStringLiteral("V2, накопленный за час: (-1.5 M3)")).size(), 1u);
         f->FormatHourRow(3);
         EXPECT_EQ(f->ReportTextBlock.V2Lab, QStringLiteral("0"));
         EXPECT_EQ(f->ReportTextBlock.V1Lab, QStringLiteral("1.00"));
       }},
      {"negative M1, V1 and M2: each reported as the hour's own amount, 0", 6,
       with([](ModifValues& v) {
         v.m1 = -1.0f;
         v.v1 = -2.0f;
         v.m2 = -3.0f;
       }),
       [](ModifMeter& f) {
         for (const char* text :
              {" занесена отрицательный объем жидкости M1, накопленный за час: (-1.0 тонн)",
               " занесена отрицательный объем жидкости V1, накопленный за час: (-2.0 M3)",
               " занесена отрицательная масса жидкости M2, накопленная за час: (-3.0 тонн)"}) {
           const auto msgs = f.Containing(QString::fromUtf8(text));
           ASSERT_EQ(msgs.size(), 1u) << text;
           EXPECT_TRUE(msgs[0].text.startsWith(QStringLiteral("В часовую статистику за "))) << text;
         }
         const HOURINFO& r = f->HourInfo[3];
         EXPECT_EQ(r.M1, 0.0f);
         EXPECT_EQ(r.V1, 0.0f);
         EXPECT_EQ(r.M2, 0.0f);
         EXPECT_FALSE(r.M1Valid || r.V1Valid || r.M2Valid);
       }},
      {"one pipe: no second pipe's amounts", 5, ModifValues{},
       [](ModifMeter& f) {
         EXPECT_EQ(f->HourInfo[3].M2, 0.0f);
         EXPECT_EQ(f->HourInfo[3].V2, 0.0f);
         f->FormatHourRow(3);
         EXPECT_EQ(f->ReportTextBlock.V2Lab, NoValueText);
         f->FormatHourSummary();
         EXPECT_EQ(f->ReportTextBlock.ItV2Lab, NoValueText);
         EXPECT_EQ(f->ReportTextBlock.ItV1Lab, QStringLiteral("1.0"));
       }},
      // The clock set forward over 10:00-11:00: the other hours' own times
      // fill the counter's 23 h, so that hour never ran; with the counter's
      // 24 h it ran, its record lost.
      {"the clock set forward over an hour the counter leaves no room for: it never ran", 6,
       with([](ModifValues& v) { v.hours = 23.0f; }),
       [](ModifMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[10].ErrorSeconds, 3600.0f);
         f->FormatHourRow(10);
         EXPECT_EQ(f->ReportTextBlock.TimeLab, QStringLiteral("0.000"));
         f->FormatHourSummary();
         EXPECT_EQ(f->ReportTextBlock.ItTimeLab, QStringLiteral("23.00,час"));
       },
       clockSetForwardAt10},
      {"a record lost beside a clock correction, the counter's 24 h: the hour ran", 6,
       with([](ModifValues& v) { v.hours = 24.0f; }),
       [](ModifMeter& f) {
         EXPECT_FLOAT_EQ(f->HourInfo[10].ErrorSeconds, 0.0f);
         f->FormatHourSummary();
         EXPECT_EQ(f->ReportTextBlock.ItTimeLab, QStringLiteral("24.00,час"));
       },
       clockSetForwardAt10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f(c.model);
    if (c.day) {
      c.day(f, c.values);
    } else {
      AddModifHour(f, At(d, 3), c.values);
    }
    f->BuildHourStatistics(d);
    EXPECT_EQ(f->FilledHourCount, c.day ? 23 : 1);
    c.check(f);
  }
}

TEST(RW58ModifStatements, DaySummaryComparesTheIntegratorWithTheErrorStatistics) {
  struct Case {
    const char* name;
    float start, end;  // operating-time integrator at the two midnights
    bool mismatch;
    const char *trab, *other, *work, *rest;
    float workHours;
  };
  const Case cases[] = {
      {"20 h against 22: reported", 100.0f, 120.0f, true, "22.000", "2.000",
       "1200.000 = 20.000 час.", "240.000 = 4.000 час.", 20.0f},
      {"21.5 h against 22: within an hour", 100.0f, 121.5f, false, "21.500", "2.500",
       "1290.000 = 21.500 час.", "150.000 = 2.500 час.", 21.5f},
      // A reset: the hours of the day stand in, never a negative difference.
      {"reset", 5000.0f, 3.0f, false, "22.000", "2.000", "1320.000 = 22.000 час.",
       "120.000 = 2.000 час.", 22.0f},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f;
    AddModifDay(f, d - 1.0, {.hours = c.start});
    for (int h = 0; h < 24; ++h) AddModifHour(f, At(d, h), {.hours = h < 22 ? 1.0f : 0.0f});
    AddModifDay(f, d, {.hours = c.end});
    f->BuildHourStatistics(d);
    EXPECT_FLOAT_EQ(f->NoWorkHours, 2.0f);
    f.posted.clear();
    f->BuildDayWorkTimeSummary(d);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(x.TrabLab, QString::fromUtf8(c.trab));
    EXPECT_EQ(x.T4Lab, QString::fromUtf8(c.other));
    EXPECT_EQ(x.DSTnarLab, QString::fromUtf8(c.work));
    EXPECT_EQ(x.DSTerrLab, QString::fromUtf8(c.rest));
    EXPECT_FLOAT_EQ(f->PeriodWorkHours, c.workHours);
    const auto s3 = f.Containing(QStringLiteral("Несовпадение времени наработки"));
    ASSERT_EQ(s3.size(), c.mismatch ? 1u : 0u);
    if (c.mismatch) {
      EXPECT_TRUE(s3[0].text.contains(QStringLiteral("счетчик работал c ")));  // Latin c
      EXPECT_TRUE(s3[0].text.contains(QStringLiteral(" в течение 22.000 часов. ")));
      EXPECT_TRUE(s3[0].text.endsWith(QStringLiteral("время наработки 20.000 часов. ")));
      EXPECT_EQ(s3[0].note, QStringLiteral("????"));
    }
  }
}

TEST(RW58ModifStatements, PeriodPassComparesWithTheDaysErrorHours) {
  ModifMeter f;
  const TDateTime d = Day1();
  AddModifDay(f, d - 1.0, {.v1 = 100.0f, .m1 = 99.0f, .hours = 1000.0f});
  AddModifDay(f, d, {.v1 = 110.0f, .m1 = 108.0f, .hours = 1024.0f});
  AddModifDay(f, d + 1.0, {.v1 = 125.0f, .m1 = 122.0f, .hours = 1048.0f});
  f.AddEvents({{At(d, 5), 8, false}, {At(d, 8), 8, true},
               {At(d + 1.0, 10), 12, false}, {At(d + 1.0, 11), 12, true}});
  // Texts an earlier statement left must not survive the summary.
  f->ReportTextBlock.TminLab = f->ReportTextBlock.TmaxLab = f->ReportTextBlock.T5Lab =
      QStringLiteral("stale");
  const auto [days, footer, summary] = RunPass(*f.meter, d, d + 1.0);
  ASSERT_EQ(days.size(), 2u);
  EXPECT_EQ(days[0].V1Lab, QStringLiteral("10.00"));
  EXPECT_EQ(days[0].M1Lab, QStringLiteral("9.00"));
  EXPECT_EQ(days[1].V1Lab, QStringLiteral("15.00"));
  EXPECT_EQ(days[0].TimeLab, QStringLiteral("24.000"));
  EXPECT_EQ(footer.ItV1Lab, QStringLiteral("25.0"));
  EXPECT_EQ(footer.ItM1Lab, QStringLiteral("23.0"));
  EXPECT_EQ(summary.DSV1Lab, QStringLiteral("25.0"));
  EXPECT_EQ(summary.DSM1Lab, QStringLiteral("23.0"));
  EXPECT_EQ(summary.DSTnarLab, QStringLiteral("48.000"));
  // Code 8 took 3 hours of the first day from the error statistics' count:
  // said, while the period's time is what its rows add up to.
  EXPECT_FLOAT_EQ(f->NoWorkHours, 3.0f);
  EXPECT_EQ(f.Containing(QStringLiteral("Несовпадение времени наработки")).size(), 1u);
  EXPECT_EQ(summary.TrabLab, footer.ItTimeLab);
  // The counter ran its 24 h through the second day's hour below Qmin:
  // that hour is the flow error's, and the line adds up to the 48 h.
  EXPECT_EQ(days[1].TimeLab, QStringLiteral("23.000"));
  EXPECT_EQ(summary.TrabLab, QStringLiteral("47.000"));
  EXPECT_EQ(summary.T4Lab, QStringLiteral("0.000"));
  EXPECT_EQ(summary.TminLab, QStringLiteral("1.000"));
  EXPECT_EQ(summary.TmaxLab, QStringLiteral("0.000"));
  EXPECT_EQ(summary.T5Lab, QStringLiteral("0.0"));
  EXPECT_EQ(summary.DSTerrLab, QStringLiteral("0.000"));
  EXPECT_FLOAT_EQ(f->PeriodNoWorkHours, 0.0f);
}

// A counter that ran on through 6 h of flow errors, every hour recorded
// as operated: the hours leave those 6 h to the flow errors, and the day
// row, the day's line and the hourly "Итого" all operate the same 18 h.
TEST(RW58ModifStatements, FlowErrorsTheCounterRanOnThroughAreNoOperatingTime) {
  struct Case {
    const char* name;
    int code;
    const char *tmin, *tmax, *tdt;
  };
  const Case cases[] = {
      {"Qmin", 12, "6.000", "0.000", "0.0"},
      {"Qmax", 11, "0.000", "6.000", "0.0"},
      {"dT below dTmin", 16, "0.000", "0.000", "6.0"},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f;
    AddModifDay(f, d - 1.0, {.hours = 1000.0f});
    for (int h = 0; h < 24; ++h) AddModifHour(f, At(d, h), {.hours = 1.0f});
    AddModifDay(f, d, {.hours = 1024.0f});
    f.AddEvents({{At(d, 2), c.code, false}, {At(d, 8), c.code, true}});

    f->BuildHourStatistics(d);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(d);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(x.ItTimeLab, QStringLiteral("18.00,час"));
    // The counter's own difference, as it reads.
    EXPECT_EQ(x.DSTnarLab, QStringLiteral("1440.000 = 24.000 час."));
    // The line adds up to the day: 18 + 6 + 0.
    EXPECT_EQ(x.TrabLab, QStringLiteral("18.000"));
    EXPECT_EQ(x.TminLab, QString::fromUtf8(c.tmin));
    EXPECT_EQ(x.TmaxLab, QString::fromUtf8(c.tmax));
    EXPECT_EQ(x.T5Lab, QString::fromUtf8(c.tdt));
    EXPECT_EQ(x.T4Lab, QStringLiteral("0.000"));

    const PassTexts pass = RunPass(*f.meter, d, d);
    ASSERT_EQ(pass.days.size(), 1u);
    EXPECT_EQ(pass.days[0].TimeLab, QStringLiteral("18.000"));
    EXPECT_EQ(pass.summary.DSTnarLab, QStringLiteral("24.000"));
    EXPECT_EQ(pass.summary.TrabLab, QStringLiteral("18.000"));
    EXPECT_EQ(pass.summary.T4Lab, QStringLiteral("0.000"));
  }
}

// The hour's own recorded hour beside a flow error of its last minute: the
// minute is the flow error's, not a rounding of the record.
TEST(RW58ModifStatements, AnHourLeavesRoomForAMinuteOfFlowError) {
  ModifMeter f;
  const TDateTime d = Day1();
  for (int h = 9; h < 12; ++h) AddModifHour(f, At(d, h), {.hours = 1.0f});
  f.AddEvents({{At(d, 10, 59), 12, false}, {At(d, 11, 30), 12, true}});
  f->BuildHourStatistics(d);
  const auto minutes = [&](int hour) {
    f->FormatHourRow(hour);
    return f->ReportTextBlock.TimeLab.toStdString();
  };
  EXPECT_EQ(minutes(9), "60.000");
  EXPECT_EQ(minutes(10), "59.000");
  EXPECT_EQ(minutes(11), "30.000");
}

TEST(RW58ModifStatements, AResetIntegratorTakesTheDaysSumInThePeriodSummary) {
  ModifMeter f;
  const TDateTime d = Day1();
  AddModifDay(f, d - 1.0, {.m1 = 5000.0f, .hours = 1000.0f});
  AddModifDay(f, d, {.m1 = 5020.0f, .hours = 1024.0f});
  AddModifDay(f, d + 1.0, {.m1 = 3.0f, .hours = 1048.0f});  // set back to 0 during the day
  // Far from the roll-over: a reading that went back was reset.
  f->VolumeLimit = 1.0e6f;
  f->QmaxPerHour = 10.0f;
  const auto [days, footer, summary] = RunPass(*f.meter, d, d + 1.0);
  EXPECT_EQ(f.Containing(QStringLiteral(" произошёл сброс интегратора массы жидкости для первого "
                                        "трубопровода."))
                .size(),
            1u);
  EXPECT_EQ(footer.ItM1Lab, QStringLiteral("23.0"));  // 20 and the end reading 3
  EXPECT_EQ(summary.DSM1Lab, footer.ItM1Lab);
}

// A NaN operating-time reading is none, in both classes: no text of it, no
// operating time by the counter, nothing reported; RW58Modif's times are
// then what its rows add up to (the day the NaN ends its hours' 24 h), or in
// a day summary the error statistics', as without a reading time.
TEST(RW58Statements, ANaNCounterReadingInTheSummaries) {
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    bool modified;
    bool dayMode;  // the day summary of d + 1, else the period d .. d + 1
    float counters[3];  // at the end of d − 1, d, d + 1
    std::vector<std::pair<const char*, const char*>> texts;
  };
  const Case cases[] = {
      {"RW58Normal, the period's end", false, false, {1200.0f, 1224.0f, nan},
       {{"S1TnarLab", "1200.000"}, {"S2TnarLab", "----"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "----"}, {"DSM1Lab", "20.0"}}},
      {"RW58Normal, the day's start", false, true, {1200.0f, nan, 1248.0f},
       {{"S1TnarLab", "----"}, {"S2TnarLab", "1248.000"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "----"}}},
      {"RW58Modif, the period's end", true, false, {1200.0f, 1224.0f, nan},
       {{"S1TnarLab", "1200.000"}, {"S2TnarLab", "----"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "0.000"}, {"TrabLab", "48.000"}, {"DSV1Lab", "20.0"}}},
      {"RW58Modif, the day's start", true, true, {1200.0f, nan, 1248.0f},
       {{"S1TnarLab", "----"}, {"S2TnarLab", "1248.000"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "0.000"}, {"TrabLab", "24.000"}}},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto check = [&](auto& f) {
      if (c.dayMode)
        f->BuildDayWorkTimeSummary(d + 1.0);
      else
        RunPass(*f.meter, d, d + 1.0);
      ReportTexts x = f->ReportTextBlock;
      for (const auto& [name, text] : c.texts) {
        const QString* field = x.Find(QString::fromUtf8(name));
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->toStdString(), text) << name;
      }
      EXPECT_FALSE(std::isnan(f->PeriodWorkHours));
      EXPECT_TRUE(f.Containing(QStringLiteral("NAN")).empty());
      EXPECT_TRUE(f.Containing(QStringLiteral("отрицательное время наработки")).empty());
    };
    if (c.modified) {
      ModifMeter f;
      for (int i = 0; i < 3; ++i)
        AddModifDay(f, d - 1.0 + i, {.v1 = 100.0f + 10.0f * i, .hours = c.counters[i]});
      for (int h = 0; h < 48; ++h) AddModifHour(f, At(d, h), {});
      check(f);
    } else {
      NormalMeter f;
      for (int i = 0; i < 3; ++i)
        f.AddDay(NormalDay(d - 1.0 + i, c.counters[i], 100.0f + 10.0f * i));
      check(f);
    }
  }
}

// A restart of the counters within a day that their readings do not show (an
// end reading above the start after a roll-over the day before, or below it
// as a roll-over would leave it): the day row takes the readings since the
// restart with the reset messages, as a reset the readings show gives, and
// the day summary its hours' amounts; never the difference across the
// restart. A roll-over the day's hours agree with stays one.
TEST(RW58ModifStatements, ARestartTheReadingsHideIsAReset) {
  struct Case {
    const char* name;
    float hours[2], m1[2];  // the counters at the end of d - 1 and of d
    const char *time, *m1Text;  // the day row's
    std::size_t resets;
    const char* summaryTime;  // the day summary's: the hours' after a restart (none: not looked at)
    bool clockStep = false;   // 05:00 stamped twice, the second half an hour: 24.5 h,
                              // the clock's correction logged at 05:00
    bool erasedHour = false;  // 00:00's own time no reading: the log's whole hour
    bool missingHour = false;  // 03:00 without its record
  };
  const Case cases[] = {
      {"the end above the start after a roll-over the day before", {4.5f, 14.0f}, {9.0f, 28.0f},
       "14.000", "28.00", 5, "1440.000 = 24.000 час."},
      {"read as a roll-over shorter than the day", {99993.5f, 9.0f}, {99983.9f, 23.8f}, "9.000",
       "23.80", 5, "1440.000 = 24.000 час."},
      {"read as a roll-over longer than the day", {99982.5f, 23.0f}, {99955.0f, 58.6f},
       "23.000", "58.60", 5, "1440.000 = 24.000 час."},
      // The time counter's own reset restarted the integrators with it.
      {"the time counter reset, the masses read as a roll-over", {1000.0f, 5.0f}, {99900.0f, 12.7f}, "5.000",
       "12.70", 5, "1440.000 = 24.000 час."},
      // The time counter rolls over at 99999.99 h.
      {"a roll-over the hours agree with", {99990.0f, 14.0f}, {99980.0f, 28.0f}, "23.992",
       "48.00", 0, "1439.531 = 23.992 час."},
      // Half an hour over the day, every hour there once: no clock set back
      // gave the counter that time.
      {"read as a roll-over just over the day", {99980.5f, 5.0f}, {99950.0f, 12.8f}, "5.000",
       "12.80", 5, "1440.000 = 24.000 час."},
      {"the same beside a clock set back", {99980.5f, 5.0f}, {99950.0f, 12.8f}, "23.992",
       "62.80", 0, nullptr, true},
      // An hour without its record, no clock correction logged: nothing
      // gave the day more than its 24 h.
      {"the same, an hour without its record", {99980.5f, 5.0f}, {99950.0f, 12.8f}, "5.000", "12.80", 5,
       nullptr, false, false, true},
      // A roll-over counts every hour: half an hour short of those its
      // hours hold, it started again past its limit.
      {"read as a roll-over half an hour short of the hours", {99992.5f, 16.0f}, {99981.0f, 41.9f},
       "16.000", "41.90", 5, "1440.000 = 24.000 час."},
      {"the same, an hour's own time erased", {99992.5f, 16.0f}, {99981.0f, 41.9f}, "16.000", "41.90", 5,
       "1440.000 = 24.000 час.", false, true},
      // Reading just what the day operated, 10 h short of it by its gain:
      // it started again while it stood and counted every hour since.
      {"the end reading the hours operated, above the start", {10.0f, 24.0f}, {20.0f, 48.0f}, "24.000",
       "48.00", 5, "1440.000 = 24.000 час."},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f;
    f->VolumeLimit = 100000.0f;
    f->QmaxPerHour = 10.0f;
    for (int i = 0; i < 2; ++i)
      AddModifDay(f, d - 1.0 + i,
                  {.v1 = c.m1[i], .v2 = c.m1[i], .m1 = c.m1[i], .m2 = c.m1[i], .hours = c.hours[i]});
    for (int h = 0; h < 24; ++h) {
      const float own = c.erasedHour && h == 0 ? std::numeric_limits<float>::quiet_NaN() : 1.0f;
      if (c.missingHour && h == 3) continue;
      AddModifHour(f, At(d, h), {.m1 = 2.0f, .m2 = 2.0f, .hours = own});
      if (c.clockStep && h == 5) AddModifHour(f, At(d, h), {.m1 = 1.0f, .m2 = 1.0f, .hours = 0.5f});
    }
    if (c.clockStep) f.AddEvents({{At(d, 5), 9, false}, {At(d, 5), 9, true}});
    const PassTexts pass = RunPass(*f.meter, d, d);
    ASSERT_EQ(pass.days.size(), 1u);
    EXPECT_EQ(pass.days[0].TimeLab.toStdString(), c.time);
    EXPECT_EQ(pass.days[0].M1Lab.toStdString(), c.m1Text);
    EXPECT_EQ(pass.days[0].M2Lab.toStdString(), c.m1Text);
    EXPECT_EQ(f.Containing(QStringLiteral("произошёл сброс")).size(), c.resets);
    if (!c.summaryTime) continue;

    f->BuildHourStatistics(d);
    f->BuildDayWorkTimeSummary(d);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(x.DSM1Lab, QStringLiteral("48.0"));
    EXPECT_EQ(x.DSM2Lab, QStringLiteral("48.0"));
    EXPECT_EQ(x.DSTnarLab.toStdString(), c.summaryTime);
  }
}

// The operating-time counter restarts within the day (1000 h the day
// before, 5 h at its end), 2 t and 2 m³ a pipe an hour. Where the
// integrators' readings run on (100 -> 148) as the hours count them, the
// counter restarted alone: their differences, one reset told. So too
// without the day's hours where they run on past anything a day since a
// restart could give (5000 -> 5048, Qmax 10 t/h): the row and the day
// summary alike. Where they fell too (100 -> 30), every counter restarted:
// their readings since then, a reset each.
TEST(RW58ModifStatements, ACounterRestartingAloneLeavesTheIntegratorsTheirDifferences) {
  struct Case {
    const char* name;
    float start, end;  // the integrators' readings at the ends of the day before and of the day
    bool hours;        // every hour of the day with its record, else none
    const char* amount;
    std::size_t resets;
    const char* summary = nullptr;  // the day summary's masses and volumes (none: not looked at)
  };
  const Case cases[] = {{"the counter alone", 100.0f, 148.0f, true, "48.00", 1, "48.0"},
                        {"every counter", 100.0f, 30.0f, true, "30.00", 5},
                        {"the counter alone, no hours", 5000.0f, 5048.0f, false, "48.00", 1, "48.0"}};
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f;
    f->VolumeLimit = 100000.0f;
    f->QmaxPerHour = 10.0f;
    AddModifDay(f, d - 1.0, {.v1 = c.start, .v2 = c.start, .m1 = c.start, .m2 = c.start, .hours = 1000.0f});
    AddModifDay(f, d, {.v1 = c.end, .v2 = c.end, .m1 = c.end, .m2 = c.end, .hours = 5.0f});
    for (int h = 0; h < 24 && c.hours; ++h)
      AddModifHour(f, At(d, h), {.v1 = 2.0f, .v2 = 2.0f, .m1 = 2.0f, .m2 = 2.0f, .hours = 1.0f});
    const PassTexts pass = RunPass(*f.meter, d, d);
    ASSERT_EQ(pass.days.size(), 1u);
    EXPECT_EQ(pass.days[0].TimeLab.toStdString(), "5.000");
    for (const QString& text : {pass.days[0].M1Lab, pass.days[0].M2Lab, pass.days[0].V1Lab, pass.days[0].V2Lab})
      EXPECT_EQ(text.toStdString(), c.amount);
    EXPECT_EQ(f.Containing(QStringLiteral("произошёл сброс")).size(), c.resets);
    if (!c.summary) continue;
    f->BuildHourStatistics(d);
    f->BuildDayWorkTimeSummary(d);
    const ReportTexts& x = f->ReportTextBlock;
    for (const QString& text : {x.DSM1Lab, x.DSM2Lab, x.DSV1Lab, x.DSV2Lab}) EXPECT_EQ(text.toStdString(), c.summary);
  }
}

// The counter started again within the day (1000 h the day before): below
// Qmin 04:00-06:00, the mains off 10:00-14:00. A reading above what the day
// leaves beside its stops and flow errors (18 h) ran on through the flow
// errors; the restart lies where the day's last hours less the stop come to
// it (01:00 for 19 h), and the row leaves out the 2 h of flow errors after
// it. A reading within that bound may be of a counter that stood in them.
TEST(RW58ModifStatements, ARestartedCounterLeavesOutTheFlowErrorsAfterTheRestart) {
  struct Case {
    float reading;
    const char* time;
  };
  const TDateTime d = Day1();
  for (const Case& c : {Case{19.0f, "17.000"}, Case{17.0f, "17.000"}, Case{12.0f, "12.000"}}) {
    SCOPED_TRACE(c.reading);
    ModifMeter f;
    AddModifDay(f, d - 1.0, {.hours = 1000.0f});
    for (int h = 0; h < 24; ++h) AddModifHour(f, At(d, h), {.hours = 1.0f});
    AddModifDay(f, d, {.hours = c.reading});
    f.AddEvents({{At(d, 4), 12, false}, {At(d, 6), 12, true}, {At(d, 10), 1, false}, {At(d, 14), 1, true}});
    const PassTexts pass = RunPass(*f.meter, d, d);
    ASSERT_EQ(pass.days.size(), 1u);
    EXPECT_EQ(pass.days[0].TimeLab.toStdString(), c.time);
  }
}

// The mains off until 07:00 leave the day 17 h; a day without its hours
// whose counter ran 18 h (a clock set back) operates those 17, the period's
// counter keeping the hour more. A reading a float step over stays.
TEST(RW58ModifStatements, TheMainsStopsBoundADayWithoutItsHours) {
  struct Case {
    const char* name;
    float counted;
    const char *row, *period;
  };
  const Case cases[] = {
      {"an hour beyond the stops", 18.0f, "17.000", "18.000"},
      {"within a minute of them", 17.01f, "17.010", "17.010"},
      {"short of them", 16.5f, "16.500", "16.500"},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f;
    AddModifDay(f, d - 1.0, {.hours = 1000.0f});
    AddModifDay(f, d, {.hours = 1000.0f + c.counted});
    f.AddEvents({{At(d - 1.0, 20), 1, false}, {At(d, 7), 1, true}});
    const auto [days, footer, summary] = RunPass(*f.meter, d, d);
    ASSERT_EQ(days.size(), 1u);
    EXPECT_EQ(days[0].TimeLab.toStdString(), c.row);
    EXPECT_EQ(summary.DSTnarLab.toStdString(), c.period);
  }
}

// A clock set back into 05:00: two records carry that hour's stamp and the
// counter ran both. The hourly page shows the hour as one row of at most
// the hour; the day row operates what the day's hours show, not the
// counter's hour more.
TEST(RW58ModifStatements, AClockSetBackDayRowOperatesItsHours) {
  struct Case {
    const char* name;
    float repeated[2];  // the two records' own time of the hour stamped twice
    float counter;      // the counter's difference over the day
  };
  const Case cases[] = {
      {"two whole hours in one stamp", {1.0f, 1.0f}, 23.0f},
      {"two half hours in one stamp", {0.5f, 0.5f}, 22.0f},
  };
  const TDateTime d = Day1();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ModifMeter f;
    AddModifDay(f, d - 1.0, {.hours = 1000.0f});
    for (int h = 0; h < 24; ++h) {
      if (h == 5) {
        for (float own : c.repeated) AddModifHour(f, At(d, h), {.hours = own});
        continue;
      }
      AddModifHour(f, At(d, h), {.hours = h < 22 ? 1.0f : 0.0f});
    }
    AddModifDay(f, d, {.hours = 1000.0f + c.counter});
    f->BuildHourStatistics(d);
    f->FormatHourSummary();
    EXPECT_EQ(f->ReportTextBlock.ItTimeLab, QStringLiteral("22.00,час"));
    const PassTexts pass = RunPass(*f.meter, d, d);
    ASSERT_EQ(pass.days.size(), 1u);
    EXPECT_EQ(pass.days[0].TimeLab, QStringLiteral("22.000"));
  }
}

TEST(RW58ModifStatements, FirstDayWithoutTheDayBeforeShowsReadingsButNoAmounts) {
  ModifMeter f;
  const TDateTime d = Day1();
  AddModifDay(f, d, {.hours = 1024.0f, .t1 = 61.0f, .t2 = 41.0f, .t3 = 11.0f, .p1 = 0.66f});
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(d);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_TRUE(f->DayRow.NoRecord);
  EXPECT_EQ(x.T1Lab, QStringLiteral("61.0"));
  EXPECT_EQ(x.T2Lab, QStringLiteral("41.0"));
  EXPECT_EQ(x.T3Lab, QStringLiteral("11.0"));
  EXPECT_EQ(x.P1Lab, QStringLiteral("0.66"));
  // No increment gives its amounts: not known, never a measured 0.00.
  EXPECT_EQ(x.M1Lab, QStringLiteral("0"));
  EXPECT_EQ(x.V2Lab, QStringLiteral("0"));
  // Without the counter's difference the day's hours give its time: its
  // record makes it a whole day, and the error statistics hold no fault.
  EXPECT_EQ(x.TimeLab, QStringLiteral("24.000"));
  f->BuildTotalsRow();
  EXPECT_EQ(x.T1Lab, QStringLiteral("61.0"));
  EXPECT_EQ(x.P1Lab, QStringLiteral("0.7"));
  EXPECT_EQ(x.TimeLab, QStringLiteral("24.000"));
}

TEST(RW58ModifStatements, ABlockWithoutRecordsGivesZerosAndDashes) {
  ModifMeter f(5);
  f->BlankP1P2Columns = true;
  f->StatusByte = 0x01;  // no t3
  f->ClearTotals();
  f->BuildDayRow(Day1());
  EXPECT_TRUE(f->DayRow.NoRecord);
  f->BuildTotalsRow();
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(x.V1Lab, ZeroText);
  EXPECT_EQ(x.M1Lab, ZeroText);
  EXPECT_EQ(x.V2Lab, NoValueText);
  EXPECT_EQ(x.M2Lab, NoValueText);
  EXPECT_EQ(x.P1Lab, NoValueText);
  EXPECT_EQ(x.T1Lab, ZeroText);
  EXPECT_EQ(x.T3Lab, NoValueText);
  EXPECT_EQ(x.TimeLab, QStringLiteral("0.000"));  // the hours its rows show
}

// A one-pipe meter's day without its daily record: "----" for the second
// pipe, as on its days with one.
TEST(RW58Statements, AOnePipeDayWithoutItsRecord) {
  const TDateTime d = Day1();
  NormalMeter normal;
  normal->Model = 5;
  normal->ClearTotals();
  normal->BuildDayRow(d);
  EXPECT_EQ(normal->ReportTextBlock.Q1Lab, ZeroText);
  EXPECT_EQ(normal->ReportTextBlock.Q2Lab, NoValueText);
  EXPECT_EQ(normal->ReportTextBlock.V2Lab, NoValueText);

  ModifMeter modif(5);
  modif->ClearTotals();
  modif->BuildDayRow(d);
  EXPECT_EQ(modif->ReportTextBlock.M1Lab, ZeroText);
  EXPECT_EQ(modif->ReportTextBlock.M2Lab, NoValueText);
  EXPECT_EQ(modif->ReportTextBlock.V2Lab, NoValueText);
}

// An hour without its record: the normal firmware's row shows "0" even in a
// blanked column, the modified firmware's keeps the column's dashes; either
// one-pipe meter shows "----" for the second pipe it lacks, as its other
// rows do.
TEST(RW58Statements, AnHourWithoutItsRecordByFirmware) {
  const TDateTime d = Day1();
  NormalMeter normal;
  normal->Model = 5;
  normal.AddHour(NormalHour(At(d, 3), 5.0f));
  normal->BlankT1Column = normal->BlankT2Column = normal->BlankP1P2Columns = true;
  normal->BuildHourStatistics(d);
  normal->FormatHourRow(4);
  const ReportTexts& n = normal->ReportTextBlock;
  for (const QString* text : {&n.Q1Lab, &n.T1Lab, &n.T2Lab, &n.P1Lab, &n.P2Lab}) EXPECT_EQ(*text, ZeroText);
  EXPECT_EQ(n.Q2Lab, NoValueText);

  ModifMeter modif(5);
  AddModifHour(modif, At(d, 3), ModifValues{});
  modif->BlankP1P2Columns = true;
  modif->StatusByte = 0x42;  // neither t1 nor t2
  modif->BuildHourStatistics(d);
  modif->FormatHourRow(4);
  const ReportTexts& x = modif->ReportTextBlock;
  EXPECT_EQ(x.V1Lab, ZeroText);
  EXPECT_EQ(x.V2Lab, NoValueText);
  for (const QString* text : {&x.T1Lab, &x.T2Lab, &x.P1Lab, &x.P2Lab}) EXPECT_EQ(*text, NoValueText);
  modif->FormatHourSummary();
  EXPECT_EQ(x.ItT1Lab, NoValueText);
  EXPECT_EQ(x.ItT2Lab, NoValueText);
}

}  // namespace
