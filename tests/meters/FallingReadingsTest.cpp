// Integrator readings that go back (no reset, no roll-over) and readings
// that are no number: the hour, the day and the period have no figure of
// that counter ("0", with the message), never a negative one, and no
// balance of the pipes beside it; the third channel rolls over at its own
// limit.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61modifm401_00.h"
#include "meters/lines/QX613Close.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/meters/lines/QX613Archive.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using readingtest::ExpectTexts;
using readingtest::Fixture;
using readingtest::TrueHour;
using readingtest::WriteMLine;
using statementtest::Day1;
using platform::TDateTime;

bool AnyContains(const std::vector<QString>& texts, const char* part) {
  return std::any_of(texts.begin(), texts.end(),
                     [&](const QString& t) { return t.contains(QString::fromUtf8(part)); });
}

// ---------------------------------------------------------------- third channel

// An 'M' line meter with a third channel whose reading falls 300 t within
// hour 10 of the second day (3 t an hour otherwise): the hour and the day
// have no M3 ("0", each with its message); the day's hours and the footer
// add up the others. The period's readings went back too: no difference.
TEST(FallingReadings, ThirdChannelGoneBackInTheMLine) {
  const TDateTime first = Day1();
  const TDateTime day2 = first + 1.0;
  const auto truth = [day2](TDateTime d, int h) {
    TrueHour t;
    t.v2 = d == day2 && h == 10 ? -300.0f : 3.0f;  // the third channel's reading (+72)
    return t;
  };
  Fixture<QX61ModifM401_00> f(kModelQX61_2M);
  WriteMLine(*f.meter, first, 3, truth);
  for (std::uint32_t k = 0; k < f->DayCount.Value(); ++k) f->DayMRecords[k].M3 += 1000.0f;
  for (std::uint32_t k = 0; k < f->HourCount.Value(); ++k) f->HourMRecords[k].M3 += 1000.0f;

  f->ReportInProgress = true;
  f->BuildHourStatistics(day2);
  f->FormatHourRow(10);
  EXPECT_EQ(f->ReportTextBlock.M3Lab.toStdString(), "0");
  f->FormatHourRow(11);
  EXPECT_EQ(f->ReportTextBlock.M3Lab.toStdString(), "3.00");
  f->FormatHourSummary();
  EXPECT_EQ(f->ReportTextBlock.ItM3Lab.toStdString(), "69.0");  // 23 hours
  EXPECT_TRUE(AnyContains(f.Texts(StageFillTable),
                          "В часовую статистику за 02-03-21 10:00:00 занесена отрицательная масса "
                          "теплоносителя M3, накопленная за час: (-300.0 тонн)"));

  std::vector<std::string> m3, g3;
  testsupport::RunDailyPass(*f.meter, {first, first + 2.0, 0,
                                       [&](TDateTime, const ReportTexts& x) {
                                         m3.push_back(x.M3Lab.toStdString());
                                       },
                                       {}, {}, {}});
  EXPECT_EQ(m3, (std::vector<std::string>{"72.00", "0", "72.00"}));
  EXPECT_EQ(f->ReportTextBlock.ItM3Lab.toStdString(), "144.0");
  EXPECT_TRUE(AnyContains(f.Texts(StageFillTable),
                          "Из суточной статистики за 02-03-21 00:00:00 получена отрицательная "
                          "масса теплоносителя M3, накопленная за сутки: (-231.0 тонн)"));
  EXPECT_EQ(f->ReportTextBlock.DSM3Lab.toStdString(), "----");
}

// The same with a fall of 50 t: the day's readings still rose 19 t, yet
// the day has no M3 of its own, as its hours say.
TEST(FallingReadings, ThirdChannelHourGoneBackLeavesItsDayWithoutM3) {
  const TDateTime first = Day1();
  const TDateTime day2 = first + 1.0;
  const auto truth = [day2](TDateTime d, int h) {
    TrueHour t;
    t.v2 = d == day2 && h == 10 ? -50.0f : 3.0f;
    return t;
  };
  Fixture<QX61ModifM401_00> f(kModelQX61_2M);
  WriteMLine(*f.meter, first, 3, truth);
  std::vector<std::string> m3;
  testsupport::RunDailyPass(*f.meter, {first, first + 2.0, 0,
                                       [&](TDateTime, const ReportTexts& x) {
                                         m3.push_back(x.M3Lab.toStdString());
                                       },
                                       {}, {}, {}});
  EXPECT_EQ(m3, (std::vector<std::string>{"72.00", "0", "72.00"}));
  EXPECT_EQ(f->ReportTextBlock.ItM3Lab.toStdString(), "144.0");
  EXPECT_EQ(f->ReportTextBlock.DSM3Lab.toStdString(), "163.0");  // the readings' own difference
}

struct ThirdChannelHour {
  const char* label;
  float earlier, later;  // the third channel's readings of hours 0 and 1
  const char* row;       // hour 1's M3
  bool message;          // the hour's reading went back
};

// The QX-61/3 third channel: its roll-over at its own limit (99999.99 for
// DN 20; the pipes' DN 10 rolls over at 9999.999), a reading gone back and
// one that is no number.
TEST(FallingReadings, ThirdChannelOfTheQX613Hours) {
  const TDateTime d = qx613test::Day1();
  const ThirdChannelHour cases[] = {
      {"roll-over", 99999.84f, 0.05f, "0.20", false},
      {"gone back", 500.0f, 450.0f, "0", true},
      {"no number", 500.0f, std::nanf(""), "0", false},
      {"steady", 500.0f, 500.5f, "0.50", false},
  };
  for (const ThirdChannelHour& c : cases) {
    SCOPED_TRACE(c.label);
    qx613test::Fixture<QX613Close> f(0x28);  // make-up on the third channel
    f->HasChannel3 = 1;
    f->Channel3Off = 0;
    f->SetDn(10);
    f->SetDn3(20);
    f->Qmax3 = 2.0f;
    using qx613test::At;
    using qx613test::Rec;
    f.Hourly({Rec(At(d, 0)).Pipes(10.0f, 9.0f).Temps(70.0f, 50.0f).Heat(1.0f).Work(1.0f, 10.0f).M3(c.earlier),
              Rec(At(d, 1)).Pipes(12.0f, 10.8f).Temps(70.0f, 50.0f).Heat(1.1f).Work(1.0f, 11.0f).M3(c.later),
              Rec(At(d, 2)).Pipes(14.0f, 12.6f).Temps(70.0f, 50.0f).Heat(1.2f).Work(1.0f, 12.0f).M3(c.later)});
    f->ReportInProgress = true;
    f->BuildHourStatistics(d);
    f->FormatHourRow(1);
    EXPECT_EQ(f->ReportTextBlock.M3Lab.toStdString(), c.row);
    f->FormatHourSummary();
    EXPECT_FALSE(f->ReportTextBlock.ItM3Lab.startsWith(QLatin1Char('-')))
        << f->ReportTextBlock.ItM3Lab.toStdString();
    const auto texts = f.Texts();
    EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                          [](const std::string& t) { return t.find("теплоносителя M3") != std::string::npos; }),
              c.message);
  }
}

}  // namespace

namespace {

// ---------------------------------------------------------------- M1

// The M1 reading falls 600 t within hour 10 of the second day (2 t an hour
// otherwise, M2 1.8 t): the hour and the day have no M1 ("0", with the
// message) and no balance, which no "Итого", footer or deviation pair
// takes as a leak of their M2.
template <class Meter>
void CheckFirstPipeGoneBack(std::uint32_t model, const char* name) {
  SCOPED_TRACE(name);
  const TDateTime first = Day1();
  const TDateTime day2 = first + 1.0;
  const auto truth = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 10) t.m1 = -600.0f;
    return t;
  };
  Fixture<Meter> f(model);
  if constexpr (std::is_base_of_v<QX613Base, Meter>) f->StatusByte = 0x10;
  WriteMLine(*f.meter, first, 3, truth);

  f->ReportInProgress = true;
  f->BuildHourStatistics(day2);
  f->FormatHourRow(10);
  ExpectTexts(f->ReportTextBlock, {{"M1Lab", "0"}, {"M2Lab", "1.80"}, {"PlusDMLab", "0"}, {"MinusDMLab", "0"}});
  f->FormatHourSummary();
  // 23 hours of 2 t and 1.8 t: +0.2 t each.
  ExpectTexts(f->ReportTextBlock, {{"ItM1Lab", "46.0"}, {"ItPlusDMLab", "4.6"}, {"ItMinusDMLab", "0.0"}});
  EXPECT_TRUE(AnyContains(f.Texts(StageFillTable), "занесена отрицательная масса теплоносителя M"));

  std::vector<readingtest::Texts> rows;
  std::vector<std::pair<std::string, std::string>> got;
  testsupport::RunDailyPass(
      *f.meter, {first, first + 2.0, 0,
                 [&](TDateTime day, const ReportTexts& x) {
                   if (day != day2) return;
                   got = {{"M1Lab", x.M1Lab.toStdString()},
                          {"M2Lab", x.M2Lab.toStdString()},
                          {"PlusDMLab", x.PlusDMLab.toStdString()},
                          {"MinusDMLab", x.MinusDMLab.toStdString()}};
                 },
                 {}, {}, {}});
  EXPECT_EQ(got, (readingtest::Texts{{"M1Lab", "0"}, {"M2Lab", "43.20"}, {"PlusDMLab", "0"}, {"MinusDMLab", "0"}}));
  // The other two days' balance alone.
  ExpectTexts(f->ReportTextBlock, {{"ItM1Lab", "96.0"}, {"ItPlusDMLab", "9.6"}, {"ItMinusDMLab", "0.0"}});
  EXPECT_TRUE(AnyContains(f.Texts(StageFillTable), "отрицательная масса теплоносителя M"));
}

TEST(FallingReadings, FirstPipeGoneBackInTheMLineAndTheQX613) {
  CheckFirstPipeGoneBack<QX61ModifM02>(kModelQX61_2M, "QX61ModifM02");
  CheckFirstPipeGoneBack<QX61NormalM02>(kModelQX61_2M, "QX61NormalM02");
  CheckFirstPipeGoneBack<QX613Close>(kModelQX61_3, "QX613Close");
}

}  // namespace

#include "meters/Qx61modif06.h"
#include "meters/Qx61modif07.h"
#include "tests/meters/ModifStatementFixture.h"

namespace {

// The day's M1 not determined, in the classes whose day row takes it from
// the daily extension records (a reading gone back: QX61Modif, 07; an own
// value below 0: 06) or from the daily record's mean flow (one out of range:
// QX61Normal): "0" for it and for the balance, which the footer, of that
// day alone, does not take as a leak of its M2 (36 t).
// The day row's M1 and balance texts in a one-day daily statement of `m`.
std::vector<std::string> RowWithoutM1(QX61base& m, TDateTime d) {
  std::vector<std::string> row;
  testsupport::RunDailyPass(m, {d, d, 0,
                                [&](TDateTime, const ReportTexts& x) {
                                  row = {x.M1Lab.toStdString(), x.DMLab.toStdString(),
                                         x.PlusDMLab.toStdString(), x.MinusDMLab.toStdString()};
                                },
                                {}, {}, {}});
  return row;
}

template <class Class>
void CheckDayWithoutM1(const char* name, float extM1, float extM2) {
  SCOPED_TRACE(name);
  const TDateTime d = Day1() + 1.0;
  statementtest::ModifMeter<Class> m;
  m.AddDaily({d - 1.0, 100, 2.0f, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 360000, 0});
  m.AddDaily({d, 110, 2.0f, 72, 46, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, extM1, extM2, 446400, 0});
  EXPECT_EQ(RowWithoutM1(*m.meter, d), (std::vector<std::string>{"0", "0", "0", "0"}));
  ExpectTexts(m->ReportTextBlock, {{"ItPlusDMLab", "0.0"}, {"ItMinusDMLab", "0.0"}, {"ItDMLab", "-0.0"}});
}

TEST(FallingReadings, ADayWithoutItsM1HasNoBalance) {
  CheckDayWithoutM1<QX61Modif>("QX61Modif", 440.0f, 436.0f);
  CheckDayWithoutM1<QX61Modif06>("QX61Modif06", -60.0f, 36.0f);
  CheckDayWithoutM1<QX61Modif07>("QX61Modif07", 440.0f, 436.0f);
  SCOPED_TRACE("QX61Normal");
  const TDateTime d = Day1() + 1.0;
  statementtest::Meter m;
  m.AddDaily(d - 1.0, 100.0f);
  m.AddDaily(d, 110.0f, -2.0f);  // the supply pipe's mean flow out of range
  EXPECT_EQ(RowWithoutM1(*m.meter, d), (std::vector<std::string>{"0", "0", "0", "0"}));
  ExpectTexts(m->ReportTextBlock, {{"ItPlusDMLab", "0.0"}, {"ItMinusDMLab", "0.0"}, {"ItDMLab", "-0.0"}});
}

}  // namespace

#include "tests/meters/lines/LiquidStatementFixture.h"

namespace {

// The liquid meters' day whose volume (mass) reading went back: "0" with the
// message, not a figure of 0.00.
TEST(FallingReadings, ALiquidMetersDayWithoutItsVolume) {
  const TDateTime d = Day1() + 1.0;
  {
    SCOPED_TRACE("RW58Normal");
    liquidtest::Fixture<RW58Normal> f;
    f.AddDay(liquidtest::NormalDay(d - 1.0, 1000.0f, 100.0f));
    f.AddDay(liquidtest::NormalDay(d, 1024.0f, 80.0f, 62.0f));
    std::vector<std::string> v;
    testsupport::RunDailyPass(*f.meter, {d, d, 0,
                                         [&](TDateTime, const ReportTexts& x) {
                                           v = {x.V1Lab.toStdString(), x.V2Lab.toStdString()};
                                         },
                                         {}, {}, {}});
    EXPECT_EQ(v, (std::vector<std::string>{"0", "12.00"}));
    EXPECT_EQ(f.Containing(QStringLiteral("отрицательный объем жидкости V1")).size(), 1u);
  }
  {
    SCOPED_TRACE("RW58Modif");
    liquidtest::Fixture<RW58Modif> f;
    liquidtest::ModifValues before, today;
    before.m1 = 500.0f;
    before.v1 = 510.0f;
    today.m1 = 450.0f;
    today.v1 = 530.0f;
    before.hours = 1000.0f;
    today.hours = 1024.0f;
    liquidtest::AddModifDay(f, d - 1.0, before);
    liquidtest::AddModifDay(f, d, today);
    std::vector<std::string> v;
    testsupport::RunDailyPass(*f.meter, {d, d, 0,
                                         [&](TDateTime, const ReportTexts& x) {
                                           v = {x.M1Lab.toStdString(), x.V1Lab.toStdString()};
                                         },
                                         {}, {}, {}});
    EXPECT_EQ(v, (std::vector<std::string>{"0", "20.00"}));
  }
}

}  // namespace

namespace {

// A one-pipe meter of the modified firmware: its day without the daily
// record shows "----" for the second pipe and its balances, as its other
// days, and the protocol sends them empty; not "0".
TEST(FallingReadings, AOnePipeDayWithoutItsRecordHasNoSecondPipe) {
  const TDateTime d = Day1() + 1.0;
  const auto check = [&](auto& m, const char* name) {
    SCOPED_TRACE(name);
    m.AddDaily({d - 1.0, 100, 2.0f, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 360000, 0});
    m.AddDaily({d + 1.0, 120, 2.0f, 72, 46, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 596, 472, 532800, 0});
    std::vector<std::vector<std::string>> rows;
    testsupport::RunDailyPass(*m.meter, {d, d + 1.0, 0,
                                         [&](TDateTime, const ReportTexts& x) {
                                           rows.push_back({x.M2Lab.toStdString(), x.DMLab.toStdString(),
                                                           x.PlusDMLab.toStdString(),
                                                           x.MinusDMLab.toStdString()});
                                         },
                                         {}, {}, {}});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"----", "----", "----", "----"}));
    EXPECT_EQ(rows[1], rows[0]);
  };
  statementtest::ModifMeter<QX61Modif> modif(kModelQX61_1);
  check(modif, "QX61Modif");
  statementtest::ModifMeter<QX61Modif06> modif06(kModelQX61_1);
  check(modif06, "QX61Modif06");
  statementtest::ModifMeter<QX61Modif07> modif07(kModelQX61_1);
  check(modif07, "QX61Modif07");
  // Its volume form: the volume balance too.
  statementtest::ModifMeter<QX61Modif07> volumes(kModelQX61_1);
  volumes->ReportVolumeColumns = true;
  volumes.AddDaily({d - 1.0, 100, 2.0f, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 500, 400, 0, 0, 1000, 0});
  volumes.AddDaily({d + 1.0, 120, 2.0f, 72, 46, 0, 1.5f, 0}, {0.6f, 0.35f, 596, 472, 0, 0, 1048, 0});
  std::vector<std::vector<std::string>> rows;
  testsupport::RunDailyPass(*volumes.meter, {d, d + 1.0, 0,
                                             [&](TDateTime, const ReportTexts& x) {
                                               rows.push_back({x.PlusDVLab.toStdString(),
                                                               x.MinusDVLab.toStdString()});
                                             },
                                             {}, {}, {}});
  EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"----", "----"}, {"----", "----"}}));
}

}  // namespace
