// The wrong figures the statements print today, each entry as narrow as
// the break it names; mending the figure removes the entry (the check fails
// on an entry that matches no break).

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // ---- The hourly summary's period on the archive's last day ----
      {{"QX61Normal", "QX61Normal-gaps QX61Normal-volumes-gaps", "source", "hourly:11.06.2021", kSummaries,
        "TrabLab", ""},
       "Last archive day: \"Tотч.пер = 24\" over the 14 hours the archive covers; the summary counts the 10 hours "
       "after its end as not operating."},
  };
  return table;
}

}  // namespace golden
