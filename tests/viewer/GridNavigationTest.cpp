// What the viewer's grid handlers decide: the hourly grid's day steps, the
// daily grid's widening wheel, dates limited to an archive, and which error
// rows may be deleted.

#include "tests/viewer/CaseNames.h"
#include "tests/viewer/DateGrid.h"
#include "viewer/GridNavigation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using viewertest::Day;
using viewertest::FillDates;

// Drives the viewer's grid-navigation functions with tables of cases, each printed by its text
// through PrintTo and named by CaseName. StepHourDay gets a grid whose rows 1..n hold the days
// that FillDates writes, a selection and the statement's day. ClampDate gets bare dates.
// WidenDailySelectionDown changes a grid's selection and top row and reports whether it handled
// the wheel. ClassifyErrorRow reads a number and an edge text from row 1. Every test builds its
// own grid, so no state passes from one case to the next.
struct StepCase {
  const char* what;
  // One day per grid row from row 1. A 0 gives that row a broken date, as the "broken date" cases
  // show, and an empty list leaves only the caption row.
  std::vector<int> days;  // grid rows 1..n
  int top, bottom;        // the selection's rows
  // The statement's day. When the selection lies on it, the step starts from it and FromReportDay
  // is true. Otherwise the selected day itself is returned with FromReportDay false.
  int reportDay;
  DayStep step;
  // When false, day and fromReportDay are not checked, and the cases give them 0 and false.
  bool valid;
  int day;
  bool fromReportDay;
};

// gtest finds this overload by argument-dependent lookup, so a failing case prints its text rather
// than its bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.what; }

class HourDaySteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(HourDaySteps, StepToTheDayOfTheRowReached) {
  const StepCase& c = GetParam();
  TStringGridModel grid;
  FillDates(grid, c.days);
  // The rect is left, top, right, bottom, which here means columns 1 to 4 over the rows
  // top..bottom.
  grid.SetSelection({1, c.top, 4, c.bottom});
  const HourDayChoice choice = StepHourDay(grid, Day(c.reportDay), c.step);
  ASSERT_EQ(choice.Valid, c.valid);
  // An invalid choice carries no day, so its other fields are not compared.
  if (!c.valid) return;
  EXPECT_EQ(choice.Day, Day(c.day));
  EXPECT_EQ(choice.FromReportDay, c.fromReportDay);
}

// First case: the days are {1,1,2,2,2,3} and rows 3..5 (day 2) are selected with statement day 2.
// Stepping up reaches row 2, which is day 1, so the result is day 1 taken from the statement's
// day. In "down over a day of several rows", rows 2..4 are day 2 and stepping down reaches row 5,
// which is day 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, HourDaySteps,
    ::testing::Values(
        StepCase{"up from the statement's day to the day before", {1, 1, 2, 2, 2, 3}, 3, 5, 2, DayStep::Up, true, 1, true},
        StepCase{"up on the first day stays at row 1", {1, 1, 2}, 1, 2, 1, DayStep::Up, true, 1, true},
        StepCase{"up off the statement's day takes the selected day", {1, 1, 2, 2}, 2, 2, 2, DayStep::Up, true, 1, false},
        StepCase{"down from the statement's day passes the selection", {1, 1, 2, 2, 2, 3}, 1, 2, 1, DayStep::Down, true, 2, true},
        StepCase{"down over a day of several rows", {1, 2, 2, 2, 3}, 2, 4, 2, DayStep::Down, true, 3, true},
        StepCase{"down on the last day stays at the grid's end", {1, 2, 2}, 2, 3, 2, DayStep::Down, true, 2, true},
        StepCase{"down off the statement's day takes the selected day", {1, 2, 3}, 2, 2, 3, DayStep::Down, true, 2, false},
        StepCase{"a day missing in the grid is passed like any other", {1, 3, 3}, 2, 3, 3, DayStep::Up, true, 1, true},
        StepCase{"the caption row alone does nothing", {}, 0, 0, 1, DayStep::Down, false, 0, false},
        StepCase{"a broken date reached does nothing", {1, 0, 2}, 3, 3, 2, DayStep::Up, false, 0, false},
        StepCase{"a broken date selected does nothing", {0, 1}, 1, 1, 5, DayStep::Down, false, 0, false}),
    viewertest::CaseName());

struct ClampCase {
  const char* what;
  // The date to limit and the archive's first and last days.
  int date, first, last;
  // Decides which bound is tested first. This only matters when last lies before first.
  bool firstTestFirst;
  int expected;
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.what; }

class ArchiveBounds : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ArchiveBounds, LimitTheDate) {
  const ClampCase& c = GetParam();
  EXPECT_EQ(ClampDate(Day(c.date), Day(c.first), Day(c.last), c.firstTestFirst), Day(c.expected));
}

// With first 9 and last 3, date 6 is both before the first day and after the last. The bound
// tested first decides, giving 9 when the first day is tested first and 3 otherwise.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveBounds,
    ::testing::Values(ClampCase{"inside stays", 5, 3, 9, true, 5}, ClampCase{"before the first", 1, 3, 9, true, 3},
                      ClampCase{"after the last", 12, 3, 9, false, 9},
                      // An archive whose last day lies before its first (a clock set back).
                      ClampCase{"a start tests the first day first", 6, 9, 3, true, 9},
                      ClampCase{"an end tests the last day first", 6, 9, 3, false, 3}),
    viewertest::CaseName());

struct WidenCase {
  const char* what;
  // Number of data rows below the caption row, all of day 1.
  int rows;
  TGridRect selection;
  // The grid's first shown row, and how many rows are visible.
  int topRow, visibleRows;
  bool shift, leftButton;
  // Expected return value of WidenDailySelectionDown. False leaves the wheel to the grid, and the
  // selection and top row stay unchanged.
  bool handled;
  TGridRect expected;
  int expectedTopRow;
};

void PrintTo(const WidenCase& c, std::ostream* os) { *os << c.what; }

class DailyWheel : public ::testing::TestWithParam<WidenCase> {};

TEST_P(DailyWheel, WidensTheSelectionByOneRow) {
  const WidenCase& c = GetParam();
  TStringGridModel grid;
  // Every row carries day 1, so the cases differ only in rows, selection and scrolling.
  FillDates(grid, std::vector<int>(std::size_t(c.rows), 1));
  grid.SetSelection(c.selection);
  grid.SetTopRow(c.topRow);
  EXPECT_EQ(WidenDailySelectionDown(grid, c.visibleRows, c.shift, c.leftButton), c.handled);
  EXPECT_EQ(grid.Selection(), c.expected);
  EXPECT_EQ(grid.TopRow(), c.expectedTopRow);
}

// The shift case turns {0,2,4,2} into {1,2,4,3}: the left edge moves to column 1 and the bottom
// grows by one row. In the left-button case, 2 visible rows from top row 1 end at row 2, so a new
// bottom at row 5 lies below them and the top row moves from 1 to 2. A selection already ending on
// row 5 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyWheel,
    ::testing::Values(WidenCase{"without shift or button the grid scrolls", 5, {0, 2, 4, 2}, 1, 3, false, false, false, {0, 2, 4, 2}, 1},
                      WidenCase{"shift takes the next row over the data columns", 5, {0, 2, 4, 2}, 1, 3, true, false, true, {1, 2, 4, 3}, 1},
                      WidenCase{"the left button below the rows shown scrolls one row", 5, {1, 2, 4, 4}, 1, 2, false, true, true, {1, 2, 4, 5}, 2},
                      WidenCase{"the last row stays the last", 5, {1, 3, 4, 5}, 1, 9, true, false, true, {1, 3, 4, 5}, 1},
                      WidenCase{"the caption row alone", 0, {0, 0, 0, 0}, 0, 3, true, false, false, {0, 0, 0, 0}, 0}),
    viewertest::CaseName());

struct ErrorRowCase {
  const char* what;
  // The row to classify. Its number and edge texts always go into row 1.
  int row;
  const char* number;
  const char* edge;
  ErrorRowKind kind;
  // The index written back. -1 means there is no event to delete.
  int eventIndex;
};

void PrintTo(const ErrorRowCase& c, std::ostream* os) { *os << c.what; }

class ErrorRows : public ::testing::TestWithParam<ErrorRowCase> {};

TEST_P(ErrorRows, OnlyAStartRowMayBeDeleted) {
  const ErrorRowCase& c = GetParam();
  TStringGridModel grid(6, 3);
  grid.SetCells(0, 1, QString::fromUtf8(c.number));
  grid.SetCells(1, 1, QString::fromUtf8(c.edge));
  // Starting at 99 proves that ClassifyErrorRow writes the index in every case, including -1.
  int index = 99;
  EXPECT_EQ(ClassifyErrorRow(grid, c.row, index), c.kind);
  EXPECT_EQ(index, c.eventIndex);
}

// A start row numbered "3" gives event index 2, one below its number. A start row with no number
// is still Start but gives -1. An end row and the caption row both give -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorRows,
    ::testing::Values(ErrorRowCase{"a start row", 1, "3", "Нач", ErrorRowKind::Start, 2},
                      ErrorRowCase{"an end row", 1, "3", "Кон", ErrorRowKind::NotStart, -1},
                      ErrorRowCase{"the caption row", 0, "3", "Нач", ErrorRowKind::None, -1},
                      ErrorRowCase{"a start row without a number", 1, "", "Нач", ErrorRowKind::Start, -1}),
    viewertest::CaseName());

}  // namespace
