#pragma once
// QX613Close411_a4: firmware program 411 whose modification characters
// (configuration bytes 248 and 249) are not two digits. Built like
// QX613Close411_04, but it has the third temperature: t3 is checked as
// usual and shown in every t3 column.
//
// Its own statement wrappers come with the line's statements.

#include "meters/lines/QX613Close411_04.h"

class QX613Close411_a4 : public QX613Close411_04 {
public:
  QX613Close411_a4();

  // The root's check (-70 to 150 °C).
  void CheckTemperature3(float& value, bool& ok, int paramCode, int stage, TDateTime when) override;
  // One decimal, shown also when it is 0.
  QString GetT3Text() const override;
  QString GetHourT3Text(int i) const override;
  QString GetDayT3Text(int i) const override;
};
