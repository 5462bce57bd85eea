// Selecting a period's rows in a grid by the date texts of its column 1.

#include "tests/viewer/DateGrid.h"
#include "viewer/GridSelection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using viewertest::Day;
using viewertest::FillDates;

// Checks SelectGridDateRange on grids whose rows 1..n FillDates sets to the listed days, comparing
// the selection left afterwards. Each grid first gets the all-zero rect kUntouched, so a case
// expecting it shows the call left the selection alone.
constexpr TGridRect kUntouched{0, 0, 0, 0};

struct RangeCase {
  const char* label;
  // A 0 marks a broken date, which never counts as inside the period.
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
  // The end date is passed before the start date.
  SelectGridDateRange(grid, Day(c.end), Day(c.start));
  EXPECT_EQ(grid.Selection(), c.selection);
}

// In StartWithoutRecordTakesTheNextRow the days are {1,3,5,7} and the period is 4..7. No row holds
// day 4, so selection starts at row 3 (day 5) and ends at row 4. In BrokenDateNeverQualifies,
// {1,0,4,0} over 2..9 selects row 3 alone.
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
