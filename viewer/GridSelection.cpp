/*
 * Finds a period's rows by scanning column 1 from row 1. A row whose text equals the date's text
 * wins over one chosen by comparing parsed dates. The result is set as one selection rectangle.
 */
#include "viewer/GridSelection.h"

#include "platform/Format.h"

namespace {

constexpr int kDateColumn = 1;

// The row's date; false for a text that is no date (a broken record).
bool RowDate(const TStringGridModel& grid, int row, platform::TDateTime& date) {
  return platform::TryStrToDate(grid.Cells(kDateColumn, row), date);
}

}  // namespace

void SelectGridDateRange(TStringGridModel& grid, platform::TDateTime end, platform::TDateTime start) {
  const int rows = grid.RowCount();
  if (rows <= 1) return;

  const QString startText = platform::DateToStr(start);
  int first = 0;
  for (int r = 1; r < rows && first == 0; ++r)
    if (grid.Cells(kDateColumn, r) == startText) first = r;
  // This pass runs only when no row carries start's text.
  for (int r = 1; r < rows && first == 0; ++r) {
    platform::TDateTime date;
    if (RowDate(grid, r, date) && date >= start) first = r;
  }
  if (first == 0) return;

  const QString endText = platform::DateToStr(end);
  int last = 0;
  for (int r = 1; r < rows && last == 0; ++r) {
    if (grid.Cells(kDateColumn, r) != endText) continue;
    last = r;
    while (last + 1 < rows && grid.Cells(kDateColumn, last + 1) == endText) ++last;
  }
  // The fallback scans upward and stops just below first. If nothing qualifies, last falls back to
  // first, so the rectangle never inverts.
  for (int r = rows - 1; r > first && last == 0; --r) {
    platform::TDateTime date;
    if (RowDate(grid, r, date) && date <= end) last = r;
  }
  if (last == 0) last = first;

  grid.SetSelection({1, first, grid.ColCount() - 1, last});
}
