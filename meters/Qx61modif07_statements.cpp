// QX61Modif07: the statements of modification 07 (Qx61modif07.h).

#include "common/Uses.h"
#include "meters/ModifWalks.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61modif07.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <limits>

using platform::FixedText;
using statement::kHeatFactor;
using statement::kHourSeconds;
using statement::SplitBySign;

namespace {

// The error periods of an hour are built for its start plus one hour in
// single precision, as the meter's statements have always taken it.
constexpr TDateTime kSingleHour = double(1.0f / 24.0f);

// The volumes of a day, as the volume form takes them.
const statement::Integrator kDayVolume1{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportDayVolume1Reset, "Из суточной статистики за ",
    " получен отрицательный объем теплоносителя V1, накопленный за сутки: (", " м3)", true};
const statement::Integrator kDayVolume2{
    &QX61base::CheckVolumeMass, ParamV2, &QX61base::VolumeIncrement,
    &QX61base::ReportDayVolume2Reset, "Из суточной статистики за ",
    " получен отрицательный объем теплоносителя V2, накопленный за сутки: (", " м3)", true};

// The most hours a roll-over of the counter may run within `day`: what the
// mains and the work mode left of it (its error pass's DayStoppedHours), a
// clock set back (logged that day) an hour more. Read as a longer roll-over, it started again.
float HoursTheStopsLeave(const QX61Modif& m, TDateTime day) {
  return std::max(0.0f, m.DayHoursWithin(day) - m.DayStoppedHours) + statement::ClockStepHours(m, day);
}

// The counter fell below the day before's reading: past its limit within
// `rollHours` (24, and an hour more for a clock set back, as the hours'
// repeated stamps show) it would have run longer than the stops leave of
// the day; read as a roll-over, it started again. Short of the limit
// within them, its reset tells it.
bool RestartReadAsLongRollover(const QX61Modif& m, TDateTime day, float end, float start, int rollHours) {
  if (!statement::BothRead(end, start) || !(end < start)) return false;
  bool reset = false;
  const float hours = m.WorkTimeIncrement(rollHours, reset, end, start);
  const float most = std::max(HoursTheStopsLeave(m, day),
                              std::max(0.0f, m.DayHoursWithin(day) - m.DayStoppedHours) + float(rollHours - 24));
  // A minute of slack for the readings' rounding.
  return !reset && hours > most + 1.0f / 60.0f;
}

// Near its limit the counter's float readings step by about half a minute
// (1/128 h from 65,536 h), and a roll-over's sum adds the limit's own: short
// of the hours operated only beyond two steps of the larger reading, not
// where that rounding alone leaves it short.
bool ShortOfHoursBeyondSteps(const QX61base& m, float end, float start, float hoursOperated) {
  const float larger = std::max(std::fabs(end), std::fabs(start));
  const float step = std::isfinite(larger) ? std::nextafter(larger, HUGE_VALF) - larger : 0.0f;
  return statement::CounterShortOfHours(m, end, start, hoursOperated - 2.0f * step);
}

// Above the day before's reading, the counter gained less than every hour
// of the day recorded operating, and reads what they operated: it started
// again within the day while standing (out of the work mode, say) and
// counted those hours since, no more. Its time is theirs, which left out
// any flow error it stood through.
bool ReadsTheHoursSinceRestart(float end, float start, float hoursOperated, bool allHours) {
  // A minute of slack for the readings' and the hours' rounding.
  constexpr float kSlackHours = 1.0f / 60.0f;
  return allHours && statement::BothRead(end, start) && end >= start &&
         hoursOperated > end - start + kSlackHours && std::abs(end - hoursOperated) <= kSlackHours;
}

// Above the day before's reading, the counter gained less than the day's
// hours operated, though a counter that ran on would have gained at least
// that, while its reading itself fits within what the day left running: it
// started again within the day (and ran on through its flow errors since,
// say), its reading the time since the restart. Only where the hours'
// time is known (`hoursKnown`).
bool GainShortOfHours(const QX61Modif& m, TDateTime day, float end, float start, float hoursOperated,
                      bool hoursKnown) {
  // A minute of slack for the readings' and the hours' rounding.
  constexpr float kSlackHours = 1.0f / 60.0f;
  if (!hoursKnown || !statement::BothRead(end, start) || end < start) return false;
  const float most = std::max(0.0f, m.DayHoursWithin(day) - m.DayStoppedHours) + statement::ClockStepHours(m, day);
  return end - start + kSlackHours < hoursOperated && end <= most + kSlackHours;
}

// The hours' time (`hours`, the day row of the hourly statistics: their
// records' and the error statistics' of those without one) covers the day:
// what it operated is known, though some hour (before the hourly archive,
// say) has no record.
bool HoursTimeCoversDay(const QX61Normal& m, TDateTime day, const HOURINFO& hours) {
  constexpr float kSlackHours = 1.0f / 60.0f;
  return hours.OperatingHours + hours.ErrorHours + kSlackHours >= m.DayHoursWithin(day);
}

// ---- Hourly statistics ----

class Modif07HourWalk final : public statement::ModifHourWalk {
public:
  explicit Modif07HourWalk(QX61Modif07& meter)
      : ModifHourWalk(meter, statement::kModifFlowCodes), m07(meter) {
    m07.HourOwnHours.fill(std::numeric_limits<float>::quiet_NaN());
  }

private:
  // The day's pass resumed at midnight; Tmax, Tmin and Tdt stay in the
  // day's no-work hours.
  void DayErrorHours() override { modif.SumDayErrorHours(date, true); }

  void PresetTexts() override {
    ModifHourWalk::PresetTexts();
    m.ReportTextBlock.Q2Lab = m.ReportTextBlock.V1Lab = m.ReportTextBlock.V2Lab = ZeroText;
  }

  // The event walk resumes at the day's midnight.
  void StartEvents() override { HourWalk::StartEvents(); }

  // The hour's errors end one single-precision hour after its start.
  HourStamps StampsOf(int h) const override {
    HourStamps stamps = ModifHourWalk::StampsOf(h);
    stamps.errors = stamps.record + kSingleHour;
    return stamps;
  }

  // The hour's own recorded time, no difference of a counter's readings: a
  // flow error of a minute beside it is no rounding, and the hour leaves
  // room for it.
  float RecordedTimeStep() const override { return 1.0f; }

  // The daily records hold the counter's readings (hours): the day's time
  // is their difference, where neither is missing nor went back.
  float DayRecordedHours() override { return CounterDayHours(); }

  void ErrorTime(HOURINFO& row) override {
    row.Clear();
    ModifHourWalk::ErrorTime(row);
  }

  // The volumes in place of the masses in the volume form; a one-pipe
  // meter's second pipe stays clear.
  void TakePipes(HOURINFO& row, const ModifExtRecord& ext) override {
    using namespace statement;
    m07.HourOwnHours[std::size_t(hour)] = ext.WorkTime;
    const bool secondPipe = !m.IsOneChannel();
    if (!m.ReportVolumeColumns) {
      ModifHourWalk::TakePipes(row, ext);
      row.M2Valid = row.M2Valid && secondPipe;
      return;
    }
    row.V1 = TakeOwnValue(m, kHourVolume1, ext.Pipe1, row.V1Valid, t.record);
    if (secondPipe) row.V2 = TakeOwnValue(m, kHourVolume2, ext.Pipe2, row.V2Valid, t.record);
    AddVolumes(row);
    m.DayRow.T1 += row.T1;
    m.DayRow.T2 += row.T2;
    LeaveOutRejected(row, 1.0f);
  }

  void FinishDay() override {
    CheckHourCounts(StageFillTable, QStringLiteral("теплосчётчик"));
    if (m.ReportVolumeColumns) {
      FinishHourSums(&Modif07HourWalk::PlainMeans);
    } else {
      FinishHourSums();
      if (filled > 0) m.DayRow.AltT2 = m.DayRow.T2;
    }
    // Tmax, Tmin and Tdt stay in the no-work hours, as in the day's pass.
    m.NoWorkHours = statement::IdleHours(m.StatementDayHours(), m.DayRow.OperatingHours, {});
  }

  QX61Modif07& m07;
};

// ---- The day row ----

class Modif07DayWalk final : public statement::ModifDayWalk {
public:
  using ModifDayWalk::ModifDayWalk;

private:
  // The day's hourly statistics ran the day's error pass.
  void DayErrorHours() override {}

  void PresetTexts() override {
    ModifDayWalk::PresetTexts();
    ReportTexts& x = m.ReportTextBlock;
    x.V1Lab = x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = ZeroText;
    // A one-pipe meter's volume balance is "----" on every day (its V2 and
    // signed difference show "0", as on the days with their records).
    if (m.IsOneChannel()) x.PlusDVLab = x.MinusDVLab = NoValueText;
  }

  void TakeIncrements() override {
    using namespace statement;
    HOURINFO& day = m.DayRow;
    // A clock set back within the day gave its counter an hour more to roll
    // over in; the hours it ran beyond their rows are no row's (nor, after
    // a restart, of the counter's reading since it).
    counterDayHours = 24 + statement::RepeatedStamps(modif, date, false);
    bool unseen = UnseenRestart();
    if (!unseen) repeatedBeyondSeconds = statement::RepeatedHoursBeyondRows(modif, date, false, false) * kHourSeconds;
    bool taken = false;
    const float counted = CounterSeconds(1.0f, m.MsgMemoryFault, taken);
    if (unseen) {
      m.ReportDayWorkTimeReset(date);
      counterRestarted = true;
    } else if (counterRestarted) {
      // Beside the operating-time counter's reset an integrator whose
      // readings tell it started again too takes its reading since then,
      // though its readings may pass for a roll-over.
      SinceRestart();
      unseen = true;
    }
    if (taken) OperatingTime(unseen || counterRestarted ? counted / kHourSeconds : DayCounterHours(counted));

    // An increment that is not taken (a reading out of range, or gone back)
    // is no figure, nor a balance beside it.
    const auto take = [&](const Integrator& kind, float ModifExtRecord::*reading, float HOURINFO::*amount,
                          bool HOURINFO::*valid, bool& known) {
      const Increment d = ReadIncrement(m, kind, 24, currentExt->*reading, previousExt->*reading,
                                        date, date - 1.0);
      known = d.Taken() && !(d.value < 0.0f);
      const float value = ReportedIncrement(m, kind, d, date);
      if (!known || d.reset || unseen || !(currentExt->*reading < previousExt->*reading)) return value;
      return RolloverShortOfTheHours(kind, value, amount, valid, std::max(d.later, d.earlier), known);
    };
    const bool secondPipe = !m.IsOneChannel();
    if (m.ReportVolumeColumns) {
      day.V1 = take(kDayVolume1, &ModifExtRecord::Pipe1, &HOURINFO::V1, &HOURINFO::V1Valid, volume1Known);
      if (unseen && StartedAgain(&ModifExtRecord::Pipe1)) m.ReportDayVolume1Reset(date);
      if (secondPipe)
        day.V2 = take(kDayVolume2, &ModifExtRecord::Pipe2, &HOURINFO::V2, &HOURINFO::V2Valid, volume2Known);
      if (unseen && secondPipe && StartedAgain(&ModifExtRecord::Pipe2)) m.ReportDayVolume2Reset(date);
    } else {
      day.M1 = take(kDayMass1, &ModifExtRecord::Channel1, &HOURINFO::M1, &HOURINFO::M1Valid, mass1Known);
      if (unseen && StartedAgain(&ModifExtRecord::Channel1)) m.ReportDayMass1Reset(date);
      if (secondPipe)
        day.M2 = take(kDayMass2, &ModifExtRecord::Channel2, &HOURINFO::M2, &HOURINFO::M2Valid, mass2Known);
      if (unseen && secondPipe && StartedAgain(&ModifExtRecord::Channel2)) m.ReportDayMass2Reset(date);
    }
    day.DM = day.M1 - day.M2;
    day.DV = day.V1 - day.V2;
    SplitBySign(day.DM, day.PlusDM, day.MinusDM);
    SplitBySign(day.DV, day.PlusDV, day.MinusDV);
    UnknownBalances();
    TakeHeat();
    if (unseen && heatStartedAgain) m.ReportDayHeatReset(date);
  }

  // A pipe's readings passed its limit (`rolled` the roll-over's amount),
  // yet the hours' own amounts hold more than it, beyond the readings'
  // float steps (`larger` the larger reading) and the amounts' rounding:
  // the integrator started again after its roll-over, and its readings
  // hold no amount of the day. Every hour's own amount gives it; without
  // them all it is not known.
  float RolloverShortOfTheHours(const statement::Integrator& kind, float rolled, float HOURINFO::*amount,
                                bool HOURINFO::*valid, float larger, bool& known) {
    if (!HoursRan()) return rolled;
    double hours = 0.0;
    bool every = allHours;
    for (const HOURINFO& row : m.HourInfo) {
      every = every && !row.NoRecord && row.*valid;
      if (!row.NoRecord && row.*valid) hours += double(row.*amount);
    }
    const double step = double(std::nextafter(std::fabs(larger), HUGE_VALF) - std::fabs(larger));
    // A percent of slack for the amounts' rounding, as where the hours are
    // held to the readings' difference.
    if (!(hours > double(rolled) + 2.0 * step + hours * 0.01 + 0.01)) return rolled;
    (m.*kind.reportReset)(date);
    if (every) return float(hours);
    known = false;
    return 0.0f;
  }

  // Over the whole day, the counter's hours (`seconds` as checked) are
  // what the day's rows can show: a clock set back gave it an hour more.
  float DayCounterHours(float seconds) const {
    bool reset = false;
    const float counted = m.WorkTimeIncrement(counterDayHours, reset, currentExt->WorkTime, previousExt->WorkTime);
    return statement::CounterHoursWithinDay(modif, date, seconds / kHourSeconds, counted, hourly.OperatingHours);
  }

  // The counter's reading fell short of what the day's hours operated
  // (CounterShortOfHours), or stands below the day before's near the limit,
  // past which a roll-over would have run longer than the day: it started
  // again within the day, though its readings tell no reset. The day takes
  // its reading since the restart, as after a reset its readings show, and
  // so each integrator whose own readings tell it started again too.
  bool UnseenRestart() {
    const ModifExtRecord& cur = *currentExt;
    const ModifExtRecord& prev = *previousExt;
    const bool hoursKnown = HoursRan() && (allHours || HoursTimeCoversDay(m, date, hourly));
    readsTheHours_ = ReadsTheHoursSinceRestart(cur.WorkTime, prev.WorkTime, hourly.OperatingHours, hoursKnown);
    if (!RestartReadAsLongRollover(modif, date, cur.WorkTime, prev.WorkTime, counterDayHours) &&
        !statement::RolloverShortOfErrors(modif, date, cur.WorkTime, prev.WorkTime, HoursRan() && allHours) &&
        !(HoursRan() && ShortOfHoursBeyondSteps(m, cur.WorkTime, prev.WorkTime, hourly.OperatingHours)) &&
        !readsTheHours_ &&
        !GainShortOfHours(modif, date, cur.WorkTime, prev.WorkTime, hourly.OperatingHours, hoursKnown))
      return false;
    SinceRestart();
    return true;
  }

  // The day before's readings stand in as those of the restart: 0 for the
  // counter and for each integrator found started again with it.
  void SinceRestart() {
    StandInRestart({&ModifExtRecord::Channel1, &ModifExtRecord::Channel2, &ModifExtRecord::Pipe1,
                    &ModifExtRecord::Pipe2},
                   HourValues::Amounts,
                   [this](float ModifExtRecord::*reading) { return HoursCountTheDifference(reading); }, true);
  }

  // Both readings checked first; a negative increment is reported before
  // the reset.
  void TakeHeat() {
    HOURINFO& day = m.DayRow;
    float cur = currentDay->Heat, prev = previousDay->Heat;
    bool curOk = true, prevOk = true;
    m.CheckHeat(cur, curOk, ParamHeat, StageFillTable, date);
    m.CheckHeat(prev, prevOk, ParamHeat, StageFillTable, date - 1.0);
    if (!curOk || !prevOk) return;
    bool reset = false;
    const float raw = m.HeatIncrement(24, reset, cur, prev);
    if (m.DayHeatNotCounted(date, raw, cur, prev)) return;
    day.Heat = float(raw * kHeatFactor);
    if (day.Heat < 0.0f) {
      m.ReportNegativeDayHeat(date, cur, prev);
      day.Heat = 0.0f;
    }
    if (reset) m.ReportDayHeatReset(date);
    m.ReportTextBlock.QLab = FixedText(day.Heat, 10, 3);
  }

  // A day without its record shows its operating time only.
  void RowTexts() override {
    TimeTexts();
    if (!current) return;
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    MassTexts(3, !m.IsOneChannel());
    using statement::Guarded;
    x.V1Lab = Guarded(volume1Known, day.V1, 10, 3);
    if (m.IsOneChannel()) {
      x.PlusDVLab = x.MinusDVLab = NoValueText;
    } else {
      const bool balance = volume1Known && volume2Known;
      x.V2Lab = Guarded(volume2Known, day.V2, 10, 3);
      x.DVLab = balance ? m.FormatSignedDeviation(day.DV) : ZeroText;
      x.PlusDVLab = Guarded(balance, day.PlusDV, 10, 3);
      x.MinusDVLab = Guarded(balance, day.MinusDV, 10, 3);
    }
    TemperatureTexts();
  }

  // The mass form keeps the alternative return temperature's sum too.
  void AddTemperatures(HOURINFO& sum) override {
    ModifDayWalk::AddTemperatures(sum);
    if (!m.ReportVolumeColumns) sum.AltT2 += m.DayRow.T2 * m.DayRow.M1;
  }

  bool readsTheHours_ = false;  // ReadsTheHoursSinceRestart

  // Started again within the day, the counter's reading since then holds
  // the dT hours it ran on through, which the line shows as T5. Where it
  // read more than the day left beside all its flow errors and stops, it
  // ran on through Qmax and Qmin too: it holds those of its span since the
  // restart as well.
  float FlowHoursCounted(float hours) const override {
    if (!counterRestarted || readsTheHours_) return 0.0f;
    constexpr float kSlackHours = 1.0f / 60.0f;
    const statement::FlowErrorHours f = DayFlowHours();
    const float left = m.DayHoursWithin(date) - f.tmax - f.tmin - f.tdt - m.DayStoppedHours;
    if (hours > left + kSlackHours) return FlowHoursWithinLastRunning(hours);
    return ReadsTheHoursOwnTimeSince(hours) ? 0.0f : DtHoursWithinLast(hours);
  }

  // The counter's reading since its restart is what the day's last hours
  // operated, from some hour on, and the records of those with dT below
  // dTmin keep it out of their own time: the meter's time stood through
  // the dT, the counter with it, as through the other flow errors; it
  // holds none of it. (Own time that ran on through the dT tells a counter
  // that did too.)
  bool ReadsTheHoursOwnTimeSince(float hours) const {
    using statement::kHourSeconds;
    // A minute of slack for the reading's and the hours' rounding.
    constexpr float kSlackHours = 1.0f / 60.0f;
    const auto& own = static_cast<const QX61Modif07&>(modif).HourOwnHours;
    float since = 0.0f;
    bool dtLeftOut = false;
    for (int h = 23; h >= 0 && since <= hours + kSlackHours; --h) {
      const HOURINFO& row = m.HourInfo[std::size_t(h)];
      if (row.TimeCounted) since += 1.0f - row.ErrorSeconds / kHourSeconds;
      const float dt = m.DayHourTdtSeconds[std::size_t(h)] / kHourSeconds;
      const float recorded = own[std::size_t(h)];
      if (dt > 0.0f && std::isfinite(recorded)) {
        if (recorded + dt > 1.0f + kSlackHours) return false;
        dtLeftOut = true;
      }
      if (dtLeftOut && std::abs(since - hours) <= kSlackHours) return true;
    }
    return false;
  }

  // The flow errors' hours within the day's last `hours` hours the mains
  // and the work mode left running (the span a counter that ran on through
  // the flow errors counted since its restart); within an hour, in
  // proportion.
  float FlowHoursWithinLastRunning(float hours) const {
    float left = hours * statement::kHourSeconds, flows = 0.0f;
    for (int h = 23; h >= 0 && left > 0.0f; --h) {
      const float running =
          std::max(0.0f, statement::kHourSeconds - m.DayHourStoppedSeconds[std::size_t(h)]);
      if (!(running > 0.0f)) continue;
      const float taken = std::min(running, left);
      flows += m.DayHourFlowSeconds[std::size_t(h)] * (taken / running);
      left -= taken;
    }
    return flows / statement::kHourSeconds;
  }

  // The day's no-work hours are what its operating time by the archive
  // leaves (the flow errors the counter ran through, which the row's time
  // leaves out, are the line's own).
  void AddToPeriod() override {
    m.TmaxHours += m.DayTmaxHours;
    m.TminHours += m.DayTminHours;
    m.NoWorkHours += m.DayHoursWithin(date) - readTime;
    m.TdtHours += m.DayTdtHours;
  }
};

// ---- Operating-time summaries ----

// The counters of the masses and of the volumes; the operating-time counter
// counts hours.
class Modif07Summary final : public statement::ModifSummaryWalk {
public:
  explicit Modif07Summary(QX61Modif07& meter)
      : ModifSummaryWalk(meter,
                       {statement::kSummaryMass1, statement::kSummaryVolume1,
                        statement::kSummaryMass2, statement::kSummaryVolume2},
                       1.0f) {}

private:
  // Tmax, Tmin and Tdt stay in the no-work hours here; the line shows them
  // beside the rest.
  FlowHours FlowErrorHours() const override { return {}; }
  FlowHours ShownFlowHours() const override { return {m.TmaxHours, m.TminHours, m.TdtHours}; }

  QString DayHoursText(float hours) const override {
    return statement::FloatHoursAndMinutesText(m.CaptionForm, hours);
  }

  void Finish() override {
    m.SetDeviationTextAlt(m.FooterRow.PlusDV, m.FooterRow.MinusDV);
    ModifSummaryWalk::Finish();
  }

  // A day whose counter fell short of what its hours operated, or reads
  // below the day before's past which a roll-over would run longer than the
  // day, started again within it, as its row finds: its amounts are its
  // hours', as after any reset, and the counter's time is its reading since
  // the restart.
  void Differences() override {
    const float start = startExt->WorkTime, end = endExt->WorkTime;
    bool counterReset = false;
    if (statement::BothRead(end, start)) m.WorkTimeIncrement(CounterRollHours(), counterReset, end, start);
    const bool hoursKnown = HoursCoverDay() || HoursTimeCoversDay(m, from, m.DayRow);
    // The operating-time counter's own reset restarted the integrators too,
    // whatever their readings pass for.
    restartedUnseen_ = dayMode && (counterReset || ShortOfHoursBeyondSteps(m, end, start, m.DayRow.OperatingHours) ||
                                   RestartReadAsLongRollover(modif, from, end, start, CounterRollHours()) ||
                                   statement::RolloverShortOfErrors(modif, from, end, start, HoursCoverDay()) ||
                                   ReadsTheHoursSinceRestart(end, start, m.DayRow.OperatingHours, hoursKnown) ||
                                   GainShortOfHours(modif, from, end, start, m.DayRow.OperatingHours, hoursKnown));
    ModifSummaryWalk::Differences();
  }
  bool RestartedWithin(QX61base::Counter counter) const override {
    return restartedUnseen_ || ModifSummaryWalk::RestartedWithin(counter);
  }
  float HoursAfterReset(float counted) const override {
    return restartedUnseen_ ? endExt->WorkTime : counted;
  }
  // Some hour without its record, or without its amount (a NaN record),
  // leaves the hours' sums short of the day's since such a restart: the
  // readings since then stand in, as the row takes them; the heat's, and
  // the pipes' of the form the hours and the row carry (volumes in the
  // volume form, masses in the mass form).
  bool ReadingSinceRestartStands(bool HOURINFO::*hourValid) const override {
    const bool volume = hourValid == &HOURINFO::V1Valid || hourValid == &HOURINFO::V2Valid;
    const bool carried = hourValid == nullptr || volume == m.ReportVolumeColumns;
    bool HOURINFO::*taken = hourValid ? hourValid : &HOURINFO::HeatValid;
    return restartedUnseen_ && carried &&
           !std::all_of(m.HourInfo.begin(), m.HourInfo.end(),
                        [&](const HOURINFO& row) { return !row.NoRecord && row.*taken; });
  }
  // A clock set back within the day gave its counter an hour more to roll
  // over in, as its row takes it.
  int CounterRollHours() const override {
    return dayMode ? hours + statement::RepeatedStamps(modif, from, false) : hours;
  }
  // The day's counter time as its row takes it.
  float CounterDayHours(float counted) const override {
    return statement::CounterHoursWithinDay(modif, from, counted, counted, m.DayRow.OperatingHours);
  }

  bool restartedUnseen_ = false;
};

}  // namespace

void QX61Modif07::BuildHourStatistics(TDateTime day) { Modif07HourWalk(*this).Run(day); }

void QX61Modif07::BuildDayRow(TDateTime day) { Modif07DayWalk(*this).Run(day); }

void QX61Modif07::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  Modif07Summary(*this).Run(dayMode, from, to);
}

void QX61Modif07::BuildDayWorkTimeSummary(TDateTime day) {
  QX61Modif::BuildDayWorkTimeSummary(std::floor(day));
  SetDeviationTextAlt(DayRow.PlusDV, DayRow.MinusDV);
}

void QX61Modif07::BuildConsumptionTexts() { statement::Consumption::HeatOnly(*this); }
