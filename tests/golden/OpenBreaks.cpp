// The wrong figures the statements print today, each entry as narrow as
// the breaks it names (class, goldens, rule, statement, place, fields,
// rows) and grouped by the fault it is; mending the figure removes the
// entry (the check fails on an entry that matches no break).

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // ---- An operating time that is no reading counts as nothing ----
      {{"Pn7701Modif", "Pn7701Modif-no-hourly-records Pn7701Modif-volumes-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "No hourly records: the hourly summary's operating time is 0.000 where the error statistics give 22 h, as the "
       "daily row shows."},
      {{"Pn7701Modif", "Pn7701Modif-gaps Pn7701Modif-volumes-gaps",
        "across", "hourly:11.06.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Last archive day: the daily row takes 24 h from the error statistics, hours after the archive's end "
       "included, where the hours give 14."},
      {{"QX613Close", "QX613Close-counted-flow-errors",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "Two operating times in one protocol: WORKCOUNTERS Tnar the line's 215.083 beside RECORDS_SUM Tnar 216.000."},
      {{"QX613Close", "QX613Close-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close", "QX613Close-gap-errors",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "07.11.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close", "QX613Close-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close", "QX613Close-stopped-gap",
        "lacks", "hourly:07.11.2021", kHourRows, "HourTimeLab TimeErrLab", "06"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX613Close", "QX613Close-first-day QX613Close-makeup-m-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX613Close411_04", "QX613Close411_04-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close411_04", "QX613Close411_04-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close411_04", "QX613Close411_04-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX613Close411_a4", "QX613Close411_a4-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close411_a4", "QX613Close411_a4-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Close411_a4", "QX613Close411_a4-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX613Open", "QX613Open-default-form-gaps QX613Open-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Open", "QX613Open-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX613Open", "QX613Open-default-form-first-day QX613Open-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX61Modif",
        "QX61Modif-counted-flow-errors QX61Modif-days-without-records QX61Modif-first-day QX61Modif-gaps "
        "QX61Modif-nan-work QX61Modif-reset QX61Modif-rollover-reset QX61Modif-volumes-first-day "
        "QX61Modif-volumes-gaps QX61Modif-volumes-reset",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "Two operating times in one protocol: WORKCOUNTERS Tnar the counter's difference beside RECORDS_SUM Tnar, the "
       "days' (days without a time count nothing)."},
      {{"QX61Modif", "QX61Modif-errors QX61Modif-onepipe-errors QX61Modif-volumes-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "07.11, an hour the counter stood without an error: the hourly summary's operating time differs from the "
       "daily row's."},
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab", "09.06.2021 11.06.2021"},
       "A day without its record (or the day before's) prints \"0\" for its operating time where its hours give it."},
      {{"QX61Modif", "QX61Modif-days-without-records",
        "hours", "daily", kDayRows, "TimeLab", "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record (or the day before's) prints \"0\" for its operating time where its hours give it."},
      {{"QX61Modif", "QX61Modif-nan-work",
        "lacks", "daily", kDayRows, "TimeErrLab TimeLab", "12.10.2021 13.10.2021"},
       "A day whose counter reading is NaN shows \"----\" for its operating time, which its hours give."},
      {{"QX61Modif", "QX61Modif-errors QX61Modif-onepipe-errors QX61Modif-rollover-reset QX61Modif-volumes-errors",
        "source", "daily", kSummary, "DSTnarLab", ""},
       "Two operating times for the period: the summary's counter difference beside the footer's sum of the days."},
      {{"QX61Modif06", "QX61Modif06-counted-flow-errors",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "Two operating times in one protocol: WORKCOUNTERS Tnar the line's 215.083 beside RECORDS_SUM Tnar 216.000."},
      {{"QX61Modif06", "QX61Modif06-errors QX61Modif06-onepipe-errors QX61Modif06-volumes-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "07.11, an hour the counter stood without an error: the hourly summary's operating time differs from the "
       "daily row's."},
      {{"QX61Modif07", "QX61Modif07-mte-counted-flow-errors QX61Modif07-nan-work",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "NaN day readings: WORKCOUNTERS Tnar the counter's 96.000 beside RECORDS_SUM Tnar 48.000."},
      {{"QX61Modif07", "QX61Modif07-gaps QX61Modif07-mte-volumes-gaps QX61Modif07-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab", "09.06.2021 11.06.2021"},
       "A day without its record (or the day before's) prints \"0\" for its operating time where its hours give it."},
      {{"QX61Modif07", "QX61Modif07-days-without-records",
        "hours", "daily", kDayRows, "TimeLab", "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record (or the day before's) prints \"0\" for its operating time where its hours give it."},
      {{"QX61Modif07", "QX61Modif07-nan-work",
        "lacks", "daily", kDayRows, "TimeErrLab TimeLab", "12.10.2021 13.10.2021"},
       "A day whose counter reading is NaN shows \"----\" for its operating time, which its hours give."},
      {{"QX61ModifM02", "QX61ModifM02-counted-flow-errors QX61ModifM02-readings-out-of-range",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "Two operating times in one protocol: WORKCOUNTERS Tnar the line's 215.083 beside RECORDS_SUM Tnar 216.000."},
      {{"QX61ModifM02", "QX61ModifM02-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61ModifM02", "QX61ModifM02-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61ModifM02", "QX61ModifM02-stopped-gap",
        "lacks", "hourly:07.11.2021", kHourRows, "HourTimeLab TimeErrLab", "06"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX61ModifM02", "QX61ModifM02-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-gaps QX61ModifM401_00-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-first-day QX61ModifM401_00-volumes-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX61Normal", "QX61Normal-no-hourly-records QX61Normal-volumes-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "No hourly records: the hourly summary's operating time is 0.000 where the error statistics give 22 h, as the "
       "daily row shows."},
      {{"QX61Normal", "QX61Normal-gaps QX61Normal-volumes-gaps",
        "across", "hourly:11.06.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Last archive day: the daily row takes 24 h from the error statistics, hours after the archive's end "
       "included, where the hours give 14."},
      {{"QX61NormalM02", "QX61NormalM02-counted-flow-errors QX61NormalM02-readings-out-of-range",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "Two operating times in one protocol: WORKCOUNTERS Tnar the line's 215.083 beside RECORDS_SUM Tnar 216.000."},
      {{"QX61NormalM02",
        "QX61NormalM02-errors QX61NormalM02-mte-errors QX61NormalM02-onepipe-errors QX61NormalM02-volumes-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"QX61NormalM02", "QX61NormalM02-no-hourly-records QX61NormalM02-volumes-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "No hourly records: the hourly summary's operating time is 0.000 where the error statistics give 22 h, as the "
       "daily row shows."},
      {{"QX61NormalM02", "QX61NormalM02-gaps QX61NormalM02-volumes-gaps",
        "across", "hourly:08.06.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"QX61NormalM02", "QX61NormalM02-rejected-temperatures",
        "across", "hourly:17.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"QX61NormalM02", "QX61NormalM02-gaps QX61NormalM02-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "09.06.2021 11.06.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61NormalM02", "QX61NormalM02-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab",
        "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61NormalM02", "QX61NormalM02-first-day QX61NormalM02-volumes-first-day",
        "lacks", "hourly:20.01.2023", kHourRows, "HourTimeLab TimeErrLab", "01"},
       "An hour whose own time is no reading shows \"----\" for its times, which its error statistics give."},
      {{"QX61NormalM02", "QX61NormalM02-days-without-records",
        "reading", "daily", kSummary, "DSTnarLab", ""},
       "The summary's operating time is the rows' (days without a record count nothing where their hours exist) "
       "beside the counter's readings."},
      {{"QX61NormalM02",
        "QX61NormalM02-errors QX61NormalM02-mte-errors QX61NormalM02-onepipe-errors QX61NormalM02-volumes-errors",
        "reading", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"QX61NormalM02", "QX61NormalM02-no-hourly-records QX61NormalM02-volumes-no-hourly-records",
        "reading", "hourly:07.12.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"QX61NormalM02", "QX61NormalM02-gaps QX61NormalM02-volumes-gaps",
        "reading", "hourly:08.06.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"QX61NormalM02", "QX61NormalM02-rejected-temperatures",
        "reading", "hourly:17.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "The hourly summary's operating time is the hours' (hours without a record count nothing) beside the "
       "counter's readings and the daily row's difference."},
      {{"RW58Modif",
        "RW58Modif-days-without-records RW58Modif-errors RW58Modif-first-day RW58Modif-gaps RW58Modif-nan-work "
        "RW58Modif-reset RW58Modif-seconds-as-hours",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "Two operating times in one protocol: WORKCOUNTERS Tnar the counter's difference beside RECORDS_SUM Tnar, the "
       "days' (days without a time count nothing)."},
      {{"RW58Modif", "RW58Modif-gaps",
        "hours", "daily", kDayRows, "TimeLab", "09.06.2021 11.06.2021"},
       "A day without its record (or the day before's) prints \"0\" for its operating time where its hours give it."},
      {{"RW58Modif", "RW58Modif-days-without-records",
        "hours", "daily", kDayRows, "TimeLab", "08.03.2021 09.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record (or the day before's) prints \"0\" for its operating time where its hours give it."},
      {{"RW58Modif", "RW58Modif-nan-work",
        "lacks", "daily", kDayRows, "TimeLab", "12.10.2021 13.10.2021"},
       "A day whose counter reading is NaN shows \"----\" for its operating time, which its hours give."},
      {{"RW58Normal", "RW58Normal-errors RW58Normal-onepipe-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "07.11, an hour the counter stood without an error: the hourly summary's operating time differs from the "
       "daily row's."},
      {{"RW58Normal", "RW58Normal-gaps",
        "across", "hourly:08.06.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Hours without a record: the hourly summary's 24.000 beside the daily row's 23.750."},
      {{"RW58Normal", "RW58Normal-errors RW58Normal-onepipe-errors",
        "source", "daily", kSummary, "DSTnarLab", ""},
       "Two operating times for the period: the summary's counter difference beside the footer's sum of the days."},
      // ---- First day with a valid own time; a day without the day before's record ----
      {{"QX613Close", "QX613Close-first-day-own-time",
        "hours", "daily", kDayRows, "TimeLab", "20.01.2023"},
       "First archive day, own day time 24 h and one hourly record missing: 23.00 / 1.00 with \"E\"; the record's "
       "own day time when it passes its check."},
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "10.06.2021"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61Modif", "QX61Modif-first-day QX61Modif-volumes-first-day",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "20.01.2023"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61Modif", "QX61Modif-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "15.03.2021"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61Modif07", "QX61Modif07-gaps QX61Modif07-mte-volumes-gaps QX61Modif07-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "10.06.2021"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61Modif07", "QX61Modif07-first-day QX61Modif07-mte-volumes-first-day QX61Modif07-volumes-first-day",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "20.01.2023"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61Modif07", "QX61Modif07-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "15.03.2021"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61ModifM02", "QX61ModifM02-first-day-own-time",
        "hours", "daily", kDayRows, "TimeLab", "20.01.2023"},
       "First archive day, own day time 24 h and one hourly record missing: 23.00 / 1.00 with \"E\"; the record's "
       "own day time when it passes its check."},
      {{"QX61NormalM02", "QX61NormalM02-gaps QX61NormalM02-volumes-gaps",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "10.06.2021"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61NormalM02", "QX61NormalM02-first-day QX61NormalM02-volumes-first-day",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "20.01.2023"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      {{"QX61NormalM02", "QX61NormalM02-days-without-records",
        "hours", "daily", kDayRows, "TimeLab+TimeErrLab", "15.03.2021"},
       "A day without the day before's record shows 0.00 + 0.00 where its hours exist."},
      // ---- Negative Tэп ----
      {{"QX61ModifM02", "QX61ModifM02-counted-flow-errors",
        "negative", "daily", kSummary, "TnopowerLab", ""},
       "TnopowerLab below 0 (the flow errors the counter ran through taken from the period twice)."},
      {{"QX61ModifM02", "QX61ModifM02-counted-flow-errors",
        "negative", "hourly:15.07.2021", In(Place::HourSummary), "TnopowerLab", ""},
       "TnopowerLab below 0 (the flow errors the counter ran through taken from the period twice)."},
      {{"QX61ModifM02", "QX61ModifM02-counted-flow-errors",
        "negative", "hourly:19.07.2021", In(Place::HourSummary), "TnopowerLab", ""},
       "TnopowerLab below 0 (the flow errors the counter ran through taken from the period twice)."},
      {{"QX61NormalM02", "QX61NormalM02-counted-flow-errors",
        "negative", "daily", kSummary, "TnopowerLab", ""},
       "TnopowerLab below 0 (the flow errors the counter ran through taken from the period twice)."},
      {{"QX61NormalM02", "QX61NormalM02-counted-flow-errors",
        "negative", "hourly:15.07.2021", In(Place::HourSummary), "TnopowerLab", ""},
       "TnopowerLab below 0 (the flow errors the counter ran through taken from the period twice)."},
      {{"QX61NormalM02", "QX61NormalM02-counted-flow-errors",
        "negative", "hourly:19.07.2021", In(Place::HourSummary), "TnopowerLab", ""},
       "TnopowerLab below 0 (the flow errors the counter ran through taken from the period twice)."},
      // ---- Means, and dT beside a temperature that is no reading ----
      {{"QX613Close", "QX613Close-zero-mass",
        "across", "daily", kDayRows, "T1Lab T2Lab", "10.03.2021"},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX613Close", "QX613Close-rejected-temperatures",
        "mean", "ZELT", In(Place::RecordsSum), "T1", ""},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX613Close", "QX613Close-rejected-temperatures",
        "mean", "daily", In(Place::Footer), "ItT1Lab", ""},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX613Close", "QX613Close-rejected-temperatures",
        "mean", "daily", In(Place::Totals), "T1Lab", "2:17.11.2021-18.11.2021"},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX613Close", "QX613Close-zero-mass",
        "mean", "hourly:10.03.2021", kHourTotals, "ItT1Lab ItT2Lab", ""},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61Modif", "QX61Modif-zero-mass",
        "across", "daily", kDayRows, "T1Lab T2Lab", "10.03.2021"},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61Modif", "QX61Modif-zero-mass",
        "mean", "hourly:10.03.2021", kHourTotals, "ItT1Lab ItT2Lab", ""},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61ModifM02", "QX61ModifM02-zero-mass",
        "across", "daily", kDayRows, "T1Lab T2Lab", "10.03.2021"},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61ModifM02", "QX61ModifM02-gaps",
        "dT", "daily", kDayRows, "DTLab", "09.06.2021 11.06.2021"},
       "A day without its record prints dT 0.0 beside t1 and t2 \"0\": no figure."},
      {{"QX61ModifM02", "QX61ModifM02-days-without-records",
        "dT", "daily", kDayRows, "DTLab",
        "08.03.2021 09.03.2021 10.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record prints dT 0.0 beside t1 and t2 \"0\": no figure."},
      {{"QX61ModifM02", "QX61ModifM02-rejected-temperatures",
        "dT", "daily", kDayRows, "DTLab", "17.11.2021"},
       "dT beside a rejected t1 (\"t1 0, dT -41.8\"): no figure."},
      {{"QX61ModifM02", "QX61ModifM02-rejected-temperatures",
        "mean", "ZELT", In(Place::RecordsSum), "T1", ""},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX61ModifM02", "QX61ModifM02-rejected-temperatures",
        "mean", "daily", In(Place::Footer), "ItT1Lab", ""},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX61ModifM02", "QX61ModifM02-rejected-temperatures",
        "mean", "daily", In(Place::Totals), "T1Lab", "2:17.11.2021-18.11.2021"},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX61ModifM02", "QX61ModifM02-zero-mass",
        "mean", "hourly:10.03.2021", kHourTotals, "ItT1Lab ItT2Lab", ""},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-gaps QX61ModifM401_00-volumes-gaps",
        "dT", "daily", kDayRows, "DTLab", "09.06.2021 11.06.2021"},
       "A day without its record prints dT 0.0 beside t1 and t2 \"0\": no figure."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-days-without-records",
        "dT", "daily", kDayRows, "DTLab",
        "08.03.2021 09.03.2021 10.03.2021 11.03.2021 12.03.2021 13.03.2021 14.03.2021"},
       "A day without its record prints dT 0.0 beside t1 and t2 \"0\": no figure."},
      {{"QX61Normal", "QX61Normal-zero-mass",
        "across", "daily", kDayRows, "T1Lab T2Lab", "10.03.2021"},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61Normal", "QX61Normal-zero-mass",
        "mean", "hourly:10.03.2021", kHourTotals, "ItT1Lab ItT2Lab", ""},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61NormalM02", "QX61NormalM02-mte-errors",
        "dT", "hourly:06.11.2021", kHourTotals, "ItDTLab", ""},
       "A mass-form MTE 'M' normal meter's hourly \"Итого\" dT is t1 - AltT2, not t1 - the t2 shown."},
      {{"QX61NormalM02", "QX61NormalM02-mte-errors",
        "dT", "hourly:07.11.2021", kHourTotals, "ItDTLab", ""},
       "A mass-form MTE 'M' normal meter's hourly \"Итого\" dT is t1 - AltT2, not t1 - the t2 shown."},
      {{"QX61NormalM02", "QX61NormalM02-rejected-temperatures",
        "mean", "ZELT", In(Place::RecordsSum), "T1", ""},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX61NormalM02", "QX61NormalM02-rejected-temperatures",
        "mean", "daily", In(Place::Footer), "ItT1Lab", ""},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      {{"QX61NormalM02", "QX61NormalM02-rejected-temperatures",
        "mean", "daily", In(Place::Totals), "T1Lab", "2:17.11.2021-18.11.2021"},
       "A day whose t1 was rejected still weighs in the \"Итого\", footer and RECORDS_SUM means of the QX-61/3 and "
       "'M' lines (36.5 under rows of 72.9)."},
      // ---- "Итого" of a block without daily records ----
      {{"Pn7701Modif", "Pn7701Modif-days-without-records",
        "footer", "daily", In(Place::Footer), "ItTimeLab", ""},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"Pn7701Modif", "Pn7701Modif-days-without-records",
        "sum", "daily", In(Place::Totals), "TimeLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"QX613Close411_04", "QX613Close411_04-days-without-records",
        "have", "daily", In(Place::Totals), "DMLab M2Lab MinusDMLab PlusDMLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints \"0\" for the hidden second pipe the statement shows "
       "\"----\" for."},
      {{"QX613Close411_a4", "QX613Close411_a4-days-without-records",
        "have", "daily", In(Place::Totals), "DMLab M2Lab MinusDMLab PlusDMLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints \"0\" for the hidden second pipe the statement shows "
       "\"----\" for."},
      {{"QX61Modif06", "QX61Modif06-days-without-records",
        "footer", "daily", In(Place::Footer), "ItTimeLab", ""},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"QX61Modif06", "QX61Modif06-days-without-records",
        "sum", "daily", In(Place::Totals), "TimeLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"QX61Normal", "QX61Normal-days-without-records",
        "footer", "daily", In(Place::Footer), "ItTimeLab", ""},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"QX61Normal", "QX61Normal-days-without-records",
        "sum", "daily", In(Place::Totals), "TimeLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"RW58Normal", "RW58Normal-days-without-records",
        "footer", "daily", In(Place::Footer), "ItTimeLab", ""},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      {{"RW58Normal", "RW58Normal-days-without-records",
        "sum", "daily", In(Place::Totals), "TimeLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints TimeLab \"0\" under rows that show their hours, so the "
       "footer is not the sum of the \"Итого\" rows."},
      // ---- A roll-over and a later reset in one period ----
      {{"QX613Close", "QX613Close-rollover-reset",
        "source", "daily", kSummary, "DSM1Lab DSQLab", ""},
       "A roll-over and a later reset in one period: the summary's difference is taken over the roll-over, not the "
       "footer's."},
      {{"QX61Modif", "QX61Modif-rollover-reset",
        "source", "daily", kSummary, "DSM1Lab DSM2Lab DSQLab", ""},
       "A roll-over and a later reset in one period: the summary's difference is taken over the roll-over, not the "
       "footer's."},
      {{"QX61ModifM02", "QX61ModifM02-rollover-reset",
        "source", "daily", kSummary, "DSM1Lab DSTnarLab", ""},
       "A roll-over and a later reset in one period: the summary's difference is taken over the roll-over, not the "
       "footer's."},
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range QX61ModifM02-rollover-reset",
        "source", "daily", kSummary, "DSQLab", ""},
       "A roll-over and a later reset in one period: the summary's difference is taken over the roll-over, not the "
       "footer's."},
      // ---- A 1-t drop of an integrator taken for a reset ----
      {{"QX613Close", "QX613Close-errors QX613Close-makeup-errors QX613Close-makeup-m-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX613Close",
        "QX613Close-errors QX613Close-makeup-errors QX613Close-makeup-m-errors QX613Close-rollover-reset",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX613Open",
        "QX613Open-coldwater-errors QX613Open-default-form-errors QX613Open-errors QX613Open-source-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX613Open", "QX613Open-volumes-errors",
        "across", "ZELT", In(Place::RecordsSum), "V2", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX613Open", "QX613Open-coldwater-errors QX613Open-errors QX613Open-source-errors QX613Open-volumes-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX61ModifM02", "QX61ModifM02-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX61ModifM02", "QX61ModifM02-errors QX61ModifM02-rollover-reset",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-errors QX61ModifM401_00-volumes-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX61NormalM02", "QX61NormalM02-errors QX61NormalM02-mte-errors QX61NormalM02-volumes-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      {{"QX61NormalM02", "QX61NormalM02-errors QX61NormalM02-mte-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "08.11: the 1-t drop of M2 taken for a reset (M2 5166.93 t); the footer and RECORDS_SUM 5316.6 against the "
       "readings' 204.7."},
      // ---- Readings taken without their range check ----
      {{"QX61Modif06", "QX61Modif06-readings-out-of-range",
        "range", "ZELT", In(Place::Record), "Q", "#2"},
       "QX61Modif06: a heat reading of 5e7 gives a day heat of 42,991,212 Gcal, which the footer and the protocol "
       "carry, while the same pass reports the reading invalid."},
      {{"QX61Modif06", "QX61Modif06-readings-out-of-range",
        "range", "ZELT", In(Place::RecordsSum), "Q", ""},
       "QX61Modif06: a heat reading of 5e7 gives a day heat of 42,991,212 Gcal, which the footer and the protocol "
       "carry, while the same pass reports the reading invalid."},
      {{"QX61Modif06", "QX61Modif06-readings-out-of-range",
        "range", "daily", In(Place::Footer), "ItQLab", ""},
       "QX61Modif06: a heat reading of 5e7 gives a day heat of 42,991,212 Gcal, which the footer and the protocol "
       "carry, while the same pass reports the reading invalid."},
      {{"QX61Modif06", "QX61Modif06-readings-out-of-range",
        "range", "daily", kDayRows, "QLab", "19.10.2021"},
       "QX61Modif06: a heat reading of 5e7 gives a day heat of 42,991,212 Gcal, which the footer and the protocol "
       "carry, while the same pass reports the reading invalid."},
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range",
        "across", "ZELT", In(Place::RecordsSum), "Q", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range",
        "hours", "daily", kSummary, "TrabLab+TminLab+TmaxLab+T4Lab+T5Lab", ""},
       "The 'M' line takes a record's Tmax/Tmin hours unchecked (Tmax 181,741.750 h in a 72-h period): the summary's "
       "line, Tраб and the protocol's Tnar follow."},
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range",
        "range", "daily", kSummary, "TmaxLab TminLab", ""},
       "The 'M' line takes a record's Tmax/Tmin hours unchecked (Tmax 181,741.750 h in a 72-h period): the summary's "
       "line, Tраб and the protocol's Tnar follow."},
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range",
        "source", "daily", kSummary, "TrabLab", ""},
       "The 'M' line takes a record's Tmax/Tmin hours unchecked (Tmax 181,741.750 h in a 72-h period): the summary's "
       "line, Tраб and the protocol's Tnar follow."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "across", "ZELT", In(Place::RecordsSum), "Q", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "hours", "daily", kSummary, "TrabLab+TminLab+TmaxLab+T4Lab+T5Lab", ""},
       "The 'M' line takes a record's Tmax/Tmin hours unchecked (Tmax 181,741.750 h in a 72-h period): the summary's "
       "line, Tраб and the protocol's Tnar follow."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "range", "daily", kSummary, "TmaxLab TminLab", ""},
       "The 'M' line takes a record's Tmax/Tmin hours unchecked (Tmax 181,741.750 h in a 72-h period): the summary's "
       "line, Tраб and the protocol's Tnar follow."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "source", "daily", kSummary, "DSQLab", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "source", "daily", kSummary, "TrabLab", ""},
       "The 'M' line takes a record's Tmax/Tmin hours unchecked (Tmax 181,741.750 h in a 72-h period): the summary's "
       "line, Tраб and the protocol's Tnar follow."},
      // ---- A one-pipe QX-61/1 with modified firmware ----
      {{"QX61Modif", "QX61Modif-onepipe-errors",
        "have", "ZELT", In(Place::Record), "G2 dGminus dGplus", "#1 #2 #3 #4"},
       "A one-pipe QX-61/1 with modified firmware prints the return pipe's mass and balance (\"0\" in the summary) "
       "and sends them, where \"Итого\", the footer and RECORDS_SUM show \"----\"."},
      {{"QX61Modif", "QX61Modif-onepipe-errors",
        "have", "daily", kSummary, "DSM2Lab", ""},
       "A one-pipe QX-61/1 with modified firmware prints the return pipe's mass and balance (\"0\" in the summary) "
       "and sends them, where \"Итого\", the footer and RECORDS_SUM show \"----\"."},
      {{"QX61Modif", "QX61Modif-onepipe-errors",
        "have", "daily", kDayRows, "M2Lab MinusDMLab PlusDMLab", "06.11.2021 07.11.2021 08.11.2021 09.11.2021"},
       "A one-pipe QX-61/1 with modified firmware prints the return pipe's mass and balance (\"0\" in the summary) "
       "and sends them, where \"Итого\", the footer and RECORDS_SUM show \"----\"."},
      {{"QX61Modif", "QX61Modif-onepipe-errors",
        "have", "hourly:06.11.2021", In(Place::HourSummary), "DSM2Lab", ""},
       "A one-pipe QX-61/1 with modified firmware prints the return pipe's mass and balance (\"0\" in the summary) "
       "and sends them, where \"Итого\", the footer and RECORDS_SUM show \"----\"."},
      {{"QX61Modif", "QX61Modif-onepipe-errors",
        "have", "hourly:07.11.2021", In(Place::HourSummary), "DSM2Lab", ""},
       "A one-pipe QX-61/1 with modified firmware prints the return pipe's mass and balance (\"0\" in the summary) "
       "and sends them, where \"Итого\", the footer and RECORDS_SUM show \"----\"."},
      // ---- ZELT ----
      {{"QX61Normal", "QX61Normal-volumes-clean-month QX61Normal-volumes-errors QX61Normal-volumes-first-day "
        "QX61Normal-volumes-gaps QX61Normal-volumes-no-hourly-records QX61Normal-volumes-reset "
        "QX61Normal-volumes-rollover",
        "across", "ZELT", In(Place::Record), "G1 G2", "#1 #2"},
       "QX61Normal in the volume form sends G1 = G2 = 0 where the statement shows the volumes."},
      {{"QX61Normal", "QX61Normal-volumes-clean-month QX61Normal-volumes-errors QX61Normal-volumes-first-day "
        "QX61Normal-volumes-no-hourly-records QX61Normal-volumes-reset QX61Normal-volumes-rollover",
        "across", "ZELT", In(Place::Record), "G1 G2", "#3"},
       "QX61Normal in the volume form sends G1 = G2 = 0 where the statement shows the volumes."},
      {{"QX61Normal",
        "QX61Normal-volumes-clean-month QX61Normal-volumes-errors QX61Normal-volumes-gaps QX61Normal-volumes-reset "
        "QX61Normal-volumes-rollover",
        "across", "ZELT", In(Place::Record), "G1 G2", "#4"},
       "QX61Normal in the volume form sends G1 = G2 = 0 where the statement shows the volumes."},
      {{"QX61Normal", "QX61Normal-volumes-clean-month",
        "across", "ZELT", In(Place::Record), "G1 G2",
        "#5 #6 #7 #8 #9 #10 #11 #12 #13 #14 #15 #16 #17 #18 #19 #20 #21 #22 #23 #24 #25 #26 #27 #28 #29 #30 #31"},
       "QX61Normal in the volume form sends G1 = G2 = 0 where the statement shows the volumes."},
      {{"QX61Normal", "QX61Normal-volumes-clean-month QX61Normal-volumes-errors QX61Normal-volumes-first-day "
        "QX61Normal-volumes-gaps QX61Normal-volumes-no-hourly-records QX61Normal-volumes-reset "
        "QX61Normal-volumes-rollover",
        "across", "ZELT", In(Place::RecordsSum), "G1 G2", ""},
       "QX61Normal in the volume form sends G1 = G2 = 0 where the statement shows the volumes."},
      {{"RW58Normal", "RW58Normal-clean-month RW58Normal-days-without-records RW58Normal-errors RW58Normal-first-day "
        "RW58Normal-gap-errors RW58Normal-gaps RW58Normal-nan-work RW58Normal-no-hourly-records "
        "RW58Normal-onepipe-errors RW58Normal-rejected-temperatures RW58Normal-reset RW58Normal-rollover "
        "RW58Normal-seconds-as-hours",
        "across", "ZELT", In(Place::WorkCounters), "VALUE", "Tnar"},
       "RW58Normal's WORKCOUNTERS Tnar is a stale hourly text, not the period's operating time."},
      // ---- QX-61/3 open system, hourly statement in the default form ----
      {{"QX613Open",
        "QX613Open-default-form-clean-month QX613Open-default-form-errors QX613Open-default-form-first-day "
        "QX613Open-default-form-reset",
        "caption", "daily", In(Place::Captions), "GetM1Caption GetM2Caption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open",
        "QX613Open-default-form-clean-month QX613Open-default-form-errors QX613Open-default-form-first-day "
        "QX613Open-default-form-gaps QX613Open-default-form-no-hourly-records QX613Open-default-form-reset "
        "QX613Open-default-form-rollover",
        "caption", "daily", In(Place::Captions), "GetMCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-errors",
        "caption", "hourly:06.11.2021", In(Place::Captions), "GetM1Caption GetM2Caption GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-errors",
        "caption", "hourly:07.11.2021", In(Place::Captions), "GetM1Caption GetM2Caption GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-no-hourly-records",
        "caption", "hourly:07.12.2021", In(Place::Captions), "GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-gaps",
        "caption", "hourly:08.06.2021", In(Place::Captions), "GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-gaps",
        "caption", "hourly:09.06.2021", In(Place::Captions), "GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-gaps",
        "caption", "hourly:11.06.2021", In(Place::Captions), "GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-clean-month",
        "caption", "hourly:15.03.2021", In(Place::Captions), "GetM1Caption GetM2Caption GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-reset",
        "caption", "hourly:16.11.2021", In(Place::Captions), "GetM1Caption GetM2Caption GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-first-day",
        "caption", "hourly:20.01.2023", In(Place::Captions), "GetM1Caption GetM2Caption GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-first-day",
        "caption", "hourly:21.01.2023", In(Place::Captions), "GetM1Caption GetM2Caption GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      {{"QX613Open", "QX613Open-default-form-rollover",
        "caption", "hourly:24.11.2021", In(Place::Captions), "GetMassPerHourCaption", ""},
       "The hourly and daily statements in the window's default form (\"в тоннах\" cleared) print volumes under "
       "captions of masses."},
      // ---- Text: "Tотч.пер = 24" ----
      {{"Pn7701Modif", "Pn7701Modif-gaps Pn7701Modif-volumes-gaps",
        "period", "hourly:11.06.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61Modif", "QX61Modif-gaps QX61Modif-volumes-gaps",
        "period", "hourly:11.06.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61Modif06", "QX61Modif06-gaps QX61Modif06-volumes-gaps",
        "period", "hourly:11.06.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61Modif07", "QX61Modif07-mte-volumes-gaps",
        "period", "hourly:11.06.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61ModifM02", "QX61ModifM02-mid-day-start",
        "period", "hourly:20.01.2023", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61ModifM02", "QX61ModifM02-mid-day-start",
        "source", "hourly:20.01.2023", In(Place::HourSummary), "TrabLab", ""},
       "Last archive day or a mid-day start: beside \"Tотч.пер = 24\" the summary counts the hours outside the "
       "archive as not operating, which no row shows."},
      {{"QX61Normal", "QX61Normal-gaps QX61Normal-volumes-gaps",
        "period", "hourly:11.06.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61Normal", "QX61Normal-mid-day-start",
        "period", "hourly:20.01.2023", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"QX61Normal", "QX61Normal-gaps QX61Normal-volumes-gaps",
        "source", "hourly:11.06.2021", In(Place::HourSummary), "TrabLab", ""},
       "Last archive day or a mid-day start: beside \"Tотч.пер = 24\" the summary counts the hours outside the "
       "archive as not operating, which no row shows."},
      {{"RW58Normal", "RW58Normal-gap-errors",
        "period", "hourly:07.11.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      {{"RW58Normal", "RW58Normal-gaps",
        "period", "hourly:11.06.2021", In(Place::HourSummary), "HourPeriodText", ""},
       "Last archive day (or a mid-day start): the hourly summary's period is 24 h over the hours the archive covers."},
      // ---- Not named by the task ----
      {{"QX613Close", "QX613Close-rollover",
        "across", "hourly:24.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Close", "QX613Close-rollover QX613Close-rollover-reset",
        "source", "daily", kSummary, "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Close411_04", "QX613Close411_04-rollover",
        "across", "hourly:24.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Close411_04", "QX613Close411_04-rollover",
        "source", "daily", kSummary, "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Close411_a4", "QX613Close411_a4-rollover",
        "across", "hourly:24.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Close411_a4", "QX613Close411_a4-rollover",
        "source", "daily", kSummary, "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Open", "QX613Open-default-form-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX613Open", "QX613Open-default-form-gaps",
        "across", "hourly:08.06.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX613Open", "QX613Open-default-form-gaps",
        "across", "hourly:09.06.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX613Open", "QX613Open-default-form-gaps",
        "across", "hourly:11.06.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX613Open", "QX613Open-default-form-rollover QX613Open-rollover",
        "across", "hourly:24.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX613Open", "QX613Open-default-form-errors",
        "balance", "daily", In(Place::Footer), "ItPlusDVLab+ItMinusDVLab", ""},
       "Not named: in the volume form an hour whose t1 was rejected prints V1 \"0\" (a volume needs no temperature) "
       "while the day's +ΔV and −ΔV count the hour, so they do not add up to V1 - V2."},
      {{"QX613Open", "QX613Open-default-form-errors",
        "balance", "daily", kDayRows, "PlusDVLab+MinusDVLab", "07.11.2021"},
       "Not named: in the volume form an hour whose t1 was rejected prints V1 \"0\" (a volume needs no temperature) "
       "while the day's +ΔV and −ΔV count the hour, so they do not add up to V1 - V2."},
      {{"QX613Open", "QX613Open-default-form-errors",
        "balance", "daily", In(Place::Totals), "PlusDVLab+MinusDVLab", "1:06.11.2021-07.11.2021"},
       "Not named: in the volume form an hour whose t1 was rejected prints V1 \"0\" (a volume needs no temperature) "
       "while the day's +ΔV and −ΔV count the hour, so they do not add up to V1 - V2."},
      {{"QX613Open", "QX613Open-default-form-errors",
        "balance", "hourly:07.11.2021", kHourTotals, "ItPlusDVLab+ItMinusDVLab", ""},
       "Not named: in the volume form an hour whose t1 was rejected prints V1 \"0\" (a volume needs no temperature) "
       "while the day's +ΔV and −ΔV count the hour, so they do not add up to V1 - V2."},
      {{"QX613Open", "QX613Open-default-form-rollover QX613Open-rollover",
        "source", "daily", kSummary, "DSTnarLab", ""},
       "Not named: the day row takes the operating-time counter's roll-over for a reset (9.50 h for a 24-h day), so "
       "the footer is not the counter's difference."},
      {{"QX61Modif", "QX61Modif-volumes-errors",
        "across", "hourly:06.11.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX61Modif", "QX61Modif-volumes-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX61Modif", "QX61Modif-volumes-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX61Modif", "QX61Modif-volumes-gaps",
        "across", "hourly:08.06.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX61Modif", "QX61Modif-volumes-first-day",
        "across", "hourly:20.01.2023", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX61Modif06", "QX61Modif06-volumes-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
      {{"QX61Modif06", "QX61Modif06-volumes-gaps",
        "across", "hourly:08.06.2021", In(Place::HourSummary), "DSV1Lab DSV2Lab", ""},
       "Not named: in the volume form the hourly summary's volumes of the day are the hours' sum (hours without a "
       "record count nothing) where the daily row takes the counters' difference."},
  };
  return table;
}

}  // namespace golden
