#pragma once
// RW58Normal: a liquid meter (RW5801 one pipe, RW5802 two pipes) with the
// normal firmware. It is read over the same link and memory map as the
// QX-61 normal firmware and keeps 32-byte hourly and daily records, so it is
// a QX61Normal with that class's defaults. Its records put the pressures
// (hourly) and the volume integrators (daily) where a heat meter has other
// values; masses are not recorded.
//
// Its statements (Rw58normal_statements.cpp) compute masses from the
// hourly mean flows and the error time of each pipe, and volumes from the
// daily integrator readings. Its hour h is the hour that starts at h:00.

#include "meters/Qx61normal.h"

class RW58Normal : public QX61Normal {
public:
  // The daily records read the volumes (+24, +32) and the operating-time
  // counter (+8).
  int DayReadings(std::uint32_t k, float* readings) const override {
    const DayRecord& r = DayRecords[k];
    readings[0] = r.Power;
    readings[1] = r.T3;
    readings[2] = r.Heat;
    return 3;
  }
  std::span<const statement::CounterRule> DayIncrements() const override {
    static constexpr statement::CounterRule kReadings[] = {&QX61base::VolumeIncrement, &QX61base::VolumeIncrement,
                                                         &QX61base::WorkTimeIncrement};
    return kReadings;
  }
  // Hourly records stamped with their hour's start.
  bool HourStampsEnd() const override { return false; }
  // Its daily records hold no mean flows to hold the hours to.
  int HourOwnAmounts(std::uint32_t, float*) const override { return 0; }
  void DecodeCurrent() override;
  // The operating-time integrator is kept in hours already.
  QString GetOperatingHoursText() const override;
  // The error codes 1..28 with error time, not QX61Normal's categories.
  void GetErrorCategoriesText(QString& text, float& seconds) override;
  // The same text in both caption forms.
  QString GetMCaption() const override;
  QString GetM1Caption() const override;
  QString GetM2Caption() const override;
  QString GetM1ItogiText() const override;
  QString GetM2ItogiText() const override;

  // ---- Statements ----
  void BuildHourStatistics(TDateTime day) override;
  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  void BuildDayRow(TDateTime day) override;
  void BuildTotalsRow() override;
  void BuildDailyFooter() override;
  // The increments always span 24 hours, whatever the period.
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;

  // Records without a date or time are kept (with the sentinels) while the
  // period filter is off.
  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
};
