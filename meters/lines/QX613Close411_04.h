#pragma once
// QX613Close411_04: firmware program 411 of the 'M' line's modified
// firmware with the two-digit modification number 04 or above. A closed
// system with one channel and no third temperature: its second channel is
// off from construction on, every t3 passes as 0, and its t3 and p1 columns
// show "----".
//
// The statement builders of this modification wrap those of the QX-61/3
// line with the second channel forced off; they come with the line's
// statements.

#include "meters/lines/QX613Close.h"

class QX613Close411_04 : public QX613Close {
public:
  QX613Close411_04();

  // No third temperature: the value becomes 0 and counts as valid, with no
  // message.
  void CheckTemperature3(float& value, bool& ok, int paramCode, int stage, TDateTime when) override;
  QString GetT3Text() const override;
  QString GetHourT3Text(int i) const override;
  QString GetDayT3Text(int i) const override;
  QString GetDayP1Text(int i) const override;
  QString GetHourExtraText(int i) const override;
  bool HasConfigBit5() const override;
  bool LacksConfigBit5() const override;
  bool IsOneChannel() const override;
  // "(ЗАВИСИМАЯ)" or "(НЕЗАВИСИМАЯ)" by DependentSystem, whatever the other
  // flags.
  QString GetSystemTypeText() const override;
};
