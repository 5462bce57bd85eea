// The wrong figures the statements print today, by class. Each entry names
// where the figure stands and what is wrong with it; mending the figure
// removes the entry (the check fails on an entry that matches no break).

#include "tests/golden/InvariantTables.h"

namespace golden {

namespace {

const char* const kMLine = "QX61NormalM02 QX61ModifM02 QX61ModifM401_00";
const char* const kQX613 = "QX613Close QX613Open QX613Close411_04 QX613Close411_a4";
const char* const kMLineAndQX613 =
    "QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 QX613Close411_a4";

}  // namespace

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // ---- The 'M' line and the QX-61/3 ----
      {{"QX61ModifM02 QX61ModifM401_00", "*-first-day", "range negative hours", "", kAnyPlace, "", ""},
       "The archive's first hour and first day print the operating-time counter's whole reading as their "
       "operating time (20481 h in one hour, 20504 h in one day), the not-operating time goes negative, and the "
       "summaries and the ZELT protocol carry it on."},
      {{kQX613, "*-first-day", "range negative", "daily ZELT", kAnyPlace, "", ""},
       "The archive's first day prints the record's 20504 h as its operating time (not operating -20480 h), and "
       "the footer and the ZELT protocol carry it on."},
      {{kQX613, "", "dT", "hourly", kHourRows, "DTLab", ""},
       "An hour without a computed return temperature prints dT \"0\" beside its t1 and t2."},
      {{kQX613, "", "dT", "daily", kDayRows, "DTLab", ""},
       "A day after a day without a record (or the archive's first day) prints dT 0.0 beside its t1 and t2."},
      {{kMLineAndQX613, "*-errors", "mean", "hourly", kHourTotals, "ItT1Lab", ""},
       "The hour whose t1 was rejected enters the day's mean t1 as 0 (through its M1 weight)."},
      {{"QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open", "*-nan-work", "source", "daily",
        kSummary, "TrabLab", ""},
       "The days whose operating-time counter reads NaN count as days not operating: the summary's operating "
       "time leaves their 48 h to the hours not operating while the rows show no time for them."},
      {{kMLine, "*-reset", "source", "daily", In(Place::Consumption), "QtcLab", ""},
       "After a counter reset the consumption's metered heat is the raw increment after the reset, not the "
       "summary's heat."},
      {{"QX61NormalM02", "QX61NormalM02-volumes-*", "have", "hourly", kHourRows | kHourTotals,
        "V1Lab V2Lab PlusDVLab MinusDVLab ItV1Lab ItV2Lab ItPlusDVLab ItMinusDVLab", ""},
       "The hourly statement in the volume form prints \"0\" (\"Итого\" \"0.0\") for the volumes and their "
       "deviations, which the daily statement shows as \"----\"."},
      {{"QX61NormalM02 QX61ModifM401_00", "*-volumes-*", "mean", "daily", kDailyTotals, "ItT2Lab", ""},
       "In the volume form the footer's t2 is no mean of the t2 the day rows show."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-volumes-*", "figure have", "", kAnyPlace,
        "DVLab ItDVLab DSV1Lab DSV2Lab S1V1Lab S1V2Lab S2V1Lab S2V2Lab PlusDVLab MinusDVLab ItPlusDVLab "
        "ItMinusDVLab",
        ""},
       "In the volume form the volume texts are left blank (the day rows' and footer's V1 - V2, the summary's "
       "readings and amounts) or print \"0\" and \"0.0\" beside \"----\"."},
  };
  return table;
}

}  // namespace golden
