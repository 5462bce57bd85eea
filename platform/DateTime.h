#pragma once
// The class library's date-time: a double counting days from 30 December
// 1899 (day 0), the fraction being the time of day. Calendar arithmetic is
// exact and proleptic Gregorian; no time zone is ever involved.

#include <cstdint>

namespace platform {

using TDateTime = double;

constexpr double kSecondsPerDay = 86400.0;
constexpr std::int64_t kMsPerDay = 86400000;

bool IsLeapYear(int year);
// 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Day count of a calendar date; false for year outside 1..9999, month
// outside 1..12 or day outside the month.
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
// Fraction of a day; false for hour >= 24, minute or second >= 60, ms >= 1000.
bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime& result);

struct DateParts {
  int year = 0;
  int month = 0;
  int day = 0;
};
struct TimeParts {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int ms = 0;
};

// Split a date-time the way the class library does: the value is first
// rounded to whole milliseconds, so 23:59:59.9999 belongs to the next day.
DateParts DecodeDate(TDateTime value);
TimeParts DecodeTime(TDateTime value);
// 1 = Sunday ... 7 = Saturday.
int DayOfWeek(TDateTime value);

// The local wall-clock time now. Tests may pin it.
TDateTime Now();
void SetNowOverride(const TDateTime* value);  // null: the real clock

}  // namespace platform
