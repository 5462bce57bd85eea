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
      // A duplicated hour stamp (a clock step): the second record dropped, the page's hours short of the day
      {{"QX61Modif06", "QX61Modif06-clock-step", "across", "hourly:09.03.2021 hourly:10.03.2021",
        In(Place::HourTotals),
        "ItQLab ItM1Lab ItM2Lab", ""},
       "ItQLab 1.63, expected 1.698 (DSQLab, the day summary of the same page)"},
      {{"QX61Normal", "QX61Normal-clock-step", "across", "hourly:09.03.2021",
        In(Place::HourTotals),
        "ItQLab ItM1Lab ItM2Lab", ""},
       "ItQLab 1.63, expected 1.70 (DSQLab, the day summary of the same page)"},
      // new: the hourly "Итого" +ΔM of a day whose hours have no figure (NaN, rejected) takes the day before's last hour
      {{"QX61Normal", "QX61Normal-nan-day", "sum", "hourly:09.03.2021",
        In(Place::HourTotals),
        "ItPlusDMLab", ""},
       "ItPlusDMLab 0.1, expected 0, the sum of the hours"},
      {{"QX61Normal", "QX61Normal-rejected-day", "sum", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItPlusDMLab", ""},
       "ItPlusDMLab 0.1, expected 0, the sum of the hours"},
      // new: NaN hourly readings taken for counter resets (a reset message each hour)
      {{"QX61Modif", "QX61Modif-nan-day", "source", "hourly:09.03.2021",
        In(Place::HourSummary),
        "DSM1Lab DSM2Lab", ""},
       "DSM1Lab 62.0, expected 0.0 (ItM1Lab, the rows after a counter reset)"},
      // new: a QX-61/3 open summary's M2 the readings' (a day's M2 went back) beside V2 the rows'
      {{"QX613Open", "QX613Open-coldwater-ch3-errors", "density", "daily",
        In(Place::Summary),
        "DSM2Lab", ""},
       "DSM2Lab 204.7, expected 0.86 .. 1.001 t/m³ x 150.6 m³ (DSV2Lab)"},
  };
  return table;
}

}  // namespace golden
