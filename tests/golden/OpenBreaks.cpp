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
      {{"QX61Modif", "QX61Modif-dt-beside-counter-short-of-the-day", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab M1Lab M2Lab Q G1 G2", "15.10.2023"},
       "QLab 0.761, expected 1.474776147 or \"0\": its records do not hold it"},
      {{"QX61Modif", "QX61Modif-nan-day-beside-rollover-and-reset", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab M1Lab M2Lab TimeLab Q G1 G2 Tnar", "07.06.2023"},
       "QLab 1.002, expected 1.646219449 or \"0\": its records do not hold it"},
      {{"QX61Modif", "QX61Modif-nan-day-rollover-then-restart", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab M1Lab M2Lab TimeLab Q G1 G2 Tnar", "02.05.2022"},
       "QLab 1.614, expected 1.646219449 or \"0\": its records do not hold it"},
      {{"QX61Modif", "QX61Modif-onepipe-nan-day-beside-rollover-and-reset", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab M1Lab TimeLab Q G1 Tnar", "07.06.2023"},
       "QLab 1.002, expected 1.646219449 or \"0\": its records do not hold it"},
      {{"QX61Modif", "QX61Modif-volumes-dt-beside-counter-short-of-the-day", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab Q", "15.10.2023"},
       "QLab 0.761, expected 1.474776147 or \"0\": its records do not hold it"},
      {{"QX61Modif07", "QX61Modif07-rollover-within-the-readings-steps", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "M1Lab M2Lab G1 G2", "17.02.2021"},
       "M1Lab 2.758, expected 2.833299935 or \"0\": its records do not hold it"},
      {{"QX61ModifM401_00", "QX61ModifM401_00-missing-hour-within-counter-step", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab M1Lab M2Lab M3Lab Q G1 G2 G3", "22.02.2022"},
       "QLab 0.736, expected 0.7882082318 or \"0\": its records do not hold it"},
      {{"QX61ModifM401_00", "QX61ModifM401_00-volumes-missing-hour-within-counter-step", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "QLab M3Lab Q G3", "22.02.2022"},
       "QLab 0.736, expected 0.7882082318 or \"0\": its records do not hold it"},
      {{"QX61Normal", "QX61Normal-mid-day-start", "truth", "daily ZELT",
        In(Place::Day) | In(Place::Record),
        "M1Lab M2Lab TimeLab G1 G2 Tnar", "20.01.2023"},
       "M1Lab 61.78, expected 61.12023892 or \"0\": its records do not hold it"},
      {{"RW58Normal", "RW58Normal-onepipe-rollover-minutes-beyond-the-day", "truth", "daily",
        In(Place::Day),
        "V1Lab", "22.08.2022"},
       "V1Lab 64.67, expected 47.69375014 or \"0\": its records do not hold it"},
      {{"RW58Normal", "RW58Normal-unopened-close-within-an-open-period-after-a-clock-step", "truth", "daily",
        In(Place::Day),
        "V1Lab V2Lab", "23.05.2021"},
       "V1Lab 82.19, expected 65.375 or \"0\": its records do not hold it"},
  };
  return table;
}

}  // namespace golden
