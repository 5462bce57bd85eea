// Record values that are no number (NaN): "0" in their row, and the means
// of the "Итого" rows and the footer over the rows that have a value; never
// the text "NAN".

#include "common/Uses.h"
#include "meters/Qx61modifm02.h"
#include "meters/Qx61normalm02.h"
#include "meters/lines/QX613Close.h"
#include "tests/meters/ModifStatementFixture.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/meters/lines/LiquidStatementFixture.h"
#include "tests/meters/lines/QX613Archive.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

namespace {

using platform::TDateTime;
using statementtest::At;
using statementtest::Day1;

const float kNaN = std::nanf("");

// A meter whose hour 1 of `day` has p1 that is no number, hours 0 and 2 p1
// 0.6 and 0.4 MPa (every other hour with a record 0.5 MPa).
struct PressureCase {
  const char* label;
  std::function<std::unique_ptr<QX61base>(TDateTime day)> make;
};

template <class M>
std::unique_ptr<QX61base> Take(M& fixture) {
  fixture->OnProcessingStage = nullptr;
  return std::move(fixture.meter);
}

float P1Of(int hour) { return hour == 0 ? 0.6f : hour == 1 ? kNaN : hour == 2 ? 0.4f : 0.5f; }

TEST(NoNumber, AnHoursPressureIsZeroInItsRowAndLeftOutOfTheMean) {
  const PressureCase cases[] = {
      {"QX61Modif",
       [](TDateTime d) {
         statementtest::ModifMeter<QX61Modif> m;
         for (int h = 0; h <= 3; ++h)
           m.AddHour({At(d, h), 2, 70, 45, 50, 1.5f, 0},
                     {h == 0 ? 0.5f : P1Of(h - 1), 0.35f, 0, 0, 100.0f + h, 90.0f + h, 3600.0f * h, 0});
         return Take(m);
       }},
      {"QX61ModifM02",
       [](TDateTime d) {
         readingtest::Fixture<QX61ModifM02> f;
         readingtest::WriteMLine(*f.meter, d, 1, readingtest::Plain);
         for (int h = 0; h < 24; ++h) f->HourMRecords[std::size_t(h + 1)].P1 = P1Of(h);
         return Take(f);
       }},
      {"QX613Close",
       [](TDateTime d) {
         qx613test::Fixture<QX613Close> f;
         std::vector<qx613test::Rec> hours;
         for (int h = 0; h <= 2; ++h)
           hours.push_back(qx613test::Rec(qx613test::At(d, h))
                               .Pipes(10.0f + h, 9.0f + h)
                               .Temps(70.0f, 50.0f)
                               .Work(1.0f, 10.0f + h)
                               .Pressures(P1Of(h), 0.4f, 0.3f));
         f.Hourly(hours);
         return Take(f);
       }},
      {"RW58Normal",
       [](TDateTime d) {
         liquidtest::Fixture<RW58Normal> f;
         for (int h = 0; h <= 2; ++h) f.AddHour(liquidtest::NormalHour(At(d, h), 4.0f, 70, 50, 5, P1Of(h)));
         return Take(f);
       }},
      {"RW58Modif",
       [](TDateTime d) {
         liquidtest::Fixture<RW58Modif> f;
         for (int h = 0; h <= 2; ++h) {
           liquidtest::ModifValues v;
           v.p1 = P1Of(h);
           liquidtest::AddModifHour(f, At(d, h), v);
         }
         return Take(f);
       }},
  };
  const TDateTime d = Day1();
  for (const PressureCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<QX61base> m = c.make(d);
    m->ReportInProgress = true;
    m->BuildHourStatistics(d);
    m->FormatHourRow(1);
    EXPECT_EQ(m->ReportTextBlock.P1Lab.toStdString(), "0");
    m->FormatHourRow(0);
    EXPECT_EQ(m->ReportTextBlock.P1Lab.toStdString(), "0.60");
    m->FormatHourSummary();
    EXPECT_EQ(m->ReportTextBlock.ItP1Lab.toStdString(), "0.50");
  }
}

// A day whose daily record's p1 is no number: "0" in its row and in the
// protocol's kgf/cm² text, the footer's mean over the other day.
TEST(NoNumber, ADaysPressureIsZeroInItsRowAndLeftOutOfTheFootersMean) {
  const TDateTime d = Day1() + 1.0;
  statementtest::ModifMeter<QX61Modif> m;
  m.AddDaily({d - 1.0, 100, 0, 70, 45, 0, 0, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 360000, 0});
  m.AddDaily({d, 110, 0, 72, 46, 0, 0, 0}, {kNaN, 0.36f, 0, 0, 548, 436, 446400, 0});
  m.AddDaily({d + 1.0, 120, 0, 72, 46, 0, 0, 0}, {0.62f, 0.36f, 0, 0, 596, 472, 532800, 0});
  std::vector<std::string> p1, kgf;
  testsupport::RunDailyPass(*m.meter, {d, d + 1.0, 0,
                                       [&](TDateTime, const ReportTexts& x) {
                                         p1.push_back(x.P1Lab.toStdString());
                                         kgf.push_back(x.P1KgfLab.toStdString());
                                       },
                                       {},
                                       [&](const ReportTexts& x) {
                                         EXPECT_EQ(x.ItP1Lab.toStdString(), "0.62");
                                       },
                                       {}});
  EXPECT_EQ(p1, (std::vector<std::string>{"0", "0.62"}));
  EXPECT_EQ(kgf, (std::vector<std::string>{"0", "6.32"}));
}

// An hour's recorded power that is no number, or below 0 (reported): no
// heat of the hour ("0"), and none in the day's.
TEST(NoNumber, AnHoursPowerThatIsNoNumberOrNegativeGivesNoHeat) {
  const TDateTime d = Day1();
  for (const float power : {kNaN, -50.0f}) {
    SCOPED_TRACE(power);
    statementtest::Meter m;
    for (int h = 1; h <= 3; ++h) m.AddHour(At(d, h), 2.0f, 80.0f, 50.0f, h == 2 ? power : 50.0f);
    m->ReportInProgress = true;
    m->BuildHourStatistics(d);
    m->FormatHourRow(1);
    EXPECT_EQ(m->ReportTextBlock.QLab.toStdString(), "0");
    m->FormatHourRow(0);
    EXPECT_EQ(m->ReportTextBlock.QLab.toStdString(), "0.043");
    EXPECT_NEAR(m->DayRow.Heat, 2 * 0.043f, 1e-3);
  }
}

bool AnyReset(const std::vector<statementtest::Posted>& posted) {
  for (const auto& p : posted)
    if (p.text.contains(QStringLiteral("сброс"))) return true;
  return false;
}

// Mass readings that are no number (erased memory) are no readings: no
// counter reset is read into them, and the hours (the days) beside them
// have no mass ("0"), where a reset would have taken the next reading
// whole.
TEST(NoNumber, AMassReadingThatIsNoNumberIsNoReset) {
  const TDateTime d = Day1();
  statementtest::ModifMeter<QX61Modif> m;
  for (int h = 1; h <= 4; ++h) {
    const float r = h == 3 ? kNaN : 1.0f;
    m.AddHour({At(d, h), 2, 70, 45, 50, 1.5f, 0},
              {0.6f, 0.35f, 0, 0, r * (100.0f + 2 * h), r * (90.0f + 2 * h), r * 3600.0f * (100 + h), 0});
  }
  m.AddDaily({d - 1.0, 100, 2, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 500, 400, 360000, 0});
  m.AddDaily({d, 110, 2, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, kNaN, kNaN, 446400, 0});
  m.AddDaily({d + 1.0, 120, 2, 70, 45, 0, 1.5f, 0}, {0.6f, 0.35f, 0, 0, 596, 472, 532800, 0});
  m->ReportInProgress = true;
  m->BuildHourStatistics(d);
  EXPECT_FALSE(AnyReset(m.posted));
  std::vector<std::string> m1;
  for (int row = 1; row <= 3; ++row) {
    m->FormatHourRow(row);
    m1.push_back(m->ReportTextBlock.M1Lab.toStdString());
  }
  EXPECT_EQ(m1, (std::vector<std::string>{"2.00", "0", "0"}));
  m.posted.clear();
  std::vector<std::string> days;
  testsupport::RunDailyPass(*m.meter, {d, d + 1.0, 0,
                                       [&](TDateTime, const ReportTexts& x) { days.push_back(x.M1Lab.toStdString()); },
                                       {}, {}, {}});
  EXPECT_FALSE(AnyReset(m.posted));
  EXPECT_EQ(days, (std::vector<std::string>{"0", "0"}));
}

// An 'M' hour whose record before reads no number: its heat is not known
// ("0"), as its masses are, not 0.000.
template <class Meter>
void ExpectNoHeatAfterANaNReading() {
  const TDateTime d = Day1();
  readingtest::Fixture<Meter> f;
  readingtest::WriteMLine(*f.meter, d, 1, readingtest::Plain);
  f->HourMRecords[1].Heat = kNaN;  // hour 0's reading at its end
  f->HourMRecords[1].Pipe1 = kNaN;
  f->ReportInProgress = true;
  f->BuildHourStatistics(d);
  for (const auto& [hour, heat, m1] : {std::tuple{0, "0", "0"}, {1, "0", "0"}, {2, "0.060", "2.00"}}) {
    SCOPED_TRACE(hour);
    f->FormatHourRow(hour);
    EXPECT_EQ(f->ReportTextBlock.QLab.toStdString(), heat);
    EXPECT_EQ(f->ReportTextBlock.M1Lab.toStdString(), m1);
  }
}

TEST(NoNumber, AnMHourAfterAReadingThatIsNoNumberHasNoHeat) {
  {
    SCOPED_TRACE("QX61NormalM02");
    ExpectNoHeatAfterANaNReading<QX61NormalM02>();
  }
  {
    SCOPED_TRACE("QX61ModifM02");
    ExpectNoHeatAfterANaNReading<QX61ModifM02>();
  }
}

}  // namespace
