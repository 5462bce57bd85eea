// The daily statement of QX61Normal: day rows, "Итого" rows, the footer and
// the consumption texts, run through the daily call sequence.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include "tests/meters/StatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace statementtest;

using Texts = std::map<std::string, std::string>;

void ExpectTexts(const ReportTexts& block, const Texts& texts, const std::string& label) {
  ReportTexts copy = block;
  for (const auto& [name, text] : texts) {
    const QString* field = copy.Find(QString::fromStdString(name));
    ASSERT_NE(field, nullptr) << name;
    EXPECT_EQ(field->toStdString(), text) << label << ": " << name;
  }
}

// The mass text of a day: a mean flow over its counted hours at a temperature.
std::string DayMassText(float flow, float pressure, float t, double hours = 24.0) {
  float mass = 0;
  statement::MassOfVolume(double(flow) * hours, pressure, t, mass);
  return platform::FixedText(mass, 10, 2).toStdString();
}

// ---------------------------------------------------------------- day rows

// The statement day d+1 of a meter with 24 hourly records on it (t1 80,
// t2 50) and daily records on d and d+1 (t1 70, t2 45, flows 2 and 1.5,
// heat 100 then 110 MWh).
struct DayRowFixture {
  TDateTime d = Day1();
  Meter m;
  explicit DayRowFixture(std::uint32_t model) : m(model) {
    m->HeatLimit = 9999.999f;
    m->HeatPerHourMax = 1.0f;
    m.AddDayOfHours(d + 1, 2.0f, 80.0f, 50.0f, 50.0f, 1.5f);
    m.AddDaily(d, 100.0f, 2.0f, 70.0f, 45.0f, 1.5f);
    m.AddDaily(d + 1, 110.0f, 2.0f, 70.0f, 45.0f, 1.5f);
  }
};

TEST(DailyStatement, DayRows) {
  const std::string m1At70 = DayMassText(2.0f, statement::kSupplyPressure, 70.0f);
  const std::string m2At45 = DayMassText(1.5f, statement::kReturnPressure, 45.0f);
  const std::string consistency23 =
      "В ведомости возможно несовпадение итога показаний интеграторов с результатом расчета за "
      "сутки.\nПо данным часовой статистики заполнено 23 часа (часов).\nПо результатам анализа "
      "ошибок теплосчётчик находился в режиме <Работа-Счёт> в течение 24 часа (полных часов).";
  struct Case {
    const char* label;
    std::uint32_t model;
    std::function<void(DayRowFixture&)> setup;
    Texts texts;
    std::vector<std::pair<int, std::string>> messages;
    int countedDays;
  };
  const Case cases[] = {
      {"24 hours found: the hourly means shown, the record's temperatures in the masses", 2,
       [](DayRowFixture&) {},
       {{"QLab", "8.598"}, {"T1Lab", "80.0"}, {"T2Lab", "50.0"}, {"DTLab", "30.0"},
        {"M1Lab", m1At70}, {"M2Lab", m2At45}, {"TimeLab", "24.000"}, {"TimeErrLab", "0.000"},
        {"P1Lab", "----"}, {"M3Lab", "----"}, {"ErrorMarks", ""}},
       {}, 1},
      {"23 hours found: the record's temperatures", 2,
       [](DayRowFixture& f) { f.m->HourCount = 23; },
       {{"T1Lab", "70.0"}, {"T2Lab", "45.0"}, {"DTLab", "25.0"}, {"M1Lab", m1At70}},
       {{StageTotals, consistency23}}, 1},
      {"one pipe", 1, [](DayRowFixture&) {},
       {{"M2Lab", "----"}, {"PlusDMLab", "----"}, {"MinusDMLab", "----"}, {"PlusDVLab", "----"},
        {"MinusDVLab", "----"}, {"DMLab", "----"}, {"DVLab", "----"}, {"M1Lab", m1At70}},
       {}, 1},
      {"volume form", 2, [](DayRowFixture& f) { f.m->ReportVolumeColumns = true; },
       // The masses beside, which the statement export sends.
       {{"V1Lab", "48.00"}, {"V2Lab", "36.00"}, {"DVLab", "+12.00"}, {"PlusDVLab", "12.00"},
        {"MinusDVLab", "0.00"}, {"M1Lab", m1At70}, {"M2Lab", m2At45}},
       {}, 1},
      {"volume form, equal volumes: the zero difference is the minus part", 2,
       [](DayRowFixture& f) {
         f.m->ReportVolumeColumns = true;
         f.m->DayRecords[1].Pipe2 = 2.0f;
       },
       {{"V2Lab", "48.00"}, {"DVLab", "-0.00"}, {"PlusDVLab", "0.00"}, {"MinusDVLab", "0.00"}},
       {}, 1},
      {"volume form without the day's record", 2,
       [](DayRowFixture& f) {
         f.m->ReportVolumeColumns = true;
         f.m->DayCount = 1;
       },
       {{"V1Lab", "0"}, {"QLab", "0"}, {"T1Lab", "0"}, {"DVLab", "0"}, {"TimeLab", "24.000"},
        {"TimeErrLab", "0.000"}},
       {{StageFillTable, "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00"}}, 0},
      // A quantity the meter lacks is "----" on every day, with or without
      // its record.
      {"one pipe without the day's record", 1, [](DayRowFixture& f) { f.m->DayCount = 1; },
       {{"M1Lab", "0"}, {"M2Lab", "----"}, {"DMLab", "----"}, {"DVLab", "----"}, {"PlusDMLab", "----"},
        {"MinusDMLab", "----"}},
       {{StageFillTable, "Отсутствуют данные суточной статистики на 02-Март-2021 00:00:00"}}, 0},
      {"the first day of the archive: no heat, no message", 2,
       [](DayRowFixture& f) {
         f.m->DayRecords[0] = f.m->DayRecords[1];
         f.m->DayCount = 1;
       },
       {{"QLab", "0"}, {"T1Lab", "80.0"}}, {}, 1},
      {"the integrator rolled over: no message", 2,
       [](DayRowFixture& f) {
         f.m->DayRecords[0].Heat = 9999.0f;
         f.m->DayRecords[1].Heat = 5.0f;
       },
       {{"QLab", "5.158"}}, {}, 1},
      {"the integrator was reset: the reading is the heat, one message", 2,
       [](DayRowFixture& f) {
         f.m->DayRecords[0].Heat = 500.0f;
         f.m->DayRecords[1].Heat = 3.0f;
       },
       {{"QLab", "2.580"}},
       {{StageFillTable,
         "Согласно суточной статистике за 02-03-21 произошёл сброс интегратора количества "
         "теплоты."}},
       1},
      {"a negative increment", 2,
       [](DayRowFixture& f) {
         f.m->DayRecords[0].Heat = 500.0f;
         f.m->DayRecords[1].Heat = -5.0f;
       },
       {{"QLab", "0.000"}},
       {{StageTotals, "Неверное значение количества теплоты (E=-5.000 ГКал) за 02-Март-2021 "},
        {StageFillTable,
         "Количество теплоты, накопленное на 02.03.2021 (-4.299 Гкал) меньше, чем накопленное за "
         "предыдущие сутки (429.923 Гкал)\nВ ведомости  для данных суток будет занесено нулевое "
         "значение количества теплоты."}},
       1},
      // The record's mean flows are over the day's own operating time:
      // the day before's last hour (its record at the day's midnight, no
      // error) does not stand in for the day's last, half of it off.
      {"the mains off over half the day's last hour", 2,
       [](DayRowFixture& f) {
         f.m->HourCount = 0;
         f.m.AddHour(At(f.d + 1, 0));
         f.m.AddDayOfHours(f.d + 1, 2.0f, 80.0f, 50.0f, 50.0f, 1.5f);
         f.m.AddEvents({{At(f.d + 1, 23), 1, false}, {At(f.d + 1, 23, 30), 1, true}});
       },
       {{"TimeLab", "23.500"},
        {"M1Lab", DayMassText(2.0f, statement::kSupplyPressure, 70.0f, 23.5)},
        {"M2Lab", DayMassText(1.5f, statement::kReturnPressure, 45.0f, 23.5)}},
       {}, 1},
      {"flow below Qmin for an hour: marked, not operating", 2,
       [](DayRowFixture& f) {
         f.m.AddEvents({{At(f.d + 1, 10), 13, false}, {At(f.d + 1, 11), 13, true}});
       },
       {{"ErrorMarks", "<"}, {"TimeLab", "23.000"}, {"TimeErrLab", "1.000"}}, {}, 1},
      // The marks compare the day's hours without power with its operating
      // hours (not seconds): 20 hours off against 4 operating gives "E".
      {"the mains off for 20 hours", 2,
       [](DayRowFixture& f) {
         f.m.AddEvents({{At(f.d + 1, 2), 1, false}, {At(f.d + 1, 22), 1, true}});
       },
       {{"ErrorMarks", "E"}, {"TimeLab", "4.000"}, {"TimeErrLab", "20.000"}},
       {{StageTotals,
         "В ведомости возможно несовпадение итога показаний интеграторов с результатом расчета "
         "за сутки.\nПо данным часовой статистики заполнено 24 часа (часов).\nПо результатам "
         "анализа ошибок теплосчётчик находился в режиме <Работа-Счёт> в течение 4 часа "
         "(полных часов)."}},
       1},
      // Unchecked with 24 hours found, the record's t1 of 400 °C is no
      // water temperature: the mass at the hourly mean the row shows, not a
      // NAN in the row and every sum.
      {"24 hours found, the record's t1 outside the water range", 2,
       [](DayRowFixture& f) { f.m->DayRecords[1].T1 = 400.0f; },
       {{"M1Lab", DayMassText(2.0f, statement::kSupplyPressure, 80.0f)}, {"T1Lab", "80.0"}, {"M2Lab", m2At45}}, {},
       1},
  };
  for (const Case& c : cases) {
    DayRowFixture f(c.model);
    c.setup(f);
    f.m->ReportInProgress = true;
    f.m->ClearTotals();
    f.m->BuildDayRow(f.d + 1);
    ExpectTexts(f.m->ReportTextBlock, c.texts, c.label);
    ASSERT_EQ(f.m.posted.size(), c.messages.size()) << c.label;
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      EXPECT_EQ(f.m.posted[i].stage, c.messages[i].first) << c.label;
      EXPECT_EQ(f.m.posted[i].text.toStdString(), c.messages[i].second) << c.label;
    }
    EXPECT_EQ(f.m->TotalsRowDays, c.countedDays) << c.label;
    EXPECT_EQ(f.m->FooterRowDays, c.countedDays) << c.label;
    EXPECT_TRUE(f.m->ReportInProgress) << c.label;
    EXPECT_TRUE(std::isfinite(f.m->FooterRow.M1) && std::isfinite(f.m->FooterRow.T1)) << c.label;
  }
}

TEST(DailyStatement, OnePipeCarriesM1IntoTheDifferences) {
  DayRowFixture f(1);
  f.m->ClearTotals();
  f.m->BuildDayRow(f.d + 1);
  EXPECT_GT(f.m->DayRow.M1, 0.0f);
  EXPECT_EQ(f.m->FooterRow.DM, f.m->DayRow.M1);
  EXPECT_EQ(f.m->TotalsRow.PlusDM, f.m->DayRow.M1);
}

// The daily row keeps the period's hour totals: the hourly statistics of
// each day must not overwrite them.
TEST(DailyStatement, PeriodHoursAddUpOverDays) {
  DayRowFixture f(2);
  f.m.AddDayOfHours(f.d + 2);
  f.m.AddDaily(f.d + 2, 120.0f);
  f.m.AddEvents({{At(f.d + 1, 10), 13, false},
                 {At(f.d + 1, 11), 13, true},
                 {At(f.d + 2, 5), 11, false},
                 {At(f.d + 2, 5, 30), 11, true}});
  f.m->ClearTotals();
  f.m->BuildDayRow(f.d + 1);
  f.m->BuildDayRow(f.d + 2);
  EXPECT_FLOAT_EQ(f.m->TminHours, 1.0f);
  EXPECT_FLOAT_EQ(f.m->TmaxHours, 0.5f);
}

// Each statement takes the archive's span as the stores stand then: once
// a later reading brings the day's daily record, the day's hours after its
// last hourly record lie within the archive for the next statement.
TEST(DailyStatement, TheArchiveSpanFollowsTheStores) {
  Meter m;
  const TDateTime d = Day1();
  m.AddDaily(d - 1, 100.0f);
  for (int h = 1; h <= 14; ++h) m.AddHour(At(d, h));
  const auto counted = [&m](TDateTime day) {
    m->ClearTotals();
    m->BuildDayRow(day);
    int hours = 0;
    for (const HOURINFO& row : m->HourInfo) hours += row.TimeCounted ? 1 : 0;
    return std::pair{hours, m->DayRow.OperatingHours + m->DayRow.ErrorHours};
  };
  EXPECT_EQ(counted(d), std::pair(14, 14.0f));
  m.AddDaily(d, 110.0f);
  EXPECT_EQ(counted(d), std::pair(24, 24.0f));
}

// Hours outside the archive are neither operating nor not operating: the
// last day counts its 14 hours within it, a flow error running on past the
// last record counts up to it, and a day before the hourly archive keeps
// its 24 hours.
TEST(DailyStatement, HoursOutsideTheArchiveCountForNothing) {
  Meter m;
  const TDateTime d = Day1();
  m.AddDayOfHours(d);
  for (int h = 1; h <= 14; ++h) m.AddHour(At(d + 1, h));
  m.AddDaily(d - 1, 100.0f);
  m.AddDaily(d, 110.0f);
  m.AddEvents({{At(d + 1, 12), 13, false}, {At(d + 1, 16), 13, true}});
  EXPECT_FLOAT_EQ(m->DayHoursWithin(d + 1), 14.0f);
  EXPECT_FLOAT_EQ(m->DayHoursWithin(d), 24.0f);
  EXPECT_FLOAT_EQ(m->PeriodHoursWithin(d - 1, d + 1), 62.0f);
  EXPECT_FLOAT_EQ(m->PeriodHoursWithin(d - 1, d + 2), 62.0f);  // a day beyond has none
  EXPECT_TRUE(m->HourWithinArchive(At(d + 1, 13), At(d + 1, 14)));
  EXPECT_FALSE(m->HourWithinArchive(At(d + 1, 14), At(d + 1, 15)));
  EXPECT_FALSE(m->HourWithinArchive(At(d + 2, 10), At(d + 2, 11)));
  EXPECT_TRUE(m->HourWithinArchive(At(d - 1, 14), At(d - 1, 15)));
  m->ClearTotals();
  m->BuildDayRow(d + 1);
  EXPECT_FLOAT_EQ(m->DayTminHours, 2.0f);
  EXPECT_FLOAT_EQ(m->DayRow.OperatingHours + m->DayRow.ErrorHours, 14.0f);
  EXPECT_EQ(m->GetAllHoursText(d - 1, d + 1), QStringLiteral("62 ="));
  // A day after the whole archive has no hours: neither operating nor not.
  m->BuildDayRow(d + 2);
  EXPECT_EQ(m->ReportTextBlock.TimeLab, QStringLiteral("0.000"));
  EXPECT_EQ(m->ReportTextBlock.TimeErrLab, QStringLiteral("0.000"));
  m->BuildHourStatistics(d + 2);
  m->BuildDayWorkTimeSummary(d + 2);
  EXPECT_EQ(m->GetHourPeriodText(), QStringLiteral("0 ="));
  EXPECT_EQ(m->ReportTextBlock.TrabLab, QStringLiteral("0.000"));
}

// A day the daily archive holds is a whole day in both statements, however
// short the hourly archive: the hours without a record count by the error
// statistics, the hourly ring's first day from its midnight, its last day to
// the next midnight.
TEST(DailyStatement, ADayTheDailyArchiveHoldsIsAWholeDay) {
  const TDateTime d = Day1();
  struct Case {
    const char* label;
    std::vector<int> hours;  // of day d, by the stamps of their ends
    std::vector<Event> events;
    const char* time;  // the day row's and the hourly summary's operating hours
    const char* rowIdle;  // the day row's hours not operating, flow errors included
    const char* tmin;  // the summary's, beside T4 of 0
  };
  std::vector<int> fromFourteen, toFourteen;
  for (int h = 15; h <= 24; ++h) fromFourteen.push_back(h);
  for (int h = 1; h <= 14; ++h) toFourteen.push_back(h);
  const Case cases[] = {
      // The hourly ring starts at 14:00; nothing in the log that day.
      {"the ring starts mid-day", fromFourteen, {}, "24.000", "0.000", "0.000"},
      // The hours end at 14:00 beside the day's record: a flow error from
      // 12:00 to 16:00 is 4 h below Qmin, never more than the day.
      {"the ring ends mid-day", toFourteen,
       {{At(d, 12), 13, false}, {At(d, 16), 13, true}}, "20.000", "4.000", "4.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Meter m;
    m.AddDayOfHours(d - 2);  // an earlier hourly archive's remains
    for (int h : c.hours) m.AddHour(At(d, h));
    for (int k = -3; k <= 1; ++k) m.AddDaily(d + k, 100.0f + float(k));
    m.AddEvents(c.events);
    m->ClearTotals();
    m->BuildDayRow(d);
    EXPECT_EQ(m->ReportTextBlock.TimeLab, QString::fromLatin1(c.time));
    EXPECT_EQ(m->ReportTextBlock.TimeErrLab, QString::fromLatin1(c.rowIdle));
    EXPECT_EQ(m->GetAllHoursText(d, d), QStringLiteral("24 ="));
    m->BuildHourStatistics(d);
    m->BuildDayWorkTimeSummary(d);
    EXPECT_EQ(m->GetHourPeriodText(), QStringLiteral("24 ="));
    EXPECT_EQ(m->ReportTextBlock.TrabLab, QString::fromLatin1(c.time));
    EXPECT_EQ(m->ReportTextBlock.TminLab, QString::fromLatin1(c.tmin));
    EXPECT_EQ(m->ReportTextBlock.T4Lab, QStringLiteral("0.000"));
    m->FormatHourSummary();
    EXPECT_EQ(m->ReportTextBlock.ItTimeLab, QString::fromLatin1(c.time).left(5) + ",час");
  }
}

// ---------------------------------------------------------------- blocks and footer

// A block (a period) without a day's record: "0" for what the meter has,
// "----" for what it has not (a one-pipe meter's second pipe and balance).
// A heat integrator that rolled over the day before and started again
// within the day reads at the day's end above the start: the hours' heat
// (24 hours of 50 kW, 1.032 Gcal) tells the difference cannot be the day's.
// The row then takes the reading since the restart with the reset message,
// and the day summary, as after a restart its readings show, no difference.
TEST(DailyStatement, ARestartTheHeatReadingsHideTakesTheHeatSinceIt) {
  const TDateTime d = Day1();
  const std::string reset =
      "Согласно суточной статистике за 02-03-21 произошёл сброс интегратора количества теплоты.";
  struct Case {
    const char* label;
    float before, end;  // MWh
    int hours;          // of the day, from 01:00
    const char* row;    // QLab of the day row
    const char* summary;  // DSQLab of the day summary
    bool restart;
    // The day summary tells the reset too; readings gone back are no
    // difference there of themselves.
    bool summaryTellsReset = true;
  };
  const Case cases[] = {
      {"end above the start, the difference short of the hours: restarted", 0.5f, 0.9f, 24, "0.774", "----",
       true},
      {"the difference holds the hours", 0.1f, 1.3f, 24, "1.032", "1.03", false},
      {"the difference short of the hours by less than their rounding", 0.1f, 1.28f, 24, "1.015", "1.01", false},
      // No restart gives an end reading above the day's heat: the readings stand.
      {"the end reading above the hours' heat", 0.9f, 1.5f, 24, "0.516", "0.52", false},
      {"half the hours, whose heat the end reading passes", 0.5f, 0.9f, 12, "0.344", "0.34", false},
      // Readings gone back pass for a roll-over (1.203 Gcal) the hours'
      // 1.032 fall far short of: the counter started again.
      {"a roll-over beyond every hour's heat: restarted", 9999.5f, 0.9f, 24, "0.774", "----", true, false},
      {"a roll-over the hours hold", 9999.0f, 0.2f, 24, "1.031", "----", false},
      {"a roll-over beyond half the hours' heat", 9999.5f, 0.9f, 12, "1.203", "----", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Meter m;
    m->HeatLimit = 9999.999f;
    m->HeatPerHourMax = 1.0f;
    for (int h = 1; h <= c.hours; ++h) m.AddHour(At(d + 1, h));
    m.AddDaily(d, c.before);
    m.AddDaily(d + 1, c.end);
    m->ReportInProgress = true;
    m->ClearTotals();
    m->BuildDayRow(d + 1);
    EXPECT_EQ(m->ReportTextBlock.QLab.toStdString(), c.row);
    const auto resets = [&] {
      return std::count_if(m.posted.begin(), m.posted.end(),
                           [&](const Posted& p) { return p.text.toStdString() == reset; });
    };
    EXPECT_EQ(resets(), c.restart ? 1 : 0);
    m.posted.clear();
    m->BuildHourStatistics(d + 1);
    m->BuildDayWorkTimeSummary(d + 1);
    EXPECT_EQ(m->ReportTextBlock.DSQLab.toStdString(), c.summary);
    EXPECT_EQ(resets(), c.restart && c.summaryTellsReset ? 1 : 0);
  }
}

TEST(DailyStatement, TotalsOfNothing) {
  for (const std::uint32_t model : {1u, 2u}) {
    Meter m(model);
    m->ReportTextBlock.T3Lab = QStringLiteral("stale");
    m->ClearTotals();
    m->BuildTotalsRow();
    m->BuildDailyFooter();
    // A one-pipe meter's second pipe and balances are "----", as in blocks
    // with days.
    const std::string pipe2 = model == 1 ? "----" : "0";
    ExpectTexts(m->ReportTextBlock,
                {{"QLab", "0"}, {"M1Lab", "0"}, {"DMLab", pipe2}, {"DVLab", pipe2}, {"PlusDMLab", pipe2},
                 {"T1Lab", "0"}, {"T3Lab", "0"}, {"TimeLab", "0.000"}, {"M2Lab", pipe2}, {"M3Lab", "----"},
                 {"ItQLab", "0"}, {"ItT1Lab", "0"}, {"ItM2Lab", pipe2}, {"ItMinusDMLab", pipe2},
                 {"ItDMLab", pipe2}, {"ItDVLab", pipe2}, {"ItTimeLab", "0.000"}, {"ItM3Lab", "----"}},
                "model " + std::to_string(model));
  }
}

// A block or footer without days shows the third pipe as the days do: "0"
// where its column has figures, a one-pipe meter's included, "----" where
// it has none.
TEST(DailyStatement, ThirdPipeTotalsOfNothing) {
  struct Case {
    std::uint32_t model;
    bool channel3;
    const char* m3;
  };
  for (const Case& c : {Case{1, true, "0"}, Case{1, false, "----"}, Case{3, true, "0"}, Case{2, true, "----"}}) {
    Meter m(c.model);
    m->HasChannel3 = c.channel3;
    m->ReportTextBlock.ItM3Lab = QStringLiteral("stale");
    m->ClearTotals();
    m->BuildTotalsRow();
    m->BuildDailyFooter();
    ExpectTexts(m->ReportTextBlock, {{"M3Lab", c.m3}, {"ItM3Lab", c.m3}},
                "model " + std::to_string(c.model) + (c.channel3 ? ", third channel" : ""));
  }
}

// A period of 10 days with a block of 7: the second "Итого" holds its own
// three days, the footer all ten.
TEST(DailyStatement, BlocksAndFooter) {
  const TDateTime d = Day1();
  Meter m;
  m->HeatLimit = 9999.999f;
  m->HeatPerHourMax = 1.0f;
  for (int i = -1; i < 10; ++i) m.AddDaily(d + i, 100.0f + 10.0f * float(i + 1));
  std::vector<std::string> totals;
  std::vector<std::string> blockHours;
  std::string footerHeat, footerHours;
  testsupport::DailyPass pass;
  pass.from = d;
  pass.to = d + 9;
  pass.onTotals = [&](const ReportTexts& x) {
    totals.push_back(x.QLab.toStdString());
    blockHours.push_back(x.TimeLab.toStdString());
  };
  pass.onFooter = [&](const ReportTexts& x) {
    footerHeat = x.ItQLab.toStdString();
    footerHours = x.ItTimeLab.toStdString();
  };
  testsupport::RunDailyPass(*m.meter, pass);
  // 10 MWh a day: 8.598456 Gcal.
  EXPECT_EQ(totals, (std::vector<std::string>{"60.19", "25.80"}));
  EXPECT_EQ(blockHours, (std::vector<std::string>{"168.000", "72.000"}));
  EXPECT_EQ(footerHeat, "85.98");
  EXPECT_EQ(footerHours, "240.000");
  EXPECT_EQ(m->ReportTextBlock.DSQLab, QStringLiteral("85.98"));
  EXPECT_EQ(m->ReportTextBlock.TrabLab, QStringLiteral("240.000"));
}

// Two days with 10 t and 30 t through the supply pipe at 70 and 50 °C (return
// 40 and 30 °C): the means weight by mass, 55.0 and 32.5.
TEST(DailyStatement, MassWeightedMeans) {
  const TDateTime d = Day1();
  const auto flowFor = [](double tonnes, float t1) {
    return float(tonnes * WaterSpecificVolume(statement::kSupplyPressure, t1) * 1000.0 / 24.0);
  };
  Meter m;
  m.AddDaily(d, 100.0f, flowFor(10, 70.0f), 70.0f, 40.0f, 0.0f);
  m.AddDaily(d + 1, 100.0f, flowFor(30, 50.0f), 50.0f, 30.0f, 0.0f);
  m->ClearTotals();
  m->BuildDayRow(d);
  m->BuildDayRow(d + 1);
  m->BuildTotalsRow();
  ExpectTexts(m->ReportTextBlock, {{"M1Lab", "40.0"}, {"T1Lab", "55.0"}, {"T2Lab", "32.5"},
                                   {"DTLab", "22.5"}},
              "totals");
  m->BuildDailyFooter();
  ExpectTexts(m->ReportTextBlock, {{"ItT1Lab", "55.0"}, {"ItT2Lab", "32.5"}, {"ItDTLab", "22.5"}},
              "footer");
}

// A day whose daily t1 was rejected (no hour of it had its record, so the
// record's t1 is taken) shows "0" for it and is left out of the means of
// t1, in either form; its t2 still counts in the volume form's plain mean.
// Its supply pipe has no mass then (no temperature gives one), so the mass
// form's means, weighted by that mass, have none of it.
TEST(DailyStatement, ARejectedDailyTemperatureIsLeftOutOfTheMeans) {
  const TDateTime d = Day1();
  for (const bool volumes : {false, true}) {
    SCOPED_TRACE(volumes ? "volumes" : "masses");
    Meter m;
    m->ReportVolumeColumns = volumes;
    m.AddDaily(d - 1, 90.0f);
    m.AddDaily(d, 100.0f, 2.0f, 250.0f, 40.0f, 1.0f);
    m.AddDaily(d + 1, 110.0f, 2.0f, 60.0f, 30.0f, 1.0f);
    m->ClearTotals();
    m->BuildDayRow(d);
    EXPECT_EQ(m->ReportTextBlock.T1Lab, QStringLiteral("0"));
    if (!volumes) {
      EXPECT_EQ(m->ReportTextBlock.M1Lab, QStringLiteral("0"));
    }
    m->BuildDayRow(d + 1);
    m->BuildTotalsRow();
    ExpectTexts(m->ReportTextBlock, {{"T1Lab", "60.0"}}, "totals");
    m->BuildDailyFooter();
    ExpectTexts(m->ReportTextBlock, {{"ItT1Lab", "60.0"}, {"ItT2Lab", volumes ? "35.0" : "30.0"}},
                "footer");
  }
}

// With all 24 hours the masses take the daily record's own temperatures;
// one out of range is no water temperature: the hourly mean the row shows
// stands in, in the day row and in the day's summary alike.
TEST(DailyStatement, AllHoursMassAtTheShownTemperatureForARecordOutOfRange) {
  const TDateTime d = Day1();
  const auto masses = [&](float recordT1, float recordT2) {
    Meter m;
    m.AddDayOfHours(d, 2.0f, 80.0f, 50.0f);
    m.AddDaily(d - 1, 90.0f);
    m.AddDaily(d, 100.0f, 2.0f, recordT1, recordT2, 1.5f);
    m->ClearTotals();
    m->BuildDayRow(d);
    const HOURINFO row = m->DayRow;
    m->BuildHourStatistics(d);
    m->BuildDayWorkTimeSummary(d);
    return std::array<float, 4>{row.M1, row.M2, m->PeriodM1, m->PeriodM2};
  };
  const auto shown = masses(80.0f, 50.0f);
  EXPECT_GT(shown[1], 0.0f);
  for (const auto& [t1, t2] : {std::pair{80.0f, 210.0f}, std::pair{250.0f, 50.0f}}) {
    SCOPED_TRACE(t1 > 200.0f ? "t1 out of range" : "t2 out of range");
    const auto taken = masses(t1, t2);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_FLOAT_EQ(taken[i], shown[i]) << i;
  }
}

TEST(DailyStatement, VolumeFormAveragesByDays) {
  const TDateTime d = Day1();
  Meter m;
  m->ReportVolumeColumns = true;
  m.AddDaily(d, 100.0f, 1.0f, 70.0f, 40.0f, 1.0f);
  m.AddDaily(d + 1, 100.0f, 9.0f, 50.0f, 30.0f, 1.0f);
  m->ClearTotals();
  m->BuildDayRow(d);
  m->BuildDayRow(d + 1);
  m->BuildTotalsRow();
  ExpectTexts(m->ReportTextBlock, {{"V1Lab", "240.0"}, {"T1Lab", "60.0"}, {"T2Lab", "35.0"}},
              "totals");
  // The mass balance, which the statement export sends in either form, is
  // the rows' (216 m³ at 50 °C less 24 m³ at 30 °C; 24 m³ at 70 °C less 24
  // m³ at 40 °C), not what an earlier statement left.
  m->ReportTextBlock.ItPlusDMLab = m->ReportTextBlock.ItMinusDMLab = QStringLiteral("9.9");
  m->BuildDailyFooter();
  ExpectTexts(m->ReportTextBlock, {{"ItV1Lab", "240.0"}, {"ItT1Lab", "60.0"},
                                   {"ItT2Lab", "35.0"}, {"ItDVLab", "+192.0"},
                                   {"ItPlusDMLab", "189.6"}, {"ItMinusDMLab", "-0.3"}},
              "footer");
}

TEST(DailyStatement, NegativeFooterMassGivesNoMeans) {
  Meter m;
  m->FooterRowDays = 1;
  m->FooterRow.M1 = -5.0f;
  m->FooterRow.T1 = 100.0f;
  m->FooterRow.T2 = 50.0f;
  m->BuildDailyFooter();
  ExpectTexts(m->ReportTextBlock, {{"ItT1Lab", "0.0"}, {"ItT2Lab", "0.0"}, {"ItM1Lab", "-5.0"}},
              "negative mass");
}

// ---------------------------------------------------------------- consumption

TEST(DailyStatement, ConsumptionTexts) {
  // A Moscow-line meter: mean t1 70 and shown return 40 °C; Qmin 0.4 and
  // Qmax 10 m³/h; 2 h below Qmin, 1 h above Qmax; 12.5 Gcal metered over
  // 100 operating hours; 3 h not operating and 1 h with dT low (h = 4);
  // 20 t leaked through the pipes, 10 t through channel 3.
  const auto base = [](QX61Normal& m) {
    m.RegionCode = 'M';
    m.Model = 2;
    m.Qmax1 = 10.0f;
    m.Qmin1Percent = 4;
    m.FooterRow.T1 = 70.0f;
    m.FooterRow.AltT2 = 40.0f;
    m.FooterRow.PlusDM = 20.0f;
    m.FooterRow.M3 = 10.0f;
    m.TminHours = 2.0f;
    m.TmaxHours = 1.0f;
    m.TdtHours = 1.0f;
    m.PeriodHeatGcal = 12.5f;
    m.PeriodWorkHours = 100.0f;
    m.PeriodNoWorkHours = 3.0f;
    m.PeriodM3 = 8.0f;
    m.ReportTextBlock.DSQLab = QStringLiteral("12.50");
    m.ReportTextBlock.DSTnarLab = QStringLiteral("100.000");
    m.ReportTextBlock.DSM3Lab = QStringLiteral("8.0");
    // Qtv, Gut, Qotop, Qvent, Qgvs
    m.ContractLoads = {0.7f, 99.0f, 1.0f, 0.1f, 0.2f};
    m.TholWater = 5.0f;
    m.AirT = -8.0f;
  };
  struct Case {
    const char* label;
    std::function<void(QX61Normal&)> change;
    Texts texts;
  };
  const Case cases[] = {
      {"not of the Moscow line", [](QX61Normal& m) { m.RegionCode = 0; },
       {{"QtcLab", "12.500"}, {"QpotrLab", " "}, {"QgminLab", " "}, {"QgmaxLab", " "},
        {"QerrLab", " "}, {"QtvLab", " "}, {"QutLab", " "}}},
      // 12.5 + 0.024 + 0.3 + 0.5
      {"out of season, model 2", [](QX61Normal&) {},
       {{"QtcLab", "12.50"}, {"QgminLab", "0.02"}, {"QgmaxLab", "0.30"}, {"QtvLab", "0.000"},
        {"QutLab", "0.00"}, {"QerrLab", "0.50"}, {"QpotrLab", "13.32"}}},
      // z = (40 − 5) × 20 / 1000
      {"out of season, model 4", [](QX61Normal& m) { m.Model = 4; },
       {{"QutLab", "0.70"}, {"QpotrLab", "14.02"}}},
      // q = 0.7 / 7; z over the pipes' 20 t only
      {"in season, model 3, dependent system with channel 3",
       [](QX61Normal& m) {
         m.OtopSezon = true;
         m.Model = 3;
         m.HasChannel3 = 1;
         m.DependentSystem = 1;
       },
       {{"QtvLab", "0.10"}, {"QutLab", "0.70"}, {"QpotrLab", "14.12"}}},
      {"in season, model 3, independent system: channel 3 leaks too",
       [](QX61Normal& m) {
         m.OtopSezon = true;
         m.Model = 3;
         m.HasChannel3 = 1;
         m.DependentSystem = 0;
       },
       {{"QutLab", "1.05"}, {"QpotrLab", "14.47"}}},
      {"in season, model 2: no leakage heat", [](QX61Normal& m) { m.OtopSezon = true; },
       {{"QutLab", "0.00"}, {"QpotrLab", "13.42"}}},
      {"in season, model 4: no leakage heat",
       [](QX61Normal& m) {
         m.OtopSezon = true;
         m.Model = 4;
       },
       {{"QutLab", "0.00"}, {"QpotrLab", "13.42"}}},
      {"out of season, model 1 with channel 3: the period's M3",
       [](QX61Normal& m) {
         m.Model = 1;
         m.HasChannel3 = 1;
       },
       {{"QutLab", "0.28"}, {"QpotrLab", "13.60"}}},
      {"in season, model 1 with channel 3 not summed up: the footer's M3",
       [](QX61Normal& m) {
         m.OtopSezon = true;
         m.Model = 1;
         m.HasChannel3 = 1;
         m.ReportTextBlock.DSM3Lab = NoValueText;
       },
       {{"QutLab", "0.35"}, {"QpotrLab", "13.77"}}},
      {"in season, model 1 without channel 3",
       [](QX61Normal& m) {
         m.OtopSezon = true;
         m.Model = 1;
       },
       {{"QutLab", "0.00"}, {"QpotrLab", "13.42"}}},
      // e = 4 × (0.2 + (1.0 + 0.1) × (18 + 8) / 44) = 3.4
      {"more than 15 days not operating", [](QX61Normal& m) { m.NotWork15 = true; },
       {{"QerrLab", "3.40"}, {"QpotrLab", "16.22"}}},
      {"no operating hours", [](QX61Normal& m) { m.PeriodWorkHours = 0.0f; },
       {{"QerrLab", "-"}, {"QpotrLab", "-"}}},
      // The rows' sum of hours that operated nothing, a float's residue
      // that prints as 0.000: no rate of heat by it.
      {"operating hours that print as none",
       [](QX61Normal& m) {
         m.PeriodWorkHours = 4.2e-6f;
         m.ReportTextBlock.DSTnarLab = QStringLiteral("0.000");
       },
       {{"QerrLab", "-"}, {"QpotrLab", "-"}}},
      // A reset period's time is the footer's two-digit text: 5 s of
      // operation prints as 0.00 there, and no rate of heat by it.
      {"operating hours that print as none in two digits",
       [](QX61Normal& m) {
         m.PeriodWorkHours = 0.0015f;
         m.ReportTextBlock.DSTnarLab = QStringLiteral("0.00");
       },
       {{"QerrLab", "-"}, {"QpotrLab", "-"}}},
      {"operating hours that print as none, caption form 0",
       [](QX61Normal& m) {
         m.PeriodWorkHours = 0.0004f;
         m.ReportTextBlock.DSTnarLab = QStringLiteral("0.024 = 0.000 час.");
       },
       {{"QerrLab", "-"}, {"QpotrLab", "-"}}},
      {"no operating time text", [](QX61Normal& m) { m.ReportTextBlock.DSTnarLab = NoValueText; },
       {{"QerrLab", "-"}, {"QpotrLab", "-"}}},
      {"metered heat failed its check",
       [](QX61Normal& m) { m.ReportTextBlock.DSQLab = ZeroText; },
       {{"QtcLab", "-"}, {"QerrLab", "0.50"}, {"QpotrLab", "-"}}},
      {"return hotter than supply: shown, not added",
       [](QX61Normal& m) { m.FooterRow.T1 = 30.0f; },
       {{"QgminLab", "-0.01"}, {"QgmaxLab", "-0.10"}, {"QpotrLab", "13.00"}}},
  };
  for (const Case& c : cases) {
    Meter m;
    base(*m.meter);
    c.change(*m.meter);
    m->BuildConsumptionTexts();
    ExpectTexts(m->ReportTextBlock, c.texts, c.label);
    EXPECT_EQ(m->ContractLoads[1], 99.0f) << c.label << ": Gut stays stored";
  }
}

}  // namespace
