#pragma once
// RW58Modif: a liquid meter with the modified firmware: QX61Modif's memory
// map and 64-byte records (the second half in the extension stores), with
// that class's defaults. Its extension values (pressures, volumes, masses,
// operating time) come as they are, without the heat meter's scaling, and
// records without a date or time are never kept.
//
// Its statements (Rw58modif_statements.cpp) take the hour's volumes,
// masses, pressures and operating time from the extension records and a
// day's amounts from the differences of the daily integrator readings.
// Its hour h is the hour that starts at h:00.

#include "meters/Qx61modif.h"

#include <algorithm>
#include <cmath>
#include <iterator>

class RW58Modif : public QX61Modif {
public:
  // The hourly extension records hold the hour's own amounts, the daily
  // ones the readings of the masses, the volumes and the operating time.
  int HourReadings(std::uint32_t, float*) const override { return 0; }
  // The hour's own volumes and masses; the day's are its readings' rise
  // since the day before's record.
  int HourOwnAmounts(std::uint32_t k, float* amounts) const override {
    const ModifExtRecord& e = HourExtRecords[k];
    const float values[] = {e.Pipe1, e.Pipe2, e.Channel1, e.Channel2};
    std::copy(std::begin(values), std::end(values), amounts);
    return int(std::size(values));
  }
  int DayOwnAmounts(std::uint32_t k, float* amounts) const override {
    if (k == 0 || std::fabs(DayRecords[k].DateTime - DayRecords[k - 1].DateTime - 1.0) > 1e-6) return 0;
    const ModifExtRecord &e = DayExtRecords[k], &before = DayExtRecords[k - 1];
    const float values[] = {e.Pipe1 - before.Pipe1, e.Pipe2 - before.Pipe2, e.Channel1 - before.Channel1,
                            e.Channel2 - before.Channel2};
    std::copy(std::begin(values), std::end(values), amounts);
    return int(std::size(values));
  }
  // The volumes' current readings less the record's.
  int OwnAmountsUntilRead(std::uint32_t k, float* amounts) const override {
    const ModifExtRecord& e = DayExtRecords[k];
    amounts[0] = Current.V1 - e.Pipe1;
    amounts[1] = Current.V2 - e.Pipe2;
    return 2;
  }
  int DayReadings(std::uint32_t k, float* readings) const override {
    const ModifExtRecord& e = DayExtRecords[k];
    const float values[] = {e.Channel1, e.Channel2, e.Pipe1, e.Pipe2, e.WorkTime};
    std::copy(std::begin(values), std::end(values), readings);
    return int(std::size(values));
  }
  std::span<const statement::CounterRule> DayIncrements() const override {
    static constexpr statement::CounterRule kReadings[] = {&QX61base::VolumeIncrement, &QX61base::VolumeIncrement,
                                                         &QX61base::VolumeIncrement, &QX61base::VolumeIncrement,
                                                         &QX61base::WorkTimeIncrement};
    return kReadings;
  }
  // Hourly records stamped with their hour's start.
  bool HourStampsEnd() const override { return false; }
  void DecodeCurrent() override;
  // The operating-time integrator is kept in hours already.
  QString GetOperatingHoursText() const override;
  // The error codes 1..28 with error time, as RW58Normal.
  void GetErrorCategoriesText(QString& text, float& seconds) override;

  // ---- Statements ----
  void BuildHourStatistics(TDateTime day) override;
  void FormatHourRow(int hour) override;
  void FormatHourSummary() override;
  // Adds the day's error hours to the period's, so that the period summary
  // compares the integrator's operating time with the error statistics.
  void BuildDayRow(TDateTime day) override;
  void BuildTotalsRow() override;
  void BuildDailyFooter() override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;

  void DecodeHourBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                       TDateTime periodStart, bool filterByPeriod) override;
  void DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done, TDateTime periodEnd,
                        TDateTime periodStart, bool filterByPeriod) override;
};
