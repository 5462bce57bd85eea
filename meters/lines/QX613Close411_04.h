#pragma once
// QX613Close411_04: firmware program 411 of the 'M' line's modified
// firmware with the two-digit modification number 04 or above. A closed
// system with one channel and no third temperature: its second channel is
// off from construction on, every t3 passes as 0, and its t3 and p1 columns
// show "----".
//
// Its statement builders are the line's, run with the second channel
// forced off (whatever the meter database says) and put back afterwards;
// most blank the third temperature after them.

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

  QString GetM2Caption() const override;
  QString GetM3Caption() const override;
  QString GetM2ItogiText() const override;
  QString GetM3ItogiText() const override;

  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  void BuildDailyFooter() override;
  void BuildTotalsRow() override;
  void BuildDayRow(TDateTime day) override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildHourStatistics(TDateTime day) override;

protected:
  // Channel2Off is 1 while one lives, and as it was again afterwards, also
  // when an exception passes.
  class SecondChannelForcedOff {
  public:
    explicit SecondChannelForcedOff(QX61base& meter) : meter_(meter), kept_(meter.Channel2Off) {
      meter.Channel2Off = 1;
    }
    ~SecondChannelForcedOff() { meter_.Channel2Off = kept_; }
    SecondChannelForcedOff(const SecondChannelForcedOff&) = delete;
    SecondChannelForcedOff& operator=(const SecondChannelForcedOff&) = delete;

  private:
    QX61base& meter_;
    std::uint32_t kept_;
  };
};
