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
      {{"QX61Modif", "QX61Modif-errors QX61Modif-onepipe-errors QX61Modif-volumes-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "07.11, an hour the counter stood without an error: the hourly summary's operating time differs from the "
       "daily row's."},
      {{"QX61Modif06", "QX61Modif06-errors QX61Modif06-onepipe-errors QX61Modif06-volumes-errors",
        "across", "hourly:07.11.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "07.11, an hour the counter stood without an error: the hourly summary's operating time differs from the "
       "daily row's."},
      {{"QX61Normal", "QX61Normal-no-hourly-records QX61Normal-volumes-no-hourly-records",
        "across", "hourly:07.12.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "No hourly records: the hourly summary's operating time is 0.000 where the error statistics give 22 h, as the "
       "daily row shows."},
      {{"QX61Normal", "QX61Normal-gaps QX61Normal-volumes-gaps",
        "across", "hourly:11.06.2021", In(Place::HourSummary), "DSTnarLab", ""},
       "Last archive day: the daily row takes 24 h from the error statistics, hours after the archive's end "
       "included, where the hours give 14."},
      {{"QX61Normal", "QX61Normal-mid-day-start",
        "across", "hourly:20.01.2023", In(Place::HourSummary), "DSTnarLab", ""},
       "Left by the mends: an archive that starts at 03:00: the hourly summary now counts the 21 h within the "
       "archive, while the daily row still takes 24 h from the day's error statistics, the hours before the "
       "archive's start included (the first day's side of the last archive day's)."},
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
        "across", "hourly:20.01.2023", In(Place::HourSummary), "TrabLab", ""},
       "Left by the mends: first archive day, own day time 24 h, one hourly record missing: the daily row now takes "
       "the record's own 24.00, while the hourly summary, with no counter difference beside it, shows the hours' "
       "Tраб 23.000 (the hour without its record not operating)."},
      {{"QX61ModifM02", "QX61ModifM02-first-day-own-time",
        "across", "hourly:20.01.2023", In(Place::HourSummary), "TrabLab", ""},
       "Left by the mends: first archive day, own day time 24 h, one hourly record missing: the daily row now takes "
       "the record's own 24.00, while the hourly summary, with no counter difference beside it, shows the hours' "
       "Tраб 23.000 (the hour without its record not operating)."},
      // ---- A 1-t drop of an integrator ----
      {{"QX613Close", "QX613Close-errors QX613Close-makeup-errors QX613Close-makeup-m-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX613Close", "QX613Close-errors QX613Close-makeup-errors QX613Close-makeup-m-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX613Open",
        "QX613Open-coldwater-errors QX613Open-default-form-errors QX613Open-errors QX613Open-source-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX613Open", "QX613Open-volumes-errors",
        "across", "ZELT", In(Place::RecordsSum), "V2", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX613Open", "QX613Open-coldwater-errors QX613Open-errors QX613Open-source-errors QX613Open-volumes-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX61ModifM02", "QX61ModifM02-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX61ModifM02", "QX61ModifM02-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-errors QX61ModifM401_00-volumes-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX61ModifM401_00", "QX61ModifM401_00-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX61NormalM02", "QX61NormalM02-errors QX61NormalM02-mte-errors QX61NormalM02-volumes-errors",
        "across", "ZELT", In(Place::RecordsSum), "G2", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      {{"QX61NormalM02", "QX61NormalM02-errors QX61NormalM02-mte-errors",
        "source", "daily", kSummary, "DSM2Lab", ""},
       "Left by the mends: 08.11, an hour whose M2 integrator went back 1 t; no longer taken for a reset, the day "
       "now takes its hours' 56.65 t with that hour as 0, so the footer and RECORDS_SUM 205.7 stand against the "
       "readings' 204.7."},
      // ---- Not named by the task ----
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
