// Where a rule of the statements makes a figure break an invariant on
// purpose. Every other break is a wrong figure.

#include "tests/golden/InvariantTables.h"

namespace golden {

namespace {

const char* const kCounterDayRows =
    "QX61Modif QX61Modif07 QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 "
    "QX613Close411_a4";

}  // namespace

const std::vector<KnownException>& KnownExceptions() {
  static const std::vector<KnownException> table = {
      {{"QX61Normal Pn7701Modif", "", "sum", "hourly", kHourTotals, "ItM1Lab ItM2Lab ItV1Lab ItV2Lab", ""},
       0, "The day's sums take, for the last hour, the masses (volumes) of the hour that ends at the day's own "
       "midnight, not the last row's."},
      {{kCounterDayRows, "", "hours", "daily", kDayRows, "TimeLab+TimeErrLab", ""},
       0, "A day without its daily record, or without the day before's, has no operating-time increment: the row "
       "shows 0.00 operating and 0.00 not-operating hours."},
      {{"QX61Modif", "", "hours", "", kSummaries, "DSTnarLab+DSTerrLab", ""},
       0, "The operating-time counter runs while dT is below dTmin: its difference, shown beside its two readings, "
       "holds that time, and the not-operating time, the period less the hours worked without it, holds it too."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-volumes-*", "have", "", kHourRows | kDayRows | kSummaries,
        "M3Lab DSM3Lab", ""},
       0, "A QX-61/2 with a third channel: the rows and the summary show the third channel, the \"Итого\" rows and "
       "the footer show it only for the models QX-61/1 and QX-61/2M."},
  };
  return table;
}

}  // namespace golden
