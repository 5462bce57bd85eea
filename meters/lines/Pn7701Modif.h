#pragma once
// Pn7701Modif: QX-61 meter data that an adapter without version answer
// (kind 1) collected, and whose data set counts as modified. The records
// are QX61Normal's (32 and 36 bytes; their pipe values are flows), so the
// class is a QX61Normal marked as modified adapter data.
//
// Its error periods count every event code, and its own table maps the
// codes to the statements' four error categories. Its statements
// (Pn7701Modif_statements.cpp) make masses from the flows of its records
// and the error-free share of each hour; hour h ends at (h + 1):00.

#include "meters/Qx61normal.h"

class Pn7701Modif : public QX61Normal {
public:
  // Modified 1, format version 1, DataSource 1 (transfer adapter).
  Pn7701Modif();

  // Every open error period counts into the combined error time.
  bool IsErrorTimeCode(int code) const override;
  // "1" flow below Qmin (12), "2" above Qmax (11), "3" dT below dTmin (16),
  // "4" other faults, comma-separated; the combined error seconds.
  void GetErrorCategoriesText(QString& text, float& seconds) override;

  // ---- Statements ----
  void BuildHourStatistics(TDateTime day) override;
  void BuildDayRow(TDateTime day) override;
  // The day flag makes no difference here.
  void BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) override;
  void BuildDayWorkTimeSummary(TDateTime day) override;
  // The day's error hours by the adapter data's codes (DayTmaxHours ...
  // DayOtherErrHours, the last one the hours with the mains off).
  void DayErrorHours(TDateTime day);
  // Time with dT below dTmin is no operating time here either.
  float DayHoursByErrors(TDateTime day) override;
};
