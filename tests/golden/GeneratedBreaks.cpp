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
       "ItTimeLab ItTimeErrLab",
       "371",
       "seed-371: hourly 21.01.2021, Итого: ItTimeLab printed \"9.45,ч\", expected 15.13 (TimeLab of the daily ro..."},
      {"QX613Close", "source",
       "DSTnarLab TrabLab",
       "333 371",
       "seed-333: daily, summary: DSTnarLab printed \"39.334\", expected 38.33 (ItTimeLab, the days' counter diff..."},
      {"QX613Close411_a4", "source",
       "DSM3Lab",
       "201",
       "seed-201: daily, summary: DSM3Lab printed \"18.4\", expected 16.1 (ItM3Lab, the days' counter differences..."},
      {"QX613Open", "across",
       "DSV1Lab DSV2Lab",
       "33",
       "seed-33: hourly 10.03.2021, summary: DSV1Lab printed \"0.0\", expected 47.22 (V1Lab of the daily row 10.0..."},
      {"QX613Open", "source",
       "DSTnarLab",
       "337",
       "seed-337: daily, summary: DSTnarLab printed \"53.133\", expected 52.13 .. 52.513 (52.13 ItTimeLab, the da..."},
      {"QX61ModifM401_00", "across",
       "TrabLab ItTimeLab ItTimeErrLab",
       "83 188",
       "seed-83: hourly 20.12.2022, summary: TrabLab printed \"21.783\", expected 22.78 (TimeLab of the daily row..."},
      {"QX61NormalM02", "across",
       "DSTnarLab TrabLab",
       "64",
       "seed-64: hourly 24.10.2022, summary: DSTnarLab printed \"0.783 = 47.000 мин\", expected 5.22 (TimeLab of ..."},
  };
  return table;
}

}  // namespace golden
