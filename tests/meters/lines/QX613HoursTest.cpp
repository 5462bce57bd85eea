// The QX-61/3 hourly statistics of a day from the hourly 'M' records, and
// the hourly statement's row and summary texts.

#include "common/Uses.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Open.h"
#include "platform/Format.h"
#include "tests/meters/lines/QX613Archive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using namespace qx613test;

const TDateTime D = Day1();

// The hour's counter rises by `worked` from `counter` on.
Rec Hour(int hour, float pipe1, float counter, float worked = 1.0f) {
  return Rec(At(D, hour)).Pipes(pipe1, pipe1 / 2.0f).Temps(70.0f, 50.0f).Heat(pipe1 / 10.0f).Work(worked, counter);
}

TEST(QX613HourStatistics, EmptyStoreGivesTwentyFourHoursWithoutRecord) {
  Fixture<QX613Close> f;
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  EXPECT_TRUE(f->DayRow.NoRecord);
  EXPECT_FALSE(f->StatementDayIsLastDay);
  EXPECT_EQ(f->HoursAfterLastRecord, 0);
  EXPECT_EQ(f->FilledHourCount, 0);
  EXPECT_FLOAT_EQ(f->NoWorkHours, 24.0f);
  ASSERT_EQ(f.posted.size(), 24u);
  EXPECT_EQ(f.posted[0].text.toStdString(), "Отсутствуют данные часовой статистики на 01-Март-2021 00:00:00");
  EXPECT_EQ(f.posted[23].text.toStdString(), "Отсутствуют данные часовой статистики на 01-Март-2021 23:00:00");
  EXPECT_EQ(f.posted[0].note.toStdString(), "Прибор не работал или старые показания были стёрты при очистке сегмента памяти");
}

TEST(QX613HourStatistics, HoursAfterTheNewestRecordAreCounted) {
  Fixture<QX613Close> f;
  std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(1.0f, 99.0f)};
  for (int h = 0; h <= 10; ++h) records.push_back(Hour(h, 10.0f * h, 100.0f + h));
  f.Hourly(records);
  f->BuildHourStatistics(D);
  EXPECT_TRUE(f->StatementDayIsLastDay);
  EXPECT_EQ(f->HoursAfterLastRecord, 13);
  EXPECT_EQ(f->FilledHourCount, 11);
  // 11 operated hours and 13 after the archive: nothing else is missing.
  EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 11.0f);
  EXPECT_FLOAT_EQ(f->NoWorkHours, 0.0f);
  EXPECT_TRUE(f.posted.empty());  // no statement in progress: no missing-hour messages
}

// The hour after the gap keeps its own 0.2 h; the counter's rest, 0.3 h,
// is the gap's two hours', 0.15 h each.
TEST(QX613HourStatistics, AGapIsBridgedByTheRecordBeforeIt) {
  Fixture<QX613Close> f;
  // 03:00 counter 103, 06:00 counter 103.5: half an hour worked over the gap.
  f.Hourly({Hour(2, 20.0f, 102.0f), Hour(3, 30.0f, 103.0f),
            Rec(At(D, 6)).Pipes(54.0f, 27.0f).Temps(70.0f, 50.0f).Heat(5.4f).Work(0.2f, 103.5f)});
  f->BuildHourStatistics(D);
  EXPECT_TRUE(f->HourInfo[4].NoRecord);
  EXPECT_TRUE(f->HourInfo[5].NoRecord);
  const HOURINFO& h6 = f->HourInfo[6];
  ASSERT_FALSE(h6.NoRecord);
  EXPECT_FLOAT_EQ(h6.M1, 24.0f);  // the whole difference since 03:00
  EXPECT_FLOAT_EQ(h6.M2, 12.0f);
  EXPECT_NEAR(h6.Heat, 2.4f, 1e-5);
  EXPECT_NEAR(h6.ErrorSeconds, 2880.0f, 0.5f);  // (1 − 0.2 h) × 3600
  for (const int h : {4, 5}) {
    EXPECT_TRUE(f->HourInfo[h].TimeCounted) << h;
    EXPECT_NEAR(f->HourInfo[h].ErrorSeconds, 3060.0f, 0.5f) << h;  // (1 − 0.15 h) × 3600
    // Not operating for nothing the log names: category 4, as a record's.
    EXPECT_EQ(f->HourInfo[h].ErrorCodes.toStdString(), "4") << h;
  }
  EXPECT_NEAR(f->DayRow.OperatingHours, 2.5f, 1e-4);  // hours 2 and 3, and the 0.5 h since
}

// The 04:00 record is lost; the counter (near 20000 h, where its float
// reading steps by 7 s) gives the gap's hour its time. A float step short
// of the whole hour is the whole hour, with no time not operating that
// nothing explains; five minutes short stay short, with category 4.
struct GapStepCase {
  const char* name;
  float counterAfter;
  float operated;
  const char* codes;
};

void PrintTo(const GapStepCase& c, std::ostream* os) { *os << c.name; }

class QX613GapCounterStep : public ::testing::TestWithParam<GapStepCase> {};

TEST_P(QX613GapCounterStep, TheGapsHourTakesTheCounter) {
  const GapStepCase& c = GetParam();
  Fixture<QX613Close> f;
  f.Hourly({Hour(2, 20.0f, 19999.0f), Hour(3, 30.0f, 20000.0f),
            Rec(At(D, 5)).Pipes(34.0f, 17.0f).Temps(70.0f, 50.0f).Heat(3.4f).Work(1.0f, c.counterAfter)});
  f->BuildHourStatistics(D);
  const HOURINFO& gap = f->HourInfo[4];
  ASSERT_TRUE(gap.NoRecord);
  EXPECT_NEAR(1.0f - gap.ErrorSeconds / 3600.0f, c.operated, 1e-4f);
  EXPECT_EQ(gap.ErrorCodes.toStdString(), c.codes);
}

INSTANTIATE_TEST_SUITE_P(Cases, QX613GapCounterStep,
                         ::testing::Values(GapStepCase{"aFloatStepShort", 20001.998f, 1.0f, ""},
                                           GapStepCase{"fiveMinutesShort", 20001.916f, 0.916f, "4"}));

// The meter starts again at 15:00, its counters just past their roll-over:
// the counter's 1.0 h since then stands above its 0.5 before, a difference
// of half an hour; only its second heat's reading tells the restart. The
// hour keeps its record's own whole hour, as after any integrator's
// restart.
TEST(QX613HourStatistics, ASecondHeatRestartKeepsTheHoursOwnTime) {
  Fixture<QX613Close> f(0x40);  // a scheme with a second heat
  ASSERT_TRUE(f->HasSecondHeat());
  f.Hourly({Hour(14, 20.0f, 0.5f).Extra(5.0f), Hour(15, 22.0f, 1.0f).Extra(0.05f)});
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->HourInfo[15].ErrorSeconds, 0.0f, 0.5f);
  EXPECT_NEAR(f->HourInfo[15].E2, 0.05f, 1e-5);
}

// The second heat of an hour is known only from both its readings, as the
// hour's heat: after a record of no reading, or one whose second heat read
// no number, "0" (not determined), never a measured 0.00.
TEST(QX613HourStatistics, TheSecondHeatAfterNoReadingIsNotDetermined) {
  const float nan = std::nanf("");
  struct Case {
    const char* label;
    bool wholeRecordNaN;  // 14:00's every reading, else its second heat only
    float extra14;
    const char *heat15, *e2at15;
  } const cases[] = {
      {"read on", false, 5.0f, "0.200", "0.05"},
      {"second heat no number", false, nan, "0.200", "0"},
      {"record of no reading", true, nan, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f(0x40);  // a scheme with a second heat
    Rec before = Hour(14, 20.0f, 14.0f).Extra(c.extra14);
    if (c.wholeRecordNaN) before = Hour(14, nan, nan, nan).Heat(nan).Extra(nan);
    f.Hourly({Hour(13, 18.0f, 13.0f).Extra(4.95f), before, Hour(15, 22.0f, 15.0f).Extra(5.05f)});
    f->BuildHourStatistics(D);
    f->FormatHourRow(15);
    EXPECT_EQ(f->ReportTextBlock.QLab.toStdString(), c.heat15);
    EXPECT_EQ(f->ReportTextBlock.E2Lab.toStdString(), c.e2at15);
  }
}

// ... so does an open system's whose source volume started again (its
// extra integrator), the counter's difference reading half an hour.
TEST(QX613HourStatistics, ASourceVolumeRestartKeepsTheHoursOwnTime) {
  Fixture<QX613Open> f(0x26);  // scheme 1: the source volume
  ASSERT_TRUE(f->IsOpenSourceScheme());
  f.Hourly({Hour(14, 20.0f, 0.5f).Extra(50.0f), Hour(15, 22.0f, 1.0f).Extra(0.05f)});
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->HourInfo[15].ErrorSeconds, 0.0f, 0.5f);
  EXPECT_NEAR(f->HourInfo[15].M4, 0.05f, 1e-5);
}

// A gap's hour whose time the counter gives carries the categories of the
// errors the log holds in it (flow below Qmin 04:10-04:50: 1), the other
// one 4.
TEST(QX613HourStatistics, AGapsHoursCarryTheLogsErrorCategories) {
  Fixture<QX613Close> f;
  f.Hourly({Hour(2, 20.0f, 102.0f), Hour(3, 30.0f, 103.0f),
            Rec(At(D, 6)).Pipes(54.0f, 27.0f).Temps(70.0f, 50.0f).Heat(5.4f).Work(0.2f, 103.5f)});
  ASSERT_TRUE(f->AddEvent({At(D, 4) + (10.0 / 60.0) / 24.0, 0x12u}));
  ASSERT_TRUE(f->AddEvent({At(D, 4) + (50.0 / 60.0) / 24.0, 0x12u | EventRecord::kEndMark}));
  f->BuildHourStatistics(D);
  EXPECT_EQ(f->HourInfo[4].ErrorCodes.toStdString(), "1");
  EXPECT_EQ(f->HourInfo[5].ErrorCodes.toStdString(), "4");
}

// A day whose hours end at 14:00 while its daily record goes on: its other
// hours share the rest of the record's 20 h (0.6 h each), and the record's
// 4 h below Qmin that no hour holds are the day's, in those hours.
TEST(QX613HourStatistics, HoursAfterTheRingTakeTheDailyRecordsFlowErrors) {
  Fixture<QX613Close> f;
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Work(1.0f, 1000.0f)};
  for (int h = 0; h < 14; ++h) hours.push_back(Hour(h, 10.0f * h, 1001.0f + h));
  f.Hourly(hours);
  f.Daily({Rec(D - 1.0).Work(1000.0f, 24.0f), Rec(D).Work(1020.0f, 20.0f).Errors(0.0f, 4.0f, 0.0f)});
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->DayRow.OperatingHours, 20.0f, 1e-4);
  EXPECT_FLOAT_EQ(f->TminHours, 4.0f);
  EXPECT_EQ(f->HourInfo[13].ErrorCodes.toStdString(), "");
  EXPECT_EQ(f->HourInfo[20].ErrorCodes.toStdString(), "1");
}

// The hours end at 09:00, the mains off from 09:10 until the next day with
// no record meanwhile; the daily record's 0.5 h below Qmin that neither the
// hours nor the log hold fits only in 09:00-09:10: that hour names it
// beside the mains' 4, as the summary's Tmin says.
TEST(QX613HourStatistics, AMissingHourOfTheLogNamesTheRecordsRestOfFlowErrors) {
  const auto run = [&](auto& f) {
    std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Work(1.0f, 1000.0f)};
    for (int h = 0; h < 9; ++h) hours.push_back(Hour(h, 10.0f * float(h + 1), 1001.0f + float(h)));
    hours.push_back(Rec(At(D + 1.0, 2)).Pipes(100.0f, 50.0f).Temps(70.0f, 50.0f).Heat(10.0f).Work(0.333f, 1009.5f));
    f.Hourly(hours);
    f.Daily({Rec(D - 1.0).Work(1000.0f, 24.0f), Rec(D).Work(1009.0f, 9.0f).Errors(0.0f, 0.5f, 0.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 9) + (10.0 / 60.0) / 24.0, 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D + 1.0, 1) + (40.0 / 60.0) / 24.0, 0x01u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    EXPECT_GT(f->TminHours, 0.1f);
    EXPECT_EQ(f->HourInfo[9].ErrorCodes.toStdString(), "1,4");
    EXPECT_EQ(f->HourInfo[10].ErrorCodes.toStdString(), "4");
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// Below Qmin 07:00-19:00 and dT below dTmin 03:00-08:00, the hour both
// share counted once in its record (0.5 h each), each kind whole in the
// daily record (12 h and 5 h); the meter operates the other 8 h, its
// counter started again at 12:00. Without the records of 10:00 and of an
// hour that operated, the record's rest of flow errors goes into the
// missing hours, less the hour the counter ran across the gap: the line
// adds up to 24 h, not 25.
TEST(QX613HourStatistics, TheRecordsRestOfFlowErrorsLeavesMissingHoursTheirOperatingTime) {
  for (const int operatedHour : {1, 21}) {
    SCOPED_TRACE(operatedHour);
    Fixture<QX613Open> f;
    std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(0.0f, 0.0f).Temps(70.0f, 50.0f).Work(1.0f, 1000.0f)};
    float counter = 1000.0f, pipe1 = 0.0f;
    for (int h = 0; h < 24; ++h) {
      const bool operating = h < 3 || h >= 19;
      const float tmin = h == 7 ? 0.5f : h > 7 && h < 19 ? 1.0f : 0.0f;
      const float tdt = h == 7 ? 0.5f : h >= 3 && h < 7 ? 1.0f : 0.0f;
      const float worked = operating ? 1.0f : 0.0f;
      if (h == 12) counter = 0.0f;
      counter += worked;
      pipe1 += 10.0f * worked;
      if (h == 10 || h == operatedHour) continue;
      hours.push_back(Hour(h, pipe1, counter, worked).Errors(0.0f, tmin, tdt));
    }
    f.Hourly(hours);
    f.Daily({Rec(D - 1.0).Pipes(0.0f, 0.0f).Temps(70.0f, 50.0f).Work(1000.0f, 24.0f),
             Rec(D).Pipes(80.0f, 40.0f).Temps(70.0f, 50.0f).Work(counter, 8.0f).Errors(0.0f, 12.0f, 5.0f)});
    f->BuildHourStatistics(D);
    EXPECT_NEAR(f->DayRow.OperatingHours, 8.0f, 1e-3);
    EXPECT_NEAR(f->TminHours + f->TmaxHours + f->TdtHours, 16.0f, 1e-3);
    EXPECT_NEAR(f->NoWorkHours, 0.0f, 1e-3);
  }
}

// The clock set back into the hour 18:00 stamps it twice; the counter
// passes its limit (99999.99) within the hour lived twice: the hour after
// reads 2 h since the first record of the repeated stamp, a roll-over, no
// restart. One that reads 3 h more is none.
TEST(QX613HourStatistics, ARollOverAcrossTheHourLivedTwiceIsNoRestart) {
  struct Case {
    float after;  // the counter at 19:00
    bool restart;
  };
  for (const Case c : {Case{1.79f, false}, Case{2.79f, true}}) {
    SCOPED_TRACE(c.after);
    Fixture<QX613Open> f;
    f.Hourly({Hour(17, 10.0f, 99998.79f), Hour(18, 12.0f, 99999.79f), Hour(18, 14.0f, 0.79f),
              Hour(19, 16.0f, c.after)});
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    bool told = false;
    for (const std::string& text : f.Texts())
      told = told || text.find("сброс индикатора времени наработки") != std::string::npos;
    EXPECT_EQ(told, c.restart);
  }
}

// So do the masses: M1 passes its limit within the hour lived twice, 4.5 t
// since the first record of the repeated stamp, beyond what an hour at
// Qmax (3 t/h) adds but within two: a roll-over, no restart (which would
// leave the hour 0.5 t). One beyond two hours at Qmax restarted.
TEST(QX613HourStatistics, AMassRollOverAcrossTheHourLivedTwiceIsNoRestart) {
  struct Case {
    float before;  // M1 at the first 18:00 record
    float m1;      // the day's M1: 3 t to 18:00, then the hour after
    bool restart;
  };
  for (const Case c : {Case{99996.0f, 3.0f + 4.5f, false}, Case{99993.0f, 3.0f + 0.5f, true}}) {
    SCOPED_TRACE(c.before);
    Fixture<QX613Open> f;
    f->VolumeLimit = 100000.0f;
    f->QmaxPerHour = 3.0f;
    const auto hour = [](int h, float pipe1, float pipe2, float heat, float counter) {
      return Rec(At(D, h)).Pipes(pipe1, pipe2).Temps(70.0f, 50.0f).Heat(heat).Work(1.0f, counter);
    };
    f.Hourly({hour(17, c.before - 3.0f, 500.0f, 10.0f, 1000.0f),
              hour(18, c.before, 501.0f, 11.0f, 1001.0f), hour(18, 99999.0f, 502.0f, 11.5f, 1002.0f),
              hour(19, 0.5f, 503.0f, 12.0f, 1003.0f)});
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    bool told = false;
    for (const std::string& text : f.Texts())
      told = told || text.find("массы теплоносителя для первого") != std::string::npos;
    EXPECT_EQ(told, c.restart);
    EXPECT_NEAR(f->DayRow.M1, c.m1, 1e-3);
  }
}

// A NaN counter reading is none: the hours it ends and begins take the time
// their error statistics leave (a fault 02:00-02:30 in hour 2), where hour
// 2's record keeps no time of its own either.
TEST(QX613HourStatistics, ANaNCounterReadingTakesTheErrorStatisticsTime) {
  Fixture<QX613Close> f;
  f.Hourly({Hour(0, 0.0f, 10.0f), Hour(1, 10.0f, 11.0f), Hour(2, 20.0f, std::nanf("")),
            Hour(3, 30.0f, 13.0f)});
  f->HourMRecords[2].Time32 = std::nanf("");
  ASSERT_TRUE(f->AddEvent({At(D, 2), 0x08u}));
  ASSERT_TRUE(f->AddEvent({At(D, 2) + 0.5 / 24.0, 0x08u | EventRecord::kEndMark}));
  f->BuildHourStatistics(D);
  EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 3.5f);
  EXPECT_FLOAT_EQ(f->DayRow.ErrorHours, 0.5f);
  f->FormatHourRow(2);
  EXPECT_EQ(f->ReportTextBlock.HourTimeLab.toStdString(), "0.500");
  // Beside the error statistics' time, their category (code 8: 4).
  EXPECT_EQ(f->ReportTextBlock.ErrLab.toStdString(), "4");
  f->FormatHourRow(3);
  EXPECT_EQ(f->ReportTextBlock.HourTimeLab.toStdString(), "1.000");
}

// The meter restarted at 03:00 (counter and integrators, 0.5 h since),
// its counter's daily reading since then above the day before's: the last
// hour's record is no number at all. The daily readings give no time of
// the day across that restart; the hour takes the time its error
// statistics leave (none: all of it), as the day's row counts it.
template <class Meter>
void NaNLastHourAfterARestart(const char* name) {
  SCOPED_TRACE(name);
  Fixture<Meter> f;
  std::vector<Rec> hours{Hour(-1, 0.0f, 16.5f)};
  for (int h = 0; h < 3; ++h) hours.push_back(Hour(h, 10.0f * (h + 1), 17.5f + float(h)));
  for (int h = 3; h < 23; ++h) hours.push_back(Hour(h, 10.0f * float(h - 2), 0.5f + float(h - 3), h == 3 ? 0.5f : 1.0f));
  const float nan = std::nanf("");
  hours.push_back(Hour(23, nan, nan, nan).Temps(nan, nan, nan).Errors(nan, nan, nan));
  f.Hourly(hours);
  f.Daily({Rec(D - 1.0).Work(16.5f, 24.0f), Rec(D).Work(20.5f, 20.5f)});
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->DayRow.OperatingHours, 23.5f, 1e-3);
  f->FormatHourRow(23);
  EXPECT_EQ(f->ReportTextBlock.HourTimeLab.toStdString(), "1.000");
  EXPECT_EQ(f->ReportTextBlock.ErrLab.toStdString(), "");
}

TEST(QX613HourStatistics, ANaNHourAfterARestartTakesTheErrorStatisticsTime) {
  NaNLastHourAfterARestart<QX613Open>("QX613Open");
  NaNLastHourAfterARestart<QX613Close>("QX613Close");
}

struct OneChannelCase {
  float m1;
  float t2;
};

class QX613OneChannelReturn : public ::testing::TestWithParam<OneChannelCase> {};

TEST_P(QX613OneChannelReturn, TakesTheReturnTemperatureFromTheMass) {
  Fixture<QX613Close> f(0x68);  // one channel
  f->QmaxPerHour = 50.0f;  // so that 50 t is an hour's
  f.Hourly({Rec(At(D, 0)).Pipes(100.0f, 0.0f).Temps(70.0f, 0.0f).Work(1.0f, 10.0f),
            Rec(At(D, 1)).Pipes(100.0f + GetParam().m1, 0.0f).Temps(70.0f, 0.0f).Work(1.0f, 11.0f)});
  f->BuildHourStatistics(D);
  EXPECT_FLOAT_EQ(f->HourInfo[1].M1, GetParam().m1);
  EXPECT_FLOAT_EQ(f->HourInfo[1].T2, GetParam().t2);
  // None below 0 (0: none found), and no heat above the cold water of it.
  EXPECT_EQ(f->HourInfo[1].T2Valid, GetParam().t2 > 0.0f);
  EXPECT_GE(f->HourInfo[1].Q2, 0.0f);
}

// The clock set back at 06:00 to 05:00: two records stamped 05:00, and the
// row of 06:00 takes its counter's difference against the first of them,
// which spans the second run of 05:00 as well. The log, stamped by the
// clock as set, stops the work mode from `stopFrom` to 07:00: the row of
// 06:00 operates no more than the stop leaves of it, whatever the second
// run ran; the repeated row keeps its first run's whole hour, and the day
// leaves out of it no more of the stop than that row shows. So too where
// every counter started again at the step (`restart`): the row of 06:00
// reads what they ran since, the second run's part with it. Above Qmax
// the rest of 06:00 (`tmax`, the counter running on through it), the row
// operates none of the hour: the stop and the flow error take it whole.
TEST(QX613HourStatistics, TheHourAfterOneStampedTwiceOperatesNoMoreThanItsStopsLeave) {
  struct Case {
    const char* what;
    double stopFrom;         // hours after midnight, by the clock as set
    float secondRun;         // what the counter ran in the second run of 05:00
    float sixOClock;         // and in the hour 06:00
    float errorSeconds;      // the row of 06:00's time not operating
    float dayStopped;        // the hours the day's rows leave to the stop
    bool restart = false;    // every counter started again at the step
    float tmax = 0.0f;       // the record of 06:00's hours above Qmax
  };
  const Case cases[] = {
      {"stopped within the second run", 5.0 + 52.0 / 60.0, 52.0f / 60.0f, 0.0f, 3600.0f, 1.0f},
      {"stopped within the hour after", 6.5, 1.0f, 0.5f, 1800.0f, 0.5f},
      {"restarted at the step, stopped within the second run", 5.0 + 44.0 / 60.0, 44.0f / 60.0f, 0.0f,
       3600.0f, 1.0f, true},
      {"restarted at the step, stopped within the hour after", 6.5, 1.0f, 0.5f, 1800.0f, 0.5f, true},
      {"stopped within the hour after, above Qmax the rest of it", 6.75, 1.0f, 0.75f, 3600.0f, 0.25f, false,
       0.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnClosedAndOpen([&](auto& f) {
      std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(1.0f, 99.0f)};
      float counter = 100.0f;
      int n = 0;
      for (int h = 0; h <= 23; ++h) {
        const float worked = h == 6 ? c.sixOClock : 1.0f;
        if (h == 6) {
          if (c.restart) counter = 0.0f, n = 0;
          counter += c.secondRun;
          records.push_back(Hour(5, 10.0f * float(++n), counter, c.secondRun));
        }
        counter += worked;
        records.push_back(Hour(h, 10.0f * float(++n), counter, worked).Errors(h == 6 ? c.tmax : 0.0f, 0.0f, 0.0f));
      }
      f.Hourly(records);
      ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u}));
      ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u | EventRecord::kEndMark}));
      ASSERT_TRUE(f->AddEvent({D + c.stopFrom / 24.0, 0x02u}));
      ASSERT_TRUE(f->AddEvent({At(D, 7), 0x02u | EventRecord::kEndMark}));
      f->BuildHourStatistics(D);
      EXPECT_NEAR(f->HourInfo[5].ErrorSeconds, 0.0f, 1.0f);
      EXPECT_NEAR(f->HourInfo[6].ErrorSeconds, c.errorSeconds, 1.0f);
      EXPECT_NEAR(f->DayStoppedHours, c.dayStopped, 1e-3f);
    });
  }
}

// The clock set back at 06:00 to 05:00 after a day the meter stood until
// 05:45: the second run's time is beyond the rows. Where every counter
// started again at the step (`restart`), the second run's reading stands
// above the first run's 0.25 h, so no reading falls: the hour 06:00 still
// reads what the counter ran since the step, not since the first run.
// From a counter that stood high (`from`) the reading falls at 06:00: the
// restart that reading tells still leaves the second run beyond the rows.
TEST(QX613HourStatistics, ACounterRestartedAtTheStepLeavesTheSecondRunBeyondTheRows) {
  struct Case {
    const char* what;
    float secondRun;     // what the counter ran in the second run of 05:00
    bool restart;        // every counter started again at the step
    float from = 0.0f;   // the counter's reading at the day's start
  };
  const Case cases[] = {
      {"restarted at the step, a whole second run", 1.0f, true},
      {"restarted at the step, half a second run", 0.5f, true},
      {"ran on through the step", 1.0f, false},
      {"restarted at the step from a high reading, a whole second run", 1.0f, true, 100.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnClosedAndOpen([&](auto& f) {
      std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(0.0f, c.from)};
      float counter = c.from, pipe1 = 0.0f;
      for (int h = 0; h <= 23; ++h) {
        const float worked = h < 5 ? 0.0f : h == 5 ? 0.25f : 1.0f;
        if (h == 6) {
          if (c.restart) counter = 0.0f;
          counter += c.secondRun;
          pipe1 += 2.0f;
          records.push_back(Hour(5, pipe1, counter, c.secondRun));
        }
        counter += worked;
        pipe1 += 2.0f * worked;
        records.push_back(Hour(h, pipe1, counter, worked));
      }
      f.Hourly(records);
      ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u}));
      ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u | EventRecord::kEndMark}));
      f->BuildHourStatistics(D);
      EXPECT_NEAR(f->HourInfo[5].ErrorSeconds, 2700.0f, 1.0f);
      EXPECT_NEAR(f->HourInfo[6].ErrorSeconds, 0.0f, 1.0f);
      EXPECT_NEAR(f->HoursBeyondRows, c.secondRun, 1e-3f);
    });
  }
}

// dT below its minimum since two days before, the counter running on
// through it, every counter started again at 17:00, the mains off from
// 19:12 until 04:04 the next day with no record meanwhile. The day's
// record's counter went back, so its time says nothing of the hours after
// 19:00; the log holds them to dT and the mains, and the record's rest of
// dT (0.2 h) is theirs whole, whatever the counter ran across the gap.
TEST(QX613HourStatistics, MissingHoursTheLogStopsTakeTheRecordsRestOfFlowErrorsWhole) {
  Fixture<QX613Open> f;
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Work(1.0f, 99.0f).Errors(0.0f, 0.0f, 1.0f)};
  for (int h = 0; h <= 18; ++h) {
    const float counter = h < 17 ? 100.0f + float(h) : float(h - 16);
    const float pipe1 = h < 17 ? 1000.0f + 3.0f * float(h) : 3.0f * float(h - 16);
    hours.push_back(Hour(h, pipe1, counter).Errors(0.0f, 0.0f, 1.0f));
  }
  hours.push_back(Rec(At(D + 1.0, 4)).Pipes(9.0f, 4.5f).Temps(70.0f, 50.0f).Heat(0.9f).Work(0.9333f, 3.1333f).Errors(0.0f, 0.0f, 0.9333f));
  f.Hourly(hours);
  f.Daily({Rec(D - 1.0).Pipes(990.0f, 495.0f).Heat(99.0f).Temps(70.0f, 50.0f).Work(99.0f, 24.0f).Errors(0.0f, 0.0f, 24.0f),
           Rec(D).Pipes(6.6f, 3.3f).Heat(0.66f).Temps(70.0f, 50.0f).Work(2.2f, 19.2f).Errors(0.0f, 0.0f, 19.2f)});
  ASSERT_TRUE(f->AddEvent({D - 2.0 + (1.0 + 55.0 / 60.0) / 24.0, 0x10u}));
  ASSERT_TRUE(f->AddEvent({D + (19.0 + 12.0 / 60.0) / 24.0, 0x01u}));
  ASSERT_TRUE(f->AddEvent({D + 1.0 + (4.0 + 4.0 / 60.0) / 24.0, 0x01u | EventRecord::kEndMark}));
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->TdtHours, 19.2f, 1e-3f);
  EXPECT_NEAR(f->NoWorkHours, 4.8f, 1e-3f);
  EXPECT_NEAR(f->DayRow.OperatingHours, 0.0f, 1e-3f);
}

// The clock set back at 06:00 to 05:00, the mains off from `stopFrom` by
// the clock as set, no record written while off: the one record stamped
// 05:00 is the first run's whole hour, and the stop within 05:00-06:00 by
// the clock is the second run's. The day leaves out of that hour no more
// than its row shows, as where the second run left its record.
TEST(QX613HourStatistics, AnHourLivedTwiceWithOneRecordKeepsItsRowsTime) {
  struct Case {
    const char* what;
    double stopFrom;   // hours after midnight, by the clock as set
    bool correction;   // the log holds the clock's correction at 05:00
    float dayStopped;  // the hours the day's rows leave to the stop
  };
  const Case cases[] = {
      {"second run stopped at 05:42", 5.7, true, 0.0f},
      {"second run stopped at 05:12", 5.2, true, 0.0f},
      {"no clock correction: the stop is the hour's own", 5.7, false, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = [&](auto& f) {
      std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(1.0f, 99.0f)};
      for (int h = 0; h <= 5; ++h) records.push_back(Hour(h, 10.0f * float(h + 1), 100.0f + float(h) + 1.0f));
      // The mains came back the next day: its first record.
      records.push_back(Rec(At(D + 1.0, 3)).Work(0.5f, 106.9f));
      f.Hourly(records);
      if (c.correction) {
        ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u}));
        ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u | EventRecord::kEndMark}));
      }
      ASSERT_TRUE(f->AddEvent({D + c.stopFrom / 24.0, 0x01u}));
      ASSERT_TRUE(f->AddEvent({At(D + 1.0, 3) + 0.5 / 24.0, 0x01u | EventRecord::kEndMark}));
      f->BuildHourStatistics(D);
      EXPECT_NEAR(f->HourInfo[5].ErrorSeconds, 0.0f, 1.0f);
      // 18 hours without their record, stopped whole, and the part of 05:00
      // the rows leave.
      EXPECT_NEAR(f->DayStoppedHours, 18.0f + c.dayStopped, 1e-3f);
    };
    Fixture<QX613Open> open;
    run(open);
    Fixture<QX613Close> close;
    run(close);
  }
}

// The clock set back at 06:00 to 05:00, the mains off from 05:42 of the
// second run to 06:54, no record written while off: 05:00 has the first
// run's record only, and the counter's difference to 07:00 spans the
// second run's 0.7 h too. The row of 06:00 operates no more than the stop
// leaves it; the second run is beyond the rows.
TEST(QX613HourStatistics, TheHourAfterAnUnrecordedSecondRunOperatesNoMoreThanItsStopLeaves) {
  OnClosedAndOpen([&](auto& f) {
    std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(1.0f, 99.0f)};
    for (int h = 0; h <= 5; ++h) records.push_back(Hour(h, 10.0f * float(h + 1), 100.0f + float(h) + 1.0f));
    records.push_back(Hour(6, 70.0f, 106.8f, 0.1f));
    for (int h = 7; h <= 23; ++h) records.push_back(Hour(h, 10.0f * float(h + 1), 106.8f + float(h - 6)));
    f.Hourly(records);
    ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({D + 5.7 / 24.0, 0x01u}));
    ASSERT_TRUE(f->AddEvent({D + 6.9 / 24.0, 0x01u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    EXPECT_NEAR(f->HourInfo[6].ErrorSeconds, 0.9f * 3600.0f, 1.0f);
    EXPECT_NEAR(f->DayRow.OperatingHours, 23.1f, 1e-3f);
  });
}

// The clock set back at 06:00 to 05:00, the work mode left at 03:30 and
// back at 05:15 by the clock as set (in the second run of 05:00): the row
// of 05:00 is the first run, which the stop took whole, though by the clock
// the stop ends a quarter into the hour. The day leaves that hour out
// whole, the second run's quarter being no row's.
TEST(QX613HourStatistics, AStopOpenAcrossTheClocksCorrectionTakesTheFirstRunWhole) {
  const auto run = [&](auto& f) {
    std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(1.0f, 99.0f)};
    float counter = 100.0f;
    int n = 0;
    for (int h = 0; h <= 23; ++h) {
      if (h == 6) {
        counter += 0.75f;
        records.push_back(Hour(5, 10.0f * float(++n), counter, 0.75f));
      }
      const float worked = h == 3 ? 0.5f : h == 4 || h == 5 ? 0.0f : 1.0f;
      counter += worked;
      records.push_back(Hour(h, 10.0f * float(++n), counter, worked));
    }
    f.Hourly(records);
    ASSERT_TRUE(f->AddEvent({At(D, 3) + 0.5 / 24.0, 0x02u}));
    ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 5), 0x09u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 5) + 0.25 / 24.0, 0x02u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    EXPECT_NEAR(f->HourInfo[5].ErrorSeconds, 3600.0f, 1.0f);
    EXPECT_NEAR(f->HourInfo[6].ErrorSeconds, 0.0f, 1.0f);
    // 03:30-05:00 and the first run of 05:00, not 03:30-05:15.
    EXPECT_NEAR(f->DayStoppedHours, 2.5f, 1e-3f);
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// D has its daily record but no hourly one: the hourly records around it
// stand days apart, their counter 70 h over the 78 hours between. The
// mains off until 03:18, the clock set back at 04:00 (the correction
// logged): D's counter rolled over 21.7 h, the hour lived twice beyond the
// 20.7 h the mains left, as its row reads it. The missing hours take D's
// own time, not the share of the counter across the gap: 03:00-04:00 the
// 0.7 h after the mains came back, the later hours whole.
TEST(QX613HourStatistics, MissingHoursOfADayWithItsRecordTakeItsTimeBesideAClockStep) {
  const auto run = [](auto& f) {
    f.Hourly({Rec(At(D - 1.0, 23)).Work(1.0f, 99980.0f), Rec(At(D + 3.0, 5)).Work(1.0f, 50.0f)});
    f.Daily({Rec(D - 1.0).Work(99980.0f, 24.0f), Rec(D).Work(1.7f, 20.7f)});
    ASSERT_TRUE(f->AddEvent({At(D - 1.0, 23) + 0.5 / 24.0, 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D, 3) + 0.3 / 24.0, 0x01u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 4), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 4), 0x09u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    EXPECT_NEAR(f->DayRow.OperatingHours, 20.7f, 1e-3f);
    EXPECT_NEAR(f->HourInfo[2].ErrorSeconds, 3600.0f, 1.0f);
    EXPECT_NEAR(f->HourInfo[3].ErrorSeconds, 1080.0f, 1.0f);
    for (int h = 4; h < 24; ++h) EXPECT_NEAR(f->HourInfo[h].ErrorSeconds, 0.0f, 1.0f) << h;
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// D has its daily records but no hourly one; the clock set back at 08:00
// (the correction logged), so D lasted 25 h, below Qmin by the log from
// `from` on. The record keeps more than 24 h of the flow error: all but the
// hour lived twice are the rows'. Through the whole day, the counter
// running on through it, D operates none of its hours (not the 24 h a day
// of 24 would); from 00:28, the counter standing through it, the 0.467 h
// before, in its first hour (not none).
TEST(QX613HourStatistics, AFlowErrorThroughADayTheClockLengthenedLeavesItsRowsTheRest) {
  struct Case {
    const char* what;
    double from;       // hours after D's midnight (negative: the day before)
    float counter;     // what D's counter ran
    float tmin;        // the record's hours below Qmin
    float firstHour;   // the operating time of D's first hour
  };
  const Case cases[] = {
      {"through the whole day", -20.0, 25.0f, 25.0f, 0.0f},
      {"from 00:28", 28.0 / 60.0, 28.0f / 60.0f, 25.0f - 28.0f / 60.0f, 28.0f / 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    OnClosedAndOpen([&](auto& f) {
      f.Daily({Rec(D - 1.0).Work(1000.0f, 24.0f), Rec(D).Work(1000.0f + c.counter, c.counter).Errors(0.0f, c.tmin, 0.0f)});
      ASSERT_TRUE(f->AddEvent({D + c.from / 24.0, 0x0Cu}));
      ASSERT_TRUE(f->AddEvent({At(D, 8), 0x09u}));
      ASSERT_TRUE(f->AddEvent({At(D, 8), 0x09u | EventRecord::kEndMark}));
      f->BuildHourStatistics(D);
      EXPECT_NEAR(f->DayRow.OperatingHours, c.firstHour, 1e-3f);
      EXPECT_NEAR(f->HourInfo[0].ErrorSeconds, (1.0f - c.firstHour) * 3600.0f, 1.0f);
      for (int h = 1; h < 24; ++h) EXPECT_NEAR(f->HourInfo[h].ErrorSeconds, 3600.0f, 1.0f) << h;
    });
  }
}

// D has its daily records but no hourly one: 22.35 h by its counter, below
// Qmin from 22:21 on (1.65 h) and above Qmax 23:00-23:01 by an unopened
// close, the record's 1.667 h of flow errors overlapping by that minute.
// The hours count it once, as the day row does: 22:00 keeps its 21
// minutes and the day its 22.35 h.
TEST(QX613HourStatistics, MissingHoursCountOverlappingFlowErrorsOfTheRecordOnce) {
  const auto run = [](auto& f) {
    f.Daily({Rec(D - 1.0).Work(1000.0f, 24.0f),
             Rec(D).Work(1022.35f, 22.35f).Errors(1.0f / 60.0f, 1.65f, 0.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 22) + (21.0 / 60.0) / 24.0, 0x12u}));
    ASSERT_TRUE(f->AddEvent({At(D, 23) + (1.0 / 60.0) / 24.0, 0x11u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D + 1.0, 5) + (14.0 / 60.0) / 24.0, 0x12u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    EXPECT_NEAR(f->DayRow.OperatingHours, 22.35f, 1e-3f);
    EXPECT_NEAR(f->HourInfo[22].ErrorSeconds, 39.0f * 60.0f, 1.0f);
    EXPECT_NEAR(f->HourInfo[23].ErrorSeconds, 3600.0f, 1.0f);
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// Hour 19's record without its operating time: above Qmax from 19:01 to
// 20:01 and below Qmin from 19:21 on, its record holding each kind's own
// minutes (59 and 39). The log has it operate 19:00-19:01: its flow errors
// count once within the 59 minutes left, so that the day's times add up.
TEST(QX613HourStatistics, AnHourWithoutItsTimeCountsOverlappingFlowErrorsOnceBesideItsLoggedMinute) {
  const auto run = [](auto& f) {
    const float nan = std::nanf("");
    std::vector<Rec> hours;
    for (int h = 0; h < 19; ++h) hours.push_back(Hour(h, 10.0f * float(h + 1), 10.0f + float(h)));
    hours.push_back(Hour(19, 200.0f, nan, nan).Errors(59.0f / 60.0f, 39.0f / 60.0f, 0.0f));
    for (int h = 20; h < 24; ++h)
      hours.push_back(Hour(h, 200.0f, 29.0f + 1.0f / 60.0f, 0.0f).Errors(h == 20 ? 1.0f / 60.0f : 0.0f, 1.0f, 0.0f));
    f.Hourly(hours);
    ASSERT_TRUE(f->AddEvent({At(D, 19) + (1.0 / 60.0) / 24.0, 0x11u}));
    ASSERT_TRUE(f->AddEvent({At(D, 19) + (21.0 / 60.0) / 24.0, 0x12u}));
    ASSERT_TRUE(f->AddEvent({At(D, 20) + (1.0 / 60.0) / 24.0, 0x11u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    f->FormatHourRow(19);
    EXPECT_EQ(f->ReportTextBlock.HourTimeLab.toStdString(), "0.017");
    EXPECT_NEAR(f->TmaxHours + f->TminHours + f->TdtHours, 5.0f - 1.0f / 60.0f, 1e-3f);
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// The clock set back an hour at the end of `lived` (05:00, or midnight's
// first hour): two records stamped with it, every record's operating time
// no reading, so that each hour takes what the log or the day's records
// give. Q>Qmax from half an hour before it to 15 minutes into it by the
// clock as set (the correction logged at its start): the first run, the
// one its row shows, ran above Qmax whole, and no time the day's records
// share out is its. Without daily records the log's times stand; with a
// counter of 20 h against the log's the day's time is shared over the
// other hours.
TEST(QX613HourStatistics, TheFirstRunOfAnHourLivedTwiceOperatesNoLongerThanItsLogLeaves) {
  struct Case {
    const char* what;
    int lived;
    bool dailyRecords;
    float otherHour;  // the operating hours of an hour the log leaves whole
    float day;        // the rows' operating hours
  };
  const Case cases[] = {
      {"the log's times", 5, false, 1.0f, 22.5f},
      {"the day's records' time shared out", 5, true, 20.0f / 23.0f, 20.0f},
      {"the day's first hour, the log's times", 0, false, 1.0f, 23.0f},
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto run = [&](auto& f) {
      std::vector<Rec> records{Rec(At(D - 1.0, 23)).Work(nan, nan)};
      for (int h = 0; h <= 23; ++h) {
        records.push_back(Hour(h, 10.0f * float(h + 1), nan, nan));
        if (h == c.lived) records.push_back(Hour(h, 10.0f * float(h + 1) + 5.0f, nan, nan));
      }
      f.Hourly(records);
      if (c.dailyRecords) f.Daily({Rec(D - 1.0).Work(1000.0f, 24.0f), Rec(D).Work(1020.0f, 20.0f)});
      ASSERT_TRUE(f->AddEvent({At(D, c.lived) - 0.5 / 24.0, 0x11u}));
      ASSERT_TRUE(f->AddEvent({At(D, c.lived), 0x09u}));
      ASSERT_TRUE(f->AddEvent({At(D, c.lived), 0x09u | EventRecord::kEndMark}));
      ASSERT_TRUE(f->AddEvent({At(D, c.lived) + 0.25 / 24.0, 0x11u | EventRecord::kEndMark}));
      f->BuildHourStatistics(D);
      EXPECT_NEAR(f->HourInfo[std::size_t(c.lived)].ErrorSeconds, 3600.0f, 1.0f);
      EXPECT_NEAR(f->HourInfo[7].ErrorSeconds, (1.0f - c.otherHour) * 3600.0f, 1.0f);
      EXPECT_NEAR(f->DayRow.OperatingHours, c.day, 1e-3f);
    };
    Fixture<QX613Open> open;
    run(open);
    Fixture<QX613Close> close;
    run(close);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QX613OneChannelReturn,
                         ::testing::Values(OneChannelCase{50.0f, 50.0f},  // 70 − 1000/50
                                           OneChannelCase{10.0f, 0.0f}));  // 70 − 100 < 0

struct DecreaseCase {
  const char* name;
  float earlier;
  float later;  // relative to the limit when `nearLimit`
  bool nearLimit;
  float m1;
  bool resetMessage;
  float counterLater = 11.0f;  // the operating-time counter's reading at 01:00, 10.0 before
};

void PrintTo(const DecreaseCase& c, std::ostream* os) { *os << c.name; }

class QX613IntegratorDecrease : public ::testing::TestWithParam<DecreaseCase> {};

TEST_P(QX613IntegratorDecrease, IsAResetOrARollOver) {
  const DecreaseCase& c = GetParam();
  Fixture<QX613Close> f;
  f->ReportInProgress = true;
  const float limit = f->VolumeLimit;
  const float earlier = c.nearLimit ? limit - c.earlier : c.earlier;
  f.Hourly({Rec(At(D, 0)).Pipes(earlier, 0.0f).Temps(70.0f, 50.0f).Work(1.0f, 10.0f),
            Rec(At(D, 1)).Pipes(c.later, 0.0f).Temps(70.0f, 50.0f).Work(1.0f, c.counterLater)});
  f.posted.clear();
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->HourInfo[1].M1, c.m1, 0.02);
  bool reported = false;
  for (const Posted& p : f.posted)
    reported |= p.text.startsWith(QStringLiteral("Согласно часовой статистике за 01-03-21 01:00:00"));
  EXPECT_EQ(reported, c.resetMessage);
}

INSTANTIATE_TEST_SUITE_P(Cases, QX613IntegratorDecrease,
                         ::testing::Values(DecreaseCase{"reset", 100.0f, 8.0f, false, 8.0f, true},
                                           // More than an hour at Qmax adds: a reading gone back.
                                           DecreaseCase{"wentBack", 100.0f, 40.0f, false, 0.0f, false},
                                           DecreaseCase{"rollOver", 5.0f, 3.0f, true, 8.0f, false},
                                           // The meter restarts its integrators with its counter:
                                           // the drop is M1's restart, no roll-over.
                                           DecreaseCase{"rollOverBesideCounterRestart", 5.0f, 3.0f, true,
                                                        3.0f, true, 0.5f}));

// The meter restarts its integrators together at 01:00, its operating-time
// counter (99999.75 h) and M2 just short of their limits: their readings
// after the restart pass for roll-overs (0.64 h, 4 t). Where another
// integrator's reading tells the restart, theirs are readings since then
// (0.4 h, 3 t), with the counter's reset message; where none does, the
// hour's own 0.4 h, short of the counter's roll-over, tells it.
struct TogetherCase {
  const char* name;
  std::uint8_t scheme;
  float m1Before, m1After;        // M1's readings
  float extraBefore, extraAfter;  // the +68 integrator's
  float operated;                 // hours of the hour
  float m2;
  bool counterReset;
};

void PrintTo(const TogetherCase& c, std::ostream* os) { *os << c.name; }

class QX613RestartTogether : public ::testing::TestWithParam<TogetherCase> {};

TEST_P(QX613RestartTogether, OneReadingTellsTheOthers) {
  const TogetherCase& c = GetParam();
  Fixture<QX613Open> f(c.scheme);
  f->ReportInProgress = true;
  const float limit = f->VolumeLimit;
  f.Hourly({Rec(At(D, 0)).Pipes(c.m1Before, limit - 1.0f).Temps(70.0f, 50.0f).Heat(10.0f)
                .Work(1.0f, 99999.75f).Extra(c.extraBefore),
            Rec(At(D, 1)).Pipes(c.m1After, 3.0f).Temps(70.0f, 50.0f).Heat(12.0f)
                .Work(0.4f, 0.4f).Extra(c.extraAfter)});
  f.posted.clear();
  f->BuildHourStatistics(D);
  const HOURINFO& h = f->HourInfo[1];
  EXPECT_NEAR(1.0f - h.ErrorSeconds / 3600.0f, c.operated, 0.01f);
  EXPECT_NEAR(h.M2, c.m2, 0.01f);
  bool reported = false;
  for (const Posted& p : f.posted) reported |= p.text.contains(QStringLiteral("времени наработки"));
  EXPECT_EQ(reported, c.counterReset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QX613RestartTogether,
    ::testing::Values(TogetherCase{"aPipeTellsIt", 0x06, 100.0f, 8.0f, 0.0f, 0.0f, 0.4f, 3.0f, true},
                      // The source volume of an open system (+68).
                      TogetherCase{"theSourceVolumeTellsIt", 0x26, 10.0f, 12.0f, 50.0f, 0.3f, 0.4f, 3.0f, true},
                      TogetherCase{"onlyTheHoursOwnTimeTellsIt", 0x26, 10.0f, 12.0f, 50.0f, 50.3f, 0.4f, 3.0f, true}));

// The hour of 12:00 comes after a gap from 01:00, its M1 (3 t) and its
// counter (0.5 h) below the readings before it, M1 5 t short of its limit.
// Read as a roll-over the counter ran `counterBefore`'s way to its limit
// and 0.5 h over the gap's 11 hours: where the mains were off 02:00-11:30
// and left it less than that, it started again, M1 with it (3 t, reported);
// where they left it room, or a clock set back gave the gap an hour more,
// M1 rolled over (8 t).
struct GapRestartCase {
  const char* name;
  float counterBefore;
  bool mainsOff;
  bool clockStep;
  float m1;
  bool massReset;
};

void PrintTo(const GapRestartCase& c, std::ostream* os) { *os << c.name; }

class QX613GapRestart : public ::testing::TestWithParam<GapRestartCase> {};

TEST_P(QX613GapRestart, TheGapsStopsTellARestartFromARollOver) {
  const GapRestartCase& c = GetParam();
  Fixture<QX613Close> f;
  f->ReportInProgress = true;
  const float limit = f->VolumeLimit;
  f.Hourly({Rec(At(D, 1)).Pipes(limit - 5.0f, 0.0f).Temps(70.0f, 50.0f).Heat(10.0f).Work(1.0f, c.counterBefore),
            Rec(At(D, 12)).Pipes(3.0f, 0.0f).Temps(70.0f, 50.0f).Heat(10.3f).Work(0.5f, 0.5f)});
  if (c.mainsOff) {
    ASSERT_TRUE(f->AddEvent({At(D, 2), 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D, 11) + 0.5 / 24.0, 0x01u | EventRecord::kEndMark}));
  }
  if (c.clockStep) {
    ASSERT_TRUE(f->AddEvent({At(D, 6), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 6), 0x09u | EventRecord::kEndMark}));
  }
  f.posted.clear();
  f->BuildHourStatistics(D);
  EXPECT_NEAR(f->HourInfo[12].M1, c.m1, 0.01f);
  bool reported = false;
  for (const Posted& p : f.posted)
    reported |= p.text.contains(QStringLiteral("сброс интегратора массы теплоносителя для первого"));
  EXPECT_EQ(reported, c.massReset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QX613GapRestart,
    ::testing::Values(GapRestartCase{"noStops", 99990.0f, false, false, 8.0f, false},
                      GapRestartCase{"stoppedGap", 99990.0f, true, false, 3.0f, true},
                      GapRestartCase{"stoppedGapShortRollOver", 99999.0f, true, false, 8.0f, false},
                      GapRestartCase{"stoppedGapHourPastTheRoom", 99998.0f, true, false, 3.0f, true},
                      GapRestartCase{"stoppedGapBesideClockStep", 99998.0f, true, true, 8.0f, false}));

// The meter restarted at 05:00 and again at 09:00, its counter 0.683 h
// and M1 1.92 t since the first: every reading of 10:00 (1.0 h, 2.32 t)
// stands above the one before. The hour's own whole hour beside the
// counter's difference of 0.317 h tells the second restart: the hour
// reads what its integrators counted since, with the counter's reset
// message. A counter short of its hour's own time far above it, or a
// difference equal to it, is no restart.
struct HiddenRestartCase {
  const char* name;
  float counterBefore, counterAfter, own;
  float m1Before, m1After;
  float operated, m1;
  bool counterReset;
};

void PrintTo(const HiddenRestartCase& c, std::ostream* os) { *os << c.name; }

// Builds D's hours and checks what 10:00 read: its operating time, both
// pipes' mass `m1` with its heat at 40 t/Gcal, and whether the counter's
// reset was reported.
template <typename F>
void ExpectTenOClockReads(F& f, float operated, float m1, bool counterReset, float tolerance) {
  f.posted.clear();
  f->BuildHourStatistics(D);
  const HOURINFO& h = f->HourInfo[10];
  EXPECT_NEAR(1.0f - h.ErrorSeconds / 3600.0f, operated, tolerance);
  EXPECT_NEAR(h.M1, m1, tolerance);
  EXPECT_NEAR(h.M2, m1, tolerance);
  EXPECT_NEAR(h.Heat, m1 / 40.0f, tolerance);
  bool reported = false;
  for (const Posted& p : f.posted) reported |= p.text.contains(QStringLiteral("времени наработки"));
  EXPECT_EQ(reported, counterReset);
}

class QX613HiddenRestart : public ::testing::TestWithParam<HiddenRestartCase> {};

TEST_P(QX613HiddenRestart, TheHoursOwnTimeTellsIt) {
  const HiddenRestartCase& c = GetParam();
  Fixture<QX613Close> f;
  f->ReportInProgress = true;
  f.Hourly({Rec(At(D, 9)).Pipes(c.m1Before, c.m1Before).Temps(70.0f, 50.0f).Heat(c.m1Before / 40.0f)
                .Work(0.683f, c.counterBefore),
            Rec(At(D, 10)).Pipes(c.m1After, c.m1After).Temps(70.0f, 50.0f).Heat(c.m1After / 40.0f)
                .Work(c.own, c.counterAfter)});
  ExpectTenOClockReads(f, c.operated, c.m1, c.counterReset, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QX613HiddenRestart,
    ::testing::Values(HiddenRestartCase{"restartedAgain", 0.683f, 1.0f, 1.0f, 1.92f, 2.32f, 1.0f, 2.32f, true},
                      HiddenRestartCase{"restartedWithinTheHour", 0.683f, 0.75f, 0.75f, 1.92f, 2.32f, 0.75f, 2.32f, true},
                      // The counter lost the part of the hour before its restart.
                      HiddenRestartCase{"counterCutByItsRestart", 0.683f, 0.7f, 1.0f, 1.92f, 2.32f, 1.0f, 2.32f, true},
                      // A minute in when it restarted again: a whole minute short.
                      HiddenRestartCase{"restartedAMinuteIn", 1.0f / 60.0f, 1.0f, 1.0f, 0.05f, 2.75f, 1.0f, 2.75f,
                                        true},
                      HiddenRestartCase{"plainHour", 100.0f, 101.0f, 1.0f, 50.0f, 52.5f, 1.0f, 2.5f, false},
                      // The counter lost half an hour: the record's own hour stands.
                      HiddenRestartCase{"shortFarAboveItsOwnTime", 100.0f, 100.5f, 1.0f, 50.0f, 52.5f, 1.0f, 2.5f, false},
                      HiddenRestartCase{"afterAnIdleRestart", 0.0f, 0.6f, 0.6f, 0.0f, 1.4f, 0.6f, 1.4f, false}));

// The day's counter reads 4.5 h more than the day before's, what its only
// hours (17:00-20:00) operated; where their first reading stands below the
// day before's, the meter restarted ahead of them, every integrator with
// the counter, and the hours tell it as they would a restart among them.
TEST(QX613HourStatistics, ARestartAheadOfTheFirstHourIsTold) {
  struct Case {
    float firstCounter;  // the counter at the first hour's record
    bool told;
  };
  for (const Case c : {Case{2.0f, true}, Case{5.5f, false}}) {
    SCOPED_TRACE(c.firstCounter);
    Fixture<QX613Open> f;
    f->ReportInProgress = true;
    std::vector<Rec> hours;
    for (int h = 17; h <= 20; ++h)
      hours.push_back(Hour(h, 2.0f * float(h - 16), c.firstCounter + float(h - 17)));
    f.Hourly(hours);
    f.Daily({Rec(D - 1.0).Pipes(12.0f, 11.5f).Temps(70.0f, 50.0f).Heat(0.33f).Work(4.5f, 24.0f),
             Rec(D).Pipes(23.6f, 22.6f).Temps(70.0f, 50.0f).Heat(0.62f).Work(9.0f, 9.0f)});
    f->BuildHourStatistics(D);
    for (const char* what : {"сброс интегратора количества теплоты.",
                             "сброс интегратора массы теплоносителя для первого трубопровода",
                             "сброс интегратора массы теплоносителя для второго трубопровода",
                             "сброс индикатора времени наработки"}) {
      bool posted = false;
      for (const std::string& text : f.Texts()) posted = posted || text.find(what) != std::string::npos;
      EXPECT_EQ(posted, c.told) << what;
    }
  }
}

// The meter restarted at 09:00 with every integrator just short of its
// limit, so each reading of 10:00 passes for a roll-over. A counter rolled
// over by more than the hour's own time, its reading no more than that
// time, started again: the hour reads what each integrator counted since,
// with the counter's reset message. A roll-over of the hour's own time is
// one.
struct NearLimitCase {
  const char* name;
  float counterBefore, counterAfter, own;
  float m1Short, m1After;  // M1 short of its limit before, its reading after
  float operated, m1;
  bool counterReset;
};

void PrintTo(const NearLimitCase& c, std::ostream* os) { *os << c.name; }

class QX613RestartNearLimit : public ::testing::TestWithParam<NearLimitCase> {};

TEST_P(QX613RestartNearLimit, TheHoursOwnTimeTellsIt) {
  const NearLimitCase& c = GetParam();
  Fixture<QX613Close> f;
  f->ReportInProgress = true;
  const float m1Before = f->VolumeLimit - c.m1Short;
  const float heatBefore = f->HeatLimitGcal - c.m1Short / 40.0f;
  f.Hourly({Rec(At(D, 9)).Pipes(m1Before, m1Before).Temps(70.0f, 50.0f).Heat(heatBefore).Work(0.0f, c.counterBefore),
            Rec(At(D, 10)).Pipes(c.m1After, c.m1After).Temps(70.0f, 50.0f).Heat(c.m1After / 40.0f)
                .Work(c.own, c.counterAfter)});
  ExpectTenOClockReads(f, c.operated, c.m1, c.counterReset, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QX613RestartNearLimit,
    ::testing::Values(NearLimitCase{"restartedIdle", 99999.7f, 0.0f, 0.0f, 1.86f, 0.0f, 0.0f, 0.0f, true},
                      NearLimitCase{"restartedWithinTheHour", 99999.7f, 0.25f, 0.25f, 1.86f, 0.5f, 0.25f, 0.5f, true},
                      NearLimitCase{"plainRollOver", 99999.5f, 0.5f, 1.0f, 1.0f, 1.5f, 1.0f, 2.5f, false}));

// The mains off from 16:30 until the minute before 18:00, that minute above
// Qmax (the record's one kind of flow error): the counter, running on
// through it, counts up to that minute, which leaves the hour no operating
// time but by its float step. Back at 17:50, the counter's 9 min beside
// the minute are the hour's. Without the 16:00 record (none written while
// off) the hour's own time, a whole minute, is that minute's too.
struct OneFlowErrorCase {
  const char* name;
  int mainsBackMinute;
  float counterSeconds;
  float operatedSeconds;
  int hourBefore = 16;  // the record before the 17:00 one
};

void PrintTo(const OneFlowErrorCase& c, std::ostream* os) { *os << c.name; }

class QX613OneFlowError : public ::testing::TestWithParam<OneFlowErrorCase> {};

TEST_P(QX613OneFlowError, LeavesItsTimeByTheCountersStep) {
  const OneFlowErrorCase& c = GetParam();
  Fixture<QX613Close> f;
  const float counted = c.counterSeconds / 3600.0f;
  f.Hourly({Hour(c.hourBefore, 20.0f, 100.0f, 0.5f),
            Rec(At(D, 17)).Pipes(20.05f, 10.025f).Temps(70.0f, 50.0f).Heat(2.005f)
                .Work(counted, 100.0f + counted).Errors(1.0f / 60.0f, 0.0f, 0.0f)});
  ASSERT_TRUE(f->AddEvent({At(D, 16) + 0.5 / 24.0, 0x01u}));
  ASSERT_TRUE(f->AddEvent({At(D, 17) + (c.mainsBackMinute / 60.0) / 24.0, 0x01u | EventRecord::kEndMark}));
  f->BuildHourStatistics(D);
  EXPECT_NEAR(3600.0f - f->HourInfo[17].ErrorSeconds, c.operatedSeconds, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, QX613OneFlowError,
                         ::testing::Values(OneFlowErrorCase{"countedThroughIt", 59, 56.0f, 0.0f},
                                           OneFlowErrorCase{"operatedBesideIt", 50, 540.0f, 540.0f},
                                           OneFlowErrorCase{"ownTimeAcrossAGap", 59, 60.0f, 0.0f, 15},
                                           OneFlowErrorCase{"ownTimeBesideItAcrossAGap", 50, 540.0f, 540.0f, 15}));

// The work mode left 17:00-17:36; above Qmax 17:00-17:29 and below Qmin
// until 17:59 by the record, both within the stop too: the counter's last
// minute (a float step short of it) is the row's. The day's flow errors keep no more than the 23 min
// the row leaves beside the stop, so the day's times add up to the hour.
TEST(QX613HourStatistics, TwoFlowErrorsBesideAStopKeepNoMoreThanTheRowLeaves) {
  Fixture<QX613Close> f;
  constexpr float kMinute = 1.0f / 60.0f;
  f.Hourly({Hour(16, 20.0f, 100.0f),
            Rec(At(D, 17)).Pipes(20.05f, 10.025f).Temps(70.0f, 50.0f).Heat(2.005f)
                .Work(kMinute, 100.0f + 0.999f * kMinute).Errors(29.0f * kMinute, 59.0f * kMinute, 0.0f)});
  ASSERT_TRUE(f->AddEvent({At(D, 17), 0x02u}));
  ASSERT_TRUE(f->AddEvent({At(D, 17) + (36.0 / 60.0) / 24.0, 0x02u | EventRecord::kEndMark}));
  f->BuildHourStatistics(D);
  const float operated = 1.0f - f->HourInfo[17].ErrorSeconds / 3600.0f;
  EXPECT_NEAR(operated, kMinute, 1e-3f);
  EXPECT_NEAR(f->TmaxHours + f->TminHours, 23.0f * kMinute, 1e-3f);
}

// Below Qmin until 17:01, the counter running on through it; the work
// mode left at 17:38. The hour operates 17:01-17:38, whether its counter
// ran on (its difference 38 min) or started again within it (its reading
// since then 38 min): the flow error's minute is no operating time.
TEST(QX613HourStatistics, AFlowErrorsMinuteIsNoOperatingTimeBesideACounterSinceItsRestart) {
  struct Case {
    const char* what;
    float counterBefore;  // the counter at 17:00
    float pipeBefore;     // M1 at 17:00; the heat a tenth of it
  };
  const Case cases[] = {{"ran on", 100.0f, 20.0f}, {"started again", 100.0f, 60.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool restart = c.pipeBefore > 20.0f;
    const float ran = 38.0f / 60.0f;
    const float counter = restart ? ran : c.counterBefore + ran;
    Fixture<QX613Close> f;
    f.Hourly({Hour(16, c.pipeBefore, c.counterBefore),
              Rec(At(D, 17)).Pipes(restart ? 1.0f : 21.0f, restart ? 0.5f : 10.5f).Temps(70.0f, 50.0f)
                  .Heat(restart ? 0.1f : 2.1f).Work(ran, counter).Errors(0.0f, 1.0f / 60.0f, 0.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 17) + (38.0 / 60.0) / 24.0, 0x02u}));
    ASSERT_TRUE(f->AddEvent({At(D, 19), 0x02u | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    EXPECT_NEAR(3600.0f - f->HourInfo[17].ErrorSeconds, 37.0f * 60.0f, 1.0f);
  }
}

TEST(QX613HourStatistics, ARecordOffTheFullHourIsNeverFound) {
  Fixture<QX613Close> f;
  f.Hourly({Hour(9, 90.0f, 109.0f), Rec(D + (10 * 3600 + 1800) / platform::kSecondsPerDay).Work(1.0f, 109.5f),
            Hour(11, 110.0f, 111.0f)});
  f->BuildHourStatistics(D);
  EXPECT_TRUE(f->HourInfo[10].NoRecord);
  EXPECT_FALSE(f->HourInfo[11].NoRecord);
  EXPECT_EQ(f->FilledHourCount, 2);
}

// The hour's unexplained part is held against 0.001 in float: a part of
// exactly 0.001f (1 − 511/512 − Tmax, all exact) is no category of its own.
TEST(QX613HourStatistics, AnUnexplainedPartOfExactlyAThousandthIsNoCategory) {
  Fixture<QX613Close> f;
  const float tmax = 1.0f / 512.0f - 0.001f;
  f.Hourly({Rec(At(D, 3)).Work(1.0f - 1.0f / 512.0f, 10.0f).Errors(tmax, 0.0f, 0.0f)});
  f->BuildHourStatistics(D);
  EXPECT_EQ(f->HourInfo[3].ErrorCodes.toStdString(), "2");
}

TEST(QX613HourStatistics, DayTemperaturesAreWeightedBySupplyMass) {
  Fixture<QX613Close> f;
  f.Hourly({Rec(At(D, 0)).Pipes(0.0f, 0.0f).Temps(60.0f, 40.0f).Work(1.0f, 10.0f),
            Rec(At(D, 1)).Pipes(2.0f, 0.0f).Temps(60.0f, 40.0f).Work(1.0f, 11.0f),
            Rec(At(D, 2)).Pipes(8.0f, 0.0f).Temps(80.0f, 40.0f).Work(1.0f, 12.0f)});
  f->BuildHourStatistics(D);
  EXPECT_FLOAT_EQ(f->DayRow.T1, 75.0f);  // (2 × 60 + 6 × 80) / 8
}

// A rejected t1 (t2) leaves that temperature's mean and its weight.
TEST(QX613HourStatistics, ARejectedTemperatureTakesNoPartInTheDaysMean) {
  Fixture<QX613Open> f(0x06);
  f.Hourly({Hour(0, 0.0f, 10.0f), Hour(1, 10.0f, 11.0f), Hour(2, 20.0f, 12.0f),
            Rec(At(D, 3)).Pipes(30.0f, 15.0f).Temps(250.0f, 300.0f).Heat(3.0f).Work(1.0f, 13.0f)});
  f->BuildHourStatistics(D);
  EXPECT_FALSE(f->HourInfo[3].T1Valid);
  EXPECT_FALSE(f->HourInfo[3].T2Valid);
  EXPECT_FLOAT_EQ(f->DayRow.T1, 70.0f);
  EXPECT_FLOAT_EQ(f->DayRow.T2, 50.0f);
  EXPECT_FLOAT_EQ(f->DayRow.AltT2, 50.0f);  // an open system: t2
  EXPECT_FLOAT_EQ(f->DayRow.M1, 30.0f);
}

TEST(QX613HourStatistics, SupplyVolumeFromTheSpecificVolumeOfWater) {
  // 10 t at 70 °C and 0.9 MPa: 10.2245 m³ by the steam tables.
  Fixture<QX613Close> f;
  f.Hourly({Rec(At(D, 0)).Pipes(5.0f, 0.0f).Temps(70.0f, 50.0f).Work(1.0f, 10.0f),
            Rec(At(D, 1)).Pipes(15.0f, 0.0f).Temps(70.0f, 50.0f).Work(1.0f, 11.0f)});
  f->BuildHourStatistics(D);
  EXPECT_TRUE(f->HourInfo[1].V1Valid);
  EXPECT_NEAR(f->HourInfo[1].V1, 10.2245, 0.001);
}

TEST(QX613HourStatistics, TheFirstRecordOfTheStoreKeepsNothingOfAnEarlierCall) {
  Fixture<QX613Close> f;
  f.Hourly({Hour(0, 0.0f, 10.0f), Hour(1, 10.0f, 11.0f)});
  f->BuildHourStatistics(D);
  ASSERT_FLOAT_EQ(f->HourInfo[1].M1, 10.0f);
  // The same hour as the store's first record, its own time 1.5 h: more
  // than the hour holds, so no reading, and said why; the error statistics'
  // time (none lost) stands in.
  f.Hourly({Rec(At(D, 1)).Pipes(10.0f, 5.0f).Temps(70.0f, 50.0f).Heat(1.0f).Work(1.5f, 11.0f)});
  f.posted.clear();
  f->BuildHourStatistics(D);
  const HOURINFO& h1 = f->HourInfo[1];
  EXPECT_FALSE(h1.NoRecord);
  EXPECT_FLOAT_EQ(h1.M1, 0.0f);
  EXPECT_FALSE(h1.M1Valid);
  EXPECT_FLOAT_EQ(h1.Heat, 0.0f);
  EXPECT_FALSE(h1.HeatValid);
  EXPECT_FALSE(h1.V1Valid);
  EXPECT_FLOAT_EQ(h1.ErrorSeconds, 0.0f);  // neither 1.5 h nor −1800 s
  EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 1.0f);
  ASSERT_EQ(f.posted.size(), 1u);
  EXPECT_EQ(f.posted[0].text.toStdString(),
            "Неверное значение времени наработки за час (Время наработки=1.500 час) за 01-Март-2021 01:00:00");
  f->FormatHourRow(1);
  EXPECT_EQ(f->ReportTextBlock.M1Lab.toStdString(), "0");
  EXPECT_EQ(f->ReportTextBlock.TimeErrLab.toStdString(), "0.000");
}

// ---- Hourly statement texts ----

TEST(QX613HourRow, AnHourWithoutRecordShowsZeros) {
  Fixture<QX613Close> f;
  f->BuildHourStatistics(D);
  f->FormatHourRow(5);
  const ReportTexts& x = f->ReportTextBlock;
  for (const QString* text : {&x.QLab, &x.M1Lab, &x.M2Lab, &x.T1Lab, &x.T2Lab, &x.P1Lab, &x.TimeLab, &x.HourTimeLab,
                              &x.TimeErrLab})
    EXPECT_EQ(text->toStdString(), "0");
  EXPECT_TRUE(x.ErrLab.isEmpty());
}

// The third pipe's mass of an hour: the readings' difference where the
// record before it is there, none ("0", not a measured 0.00) where it is
// not (the store's first record, the hour after a gap back to before it).
TEST(QX613HourRow, TheThirdPipeNeedsTheRecordBefore) {
  struct Case {
    const char* label;
    int hour;
    const char* m3;
  } const cases[] = {
      {"the store's first record", 2, "0"},
      {"the hour after it", 3, "0.25"},
      {"after a gap", 6, "0.75"},
  };
  Fixture<QX613Close> f;
  f.Hourly({Hour(2, 20.0f, 102.0f).M3(310.0f), Hour(3, 30.0f, 103.0f).M3(310.25f),
            Hour(6, 60.0f, 106.0f).M3(311.0f)});
  f->BuildHourStatistics(D);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    f->FormatHourRow(c.hour);
    EXPECT_EQ(f->ReportTextBlock.M3Lab.toStdString(), c.m3);
    EXPECT_EQ(f->HourInfo[std::size_t(c.hour)].M3Unknown, std::string(c.m3) == "0");
  }
}

struct TimeCase {
  std::uint8_t code;
  const char* minutes;
  const char* hours;
  const char* stopped;
};

class QX613HourRowTime : public ::testing::TestWithParam<TimeCase> {};

TEST_P(QX613HourRowTime, AnIdleHourInTheSchemesDigits) {
  Fixture<QX613Close> f(GetParam().code);
  f.Hourly({Hour(0, 0.0f, 10.0f), Hour(1, 0.0f, 10.0f, 0.0f)});  // the counter stood
  f->BuildHourStatistics(D);
  f->FormatHourRow(1);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(x.TimeLab.toStdString(), GetParam().minutes);
  EXPECT_EQ(x.HourTimeLab.toStdString(), GetParam().hours);
  EXPECT_EQ(x.TimeErrLab.toStdString(), GetParam().stopped);
  EXPECT_EQ(x.ErrLab.toStdString(), "4");
}

INSTANTIATE_TEST_SUITE_P(Schemes, QX613HourRowTime,
                         ::testing::Values(TimeCase{0x00, "0.000", "0.000", "1.000"},
                                           TimeCase{0x04, "0.00", "0.00", "1.00"}));  // heat scheme 3

TEST(QX613HourRow, AHiddenSecondPipeShowsDashes) {
  Fixture<QX613Close> f(0x68);  // one channel; Channel2Off stays 1
  f.Hourly({Hour(0, 0.0f, 10.0f), Hour(1, 10.0f, 11.0f)});
  f->BuildHourStatistics(D);
  f->FormatHourRow(1);
  const ReportTexts& x = f->ReportTextBlock;
  for (const QString* text : {&x.M2Lab, &x.PlusDMLab, &x.MinusDMLab, &x.DMLab}) EXPECT_EQ(text->toStdString(), "----");
  f->FormatHourSummary();
  EXPECT_EQ(x.ItM2Lab.toStdString(), "----");
  EXPECT_EQ(x.ItDMLab.toStdString(), "----");
}

TEST(QX613HourRow, VolumeBalanceFromBothVolumes) {
  Fixture<QX613Open> f(0x44);
  f.Hourly({Hour(0, 0.0f, 10.0f), Rec(At(D, 1)).Pipes(10.0f, 4.0f).Temps(70.0f, 50.0f).Work(1.0f, 11.0f)});
  f->BuildHourStatistics(D);
  const HOURINFO& h = f->HourInfo[1];
  ASSERT_TRUE(h.V1Valid && h.V2Valid);
  EXPECT_FLOAT_EQ(h.PlusDV, h.V1 - h.V2);
  f->FormatHourRow(1);
  EXPECT_EQ(f->ReportTextBlock.PlusDVLab, platform::FixedText(h.V1 - h.V2, 10, 2));
  EXPECT_EQ(f->ReportTextBlock.MinusDVLab.toStdString(), "0.00");
}

// dT of a row: the computed return temperature's where the closed
// system's heat gives one, else the measured t1 − t2; "0" without a valid
// t1 or t2.
TEST(QX613HourRow, DTIsTheDifferenceOfTheTemperaturesShown) {
  struct Case {
    const char* label;
    bool open;
    float t2;
    const char* t2Text;
    const char* dt;
  } const cases[] = {
      {"open system", true, 46.8f, "46.8", "23.7"},
      {"open system, t2 rejected", true, 250.0f, "0.0", "0"},
      {"closed system", false, 46.8f, "60.5", "10.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto check = [&c](auto& f) {
      f.Hourly({Rec(At(D, 0)).Pipes(0.0f, 0.0f).Temps(70.5f, 46.8f).Work(1.0f, 10.0f),
                Rec(At(D, 1)).Pipes(10.0f, 9.0f).Temps(70.5f, c.t2).Heat(0.1f).Work(1.0f, 11.0f)});
      f->BuildHourStatistics(D);
      f->FormatHourRow(1);
      EXPECT_EQ(f->ReportTextBlock.T2Lab.toStdString(), c.t2Text);
      EXPECT_EQ(f->ReportTextBlock.DTLab.toStdString(), c.dt);
    };
    if (c.open) {
      Fixture<QX613Open> f(0x06);
      check(f);
    } else {
      Fixture<QX613Close> f;
      check(f);
    }
  }
}

// A one-pipe 411 meter whose hour's t2 was rejected (0 by its check) and
// taken from t1 and M1 instead, t1 − 1000 / M1: the row shows that t2, and
// dT beside it.
TEST(QX613HourRow, DTBesideTheOnePipesReturnTemperatureTakenFromTheMass) {
  Fixture<QX613Close411_04> f;
  f->QmaxPerHour = 400.0f;  // so that 370 t is an hour's
  f.Hourly({Rec(At(D, 0)).Pipes(0.0f, 0.0f).Temps(8.6f, 5.9f).Work(1.0f, 10.0f),
            Rec(At(D, 1)).Pipes(1000.0f / 2.7f, 0.0f).Temps(8.6f, 250.0f).Work(1.0f, 11.0f)});
  f->BuildHourStatistics(D);
  f->FormatHourRow(1);
  EXPECT_EQ(f->ReportTextBlock.T1Lab.toStdString(), "8.6");
  EXPECT_EQ(f->ReportTextBlock.T2Lab.toStdString(), "5.9");
  EXPECT_EQ(f->ReportTextBlock.DTLab.toStdString(), "2.7");
}

struct SummaryCase {
  std::uint8_t code;
  std::uint32_t captionForm;
  const char* time;
  const char* p1;
  const char* p1Kgf;
};

class QX613HourSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(QX613HourSummary, TimeAndPressureTexts) {
  const SummaryCase& c = GetParam();
  Fixture<QX613Close> f(c.code);
  f->CaptionForm = c.captionForm;
  f->DayRow.OperatingHours = 20.5f;
  f->DayRow.P1 = 0.6f;
  f->FormatHourSummary();
  EXPECT_EQ(f->ReportTextBlock.ItTimeLab.toStdString(), c.time);
  EXPECT_EQ(f->ReportTextBlock.ItP1Lab.toStdString(), c.p1);
  EXPECT_EQ(f->ReportTextBlock.ItP1KgfLab.toStdString(), c.p1Kgf);
}

INSTANTIATE_TEST_SUITE_P(Forms, QX613HourSummary,
                         ::testing::Values(SummaryCase{0x00, 0, "20.50,ч", "0.60", "6.12"},
                                           SummaryCase{0x00, 1, "20.50", "0.60", "6.12"},
                                           SummaryCase{0x04, 1, "20.50", "0.6", "6.1"}));

}  // namespace

// No record of the hours 02:00-10:00 and no daily record of D; the counter
// ran 2 h across the gap, below Qmin 04:00-10:00 by the log, which leaves
// the gap those 2 h (02:00-04:00): the hours take the log's times, not the
// counter's share spread evenly and then cut to them (0.5 h).
TEST(QX613HourStatistics, MissingHoursTakeTheLogsTimesWhereTheyComeToTheCounters) {
  const auto run = [&](auto& f) {
    std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Work(1.0f, 1000.0f)};
    float counter = 1000.0f;
    for (int h = 0; h < 24; ++h) {
      if (h >= 2 && h < 10) continue;
      counter += h == 10 ? 3.0f : 1.0f;
      hours.push_back(Hour(h, 10.0f * float(h + 1), counter));
    }
    f.Hourly(hours);
    f.Daily({Rec(D - 1.0).Work(1000.0f, 24.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 4), 0x0Au}));
    ASSERT_TRUE(f->AddEvent({At(D, 10), 0x0Au | EventRecord::kEndMark}));
    f->BuildHourStatistics(D);
    for (int h = 2; h < 10; ++h) {
      SCOPED_TRACE(h);
      EXPECT_FLOAT_EQ(f->HourInfo[std::size_t(h)].ErrorSeconds, h < 4 ? 0.0f : 3600.0f);
    }
    EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 18.0f);
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}
