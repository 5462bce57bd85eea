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

  // Heat scheme 3 shows only the measured heat; the others as the line.
  void BuildConsumptionTexts() override;

  // Report captions and legends by VolumeCaptions and the scheme code
  // (QX613Base_captions.cpp).
  QString GetM1Caption() const override;
  QString GetM2Caption() const override;
  QString GetM3Caption() const override;
  QString GetDiffCaption() const override;
  QString GetE2Caption() const override;
  QString GetE2ItogiText() const override;
  QString GetM1ItogiText() const override;
  QString GetM2ItogiText() const override;
  QString GetM3ItogiText() const override;
  QString GetPlusDMCaption() const override;
  QString GetMinusDMCaption() const override;
  QString GetDMCaption() const override;
  QString GetM4Caption() const override;
  QString GetM4ItogiText() const override;

private:
  // The legend of the third pipe (0: the scheme has none).
  int ThirdPipeLegend() const;
};
