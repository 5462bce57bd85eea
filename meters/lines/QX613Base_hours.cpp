// QX613Base: the hourly statistics of a statement day from the hourly 'M'
// records, and the texts of the hourly statement.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

using platform::FixedText;
using statement::Guarded;
using statement::SplitBySign;

// ---- Record search ----

bool QX613Base::StoreInOrder(const MStore& store, std::uint32_t count, KnownOrder& known) const {
  if (in_day_row_ && known.Known && known.Count == count) return known.InOrder;
  bool inOrder = true;
  for (std::uint32_t k = 0; inOrder && k < count; ++k) {
    const TDateTime t = store[k].DateTime;
    inOrder = t == t && !(k > 0 && t < store[k - 1].DateTime);
  }
  known = {in_day_row_, count, inOrder};
  return inOrder;
}

const ModifM02ExtRecord* QX613Base::FindDayMRecord(int& index, TDateTime day) {
  const std::uint32_t count = DayCount.Value();
  return TakenDays.Of(*this, count,
                      FindStampedRecord(DayMRecords, count, StoreInOrder(DayMRecords, count, day_order_), index, day));
}

// ---- Hourly statistics ----

void QX613Base::TakePressures(HOURINFO& row, const ModifM02ExtRecord& record, TDateTime when) {
  // One that fails its check is no value (NaN): "0" in its row, and left
  // out of the means.
  const auto take = [&](float value, float& to, int paramCode) {
    bool ok = false;
    to = value;
    CheckPressure(to, ok, paramCode, StageFillTable, when);
    if (!ok) to = std::numeric_limits<float>::quiet_NaN();
  };
  take(record.P1, row.P1, ParamP1);
  take(record.P2, row.P2, ParamP2);
  take(record.P3, row.P3, ParamP3);
}

namespace {

// The range CheckHeat holds a heat reading to.
constexpr float kHeatReadingMax = 1.0e7f;

// The line's own counters of an hour and its messages of a negative
// increment; the heat is the 'M' line's.
const char* const kPerHour = "Согласно часовой статистике за ";
const statement::Integrator kHourHeat2{
    &QX61base::CheckHeat, ParamHeat2, &QX61base::HeatIncrementGcal,
    &QX61base::ReportHourHeat2Reset, kPerHour,
    " в течении часа накоплено отрицательное количество теплоты Eхвс (Еподп): (", " гкал)"};
const statement::Integrator kHourSourceVolume{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportHourVolume1Reset, kPerHour,
    " в течении часа накоплен отрицательный объем теплоносителя V1: (", " куб. м)"};

// The pipes' masses (or volumes) and the hot water of scheme 3 name their
// unit by the meter's captions.
statement::Integrator PipeIntegrator(bool volumes, int paramCode,
                                     void (QX61base::*reportReset)(TDateTime), const char* what) {
  return {&QX61base::CheckVolumeMass, paramCode, &QX61base::VolumeIncrement, reportReset,
          "В часовую статистику за ", what, volumes ? "куб м" : " тонн)"};
}
statement::Integrator HotWaterIntegrator(bool volumes) {
  return {&QX61base::CheckVolumeMass, volumes ? ParamHotWaterVolume : ParamHotWaterMass,
          &QX61base::VolumeIncrement, &QX61base::ReportHourHotWaterReset, kPerHour,
          " в течении часа накоплен отрицательный объем (масса) горячей воды с темп<40 град: (",
          " куб. м (тонн))"};
}

float SpecificVolumeOf(float pressure, float t, bool tOk, float mass) {
  return tOk ? float(WaterSpecificVolume(pressure, t) * mass * 1000.0) : 0.0f;
}

}  // namespace

// The line's hourly records hold integrator readings: an hour is the
// difference to the record an hour earlier, or, after a gap, to the last
// record before it, the operating-time counter telling how long the meter
// worked since. The event log gives only the hours without mains.
int QX613Base::RepeatedHourRecords(TDateTime day) const {
  const std::uint32_t count = HourCount.Value();
  int repeated = 0;
  for (std::uint32_t k = 1; k < count; ++k) {
    const TDateTime stamp = HourMRecords[k].DateTime;
    if (stamp < day || stamp >= day + 1.0) continue;
    for (std::uint32_t j = 0; j < k; ++j)
      if (HourMRecords[j].DateTime == stamp) {
        ++repeated;
        break;
      }
  }
  return repeated;
}

class QX613HourWalk final : public mline::HourRowsWalk<QX613Base> {
public:
  explicit QX613HourWalk(QX613Base& meter)
      : HourRowsWalk(meter),
        mass1_(PipeIntegrator(meter.VolumeCaptions, ParamM1, &QX61base::ReportHourMass1Reset,
                              " занесена отрицательная масса теплоносителя Mпод, накопленная за час: (")),
        mass2_(PipeIntegrator(meter.VolumeCaptions, ParamM2, &QX61base::ReportHourMass2Reset,
                              " занесена отрицательная масса теплоносителя M2, накопленная за час: (")),
        hotWater_(HotWaterIntegrator(meter.VolumeCaptions)) {}

private:
  void BeginDay() override {
    // The period's resets aside: the day's own are kept (FinishDay).
    periodResets_ = m.PeriodResets;
    m.PeriodResets.reset();
    HourRowsWalk::BeginDay();
    resetsAtHour_.reset();
    lastRecordHour_ = -1;
    beforeHour_.reset();
    beforeRestart_.reset();
    bridgedHours_ = 0;
    restartHour_ = -1;
    recorded_.reset();
    stoppedSeconds_.fill(0.0f);
    // The day's volume flags: every hour's volume of the pipe known.
    m.DayRow.V1Valid = m.DayRow.V2Valid = true;
    inOrder_ = q.StoreInOrder(q.HourMRecords, q.HourCount.Value(), q.hour_order_);
  }

  // The meter restarts its integrators with its operating-time counter.
  bool CounterRestartsIntegrators() const override { return true; }

  // The day's time its records give, held to its stops as its row does.
  float StoppedDayTime(float hours) const override { return mline::WithinTheDaysStops(hours, m.DayStoppedHours); }
  bool RowReadsClockStep() const override { return true; }

  // The first hour's walk takes the log from its start, or resumes where
  // the day before in a pass left it; the later hours as the line's walk.
  void StartEvents() override {}
  void HourErrors() override {
    if (hour > 0) return HourRowsWalk::HourErrors();
    firstRun_ = KeepsFirstOfTwoRecords();
    ReplayEventsTo(t.errors, firstRun_);
    m.TerrHours += m.ErrorTotalByCode(1) / statement::kHourSeconds;
  }

  // By a binary search while the store is in order.
  const ModifM02ExtRecord* FindRecord(int& index, TDateTime stamp) override {
    return q.TakenHours.Of(q, q.HourCount.Value(),
                           FindStampedRecord(q.HourMRecords, q.HourCount.Value(), inOrder_, index, stamp));
  }

  void TakeReadings(HOURINFO& row) override {
    // The day's sums before this hour, known where every hour before it
    // gave its consumption, or a record after it gave a missing hour's.
    const HOURINFO& day = m.DayRow;
    beforeHour_.reset();
    if (m.ConsumptionHourCount + bridgedHours_ == hour)
      beforeHour_ = BeforeNow(day);
    resetsAtHour_ = m.PeriodResets;
    const ModifM02ExtRecord& cur = *current;
    TakeTemperatures(row, cur.T1, cur.T2);
    QX613Base::NoTemperatureAtZero(row.T1, row.T1Valid);
    QX613Base::NoTemperatureAtZero(row.T2, row.T2Valid);
    row.DT = 0.0f;
    row.ErrorCodes = mline::ErrorCategories<float, float>(cur);
    q.TakePressures(row, cur, t.record);
    for (std::size_t p = 0; p < 3; ++p) {
      const float value = row.*statement::kPressures[p];
      if (std::isnan(value)) continue;
      sums_.p[p] += value;
      ++pressureHours_[p];
    }
    row.T3 = cur.T3;
    m.CheckTemperature3(row.T3, row.T3Valid, ParamT3, StageFillTable, t.record);
    // A t3 its check rejected is left out of the day's mean.
    if (row.T3Valid) {
      sums_.t3 += row.T3;
      ++t3Hours_;
    }
    // The record's own time of the hour; the counter's readings tell its
    // restarts (TakeCounterHours).
    TakeOwnHoursOfOneRun(row);
    if (previous && !spansGap) restartedTogether_ = ReadingsTellRestart();
    if (previous && spansGap && CounterRestartedAcrossTheGap()) {
      restartedTogether_ = true;
      m.ReportHourWorkTimeReset(t.record);
    }
    if (previous) TakeCounterHours(row);
  }

  // A counter reading below the one before a gap that, read as a
  // roll-over, ran longer than the mains and the work mode left the gap's
  // hours of the day, beyond the minute it steps by, started again: the
  // meter restarts its integrators with it, so their readings below the
  // ones before are their restarts too, not roll-overs of the gap.
  bool CounterRestartedAcrossTheGap() const {
    const float now = current->HourCounter(), before = previous->HourCounter();
    if (!statement::BothRead(now, before) || !(now < before)) return false;
    const int hours = SpannedHours();
    bool reset = false;
    const float rolled = m.WorkTimeIncrement(hours, reset, now, before);
    if (reset) return false;
    // The gap's hours of the day before the statement day's are not known
    // stopped here: they leave it room.
    float stopped = StoppedSeconds();
    for (int h = std::max(0, hour - hours + 1); h < hour; ++h) stopped += stoppedSeconds_[std::size_t(h)];
    // A clock set back within the gap lived an hour of it twice, which the
    // counter ran too.
    constexpr double kHour = 1.0 / 24.0;
    const TDateTime from = previous->DateTime, to = t.record + 2.0 * kHour;
    if (mline::ClockCorrectionLogged(m, [&](TDateTime at) { return at >= from && at <= to; }))
      stopped -= statement::kHourSeconds;
    constexpr float kStepHours = 1.0f / 60.0f;
    return stopped > 0.0f && rolled > float(hours) - stopped / statement::kHourSeconds + kStepHours;
  }
  // Each hour's seconds the mains or the work mode took, for the gaps.
  void FlowErrorTime(const HOURINFO& row) override {
    stoppedSeconds_[std::size_t(hour)] = StoppedSeconds();
    HourRowsWalk::FlowErrorTime(row);
  }

  // An hour whose integrators started again: the day's sums before it are
  // those before its last restart.
  void TakeHour(HOURINFO& row) override {
    lastRecordHour_ = hour;
    recorded_.set(std::size_t(hour));
    HourRowsWalk::TakeHour(row);
    const bool restarted =
        integratorRestarted_ || restartedTogether_ || restartHidden_ || m.PeriodResets != resetsAtHour_;
    if (restarted) {
      beforeRestart_ = beforeHour_;
      restartHour_ = hour;
    }
    // A record after missing hours of the day, its heat and masses read on
    // both sides of the gap and none started again, gave their consumption
    // with its own.
    if (spansGap && !restarted && previousStamp >= date && row.HeatValid && row.M1Valid &&
        (m.IsOneChannel() || row.M2Valid))
      bridgedHours_ += SpannedHours();
  }

  // The meter restarts its integrators together: in an hour where the
  // readings of one tell its restart (its reading below the one before,
  // no roll-over), another's reading below the one before is its restart
  // too, the operating-time counter's among them, though it would pass
  // for a roll-over past its limit.
  bool ReadingsTellRestart() const {
    const ModifM02ExtRecord& cur = *current;
    const ModifM02ExtRecord& prev = *previous;
    const int hours = SpannedHours();
    const auto restarted = [&](const statement::Integrator& kind, float now, float earlier) {
      bool reset = false;
      if (statement::BothRead(now, earlier)) (m.*kind.increment)(hours, reset, now, earlier);
      return reset;
    };
    const auto select = &QX613Base::SelectHourChannel2;
    if (restarted(mass1_, q.SelectHourChannel1(cur), q.SelectHourChannel1(prev)) ||
        (!m.IsOneChannel() &&
         restarted(mass2_, q.ReturnPipeReading(cur, select), q.ReturnPipeReading(prev, select))) ||
        restarted(mline::kHourHeat, cur.Heat, prev.Heat))
      return true;
    if (m.HasSecondHeat()) return restarted(kHourHeat2, cur.Extra, prev.Extra);
    if (m.IsOpenSourceScheme()) return restarted(kHourSourceVolume, cur.Extra, prev.Extra);
    if (m.IsOpenColdWaterSchemeV4()) return restarted(hotWater_, cur.Extra, prev.Extra);
    return false;
  }

  // The two pipes, the third one and the deviations.
  void TakeMasses(HOURINFO& row) override {
    const ModifM02ExtRecord& cur = *current;
    const ModifM02ExtRecord& prev = *previous;
    HOURINFO& day = m.DayRow;
    row.M1 = FirstMass(mass1_, q.SelectHourChannel1(cur), q.SelectHourChannel1(prev), row);
    row.V1Valid = row.T1Valid && row.M1Valid;
    row.V1 = SpecificVolumeOf(statement::kSupplyPressure, row.T1, row.T1Valid, row.M1);
    day.M1 += row.M1;
    day.V1 += row.V1;
    day.V1Valid = day.V1Valid && row.V1Valid;
    // The third channel by its own roll-over limit.
    if (m.HasChannel3) {
      row.M3 = ThirdMass(row);
      day.M3 += row.M3;
    }

    row.T2 = q.OneChannelReturnTemperature(row.T1, row.T2, row.M1, row.T2Valid);
    const auto select = &QX613Base::SelectHourChannel2;
    // A reading gone back leaves the hour, and its day, without an M2; a
    // one-channel meter's return pipe is no consumption of the hour.
    row.M2 = SecondMass(mass2_, q.ReturnPipeReading(cur, select), q.ReturnPipeReading(prev, select),
                        row, !m.IsOneChannel());
    row.V2Valid = row.T2Valid && row.M2Valid;
    row.V2 = SpecificVolumeOf(statement::kReturnPressure, row.T2, row.T2Valid, row.M2);
    day.M2 += row.M2;
    day.V2 += row.V2;
    day.V2Valid = day.V2Valid && row.V2Valid;

    // Balances of mass and, with both volumes, of volume; none without
    // both masses.
    if (!row.M1Valid || (!row.M2Valid && !m.IsOneChannel())) return;
    const float dm = m.IsOneChannel() ? row.M1 : row.M1 - row.M2;
    SplitBySign(dm, row.PlusDM, row.MinusDM);
    (dm > 0.0f ? day.PlusDM : day.MinusDM) += dm;
    if (row.V1Valid && row.V2Valid) {
      const float dv = row.V1 - row.V2;
      SplitBySign(dv, row.PlusDV, row.MinusDV);
      (dv > 0.0f ? day.PlusDV : day.MinusDV) += dv;
    }
  }

  // The heats above the cold water, the second heat and the scheme's extra
  // quantity.
  void TakeOwnCounters(HOURINFO& row) override {
    HOURINFO& day = m.DayRow;
    // Both from the supply pipe's mass: none without it.
    row.Q1Valid = row.T1Valid && row.M1Valid;
    row.Q2Valid = row.T2Valid && row.M1Valid;
    const float cold = row.T1Valid || row.T2Valid ? float(m.GetColdWaterTemperature()) : 0.0f;
    row.Q1 = row.T1Valid ? (row.T1 - cold) * row.M1 / 1000.0f : 0.0f;
    row.Q2 = row.T2Valid ? (row.T2 - cold) * row.M1 / 1000.0f : 0.0f;
    day.Q1 += row.Q1;
    day.Q2 += row.Q2;

    if (m.HasSecondHeat()) {
      // Its restart is the meter's, as the other integrators' is (their
      // readings may hide theirs): the hour keeps its record's own time.
      statement::Increment d = statement::ReadIncrement(m, kHourHeat2, SpannedHours(), current->Extra,
                                                        previous->Extra, t.record, previousStamp);
      RestartedTogether(d, current->Extra, previous->Extra);
      NoteRestart(d);
      // Known only from both readings, as the hour's heat: after a record
      // of no reading it is "0", not a measured 0.00.
      row.E2Valid = d.Taken() && !(d.value < 0.0f);
      row.E2 = statement::ReportedIncrement(m, kHourHeat2, d, t.record);
      day.E2 += row.E2;
    } else {
      AddUnshownExtraHeat();
    }
    // The extra quantity as a volume (scheme 1) or hot water below 40 °C
    // (scheme 3 from version 4).
    if (m.IsOpenSourceScheme()) {
      row.M4 = TakeExtra(kHourSourceVolume, row.M4Valid);
      day.M4 += row.M4;
    }
    if (m.IsOpenColdWaterSchemeV4()) {
      row.V4 = TakeExtra(hotWater_, row.V4Valid);
      day.V4 += row.V4;
    }
  }

  // In double; only a closed system's heat gives a return temperature. An
  // hour of a rejected temperature takes no part in its mean.
  void AddTemperatures(HOURINFO& row) override {
    bool altValid = row.T2Valid;
    const float alt = m.IsClosedSystem() ? ComputedReturn(row, altValid) : row.T2;
    weightedT1_.Add(row.T1Valid, row.M1, row.T1);
    weightedT2_.Add(row.T2Valid, row.M1, row.T2);
    weightedAltT2_.Add(altValid, row.M1, alt);
  }

  // The +68 integrator of a meter without a second heat: its hour's
  // increment into the day's sum the day row may take, unchecked and
  // unreported (the hours show no such heat); readings out of the heat's
  // range, or one gone back, leave the day without it.
  void AddUnshownExtraHeat() {
    const auto inRange = [](float v) { return v >= 0.0f && v <= kHeatReadingMax; };
    if (!inRange(current->Extra) || !inRange(previous->Extra)) {
      extraHeat_ = std::numeric_limits<float>::quiet_NaN();
      return;
    }
    bool reset = false;
    const float e = m.HeatIncrementGcal(SpannedHours(), reset, current->Extra, previous->Extra);
    extraHeat_ += e < 0.0f ? std::numeric_limits<float>::quiet_NaN() : e;
  }

  // An extra quantity counts only with both readings and not negative. Its
  // restart is the meter's, as the second heat's is.
  float TakeExtra(const statement::Integrator& kind, bool& valid) {
    statement::Increment d = statement::ReadIncrement(m, kind, SpannedHours(), current->Extra,
                                                      previous->Extra, t.record, previousStamp);
    RestartedTogether(d, current->Extra, previous->Extra);
    NoteRestart(d);
    valid = d.Taken() && !(d.value < 0.0f);
    return statement::ReportedIncrement(m, kind, d, t.record);
  }

  // t3, the pressures as plain means; t1, t2 and the computed t2 weighted
  // by M1 (plain where no mass flowed).
  void FinishDay() override {
    PublishHoursBeyondRows();
    PublishHoursCoverTheRun();
    q.day_before_restart_.reset();
    // Every hour of the day gave its consumption, by its own record or by
    // one after it across a gap within the day: the hours' sums are the
    // day's, as the summary takes them.
    const bool bridged = bridgedHours_ > 0 && lastRecordHour_ == 23 && m.ConsumptionHourCount + bridgedHours_ == 24;
    const bool firstHours = filled == lastRecordHour_ + 1 && m.ConsumptionHourCount == filled;
    if (beforeRestart_ && (firstHours || bridged)) {
      q.day_before_restart_ = beforeRestart_;
      q.day_before_restart_->hoursAfter = m.DayRow.OperatingHours - beforeRestart_->hours;
      q.day_before_restart_->gapsBridged = bridged;
    } else if (!beforeRestart_ && firstHours && filled > 0 && filled < 24 && m.PeriodResets.none()) {
      // None of the day's first hours started again: a restart its readings
      // tell came after them (the mains off, no record written), and what
      // they counted is the day's too.
      const HOURINFO& day = m.DayRow;
      q.day_before_restart_ = BeforeNow(day);
      q.day_before_restart_->pastTheHours = true;
    }
    q.day_resets_ = m.PeriodResets;
    // The missing hours' time (TakeMissingHours) takes none from the daily
    // readings across a restart the day's hours found.
    m.DayHourResets = m.PeriodResets;
    q.hours_extra_heat_ = extraHeat_;
    m.PeriodResets |= periodResets_;
    const float recordedHours = m.DayRow.OperatingHours;
    TakeMissingHours();
    if (q.day_before_restart_ && q.day_before_restart_->pastTheHours)
      q.day_before_restart_->hoursMissing = m.DayRow.OperatingHours - recordedHours;
    // The missing hours before the restart operated before it too: their
    // time is known only now.
    if (bridged && q.day_before_restart_)
      for (int h = 0; h < restartHour_; ++h)
        if (!recorded_.test(std::size_t(h)))
          q.day_before_restart_->hours += 1.0f - m.HourInfo[std::size_t(h)].ErrorSeconds / statement::kHourSeconds;
    HOURINFO& day = m.DayRow;
    day.NoRecord = filled == 0;
    if (filled > 0) {
      day.T3 = t3Hours_ > 0 ? float(sums_.t3 / t3Hours_) : 0.0f;
      // Means of the hours that have a value; none (NaN, "0") without.
      for (std::size_t p = 0; p < 3; ++p)
        day.*statement::kPressures[p] = pressureHours_[p] > 0
                                            ? float(sums_.p[p] / pressureHours_[p])
                                            : std::numeric_limits<float>::quiet_NaN();
      day.T1 = weightedT1_.Mean();
      day.T2 = weightedT2_.Mean();
      day.AltT2 = weightedAltT2_.Mean();
    }
    m.NoWorkHours = statement::IdleHours(m.StatementDayHours(),
                                         day.OperatingHours,
                                         {m.TmaxHours, m.TminHours, m.TdtHours});
    TellRestartBeforeTheHours();
  }

  // A restart the day's readings tell ahead of its first hourly record
  // (before the hourly archive's start, say) shows in no hour's readings,
  // yet the day row and the summary take it, of every integrator the meter
  // restarts with its counter: the hours tell it, at that record's reading.
  // It is told only; what the hours counted stays theirs.
  void TellRestartBeforeTheHours() {
    if (q.day_resets_.test(std::size_t(QX61base::Counter::WorkTime))) return;
    int index = 0;
    const ModifM02ExtRecord* before = q.FindDayMRecord(index, date - 1.0);
    const ModifM02ExtRecord* after = q.FindDayMRecord(index, date);
    TDateTime readAt = date;
    if (!q.RestartedBeforeTheHours(before, after, date, &readAt)) return;
    const auto kept = m.PeriodResets;
    (m.*mline::kHourHeat.reportReset)(readAt);
    (m.*mass1_.reportReset)(readAt);
    if (!q.IsSecondPipeHidden()) (m.*mass2_.reportReset)(readAt);
    m.ReportHourWorkTimeReset(readAt);
    m.PeriodResets = kept;
  }

  // The day row takes the hours' t1 and return temperature (the computed
  // one of a closed system).
  void MarkTemperaturesPassed() override {
    m.DayRow.T1Valid = weightedT1_.hours > 0;
    m.DayRow.T2Valid = weightedAltT2_.hours > 0;
  }

  const statement::Integrator mass1_, mass2_, hotWater_;
  bool inOrder_ = false;
  float extraHeat_ = 0.0f;  // AddUnshownExtraHeat's
  std::bitset<std::size_t(QX61base::Counter::Count)> periodResets_;
  // The day's resets as the hour began, and its sums then (NoteRestartHour).
  std::bitset<std::size_t(QX61base::Counter::Count)> resetsAtHour_;
  std::optional<QX613Base::BeforeRestart> beforeHour_, beforeRestart_;
  static QX613Base::BeforeRestart BeforeNow(const HOURINFO& day) {
    QX613Base::BeforeRestart b{day.Heat, day.M1, day.M2, day.OperatingHours};
    b.m3 = day.M3;
    return b;
  }
  int lastRecordHour_ = -1;
  int bridgedHours_ = 0;  // missing hours of the day and the records after them that gave their consumption
  int restartHour_ = -1;  // the hour the integrators last started again in
  std::bitset<24> recorded_;  // the hours with a record
  std::array<float, 24> stoppedSeconds_{};  // FlowErrorTime's
  struct {
    double t3 = 0.0;
    std::array<double, 3> p{};
  } sums_;
  int t3Hours_ = 0;  // the hours whose t3 passed its check
  std::array<int, 3> pressureHours_{};  // the hours whose pressure is a value
  mline::WeightedSum<double> weightedT1_, weightedT2_, weightedAltT2_;
};

void QX613Base::BuildHourStatistics(TDateTime day) { QX613HourWalk(*this).Run(day); }

float QX613Base::OneChannelReturnTemperature(float t1, float t2, float m1, bool& t2Ok) const {
  if (!IsOneChannel() || t2 != 0.0f || !(m1 > 0.0f) || !(t1 > 0.0f)) return t2;
  const float t = t1 - 1000.0f / m1;
  t2Ok = t > 0.0f;
  return t2Ok ? t : 0.0f;
}

float QX613Base::ReturnPipeReading(const ModifM02ExtRecord& record,
                                   float (QX613Base::*select)(ModifM02ExtRecord) const) const {
  if (!IsOneChannel()) return (this->*select)(record);
  return Channel2Off == 0 ? record.Pipe2 : 0.0f;
}

// ---- Hourly statement texts ----

void QX613Base::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  const HOURINFO& r = HourInfo[hour];
  ReportTexts& x = ReportTextBlock;
  x.QLab = x.Q1Lab = x.Q2Lab = x.E2Lab = x.M1Lab = x.M2Lab = x.M3Lab = x.V1m3Lab = x.GEbLab = ZeroText;
  x.PlusDMLab = x.PlusDVLab = x.MinusDMLab = x.MinusDVLab = x.DMLab = x.DVLab = ZeroText;
  x.V1Lab = x.V2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = ZeroText;
  x.P1Lab = x.P2Lab = x.P3Lab = x.P1KgfLab = x.P2KgfLab = x.P3KgfLab = ZeroText;

  x.ErrLab = r.ErrorCodes;
  if (!r.NoRecord) {
    x.QLab = Guarded(r.HeatValid, r.Heat, 10, 3);
    x.Q1Lab = Guarded(r.Q1Valid, r.Q1, 10, 3);
    x.Q2Lab = Guarded(r.Q2Valid, r.Q2, 10, 3);
    x.M1Lab = Guarded(r.M1Valid, r.M1, 10, 2);
    if (IsSecondPipeHidden()) {
      x.M2Lab = x.PlusDMLab = x.MinusDMLab = x.DMLab = x.PlusDVLab = x.MinusDVLab = x.DVLab = NoValueText;
    } else if (r.M2Valid) {
      x.M2Lab = FixedText(r.M2, 10, 2);
      if (r.M1Valid) {
        x.PlusDMLab = FixedText(r.PlusDM, 10, 2);
        x.MinusDMLab = FixedText(r.MinusDM, 10, 2);
        x.DMLab = FixedText(r.PlusDM > 0.0f ? r.PlusDM : r.MinusDM, 10, 2);
      }
    }
    x.E2Lab = Guarded(r.E2Valid, r.E2, 10, 2);
    x.V1Lab = Guarded(r.V1Valid, r.V1, 10, 2);
    if (r.V2Valid) {
      x.V2Lab = FixedText(r.V2, 10, 2);
      x.PlusDVLab = Guarded(r.V1Valid, r.PlusDV, 10, 2);
      x.MinusDVLab = Guarded(r.V1Valid, r.MinusDV, 10, 2);
      x.DVLab = Guarded(r.V1Valid, r.PlusDV > 0.0f ? r.PlusDV : r.MinusDV, 10, 2);
    }
    x.M3Lab = Guarded(!r.M3Unknown, r.M3, 10, 2);
    x.T1Lab = Guarded(r.T1Valid, r.T1, 10, 1);
    x.GEbLab = IsOpenColdWaterSchemeV4() ? Guarded(r.V4Valid, r.V4, 10, 2) : NoValueText;
    x.V1m3Lab = IsOpenSourceScheme() ? Guarded(r.M4Valid, r.M4, 10, 2) : NoValueText;
    if (r.AltT2Valid) {
      x.T2Lab = FixedText(r.AltT2, 10, 1);
      x.DTLab = Guarded(r.T1Valid, r.AltDT, 10, 1);
    } else {
      // Without a computed return temperature (an open system) dT is the
      // measured one; a one-pipe meter's t2 taken from t1 and M1 (a rejected
      // t2 is 0, and only that makes it again) is one as well.
      x.T2Lab = FixedText(r.T2, 10, 1);
      const bool t2Shown = r.T2Valid || (IsOneChannel() && r.T2 > 0.0f);
      x.DTLab = Guarded(r.T1Valid && t2Shown, r.T1 - r.T2, 10, 1);
    }
    x.T3Lab = Guarded(r.T3Valid, r.T3, 10, 1);
    FormatPressures({&x.P1Lab, &x.P2Lab, &x.P3Lab, &x.P1KgfLab, &x.P2KgfLab, &x.P3KgfLab}, r.P1,
                    r.P2, r.P3, 2);
  } else if (IsSecondPipeHidden()) {
    // Without the hour's record, too, a hidden second pipe has no mass.
    x.M2Lab = x.PlusDMLab = x.MinusDMLab = x.DMLab = NoValueText;
  }

  if (r.TimeCounted) {
    const int digits = GetHeatScheme() == 3 ? 2 : 3;
    x.TimeLab = FixedText(60.0f - r.ErrorSeconds / 60.0f, 10, digits);
    x.HourTimeLab = FixedText(1.0f - r.ErrorSeconds / statement::kHourSeconds, 10, digits);
    x.TimeErrLab = FixedText(r.ErrorSeconds / statement::kHourSeconds, 10, digits);
  } else {
    x.TimeLab = x.HourTimeLab = x.TimeErrLab = ZeroText;
  }
}

void QX613Base::FormatHourSummary() {
  const HOURINFO& t = DayRow;
  ReportTexts& x = ReportTextBlock;
  FormatSumTexts(FooterSumTexts(), t, 1, 1, t.T1, t.AltT2, t.T3);
  const bool noBalance = IsSecondPipeHidden() || IsOneChannel();
  x.ItDMLab = noBalance ? NoValueText : FixedText(t.PlusDM > 0.0f ? t.PlusDM : t.MinusDM, 10, 1);
  x.ItDVLab = noBalance ? NoValueText : FixedText(t.PlusDV > 0.0f ? t.PlusDV : t.MinusDV, 10, 1);
  x.ItGEbLab = IsOpenColdWaterSchemeV4() ? FixedText(t.V4, 10, 2) : NoValueText;
  x.ItV1m3Lab = IsOpenSourceScheme() ? FixedText(t.M4, 10, 2) : NoValueText;
  x.ItTimeLab = FixedText(t.OperatingHours, 5, 2);
  if (CaptionForm == 0) x.ItTimeLab += QStringLiteral(",ч");
  x.ItTimeErrLab = FixedText(t.ErrorHours, 5, 2);
}
