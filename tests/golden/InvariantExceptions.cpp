// Where a rule of the statements makes a figure break an invariant on
// purpose, with the figure the rule makes (the check works it out: an
// Excuse). Every other break is a wrong figure.

#include "tests/golden/InvariantTables.h"

namespace golden {

namespace {

const char* const kResetDayClasses = "QX61Modif QX61Modif07 RW58Modif";
// The 'M' line and the QX-61/3: with all its hours a day is theirs.
const char* const kShortResetDayClasses =
    "QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 QX613Close411_a4";

// The classes whose day rows take their readings since a restart within
// the day, whatever their hours.
const char* const kReadingsAfterResetClasses =
    "QX61Normal RW58Normal QX61Modif QX61Modif06 QX61Modif07 RW58Modif Pn7701Modif";

// The classes whose hours are the differences of their records' readings
// (the 'M' line's and the QX-61/3's stores).
const char* const kHourReadingClasses =
    "QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 QX613Close411_a4";

// ... and the modified firmware, whose hours are differences of readings
// too (though it prints "0" after an hour without its record).
const char* const kHourDifferenceClasses =
    "QX61NormalM02 QX61ModifM02 QX61ModifM401_00 QX613Close QX613Open QX613Close411_04 QX613Close411_a4 QX61Modif";

// The classes whose hours show the codes of the event log beside the
// record's (or the counter's) own time not operating.
const char* const kIdleHourCodeClasses = "QX61NormalM02 QX61Modif QX61Modif06 QX61Modif07 QX61ModifM02 QX613Close QX613Open";

}  // namespace

const std::vector<KnownException>& KnownExceptions() {
  static const std::vector<KnownException> table = {
      {{"QX61Normal Pn7701Modif", "", "sum balance across", "hourly", kHourTotals | kHourRows,
        "ItM1Lab ItM2Lab ItV1Lab ItV2Lab ItPlusDMLab ItMinusDMLab ItPlusDVLab ItMinusDVLab PlusDMLab+MinusDMLab "
        "PlusDVLab+MinusDVLab ItPlusDMLab+ItMinusDMLab ItPlusDVLab+ItMinusDVLab",
        ""},
       kLastHourOfDayBefore,
       "The day's sums take, for the last hour, the masses (volumes) of the hour that ends at the day's own "
       "midnight: \"Итого\" = the rows' sum less the last row plus that hour, and the last row's balance is "
       "that hour's (where the last row has no masses of its own, its \"0\" beside the \"Итого\"'s balance of "
       "that hour); the \"Итого\" differs from the day summary by that hour less the last row."},
      {{"QX61Modif", "", "hours", "", kSummaries, "DSTnarLab+DSTerrLab", ""},
       kCounterHoldsDtTime,
       "The operating-time counter runs while dT is below dTmin: its difference, shown beside its two readings, "
       "holds that time, and the not-operating time, the period less the hours worked without it, holds it too: "
       "DSTnar + DSTerr = the period's hours + T5."},
      {{kResetDayClasses, "", "across", "hourly", kSummaries, "DSQLab DSM1Lab DSM2Lab DSM3Lab DSV1Lab DSV2Lab DSTnarLab TrabLab",
        ""},
       kDayTakesReadingAfterReset,
       "The daily row of a day whose counter started again takes the counter's reading at the day's end (the "
       "hourly day summary's end reading), where the hourly statement adds up the day's hours; a volume without "
       "readings of its own is of that span too, the day's volume in the proportion the row's operating time (or "
       "the pipe's mass) since the restart bears to the day's."},
      {{kResetDayClasses, "", "across", "hourly", kHourTotals, "ItTimeLab ItTimeErrLab", ""},
       kDayTakesReadingAfterReset,
       "The daily row of a day whose operating-time counter started again operates the counter's reading since "
       "then (not the hours before the restart, its not-operating time the rest of the day), where the hourly "
       "statement's \"Итого\" adds up the day's hours."},
      {{kShortResetDayClasses, "", "across", "hourly", kSummaries,
        "DSQLab DSM1Lab DSM2Lab DSM3Lab DSV1Lab DSV2Lab DSTnarLab TrabLab", ""},
       kResetDayShortOfItsHours,
       "The daily row of a day whose counter started again and whose hours do not cover it (an hour, or the hour "
       "before its first, without its record, or an hour without its consumption) takes the counter's reading at "
       "the day's end, where the hourly statement adds up the hours it has; a volume without readings of its own "
       "is of that span too. With all its hours the row is the whole day's, as the hours add it up."},
      {{kShortResetDayClasses, "", "across", "hourly", kHourTotals, "ItTimeLab ItTimeErrLab", ""},
       kResetDayShortOfItsHours,
       "The daily row of such a day operates the counter's reading since the restart, its not-operating time the "
       "rest of the day, where the hourly statement's \"Итого\" adds up the hours it has."},
      {{kReadingsAfterResetClasses, "", "truth", "daily ZELT", kDayRows | In(Place::Record), "", ""},
       kDayTakesReadingAfterReset,
       "The daily row (and its protocol record) of a day whose counters started again takes their readings at "
       "the day's end: what the day counted since the restart, not the whole day."},
      {{kShortResetDayClasses, "", "truth", "daily ZELT", kDayRows | In(Place::Record), "", ""},
       kResetDayShortOfItsHours,
       "The daily row (and its protocol record) of a day whose counters started again and whose hours do not "
       "cover it takes their readings at the day's end: what the day counted since the restart."},
      {{kHourReadingClasses, "", "truth", "hourly", kHourRows, "", ""},
       kHourSinceLatestRecord,
       "An hour whose hour before has no record takes the difference from the latest earlier record: what the "
       "meter counted since then, in that one row."},
      {{kHourDifferenceClasses, "", "truth", "hourly", kHourRows, "", ""},
       kHourAfterRecordBelow,
       "An hour after one whose record reads below the hour before's (that hour \"0\", not determined) takes "
       "the difference from that record: a record read a few kilograms low is not told from readings that went "
       "back, so both hours and the dip land in the one row, and the hours still add up to the day."},
      {{kIdleHourCodeClasses, "", "codes", "hourly", kHourRows, "ErrLab", ""},
       kIdleHourNothingLogged,
       "An hour whose record holds no operating time (or whose counter stood, or that the clock skipped) takes its error codes from the "
       "event log: none where the log holds no error period in that hour."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-volumes-*", "have", "", kHourRows | kDayRows | kSummaries,
        "M3Lab DSM3Lab", ""},
       0,
       "A QX-61/2 with a third channel: the rows and the summary show the third channel, the \"Итого\" rows and "
       "the footer show it only for the models QX-61/1 and QX-61/2M."},
  };
  return table;
}

}  // namespace golden
