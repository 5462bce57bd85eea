/*
 * Sets up the 401.00 variant: the constructor turns the third channel on and registers its type
 * through MarkModification411Class. Four getters show each hourly or daily record's Extra reading
 * to three decimals, two passing HasConfigBit5() and two its negation.
 */
#include "meters/Qx61modifm401_00.h"

#include "meters/RecordFieldText.h"

#include <typeinfo>

QX61ModifM401_00::QX61ModifM401_00() {
  HasChannel3 = 1;
  MarkModification411Class(typeid(QX61ModifM401_00));
}

QString QX61ModifM401_00::GetHourExtraText(int i) const {
  return StoreValueText(HourMRecords, i, HasConfigBit5(), &ModifM02ExtRecord::Extra, 3);
}

QString QX61ModifM401_00::GetDayP1Text(int i) const {
  return StoreValueText(DayMRecords, i, HasConfigBit5(), &ModifM02ExtRecord::Extra, 3);
}

QString QX61ModifM401_00::GetHourEpText(int i) const {
  return StoreValueText(HourMRecords, i, !HasConfigBit5(), &ModifM02ExtRecord::Extra, 3);
}

QString QX61ModifM401_00::GetDayEpText(int i) const {
  return StoreValueText(DayMRecords, i, !HasConfigBit5(), &ModifM02ExtRecord::Extra, 3);
}
