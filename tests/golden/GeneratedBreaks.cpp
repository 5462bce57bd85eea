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
      {"QX613Close", "across",
       "DSTnarLab TrabLab ItTimeLab ItTimeErrLab",
       "28 218 256 312 371",
       "seed-28: hourly 03.03.2022, summary: DSTnarLab printed \"1327.969 = 22.133 час.\", expected 21.83 (TimeLa..."},
      {"QX613Close", "source",
       "DSTnarLab TrabLab",
       "333 371",
       "seed-333: daily, summary: DSTnarLab printed \"39.334\", expected 38.33 (ItTimeLab, the days' counter diff..."},
      {"QX613Close411_04", "hours",
       "TimeLab",
       "162",
       "seed-162: daily, day 13.10.2022: TimeLab printed \"23.70\", expected 24 h, the record's own day time"},
      {"QX613Close411_a4", "source",
       "DSM3Lab",
       "201",
       "seed-201: daily, summary: DSM3Lab printed \"18.4\", expected 16.1 (ItM3Lab, the days' counter differences..."},
      {"QX613Open", "across",
       "DSV1Lab DSV2Lab DSTnarLab TrabLab ItQLab",
       "33 183 335 376",
       "seed-33: hourly 10.03.2021, summary: DSV1Lab printed \"0.0\", expected 50.66 (V1Lab of the daily row 10.0..."},
      {"QX61ModifM02", "across",
       "ItQLab",
       "348",
       "seed-348: hourly 03.03.2022, Итого: ItQLab printed \"1.58\", expected 1.65 (DSQLab, the day summary of th..."},
      {"QX61ModifM401_00", "across",
       "TrabLab ItTimeLab ItTimeErrLab",
       "83 188",
       "seed-83: hourly 20.12.2022, summary: TrabLab printed \"21.783\", expected 22.78 (TimeLab of the daily row..."},
      {"QX61ModifM401_00", "codes",
       "ErrLab",
       "378",
       "seed-378: hourly 24.09.2021, hour 06: ErrLab printed \"\", expected an error code beside 1.000 h not oper..."},
      {"QX61ModifM401_00", "mean",
       "ItT2Lab T2",
       "83 121 159 302 349 378",
       "seed-83: daily, footer: ItT2Lab printed \"35.3\", expected within 46.5 .. 46.5, the rows' min..max"},
      {"QX61ModifM401_00", "reading",
       "DSTnarLab",
       "7 197",
       "seed-7: hourly 22.01.2021, summary: DSTnarLab printed \"24.000 = 1440.000 мин\", expected 25, S2TnarLab 2..."},
      {"QX61NormalM02", "across",
       "DSTnarLab TrabLab ItQLab ItTimeLab ItTimeErrLab TimeLab",
       "26 63 115 305 330 367",
       "seed-26: hourly 14.04.2022, summary: DSTnarLab printed \"1440.000 = 24.000 час.\", expected 10.85 (TimeLa..."},
      {"QX61NormalM02", "mean",
       "ItT2Lab T2 T2Lab",
       "65 141 179 255 331",
       "seed-65: daily, footer: ItT2Lab printed \"47.0\", expected within 46.1 .. 46.5, the rows' min..max"},
  };
  return table;
}

}  // namespace golden
