/*
 * Calendar conversions for day-count date-times. A date is encoded by counting days from a fixed
 * proleptic origin with DaysFromCivil and subtracting kDay0, and it is decoded by CivilFromDays
 * after adding kDay0 back. Times are millisecond fractions of a day. Every decoder first rounds to
 * whole milliseconds through TotalMs, so date, time and weekday agree on the same instant. Now
 * reads the local clock unless a test override, shared under g_now_mutex, is set.
 */
#include "platform/DateTime.h"

#include <QDateTime>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform {
namespace {

// Days from 1 March of year 0 (proleptic Gregorian) to the given date;
// Howard Hinnant's days_from_civil shifted to a fixed origin.
constexpr std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // January and February count as months 11 and 12 of the previous year, so the leap day falls at
  // the end of the counted year.
  y -= m <= 2;
  // Floor division for negative years, so each era spans 400 whole years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since 1 March: for May, m=5 gives (153*2+2)/5 = 61, which is March plus April.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe);
}

DateParts CivilFromDays(std::int64_t z) {
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp 0..9 are March..December; 10 and 11 are January and February of the following year, hence
  // the +1 on the year below.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Constant-initialised, so dates built by other files' static initialisers
// are right whatever the initialisation order.
constexpr std::int64_t kDay0 = DaysFromCivil(1899, 12, 30);

// The value in whole milliseconds, as the class library rounds it.
std::int64_t TotalMs(TDateTime value) { return std::llround(value * static_cast<double>(kMsPerDay)); }

std::mutex g_now_mutex;
std::optional<TDateTime> g_now;

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool TryEncodeDate(int year, int month, int day, TDateTime& result) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  // 31 December 1899 gives 1, and 1 January 1900 gives 2.
  result = static_cast<double>(DaysFromCivil(year, month, day) - kDay0);
  return true;
}

bool TryEncodeTime(int hour, int minute, int second, int ms, TDateTime& result) {
  if (hour < 0 || hour >= 24 || minute < 0 || minute >= 60 || second < 0 || second >= 60 ||
      ms < 0 || ms >= 1000)
    return false;
  // 12:00:00.000 gives 43200000 / 86400000 = 0.5.
  result = (hour * 3600000.0 + minute * 60000.0 + second * 1000.0 + ms) / static_cast<double>(kMsPerDay);
  return true;
}

DateParts DecodeDate(TDateTime value) {
  // Truncation towards zero, as the class library splits negative values.
  const std::int64_t days = TotalMs(value) / kMsPerDay;
  // Example: -0.5 is -43200000 ms, which divides to day 0, so its date is 30 December 1899.
  return CivilFromDays(days + kDay0);
}

TimeParts DecodeTime(TDateTime value) {
  // The time of a negative value comes from its magnitude: -1.25 gives 0.25 of a day, which is
  // 06:00.
  std::int64_t ms = std::llabs(TotalMs(value)) % kMsPerDay;
  TimeParts t;
  t.hour = static_cast<int>(ms / 3600000);
  ms %= 3600000;
  t.minute = static_cast<int>(ms / 60000);
  ms %= 60000;
  t.second = static_cast<int>(ms / 1000);
  t.ms = static_cast<int>(ms % 1000);
  return t;
}

int DayOfWeek(TDateTime value) {
  const std::int64_t days = TotalMs(value) / kMsPerDay;
  // Day 0 (30 December 1899) was a Saturday.
  std::int64_t w = (days + 6) % 7;
  // The % operator keeps the sign of the dividend. Day -7 gives -1, which becomes 6, then 7, a
  // Saturday.
  if (w < 0) w += 7;
  return static_cast<int>(w) + 1;
}

TDateTime Now() {
  {
    std::lock_guard lock(g_now_mutex);
    if (g_now) return *g_now;
  }
  // The lock is released before the clock is read, so only the override check is serialised.
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  TDateTime date = 0, time = 0;
  TryEncodeDate(d.year(), d.month(), d.day(), date);
  TryEncodeTime(t.hour(), t.minute(), t.second(), t.msec(), time);
  return date + time;
}

void SetNowOverride(const TDateTime* value) {
  std::lock_guard lock(g_now_mutex);
  if (value) {
    // The value is copied, so the caller's pointer need not outlive this call.
    g_now = *value;
  } else {
    g_now.reset();
  }
}

}  // namespace platform
