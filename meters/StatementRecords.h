#pragma once
// The in-memory records of the statement computation: one hour (or one day
// row) of a statement, and one entry of the error totals. Neither is ever
// written anywhere, so they are plain data with an owned text.

#include "platform/DateTime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// One hour of a statement day; the day row, the "Итого" row and the footer
// row share the layout. A value is meaningful only while its guard flag is
// set (the guards are named in the comments).
struct HOURINFO {
  bool NoRecord = false;     // the hour (day) has no archive record
  bool TimeCounted = false;  // the hour's operating and error time is shown
  bool M1Valid = false;      // M1, PlusDM, MinusDM
  bool M2Valid = false;      // M2
  bool V1Valid = false;      // V1, PlusDV, MinusDV
  bool V2Valid = false;      // V2
  bool T1Valid = false;      // T1, DT
  bool T2Valid = false;      // T2
  bool T3Valid = false;      // T3
  bool HeatValid = false;    // Heat
  bool Q1Valid = false;      // Q1
  bool Q2Valid = false;      // Q2
  bool E2Valid = false;      // E2
  // The M2 reading went back (no reset, no roll-over): the hour has no M2
  // nor a balance of its pipes; in the day's sums of its hours, one of them
  // did, and so has the day. In a "Итого" or footer row: a day of it had no
  // M2 (or, in the volume form, no V2) of its own.
  bool M2WentBack = false;
  // The same of M1 (V1).
  bool M1WentBack = false;
  // In a "Итого" or footer row: a day of it printed no V1 (V2) of its own
  // ("0", not known), so the rows' sum is not the days' volume.
  bool V1Unknown = false;
  bool V2Unknown = false;
  // The third channel's reading went back or is no number: the hour (the
  // day) has no M3 of its own; in the sums, one of their rows had none.
  bool M3Unknown = false;
  float Heat = 0.0f;  // Gcal
  float Q1 = 0.0f, Q2 = 0.0f;
  float M1 = 0.0f, M2 = 0.0f, M3 = 0.0f;  // t
  float V1 = 0.0f, V2 = 0.0f;  // m³
  float PlusDM = 0.0f, MinusDM = 0.0f, DM = 0.0f;
  float PlusDV = 0.0f, MinusDV = 0.0f, DV = 0.0f;
  float T1 = 0.0f, T2 = 0.0f, T3 = 0.0f, DT = 0.0f;  // °C
  bool AltT2Valid = false;  // AltT2
  float AltT2 = 0.0f, AltDT = 0.0f;
  float P1 = 0.0f, P2 = 0.0f, P3 = 0.0f;  // MPa
  float E2 = 0.0f;  // Gcal
  bool M4Valid = false;  // M4
  float M4 = 0.0f;
  bool V4Valid = false;  // V4
  float V4 = 0.0f;
  float ErrorSeconds = 0.0f;    // hour rows only: the hour's seconds counted as error time
  float OperatingHours = 0.0f;  // day rows: the day's operating hours; sum rows: their sum
  float ErrorHours = 0.0f;      // day rows: the day's hours not operating; sum rows: their sum
  // Sum rows: the weight (the days, or the supply pipe's mass) of the day
  // rows whose t1, t2, t3 was rejected, which their means leave out; and
  // the plain sums and the count of the day rows' t1, t2 (the one shown),
  // t3 that passed, the means where the rows give no weight.
  std::array<float, 3> LeftOut{};
  std::array<float, 3> PlainSums{};
  std::array<int, 3> PlainDays{};
  // And the least and the greatest of those, which a mean cannot leave.
  std::array<float, 3> PlainLow{};
  std::array<float, 3> PlainHigh{};
  // A day row of the hourly statistics, a sum row: its hours (days) whose
  // P1, P2, P3 was no number, which the means leave out.
  std::array<int, 3> NoPressure{};
  // A sum row of a liquid meter's days: those whose mean flow Q1, Q2 failed
  // its check (0 in the sum), which the mean flows leave out.
  std::array<int, 2> NoFlow{};
  QString ErrorCodes;  // error categories of the hour, "1,2,4" form

  // Zero-fills the row, its text included.
  void Clear() { *this = HOURINFO{}; }
};

// One entry of the error totals of an hour: index = event code 1..36,
// entry 0 the combined error time.
struct ErrorTotal {
  // Entries 1..36: 0, or the entry's own code while its period is open.
  // Entry 0: the number of open error-time periods (1 while the mains is off).
  std::uint32_t State = 0;
  platform::TDateTime Start = 0.0;
  platform::TDateTime End = 0.0;
  float Seconds = 0.0f;  // of this code inside the current hour
  // Entry 0: the seconds of the current hour the mains were off while the
  // work mode was left (both periods open, each counting them).
  float BothStoppedSeconds = 0.0f;
  // Entry 0: the seconds of the current hour channel 2's flow errors (21,
  // 23) ran outside the mains off and the work mode left, where the hour
  // had both; below 0 where it had not (their own seconds stand).
  float Channel2OutsideStops = -1.0f;
};

// The events of one hour that bear on channel 2's flow errors, as the
// error walk takes them: the mains and the work mode (codes 1, 2), the
// flow errors 21 and 23, and which of them were open when the hour began.
struct Channel2HourLog {
  struct Open {
    bool open = false;
    platform::TDateTime start = 0.0;
  };
  std::array<Open, 2> stops;  // codes 1, 2
  std::array<Open, 2> flows;  // codes 21, 23
  struct Event {
    platform::TDateTime at = 0.0;
    int code = 0;
    bool end = false;
  };
  std::vector<Event> events;
  static bool Holds(int code) { return code == 1 || code == 2 || code == 21 || code == 23; }
};

constexpr int kErrorTotalCount = 37;
