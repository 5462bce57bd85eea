#pragma once
// QX613Open: a QX-61/3 in an open heating system with hot-water draw
// (model 4, status bit 0x04 set). Both channels are always measured: the
// supply pipe is the record's M1, the return pipe its M2, whatever the
// scheme code.

#include "meters/lines/QX613Base.h"

class QX613Open : public QX613Base {
public:
  bool IsOneChannel() const override;
  bool IsOpenSystem() const override;
  bool IsClosedSystem() const override;
  float SelectHourChannel1(ModifM02ExtRecord record) const override;
  float SelectHourChannel2(ModifM02ExtRecord record) const override;
  float SelectDayChannel1(ModifM02ExtRecord record) const override;
  float SelectDayChannel2(ModifM02ExtRecord record) const override;
};
