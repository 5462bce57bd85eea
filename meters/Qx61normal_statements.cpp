// QX61Normal: the statement operations. Neutral bodies until the statement
// code arrives: nothing is computed and no text is written.

#include "meters/Qx61normal.h"

void QX61Normal::BuildDayWorkTimeSummary(TDateTime) {}
void QX61Normal::FormatHourRow(int) {}
void QX61Normal::FormatHourSummary() {}
void QX61Normal::ClearTotalsRow() {}
void QX61Normal::ClearTotals() {}
void QX61Normal::BuildDailyFooter() {}
void QX61Normal::BuildTotalsRow() {}
void QX61Normal::FormatTotalsRowValues() {}
void QX61Normal::FormatFooterValues() {}
void QX61Normal::BuildDayRow(TDateTime) {}
void QX61Normal::BuildWorkTimeSummary(bool, TDateTime, TDateTime) {}
void QX61Normal::BuildErrorPeriods(int&, TDateTime) {}
void QX61Normal::BuildConsumptionTexts() {}
QString QX61Normal::GetDeviationText() const { return QString(); }
void QX61Normal::BuildHourStatistics(TDateTime) {}
void QX61Normal::AccumulateDayErrorHours(int& hours, float& okHours, float& ch2Hours,
                                         float& ch1Hours, TDateTime) {
  hours = 0;
  okHours = ch2Hours = ch1Hours = 0.0f;
}
bool QX61Normal::IsErrorTimeCode(int) const { return false; }
void QX61Normal::GetErrorCategoriesText(QString& text, float& seconds) {
  text.clear();
  seconds = 0.0f;
}
