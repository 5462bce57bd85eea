// QX61NormalM02: the statements of the 'M' line's normal firmware, the
// 'M' line's walks as they stand (meters/MLineStatements.h). Masses, heat
// and the day's operating time are differences of two integrator readings
// of the 'M' records; an hour's operating time and error hours are the
// record's own.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/Qx61normalm02.h"

using mline::NoRowVolumes;
using mline::NoSumVolumes;

NormalM02ExtRecord* QX61NormalM02::FindHourExtRecord(int& index, TDateTime t) {
  return TakenHours.Of(*this, HourCount.Value(), FindStampedRecord(HourMRecords, HourCount.Value(), false, index, t));
}

NormalM02ExtRecord* QX61NormalM02::FindDailyExtRecord(int& index, TDateTime d) {
  return TakenDays.Of(*this, DayCount.Value(), FindStampedRecord(DayMRecords, DayCount.Value(), false, index, d));
}

void QX61NormalM02::ErrorCodesText(QString& text, NormalM02ExtRecord record) const {
  text = mline::ErrorCategories<double>(record);
}

void QX61NormalM02::BuildHourStatistics(TDateTime day) {
  mline::HourRowsWalk<QX61NormalM02>(*this).Run(day);
}

void QX61NormalM02::FormatHourRow(int hour) {
  QX61Normal::FormatHourRow(hour);
  NoRowVolumes(*this);
}

void QX61NormalM02::FormatHourSummary() {
  QX61Normal::FormatHourSummary();
  NoSumVolumes(*this);
}

void QX61NormalM02::BuildDayRow(TDateTime day) {
  mline::DayRowsWalk<QX61NormalM02>(*this).Run(day);
  NoRowVolumes(*this);
}

void QX61NormalM02::FormatTotalsRowValues() {
  ReportTextBlock.DMLab = FormatDeviationPair(1, TotalsRow.PlusDM, TotalsRow.MinusDM);
}

void QX61NormalM02::FormatFooterValues() {
  ReportTextBlock.ItDMLab = FormatDeviationPair(1, FooterRow.PlusDM, FooterRow.MinusDM);
}

void QX61NormalM02::BuildTotalsRow() {
  QX61Normal::BuildTotalsRow();
  NoRowVolumes(*this);
}

void QX61NormalM02::BuildDailyFooter() {
  QX61Normal::BuildDailyFooter();
  NoSumVolumes(*this);
}

void QX61NormalM02::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  mline::SummaryEndsWalk<QX61NormalM02>(*this).Run(dayMode, from, to);
  mline::NoSummaryVolumes(*this);
}

void QX61NormalM02::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  BuildWorkTimeSummary(true, date, date);
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
}
