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
constexpr const char* kFlowErrorsOutsideArchive =
    "The daily summary's Tmin (2.5 h) counts the 2 h of a below-Qmin period after the archive's end.";

}  // namespace

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // ---- Hours outside the archive ----
      {{"Pn7701Modif", "Pn7701Modif-gaps Pn7701Modif-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX613Close", "QX613Close-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX613Close411_04", "QX613Close411_04-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX613Close411_a4", "QX613Close411_a4-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX613Open", "QX613Open-default-form-gaps QX613Open-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Modif06", "QX61Modif06-gaps QX61Modif06-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Modif07", "QX61Modif07-gaps QX61Modif07-mte-volumes-gaps QX61Modif07-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61ModifM02", "QX61ModifM02-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61ModifM02", "QX61ModifM02-mid-day-start",
        "across", "hourly:20.01.2023", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61ModifM401_00", "QX61ModifM401_00-gaps QX61ModifM401_00-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Normal", "QX61Normal-gaps QX61Normal-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61Normal", "QX61Normal-mid-day-start",
        "across", "hourly:20.01.2023", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"QX61NormalM02", "QX61NormalM02-gaps QX61NormalM02-volumes-gaps",
        "across", "hourly:11.06.2021", kHourTotals, "ItTimeErrLab", ""},
       kOutsideArchive},
      {{"RW58Normal", "RW58Normal-gap-errors", "across", "daily", kSummary, "TminLab+TmaxLab", ""},
       kFlowErrorsOutsideArchive},
  };
  return table;
}

}  // namespace golden
