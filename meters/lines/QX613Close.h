#pragma once
// QX613Close: a QX-61/3 in a closed heating system (model 4, status bit
// 0x04 clear). Which of the record's two pipe values is the supply and
// which the return pipe depends on the scheme code; with one of the
// one-channel codes (0x01, 0x03) and no second channel the return pipe
// reads 0.

#include "meters/lines/QX613Base.h"

class QX613Close : public QX613Base {
public:
  // Codes 0x01 and 0x03: one channel unless there is a second one; codes
  // 0x68 and 0x69: always one channel; any other code: two.
  bool IsOneChannel() const override;
  // Variant '6' (configuration byte 243) always has the second channel;
  // otherwise firmware version 4 and later has none under the codes 0x01
  // and 0x03.
  bool HasSecondChannel() const override;
  bool IsOpenSystem() const override;
  bool IsClosedSystem() const override;
  // A scheme code outside the closed schemes gives 0 for both pipes.
  float SelectHourChannel1(ModifM02ExtRecord record) const override;
  float SelectHourChannel2(ModifM02ExtRecord record) const override;
  float SelectDayChannel1(ModifM02ExtRecord record) const override;
  float SelectDayChannel2(ModifM02ExtRecord record) const override;

  // Report captions and legends by the scheme code (QX613Base_captions.cpp).
  QString GetM1Caption() const override;
  QString GetM2Caption() const override;
  QString GetM3Caption() const override;
  QString GetDiffCaption() const override;
  QString GetE2Caption() const override;
  QString GetE2ItogiText() const override;
  QString GetM1ItogiText() const override;
  QString GetM2ItogiText() const override;
  QString GetM3ItogiText() const override;

private:
  struct Pipes {
    float Supply;
    float Return;
  };
  // The hourly and the daily records follow the same rule.
  Pipes SelectPipes(const ModifM02ExtRecord& record) const;
};
