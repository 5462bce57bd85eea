/*
 * Decides what the viewer's grid handlers do using only the grid model. Dates come from column 1
 * and are compared as formatted texts. Every row read first passes IsDataRow, so caption rows and
 * rows past the end never yield a date or an event. StepHourDay and GridRowDate share that check,
 * and ClassifyErrorRow reads columns 0 and 1 of the errors page.
 */
#include "viewer/GridNavigation.h"

#include "platform/Format.h"

namespace {

constexpr int kDateColumn = 1;
constexpr int kEdgeColumn = 1;
const QString kStartEdge = QStringLiteral("Нач");

// Row 0 is refused even when FixedRows is 0, because it holds the captions whether or not it is
// fixed.
bool IsDataRow(const TStringGridModel& grid, int row) {
  return row >= grid.FixedRows() && row >= 1 && row < grid.RowCount();
}

}  // namespace

bool GridRowDate(const TStringGridModel& grid, int row, platform::TDateTime& date) {
  return IsDataRow(grid, row) && platform::TryStrToDate(grid.Cells(kDateColumn, row), date);
}

platform::TDateTime ClampDate(platform::TDateTime date, platform::TDateTime first, platform::TDateTime last,
                              bool firstTestFirst) {
  // The order only matters when first > last: with first 10, last 5 and date 7, testing first
  // gives 10, and testing last first gives 5.
  if (firstTestFirst) {
    if (date < first) return first;
    if (date > last) return last;
  } else {
    if (date > last) return last;
    if (date < first) return first;
  }
  return date;
}

HourDayChoice StepHourDay(const TStringGridModel& grid, platform::TDateTime reportDay, DayStep step) {
  HourDayChoice choice;
  const TGridRect s = grid.Selection();
  const int rows = grid.RowCount();
  // Valid stays false when there are no data rows, the selection starts on a fixed row, or it ends
  // past the grid.
  if (rows <= grid.FixedRows() || !IsDataRow(grid, s.Top) || s.Bottom >= rows) return choice;

  const QString reportText = platform::DateToStr(reportDay);
  // Up stops at row 1 and Down at the last row, so the walk never reads outside the grid.
  const int bound = step == DayStep::Up ? 1 : rows - 1;
  const int delta = step == DayStep::Up ? -1 : 1;
  int row = s.Top;
  QString text = grid.Cells(kDateColumn, row);
  choice.FromReportDay = text == reportText;
  // Down starts below the whole selection, so a multi-row block on the statement's day is skipped
  // in one step.
  if (choice.FromReportDay && step == DayStep::Down) row = s.Bottom;
  // If the bound is reached while still on the statement's day, that row's date is returned. For
  // example, a Down selection of 2..4 in 5 rows stays on row 4.
  while (text == reportText && row != bound) {
    row += delta;
    text = grid.Cells(kDateColumn, row);
  }
  choice.Valid = GridRowDate(grid, row, choice.Day);
  return choice;
}

bool WidenDailySelectionDown(TStringGridModel& grid, int visibleRows, bool shift, bool leftButton) {
  if (!shift && !leftButton) return false;
  const int rows = grid.RowCount();
  if (rows <= grid.FixedRows() || rows <= 1) return false;
  TGridRect s = grid.Selection();
  // The bottom already on the last row stays there, but columns are still reset and true is
  // returned.
  if (s.Bottom < rows - 1) ++s.Bottom;
  s.Left = 1;
  s.Right = grid.ColCount() - 1;
  grid.SetSelection(s);
  // For example, with TopRow 3, visibleRows 10 and bottom 14, 13 < 14, so TopRow becomes 4.
  if (grid.TopRow() + visibleRows < grid.Selection().Bottom) grid.SetTopRow(grid.TopRow() + 1);
  return true;
}

ErrorRowKind ClassifyErrorRow(const TStringGridModel& grid, int row, int& eventIndex) {
  eventIndex = -1;
  if (!IsDataRow(grid, row)) return ErrorRowKind::None;
  if (grid.Cells(kEdgeColumn, row) != kStartEdge) return ErrorRowKind::NotStart;
  int number = 0;
  // A start row whose number is missing, zero or negative is still Start, with eventIndex -1.
  if (platform::TryStrToInt(grid.Cells(0, row), number) && number >= 1) eventIndex = number - 1;
  return ErrorRowKind::Start;
}
