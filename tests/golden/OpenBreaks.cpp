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
      // A figure the records do not hold: part of a day's hours, days' or hours' differences in one row, a measured 0.00
      {{"QX61Normal", "QX61Normal-mid-day-start", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "M1Lab M2Lab TimeLab G1 G2 Tnar", "20.01.2023"},
       "M1Lab 61.78, expected 61.12023892 or \"0\": its records do not hold it"},
  };
  return table;
}

}  // namespace golden
