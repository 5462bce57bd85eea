// Range checks of archive values, integrator increments and the reset
// messages of the root meter class. A statement pass asks these before it
// sums anything; what they find goes to the viewer's processing-messages
// page as dated messages, and the pass goes on with the value set to 0.

#include "meters/QX61base.h"

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/RecordFieldText.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

using platform::FixedText;
using platform::FormatDateTime;

const QString SuspiciousValueHint =
    QStringLiteral("Возможен сбой памяти теплосчетчика или ошибка в работе системы теплоснабжения");

// Where each integrator's ending sits in ResetTexts.
enum ResetText : std::size_t {
  ResetWorkTime = 0,
  ResetHeat = 1,
  ResetHeatColdWater = 2,
  ResetHeatMakeup = 3,
  ResetMass1 = 4,
  ResetMass2 = 5,
  ResetVolume1 = 6,
  ResetEighth = 7,  // the daily volume-2 message; its words speak of mass 2
  ResetLiquidVolume1 = 8,
  ResetLiquidVolume2 = 9,
  ResetLiquidMass1 = 10,
  ResetLiquidMass2 = 11,
  ResetHotWaterVolume = 12,
  ResetHotWaterMass = 13,
  ResetMass3 = 14,
};

struct Range {
  double Low;
  double High;
  const char16_t* MessageStart;
  int Decimals;
};

const Range TemperatureRange{0.0, 200.0, u"Неверное значение температуры ", 2};
const Range Temperature3Range{-70.0, 150.0, u"Неверное значение температуры ", 2};
const Range FlowRange{0.0, 5000.0, u"Неверное расхода теплоносителя ", 3};
const Range HeatRange{0.0, 10000000.0, u"Неверное значение количества теплоты ", 3};
const Range VolumeMassRange{0.0, 10000000.0, u"Неверное значение объёма (массы) теплоносителя ",
                            3};
const Range PressureRange{0.0, 10.0, u"Неверное значение давления ", 2};
// Operating times in seconds, shown in hours; an accepted value above the
// length of the day or hour is cut to it.
const Range DailyWorkTimeRange{0.0, 259200.0,
                               u"Неверное значение времени наработки за сутки ", 3};
const Range HourlyWorkTimeRange{0.0, 4080.0, u"Неверное значение времени наработки за час ", 3};
// A record's hours of a flow error, held to the same ranges.
const Range DailyErrorTimeRange{0.0, 259200.0, u"Неверное значение времени ошибки за сутки ", 3};
const Range HourlyErrorTimeRange{0.0, 4080.0, u"Неверное значение времени ошибки за час ", 3};
constexpr float SecondsPerDay = 86400.0f;
// The operating-time indicator rolls over here (single precision).
constexpr float WorkTimeLimitHours = 99999.99f;
constexpr float SecondsPerHour = 3600.0f;

bool InRange(double value, double low, double high) {
  // Written as "inside" so that a NaN is rejected, not let through.
  return value >= low && value <= high;
}

// Keeps an accepted value; reports a rejected one and sets it to 0. `shown`
// is the value as the message writes it.
bool CheckRange(QX61base& meter, const Range& range, float& value, int paramCode, int stage,
                TDateTime when, double shown) {
  if (InRange(value, range.Low, range.High)) return true;
  meter.ReportSuspiciousValue(stage, paramCode, QString::fromUtf16(range.MessageStart), when,
                              FixedText(shown, 10, range.Decimals));
  value = 0.0f;
  return false;
}

// The increment of a counter that passed `limit` (the single-precision
// limit the counter compares its reading with): the limit less the earlier
// reading plus the later one, taken in double. The difference of the
// readings taken in single precision would lose up to a step of the larger
// one (1/128 near 100,000), and the days' increments over the roll-over
// would not add up to the period's.
float RolledOver(float limit, float laterReading, float earlierReading) {
  return static_cast<float>(static_cast<double>(limit) - static_cast<double>(earlierReading) +
                            static_cast<double>(laterReading));
}

// Whether a counter's rise `d` passes `most`, what it could have counted,
// by more than two float steps of the later reading, which the difference
// of two readings may miss.
bool Beyond(float d, float most, float laterReading) {
  const float larger = std::fabs(laterReading);
  const float step = std::nextafter(larger, std::numeric_limits<float>::infinity()) - larger;
  return d > most + 2.0f * step;
}

// What a counter that adds at most `countedPerHour` an hour may gain over
// `hours` and still count: a quarter above it, for flows a little past
// Qmax that the meter still counts and for its own rounding of the
// readings. Without a known rate (0) nothing is held to it (infinity).
float MostCounted(int hours, float countedPerHour) {
  constexpr float kMargin = 1.25f;
  if (!(countedPerHour > 0.0f)) return std::numeric_limits<float>::infinity();
  return static_cast<float>(hours) * countedPerHour * kMargin;
}

// The increment of a counter that rolls over at `limit` and can add at most
// `ceilingPerHour` an hour. A drop is a roll-over only when the earlier
// reading could have reached the limit in the hours between and the later
// one is no more than they could add past it; otherwise the counter was
// reset and counts again from 0, so its later reading is the increment. A
// later reading above what the hours could add since 0 is neither a roll-over
// nor a new count but a reading gone back (near the limit too, where a small
// drop would read as a roll-over of nearly the whole range): the negative
// difference, which the callers take as no increment, with their message.
// A rise of more than the meter counts in the hours (`countedPerHour`, see
// MostCounted) was not counted either: a record of doubled readings, or
// the one after a record that lost its readings. It comes back negative too
// (the rise's negative), and the callers tell it from a reading gone back by
// the readings' order.
float CounterIncrement(int hours, bool& reset, float laterReading, float earlierReading,
                       float ceilingPerHour, float limit, float countedPerHour) {
  reset = false;
  const float d = laterReading - earlierReading;
  if (d >= 0.0f) return Beyond(d, MostCounted(hours, countedPerHour), laterReading) ? -d : d;
  const float mostAdded = static_cast<float>(hours) * ceilingPerHour;
  if (laterReading > mostAdded) return d;
  if (earlierReading + mostAdded >= limit) return RolledOver(limit, laterReading, earlierReading);
  reset = true;
  return laterReading;
}

const QString& ResetEnding(ResetText which) { return ResetTexts[which]; }

// The hourly form only while a report builder runs a statement pass: the
// daily row reruns the day's hours and must not repeat their messages.
void PostHourReset(QX61base& meter, TDateTime when, const QString& ending) {
  if (!meter.ReportInProgress) return;
  meter.PostProcessingMessage(
      StageFillTable,
      HourStatResetPrefix + FormatDateTime(QStringLiteral("dd-mm-yy hh:mm:ss"), when) + ending,
      meter.MsgResetHint);
}

void PostDayReset(QX61base& meter, TDateTime when, const QString& ending) {
  meter.PostProcessingMessage(
      StageFillTable,
      DailyStatResetPrefix + FormatDateTime(QStringLiteral("dd-mm-yy"), when) + ending,
      meter.MsgResetHint);
}

}  // namespace

// ---- Parameter names ----

ParameterNameUnit ParameterNameAndUnit(int paramCode, int heatScheme) {
  const QString degrees = QStringLiteral("град");
  const QString flow = QStringLiteral("M3/ч");
  const QString tonnes = QStringLiteral("тонн");
  const QString gcal = QStringLiteral("ГКал");
  const QString mpa = QStringLiteral("МПа");
  const QString cubicMetres = QStringLiteral("M3");
  switch (paramCode) {
    case ParamT1: return {QStringLiteral("T1"), degrees};
    case ParamT2: return {QStringLiteral("T2"), degrees};
    case ParamT3: return {QStringLiteral("T3"), degrees};
    case ParamQ1: return {QStringLiteral("Q1"), flow};
    case ParamQ2: return {QStringLiteral("Q2"), flow};
    case ParamM1: return {QStringLiteral("M1"), tonnes};
    case ParamM2: return {QStringLiteral("M2"), tonnes};
    case ParamWorkTime: return {QStringLiteral("Время наработки"), QStringLiteral("час")};
    case ParamHeat: return {QStringLiteral("E"), gcal};
    case ParamPower: return {QStringLiteral("P"), QStringLiteral("Mкал/ч")};
    case ParamP1: return {QStringLiteral("p1"), mpa};
    case ParamP2: return {QStringLiteral("p2"), mpa};
    case ParamP3: return {QStringLiteral("p3"), mpa};
    case ParamHeat2:
      switch (heatScheme) {
        case 2:
        case 7: return {QStringLiteral("Eгвс"), gcal};
        case 4:
        case 5:
        case 6:
        case 9: return {QStringLiteral("Eподп"), gcal};
        default: return {QStringLiteral("E"), gcal};
      }
    case ParamV1: return {QStringLiteral("V1"), cubicMetres};
    case ParamV2: return {QStringLiteral("V2"), cubicMetres};
    case ParamHotWaterVolume: return {QStringLiteral("Vгв<40°C"), cubicMetres};
    case ParamHotWaterMass: return {QStringLiteral("Mгв<40°C"), tonnes};
    case ParamTmaxHours: return {QStringLiteral("Tmax"), QStringLiteral("час")};
    case ParamTminHours: return {QStringLiteral("Tmin"), QStringLiteral("час")};
    case ParamTdtHours: return {QStringLiteral("Tdt"), QStringLiteral("час")};
    default: return {};
  }
}

QString SecondHeatResetEnding(int heatScheme) {
  return ResetEnding(heatScheme == 2 || heatScheme == 7 ? ResetHeatColdWater : ResetHeatMakeup);
}

// ---- Range checks ----

void QX61base::CheckTemperature3(float& value, bool& ok, int paramCode, int stage,
                                 TDateTime when) {
  ok = CheckRange(*this, Temperature3Range, value, paramCode, stage, when, value);
}

void QX61base::ReportSuspiciousValue(int stage, int paramCode, const QString& messageStart,
                                     TDateTime when, const QString& valueText) {
  const ParameterNameUnit parameter = ParameterNameAndUnit(paramCode, GetHeatScheme());
  QString dated = FormatDateTime(QStringLiteral("dd-mmmm-yyyy "), when);
  const QString time = FormatDateTime(QStringLiteral("hh:mm:ss"), when);
  if (time != QStringLiteral("00:00:00")) dated += time;
  PostProcessingMessage(stage,
                        messageStart + "(" + parameter.Name + "=" + valueText + " " +
                            parameter.Unit + ")" + " за " + dated,
                        SuspiciousValueHint);
}

void QX61base::CheckTemperature(float& value, bool& ok, int paramCode, int stage,
                                TDateTime when) {
  ok = CheckRange(*this, TemperatureRange, value, paramCode, stage, when, value);
}

void QX61base::CheckFlow(float& value, bool& ok, int paramCode, int stage, TDateTime when) {
  ok = CheckRange(*this, FlowRange, value, paramCode, stage, when, value);
}

void QX61base::CheckHeat(float& value, bool& ok, int paramCode, int stage, TDateTime when) {
  ok = CheckRange(*this, HeatRange, value, paramCode, stage, when, value);
}

void QX61base::CheckVolumeMass(float& value, bool& ok, int paramCode, int stage,
                               TDateTime when) {
  ok = CheckRange(*this, VolumeMassRange, value, paramCode, stage, when, value);
}

void QX61base::CheckPressure(float& value, bool& ok, int paramCode, int stage, TDateTime when) {
  // Below 0.001, negative values included, counts as no pressure: no message.
  if (value < 0.001) value = 0.0f;
  ok = CheckRange(*this, PressureRange, value, paramCode, stage, when, value);
}

void QX61base::CheckDailyWorkTime(float& value, bool& ok, int paramCode, int stage,
                                  TDateTime when) {
  ok = CheckRange(*this, DailyWorkTimeRange, value, paramCode, stage, when,
                  value / SecondsPerHour);
  if (ok && value > SecondsPerDay) value = SecondsPerDay;
}

bool QX61base::DailyWorkTimeAccepted(float& seconds) {
  if (!InRange(seconds, DailyWorkTimeRange.Low, DailyWorkTimeRange.High)) return false;
  seconds = std::min(seconds, SecondsPerDay);
  return true;
}

void QX61base::CheckHourlyWorkTime(float& value, bool& ok, int paramCode, int stage,
                                   TDateTime when) {
  ok = CheckRange(*this, HourlyWorkTimeRange, value, paramCode, stage, when,
                  value / SecondsPerHour);
  if (ok && value > SecondsPerHour) value = SecondsPerHour;
}

void QX61base::CheckErrorHours(float& hours, bool& ok, int paramCode, int stage, TDateTime when,
                               bool daily) {
  float seconds = hours * SecondsPerHour;
  ok = CheckRange(*this, daily ? DailyErrorTimeRange : HourlyErrorTimeRange, seconds, paramCode,
                  stage, when, hours);
  hours = std::min(seconds, daily ? SecondsPerDay : SecondsPerHour) / SecondsPerHour;
}

// ---- Integrator readings ----

bool QX61base::IsHeatReadingValid(float reading) const {
  return InRange(reading, 0.0, HeatLimit);
}

bool QX61base::IsVolumeReadingValid(float reading) const {
  return InRange(reading, 0.0, VolumeLimit);
}

bool QX61base::IsTemperatureValid(float value) const {
  return InRange(value, TemperatureRange.Low, TemperatureRange.High);
}

void QX61base::CheckIntegratorReadings(TDateTime when, float heatReading, float v1Reading,
                                       float v2Reading, float operatingHours) {
  struct Reading {
    bool Valid;
    const char16_t* MessageStart;
    float Value;
  };
  // The operating hours have the range of their own counter, not the heat
  // integrator's limit (9999.999 for the small pipes: a year and a half).
  const Reading readings[] = {
      {InRange(operatingHours, 0.0, WorkTimeLimitHours), u"Неверное значение времени наработки T ",
       operatingHours},
      {IsHeatReadingValid(heatReading), u"Неверное значение интегратора к-ва теплоты E на ",
       heatReading},
      {IsVolumeReadingValid(v1Reading),
       u"Неверное значение интегратора объема V1 (массы M1) теплоносителя на ", v1Reading},
      {IsVolumeReadingValid(v2Reading),
       u"Неверное значение интегратора объема V2(массы M2) теплоносителя на ", v2Reading},
  };
  const QString time = FormatDateTime(QStringLiteral("hh-mm-ss"), when);
  for (const Reading& r : readings) {
    if (r.Valid) continue;
    PostProcessingMessage(
        StageIntegrators,
        QString::fromUtf16(r.MessageStart) + time + ":" + FixedText(r.Value, 10, 3),
        MsgMemoryFault);
  }
}

// ---- Increments ----

float QX61base::HeatIncrement(int hours, bool& reset, float laterReading,
                              float earlierReading) const {
  // The hourly ceiling is in Gcal: in MWh the meter counts that much more.
  return CounterIncrement(hours, reset, laterReading, earlierReading, HeatPerHourMax, HeatLimit,
                          static_cast<float>(HeatPerHourMax / kHeatToCalFactor));
}

float QX61base::HeatIncrementGcal(int hours, bool& reset, float laterReading,
                                  float earlierReading) const {
  return CounterIncrement(hours, reset, laterReading, earlierReading, HeatPerHourMax,
                          HeatLimitGcal, HeatPerHourMax);
}

float QX61base::VolumeIncrement(int hours, bool& reset, float laterReading,
                                float earlierReading) const {
  // Either pipe's masses and volumes: the larger maximum flow bounds what
  // an hour counts.
  return CounterIncrement(hours, reset, laterReading, earlierReading, QmaxPerHour, VolumeLimit,
                          std::max(QmaxPerHour, Qmax2));
}

float QX61base::Volume3Increment(int hours, bool& reset, float laterReading,
                                 float earlierReading) const {
  // Without a maximum flow of its own nothing tells a roll-over from a
  // reset: the difference is taken as it is, and the callers expect a
  // negative one.
  if (Qmax3 == 0.0f) {
    reset = false;
    return laterReading - earlierReading;
  }
  return CounterIncrement(hours, reset, laterReading, earlierReading, Qmax3, Volume3Limit, Qmax3);
}

float QX61base::WorkTimeIncrement(int hours, bool& reset, float laterReading,
                                  float earlierReading) const {
  // The operating-time indicator rolls over at 99999.99 h and adds at most
  // one hour an hour; the test runs in double precision, the roll-over's
  // sum from the single-precision limit the indicator itself keeps. A
  // reading within the minute the indicator steps by short of reaching the
  // limit in the hours reached it: a counter kept in seconds, read in
  // single precision and taken into hours, lands a float step below what
  // it counted, and one that rose by exactly the hours to its limit did
  // not start again.
  constexpr double Limit = 99999.99;
  constexpr double StepHours = 1.0 / 60.0;
  reset = false;
  const float d = laterReading - earlierReading;
  // It cannot gain more than the hours between, with the margin the other
  // counters have, or at least the hour a clock set back lived twice: a
  // rise beyond that is no reading of the time (NaN).
  const float most = std::max(MostCounted(hours, 1.0f), static_cast<float>(hours + 1));
  if (d >= 0.0f) return Beyond(d, most, laterReading) ? std::numeric_limits<float>::quiet_NaN() : d;
  if (static_cast<double>(earlierReading) + hours + StepHours >= Limit)
    return RolledOver(static_cast<float>(Limit), laterReading, earlierReading);
  reset = true;
  return laterReading;
}

// ---- Reset messages ----

void QX61base::ReportHourHeatReset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Heat));
  PostHourReset(*this, when, ResetEnding(ResetHeat));
}

void QX61base::ReportHourHeat2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Heat2));
  PostHourReset(*this, when, SecondHeatResetEnding(GetHeatScheme()));
}

void QX61base::ReportDayHeatReset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Heat));
  PostDayReset(*this, when, ResetEnding(ResetHeat));
}

void QX61base::ReportDayHeat2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Heat2));
  PostDayReset(*this, when, SecondHeatResetEnding(GetHeatScheme()));
}

void QX61base::ReportHourMass1Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe1));
  PostHourReset(*this, when, ResetEnding(ResetMass1));
}

void QX61base::ReportDayMass1Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe1));
  PostDayReset(*this, when, ResetEnding(ResetMass1));
}

void QX61base::ReportHourVolume1Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe1));
  PostHourReset(*this, when, ResetEnding(ResetVolume1));
}

void QX61base::ReportHourHotWaterReset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::HotWater));
  PostHourReset(*this, when,
                ResetEnding(VolumeCaptions ? ResetHotWaterVolume : ResetHotWaterMass));
}

void QX61base::ReportDayVolume1Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe1));
  PostDayReset(*this, when, ResetEnding(ResetVolume1));
}

void QX61base::ReportHourMass2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe2));
  PostHourReset(*this, when, ResetEnding(ResetMass2));
}

void QX61base::ReportDayMass2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe2));
  PostDayReset(*this, when, ResetEnding(ResetMass2));
}

void QX61base::ReportDayVolume2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe2));
  PostDayReset(*this, when, ResetEnding(ResetEighth));
}

void QX61base::ReportDayLiquidVolume1Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe1));
  PostDayReset(*this, when, ResetEnding(ResetLiquidVolume1));
}

void QX61base::ReportDayLiquidVolume2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe2));
  PostDayReset(*this, when, ResetEnding(ResetLiquidVolume2));
}

void QX61base::ReportDayLiquidMass1Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe1));
  PostDayReset(*this, when, ResetEnding(ResetLiquidMass1));
}

void QX61base::ReportDayLiquidMass2Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe2));
  PostDayReset(*this, when, ResetEnding(ResetLiquidMass2));
}

void QX61base::ReportDayMass3Reset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::Pipe3));
  PostDayReset(*this, when, ResetEnding(ResetMass3));
}

void QX61base::ReportHourWorkTimeReset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::WorkTime));
  PostHourReset(*this, when, ResetEnding(ResetWorkTime));
}

void QX61base::ReportDayWorkTimeReset(TDateTime when) {
  PeriodResets.set(std::size_t(Counter::WorkTime));
  PostDayReset(*this, when, ResetEnding(ResetWorkTime));
}
