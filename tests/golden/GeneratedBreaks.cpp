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

  };
  return table;
}

}  // namespace golden
