#pragma once
// A viewer grid whose rows carry days of January 2021 in column 1, as the
// hourly and daily grids do; day 0 is a broken date text.

#include "platform/DateTime.h"
#include "platform/Format.h"
#include "viewer/StringGridModel.h"

#include <gtest/gtest.h>

#include <vector>

namespace viewertest {

inline platform::TDateTime Day(int d) {
  platform::TDateTime date = 0;
  EXPECT_TRUE(platform::TryEncodeDate(2021, 1, d, date));
  return date;
}

inline void FillDates(TStringGridModel& grid, const std::vector<int>& days) {
  grid.Reshape(5, int(days.size()) + 1, days.empty() ? 0 : 1);
  for (std::size_t i = 0; i < days.size(); ++i)
    grid.SetCells(1, int(i) + 1, days[i] ? platform::DateToStr(Day(days[i])) : QStringLiteral("3?.1?.20?1"));
}

}  // namespace viewertest
