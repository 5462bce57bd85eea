// The wrong figures the statements print today, by class. Each entry names
// where the figure stands and what is wrong with it; mending the figure
// removes the entry (the check fails on an entry that matches no break).

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {};
  return table;
}

}  // namespace golden
