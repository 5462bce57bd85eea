#pragma once
// What a fixture meter truly counted, hour by hour and day by day, and what
// its records keep of it: the model the archive was written from knows
// both, so the statements' figures can be held to the first where the
// second gives them, and to "not determined" where it does not.

#include "platform/DateTime.h"

#include <vector>

namespace golden {

using platform::TDateTime;

// The amounts of an hour, a day or a sum of them.
struct Amounts {
  double heat = 0.0, e2 = 0.0;       // Gcal
  double m1 = 0.0, m2 = 0.0, m3 = 0.0;  // t
  double v1 = 0.0, v2 = 0.0;         // m³
  double work = 0.0;                 // operating hours
  double liquidWork = 0.0;           // hours the liquid meter's counter ran
  Amounts& operator+=(const Amounts& a);
};

enum class Quantity { Heat, E2, M1, M2, M3, V1, V2, Work, LiquidWork };
double AmountOf(const Amounts& a, Quantity q);
double& AmountRef(Amounts& a, Quantity q);

struct TrueHour {
  TDateTime end = 0.0;  // by the meter's clock, as its hourly page names the hour
  Amounts amounts;
  // How far the figures the records give may stand off: the steps of the
  // single-precision readings they are taken from.
  Amounts slack;
  double t1 = 0.0, t2 = 0.0;  // as its record holds them
  bool record = false;        // its hourly record was written and holds numbers
  bool twice = false;         // the clock set back put another hour under its stamp
  bool doubled = false;       // its record holds twice the hour's amounts (and readings)
  // Its record holds readings, but ones that went wrong in memory (masses
  // and volumes a few kilograms below the hour before's): how far below the
  // meter's they read. The hour after it takes its difference from them.
  bool dipped = false;
  Amounts belowMeter;
  bool restart = false;       // every counter started again from 0 in it
  // The event log holds no error period within it: its operating time is
  // the whole hour by every firmware's rules (elsewhere the model's
  // operating time is one reading of the log).
  bool quiet = false;
  // A counter's reading went back below 0 in it and stopped there: its
  // readings do not tell what it counted.
  bool clamped = false;
};

struct TrueDay {
  TDateTime date = 0.0;
  int hours = 24;  // by the meter's clock (25 where it was set back)
  Amounts amounts;
  // From the start of its last hour with a restart to its end: what its
  // counters read at its end; the whole day without a restart.
  Amounts sinceRestart;
  Amounts slack;
  double t1 = 0.0, t2 = 0.0;  // its daily record's
  bool record = false;        // its daily record was written
  bool recordBefore = false;  // ... and the day before's
  bool heatReadings = true;   // both records' heat readings lie within their range
  bool workReadings = true;   // both records' operating-time readings are numbers
  bool flows = true;          // its record's mean flows and flow-error hours lie within their ranges
  bool restart = false;
  // Quantities whose integrator alone started again in it (the others ran
  // on), and what every integrator read at its end: since its own last
  // restart, alone or with every counter.
  std::vector<Quantity> restartedAlone;
  Amounts sinceOwnRestart;
  bool RestartedAlone(Quantity q) const;
  bool quiet = false;    // every hour of it is
  bool clamped = false;  // ... and one of its hours' readings stopped at 0
};

struct ArchiveTruth {
  std::vector<TrueHour> hours;  // in time order
  std::vector<TrueDay> days;    // in date order
  // The hour ending at `end` (by the meter's clock); null outside the archive.
  const TrueHour* HourEnding(TDateTime end) const;
  const TrueDay* Day(TDateTime date) const;
};

}  // namespace golden
