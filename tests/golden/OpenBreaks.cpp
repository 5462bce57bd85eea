// The wrong figures the statements print today, each entry as narrow as
// the breaks it names (class, goldens, rule, statement, place, fields,
// rows) and grouped by the fault it is; mending the figure removes the
// entry (the check fails on an entry that matches no break).

#include "tests/golden/InvariantTables.h"

namespace golden {

const std::vector<OpenBreak>& OpenBreaks() {
  static const std::vector<OpenBreak> table = {
      // ---- Means, and dT beside a temperature that is no reading ----
      {{"QX613Close", "QX613Close-zero-mass",
        "across", "daily", kDayRows, "T1Lab T2Lab", "10.03.2021"},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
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
      {{"QX61ModifM02", "QX61ModifM02-zero-mass",
        "mean", "hourly:10.03.2021", kHourTotals, "ItT1Lab ItT2Lab", ""},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61Normal", "QX61Normal-zero-mass",
        "across", "daily", kDayRows, "T1Lab T2Lab", "10.03.2021"},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      {{"QX61Normal", "QX61Normal-zero-mass",
        "mean", "hourly:10.03.2021", kHourTotals, "ItT1Lab ItT2Lab", ""},
       "A mass-weighted mean over zero mass prints 0.0 (the hourly \"Итого\" and the day's t1, t2 under hours of "
       "70-76 and 45-49): the plain mean of the valid rows then."},
      // ---- "Итого" of a block without daily records ----
      {{"QX613Close411_04", "QX613Close411_04-days-without-records",
        "have", "daily", In(Place::Totals), "DMLab M2Lab MinusDMLab PlusDMLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints \"0\" for the hidden second pipe the statement shows "
       "\"----\" for."},
      {{"QX613Close411_a4", "QX613Close411_a4-days-without-records",
        "have", "daily", In(Place::Totals), "DMLab M2Lab MinusDMLab PlusDMLab", "2:08.03.2021-14.03.2021"},
       "A block without daily records: its \"Итого\" prints \"0\" for the hidden second pipe the statement shows "
       "\"----\" for."},
      // ---- Readings taken without their range check ----
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range",
        "across", "ZELT", In(Place::RecordsSum), "Q", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      {{"QX61ModifM02", "QX61ModifM02-readings-out-of-range",
        "source", "daily", kSummary, "DSQLab", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "across", "ZELT", In(Place::RecordsSum), "Q", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      {{"QX61NormalM02", "QX61NormalM02-readings-out-of-range",
        "source", "daily", kSummary, "DSQLab", ""},
       "The days of the out-of-range heat reading print 0.000 (not \"0\") for the heat it cannot give: the footer "
       "and RECORDS_SUM 1.65 beside the readings' 4.93."},
      // ---- Not named by the task ----
  };
  return table;
}

}  // namespace golden
