// Selecting a period's rows in a grid by the date texts of its column 1.

#include "platform/DateTime.h"
#include "platform/Format.h"
#include "viewer/GridSelection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

platform::TDateTime Day(int d) {
  platform::TDateTime date = 0;
  EXPECT_TRUE(platform::TryEncodeDate(2021, 1, d, date));
  return date;
}

// A grid whose rows carry the given days of January 2021; 0 is a broken
// date text.
void FillDates(TStringGridModel& grid, const std::vector<int>& days) {
  grid.Reshape(5, int(days.size()) + 1, days.empty() ? 0 : 1);
  for (std::size_t i = 0; i < days.size(); ++i)
    grid.SetCells(1, int(i) + 1, days[i] ? platform::DateToStr(Day(days[i])) : QStringLiteral("3?.1?.20?1"));
}

constexpr TGridRect kUntouched{0, 0, 0, 0};

struct RangeCase {
  const char* label;
  std::vector<int> days;  // grid rows 1..n
  int start;
  int end;
  TGridRect selection;  // columns 1 to 4 when selected
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.label; }

class DateRanges : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DateRanges, SelectTheRowsOfThePeriod) {
  const RangeCase& c = GetParam();
  TStringGridModel grid;
  FillDates(grid, c.days);
  grid.SetSelection(kUntouched);
  SelectGridDateRange(grid, Day(c.end), Day(c.start));
  EXPECT_EQ(grid.Selection(), c.selection);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateRanges,
    ::testing::Values(
        RangeCase{"BothDaysRecorded", {1, 2, 3, 4, 5}, 2, 4, {1, 2, 4, 4}},
        RangeCase{"OneDay", {1, 2, 3}, 2, 2, {1, 2, 4, 2}},
        RangeCase{"StartWithoutRecordTakesTheNextRow", {1, 3, 5, 7}, 4, 7, {1, 3, 4, 4}},
        RangeCase{"EndWithoutRecordTakesTheRowBefore", {1, 3, 5, 7}, 1, 6, {1, 1, 4, 3}},
        RangeCase{"ADayOverSeveralHourlyRows", {1, 1, 2, 2, 2, 3}, 2, 2, {1, 3, 4, 5}},
        RangeCase{"EndBeforeEveryLaterRowKeepsTheFirst", {1, 5, 9}, 4, 4, {1, 2, 4, 2}},
        RangeCase{"StartAfterTheLastRowSelectsNothing", {1, 2, 3}, 10, 12, kUntouched},
        RangeCase{"CaptionRowOnlySelectsNothing", {}, 1, 2, kUntouched},
        RangeCase{"BrokenDateNeverQualifies", {1, 0, 4, 0}, 2, 9, {1, 3, 4, 3}},
        RangeCase{"BrokenDatesOnlySelectNothing", {0, 0}, 1, 2, kUntouched}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
