// The wrong figures the statements print today, each entry as narrow as
// the breaks it names (class, goldens, rule, statement, place, fields,
// rows) and grouped by the fault it is; mending the figure removes the
// entry (the check fails on an entry that matches no break). A break that
// neither this table nor the exceptions name fails the check.
// tools/statement_break_tables.py writes it.

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // Rejected temperatures: masses taken at a temperature that failed its check, means of none
      {{"QX61ModifM02", "QX61ModifM02-rejected-day", "mean", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItT2Lab", ""},
       "ItT2Lab 0.0, expected within 5 .. 5, the rows' min..max"},
      // A duplicated hour stamp (a clock step): the second record dropped, the page's hours short of the day
      {{"QX61ModifM02", "QX61ModifM02-clock-step", "reading", "hourly:09.03.2021 daily",
        In(Place::HourSummary) | In(Place::Summary),
        "DSTnarLab", ""},
       "DSTnarLab 24.000 = 1440.000 мин, expected 25, S2TnarLab 20577.000 - S1TnarLab 20552.000"},
  };
  return table;
}

}  // namespace golden
