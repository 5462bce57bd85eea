// Where a rule of the statements makes a figure break an invariant on
// purpose. Every other break is a wrong figure.

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<KnownException>& KnownExceptions() {
  static const std::vector<KnownException> table = {
      {{"QX61Normal Pn7701Modif", "", "sum", "hourly", kHourTotals, "ItM1Lab ItM2Lab ItV1Lab ItV2Lab", ""},
       "The day's sums take, for the last hour, the masses (volumes) of the hour that ends at the day's own "
       "midnight, not the last row's."},
      {{"QX61Modif", "", "hours", "", kSummaries, "DSTnarLab+DSTerrLab", ""},
       "The operating-time counter runs while dT is below dTmin: its difference, shown beside its two readings, "
       "holds that time, and the not-operating time, the period less the hours worked without it, holds it too."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-volumes-*", "have", "", kHourRows | kDayRows | kSummaries,
        "M3Lab DSM3Lab", ""},
       "A QX-61/2 with a third channel: the rows and the summary show the third channel, the \"Итого\" rows and "
       "the footer show it only for the models QX-61/1 and QX-61/2M."},
  };
  return table;
}

}  // namespace golden
