/*
 * Checks the calendar functions that turn a year, month and day into a TDateTime day count and
 * back, with day 0 at 30 December 1899 and the time of day as the fraction of a day. It also
 * covers how dates and times are validated, how decoding rounds to milliseconds, which weekday
 * numbers come back, and a Now() that can be pinned to a fixed value.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Calendar, KnownDayCounts) {
  struct Case {
    int y, m, d;
    double days;
  } cases[] = {
      {1899, 12, 30, 0},     {1899, 12, 31, 1},     {1900, 1, 1, 2},     {1900, 3, 1, 61},
      {2000, 2, 29, 36585},  {2000, 3, 1, 36586},   {2021, 7, 27, 44404}, {1999, 12, 31, 36525},
      {1989, 9, 9, 32760},   {1, 1, 1, -693593},    {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    // Starting at -1 means an encoder that returns true without writing t fails the comparison
    // with every expected count.
    TDateTime t = -1;
    ASSERT_TRUE(TryEncodeDate(c.y, c.m, c.d, t)) << c.y << '-' << c.m << '-' << c.d;
    EXPECT_EQ(t, c.days) << c.y << '-' << c.m << '-' << c.d;
    const DateParts p = DecodeDate(t);
    EXPECT_EQ(p.year, c.y);
    EXPECT_EQ(p.month, c.m);
    EXPECT_EQ(p.day, c.d);
  }
}

TEST(Calendar, RejectsImpossibleDates) {
  TDateTime t;
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, t));  // century, not a leap year
  EXPECT_TRUE(TryEncodeDate(2000, 2, 29, t));   // 400-year rule
  EXPECT_FALSE(TryEncodeDate(2023, 2, 29, t));
  EXPECT_FALSE(TryEncodeDate(2021, 4, 31, t));
  EXPECT_FALSE(TryEncodeDate(2021, 0, 1, t));
  EXPECT_FALSE(TryEncodeDate(2021, 13, 1, t));
  EXPECT_FALSE(TryEncodeDate(2021, 1, 0, t));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, t));
  EXPECT_FALSE(TryEncodeDate(10000, 1, 1, t));
}

TEST(Calendar, EveryDayRoundTrips) {
  // Walk 1890..2110 day by day; the decoded date must advance by one calendar day.
  TDateTime start;
  ASSERT_TRUE(TryEncodeDate(1890, 1, 1, start));
  DateParts prev = DecodeDate(start);
  // No year has more than 366 days, so 220 * 366 steps cover at least 220 years and run a little
  // past 2110.
  for (int i = 1; i < 220 * 366; ++i) {
    const DateParts p = DecodeDate(start + i);
    // Exactly one of three moves must hold. The next month starts only after the last day that
    // DaysInMonth reports, and the next year starts only after 31 December.
    const bool next_day = p.year == prev.year && p.month == prev.month && p.day == prev.day + 1;
    const bool next_month = p.year == prev.year && p.month == prev.month + 1 && p.day == 1 &&
                            prev.day == DaysInMonth(prev.year, prev.month);
    const bool next_year = p.year == prev.year + 1 && p.month == 1 && p.day == 1 && prev.month == 12 &&
                           prev.day == 31;
    ASSERT_TRUE(next_day || next_month || next_year) << p.year << '-' << p.month << '-' << p.day;
    TDateTime back;
    ASSERT_TRUE(TryEncodeDate(p.year, p.month, p.day, back));
    ASSERT_EQ(back, start + i);
    prev = p;
  }
}

TEST(Calendar, TimeOfDay) {
  TDateTime t;
  ASSERT_TRUE(TryEncodeTime(14, 30, 5, 0, t));
  // 14:30:05 is 52205 seconds, and 52205 / 86400 = 0.6042245370 of a day.
  EXPECT_NEAR(t, 0.6042245370, 1e-10);
  const TimeParts p = DecodeTime(44404.0 + t);
  EXPECT_EQ(p.hour, 14);
  EXPECT_EQ(p.minute, 30);
  EXPECT_EQ(p.second, 5);
  EXPECT_EQ(p.ms, 0);
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 60, 0, 0, t));
  EXPECT_FALSE(TryEncodeTime(0, 0, 60, 0, t));
}

TEST(Calendar, DecodingRoundsToMillisecondsLikeTheClassLibrary) {
  // Just below midnight rounds up into the next day, date and time together.
  const TDateTime almost = 44404.0 + (86400000.0 - 0.2) / 86400000.0;
  const DateParts d = DecodeDate(almost);
  const TimeParts t = DecodeTime(almost);
  EXPECT_EQ(d.day, 28);
  EXPECT_EQ(t.hour, 0);
  EXPECT_EQ(t.minute, 0);
}

TEST(Calendar, DayOfWeekStartsOnSunday) {
  // Numbering starts with Sunday as 1, so a Saturday is 7 and a Tuesday is 3.
  EXPECT_EQ(DayOfWeek(0), 7);      // 30 December 1899, a Saturday
  EXPECT_EQ(DayOfWeek(44404), 3);  // 27 July 2021, a Tuesday
}

TEST(Calendar, NowCanBePinned) {
  const TDateTime pinned = 44404.5;
  // The override is read through the pointer, so pinned must outlive it. Passing nullptr returns
  // Now() to the real clock.
  SetNowOverride(&pinned);
  EXPECT_EQ(Now(), pinned);
  SetNowOverride(nullptr);
  EXPECT_GT(Now(), 44404.0);
}

}  // namespace
