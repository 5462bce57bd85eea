#pragma once
// Runs the calls of a daily statement on a meter in the order the daily
// statement builder makes them: ReportInProgress := 1 and ClearTotals at
// the report's begin; BuildDayRow for each day, with an "Итого" row
// (BuildTotalsRow, then ClearTotalsRow once it is answered) after each
// block; BuildDailyFooter; BuildWorkTimeSummary for the period with the day
// flag clear; BuildConsumptionTexts. The texts are handed out right after
// the call that wrote them, as the report engine reads them.
//
// Header only and free of GoogleTest, so that the statement tests, the
// builders' tests and the benchmarks share it.

#include "meters/QX61base.h"
#include "meters/ReportTexts.h"

#include <cmath>
#include <functional>

namespace testsupport {

struct DailyPass {
  TDateTime from = 0.0;  // first and last day of the period
  TDateTime to = 0.0;
  // Days per block; an "Итого" row closes each block and the last one,
  // unless the period is a single block (as the builder counts rows). 0:
  // no "Итого" rows.
  int blockDays = 7;
  // Each called right after the operation that wrote the texts.
  std::function<void(TDateTime day, const ReportTexts&)> onDay;
  std::function<void(const ReportTexts&)> onTotals;
  std::function<void(const ReportTexts&)> onFooter;    // after BuildDailyFooter
  std::function<void(const ReportTexts&)> onSummary;   // after BuildWorkTimeSummary
};

inline void RunDailyPass(QX61base& meter, const DailyPass& pass) {
  const int days = int(std::ceil(pass.to - pass.from)) + 1;
  const bool blocks = pass.blockDays > 0 && days > pass.blockDays;
  meter.ReportInProgress = true;
  meter.ClearTotals();
  for (int i = 0; i < days; ++i) {
    const TDateTime day = pass.from + i;
    meter.BuildDayRow(day);
    if (pass.onDay) pass.onDay(day, meter.ReportTextBlock);
    if (blocks && ((i + 1) % pass.blockDays == 0 || i + 1 == days)) {
      meter.BuildTotalsRow();
      if (pass.onTotals) pass.onTotals(meter.ReportTextBlock);
      meter.ClearTotalsRow();
    }
  }
  meter.BuildDailyFooter();
  if (pass.onFooter) pass.onFooter(meter.ReportTextBlock);
  meter.BuildWorkTimeSummary(false, pass.from, pass.to);
  if (pass.onSummary) pass.onSummary(meter.ReportTextBlock);
  meter.BuildConsumptionTexts();
}

}  // namespace testsupport
