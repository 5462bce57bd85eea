// The QX-61/3 daily statement: day rows, the "Итого" row, the footer, the
// consumption texts and the period summary, through the daily statement's
// calls in the builder's order.

#include "common/Uses.h"
#include "meters/lines/QX613Close.h"
#include "meters/lines/QX613Close411_04.h"
#include "meters/lines/QX613Open.h"
#include "platform/Format.h"
#include "tests/meters/StatementFixture.h"
#include "tests/meters/lines/QX613Archive.h"
#include "tests/support/DailyStatementPass.h"
#include "tests/support/StatementArchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace qx613test;

const TDateTime D = Day1();

// Day i (0 = the day before D): readings rising by 10 t, 6 t, 1 Gcal, 20 h
// of operation a day; p3 2.4 MPa.
Rec Day(int i, float worked = 20.0f) {
  return Rec(D - 1.0 + i)
      .Pipes(100.0f + 10.0f * i, 50.0f + 6.0f * i)
      .Temps(70.0f, 50.0f)
      .Heat(10.0f + 1.0f * i)
      .Work(1000.0f + worked * i, worked)
      .Pressures(0.6f, 0.4f, 2.4f)
      .M3(5.0f + 0.5f * i);
}

std::string S(const QString& text) { return text.toStdString(); }

// D's day row, as the daily statement of D alone prints it.
template <class F>
ReportTexts RowOfD(F& f) {
  ReportTexts row;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { row = x; };
  testsupport::RunDailyPass(*f.meter, pass);
  return row;
}

// The day rows' V1 of a daily statement from D to `last`.
template <class F>
std::vector<std::string> RowsV1(F& f, TDateTime last) {
  std::vector<std::string> v1;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = last;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { v1.push_back(S(x.V1Lab)); };
  testsupport::RunDailyPass(*f.meter, pass);
  return v1;
}

// D's day row's operating time.
template <class F>
std::string RowTimeOfD(F& f) {
  return S(RowOfD(f).TimeLab);
}

// The hourly page's summary of D.
template <class F>
const ReportTexts& HourlySummaryOfD(F& f) {
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  return f->ReportTextBlock;
}

// The 24 hours of D and the hour before: 0.5 t and 0.25 t an hour at t1 60
// and t2 40 (t1 250, out of range, in hour `rejectedT1`), no heat.
std::vector<Rec> HoursOfD(int rejectedT1 = -1) {
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, 1000.0f)};
  for (int h = 0; h < 24; ++h)
    hours.push_back(Rec(At(D, h))
                        .Pipes(100.0f + 0.5f * (h + 1), 50.0f + 0.25f * (h + 1))
                        .Temps(h == rejectedT1 ? 250.0f : 60.0f, 40.0f)
                        .Heat(10.0f)
                        .Work(1.0f, 1001.0f + h));
  return hours;
}

// Its amounts and pressures are not known: "0", not 0.000. With no hour's
// record either the meter recorded nothing of the day: where the log has
// the mains off over it, it did not operate, 0.00 + 24.00 h, as the
// period's summary counts the day; else its time is not known either.
TEST(QX613DayRow, ADayWithoutRecordIsOneMessageAndZeros) {
  struct Case {
    const char* label;
    bool mainsOff;
    const char *time, *idle;
  } const cases[] = {
      {"nothing logged", false, "0", "0"},
      {"the mains off all day", true, "0.00", "24.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    if (c.mainsOff) {
      ASSERT_TRUE(statementtest::MainsOffBetween(*f.meter, D - 0.5, D + 1.5));
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(D);
    EXPECT_EQ(f.Texts(), std::vector<std::string>{"Отсутствуют данные суточной статистики на 01-Март-2021 00:00:00"});
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.QLab), "0");
    EXPECT_EQ(S(x.M1Lab), "0");
    EXPECT_EQ(S(x.T1Lab), "0");
    EXPECT_EQ(S(x.T2Lab), "0");
    EXPECT_EQ(S(x.P1Lab), "0");
    EXPECT_EQ(S(x.TimeLab), c.time);
    EXPECT_EQ(S(x.TimeErrLab), c.idle);
    EXPECT_EQ(f->FooterRowDays, 0);
  }
}

// A day without its record operates its hours' time, and so shows its
// hours' flow errors beside it: in its marks and in the period's line.
TEST(QX613DayRow, ADayWithoutRecordTakesTheFlowErrorsOfItsHours) {
  Fixture<QX613Close> f;
  // D's hours: hour 5 below Qmin for half an hour, hour 9 operating half
  // of it for no flow error.
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, 1000.0f)};
  float counter = 1000.0f;
  for (int h = 0; h < 24; ++h) {
    const float worked = h == 5 || h == 9 ? 0.5f : 1.0f;
    counter += worked;
    Rec r = Rec(At(D, h)).Pipes(100.0f + 0.5f * (h + 1), 50.0f + 0.25f * (h + 1)).Temps(60.0f, 40.0f).Heat(10.0f);
    r.Work(worked, counter);
    if (h == 5) r.Errors(0.0f, 0.5f, 0.0f);
    hours.push_back(r);
  }
  f.Hourly(hours);
  f.Daily({Day(0, 24.0f), Rec(D + 1.0).Pipes(200.0f, 100.0f).Temps(60.0f, 40.0f).Heat(12.0f).Work(1047.0f, 24.0f)});
  std::string marks;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    marks = S(x.ErrorMarks);
    EXPECT_EQ(S(x.TimeLab), "23.00");
    EXPECT_EQ(S(x.TimeErrLab), "1.00");
  };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(marks, "<E");
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.TminLab), "0.500");
  EXPECT_EQ(S(x.T4Lab), "0.500");
}

// A day record whose flow-error hours come to more than the day counts
// the time two of them share once, each cut in proportion, as an hour's:
// 24 h above Qmax and 8 h with dT below dTmin are 18 h and 6 h.
TEST(QX613DayRow, OverlappingFlowErrorsOfADayRecordCountOnce) {
  Fixture<QX613Close> f;
  f.Daily({Day(0, 0.0f), Day(1, 0.0f).Errors(24.0f, 0.0f, 8.0f)});
  testsupport::RunDailyPass(*f.meter, {D, D, 7, {}, {}, {}, {}});
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.TrabLab), "0.000");
  EXPECT_EQ(S(x.TmaxLab), "18.000");
  EXPECT_EQ(S(x.T5Lab), "6.000");
  EXPECT_EQ(S(x.T4Lab), "0.000");
}

// M1 rolls over in D's second hour and restarts in its eleventh; hour 17
// has no record. Read alone, the day's readings look like a roll-over; the
// hours tell the restart, and the record after hour 17 gives its 2 t with
// its own: the row takes the hours' 48 t, as the day summary does (not the
// 28 t since the restart, nor the 33 t of a roll-over).
TEST(QX613DayRow, ARestartAfterARollOverWithinTheDayIsTheHoursRestart) {
  Fixture<QX613Close> f;
  const float limit = f->VolumeLimit;
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(limit - 5.0f, 0.0f).Temps(60.0f, 40.0f).Work(1.0f, 1000.0f)};
  float m1 = limit - 5.0f;
  for (int h = 0; h < 24; ++h) {
    m1 = h == 10 ? 2.0f : m1 + 2.0f;
    if (m1 >= limit) m1 -= limit;
    if (h != 17)
      hours.push_back(Rec(At(D, h)).Pipes(m1, 0.0f).Temps(60.0f, 40.0f).Work(1.0f, 1001.0f + h));
  }
  f.Hourly(hours);
  f.Daily({Rec(D - 1.0).Pipes(limit - 5.0f, 0.0f).Temps(60.0f, 40.0f).Work(1000.0f, 24.0f),
           Rec(D).Pipes(28.0f, 0.0f).Temps(60.0f, 40.0f).Work(1024.0f, 24.0f)});
  std::string row;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { row = S(x.M1Lab); };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(row, "48.00");
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.ItM1Lab), "48.0");
  EXPECT_EQ(S(f->ReportTextBlock.DSM1Lab), "48.0");
}

// The readings' difference from the earlier record spans three days: no
// day's figure. Without hours to give them, the day's amounts are not
// known, and the sums take none.
TEST(QX613DayRow, AMissingPredecessorLeavesTheAmountsToTheHours) {
  Fixture<QX613Close> f;
  f.Daily({Day(0), Day(3)});  // D−1 and D+2
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(D + 2.0);
  EXPECT_TRUE(f->DayRow.NoRecord);
  const ReportTexts& x = f->ReportTextBlock;
  for (const QString* text : {&x.QLab, &x.M1Lab, &x.M2Lab, &x.M3Lab, &x.V1Lab, &x.Q1Lab})
    EXPECT_EQ(S(*text), "0");
  EXPECT_FLOAT_EQ(f->FooterRow.Heat, 0.0f);
  EXPECT_FLOAT_EQ(f->FooterRow.M1, 0.0f);
  // Its own 20 h, not the counter's 60 h across the gap.
  EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, 20.0f);
}

// A NaN counter reading is none: the day takes its record's own 20 h, adds
// them to the sums, and the NaN is not taken for a value out of range.
TEST(QX613DayRow, ANaNCounterReadingTakesTheRecordsOwnTime) {
  Fixture<QX613Close> f;
  Rec day = Day(1);
  day.Work(std::nanf(""), 20.0f);
  f.Daily({Day(0), day});
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.TimeLab), "20.00");
  EXPECT_EQ(S(x.TimeErrLab), "4.00");
  EXPECT_EQ(S(x.M1Lab), "10.00");
  EXPECT_FLOAT_EQ(f->FooterRow.OperatingHours, 20.0f);
  EXPECT_FLOAT_EQ(f->FooterRow.ErrorHours, 4.0f);
  EXPECT_TRUE(f.Texts().empty());
}

// Neither an hour nor a record before it gives the first day's heat and
// masses: "0", not known (the summary's message of the missing start
// reading says why).
TEST(QX613DayRow, TheFirstRecordHasNoIncrements) {
  Fixture<QX613Close> f;
  f.Daily({Day(1, 20.5f)});
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.QLab), "0");
  EXPECT_EQ(S(x.M1Lab), "0");
  EXPECT_EQ(S(x.TimeLab), "20.50");  // the record's own hours
  EXPECT_EQ(S(x.T1Lab), "70.0");
  EXPECT_TRUE(f.posted.empty());
}

// The archive's first day has no counter reading to take a difference
// from: its own hours give its operating time where they pass the daily
// range check, else the day's hours, which its record makes a whole day
// (without hourly records the error statistics'). With all 24 hourly
// records the day operated what they add up to, whatever its own hours. Some archives keep the
// counter's whole reading where its own hours go: that is no day's
// operating time.
TEST(QX613DayRow, TheFirstDayTakesItsOwnHoursWithinTheCheckOrItsHours) {
  const std::string checked =
      "Неверное значение времени наработки за сутки (Время наработки=20504.000 час) за 01-Март-2021 ";
  struct Case {
    const char* label;
    float ownHours;  // +76 of the first daily record
    bool hours;      // the day's 24 hourly records, 23.5 h operated
    const char* time;
    const char* idle;
    const char* marks;
    std::vector<std::string> messages;
  } const cases[] = {
      {"own hours, no hourly records", 20.5f, false, "20.50", "3.50", "E", {}},
      {"own hours, the day's hours", 24.0f, true, "23.50", "0.50", "E", {}},
      {"the counter's reading, no hourly records", 20504.0f, false, "24.00", "0.00", "", {checked}},
      {"the counter's reading, the day's hours", 20504.0f, true, "23.50", "0.50", "E", {checked}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    if (c.hours) {
      // The store's first hour worked its own hour; hour 5 half of it.
      std::vector<Rec> hours;
      float counter = 20480.0f;
      for (int h = 0; h < 24; ++h) {
        const float worked = h == 5 ? 0.5f : 1.0f;
        if (h > 0) counter += worked;
        hours.push_back(Rec(At(D, h)).Pipes(100.0f, 50.0f).Temps(70.0f, 50.0f).Heat(10.0f).Work(worked, counter));
      }
      f.Hourly(hours);
    }
    f.Daily({Day(1).Work(20504.0f, c.ownHours)});
    f->ClearTotals();
    f->BuildDayRow(D);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.TimeLab), c.time);
    EXPECT_EQ(S(x.TimeErrLab), c.idle);
    EXPECT_EQ(S(x.ErrorMarks), c.marks);
    EXPECT_EQ(f.Texts(), c.messages);
  }
}

TEST(QX613DayRow, AllHoursRecordedTakeTemperaturesAndMassesFromTheHours) {
  Fixture<QX613Close> f;
  f.Hourly(HoursOfD());
  // The daily record's temperatures are out of range: with 24 hours they are not read.
  Rec today = Day(1);
  today.Temps(300.0f, -5.0f);
  f.Daily({Day(0), today});
  f->ReportInProgress = true;
  f->ClearTotals();
  f->BuildDayRow(D);
  EXPECT_EQ(f->FilledHourCount, 24);
  EXPECT_TRUE(f.posted.empty());
  EXPECT_FLOAT_EQ(f->DayRow.M1, 12.0f);  // 24 × 0.5 from the hours, not 10 from the days
  EXPECT_FLOAT_EQ(f->DayRow.M2, 6.0f);
  EXPECT_FLOAT_EQ(f->DayRow.T1, 60.0f);
  EXPECT_FLOAT_EQ(f->DayRow.Heat, 1.0f);  // heat from the daily integrators
}

// The counters of D started again from 0 at 09:00 and at 15:00, every
// hour and the day's record with them: with all its hours the row is the
// whole day's as they add it up (0.05 Gcal, 0.5 t and 0.25 t an hour), its
// operating time theirs (24 h, not the record's own 23.5 h), also beside
// an hour the log has the mains off through: its record says it operated.
// An hour without its record, the
// next one's readings giving its consumption with their own, leaves the
// hours the whole day too: the row takes their sums and time (24 h), as
// the day summary does, not the readings' span since 15:00 (9 h).
TEST(QX613DayRow, ARestartedDayOfAllItsHoursIsTheWholeDay) {
  const auto reading = [](int n, float base, float rate) {
    // n: hours of D counted (the record of hour h reads at n = h + 1).
    for (int restart : {15, 9})
      if (n > restart) return float(n - restart) * rate;
    return base + float(n) * rate;
  };
  const auto record = [&](TDateTime stamp, int n) {
    return Rec(stamp)
        .Pipes(reading(n, 100.0f, 0.5f), reading(n, 50.0f, 0.25f))
        .Temps(60.0f, 40.0f)
        .Heat(reading(n, 10.0f, 0.05f));
  };
  struct Case {
    const char* label;
    std::vector<int> missing;  // hours without their record
    const char *time, *idle;
    int mainsOff = 0;  // hours without mains from 00:00
  };
  const Case cases[] = {
      {"all hours", {}, "24.00", "0.00"},
      {"hour 3 without its record", {3}, "24.00", "0.00"},
      {"hours 3 and 20 without theirs", {3, 20}, "24.00", "0.00"},
      {"all hours, the mains off 00:00-01:00", {}, "24.00", "0.00", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    std::vector<Rec> hours{record(At(D - 1.0, 23), 0).Work(1.0f, 1000.0f)};
    for (int h = 0; h < 24; ++h)
      if (std::find(c.missing.begin(), c.missing.end(), h) == c.missing.end())
        hours.push_back(record(At(D, h), h + 1).Work(1.0f, reading(h + 1, 1000.0f, 1.0f)));
    f.Hourly(hours);
    f.Daily({record(D - 1.0, 0).Work(1000.0f, 24.0f), record(D, 24).Work(reading(24, 1000.0f, 1.0f), 23.5f)});
    if (c.mainsOff > 0) {
      ASSERT_TRUE(f->AddEvent({D, 0x01u}));
      ASSERT_TRUE(f->AddEvent({D + c.mainsOff / 24.0, 0x01u | EventRecord::kEndMark}));
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(D);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.QLab), "1.200");
    EXPECT_EQ(S(x.M1Lab), "12.00");
    EXPECT_EQ(S(x.M2Lab), "6.00");
    EXPECT_EQ(S(x.TimeLab), c.time);
    EXPECT_EQ(S(x.TimeErrLab), c.idle);
    if (c.missing.empty()) continue;
    // The day summary beside it: one figure of each.
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    EXPECT_EQ(S(x.DSQLab), "1.20");
    EXPECT_EQ(S(x.DSM1Lab), "12.0");
    EXPECT_EQ(S(x.TrabLab), "24.000");
  }
}

// The counters start again at 15:00 of D and read above the day before's
// by midnight: only the hours show the restart. With all its hours the row
// takes their masses, and says the pipes' integrators started again, as
// the hourly statement does; the period's summary, which then takes the
// rows' 12 t, stands beside that reason.
TEST(QX613DayRow, AMassRestartOnlyTheHoursShowIsTold) {
  const auto reading = [](int n, float base, float rate) {
    return n > 15 ? float(n - 15) * rate : base + float(n) * rate;
  };
  const auto record = [&](TDateTime stamp, int n) {
    return Rec(stamp)
        .Pipes(reading(n, 2.0f, 0.5f), reading(n, 1.0f, 0.25f))
        .Temps(60.0f, 40.0f)
        .Heat(reading(n, 0.1f, 0.05f));
  };
  Fixture<QX613Close> f;
  std::vector<Rec> hours{record(At(D - 1.0, 23), 0).Work(1.0f, 1.0f)};
  for (int h = 0; h < 24; ++h) hours.push_back(record(At(D, h), h + 1).Work(1.0f, reading(h + 1, 1.0f, 1.0f)));
  f.Hourly(hours);
  f.Daily({record(D - 1.0, 0).Work(1.0f, 24.0f), record(D, 24).Work(reading(24, 1.0f, 1.0f), 24.0f)});
  std::string m1, m2;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    m1 = S(x.M1Lab);
    m2 = S(x.M2Lab);
  };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(m1, "12.00");
  EXPECT_EQ(m2, "6.00");
  EXPECT_EQ(S(f->ReportTextBlock.DSM1Lab), "12.0");
  const std::vector<std::string> texts = f.Texts();
  for (const char* pipe : {"первого", "второго"}) {
    SCOPED_TRACE(pipe);
    EXPECT_NE(std::find(texts.begin(), texts.end(),
                        std::string("Согласно суточной статистике за 01-03-21 произошёл сброс интегратора массы "
                                    "теплоносителя для ") +
                            pipe + " трубопровода."),
              texts.end());
  }
}

// One case of the table below, on fixture `f`. The third pipe (0.25 t an
// hour from 3 t) restarts with the others: its figures are of the heat's
// span, five times the heat's.
template <class F>
void RestartedCounterDay(F& f, const auto& c) {
  f->SetDn3(50);
  f->Qmax3 = 2.0f;
  const auto reading = [&](int n, float base, float rate) {
    return n > c.restart ? float(n - c.restart) * rate : base + float(n) * rate;
  };
  const auto record = [&](TDateTime stamp, int n) {
    return Rec(stamp)
        .Pipes(reading(n, 2.0f, 0.5f), reading(n, 1.0f, 0.25f))
        .Temps(60.0f, 40.0f)
        .Heat(reading(n, 0.1f, 0.05f))
        .M3(c.m3 ? (n > c.restart ? float(n - c.restart) * 0.25f : 0.0f) : reading(n, 3.0f, 0.25f));
  };
  std::vector<Rec> hours{c.first == 0 ? record(At(D - 1.0, 23), 0).Work(1.0f, 5.5f)
                                      : record(At(D, c.first - 1), c.first).Work(1.0f, reading(c.first, 5.5f, 1.0f))};
  for (int h = c.first; h < c.first + c.hours; ++h)
    if (h != c.lost) hours.push_back(record(At(D, h), h + 1).Work(1.0f, reading(h + 1, 5.5f, 1.0f)));
  f.Hourly(hours);
  if (c.offTo >= 0) {
    ASSERT_TRUE(f->AddEvent({At(D, c.first + c.hours), 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D, c.offTo), 0x01u | EventRecord::kEndMark}));
  }
  const float rate[] = {0.5f, 0.25f, 0.05f};
  f.Daily({record(D - 1.0, 0).Work(5.5f, 24.0f).M3(c.m3 ? f->Volume3Limit - 10.0f : 3.0f),
           Rec(D).Pipes(rate[0] * c.sinceRestart, rate[1] * c.sinceRestart)
               .Temps(60.0f, 40.0f)
               .Heat(rate[2] * c.sinceRestart)
               .M3(rate[1] * c.sinceRestart)
               .Work(c.sinceRestart, 24.0f)});
  std::string row, heat, m3;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    row = S(x.TimeLab);
    heat = S(x.QLab);
    m3 = S(x.M3Lab);
  };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(row, c.row);
  EXPECT_EQ(heat, c.heat);
  if (c.m3)
    EXPECT_EQ(m3, c.m3);
  else
    EXPECT_NEAR(std::stod(m3), 5.0 * std::stod(heat), 0.006) << m3;
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.DSQLab), c.summaryHeat);
  const std::string summaryM3 = S(f->ReportTextBlock.DSM3Lab);
  if (c.summaryM3)
    EXPECT_EQ(summaryM3, c.summaryM3);
  else
    EXPECT_NEAR(std::stod(summaryM3), 5.0 * std::stod(c.summaryHeat), 0.06) << summaryM3;
}

// Hours of D from 00:00 with their records (`hours` of them, 1 h each of
// 0.05 Gcal, 0.5 t and 0.25 t), the meter's counters starting again from 0
// at the end of hour `restart` (none: past the last record); the day's
// record at midnight reads `sinceRestart` hours since then. The day
// before's record reads 5.5 h, 0.1 Gcal, 2 t and 1 t, so that the day's
// readings stand above it and hide the restart. The row operates the
// counter's hours since the restart, not the readings' difference across
// it; where the hours found the restart, with every hour before it, the
// hours before it too, and so does the day summary; else the summary of
// the hours takes their own sums after it. With the mains off from the
// last hour to midnight (no record written) and the counter not run since
// a restart after them, the hours hold the day's whole flow: the row adds
// them as the summary does, on either system.
TEST(QX613DayRow, ACounterThatCannotHaveRunThroughItsHoursStartedAgain) {
  struct Case {
    const char* label;
    int hours, restart;
    float sinceRestart;
    const char *row, *heat, *summaryHeat;
    int first = 0;  // the hourly archive's first hour of the day
    int lost = -1;  // an hour without its record
    int offTo = -1;  // the mains off from the last hour's end to this hour (24: midnight)
    bool open = false;
    // The third pipe's row and summary where it stood at 0 after a
    // roll-over until the restart (else of the heat's span).
    const char* m3 = nullptr;
    const char* summaryM3 = nullptr;
  };
  const Case cases[] = {
      // 10 h operated by the hours, the counter's 8 h since a restart
      // after them (past the hourly archive's end).
      {"after the hourly archive's end", 10, 99, 8.0f, "8.00", "0.400", "0.50"},
      // The hours found the restart at 08:00 and counted 8 h, 0.4 Gcal
      // before it; the counter's 16 h since then stand above the day
      // before's 5.5 h. The day ran 24 h, not the 16 h since the restart;
      // nor did it count only the hours' 0.65 Gcal, which end at 13:00.
      {"found by the hours, its reading above the day before's", 13, 8, 16.0f, "24.00", "1.200", "1.20"},
      // The same with hour 03 lost: what came before the restart is not
      // known, the row keeps the span since then.
      {"found by the hours, an hour before it lost", 13, 8, 16.0f, "16.00", "0.800", "0.65", 0, 3},
      // The third pipe, rolled over before the hourly archive's start,
      // stood at 0 until the restart: its day reading below the day
      // before's is the restart's, which its hours do not show, not a
      // roll-over (that would span the restart), as for the others.
      {"found by the hours, the third pipe rolled over before them", 8, 8, 16.0f, "16.00", "0.800", "0.40",
       5, -1, -1, true, "4.00", "1.3"},
      // The hours from 14:00 operated 10 h; the counter, restarted at 10:00
      // ahead of them, reads 14 h, 8.5 h above the day before's.
      {"before the hourly archive's start, its gain short of the hours", 10, 10, 14.0f, "14.00", "0.700",
       "0.50", 14},
      // The counter's 12 h since a restart after the hours stand above the
      // 10 h they operated, yet only 6.5 h above the day before's.
      {"after the hourly archive's end, its gain short of the hours", 10, 99, 12.0f, "12.00", "0.600", "0.50"},
      {"after the hours, the mains off to midnight", 10, 99, 0.0f, "10.00", "0.500", "0.50", 0, -1, 24},
      {"after the hours, the mains off to midnight, open", 10, 99, 0.0f, "10.00", "0.500", "0.50", 0, -1, 24,
       true},
      // The counter ran an hour since the restart, the hour the mains left:
      // the restart may have come after flow no record kept, the row keeps
      // to its readings.
      {"after the hours, the counter running since", 10, 99, 1.0f, "1.00", "0.050", "0.50", 0, -1, 23},
      // The counter's half hour short of the hour the mains left: that hour
      // ran before the restart too, its flow in no record.
      {"after the hours, the counter short of what the mains left", 10, 99, 0.5f, "0.50", "0.025", "0.50", 0, -1,
       23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.open) {
      Fixture<QX613Open> f;
      RestartedCounterDay(f, c);
    } else {
      Fixture<QX613Close> f;
      RestartedCounterDay(f, c);
    }
  }
}
// A day whose hours give its whole consumption is one span: its heat, its
// +68 integrator's (E2, which a meter without a second heat shows in its
// day rows only), its masses and the time its hours add up to are all the
// day's.
// Neither the readings' increments across a gap in the daily archive (two
// days of heat) nor those since a restart within the day (the span since
// 15:00) stand beside them. An hour missing within the day is in the next
// hour's increment: the hours still give the day.
TEST(QX613DayRow, ADayOfAllItsHoursIsOneSpan) {
  const auto reading = [](int n, float base, float rate, bool restarted) {
    // n: hours of D counted; restarted from 0 at 15:00.
    if (restarted && n > 15) return float(n - 15) * rate;
    return base + float(n) * rate;
  };
  struct Case {
    const char* label;
    bool gap;        // D−1 without its daily record
    bool restarted;  // the counters start again at 15:00 of D
    bool allHours;
    const char *heat, *e2, *m1, *time;
    bool noRecord = false;  // D without its daily record
    bool m2Back = false;    // M2 reads 1 t back in the hour ending 20:00
    const char* m2 = "6.00";
    bool e2NoNumber = false;  // D's record reads no number in its +68 integrator
    bool heatBack = false;    // the heat reads 0.1 Gcal back in the hour ending 20:00
    bool e2Back = false;      // so does the +68 integrator, shown as a second heat
  } const cases[] = {
      {"after a gap, all hours", true, false, true, "1.200", "0.480", "12.00", "24.00"},
      {"after a gap, an hour short within the day", true, false, false, "1.200", "0.480", "12.00", "23.50"},
      {"restarted, all hours", false, true, true, "1.200", "0.480", "12.00", "24.00"},
      {"without its record, all hours", false, false, true, "1.200", "0.480", "12.00", "24.00", true},
      // The hour's M2 is not known, nor the day's; the rest each hour gave.
      {"without its record, an hour's M2 gone back", false, false, true, "1.200", "0.480", "12.00", "24.00", true,
       true, "0"},
      // Short of an hour too, the hours may not hold what the rest ran.
      {"without its record, an hour short and an hour's M2 gone back", false, false, false, "0", "0", "0", "24.00", true,
       true, "0"},
      // The day's heat is not known; the masses each hour gave.
      {"without its record, an hour's heat gone back", false, false, true, "0", "0.480", "12.00", "24.00", true, false,
       "6.00", false, true},
      {"without its record, an hour's second heat gone back", false, false, true, "1.200", "0", "12.00", "24.00", true,
       false, "6.00", false, false, true},
      {"+68 no number, all hours", false, false, true, "1.200", "0.480", "12.00", "24.00", false, false, "6.00",
       true},
      {"+68 no number, an hour short", false, false, false, "1.200", "0", "12.00", "24.00", false, false, "6.00",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f(c.e2Back ? 0x40 : 0);  // 0x40: a scheme with a second heat
    ASSERT_EQ(f->HasSecondHeat(), c.e2Back);
    const auto record = [&](TDateTime stamp, int n) {
      const float back = c.m2Back && n >= 20 ? 1.0f : 0.0f;
      const float heatBack = c.heatBack && n >= 20 ? 0.1f : 0.0f;
      return Rec(stamp)
          .Pipes(reading(n, 100.0f, 0.5f, c.restarted), reading(n, 50.0f, 0.25f, c.restarted) - back)
          .Temps(60.0f, 40.0f)
          .Heat(reading(n, 10.0f, 0.05f, c.restarted) - heatBack)
          .Extra(reading(n, 4.0f, 0.02f, c.restarted) - (c.e2Back && n >= 20 ? 0.1f : 0.0f));
    };
    std::vector<Rec> hours{record(At(D - 1.0, 23), 0).Work(1.0f, 1000.0f)};
    for (int h = 0; h < 24; ++h)
      if (c.allHours || h != 3)
        hours.push_back(record(At(D, h), h + 1).Work(1.0f, reading(h + 1, 1000.0f, 1.0f, c.restarted)));
    f.Hourly(hours);
    // D−2 reads a day's amounts below D−1 (10 t, 1 Gcal, 0.5 Gcal of +68).
    const Rec twoBefore = Rec(D - 2.0).Pipes(90.0f, 45.0f).Temps(60.0f, 40.0f).Heat(9.0f).Extra(3.5f).Work(976.0f, 24.0f);
    const Rec dayBefore = record(D - 1.0, 0).Work(1000.0f, 24.0f);
    Rec today = record(D, 24).Work(reading(24, 1000.0f, 1.0f, c.restarted), 23.5f);
    if (c.e2NoNumber) today.Extra(std::nanf(""));
    if (c.gap)
      f.Daily({twoBefore, today});
    else if (c.noRecord)
      f.Daily({twoBefore, dayBefore, record(D + 1.0, 48).Work(1048.0f, 24.0f)});
    else
      f.Daily({twoBefore, dayBefore, today});
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(D);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.QLab), c.heat);
    EXPECT_EQ(S(x.E2Lab), c.e2);
    EXPECT_EQ(S(x.M1Lab), c.m1);
    EXPECT_EQ(S(x.M2Lab), c.m2);
    EXPECT_EQ(S(x.TimeLab), c.time);
  }
}

// The mains off from 12:00 of D+1 until 15:00 of D+33, no record written
// meanwhile: the day the power returns takes its hours, whose first
// reading is D+1's 12:00 one across the outage the log holds (9 h of
// 0.5 t, 0.05 Gcal), not the readings' difference from D's record, which
// holds D+1's morning too; the day it went off, its morning's 12 hours.
// Without the outage in the log the hours may not hold all the day ran:
// its amounts are not known. So too where the hourly archive ends at 12:00
// of D+1 while daily records follow: the meter ran on past it. Where the
// daily archive ends before them, the hours past the end are the archive's.
TEST(QX613DayRow, TheDayThePowerReturnsAfterAMonthTakesItsHours) {
  const TDateTime off = D + 1.0, back = D + 33.0;
  struct Case {
    const char* label;
    bool logged;
    TDateTime day;
    const char *heat, *m1, *m3;
    bool hourlyEnds = false;  // no hourly record from 12:00 of D+1 on
    bool dailyEnds = false;   // no daily record from D+1 on
  } const cases[] = {
      {"the day the power returns", true, back, "0.450", "4.50", "0.90"},
      {"the day it went off", true, off, "0.600", "6.00", "1.20"},
      {"no outage logged", false, back, "0", "0", "0"},
      {"the hourly archive's end, daily records after it", false, off, "0", "0", "0", true},
      {"the hourly archive's end, the mains off logged", true, off, "0.600", "6.00", "1.20", true},
      {"the hourly archive's end, none after it", false, off, "0.600", "6.00", "1.20", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    f->HasChannel3 = true;
    // n: the hours the meter ran since D−1's end.
    const auto record = [](TDateTime stamp, int n) {
      return Rec(stamp).Pipes(100.0f + 0.5f * n, 50.0f + 0.25f * n).Temps(70.0f, 50.0f).Heat(10.0f + 0.05f * n)
          .M3(5.0f + 0.1f * n);
    };
    std::vector<Rec> hours{record(At(D - 1.0, 23), 0).Work(1.0f, 1000.0f)};
    std::vector<Rec> days{record(D - 1.0, 0).Work(1000.0f, 24.0f)};
    int n = 0;
    for (int d = 0; d <= 34; ++d) {
      const TDateTime day = D + d;
      float ran = 0.0f;
      for (int h = 0; h < 24; ++h) {
        const TDateTime start = At(day, h);
        if (start >= off + 0.5 && (c.hourlyEnds || start < back + 15.0 / 24.0)) continue;
        ++n;
        ran += 1.0f;
        hours.push_back(record(start, n).Work(1.0f, 1000.0f + float(n)));
      }
      if (day < off || (day >= back && !c.dailyEnds)) days.push_back(record(day, n).Work(1000.0f + float(n), ran));
    }
    f.Hourly(hours);
    f.Daily(days);
    if (c.logged) {
      ASSERT_TRUE(statementtest::MainsOffBetween(*f.meter, off + 0.5, back + 15.0 / 24.0));
    }
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(c.day);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.QLab), c.heat);
    EXPECT_EQ(S(x.M1Lab), c.m1);
    EXPECT_EQ(S(x.M3Lab), c.m3);
  }
}

// A day whose hours all have their records operated what they show: D
// stopped from 00:00 to 06:00, and its counter ran on through the 6 h below
// Qmin from 18:00, which the hours leave to the flow errors; or its clock
// was set back into 10:00, a record more for that hour (one row of one
// hour). The day's counter and its own time count 18 h and 19 h; its row,
// as its hours, 12 h and 18 h, by the counter (the day before's record
// there) or by its own time (not).
TEST(QX613DayRow, ADayOperatedWhatItsHoursShow) {
  struct Case {
    const char* label;
    bool belowQmin, repeated, dayBefore;
    const char* time;
  } const cases[] = {
      {"flow errors, by the counter", true, false, true, "12.00"},
      {"flow errors, by its own time", true, false, false, "12.00"},
      {"an hour stamped twice, by the counter", false, true, true, "18.00"},
      {"an hour stamped twice, by its own time", false, true, false, "18.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    float counter = 1000.0f, m1 = 100.0f;
    std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(m1, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, counter)};
    for (int h = 0; h < 24; ++h) {
      for (int copy = 0; copy < (c.repeated && h == 10 ? 2 : 1); ++copy) {
        const float worked = h < 6 ? 0.0f : 1.0f;
        counter += worked;
        m1 += 0.5f;
        Rec r = Rec(At(D, h)).Pipes(m1, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(worked, counter);
        if (c.belowQmin && h >= 18) r.Errors(0.0f, 1.0f, 0.0f);
        hours.push_back(r);
      }
    }
    f.Hourly(hours);
    const float worked = counter - 1000.0f;
    const Rec today = Rec(D).Pipes(m1, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(counter, worked)
                          .Errors(0.0f, c.belowQmin ? 6.0f : 0.0f, 0.0f);
    if (c.dayBefore)
      f.Daily({Rec(D - 1.0).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1000.0f, 24.0f), today});
    else
      f.Daily({today});
    f->ClearTotals();
    f->BuildDayRow(D);
    EXPECT_EQ(S(f->ReportTextBlock.TimeLab), c.time);
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    EXPECT_EQ(S(f->ReportTextBlock.ItTimeLab), std::string(c.time) + ",ч");
    EXPECT_EQ(S(f->ReportTextBlock.TrabLab), std::string(c.time) + "0");
  }
}

// The third channel's counter, 10 t short of its 999,999.9 t, starts again
// at 15:00 of D: its hours tell the restart (an hour's allowance does not
// reach the limit), while the day's readings, with a day's, read like a
// roll-over (12.15 t). The row takes the day's hours (6 t: 0.25 t an hour),
// the restart reported, and the period's difference the rows'.
TEST(QX613DayRow, AThirdChannelRestartNearItsLimitIsNoRollOver) {
  Fixture<QX613Close> f;
  f->SetDn3(50);
  f->Qmax3 = 2.0f;
  const float start = 999990.0f;
  const auto m3 = [&](int n) { return n > 15 ? 0.25f * float(n - 15) : start + 0.25f * float(n); };
  std::vector<Rec> hours = HoursOfD();
  hours[0].M3(start);
  for (int h = 0; h < 24; ++h) hours[std::size_t(h + 1)].M3(m3(h + 1));
  f.Hourly(hours);
  f.Daily({Day(0).M3(start), Day(1).M3(m3(24))});
  std::string row;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { row = S(x.M3Lab); };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(row, "6.00");
  EXPECT_EQ(S(f->ReportTextBlock.DSM3Lab), "6.0");
  const std::vector<std::string> texts = f.Texts();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      "Согласно суточной статистике за 01-03-21 произошёл сброс интегратора массы теплоносителя для "
                      "третьего трубопровода."),
            texts.end());
}

// D's hours operate 00:00-04:00, when the heat, the masses and the
// counter pass their limits together, then stand in a Q1 > Q1max error
// until 18:00. The meter restarts at 17:00: of its readings only the
// second heat's and the third pipe's fall (the others stand at 0), and the
// hours find the heat's restart with them; over the day the counter's and
// the masses' fall passes for a roll-over. The row's heat is of the span
// since the restart (0.300 Gcal), and so are its time and masses (6 h,
// 3 t, 1.5 t), not the day's 10 h and 5 t.
// The hourly archive starts at 01:00, so the hours do not give the day; the
// period's summary leaves the 4 h before the restart not operating.
TEST(QX613DayRow, ARestartTheHeatTellsIsTheCountersAndPipesToo) {
  const auto run = [](auto& f) {
    // The third channel on, with its own limits.
    f->HasChannel3 = 1;
    f->SetDn3(20);
    f->Qmax3 = 2.0f;
    f->Channel3Off = 0;
    f->SetRolloverLimits();
    const float massLimit = f->VolumeLimit, heatLimit = f->HeatLimitGcal, counterLimit = 99999.99f;
    // n: hours of D run. Up to 4 h below the limit, then 0 until the
    // restart after 18 h, from which it counts again.
    const auto reading = [](int n, float limit, float rate) {
      return n < 4 ? limit - rate * float(4 - n) : n < 18 ? 0.0f : rate * float(n - 18);
    };
    // The heat's roll-over left a few kilocalories, which the restart
    // clears.
    constexpr float kHeatLeft = 0.0001f;
    const auto record = [&](TDateTime stamp, int n) {
      return Rec(stamp)
          .Pipes(reading(n, massLimit, 0.5f), reading(n, massLimit, 0.25f))
          .Temps(70.0f, 50.0f)
          .Heat(n >= 4 && n < 18 ? kHeatLeft : reading(n, heatLimit, 0.05f))
          .Extra(n < 18 ? 60.0f + 0.02f * float(n) : 0.02f * float(n - 18))
          .M3(n < 18 ? 500.0f + 0.25f * float(n) : 0.25f * float(n - 18))
          .Work(n <= 4 || n > 18 ? 1.0f : 0.0f, reading(n, counterLimit, 1.0f))
          .Errors(n > 4 && n <= 18 ? 1.0f : 0.0f, 0.0f, 0.0f);
    };
    std::vector<Rec> hours;
    for (int h = 1; h < 24; ++h) hours.push_back(record(At(D, h), h + 1));
    f.Hourly(hours);
    f.Daily({record(D - 1.0, 0).Work(counterLimit - 4.0f, 24.0f).Errors(0.0f, 0.0f, 0.0f),
             record(D, 24).Work(6.0f, 10.0f).Errors(14.0f, 0.0f, 0.0f)});
    std::vector<std::string> row;
    std::string idle;
    testsupport::DailyPass pass;
    pass.from = D;
    pass.to = D;
    pass.onDay = [&](TDateTime, const ReportTexts& x) { row = {S(x.TimeLab), S(x.M1Lab), S(x.M2Lab), S(x.QLab)}; };
    pass.onSummary = [&](const ReportTexts& x) { idle = S(x.T4Lab); };
    testsupport::RunDailyPass(*f.meter, pass);
    EXPECT_EQ(row, (std::vector<std::string>{"6.00", "3.00", "1.50", "0.300"}));
    EXPECT_EQ(idle, "4.000");
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    // The day summary after the restart adds up the hours, as on any
    // restart day: 0.5 t in each of hours 03-04 and 19-24 (hour 02's record
    // has none before it), not M1's 5 t across the restart read as a
    // roll-over.
    EXPECT_EQ(S(f->ReportTextBlock.ItM1Lab), "4.0");
    EXPECT_EQ(S(f->ReportTextBlock.DSM1Lab), "4.0");
  };
  {
    SCOPED_TRACE("open, the cold-water scheme");
    Fixture<QX613Open> f(0x15);
    run(f);
  }
  {
    SCOPED_TRACE("closed");
    Fixture<QX613Close> f;
    run(f);
  }
}

// D's operating-time counter starts again at 03:00, as its hours tell; a
// roll-over before left the day before's reading at 1.5 h, below D's 21 h
// since the restart, so the day's readings alone read 19.5 h. With all its
// hours, or without the hour 09-10's record (the next one's counter gives
// its hour), the row takes the day's 24 as they add it up.
TEST(QX613DayRow, ACounterRestartTheHoursFoundAboveTheDayBeforesReading) {
  struct Case {
    const char* label;
    bool hourMissing;
    const char* row;
  };
  const Case cases[] = {
      {"an hour without its record", true, "24.00"},
      {"all hours", false, "24.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    std::vector<Rec> hours = HoursOfD();
    hours[0].Work(1.0f, 1.5f);
    for (int h = 0; h < 24; ++h) hours[std::size_t(h + 1)].Work(1.0f, h < 3 ? 2.5f + float(h) : float(h - 2));
    if (c.hourMissing) hours.erase(hours.begin() + 10);
    f.Hourly(hours);
    f.Daily({Day(0).Work(1.5f, 24.0f), Day(1).Work(21.0f, 24.0f)});
    const std::string row = RowTimeOfD(f);
    EXPECT_EQ(row, c.row);
  }
}

// 24 hourly records whose readings are all NaN give no hour's consumption:
// the day takes its daily increments and its record's temperatures.
TEST(QX613DayRow, HoursOfNaNReadingsLeaveTheDayToItsReadings) {
  Fixture<QX613Close> f;
  std::vector<Rec> hours = HoursOfD();
  const float nan = std::nanf("");
  for (std::size_t i = 1; i < hours.size(); ++i) hours[i].Pipes(nan, nan).Heat(nan).Temps(nan, nan);
  f.Hourly(hours);
  f.Daily({Day(0), Day(1)});
  f->ClearTotals();
  f->BuildDayRow(D);
  EXPECT_EQ(f->FilledHourCount, 24);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.M1Lab), "10.00");
  EXPECT_EQ(S(x.M2Lab), "6.00");
  EXPECT_EQ(S(x.T1Lab), "70.0");
}

// An hour whose t1 was rejected has no volume, while its V2 counts: the
// day's V1 is then its mass at the day's t1, its deviations those of its
// volumes, and the hourly statement's day summary shows that V1 too. So
// where the hours stand in for a missing record of the day before.
TEST(QX613DayRow, AnHourWithoutItsVolumeLeavesTheDaysVolumeToItsMass) {
  struct Case {
    const char* name;
    bool dayBefore;
  };
  const Case cases[] = {{"the day before's record", true}, {"the store's first record", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Open> f;
    f.Hourly(HoursOfD(5));
    if (c.dayBefore)
      f.Daily({Day(0), Day(1)});
    else
      f.Daily({Day(1)});
    f->ReportInProgress = true;
    f->ClearTotals();
    f->BuildDayRow(D);
    const HOURINFO day = f->DayRow;
    EXPECT_NEAR(day.V1, 12.0 * 1000.0 * WaterSpecificVolume(900000.0f, 60.0f), 1e-3);
    EXPECT_NEAR(day.V2, 6.0 * 1000.0 * WaterSpecificVolume(500000.0f, 40.0f), 1e-3);
    EXPECT_NEAR(day.PlusDV + day.MinusDV, day.V1 - day.V2, 1e-4);

    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    EXPECT_EQ(S(f->ReportTextBlock.DSV1Lab), S(platform::FixedText(day.V1, 10, 1)));
  }
}

TEST(QX613DayRow, ACounterShortOfAFullDayByKOver256IsAFullDayCarriedToTheNext) {
  Fixture<QX613Close> f;
  const float step = 1.0f / 256.0f;
  Rec d0 = Day(0), d1 = Day(1), d2 = Day(2);
  d0.Work(100.0f, 24.0f);
  d1.Work(124.0f - step, 24.0f);          // one step short: a full day
  d2.Work(124.0f - step + 23.5f, 23.5f);  // from the corrected 124: 23.5 − 1/256
  f.Daily({d0, d1, d2});
  std::vector<float> worked;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  pass.onDay = [&](TDateTime, const ReportTexts&) { worked.push_back(f->DayRow.OperatingHours); };
  for (int run = 0; run < 2; ++run) testsupport::RunDailyPass(*f.meter, pass);
  const std::vector<float> expected{24.0f, 23.5f - step, 24.0f, 23.5f - step};
  EXPECT_EQ(worked, expected);
  EXPECT_FLOAT_EQ(f->DayMRecords[1].DayCounter(), 124.0f - step);  // the record keeps its reading
}

// A step short with the record's own day time whole is the counter's
// rounding; with that time short too the meter stopped for it.
TEST(QX613DayRow, ACounterAStepShortIsAFullDayOnlyBesideAWholeOwnDayTime) {
  const float step = 1.0f / 256.0f;
  const struct {
    const char* name;
    float own;
    float worked;
  } cases[] = {{"own time whole", 24.0f, 24.0f}, {"own time short too", 24.0f - step, 24.0f - step}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Close> f;
    Rec d0 = Day(0), d1 = Day(1);
    d0.Work(100.0f, 24.0f);
    d1.Work(124.0f - step, c.own);
    f.Daily({d0, d1});
    f->ClearTotals();
    f->BuildDayRow(D);
    EXPECT_FLOAT_EQ(f->DayRow.OperatingHours, c.worked);
  }
}

struct WorkCase {
  const char* name;
  float earlier;
  float later;
  const char* time;
  std::vector<std::string> messages;
};

void PrintTo(const WorkCase& c, std::ostream* os) { *os << c.name; }

class QX613DayWork : public ::testing::TestWithParam<WorkCase> {};

TEST_P(QX613DayWork, IsKeptWithinADay) {
  const WorkCase& c = GetParam();
  Fixture<QX613Close> f;
  Rec d0 = Day(0), d1 = Day(1);
  d0.Work(c.earlier, 0.0f);
  d1.Work(c.later, 0.0f);
  d1.Errors(0.5f, 0.0f, 0.0f);
  f.Daily({d0, d1});
  f->ClearTotals();
  f->BuildDayRow(D);
  EXPECT_EQ(S(f->ReportTextBlock.TimeLab), c.time);
  EXPECT_EQ(f.Texts(), c.messages);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QX613DayWork,
    // Cut to the day, and to what the day's 0.5 h above Qmax leave of it.
    ::testing::Values(WorkCase{"above24", 100.0f, 130.0f, "23.50", {}},
                      // a counter beyond the roll-over limit that then fell
                      WorkCase{"below0", 100000.5f, 0.0f, "0.00",
                               {"Из суточной статистики получено отрицательное время наработки за01-Март-2021 00:00:00"}}));

struct PressureCase {
  const char* name;
  std::uint8_t code;
  const char* p1;
  const char* p3;
  const char* p3Kgf;
  const char* footerP3;
  // D+1's record reads 0 throughout (its temperatures and pressures lost,
  // its integrators passing for counters started again): its t3 and
  // pressures are not known ("0") and take no part in the footer's means.
  bool secondLost = false;
};

void PrintTo(const PressureCase& c, std::ostream* os) { *os << c.name; }

class QX613DayPressures : public ::testing::TestWithParam<PressureCase> {};

// The footer's p3 is the mean of what the rows show.
TEST_P(QX613DayPressures, RowsAndFooterAlike) {
  const PressureCase& c = GetParam();
  Fixture<QX613Open> f(c.code);
  f.Daily({Day(0), Day(1), c.secondLost ? Rec(D + 1.0) : Day(2)});
  std::vector<std::string> p1, p3, p3Kgf, t3;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    p1.push_back(S(x.P1Lab));
    p3.push_back(S(x.P3Lab));
    p3Kgf.push_back(S(x.P3KgfLab));
    t3.push_back(S(x.T3Lab));
  };
  std::string footer, footerP1, footerT3;
  pass.onFooter = [&](const ReportTexts& x) {
    footer = S(x.ItP3Lab);
    footerP1 = S(x.ItP1Lab);
    footerT3 = S(x.ItT3Lab);
  };
  testsupport::RunDailyPass(*f.meter, pass);
  const auto second = [&](const char* text) { return c.secondLost ? "0" : text; };
  EXPECT_EQ(p1, (std::vector<std::string>{c.p1, second(c.p1)}));
  EXPECT_EQ(p3, (std::vector<std::string>{c.p3, second(c.p3)}));
  EXPECT_EQ(p3Kgf, (std::vector<std::string>{c.p3Kgf, second(c.p3Kgf)}));
  EXPECT_EQ(t3, (std::vector<std::string>{"5.0", second("5.0")}));
  EXPECT_EQ(footer, c.footerP3);
  EXPECT_EQ(footerP1, c.p1);
  EXPECT_EQ(footerT3, "5.0");
}

INSTANTIATE_TEST_SUITE_P(Schemes, QX613DayPressures,
                         ::testing::Values(PressureCase{"scheme3", 0x04, "0.6", "0.1", "1.0", "0.1"},
                                           PressureCase{"scheme1", 0x26, "0.60", "2.40", "24.47", "2.40"},
                                           PressureCase{"scheme1Lost", 0x26, "0.60", "2.40", "24.47", "2.40", true}));

// ---- "Итого" row, footer and consumption ----

// A footer of no day shows none of what the hourly statement's "Итого"
// left in the texts it shares.
TEST(QX613Totals, AFooterOfNoDayKeepsNoFigureOfAnotherStatement) {
  Fixture<QX613Close> f;
  f->ReportTextBlock.ItM3Lab = QStringLiteral("4.3");
  f->ReportTextBlock.ItPlusDVLab = QStringLiteral("2.5");
  testsupport::RunDailyPass(*f.meter, {D, D + 1.0, 7, {}, {}, {}, {}});
  EXPECT_EQ(S(f->ReportTextBlock.ItM3Lab), "0");
  EXPECT_EQ(S(f->ReportTextBlock.ItPlusDVLab), "0");
}

TEST(QX613Totals, TheTotalsRowSumsItsBlockAndTheFooterThePeriod) {
  Fixture<QX613Close> f;
  std::vector<Rec> days;
  for (int i = 0; i <= 6; ++i) days.push_back(Day(i));
  f.Daily(days);
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 5.0;
  pass.blockDays = 3;
  std::vector<std::string> totalsHeat, totalsMass;
  pass.onTotals = [&](const ReportTexts& x) {
    totalsHeat.push_back(S(x.QLab));
    totalsMass.push_back(S(x.M1Lab));
  };
  std::string footerHeat, footerMass, footerT1, footerDm;
  pass.onFooter = [&](const ReportTexts& x) {
    footerHeat = S(x.ItQLab);
    footerMass = S(x.ItM1Lab);
    footerT1 = S(x.ItT1Lab);
    footerDm = S(x.ItDMLab);
  };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(totalsHeat, (std::vector<std::string>{"3.00", "3.00"}));
  EXPECT_EQ(totalsMass, (std::vector<std::string>{"30.0", "30.0"}));
  EXPECT_EQ(footerHeat, "6.00");
  EXPECT_EQ(footerMass, "60.0");
  EXPECT_EQ(footerT1, "70.0");
  EXPECT_EQ(footerDm, "+24.0/-0.0");
}

struct OneChannelCase {
  std::uint32_t captionForm;
  const char* pair;
};

class QX613OneChannelBalance : public ::testing::TestWithParam<OneChannelCase> {};

TEST_P(QX613OneChannelBalance, ShowsNoBalance) {
  Fixture<QX613Close> f(0x68);
  f->CaptionForm = GetParam().captionForm;
  f.Daily({Day(0), Day(1), Day(2)});
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  pass.blockDays = 1;
  std::vector<std::string> seen;
  pass.onTotals = [&](const ReportTexts& x) {
    seen.push_back(S(x.DMLab));
    seen.push_back(S(x.PlusDMLab));
  };
  pass.onFooter = [&](const ReportTexts& x) {
    seen.push_back(S(x.ItDMLab));
    seen.push_back(S(x.ItPlusDMLab));
  };
  testsupport::RunDailyPass(*f.meter, pass);
  const std::string pair = GetParam().pair;
  EXPECT_EQ(seen, (std::vector<std::string>{pair, "----", pair, "----", pair, "----"}));
}

INSTANTIATE_TEST_SUITE_P(Forms, QX613OneChannelBalance,
                         ::testing::Values(OneChannelCase{0, "----/----"}, OneChannelCase{1, "----"}));

// A closed system's footer shows the return temperature its heat gives
// (t1 − 1000 Q / M1 = 70 − 15 = 55 °C, t2 read 50 °C): the heat of its 2 h
// above Qmax is at that one, 10 m³/h × 2 h × (70 − 55) / 1000 = 0.30 Gcal,
// not at the 50 °C no figure of the statement shows (0.40).
TEST(QX613Consumption, TheBandsTakeTheReturnTemperatureTheFooterShows) {
  Fixture<QX613Close> f;
  f->Qmax1 = 10.0f;
  f.Daily({Rec(D - 1.0).Pipes(100.0f, 90.0f).Temps(70.0f, 50.0f).Heat(10.0f).Work(1000.0f, 24.0f),
           Rec(D).Pipes(110.0f, 100.0f).Temps(70.0f, 50.0f).Heat(10.15f).Work(1022.0f, 22.0f).Errors(2.0f, 0.0f, 0.0f)});
  testsupport::RunDailyPass(*f.meter, {D, D, 7, {}, {}, {}, {}});
  const ReportTexts& x = f->ReportTextBlock;
  ASSERT_EQ(S(x.ItT2Lab), "55.0");
  EXPECT_EQ(S(x.QgmaxLab), "0.30");
}

TEST(QX613Consumption, TheTotalAddsMeasuredLeakageAndStoppedHeat) {
  Fixture<QX613Close> f;
  f.Daily({Day(0), Day(1), Day(2)});
  f->TholWater = 5.0f;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  testsupport::RunDailyPass(*f.meter, pass);
  const ReportTexts& x = f->ReportTextBlock;
  ASSERT_EQ(S(x.DSQLab), "2.00");
  EXPECT_EQ(S(x.QtcLab), "2.00");
  EXPECT_EQ(S(x.QtvLab), "0.000");
  // Leakage: 8 t of M1 − M2 at the mean return temperature 50 °C over 5 °C.
  EXPECT_EQ(S(x.QutLab), "0.36");
  // 8 of 48 hours stopped: 2 Gcal × 8 / 40.
  EXPECT_EQ(S(x.QerrLab), "0.40");
  double total = 0.0, part = 0.0;
  for (const QString* text : {&x.DSQLab, &x.QgminLab, &x.QgmaxLab, &x.QutLab, &x.QerrLab}) {
    ASSERT_TRUE(platform::TryStrToFloat(*text, part)) << S(*text);
    total += part > 0.0 ? part : 0.0;
  }
  EXPECT_EQ(x.QpotrLab, platform::FixedText(total, 10, 2));
}

// The day rows resume the event log's walk where the day before left it;
// the plain walks start each day from the log's first record.
TEST(QX613DailyPass, ResumedEventWalksGiveWhatPlainWalksGive) {
  std::vector<std::string> seen[2];
  for (int plain = 0; plain < 2; ++plain) {
    Fixture<QX613Close> f;
    testsupport::ArchiveShape shape;
    shape.firstDay = D;
    shape.days = 40;
    shape.events = 3000;
    shape.seed = 3;
    testsupport::FillArchive(*f.meter, shape);
    f->HourCount = 0;  // the events alone: the 'M' stores stay empty
    f->DayCount = 0;
    f->PlainWalks = plain != 0;
    testsupport::DailyPass pass;
    pass.from = D;
    pass.to = D + 39.0;
    std::vector<std::string> mainsOff;
    pass.onDay = [&](TDateTime, const ReportTexts&) { mainsOff.push_back(S(platform::FixedText(f->TerrHours, 10, 4))); };
    testsupport::RunDailyPass(*f.meter, pass);
    seen[plain] = f.Texts();
    seen[plain].insert(seen[plain].end(), mainsOff.begin(), mainsOff.end());
    seen[plain].push_back(S(f->ReportTextBlock.TnopowerLab));
  }
  ASSERT_GT(seen[0].size(), 41u);
  EXPECT_NE(seen[0][seen[0].size() - 2], "0.0000");  // the log has mains-off time
  EXPECT_EQ(seen[0], seen[1]);
}

// ---- Period and day summary ----

// Ten hours of D with their records (0.25 t of the third channel an hour
// from 1 t), the counter 5.5 h the day before. Its `counter` at midnight:
// 12 h, only 6.5 h above the day before's though the hours operated 10, it
// started again past them, the third channel with it, whose day reading
// (3 t since the restart) still rises: the summary takes the hours' 2.5 t
// and tells the restart, as it tells one its hours find. A counter that
// ran all day leaves the readings' difference, nothing told.
TEST(QX613Summary, AThirdChannelStartedAgainWithTheCounterPastTheHoursIsTold) {
  struct Case {
    const char* label;
    float counter, m3;
    const char* summary;
    bool told;
  } const cases[] = {
      {"restarted past the hours", 12.0f, 3.0f, "2.5", true},
      {"running all day", 29.5f, 7.0f, "6.0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    f->SetDn3(50);
    f->Qmax3 = 2.0f;
    const auto record = [](TDateTime stamp, int n) {
      return Rec(stamp)
          .Pipes(2.0f + 0.5f * float(n), 1.0f + 0.25f * float(n))
          .Temps(60.0f, 40.0f)
          .Heat(0.1f + 0.05f * float(n))
          .M3(1.0f + 0.25f * float(n));
    };
    std::vector<Rec> hours{record(At(D - 1.0, 23), 0).Work(1.0f, 5.5f)};
    for (int h = 0; h < 10; ++h) hours.push_back(record(At(D, h), h + 1).Work(1.0f, 5.5f + float(h + 1)));
    f.Hourly(hours);
    f.Daily({record(D - 1.0, 0).Work(5.5f, 24.0f),
             record(D, 24).Pipes(0.5f * c.counter, 0.25f * c.counter).M3(c.m3).Work(c.counter, 24.0f)});
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    EXPECT_EQ(S(f->ReportTextBlock.DSM3Lab), c.summary);
    const std::vector<std::string> texts = f.Texts();
    const bool told = std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
      return t.find("сброс интегратора массы теплоносителя для третьего трубопровода") != std::string::npos;
    });
    EXPECT_EQ(told, c.told);
  }
}

TEST(QX613Summary, DayModeOnTheNewestHourlyDayCountsItsHoursOnly) {
  Fixture<QX613Close> f;
  f.Daily({Day(0), Day(1)});
  f->StatementDayIsLastDay = true;
  f->HoursAfterLastRecord = 5;
  f->CaptionForm = 0;
  f->BuildWorkTimeSummary(true, D, D);
  // 20 h by the counter, at most the day's 19.
  EXPECT_EQ(S(f->ReportTextBlock.DSTnarLab), "1140.000 = 19.000 час.");
  EXPECT_EQ(S(f->ReportTextBlock.DSTerrLab), "0.000 = 0.000 час.");
  f->CaptionForm = 1;
  f->BuildWorkTimeSummary(true, D, D);
  EXPECT_EQ(S(f->ReportTextBlock.DSTnarLab), "19.000 = 1140.000 мин");
}

// The daily counter set back or not read. After a reset the rows' operating
// time is shown (the day's, or the footer's text: the reset day takes the
// counter's 5 h since the reset) and the time not operating is what it
// leaves of the hours; a NaN
// reading is none: no text of it, no time by the counter and nothing
// reported, while the rows' time stays (the day its own 20 h, which a day
// summary's line shows too, as the day row does, not its hours' 19.5 h).
// The counter ran all of D though the log holds the mains off over it:
// the hours without power are among those not operating, and the line
// shows none beside its 48 (24) operating hours.
TEST(QX613Summary, HoursWithoutPowerAreAmongThoseNotOperating) {
  Fixture<QX613Close> f;
  f.Daily({Day(0, 24.0f), Day(1, 24.0f), Day(2, 24.0f)});
  ASSERT_TRUE(f->AddEvent({D, 0x01u}));
  ASSERT_TRUE(f->AddEvent({D + 1.0, 0x01u | EventRecord::kEndMark}));
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(S(f->ReportTextBlock.TrabLab), "48.000");
  EXPECT_EQ(S(f->ReportTextBlock.TnopowerLab), "0.000");
  f->BuildHourStatistics(D);
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.TrabLab), "24.000");
  EXPECT_EQ(S(f->ReportTextBlock.TnopowerLab), "0.000");
}

// Out of the work mode until 04:15, the clock set back an hour at 05:00
// (two records stamped 03:00, the first one taken), then eight full hours
// and below Qmin from 12:00 to the day's end. By the clock the rows' 8 h
// share 15 min with the stop: the row after the repeated stamp, whose
// counter ran through both runs of the hour, is one hour of the two and
// operates no more than the stop leaves it (0.75 h), as the day row holds
// it. The line keeps the rows' 7.75 h beside the 12 h of flow errors,
// 4.25 h not operating; without a repeated stamp the rows' time beyond
// what the stop and the flow errors leave is cut to the same.
TEST(QX613Summary, AClockSetBackDayKeepsItsRowsTimeBesideItsStops) {
  for (const bool setBack : {true, false}) {
    Fixture<QX613Close> f;
    std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, 1000.0f)};
    float counter = 1000.0f;
    const auto hour = [&](int h, float work, float tmin) {
      counter += work;
      hours.push_back(Rec(At(D, h)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(work, counter).Errors(0.0f, tmin, 0.0f));
    };
    for (int h = 0; h <= 3; ++h) hour(h, 0.0f, 0.0f);
    if (setBack) hour(3, 0.75f, 0.0f);
    for (int h = 4; h <= 11; ++h) hour(h, 1.0f, 0.0f);
    for (int h = 12; h <= 23; ++h) hour(h, 0.0f, 1.0f);
    f.Hourly(hours);
    ASSERT_TRUE(f->AddEvent({D, 0x02u}));
    ASSERT_TRUE(f->AddEvent({D + 4.25 / 24.0, 0x02u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({D + 12.0 / 24.0, 0x0Au}));
    f->ClearTotals();
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.TrabLab), "7.750") << setBack;
    EXPECT_EQ(S(x.TminLab), "12.000") << setBack;
    EXPECT_EQ(S(x.T4Lab), "4.250") << setBack;
  }
}

// D's daily record without the day before's, its own day time 21 h; the
// hourly archive from 07:00 on, the clock set back at 10:00 (a second run
// of 09:00), the stop 00:00-04:00 and below Qmin from 12:00 by the log,
// the counter running on through it. The summary takes the record's time
// less the second run, so the stops keep their 4 h whole: 8 h operating
// (the rows' and the day row's), not 9.
TEST(QX613Summary, AClockSetBackDayOfItsOwnTimeKeepsItsRowsTime) {
  Fixture<QX613Open> f;
  std::vector<Rec> hours;
  float counter = 1000.0f;
  const auto hour = [&](int h, float work, float tmin) {
    counter += work;
    hours.push_back(Rec(At(D, h)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(work, counter).Errors(0.0f, tmin, 0.0f));
  };
  for (int h = 6; h <= 9; ++h) hour(h, 1.0f, 0.0f);
  hour(9, 1.0f, 0.0f);
  for (int h = 10; h <= 11; ++h) hour(h, 1.0f, 0.0f);
  for (int h = 12; h <= 23; ++h) hour(h, 1.0f, 1.0f);
  f.Hourly(hours);
  f.Daily({Rec(D).Pipes(200.0f, 100.0f).Temps(60.0f, 40.0f).Heat(20.0f).Work(counter, 21.0f).Errors(0.0f, 12.0f, 0.0f)});
  ASSERT_TRUE(f->AddEvent({D, 0x02u}));
  ASSERT_TRUE(f->AddEvent({D + 4.0 / 24.0, 0x02u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({At(D, 9), 0x09u}));
  ASSERT_TRUE(f->AddEvent({At(D, 9), 0x09u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({D + 12.0 / 24.0, 0x0Au}));
  const std::string row = RowTimeOfD(f);
  f->ClearTotals();
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.ItTimeLab), "8.00,ч");
  EXPECT_EQ(row, "8.00");
  EXPECT_EQ(S(x.TrabLab), "8.000");
  EXPECT_EQ(S(x.T4Lab), "4.000");
}

// D's hourly records all NaN, its daily record's counter too: its row
// takes the record's own day time, 15.45 h, the clock set back at 09:00
// and the work mode left from 14:27 to the day's end (9.55 h). The hour
// the clock lived twice is no row's: the row and the summary hold the own
// time to the stops, 14.45 h, as a counter's difference is held.
TEST(QX613Summary, AnOwnDayTimeOfASetBackDayIsHeldToTheStops) {
  Fixture<QX613Open> f;
  const float nan = std::nanf("");
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(nan, nan).Temps(nan, nan).Heat(nan).Work(nan, nan)};
  for (int h = 0; h < 24; ++h) hours.push_back(Rec(At(D, h)).Pipes(nan, nan).Temps(nan, nan).Heat(nan).Work(nan, nan));
  f.Hourly(hours);
  f.Daily({Day(0), Day(1).Work(nan, 15.45f)});
  ASSERT_TRUE(f->AddEvent({At(D, 9), 0x09u}));
  ASSERT_TRUE(f->AddEvent({At(D, 9), 0x09u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({At(D, 14) + 27.0 / 1440.0, 0x02u}));
  ASSERT_TRUE(f->AddEvent({At(D + 1.0, 0) + 42.0 / 1440.0, 0x02u | EventRecord::kEndMark}));
  const std::string row = RowTimeOfD(f);
  f->ClearTotals();
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(row, "14.45");
  EXPECT_EQ(S(x.TrabLab), "14.450");
  EXPECT_EQ(S(x.T4Lab), "9.550");
}

// D above Qmax all day by the log, the counter running through it; the
// hours' records operate only 18:15-19:00. The clock set back at 19:00 to 18:00, the mains
// off from 18:15 of that second run to the day's end, no record written
// since. The hour lived twice keeps its first run's row (0.75 h, 0.25 h
// above Qmax) and a stop as long as the row's time not operating: the
// line keeps the rows' 0.75 h, as the day row does, and no more stops
// than the day leaves (T4 5.0 h, not 0.5 h operating and T4 5.25 h).
TEST(QX613Summary, ASetBackHourWithoutItsSecondRecordLeavesTheRowsTime) {
  Fixture<QX613Close> f;
  const float base = 1000.0f;
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, base)};
  for (int h = 0; h <= 18; ++h) {
    const float work = h == 18 ? 0.75f : 0.0f;
    hours.push_back(Rec(At(D, h))
                        .Pipes(100.0f + 0.5f * (h + 1), 50.0f + 0.25f * (h + 1))
                        .Temps(60.0f, 40.0f)
                        .Heat(10.0f)
                        .Work(work, base + float(h + 1))
                        .Errors(1.0f - work, 0.0f, 0.0f));
  }
  f.Hourly(hours);
  f.Daily({Rec(D - 1.0).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(base, 24.0f),
           Rec(D).Pipes(110.0f, 55.0f).Temps(60.0f, 40.0f).Heat(11.0f).Work(base + 19.0f, 19.0f).Errors(18.25f, 0.0f, 0.0f)});
  ASSERT_TRUE(f->AddEvent({D - 0.5, 0x11u}));
  ASSERT_TRUE(f->AddEvent({At(D, 18), 0x09u}));
  ASSERT_TRUE(f->AddEvent({At(D, 18), 0x09u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({At(D, 18) + 15.0 / 1440.0, 0x01u}));
  ASSERT_TRUE(f->AddEvent({D + 1.0 + 2.0 / 24.0, 0x01u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({D + 1.5, 0x11u | EventRecord::kEndMark}));
  const std::string row = RowTimeOfD(f);
  f->ClearTotals();
  const ReportTexts& x = HourlySummaryOfD(f);
  EXPECT_EQ(row, "0.75");
  EXPECT_EQ(S(x.ItTimeLab), "0.75,ч");
  EXPECT_EQ(S(x.TrabLab), "0.750");
  EXPECT_EQ(S(x.TmaxLab), "18.250");
  EXPECT_EQ(S(x.T4Lab), "5.000");
}

// The clock set back at 12:00 (a second run of 11:00, the correction
// logged); below Qmin from 11:20 of the first run, the counter running on
// through it; the mains off from 11:30 of the second run to 18:00. That
// run's record is never written, so no hour stamp repeats, yet the day
// lasted 25 h: its stops share the hour lived twice with the rows' 17.5 h.
// The summary operates those 17.5 h (the rows' and the day row's), not the
// 17 h that 24 h less the flow error and the stops would leave.
TEST(QX613Summary, AClockSetBackHourLostToTheMainsKeepsTheRowsTime) {
  const auto run = [](auto& f) {
    float counter = 1000.0f, pipe = 100.0f;
    std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(pipe, pipe / 2.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, counter)};
    const auto hour = [&](int h, float ran, float tmin) {
      counter += ran;
      pipe += ran;
      hours.push_back(Rec(At(D, h)).Pipes(pipe, pipe / 2.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(std::min(ran, 1.0f), counter).Errors(0.0f, tmin, 0.0f));
    };
    for (int h = 0; h <= 10; ++h) hour(h, 1.0f, 0.0f);
    hour(11, 1.0f, 2.0f / 3.0f);
    hour(18, 1.5f, 0.0f);
    for (int h = 19; h <= 23; ++h) hour(h, 1.0f, 0.0f);
    f.Hourly(hours);
    f.Daily({Rec(D - 1.0).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1000.0f, 24.0f),
             Rec(D).Pipes(pipe, pipe / 2.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(counter, counter - 1000.0f).Errors(0.0f, 2.0f / 3.0f, 0.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 11) + 20.0 / 1440.0, 0x12u}));
    ASSERT_TRUE(f->AddEvent({At(D, 11), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 11), 0x09u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 11) + 30.0 / 1440.0, 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D, 18), 0x01u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 18), 0x12u | EventRecord::kEndMark}));
    std::string row, marks;
    testsupport::DailyPass pass;
    pass.from = D;
    pass.to = D;
    pass.onDay = [&](TDateTime, const ReportTexts& x) {
      row = S(x.TimeLab);
      marks = S(x.ErrorMarks);
    };
    testsupport::RunDailyPass(*f.meter, pass);
    const ReportTexts& x = HourlySummaryOfD(f);
    EXPECT_EQ(S(x.ItTimeLab), "17.50,ч");
    EXPECT_EQ(row, "17.50");
    // The record's flow error keeps its room beside the rows, as the
    // summary's Tmin does: the day row marks it.
    EXPECT_EQ(marks, "<E");
    EXPECT_EQ(S(x.TrabLab), "17.500");
    EXPECT_EQ(S(x.TminLab), "0.500");
    EXPECT_EQ(S(x.T4Lab), "6.000");
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// No hourly record; every counter started again while the mains were off
// 00:38-07:24 of D, the clock set back at 14:00 (the correction logged),
// below dTmin until 00:38: the counter since the restart ran 17.6 h, the
// hour lived twice among them, which no hour shows. The row holds it to
// the stops as without a restart: 24 h less 6.77 h stopped and the 0.63 h
// below dTmin, 16.60 h, not 16.97 h.
TEST(QX613Days, ARestartOnASetBackDayIsHeldToTheStops) {
  const auto run = [](auto& f) {
    f.Daily({Rec(D - 1.0).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1000.0f, 24.0f),
             Rec(D).Pipes(40.0f, 30.0f).Temps(60.0f, 40.0f).Heat(1.0f).Work(17.6f, 17.6f).Errors(0.0f, 0.0f, 0.633f)});
    ASSERT_TRUE(f->AddEvent({D - 1.0 + 10.0 / 24.0, 0x16u}));
    ASSERT_TRUE(f->AddEvent({At(D, 0) + 38.0 / 1440.0, 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D, 7) + 24.0 / 1440.0, 0x01u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 13), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 13), 0x09u | EventRecord::kEndMark}));
    EXPECT_EQ(RowTimeOfD(f), "16.60");
  };
  Fixture<QX613Open> open;
  run(open);
  Fixture<QX613Close> close;
  run(close);
}

// D's daily record without the day before's, its own day time 13 h: the
// rows' 12 h (00:00-12:00) and a second run of 09:00 (the clock set back
// at 10:00) that the hourly counter does not show, so the hours find
// nothing beyond their rows.
// Below Qmin from 12:00 by the log, the counter stopped; a 3 min stop at
// 20:00 inside it, which the flow errors leave. The day row cuts the own
// time to what the flow errors and the stop leave, the rows' 12 h; the
// summary's line takes it as the row does, the stop among the hours not
// operating, not inside the second run (12.05 h operating, T4 0).
TEST(QX613Summary, AClockSetBackDayOfItsOwnTimeKeepsItsStopsBesideTheRow) {
  Fixture<QX613Close> f;
  float counter = 1000.0f;
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, counter)};
  const auto hour = [&](int h, float work, float tmin) {
    counter += work;
    hours.push_back(Rec(At(D, h)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(work, counter).Errors(0.0f, tmin, 0.0f));
  };
  for (int h = 0; h <= 9; ++h) hour(h, 1.0f, 0.0f);
  hour(9, 0.0f, 0.0f);
  for (int h = 10; h <= 11; ++h) hour(h, 1.0f, 0.0f);
  for (int h = 12; h <= 23; ++h) hour(h, 0.0f, 1.0f);
  f.Hourly(hours);
  f.Daily({Rec(D).Pipes(200.0f, 100.0f).Temps(60.0f, 40.0f).Heat(20.0f).Work(counter + 1.0f, 13.0f).Errors(0.0f, 12.0f, 0.0f)});
  ASSERT_TRUE(f->AddEvent({At(D, 9), 0x09u}));
  ASSERT_TRUE(f->AddEvent({At(D, 9), 0x09u | EventRecord::kEndMark}));
  ASSERT_TRUE(f->AddEvent({D + 12.0 / 24.0, 0x0Au}));
  ASSERT_TRUE(f->AddEvent({D + 20.0 / 24.0, 0x02u}));
  ASSERT_TRUE(f->AddEvent({D + (20.0 + 0.05) / 24.0, 0x02u | EventRecord::kEndMark}));
  const std::string row = RowTimeOfD(f);
  f->ClearTotals();
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(row, "12.00");
  EXPECT_EQ(S(x.TrabLab), "12.000");
  EXPECT_EQ(S(x.TminLab), "11.950");
  EXPECT_EQ(S(x.T4Lab), "0.050");
}

// D's counters start again within it, and no hour of D has its record:
// after the reset the day summary's amounts are its hours' sums, of which
// there are none ("0", not known; not 0.0 of nothing), its volumes and
// their balance too. With the hours there, their sums.
TEST(QX613Summary, AResetDayOfNoHoursHasNoAmounts) {
  for (const bool hours : {false, true}) {
    SCOPED_TRACE(hours ? "the day's hours" : "no hour");
    Fixture<QX613Close> f;
    if (hours) f.Hourly(HoursOfD());
    // D's readings since the restart: below the day before's.
    f.Daily({Day(0), Rec(D).Pipes(6.0f, 3.0f).Temps(60.0f, 40.0f).Heat(0.5f).Work(12.0f, 20.0f).M3(1.0f)});
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    const ReportTexts& x = f->ReportTextBlock;
    // The hours: 0.5 t and 0.25 t an hour at 60 °C and 40 °C, no heat.
    EXPECT_EQ(S(x.DSQLab), hours ? "0.00" : "0");
    EXPECT_EQ(S(x.DSM1Lab), hours ? "12.0" : "0");
    EXPECT_EQ(S(x.DSM2Lab), hours ? "6.0" : "0");
    EXPECT_EQ(S(x.DSV1Lab), hours ? "12.2" : "0");
    EXPECT_EQ(S(x.DSV2Lab), hours ? "6.0" : "0");
    EXPECT_EQ(S(x.S2V1minusV2Lab), hours ? "6.2" : "0");
  }
}

// A day without hours whose M1 reading went back 1 t: its volume cannot be
// determined ("0"), not a negative one from the mass's difference.
TEST(QX613Summary, AMassReadingGoneBackGivesNoVolume) {
  Fixture<QX613Close> f;
  f.Daily({Day(0).Pipes(7732.0f, 50.0f), Day(1).Pipes(7731.0f, 56.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.DSV1Lab), "0");
  EXPECT_EQ(S(x.DSV2Lab), S(platform::FixedText(6.0 * 1000.0 * WaterSpecificVolume(500000.0, 50.0), 10, 1)));
}

TEST(QX613Summary, ACounterResetOrANaNReading) {
  const float nan = std::nanf("");
  struct Case {
    const char* name;
    bool dayMode;  // the day summary of D + 1, else the period D .. D + 1
    float counters[3];  // at the end of D − 1, D, D + 1
    std::vector<std::pair<std::string, std::string>> texts;
  };
  const Case cases[] = {
      {"a period across a reset", false, {1000.0f, 1020.0f, 5.0f},
       {{"S2TnarLab", "5.000"}, {"DSTnarLab", "25.00"}, {"DSTerrLab", "23.000"},
        {"TrabLab", "25.000"}}},
      {"a day across a reset", true, {1000.0f, 1020.0f, 5.0f},
       {{"DSTnarLab", "1170.000 = 19.500 час."}, {"DSTerrLab", "270.000 = 4.500 час."}}},
      {"a NaN reading at the period's end", false, {1000.0f, 1020.0f, nan},
       {{"S1TnarLab", "1000.000"}, {"S2TnarLab", "----"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "----"}, {"TrabLab", "40.000"}}},
      {"a NaN reading at the day's start", true, {1000.0f, nan, 1040.0f},
       {{"S1TnarLab", "----"}, {"S2TnarLab", "1040.000"}, {"DSTnarLab", "----"},
        {"DSTerrLab", "----"}, {"TrabLab", "20.000"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Close> f;
    f.Daily({Day(0).Work(c.counters[0], 20.0f), Day(1).Work(c.counters[1], 20.0f),
             Day(2).Work(c.counters[2], 20.0f)});
    f->CaptionForm = 0;
    if (c.dayMode) {
      f->DayRow.OperatingHours = 19.5f;  // as the day's hourly statistics left it
      f->BuildWorkTimeSummary(true, D + 1.0, D + 1.0);
    } else {
      testsupport::RunDailyPass(*f.meter, {D, D + 1.0, 0, {}, {}, {}, {}});
    }
    ReportTexts x = f->ReportTextBlock;
    for (const auto& [name, text] : c.texts) {
      const QString* field = x.Find(QString::fromStdString(name));
      ASSERT_NE(field, nullptr) << name;
      EXPECT_EQ(S(*field), text) << name;
    }
    EXPECT_FALSE(std::isnan(f->PeriodWorkHours));
    for (const std::string& text : f.Texts())
      EXPECT_EQ(text.find("NAN"), std::string::npos) << text;
  }
}

// After a reset of the counter the idle hours' heat takes the operating
// hours the summary shows (the rows' 25 h, the reset day the counter's 5 h
// since the reset), not the counter's own difference: 2 Gcal over 25 h,
// 23 h idle.
TEST(QX613Summary, AfterACounterResetTheIdleHeatTakesTheRowsHours) {
  Fixture<QX613Close> f;
  f.Daily({Day(0).Work(1000.0f, 20.0f), Day(1).Work(1020.0f, 20.0f), Day(2).Work(5.0f, 20.0f)});
  f->RegionCode = 'M';
  testsupport::RunDailyPass(*f.meter, {D, D + 1.0, 0, {}, {}, {}, {}});
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.DSTnarLab), "25.00");
  EXPECT_FLOAT_EQ(f->PeriodWorkHours, 25.0f);
  EXPECT_EQ(S(x.QerrLab), "1.84");
}

TEST(QX613Summary, WithoutTheStartRecordDifferencesAreMissingButTimesStay) {
  Fixture<QX613Close> f;
  f.Daily({Day(1), Day(2)});
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  testsupport::RunDailyPass(*f.meter, pass);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.S1QLab), "----");
  EXPECT_EQ(S(x.DSQLab), "----");
  EXPECT_EQ(f->PeriodHeatGcal, 0.0f);
  EXPECT_EQ(S(x.TrabLab), "40.000");  // the first record's own hours and one increment
  EXPECT_EQ(S(x.QtcLab), "-");
  bool named = false;
  for (const Posted& p : f.posted)
    named |= p.stage == 2 && p.text == QStringLiteral("Отсутствуют данные суточной статистики на 28-Февраль-2021 00:00:00");
  EXPECT_TRUE(named);
}

// The period's start record (D−1's) lost its readings (all 0 between two
// that read on): the period's amounts are its rows' sums where every row
// printed its figure (D's of its 24 hours: 12 t, no heat; D+1's of the
// readings: 10 t, 1 Gcal), else not known ("0").
TEST(QX613Summary, AStartRecordOfNoReadingLeavesThePeriodToItsRows) {
  for (const bool hours : {true, false}) {
    SCOPED_TRACE(hours ? "D's hours" : "no hour");
    Fixture<QX613Close> f;
    if (hours) f.Hourly(HoursOfD());
    f.Daily({Day(-1), Rec(D - 1.0), Day(1), Day(2)});
    testsupport::DailyPass pass;
    pass.from = D;
    pass.to = D + 1.0;
    testsupport::RunDailyPass(*f.meter, pass);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.DSQLab), hours ? "1.00" : "0");
    EXPECT_EQ(S(x.DSM1Lab), hours ? "22.0" : "0");
  }
}

TEST(QX613Summary, AHeatResetGivesTheFootersHeatToTextsAndConsumption) {
  Fixture<QX613Close> f;
  Rec d2 = Day(2);
  d2.Heat(0.5f);  // reset during the second day
  f.Daily({Day(0), Day(1), d2});
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  testsupport::RunDailyPass(*f.meter, pass);
  const ReportTexts& x = f->ReportTextBlock;
  // 1 Gcal on the first day, the reading 0.5 on the second.
  EXPECT_EQ(S(x.ItQLab), "1.50");
  EXPECT_EQ(S(x.DSQLab), "1.50");
  EXPECT_FLOAT_EQ(f->PeriodHeatGcal, 1.5f);
  EXPECT_EQ(S(x.QtcLab), "1.50");
}

// A one-channel meter (scheme code 0x68) with the third pipe in the leakage:
// after a reset of its counter the footer's sum stands in for the readings'
// difference, in the text and in the mass the leakage heat takes.
TEST(QX613Summary, TheThirdPipesMassOfThePeriodIntoTheLeakage) {
  struct Case {
    const char* name;
    float m3[4];  // the counter at the end of D − 1 .. D + 2
  };
  const Case cases[] = {
      {"rising", {5000.0f, 5010.0f, 5012.0f, 5017.0f}},
      {"reset during the second day", {5000.0f, 5010.0f, 2.0f, 7.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Close> f(0x68);
    f->HasChannel3 = 1;
    f->SetDn3(20);
    f->Qmax3 = 2.0f;  // 72 h of it stay far below the counter's limit
    f->OtopSezon = true;
    f->TholWater = 10.0f;
    f.Daily({Day(0).M3(c.m3[0]), Day(1).M3(c.m3[1]), Day(2).M3(c.m3[2]), Day(3).M3(c.m3[3])});
    testsupport::RunDailyPass(*f.meter, {D, D + 2.0, 7, {}, {}, {}, {}});
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.ItM3Lab), "17.0");
    EXPECT_EQ(S(x.DSM3Lab), "17.0");
    EXPECT_FLOAT_EQ(f->PeriodM3, 17.0f);
    // 17 t at the return temperature 50 °C over 10 °C.
    EXPECT_EQ(S(x.QutLab), "0.68");
  }
}

// A day whose volume is not known ("0" in its row) leaves the period
// without a volume of its rows ("----", no sum taken): their sum would
// stand beside the readings' mass of every day (one day's 10 m³ beside
// 20 t).
TEST(QX613Summary, APeriodWithADayOfNoVolumeHasNoVolumeOfItsRows) {
  Fixture<QX613Close> f;
  f.Daily({Day(0), Day(1).Temps(250.0f, 50.0f), Day(2)});  // D: t1 rejected, no V1
  const std::vector<std::string> v1 = RowsV1(f, D + 1.0);
  ASSERT_EQ(v1.size(), 2u);
  EXPECT_EQ(v1[0], "0");
  EXPECT_NE(v1[1], "0");
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.DSM1Lab), "20.0");
  EXPECT_EQ(S(x.DSV1Lab), "----");
  EXPECT_EQ(S(x.S2V1minusV2Lab), "----");
  // The return pipe's volume is known every day: its rows' sum.
  EXPECT_EQ(S(x.DSV2Lab), S(x.ItV2Lab));
  EXPECT_NE(S(x.DSV2Lab), "0");
}

// A temperature a record holds as exactly 0 °C is none ("0", as a rejected
// one, without a message): no heat above the cold water is taken of it,
// never one below 0 (water at 0 °C over 15 °C, 0.5 t: -0.0075 Gcal an
// hour), nor its volume; the day's t1 is that of its other hours, or, with
// none, not known.
TEST(QX613DayRow, ATemperatureOfZeroIsNone) {
  struct Case {
    const char* name;
    int zeroFrom, zeroTo;  // hours of D whose t1 reads 0 °C
    bool hours;
    float recordT1;
    const char* dayT1;
    const char* dayQ1;
  };
  const Case cases[] = {
      {"four hours of 0 °C", 8, 12, true, 70.0f, "60.0", "0.540"},  // 12 t at 60 °C over 15 °C
      {"a day of 0 °C hours and record", 0, 24, true, 0.0f, "0", "0"},
      {"the record's 0 °C, no hours", 0, 0, false, 0.0f, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Open> f(0x06);
    std::vector<Rec> hours = HoursOfD();
    for (int h = c.zeroFrom; h < c.zeroTo; ++h) hours[std::size_t(h + 1)].Temps(0.0f, 40.0f);
    if (c.hours) f.Hourly(hours);
    f.Daily({Day(0), Day(1).Temps(c.recordT1, 50.0f)});
    const ReportTexts row = RowOfD(f);
    EXPECT_EQ(S(row.T1Lab), c.dayT1);
    EXPECT_EQ(S(row.Q1Lab), c.dayQ1);
    EXPECT_EQ(S(f->ReportTextBlock.ItQ1Lab).front(), '0');
    if (!c.hours) continue;
    const ReportTexts& summary = HourlySummaryOfD(f);
    EXPECT_NE(S(summary.ItQ1Lab).front(), '-');
    EXPECT_NE(S(summary.DSQ1Lab).front(), '-');
    for (int h = 0; h < 24; ++h) {
      f->FormatHourRow(h);
      const ReportTexts& x = f->ReportTextBlock;
      const bool zero = h >= c.zeroFrom && h < c.zeroTo;
      EXPECT_EQ(S(x.T1Lab), zero ? "0" : "60.0") << h;
      EXPECT_EQ(S(x.Q1Lab), zero ? "0" : "0.023") << h;  // 0.5 t at 60 °C over 15 °C
      EXPECT_EQ(S(x.V1Lab) == "0", zero) << h;
    }
  }
}

// An open system's volume form over a period from the archive's first day:
// that day has no record before its own, so without its hours its row has
// no volumes ("0") and the period's are no sum ("----", as its masses
// without a start reading), never "0" beside the rows' sum; with its hours,
// or with a record before it, the period's volumes are the rows' sum.
TEST(QX613Summary, APeriodFromTheArchivesFirstDayHasTheRowsVolumesOrNone) {
  struct Case {
    const char* name;
    bool recordBefore, hoursOfTheFirstDay;
    bool volumesTaken;
  };
  const Case cases[] = {
      {"the first day without its hours", false, false, false},
      {"the first day with its hours", false, true, true},
      {"a record before the period", true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Open> f(0x46);
    f->VolumeCaptions = true;
    f->ReportVolumeColumns = true;
    std::vector<Rec> days{Day(1), Day(2), Day(3)};
    if (c.recordBefore) days.insert(days.begin(), Day(0));
    f.Daily(days);
    if (c.hoursOfTheFirstDay) f.Hourly(HoursOfD());
    const std::vector<std::string> v1 = RowsV1(f, D + 2.0);
    ASSERT_EQ(v1.size(), 3u);
    EXPECT_EQ(v1[0] == "0", !c.volumesTaken);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_NE(S(x.ItV1Lab), "0");
    if (c.volumesTaken) {
      EXPECT_EQ(S(x.DSV1Lab), S(x.ItV1Lab));
      EXPECT_EQ(S(x.DSV2Lab), S(x.ItV2Lab));
      // Of the unrounded sums.
      EXPECT_NEAR(std::stof(S(x.S2V1minusV2Lab)), std::stof(S(x.ItV1Lab)) - std::stof(S(x.ItV2Lab)), 0.1001);
    } else {
      EXPECT_EQ(S(x.DSV1Lab), "----");
      EXPECT_EQ(S(x.DSV2Lab), "----");
      EXPECT_EQ(S(x.S2V1minusV2Lab), "----");
    }
  }
}

// 24 hourly records of NaN readings give the day no consumption: its day
// summary's volume is its readings' mass (10 t) at its record's t1, as its
// row's, not the hours' 0.0.
TEST(QX613Summary, ADayOfNaNHoursHasTheVolumeOfItsReadings) {
  Fixture<QX613Close> f;
  const float nan = std::nanf("");
  std::vector<Rec> hours{Rec(At(D - 1.0, 23)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Work(1.0f, 1000.0f)};
  for (int h = 0; h < 24; ++h)
    hours.push_back(Rec(At(D, h)).Pipes(nan, nan).Temps(nan, nan).Heat(nan).Work(nan, nan));
  f.Hourly(hours);
  f.Daily({Day(0), Day(1)});
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.DSM1Lab), "10.0");
  EXPECT_EQ(S(x.DSV1Lab), S(platform::FixedText(10.0 * 1000.0 * WaterSpecificVolume(900000.0, 70.0), 10, 1)));
}

// A day without the day before's record whose hours cover six of its 24:
// after an earlier record its row spans the gap by the readings, so the day
// summary, without its start reading, has no volume of the day ("----", as
// its masses), not the six hours' 3 m³; as the store's first record its row
// is its hours', and so is the summary's volume.
TEST(QX613Summary, ADayAfterAGapHasTheVolumesItsRowHas) {
  struct Case {
    const char* name;
    bool earlierRecord;
  };
  const Case cases[] = {{"after an earlier record", true}, {"the store's first record", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture<QX613Close> f;
    std::vector<Rec> hours = HoursOfD();
    hours.erase(hours.begin() + 7, hours.end());  // the hour before and hours 00..05
    f.Hourly(hours);
    std::vector<Rec> days;
    if (c.earlierRecord) days.push_back(Rec(D - 2.0).Pipes(80.0f, 40.0f).Temps(70.0f, 50.0f).Heat(8.0f).Work(960.0f, 20.0f));
    days.push_back(Day(1));
    f.Daily(days);
    std::string rowV1;
    testsupport::DailyPass pass;
    pass.from = D;
    pass.to = D;
    pass.onDay = [&](TDateTime, const ReportTexts& x) { rowV1 = S(x.V1Lab); };
    testsupport::RunDailyPass(*f.meter, pass);
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    const ReportTexts& x = f->ReportTextBlock;
    EXPECT_EQ(S(x.DSM1Lab), "----");
    if (c.earlierRecord) {
      EXPECT_EQ(S(x.DSV1Lab), "----");
      EXPECT_EQ(S(x.DSV2Lab), "----");
    } else {
      // The row's two digits and the summary's one, of the same sum.
      EXPECT_NEAR(std::stof(S(x.DSV1Lab)), std::stof(rowV1), 0.055);
      EXPECT_GT(std::stof(rowV1), 2.5f);
    }
  }
}

// The store's first daily record, whose day its hours stand in for: one
// hour's third-pipe reading went back, so the row has no M3 ("0"), and
// the footer has none either, not the 47 t the other hours add up to.
TEST(QX613Totals, AThirdPipeTheRowDoesNotKnowIsNoneOfTheSums) {
  Fixture<QX613Close> f;
  f->HasChannel3 = 1;
  std::vector<Rec> hours = HoursOfD();
  for (std::size_t k = 0; k < hours.size(); ++k) hours[k].M3(k == 5 ? 10.0f : 50.0f + 0.25f * float(k));
  f.Hourly(hours);
  f.Daily({Day(1)});
  std::string rowM3;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { rowM3 = S(x.M3Lab); };
  std::string footerM3;
  pass.onFooter = [&](const ReportTexts& x) { footerM3 = S(x.ItM3Lab); };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(rowM3, "0");
  EXPECT_EQ(footerM3, "0.0");
}

// The store's first daily record, its t1 rejected, whose day its hours
// (one missing) stand in for: the row shows no volume of the supply pipe
// ("0"), and the footer adds none of it, only the next day's.
TEST(QX613Totals, AVolumeTheRowDoesNotKnowIsNoneOfTheSums) {
  Fixture<QX613Open> f;
  std::vector<Rec> hours = HoursOfD();
  hours.erase(hours.begin() + 10);
  f.Hourly(hours);
  f.Daily({Day(1).Temps(250.0f, 50.0f), Day(2)});
  std::vector<std::string> v1, plusDV;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    v1.push_back(S(x.V1Lab));
    plusDV.push_back(S(x.PlusDVLab));
  };
  std::string footerV1, footerPlusDV;
  pass.onFooter = [&](const ReportTexts& x) {
    footerV1 = S(x.ItV1Lab);
    footerPlusDV = S(x.ItPlusDVLab);
  };
  testsupport::RunDailyPass(*f.meter, pass);
  ASSERT_EQ(v1.size(), 2u);
  EXPECT_EQ(v1[0], "0");
  EXPECT_EQ(plusDV[0], "0");
  // The row's two digits and the footer's one, of the same day's figure.
  EXPECT_NEAR(std::stof(footerV1), std::stof(v1[1]), 0.055);
  EXPECT_NEAR(std::stof(footerPlusDV), std::stof(plusDV[1]), 0.055);
}

// A block of one day shows that day's temperatures: t2 30.35 °C over 18 t,
// whose float mass-weighted mean falls a unit in the last place short of
// the half, is 30.4 in the row, in its "Итого" and in the footer.
TEST(QX613Totals, ABlockOfOneDayShowsItsTemperatures) {
  Fixture<QX613Open> f;
  f.Daily({Rec(D - 1.0).Pipes(100.0f, 50.0f).Temps(70.0f, 50.0f).Work(1000.0f, 24.0f),
           Rec(D).Pipes(118.0f, 67.0f).Temps(70.0f, 30.35f).Work(1024.0f, 24.0f),
           Rec(D + 1.0).Pipes(136.0f, 84.0f).Temps(70.0f, 30.35f).Work(1048.0f, 24.0f)});
  std::vector<std::string> rows, totals;
  std::string footer;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  pass.blockDays = 1;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { rows.push_back(S(x.T2Lab)); };
  pass.onTotals = [&](const ReportTexts& x) { totals.push_back(S(x.T2Lab)); };
  pass.onFooter = [&](const ReportTexts& x) { footer = S(x.ItT2Lab); };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(rows, (std::vector<std::string>{"30.4", "30.4"}));
  EXPECT_EQ(totals, rows);
  EXPECT_EQ(footer, "30.4");
}

// The third channel on: a 20 mm pipe of 2 m3/h.
template <class Fx>
void WithThirdPipe(Fx& f) {
  f->HasChannel3 = 1;
  f->SetDn3(20);
  f->Qmax3 = 2.0f;
}

// Whether the statement told the third pipe's restart.
template <class Fx>
bool ThirdPipeRestartTold(const Fx& f) {
  return std::any_of(f.posted.begin(), f.posted.end(), [](const Posted& p) {
    return p.text.contains(QStringLiteral("сброс")) && p.text.contains(QStringLiteral("третьего"));
  });
}

// The third pipe's counter starts again in hour 10 and ends the day at
// 3.75 t, above the day before's 3.5 t: its readings alone tell no
// restart. The day summary takes the hours' 6 t, and says why.
TEST(QX613Summary, AThirdPipeRestartItsReadingsHideIsTold) {
  Fixture<QX613Close> f;
  WithThirdPipe(f);
  std::vector<Rec> hours = HoursOfD();
  float m3 = 3.5f;
  for (std::size_t k = 0; k < hours.size(); ++k) {
    if (k > 0) m3 = k == 10 ? 0.25f : m3 + 0.25f;
    hours[k].M3(m3);
  }
  f.Hourly(hours);
  f.Daily({Day(0).M3(3.5f), Day(1).M3(m3)});
  ASSERT_FLOAT_EQ(m3, 3.75f);
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f.posted.clear();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.DSM3Lab), "6.0");
  EXPECT_TRUE(ThirdPipeRestartTold(f));
}

// A day without hourly records whose masses and heat read their restart
// (falling far from their limits), the third pipe's reading falling from
// 2 t short of its limit to 4 t: it restarted with them, 4 t since then as
// the masses' figures are, not a roll-over of 6 t; the row and the day
// summary say so, the summary without a figure ("0": no hour summed the
// day), not the roll-over's 6.0.
TEST(QX613Summary, AThirdPipeFallingWithTheMassesAndTheHeatRestartedWithThem) {
  Fixture<QX613Close> f;
  WithThirdPipe(f);
  const float limit = f->Volume3Limit;
  f.Daily({Day(0).M3(limit - 2.0f),
           Rec(D).Pipes(8.0f, 4.0f).Temps(70.0f, 50.0f).Heat(0.4f).Work(16.0f, 16.0f).Pressures(0.6f, 0.4f, 2.4f)
               .M3(4.0f)});
  f->ReportInProgress = true;
  EXPECT_EQ(S(RowOfD(f).M3Lab), "4.00");
  EXPECT_TRUE(ThirdPipeRestartTold(f));
  f.posted.clear();
  f->BuildHourStatistics(D);
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.DSM3Lab), "0");
  EXPECT_TRUE(ThirdPipeRestartTold(f));
}

// An open system's day past the hourly archive's end (from 14:00), whose
// counters and third pipe started again after it: the third pipe's
// readings fell from 0.6 t to 0.5 t, and the day summary, which takes the
// hours' 3.5 t, says why, as the day row does.
TEST(QX613Summary, AnOpenSystemsThirdPipeFallenAtItsRestartIsTold) {
  Fixture<QX613Open> f;
  WithThirdPipe(f);
  std::vector<Rec> hours = HoursOfD();
  hours.erase(hours.begin() + 15, hours.end());
  for (std::size_t k = 0; k < hours.size(); ++k) hours[k].M3(0.6f + 0.25f * float(k));
  f.Hourly(hours);
  f.Daily({Day(0).M3(0.6f), Day(1).M3(0.5f).Work(2.0f, 24.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f.posted.clear();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.DSM3Lab), "3.5");
  EXPECT_TRUE(ThirdPipeRestartTold(f));
}

// The hourly archive starts at 04:00. The third pipe passes its limit in
// hour 6, leaving 0.05 t, and starts again with the operating-time counter
// in hour 7, its reading rising to 0.25 t: the hours find the counter's
// restart only, and hour 7 takes the 0.25 t since it, not the readings'
// 0.2 t. The day readings fall by what passes for a roll-over of 5.95 t,
// whose amount spans the restart: the day summary takes the hours' 4.75 t.
TEST(QX613Summary, AThirdPipeFallingWithTheCountersRestartIsNoRollOver) {
  Fixture<QX613Close> f;
  WithThirdPipe(f);
  const float limit = f->Volume3Limit;
  const auto wrapped = [&](float v) { return v >= limit ? v - limit : v; };
  std::vector<Rec> hours = HoursOfD();
  for (std::size_t k = 0; k < hours.size(); ++k) {
    const bool restarted = k >= 7;
    hours[k].M3(restarted ? 0.25f * float(k - 6) : wrapped(limit - 1.45f + 0.25f * float(k)));
    hours[k].Work(1.0f, restarted ? float(k - 6) : 1000.0f + float(k));
  }
  hours.erase(hours.begin(), hours.begin() + 5);
  f.Hourly(hours);
  f.Daily({Day(0).M3(limit - 1.45f), Day(1).M3(4.5f).Work(18.0f, 24.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  ASSERT_EQ(S(f->ReportTextBlock.ItM3Lab), "4.8");
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.DSM3Lab), "4.8");
}

// The third pipe, 3 t short of its limit, falls to 0.25 t in hour 8, in
// which the operating-time counter starts again: it started with it (the
// meter restarts its integrators together), 0.25 t of the hour, not the
// 1.5 t its fall would pass for as a roll-over spanning the restart. The
// day's 24 hours then count 6 t, 0.25 t each.
TEST(QX613Summary, AThirdPipeFallingInTheCountersRestartHourStartedWithIt) {
  Fixture<QX613Close> f;
  WithThirdPipe(f);
  const float limit = f->Volume3Limit;
  std::vector<Rec> hours = HoursOfD();
  for (std::size_t k = 0; k < hours.size(); ++k) {
    const bool restarted = k >= 8;
    hours[k].M3(restarted ? 0.25f * float(k - 7) : limit - 3.0f + 0.25f * float(k));
    hours[k].Work(1.0f, restarted ? float(k - 7) : 1000.0f + float(k));
  }
  f.Hourly(hours);
  f.Daily({Day(0).M3(limit - 3.0f), Day(1).M3(4.25f).Work(17.0f, 24.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  EXPECT_EQ(S(f->ReportTextBlock.ItM3Lab), "6.0");
}

// All 24 hours of D, the M2 reading going back 1 t in hour 10: the hours
// leave that hour out (5.75 t), the readings keep it (55 - 50 = 5.0 t).
// The day summary's return volume is its mass's, at the hours' t2 of
// 40 °C, not the hours' volume beside it.
TEST(QX613Summary, AReturnMassGoneBackInAnHourHasTheVolumeOfItsReadings) {
  Fixture<QX613Close> f;
  std::vector<Rec> hours = HoursOfD();
  for (std::size_t k = 11; k < hours.size(); ++k) hours[k].r.Pipe2 -= 1.0f;
  f.Hourly(hours);
  f.Daily({Day(0), Day(1).Pipes(112.0f, 55.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  const ReportTexts& x = f->ReportTextBlock;
  EXPECT_EQ(S(x.DSM2Lab), "5.0");
  EXPECT_EQ(S(x.DSV2Lab), S(platform::FixedText(5.0 * 1000.0 * WaterSpecificVolume(500000.0, 40.0), 10, 1)));
  EXPECT_EQ(S(x.DSV1Lab), S(platform::FixedText(12.0 * 1000.0 * WaterSpecificVolume(900000.0, 60.0), 10, 1)));
}

// All 24 hours have their record, but the first has none before it: the
// day's masses are its readings' (10 t), at the hours' t1 of 60 °C, as the
// row takes it, not at the record's 80 °C, whose mean kept hour 5's
// rejected 250 °C. The day summary's volume is the row's.
TEST(QX613Summary, ADayOfAllItsRecordsHasTheRowsVolume) {
  Fixture<QX613Close> f;
  std::vector<Rec> hours = HoursOfD(5);
  hours.erase(hours.begin());  // no hour before the first
  f.Hourly(hours);
  f.Daily({Day(0).Temps(80.0f, 40.0f), Day(1).Temps(80.0f, 40.0f)});
  std::string rowV1;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) { rowV1 = S(x.V1Lab); };
  testsupport::RunDailyPass(*f.meter, pass);
  ASSERT_EQ(rowV1, S(platform::FixedText(10.0 * 1000.0 * WaterSpecificVolume(900000.0, 60.0), 10, 2)));
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.DSV1Lab), S(platform::FixedText(10.0 * 1000.0 * WaterSpecificVolume(900000.0, 60.0), 10, 1)));
}

// The operating-time counter stands at 99917.5 h before the period and
// starts again on its first day (16 h since then), 88 h at its end: the
// ends' readings read as a roll-over (170.5 h, cut to the 96 h), but the
// day rows found the restart, and the summary's time is theirs, 88 h.
TEST(QX613Summary, ACounterRestartTheRowsFoundIsNoRollOver) {
  Fixture<QX613Close> f;
  std::vector<Rec> days;
  const float counters[] = {99917.5f, 16.0f, 40.0f, 64.0f, 88.0f};
  for (int i = 0; i < 5; ++i) days.push_back(Day(i).Work(counters[i], 24.0f));
  f.Daily(days);
  std::string rows;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 3.0;
  pass.onFooter = [&](const ReportTexts& x) { rows = S(x.ItTimeLab); };
  testsupport::RunDailyPass(*f.meter, pass);
  ASSERT_NEAR(std::stof(rows), 88.0f, 0.01f);
  EXPECT_NEAR(std::stof(S(f->ReportTextBlock.DSTnarLab)), 88.0f, 0.01f);
  EXPECT_NEAR(f->PeriodWorkHours, 88.0f, 0.01f);
}

// D has no hourly record; its operating-time counter reads 2 h, the day
// before's 99978.5 h: a roll-over would give D 23.49 h (of the limit
// 99999.99). With the mains off
// 7 h of D that cannot be, the counter started again: the row takes its
// 2 h since then, the day summary the 17 h the log's hours leave, and no
// hour runs while the mains was off. The meter restarts its integrators
// together: M1 too is its 4 t since then, not a roll-over's 44 t. Off 15
// minutes only, the roll-overs stand. A roll-over of 18 h, an hour beyond
// the stops, stands where the log holds a clock correction that day (the
// clock set back an hour: the row keeps to the 17 h), not without one.
TEST(QX613DayRow, ACounterRollOverPastTheMainsStopsIsARestart) {
  struct Case {
    const char* label;
    int offTo, offToMinute;
    const char *row, *m1, *trab;
    float hour5;  // the operating part of the hour 05-06
    float start = 99978.5f;  // the day before's counter reading
    bool clockCorrected = false;  // the log's clock correction at 12:00 of D
  };
  const Case cases[] = {
      {"the mains off 7 h", 10, 0, "2.00", "4.00", "17.000", 0.0f},
      {"the mains off 15 minutes", 3, 15, "23.49", "44.00", "23.492", 0.99f},
      {"a roll-over of 18 h beside a clock correction", 10, 0, "17.00", "44.00", "17.000", 0.0f, 99983.99f, true},
      {"a roll-over of 18 h without one", 10, 0, "2.00", "4.00", "17.000", 0.0f, 99983.99f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    const float limit = f->VolumeLimit;
    f.Daily({Day(0).Work(c.start, 24.0f).Pipes(limit - 40.0f, 50.0f), Day(1).Work(2.0f, 17.0f).Pipes(4.0f, 56.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 3), 0x01u}));
    const TDateTime on = D + (c.offTo * 3600 + c.offToMinute * 60) / platform::kSecondsPerDay;
    ASSERT_TRUE(f->AddEvent({on, 0x01u | EventRecord::kEndMark}));
    if (c.clockCorrected) {
      ASSERT_TRUE(f->AddEvent({At(D, 12), 0x09u}));
      ASSERT_TRUE(f->AddEvent({At(D, 12), 0x09u | EventRecord::kEndMark}));
    }
    std::string row, m1;
    testsupport::DailyPass pass;
    pass.from = D;
    pass.to = D;
    pass.onDay = [&](TDateTime, const ReportTexts& x) {
      row = S(x.TimeLab);
      m1 = S(x.M1Lab);
    };
    testsupport::RunDailyPass(*f.meter, pass);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(m1, c.m1);
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    EXPECT_NEAR(1.0f - f->HourInfo[5].ErrorSeconds / 3600.0f, c.hour5, 0.01f);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    EXPECT_EQ(S(f->ReportTextBlock.TrabLab), c.trab);
  }
}

// D has no hourly record and its mains off 03:00-10:00; its counter ran
// 18 h, an hour more than the 17 h the mains left it (its clock set back an
// hour, which no hour shows): the row keeps to the 17 h, and no hour runs
// while the mains was off. A counter within what the mains left keeps its
// own time, shared over the hours the mains left.
TEST(QX613DayRow, ACounterBeyondTheMainsStopsKeepsToThem) {
  struct Case {
    const char* label;
    float counter;  // D's reading, the day before's 1000 h
    const char *row, *trab;
    float hour5, hour12;  // the operating part of the hours 04-05 and 11-12
  };
  const Case cases[] = {
      {"the counter 18 h", 1018.0f, "17.00", "17.000", 0.0f, 1.0f},
      {"the counter 16.5 h", 1016.5f, "16.50", "16.500", 0.0f, 16.5f / 17.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Open> f;
    f.Daily({Day(0).Work(1000.0f, 24.0f), Day(1).Work(c.counter, 24.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 3), 0x01u}));
    ASSERT_TRUE(f->AddEvent({At(D, 10), 0x01u | EventRecord::kEndMark}));
    const std::string row = RowTimeOfD(f);
    EXPECT_EQ(row, c.row);
    f->ReportInProgress = true;
    f->BuildHourStatistics(D);
    EXPECT_NEAR(1.0f - f->HourInfo[4].ErrorSeconds / 3600.0f, c.hour5, 0.01f);
    EXPECT_NEAR(1.0f - f->HourInfo[11].ErrorSeconds / 3600.0f, c.hour12, 0.01f);
    f->FormatHourSummary();
    f->BuildDayWorkTimeSummary(D);
    EXPECT_EQ(S(f->ReportTextBlock.TrabLab), c.trab);
  }
}

// The daily record keeps each flow-error kind's own time: above Qmax
// 10:00-11:00 and below Qmin 10:30-11:30 are 1.0 h each there, 1.5 h of
// flow errors to the log. D has no hourly record, its counter ran 24 h:
// the row and the hourly summary count the half hour they share once.
TEST(QX613DayRow, FlowErrorKindsTheLogOverlapsCountOnce) {
  OnClosedAndOpen([](auto& f) {
    f.Daily({Day(0).Work(1000.0f, 24.0f), Day(1).Work(1024.0f, 24.0f).Errors(1.0f, 1.0f, 0.0f),
             Day(2).Work(1048.0f, 24.0f)});
    ASSERT_TRUE(f->AddEvent({At(D, 10), 0x11u}));
    ASSERT_TRUE(f->AddEvent({At(D, 10) + 1800.0 / platform::kSecondsPerDay, 0x12u}));
    ASSERT_TRUE(f->AddEvent({At(D, 11), 0x11u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 11) + 1800.0 / platform::kSecondsPerDay, 0x12u | EventRecord::kEndMark}));
    EXPECT_EQ(RowTimeOfD(f), "22.50");
    const ReportTexts& x = HourlySummaryOfD(f);
    EXPECT_EQ(S(x.TrabLab), "22.500");
    EXPECT_NEAR(x.TmaxLab.toFloat() + x.TminLab.toFloat(), 1.5f, 0.002f);
    EXPECT_EQ(S(x.T4Lab), "0.000");
  });
}

// D lies before the hourly archive (its first record is D+1's 11:00); its
// clock was set back an hour at 01:00, so its counter ran 24.98 h of a
// 25-hour day, and the log closes a mains stop at 06:01 it never opened:
// the meter stopped from 06:00 (the hour the close falls in), a minute the
// hourly summary does not count operating. Nor does the row, whichever
// pipes: 24 h less 12.633 h of dT less that minute.
TEST(QX613DayRow, AnUnopenedStopBeforeTheHourlyArchiveIsTheRowsToo) {
  OnClosedAndOpen([](auto& f) {
    f.Daily({Day(0).Work(1000.0f, 24.0f), Day(1).Work(1024.983f, 24.0f).Errors(0.0f, 0.0f, 12.633f), Day(2).Work(1048.983f, 24.0f)});
    std::vector<Rec> hours;
    for (int h = 11; h < 24; ++h)
      hours.push_back(Rec(At(D + 1.0, h)).Pipes(100.0f, 50.0f).Temps(60.0f, 40.0f).Heat(10.0f).Work(1.0f, 1030.0f + h));
    f.Hourly(hours);
    ASSERT_TRUE(f->AddEvent({At(D, 1), 0x09u}));
    ASSERT_TRUE(f->AddEvent({At(D, 1), 0x09u | EventRecord::kEndMark}));
    ASSERT_TRUE(f->AddEvent({At(D, 6) + 60.0 / platform::kSecondsPerDay, 0x01u | EventRecord::kEndMark}));
    EXPECT_EQ(RowTimeOfD(f), "11.35");
    EXPECT_EQ(S(HourlySummaryOfD(f).TrabLab), "11.350");
  });
}

// The operating-time indicator adds at most an hour an hour: a reading
// below the earlier one that would roll over into more than its hours (a
// minute of the float reading's step aside) started again.
TEST(QX613Counters, ARollOverOfMoreThanItsHoursIsARestart) {
  struct Case {
    const char* label;
    int hours;
    float later, earlier, increment;
    bool reset;
  };
  const Case cases[] = {
      {"a day's roll-over within the day", 24, 1.5f, 99998.0f, 3.49f, false},
      {"a day's roll-over of 36.5 h", 24, 15.0f, 99978.492f, 15.0f, true},
      {"an hour's roll-over within the hour", 1, 0.5f, 99999.5f, 0.99f, false},
      {"an hour's roll-over of 1.5 h", 1, 0.5f, 99999.0f, 0.5f, true},
      {"grown", 24, 1020.0f, 1000.0f, 20.0f, false},
  };
  Fixture<QX613Close> f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    bool reset = false;
    EXPECT_NEAR(f->WorkTimeIncrement(c.hours, reset, c.later, c.earlier), c.increment, 0.01f);
    EXPECT_EQ(reset, c.reset);
  }
  // The day summary of such a day without hours, above Qmax 03:00-10:00:
  // the rows' 17 h after the restart, not the roll-over's cut to the day.
  f.Daily({Day(0).Work(99978.492f, 24.0f), Day(1).Work(15.0f, 15.0f)});
  ASSERT_TRUE(f->AddEvent({At(D, 3), 0x11u}));
  ASSERT_TRUE(f->AddEvent({At(D, 10), 0x11u | EventRecord::kEndMark}));
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_EQ(S(f->ReportTextBlock.ItTimeLab), "17.00,ч");
  EXPECT_EQ(S(f->ReportTextBlock.DSTnarLab), "1020.000 = 17.000 час.");
}

// D's operating-time counter passes its limit at 09:00 and starts again
// within 10:00-11:00, its reading then no lower than before, as the
// second heat's restart tells: the hour keeps its own whole hour, and the
// day's readings, read as a roll-over of 23 h, fall short of the 24 h its
// hours operated. The day summary takes the hours', not the roll-over's.
TEST(QX613DaySummary, ACounterRestartHiddenByItsRollOverTakesTheHours) {
  Fixture<QX613Close> f(0x40);  // a scheme with a second heat
  ASSERT_TRUE(f->HasSecondHeat());
  std::vector<Rec> hours = HoursOfD();
  hours[0].Work(1.0f, 99990.5f).Extra(5.0f);
  for (int h = 0; h < 24; ++h) {
    const float counter = h <= 8 ? 99991.5f + float(h) : h == 9 ? 0.5f : 0.5f + float(h - 10);
    hours[std::size_t(h + 1)].Work(1.0f, counter).Extra(h < 10 ? 5.0f : 0.05f);
  }
  f.Hourly(hours);
  f.Daily({Day(0).Work(99990.5f, 24.0f), Day(1).Work(13.5f, 24.0f)});
  f->ReportInProgress = true;
  f->BuildHourStatistics(D);
  f->FormatHourSummary();
  f->BuildDayWorkTimeSummary(D);
  EXPECT_NEAR(std::stof(S(f->ReportTextBlock.ItTimeLab)), 24.0f, 0.02f);
  const std::string shown = S(f->ReportTextBlock.DSTnarLab);
  const std::size_t hoursAt = shown.find("= ");
  ASSERT_NE(hoursAt, std::string::npos) << shown;
  EXPECT_NEAR(std::stof(shown.substr(hoursAt + 2)), 24.0f, 0.02f) << shown;
}

// All 24 hours have their record (t1 60, t2 40), the first none before
// it: the day's t1 is its hours', its heat (0.15 Gcal) and M1 (10 t) its
// readings'. Their return temperature, 60 - 15 = 45, lies outside the
// hours' 40: no figure of a reading, the hours' t2 stands.
TEST(QX613DayRow, AReturnTemperatureOfTheHoursT1StaysWithinTheirs) {
  Fixture<QX613Close> f;
  std::vector<Rec> hours = HoursOfD();
  hours.erase(hours.begin());  // no hour before the first
  f.Hourly(hours);
  f.Daily({Day(0).Heat(10.0f), Day(1).Heat(10.15f)});
  std::string t1, t2;
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    t1 = S(x.T1Lab);
    t2 = S(x.T2Lab);
  };
  testsupport::RunDailyPass(*f.meter, pass);
  ASSERT_EQ(t1, "60.0");
  EXPECT_EQ(t2, "40.0");
}

TEST(QX613Summary, A411MeterHidesTheSecondPipeAndKeepsItsDatabaseSetting) {
  Fixture<QX613Close411_04> f;
  f->Model = 3;  // a 411 meter is no model 4: heat scheme 0
  f->Channel2Off = 0;
  f.Daily({Day(0), Day(1), Day(2)});
  testsupport::DailyPass pass;
  pass.from = D;
  pass.to = D + 1.0;
  std::vector<std::string> rows;
  pass.onDay = [&](TDateTime, const ReportTexts& x) {
    rows.push_back(S(x.M2Lab));
    rows.push_back(S(x.T3Lab));
  };
  testsupport::RunDailyPass(*f.meter, pass);
  EXPECT_EQ(rows, (std::vector<std::string>(4, "----")));
  const ReportTexts& x = f->ReportTextBlock;
  for (const QString* text : {&x.S1M2Lab, &x.S2M2Lab, &x.DSM2Lab, &x.DSM1minusM2Lab}) EXPECT_EQ(S(*text), "----");
  EXPECT_EQ(f->Channel2Off, 0u);

  // Also when the pass is left by an exception.
  f->OnProcessingStage = [](int, const QString&, const QString&) { throw std::runtime_error("stop"); };
  f.Daily({});
  EXPECT_THROW(f->BuildDayRow(D), std::runtime_error);
  EXPECT_EQ(f->Channel2Off, 0u);
}

TEST(QX613KeptCounters, RestoreTouchesOnlyTheDaysThatWereKept) {
  Fixture<QX613Close> f;
  f.Daily({Day(0), Day(1), Day(2), Day(3)});  // D−1 .. D+2
  const float d0 = f->DayMRecords[0].DayCounter();
  const float d1 = f->DayMRecords[1].DayCounter();
  f->SaveDayTrabValues(D, D + 1.0);  // D and D+1
  for (std::uint32_t i = 0; i < 4; ++i) f->DayMRecords[i].DayCounter() = -1.0f;
  // A longer period than the kept one: the days outside it are left alone.
  f->RestoreDayTrabValues(D - 1.0, D + 5.0);
  EXPECT_EQ(f->DayMRecords[0].DayCounter(), -1.0f);
  EXPECT_EQ(f->DayMRecords[1].DayCounter(), d1);
  EXPECT_EQ(f->DayMRecords[2].DayCounter(), d1 + 20.0f);
  EXPECT_EQ(f->DayMRecords[3].DayCounter(), -1.0f);
  // The kept values went with the restore; a second one changes nothing.
  f->DayMRecords[1].DayCounter() = d0;
  f->RestoreDayTrabValues(D, D + 1.0);
  EXPECT_EQ(f->DayMRecords[1].DayCounter(), d0);
}

}  // namespace

// D has no hourly record; its counter's reading (19 h) falls below the day
// before's further than a roll-over within a day gives: it started again.
// The pipes' readings near their limits fall with it: they started again
// too (their readings since the restart), though the fall would pass for a
// roll-over of the room left to the limit. A pipe whose readings ran on
// keeps its difference; beside a counter that rolled over, so do the pipes,
// and beside one that rolled over 26 h on a day whose log holds a clock
// correction (set back two hours, say). The hourly page's day summary, which has no hour to sum since the
// restart, has no M1 then ("0"), not the roll-over's.
TEST(QX613DayRow, APipeFallingWithTheCountersRestartIsNoRollOver) {
  struct Case {
    const char* label;
    float counterBefore;
    float m2Before, m2;  // the second pipe's readings, the day before's and D's
    const char *m1Text, *m2Text, *m1Summary;
    bool clockCorrected = false;
  };
  const float room = 5.0f;  // the pipes' readings below their limit the day before
  const Case cases[] = {
      {"the counter started again, both pipes fell", 1000.0f, -room, 38.0f, "40.00", "38.00", "0"},
      {"the counter started again, the second pipe ran on", 1000.0f, 1000.0f, 1050.0f, "40.00", "50.00", "0"},
      {"the counter rolled over", 99999.99f - 5.0f, -room, 38.0f, "45.00", "43.00", "45.0"},
      {"the counter rolled over 26 h beside a clock correction", 99999.99f - 7.0f, -room, 38.0f, "45.00", "43.00",
       "45.0", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Fixture<QX613Close> f;
    const float limit = f->VolumeLimit;
    const float m2Before = c.m2Before < 0.0f ? limit + c.m2Before : c.m2Before;
    f.Daily({Day(0).Work(c.counterBefore, 24.0f).Pipes(limit - room, m2Before), Day(1).Work(19.0f, 19.0f).Pipes(40.0f, c.m2)});
    if (c.clockCorrected) {
      ASSERT_TRUE(f->AddEvent({At(D, 12), 0x09u}));
      ASSERT_TRUE(f->AddEvent({At(D, 12), 0x09u | EventRecord::kEndMark}));
    }
    const ReportTexts row = RowOfD(f);
    EXPECT_EQ(S(row.M1Lab), c.m1Text);
    EXPECT_EQ(S(row.M2Lab), c.m2Text);
    EXPECT_EQ(S(HourlySummaryOfD(f).DSM1Lab), c.m1Summary);
  }
}
