#pragma once
// Constants and small computations that the statement operations of every
// meter class share: hour stamps, masses from volumes, and the sums of the
// error totals that the shares of an hour are made of.

#include "meters/RecordFieldText.h"
#include "meters/StatementRecords.h"
#include "platform/DateTime.h"

#include <QString>

#include <array>
#include <cstdint>
#include <limits>

class QX61base;

namespace statement {

using ErrorTotalTable = std::array<ErrorTotal, kErrorTotalCount>;

// MWh to Gcal (kWh to Mcal): the program's one factor.
inline constexpr double kHeatFactor = kHeatToCalFactor;
// MPa to kgf/cm².
inline constexpr double kKgfPerMPa = 10.19716213;
// The specific volume of the supply pipe's water is taken at 0.9 MPa, the
// return pipe's at 0.5 MPa.
inline constexpr float kSupplyPressure = 900000.0f;
inline constexpr float kReturnPressure = 500000.0f;
// An event dated on or before 1 January 2000 carries no usable time (an
// undecodable date reads as 1989).
inline constexpr platform::TDateTime kFirstEventTime = 36526.0;
inline constexpr float kHourSeconds = 3600.0f;
inline constexpr float kDayHours = 24.0f;

// The stamp of the hourly record that ends hour `hour` (0..23) of `day`:
// the date plus the seconds / 86400, as the block decoders make stamps, so
// that an exact search finds the record; hour 23 ends at the next midnight.
platform::TDateTime HourEndStamp(platform::TDateTime day, int hour);

// The mass in t of `volume` m³ at `pressure` Pa and `temperature` °C. False,
// with mass 0, for a temperature far outside the water range: not a NaN that
// would run through every sum after it.
bool MassOfVolume(double volume, float pressure, float temperature, float& mass);

// The pressures' texts in MPa and kgf/cm²; "0" for one that is no number.
void SetPressureTexts(QString& p1Text, QString& p2Text, QString& p1KgfText, QString& p2KgfText,
                      double p1, double p2);
// A pressure text of `digits` decimals; "0" for a NaN (no value).
QString PressureText(double value, int precision, int digits);

// The pressures of a row, by index 0..2.
inline float HOURINFO::*const kPressures[] = {&HOURINFO::P1, &HOURINFO::P2, &HOURINFO::P3};
// A row's pressure into a sum (of a day's hours, of a block's or the
// period's days): a NaN, no value, adds nothing and is left out of the mean.
void AddPressure(HOURINFO& sum, std::size_t which, float value);
// The mean of a sum's pressure over the `rows` it took, less those without
// a value, in the type the rows are counted in; NaN (no value) without any.
template <typename Real>
Real PressureMean(const HOURINFO& sum, std::size_t which, Real rows) {
  const Real counted = rows - Real(sum.NoPressure[which]);
  if (!(counted > Real(0))) return std::numeric_limits<Real>::quiet_NaN();
  return Real(sum.*kPressures[which]) / counted;
}

// The last minutes of an hour without record that the next hour with one
// takes back: the seconds after the mains returned in them, and of the
// three error groups.
struct CarriedMinutes {
  float mainsReturn = 0.0f, group1 = 0.0f, group2 = 0.0f, group3 = 0.0f;
};
// The shares of an hour (0..1) that count: without any error (the heat's),
// and without each pipe's flow errors; all 0 while the mains or the work
// mode took the whole hour.
struct HourShares {
  float heat = 0.0f, pipe1 = 0.0f, pipe2 = 0.0f;
};
HourShares SharesOfHour(const ErrorTotalTable& totals, const CarriedMinutes& carried = {});

// Seconds of the hour that neither the mains nor the work mode took
// (3600 − ET[2] − ET[1], at least 0; a second both took counted once).
float OperatingSeconds(const ErrorTotalTable& totals);
// The seconds of an hour's error periods besides the mains and the work
// mode (which close them): the most their codes can come to together, an
// instant two of them overlap counted once. The codes must count into the
// combined entry (IsErrorTimeCode).
float ErrorPeriodSeconds(const ErrorTotalTable& totals);
// The errors that take an hour's heat share: codes 8, 14, 15, 11, 13, 16,
// 18, overlapping ones once.
float OtherErrorSeconds(const ErrorTotalTable& totals);
// The flow errors of channel 1 (codes 11, 13, overlapping ones once) and of
// channel 2 (21, 23).
float Channel1FlowSeconds(const ErrorTotalTable& totals);
// Channel 2's are none of the error periods: where the hour had a stop,
// no more than they ran outside it (Channel2OutsideStops).
float Channel2FlowSeconds(const ErrorTotalTable& totals);
// The seconds from `hs` to `he` that channel 2's flow errors ran outside
// the stops of `log`, each period as the error walk counts it: closed by a
// stop's start or end, an end without its start from the hour's start (or
// from its own start that hour, where a stop closed it), what is open at
// the hour's end up to it.
float Channel2FlowOutsideStops(const Channel2HourLog& log, platform::TDateTime hs, platform::TDateTime he);

// A value text, or "0" when its guard is clear.
QString Guarded(bool valid, double value, int precision, int digits);

// An hour count in two units: "m = h час." for the plain captions
// (captionForm 0), "h = m мин" otherwise; three decimals each.
QString HoursAndMinutesText(std::uint32_t captionForm, double hours);
// The same with the minutes as the caller computed them: the float callers
// multiply in float, and their texts round as that product does.
QString HoursAndMinutesText(std::uint32_t captionForm, double hours, double minutes);
// A float count of hours, its minutes the float product.
inline QString FloatHoursAndMinutesText(std::uint32_t captionForm, float hours) {
  return HoursAndMinutesText(captionForm, hours, hours * 60.0f);
}

// The message that the hours with a record and the full hours in the
// work/count mode differ.
QString HourCountMismatchText(int filledHours, int countedHours, const QString& device);

// Zero counts as minus.
void SplitBySign(float d, float& plus, float& minus);

// The hours of flow errors (above Qmax, below Qmin, dT below dTmin) that a
// class takes as not operating; 0 for a kind it counts otherwise.
struct FlowErrorHours {
  float tmax = 0.0f, tmin = 0.0f, tdt = 0.0f;
};
// What the operating hours and the flow errors leave of the `counted`
// hours: the hours not operating for no flow error (NoWorkHours). Read the
// other way, what the hours not operating and the flow errors leave is the
// operating time.
float IdleHours(float counted, float operating, const FlowErrorHours& flow);

// The summary line "hours = Tраб + Tmin + Tmax + Tdt + Tош": the operating
// hours and the hours not operating that, with the flow errors' hours it
// shows (`shown`), add up to the `hours` counted. An operating time that
// comes with those to more than the hours ran on through some of the flow
// errors (the counter counts in the work mode): that part is flow-error
// time, not operating time. Where with the `stopped` hours the mains or
// the work mode took (the meter counted nothing then) it comes to more
// than the hours, the flow errors' part is taken off it, up to all of
// them: the stops stay hours not operating and never make operating time
// of flow-error time.
struct LineHours {
  float worked = 0.0f, idle = 0.0f;
};
LineHours SplitLineHours(float hours, float worked, const FlowErrorHours& shown, float stopped = 0.0f);

// An hour's seconds not operating beside `flowSeconds` of its flow errors:
// the operating time and the flow errors never come to more than the hour
// (a counter that ran on through them counted them; the day row leaves
// them out too), nor, with the `stoppedSeconds` the mains or the work mode
// took, is flow-error time made operating time (as SplitLineHours). Less
// than `slackSeconds` over, the single-precision readings' rounding, stays
// as it is.
float RoomForFlowErrors(float errorSeconds, float flowSeconds, float stoppedSeconds = 0.0f,
                        float slackSeconds = 60.0f);

// A day row into a "Итого" or footer sum. The temperatures are weighted by
// the supply pipe's mass in the mass form; the volume form's totals divide
// by the days.
void AddDayHeatAndMasses(HOURINFO& sum, const HOURINFO& day);
void AddDayVolumes(HOURINFO& sum, const HOURINFO& day);
void AddDayTemperatures(HOURINFO& sum, const HOURINFO& day, bool volumeForm);
// The day's operating hours and the hours it did not operate.
void AddDayTimes(HOURINFO& sum, const HOURINFO& day);
// The mean of a sum row's temperature `sum` (0 t1, 1 t2, 2 t3 of `rows`)
// over `weight` (its days, or its supply pipe's mass) less the weight of
// the rows that left it out; where that leaves no weight (no mass flowed),
// the plain mean of the rows' temperatures that passed.
float MeanOfRows(float sum, float weight, const HOURINFO& rows, std::size_t temperature);
// All four.
void AddDayRow(HOURINFO& sum, const HOURINFO& day, bool volumeForm);

// The consumption texts of a period: the metered heat, the heat under Qmin
// and over Qmax, the losses, the leakage heat and the idle hours' heat, with
// their sum once the first and the last are known. The fields are what the
// meter lines take their own way; Sum is the type a line adds in.
struct Consumption {
  float dT = 0.0f;  // the footer's T1 less the return temperature shown
  // dT × flow × hours × 0.001 in the line's own order and types.
  float (*bandHeat)(float dT, float flow, float hours) = nullptr;
  bool leakageCounts = false;
  float leakageMass = 0.0f, leakageT = 0.0f;
  float idleHours = 0.0f;
  bool unreadHeatKnown = false;  // a summary heat text that does not read as a number

  template <typename Sum>
  void Write(QX61base& m) const;
  // No contract load in the statement: the metered heat alone.
  static void HeatOnly(QX61base& m);
};

}  // namespace statement
