// The statements of the 'M' line's two classes (QX61ModifM02 and
// QX61NormalM02): the error categories of a record, the hour rows against
// the previous reading, gaps and the last record's day, derived
// temperatures, the daily rows and the summaries.

#include "common/ConfigBlock.h"
#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "platform/Format.h"

#include "meters/Qx61modifm401_00.h"
#include "tests/meters/ReadingStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace readingtest;
using statementtest::Day1;

TEST(MLineStatements, ErrorCodesTextOfBothClasses) {
  struct Case {
    float work, tmax, tmin, tdt;
    const char* text;
  } const cases[] = {
      {1.0f, 0.0f, 0.0f, 0.0f, ""},
      {0.5f, 0.0f, 0.2f, 0.1f, "1,3,4"},
      {0.999f, 0.0f, 0.0f, 0.0f, ""},  // the rest, about 0.00099999, is not above 0.001
      {0.9f, 0.1f, 0.0f, 0.0f, "2"},
      {0.0f, 0.0f, 0.0f, 0.0f, "4"},
  };
  QX61ModifM02 modif;
  QX61NormalM02 normal;
  for (const Case& c : cases) {
    ModifM02ExtRecord m;
    m.HourWork() = c.work;
    m.TmaxHours = c.tmax;
    m.TminHours = c.tmin;
    m.TdtHours = c.tdt;
    NormalM02ExtRecord n;
    n.HourWork() = c.work;
    n.TmaxHours = c.tmax;
    n.TminHours = c.tmin;
    n.TdtHours = c.tdt;
    QString a = QStringLiteral("x"), b = QStringLiteral("x");
    modif.ErrorCodesText(a, m);
    normal.ErrorCodesText(b, n);
    EXPECT_EQ(a.toStdString(), c.text) << c.work;
    EXPECT_EQ(b.toStdString(), c.text) << c.work;
  }
}

// ---------------------------------------------------------------- hours

struct HourCase {
  const char* label;
  Profile truth;
  std::function<bool(TDateTime, int)> skip;  // hours left without a record
  std::function<void(QX61Normal&)> setup;
  // Checked after the hourly statistics of day 2 (day 1 is complete).
  std::function<void(QX61Normal&, bool modified)> check;
};

template <class Meter>
void RunHourCase(const HourCase& c, bool modified) {
  SCOPED_TRACE(std::string(c.label) + (modified ? " (modified)" : " (normal)"));
  Fixture<Meter> f;
  WriteMLine(*f.meter, Day1(), 2, c.truth, c.skip);
  if (c.setup) c.setup(*f.meter);
  f->BuildHourStatistics(Day1() + 1.0);
  c.check(*f.meter, modified);
}

// Mains off (event code 1) from 03:00 to 05:00 of `day`.
void AddMainsOff(QX61base& m, TDateTime day) {
  ASSERT_TRUE(m.AddEvent({statementtest::At(day, 3), 0x01u}));
  ASSERT_TRUE(m.AddEvent({statementtest::At(day, 5), 0x01u | EventRecord::kEndMark}));
}

// An event period of `code` on `day` from `fromHour`:`fromMinute` to
// `toHour`:`toMinute`.
void AddPeriod(QX61base& m, TDateTime day, int code, int fromHour, int fromMinute, int toHour,
               int toMinute) {
  const std::uint32_t bcd = std::uint32_t(((code / 10) << 4) | (code % 10));
  ASSERT_TRUE(m.AddEvent({statementtest::At(day, fromHour, fromMinute), bcd}));
  ASSERT_TRUE(m.AddEvent({statementtest::At(day, toHour, toMinute), bcd | EventRecord::kEndMark}));
}

// Every hourly record of `day` read from erased memory: its values NaN,
// its stamp kept.
template <class Record, std::size_t N>
void SpoilHours(std::array<Record, N>& hours, std::uint32_t count, TDateTime day) {
  const float nan = std::nanf("");
  for (std::uint32_t k = 0; k < count; ++k) {
    Record& r = hours[k];
    if (std::floor(r.DateTime) != day) continue;
    r.Pipe1 = r.Pipe2 = r.T1 = r.T2 = r.Heat = r.Time32 = r.TmaxHours = r.TminHours = r.TdtHours = nan;
    if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) r.Time76 = nan;
  }
}
void SpoilHoursOf(QX61Normal& m, TDateTime day) {
  if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
    SpoilHours(modif->HourMRecords, modif->HourCount.Value(), day);
  else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
    SpoilHours(normal->HourMRecords, normal->HourCount.Value(), day);
}

// The code each firmware logs dT below dTmin with: the 'M' line's normal
// firmware 17 (dT <= 0), the modified 16.
int DtCode(const QX61Normal& m) { return dynamic_cast<const QX61ModifM02*>(&m) ? 16 : 17; }

// The daily records' operating-time counter moved up by `hours`, where
// its float reading steps by 1/128 h.
void MoveDayCounters(QX61Normal& m, float hours) {
  if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
    for (std::uint32_t k = 0; k < modif->DayCount.Value(); ++k) modif->DayMRecords[k].DayCounter() += hours;
  else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
    for (std::uint32_t k = 0; k < normal->DayCount.Value(); ++k) normal->DayMRecords[k].DayCounter() += hours;
}
float DayCounterOf(QX61Normal& m, TDateTime day) {
  int i = 0;
  if (auto* modif = dynamic_cast<QX61ModifM02*>(&m)) return modif->FindDailyExtRecord(i, day)->DayCounter();
  return dynamic_cast<QX61NormalM02&>(m).FindDailyExtRecord(i, day)->DayCounter();
}

TEST(MLineStatements, HourRows) {
  const TDateTime day2 = Day1() + 1.0;
  const HourCase cases[] = {
      {"row 0 is taken against 23:00 of the day before",
       [](TDateTime, int h) {
         TrueHour t;
         t.m1 = h == 0 ? 3.5f : 2.0f;
         return t;
       },
       {}, {},
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.HourInfo[0].M1, 3.5f, 1e-3);
         EXPECT_NEAR(m.HourInfo[1].M1, 2.0f, 1e-3);
         EXPECT_EQ(m.FilledHourCount, 24);
       }},
      // The hour after the gap keeps its own half hour; the missing hour
      // counts what the modified class's counter ran across the gap beyond
      // it (1.5 − 0.5 h), the normal class's error statistics (none): the
      // day's 23.5 h either way.
      {"hour 5 missing: hour 6 spans the gap from hour 4",
       [](TDateTime, int h) {
         TrueHour t;
         t.work = h == 6 ? 0.5f : 1.0f;
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && h == 5; }, {},
       [](QX61Normal& m, bool) {
         EXPECT_TRUE(m.HourInfo[5].NoRecord);
         EXPECT_TRUE(m.HourInfo[5].TimeCounted);
         EXPECT_NEAR(m.HourInfo[5].ErrorSeconds, 0.0f, 0.5f);
         EXPECT_NEAR(m.HourInfo[6].M1, 4.0f, 1e-3);
         EXPECT_NEAR(m.HourInfo[6].Heat, 0.12f, 1e-3);
         EXPECT_NEAR(m.HourInfo[6].ErrorSeconds, 1800.0f, 0.5f);
         EXPECT_NEAR(m.DayRow.OperatingHours, 23.5f, 1e-3);
         EXPECT_EQ(m.FilledHourCount, 23);
         EXPECT_EQ(m.HoursAfterLastRecord, 0);
       }},
      // The counters ran nothing across hours 5 and 6 though the log is
      // silent: the missing hour did not operate, by the modified class's
      // hourly counter, by the normal class's daily one (the rest of the
      // day's 22 h the records leave).
      {"hour 5 missing, the counter stopped over the gap",
       [](TDateTime, int h) {
         TrueHour t;
         if (h == 5 || h == 6) t.work = 0.0f;
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && h == 5; }, {},
       [](QX61Normal& m, bool) {
         EXPECT_TRUE(m.HourInfo[5].TimeCounted);
         EXPECT_NEAR(m.HourInfo[5].ErrorSeconds, 3600.0f, 0.5f);
         EXPECT_NEAR(m.DayRow.OperatingHours, 22.0f, 1e-3);
       }},
      // Hour 5 missing, hour 6's own time of the hour no reading: the
      // modified class's counter ran 0.5 h since hour 4, which are hour 6's;
      // the normal class's daily counter leaves the two hours 0.5 h of the
      // day, which they share (its error statistics, silent, would give
      // them 2 h).
      {"after a gap, an own time of the hour that is no reading",
       [](TDateTime, int h) {
         TrueHour t;
         if (h == 5) t.work = 0.0f;
         if (h == 6) t.work = 0.5f;
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && h == 5; },
       [day2](QX61Normal& m) {
         int k = 0;
         if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
           modif->FindHourExtRecord(k, HourAt(day2, 6))->HourWork() = std::nanf("");
         else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
           normal->FindHourExtRecord(k, HourAt(day2, 6))->HourWork() = std::nanf("");
       },
       [](QX61Normal& m, bool modified) {
         m.FormatHourRow(6);
         EXPECT_EQ(m.ReportTextBlock.HourTimeLab.toStdString(), modified ? "0.500" : "0.250");
         EXPECT_NEAR(m.DayRow.OperatingHours, 22.5f, 1e-3);
       }},
      // Without the day's daily record the archive ends at 18:00.
      {"the last record's day without hours 18-23, the archive's end",
       Plain, [day2](TDateTime d, int h) { return d == day2 && h >= 18; },
       [](QX61Normal& m) { m.DayCount = m.DayCount.Value() - 1; },
       [](QX61Normal& m, bool) {
         EXPECT_TRUE(m.StatementDayIsLastDay);
         EXPECT_EQ(m.HoursAfterLastRecord, 6);
         EXPECT_NEAR(m.DayRow.OperatingHours, 18.0f, 1e-3);
         EXPECT_NEAR(m.NoWorkHours, 0.0f, 1e-3);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "18.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "0.000");
         m.BuildDayWorkTimeSummary(Day1() + 1.0);
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "0.000");
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "18.000");
       }},
      // The daily archive holds the day: a whole day, its hours without
      // records counted by the error statistics (mains off 21:00-23:00), as
      // the day's row and its readings' difference count it.
      {"the last record's day without hours 18-23, the day's record there",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && (h == 21 || h == 22)) t.work = 0.0f;
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && h >= 18; },
       [day2](QX61Normal& m) { AddMainsOff(m, day2 + 0.75); },
       [](QX61Normal& m, bool) {
         EXPECT_EQ(m.HoursAfterLastRecord, 0);
         EXPECT_TRUE(m.HourInfo[21].TimeCounted);
         EXPECT_EQ(m.HourInfo[21].ErrorCodes.toStdString(), "4");
         EXPECT_NEAR(m.DayRow.OperatingHours, 22.0f, 1e-3);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "22.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "2.000");
         m.BuildDayWorkTimeSummary(Day1() + 1.0);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "22.000");
         EXPECT_EQ(m.GetHourPeriodText().toStdString(), "24 =");
       }},
      // No hour of the day has its record: its hours count by the error
      // statistics (mains off 03:00-05:00), as its counters do (22 h).
      {"no record on the day, the day's record there",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && (h == 3 || h == 4)) t.work = 0.0f;
         return t;
       },
       [day2](TDateTime d, int) { return d == day2; },
       [day2](QX61Normal& m) { AddMainsOff(m, day2); },
       [](QX61Normal& m, bool) {
         EXPECT_TRUE(m.DayRow.NoRecord);
         EXPECT_EQ(m.FilledHourCount, 0);
         EXPECT_EQ(m.HoursAfterLastRecord, 0);
         EXPECT_NEAR(m.HourInfo[3].ErrorSeconds, 3600.0f, 0.5f);
         EXPECT_NEAR(m.HourInfo[5].ErrorSeconds, 0.0f, 0.5f);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "22.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "2.000");
       }},
      // The log silent, the day's counters 22 h: the hours share them.
      {"no record on the day, a silent log",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && (h == 3 || h == 4)) t.work = 0.0f;
         return t;
       },
       [day2](TDateTime d, int) { return d == day2; }, {},
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.HourInfo[3].ErrorSeconds, 300.0f, 0.5f);  // 55 min of each hour
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "22.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "2.000");
       }},
      {"mains off 03:00-05:00 while the records say operating: cut to 0 h", Plain, {},
       [day2](QX61Normal& m) { AddMainsOff(m, day2); },
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.NoWorkHours, 0.0f, 1e-4);
         EXPECT_EQ(m.ReportTextBlock.TnopowerLab.toStdString(), "0.000");
       }},
      // The counter runs on through half an hour below Qmin: the hour
      // operates the other half, so the hours not operating and those
      // without power come to 0, never below.
      {"mains off 03:00-05:00, the counter running through 30 min below Qmin",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h == 10) t.tmin = 0.5f;
         return t;
       },
       {}, [day2](QX61Normal& m) { AddMainsOff(m, day2); },
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.HourInfo[10].ErrorSeconds, 1800.0f, 0.5f);
         EXPECT_NEAR(m.DayRow.OperatingHours, 23.5f, 1e-4);
         EXPECT_NEAR(m.NoWorkHours, 0.0f, 1e-4);
         EXPECT_EQ(m.ReportTextBlock.TnopowerLab.toStdString(), "0.000");
       }},
      {"mains off 03:00-05:00, the records agree: 2 h without power",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && (h == 3 || h == 4)) t.work = 0.0f;
         return t;
       },
       {}, [day2](QX61Normal& m) { AddMainsOff(m, day2); },
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.NoWorkHours, 2.0f, 1e-4);
         EXPECT_EQ(m.ReportTextBlock.TnopowerLab.toStdString(), "2.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "2.000");
         EXPECT_EQ(m.HourInfo[3].ErrorCodes.toStdString(), "4");
       }},
      {"computed return temperature and mass-weighted means",
       [](TDateTime, int h) {
         TrueHour t;
         t.m1 = h < 12 ? 1.0f : 3.0f;
         t.t1 = h < 12 ? 70.0f : 90.0f;
         t.heat = 0.04f;  // t2' = t1 − 1000 q / M1
         return t;
       },
       {}, {},
       [](QX61Normal& m, bool) {
         EXPECT_TRUE(m.HourInfo[0].AltT2Valid);
         EXPECT_NEAR(m.HourInfo[0].AltT2, 30.0f, 0.01);
         EXPECT_NEAR(m.HourInfo[0].AltDT, 40.0f, 0.01);
         EXPECT_NEAR(m.DayRow.T1, (12 * 70.0f + 36 * 90.0f) / 48.0f, 0.01);
         const float alt = (12 * 30.0f + 3.0f * 12 * (90.0f - 40.0f / 3.0f)) / 48.0f;
         EXPECT_NEAR(m.DayRow.AltT2, alt, 0.01);
       }},
      // A NaN reading is none: the modified class's counter at 07:00 leaves
      // hours 7 and 8 without a reading, the normal class's own time of the
      // hour hour 7; each takes the time its error statistics leave (a fault
      // 07:10-07:30 in hour 7), as the day's counter has it.
      {"a NaN operating-time reading",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h == 7) t.work = 2.0f / 3.0f;
         return t;
       },
       {},
       [day2](QX61Normal& m) {
         int k = 0;
         const float nan = std::nanf("");
         if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
           modif->FindHourExtRecord(k, HourAt(day2, 7))->HourCounter() = nan;
         else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
           normal->FindHourExtRecord(k, HourAt(day2, 7))->HourWork() = nan;
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2, 7, 10), 0x08u}));
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2, 7, 30), 0x08u | EventRecord::kEndMark}));
       },
       [](QX61Normal& m, bool) {
         m.FormatHourRow(7);
         ExpectTexts(m.ReportTextBlock,
                     {{"TimeLab", "40.000"}, {"HourTimeLab", "0.667"}, {"TimeErrLab", "0.333"}});
         m.FormatHourRow(8);
         EXPECT_EQ(m.ReportTextBlock.TimeLab.toStdString(), "60.000");
         EXPECT_NEAR(m.DayRow.OperatingHours, 24.0f - 1.0f / 3.0f, 1e-3);
         EXPECT_NEAR(m.DayRow.ErrorHours, 1.0f / 3.0f, 1e-3);
       }},
      // Above Qmax 19:39-20:00 and below Qmin 19:59-20:00: the counter
      // stood for the 21 min of either, the record keeps 21 and 1 min; the
      // minute they share counts once in the line beside the hour's 39 min.
      {"two flow errors overlapping within an hour: counted once",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h == 19) {
           t.work = 39.0f / 60.0f;
           t.tmax = 21.0f / 60.0f;
           t.tmin = 1.0f / 60.0f;
         }
         return t;
       },
       {}, {},
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.TmaxHours + m.TminHours, 21.0f / 60.0f, 1e-4);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "23.650");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "0.000");
       }},
      // 250 °C at 06:00 is rejected: the hour leaves the mean of t1 and its
      // weight, not only its temperature.
      {"a rejected t1 takes no part in the day's mean",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h == 6) t.t1 = 250.0f;
         return t;
       },
       {}, {},
       [](QX61Normal& m, bool) {
         EXPECT_FALSE(m.HourInfo[6].T1Valid);
         EXPECT_NEAR(m.DayRow.T1, 80.0f, 1e-3);
         EXPECT_NEAR(m.DayRow.T2, 50.0f, 1e-3);
         EXPECT_NEAR(m.DayRow.M1, 48.0f, 1e-3);
       }},
      {"pressures: the modified class's mean over the hours with a record",
       Plain, [day2](TDateTime d, int h) { return d == day2 && h == 5; },
       [day2](QX61Normal& m) {
         int k = 0;
         if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
           for (int h = 0; h < 24; ++h)
             if (ModifM02ExtRecord* r = modif->FindHourExtRecord(k, HourAt(day2, h))) {
               r->P1 = h < 12 ? 0.5f : 0.7f;
               r->P2 = 0.3f;
             }
       },
       [](QX61Normal& m, bool modified) {
         // 11 hours at 0.5 MPa and 12 at 0.7; the normal class has none.
         EXPECT_NEAR(m.DayRow.P1, modified ? (11 * 0.5f + 12 * 0.7f) / 23.0f : 0.0f, 1e-5);
         EXPECT_NEAR(m.DayRow.P2, modified ? 0.3f : 0.0f, 1e-5);
       }},
  };
  for (const HourCase& c : cases) {
    RunHourCase<QX61ModifM02>(c, true);
    RunHourCase<QX61NormalM02>(c, false);
  }
}

// The modified firmware's hour 15 of day 2 by its counter beside the
// record's flow errors and no stops but the work mode's left (to 15:59 in
// the first case): two kinds may share a minute, one kind shares none, so
// a counter beyond what one kind leaves ran on through it.
TEST(MLineStatements, ACountersHourBesideOneFlowErrorKindLeavesItItsTime) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    float work, tmax, tmin;  // the hour's, in minutes
    bool workModeLeft;
    const char *time, *timeErr;
  } const cases[] = {
      {"the work mode back at 15:59, above Qmax its last minute: 56 s counted",
       56.0f / 60.0f, 1.0f, 0.0f, true, "0.000", "1.000"},
      {"39 min counted beside 22 min above Qmax", 39.0f, 22.0f, 0.0f, false, "38.000", "0.367"},
      {"39 min counted beside 21 min above Qmax and 1 min below Qmin: the minute shared",
       39.0f, 21.0f, 1.0f, false, "39.000", "0.350"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61ModifM02> f;
    WriteMLine(*f.meter, Day1(), 2, [&c, day2](TDateTime d, int h) {
      TrueHour t;
      if (d != day2) return t;
      if (c.workModeLeft && h < 15) t.work = 0.0f;
      if (h == 15) {
        t.work = c.work / 60.0f;
        t.tmax = c.tmax / 60.0f;
        t.tmin = c.tmin / 60.0f;
      }
      return t;
    });
    if (c.workModeLeft) {
      AddPeriod(*f.meter, day2, 2, 0, 0, 15, 59);
      AddPeriod(*f.meter, day2, 11, 15, 59, 16, 0);
    }
    f->BuildHourStatistics(day2);
    f->FormatHourRow(15);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", c.time}, {"TimeErrLab", c.timeErr}});
  }
}

TEST(MLineStatements, DerivedTemperaturesOfTheModifiedClass) {
  // Without a third channel the modified class derives a t1 or t2 of 0 from
  // the hour's mass and the volume integrators' increment.
  const TDateTime day2 = Day1() + 1.0;
  const float t1 = 70.0f, t2 = 45.0f;
  // Large hourly masses: the readings' rounding stays far below 0.1 °C.
  const auto truth = [&](TDateTime, int) {
    TrueHour t;
    t.m1 = 50.0f;
    t.m2 = 45.0f;
    t.v1 = float(t.m1 * 1000.0 * WaterSpecificVolume(900000.0f, t1));
    t.v2 = float(t.m2 * 1000.0 * WaterSpecificVolume(500000.0f, t2));
    t.t1 = 0.0f;
    t.t2 = 0.0f;
    t.heat = 0.0f;
    return t;
  };
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, truth);
  f->BuildHourStatistics(day2);
  EXPECT_NEAR(f->HourInfo[3].T1, t1, 0.11f);
  EXPECT_NEAR(f->HourInfo[3].T2, t2, 0.11f);
  EXPECT_NEAR(f->HourInfo[3].DT, f->HourInfo[3].T1 - f->HourInfo[3].T2, 1e-4);

  // One pipe: t2 from the mass alone, t1 − 1000 / M1.
  const auto onePipe = [](TDateTime, int) {
    TrueHour t;
    t.m1 = 50.0f;
    t.t2 = 0.0f;
    return t;
  };
  Fixture<QX61ModifM02> g(1);
  WriteMLine(*g.meter, Day1(), 2, onePipe);
  g->BuildHourStatistics(day2);
  EXPECT_NEAR(g->HourInfo[3].T2, 80.0f - 1000.0f / 50.0f, 1e-3);
  EXPECT_NEAR(g->HourInfo[3].M2, g->HourInfo[3].M1, 1e-6);
  EXPECT_EQ(g->HourInfo[3].PlusDM, 0.0f);
}

// The event log gives such an hour its categories and flow errors; its
// time stays the record's own (none), as the day's counter counts it.
TEST(MLineStatements, HeatWithoutOperatingTimeTakesTheEventLogsCategories) {
  const TDateTime day2 = Day1() + 1.0;
  // The record keeps the same half hour above Qmax: counted once, the
  // log's.
  const auto truth = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 7) t.work = 0.0f, t.tmax = 0.5f;
    return t;
  };
  Fixture<QX61NormalM02> f;
  WriteMLine(*f.meter, Day1(), 2, truth);
  // Flow above Qmax (code 11) from 07:10 to 07:40.
  for (const auto& [minute, end] : {std::pair{10, false}, std::pair{40, true}}) {
    const std::uint32_t bcd = 0x11u | (end ? EventRecord::kEndMark : 0u);
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 7, minute), bcd}));
  }
  f->BuildHourStatistics(day2);
  EXPECT_EQ(f->HourInfo[7].ErrorCodes.toStdString(), "2");
  EXPECT_NEAR(f->HourInfo[7].ErrorSeconds, 3600.0f, 0.5f);
  EXPECT_NEAR(f->TmaxHours, 0.5f, 1e-4);
  // Another hour keeps the record's own account.
  EXPECT_EQ(f->HourInfo[8].ErrorCodes.toStdString(), "");
  EXPECT_NEAR(f->HourInfo[8].ErrorSeconds, 0.0f, 1e-3);
}

TEST(MLineStatements, MissingHourMessagesOnlyFromTheModifiedClass) {
  const TDateTime day2 = Day1() + 1.0;
  const auto skip = [day2](TDateTime d, int h) { return d == day2 && h == 4; };
  Fixture<QX61ModifM02> modif;
  WriteMLine(*modif.meter, Day1(), 2, Plain, skip);
  modif->ReportInProgress = true;
  modif->BuildHourStatistics(day2);
  ASSERT_EQ(modif.posted.size(), 1u);
  EXPECT_EQ(modif.posted[0].stage, StageFillTable);
  EXPECT_EQ(modif.posted[0].text.toStdString(),
            "Отсутствуют данные часовой статистики на " +
                platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"),
                                         HourAt(day2, 4))
                    .toStdString());
  EXPECT_EQ(modif.posted[0].note, modif->MsgNoWorkOrErased);

  Fixture<QX61NormalM02> normal;
  WriteMLine(*normal.meter, Day1(), 2, Plain, skip);
  normal->ReportInProgress = true;
  normal->BuildHourStatistics(day2);
  EXPECT_TRUE(normal.posted.empty());
}

// Hours whose own time is not known (no record within the archive, or a
// record whose time reads no number) take what the meter's other records
// give the day, as its daily row does: its counter's difference, less the
// flow errors its record keeps; each hour the time, the categories and the
// flow errors of the error statistics where those come to the day's, and
// the log's categories beside whatever time it takes.
TEST(MLineStatements, HoursWithoutTheirTimeTakeTheDays) {
  const TDateTime day2 = Day1() + 1.0;
  const HourCase cases[] = {
      // Above Qmax 00:00-02:00 and dT below dTmin 11:00-16:00: the counter
      // stood then; every hour's record reads NaN.
      {"every record of the day NaN: the counter's 17 h, the log's flow errors",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h < 2) t.tmax = 1.0f;
         if (d == day2 && h >= 11 && h < 16) t.tdt = 1.0f;
         if (t.tmax + t.tdt > 0.0f) t.work = 0.0f;
         return t;
       },
       {},
       [day2](QX61Normal& m) {
         SpoilHoursOf(m, day2);
         AddPeriod(m, day2, 11, 0, 0, 2, 0);
         AddPeriod(m, day2, DtCode(m), 11, 0, 16, 0);
       },
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.DayRow.OperatingHours, 17.0f, 1e-3);
         EXPECT_NEAR(m.TmaxHours, 2.0f, 1e-3);
         EXPECT_NEAR(m.TdtHours, 5.0f, 1e-3);
         EXPECT_EQ(m.HourInfo[0].ErrorCodes.toStdString(), "2");
         EXPECT_FALSE(m.HourInfo[12].ErrorCodes.isEmpty());
         EXPECT_NEAR(m.HourInfo[12].ErrorSeconds, 3600.0f, 0.5f);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "17.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "0.000");
       }},
      // The counter ran on through 5 h of dT below dTmin that the day's
      // record keeps: its row operates the 19 h they leave, so do its hours.
      {"no hourly record, the counter running through 5 h of dT below dTmin",
       [day2](TDateTime d, int h) {
         TrueHour t;
         if (d == day2 && h >= 11 && h < 16) t.tdt = 1.0f;
         return t;
       },
       [day2](TDateTime d, int) { return d == day2; },
       [day2](QX61Normal& m) { AddPeriod(m, day2, DtCode(m), 11, 0, 16, 0); },
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.DayRow.OperatingHours, 19.0f, 1e-3);
         EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), "19.000");
         EXPECT_EQ(m.ReportTextBlock.T5Lab.toStdString(), "5.000");
         EXPECT_EQ(m.ReportTextBlock.T4Lab.toStdString(), "0.000");
       }},
      // The log has the work mode left 05:00-05:30 only: the counter across
      // the gap (the modified class's) or the day's (the normal class's)
      // says hour 5 did not operate at all; the log's category stands
      // beside it.
      {"hour 5 missing, the counters' time beside the log's category",
       [](TDateTime, int h) {
         TrueHour t;
         if (h == 5) t.work = 0.0f;
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && h == 5; },
       [day2](QX61Normal& m) { AddPeriod(m, day2, 2, 5, 0, 5, 30); },
       [](QX61Normal& m, bool) {
         EXPECT_NEAR(m.HourInfo[5].ErrorSeconds, 3600.0f, 0.5f);
         EXPECT_EQ(m.HourInfo[5].ErrorCodes.toStdString(), "4");
       }},
      // The counter reads near 99,900 h, where its float steps by 1/128 h:
      // the log's 13 min of hour 10 (the mains off 10:00-10:47) and whole
      // hour 11 come within a minute of the day's rest; the hours add up to
      // the day's counter as its row takes it, the step in hour 10.
      {"the log within a minute of the day's counter: the hours add up to the counter's",
       [](TDateTime, int h) {
         TrueHour t;
         if (h == 10) t.work = 13.0f / 60.0f;
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && (h == 10 || h == 11); },
       [day2](QX61Normal& m) {
         MoveDayCounters(m, 99800.0f);
         AddPeriod(m, day2, 1, 10, 0, 10, 47);
       },
       [day2](QX61Normal& m, bool) {
         const float counter = DayCounterOf(m, day2) - DayCounterOf(m, day2 - 1.0);
         EXPECT_GT(std::fabs(counter - (23.0f + 13.0f / 60.0f)), 1e-3);  // the float's step
         EXPECT_NEAR(m.DayRow.OperatingHours, counter, 1e-4);
         EXPECT_NEAR(m.HourInfo[11].ErrorSeconds, 0.0f, 0.5f);
       }},
  };
  for (const HourCase& c : cases) {
    RunHourCase<QX61ModifM02>(c, true);
    RunHourCase<QX61NormalM02>(c, false);
  }
}

// The counter's difference says hour 5 did not operate while its record's
// own time says it did, whole: where the hour's integrators restarted
// (every one at the hours' starts of 04:00 and 05:00, the counter reading
// its one hour at both ends, the heat and the masses going back), or where
// the hour counted heat, the record's own time stands.
TEST(MLineStatements, AnHourWhoseCounterSeemsToStandKeepsItsOwnTime) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool restarts;  // else only the counter reads alike
    float heat;     // hour 5's
  } const cases[] = {
      {"two restarts in a row", true, 0.05f},
      {"heat without the counter's time", false, 0.06f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61ModifM02> f;
    WriteMLine(*f.meter, Day1(), 2, Plain);
    int k = 0;
    ModifM02ExtRecord* hour4 = f->FindHourExtRecord(k, HourAt(day2, 4));
    ModifM02ExtRecord* hour5 = f->FindHourExtRecord(k, HourAt(day2, 5));
    hour5->HourCounter() = hour4->HourCounter();
    if (c.restarts) {
      for (ModifM02ExtRecord* r : {hour4, hour5}) {
        r->HourCounter() = 1.0f;
        r->Pipe1 = 2.0f;
        r->Pipe2 = 1.8f;
      }
      hour4->Heat = 0.06f;
      hour5->Heat = 0.05f;
    }
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[5].ErrorSeconds, 0.0f, 0.5f);
    EXPECT_NEAR(f->HourInfo[5].Heat, c.heat, 1e-4);
  }
}

// The modified firmware restarts its integrators together. Hour 5's
// counter restarted though every reading rose: two restarts in a row (at
// 04:00 and 05:00, each record reading its one hour), or readings a
// roll-over left low the hour before (half an hour's). Its counter's
// difference falls short of the record's own hour: the hour operated that
// hour, and each reading is the amount since the restart, the counter's
// reset posted. A counter short of its own hour whose reading is far above
// it lost time without a restart: the masses' difference stands, and the
// hour's time is its record's own.
template <class Meter>
void HiddenRestartCase(float counter4, float counter5, float scale4, float scale5, float errorSeconds, float m1,
                       bool posted) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<Meter> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  int k = 0;
  ModifM02ExtRecord* hour4 = f->FindHourExtRecord(k, HourAt(day2, 4));
  ModifM02ExtRecord* hour5 = f->FindHourExtRecord(k, HourAt(day2, 5));
  ASSERT_NE(hour4, nullptr);
  ASSERT_NE(hour5, nullptr);
  hour4->HourCounter() = counter4;
  hour5->HourCounter() = counter5;
  for (const auto& [r, scale] : {std::pair{hour4, scale4}, std::pair{hour5, scale5}}) {
    r->Pipe1 = 2.0f * scale;
    r->Pipe2 = 1.8f * scale;
    r->Heat = 0.06f * scale;
  }
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildHourStatistics(day2);
  EXPECT_NEAR(f->HourInfo[5].ErrorSeconds, errorSeconds, 0.5f);
  EXPECT_NEAR(f->HourInfo[5].M1, m1, 1e-4);
  EXPECT_NEAR(f->HourInfo[5].M2, m1 * 0.9f, 1e-4);
  EXPECT_NEAR(f->HourInfo[5].Heat, m1 * 0.03f, 1e-4);
  const std::vector<QString> texts = f.Texts(StageFillTable);
  EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                        [](const QString& text) {
                          return text.contains(QStringLiteral("05:00:00 произошёл сброс индикатора времени наработки"));
                        }),
            posted);
}

TEST(MLineStatements, AModifiedHoursRestartItsRisenReadingsHideStartsEveryIntegrator) {
  struct Case {
    const char* label;
    float counter4, counter5;  // the counter's readings of hours 4 and 5
    float scale4, scale5;      // their masses' and heat's, in hours of flow
    float errorSeconds, m1;    // hour 5's
    bool posted;
  } const cases[] = {
      {"two restarts in a row", 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 2.0f, true},
      {"a roll-over half an hour before", 0.5f, 1.0f, 0.5f, 1.0f, 0.0f, 2.0f, true},
      {"a counter short of its hour, far above it", 20480.0f, 20480.5f, 100.0f, 101.0f, 0.0f, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    {
      SCOPED_TRACE("QX61ModifM02");
      HiddenRestartCase<QX61ModifM02>(c.counter4, c.counter5, c.scale4, c.scale5, c.errorSeconds, c.m1, c.posted);
    }
    {
      SCOPED_TRACE("QX61ModifM401_00");
      HiddenRestartCase<QX61ModifM401_00>(c.counter4, c.counter5, c.scale4, c.scale5, c.errorSeconds, c.m1,
                                          c.posted);
    }
  }
}

// The modified class's counter reads NaN at 07:00 and hours 7 and 8 keep
// no time of their own: they have no counter's difference; the day's
// counter leaves them 1.5 h (the log, silent, would give them 2 h), which
// they share, so that the hours add up to the day's 23.5 h (not the error
// statistics' 24 h).
TEST(MLineStatements, HoursWithoutTheCountersReadingsShareTheDaysTime) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  const auto halfHour8 = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 8) t.work = 0.5f;
    return t;
  };
  WriteMLine(*f.meter, Day1(), 2, halfHour8);
  int k = 0;
  f->FindHourExtRecord(k, HourAt(day2, 7))->HourCounter() = std::nanf("");
  for (int h : {7, 8}) {
    k = 0;
    f->FindHourExtRecord(k, HourAt(day2, h))->HourWork() = std::nanf("");
  }
  f->BuildHourStatistics(day2);
  EXPECT_NEAR(f->HourInfo[7].ErrorSeconds, 900.0f, 0.5f);
  EXPECT_NEAR(f->HourInfo[8].ErrorSeconds, 900.0f, 0.5f);
  EXPECT_NEAR(f->DayRow.OperatingHours, 23.5f, 1e-3);
}

// The modified firmware's hour 6 has no record, hour 7 its own 42 min;
// the day has no daily record yet, so hour 6 takes what the counter ran
// across the gap less hour 7's own time. The counter reads near 21,000 h,
// where its float steps by 1/512 h (7 s): an hour that operated whole
// reads 1.699 h across the gap, 2.8 s short, which is the step's and no
// time not operating; one that stood 36 s keeps them.
TEST(MLineStatements, AMissingHourWithinTheCountersStepOfItsHourOperatedIt) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    float hour6;          // operated
    float idleSeconds;    // hour 6's not operating
    float within;         // to the counter's step
  } const cases[] = {
      {"whole hour a step short", 1.0f, 0.0f, 0.5f},
      {"36 s not operating", 0.99f, 36.0f, 8.0f},
  };
  const auto run = [&](auto& f, const Case& c) {
    SCOPED_TRACE(c.label);
    const auto profile = [&](TDateTime d, int h) {
      TrueHour t;
      if (d == day2 && h == 6) t.work = c.hour6;
      if (d == day2 && h == 7) t.work = 0.7f;
      return t;
    };
    WriteMLine(*f.meter, Day1(), 2, profile, [day2](TDateTime d, int h) { return d == day2 && h == 6; });
    f->DayCount = f->DayCount.Value() - 1;  // day 2 has no daily record yet
    for (std::uint32_t k = 0; k < f->HourCount.Value(); ++k) f->HourMRecords[k].HourCounter() += 20884.0f;
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[6].ErrorSeconds, c.idleSeconds, c.within);
    EXPECT_EQ(f->HourInfo[6].ErrorCodes.isEmpty(), c.idleSeconds == 0.0f);
  };
  for (const Case& c : cases) {
    Fixture<QX61ModifM02> m02;
    run(m02, c);
    Fixture<QX61ModifM401_00> m401;
    run(m401, c);
  }
}

// ---------------------------------------------------------------- days

// The first row of a daily statement of day 2, two days written with
// `truth` and then edited.
template <class Meter, class Edit>
void BuildDay2Row(Fixture<Meter>& f, const Profile& truth,
                  const std::function<bool(TDateTime, int)>& skip, const Edit& edit) {
  WriteMLine(*f.meter, Day1(), 2, truth, skip);
  if (edit) edit(*f.meter);
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(Day1() + 1.0);
}

// The heat reading of the daily record of `day`, in either class's store.
void SetDayHeat(QX61Normal& m, TDateTime day, float heat) {
  int i = 0;
  if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
    modif->FindDailyExtRecord(i, day)->Heat = heat;
  else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
    normal->FindDailyExtRecord(i, day)->Heat = heat;
}

// The temperatures of the daily record of `day`, in either class's store.
void SetDayTemperatures(QX61Normal& m, TDateTime day, float t1, float t2) {
  int i = 0;
  const auto set = [&](auto* record) {
    record->T1 = t1;
    record->T2 = t2;
  };
  if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
    set(modif->FindDailyExtRecord(i, day));
  else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
    set(normal->FindDailyExtRecord(i, day));
}

TEST(MLineStatements, ModifiedDayRows) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    Profile truth;
    std::function<bool(TDateTime, int)> skip;
    std::function<void(QX61ModifM02&)> edit;
    Texts texts;
    std::vector<std::string> messages;  // of stage 2
  };
  const auto warmHours = [](TDateTime, int h) {
    TrueHour t;
    t.t1 = h < 12 ? 70.0f : 90.0f;
    return t;
  };
  const auto halfHour3 = [](TDateTime, int h) {
    TrueHour t;
    if (h == 3) t.work = 0.5f;
    return t;
  };
  const auto noHoursOfDay2 = [day2](TDateTime d, int) { return d == day2; };
  const Case cases[] = {
      {"24 hours: temperatures and masses from the hours, heat from the days", warmHours, {},
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->T1 = 55.0f;  // not shown: the hours hold
       },
       {{"T1Lab", "80.0"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"QLab", "1.440"},
        {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}, {"M3Lab", "----"}, {"E2Lab", "0.000"}},
       {}},
      {"23 hours: the record's temperatures, checked", warmHours,
       [day2](TDateTime d, int h) { return d == day2 && h == 3; },
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->T1 = 55.0f;
       },
       {{"T1Lab", "55.0"}, {"M1Lab", "48.00"}, {"QLab", "1.440"}, {"TimeLab", "24.00"}},
       {}},
      {"25.3 h of operating time in the day's record", Plain, {},
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->DayCounter() += 1.3f;
       },
       {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       {}},
      {"the counter rolls over within the day", Plain, noHoursOfDay2,
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2 - 1.0)->DayCounter() = 99990.0f;
         m.FindDailyExtRecord(i, day2)->DayCounter() = 14.0f;
       },
       {{"TimeLab", "23.99"}, {"TimeErrLab", "0.01"}},
       {}},
      // A counter that gives no time of the day (going back, a NaN, across
      // a gap): on a day without hourly records the record's own time of
      // the day stands in (20 h, 22 h here), or where it has none the
      // hours'. One started again within a day short of its hours gives its
      // time since then, the span the day's readings cover; with all the
      // hours the row is the whole day's, its time what they add up to.
      {"the counter goes back: said, and the record's own time", Plain, noHoursOfDay2,
       [day2](QX61ModifM02& m) {
         int i = 0;
         // A reset of the counter to a reading below 0.
         m.FindDailyExtRecord(i, day2 - 1.0)->DayCounter() = 10.0f;
         m.FindDailyExtRecord(i, day2)->DayCounter() = -3.0f;
         m.FindDailyExtRecord(i, day2)->DayWork() = 20.0f;
       },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}},
       {"Из суточной статистики получено отрицательное время наработки за" +
        platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), day2).toStdString()}},
      {"a NaN operating-time reading in the day's record", halfHour3, noHoursOfDay2,
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->DayCounter() = std::nanf("");
         m.FindDailyExtRecord(i, day2)->DayWork() = 22.0f;
       },
       {{"TimeLab", "22.00"}, {"TimeErrLab", "2.00"}, {"M1Lab", "48.00"}},
       {}},
      {"the counter started again within a day short of an hour: its time since then", Plain,
       [day2](TDateTime d, int h) { return d == day2 && h == 3; },
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->DayCounter() = 5.0f;
         m.FindDailyExtRecord(i, day2)->DayWork() = 23.0f;
       },
       {{"TimeLab", "5.00"}, {"TimeErrLab", "19.00"}},
       {}},
      {"the counter started again within a day of all its hours: their time", Plain, {},
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->DayCounter() = 5.0f;
         m.FindDailyExtRecord(i, day2)->DayWork() = 23.0f;
       },
       {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}, {"M1Lab", "48.00"}, {"QLab", "1.440"}},
       {}},
      // The mains off from 11:30 on, no hourly record written since; every
      // counter started again while off, near the limits it would pass: a
      // roll-over of 16 h where the mains left 12.5 h is none, though the
      // hours before took their consumption. The row takes the readings
      // since the restart, not a roll-over's 5 t.
      {"the counter started again while off past the hours: the readings since then",
       [](TDateTime d, int h) {
         TrueHour t;
         if (d == Day1() + 1.0 && h >= 11) {
           const float share = h == 11 ? 0.5f : 0.0f;
           t.work = share;
           t.m1 *= share;
           t.m2 *= share;
           t.v1 *= share;
           t.v2 *= share;
           t.heat *= share;
         }
         return t;
       },
       [day2](TDateTime d, int h) { return d == day2 && h >= 11; },
       [day2](QX61ModifM02& m) {
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2, 11, 30), 0x01u}));
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2 + 1.0, 5), 0x01u | EventRecord::kEndMark}));
         int i = 0;
         auto* before = m.FindDailyExtRecord(i, day2 - 1.0);
         before->DayCounter() = 99999.99f - 16.0f;
         before->Pipe1 = before->Pipe2 = m.VolumeLimit - 5.0f;
         before->Heat = m.HeatLimitGcal - 0.25f;
         auto* today = m.FindDailyExtRecord(i, day2);
         today->DayCounter() = today->Pipe1 = today->Pipe2 = today->Heat = 0.0f;
         // The next day's first record, the mains back: the archive goes on.
         const std::uint32_t k = m.HourCount.Value();
         ModifM02ExtRecord next = m.HourMRecords[k - 1];
         next.DateTime = HourAt(day2 + 1.0, 5);
         next.Pipe1 = next.Pipe2 = next.Heat = next.HourCounter() = next.HourWork() = 0.0f;
         if (m.HourCount.Add()) m.HourMRecords[k] = next;
       },
       {{"M1Lab", "0.00"}, {"QLab", "0.000"}, {"TimeLab", "0.00"}},
       {}},
      {"the day before without its record: not the counter across the gap", Plain, noHoursOfDay2,
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2 - 1.0)->DateTime = day2 - 1.5;
         m.FindDailyExtRecord(i, day2)->DayWork() = 20.0f;
       },
       {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}},
       {}},
      {"a NaN reading, the record's own time out of range: the hours'", halfHour3, {},
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->DayCounter() = std::nanf("");
         m.FindDailyExtRecord(i, day2)->DayWork() = -1.0f;
       },
       {{"TimeLab", "23.50"}, {"TimeErrLab", "0.50"}, {"M1Lab", "48.00"}},
       {}},
      {"a NaN reading on a day without hours: the record's own time", Plain,
       [day2](TDateTime d, int) { return d == day2; },
       [day2](QX61ModifM02& m) {
         int i = 0;
         m.FindDailyExtRecord(i, day2)->DayCounter() = std::nanf("");
       },
       {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}, {"M1Lab", "48.00"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61ModifM02> f;
    BuildDay2Row(f, c.truth, c.skip, c.edit);
    ExpectTexts(f->ReportTextBlock, c.texts);
    const std::vector<QString> stage2 = f.Texts(StageTotals);
    ASSERT_EQ(stage2.size(), c.messages.size());
    for (std::size_t i = 0; i < stage2.size(); ++i)
      EXPECT_EQ(stage2[i].toStdString(), c.messages[i]);
  }
}

// The archive's first hour and day, their own times holding the counter's
// reading as some archives keep it: the hour has no reading, said by the
// hourly check, and the day takes the 23 hours its hours add up; neither
// counts the counter's reading as operating time.
TEST(MLineStatements, TheArchivesFirstHourAndDay) {
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  // Drop the day before's records: the archive starts with the period.
  for (std::uint32_t k = 1; k < f->HourCount.Value(); ++k) f->HourMRecords[k - 1] = f->HourMRecords[k];
  f->HourCount = f->HourCount.Value() - 1;
  for (std::uint32_t k = 1; k < f->DayCount.Value(); ++k) f->DayMRecords[k - 1] = f->DayMRecords[k];
  f->DayCount = f->DayCount.Value() - 1;
  f->HourMRecords[0].HourWork() = f->HourMRecords[0].HourCounter();  // 101 h
  f->DayMRecords[0].DayWork() = f->DayMRecords[0].DayCounter();    // 124 h
  f->ReportInProgress = true;
  f->BuildHourStatistics(Day1());
  const std::vector<QString> messages = f.Texts(StageFillTable);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].toStdString(),
            "Неверное значение времени наработки за час (Время наработки=101.000 час) за " +
                platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy "), Day1()).toStdString());
  // The hour's error statistics (none) stand in.
  f->FormatHourRow(0);
  EXPECT_EQ(f->ReportTextBlock.HourTimeLab.toStdString(), "1.000");
  EXPECT_NEAR(f->DayRow.OperatingHours, 24.0f, 1e-3);
  f->ClearTotals();
  f->BuildDayRow(Day1());
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}});
}

// The archive's first hourly record has no record before it: its hour has
// no third-pipe mass ("0", not a measured 0.00), as it has no M1; the next
// hour has its 1.82 t.
TEST(MLineStatements, TheArchivesFirstHourHasNoThirdPipeMass) {
  Fixture<QX61ModifM401_00> f;
  WriteMLine(*f.meter, Day1(), 1, Plain);
  for (std::uint32_t k = 1; k < f->HourCount.Value(); ++k) f->HourMRecords[k - 1] = f->HourMRecords[k];
  f->HourCount = f->HourCount.Value() - 1;
  f->BuildHourStatistics(Day1());
  for (const auto& [hour, m1, m3] : {std::tuple{0, "0", "0"}, std::tuple{1, "2.00", "1.82"}}) {
    SCOPED_TRACE(hour);
    f->FormatHourRow(hour);
    ExpectTexts(f->ReportTextBlock, {{"M1Lab", m1}, {"M3Lab", m3}});
  }
}

// Hours outside the archive count for nothing in both classes: the hourly
// archive runs from 23:00 of the day before to 14:00 of day 2 (their own
// store's stamps), day 2 has no daily record yet, and its row counts its
// 14 hours within the archive, not 24. The day before keeps its whole day:
// its daily record accounts for it.
template <class Meter>
void ExpectHoursWithinArchive() {
  Fixture<Meter> f;
  const TDateTime day2 = Day1() + 1.0;
  WriteMLine(*f.meter, Day1(), 2, Plain, [day2](TDateTime d, int h) { return d == day2 && h >= 14; });
  ASSERT_EQ(std::floor(f->LastDailyDate()), day2);
  f->DayCount = f->DayCount.Value() - 1;
  EXPECT_FLOAT_EQ(f->DayHoursWithin(Day1() - 1.0), 24.0f);
  EXPECT_FLOAT_EQ(f->DayHoursWithin(Day1()), 24.0f);
  EXPECT_FLOAT_EQ(f->DayHoursWithin(day2), 14.0f);
  EXPECT_FLOAT_EQ(f->PeriodHoursWithin(Day1(), day2), 38.0f);
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(day2);
  EXPECT_NEAR(f->DayRow.OperatingHours, 14.0f, 1e-3);
  EXPECT_NEAR(f->DayRow.ErrorHours, 0.0f, 1e-3);
}

TEST(MLineStatements, HoursOutsideTheArchiveCountForNothing) {
  {
    SCOPED_TRACE("modified");
    ExpectHoursWithinArchive<QX61ModifM02>();
  }
  {
    SCOPED_TRACE("normal");
    ExpectHoursWithinArchive<QX61NormalM02>();
  }
}

// The archive's first day with its own operating time (24 h) that passes
// its check and an hour without record: the record's time wins over the
// 23 h the hours add up to, and no "E" mark says otherwise. Without either,
// the day's record makes it a whole day whose hours count by the error
// statistics (2 h without mains).
TEST(MLineStatements, TheArchivesFirstDayTakesItsOwnTime) {
  for (const bool ownTime : {true, false}) {
    SCOPED_TRACE(ownTime ? "own time" : "no time at all");
    Fixture<QX61ModifM02> f;
    // Hour 5 without its record; without an own time, no hour at all.
    WriteMLine(*f.meter, Day1(), 1, Plain,
               [ownTime](TDateTime d, int h) { return d == Day1() && (!ownTime || h == 5); });
    // Drop the day before's records: the archive starts with the day.
    for (std::uint32_t k = 1; k < f->HourCount.Value(); ++k)
      f->HourMRecords[k - 1] = f->HourMRecords[k];
    f->HourCount = f->HourCount.Value() - 1;
    f->DayMRecords[0] = f->DayMRecords[1];
    f->DayCount = 1;
    if (!ownTime) {
      f->DayMRecords[0].DayWork() = std::nanf("");
      AddMainsOff(*f.meter, Day1());
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(Day1());
    if (ownTime) {
      ExpectTexts(f->ReportTextBlock,
                  {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}, {"ErrorMarks", ""}});
      continue;
    }
    // Nothing gives the day's heat and masses.
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "22.00"}, {"TimeErrLab", "2.00"}, {"QLab", "0"}, {"M1Lab", "0"}});
    EXPECT_TRUE(f.Texts(StageFillTable).empty());
  }
}

TEST(MLineStatements, NormalDayRows) {
  const TDateTime day2 = Day1() + 1.0;
  const auto hotterHours = [](TDateTime, int h) {
    TrueHour t;
    t.t1 = h < 12 ? 70.0f : 90.0f;
    return t;
  };
  struct Case {
    const char* label;
    std::uint32_t model;
    std::function<bool(TDateTime, int)> skip;
    std::function<void(QX61NormalM02&)> edit;
    Texts texts;
    float noWorkHours;
  };
  const Case cases[] = {
      {"24 hours", 2, {}, {},
       {{"T1Lab", "80.0"}, {"M1Lab", "48.00"}, {"QLab", "1.440"}, {"TimeLab", "24.00"}}, 0.0f},
      {"23 hours: the record's t1", 2, [day2](TDateTime d, int h) { return d == day2 && h == 3; },
       {}, {{"T1Lab", "90.0"}, {"M1Lab", "48.00"}, {"TimeLab", "24.00"}}, 0.0f},
      {"one pipe", 1, {}, {},
       {{"M2Lab", "----"}, {"DMLab", "----"}, {"PlusDMLab", "----"}, {"MinusDMLab", "----"}},
       0.0f},
      {"the day before missing, an earlier day present", 2, {},
       [](QX61NormalM02& m) {
         // Drop the day before: its predecessor gives the starting readings.
         m.DayMRecords[1] = m.DayMRecords[2];
         m.DayCount = 2;
       },
       // All 24 hours present: the day's heat, masses and operating time
       // are its hours', not the readings' across the gap.
       {{"M1Lab", "48.00"}, {"QLab", "1.440"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       0.0f},
      {"no daily record before the day's: the hours' sums stand in", 2, {},
       [](QX61NormalM02& m) {
         m.DayMRecords[0] = m.DayMRecords[2];
         m.DayCount = 1;
       },
       {{"M1Lab", "48.00"}, {"QLab", "1.440"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       0.0f},
      // Hour 3 without its record: the hours give 23 h where the counter
      // gives no time of the day; started again within it, it gives its
      // time since then.
      {"the counter started again within the day: its time since then", 2,
       [day2](TDateTime d, int h) { return d == day2 && h == 3; },
       [](QX61NormalM02& m) { m.DayMRecords[2].DayCounter() = 5.0f; },
       {{"TimeLab", "5.00"}, {"TimeErrLab", "19.00"}}, 0.0f},
      // Hour 3 without its record counts by the error statistics (mains
      // off 03:00-05:00: all of it, and hour 4 by its record).
      {"the counter goes back: the hours' time", 2,
       [day2](TDateTime d, int h) { return d == day2 && h == 3; },
       [day2](QX61NormalM02& m) {
         m.DayMRecords[1].DayCounter() = 10.0f;
         m.DayMRecords[2].DayCounter() = -3.0f;
         AddMainsOff(m, day2);
       },
       {{"TimeLab", "23.00"}, {"TimeErrLab", "1.00"}}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61NormalM02> f(c.model);
    BuildDay2Row(f, hotterHours, c.skip, c.edit);
    ExpectTexts(f->ReportTextBlock, c.texts);
    EXPECT_EQ(f->DayNoWorkHours, c.noWorkHours);
  }
}

// What both classes' day rows take alike: the temperatures from the hours or
// from the record, the computed return temperature, the deviations by the
// hours or by the day's own sign, the increments' checks and resets.
TEST(MLineStatements, DayRowFiguresOfBothClasses) {
  const TDateTime day2 = Day1() + 1.0;
  // Hours 0-5 with more mass in the return pipe; t2' = 80 − 1000 · 0.05 / 2.
  const auto returnHeavy = [](TDateTime, int h) {
    TrueHour t;
    t.heat = 0.05f;
    if (h < 6) t.m2 = 2.5f;
    return t;
  };
  const auto hour5Missing = [day2](TDateTime d, int h) { return d == day2 && h == 5; };
  const QString resetText = QStringLiteral("Согласно суточной статистике за ") +
                            platform::FormatDateTime(QStringLiteral("dd-mm-yy"), day2) +
                            QStringLiteral(" произошёл сброс интегратора количества теплоты.");
  const QString dayBefore =
      QStringLiteral(" за ") + platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy "), day2 - 1.0);
  const QString rejectedOn =
      QStringLiteral(" за ") + platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy "), day2);
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    std::function<void(QX61Normal&)> edit;  // on the daily record of day 2 (and the day before)
    Texts texts;
    // Every message of stage 1 ends so; their count too.
    std::vector<QString> messageEnds;
  };
  const Case cases[] = {
      {"24 hours: t2 and the deviations from the hours", {}, {},
       {{"T2Lab", "55.0"}, {"DTLab", "25.0"}, {"M2Lab", "47.40"}, {"PlusDMLab", "3.60"},
        {"MinusDMLab", "-3.00"}, {"DMLab", "+3.60/-3.00"}, {"QLab", "1.200"}},
       {}},
      {"23 hours: the record's t1, the day's computed t2, the deviation by its sign",
       hour5Missing, {},
       {{"T1Lab", "80.0"}, {"T2Lab", "55.0"}, {"DTLab", "25.0"}, {"M2Lab", "47.40"},
        {"PlusDMLab", "0.60"}, {"MinusDMLab", "0.00"}, {"DMLab", "+0.60/-0.00"}},
       {}},
      {"the heat integrator reset within a day short of an hour: the new reading, and said",
       hour5Missing, [day2](QX61Normal& m) { SetDayHeat(m, day2, 3.0f); },
       {{"QLab", "3.000"}},
       {resetText}},
      {"the heat integrator reset within a day of all its hours: their heat, and said", {},
       [day2](QX61Normal& m) { SetDayHeat(m, day2, 3.0f); },
       {{"QLab", "1.200"}},
       {resetText}},
      // Every hour gave its consumption: the day's heat is theirs.
      {"the day before's heat reading out of range: the hours' heat, the message dated that day", {},
       [day2](QX61Normal& m) { SetDayHeat(m, day2 - 1.0, -1.0f); },
       {{"QLab", "1.200"}},
       {dayBefore}},
      {"23 hours, the day before's heat reading out of range: the heat not known, \"0\"", hour5Missing,
       [day2](QX61Normal& m) { SetDayHeat(m, day2 - 1.0, -1.0f); },
       {{"QLab", "0"}},
       {dayBefore}},
      // 15 Gcal over 48 t would return at 80 − 312.5 °C.
      {"23 hours, more heat than the masses carry: the measured t2, not a negative one",
       hour5Missing, [day2](QX61Normal& m) { SetDayHeat(m, day2, 501.2f + 15.0f); },
       {{"QLab", "15.000"}, {"T1Lab", "80.0"}, {"T2Lab", "50.0"}, {"DTLab", "30.0"}},
       {}},
      // t1 rejected: no return temperature is computed from it.
      {"23 hours, the record's t1 out of range: the measured t2, no computed one", hour5Missing,
       [day2](QX61Normal& m) { SetDayTemperatures(m, day2, 250.0f, 50.0f); },
       {{"T1Lab", "0"}, {"T2Lab", "50.0"}, {"DTLab", "0"}},
       {rejectedOn}},
      {"23 hours, both of the record's temperatures out of range: neither, \"0\"", hour5Missing,
       [day2](QX61Normal& m) { SetDayTemperatures(m, day2, 250.0f, 210.0f); },
       {{"T1Lab", "0"}, {"T2Lab", "0"}, {"DTLab", "0"}},
       {rejectedOn, rejectedOn}},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      BuildDay2Row(f, returnHeavy, c.skip, c.edit);
      ExpectTexts(f->ReportTextBlock, c.texts);
      const std::vector<QString> stage1 = f.Texts(StageFillTable);
      ASSERT_EQ(stage1.size(), c.messageEnds.size());
      for (std::size_t i = 0; i < stage1.size(); ++i)
        EXPECT_TRUE(stage1[i].endsWith(c.messageEnds[i])) << stage1[i].toStdString();
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// An hour whose M2 reading went back 1 t (no reset: the reading stays far
// above what an hour adds): its hours do not all give the day's M2, so the
// day takes its daily readings' (the 23 other hours' 1.8 t less the 1 t
// gone back) and the balance beside, in either class, whether all its hours
// or only some have a record; the footer adds them.
TEST(MLineStatements, AnHoursM2GoneBackLeavesTheDayToItsReadings) {
  const TDateTime day2 = Day1() + 1.0;
  const auto wentBack = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 10) t.m2 = -1.0f;
    return t;
  };
  const auto hour5Missing = [day2](TDateTime d, int h) { return d == day2 && h == 5; };
  for (const bool allHours : {true, false}) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(allHours ? "24 hours" : "23 hours") + " / " + name);
      BuildDay2Row(f, wentBack, allHours ? std::function<bool(TDateTime, int)>{} : hour5Missing,
                   std::function<void(QX61Normal&)>{});
      ExpectTexts(f->ReportTextBlock, {{"M1Lab", "48.00"}, {"M2Lab", "40.40"}, {"DMLab", "+7.60/-0.00"},
                                       {"PlusDMLab", "7.60"}, {"MinusDMLab", "0.00"}});
      EXPECT_NEAR(f->FooterRow.M2, 40.4f, 1e-3);
      EXPECT_NEAR(f->FooterRow.PlusDM, 7.6f, 1e-3);
      EXPECT_EQ(f->FooterRow.M1, 48.0f);
      const std::vector<QString> stage1 = f.Texts(StageFillTable);
      EXPECT_TRUE(std::any_of(stage1.begin(), stage1.end(), [](const QString& t) {
        return t.contains(QStringLiteral("отрицательная масса теплоносителя M2"));
      })) << stage1.size();
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
  // The hour itself: "0" for its M2 and balance, which its day's sums leave
  // out (the other 23 hours' 1.8 t and 0.2 t each).
  const auto hourly = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, wentBack, {});
    f->BuildHourStatistics(day2);
    const auto& hours = f->HourInfo;
    const auto back = std::find_if(hours.begin(), hours.end(), [](const HOURINFO& h) { return h.M2WentBack; });
    ASSERT_NE(back, hours.end());
    EXPECT_EQ(std::count_if(hours.begin(), hours.end(), [](const HOURINFO& h) { return h.M2WentBack; }), 1);
    f->FormatHourRow(int(back - hours.begin()));
    ExpectTexts(f->ReportTextBlock,
                {{"M1Lab", "2.00"}, {"M2Lab", "0"}, {"PlusDMLab", "0"}, {"MinusDMLab", "0"}});
    EXPECT_NEAR(f->DayRow.M2, 41.4f, 1e-3);
    EXPECT_NEAR(f->DayRow.PlusDM, 4.6f, 1e-3);
  };
  Fixture<QX61ModifM02> modif;
  hourly(modif, "modified");
  Fixture<QX61NormalM02> normal;
  hourly(normal, "normal");
}

// Which of an 'M' record's counters start again from 0.
struct Restart {
  bool heat = true, masses = true, counter = true;
};

// The counters `r` names start again from 0 at `hour`:00 of `day` (hour ≥ 1):
// that hour's record and every later one, the day's own daily record too,
// read what was counted since then.
template <class Meter>
void RestartAt(Meter& m, TDateTime day, int hour, Restart r = {}) {
  constexpr double kSlack = 1.0 / 86400.0;
  int k = 0;
  const auto* before = m.FindHourExtRecord(k, HourAt(day, hour - 1));
  ASSERT_NE(before, nullptr);
  int d = 0;
  const auto* dayRecord = m.FindDailyExtRecord(d, day);
  ASSERT_NE(dayRecord, nullptr);
  // The counter at the restart: the day's end reading less the hours worked
  // from the restart to the day's end.
  float worked = 0.0f;
  for (std::uint32_t i = 0; i < m.HourCount.Value(); ++i) {
    const TDateTime t = m.HourMRecords[i].DateTime;
    if (t > HourAt(day, hour) - kSlack && t < day + 1.0 - kSlack) worked += m.HourMRecords[i].HourWork();
  }
  const float counter = dayRecord->DayCounter() - worked;
  const float pipe1 = before->Pipe1, pipe2 = before->Pipe2, heat = before->Heat;
  const auto shift = [&](auto& rec, float& counterField) {
    if (r.masses) {
      rec.Pipe1 -= pipe1;
      rec.Pipe2 -= pipe2;
    }
    if (r.heat) rec.Heat -= heat;
    if (r.counter) counterField -= counter;
  };
  for (std::uint32_t i = 0; i < m.HourCount.Value(); ++i) {
    auto& rec = m.HourMRecords[i];
    if (rec.DateTime < HourAt(day, hour) - kSlack) continue;
    float none = 0.0f;
    if constexpr (std::is_same_v<Meter, QX61ModifM02>)
      shift(rec, rec.HourCounter());
    else
      shift(rec, none);
  }
  for (std::uint32_t i = 0; i < m.DayCount.Value(); ++i)
    if (m.DayMRecords[i].DateTime > day - kSlack) shift(m.DayMRecords[i], m.DayMRecords[i].DayCounter());
}

// Every counter passes its limit half-way through the hour before
// `hour`:00 of `day` (a restart there then reads above the record before):
// the record of that hour reads half its amounts, the ones from the day
// before's last hour up to it, and the day before's daily record, as far
// below the limits.
template <class Meter>
void RollOverBefore(Meter& m, TDateTime day, int hour) {
  constexpr double kSlack = 1.0 / 86400.0;
  m.HeatLimit = m.HeatLimitGcal = 1000.0f;
  m.VolumeLimit = 10000.0f;
  constexpr float kCounterLimit = 99999.99f;
  int k = 0;
  const auto* last = m.FindHourExtRecord(k, HourAt(day, hour - 1));
  k = 0;
  const auto* lastButOne = m.FindHourExtRecord(k, HourAt(day, hour - 2));
  ASSERT_TRUE(last && lastButOne);
  const auto rolled = [](float limit, float reading, float before) { return limit - (reading + before) / 2.0f; };
  const float heat = rolled(m.HeatLimit, last->Heat, lastButOne->Heat);
  const float pipe1 = rolled(m.VolumeLimit, last->Pipe1, lastButOne->Pipe1);
  const float pipe2 = rolled(m.VolumeLimit, last->Pipe2, lastButOne->Pipe2);
  const auto shift = [&](auto& rec, bool beyond) {
    rec.Heat += heat - (beyond ? m.HeatLimit : 0.0f);
    rec.Pipe1 += pipe1 - (beyond ? m.VolumeLimit : 0.0f);
    rec.Pipe2 += pipe2 - (beyond ? m.VolumeLimit : 0.0f);
  };
  // The operating-time counter passed its limit at the same time: the day
  // before ended as far short of it as the day's hours before then operated.
  float operated = -0.5f;
  for (std::uint32_t i = 0; i < m.HourCount.Value(); ++i)
    if (const auto& rec = m.HourMRecords[i]; rec.DateTime > day - kSlack && rec.DateTime < HourAt(day, hour) - kSlack)
      operated += rec.HourWork();
  const float counterAtDayStart = kCounterLimit - operated;
  int d = 0;
  auto* before = m.FindDailyExtRecord(d, day - 1.0);
  ASSERT_NE(before, nullptr);
  const float dayStart = before->DayCounter();
  for (std::uint32_t i = 0; i < m.HourCount.Value(); ++i) {
    auto& rec = m.HourMRecords[i];
    if (rec.DateTime > HourAt(day, -1) - kSlack && rec.DateTime < HourAt(day, hour - 1) + kSlack) {
      shift(rec, rec.DateTime > HourAt(day, hour - 1) - kSlack);
      if constexpr (std::is_same_v<Meter, QX61ModifM02>) {
        rec.HourCounter() += counterAtDayStart - dayStart -
                             (rec.DateTime > HourAt(day, hour - 1) - kSlack ? kCounterLimit : 0.0f);
      }
    }
  }
  shift(*before, false);
  before->DayCounter() = counterAtDayStart;
}

// A day whose counters started again within it, twice (09:00 and 15:00).
// With all its hours the row is the whole day's, as the hourly statement
// adds it up: heat, masses, and their time (24 h; not the modified
// record's own 23.5 h, which the hourly page would not show). Short of an hour it keeps
// the readings' span since the last restart, its operating time the
// counter's since then. A computed return temperature of heat and M1 since
// two different restarts is none the hours show: the measured t2 stands.
// The day before's readings low (its counters rolled over late that day)
// hide the restart from the day's readings, which stand in order: the
// hours still tell it, the row is the same.
template <class Meter>
void RepeatHour(Meter& m, TDateTime stamp, const TrueHour& hour);

TEST(MLineStatements, ARestartedDayOfAllItsHoursIsTheWholeDay) {
  const TDateTime day2 = Day1() + 1.0;
  const auto hour3Missing = [day2](TDateTime d, int h) { return d == day2 && h == 3; };
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    std::vector<std::pair<int, Restart>> restarts;
    Texts modified, normal;
    bool rolledOverTheDayBefore = false;
    int massResets = 1;  // each pipe's restart told by the row
    // The counters passed their limits in the hour before the first
    // restart: every reading after it stands above the one before.
    bool rolledOverBeforeTheRestart = false;
    Profile profile = Plain;
    // The hourly statement's day summary (where the readings roll over).
    Texts summary = {{"DSQLab", "1.44"}, {"DSM1Lab", "48.0"}, {"DSTnarLab", "1440.000 = 24.000 час."}};
    int repeatedHour = 0;  // the clock set back at its end: a second record stamped so
  };
  const Case cases[] = {
      {"all hours", {}, {{9, {}}, {15, {}}},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"PlusDMLab", "4.80"},
        {"T2Lab", "50.0"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"PlusDMLab", "4.80"},
        {"T2Lab", "50.0"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}}},
      {"all hours, the readings in order after a roll-over the day before", {}, {{9, {}}, {15, {}}},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"PlusDMLab", "4.80"},
        {"T2Lab", "50.0"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"PlusDMLab", "4.80"},
        {"T2Lab", "50.0"}, {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}},
       true},
      {"an hour short", hour3Missing, {{9, {}}, {15, {}}},
       {{"QLab", "0.540"}, {"M1Lab", "18.00"}, {"M2Lab", "16.20"}, {"T2Lab", "50.0"},
        {"TimeLab", "9.00"}, {"TimeErrLab", "15.00"}},
       {{"QLab", "0.540"}, {"M1Lab", "18.00"}, {"M2Lab", "16.20"}, {"T2Lab", "50.0"},
        {"TimeLab", "9.00"}, {"TimeErrLab", "15.00"}}},
      // 0.9 Gcal since 09:00 over 18 t since 15:00 would return at 30 °C.
      {"an hour short, the heat and the masses started again apart", hour3Missing,
       {{9, {true, false, false}}, {15, {false, true, true}}},
       {{"QLab", "0.900"}, {"M1Lab", "18.00"}, {"T1Lab", "80.0"}, {"T2Lab", "40.0"}, {"DTLab", "40.0"}},
       {{"QLab", "0.900"}, {"M1Lab", "18.00"}, {"T1Lab", "80.0"}, {"T2Lab", "40.0"}, {"DTLab", "40.0"}}},
      {"all hours, the counter alone started again", {}, {{9, {false, false, true}}},
       {{"M1Lab", "48.00"}, {"M2Lab", "43.20"}}, {{"M1Lab", "48.00"}, {"M2Lab", "43.20"}}, false, 0},
      // Only the day's counter, short of the hours' 24 h, tells the
      // restart; its 19 h since then place it at 05:00, so the hour after
      // reads its whole amounts from 0.
      {"all hours, the restart hidden by a roll-over just before it", {}, {{5, {}}},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"TimeLab", "24.00"}},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"TimeLab", "24.00"}},
       false, 1, true},
      // So too after an hour without its record, the mains off, which only
      // adds to what the day operated; the row keeps the readings since
      // the restart.
      {"an hour off, the restart hidden by a roll-over just before it", hour3Missing, {{9, {}}},
       {{"QLab", "0.900"}, {"M1Lab", "30.00"}, {"M2Lab", "27.00"}},
       {{"QLab", "0.900"}, {"M1Lab", "30.00"}, {"M2Lab", "27.00"}},
       false, 1, true, [hour3Missing](TDateTime d, int h) {
         TrueHour t;
         if (hour3Missing(d, h)) t.work = t.m1 = t.m2 = t.v1 = t.v2 = t.heat = 0.0f;
         return t;
       },
       {{"DSQLab", "1.38"}, {"DSM1Lab", "46.0"}}},
      // So too with the clock set back at 19:00: the hour stamped 18:00
      // twice is in the counter's time since the restart.
      {"all hours and one lived twice, the restart hidden by a roll-over just before it", {}, {{5, {}}},
       {{"QLab", "1.500"}, {"M1Lab", "50.00"}, {"M2Lab", "45.00"}},
       {{"QLab", "1.500"}, {"M1Lab", "50.00"}, {"M2Lab", "45.00"}},
       false, 1, true, Plain, {{"DSQLab", "1.50"}, {"DSM1Lab", "50.0"}}, 18},
  };
  // The day's record keeps a t2 of 40 °C, its hours return at 50 °C.
  const auto withRecordT2 = [](auto& m, TDateTime day) {
    int d = 0;
    m.FindDailyExtRecord(d, day)->T2 = 40.0f;
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name, const Texts& texts) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 2, c.profile, c.skip);
      if (c.repeatedHour > 0) RepeatHour(*f.meter, HourAt(day2, c.repeatedHour), TrueHour{});
      for (const auto& [hour, which] : c.restarts) RestartAt(*f.meter, day2, hour, which);
      if (c.rolledOverBeforeTheRestart) RollOverBefore(*f.meter, day2, c.restarts.front().first);
      if (c.rolledOverTheDayBefore) {
        int d = 0;
        auto* before = f->FindDailyExtRecord(d, Day1());
        before->Heat = 0.05f;
        before->Pipe1 = 1.0f;
        before->Pipe2 = 0.9f;
        before->DayCounter() = 0.5f;
      }
      withRecordT2(*f.meter, day2);
      if constexpr (std::is_same_v<std::decay_t<decltype(*f.meter)>, QX61ModifM02>) {
        int d = 0;
        f->FindDailyExtRecord(d, day2)->DayWork() = 23.5f;
      }
      f->ReportInProgress = true;
      f->ClearTotals();
      f.posted.clear();
      f->BuildDayRow(day2);
      ExpectTexts(f->ReportTextBlock, texts);
      // The row tells both masses' restarts, whether it takes their
      // readings or its hours' sums; none the pipes' readings do not show.
      for (const char* pipe : {"первого", "второго"}) {
        const QString told = QStringLiteral("Согласно суточной статистике за 02-03-21 произошёл сброс интегратора "
                                            "массы теплоносителя для %1 трубопровода.")
                                 .arg(QString::fromUtf8(pipe));
        EXPECT_EQ(std::count_if(f.posted.begin(), f.posted.end(), [&](const Posted& p) { return p.text == told; }),
                  c.massResets)
            << pipe;
      }
      if (!c.rolledOverTheDayBefore && !c.rolledOverBeforeTheRestart) return;
      // The hourly statement's day summary: the same day, its counter's
      // time the rows'.
      f->BuildHourStatistics(day2);
      f->BuildDayWorkTimeSummary(day2);
      ExpectTexts(f->ReportTextBlock, c.summary);
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified", c.modified);
    Fixture<QX61NormalM02> normal;
    run(normal, "normal", c.normal);
  }
}

// The normal firmware may start one pipe's integrator again alone. Day 2's
// M2 (or M1) reading alone drops at 10:00 to what an hour adds, the heat and
// the other pipe counting on: that pipe started again, the operating-time
// counter ran on. The day keeps the pipe's whole day (with all its hours
// their sum; an hour short, the daily reading since the restart and what
// the hours counted before it), its reset message and its 24 h, and no
// restart of the counter is told. The heat and both masses dropping
// together started again, the counter with them.
TEST(MLineStatements, AMassDroppingAloneOnTheNormalFirmwareStartedAgainAlone) {
  const TDateTime day2 = Day1() + 1.0;
  const auto hour3Missing = [day2](TDateTime d, int h) { return d == day2 && h == 3; };
  struct Case {
    const char* label;
    Restart drop;
    bool secondOnly;
    std::function<bool(TDateTime, int)> skip;
    Texts texts;
    bool counterReset;  // the messages tell the counter's restart
    const char* reset = "сброс интегратора массы теплоносителя";
  };
  const Texts wholeDay = {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"PlusDMLab", "4.80"},
                          {"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}};
  const Case cases[] = {
      {"M2 alone, all hours", {false, true, false}, true, {}, wholeDay, false},
      {"M2 alone, an hour short", {false, true, false}, true, hour3Missing, wholeDay, false},
      {"M1 alone, an hour short", {false, true, false}, false, hour3Missing, wholeDay, false},
      {"the heat alone, all hours", {true, false, false}, false, {}, wholeDay, false,
       "сброс интегратора количества теплоты"},
      {"heat and both masses, all hours", {true, true, false}, false, {},
       {{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"PlusDMLab", "4.80"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61NormalM02> f;
    WriteMLine(*f.meter, Day1(), 2, Plain, c.skip);
    if (c.drop.heat || !c.secondOnly) {
      // Both masses (and the heat) start again; one mass alone: the other
      // pipe's readings put back as they were.
      std::vector<float> second;
      for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) second.push_back(f->HourMRecords[i].Pipe2);
      std::vector<float> secondDays;
      for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i) secondDays.push_back(f->DayMRecords[i].Pipe2);
      RestartAt(*f.meter, day2, 10, c.drop);
      if (!c.drop.heat) {
        for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) f->HourMRecords[i].Pipe2 = second[i];
        for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i) f->DayMRecords[i].Pipe2 = secondDays[i];
      }
    } else {
      std::vector<float> first;
      for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) first.push_back(f->HourMRecords[i].Pipe1);
      std::vector<float> firstDays;
      for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i) firstDays.push_back(f->DayMRecords[i].Pipe1);
      RestartAt(*f.meter, day2, 10, c.drop);
      for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) f->HourMRecords[i].Pipe1 = first[i];
      for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i) f->DayMRecords[i].Pipe1 = firstDays[i];
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, c.texts);
    const std::vector<QString> stage1 = f.Texts(StageFillTable);
    const auto posts = [&](const char* what) {
      return std::any_of(stage1.begin(), stage1.end(),
                         [&](const QString& t) { return t.contains(QString::fromUtf8(what)); });
    };
    EXPECT_EQ(posts("сброс индикатора времени наработки"), c.counterReset);
    EXPECT_TRUE(posts(c.reset));
    EXPECT_FALSE(posts("отрицательная масса теплоносителя"));
  }
}

// Day 2's heat starts again at 09:00 (its hours find it), its hour 03
// missing; its daily M1 readings stand near the limit, the day's reading
// below the day before's, so that they read as a roll-over. Where that
// roll-over gives the hours' 48 t, the hours carried the day across the
// restart: the row's heat is theirs, not the 0.90 Gcal since 09:00 beside
// the whole day's M1. A roll-over short of the hours' M1 leaves the
// reading since the restart.
TEST(MLineStatements, AHeatRestartedBesideAnM1RolledOverAsItsHoursAddUpTakesTheHours) {
  const TDateTime day2 = Day1() + 1.0;
  const auto hour3Missing = [day2](TDateTime d, int h) { return d == day2 && h == 3; };
  struct Case {
    const char* label;
    float rolledOverM1;  // what the day's M1 readings give as a roll-over
    Texts texts;
  };
  const Case cases[] = {
      {"the roll-over is the hours' M1", 48.0f, {{"QLab", "1.440"}, {"M1Lab", "48.00"}}},
      {"the roll-over short of the hours' M1", 40.0f, {{"QLab", "0.900"}, {"M1Lab", "40.00"}}},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 2, Plain, hour3Missing);
      RestartAt(*f.meter, day2, 9, {true, false, false});
      int d = 0;
      auto* before = f->FindDailyExtRecord(d, Day1());
      auto* today = f->FindDailyExtRecord(d, day2);
      ASSERT_NE(before, nullptr);
      ASSERT_NE(today, nullptr);
      before->Pipe1 = f->VolumeLimit - 10.0f;
      today->Pipe1 = c.rolledOverM1 - 10.0f;
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day2);
      ExpectTexts(f->ReportTextBlock, c.texts);
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// Day 2 operates 3 h, then flows above Qmax and
// below Qmin at once to its end (each hour keeps both, 1 h each; the daily
// record 21 h of each, 42 h in all); the records of 04:00 and 17:00 read
// NaN. The overlap counts once within the 21 h the hours did not operate,
// not within the whole day (12 h each, leaving none): the row and the
// hourly summary operate the hours' 3 h.
TEST(MLineStatements, OverlappingFlowErrorsLeaveTheHoursOperatedTime) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name, const Texts& line) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
      TrueHour t;
      if (d != day2 || h < 3) return t;
      t.work = 0.0f;
      t.tmax = t.tmin = 1.0f;
      return t;
    });
    const float nan = std::nanf("");
    for (const int hour : {4, 17}) {
      int k = 0;
      auto* rec = f->FindHourExtRecord(k, HourAt(day2, hour));
      ASSERT_NE(rec, nullptr);
      rec->Pipe1 = rec->Pipe2 = rec->Heat = rec->T1 = rec->T2 = nan;
      rec->TmaxHours = rec->TminHours = rec->TdtHours = rec->HourWork() = nan;
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "3.00"}, {"TimeErrLab", "21.00"}});
    f->BuildHourStatistics(day2);
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock, line);
  };
  // The modified firmware's NaN hours keep their counter's time and no
  // flow errors (the log is silent): 2 h not operating beside 19 h of each.
  Fixture<QX61ModifM02> modif;
  run(modif, "modified", {{"TrabLab", "3.000"}, {"TminLab", "9.500"}, {"TmaxLab", "9.500"}, {"T4Lab", "2.000"}});
  Fixture<QX61NormalM02> normal;
  run(normal, "normal", {{"TrabLab", "3.000"}, {"TminLab", "10.500"}, {"TmaxLab", "10.500"}});
}

// The modified firmware's day 2 without the day before's record: it takes
// its own day time, 9 h, beside its record's 15 h below Qmin and 15 h of
// dT below dTmin at once from 09:00 (30 h in all); its 13:00 record reads
// NaN. The overlap counts once within the 15 h its hours did not operate:
// 9.00 + 15.00, not 0.00 + 24.00.
TEST(MLineStatements, OverlappingFlowErrorsBesideTheOwnDayTime) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
    TrueHour t;
    if (d != day2 || h < 9) return t;
    t.work = 0.0f;
    t.tmin = t.tdt = 1.0f;
    return t;
  });
  f->DayMRecords[1] = f->DayMRecords[2];  // day 1's record gone
  f->DayCount = f->DayCount.Value() - 1;
  int k = 0;
  auto* rec = f->FindHourExtRecord(k, HourAt(day2, 13));
  ASSERT_NE(rec, nullptr);
  rec->Pipe1 = rec->Pipe2 = rec->Heat = rec->T1 = rec->T2 = std::nanf("");
  rec->TmaxHours = rec->TminHours = rec->TdtHours = rec->HourWork() = rec->HourCounter() = std::nanf("");
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(day2);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "9.00"}, {"TimeErrLab", "15.00"}});
}

// Day 2 without the day before's record, its third pipe's reading going
// back 40 t from 10:00 on: the row knows no M3 ("0"), and its block and
// footer add none, not the hours' sum that stood in.
TEST(MLineStatements, AThirdPipeTheRowDoesNotKnowAddsNothing) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM401_00> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  f->DayMRecords[1] = f->DayMRecords[2];  // day 1's record gone
  f->DayCount = f->DayCount.Value() - 1;
  for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i)
    if (f->HourMRecords[i].DateTime > HourAt(day2, 10) - 1e-6) f->HourMRecords[i].M3 -= 40.0f;
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(day2);
  ExpectTexts(f->ReportTextBlock, {{"M3Lab", "0"}});
  EXPECT_TRUE(f->DayRow.M3Unknown);
  EXPECT_EQ(f->TotalsRow.M3, 0.0f);
  EXPECT_EQ(f->FooterRow.M3, 0.0f);
}

// The modified firmware's day 2 lacks its hours 12-20; its counters start
// again at 16:00, within the gap, the counter's reading before it 3 h short
// of its 99,999.99 h limit, so that the counter's readings across the gap
// pass for a roll-over of 9 h. The heat's and the masses' readings tell the
// restart, which is the counter's too (the meter restarts them together):
// the counter gives the gap no time, and the missing hours take the
// event log's (silent: each worked whole), not 8/9 h each.
TEST(MLineStatements, AGapsCounterRestartedWithItsIntegratorsGivesTheGapNoTime) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  RestartAt(*f.meter, day2, 16);
  int k = 0;
  ModifM02ExtRecord* hour11 = f->FindHourExtRecord(k, HourAt(day2, 11));
  ASSERT_NE(hour11, nullptr);
  hour11->HourCounter() = 99999.99f - 3.0f;
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
    const TDateTime t = f->HourMRecords[i].DateTime;
    if (t > HourAt(day2, 12) - 1e-6 && t < HourAt(day2, 20) + 1e-6) continue;
    f->HourMRecords[kept++] = f->HourMRecords[i];
  }
  f->HourCount = kept;  // hours 12-20 gone
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildHourStatistics(day2);
  for (int h = 12; h <= 20; ++h) EXPECT_NEAR(f->HourInfo[h].ErrorSeconds, 0.0f, 0.5f) << h;
}

// The modified firmware's day 2 restarts its counters at 09:00 and keeps
// no hourly record; the day before's readings stand near their limits, so
// that the day's mass readings would pass for a roll-over, while its
// operating-time counter's (far from its limit) tell the restart: the row
// takes the masses since the restart, 15 h of 2 t, as its operating time
// does (a roll-over gave 31 t).
TEST(MLineStatements, ARestartTheCounterTellsRestartsTheMasses) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  RestartAt(*f.meter, day2, 9);
  std::uint32_t kept = 0;
  while (kept < f->HourCount.Value() && f->HourMRecords[kept].DateTime < day2 - 1e-6) ++kept;
  f->HourCount = kept;  // day 2's hours gone
  int d = 0;
  auto* before = f->FindDailyExtRecord(d, Day1());
  ASSERT_NE(before, nullptr);
  before->Pipe1 = before->Pipe2 = f->VolumeLimit - 1.0f;
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(day2);
  ExpectTexts(f->ReportTextBlock, {{"M1Lab", "30.00"}, {"TimeLab", "15.00"}});
}

// The modified firmware's day 2 restarts its counters at 05:00 and lacks
// its hours 10-16, the mains off then; the day before's operating-time
// reading stands 10 h below its limit, so that the day's reading would
// pass for a roll-over (10 h + 12 h, cut to 24 h). The hours found the
// restart: the row takes the 12 h since then, as its heat and masses do,
// and the missing hours, the mains off, operate none of the day's rest.
TEST(MLineStatements, ARestartTheHoursFoundIsTheCountersThoughItsReadingsPassForARollOver) {
  const TDateTime day2 = Day1() + 1.0;
  const auto off = [day2](TDateTime d, int h) { return d == day2 && h >= 10 && h <= 16; };
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, [&](TDateTime d, int h) {
    TrueHour t;
    if (off(d, h)) t.work = t.m1 = t.m2 = t.v1 = t.v2 = t.heat = 0.0f;
    return t;
  });
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 10), 0x01u}));
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 17), 0x01u | EventRecord::kEndMark}));
  RestartAt(*f.meter, day2, 5);
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
    const TDateTime t = f->HourMRecords[i].DateTime;
    if (t > HourAt(day2, 10) - 1e-6 && t < HourAt(day2, 16) + 1e-6) continue;
    f->HourMRecords[kept++] = f->HourMRecords[i];
  }
  f->HourCount = kept;  // hours 10-16 gone
  int d = 0;
  auto* before = f->FindDailyExtRecord(d, Day1());
  ASSERT_NE(before, nullptr);
  before->DayCounter() = 99999.99f - 10.0f;
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(day2);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "12.00"}});
  f->BuildHourStatistics(day2);
  for (int h = 10; h <= 16; ++h) EXPECT_EQ(f->HourInfo[h].ErrorSeconds, 3600.0f) << h;
  EXPECT_NEAR(f->DayRow.OperatingHours, 17.0f, 1e-3);
}

// Day 2 keeps no hourly record, the mains off 03:00-09:00; its clock was
// set back an hour, so that its operating-time counter ran 19 h where the
// mains left it 18: the row operates those 18 h, and the hours the mains
// took none (the counter's 19 h shared evenly gave each 0.79 h).
TEST(MLineStatements, ACounterBeyondWhatTheMainsLeftOperatesWhatTheyLeft) {
  const TDateTime day2 = Day1() + 1.0;
  const auto check = [day2](auto& f, const char* firmware) {
    SCOPED_TRACE(firmware);
    WriteMLine(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
      TrueHour t;
      if (d == day2 && h >= 3 && h < 9) t.work = t.m1 = t.m2 = t.v1 = t.v2 = t.heat = 0.0f;
      return t;
    }, [day2](TDateTime d, int) { return d == day2; });
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 3), 0x01u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 9), 0x01u | EventRecord::kEndMark}));
    int d = 0, b = 0;
    auto* record = f->FindDailyExtRecord(d, day2);
    const auto* before = f->FindDailyExtRecord(b, Day1());
    ASSERT_NE(record, nullptr);
    ASSERT_NE(before, nullptr);
    EXPECT_NEAR(record->DayCounter() - before->DayCounter(), 18.0f, 1e-3);
    record->DayCounter() += 1.0f;  // the hour the clock lived twice
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "18.00"}});
    f->BuildHourStatistics(day2);
    for (int h = 3; h < 9; ++h) EXPECT_EQ(f->HourInfo[h].ErrorSeconds, 3600.0f) << h;
    EXPECT_NEAR(f->DayRow.OperatingHours, 18.0f, 1e-3);
  };
  Fixture<QX61ModifM02> modif;
  check(modif, "modified");
  Fixture<QX61NormalM02> normal;
  check(normal, "normal");
}

// 24 hourly records are not 24 hours of consumption: a day whose hours'
// readings are all NaN, or whose first hour has no record an hour before it
// (its increment spans the gap), takes its daily readings, its temperatures
// the record's.
TEST(MLineStatements, HoursWithoutTheirConsumptionLeaveTheDayToItsReadings) {
  const TDateTime day2 = Day1() + 1.0;
  const float nan = std::nanf("");
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    bool nanHours;
  } const cases[] = {
      {"every hour's readings NaN", {}, true},
      {"no record an hour before the day's first", [](TDateTime d, int h) { return d == Day1() && h == 23; },
       false},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 2, Plain, c.skip);
      for (std::uint32_t i = 0; c.nanHours && i < f->HourCount.Value(); ++i) {
        auto& rec = f->HourMRecords[i];
        if (rec.DateTime < day2 - 1e-6) continue;
        rec.Pipe1 = rec.Pipe2 = rec.Heat = rec.T1 = rec.T2 = nan;
      }
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day2);
      EXPECT_EQ(f->FilledHourCount, 24);
      ExpectTexts(f->ReportTextBlock, {{"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"QLab", "1.440"},
                                       {"T1Lab", "80.0"}});
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// A gap in the hourly archive across the day's start: the first hour after
// it takes its increments from the day's start, which the day before's
// daily record reads; the day before's hours are not counted on this day's
// page (2 t an hour, 48 t a day).
TEST(MLineStatements, AGapAcrossTheDaysStartLeavesTheDayBeforeOut) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    int row;
    float m1;
  } const cases[] = {
      {"the day before's last two hours missing", [](TDateTime d, int h) { return d == Day1() && h >= 22; }, 0,
       2.0f},
      {"missing from the day before's 20:00 to the day's 02:00",
       [day2](TDateTime d, int h) { return (d == Day1() && h >= 20) || (d == day2 && h < 2); }, 2, 6.0f},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 2, Plain, c.skip);
      f->BuildHourStatistics(day2);
      EXPECT_NEAR(f->HourInfo[c.row].M1, c.m1, 1e-3);
      EXPECT_NEAR(f->HourInfo[c.row].Heat, c.m1 * 0.03f, 1e-4);
      EXPECT_NEAR(f->DayRow.M1, 48.0f, 1e-3);
      EXPECT_NEAR(f->DayRow.Heat, 1.44f, 1e-4);
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// Day 2 with all 24 hourly records, its first without the record an hour
// before it, its daily record's t1 90 °C (a mean the meter took with a
// reading the hours' checks reject, say): the day's temperature is its
// hours' 80 °C, within the readings it stands for.
TEST(MLineStatements, ADayOfAllItsHourRecordsTakesTheirTemperatures) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, Plain, [](TDateTime d, int h) { return d == Day1() && h == 23; });
    f->DayMRecords[f->DayCount.Value() - 1].T1 = 90.0f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"T1Lab", "80.0"}, {"M1Lab", "48.00"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// Drops the daily records dated from `first` to `last` (a meter without
// mains writes none).
template <class Meter>
void DropDays(Meter& m, TDateTime first, TDateTime last) {
  auto& days = m.DayMRecords;
  std::uint32_t kept = 0;
  for (std::uint32_t k = 0; k < m.DayCount.Value(); ++k)
    if (days[k].DateTime < first || days[k].DateTime > last) days[kept++] = days[k];
  m.DayCount = kept;
}

// A day without its daily record takes its hours' amounts and temperatures
// where they took the consumption of all the time the meter ran in it (the
// hourly page's figures, which the footer and ZELT then keep); else its
// amounts and pressures are not known: "0" (not 0.000) beside the
// operating time its hours give.
TEST(MLineStatements, ADayWithoutItsRecordTakesItsHoursWhereTheyCoverItsRun) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    bool mainsOffAtTheEnd;  // the mains off over day 2's last hour
    const char *heat, *m1, *m2, *t1, *time;  // time: null where not looked at
    // The archive read at 18:10 of day 2 (its clock then), its hours up to
    // 18:00: those after it lie past the archive.
    bool readAtSix = false;
  } const cases[] = {
      {"all 24 hours", {}, false, "1.440", "48.00", "43.20", "80.0", "24.00"},
      // Its last hour's consumption went into day 3's first hour.
      {"the last hour lost", [day2](TDateTime d, int h) { return d == day2 && h == 23; }, false, "0", "0", "0",
       "0", "24.00"},
      {"the last hour without mains", [day2](TDateTime d, int h) { return d == day2 && h == 23; }, true, "1.380",
       "46.00", "41.40", "80.0", "23.00"},
      {"read at 18:10, the archive's hours up to then", {}, false, "1.080", "36.00", "32.40", "80.0", "18.00",
       true},
      // The meter lived through 17:00-18:00 before it was read: not past
      // the archive, its consumption in no record. (Its time is the hourly
      // page's, not looked at here.)
      {"read at 18:10, the hour before lost", [day2](TDateTime d, int h) { return d == day2 && h == 17; }, false,
       "0", "0", "0", "0", nullptr, true},
  };
  for (const Case& c : cases) {
    // The normal firmware has no pressures ("----") and writes no second heat.
    const auto run = [&](auto& f, const char* name, const char* pressure) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      const Profile truth = [&](TDateTime d, int h) {
        TrueHour t;
        if (c.mainsOffAtTheEnd && d == day2 && h == 23) t.m1 = t.m2 = t.v1 = t.v2 = t.heat = t.work = 0.0f;
        return t;
      };
      const auto readBefore = [&](TDateTime d, int h) {
        return (c.skip && c.skip(d, h)) || (c.readAtSix && (d > day2 || (d == day2 && h >= 18)));
      };
      WriteMLine(*f.meter, Day1(), 3, truth, readBefore);
      DropDays(*f.meter, day2, c.readAtSix ? day2 + 1.0 : day2);
      if (c.readAtSix) f->Current.Clock = statementtest::At(day2, 18, 10);
      if (c.mainsOffAtTheEnd) AddPeriod(*f.meter, day2, 1, 23, 0, 24, 0);
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day2);
      Texts texts{{"QLab", c.heat}, {"M1Lab", c.m1},         {"M2Lab", c.m2},
                  {"T1Lab", c.t1},  {"P1Lab", pressure},     {"P2KgfLab", pressure}};
      if (c.time) texts.emplace_back("TimeLab", c.time);
      ExpectTexts(f->ReportTextBlock, texts);
      // What the row shows is what the footer adds up.
      EXPECT_NEAR(f->FooterRow.M1, std::stof(c.m1), 0.005f);
      EXPECT_NEAR(f->FooterRow.Heat, std::stof(c.heat), 0.0005f);
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified", "0");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal", "----");
  }
}

// Day 2 has no daily record: day 3's row spans one day whatever gives it,
// its hours where they took the consumption of all of it (a gap between
// its records within the day among them), never the readings' increments
// since day 1's record, which span two days; else not known.
TEST(MLineStatements, ADayAfterAGapInTheDailyArchiveIsOneSpan) {
  const TDateTime day3 = Day1() + 2.0;
  const auto oneDay = Texts{{"QLab", "1.440"}, {"M1Lab", "48.00"}, {"M2Lab", "43.20"}, {"TimeLab", "24.00"}};
  struct Case {
    const char* label;
    std::function<bool(TDateTime, int)> skip;
    Texts texts;
  } const cases[] = {
      {"all hours", {}, oneDay},
      {"an hour short within the day", [day3](TDateTime d, int h) { return d == day3 && h == 5; }, oneDay},
      {"its first hour lost, the day before's last too",
       [day3](TDateTime d, int h) { return (d == day3 && h == 0) || (d == day3 - 1.0 && h == 23); },
       {{"QLab", "0"}, {"M1Lab", "0"}, {"M2Lab", "0"}}},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 4, Plain, c.skip);
      DropDays(*f.meter, day3 - 1.0, day3 - 1.0);
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day3);
      ExpectTexts(f->ReportTextBlock, c.texts);
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// The mains off for a month: no record, hourly or daily, from 12:00 of day
// 2 until 15:00 the day it came back. That day's readings' difference from
// day 1's record holds day 2's morning too: the day takes its hours, which
// read across the outage from its start; the day it went off, its morning's
// hours. Without the outage in the log (the records lost while the meter
// may have run) the hours may not hold all the day ran: not known.
TEST(MLineStatements, TheDayThePowerReturnsAfterAMonthTakesItsHours) {
  const TDateTime off = Day1() + 1.0, back = Day1() + 33.0;
  const auto dark = [off, back](TDateTime d, int h) {
    const TDateTime at = HourAt(d, h);
    return at >= off + 0.5 && at < back + 15.0 / 24.0;
  };
  struct Case {
    const char* label;
    bool logged;  // the log holds the outage
    TDateTime day;
    const char *heat, *m1, *m2, *time;
  } const cases[] = {
      {"the day the power returns", true, back, "0.540", "18.00", "16.20", "9.00"},
      {"the day it went off", true, off, "0.720", "24.00", "21.60", "12.00"},
      // (Its hours without records count as the silent log leaves them.)
      {"the day the records resume, no outage logged", false, back, "0", "0", "0", nullptr},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      const Profile truth = [&](TDateTime d, int h) {
        TrueHour t;
        if (dark(d, h)) t.m1 = t.m2 = t.v1 = t.v2 = t.heat = t.work = 0.0f;
        return t;
      };
      WriteMLine(*f.meter, Day1(), 35, truth, dark);
      DropDays(*f.meter, off, back - 1.0);
      if (c.logged) {
        ASSERT_TRUE(statementtest::MainsOffBetween(*f.meter, off + 0.5, back + 15.0 / 24.0));
      }
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(c.day);
      ExpectTexts(f->ReportTextBlock, {{"QLab", c.heat}, {"M1Lab", c.m1}, {"M2Lab", c.m2}});
      if (c.time) ExpectTexts(f->ReportTextBlock, {{"TimeLab", c.time}});
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// A second record stamped as `stamp`'s hour right after it, an hour of
// `truth` on (the meter's clock set back into that hour): every later
// reading, the daily ones too, one such hour on.
template <class Meter>
void RepeatHour(Meter& m, TDateTime stamp, const TrueHour& hour) {
  auto& hours = m.HourMRecords;
  const std::uint32_t count = m.HourCount.Value();
  std::uint32_t at = 0;
  while (at < count && hours[at].DateTime != stamp) ++at;
  ASSERT_LT(at, count);
  ASSERT_TRUE(m.HourCount.Add());
  for (std::uint32_t k = count; k > at + 1; --k) hours[k] = hours[k - 1];
  hours[at + 1] = hours[at];
  const auto later = [&](auto& rec, bool daily) {
    rec.Pipe1 += hour.m1;
    rec.Pipe2 += hour.m2;
    rec.Heat += hour.heat;
    if (daily) {
      rec.DayCounter() += hour.work;
      if constexpr (std::is_same_v<std::decay_t<decltype(rec)>, ModifM02ExtRecord>) rec.DayWork() += hour.work;
    } else if constexpr (std::is_same_v<std::decay_t<decltype(rec)>, ModifM02ExtRecord>) {
      rec.HourCounter() += hour.work;
    }
  };
  hours[at + 1].HourWork() = hour.work;
  for (std::uint32_t k = at + 1; k <= count; ++k) later(hours[k], false);
  for (std::uint32_t k = 0; k < m.DayCount.Value(); ++k)
    if (m.DayMRecords[k].DateTime >= std::floor(stamp)) later(m.DayMRecords[k], true);
}

// A day whose hours all have their records and their times operated what
// they show. Day 2 stopped from 00:00 to 06:00; its counter ran on through
// the 6 h below Qmin from 18:00, which the hours leave to the flow errors;
// or its clock was set back into 10:00, a record more for that hour (one
// row of one hour). The day's readings count 18 h, 19 h; its row, as its
// hourly page, 12 h and 18 h; so too where the hour after the one stamped
// twice has no record (the record after the gap counts from the second
// 10:00 one: the second run's hour is beyond the rows). Or the work mode left from 00:00 to 11:25 by
// the clock, which went back an hour at 11:35: the hour 11:00 its first
// run stopped 25 minutes of shows its second run's whole hour, and the
// 10:00 stamped twice keeps its first run's none (the second's 35 minutes
// are the counter's beyond the rows): 13 h of 13 h 35 min. The modified
// firmware's counter shows the 11:00 row ran through both runs: that row,
// one hour of the two, is held to the log's stop in it (12 h 35 min).
TEST(MLineStatements, ADayOperatedWhatItsHoursShow) {
  const TDateTime day2 = Day1() + 1.0;
  const auto stopped = [day2](TDateTime d, int h, bool belowQmin, int stoppedTo) {
    TrueHour t;
    if (d == day2 && h < stoppedTo) t.work = 0.0f;
    if (belowQmin && d == day2 && h >= 18) t.tmin = 1.0f;
    return t;
  };
  struct Case {
    const char* label;
    bool belowQmin, repeated;
    int stoppedTo;        // day 2's hours stopped before this one
    float repeatedWork;   // the second record of 10:00
    bool workModeLogged;  // 00:00-11:25 in the event log
    const char *time, *idle, *trab;
    const char *modifTime = nullptr, *modifIdle = nullptr, *modifTrab = nullptr;  // where they differ
    int missingHour = -1;  // day 2's hour without its record
    int nanHour = -1;      // day 2's hour whose record reads NaN
  } const cases[] = {
      {"the counter ran on through flow errors", true, false, 6, 1.0f, false, "12.00", "12.00", "12.000"},
      {"an hour stamped twice", false, true, 6, 1.0f, false, "18.00", "6.00", "18.000"},
      {"an hour stamped twice, the next one's stop by the clock its first run's", false, true, 11,
       35.0f / 60.0f, true, "13.00", "11.00", "13.000", "12.58", "11.42", "12.583"},
      {"an hour stamped twice, the next one without its record", false, true, 6, 1.0f, false, "18.00", "6.00",
       "18.000", nullptr, nullptr, nullptr, 11},
      {"an hour stamped twice, the next one's record NaN", false, true, 6, 1.0f, false, "18.00", "6.00", "18.000",
       nullptr, nullptr, nullptr, -1, 11},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      const bool modified = std::string(name) == "modified" && c.modifTime;
      const char* time = modified ? c.modifTime : c.time;
      const char* idle = modified ? c.modifIdle : c.idle;
      const char* trab = modified ? c.modifTrab : c.trab;
      WriteMLine(
          *f.meter, Day1(), 2, [&](TDateTime d, int h) { return stopped(d, h, c.belowQmin, c.stoppedTo); },
          [&](TDateTime d, int h) { return d == day2 && h == c.missingHour; });
      if (c.repeated) {
        TrueHour again;
        again.work = c.repeatedWork;
        RepeatHour(*f.meter, HourAt(day2, 10), again);
      }
      if (c.nanHour >= 0) {
        int k = 0;
        auto* rec = f->FindHourExtRecord(k, HourAt(day2, c.nanHour));
        ASSERT_NE(rec, nullptr);
        const float nan = std::numeric_limits<float>::quiet_NaN();
        rec->Pipe1 = rec->Pipe2 = rec->T1 = rec->T2 = rec->Heat = rec->Time32 = nan;
        rec->TmaxHours = rec->TminHours = rec->TdtHours = nan;
        if constexpr (std::is_same_v<std::decay_t<decltype(*rec)>, ModifM02ExtRecord>) rec->Time76 = nan;
      }
      if (c.workModeLogged) {
        ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 0), 0x02u}));
        ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 11, 25), 0x02u | EventRecord::kEndMark}));
      }
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day2);
      ExpectTexts(f->ReportTextBlock, {{"TimeLab", time}, {"TimeErrLab", idle}});
      f->BuildHourStatistics(day2);
      f->FormatHourSummary();
      f->BuildDayWorkTimeSummary(day2);
      ExpectTexts(f->ReportTextBlock, {{"TrabLab", trab}});
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// The modified firmware's clock was set back into 10:00 of day 2: a second
// record stamped 10:00 holds the 0.4 h its first run of the next hour
// operated beside the work mode left from 11:00 to 11:36. Row 11's counter
// ran through both runs (1.4 h): the row is one hour of the two, which
// operates no more than the 0.4 h the work mode left it, with the log's
// categories beside the time not operating; the hours add up to 23.4 h.
TEST(MLineStatements, AnHourTheClockRanTwiceOperatesWhatItsStopsLeft) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  TrueHour stoppedRun;
  stoppedRun.work = 0.4f;
  RepeatHour(*f.meter, HourAt(day2, 10), stoppedRun);
  AddPeriod(*f.meter, day2, 2, 11, 0, 11, 36);
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildHourStatistics(day2);
  EXPECT_NEAR(f->HourInfo[11].ErrorSeconds, 0.6f * 3600.0f, 1.0f);
  EXPECT_FALSE(f->HourInfo[11].ErrorCodes.isEmpty());
  EXPECT_NEAR(f->DayRow.OperatingHours, 23.4f, 1e-3);
}

// The clock set back at 11:00 of day 2 to 10:00: a second record stamped
// 10:00, every record of the day read from erased memory, so that each hour
// takes what the log gives. Q>Qmax from 09:30 to 10:15 by the clock as set
// (the correction logged at 10:00): the first run, the one row 10 shows,
// ran above Qmax whole; the second run's quarter hour is no row's. The
// rows: 9 + 0.5 + 0 + 13 = 22.5 h.
TEST(MLineStatements, TheFirstRunOfAnHourLivedTwiceOperatesNoLongerThanItsLogLeaves) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* firmware) {
    SCOPED_TRACE(firmware);
    WriteMLine(*f.meter, Day1(), 2, Plain);
    RepeatHour(*f.meter, HourAt(day2, 10), TrueHour{});
    SpoilHoursOf(*f.meter, day2);
    f->DayCount = 0;  // the day's time is the log's alone
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 9, 30), 0x11u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 10), 0x09u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 10), 0x09u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 10, 15), 0x11u | EventRecord::kEndMark}));
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[9].ErrorSeconds, 1800.0f, 1.0f);
    EXPECT_NEAR(f->HourInfo[10].ErrorSeconds, 3600.0f, 1.0f);
    EXPECT_NEAR(f->HourInfo[11].ErrorSeconds, 0.0f, 1.0f);
    EXPECT_NEAR(f->DayRow.OperatingHours, 22.5f, 1e-3);
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// The modified firmware's clock was set back into 10:00 of day 2, a second
// record stamped 10:00; the operating-time counter, 1.49 h short of its
// limit (99999.99 h) at the first, passes it within the hour lived twice:
// the 11:00 record reads 2 h since the first 10:00 record, a roll-over
// across both runs, no restart, and the row operates its hour. Short of the
// limit by 2.49 h, the same reading is a restart. So is a counter standing
// 0.29 h short through both runs and the hour after (their own times 0)
// that reads 0 at 11:00: no roll-over of the time they ran, the hour
// operated none of it.
TEST(MLineStatements, ARollOverAcrossTheHourLivedTwiceIsNoRestart) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    float before;  // the first 10:00 record's counter
    float own;     // the later runs' and 11:00's own time, and what they ran
    float after;   // the 11:00 record's counter
    bool restart;
    float idle;    // the 11:00 row's time not operating
  };
  const Case cases[] = {
      {99998.5f, 1.0f, 0.51f, false, 0.0f},
      {99997.5f, 1.0f, 0.51f, true, -1.0f},
      {99999.7f, 0.0f, 0.0f, true, 3600.0f},
  };
  const auto run = [&](auto& f, const Case& c) {
    WriteMLine(*f.meter, Day1(), 2, Plain);
    RepeatHour(*f.meter, HourAt(day2, 10), TrueHour{});
    auto& hours = f->HourMRecords;
    const std::uint32_t count = f->HourCount.Value();
    std::uint32_t first = 0;
    while (first < count && hours[first].DateTime != HourAt(day2, 10)) ++first;
    ASSERT_LT(first + 2, count);
    const float shift = c.before - hours[first].HourCounter();
    for (std::uint32_t k = 0; k <= first; ++k) hours[k].HourCounter() += shift;
    hours[first + 1].HourCounter() = c.before + c.own;
    hours[first + 1].HourWork() = hours[first + 2].HourWork() = c.own;
    const float later = c.after - hours[first + 2].HourCounter();
    for (std::uint32_t k = first + 2; k < count; ++k) hours[k].HourCounter() += later;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    const std::vector<QString> texts = f.Texts(StageFillTable);
    EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                          [](const QString& text) {
                            return text.contains(QStringLiteral("произошёл сброс индикатора времени наработки"));
                          }),
              c.restart);
    if (c.idle >= 0.0f) {
      EXPECT_NEAR(f->HourInfo[11].ErrorSeconds, c.idle, 1.0f);
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    Fixture<QX61ModifM02> modif;
    run(modif, c);
    Fixture<QX61ModifM401_00> m401;
    run(m401, c);
  }
}

// The modified firmware's counter and masses start again at 09:00 of day 2
// (the counter's reading falls). Where the heat started again with them,
// its reading before small (a roll-over shortly before), the 09:00 reading
// stands above the one before, no more than the hour's M1 could carry:
// the hour's heat is that reading, its restart told; a fallen one
// restarted too. Heat counting on beside the restart is its difference.
TEST(MLineStatements, AHeatAboveTheOneBeforeBesideTheCountersRestartRestartedWithIt) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool heatRestarts;
    float heatAt8;  // the 08:00 record's heat; NaN: as written
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"restarted, small before", true, 0.010f},
      {"restarted, fallen", true, kNaN},
      {"counting on", false, kNaN},
  };
  const auto run = [&](auto& f, const Case& c) {
    WriteMLine(*f.meter, Day1(), 2, Plain);
    const auto record = [&](int hour) {
      int k = 0;
      return f->FindHourExtRecord(k, HourAt(day2, hour));
    };
    ASSERT_NE(record(8), nullptr);
    ASSERT_NE(record(9), nullptr);
    const float h9 = record(9)->Heat - record(8)->Heat;
    const float counter8 = record(8)->HourCounter();
    RestartAt(*f.meter, day2, 9, {c.heatRestarts, true, false});
    for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
      auto& rec = f->HourMRecords[i];
      if (rec.DateTime > HourAt(day2, 9) - 1e-6) rec.HourCounter() -= counter8;
      if (!std::isnan(c.heatAt8) && std::fabs(rec.DateTime - HourAt(day2, 8)) < 1e-6) rec.Heat = c.heatAt8;
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    const float expected = c.heatRestarts ? record(9)->Heat : h9;
    EXPECT_NEAR(f->HourInfo[9].Heat, expected, 1e-4);
    EXPECT_EQ(f->PeriodResets.test(std::size_t(QX61base::Counter::Heat)), c.heatRestarts);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61ModifM02> modif;
    run(modif, c);
    Fixture<QX61ModifM401_00> m401;
    run(m401, c);
  }
}

// Day 2's counters started again within it and none of its hours has its
// record: after the reset the day summary takes the hours' sums, of which
// there are none: "0" (not known), not the 0.0 of nothing.
TEST(MLineStatements, AResetDayOfNoHoursHasNoAmounts) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, Plain, [day2](TDateTime d, int) { return d == day2; });
    int d = 0;
    auto* rec = f->FindDailyExtRecord(d, day2);
    ASSERT_NE(rec, nullptr);
    rec->Pipe1 = 6.0f;
    rec->Pipe2 = 5.0f;
    rec->Heat = 0.2f;
    rec->DayCounter() = 3.0f;
    f->ReportInProgress = true;
    f->BuildHourStatistics(day2);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock, {{"DSQLab", "0"}, {"DSM1Lab", "0"}, {"DSM2Lab", "0"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// A day without its daily record whose hours ran 3 h below Qmin and 1 h
// above Qmax: its marks say so, and the period's line takes those hours
// beside its operating time.
TEST(MLineStatements, ADayWithoutItsRecordTakesItsHoursFlowErrors) {
  const TDateTime day2 = Day1() + 1.0;
  const auto flowErrors = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h >= 4 && h < 7) t.tmin = 1.0f;
    if (d == day2 && h == 10) t.tmax = 1.0f;
    if (t.tmin + t.tmax > 0.0f) t.work = 0.0f;
    return t;
  };
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, flowErrors);
    f->DayCount = f->DayCount.Value() - 1;  // day 2's record
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "20.00"}, {"TimeErrLab", "4.00"}, {"ErrorMarks", "<>"}});
    f->BuildWorkTimeSummary(false, day2, day2);
    ExpectTexts(f->ReportTextBlock,
                {{"TrabLab", "20.000"}, {"TminLab", "3.000"}, {"TmaxLab", "1.000"}, {"T4Lab", "0.000"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// A day short of an hour whose record keeps 24 h above Qmax and 8 h of dT
// below dTmin (both at once): the overlap counts once, each cut in
// proportion to the day's 24 h, in its marks' hours and the period's line.
TEST(MLineStatements, ADaysOverlappingFlowErrorsCountOnce) {
  const TDateTime day2 = Day1() + 1.0;
  const auto overlapping = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d != day2) return t;
    t.tmax = 1.0f;
    if (h < 8) t.tdt = 1.0f;
    t.work = 0.0f;
    return t;
  };
  const auto hour20Missing = [day2](TDateTime d, int h) { return d == day2 && h == 20; };
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, overlapping, hour20Missing);
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    EXPECT_NEAR(f->DayTmaxHours, 18.0f, 1e-4);
    EXPECT_NEAR(f->DayTdtHours, 6.0f, 1e-4);
    f->BuildWorkTimeSummary(false, day2, day2);
    ExpectTexts(f->ReportTextBlock,
                {{"TrabLab", "0.000"}, {"TmaxLab", "18.000"}, {"T5Lab", "6.000"}, {"T4Lab", "0.000"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// The mains off and the work mode left (codes 1, 2) are no operating time:
// not an hour's, its day's or its line's beside the flow errors a counter
// ran on through, no room for flow errors, and no share of the day's time
// its missing hours take. Day 2 of each case:
// - the work mode left 10:00-10:21, the rest of the hour dT below dTmin
//   that the counter ran on through (0.65 h): the hour operates nothing;
// - the mains off 15:00-15:24, the rest of the hour below Qmin and dT at
//   once: the two count once within the 36 minutes left, 0.3 h each;
// - the clock set back into 04:00 (the counter's 25 h), the mains off from
//   17:24 on, no records without them: hour 17 operates 24 minutes, the
//   later ones nothing, the day 17.4 h (not its counter's 18.4);
// - no records from 12:00 on, the record's 2 h below Qmin at 12-14, the
//   work mode left from 18:00: the day's rest of 4 h goes to 12-18 only.
TEST(MLineStatements, TheMainsAndTheWorkModeLeftAreNoOperatingTime) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    Profile truth;
    std::function<bool(TDateTime, int)> skip;
    std::function<void(QX61Normal&)> setup;
    std::vector<std::pair<int, float>> idleSeconds;  // hour row, ErrorSeconds
    const char *time, *trab, *tmin, *t5;
    // The modified firmware's hour takes its time beside the flow errors
    // as they stand (not this case's figures).
    bool normalOnly = false;
  };
  const auto only = [day2](std::function<void(int, TrueHour&)> shape) {
    return [day2, shape](TDateTime d, int h) {
      TrueHour t;
      if (d == day2) shape(h, t);
      return t;
    };
  };
  const Case cases[] = {
      {"the work mode left, then dT the counter ran on through",
       only([](int h, TrueHour& t) {
         if (h == 10) t.work = t.tdt = 0.65f;
       }),
       {},
       [day2](QX61Normal& m) { AddPeriod(m, day2, 2, 10, 0, 10, 21); },
       {{10, 3600.0f}},
       "23.00", "23.000", "0.000", "0.650"},
      {"the mains off, then two flow errors at once",
       only([](int h, TrueHour& t) {
         if (h == 15) t.work = 0.0f, t.tmin = t.tdt = 0.6f;
       }),
       {},
       [day2](QX61Normal& m) { AddPeriod(m, day2, 1, 15, 0, 15, 24); },
       {{15, 3600.0f}},
       "23.00", "23.000", "0.300", "0.300"},
      {"a clock set back, then the mains off to the day's end",
       only([](int h, TrueHour& t) {
         if (h == 17) t.work = 0.4f;
         if (h > 17) t.work = 0.0f;
       }),
       [day2](TDateTime d, int h) { return d == day2 && h >= 17; },
       [day2](QX61Normal& m) {
         if (auto* modif = dynamic_cast<QX61ModifM02*>(&m)) RepeatHour(*modif, HourAt(day2, 4), TrueHour{});
         if (auto* normal = dynamic_cast<QX61NormalM02*>(&m)) RepeatHour(*normal, HourAt(day2, 4), TrueHour{});
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2, 17, 24), 0x01u}));
       },
       {{17, 0.6f * 3600.0f}, {18, 3600.0f}, {23, 3600.0f}},
       "17.40", "17.400", "0.000", "0.000"},
      {"the day's rest beside the work mode left",
       only([](int h, TrueHour& t) {
         if (h == 12 || h == 13) t.work = 0.0f, t.tmin = 1.0f;
         if (h >= 18) t.work = 0.0f;
       }),
       [day2](TDateTime d, int h) { return d == day2 && h >= 12; },
       [day2](QX61Normal& m) {
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2, 18), 0x02u}));
         ASSERT_TRUE(m.AddEvent({statementtest::At(day2 + 1.0, 0), 0x02u | EventRecord::kEndMark}));
       },
       {{14, 3600.0f / 3.0f}, {18, 3600.0f}, {23, 3600.0f}},
       "16.00", "16.000", "2.000", "0.000"},
      // Above Qmax 07:11-07:32, below Qmin 07:31-07:32, the mains off
      // 07:32-08:00: the hour operates its 11 minutes, and its 22 minutes
      // of flow errors come to the 21 the stop leaves them, once.
      {"two flow errors overlapping before the mains off",
       only([](int h, TrueHour& t) {
         if (h == 7) t.work = 11.0f / 60.0f, t.tmax = 21.0f / 60.0f, t.tmin = 1.0f / 60.0f;
       }),
       {},
       [day2](QX61Normal& m) {
         AddPeriod(m, day2, 11, 7, 11, 7, 32);
         AddPeriod(m, day2, 13, 7, 31, 7, 32);
         AddPeriod(m, day2, 1, 7, 32, 8, 0);
       },
       {{7, 49.0f * 60.0f}},
       "23.18", "23.183", "0.016", "0.000", true},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 2, c.truth, c.skip);
      c.setup(*f.meter);
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day2);
      ExpectTexts(f->ReportTextBlock, {{"TimeLab", c.time}});
      f->BuildHourStatistics(day2);
      for (const auto& [hour, idle] : c.idleSeconds)
        EXPECT_NEAR(f->HourInfo[std::size_t(hour)].ErrorSeconds, idle, 2.0f) << "hour " << hour;
      f->FormatHourSummary();
      f->BuildDayWorkTimeSummary(day2);
      ExpectTexts(f->ReportTextBlock, {{"TrabLab", c.trab}, {"TminLab", c.tmin}, {"T5Lab", c.t5}});
    };
    if (!c.normalOnly) {
      Fixture<QX61ModifM02> modif;
      run(modif, "modified");
    }
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// Day 2 without its daily record, its hours 04-08 without theirs, the
// mains off 04:00-07:00: the operating-time counter ran 1 h across the gap
// (besides the hour 08 keeps), which the hours 04-07 take where the mains
// left them room, all of it the hour 07, not 0.25 h each.
TEST(MLineStatements, AGapsCounterTimeGoesWhereTheMainsLeftRoom) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d == day2 && h >= 4 && h < 7) t.work = 0.0f;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && h >= 4 && h < 8; });
  f->DayCount = f->DayCount.Value() - 1;  // day 2's record
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 4), 0x01u}));
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 7), 0x01u | EventRecord::kEndMark}));
  f->BuildHourStatistics(day2);
  for (int h = 4; h < 8; ++h)
    EXPECT_NEAR(f->HourInfo[std::size_t(h)].ErrorSeconds, h < 7 ? 3600.0f : 0.0f, 2.0f) << "hour " << h;
}

// Day 2 without its daily record, its hours 10 and 11 without theirs, the
// flow below Qmin 09:00-12:00 by the log, through which the operating-time
// counter ran on (2 h across the gap): the missing hours leave the log's
// flow errors their room, as the hour 09 with its record does; they do not
// operate, and their 2 h count below Qmin, 3 h with the hour 09's.
TEST(MLineStatements, AGapsCounterTimeLeavesTheLogsFlowErrorsTheirRoom) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d == day2 && h >= 9 && h < 12) t.tmin = 1.0f;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && (h == 10 || h == 11); });
  f->DayCount = f->DayCount.Value() - 1;  // day 2's record
  AddPeriod(*f.meter, day2, 12, 9, 0, 12, 0);
  f->BuildHourStatistics(day2);
  for (int h = 9; h < 12; ++h)
    EXPECT_NEAR(f->HourInfo[std::size_t(h)].ErrorSeconds, 3600.0f, 2.0f) << "hour " << h;
  EXPECT_NEAR(f->HourInfo[12].ErrorSeconds, 0.0f, 2.0f);
  EXPECT_NEAR(f->TminHours, 3.0f, 1e-3);
  EXPECT_NEAR(f->NoWorkHours, 0.0f, 1e-3);
}

// Day 2 operates 00:00-07:00 and 19:00-24:00; below Qmin 07:00-19:00 and
// dT below dTmin 07:00-14:00 at once (its record: 12 h and 7 h); its 10:00
// record reads NaN. The hours with records count 8 h and 3 h (each hour's
// overlap once); the record's rest of dT, cut otherwise, adds no more than
// the 12 h the hours did not operate leave: the line adds up to 24 h.
TEST(MLineStatements, TheRecordsRestOfFlowErrorsWithinTheDaysRoom) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
    TrueHour t;
    if (d != day2 || h < 7 || h >= 19) return t;
    t.work = 0.0f;
    t.tmin = 1.0f;
    t.tdt = h < 14 ? 1.0f : 0.0f;
    return t;
  });
  int k = 0;
  auto* rec = f->FindHourExtRecord(k, HourAt(day2, 10));
  ASSERT_NE(rec, nullptr);
  rec->TmaxHours = rec->TminHours = rec->TdtHours = rec->HourWork() = rec->HourCounter() = std::nanf("");
  f->BuildHourStatistics(day2);
  EXPECT_NEAR(f->TminHours + f->TmaxHours + f->TdtHours, 12.0f, 1e-3);
  ExpectTexts(f->ReportTextBlock, {{"TrabLab", "12.000"}, {"T4Lab", "0.000"}});
}

// Day 2 below Qmin 03:00-09:00, the mains off from 14:30; no hourly record
// from 14:00 to 22:00, whose counter across the gap ran the 0.5 h before
// the mains went; its daily record keeps 8 h below Qmin and no counter
// reading. The record's rest of Qmin (2 h beyond the hours' 6) leaves the
// missing hours the time their counter ran: the line's Tраб is the rows'
// 8.5 h, its Tmin the 6 h the day has room for.
TEST(MLineStatements, TheRecordsRestOfFlowErrorsLeavesMissingHoursTheirCountersTime) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d != day2) return t;
        if (h >= 3 && h < 9) {
          t.work = 0.0f;
          t.tmin = 1.0f;
        }
        if (h == 14) t.work = 0.5f;
        if (h > 14) t.work = 0.0f;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && h >= 14 && h <= 22; });
  int k = 0;
  auto* day = f->FindDailyExtRecord(k, day2);
  ASSERT_NE(day, nullptr);
  day->TminHours = 8.0f;
  day->DayCounter() = std::nanf("");
  AddPeriod(*f.meter, day2, 1, 14, 30, 24, 0);
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildHourStatistics(day2);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock, {{"ItTimeLab", "8.50,час"}, {"TrabLab", "8.500"}, {"TminLab", "6.000"}});
}

// Day 2 without an hourly record, not operating, its log dT below dTmin
// all day and above Qmax from 12:00 at once: its line adds up to 24 h.
// The normal firmware's hours take the log's flow errors once, each cut in
// proportion (6 h above Qmax, 18 h of dT).
TEST(MLineStatements, MissingHoursTakeTheLogsOverlappingFlowErrorsOnce) {
  const TDateTime day2 = Day1() + 1.0;
  const auto shape = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d != day2) return t;
    t.work = 0.0f;
    t.tdt = 1.0f;
    if (h >= 12) t.tmax = 1.0f;
    return t;
  };
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, shape, [day2](TDateTime d, int) { return d == day2; });
    ASSERT_TRUE(f->AddEvent({statementtest::At(Day1(), 23), 0x16u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 12), 0x11u}));
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->TmaxHours + f->TdtHours, 24.0f, 0.02f);
    ExpectTexts(f->ReportTextBlock, {{"TrabLab", "0.000"}, {"TminLab", "0.000"}, {"T4Lab", "0.000"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
  EXPECT_NEAR(normal->TmaxHours, 6.0f, 0.02f);
  EXPECT_NEAR(normal->TdtHours, 18.0f, 0.02f);
}

// The same with above Qmax from 11:59: the hour 11:00-12:00 has the log's
// minute of it beside its hour of dT, which count once (not 61 min in the
// hour): the line adds up to 24 h, not 24.017.
TEST(MLineStatements, MissingHoursTakeALoggedMinuteOfOverlapOnce) {
  const TDateTime day2 = Day1() + 1.0;
  const auto shape = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d != day2) return t;
    t.work = 0.0f;
    t.tdt = 1.0f;
    if (h >= 12) t.tmax = 1.0f;
    return t;
  };
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, shape, [day2](TDateTime d, int) { return d == day2; });
    ASSERT_TRUE(f->AddEvent({statementtest::At(Day1(), 23), 0x16u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 11, 59), 0x11u}));
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->TmaxHours + f->TdtHours, 24.0f, 1e-3f);
    ExpectTexts(f->ReportTextBlock, {{"TrabLab", "0.000"}, {"T4Lab", "0.000"}});
  };
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
  ExpectTexts(normal->ReportTextBlock, {{"TmaxLab", "6.016"}, {"T5Lab", "17.984"}});
}

// Day 2 idle 00:00-06:00, its hour 20 without a record, above Qmax and
// below Qmin at once (the log has both): its record keeps 1 h of each, its
// hours count the hour once. The day's flow errors are the hours' 0.5 h of
// each, as its hourly page shows them, and its line adds up to 24 h.
TEST(MLineStatements, ADaysRecordFlowErrorsCountOnceAsItsHoursCountThem) {
  const TDateTime day2 = Day1() + 1.0;
  const auto shape = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h < 6) t.work = 0.0f;
    if (d == day2 && h == 20) t.work = 0.0f, t.tmax = t.tmin = 1.0f;
    return t;
  };
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, shape, [day2](TDateTime d, int h) { return d == day2 && h == 20; });
    AddPeriod(*f.meter, day2, 11, 20, 0, 21, 0);
    AddPeriod(*f.meter, day2, 12, 20, 0, 21, 0);
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    EXPECT_NEAR(f->DayTmaxHours, 0.5f, 1e-4);
    EXPECT_NEAR(f->DayTminHours, 0.5f, 1e-4);
    f->BuildWorkTimeSummary(false, day2, day2);
    ExpectTexts(f->ReportTextBlock,
                {{"TrabLab", "17.000"}, {"TminLab", "0.500"}, {"TmaxLab", "0.500"}, {"T4Lab", "6.000"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// Day 2's hourly records all read NaN, and its daily record's flow-error
// hours; the log closes an above-Qmax period at 06:12 it never opened
// (counted from the hour's start: 0.2 h). The counter ran on through
// those 12 minutes: the hours, as the line, leave them out of the day's
// time, also where the work mode left the day at 14:00 and the counter's
// day is held to the stops first.
TEST(MLineStatements, HoursWithoutReadingsLeaveTheLogsFlowErrorsOut) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    int stopFrom;  // the hour the work mode is left from, 24 for none
    float operated;
    const char* trab;
  } const cases[] = {
      {"working all day", 24, 23.8f, "23.800"},
      {"work mode left at 14:00", 14, 13.8f, "13.800"},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + ", " + name);
      WriteMLine(*f.meter, Day1(), 2, [&](TDateTime d, int h) {
        TrueHour t;
        if (d == day2 && h >= c.stopFrom) t.work = 0.0f;
        return t;
      });
      SpoilHoursOf(*f.meter, day2);
      int k = 0;
      auto* dayRecord = f->FindDailyExtRecord(k, day2);
      ASSERT_NE(dayRecord, nullptr);
      dayRecord->TmaxHours = dayRecord->TminHours = dayRecord->TdtHours = std::nanf("");
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 6, 12), 0x11u | EventRecord::kEndMark}));
      if (c.stopFrom < 24) {
        ASSERT_TRUE(f->AddEvent({statementtest::At(day2, c.stopFrom), 0x02u}));
      }
      f->BuildHourStatistics(day2);
      EXPECT_NEAR(f->HourInfo[6].ErrorSeconds, 720.0f, 2.0f);
      float rows = 0.0f;
      for (const HOURINFO& h : f->HourInfo) rows += 1.0f - h.ErrorSeconds / 3600.0f;
      EXPECT_NEAR(rows, c.operated, 2e-3f);
      EXPECT_NEAR(f->TmaxHours, 0.2f, 1e-3f);
      ExpectTexts(f->ReportTextBlock, {{"TrabLab", c.trab}});
    };
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
  }
}

// The normal firmware's day 2, its counter running on through flow errors:
// one flow error from 14:59 to 15:00, the log's minute and its record's.
// The hour 14:00-15:00 operated 59 min, with its record and without (the
// log's time then; dT below dTmin is no error period's time): the row, the
// hourly summary and the day row say so alike.
TEST(MLineStatements, AFlowErrorOfAnHoursLastMinuteIsTimeNotOperating) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool recordLost;  // the hour 14:00-15:00 without its record
    int code;         // 11 above Qmax, 17 dT below dTmin
    const char* kindLab;
  } const cases[] = {
      {"above Qmax, the hour with its record", false, 11, "TmaxLab"},
      {"dT below dTmin, the hour with its record", false, 17, "T5Lab"},
      {"dT below dTmin, the hour without its record", true, 17, "T5Lab"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61NormalM02> f;
    WriteMLine(
        *f.meter, Day1(), 2,
        [&c, day2](TDateTime d, int h) {
          TrueHour t;
          if (d == day2 && h == 14) (c.code == 11 ? t.tmax : t.tdt) = 1.0f / 60.0f;
          return t;
        },
        [&c, day2](TDateTime d, int h) { return c.recordLost && d == day2 && h == 14; });
    AddPeriod(*f.meter, day2, c.code, 14, 59, 15, 0);
    f->BuildHourStatistics(day2);
    f->FormatHourRow(14);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "59.000"}, {"TimeErrLab", "0.017"}});
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock, {{"TrabLab", "23.983"}, {c.kindLab, "0.017"}, {"T4Lab", "0.000"}});
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "23.98"}, {"TimeErrLab", "0.02"}});
  }
}

// The modified firmware's day 2: dT below dTmin 00:00-06:00, above Qmax
// too in 02:00-03:00 (that hour's kinds cut to its hour), the daily
// record's counter NaN (no day time), the record of 22:00-23:00 lost: its
// counter's hour operated. The daily record's rest of flow errors has no
// room beside it: the line is the hours' 18 h, with 6 h of flow errors.
TEST(MLineStatements, TheRecordsRestOfFlowErrorsLeavesTheMissingHoursTheirTime) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61ModifM02> f;
  WriteMLine(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d != day2 || h >= 6) return t;
        t.work = 0.0f;
        t.tdt = 1.0f;
        if (h == 2) t.tmax = 1.0f;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && h == 22; });
  int k = 0;
  auto* dayRecord = f->FindDailyExtRecord(k, day2);
  ASSERT_NE(dayRecord, nullptr);
  dayRecord->DayCounter() = std::nanf("");
  f->BuildHourStatistics(day2);
  f->FormatHourRow(22);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "60.000"}, {"ErrLab", ""}});
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(day2);
  EXPECT_NEAR(f->TmaxHours + f->TminHours + f->TdtHours, 6.0f, 2e-3f);
  ExpectTexts(f->ReportTextBlock, {{"TrabLab", "18.000"}, {"T4Lab", "0.000"}});
}

// Day 2 above Qmax and dT below dTmin from 01:00, both ended by the mains
// going off at 02:41 until 04:30, the records of 02:00-04:00 lost (the
// log's time then, as the day's). The hour 02:00-03:00's 41 min of the two kinds count
// once beside its 19 min without mains, which keep no flow-error time: the
// line shows the whole stop.
TEST(MLineStatements, AMissingHoursOverlappingFlowErrorsLeaveItsStopOut) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61NormalM02> f;
  WriteMLine(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d != day2 || h < 1 || h > 4) return t;
        t.work = h == 4 ? 0.5f : 0.0f;
        if (h <= 2) t.tmax = t.tdt = h == 1 ? 1.0f : 41.0f / 60.0f;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && (h == 2 || h == 3); });
  // The daily record keeps the hours above Qmax alone: its day's time is
  // the log's.
  int k = 0;
  auto* dayRecord = f->FindDailyExtRecord(k, day2);
  ASSERT_NE(dayRecord, nullptr);
  dayRecord->TdtHours = 0.0f;
  AddPeriod(*f.meter, day2, 11, 1, 0, 2, 41);
  AddPeriod(*f.meter, day2, 17, 1, 0, 2, 41);
  AddPeriod(*f.meter, day2, 1, 2, 41, 4, 30);
  f->BuildHourStatistics(day2);
  f->FormatHourRow(2);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "0.000"}, {"TimeErrLab", "1.000"}});
  EXPECT_NEAR(f->TmaxHours + f->TminHours + f->TdtHours, 1.0f + 41.0f / 60.0f, 2e-3f);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock, {{"TrabLab", "20.500"}, {"T4Lab", "1.817"}});
}

// Day 2 below Qmin from 03:51 to 13:36, the records of 03:00-14:00 lost
// (the log's time then); the work mode's close at 04:01 that the log never
// opened stops the minute from 04:00 within it. The daily record's 9.75 h
// below Qmin hold that minute: beside the stop they count once, so the
// day's hours leave the partly worked ones their log's time (51 and 24
// min) and add up to the day row's 14.25 h.
TEST(MLineStatements, TheDaysFlowErrorsAroundAStopCountOnceForItsMissingHours) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61NormalM02> f;
  WriteMLine(
      *f.meter, Day1(), 2,
      [day2](TDateTime d, int h) {
        TrueHour t;
        if (d != day2 || h < 3 || h > 13) return t;
        t.tmin = h == 3 ? 9.0f / 60.0f : h == 13 ? 36.0f / 60.0f : 1.0f;
        t.work = 1.0f - t.tmin;
        return t;
      },
      [day2](TDateTime d, int h) { return d == day2 && h >= 3 && h <= 13; });
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 3, 51), 0x13u}));
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 4, 1), 0x02u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 4, 1), 0x13u}));
  ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 13, 36), 0x13u | EventRecord::kEndMark}));
  f->BuildHourStatistics(day2);
  f->FormatHourRow(3);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "51.000"}});
  f->FormatHourRow(13);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "24.000"}});
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock, {{"TrabLab", "14.250"}});
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(day2);
  ExpectTexts(f->ReportTextBlock, {{"TimeLab", "14.25"}});
}

// ---------------------------------------------------------------- summaries

TEST(MLineStatements, PeriodAndDaySummaries) {
  const TDateTime first = Day1();
  struct Case {
    const char* label;
    int days;
    bool daySummary;  // of the last day, after its hourly statistics
    std::function<void(QX61Normal&)> edit;  // before the statement
    Texts modified;                         // texts of QX61ModifM02
    Texts normal;                           // texts of QX61NormalM02
    Profile truth = Plain;
    std::function<bool(TDateTime, int)> skip = {};  // hours left without a record
  };
  // The daily store's operating-time counter at the end of day `i` (0 = the
  // day before the first) set to `hours`.
  const auto counterAt = [](int i, float hours) {
    return [i, hours](QX61Normal& m) {
      if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
        modif->DayMRecords[std::size_t(i)].DayCounter() = hours;
      else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
        normal->DayMRecords[std::size_t(i)].DayCounter() = hours;
    };
  };
  const auto halfHour17 = [](TDateTime, int h) {
    TrueHour t;
    if (h == 17) t.work = 0.5f;
    return t;
  };
  const float nan = std::nanf("");
  // The heat integrator alone started again at `at` (an hour's start), and
  // the daily record at the end of day `lost` without its readings.
  const auto heatAloneRestartedAt = [](TDateTime at, int lost) {
    return [at, lost](QX61Normal& m) {
      const auto edit = [&](auto& meter) {
        constexpr double kHour = 1.0 / 24.0, kEps = kHour / 60.0;
        float before = 0.0f;
        for (std::uint32_t k = 0; k < meter.HourCount.Value(); ++k)
          if (std::fabs(meter.HourMRecords[k].DateTime - (at - kHour)) < kEps) before = meter.HourMRecords[k].Heat;
        for (std::uint32_t k = 0; k < meter.HourCount.Value(); ++k)
          if (meter.HourMRecords[k].DateTime > at - kEps) meter.HourMRecords[k].Heat -= before;
        for (std::uint32_t k = 0; k < meter.DayCount.Value(); ++k)
          if (meter.DayMRecords[k].DateTime + 1.0 > at) meter.DayMRecords[k].Heat -= before;
        statement::ReadNothing(meter.DayMRecords[std::size_t(lost)]);
      };
      if (auto* modif = dynamic_cast<QX61ModifM02*>(&m))
        edit(*modif);
      else if (auto* normal = dynamic_cast<QX61NormalM02*>(&m))
        edit(*normal);
    };
  };
  const auto lowFlowAt10 = [first](TDateTime d, int h) {
    TrueHour t;
    if (d == first && h == 10) t.tmin = 0.5f;
    return t;
  };
  const Case cases[] = {
      // The counter ran on through half an hour below Qmin: the first row
      // leaves it out (23.5 h), so the footer, the line and the counter's
      // own difference of its two readings each hold.
      {"the counter running through flow below Qmin", 2, false, {},
       {{"ItTimeLab", "47.500"}, {"TrabLab", "47.500"}, {"TminLab", "0.500"}, {"T4Lab", "0.000"},
        {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}},
       {{"ItTimeLab", "47.500"}, {"TrabLab", "47.500"}, {"TminLab", "0.500"}, {"T4Lab", "0.000"},
        {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}},
       lowFlowAt10},
      {"two days", 2, false, {},
       {{"DSQLab", "2.88"}, {"DSM1Lab", "96.0"}, {"DSM2Lab", "86.4"}, {"DSTnarLab", "48.000"},
        {"DSTerrLab", "0.000"}, {"DSE2Lab", "0"}, {"S1E2Lab", "----"}, {"DSM3Lab", "----"},
        {"TrabLab", "48.000"}, {"T4Lab", "0.000"}},
       {{"DSQLab", "2.88"}, {"DSM1Lab", "96.0"}, {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"},
        {"TrabLab", "48.000"}}},
      // The last day idle until 19:30: its counter and its hours alike.
      {"30 days, 700.5 operating hours by the counter", 30, false, {},
       {{"DSTnarLab", "700.500"}, {"DSTerrLab", "19.500"}},
       {{"DSTnarLab", "700.500"}, {"DSTerrLab", "19.500"}},
       [first](TDateTime d, int h) {
         TrueHour t;
         if (d == first + 29.0 && h <= 19) t.work = h < 19 ? 0.0f : 0.5f;
         return t;
       }},
      // The counter reset to 8.5 h on the second day, an hour of which has
      // no record: its row takes the 8.5 h since the reset, the span its
      // readings cover; the footer 32.5, and the 15.5 h before the reset are
      // left not operating.
      {"a reset of the counter within the period", 2, false, counterAt(2, 8.5f),
       {{"S2TnarLab", "8.500"}, {"DSTnarLab", "32.500"}, {"DSTerrLab", "15.500"},
        {"TrabLab", "32.500"}},
       {{"S2TnarLab", "8.500"}, {"DSTnarLab", "32.500"}, {"DSTerrLab", "15.500"},
        {"TrabLab", "32.500"}},
       Plain, [first](TDateTime d, int h) { return d == first + 1.0 && h == 3; }},
      // With all its hours the reset day's row is the whole day's: the
      // period's 48 h, none before the reset left out.
      {"a reset of the counter on a day of all its hours", 2, false, counterAt(2, 8.5f),
       {{"S2TnarLab", "8.500"}, {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}, {"TrabLab", "48.000"}},
       {{"S2TnarLab", "8.500"}, {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}, {"TrabLab", "48.000"}}},
      // The day shows the hourly statistics' 23.5 h; the rest of the day is
      // what they leave, not 24 less the counter's 8.5 h since the reset.
      {"a day across a reset of the counter", 1, true, counterAt(1, 8.5f),
       {{"DSTnarLab", "1410.000 = 23.500 час."}, {"DSTerrLab", "30.000 = 0.500 час."}},
       {{"DSTnarLab", "1410.000 = 23.500 час."}, {"DSTerrLab", "30.000 = 0.500 час."}},
       halfHour17},
      // The counter alone started again; the heat and the masses (Qmax
      // 10 t/h) read on past anything a restart that day could give: the
      // day's are their readings' difference, not the sum of the hours
      // before 15:00.
      {"a day across a reset of the counter alone, its hours from 15:00 missing", 1, true,
       [counterAt](QX61Normal& m) {
         counterAt(1, 8.5f)(m);
         m.QmaxPerHour = 10.0f;
       },
       {{"DSQLab", "1.44"}, {"DSM1Lab", "48.0"}, {"DSM2Lab", "43.2"}},
       {{"DSQLab", "1.44"}, {"DSM1Lab", "48.0"}, {"DSM2Lab", "43.2"}},
       Plain, [](TDateTime, int h) { return h >= 15; }},
      // A NaN counter reading is none: no text of it, no operating time by
      // the counter; the day whose increment it would end takes its hours'.
      {"a NaN counter reading at the period's end", 2, false, counterAt(2, nan),
       {{"S1TnarLab", "100.000"}, {"S2TnarLab", "----"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "----"}, {"TrabLab", "48.000"}, {"T4Lab", "0.000"}},
       {{"S2TnarLab", "----"}, {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}}},
      {"a NaN counter reading at the day's start", 1, true, counterAt(0, nan),
       {{"S1TnarLab", "----"}, {"S2TnarLab", "124.000"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "----"}, {"TrabLab", "24.000"}},
       {{"S1TnarLab", "----"}, {"DSTnarLab", "1440.000 = 24.000 час."},
        {"DSTerrLab", "0.000 = 0.000 час."}}},
      // A start reading above the counter's 99999.99 h limit read as a
      // roll-over gives a negative difference: no operating time by the
      // counter, never a negative one.
      {"a counter reading beyond its limit at the day's start", 1, true, counterAt(0, 199999.95f),
       {{"DSTnarLab", "----"}, {"DSTerrLab", "----"}, {"TrabLab", "24.000"}},
       {{"DSTnarLab", "1440.000 = 24.000 час."}, {"DSTerrLab", "0.000 = 0.000 час."}}},
      // The heat alone started again on the third day, whose hours found it;
      // the first two days "0" (the first's end record lost, an hour of each
      // without its record). The masses read on: the period's are their
      // readings' difference, not the rows' one day.
      {"the heat alone restarted in a period of days not determined", 3, false,
       heatAloneRestartedAt(first + 2.0 + 10.0 / 24.0, 1),
       {{"ItM1Lab", "48.0"}, {"DSM1Lab", "144.0"}, {"DSM2Lab", "129.6"}},
       {{"ItM1Lab", "48.0"}, {"DSM1Lab", "144.0"}},
       Plain, [first](TDateTime d, int h) { return d < first + 2.0 && h == 3; }},
      {"a counter reading beyond its limit at the period's start", 2, false, counterAt(0, 199999.95f),
       {{"DSTnarLab", "----"}, {"DSTerrLab", "----"}, {"TrabLab", "48.000"}},
       {{"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const auto run = [&](auto& f, const Texts& expected) {
      WriteMLine(*f.meter, first, c.days, c.truth, c.skip);
      if (c.edit) c.edit(*f.meter);
      const TDateTime last = first + c.days - 1;
      if (c.daySummary) {
        f->ReportInProgress = true;
        f->BuildHourStatistics(last);
        f->BuildDayWorkTimeSummary(last);
      } else {
        testsupport::RunDailyPass(*f.meter, {first, last, 0, {}, {}, {}, {}});
      }
      ExpectTexts(f->ReportTextBlock, expected);
      EXPECT_FALSE(std::isnan(f->PeriodWorkHours));  // nothing NaN in the consumption
    };
    Fixture<QX61ModifM02> modif;
    run(modif, c.modified);
    Fixture<QX61NormalM02> normal;
    run(normal, c.normal);
  }
}

// The heat integrator and the operating-time counter reset on the second
// of three days (an hour of it without its record), the meter idle for the
// first 14 h of the first: the summary shows the rows' heat and operating
// hours (10 + 10 + 24 h, the reset day the 10 h since the reset that its
// readings cover), and the
// consumption texts take the same (3.38 Gcal over 44 h, 28 h idle: the
// idle morning and the 14 h before the reset), not the raw readings after
// the reset (1.94 Gcal, 34 h).
TEST(MLineStatements, ConsumptionAfterAResetTakesWhatTheSummaryShows) {
  const TDateTime first = Day1();
  const auto idleMorning = [first](TDateTime d, int h) {
    TrueHour t;
    if (d == first && h < 14) t.work = 0.0f;
    return t;
  };
  const auto reset = [](auto& m) {
    // The daily readings at the ends of day 2 and day 3 restart from 0.
    m.DayMRecords[2].Heat = 0.5f;
    m.DayMRecords[3].Heat = 1.94f;
    m.DayMRecords[2].DayCounter() = 10.0f;
    m.DayMRecords[3].DayCounter() = 34.0f;
  };
  const Texts expected = {{"ItQLab", "3.38"},     {"DSQLab", "3.38"},   {"DSTnarLab", "44.000"},
                          {"DSTerrLab", "28.000"}, {"T4Lab", "28.000"},  {"QtcLab", "3.38"},
                          {"QerrLab", "2.15"},     {"QpotrLab", "5.53"}};
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    f->RegionCode = 'M';
    WriteMLine(*f.meter, first, 3, idleMorning, [first](TDateTime d, int h) { return d == first + 1.0 && h == 3; });
    reset(*f.meter);
    testsupport::RunDailyPass(*f.meter, {first, first + 2.0, 0, {}, {}, {}, {}});
    ExpectTexts(f->ReportTextBlock, expected);
    EXPECT_FLOAT_EQ(f->PeriodWorkHours, 44.0f);
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// A QX-61/1 of the 'M' line with a third channel whose counter restarts on
// the second day (an hour of it without its record): the leakage takes the
// third pipe's mass the summary shows (the rows' 92.4 t), not the reading
// after the reset (48.7 t).
TEST(MLineStatements, LeakageAfterAThirdPipeReset) {
  const TDateTime first = Day1();
  Fixture<QX61ModifM401_00> f(1);
  f->RegionCode = 'M';
  f->SetDn3(20);
  f->Qmax3 = 2.0f;
  f->TholWater = 15.0f;
  WriteMLine(*f.meter, first, 3, Plain, [first](TDateTime d, int h) { return d == first + 1.0 && h == 3; });
  f->DayMRecords[2].M3 = 5.0f;
  f->DayMRecords[3].M3 = 5.0f + 43.68f;
  testsupport::RunDailyPass(*f.meter, {first, first + 2.0, 0, {}, {}, {}, {}});
  // 43.68 + 5 + 43.68 t at the return temperature 50 °C over 15 °C.
  ExpectTexts(f->ReportTextBlock, {{"ItM3Lab", "92.4"}, {"DSM3Lab", "92.4"}, {"QutLab", "3.23"}});
  EXPECT_NEAR(f->PeriodM3, 92.36f, 1e-3);
}

// Day 2's hour of 09:00 counts 1.82 m³ on the third channel. Its reading
// 0.5 m³ short of its limit at 08:00, the channel started again reads a
// roll-over by its own readings (2.32 m³), but where the masses and the
// heat started again in that hour the meter restarted its integrators
// together, the third channel with them: the hour's 1.82 m³ since the
// restart. So too where the channel had just passed its limit (0.3 m³ at
// 08:00) and every counter, the operating-time counter's too, started
// again: not the readings' 1.52 m³. Beside one integrator restarting
// alone the channel counts on: a small reading's difference, a roll-over
// as it reads. Without the 08:00 record the masses and the heat tell
// their restart across the gap: the channel's reading is its 1.82 m³
// since then, not a two hours' roll-over of 4.14 m³.
TEST(MLineStatements, AThirdChannelBesideIntegratorsRestartedRestartedWithThem) {
  const TDateTime day2 = Day1() + 1.0;
  enum Restarts { kPipe1 = 1, kPipe2 = 2, kHeat = 4, kCounter = 8, kChannel = 16 };
  struct Case {
    const char* label;
    int restarts;
    float channelAt8;  // below 0: that far short of its limit
    float m3;
    bool gap = false;  // no record at 08:00
  };
  const Case cases[] = {
      {"the masses and the heat restart", kPipe1 | kPipe2 | kHeat | kChannel, -0.5f, 1.82f},
      {"the channel alone", kChannel, -0.5f, 2.32f},
      {"every counter, the channel just past its limit", kPipe1 | kPipe2 | kHeat | kCounter | kChannel, 0.3f, 1.82f},
      {"the first pipe alone, the channel counting on", kPipe1, 0.3f, 1.82f},
      {"the heat alone, the channel passing its limit", kHeat, -0.5f, 1.82f},
      {"the masses and the heat across a gap", kPipe1 | kPipe2 | kHeat | kChannel, -0.5f, 1.82f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61ModifM401_00> f(1);
    f->RegionCode = 'M';
    f->SetDn3(20);
    f->Qmax3 = 2.0f;
    WriteMLine(*f.meter, Day1(), 2, Plain);
    int k = 0;
    const auto* at8 = f->FindHourExtRecord(k, HourAt(day2, 8));
    ASSERT_NE(at8, nullptr);
    const ModifM02ExtRecord before = *at8;
    const float limit = f->Volume3Limit;
    const float channelAt8 = c.channelAt8 < 0.0f ? limit + c.channelAt8 : c.channelAt8;
    const auto wrapped = [limit](float v) { return v < 0.0f ? v + limit : v >= limit ? v - limit : v; };
    for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
      auto& rec = f->HourMRecords[i];
      // Past the limit the readings before 08:00 stood near it.
      const bool after = rec.DateTime > HourAt(day2, 8) + 1e-6;
      rec.M3 = wrapped(rec.M3 - before.M3 + (after && (c.restarts & kChannel) ? 0.0f : channelAt8));
      if (!after) continue;
      if (c.restarts & kPipe1) rec.Pipe1 -= before.Pipe1;
      if (c.restarts & kPipe2) rec.Pipe2 -= before.Pipe2;
      if (c.restarts & kHeat) rec.Heat -= before.Heat;
      if (c.restarts & kCounter) rec.HourCounter() -= before.HourCounter();
    }
    if (c.gap) {
      k = 0;
      const auto* gone = f->FindHourExtRecord(k, HourAt(day2, 8));
      ASSERT_NE(gone, nullptr);
      for (auto i = std::uint32_t(gone - f->HourMRecords.data()); i + 1 < f->HourCount.Value(); ++i)
        f->HourMRecords[i] = f->HourMRecords[i + 1];
      f->HourCount = f->HourCount.Value() - 1;
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[9].M3, c.m3, 0.02f);
  }
}

// The normal firmware's daily statement in both forms (the volume form is
// an MTE QX-61/2's default): the means of the temperatures the rows show,
// weighted by M1, or plain; the meter keeps no volumes, so the
// volume form shows "----" where they would be, whatever an earlier
// statement left there.
TEST(MLineStatements, NormalFirmwareTotalsByForm) {
  const TDateTime first = Day1();
  // 2 t an hour at 70/50 °C, then 4 t an hour at 90/40 °C; an hour missing
  // each day, so that the days take their records' temperatures.
  const auto twoDays = [first](TDateTime day, int) {
    TrueHour t;
    t.t1 = day == first ? 70.0f : 90.0f;
    t.t2 = day == first ? 50.0f : 40.0f;
    t.m1 = day == first ? 2.0f : 4.0f;
    t.m2 = t.m1 * 0.9f;
    return t;
  };
  const auto hour3Missing = [](TDateTime, int h) { return h == 3; };
  const std::vector<std::string> noVolumes(5, "----");
  struct Case {
    const char* label;
    bool volumeForm;
    Texts totals;   // the "Итого" row of both days
    Texts footer;
    Texts summary;
  };
  // The rows show the computed return temperatures 40 and 75 °C (over 46
  // and 92 t), not the measured 50 and 40 °C.
  const Case cases[] = {
      {"mass form", false,
       {{"T1Lab", "83.3"}, {"T2Lab", "63.3"}, {"DTLab", "20.0"}, {"M1Lab", "144.0"}},
       {{"ItT1Lab", "83.3"}, {"ItT2Lab", "63.3"}, {"ItDTLab", "20.0"}},
       {{"DSM1Lab", "144.0"}}},
      {"volume form", true,
       {{"T1Lab", "80.0"}, {"T2Lab", "57.5"}, {"DTLab", "22.5"}, {"V1Lab", "----"},
        {"V2Lab", "----"}, {"DVLab", "----"}, {"PlusDVLab", "----"}, {"MinusDVLab", "----"}},
       {{"ItT1Lab", "80.0"}, {"ItT2Lab", "57.5"}, {"ItDTLab", "22.5"}, {"ItV1Lab", "----"},
        {"ItV2Lab", "----"}, {"ItDVLab", "----"}, {"ItPlusDVLab", "----"},
        {"ItMinusDVLab", "----"}},
       {{"S1V1Lab", "----"}, {"S2V1Lab", "----"}, {"DSV1Lab", "----"}, {"S1V2Lab", "----"},
        {"S2V2Lab", "----"}, {"DSV2Lab", "----"}, {"V1minV2Lab", "----"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61NormalM02> f;
    WriteMLine(*f.meter, first, 2, twoDays, hour3Missing);
    f->ReportVolumeColumns = c.volumeForm;
    ReportTexts& x = f->ReportTextBlock;
    const QString leftover = QStringLiteral("left over");
    x.S1V1Lab = x.S2V1Lab = x.DSV1Lab = x.S1V2Lab = x.S2V2Lab = x.DSV2Lab = x.V1minV2Lab = leftover;
    f->ReportInProgress = true;
    f->ClearTotals();
    for (const TDateTime day : {first, first + 1.0}) {
      x.V1Lab = x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = leftover;
      f->BuildDayRow(day);
      if (c.volumeForm) {
        EXPECT_EQ((std::vector<std::string>{x.V1Lab.toStdString(), x.V2Lab.toStdString(),
                                            x.DVLab.toStdString(), x.PlusDVLab.toStdString(),
                                            x.MinusDVLab.toStdString()}),
                  noVolumes);
      }
    }
    f->BuildTotalsRow();
    ExpectTexts(x, c.totals);
    f->BuildDailyFooter();
    ExpectTexts(x, c.footer);
    f->BuildWorkTimeSummary(false, first, first + 1.0);
    ExpectTexts(x, c.summary);
  }
}

// An MTE QX-61/2 in the volume form (its statements' default): the hourly
// statement of a meter that keeps no volumes shows "----" for them, and its
// "Итого" dT is t1 less the t2 it shows (t2' would be 55 °C).
TEST(MLineStatements, HourlyStatementInTheVolumeForm) {
  const TDateTime day2 = Day1() + 1.0;
  const auto heat = [](TDateTime, int) {
    TrueHour t;
    t.heat = 0.05f;
    return t;
  };
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    f->RegionCode = 'M';
    const QByteArray text = "MTE0   02";
    for (int i = 0; i < text.size(); ++i)
      f->Config.Bytes[ConfigBlock::kVersionAreaOffset + 1 + std::size_t(i)] = std::uint8_t(text[i]);
    ASSERT_TRUE(f->IsMteFirmware());
    f->ReportVolumeColumns = true;
    WriteMLine(*f.meter, Day1(), 2, heat);
    f->ReportInProgress = true;
    f->BuildHourStatistics(day2);
    f->FormatHourSummary();
    ExpectTexts(f->ReportTextBlock,
                {{"ItT1Lab", "80.0"}, {"ItT2Lab", "50.0"}, {"ItDTLab", "30.0"}, {"ItV1Lab", "----"},
                 {"ItV2Lab", "----"}, {"ItPlusDVLab", "----"}, {"ItMinusDVLab", "----"}});
    f->FormatHourRow(3);
    ExpectTexts(f->ReportTextBlock, {{"M1Lab", "2.00"},
                                     {"V1Lab", "----"},
                                     {"V2Lab", "----"},
                                     {"PlusDVLab", "----"},
                                     {"MinusDVLab", "----"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

TEST(MLineStatements, DaySummaryCaptionsAndTheLastDay) {
  const TDateTime day2 = Day1() + 1.0;
  const auto skip = [day2](TDateTime d, int h) { return d == day2 && h >= 18; };
  const auto halfLast = [day2](TDateTime d, int h) {
    TrueHour t;
    if (d == day2 && h == 17) t.work = 0.5f;
    return t;
  };
  for (const std::uint32_t form : {0u, 1u}) {
    Fixture<QX61ModifM02> f;
    WriteMLine(*f.meter, Day1(), 2, halfLast, skip);
    // The day's daily record makes it a whole day: the hours after 18:00
    // count by the error statistics (no fault), as the counter ran them.
    f->CaptionForm = form;
    f->BuildHourStatistics(day2);
    f->BuildDayWorkTimeSummary(day2);
    // 24 hours, 23.5 of them operating.
    ExpectTexts(f->ReportTextBlock,
                form == 0 ? Texts{{"DSTnarLab", "1410.000 = 23.500 час."},
                                  {"DSTerrLab", "30.000 = 0.500 час."}}
                          : Texts{{"DSTnarLab", "23.500 = 1410.000 мин"},
                                  {"DSTerrLab", "0.500 = 30.000 мин"}});
    EXPECT_EQ(f->ReportTextBlock.TrabLab.toStdString(), "23.500");
  }
}

}  // namespace

// A day whose hours found the mass counters started again at 09:00, its
// readings before that close to the counter's limit: its daily reading
// below the day before's would pass for a roll-over, adding the room left
// to the limit to the day. The row takes the reading since the restart
// (short of an hour: the hours do not stand in), the day summary the
// hours' sum, as after any restart. The normal firmware's counter, which
// its hours do not read, ran on: its row adds what the hours counted
// before the restart, the whole day.
TEST(MLineStatements, ARestartNearTheLimitIsNoRollOver) {
  const TDateTime day2 = Day1() + 1.0;
  const auto hour3Missing = [day2](TDateTime d, int h) { return d == day2 && h == 3; };
  const auto run = [&](auto& f, const char* name, bool wholeDay) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, Plain, hour3Missing);
    RestartAt(*f.meter, day2, 9, {false, true, false});
    int k = 0;
    const float before = f->FindHourExtRecord(k, HourAt(day2, 8))->Pipe1;
    int d = 0;
    const float dayStart = f->FindDailyExtRecord(d, Day1())->Pipe1;
    const float sinceRestart = f->FindDailyExtRecord(d, day2)->Pipe1 + (wholeDay ? before - dayStart : 0.0f);
    // 20 t of room to the limit at the restart: more than an hour's flow,
    // less than a day's.
    f->VolumeLimit = before + 20.0f;
    f->QmaxPerHour = 10.0f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    EXPECT_EQ(f->ReportTextBlock.M1Lab.toStdString(), platform::FixedText(sinceRestart, 10, 2).toStdString());
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(day2);
    EXPECT_EQ(f->ReportTextBlock.DSM1Lab.toStdString(), f->ReportTextBlock.ItM1Lab.toStdString());
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified", false);
  Fixture<QX61NormalM02> normal;
  run(normal, "normal", true);
}

// The normal firmware's day 2 restarts its counters at 09:00 and keeps no
// daily record; the day before's readings stand low (its counters rolled
// over late that day), so that day 3's readings since the restart stand
// above them, in order. Only day 2's hours found the restart, of the heat
// and the masses: the meter restarts its integrators together, and the
// period's operating time is the rows' 48 h, not the 38.5 h the counter
// read since the restart.
TEST(MLineStatements, TheNormalFirmwaresCounterRestartsWithTheHoursIntegrators) {
  const TDateTime day2 = Day1() + 1.0, day3 = day2 + 1.0;
  Fixture<QX61NormalM02> f;
  WriteMLine(*f.meter, Day1(), 3, Plain);
  RestartAt(*f.meter, day2, 9);
  int d = 0;
  auto* before = f->FindDailyExtRecord(d, Day1());
  ASSERT_NE(before, nullptr);
  before->Heat = 0.05f;
  before->Pipe1 = 1.0f;
  before->Pipe2 = 0.9f;
  before->DayCounter() = 0.5f;
  f->DayMRecords[2] = f->DayMRecords[3];  // day 2's record gone
  f->DayCount = f->DayCount.Value() - 1;
  testsupport::RunDailyPass(*f.meter, {day2, day3, 0, {}, {}, {}, {}});
  ExpectTexts(f->ReportTextBlock, {{"ItTimeLab", "48.000"}, {"DSTnarLab", "48.000"}, {"DSTerrLab", "0.000"}});
  EXPECT_FLOAT_EQ(f->PeriodWorkHours, 48.0f);
}

// Day 2 restarts its counters at 09:00, its heat reading before then
// within an hour's heat of the counter's limit, its masses far from
// theirs: the heat's drop alone would pass for a roll-over (5.06 Gcal in
// the hour). The masses' tell the restart, which is the heat's too, on the
// normal firmware and on the 'M' line's own modified one: the hour takes
// the 0.06 Gcal counted since, with the reset message.
TEST(MLineStatements, TheHeatRestartsWithItsMasses) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, Plain);
    int k = 0;
    const float before = f->FindHourExtRecord(k, HourAt(day2, 8))->Heat;
    RestartAt(*f.meter, day2, 9);
    f->HeatLimitGcal = before + 5.0f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    f->FormatHourRow(9);
    ExpectTexts(f->ReportTextBlock, {{"QLab", "0.060"}});
    const std::vector<QString> posted = f.Texts(StageFillTable);
    EXPECT_TRUE(std::any_of(posted.begin(), posted.end(), [](const QString& text) {
      return text.contains(QStringLiteral("09:00:00 произошёл сброс интегратора количества теплоты"));
    }));
  };
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
}

// Day 2 keeps hourly records until 19:00 only; its counters start again
// then, the day's end reading 5 h. The day before's counter stood 0.49 h
// short of its 99,999.99 h limit, so that the day's readings would pass
// for a roll-over of 5.49 h, or at 2 h, a difference of 3 h: either fewer
// than the 19 h its hours operated; at 99,978.99 h, a roll-over of 26 h,
// longer than any day lives. The counter started again within the day, and
// the row operates the 5 h since then, its heat and masses the readings
// since then too. Its hours after 19:00, the log holding nothing, operate:
// the day's readings across the restart give them no time, nor does the
// modified firmware's hourly counter, which no record after them reads.
TEST(MLineStatements, ACounterGivingFewerHoursThanItsHoursStartedAgain) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name, float before) {
    SCOPED_TRACE(std::string(name) + " from " + std::to_string(before));
    WriteMLine(*f.meter, Day1(), 2, Plain, [day2](TDateTime d, int h) { return d == day2 && h >= 19; });
    int d = 0;
    f->FindDailyExtRecord(d, Day1())->DayCounter() = before;
    auto* today = f->FindDailyExtRecord(d, day2);
    today->DayCounter() = 5.0f;
    today->Heat = 0.3f;
    today->Pipe1 = 10.0f;
    today->Pipe2 = 9.0f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "5.00"}, {"QLab", "0.300"}, {"M1Lab", "10.00"}});
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    for (int h = 19; h < 24; ++h) EXPECT_NEAR(f->HourInfo[h].ErrorSeconds, 0.0f, 0.5f) << h;
  };
  for (const float before : {99999.5f, 2.0f, 99978.99f}) {
    Fixture<QX61ModifM02> modif;
    run(modif, "QX61ModifM02", before);
    Fixture<QX61ModifM401_00> m401;
    run(m401, "QX61ModifM401_00", before);
    Fixture<QX61NormalM02> normal;
    run(normal, "QX61NormalM02", before);
  }
}

// The normal firmware's day 2, every hour with its record: its counters
// start again at 06:00, the integrators just short of their limits, so
// that the 06:00 hour's readings alone would pass for a roll-over (3 t,
// 0.1 Gcal of room). Its hours keep no counter, but the day's counter read
// as a roll-over runs 25.5 h, longer than a day lives: it started again,
// the integrators with it, in the one hour whose readings fell. That hour
// counts what it did since the restart, and the row, with all its hours,
// is theirs.
TEST(MLineStatements, TheDayCounterTellsTheNormalFirmwaresRestartHour) {
  const TDateTime day2 = Day1() + 1.0;
  Fixture<QX61NormalM02> f;
  WriteMLine(*f.meter, Day1(), 2, Plain);
  int k = 0;
  const auto* before = f->FindHourExtRecord(k, HourAt(day2, 5));
  ASSERT_NE(before, nullptr);
  const float pipe1 = before->Pipe1, heat = before->Heat;
  RestartAt(*f.meter, day2, 6);
  f->VolumeLimit = pipe1 + 3.0f;
  f->QmaxPerHour = 200.0f;  // M2's room to that limit passes as one hour's flow too
  f->HeatLimitGcal = heat + 0.1f;
  int d = 0;
  f->FindDailyExtRecord(d, Day1())->DayCounter() = 99992.49f;
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildHourStatistics(day2);
  EXPECT_NEAR(f->HourInfo[6].M1, 2.0f, 1e-3f);
  EXPECT_NEAR(f->HourInfo[6].Heat, 0.06f, 1e-4f);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(day2);
  ExpectTexts(f->ReportTextBlock, {{"DSM1Lab", "48.0"}, {"DSQLab", "1.44"}});
  f->ClearTotals();
  f->BuildDayRow(day2);
  ExpectTexts(f->ReportTextBlock, {{"M1Lab", "48.00"}, {"QLab", "1.440"}, {"TimeLab", "24.00"}});
}

// The normal firmware's day 2, every hour with its record and 24 h of
// operating: its counter, 0.5 h short of its limit the day before, reads
// 23 h, a roll-over of 23.5 h, fewer than its hours operated. It started
// again within the day where no reading shows: the row and the day
// summary operate what the hours show, not the roll-over. So too with the
// clock set back into 18:00 (a second record of its run): 3.5 h short, a
// roll-over to 21 h gives 24.5 h, short of the 25 h the hours and the run
// lived twice operated.
TEST(MLineStatements, ACounterShortOfAllItsHoursStartedAgain) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool setBack;
    float before, after;  // the day counter's readings of day 1 and day 2
  } const cases[] = {
      {"24 hours", false, 99999.49f, 23.0f},
      {"an hour lived twice", true, 99996.49f, 21.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61NormalM02> f;
    WriteMLine(*f.meter, Day1(), 2, Plain);
    if (c.setBack) RepeatHour(*f.meter, HourAt(day2, 18), TrueHour{});
    int d = 0;
    f->FindDailyExtRecord(d, Day1())->DayCounter() = c.before;
    f->FindDailyExtRecord(d, day2)->DayCounter() = c.after;
    f->CaptionForm = 1;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "24.00"}, {"TimeErrLab", "0.00"}});
    if (!c.setBack) ExpectTexts(f->ReportTextBlock, {{"M1Lab", "48.00"}, {"QLab", "1.440"}});
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock, {{"TrabLab", "24.000"}});
    if (!c.setBack) ExpectTexts(f->ReportTextBlock, {{"DSTnarLab", "24.000 = 1440.000 мин"}});
  }
}

// Day 2, every hourly record NaN, above Qmax by the log from day 1 to
// day 3, the clock set back at 02:00 (the correction logged): the day
// lived 25 h, its counter ran through all of them, and its record keeps
// 25 h above Qmax, of which the rows show 24. Neither its hours nor its
// row operate any of it, on either firmware.
TEST(MLineStatements, AFlowErrorThroughALengthenedDayLeavesItNoTime) {
  const TDateTime day2 = Day1() + 1.0;
  const auto write = [&](auto& f) {
    WriteMLine(*f.meter, Day1(), 2, Plain);
    SpoilHoursOf(*f.meter, day2);
    int d = 0, b = 0;
    auto* today = f->FindDailyExtRecord(d, day2);
    const auto* before = f->FindDailyExtRecord(b, Day1());
    ASSERT_TRUE(today && before);
    today->DayCounter() = before->DayCounter() + 25.0f;
    today->TmaxHours = 25.0f;
    ASSERT_TRUE(f->AddEvent({statementtest::At(Day1(), 1, 35), 0x11u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 2), 0x09u}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 2), 0x09u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({statementtest::At(day2 + 1.0, 7, 52), 0x11u | EventRecord::kEndMark}));
    f->ReportInProgress = true;
  };
  const auto run = [&](auto& hours, auto& row, const char* firmware) {
    SCOPED_TRACE(firmware);
    write(hours);
    hours->ClearTotals();
    hours->BuildHourStatistics(day2);
    EXPECT_NEAR(hours->DayRow.OperatingHours, 0.0f, 1e-3f);
    EXPECT_NEAR(hours->TmaxHours, 24.0f, 1e-3f);
    write(row);
    row->ClearTotals();
    row->BuildDayRow(day2);
    ExpectTexts(row->ReportTextBlock, {{"TimeLab", "0.00"}, {"TimeErrLab", "24.00"}});
  };
  Fixture<QX61NormalM02> normalHours, normalRow;
  run(normalHours, normalRow, "normal");
  Fixture<QX61ModifM02> modifHours, modifRow;
  run(modifHours, modifRow, "modified");
}

// A period whose counter, read as a roll-over, gives more hours than its
// rows and flow errors allow started again within it: the summary takes
// the rows' time, not the roll-over cut to the period's 48 h.
// - From a counter 31.99 h short of its limit, the meter idle until 12:00
//   of the first day, the counter alone starting again at 04:00 of day 2
//   (its readings passing for a roll-over there too): the end reading of
//   20 h would give 51.99 h beside the 36 h the rows operated.
// - Day 2 above Qmax all day, the counter running on through it (its rows
//   operate 0 h): 99960 -> 20 h would give 60 h, more than the period.
TEST(MLineStatements, APeriodRolledPastWhatItsRowsAllowStartedAgain) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool idleMorningAndCounterRestart;  // else day 2 above Qmax all day
    const char *itTime, *dsTnar, *dsTerr;
  } const cases[] = {
      {"the counter alone restarted, the meter idle before", true, "36.000", "36.000", "12.000"},
      {"day 2 above Qmax, the counter running through it", false, "24.000", "24.000", "24.000"},
  };
  for (const Case& c : cases) {
    const auto run = [&](auto& f, const char* name) {
      SCOPED_TRACE(std::string(c.label) + " / " + name);
      WriteMLine(*f.meter, Day1(), 2, [&](TDateTime d, int h) {
        TrueHour t;
        if (c.idleMorningAndCounterRestart && d == Day1() && h < 12) t.work = 0.0f;
        if (!c.idleMorningAndCounterRestart && d == day2) t.tmax = 1.0f;
        return t;
      });
      if (c.idleMorningAndCounterRestart) {
        RestartAt(*f.meter, day2, 4, {false, false, true});
        f->DayMRecords[0].DayCounter() = 99968.0f;
        f->DayMRecords[1].DayCounter() = 99980.0f;
      } else {
        f->DayMRecords[0].DayCounter() = 99960.0f;
        f->DayMRecords[1].DayCounter() = 99984.0f;
        f->DayMRecords[2].DayCounter() = 20.0f;
      }
      testsupport::RunDailyPass(*f.meter, {Day1(), day2, 0, {}, {}, {}, {}});
      ExpectTexts(f->ReportTextBlock, {{"ItTimeLab", c.itTime}, {"DSTnarLab", c.dsTnar}, {"DSTerrLab", c.dsTerr}});
    };
    Fixture<QX61ModifM02> modif;
    run(modif, "modified");
    Fixture<QX61NormalM02> normal;
    run(normal, "normal");
  }
}

// Day 2 without an hourly record, its counter 99980 -> 15 h: a roll-over
// of 35 h, longer than the day, started again within it, the integrators
// with it (their readings would pass for a roll-over too). The row takes
// the readings since the restart; the hourly page's summary, no hour
// having its consumption, knows no amount ("0").
TEST(MLineStatements, ACounterRolledPastTheDayWithoutHoursStartedAgain) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, Plain, [day2](TDateTime d, int) { return d == day2; });
    int d = 0;
    auto* before = f->FindDailyExtRecord(d, Day1());
    before->DayCounter() = 99980.0f;
    before->Pipe1 = 99985.0f;
    before->Pipe2 = 99986.0f;
    auto* today = f->FindDailyExtRecord(d, day2);
    today->DayCounter() = 15.0f;
    today->Heat = 1.0f;
    today->Pipe1 = 40.0f;
    today->Pipe2 = 38.0f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "15.00"}, {"QLab", "1.000"}, {"M1Lab", "40.00"}, {"M2Lab", "38.00"}});
    f->BuildHourStatistics(day2);
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock, {{"DSQLab", "0"}, {"DSM1Lab", "0"}});
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "QX61ModifM02");
  Fixture<QX61ModifM401_00> m401;
  run(m401, "QX61ModifM401_00");
}

// Hour 6 of day 2 with its second pipe's limit just above the reading
// before it and an hour's flow of at most 10 t: a reading below that one
// passes for a roll-over, but one of more than 10 t is none. Above 10 t
// the reading went back (unknown, "0"); at or below, it started again,
// alone on either firmware (the heat and M1 counting on).
TEST(MLineStatements, AMassRolledOverPastAnHoursFlowIsNoRollOver) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    float room;     // the limit above hour 5's reading
    float reading;  // hour 6's, less hour 5's where `back`
    bool back;
    bool known;
    float m2;
  } const cases[] = {
      {"1 t below the reading before: gone back", 5.0f, 1.0f, true, false, 0.0f},
      {"3 t, 12 t past the limit's room: started again", 9.0f, 3.0f, false, true, 3.0f},
      {"0.5 t, 5.5 t past it: a roll-over", 5.0f, 0.5f, false, true, 5.5f},
  };
  const auto run = [&](auto& f, const char* name, const Case& c) {
    SCOPED_TRACE(std::string(name) + ": " + c.label);
    WriteMLine(*f.meter, Day1(), 2, Plain);
    int k = 0;
    const float before = f->FindHourExtRecord(k, HourAt(day2, 5))->Pipe2;
    f->FindHourExtRecord(k, HourAt(day2, 6))->Pipe2 = c.back ? before - c.reading : c.reading;
    f->VolumeLimit = before + c.room;
    f->QmaxPerHour = 10.0f;
    f->BuildHourStatistics(day2);
    EXPECT_EQ(f->HourInfo[6].M2Valid, c.known);
    EXPECT_NEAR(f->HourInfo[6].M2, c.m2, 0.01f);
  };
  for (const Case& c : cases) {
    Fixture<QX61ModifM02> modif;
    run(modif, "modified", c);
    Fixture<QX61NormalM02> normal;
    run(normal, "normal", c);
  }
}

// A day of all its hours where one short flow ran: the day's t2 is its
// hours' mean of computed return temperatures, and the heat over M1 of
// that flow may give a wider difference than its readings (75.0 less
// 31.2 = 43.8 °C beside a measured 45.5). A page of measured t2 (MTE)
// shows every hour at 45.5 °C or above: the day row takes the hours'
// measured mean there; a Moscow page shows the hour's computed 43.8 and
// keeps it, as does a computed mean within the hours' t2.
TEST(MLineStatements, ADayOfAllItsHoursShowsAReturnAmongItsHours) {
  const TDateTime day2 = Day1() + 1.0;
  // Or the flow in the hour 00:00 after a day of NaN hours: the hour has
  // no consumption, the day computes its return from its daily readings,
  // and no hour shows a computed one; the hours' mean of what they show
  // (no mass weighs) stands.
  struct Case {
    const char* label;
    bool mte;
    float dT;  // the heat's difference over M1 in the flowing hour
    const char* t2;
    int flowHour = 14;
    bool dayBeforeSpoiled = false;
  };
  const Case cases[] = {
      {"MTE, computed below every hour's t2", true, 31.2f, "45.5"},
      {"MTE, computed within the hours' t2", true, 29.0f, "46.0"},
      {"Moscow page, computed shown by the hour", false, 31.2f, "43.8"},
      {"Moscow page, the flowing hour without its consumption", false, 31.2f, "46.8", 0, true},
  };
  const auto oneFlow = [day2](float dT, int flowHour) {
    return [day2, dT, flowHour](TDateTime d, int h) {
      TrueHour t;
      t.t1 = 75.0f;
      t.t2 = 46.0f + 0.1f * float(h % 20);
      const bool flows = d != day2 || h == flowHour;
      t.m1 = flows ? 0.9f : 0.0f;
      t.m2 = flows ? 0.89f : 0.0f;
      t.v1 = t.v2 = 0.0f;
      if (d == day2 && h == flowHour) t.t2 = 45.5f;
      t.heat = t.m1 * (d == day2 ? dT : t.t1 - t.t2) / 1000.0f;
      return t;
    };
  };
  const auto run = [&](auto& f, const char* name) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(name) + ", " + c.label);
      f->RegionCode = 'M';
      const QByteArray text = c.mte ? "MTE0   02" : "M0     02";
      for (int i = 0; i < text.size(); ++i)
        f->Config.Bytes[ConfigBlock::kVersionAreaOffset + 1 + std::size_t(i)] = std::uint8_t(text[i]);
      ASSERT_EQ(f->IsMoscowNotMte(), !c.mte);
      WriteMLine(*f.meter, Day1(), 3, oneFlow(c.dT, c.flowHour));
      if (c.dayBeforeSpoiled) SpoilHoursOf(*f.meter, Day1());
      f->ReportInProgress = true;
      f->ClearTotals();
      f->BuildDayRow(day2);
      ExpectTexts(f->ReportTextBlock, {{"T1Lab", "75.0"}, {"T2Lab", c.t2}});
    }
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
  Fixture<QX61NormalM02> normal;
  run(normal, "normal");
}

// Day 2, 8 hours stopped on dT, its counter 99976.992 -> 14.5 h: a
// roll-over of 37.5 h, longer than any day, though the hours found no
// restart of the counter: it started again, the integrators with it. The
// row takes its time since then; the hourly page's summary its hours'
// time, not the day's 24 h the roll-over was cut to, and its hours'
// masses, not the readings' whole day across the restart (which the hours
// fall short of where the ring ends within the day). The heat read on past
// any restart of the day: the readings' difference, as the row.
TEST(MLineStatements, ADaysCounterRolledPastAnyDayGivesTheRowsTime) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* name;
    int missingFrom, missingTo;  // day 2's hours without a record
  };
  const Case cases[] = {
      {"its 20:00 hour missing", 20, 20},
      {"the ring ending at 16:00", 16, 23},
  };
  const auto run = [&](auto& f, const char* name, const Case& c) {
    SCOPED_TRACE(name);
    SCOPED_TRACE(c.name);
    WriteMLine(*f.meter, Day1(), 2, [day2](TDateTime d, int h) {
      TrueHour t = Plain(d, h);
      if (d == day2 && h < 8) t.work = 0.0f, t.tdt = 1.0f;
      return t;
    }, [day2, &c](TDateTime d, int h) { return d == day2 && h >= c.missingFrom && h <= c.missingTo; });
    int d = 0;
    f->FindDailyExtRecord(d, Day1())->DayCounter() = 99976.992f;
    f->FindDailyExtRecord(d, day2)->DayCounter() = 14.5f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    // The row: the counter's time since the restart.
    ExpectTexts(f->ReportTextBlock, {{"TimeLab", "14.50"}});
    const float rowHeat = f->DayRow.Heat;
    f->BuildHourStatistics(day2);
    const HOURINFO hours = f->DayRow;
    ASSERT_LT(hours.OperatingHours, 23.0f);
    f->BuildDayWorkTimeSummary(day2);
    ExpectTexts(f->ReportTextBlock,
                {{"DSTnarLab", statement::FloatHoursAndMinutesText(f->CaptionForm, hours.OperatingHours).toStdString()},
                 {"DSQLab", platform::FixedText(rowHeat, 10, 2).toStdString()},
                 {"DSM1Lab", platform::FixedText(hours.M1, 10, 1).toStdString()},
                 {"DSM2Lab", platform::FixedText(hours.M2, 10, 1).toStdString()}});
  };
  for (const Case& c : cases) {
    Fixture<QX61ModifM02> modif;
    run(modif, "QX61ModifM02", c);
    Fixture<QX61ModifM401_00> m401;
    run(m401, "QX61ModifM401_00", c);
  }
}
// The modified firmware's operating-time counter stands `near` its limit
// (0.29 h short, or 0.015 h) at 08:00 of day 2; in the hour after it reads
// `after`, below that.
// Where the hour could not have run that long (its own time 0, or the mains
// off the whole hour by the log), the counter started again: the hour
// operated none of it and tells the restart. An hour that ran on through
// its limit rolled over. Where the mains took the hour whole, a fall of
// less than a minute's roll-over is a restart too.
TEST(MLineStatements, ACounterFallenInAnHourItCouldNotRunStartedAgain) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool mainsOff;     // the log's mains off 05:00-11:00
    float near;        // the counter's reading at 08:00
    float ownTime;     // the hour's own time in its record
    float worked;      // what the counter ran in the hour
    float after;       // its reading at 09:00
    float idle;        // the hour's seconds not operating
    bool restarted;
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"stopped, own time none", true, 99999.70f, 0.0f, 0.0f, 0.0f, 3600.0f, true},
      {"stopped by the log alone", true, 99999.70f, kNaN, 0.0f, 0.0f, 3600.0f, true},
      {"stopped whole, within a minute of the limit", true, 99999.977f, kNaN, 0.0f, 0.0f, 3600.0f, true},
      {"own time none, no log", false, 99999.70f, 0.0f, 0.0f, 0.0f, 3600.0f, true},
      {"ran through its limit", false, 99999.70f, 1.0f, 1.0f, 0.71f, 0.0f, false},
  };
  const auto run = [&](auto& f, const Case& c) {
    SCOPED_TRACE(c.label);
    const auto stopped = [&](TDateTime d, int h) { return c.mainsOff && d == day2 && h >= 5 && h < 11; };
    WriteMLine(*f.meter, Day1(), 2, [&](TDateTime d, int h) {
      TrueHour t;
      if (stopped(d, h) || (d == day2 && h == 8)) t.work = t.m1 = t.m2 = t.v1 = t.v2 = t.heat = 0.0f;
      if (d == day2 && h == 8) t.work = c.worked;
      return t;
    });
    if (c.mainsOff) {
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 5), 0x01u}));
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 11), 0x01u | EventRecord::kEndMark}));
    }
    int k = 0;
    const float at8 = f->FindHourExtRecord(k, HourAt(day2, 7))->HourCounter();
    // Near the limit before 08:00; from 09:00 on what it ran since then,
    // counted from `after`.
    const auto move = [&](auto& rec, float& counter) {
      if (rec.DateTime < HourAt(day2, 8) - 1e-6)
        counter = counter - at8 + c.near;
      else
        counter = counter - at8 - c.worked + c.after;
    };
    for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
      auto& rec = f->HourMRecords[i];
      if (std::fabs(rec.DateTime - HourAt(day2, 8)) < 1e-6) rec.HourWork() = c.ownTime;
      move(rec, rec.HourCounter());
    }
    for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i) {
      auto& rec = f->DayMRecords[i];
      for (float* counter : {&rec.DayCounter(), &rec.HourCounter()})
        *counter = rec.DateTime < day2 - 1e-6 ? *counter - at8 + c.near : *counter - at8 - c.worked + c.after;
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[8].ErrorSeconds, c.idle, 30.0f);
    EXPECT_EQ(f->PeriodResets.test(std::size_t(QX61base::Counter::WorkTime)), c.restarted);
  };
  for (const Case& c : cases) {
    Fixture<QX61ModifM02> modif;
    run(modif, c);
    Fixture<QX61ModifM401_00> m401;
    run(m401, c);
  }
}

// The modified firmware's M1 and operating-time counter start again at
// 09:00 of day 2 (the heat and M2 counting on), M1 then half a tonne short
// of its limit: beside the operating-time
// counter's restart the fallen M1 restarted with it (the hour's 2 t since
// then), not a roll-over of 2.5 t.
TEST(MLineStatements, AMassFallenBesideTheCountersRestartRestartedWithIt) {
  const TDateTime day2 = Day1() + 1.0;
  const auto run = [&](auto& f, const char* name) {
    SCOPED_TRACE(name);
    WriteMLine(*f.meter, Day1(), 2, Plain);
    int k = 0;
    const float before = f->FindHourExtRecord(k, HourAt(day2, 8))->Pipe1;
    RestartAt(*f.meter, day2, 9, {false, false, true});
    for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i)
      if (f->HourMRecords[i].DateTime > HourAt(day2, 9) - 1e-6) f->HourMRecords[i].Pipe1 -= before;
    for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i)
      if (f->DayMRecords[i].DateTime > day2 - 1e-6) f->DayMRecords[i].Pipe1 -= before;
    f->VolumeLimit = before + 0.5f;
    f->QmaxPerHour = 10.0f;
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[9].M1, 2.0f, 1e-3);
    EXPECT_TRUE(f->PeriodResets.test(std::size_t(QX61base::Counter::Pipe1)));
  };
  Fixture<QX61ModifM02> modif;
  run(modif, "modified");
}

// The normal firmware's integrators stand short of their limits (M1 and M2
// 0.3 t, the heat 0.01 Gcal) at 08:00 of day 2; in the hour after they read
// below that. Where the hour operated none of it (its own time 0, or the
// log's mains off the whole hour), it counted no heat to roll over: the
// integrators started again together and the hour reads what they counted
// since, 0. An hour that operated rolled over.
TEST(MLineStatements, NormalIntegratorsFallenInAnHourThatDidNotOperateStartedAgain) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    const char* label;
    bool mainsOff;  // the log's mains off 05:00-11:00
    float ownTime;  // the 08:00 hour's own time in its record
    bool flows;     // the 08:00 hour operated and flowed
    float m1, heat; // the hour's row
    bool restarted;
  };
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"own time none, no log", false, 0.0f, false, 0.0f, 0.0f, true},
      {"own time none, mains off", true, 0.0f, false, 0.0f, 0.0f, true},
      {"mains off by the log alone", true, kNaN, false, 0.0f, 0.0f, true},
      {"operated through the limits", false, 1.0f, true, 2.0f, 0.06f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX61NormalM02> f;
    const auto stood = [&](TDateTime d, int h) { return d == day2 && h >= 5 && h < 11 && !(c.flows && h == 8); };
    WriteMLine(*f.meter, Day1(), 2, [&](TDateTime d, int h) {
      TrueHour t;
      if (stood(d, h)) t.work = t.m1 = t.m2 = t.v1 = t.v2 = t.heat = 0.0f;
      return t;
    });
    if (c.mainsOff) {
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 5), 0x01u}));
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 11), 0x01u | EventRecord::kEndMark}));
    }
    f->VolumeLimit = 5000.0f;
    f->QmaxPerHour = 10.0f;
    f->HeatLimitGcal = 1000.0f;
    f->HeatPerHourMax = 1.0f;
    int k = 0;
    const auto* at8 = f->FindHourExtRecord(k, HourAt(day2, 7));
    ASSERT_NE(at8, nullptr);
    const float p1 = at8->Pipe1, p2 = at8->Pipe2, heat = at8->Heat;
    // Up to 08:00 short of the limits; from 09:00 on what was counted since
    // 08:00, less what the roll-over passed (or since the restart).
    const auto move = [&](auto& rec, bool before) {
      const float shortOf = before ? 0.0f : 1.0f;
      rec.Pipe1 = rec.Pipe1 - p1 + (before ? 4999.7f : 0.0f) - (c.flows ? 0.3f * shortOf : 0.0f);
      rec.Pipe2 = rec.Pipe2 - p2 + (before ? 4999.7f : 0.0f) - (c.flows ? 0.3f * shortOf : 0.0f);
      rec.Heat = rec.Heat - heat + (before ? 999.99f : 0.0f) - (c.flows ? 0.01f * shortOf : 0.0f);
    };
    for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
      auto& rec = f->HourMRecords[i];
      if (std::fabs(rec.DateTime - HourAt(day2, 8)) < 1e-6) rec.HourWork() = c.ownTime;
      move(rec, rec.DateTime < HourAt(day2, 8) - 1e-6);
    }
    for (std::uint32_t i = 0; i < f->DayCount.Value(); ++i)
      move(f->DayMRecords[i], f->DayMRecords[i].DateTime < day2 - 1e-6);
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    EXPECT_NEAR(f->HourInfo[8].M1, c.m1, 1e-2);
    EXPECT_NEAR(f->HourInfo[8].Heat, c.heat, 1e-3);
    EXPECT_EQ(f->PeriodResets.test(std::size_t(QX61base::Counter::Pipe1)), c.restarted);
    EXPECT_EQ(f->PeriodResets.test(std::size_t(QX61base::Counter::Heat)), c.restarted);
  }
}

// The modified firmware's counters start again at 16:00 of day 2 while no
// record is written from 01:00 to 15:00; the gap's first reading (00:00)
// stands near the limits of the masses and the heat, far from the
// counter's: across the gap's 16 hours the 16:00 readings would pass for
// a roll-over of the masses and the heat, not of the counter. Its restart
// is theirs: the hour takes their readings since the restart. With the
// counter near its limit too, the gap may have rolled them all over.
TEST(MLineStatements, ACounterRestartedInAGapRestartedTheIntegrators) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    bool counterNearLimit;
    bool restart;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.counterNearLimit);
    Fixture<QX61ModifM02> f;
    WriteMLine(*f.meter, Day1(), 2, Plain);
    RestartAt(*f.meter, day2, 16);
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < f->HourCount.Value(); ++i) {
      const TDateTime t = f->HourMRecords[i].DateTime;
      if (t > HourAt(day2, 1) - 1e-6 && t < HourAt(day2, 15) + 1e-6) continue;
      f->HourMRecords[kept++] = f->HourMRecords[i];
    }
    f->HourCount = kept;  // hours 01-15 gone
    int k = 0;
    ModifM02ExtRecord* gapStart = f->FindHourExtRecord(k, HourAt(day2, 0));
    ASSERT_NE(gapStart, nullptr);
    gapStart->Pipe1 = gapStart->Pipe2 = f->VolumeLimit - 5.0f;
    gapStart->Heat = f->HeatLimitGcal - 0.5f;
    if (c.counterNearLimit) gapStart->HourCounter() = 99999.99f - 10.0f;
    const ModifM02ExtRecord* at16 = f->FindHourExtRecord(k, HourAt(day2, 16));
    ASSERT_NE(at16, nullptr);
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildHourStatistics(day2);
    const float m1 = c.restart ? at16->Pipe1 : 5.0f + at16->Pipe1;
    const float heat = c.restart ? at16->Heat : 0.5f + at16->Heat;
    EXPECT_NEAR(f->HourInfo[16].M1, m1, 1e-2);
    EXPECT_NEAR(f->HourInfo[16].Heat, heat, 1e-3);
    EXPECT_EQ(f->PeriodResets.test(std::size_t(QX61base::Counter::Pipe1)), c.restart);
  }
}

// The modified firmware's day 2 keeps no hourly record, its counters pass
// their limits within it: the operating-time counter from 24.5 h short of
// its limit to 0.5 h. A day the clock was set back in (a correction
// logged) lived 25 hours: a roll-over, the row every integrator's
// difference over its limit and the day's 24 h. Without the correction the
// counter cannot have run 25 h: a restart, the readings since then.
TEST(MLineStatements, ACounterRollingOverInTheDayTheClockLivedLongerIsNoRestart) {
  const TDateTime day2 = Day1() + 1.0;
  struct Case {
    bool clockSetBack;
    const char* m1;
    const char* time;
  };
  for (const Case c : {Case{true, "40.00", "24.00"}, Case{false, "10.00", "0.50"}}) {
    SCOPED_TRACE(c.clockSetBack);
    Fixture<QX61ModifM401_00> f;
    WriteMLine(*f.meter, Day1(), 2, Plain);
    std::uint32_t kept = 0;
    while (kept < f->HourCount.Value() && f->HourMRecords[kept].DateTime < day2 - 1e-6) ++kept;
    f->HourCount = kept;  // day 2's hours gone
    int d = 0;
    ModifM02ExtRecord* before = f->FindDailyExtRecord(d, Day1());
    ModifM02ExtRecord* today = f->FindDailyExtRecord(d, day2);
    ASSERT_NE(before, nullptr);
    ASSERT_NE(today, nullptr);
    before->DayCounter() = 99999.99f - 24.5f;
    today->DayCounter() = 0.5f;
    before->Pipe1 = f->VolumeLimit - 30.0f;
    today->Pipe1 = 10.0f;
    if (c.clockSetBack) {
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 3), 0x09u}));
      ASSERT_TRUE(f->AddEvent({statementtest::At(day2, 3), 0x09u | EventRecord::kEndMark}));
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(day2);
    ExpectTexts(f->ReportTextBlock, {{"M1Lab", c.m1}, {"TimeLab", c.time}});
  }
}
