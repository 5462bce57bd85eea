// Where a rule of the statements makes a figure break an invariant on
// purpose. Every other break is a wrong figure (OpenBreaks.cpp).

#include "tests/golden/InvariantTables.h"

namespace golden {

namespace {

const char* const kHourRowClasses =
    "QX61Normal Pn7701Modif QX61Modif QX61Modif06 QX61Modif07 QX61NormalM02 QX61ModifM02 QX61ModifM401_00";
const char* const kCounterDayRows =
    "QX61Modif QX61Modif07 QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 "
    "QX613Close411_a4";

}  // namespace

const std::vector<KnownException>& KnownExceptions() {
  static const std::vector<KnownException> table = {
      {{kHourRowClasses, "", "have", "hourly", kHourRows, "M3Lab", ""},
       "An hour without its record prints \"0\" in every value column, the third pipe's included, also for a meter "
       "without one."},
      {{"QX613Close411_04 QX613Close411_a4", "", "have", "hourly", kHourRows, "M2Lab PlusDMLab MinusDMLab", ""},
       "A QX-61/3 hour without its record prints \"0\" in every value column, a hidden second pipe's and its "
       "deviations included."},
      {{"QX61Normal Pn7701Modif", "", "sum", "hourly", kHourTotals, "ItM1Lab ItM2Lab ItV1Lab ItV2Lab", ""},
       "The day's sums take, for the last hour, the masses (volumes) of the hour that ends at the day's own "
       "midnight, not the last row's."},
      {{kCounterDayRows, "", "hours", "daily", kDayRows, "TimeLab+TimeErrLab", ""},
       "A day without its daily record, or without the day before's, has no operating-time increment: the row "
       "shows 0.00 operating and 0.00 not-operating hours."},
      {{"QX61Modif", "", "hours", "", kSummaries, "DSTnarLab+DSTerrLab", ""},
       "The summary's operating time is the counters' difference, while its not-operating time is the period less "
       "that difference with the dT-below-dTmin time taken out, so that time is counted on both sides."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-volumes-*", "have", "", kHourRows | kDayRows | kSummaries,
        "M3Lab DSM3Lab", ""},
       "A QX-61/2 with a third channel: the rows and the summary show the third channel, the \"Итого\" rows and "
       "the footer show it only for the models QX-61/1 and QX-61/2M."},
  };
  return table;
}

}  // namespace golden
