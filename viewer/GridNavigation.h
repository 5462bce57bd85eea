#pragma once
// What the viewer's grid handlers decide, without a screen: which day the
// hourly grid's keys and wheel step to, how the daily grid's wheel widens a
// selection, how a statement window's date is limited to the archive, and
// whether an errors-page row may be deleted. The dates are the texts of
// column 1 in the short date format; days are compared as those texts, and
// a text that is no date (a broken record) stops the handler instead of
// giving it a date.

#include "platform/DateTime.h"
#include "viewer/StringGridModel.h"

// The date of a data row's column 1; false for a fixed row, a row outside
// the grid and a text that is no date.
bool GridRowDate(const TStringGridModel& grid, int row, platform::TDateTime& date);

// The date limited to first..last. `firstTestFirst`: a date before `first`
// is tested first (a period's start), else a date after `last` is (its end).
platform::TDateTime ClampDate(platform::TDateTime date, platform::TDateTime first, platform::TDateTime last,
                              bool firstTestFirst);

enum class DayStep { Up, Down };

struct HourDayChoice {
  bool Valid = false;    // false: the handler does nothing
  platform::TDateTime Day = 0;
  bool FromReportDay = false;  // the selection's first row was on the statement's day
};

// The day the hourly grid moves to from its selection: the selection's
// first row's day; while that is `reportDay`, the rows above the first
// (Up, never past row 1) or below the last selected row (Down, to the
// grid's end) are walked to the first one of another day. Invalid without
// data rows, with a selection outside the grid, or on a row that is no date.
HourDayChoice StepHourDay(const TStringGridModel& grid, platform::TDateTime reportDay, DayStep step);

// The daily grid's wheel turned down while Shift or the left button is
// held: the selection's last row one row further (not past the grid's end)
// over columns 1 to the last, and the grid scrolled by one row when that row
// lies below the `visibleRows` shown from TopRow. False (nothing changed,
// the wheel scrolls as usual) without Shift or button, or without data rows.
bool WidenDailySelectionDown(TStringGridModel& grid, int visibleRows, bool shift, bool leftButton);

enum class ErrorRowKind {
  None,      // the fixed row, or no row: nothing happens
  NotStart,  // not the start of an error: refused
  Start,
};

// The errors-page row: column 0 its event's number from 1, column 1 its
// edge text ("Нач" for a start). `eventIndex` is the number minus 1, -1
// when column 0 holds no number.
ErrorRowKind ClassifyErrorRow(const TStringGridModel& grid, int row, int& eventIndex);
