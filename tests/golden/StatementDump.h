#pragma once
// Everything the statement code of a meter makes, written as plain text:
// the hourly statements of some days, the daily statement of a period, the
// ZELT statement of that period and the errors statement of the whole event
// log, each with the processing messages posted while it was made. The
// meter is asked exactly as the report builders and the export ask it, in
// their order, one statement after the other on the same object (the
// statement state persists between statements, as in the program).

#include "meters/QX61base.h"

#include <QString>

#include <memory>
#include <vector>

namespace golden {

struct StatementRun {
  std::vector<TDateTime> hourlyDays;  // one hourly statement each, in this order
  TDateTime from = 0.0;               // the daily and the ZELT statement's period
  TDateTime to = 0.0;
  int blockDays = 7;  // days per "Итого" block of the daily statement
  bool makeupHeat = false;  // the ZELT export's "Ep" choice
};

// The meter is the current meter while its statements are made (the errors
// statement's builder takes CurrentMeter) and is destroyed afterwards.
QString StatementsText(std::unique_ptr<QX61base> meter, const StatementRun& run);

}  // namespace golden
