// QX61NormalM02: the statements of the 'M' line's normal firmware. Masses,
// heat and the day's operating time are differences of two integrator
// readings of the 'M' records; an hour's operating time and error hours are
// the record's own, the event log answering only for an hour that counted
// heat without operating.

#include "meters/MLineStatements.h"
#include "meters/Qx61normalm02.h"

using statement::kHourSeconds;

NormalM02ExtRecord* QX61NormalM02::FindHourExtRecord(int& index, TDateTime t) {
  return mline::FindStamped(HourMRecords, HourCount.Value(), index, t);
}

NormalM02ExtRecord* QX61NormalM02::FindDailyExtRecord(int& index, TDateTime d) {
  return mline::FindStamped(DayMRecords, DayCount.Value(), index, d);
}

void QX61NormalM02::ErrorCodesText(QString& text, NormalM02ExtRecord record) const {
  text = mline::ErrorCategories<double>(record);
}

namespace {

// ---- Hourly statistics ----

class NormalM02HourWalk final
    : public mline::HourRowsWalk<decltype(QX61NormalM02::HourMRecords)> {
public:
  explicit NormalM02HourWalk(QX61NormalM02& meter)
      : HourRowsWalk(meter, meter.HourMRecords), q61(meter) {}

private:
  void TakeRecord(HOURINFO& row) override {
    const NormalM02ExtRecord& cur = *current;
    const TDateTime ts = t.record, tp = previousStamp;
    HOURINFO& day = m.DayRow;
    q61.ErrorCodesText(row.ErrorCodes, cur);
    TakeTemperatures(row, cur.T1, cur.T2);
    row.ErrorSeconds = std::max(0.0f, (1.0f - cur.WorkHours) * kHourSeconds);
    if (!previous) return;
    const NormalM02ExtRecord& prev = *previous;

    row.M1 = statement::TakeIncrement(m, statement::kHourMass1, 1, cur.Pipe1, prev.Pipe1,
                                      row.M1Valid, ts, tp);
    day.M1 += row.M1;
    day.T1 += row.M1 * row.T1;
    if (m.HasSecondPipe())
      row.M2 = statement::TakeIncrement(m, statement::kHourMass2, 1, cur.Pipe2, prev.Pipe2,
                                        row.M2Valid, ts, tp);
    day.M2 += row.M2;
    AddDeviation(row);
    day.T2 += row.M1 * row.T2;

    row.Heat = statement::TakeIncrement(m, mline::kHourHeat, 1, cur.Heat, prev.Heat, row.HeatValid,
                                        ts, tp, true);
    day.Heat += row.Heat;
    if (row.Heat > 0.0f && cur.WorkHours == 0.0f) {
      // Heat counted without operating time: the event log tells what the
      // hour was. Its totals are those the day's walk just built for this
      // hour, as a fresh walk from the log's start would build them.
      m.GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
      row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);
      m.TmaxHours += m.ErrorTotalByCode(11) / kHourSeconds;
      m.TminHours += m.ErrorTotalByCode(12) / kHourSeconds;
      m.TdtHours += m.ErrorTotalByCode(16) / kHourSeconds;
    }
    AddComputedReturn(row);
  }
  // This firmware's hourly store answers for its missing hours silently.
  void ReportMissingHour(const QString&) override {}
  QX61NormalM02& q61;
};

}  // namespace

void QX61NormalM02::BuildHourStatistics(TDateTime day) { NormalM02HourWalk(*this).Run(day); }

void QX61NormalM02::BuildDayRow(TDateTime day) {
  mline::DayRowsWalk<decltype(DayMRecords)>(*this, DayMRecords).Run(day);
}

void QX61NormalM02::FormatTotalsRowValues() {
  ReportTextBlock.DMLab = FormatDeviationPair(1, TotalsRow.PlusDM, TotalsRow.MinusDM);
}

void QX61NormalM02::FormatFooterValues() {
  ReportTextBlock.ItDMLab = FormatDeviationPair(1, FooterRow.PlusDM, FooterRow.MinusDM);
}

void QX61NormalM02::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  mline::SummaryEndsWalk<decltype(DayMRecords)>(*this, DayMRecords).Run(dayMode, from, to);
}

void QX61NormalM02::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  BuildWorkTimeSummary(true, date, date);
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
}
