#pragma once
// QX61Modif07: the modified firmware of version 7 (and the firmware
// versions the loader knows no other class for). Its statements take every
// value of an hour or a day from the extension records (the hour's own
// volumes, masses, operating time and heat; the day's integrator readings)
// and can show volumes in place of masses (ReportVolumeColumns).

#include "meters/Qx61modif06.h"

#include <array>
#include <algorithm>
#include <iterator>

class QX61Modif07 : public QX61Modif06 {
public:
  // The daily extension records hold the readings of every integrator.
  int DayReadings(std::uint32_t k, float* readings) const override {
    const ModifExtRecord& e = DayExtRecords[k];
    const float values[] = {DayRecords[k].Heat, e.Channel1, e.Channel2, e.Pipe1, e.Pipe2, e.WorkTime};
    std::copy(std::begin(values), std::end(values), readings);
    return int(std::size(values));
  }
  // The counter counts hours.
  float DayCounterHours(std::uint32_t k) const override { return DayExtRecords[k].WorkTime; }
  std::span<const statement::CounterRule> DayIncrements() const override {
    static constexpr statement::CounterRule kReadings[] = {
        &QX61base::HeatIncrement,   &QX61base::VolumeIncrement, &QX61base::VolumeIncrement,
        &QX61base::VolumeIncrement, &QX61base::VolumeIncrement, &QX61base::WorkTimeIncrement};
    return kReadings;
  }
  // ---- Virtual operation added to QX61Modif06's ----

  // The modified firmware's pass resumed at the day's midnight: the Tmax,
  // Tmin and Tdt hours stay in DayNoWorkHours.
  virtual void AccumulateDayErrorHoursEx(int& hours, TDateTime day) {
    hours = SumDayErrorHours(day, true);
  }

  // ---- Overrides (Qx61modif07_statements.cpp) ----

  void BuildHourStatistics(TDateTime day) override;
  void BuildDayRow(TDateTime day) override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;
  // The metered heat alone: no contract load enters the texts.
  void BuildConsumptionTexts() override;

  // The statement day's hours' own operating time as their records hold it
  // (NaN for an hour without one), before its flow errors are taken off: it
  // tells whether the meter's time, and its counter with it, ran on through
  // dT below dTmin.
  std::array<float, 24> HourOwnHours{};
};
