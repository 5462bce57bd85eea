/*
 * Gives back the third temperature that QX613Close411_04 removes. The t3 check is QX61base's, and
 * the t3 texts come from Current.T3 or from the hour and day M records. Five builders keep the
 * second channel forced off but call the QX613Base builder directly, so no t3 text is blanked
 * afterwards. The work-time and hour-statistics builders are inherited as they are.
 */
#include "meters/lines/QX613Close411_a4.h"

#include "meters/RecordFieldText.h"
#include "platform/Format.h"

#include <typeinfo>

QX613Close411_a4::QX613Close411_a4() { MarkModification411Class(typeid(QX613Close411_a4)); }

void QX613Close411_a4::CheckTemperature3(float& value, bool& ok, int paramCode, int stage, TDateTime when) {
  // Named explicitly so that the parent's override, which zeroes the value and accepts it, is
  // passed over.
  QX61base::CheckTemperature3(value, ok, paramCode, stage, when);
}

QString QX613Close411_a4::GetT3Text() const { return platform::FixedText(Current.T3, 10, 1); }

QString QX613Close411_a4::GetHourT3Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::T3, 1);
}

QString QX613Close411_a4::GetDayT3Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::T3, 1);
}

// ---- Statements: the line's, the second channel forced off, t3 kept ----

void QX613Close411_a4::FormatHourRow(int hour) {
  const SecondChannelForcedOff off(*this);
  // Calling QX613Base and not QX613Close411_04 is what keeps T3Lab, which the parent's builder
  // would overwrite with "----".
  QX613Base::FormatHourRow(hour);
}

void QX613Close411_a4::FormatHourSummary() {
  const SecondChannelForcedOff off(*this);
  QX613Base::FormatHourSummary();
}

void QX613Close411_a4::BuildDailyFooter() {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildDailyFooter();
}

void QX613Close411_a4::BuildTotalsRow() {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildTotalsRow();
}

void QX613Close411_a4::BuildDayRow(TDateTime day) {
  const SecondChannelForcedOff off(*this);
  QX613Base::BuildDayRow(day);
}
