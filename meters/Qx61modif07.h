#pragma once
// QX61Modif07: the modified firmware of version 7 (and the firmware
// versions the loader knows no other class for). Its statements take every
// value of an hour or a day from the extension records (the hour's own
// volumes, masses, operating time and heat; the day's integrator readings)
// and can show volumes in place of masses (ReportVolumeColumns).

#include "meters/Qx61modif06.h"

class QX61Modif07 : public QX61Modif06 {
public:
  // ---- Virtual operation added to QX61Modif06's ----

  // The day's error hours (DayTmaxHours ... DayOtherErrHours, in hours)
  // from the event log, and in `hours` its full hours in the work/count
  // mode (0..24).
  virtual void AccumulateDayErrorHoursEx(int& hours, TDateTime day);

  // ---- Overrides (Qx61modif07_statements.cpp) ----

  void BuildHourStatistics(TDateTime day) override;
  void BuildDayRow(TDateTime day) override;
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;
  // The metered heat alone: no contract load enters the texts.
  void BuildConsumptionTexts() override;
};
