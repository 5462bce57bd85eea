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
       "DSTnarLab",
       "84",
       "seed-84: hourly 14.11.2021, summary: DSTnarLab printed \"18.400 = 1104.023 мин\", expected 17.400 = 24 h ..."},
      {"QX613Close", "stopped",
       "HourTimeLab TrabLab TimeLab",
       "84 182",
       "seed-84: hourly 14.11.2021, hour 19: HourTimeLab printed \"0.200\", expected at most 0.000 h: the 1.000 h..."},
      {"QX613Open", "stopped",
       "TrabLab",
       "33 110",
       "seed-33: daily, summary: TrabLab printed \"27.933\", expected at most 27.267 h: the 48.000 h less the 16...."},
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
