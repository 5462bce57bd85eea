#pragma once
// Days whose operating time the daily row, the hourly page ("Итого" and the
// day summary's Trab) and the period's footer must show as one figure, the
// one the hours really operated: the 'M' line's and QX-61/3's hours each
// with the time its own record holds, restarts of every counter within
// them, hours without their record. Shared by the 'M' line's tests and
// QX-61/3's.

#include "tests/meters/ReadingStatementFixture.h"
#include "tests/support/DailyStatementPass.h"

#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

namespace daytime {

using platform::TDateTime;
using readingtest::Profile;
using readingtest::TrueHour;

struct Shape {
  const char* label;
  Profile truth;
  std::function<bool(TDateTime, int)> skip;  // hours without their record
  std::vector<TDateTime> restarts;           // every counter from 0 again
};

inline TDateTime Day2() { return statementtest::Day1() + 1.0; }

// What an hour operated beside its flow errors, as its row shows it.
inline float Operated(const TrueHour& h) { return h.work - h.tmin - h.tmax - h.tdt; }

// Hours in `stood` stood whole; hour `part` operated `partHour`; hours 10
// and 11 below Qmin for `belowQmin` each, the counter running on.
inline Profile Hours(std::initializer_list<int> stood, int part = -1, float partHour = 1.0f,
                     float belowQmin = 0.0f) {
  const std::vector<int> list(stood);
  return [list, part, partHour, belowQmin](TDateTime, int h) {
    TrueHour t;
    if (std::find(list.begin(), list.end(), h) != list.end()) t.work = t.m1 = t.m2 = t.v1 = t.v2 = t.heat = 0.0f;
    if (h == part) t.work = partHour;
    if (h == 10 || h == 11) t.tmin = belowQmin;
    return t;
  };
}

inline std::vector<Shape> Shapes() {
  const auto at = [](int h, int min) { return Day2() + (h * 60 + min) / 1440.0; };
  const auto hours5To7Missing = [](TDateTime d, int h) { return d == Day2() && h >= 5 && h <= 7; };
  return {
      {"a restart at 08:30, all 24 hours", Hours({0, 1, 2}), {}, {at(8, 30)}},
      {"a restart at 10:12, its hour's record holding the whole hour", Hours({3}, 20, 0.5f), {}, {at(10, 12)}},
      {"restarts at 03:30 and 16:10", Hours({5, 6}, 20, 0.75f), {}, {at(3, 30), at(16, 10)}},
      {"21 of 24 hours", Hours({0}, 20, 0.25f), hours5To7Missing, {}},
      {"21 of 24 hours, flow errors the counter ran through", Hours({0}, -1, 1.0f, 0.25f), hours5To7Missing, {}},
      {"the day's last 3 hours missing", Hours({0}, 20, 0.25f), [](TDateTime d, int h) { return d == Day2() && h >= 21; }, {}},
      {"the day's first 3 hours missing", Hours({10}, 20, 0.25f), [](TDateTime d, int h) { return d == Day2() && h < 3; }, {}},
      {"hours 5 to 7 missing, stood", Hours({5, 6, 7}, 20, 0.25f), hours5To7Missing, {}},
  };
}

inline std::string Fixed(double v, int digits) { return QString::number(v, 'f', digits).toStdString(); }

// Writes the shape's two days on `m` and expects day 2's row, its hourly
// page and the footer of both days to show what the hours operated, and
// each hour with its record its own time.
template <class Meter>
void ExpectOneTime(Meter& m, const Shape& s) {
  readingtest::SetWideLimits(m);
  const TDateTime day1 = statementtest::Day1(), day2 = Day2();
  readingtest::WriteMLine(m, day1, 2, s.truth, s.skip, s.restarts);
  double dayHours = 0.0, periodHours = 0.0;
  for (int h = 0; h < 24; ++h) {
    dayHours += Operated(s.truth(day2, h));
    periodHours += Operated(s.truth(day1, h)) + Operated(s.truth(day2, h));
  }
  QString row, footer;
  testsupport::DailyPass pass;
  pass.from = day1;
  pass.to = day2;
  pass.onDay = [&](TDateTime day, const ReportTexts& x) {
    if (day == day2) row = x.TimeLab;
  };
  pass.onFooter = [&](const ReportTexts& x) { footer = x.ItTimeLab; };
  testsupport::RunDailyPass(m, pass);
  EXPECT_EQ(row.toStdString(), Fixed(dayHours, 2)) << "the row";
  // The footer's digits are the class's own.
  EXPECT_NEAR(footer.toDouble(), periodHours, 0.0051) << "the footer " << footer.toStdString();

  m.ReportInProgress = true;
  m.BuildHourStatistics(day2);
  m.FormatHourSummary();
  EXPECT_EQ(m.ReportTextBlock.ItTimeLab.section(QLatin1Char(','), 0, 0).toStdString(), Fixed(dayHours, 2))
      << "Итого";
  for (int h = 0; h < 24; ++h) {
    if (s.skip && s.skip(day2, h)) continue;
    m.FormatHourRow(h);
    EXPECT_EQ(m.ReportTextBlock.HourTimeLab.toStdString(), Fixed(Operated(s.truth(day2, h)), 3)) << "hour " << h;
  }
  m.BuildDayWorkTimeSummary(day2);
  EXPECT_EQ(m.ReportTextBlock.TrabLab.toStdString(), Fixed(dayHours, 3)) << "Trab";
}

// Every shape on a fresh `Fixture<Meter>` of each of `Meters`.
template <template <class> class Fixture, class... Meters>
void ExpectEveryShape() {
  for (const Shape& s : Shapes()) {
    SCOPED_TRACE(s.label);
    const auto one = [&s](auto fixture) {
      SCOPED_TRACE(typeid(*fixture.meter).name());
      ExpectOneTime(*fixture.meter, s);
    };
    (one(Fixture<Meters>{}), ...);
  }
}

}  // namespace daytime
