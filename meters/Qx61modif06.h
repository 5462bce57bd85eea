#pragma once
// QX61Modif06: the modified firmware of version 6. Its records carry the
// extension values unscaled; two texts show the stored operating time.
// Its hourly records are stamped with the start of their hour, and their
// extension records hold the hour's (the day's) own values: masses
// (Channel1, Channel2, t), operating time (WorkTime, hours) and heat (Ep,
// MWh), so its statements take them as they are.

#include "meters/Qx61modif.h"

class QX61Modif06 : public QX61Modif {
public:
  // The hourly and daily extension records hold the hour's (the day's)
  // own amounts; the daily heat is a reading.
  int HourReadings(std::uint32_t, float*) const override { return 0; }
  int HourOwnAmounts(std::uint32_t k, float* amounts) const override { return QX61Normal::HourOwnAmounts(k, amounts); }
  int DayReadings(std::uint32_t k, float* readings) const override { return QX61Normal::DayReadings(k, readings); }
  std::span<const statement::CounterRule> DayIncrements() const override { return QX61Normal::DayIncrements(); }
  // Hourly records stamped with their hour's start.
  bool HourStampsEnd() const override { return false; }
  // ---- Virtual operations added to QX61Modif's ----

  // The extension's operating time (seconds, as stored), 3 decimals.
  virtual QString GetHourExtValueText(int i) const;
  virtual QString GetDayExtValueText(int i) const;

  // ---- Overrides ----

  // As QX61Modif's, every value taken unscaled.
  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;

  // ---- Statements (Qx61modif06_statements.cpp) ----

  void BuildHourStatistics(TDateTime day) override;
  // The summary under the hourly statement: no roll-over of the heat
  // reading is looked for.
  void BuildDayWorkTimeSummary(TDateTime day) override;
  // The day's operating time is the one it recorded, unless the error
  // statistics overrule it.
  void BuildDayRow(TDateTime day) override;
  // The masses always in mass form, the operating time from the day rows.
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
};
