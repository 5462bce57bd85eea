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
      // A record of doubled readings, the next right again: the day takes the doubled amounts (or the counter's whole reading), its pages and rows two figures of one day
      {{"Pn7701Modif", "Pn7701Modif-doubled-hour", "across", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItQLab ItM1Lab ItM2Lab", ""},
       "ItQLab 1.70, expected 1.63 (DSQLab, the day summary of the same page)"},
      {{"QX61Modif06", "QX61Modif06-doubled-hour", "across", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItQLab ItM1Lab ItM2Lab", ""},
       "ItQLab 1.70, expected 1.633 (DSQLab, the day summary of the same page)"},
      {{"QX61Modif07", "QX61Modif07-doubled-hour", "across", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItQLab ItM1Lab ItM2Lab", ""},
       "ItQLab 1.70, expected 1.63 (DSQLab, the day summary of the same page)"},
      {{"QX61Normal", "QX61Normal-doubled-hour", "across", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItQLab ItM1Lab ItM2Lab", ""},
       "ItQLab 1.70, expected 1.63 (DSQLab, the day summary of the same page)"},
      {{"RW58Modif", "RW58Modif-doubled-hour", "across", "hourly:16.11.2021",
        In(Place::HourTotals),
        "ItM1Lab ItM2Lab", ""},
       "ItM1Lab 64.2, expected 62.0 (DSM1Lab, the day summary of the same page)"},
  };
  return table;
}

}  // namespace golden
