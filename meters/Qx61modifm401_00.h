#pragma once
// QX61ModifM401_00: firmware program 401.00 of the 'M' line's modified
// firmware. It has the third channel, and shows the scheme-dependent value
// (offset 68) under the extra and daily p1 columns when status bit 0x20 is
// set, under the Ep columns when it is clear. Its third-pipe texts are
// QX61ModifM02's (offset 72 in every case).

#include "meters/Qx61modifm02.h"

class QX61ModifM401_00 : public QX61ModifM02 {
public:
  QX61ModifM401_00();

  QString GetDayP1Text(int i) const override;
  QString GetHourEpText(int i) const override;
  QString GetDayEpText(int i) const override;
  QString GetHourExtraText(int i) const override;
};
