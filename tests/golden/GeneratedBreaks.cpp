// The wrong figures the seeded archives show today (SeededArchives.h), by
// class and rule, with the fields and the seeds that show them; mending a
// figure removes its seeds (a seed listed whose archive no longer shows a
// break of its entry fails the check). KELVOR_PRINT_BREAKS=1 prints the
// breaks the seeds show, KELVOR_SEED=<n> a seed's statements.
// tools/statement_break_tables.py writes it.

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<GeneratedBreak>& GeneratedBreaks() {
  static const std::vector<GeneratedBreak> table = {
      {"Pn7701Modif", "truth",
       "V1Lab V2Lab V1 V2 QLab Q",
       "251 699 741",
       "seed-251: daily, day 20.08.2021: V1Lab printed \"0.00\", expected 62.75 or \"0\": its records do not hold it"},
      {"QX613Close", "codes",
       "ErrorMarks",
       "302",
       "seed-302: daily, day 13.11.2021: ErrorMarks printed \"E\", expected the mark < (flow below Qmin), as the ..."},
      {"QX613Close", "truth",
       "QLab DSQLab Q",
       "512",
       "seed-512: hourly 06.07.2023, hour 11: QLab printed \"0.108\", expected 0.07218753428"},
      {"QX613Close411_04", "across",
       "DSM1Lab ItTimeLab ItTimeErrLab",
       "304 346",
       "seed-304: hourly 26.04.2023, summary: DSM1Lab printed \"89.0\", expected 37.68 (M1Lab of the daily row 26..."},
      {"QX613Close411_04", "truth",
       "TimeLab Tnar DSQLab DSM1Lab DSM3Lab QLab M3Lab Q G3 M1Lab",
       "94 304 794",
       "seed-94: daily, day 15.07.2023: TimeLab printed \"21.05\", expected 24 or \"0\": its records do not hold it"},
      {"QX613Close411_a4", "codes",
       "ErrorMarks",
       "347",
       "seed-347: daily, day 22.02.2023: ErrorMarks printed \"E\", expected the mark < (flow below Qmin), as the ..."},
      {"QX613Close411_a4", "truth",
       "QLab M1Lab M3Lab Q G1 G3",
       "165 179 347",
       "seed-165: daily, day 03.11.2022: QLab printed \"2.359\", expected 1.636917363 or \"0\": its records do not ..."},
      {"QX613Open", "truth",
       "TimeLab Tnar",
       "793",
       "seed-793: daily, day 13.06.2022: TimeLab printed \"0.00\", expected 24 or \"0\": its records do not hold it"},
      {"QX61Modif", "across",
       "ItTimeLab ItTimeErrLab",
       "129",
       "seed-129: hourly 04.04.2021, Итого: ItTimeLab printed \"20.12,час\", expected 20.62 (TimeLab of the daily..."},
      {"QX61Modif", "mean",
       "ItT1Lab ItT2Lab ItP1Lab ItP2Lab",
       "129",
       "seed-129: hourly 04.04.2021, Итого: ItT1Lab printed \"71.1\", expected 73.05, the mean of the rows (none ..."},
      {"QX61Modif", "truth",
       "QLab M1Lab M2Lab",
       "129",
       "seed-129: hourly 04.04.2021, hour 07: QLab printed \"0.000\", expected 0.0661250269 or \"0\": its records d..."},
      {"QX61Modif06", "across",
       "ItQLab",
       "284",
       "seed-284: hourly 09.01.2022, Итого: ItQLab printed \"1.63\", expected 1.272 (DSQLab, the day summary of t..."},
      {"QX61Modif06", "mean",
       "ItP1Lab ItP2Lab",
       "102",
       "seed-102: daily, footer: ItP1Lab printed \"0.31\", expected within 0.63 .. 0.63, the rows' min..max"},
      {"QX61Modif06", "truth",
       "QLab V1Lab V2Lab Q V1 V2",
       "284",
       "seed-284: daily, day 08.01.2022: QLab printed \"0.722\", expected 1.646219449 or \"0\": its records do not ..."},
      {"QX61ModifM401_00", "truth",
       "QLab M1Lab M2Lab M3Lab",
       "7",
       "seed-7: hourly 23.01.2021, hour 24: QLab printed \"0.545\", expected 0.06481252616 or \"0\": its records do..."},
      {"QX61Normal", "truth",
       "QLab M1Lab V1Lab V2Lab Q",
       "56 280 602",
       "seed-56: hourly 07.02.2023, hour 07: QLab printed \"0.130\", expected 0.06500002718 or \"0\": its records d..."},
      {"RW58Modif", "truth",
       "M1Lab M2Lab V1Lab V2Lab",
       "250",
       "seed-250: hourly 17.12.2023, hour 10: M1Lab printed \"3.90\", expected 1.949589968 or \"0\": its records do..."},
  };
  return table;
}

}  // namespace golden
