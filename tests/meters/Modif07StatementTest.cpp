// The statements of modification 07: the hour rows from the extension
// records (mass and volume forms), the day's error hours, the daily rows
// from the integrator readings and the period summary with its check of the
// archive's operating time against the error statistics.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "platform/Format.h"

#include "tests/meters/ReadingStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace readingtest;
using statementtest::At;
using statementtest::Day1;

void AddEvent(QX61Modif07& m, TDateTime t, int code, bool end) {
  const std::uint32_t bcd = std::uint32_t(((code / 10) << 4) | (code % 10));
  ASSERT_TRUE(m.AddEvent({t, bcd | (end ? EventRecord::kEndMark : 0u)}));
}

// A clock set back into `hour` of `day` (the fixture's day record 2): a
// second record of that stamp right after the first, of its amounts, which
// the day's readings ran through too.
void RepeatHour(QX61Modif07& m, TDateTime day, int hour) {
  const std::uint32_t n = m.HourCount.Value();
  std::uint32_t k = 0;
  while (k < n && m.HourRecords[k].DateTime < HourAt(day, hour) - 1e-9) ++k;
  ASSERT_LT(k, n);
  ASSERT_TRUE(m.HourCount.Add());
  for (std::uint32_t i = n; i > k; --i) {
    m.HourRecords[i] = m.HourRecords[i - 1];
    m.HourExtRecords[i] = m.HourExtRecords[i - 1];
  }
  const ModifExtRecord& e = m.HourExtRecords[k];
  ModifExtRecord& d = m.DayExtRecords[2];
  d.WorkTime += e.WorkTime;
  d.Channel1 += e.Channel1;
  d.Channel2 += e.Channel2;
  d.Pipe1 += e.Pipe1;
  d.Pipe2 += e.Pipe2;
  m.DayRecords[2].Heat += e.Ep;
}

// The mains off on `day` from midnight to 02:30; the counter ran an hour
// more than the hours (a clock set back that no hour shows).
void MainsOffTillHalfPastTwoBesideAnHourMore(QX61Modif07& m, TDateTime day) {
  AddEvent(m, day, 1, false);
  AddEvent(m, HourAt(day, 2) + 30.0 / 1440.0, 1, true);
  m.DayExtRecords[2].WorkTime += 1.0f;
}

TEST(Modif07Statements, HourRows) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool volumeForm;
    Profile truth;
    std::function<void(Fixture<QX61Modif07>&)> setup;
    std::function<void(QX61Modif07&)> check;
  };
  const Case cases[] = {
      {"mass form: masses, M1-weighted temperatures", false,
       [](TDateTime, int h) {
         TrueHour t;
         t.m1 = h < 12 ? 1.0f : 3.0f;
         t.t1 = h < 12 ? 70.0f : 90.0f;
         return t;
       },
       {},
       [](QX61Modif07& m) {
         EXPECT_NEAR(m.DayRow.M1, 48.0f, 1e-3);
         EXPECT_EQ(m.DayRow.V1, 0.0f);
         EXPECT_NEAR(m.DayRow.T1, (12 * 70.0f + 36 * 90.0f) / 48.0f, 1e-3);
         EXPECT_NEAR(m.DayRow.Heat, 24 * 0.06f, 1e-3);
         EXPECT_NEAR(m.DayRow.OperatingHours, 24.0f, 1e-4);
         EXPECT_EQ(m.FilledHourCount, 24);
       }},
      {"volume form: volumes, plain mean temperatures", true,
       [](TDateTime, int h) {
         TrueHour t;
         t.m1 = h < 12 ? 1.0f : 3.0f;
         t.t1 = h < 12 ? 70.0f : 90.0f;
         return t;
       },
       {},
       [](QX61Modif07& m) {
         EXPECT_EQ(m.DayRow.M1, 0.0f);
         EXPECT_NEAR(m.DayRow.V1, 24 * 2.05f, 1e-3);
         EXPECT_NEAR(m.DayRow.PlusDV, 24 * (2.05f - 1.82f), 1e-3);
         EXPECT_NEAR(m.DayRow.T1, 80.0f, 1e-3);
       }},
      {"a negative hourly mass: reported, taken as 0", false,
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h == 3) t.m1 = -2.5f;
         return t;
       },
       {},
       [](QX61Modif07& m) {
         EXPECT_EQ(m.HourInfo[3].M1, 0.0f);
         EXPECT_FALSE(m.HourInfo[3].M1Valid);
         EXPECT_NEAR(m.DayRow.M1, 46.0f, 1e-3);
       }},
      {"mains off 03:00-05:00: the error statistics give the hours' operating time", false,
       Plain,
       [day2](Fixture<QX61Modif07>& f) {
         AddEvent(*f.meter, At(day2, 3), 1, false);
         AddEvent(*f.meter, At(day2, 5), 1, true);
       },
       [](QX61Modif07& m) {
         EXPECT_NEAR(m.HourInfo[3].ErrorSeconds, 3600.0f, 0.5f);
         EXPECT_NEAR(m.HourInfo[4].ErrorSeconds, 3600.0f, 0.5f);
         EXPECT_NEAR(m.DayRow.OperatingHours, 22.0f, 1e-3);
         EXPECT_NEAR(m.NoWorkHours, 2.0f, 1e-3);
         // The day's pass: mains-off hours, in hours like its other members.
         EXPECT_NEAR(m.DayOtherErrHours, 2.0f, 1e-3);
         EXPECT_NEAR(m.DayNoWorkHours, 2.0f, 1e-3);
       }},
      {"flow above Qmax 02:10-02:40 in a recorded full hour: in Tmax, and out of the hour's operating time",
       false, Plain,
       [day2](Fixture<QX61Modif07>& f) {
         AddEvent(*f.meter, At(day2, 2, 10), 11, false);
         AddEvent(*f.meter, At(day2, 2, 40), 11, true);
       },
       [](QX61Modif07& m) {
         EXPECT_NEAR(m.TmaxHours, 0.5f, 1e-4);
         EXPECT_NEAR(m.HourInfo[2].ErrorSeconds, 1800.0f, 0.5f);
         EXPECT_NEAR(m.DayRow.OperatingHours, 23.5f, 1e-4);
         EXPECT_NEAR(m.NoWorkHours, 0.5f, 1e-4);
       }},
      // The hour's own recorded 60 min is no counter difference: its
      // minute of flow error is no rounding to pass over.
      {"flow above Qmax 02:59-03:00 beside a recorded full hour: a minute out of its operating time",
       false, Plain,
       [day2](Fixture<QX61Modif07>& f) {
         AddEvent(*f.meter, At(day2, 2, 59), 11, false);
         AddEvent(*f.meter, At(day2, 3), 11, true);
       },
       [](QX61Modif07& m) {
         EXPECT_NEAR(m.HourInfo[2].ErrorSeconds, 60.0f, 0.5f);
         EXPECT_NEAR(m.DayRow.OperatingHours, 24.0f - 1.0f / 60.0f, 1e-4);
       }},
      {"error-free day: no hour lost", false, Plain, {},
       [day2](QX61Modif07& m) {
         int hours = -1;
         m.AccumulateDayErrorHoursEx(hours, day2);
         EXPECT_EQ(hours, 24);
         EXPECT_EQ(m.DayNoWorkHours, 0.0f);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61Modif07> f;
    WriteModif07(*f.meter, Day1(), 2, c.truth);
    f->ReportVolumeColumns = c.volumeForm;
    if (c.setup) c.setup(f);
    f->BuildHourStatistics(day2);
    c.check(*f.meter);
  }
}

TEST(Modif07Statements, NegativeHourlyMassMessage) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61Modif07> f;
  WriteModif07(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 3) t.m1 = -2.5f;
    return t;
  });
  f->BuildHourStatistics(day2);
  ASSERT_EQ(f.posted.size(), 1u);
  EXPECT_EQ(f.posted[0].stage, StageFillTable);
  EXPECT_EQ(f.posted[0].text.toStdString(),
            "В часовую статистику за " +
                platform::FormatDateTime(QStringLiteral("dd-mm-yy hh:mm:ss"), HourAt(day2, 3))
                    .toStdString() +
                " занесена отрицательная масса теплоносителя M1, накопленная за час: (-2.5 тонн)");
  EXPECT_EQ(f.posted[0].note, f->MsgMemoryFault);
}

TEST(Modif07Statements, DayRows) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    std::uint32_t model;
    bool volumeForm;
    Profile truth;
    std::function<void(QX61Modif07&)> edit;
    Texts texts;
    float noWorkHours;
    std::function<bool(TDateTime, int)> skip = {};  // hours left without a record
  };
  // t2 40 °C in the morning, 60 °C from noon; the daily record keeps noon's.
  const auto warmerAfternoon = [](TDateTime, int h) {
    TrueHour t;
    t.t2 = h < 12 ? 40.0f : 60.0f;
    return t;
  };
  const auto hour3Missing = [day2](TDateTime d, int h) { return d == day2 && h == 3; };
  const auto twentyHours = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h >= 20) t.work = 0.0f;
    return t;
  };
  const auto offTillNoon = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h < 12) t.work = 0.0f;
    return t;
  };
  // Out of the work mode until noon and below dTmin 20:00-22:00.
  const auto offTillNoonThenDt = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && (h < 12 || h == 20 || h == 21)) t.work = 0.0f;
    return t;
  };
  const auto offTillHalfPastTwo = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h < 3) t.work = h == 2 ? 0.5f : 0.0f;
    return t;
  };
  // Operating until 01:04, below 1 % of Qmax since; the counter and M1
  // past their limits, the latter counting 40.5 t (its readings 40 t short
  // of the limit, 0.5 t).
  const auto tillOneFour = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2) t.work = h == 0 ? 1.0f : h == 1 ? 4.0f / 60.0f : 0.0f;
    return t;
  };
  const auto massRolledOverShortOfTheHours = [day2](QX61Modif07& m) {
    AddEvent(m, HourAt(day2, 1) + 4.0 / 1440.0, 10, false);
    m.DayExtRecords[1].WorkTime = 99998.953f;
    m.DayExtRecords[2].WorkTime = 0.0f;
    m.DayExtRecords[1].Channel1 = m.VolumeLimit - 40.0f;
    m.DayExtRecords[2].Channel1 = 0.5f;
  };
  const Case cases[] = {
      {"mass form, 3 decimals", 2, false, Plain, {},
       {{"M1Lab", "48.000"}, {"M2Lab", "43.200"}, {"V1Lab", "0.000"}, {"QLab", "1.440"},
        {"DMLab", "+4.80"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}, {"M3Lab", "----"}},
       0.0f},
      {"volume form", 2, true, Plain, {},
       {{"M1Lab", "0.000"}, {"V1Lab", "49.200"}, {"V2Lab", "43.680"}, {"DVLab", "+5.52"}},
       0.0f},
      {"20 operating hours add 4 hours not operating", 2, false, twentyHours, {},
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}}, 4.0f},
      {"one pipe", 1, false, Plain, {},
       {{"M2Lab", "----"}, {"DMLab", "----"}, {"PlusDMLab", "----"}, {"V2Lab", "0"},
        {"DVLab", "0"}},
       0.0f},
      // No increments: the masses and heat not known ("0", never a measured
      // 0.000), but the time its hours add up to.
      {"no record of the day before: temperatures and the hours' time", 2, false, Plain,
       [](QX61Modif07& m) {
         m.DayRecords[1] = m.DayRecords[2];
         m.DayExtRecords[1] = m.DayExtRecords[2];
         m.DayCount = 2;
       },
       {{"M1Lab", "0"}, {"M2Lab", "0"}, {"DMLab", "0"}, {"QLab", "0"}, {"T1Lab", "80.0"}, {"TimeLab", "24.00"},
        {"TimeErrLab", "0.00"}},
       0.0f},
      {"24 hours: t1 and t2 the hours' means, not the record's", 2, false, warmerAfternoon, {},
       {{"T1Lab", "80.0"}, {"T2Lab", "50.0"}, {"DTLab", "30.0"}}, 0.0f},
      {"23 hours: the record's t2", 2, false, warmerAfternoon, {},
       {{"T1Lab", "80.0"}, {"T2Lab", "60.0"}, {"DTLab", "20.0"}}, 0.0f, hour3Missing},
      // The counter ran on through the flow above Qmax of 00:00-12:00, the
      // work mode left from 12:00: its 12 h are none of them operating time.
      {"a counter through flow errors, then the work mode left", 2, false,
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h >= 12) t.work = 0.0f;
         return t;
       },
       [day2](QX61Modif07& m) {
         AddEvent(m, day2, 11, false);
         AddEvent(m, HourAt(day2, 12), 2, false);
       },
       {{"TimeLab", "0.00"}, {"TimeErrLab", "24.00"}}, 12.0f},
      // Started again at 20:00 within dT below dTmin from 13:00: the
      // counter's 4 h since then are dT time, the line's T5, not operating.
      {"a counter started again within dT below dTmin", 2, false, Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 4.0f;
         AddEvent(m, HourAt(day2, 13), 16, false);
       },
       {{"TimeLab", "0.00"}, {"TimeErrLab", "24.00"}}, 20.0f},
      // ... where the hours' records keep the dT (from 20:00) out of their
      // own time: the counter's 10 h since the restart are what the hours
      // operated since 10:00, it stood through the dT as they did, and the
      // row operates all of them.
      {"a counter started again reading what its hours operated, their own time without the dT", 2, false,
       twentyHours,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 10.0f;
         AddEvent(m, HourAt(day2, 20), 16, false);
       },
       {{"TimeLab", "10.00"}, {"TimeErrLab", "14.00"}}, 14.0f},
      // The counter 12.5 h the day before, 16 h at the day's end: it gained
      // 3.5 h beside the hours' 10 (a flow below Qmin 04:00-18:00 took the
      // rest) while its reading fits the day: it started again (at 08:00)
      // and ran on through the flow error since. The row: its 16 h less the
      // flow error's 10 h within them; the mass since the restart.
      {"a counter that gained less than its hours, reading more than they operated", 2, false, Plain,
       [day2](QX61Modif07& m) {
         AddEvent(m, HourAt(day2, 4), 12, false);
         AddEvent(m, HourAt(day2, 18), 12, true);
         m.DayExtRecords[1].WorkTime = 12.5f;
         m.DayExtRecords[1].Channel1 = 10.0f;
         m.DayExtRecords[2].WorkTime = 16.0f;
         m.DayExtRecords[2].Channel1 = 20.0f;
       },
       {{"TimeLab", "6.00"}, {"TimeErrLab", "18.00"}, {"M1Lab", "20.000"}}, 8.0f},
      // The counter reads 5.65 h since its restart, the span from 18:21:
      // dT below dTmin from 13:00 to 18:21 lies before it, none of it in
      // the span (not the 13.65 min of hour 18's 21 in proportion).
      {"a counter started again after dT below dTmin ended within an hour", 2, false, Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 5.65f;
         AddEvent(m, HourAt(day2, 13), 16, false);
         AddEvent(m, HourAt(day2, 18) + 21.0 / 1440.0, 16, true);
       },
       {{"TimeLab", "5.65"}, {"TimeErrLab", "18.35"}}, 18.35f},
      // ... where the log closes that dT at 18:21 without having opened it:
      // counted from 18:00, it lies before the span too.
      {"a counter started again after an unopened close of dT below dTmin", 2, false, Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 5.65f;
         AddEvent(m, HourAt(day2, 18) + 21.0 / 1440.0, 16, true);
       },
       {{"TimeLab", "5.65"}, {"TimeErrLab", "18.35"}}, 18.35f},
      // ... where dT below dTmin opened and closed within the hour the span
      // starts in (11:40-11:46, at the mains' return), the span from 11:46:
      // none of it within the span.
      {"a counter started again after dT below dTmin within the hour of the mains' return", 2, false,
       Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 12.2333f;
         AddEvent(m, day2, 1, false);
         AddEvent(m, HourAt(day2, 11) + 40.0 / 1440.0, 1, true);
         AddEvent(m, HourAt(day2, 11) + 40.0 / 1440.0, 16, false);
         AddEvent(m, HourAt(day2, 11) + 46.0 / 1440.0, 16, true);
       },
       {{"TimeLab", "12.23"}, {"TimeErrLab", "11.77"}}, 11.767f},
      // ... and dT from 18:30 on, open at the day's end: 5.5 h of the
      // span's 5.65 h (hour 18's 30 min lie at its end, within the span).
      {"a counter started again before dT below dTmin open at the day's end", 2, false, Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 5.65f;
         AddEvent(m, HourAt(day2, 18) + 30.0 / 1440.0, 16, false);
       },
       {{"TimeLab", "0.15"}, {"TimeErrLab", "23.85"}}, 18.35f},
      // Started again within the work mode left 03:00-11:00, below Qmin
      // from 19:00 on: the counter's 13 h since then are more than the day
      // leaves beside them (24 - 8 - 5 = 11 h), so it ran on through Qmin,
      // which holds 5 h of its span: 8 h operated (not the day's 11, hours
      // before the restart among them); the period's hours not operating
      // are the 11 its reading leaves, Qmin's 5 h the line's own.
      {"a counter started again that ran on through Qmin after it", 2, false, Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 13.0f;
         AddEvent(m, HourAt(day2, 3), 2, false);
         AddEvent(m, HourAt(day2, 11), 2, true);
         AddEvent(m, HourAt(day2, 19), 12, false);
       },
       {{"TimeLab", "8.00"}, {"TimeErrLab", "16.00"}}, 11.0f},
      // ... and one that stood still through it: its 8 h are operating time.
      {"a counter started again that stood through Qmin after it", 2, false, Plain,
       [day2](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime = 8.0f;
         AddEvent(m, HourAt(day2, 3), 2, false);
         AddEvent(m, HourAt(day2, 11), 2, true);
         AddEvent(m, HourAt(day2, 19), 12, false);
       },
       {{"TimeLab", "8.00"}, {"TimeErrLab", "16.00"}}, 16.0f},
      // Started again within the day after a roll-over before it: the
      // counter reads 9 h at the day's end, above the day before's 2 h and
      // below the 24 h its hours operated. The row takes the readings since
      // the restart (9 h, 18 t), not their differences (7 h, 8 t).
      {"a counter started again, its end reading above the day before's", 2, false, Plain,
       [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime = 2.0f;
         m.DayExtRecords[1].Channel1 = 10.0f;
         m.DayExtRecords[2].WorkTime = 9.0f;
         m.DayExtRecords[2].Channel1 = 18.0f;
       },
       {{"TimeLab", "9.00"}, {"M1Lab", "18.000"}}, 15.0f},
      // Its reading went back near the limit, 1.5 h short of it: a roll-over
      // would have counted 1.5 + 4 h where the hours operated 24. It started
      // again: the readings since the restart (4 h, 8 t), not the roll-over's
      // 5.5 h beside a mass gone back.
      {"a counter started again, its readings read as a roll-over short of the hours", 2, false,
       Plain,
       [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime = 99998.49f;
         m.DayExtRecords[1].Channel1 = 10.0f;
         m.DayExtRecords[2].WorkTime = 4.0f;
         m.DayExtRecords[2].Channel1 = 8.0f;
       },
       {{"TimeLab", "4.00"}, {"M1Lab", "8.000"}}, 20.0f},
      // The operating-time counter's reading fell (a reset it shows), its
      // mass reading passes for a roll-over near the limit (100 + 18 t): the
      // reset was the meter's, the mass since it 18 t.
      {"a counter's reset beside a mass that reads as a roll-over", 2, false, Plain,
       [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime = 500.0f;
         m.DayExtRecords[1].Channel1 = m.VolumeLimit - 100.0f;
         m.DayExtRecords[2].WorkTime = 9.0f;
         m.DayExtRecords[2].Channel1 = 18.0f;
       },
       {{"TimeLab", "9.00"}, {"M1Lab", "18.000"}}, 15.0f},
      // ... reset alone: the masses' and the heat's readings ran on as the
      // hours counted them: their differences.
      {"a counter's reset beside integrators running on", 2, false, Plain,
       [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime = 500.0f;
         m.DayExtRecords[2].WorkTime = 9.0f;
       },
       {{"TimeLab", "9.00"}, {"M1Lab", "48.000"}, {"M2Lab", "43.200"}, {"QLab", "1.440"}}, 15.0f},
      // A roll-over that counted what the hours operated is one.
      {"a roll-over of the counter the hours agree with", 2, false, Plain,
       [](QX61Modif07& m) { m.DayExtRecords[1].WorkTime = 99989.99f, m.DayExtRecords[2].WorkTime = 14.0f; },
       {{"TimeLab", "24.00"}, {"M1Lab", "48.000"}}, 0.0f},
      // A clock set back into 05:00: the counter ran that hour twice, 21 h
      // where the hours show 20, the hour stamped twice one row of an hour.
      {"a clock set back: the hour stamped twice is one row of the hour", 2, false, twentyHours,
       [day2](QX61Modif07& m) { RepeatHour(m, day2, 5); },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}}, 4.0f},
      // The clock set back into 05:00 made the day 25 h: its counter, 24.5 h
      // short of the limit, rolled over at its end (and the mass with it).
      // A roll-over, not a restart: 24 h of rows, the 50 t of the 25 h.
      {"a roll-over within a day a clock set back made 25 h long", 2, false, Plain,
       [day2](QX61Modif07& m) {
         RepeatHour(m, day2, 5);
         m.DayExtRecords[1].WorkTime = 99975.49f;
         m.DayExtRecords[2].WorkTime = 0.5f;
         m.DayExtRecords[1].Channel1 = m.VolumeLimit - 30.0f;
         m.DayExtRecords[2].Channel1 = 20.0f;
       },
       {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}, {"M1Lab", "50.000"}}, 0.0f},
      // ... but reading 4 h at the day's end: as a roll-over 28.5 h, longer
      // than the 25 h day; within 24 h short of the limit, a reset. It
      // started again: the 4 h and 20 t since then, no roll-over's 50 t.
      {"a counter below the day before's a clock set back would read as a roll-over beyond the day", 2,
       false, Plain,
       [day2](QX61Modif07& m) {
         RepeatHour(m, day2, 5);
         m.DayExtRecords[1].WorkTime = 99975.49f;
         m.DayExtRecords[2].WorkTime = 4.0f;
         m.DayExtRecords[1].Channel1 = m.VolumeLimit - 30.0f;
         m.DayExtRecords[2].Channel1 = 20.0f;
       },
       {{"TimeLab", "4.00"}, {"TimeErrLab", "20.00"}, {"M1Lab", "20.000"}}, 20.0f},
      // No hour shows it: the counter's 22.5 h beside the mains off for 2.5 h
      // of the day.
      {"a counter an hour over the day less the mains off: what the day leaves", 2, false, offTillHalfPastTwo,
       [day2](QX61Modif07& m) { MainsOffTillHalfPastTwoBesideAnHourMore(m, day2); },
       {{"TimeLab", "21.50"}, {"TimeErrLab", "2.50"}}, 2.5f},
      // The mains off until noon leaves the day 12 h (13 with a clock set
      // back): read as a roll-over, the counter would have run 3.99 + 10 h.
      // It started again: the readings since the restart (10 h, 8 t).
      {"a counter read as a roll-over longer than the mains left the day", 2, false, offTillNoon,
       [day2](QX61Modif07& m) {
         AddEvent(m, day2, 1, false);
         AddEvent(m, HourAt(day2, 12), 1, true);
         m.DayExtRecords[1].WorkTime = 99996.0f;
         m.DayExtRecords[1].Channel1 = 10.0f;
         m.DayExtRecords[2].WorkTime = 10.0f;
         m.DayExtRecords[2].Channel1 = 8.0f;
       },
       {{"TimeLab", "10.00"}, {"M1Lab", "8.000"}}, 14.0f},
      // The counter, 5 h at the day before's end, reads 10 h: a gain of 5 h
      // beside the 10 h every hour of the day recorded operating. It
      // started again while standing (out of the work mode) and counted
      // the hours since, which stood through dT below dTmin: the readings
      // since the restart, the hours' 10 h.
      {"a counter reading the hours it gained less than: started again while standing", 2, false,
       offTillNoonThenDt,
       [day2](QX61Modif07& m) {
         AddEvent(m, day2, 2, false);
         AddEvent(m, HourAt(day2, 12), 2, true);
         AddEvent(m, HourAt(day2, 20), 16, false);
         AddEvent(m, HourAt(day2, 22), 16, true);
         m.DayExtRecords[1].WorkTime = 5.0f;
         m.DayExtRecords[1].Channel1 = 10.0f;
         m.DayExtRecords[2].WorkTime = 10.0f;
         m.DayExtRecords[2].Channel1 = 20.0f;
       },
       {{"TimeLab", "10.00"}, {"TimeErrLab", "14.00"}, {"M1Lab", "20.000"}}, 14.0f},
      // The counter 99,998.953 h the day before, 0 at the day's end: past
      // its limit (99,999.99 h) it counted 1.04 h beside the hours' 1.07 h,
      // short of them by its float readings' steps (1/128 h) alone. A
      // roll-over, no restart: its time and masses, not 0 since a restart.
      {"a counter rolled over near its limit, short of the hours by its readings' steps", 2, false,
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2) t.work = h == 0 ? 1.0f : h == 1 ? 4.0f / 60.0f : 0.0f;
         return t;
       },
       [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime = 99998.953f;
         m.DayExtRecords[2].WorkTime = 0.0f;
       },
       {{"TimeLab", "1.04"}, {"TimeErrLab", "22.96"}, {"M1Lab", "48.000"}}, 22.961f},
      // ... its M1 reading past its limit too, 40.5 t by the roll-over
      // where the hours' own masses hold 46 t: it started again after the
      // roll-over, in the hour ending 10:00 without its record, say. The
      // readings hold no mass of the day: not known, never the 40.5 t.
      {"a mass rolled over short of the hours' own, an hour without its record", 2, false,
       tillOneFour, massRolledOverShortOfTheHours,
       {{"M1Lab", "0"}, {"DMLab", "0"}, {"PlusDMLab", "0"}, {"M2Lab", "43.200"}}, 22.961f,
       [day2](TDateTime d, int h) { return d == day2 && h == 9; }},
      // ... with every hour's record: their own 48 t are the day's.
      {"a mass rolled over short of the hours' own, every hour with its record", 2, false,
       tillOneFour, massRolledOverShortOfTheHours,
       {{"M1Lab", "48.000"}, {"DMLab", "+4.80"}, {"M2Lab", "43.200"}}, 22.961f},
      // ... its hours until 06:00 without their record: the error
      // statistics give their time, and the hours' time covers the day.
      {"a counter reading the hours it gained less than, its first hours without their record", 2, false,
       offTillNoonThenDt,
       [day2](QX61Modif07& m) {
         AddEvent(m, day2, 2, false);
         AddEvent(m, HourAt(day2, 12), 2, true);
         AddEvent(m, HourAt(day2, 20), 16, false);
         AddEvent(m, HourAt(day2, 22), 16, true);
         m.DayExtRecords[1].WorkTime = 5.0f;
         m.DayExtRecords[1].Channel1 = 10.0f;
         m.DayExtRecords[2].WorkTime = 10.0f;
         m.DayExtRecords[2].Channel1 = 20.0f;
       },
       {{"TimeLab", "10.00"}, {"TimeErrLab", "14.00"}, {"M1Lab", "20.000"}}, 14.0f,
       [day2](TDateTime d, int h) { return d == day2 && h < 6; }},
      {"23 hours, the record's t2 out of range: shown as 0, no dT", 2, false, warmerAfternoon,
       [](QX61Modif07& m) { m.DayRecords[2].T2 = 250.0f; },
       {{"T1Lab", "80.0"}, {"T2Lab", "0"}, {"DTLab", "0"}}, 0.0f, hour3Missing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61Modif07> f(c.model);
    WriteModif07(*f.meter, Day1(), 2, c.truth, c.skip);
    f->ReportVolumeColumns = c.volumeForm;
    if (c.edit) c.edit(*f.meter);
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, c.texts);
    EXPECT_NEAR(f->NoWorkHours, c.noWorkHours, 1e-3);
    EXPECT_EQ(f->TotalsRowDays, 1);
  }
}

TEST(Modif07Statements, PeriodSummary) {
  const TDateTime first = Day1(), last = Day1() + 1.0;
  const std::string mismatch =
      "Несовпадение времени наработки. Согласно статистики ошибок счетчик работал c " +
      platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), first - 1.0).toStdString() +
      " по " + platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), last).toStdString() +
      " в течение 46.500 часов. В суточной статистике зафиксировано время наработки 48.000 "
      "часов. ";
  struct Case {
    const char* label;
    std::function<void(QX61Modif07&)> edit;
    Texts texts;
    std::vector<std::pair<std::string, std::string>> messages;  // stage 2: text, note
  };
  const Case cases[] = {
      {"archive and error statistics agree", {},
       {{"DSQLab", "2.88"}, {"DSM1Lab", "96.0"}, {"DSV1Lab", "98.4"}, {"DSTnarLab", "48.000"},
        {"DSTerrLab", "0.000"}, {"TrabLab", "48.000"}, {"T4Lab", "0.000"}, {"T5Lab", "0.000"},
        {"QtcLab", "2.880"}, {"QpotrLab", " "}, {"QtvLab", " "}},
       {}},
      // The first day's reading earlier: its row shows 1.5 h less, the
      // second day's 24 h (the check cuts its 25.5 h).
      {"1.5 h more in the archive: the error statistics' time", [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime -= 1.5f;
       },
       {{"TrabLab", "46.500"}, {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}},
       {{mismatch, "????"}}},
      // Within the hour, unsaid; the period's time is its rows' 23 + 24 h
      // (the second day's 25 h cut to the day).
      {"exactly 1 h more: unsaid", [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime -= 1.0f;
       },
       {{"TrabLab", "47.000"}, {"T4Lab", "1.000"}, {"DSTnarLab", "48.000"}},
       {}},
      // More than the period's hours: no reading, the error statistics' time.
      {"1.5 h more than the period has", [](QX61Modif07& m) {
         m.DayExtRecords[2].WorkTime += 1.5f;
       },
       {{"TrabLab", "48.000"}, {"DSTnarLab", "----"}, {"DSTerrLab", "0.000"}},
       {{"Из суточной статистики получено время наработки больше длительности периода: (49.5 "
         "час). В ведомость оно не занесено.",
         "Возможен сбой памяти теплосчетчика или ошибка считывания данных"}}},
      // A day without a reading of the counter is no day without operation:
      // its time is the hourly statistics'.
      {"no reading at the end of the first day", [](QX61Modif07& m) {
         m.DayExtRecords[1].WorkTime = std::nanf("");
       },
       {{"TrabLab", "48.000"}, {"T4Lab", "0.000"}, {"DSTnarLab", "48.000"}},
       {}},
      // Two hours below Qmin on the first day, without operating time: the
      // line shows them beside the hours not operating, and adds up to 48.
      {"flow below Qmin", [first](QX61Modif07& m) {
         AddEvent(m, At(first, 10), 12, false);
         AddEvent(m, At(first, 12), 12, true);
         m.HourExtRecords[10].WorkTime = m.HourExtRecords[11].WorkTime = 0.0f;
         m.DayExtRecords[1].WorkTime -= 2.0f;
         m.DayExtRecords[2].WorkTime -= 2.0f;
       },
       {{"TrabLab", "46.000"}, {"TminLab", "2.000"}, {"TmaxLab", "0.000"}, {"T4Lab", "0.000"},
        {"DSTnarLab", "46.000"}, {"DSTerrLab", "2.000"}},
       {}},
      // The same hours below Qmin with the counter running through them: the
      // counter's 48 h hold them, so the line's operating time leaves them
      // out (48 = 46.5 + 1.5), while the counter's difference stays.
      {"flow below Qmin, the counter running", [first](QX61Modif07& m) {
         AddEvent(m, At(first, 10), 12, false);
         AddEvent(m, At(first, 11, 30), 12, true);
       },
       {{"TrabLab", "46.500"}, {"TminLab", "1.500"}, {"TmaxLab", "0.000"}, {"T4Lab", "0.000"},
        {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}},
       {}},
      {"the counter rolls over within the period", [](QX61Modif07& m) {
         m.DayExtRecords[0].WorkTime = 99990.0f;
         m.DayExtRecords[1].WorkTime = 14.0f;
         m.DayExtRecords[2].WorkTime = 38.0f;
       },
       {{"DSTnarLab", "47.992"}, {"TrabLab", "47.992"}, {"S2TnarLab", "38.000"}},
       {}},
      {"the start day missing: no archive time", [](QX61Modif07& m) {
         m.DayRecords[0].DateTime -= 1.0;
       },
       // The first day has no increments: it takes its hours' 24 h.
       {{"DSTnarLab", "----"}, {"DSQLab", "----"}, {"S1QLab", "----"}, {"T5Lab", "0.0"},
        {"TrabLab", "48.000"}, {"T4Lab", "0.000"}},
       {{"Отсутствуют данные суточной статистики на " +
             platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), first - 1.0)
                 .toStdString(),
         "Прибор не работал или старые показания были стёрты при очистке сегмента памяти"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61Modif07> f;
    WriteModif07(*f.meter, first, 2, Plain);
    if (c.edit) c.edit(*f.meter);
    testsupport::RunDailyPass(*f.meter, {first, last, 0, {}, {}, {}, {}});
    ExpectTexts(f->ReportTextBlock, c.texts);
    std::vector<std::pair<std::string, std::string>> stage2;
    for (const Posted& p : f.posted)
      if (p.stage == StageTotals) stage2.emplace_back(p.text.toStdString(), p.note.toStdString());
    EXPECT_EQ(stage2, c.messages);
  }
}

// The day summary under the hourly statement of a counter that climbed
// 86,400 in the day (it counts seconds): no reading, the hourly statistics'
// times, never more operating hours than the day has.
TEST(Modif07Statements, DaySummaryOfACounterAboveTheDaysHours) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61Modif07> f;
  WriteModif07(*f.meter, Day1(), 2, Plain);
  f->DayExtRecords[2].WorkTime = f->DayExtRecords[1].WorkTime + 86400.0f;
  f->BuildHourStatistics(day2);
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock, {{"DSTnarLab", "----"}, {"TrabLab", "24.000"}, {"T4Lab", "0.000"}});
  int over = 0;
  for (const Posted& p : f.posted)
    if (p.text.contains(QStringLiteral("больше длительности периода: (86400.0 час)"))) ++over;
  EXPECT_EQ(over, 1);
}

// The hourly page's line of those days: the counter's difference stays
// DSTnar, the line operates what the day's rows do.
TEST(Modif07Statements, DaySummaryOfAClockSetBackOperatesTheDaysRows) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    std::function<TrueHour(TDateTime, int)> truth;
    std::function<void(QX61Modif07&)> edit;
    Texts texts;
  };
  const Case cases[] = {
      {"the mains off for 2.5 h beside the counter's 22.5 h",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h < 3) t.work = h == 2 ? 0.5f : 0.0f;
         return t;
       },
       [day2](QX61Modif07& m) { MainsOffTillHalfPastTwoBesideAnHourMore(m, day2); },
       {{"DSTnarLab", "22.500 = 1350.000 мин"}, {"TrabLab", "21.500"}}},
      {"an hour stamped twice beside a counter of 24 h for 23 of the hours",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h == 20) t.work = 0.0f;
         return t;
       },
       [day2](QX61Modif07& m) { RepeatHour(m, day2, 5); },
       {{"DSTnarLab", "24.000 = 1440.000 мин"}, {"TrabLab", "23.000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61Modif07> f;
    WriteModif07(*f.meter, Day1(), 2, c.truth);
    f->CaptionForm = 1;
    c.edit(*f.meter);
    f->BuildHourStatistics(day2);
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock, c.texts);
  }
}

// Out of the work mode until 14:00, the counter 5 h at the day before's end
// reads the hours' 10 h: its time since a restart while it stood, the
// day's amounts its hours', not the 5 h difference beside them.
TEST(Modif07Statements, DaySummaryOfACounterReadingTheHoursItGainedLessThan) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61Modif07> f;
  WriteModif07(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h < 14) t.work = 0.0f;
    return t;
  });
  f->CaptionForm = 1;
  AddEvent(*f.meter, day2, 2, false);
  AddEvent(*f.meter, HourAt(day2, 14), 2, true);
  f->DayExtRecords[1].WorkTime = 5.0f;
  f->DayExtRecords[2].WorkTime = 10.0f;
  f->BuildHourStatistics(day2);
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock, {{"DSTnarLab", "10.000 = 600.000 мин"}, {"TrabLab", "10.000"}});
}

// ... where the hours out of the work mode until 06:00 have no record: the
// error statistics' time of those hours and the records' of the others
// cover the day, and the counter reads what it operated. The masses since
// the restart are its readings', the hours without a record leaving their
// sum short.
TEST(Modif07Statements, DaySummaryOfACounterReadingTheHoursSomeWithoutTheirRecord) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61Modif07> f;
  WriteModif07(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d == day2 && h < 14) t.work = 0.0f;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && h < 6; });
  f->CaptionForm = 1;
  AddEvent(*f.meter, day2, 2, false);
  AddEvent(*f.meter, HourAt(day2, 14), 2, true);
  f->DayExtRecords[1].WorkTime = 5.0f;
  f->DayExtRecords[1].Channel1 = 10.0f;
  f->DayExtRecords[2].WorkTime = 10.0f;
  f->DayExtRecords[2].Channel1 = 20.0f;
  f->BuildHourStatistics(day2);
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock,
              {{"DSTnarLab", "10.000 = 600.000 мин"}, {"TrabLab", "10.000"}, {"DSM1Lab", "20.0"}});
}

TEST(Modif07Statements, DaySummaryTwoUnitTexts) {
  const TDateTime day2 = Day1() + 1.0;
  const auto halfHour = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 9) t.work = 0.5f;
    return t;
  };
  for (const std::uint32_t form : {0u, 1u}) {
    Fixture<QX61Modif07> f;
    WriteModif07(*f.meter, Day1(), 2, halfHour);
    f->CaptionForm = form;
    f->BuildHourStatistics(day2);
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock,
                form == 0 ? Texts{{"DSTnarLab", "1410.000 = 23.500 час."},
                                  {"DSTerrLab", "30.000 = 0.500 час."}}
                          : Texts{{"DSTnarLab", "23.500 = 1410.000 мин"},
                                  {"DSTerrLab", "0.500 = 30.000 мин"}});
  }
}

}  // namespace
