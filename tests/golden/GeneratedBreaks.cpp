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
       "84 371",
       "seed-84: hourly 14.11.2021, summary: DSTnarLab printed \"18.400 = 1104.023 мин\", expected 17.400 = 24 h ..."},
      {"QX613Close", "source",
       "DSTnarLab TrabLab",
       "333 371",
       "seed-333: daily, summary: DSTnarLab printed \"39.334\", expected 38.33 (ItTimeLab, the days' counter diff..."},
      {"QX613Close", "stopped",
       "HourTimeLab TrabLab TimeLab",
       "84 182 371",
       "seed-84: hourly 14.11.2021, hour 19: HourTimeLab printed \"0.200\", expected at most 0.000 h: the 1.000 h..."},
      {"QX613Close411_a4", "across",
       "DSTnarLab",
       "11",
       "seed-11: hourly 17.02.2021, summary: DSTnarLab printed \"826.055 = 13.768 час.\", expected 12.950 = 24 h ..."},
      {"QX613Close411_a4", "source",
       "DSM3Lab",
       "201",
       "seed-201: daily, summary: DSM3Lab printed \"18.4\", expected 16.1 (ItM3Lab, the days' counter differences..."},
      {"QX613Close411_a4", "stopped",
       "TrabLab",
       "11",
       "seed-11: hourly 17.02.2021, summary: TrabLab printed \"13.768\", expected at most 12.950 h: the 24.000 h ..."},
      {"QX613Open", "across",
       "DSV1Lab DSV2Lab",
       "33",
       "seed-33: hourly 10.03.2021, summary: DSV1Lab printed \"0.0\", expected 47.22 (V1Lab of the daily row 10.0..."},
      {"QX613Open", "source",
       "DSTnarLab",
       "337",
       "seed-337: daily, summary: DSTnarLab printed \"53.133\", expected 52.13 .. 52.513 (52.13 ItTimeLab, the da..."},
      {"QX613Open", "stopped",
       "TrabLab",
       "33 110",
       "seed-33: daily, summary: TrabLab printed \"27.933\", expected at most 27.267 h: the 48.000 h less the 16...."},
      {"QX61ModifM401_00", "across",
       "DSTnarLab TrabLab ItTimeLab ItTimeErrLab",
       "83 188",
       "seed-83: hourly 20.12.2022, summary: DSTnarLab printed \"22.783 = 1366.992 мин\", expected 21.783 = 24 h ..."},
      {"QX61ModifM401_00", "stopped",
       "TimeLab TrabLab",
       "83 188",
       "seed-83: daily, day 20.12.2022: TimeLab printed \"22.78\", expected at most 21.783 h: the 24.000 h less t..."},
      {"QX61NormalM02", "across",
       "TrabLab DSTnarLab",
       "39 64",
       "seed-39: hourly 12.09.2023, summary: TrabLab printed \"10.767\", expected 10.417 = 24 h less the line's f..."},
      {"QX61NormalM02", "stopped",
       "TrabLab",
       "39 64 292",
       "seed-39: hourly 12.09.2023, summary: TrabLab printed \"10.767\", expected at most 10.417 h: the 24.000 h ..."},
  };
  return table;
}

}  // namespace golden
