// The wrong figures the statements print today, each entry as narrow as
// the breaks it names (class, goldens, rule, statement, place, fields,
// rows) and grouped by the fault it is; mending the figure removes the
// entry (the check fails on an entry that matches no break).

#include "tests/golden/InvariantTables.h"

namespace golden {

namespace {

constexpr const char* kOutsideArchive =
    "Hours outside the archive: the day row counts them as not operating (14 + 10), the hourly \"Итого\" of that "
    "day shows 0 for them.";
constexpr const char* kArchiveHours =
    "Hours outside the archive: the daily statement's rows, footer and summary line count them as not operating "
    "(14 + 10 over the 14 h of the archive's last day), the period's hours as its hours (AllHoursLab 120 over 110).";
constexpr const char* kArchiveHourTotals =
    "ItTimeLab+ItTimeErrLab AllHoursLab TrabLab+TminLab+TmaxLab+T4Lab+T5Lab DSTnarLab+DSTerrLab";
constexpr Places kFooterAndSummary = In(Place::Footer) | kSummary;

}  // namespace

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // ---- Hours outside the archive ----
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Modif06", "QX61Modif06-gaps QX61Modif06-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Modif07", "QX61Modif07-gaps QX61Modif07-mte-volumes-gaps QX61Modif07-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      // ---- Hours outside the archive in the daily statement ----
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps", "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "11.06.2021"}, kArchiveHours},
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps", "hours", "daily", kFooterAndSummary, kArchiveHourTotals, ""}, kArchiveHours},
      {{"QX61Modif06", "QX61Modif06-gaps QX61Modif06-volumes-gaps", "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "11.06.2021"}, kArchiveHours},
      {{"QX61Modif06", "QX61Modif06-gaps QX61Modif06-volumes-gaps", "hours", "daily", kFooterAndSummary, kArchiveHourTotals, ""}, kArchiveHours},
      {{"QX61Modif07", "QX61Modif07-gaps QX61Modif07-mte-volumes-gaps QX61Modif07-volumes-gaps", "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "11.06.2021"}, kArchiveHours},
      {{"QX61Modif07", "QX61Modif07-gaps QX61Modif07-mte-volumes-gaps QX61Modif07-volumes-gaps", "hours", "daily", kFooterAndSummary, kArchiveHourTotals, ""}, kArchiveHours},
  };
  return table;
}

}  // namespace golden
