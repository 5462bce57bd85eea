#pragma once
// Selecting the rows of a period in a viewer grid by the dates in its
// column 1 (the short date format), as the statement windows and the
// viewer's own handlers ask for it. The period's end comes first.

#include "platform/DateTime.h"
#include "viewer/StringGridModel.h"

// Selects columns 1 to the last, from the first row on or after `start`
// (the first row carrying start's date text if any) to the last row of
// `end`'s day (the run of rows carrying end's date text, else the last row
// on or before `end`, never above the first row). Selects nothing when no
// row lies on or after `start`. A row whose date text is no date never
// qualifies.
void SelectGridDateRange(TStringGridModel& grid, platform::TDateTime end, platform::TDateTime start);
