#include "meters/lines/QX613Close411_a4.h"

#include "meters/RecordFieldText.h"
#include "platform/Format.h"

#include <typeinfo>

QX613Close411_a4::QX613Close411_a4() { MarkModification411Class(typeid(QX613Close411_a4)); }

void QX613Close411_a4::CheckTemperature3(float& value, bool& ok, int paramCode, int stage, TDateTime when) {
  QX61base::CheckTemperature3(value, ok, paramCode, stage, when);
}

QString QX613Close411_a4::GetT3Text() const { return platform::FixedText(Current.T3, 10, 1); }

QString QX613Close411_a4::GetHourT3Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::T3, 1);
}

QString QX613Close411_a4::GetDayT3Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::T3, 1);
}
