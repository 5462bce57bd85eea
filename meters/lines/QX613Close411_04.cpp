/*
 * Program 411 modification 04 and above runs as a one-channel closed meter without t3. The
 * constructor sets Channel2Off and registers the type with MarkModification411Class. The t3 check
 * forces 0 as valid, and the t3, day p1 and hour extra texts return NoValueText. Each statement
 * builder runs the QX613Base builder inside a SecondChannelForcedOff guard, which keeps
 * Channel2Off at 1 during the call and restores the found value when the guard leaves scope. Five
 * of the seven builders then overwrite a t3 text, because the base builder writes its own.
 */
#include "meters/lines/QX613Close411_04.h"

#include "common/Uses.h"

#include <typeinfo>

QX613Close411_04::QX613Close411_04() {
  // Set here so that calls outside the guarded builders also see the channel off. Each guard puts
  // back whatever value it found.
  Channel2Off = 1;
  MarkModification411Class(typeid(QX613Close411_04));
}

void QX613Close411_04::CheckTemperature3(float& value, bool& ok, int, int, TDateTime) {
  value = 0.0f;
  ok = true;
}

QString QX613Close411_04::GetT3Text() const { return NoValueText; }
QString QX613Close411_04::GetHourT3Text(int) const { return NoValueText; }
QString QX613Close411_04::GetDayT3Text(int) const { return NoValueText; }
QString QX613Close411_04::GetDayP1Text(int) const { return NoValueText; }
QString QX613Close411_04::GetHourExtraText(int) const { return NoValueText; }

bool QX613Close411_04::HasConfigBit5() const { return false; }
bool QX613Close411_04::LacksConfigBit5() const { return true; }
bool QX613Close411_04::IsOneChannel() const { return true; }

QString QX613Close411_04::GetSystemTypeText() const {
  return DependentSystem != 0 ? DependentSystemText : IndependentSystemText;
}

// ---- Statements: the line's, the second channel forced off ----

void QX613Close411_04::FormatHourRow(int hour) {
  const SecondChannelForcedOff off(*this);
  QX613Base::FormatHourRow(hour);
  // Written after the base call, because the base builder fills T3Lab and would otherwise
  // overwrite the dash.
  ReportTextBlock.T3Lab = NoValueText;
}

void QX613Close411_04::FormatHourSummary() {
  const SecondChannelForcedOff off(*this);
  QX613Base::FormatHourSummary();
  ReportTextBlock.ItT3Lab = NoValueText;
}

void QX613Close411_04::BuildDailyFooter() {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildDailyFooter();
  ReportTextBlock.ItT3Lab = NoValueText;
}

void QX613Close411_04::BuildTotalsRow() {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildTotalsRow();
  ReportTextBlock.T3Lab = NoValueText;
}

void QX613Close411_04::BuildDayRow(TDateTime day) {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildDayRow(day);
  ReportTextBlock.T3Lab = NoValueText;
}

void QX613Close411_04::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  const SecondChannelForcedOff off(*this);
  // No t3 text is blanked here; only the guard applies.
  QX613Base::BuildWorkTimeSummary(dayMode, from, to);
}

void QX613Close411_04::BuildHourStatistics(TDateTime day) {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildHourStatistics(day);
}
