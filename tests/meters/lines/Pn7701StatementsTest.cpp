// The adapter data's statements: masses from flows and the error-free share
// of each hour, the day row from the daily record and the day's error hours,
// and the summaries.

#include "tests/meters/lines/LiquidStatementFixture.h"

#include "platform/Format.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using namespace liquidtest;
using platform::FixedText;

using AdapterMeter = Fixture<Pn7701Modif>;

// An hourly record stamped at the end of its hour: flow Q1, t1, t2, heat of
// the hour (kWh), flow Q2.
HourRecord Hour(TDateTime stamp, float q1 = 2.0f, float t1 = 70.0f, float heat = 50.0f) {
  return HourRecord{stamp, q1, t1, 50.0f, heat, 1.5f, 0.0f};
}
void AddDayOfHours(AdapterMeter& f, TDateTime day) {
  for (int h = 1; h <= 24; ++h) f.AddHour(Hour(At(day, h)));
}
// The day with all its hours, and the daily records of the day before and
// of the day (flows 2 and 1.5, t1 60, t2 40, heat 10 and 11 MWh).
void AddRecordedDay(AdapterMeter& f, TDateTime day) {
  f.AddDay(DayRecord{day - 1.0, 10.0f, 2.0f, 60.0f, 40.0f, 0.0f, 1.5f, 0.0f});
  AddDayOfHours(f, day);
  f.AddDay(DayRecord{day, 11.0f, 2.0f, 60.0f, 40.0f, 0.0f, 1.5f, 0.0f});
}

TEST(Pn7701ModifStatements, HourCases) {
  AdapterMeter f(2);
  const TDateTime d = Day1();
  f.AddHour(Hour(At(d, 6), 10.2245f, 70.0f, 100.0f));  // hour 5
  f.AddHour(Hour(At(d, 7), 10.2245f, 400.0f));          // hour 6: t1 beyond the water range
  f.AddHour(Hour(At(d, 9)));                             // hour 8: 4000 s of error time
  // Codes 18 and 19 belong to no category but count as error time.
  f.AddEvents({{At(d, 7, 30), 18, false}, {At(d, 8), 19, false}, {At(d, 8, 6, 40), 19, true},
               {At(d, 9, 30), 18, true}});
  f->BuildHourStatistics(d);

  const HOURINFO& whole = f->HourInfo[5];
  EXPECT_EQ(FixedText(whole.M1, 10, 3), QStringLiteral("10.000"));
  EXPECT_NEAR(whole.Heat, 0.08598456, 1e-7);
  EXPECT_TRUE(whole.HeatValid);

  const HOURINFO& hot = f->HourInfo[6];
  EXPECT_FALSE(hot.M1Valid);
  EXPECT_EQ(hot.M1, 0.0f);
  EXPECT_EQ(hot.Heat, 0.0f);
  EXPECT_TRUE(std::isfinite(f->DayRow.M1));
  EXPECT_TRUE(std::isfinite(f->DayRow.T1));

  const HOURINFO& lost = f->HourInfo[8];
  EXPECT_EQ(lost.ErrorSeconds, 3600.0f);
  EXPECT_EQ(lost.M1, 0.0f);
  EXPECT_EQ(lost.M2, 0.0f);
  EXPECT_EQ(lost.Heat, 0.0f);
  EXPECT_EQ(lost.ErrorCodes, QString());

  EXPECT_EQ(f->FilledHourCount, 3);
  f->FormatHourRow(5);
  EXPECT_EQ(f->ReportTextBlock.M1Lab, QStringLiteral("10.00"));
  // dT beside the hour's t1 and t2, as every heat meter's hour row shows it.
  EXPECT_EQ(f->ReportTextBlock.T1Lab, QStringLiteral("70.0"));
  EXPECT_EQ(f->ReportTextBlock.T2Lab, QStringLiteral("50.0"));
  EXPECT_EQ(f->ReportTextBlock.DTLab, QStringLiteral("20.0"));
  f->FormatHourRow(6);  // t1 failed its check
  EXPECT_EQ(f->ReportTextBlock.DTLab, ZeroText);
}

TEST(Pn7701ModifStatements, DayRowOfAOnePipeMeterWithAllHours) {
  AdapterMeter f(1);
  const TDateTime d = Day1();
  AddRecordedDay(f, d);
  ReportTexts& x = f->ReportTextBlock;
  x.Q1Lab = x.V1Lab = x.DTLab = QStringLiteral("9.99");  // from an earlier statement
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(d);

  EXPECT_EQ(x.M2Lab, NoValueText);
  EXPECT_FLOAT_EQ(f->DayRow.DM, f->DayRow.M1);
  EXPECT_EQ(x.T1Lab, QStringLiteral("70.0"));  // the hourly mean, not the daily record's
  EXPECT_EQ(x.QLab, QStringLiteral("0.860"));
  EXPECT_EQ(x.TimeLab, QStringLiteral("24.000"));
  EXPECT_EQ(x.Q1Lab, NoValueText);
  EXPECT_EQ(x.V1Lab, NoValueText);
  EXPECT_EQ(x.DTLab, QStringLiteral("20.0"));  // beside t1 70.0 and t2 50.0
  EXPECT_EQ(x.TimeErrLab, QStringLiteral("0.000"));
  EXPECT_TRUE(f->ReportInProgress);
  EXPECT_TRUE(f.posted.empty()) << f.posted.front().text.toStdString();
}

// A one-pipe meter has no balance on a day without its daily record
// either: "----" there as on its other days, in both forms.
TEST(Pn7701ModifStatements, DayRowOfAOnePipeMeterWithoutItsRecord) {
  for (const bool volumes : {false, true}) {
    AdapterMeter f(1);
    const TDateTime d = Day1();
    AddDayOfHours(f, d);
    f->ReportVolumeColumns = volumes;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(d);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(x.M1Lab, ZeroText) << volumes;
    for (const QString* text : {&x.M2Lab, &x.DMLab, &x.PlusDMLab, &x.MinusDMLab, &x.DVLab})
      EXPECT_EQ(*text, NoValueText) << volumes;
  }
}

// A two-pipe day row shows the split of M1 - M2 that its "Итого" rows and
// the footer add up.
TEST(Pn7701ModifStatements, DayRowShowsTheSplitOfItsDifference) {
  AdapterMeter f(2);
  const TDateTime d = Day1();
  AddRecordedDay(f, d);
  ReportTexts& x = f->ReportTextBlock;
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(d);
  ASSERT_GT(f->DayRow.DM, 0.0f);
  EXPECT_EQ(x.PlusDMLab, platform::FixedText(f->DayRow.DM, 10, 2));
  EXPECT_EQ(x.MinusDMLab, QStringLiteral("0.00"));
  const QString plus = x.PlusDMLab;
  f->BuildDailyFooter();
  EXPECT_EQ(x.ItPlusDMLab, platform::FixedText(plus.toFloat(), 10, 1));
}

// The heat integrator rolled over the day before and started again within
// the day: its end reading (0.9 MWh) stands above the start (0.5 MWh), and
// their difference (0.344 Gcal) is short of the heat the day's hours found
// (24 hours of 50 kWh, 1.032 Gcal). The row takes the heat since the
// restart with the reset message; the day summary shows no difference.
TEST(Pn7701ModifStatements, ARestartTheHeatReadingsHideTakesTheHeatSinceIt) {
  const TDateTime d = Day1();
  AdapterMeter f(2);
  f->HeatLimit = 9999.999f;
  f->HeatPerHourMax = 1.0f;
  f.AddDay(DayRecord{d - 1.0, 0.5f, 2.0f, 60.0f, 40.0f, 0.0f, 1.5f, 0.0f});
  AddDayOfHours(f, d);
  f.AddDay(DayRecord{d, 0.9f, 2.0f, 60.0f, 40.0f, 0.0f, 1.5f, 0.0f});
  const QString reset = QStringLiteral("произошёл сброс интегратора количества теплоты");
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(d);
  EXPECT_EQ(f->ReportTextBlock.QLab, QStringLiteral("0.774"));
  EXPECT_EQ(f.Containing(reset).size(), 1u);
  f.posted.clear();
  f->BuildHourStatistics(d);
  EXPECT_EQ(FixedText(f->DayRow.Heat, 10, 3), QStringLiteral("1.032"));
  f->BuildDayWorkTimeSummary(d);
  EXPECT_EQ(f->ReportTextBlock.DSQLab, QStringLiteral("----"));
  EXPECT_EQ(f.Containing(reset).size(), 1u);
}

// An error that no category holds open the whole day, a flow error above
// Qmax within it: the day operated nothing, exactly. The float sums' remainder
// of its error hours gave it a mass too small to print, by which alone the
// footer's mass-weighted means were then taken.
TEST(Pn7701ModifStatements, ADayWithoutOperationHasNoMass) {
  const TDateTime d = Day1();
  AdapterMeter f(2);
  AddRecordedDay(f, d);
  f.AddEvents({{At(d - 1.0, 11, 2), 17, false}, {At(d, 17, 56), 11, false}, {At(d, 19, 40), 11, true}});
  f->ClearTotals();
  f->BuildDayRow(d);
  EXPECT_EQ(f->DayRow.OperatingHours, 0.0f);
  EXPECT_EQ(f->DayRow.M1, 0.0f);
  EXPECT_EQ(f->DayRow.M2, 0.0f);
}

TEST(Pn7701ModifStatements, SummariesFromTheErrorHours) {
  const TDateTime d = Day1();
  AdapterMeter f(2);
  AddRecordedDay(f, d);
  f.AddEvents({{At(d, 2), 8, false}, {At(d, 6), 8, true}});

  // The hourly statement: 20 operating hours.
  struct Form {
    std::uint32_t form;
    const char *work, *errors;
  };
  for (const Form& c : {Form{0, "1200.000 = 20.000 час.", "240.000 = 4.000 час."},
                        Form{1, "20.000 = 1200.000 мин", "4.000 = 240.000 мин"}}) {
    f->CaptionForm = c.form;
    f->BuildHourStatistics(d);
    f->BuildDayWorkTimeSummary(d);
    EXPECT_EQ(f->ReportTextBlock.DSTnarLab, QString::fromUtf8(c.work));
    EXPECT_EQ(f->ReportTextBlock.DSTerrLab, QString::fromUtf8(c.errors));
  }

  // The period summary ignores the day flag.
  const auto period = [&f, d](bool dayMode) {
    f->ClearTotals();
    f->BuildDayRow(d);
    f->BuildDailyFooter();
    f->BuildWorkTimeSummary(dayMode, d, d);
    return f->ReportTextBlock;
  };
  const ReportTexts byPeriod = period(false);
  const ReportTexts byDay = period(true);
  for (const ReportTextField& field : ReportTextFields())
    EXPECT_EQ(byPeriod.*field.Field, byDay.*field.Field) << field.Name;
  EXPECT_EQ(byPeriod.TrabLab, QStringLiteral("20.000"));
  EXPECT_EQ(byPeriod.T4Lab, QStringLiteral("4.000"));
  EXPECT_EQ(byPeriod.DSTnarLab, QStringLiteral("20.000"));
  EXPECT_FLOAT_EQ(f->PeriodWorkHours, 20.0f);
}

// The hours not operating are what each day's operating time leaves of it:
// in the hourly statement's "Итого", and in the daily statement's rows,
// "Итого" rows and footer, which then equals the summary's; the rows show
// dT beside t1 and t2.
TEST(Pn7701ModifStatements, HoursNotOperatingAreWhatTheOperatingTimeLeaves) {
  const TDateTime d = Day1();
  AdapterMeter f(2);
  f.AddDay(DayRecord{d - 1.0, 10.0f, 2.0f, 60.0f, 40.0f, 0.0f, 1.5f, 0.0f});
  for (int i = 0; i < 3; ++i) {
    AddDayOfHours(f, d + i);
    f.AddDay(DayRecord{d + i, 11.0f + i, 2.0f, 60.0f, 40.0f, 0.0f, 1.5f, 0.0f});
  }
  // Error time: 4 h on the first day, 1.5 h on the second.
  f.AddEvents({{At(d, 2), 8, false}, {At(d, 6), 8, true}, {At(d + 1.0, 10), 8, false},
               {At(d + 1.0, 11, 30), 8, true}});

  f->BuildHourStatistics(d);
  f->FormatHourSummary();
  const ReportTexts hourly = f->ReportTextBlock;

  testsupport::DailyPass pass;
  pass.from = d;
  pass.to = d + 2.0;
  pass.blockDays = 2;
  std::vector<ReportTexts> rows, totals;
  ReportTexts footer, summary;
  pass.onDay = [&](TDateTime, const ReportTexts& t) { rows.push_back(t); };
  pass.onTotals = [&](const ReportTexts& t) { totals.push_back(t); };
  pass.onFooter = [&](const ReportTexts& t) { footer = t; };
  pass.onSummary = [&](const ReportTexts& t) { summary = t; };
  testsupport::RunDailyPass(*f.meter, pass);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(totals.size(), 2u);

  struct Case {
    const char* where;
    const ReportTexts& texts;
    QString ReportTexts::*field;
    const char* text;
  };
  const Case cases[] = {
      {"hourly Итого", hourly, &ReportTexts::ItTimeErrLab, "4.00"},
      {"first row", rows[0], &ReportTexts::TimeLab, "20.000"},
      {"first row", rows[0], &ReportTexts::TimeErrLab, "4.000"},
      {"first row", rows[0], &ReportTexts::DTLab, "20.0"},
      {"second row", rows[1], &ReportTexts::TimeErrLab, "1.500"},
      {"third row", rows[2], &ReportTexts::TimeErrLab, "0.000"},
      {"Итого of two days", totals[0], &ReportTexts::TimeErrLab, "5.500"},
      {"Итого of the third day", totals[1], &ReportTexts::TimeErrLab, "0.000"},
      {"footer", footer, &ReportTexts::ItTimeErrLab, "5.500"},
      {"summary", summary, &ReportTexts::DSTerrLab, "5.500"},
  };
  for (const Case& c : cases)
    EXPECT_EQ((c.texts.*c.field).toStdString(), c.text) << c.where;
}

}  // namespace
