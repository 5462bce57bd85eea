// QX613Base: the day row of the daily statement from the daily 'M' records
// and the day's hourly statistics, the "Итого" row, the footer and the
// consumption texts.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

using platform::FixedText;
using statement::kKgfPerMPa;
using statement::SplitBySign;

namespace {

// A day counter shortfall of k/256 h (k up to the days of the pass) is the
// meter's rounding, not lost time.
constexpr float kCounterStep = 0.00390625f;

}  // namespace

void QX613Base::ClearTotals() {
  QX61ModifM02::ClearTotals();
  corrected_counters_.clear();
  hour_order_ = day_order_ = KnownOrder{};
}

bool QX613Base::CounterBelowHours(const ModifM02ExtRecord* before, const ModifM02ExtRecord* after,
                                  float operated, bool allRecorded) {
  constexpr float kStepHours = 1.0f / 60.0f;
  if (!before || !after || !statement::BothRead(after->DayCounter(), before->DayCounter())) return false;
  // Above it by less than the hours operated, where an hour without its
  // record leaves room for a restart they did not see: no more could have
  // run through them.
  if (after->DayCounter() >= before->DayCounter())
    return after->DayCounter() + kStepHours < operated ||
           (!allRecorded &&
            double(after->DayCounter()) - double(before->DayCounter()) + kStepHours < double(operated));
  // Read as a roll-over, too short for the hours: it passed its limit and
  // started again within the day, the hour of its restart losing the time
  // before it.
  constexpr double kLimit = 99999.99;
  const double rolled = kLimit - double(before->DayCounter()) + double(after->DayCounter());
  return rolled >= 0.0 && rolled < double(statement::kDayHours) && rolled + kStepHours < double(operated);
}

bool QX613Base::FellWithTheHeat(Counter counter, const ModifM02ExtRecord* before,
                                const ModifM02ExtRecord* after, TDateTime day, float hoursM1,
                                bool anyHour) const {
  if (!before || !after || !day_resets_.test(std::size_t(Counter::Heat)) ||
      !statement::BothRead(after->Heat, before->Heat))
    return false;
  // Where every hour has its record, the hours tell what each counter did.
  constexpr double kHour = 1.0 / 24.0;
  int records = 0;
  for (std::uint32_t k = 0; k < HourCount.Value(); ++k) {
    const TDateTime stamp = HourMRecords[k].DateTime;
    if (stamp >= day - 1e-6 && stamp < day + 1.0 - kHour / 2.0) ++records;
  }
  if (records >= 24) return false;
  const auto fell = [](float now, float earlier) { return statement::BothRead(now, earlier) && now < earlier; };
  const float m1 = SelectDayChannel1(*after), m1Before = SelectDayChannel1(*before);
  // Not where M1's roll-over gives what the hours counted: they carried the
  // day across then, the heat with it.
  if (fell(m1, m1Before) && anyHour) {
    bool reset = false;
    const float rolled = VolumeIncrement(24, reset, m1, m1Before);
    constexpr float kHalfHundredth = 0.005f;
    if (!reset && std::fabs(rolled - hoursM1) < kHalfHundredth) return false;
  }
  switch (counter) {
    case Counter::WorkTime: return fell(after->DayCounter(), before->DayCounter());
    case Counter::Pipe1: return fell(m1, m1Before);
    case Counter::Pipe2: {
      const auto select = &QX613Base::SelectDayChannel2;
      return fell(ReturnPipeReading(*after, select), ReturnPipeReading(*before, select));
    }
    default: return false;
  }
}

bool QX613Base::ThirdPipeFellWithTheCounter(Counter counter, const ModifM02ExtRecord* before,
                                            const ModifM02ExtRecord* after) const {
  if (counter != Counter::Pipe3 || !day_resets_.test(std::size_t(Counter::WorkTime)) || !before || !after)
    return false;
  return statement::BothRead(after->M3, before->M3) && after->M3 < before->M3;
}

bool QX613Base::FellWithTheCounterReadings(Counter counter, const ModifM02ExtRecord* before,
                                           const ModifM02ExtRecord* after, TDateTime day) const {
  if (!before || !after) return false;
  const auto fell = [](float now, float earlier) { return statement::BothRead(now, earlier) && now < earlier; };
  float (QX61base::*count)(int, bool&, float, float) const = &QX61base::VolumeIncrement;
  float now = 0.0f, earlier = 0.0f;
  switch (counter) {
    case Counter::Heat:
      count = &QX61base::HeatIncrementGcal;
      now = after->Heat, earlier = before->Heat;
      break;
    case Counter::Pipe1: now = after->Pipe1, earlier = before->Pipe1; break;
    case Counter::Pipe2:
      if (IsSecondPipeHidden() || IsOneChannel()) return false;
      now = after->Pipe2, earlier = before->Pipe2;
      break;
    default: return false;
  }
  const int hours = mline::CounterHoursOfDay(*this, day);
  if (!fell(now, earlier) || !fell(after->DayCounter(), before->DayCounter())) return false;
  // Readings since a restart within the day hold no more than the day
  // could give: larger ones (the day before's spiked, say) tell none.
  constexpr float kStepHours = 1.0f / 60.0f;
  bool fromZero = false;
  if (!(after->DayCounter() <= float(hours) + kStepHours) || !((this->*count)(hours, fromZero, now, 0.0f) >= 0.0f))
    return false;
  bool reset = false;
  WorkTimeIncrement(hours, reset, after->DayCounter(), before->DayCounter());
  // On a day whose log holds a clock correction, a roll-over up to a few
  // hours past the day may be the clock set back further than an hour: no
  // restart to take the integrators' roll-overs for.
  constexpr double kCounterLimit = 99999.99;
  const double clockRoom = mline::ClockCorrectedOn(*this, day) ? 3.0 : 0.0;
  const double rolled = kCounterLimit - double(before->DayCounter()) + double(after->DayCounter());
  return reset && rolled > double(statement::kDayHours) + clockRoom + kStepHours;
}

bool QX613Base::RestartedBeforeTheHours(const ModifM02ExtRecord* before, const ModifM02ExtRecord* after,
                                        TDateTime day, TDateTime* firstReadAt) const {
  constexpr float kStepHours = 1.0f / 60.0f;
  constexpr double kLimit = 99999.99;
  constexpr double kHour = 1.0 / 24.0;
  // A day's reading below the day before's tells its own restart (or
  // roll-over), and each integrator's readings theirs.
  if (!before || !after || !statement::BothRead(after->DayCounter(), before->DayCounter()) ||
      after->DayCounter() < before->DayCounter())
    return false;
  // The day's earliest hourly record: that of the hour before its first
  // hour, stamped with that hour's start and read at its end.
  const ModifM02ExtRecord* first = nullptr;
  const std::uint32_t count = HourCount.Value();
  for (std::uint32_t k = 0; k < count; ++k) {
    const ModifM02ExtRecord& r = HourMRecords[k];
    if (r.DateTime < day - kHour - 1e-6 || r.DateTime >= day + 1.0 - kHour - 1e-6) continue;
    if (!first || r.DateTime < first->DateTime) first = &r;
  }
  if (first) first = TakenHours.Of(*this, count, first);
  if (!first || !statement::BothRead(first->HourCounter(), before->DayCounter())) return false;
  const double reading = first->HourCounter(), start = before->DayCounter();
  if (reading + kStepHours >= start) return false;
  // Below it by a roll-over no longer than the hours between the two.
  const double elapsed = (first->DateTime + kHour - day) * 24.0;
  const double rolled = kLimit - start + reading;
  if (firstReadAt) *firstReadAt = first->DateTime + kHour;
  return !(rolled >= 0.0 && rolled <= elapsed + kStepHours);
}

// ---- The day row ----

// The day row from the daily 'M' records of the day and the day before
// (after a gap, the last record before the day's stands in, the hourly
// statistics giving what it cannot), its temperatures the hourly means
// when all 24 hours had a record. Its operating time is the counters'
// difference, a shortfall of a few counter steps taken as a full day.
class QX613DayWalk final : public mline::DayRowsWalk<QX613Base> {
public:
  explicit QX613DayWalk(QX613Base& meter) : DayRowsWalk(meter) { q.in_day_row_ = true; }
  ~QX613DayWalk() override { q.in_day_row_ = false; }

private:
  // The mains-off hours count for the period only, not in the day's marks.
  void DayErrorHours() override {
    m.DayTmaxHours = m.DayTminHours = m.DayNoWorkHours = m.DayTdtHours = 0.0f;
  }

  // As the hourly summary splits the day: a set-back hour the log tells,
  // whose second run no record shows, gives up to an hour of the stops.
  float StopsOfAnUnseenSetBackHour() const override {
    if (!HoursCounted() || !mline::ClockCorrectedOn(m, date) || q.RepeatedHourRecords(date) > 0) return 0.0f;
    return std::min(1.0f, m.DayStoppedHours);
  }
  // The stops beside the row give up of that hour only what the rows, the
  // flow errors and they run over the day, as the summary's line does.
  float DayStoppedHours() const override {
    const float unseen = StopsOfAnUnseenSetBackHour();
    if (!(unseen > 0.0f)) return m.DayStoppedHours;
    const statement::FlowErrorHours flows = DayFlowHours();
    const float over = std::max(0.0f, hourly.OperatingHours) + flows.tmax + flows.tmin + flows.tdt +
                       m.DayStoppedHours - m.DayHoursWithin(date);
    return m.DayStoppedHours - std::clamp(over, 0.0f, unseen);
  }

  // By a binary search while the store is in order (known once a pass).
  const ModifM02ExtRecord* FindRecord(int& index, TDateTime day) override {
    return q.FindDayMRecord(index, day);
  }

  // Its hours not operating for no flow error, as a record's (E), where
  // its hours tell them.
  void MissingDay() override {
    DayRowsWalk::MissingDay();
    if (HoursCounted()) TakeRecordHours();
  }
  // A day of neither its record nor an hour's: the meter recorded nothing
  // of it. Where the log stops it whole it did not operate: its hours
  // within the archive are hours not operating, as the period's summary
  // and the footer count them. Else its records were lost: its time is not
  // known ("0"), never a measured 0.00.
  // Beside all 24 rows the record's own day time runs no more than the
  // mains and the work mode left the day, as the counter's difference does
  // (TakeOperatingTime): up to an hour more ran through the hour the clock
  // was set back into, which no row of the day shows.
  void TimeWithoutReading() override {
    DayRowsWalk::TimeWithoutReading();
    if (!current && !HoursCounted()) {
      timeUnknown_ = m.DayStoppedHours < m.DayHoursWithin(date) - kWholeDayStoppedSlack;
      return OperatingTime(0.0f);
    }
    if (hoursFilled < 24) return;
    const float held = mline::WithinTheDaysStops(m.DayRow.OperatingHours, m.DayStoppedHours);
    if (held != m.DayRow.OperatingHours) OperatingTime(held);
  }

  // The record's t3, pressures and hours; the columns only the hourly
  // statistics have.
  void TakeRecord() override {
    HOURINFO& day = m.DayRow;
    QX613Base::NoTemperatureAtZero(day.T1, t1Ok);
    QX613Base::NoTemperatureAtZero(day.T2, t2Ok);
    day.T1Valid = t1Ok;
    day.T2Valid = t2Ok;
    day.T3 = today->T3;
    m.CheckTemperature3(day.T3, day.T3Valid, ParamT3, StageFillTable, date);
    q.TakePressures(day, *today, date);
    // A record that reads 0 throughout its temperatures and pressures lost
    // them (its integrators may pass for counters started again): its t3
    // and pressures are not known, as a day's without its record.
    const ModifM02ExtRecord& r = *today;
    if (r.T1 == 0.0f && r.T2 == 0.0f && r.T3 == 0.0f && r.P1 == 0.0f && r.P2 == 0.0f && r.P3 == 0.0f) {
      day.T3 = 0.0f;
      day.T3Valid = false;
      day.P1 = day.P2 = day.P3 = std::numeric_limits<float>::quiet_NaN();
    }
    TakeRecordHours();
    day.M4 = hourly.M4;
    day.V4 = hourly.V4;
  }
  // The line's own sums stand in as well; dT stays that of the row's
  // temperatures.
  void StandInForDayBefore() override {
    StandIn({&HOURINFO::P3});
    DayRowsWalk::StandInForDayBefore();
  }
  // A pipe's heat above the cold water is the day's mass at the day's
  // temperature, as with the readings (TakePipe): the hours' Q2 is the
  // supply pipe's mass at t2.
  void StandInTheHoursAmounts() override {
    StandIn({&HOURINFO::V1, &HOURINFO::V2, &HOURINFO::PlusDV, &HOURINFO::MinusDV});
    DayRowsWalk::StandInTheHoursAmounts();
    if (hoursFilled <= 0) return;
    TakeHoursSecondHeat();
    VolumesOfTheStandIn();
    HOURINFO& day = m.DayRow;
    day.M4 = hourly.M4;
    day.V4 = hourly.V4;
    const auto heat = [&](float& q, bool& ok, float t, bool tOk, float mass, bool massOk) {
      ok = tOk && massOk;
      q = ok ? (t - float(m.GetColdWaterTemperature())) * mass / 1000.0f : 0.0f;
    };
    heat(day.Q1, day.Q1Valid, day.T1, t1Ok, day.M1, !FirstMassUnknown());
    heat(day.Q2, day.Q2Valid, day.T2, t2Ok, day.M2, !SecondMassUnknown());
  }
  void NoAmounts() override {
    DayRowsWalk::NoAmounts();
    HOURINFO& day = m.DayRow;
    day.Q1 = day.Q2 = day.V1 = day.V2 = day.DV = day.PlusDV = day.MinusDV = day.M4 = day.V4 = 0.0f;
    day.Q1Valid = day.Q2Valid = day.V1Valid = day.V2Valid = false;
  }
  // An hour whose temperature failed has no volume, so the hours' volume
  // of that pipe falls short of their mass: as in TakePipe, the day's
  // volume is then its mass at the day's temperature, and the deviations
  // follow the day's volumes.
  void VolumesOfTheStandIn() {
    HOURINFO& day = m.DayRow;
    if (hourly.V1Valid && hourly.V2Valid) return;
    const auto ofMass = [&](float& volume, bool& volumeOk, float mass, float t, bool tOk, bool massOk,
                            float pressure) {
      volumeOk = tOk && massOk;
      volume = volumeOk ? float(mass * 1000.0 * WaterSpecificVolume(pressure, t)) : 0.0f;
    };
    day.V1Valid = hourly.V1Valid;
    day.V2Valid = hourly.V2Valid;
    if (!hourly.V1Valid)
      ofMass(day.V1, day.V1Valid, day.M1, day.T1, t1Ok, !FirstMassUnknown(), statement::kSupplyPressure);
    if (!hourly.V2Valid && !q.IsSecondPipeHidden())
      ofMass(day.V2, day.V2Valid, day.M2, day.T2, t2Ok, !SecondMassUnknown(), statement::kReturnPressure);
    day.PlusDV = day.MinusDV = 0.0f;
    if (day.V1Valid && day.V2Valid) SplitBySign(day.V1 - day.V2, day.PlusDV, day.MinusDV);
  }
  // The hours' second heat; without one the hours' sum of the +68
  // integrator the row shows in its place, "0" where an hour gives none
  // (one gone back among them: its sum is short of that hour).
  void TakeHoursSecondHeat() {
    HOURINFO& day = m.DayRow;
    day.E2 = m.HasSecondHeat() ? hourly.E2 : q.hours_extra_heat_;
    secondHeatUnknown_ = std::isnan(day.E2) ||
                         (m.HasSecondHeat() && std::any_of(std::begin(m.HourInfo), std::end(m.HourInfo),
                                                           [](const HOURINFO& h) { return !h.NoRecord && !h.E2Valid; }));
    if (secondHeatUnknown_) day.E2 = 0.0f;
  }

  void TakeSecondHeat() override {
    SecondHeatOfTheReadings([this] { TakeHoursSecondHeat(); });
  }
  void TakeMasses() override {
    HOURINFO& day = m.DayRow;
    TakePipe({day.M1, day.V1, day.Q1, day.M1Valid, day.V1Valid, day.Q1Valid, day.T1, t1Ok,
              statement::kSupplyPressure},
             statement::kDayMass1, q.SelectDayChannel1(*today), q.SelectDayChannel1(*dayBefore),
             hourly.M1, hourly.V1, hourly.V1Valid);
    day.T2 = q.OneChannelReturnTemperature(day.T1, day.T2, day.M1, t2Ok);
    const auto select = &QX613Base::SelectDayChannel2;
    TakePipe({day.M2, day.V2, day.Q2, day.M2Valid, day.V2Valid, day.Q2Valid, day.T2, t2Ok,
              statement::kReturnPressure},
             statement::kDayMass2, q.ReturnPipeReading(*today, select),
             q.ReturnPipeReading(*dayBefore, select), hourly.M2, hourly.V2, hourly.V2Valid);
    day.DM = m.IsOneChannel() ? day.M1 : day.M1 - day.M2;
    MassesKnown(day.M1Valid, day.M2Valid, allHours);
    if (allHours) HoursMassRestarts();
  }
  bool SecondPipeShown() const override { return !q.IsSecondPipeHidden(); }
  bool HoursFoundRestart(QX61base::Counter counter) const override { return HoursRestarted(counter); }
  // A pipe's volume is of its mass, and so is its heat: unknown with it.
  void NoFirstMass() override {
    DayRowsWalk::NoFirstMass();
    HOURINFO& day = m.DayRow;
    day.V1 = day.DV = day.PlusDV = day.MinusDV = day.Q1 = 0.0f;
    day.V1Valid = day.Q1Valid = false;
  }
  // The return pipe's heat where the readings give the day's.
  void NoSecondMass() override {
    DayRowsWalk::NoSecondMass();
    HOURINFO& day = m.DayRow;
    day.V2 = day.DV = day.PlusDV = day.MinusDV = 0.0f;
    day.V2Valid = false;
    if (allHours) return;
    day.Q2 = 0.0f;
    day.Q2Valid = false;
  }
  // A day whose t1 is its hours' (all 24 records, some t1 passed) beside
  // the readings' heat and M1 of the whole day: a return temperature of the
  // two outside what the hours show stands for no reading.
  bool ReturnHeldToHours() const override {
    return DayRowsWalk::ReturnHeldToHours() || (hoursFilled >= 24 && hourly.T1Valid);
  }
  // Only a closed system's heat gives a return temperature.
  bool HasComputedReturn() const override { return m.IsClosedSystem(); }
  // The volumes' deviation, the third pipe and the operating time.
  void TakeOwnCounters() override {
    HOURINFO& day = m.DayRow;
    if (!allHours || !hourly.V1Valid || !hourly.V2Valid) {
      day.PlusDV = day.MinusDV = 0.0f;
      if (day.V1Valid && day.V2Valid) SplitBySign(day.V1 - day.V2, day.PlusDV, day.MinusDV);
    } else {
      day.PlusDV = hourly.PlusDV;
      day.MinusDV = hourly.MinusDV;
    }
    TakeThirdPipe();
    TakeOperatingTime(*today, *dayBefore);
  }

  // The second heat and the third pipe of the hours too, where they count
  // them.
  void WholeDayOfTheHours() override {
    DayRowsWalk::WholeDayOfTheHours();
    TakeHoursSecondHeat();
    if (m.HasChannel3) {
      m.DayRow.M3 = hourly.M3;
      m.DayRow.M3Unknown = hourly.M3Unknown;
    }
  }

  // One pipe of the row: its mass and volume by its readings, or the hours'
  // sums when all 24 hours had a record; its heat above the cold water. An
  // hour's volume is not known without its temperature: then the day's
  // volume is its mass at the day's temperature, as without all the hours.
  // The deviations then follow the day's volumes (TakeOwnCounters).
  struct Pipe {
    float &mass, &volume, &heat;
    bool &massOk, &volumeOk, &heatOk;
    float t;
    bool tOk;
    float pressure;
  };
  void TakePipe(const Pipe& p, const statement::Integrator& kind, float current, float previous,
                float hourlyMass, float hourlyVolume, bool hourlyVolumeOk) {
    if (!allHours) {
      p.mass = Increment(kind, current, previous, &p.massOk);
    } else {
      p.mass = hourlyMass;
      p.massOk = true;
    }
    if (allHours && hourlyVolumeOk) {
      p.volume = hourlyVolume;
      p.volumeOk = true;
    } else {
      p.volumeOk = p.massOk && p.tOk;
      p.volume = p.volumeOk ? float(p.mass * 1000.0 * WaterSpecificVolume(p.pressure, p.t)) : 0.0f;
    }
    p.heatOk = p.tOk && p.massOk;
    p.heat = p.heatOk ? (p.t - float(m.GetColdWaterTemperature())) * p.mass / 1000.0f : 0.0f;
  }

  // The counters' difference (+32 of the daily records); a corrected
  // reading of the day before counts as that day's. Going back the counter
  // gives no time of the day; started again within it, its time since
  // then, the span the heat covers.
  void TakeOperatingTime(const ModifM02ExtRecord& rec, const ModifM02ExtRecord& prev) {
    const auto corrected = q.corrected_counters_.find(&prev);
    const float previousCounter =
        corrected != q.corrected_counters_.end() ? corrected->second : prev.DayCounter();
    if (!statement::BothRead(rec.DayCounter(), previousCounter)) return;
    bool reset = false;
    // A roll-over of its 99999.99 h within the day takes a day's allowance,
    // as every other daily increment does: it is no restart, unless the
    // day's hours found the counter started again, or its reading, rolled
    // over or above the day before's, could not have run through them.
    float worked = m.WorkTimeIncrement(24, reset, rec.DayCounter(), previousCounter);
    if (!reset && HoursRestarted(QX61base::Counter::WorkTime)) {
      reset = true;
      worked = rec.DayCounter();
    }
    // The hours before the restart are the day's too; where every hour gave
    // its consumption across the gaps, the day's time is the hours', as its
    // amounts are (the counter may have run on through flow errors since).
    // Past the hours, the hours without a record ran as the error log
    // leaves them, before the restart or since (the counter's).
    if (reset && worked >= 0.0f && !allHours)
      if (const auto* before = q.BeforeTheDaysRestart(rec.DayCounter()))
        worked = before->gapsBridged    ? hourly.OperatingHours
                 : before->pastTheHours ? before->hours + std::max(worked, before->hoursMissing)
                                        : worked + before->hours;
    Restarted(reset);
    // No message tells the counter's restart: the period's summary, whose
    // readings may read it as a roll-over, knows it by this.
    if (reset) m.PeriodResets.set(std::size_t(QX61base::Counter::WorkTime));
    if (!NotNegativeWorkTime(worked)) return;
    if (!reset && rec.TmaxHours == 0.0f && rec.TminHours == 0.0f && rec.TdtHours == 0.0f &&
        IsCounterRounding(statement::kDayHours - worked) && !OwnTimeShortToo(rec, worked)) {
      worked = statement::kDayHours;
      q.corrected_counters_[&rec] = previousCounter + statement::kDayHours;
    }
    if (!reset) worked = mline::WithinTheDaysStops(NetOfRows(worked), m.DayStoppedHours);
    // Since a restart on a day the clock was set back in, the counter may
    // have run the hour lived twice too; where no hour stamp repeats, the
    // day's hours leave that hour out, and the counter is held to the
    // stops alike. A repeated stamp shows the hour: the counter stands.
    else if (mline::ClockCorrectedOn(m, date) && q.RepeatedHourRecords(date) == 0)
      worked = mline::WithinTheDaysStops(worked, m.DayStoppedHours);
    if (worked > statement::kDayHours) worked = statement::kDayHours;
    bool ok = false;
    m.CheckDailyWorkTime(worked, ok, ParamWorkTime, StageFillTable, date);
    OperatingTime(worked);
  }

  // A reading since the restart the day's hours found, without all of
  // them: what they counted before it is the day's too.
  float BeforeTheRestart(const statement::Integrator& kind) const override {
    const auto* before = HoursBeforeTheRestart();
    if (!before) return 0.0f;
    switch (kind.paramCode) {
      case ParamHeat: return before->heat;
      case ParamM1: return before->m1;
      case ParamM2: return before->m2;
      default: return 0.0f;
    }
  }
  float Mass3BeforeTheRestart() const override {
    const auto* before = HoursBeforeTheRestart();
    return before ? before->m3 : 0.0f;
  }
  const QX613Base::BeforeRestart* HoursBeforeTheRestart() const {
    return allHours || !today ? nullptr : q.BeforeTheDaysRestart(today->DayCounter());
  }

  // The day's readings of a counter its hours found started again (the
  // walk maps an integrator to its counter through this one).
  using DayRowsWalk::HoursRestarted;
  // A counter reading that passes for a roll-over of more time than the
  // mains and the work mode left the day started again; the meter restarts
  // its integrators together, so the others' readings started again too.
  // So did one whose first hourly reading of the day stands below the day
  // before's. Where the day's hours found the counter's restart, they tell
  // which integrators restarted.
  bool HoursRestarted(QX61base::Counter counter) const override {
    if (q.day_resets_.test(std::size_t(counter))) return true;
    if (FellWithTheHeat(counter) || ThirdPipeFellWithTheCounter(counter)) return true;
    if (q.FellWithTheCounterReadings(counter, dayBefore, today, date)) return true;
    return !q.day_resets_.test(std::size_t(QX61base::Counter::WorkTime)) &&
           (mline::CounterRestartedPastTheStops(m, dayBefore, today, true) || CounterBelowItsHours() ||
            (today && q.RestartedBeforeTheHours(dayBefore, today, std::floor(today->DateTime))));
  }
  // As the day summary takes it.
  bool ThirdPipeFellWithTheCounter(QX61base::Counter counter) const {
    return q.ThirdPipeFellWithTheCounter(counter, dayBefore, today);
  }
  // A counter or pipe whose reading fell at the heat's restart the day's
  // hours found started again with it.
  bool FellWithTheHeat(QX61base::Counter counter) const {
    return q.FellWithTheHeat(counter, dayBefore, today, date, hourly.M1, hoursFilled > 0);
  }
  // A counter reading above the day before's that stands below what the
  // day's hours operated cannot have run through the day: it started again
  // after them (past the hourly archive's end, say), the integrators with
  // it.
  bool CounterBelowItsHours() const {
    return QX613Base::CounterBelowHours(dayBefore, today, hourly.OperatingHours, hoursFilled >= 24);
  }

  // The record's own day time short of the day as the counter is: the
  // meter stopped (a lost start of a mains-off period), no float rounding.
  static bool OwnTimeShortToo(const ModifM02ExtRecord& rec, float worked) {
    float seconds = rec.DayWork() * statement::kHourSeconds;
    if (!QX61base::DailyWorkTimeAccepted(seconds)) return false;
    return rec.DayWork() <= worked + kCounterStep / 2.0f;
  }

  // k counter steps, k up to the days of the pass with this one (counted
  // after its row).
  bool IsCounterRounding(float shortfall) const {
    for (int k = 1; k <= m.FooterRowDays + 1; ++k)
      if (float(k) * kCounterStep == shortfall) return true;
    return false;
  }

  // An unchecked temperature shows "0"; dT is the row's own, beside two
  // temperatures that passed.
  void RowTexts() override {
    HOURINFO r = m.DayRow;
    ReportTexts& x = m.ReportTextBlock;
    r.P3 = q.ShownP3(r.P3);
    q.FormatSumTexts(q.RowSumTexts(), r, 1, 2, r.T1, r.AltT2Valid ? r.AltT2 : r.T2, r.T3);
    // Heat readings that give none (a record that lost them), or hours
    // standing in of which one's heat went back, leave the day's heat not
    // known: "0", not a measured 0.000.
    if ((current || hoursStandIn) && !heatRead) x.QLab = ZeroText;
    if (!r.T1Valid) x.T1Lab = ZeroText;
    if (!r.AltT2Valid && !r.T2Valid) x.T2Lab = ZeroText;
    x.DTLab = DifferenceShown() ? FixedText(r.DT, 10, 1) : ZeroText;
    if (!r.T3Valid) x.T3Lab = ZeroText;
    // No balance beside an unknown mass or volume.
    const auto unknown = [](std::initializer_list<QString*> texts) {
      for (QString* text : texts)
        if (*text != NoValueText && !text->startsWith(NoValueText)) *text = ZeroText;
    };
    if (r.M3Unknown) x.M3Lab = ZeroText;
    if (secondHeatUnknown_) x.E2Lab = ZeroText;
    // A pipe's heat above the cold water, and its volume where the hours do
    // not give it, are of the day's temperature: none beside a rejected
    // one, nor a balance of the volumes.
    if ((current || hoursStandIn) && !t1Ok) {
      x.Q1Lab = ZeroText;
      if (!(allHours && hourly.V1Valid)) unknown({&x.V1Lab, &x.PlusDVLab, &x.MinusDVLab, &x.DVLab});
    }
    if ((current || hoursStandIn) && !t2Ok) {
      x.Q2Lab = ZeroText;
      if (!(allHours && hourly.V2Valid) && !q.IsSecondPipeHidden())
        unknown({&x.V2Lab, &x.PlusDVLab, &x.MinusDVLab, &x.DVLab});
    }
    if (SecondMassUnknown() && !q.IsSecondPipeHidden()) {
      unknown({&x.M2Lab, &x.PlusDMLab, &x.MinusDMLab, &x.DMLab, &x.V2Lab, &x.PlusDVLab,
               &x.MinusDVLab, &x.DVLab});
      if (!allHours) x.Q2Lab = ZeroText;
    }
    if (FirstMassUnknown())
      unknown({&x.M1Lab, &x.V1Lab, &x.Q1Lab, &x.PlusDMLab, &x.MinusDMLab, &x.DMLab,
               &x.PlusDVLab, &x.MinusDVLab, &x.DVLab});
    x.V1m3Lab = m.IsOpenSourceScheme() ? FixedText(r.M4, 10, 2) : NoValueText;
    x.GEbLab = m.IsOpenColdWaterSchemeV4() ? FixedText(r.V4, 10, 2) : NoValueText;
    x.TimeLab = timeUnknown_ ? ZeroText : OperatingText();
    x.TimeErrLab = timeUnknown_ ? ZeroText : IdleText();
  }

  // The third pipe's pressure is the record's too.
  void UnknownAmountTexts() override {
    DayRowsWalk::UnknownAmountTexts();
    if (current) return;
    ReportTexts& x = m.ReportTextBlock;
    x.P3Lab = x.P3KgfLab = ZeroText;
  }

  // A day whose temperature was rejected is left out of its means.
  void AddToSums() override {
    HOURINFO day = m.DayRow;
    if (!t1Ok) day.T1 = 0.0f;
    if (!t2Ok) day.T2 = 0.0f;
    // A third pipe the row does not know ("0") is none of the sums either,
    // whatever of it the hours that stood in for the day gave.
    if (day.M3Unknown) day.M3 = 0.0f;
    // Nor is a time the row does not know.
    if (timeUnknown_) day.OperatingHours = day.ErrorHours = 0.0f;
    // Nor is a pipe's heat, a volume or a volume balance the row shows as
    // not known ("0"): a stand-in of the hours may hold one beside a
    // rejected temperature.
    const ReportTexts& x = m.ReportTextBlock;
    for (const auto& [text, value] : {std::pair{&x.Q1Lab, &day.Q1}, std::pair{&x.Q2Lab, &day.Q2},
                                      std::pair{&x.V1Lab, &day.V1}, std::pair{&x.V2Lab, &day.V2},
                                      std::pair{&x.PlusDVLab, &day.PlusDV},
                                      std::pair{&x.MinusDVLab, &day.MinusDV}, std::pair{&x.DVLab, &day.DV}})
      if (*text == ZeroText) *value = 0.0f;
    for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
      AddDay(*sum, day);
      // t3 is a plain mean of the days whose t3 passed its check.
      LeaveOutRejectedDay(*sum, day.M1, day.T3Valid);
      statement::AddDayVolumes(*sum, day);
      sum->Q1 += day.Q1;
      sum->Q2 += day.Q2;
      sum->M4 += day.M4;
      sum->V4 += day.V4;
      statement::AddPressure(*sum, 2, q.ShownP3(day.P3));
      sum->T3 += day.T3;
      sum->M2WentBack = sum->M2WentBack || SecondMassUnknown();
      sum->M1WentBack = sum->M1WentBack || FirstMassUnknown();
      sum->V1Unknown = sum->V1Unknown || m.ReportTextBlock.V1Lab == ZeroText;
      sum->V2Unknown = sum->V2Unknown || m.ReportTextBlock.V2Lab == ZeroText;
    }
    NoteRowsUnknown();
  }
  void AddToPeriod() override {
    DayWalk::AddToPeriod();
    m.TerrHours += hourlyMainsOff;
  }

  bool timeUnknown_ = false;  // no record of the day, nor a stop the log tells over it
  // A day the log stops whole, but for float rounding.
  static constexpr float kWholeDayStoppedSlack = 1.0f / 3600.0f;
};

void QX613Base::BuildDayRow(TDateTime day) { QX613DayWalk(*this).Run(day); }

// The P3 the row shows: a scheme-3 meter keeps it 24 times over.
float QX613Base::ShownP3(float p3) const { return GetHeatScheme() == 3 ? p3 / 24.0f : p3; }

// ---- "Итого" row and footer ----

void QX613Base::FormatPressures(const PressureTexts& texts, float p1, float p2, float p3,
                                int digits, int days, const std::array<int, 3>& noValue) {
  using statement::PressureText;
  const auto pressure = [&](float p, int which, QString* text, QString* kgfText) {
    const int counted = days - noValue[std::size_t(which)];
    if (counted <= 0) p = std::numeric_limits<float>::quiet_NaN();
    *text = PressureText(p / counted, 5, digits);
    *kgfText = PressureText(p * kKgfPerMPa / counted, 5, digits);
  };
  pressure(p1, 0, texts.P1, texts.P1Kgf);
  pressure(p2, 1, texts.P2, texts.P2Kgf);
  pressure(p3, 2, texts.P3, texts.P3Kgf);
}

QX613Base::SumTexts QX613Base::RowSumTexts() {
  ReportTexts& x = ReportTextBlock;
  return {&x.QLab,      &x.Q1Lab,      &x.Q2Lab,       &x.E2Lab,     &x.M1Lab,
          &x.M2Lab,     &x.PlusDMLab,  &x.MinusDMLab,  &x.PlusDVLab, &x.MinusDVLab,
          &x.V1Lab,     &x.V2Lab,      &x.M3Lab,       &x.T1Lab,     &x.T2Lab,
          &x.T3Lab,     &x.DTLab,
          {&x.P1Lab, &x.P2Lab, &x.P3Lab, &x.P1KgfLab, &x.P2KgfLab, &x.P3KgfLab},
          &x.DMLab,     &x.DVLab,      &x.TimeLab,     &x.TimeErrLab};
}

QX613Base::SumTexts QX613Base::FooterSumTexts() {
  ReportTexts& x = ReportTextBlock;
  return {&x.ItQLab,      &x.ItQ1Lab,      &x.ItQ2Lab,      &x.ItE2Lab,     &x.ItM1Lab,
          &x.ItM2Lab,     &x.ItPlusDMLab,  &x.ItMinusDMLab, &x.ItPlusDVLab, &x.ItMinusDVLab,
          &x.ItV1Lab,     &x.ItV2Lab,      &x.ItM3Lab,      &x.ItT1Lab,     &x.ItT2Lab,
          &x.ItT3Lab,     &x.ItDTLab,
          {&x.ItP1Lab, &x.ItP2Lab, &x.ItP3Lab, &x.ItP1KgfLab, &x.ItP2KgfLab, &x.ItP3KgfLab},
          &x.ItDMLab,     &x.ItDVLab,      &x.ItTimeLab,    &x.ItTimeErrLab};
}

void QX613Base::HideAbsentPipe(const SumTexts& t) const {
  if (!IsOneChannel()) return;
  if (IsSecondPipeHidden()) *t.M2 = NoValueText;
  *t.PlusDM = *t.MinusDM = *t.PlusDV = *t.MinusDV = NoValueText;
  *t.DM = FormatDeviationPair(0, 0.0f, 0.0f);
  *t.DV = *t.DM;
}

namespace {

// The plain mean of a sum row's t3 over its days whose t3 passed.
float MeanT3OfDays(const HOURINFO& sums) {
  return sums.PlainDays[2] > 0 ? sums.PlainSums[2] / float(sums.PlainDays[2]) : 0.0f;
}

// A sum row's mean t1 or t2 of its rows. The float weighted sum may leave
// it a unit in the last place outside the rows' values, which at a half
// prints another figure than a block's single day.
float MeanOfDays(float sum, float weight, const HOURINFO& rows, std::size_t temperature) {
  const float mean = statement::MeanOfRows(sum, weight, rows, temperature);
  if (rows.PlainDays[temperature] == 0) return mean;
  return std::clamp(mean, rows.PlainLow[temperature], rows.PlainHigh[temperature]);
}

}  // namespace

void QX613Base::FormatSumTexts(const SumTexts& t, const HOURINFO& r, int days, int digits,
                               float t1, float t2, float t3) const {
  *t.Heat = FixedText(r.Heat, 10, digits + 1);
  *t.Q1 = FixedText(r.Q1, 10, digits + 1);
  *t.Q2 = FixedText(r.Q2, 10, digits + 1);
  *t.E2 = FixedText(r.E2, 10, digits + 1);
  *t.M1 = FixedText(r.M1, 10, digits);
  *t.M2 = FixedText(r.M2, 10, digits);
  *t.PlusDM = FixedText(r.PlusDM, 10, digits);
  *t.MinusDM = FixedText(r.MinusDM, 10, digits);
  *t.PlusDV = FixedText(r.PlusDV, 10, digits);
  *t.MinusDV = FixedText(r.MinusDV, 10, digits);
  *t.DM = FormatDeviationPair(digits, r.PlusDM, r.MinusDM);
  *t.DV = FormatDeviationPair(digits, r.PlusDV, r.MinusDV);
  HideAbsentPipe(t);
  *t.V1 = FixedText(r.V1, 10, digits);
  *t.V2 = FixedText(r.V2, 10, digits);
  *t.M3 = FixedText(r.M3, 10, digits);
  *t.T1 = FixedText(t1, 10, 1);
  *t.T2 = FixedText(t2, 10, 1);
  *t.DT = FixedText(t1 - t2, 10, 1);
  *t.T3 = FixedText(t3, 10, 1);
  FormatPressures(t.Pressures, r.P1, r.P2, r.P3, GetHeatScheme() == 3 ? 1 : 2, days, r.NoPressure);
  *t.Time = FixedText(r.OperatingHours, 10, 2);
  *t.TimeErr = FixedText(r.ErrorHours, 10, 2);
}

void QX613Base::BuildTotalsRow() {
  ReportTexts& x = ReportTextBlock;
  const HOURINFO& r = TotalsRow;
  const int days = TotalsRowDays;
  if (days == 0) {
    x.QLab = x.Q1Lab = x.Q2Lab = x.E2Lab = x.M1Lab = x.PlusDMLab = x.MinusDMLab = x.M2Lab = ZeroText;
    x.PlusDVLab = x.MinusDVLab = x.DVLab = ZeroText;
    x.V1Lab = x.V2Lab = x.DMLab = x.M3Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = ZeroText;
    x.P1Lab = x.P2Lab = x.P3Lab = ZeroText;
    x.P1KgfLab = x.P2KgfLab = x.P3KgfLab = ZeroText;
    HideAbsentPipe(RowSumTexts());
    // The days without their record still show their hours: they add up.
    x.TimeLab = FixedText(r.OperatingHours, 10, 2);
    x.TimeErrLab = FixedText(r.ErrorHours, 10, 2);
    return;
  }
  const float t1 = MeanOfDays(r.T1, r.M1, r, 0);
  const float t2 = MeanOfDays(IsClosedSystem() ? r.AltT2 : r.T2, r.M1, r, 1);
  FormatSumTexts(RowSumTexts(), r, days, 1, t1, t2, MeanT3OfDays(r));
  if (IsOpenSourceScheme()) x.V1m3Lab = FixedText(r.M4, 10, 1);
  if (IsOpenColdWaterSchemeV4()) x.GEbLab = FixedText(r.V4, 10, 1);
}

void QX613Base::BuildDailyFooter() {
  ReportTexts& x = ReportTextBlock;
  HOURINFO& r = FooterRow;
  const int days = FooterRowDays;
  if (days == 0) {
    x.ItQLab = x.ItQ1Lab = x.ItQ2Lab = x.ItE2Lab = x.ItM1Lab = x.ItDMLab = x.ItPlusDMLab = x.ItMinusDMLab =
        ZeroText;
    x.ItV1Lab = x.ItV2Lab = x.ItT1Lab = x.ItT2Lab = x.ItT3Lab = x.ItDTLab = ZeroText;
    x.ItTimeLab = FixedText(r.OperatingHours, 10, 2);
    x.ItTimeErrLab = FixedText(r.ErrorHours, 10, 2);
    x.ItP1Lab = x.ItP2Lab = x.ItP3Lab = x.ItP1KgfLab = x.ItP2KgfLab = x.ItP3KgfLab = ZeroText;
    x.ItM2Lab = ZeroText;
    // Not what another statement left there: no day, no figure.
    x.ItM3Lab = x.ItPlusDVLab = x.ItMinusDVLab = x.ItDVLab = ZeroText;
    HideAbsentPipe(FooterSumTexts());
    x.ItV1m3Lab = IsOpenSourceScheme() ? ZeroText : NoValueText;
    x.ItGEbLab = IsOpenColdWaterSchemeV4() ? ZeroText : NoValueText;
    return;
  }
  r.T1 = MeanOfDays(r.T1, r.M1, r, 0);
  r.T2 = MeanOfDays(r.T2, r.M1, r, 1);
  r.AltT2 = MeanOfDays(r.AltT2, r.M1, r, 1);
  FormatSumTexts(FooterSumTexts(), r, days, 1, r.T1, IsClosedSystem() ? r.AltT2 : r.T2,
                 MeanT3OfDays(r));
  x.ItV1m3Lab = IsOpenSourceScheme() ? FixedText(r.M4, 10, 1) : NoValueText;
  x.ItGEbLab = IsOpenColdWaterSchemeV4() ? FixedText(r.V4, 10, 1) : NoValueText;
}

// ---- Consumption texts ----

void QX613Base::BuildConsumptionTexts() {
  const HOURINFO& r = FooterRow;
  // The return temperature the footer shows: a closed system's the one its
  // heat gives, as the 'M' region takes it for any system. A band's heat at
  // another than the one printed beside it would be a second figure of it.
  const float tReturn = RegionCode == 'M' || IsClosedSystem() ? r.AltT2 : r.T2;
  statement::Consumption c;
  c.dT = r.T1 - tReturn;
  c.bandHeat = [](float dT, float flow, float hours) { return float(flow * hours * 0.001 * dT); };
  if (IsOneChannel()) {
    c.leakageCounts = HasChannel3;
    c.leakageMass = ReportTextBlock.DSM3Lab != NoValueText ? PeriodM3 : r.M3;
    c.leakageT = OtopSezon ? tReturn : r.AltT2;
  } else {
    // In the heating season only a closed system's leakage counts, outside it
    // that of any system not open.
    c.leakageCounts = OtopSezon ? IsClosedSystem() : !IsOpenSystem();
    const int scheme = GetHeatScheme();
    if (scheme >= 4 && scheme <= 6)
      c.leakageMass = DependentSystem == 0 ? r.PlusDM + r.M3 : r.PlusDM;
    else
      c.leakageMass = IsClosedSystem() ? r.PlusDM : 0.0f;
    c.leakageT = OtopSezon ? r.AltT2 : tReturn;
  }
  c.idleHours = PeriodNoWorkHours;
  if (Modified != 0 || RegionCode == 'M') c.idleHours += TdtHours;
  c.unreadHeatKnown = true;
  c.Write<double>(*this);
}
