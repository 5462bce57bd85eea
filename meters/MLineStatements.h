#pragma once
// The statements of the 'M' line's two classes (QX61ModifM02,
// QX61NormalM02), whose hourly and daily 'M' records carry the integrator
// readings: the error categories a record carries, and the three walks
// over their own stores (the skeletons: meters/StatementWalks.h). As they
// stand the walks are the normal firmware's; the modified firmware's add
// its third channel, second heat, pressures and operating-time counter in
// its statements' file.
// QX613Base runs all three with its own steps.

#include "common/MeterEncodings.h"
#include "meters/StatementWalks.h"
#include "platform/Format.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <type_traits>
#include <vector>

class QX61NormalM02;
class QX61ModifM02;
class QX613Base;

namespace mline {

// An hour's operating time that is no reading: TakeHour takes the error
// statistics' then.
inline constexpr float kNoReading = std::numeric_limits<float>::quiet_NaN();

// ---- The volume form: the 'M' line's statements keep no volumes ----

// In the volume form the texts say so ("----") rather than show zeros or
// what an earlier statement left.
inline void NoVolumes(const QX61base& m, std::initializer_list<QString*> texts) {
  if (!m.ReportVolumeColumns) return;
  for (QString* text : texts) *text = NoValueText;
}
// Those of an hour's, a day's or an "Итого" row.
inline void NoRowVolumes(QX61base& m) {
  ReportTexts& x = m.ReportTextBlock;
  NoVolumes(m, {&x.V1Lab, &x.V2Lab, &x.DVLab, &x.PlusDVLab, &x.MinusDVLab});
}
// Those of the footer and of the hourly statement's "Итого".
inline void NoSumVolumes(QX61base& m) {
  if (!m.ReportVolumeColumns) return;
  ReportTexts& x = m.ReportTextBlock;
  NoVolumes(m, {&x.ItV1Lab, &x.ItV2Lab, &x.ItDVLab, &x.ItPlusDVLab, &x.ItMinusDVLab});
}
// Those of a period's or a day's summary.
inline void NoSummaryVolumes(QX61base& m) {
  ReportTexts& x = m.ReportTextBlock;
  NoVolumes(m, {&x.S1V1Lab, &x.S2V1Lab, &x.DSV1Lab, &x.S1V2Lab, &x.S2V2Lab, &x.DSV2Lab,
                &x.V1minV2Lab});
}

// A day's time by its records less what its hours found beyond their rows
// (HoursBeyondRows, where they tell it): the day operated what its hours
// show.
inline float NetOfRows(const QX61base& m, float hours) {
  const float beyond = m.HoursBeyondRows;
  return std::isnan(beyond) ? hours : std::max(0.0f, hours - beyond);
}

// Whether a day's operating-time counter, reading below the day before's,
// started again rather than rolled over: the roll-over would give the day
// more time than the mains and the work mode left it (`stoppedHours`, what
// its hours found), beyond the minute the counter's reading steps by.
inline bool RestartedPastTheStops(float now, float before, float rolledHours, float stoppedHours) {
  constexpr float kStepHours = 1.0f / 60.0f;
  return now < before && stoppedHours > 0.0f &&
         rolledHours > statement::kDayHours - stoppedHours + kStepHours;
}

// A day's operating `hours` by its counter no more than the mains and the
// work mode left it (`stoppedHours`, what its hours found), beyond the
// minute the counter's reading steps by: a counter that ran up to an hour
// more ran through the hour the clock was set back into, which the day's
// rows cannot show. One further beyond contradicts the log: its own time
// stands.
inline float WithinTheDaysStops(float hours, float stoppedHours) {
  constexpr float kStepHours = 1.0f / 60.0f;
  const float room = std::max(0.0f, statement::kDayHours - stoppedHours);
  const bool setBack = hours > room + kStepHours && hours <= room + 1.0f + kStepHours;
  return stoppedHours > 0.0f && setBack ? room : hours;
}

// Whether a day's operating-time counter, whose readings gave it `worked`
// hours (in order, or read as a roll-over), started again within it: its
// hours operated more than that, beyond the minute its reading steps by.
inline bool FewerHoursThanOperated(float worked, float operatedHours) {
  constexpr float kStepHours = 1.0f / 60.0f;
  return worked >= 0.0f && worked + kStepHours < operatedHours;
}

// Whether a day's operating-time counter reading below the day before's
// would, read as a roll-over, have run longer than any day lives (one set
// back included), beyond the minute the reading steps by: it started again
// within the day, though its hours may have found no restart of it.
inline bool RolledPastAnyDay(const QX61base& m, float counter, float counterBefore) {
  if (!statement::BothRead(counter, counterBefore) || !(counter < counterBefore)) return false;
  bool reset = false;
  const float rolled = m.WorkTimeIncrement(24, reset, counter, counterBefore);
  constexpr float kStepHours = 1.0f / 60.0f;
  return !reset && rolled > statement::kDayHours + 1.0f + kStepHours;
}

// Whether the event log holds a clock correction (code 9) whose time
// `when` accepts.
template <typename When>
bool ClockCorrectionLogged(const QX61base& m, When when) {
  constexpr int kClockCorrection = 9;
  const std::uint32_t count = std::min<std::uint32_t>(m.EventCount.Value(), QX61base::MaxEventRecords);
  for (std::uint32_t k = 0; k < count; ++k) {
    const EventRecord& e = m.EventLog[k];
    if (when(e.DateTime) && BcdToInt(std::uint8_t(e.Code & EventRecord::kCodeMask)) == kClockCorrection)
      return true;
  }
  return false;
}

// Whether the event log holds a clock correction within `day`.
inline bool ClockCorrectedOn(const QX61base& m, platform::TDateTime day) {
  return ClockCorrectionLogged(m, [day](platform::TDateTime t) { return t >= day && t < day + 1.0; });
}

// The hours a day's operating-time counter may have run: one more on a
// day whose log holds a clock correction (the hour set back into, lived
// twice), so that its roll-over then is not read as a restart.
inline int CounterHoursOfDay(const QX61base& m, platform::TDateTime day) {
  return statement::kDayHours + (ClockCorrectedOn(m, day) ? 1 : 0);
}

// Whether the event log holds a clock correction stamped `at`.
inline bool ClockCorrectedAt(const QX61base& m, platform::TDateTime at) {
  constexpr double kHalfSecond = 0.5 / 86400.0;
  return ClockCorrectionLogged(m, [at](platform::TDateTime t) { return std::fabs(t - at) < kHalfSecond; });
}

// The same of a day's two daily records, the day's stops as its hours
// found them (DayStoppedHours). Where `clockStep`, a day whose log holds a
// clock correction may have lived the hour the clock was set back into
// twice: a roll-over up to that hour beyond the stops is none.
template <class Record>
bool CounterRestartedPastTheStops(const QX61base& m, const Record* before, const Record* after,
                                  bool clockStep = false) {
  if (!before || !after || !statement::BothRead(after->DayCounter(), before->DayCounter())) return false;
  bool reset = false;
  const float worked = m.WorkTimeIncrement(24, reset, after->DayCounter(), before->DayCounter());
  const float stopped =
      clockStep && ClockCorrectedOn(m, std::floor(after->DateTime)) ? m.DayStoppedHours - 1.0f : m.DayStoppedHours;
  return !reset && RestartedPastTheStops(after->DayCounter(), before->DayCounter(), worked, stopped);
}

// Whether the day's hours found `counter` started again. The normal
// firmware's hours keep no operating-time counter: where they found the
// heat and every pipe started again, the counter started with them; one
// integrator may start again alone, the counter running on.
template <class Record>
bool HoursRestarted(const QX61base& m, QX61base::Counter counter) {
  using C = QX61base::Counter;
  if constexpr (std::is_same_v<Record, NormalM02ExtRecord>)
    if (counter == C::WorkTime) {
      const auto found = [&m](C c) { return m.DayHourResets.test(std::size_t(c)); };
      return found(C::WorkTime) ||
             (found(C::Heat) && found(C::Pipe1) && (!m.HasSecondPipe() || found(C::Pipe2)));
    }
  return m.DayHourResets.test(std::size_t(counter));
}

// How many of the pipes' masses and the heat read their restart between
// two records `hours` apart: the meter restarts its integrators together,
// so more than one tells a restart of them all, the third channel's too.
template <class Record>
int ReadingsTellingRestarts(const QX61base& m, const Record& later, const Record& earlier, int hours) {
  const auto told = [&](float (QX61base::*increment)(int, bool&, float, float) const, float now, float before) {
    bool reset = false;
    if (statement::BothRead(now, before)) (m.*increment)(hours, reset, now, before);
    return reset ? 1 : 0;
  };
  return told(&QX61base::VolumeIncrement, later.Pipe1, earlier.Pipe1) +
         told(&QX61base::VolumeIncrement, later.Pipe2, earlier.Pipe2) +
         told(&QX61base::HeatIncrementGcal, later.Heat, earlier.Heat);
}

// Whether the third channel's reading fell between two records `hours`
// apart where more than one of the pipes' masses and the heat read their
// restart: it restarted with them, though its fall may pass for a
// roll-over.
template <class Record>
bool ThirdPipeFellWithTheOthers(const QX61base& m, const Record* earlier, const Record* later, int hours) {
  return earlier && later && statement::BothRead(later->M3, earlier->M3) && later->M3 < earlier->M3 &&
         ReadingsTellingRestarts(m, *later, *earlier, hours) > 1;
}

// The error categories of one hourly record: 1 flow below Qmin, 2 above
// Qmax, 3 dT below dTmin, 4 the part of the hour neither operating nor
// explained by those. `Real` is the type the remainder is computed in and
// `Limit` the type of the 0.001 it is held against: the classes differ
// there, which decides a remainder near 0.001.
template <class Real, class Limit = double, class Record>
QString ErrorCategories(const Record& r) {
  const Real rest = Real(1) - Real(r.HourWork()) - Real(r.TmaxHours) - Real(r.TminHours) -
                    Real(r.TdtHours);
  const bool kinds[] = {r.TminHours > 0.0f, r.TmaxHours > 0.0f, r.TdtHours > 0.0f,
                        rest > Limit(0.001)};
  QString text;
  for (int k = 0; k < 4; ++k) {
    if (!kinds[k]) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QLatin1Char(char('1' + k));
  }
  return text;
}

// A record's hours of the three flow errors, each checked (an hour's
// against its hour, a day's against its day): one out of range is no
// reading, 0, and the check's message says so.
template <class Record>
void CheckErrorHours(QX61base& m, Record& r, bool daily, platform::TDateTime when) {
  bool ok = false;
  m.CheckErrorHours(r.TmaxHours, ok, ParamTmaxHours, StageFillTable, when, daily);
  m.CheckErrorHours(r.TminHours, ok, ParamTminHours, StageFillTable, when, daily);
  m.CheckErrorHours(r.TdtHours, ok, ParamTdtHours, StageFillTable, when, daily);
}

// An hour's (a day's) flow-error hours that come to more than the hour (the
// day) overlap: the time two of them share counts once, each cut in
// proportion. The `span` they share is what the mains and the work mode
// left of it: the meter keeps no flow-error time without them.
template <class Record>
void OnceWithin(Record& r, float span) {
  const float flows = r.TmaxHours + r.TminHours + r.TdtHours;
  if (!(flows > span)) return;
  for (float* hours : {&r.TmaxHours, &r.TminHours, &r.TdtHours}) *hours *= span / flows;
}
// A day record's flow-error kinds each count their own time: where the
// day's log has two of them overlap, the record counts that time twice.
// Its `flows` come to no more than the record less that overlap, the log's
// own time of them, or what the day's hours `counted`, whichever is most.
inline float OnceAsLogged(const QX61base& m, float flows, float counted) {
  if (!(m.DayLoggedFlowOverlap > 0.0f)) return flows;
  return std::min(flows, std::max({flows - m.DayLoggedFlowOverlap, m.DayLoggedFlowHours, counted}));
}
template <class Record>
void OnceAsLogged(const QX61base& m, Record& r, float counted) {
  OnceWithin(r, OnceAsLogged(m, r.TmaxHours + r.TminHours + r.TdtHours, counted));
}
// That span of the statement day: its hours within the archive less those
// its hourly statistics found the mains or the work mode took.
inline float FlowSpanOfDay(const QX61Normal& m, platform::TDateTime date) {
  return std::max(0.0f, m.DayHoursWithin(date) - m.DayStoppedHours);
}

// A day's operating `hours` by its records, held to that span: the meter
// counted nothing while the mains or the work mode took it, so a counter
// beyond it (by more than the minute its reading steps by) ran an hour the
// clock was set back into.
// The 'M' line's own classes hold to it; QX-61/3's day row takes its time
// otherwise (its hours are held beside it there).
template <class Meter>
float WithinTheStops(const QX61Normal& m, platform::TDateTime date, float hours) {
  if constexpr (!std::is_same_v<Meter, QX61NormalM02> && !std::is_same_v<Meter, QX61ModifM02>) {
    return hours;
  } else {
    const float span = FlowSpanOfDay(m, date);
    return hours > span + 1.0f / 60.0f ? span : hours;
  }
}

// The heat counters of an hour and of a day.
inline constexpr statement::Integrator kHourHeat{
    &QX61base::CheckHeat, ParamHeat, &QX61base::HeatIncrementGcal,
    &QX61base::ReportHourHeatReset, "Согласно часовой статистике за ",
    " в течении часа накоплено отрицательное количество теплоты: (", " гкал)"};
inline constexpr statement::Integrator kDayHeat{
    &QX61base::CheckHeat, ParamHeat, &QX61base::HeatIncrementGcal, &QX61base::ReportDayHeatReset,
    "Согласно суточной статистике за ",
    " в течении суток накоплено отрицательное количество теплоты: (", " гкал)", true};
inline constexpr statement::Integrator kDayHeat2{
    &QX61base::CheckHeat, ParamHeat2, &QX61base::HeatIncrementGcal, &QX61base::ReportDayHeat2Reset,
    "Согласно суточной статистике за ",
    " в течении суток накоплено отрицательное количество теплоты Eхвс (Еподп): (", " гкал)", true};

// A day's sum of M1-weighted temperatures (in `Sum`) and its weight, which
// the hours of a rejected temperature leave; beside them the plain sum of
// the hours that passed.
template <class Sum>
struct WeightedSum {
  Sum sum = 0;
  float weight = 0.0f;
  Sum plain = 0;
  int hours = 0;
  void Add(bool valid, float m1, float t) {
    if (!valid) return;
    sum += Sum(m1) * t;
    weight += m1;
    plain += t;
    ++hours;
  }
  // Weighted where mass flowed; else the plain mean of the hours that
  // passed (a mean over no weight is no mean).
  float Mean() const {
    if (weight > 0.0f) return float(sum / Sum(weight));
    return hours > 0 ? float(plain / Sum(hours)) : 0.0f;
  }
};

// The hourly statistics over a class's own 'M' store: records stamped with
// the start of their hour, the error categories and operating time from
// the record, the flow-error hours the record's own. As it stands, the
// normal firmware's; a class whose hours differ overrides the steps of
// TakeHour (the row's values from `current` and `previous`, stamped
// `previousStamp`).
template <class Meter>
class HourRowsWalk : public statement::HourWalk {
public:
  explicit HourRowsWalk(Meter& meter)
      : HourWalk(meter, Stamping::HourStart, statement::kNormalFlowCodes), q(meter) {}

protected:
  using Record = typename decltype(Meter::HourMRecords)::value_type;
  // The normal firmware reports a negative hour's heat before its
  // counter's reset, and answers for its missing hours silently.
  static constexpr bool kNormalFirmware = std::is_same_v<Record, NormalM02ExtRecord>;
  static constexpr bool kOwnLine = std::is_same_v<Meter, QX61NormalM02> || std::is_same_v<Meter, QX61ModifM02>;

  // The pipes' masses and their deviation, into the row and the day.
  virtual void TakeMasses(HOURINFO& row) {
    row.M1 = FirstMass(statement::kHourMass1, current->Pipe1, previous->Pipe1, row);
    m.DayRow.M1 += row.M1;
    TakeSecondMass(row);
    m.DayRow.M2 += row.M2;
    AddDeviation(row);
  }
  // The day's temperature sums, weighted by M1; an hour whose temperature
  // was rejected (or gives none) takes no part in its mean.
  virtual void AddTemperatures(HOURINFO& row) {
    bool altValid = false;
    const float alt = ComputedReturn(row, altValid);
    t1Sum_.Add(row.T1Valid, row.M1, row.T1);
    t2Sum_.Add(row.T2Valid, row.M1, row.T2);
    altSum_.Add(altValid, row.M1, alt);
  }
  // The hour's operating time and error hours are the record's own.
  virtual void TakeReadings(HOURINFO& row) {
    q.ErrorCodesText(row.ErrorCodes, *current);
    TakeTemperatures(row, current->T1, current->T2);
    TakeOwnHours(row);
  }
  virtual void TakeSecondMass(HOURINFO& row) {
    if (m.HasSecondPipe()) row.M2 = SecondMass(row);
  }
  // A reading gone back leaves the hour, and its day, without an M2.
  float SecondMass(HOURINFO& row) {
    return SecondMass(statement::kHourMass2, current->Pipe2, previous->Pipe2, row);
  }
  float SecondMass(const statement::Integrator& kind, float now, float earlier, HOURINFO& row,
                   bool countsConsumption = true) {
    return PipeMass(kind, now, earlier, row.M2Valid, row.M2WentBack, m.DayRow.M2WentBack,
                    countsConsumption);
  }
  // A mass reading below the one before near the limit passes for a
  // roll-over; one of more than the pipe's maximum flow adds in the hours
  // between is none: a reading above what those hours add since 0 went
  // back (a little below the one before, say), a lower one started again.
  void NoRollOverPastTheCeiling(statement::Increment& d, float now, float earlier) const {
    const float most = float(SpannedHours()) * m.QmaxPerHour;
    if (!d.Taken() || d.reset || !(now < earlier) || !(d.value > most)) return;
    d.reset = !(now > most);
    d.value = d.reset ? now : now - earlier;
  }
  // A pipe's mass reading alone below the one before, the heat's and the
  // other pipe's counting on from theirs, by no more than the pipe flows in
  // the hours between, went back (a return flow below 0, say), though it
  // reads no more than the hours add since 0: its hour, and its day, have
  // no such mass. One that fell further started again alone.
  bool WentBackAlone(int paramCode) const {
    if constexpr (!kNormalFirmware) return false;
    const auto countsOn = [](float now, float earlier) {
      return statement::BothRead(now, earlier) && !(now < earlier);
    };
    const bool first = paramCode == ParamM1;
    if (!first && paramCode != ParamM2) return false;
    const float now = first ? current->Pipe1 : current->Pipe2;
    const float earlier = first ? previous->Pipe1 : previous->Pipe2;
    if (!statement::BothRead(now, earlier) || !(now < earlier)) return false;
    if (earlier - now > float(SpannedHours()) * m.QmaxPerHour) return false;
    const bool otherOn = first ? !m.HasSecondPipe() || countsOn(current->Pipe2, previous->Pipe2)
                               : countsOn(current->Pipe1, previous->Pipe1);
    return otherOn && countsOn(current->Heat, previous->Heat);
  }
  // The same of M1: without it the hour has no balance either.
  float FirstMass(const statement::Integrator& kind, float now, float earlier, HOURINFO& row) {
    const float mass = PipeMass(kind, now, earlier, row.M1Valid, row.M1WentBack, m.DayRow.M1WentBack);
    firstMassRestarted_ = lastMassRestarted_;
    return mass;
  }
  // A pipe's mass of the hour: known (`valid`) only where both readings
  // passed their checks and did not go back; one gone back is reported.
  float PipeMass(const statement::Integrator& kind, float now, float earlier, bool& valid,
                 bool& wentBack, bool& dayWentBack, bool countsConsumption = true) {
    statement::Increment d =
        statement::ReadIncrement(m, kind, SpannedHours(), now, earlier, t.record, previousStamp);
    if constexpr (kOwnLine) NoRollOverPastTheCeiling(d, now, earlier);
    RestartedTogether(d, now, earlier);
    if (d.Taken() && d.reset && WentBackAlone(kind.paramCode)) {
      d.reset = false;
      d.value = now - earlier;
    }
    NoteRestart(d);
    lastMassRestarted_ = d.Taken() && d.reset;
    if (countsConsumption) NoteConsumption(d, true);
    wentBack = d.Taken() && d.value < 0.0f;
    valid = d.Taken() && !wentBack;
    dayWentBack = dayWentBack || wentBack;
    return statement::ReportedIncrement(m, kind, d, t.record);
  }
  // The third channel's mass of the hour, unchecked: its own roll-over
  // limit tells a roll-over from a reset (not reported by the hour). A
  // reading that is no number leaves the hour without an M3; one gone back
  // (reported) the hour and its day, as an M2 gone back does.
  float ThirdMass(HOURINFO& row) {
    row.M3Unknown = true;
    if (!statement::BothRead(current->M3, previous->M3)) return 0.0f;
    bool reset = false;
    float d = m.Volume3Increment(SpannedHours(), reset, current->M3, previous->M3);
    // The 'M' line and the QX-61/3 restart their integrators together: a
    // third channel's reading in an hour whose other readings tell a
    // restart restarted with them, though below the one before it would
    // pass for a roll-over. So too, where the operating-time counter
    // started again with them, one above a reading just past the channel's
    // limit that is no more than the hour counts from 0: not the readings'
    // difference. One integrator restarting alone, the counter reading on,
    // leaves the channel counting on (its roll-over a roll-over). Across a
    // gap, where the pipes' masses or the heat read their restart in it, a
    // reading below the one before restarted with them.
    const int told = ReadingsTellingRestarts(m, *current, *previous, SpannedHours());
    const bool withinTheHour =
        !spansGap && restartedTogether_ && (counterRestarted_ || told > 1) &&
        (current->M3 < previous->M3 || (counterRestarted_ && Mass3SinceZeroWithinTheHour()));
    const bool withinTheGap = spansGap && told > 1 && current->M3 < previous->M3;
    if ((kOwnLine || CounterRestartsIntegrators()) && (withinTheHour || withinTheGap) && !reset && !(d < 0.0f)) {
      reset = true;
      d = current->M3;
    }
    if (restartHidden_ && !reset && !(d < 0.0f)) {
      reset = true;
      d = current->M3;
    }
    // Unreported, as the hour takes it: the day's and the period's readings,
    // which a day's allowance may read as a roll-over, know it by this.
    if (reset) m.PeriodResets.set(std::size_t(QX61base::Counter::Pipe3));
    if (d < 0.0f) {
      statement::ReportNotCounted(m, statement::HourMass3(m), d, current->M3, previous->M3, SpannedHours(),
                                  t.record);
      m.DayRow.M3Unknown = true;
      return 0.0f;
    }
    row.M3Unknown = false;
    return d;
  }
  // Whether the third channel's reading is no more than its maximum flow
  // counts from 0 in the hours since the record before (a channel without
  // one tells nothing so).
  bool Mass3SinceZeroWithinTheHour() const {
    bool fromZero = false;
    return m.Qmax3 > 0.0f && !(m.Volume3Increment(SpannedHours(), fromZero, current->M3, 0.0f) < 0.0f);
  }
  // The event log answers only for an hour that counted heat without
  // operating: its categories and flow errors. The hour's time stays its
  // record's own, as the day's counter takes it.
  virtual void TakeOwnCounters(HOURINFO& row) {
    if (!(row.Heat > 0.0f && current->HourWork() == 0.0f)) return;
    // The event log's totals are those the day's walk just built for this
    // hour, as a fresh walk from the log's start would build them.
    float logged = 0.0f;
    m.GetErrorCategoriesText(row.ErrorCodes, logged);
    const float tmax = m.ErrorTotalByCode(11), tmin = m.ErrorTotalByCode(12), tdt = m.ErrorTotalByCode(16);
    m.TmaxHours += tmax / statement::kHourSeconds;
    m.TminHours += tmin / statement::kHourSeconds;
    m.TdtHours += tdt / statement::kHourSeconds;
    // Where the log holds the hour's flow errors, its record's are the
    // same time: counted once.
    flowsLogged_ = tmax + tmin + tdt > 0.0f;
  }
  void ReportMissingHour(const QString& note) override {
    if (!kNormalFirmware) HourWalk::ReportMissingHour(note);
  }

  void BeginDay() override {
    HourWalk::BeginDay();
    // The period's resets aside: the day's own are kept (FinishDay).
    periodResets_ = m.PeriodResets;
    m.PeriodResets.reset();
    m.ConsumptionHourCount = 0;
    m.DayHoursCoverTheRun = m.DayHoldsArchiveStart = m.DayHourHeatWentBack = false;
    readAll_ = true;
    massWentBack_ = false;
    lastReadHour_ = -1;
    hourStopped_.fill(0.0f);
    m.DayStoppedHours = m.DayLoggedFlowHours = m.DayLoggedFlowOverlap = 0.0f;
    platform::TDateTime last = 0.0;
    m.StatementDayIsLastDay = LastRecordStamp(last) && std::trunc(last) == std::trunc(date);
    restartStamp_ = kNormalFirmware ? RestartTheDayCounterTells() : -1.0;
    hiddenRestartStamp_ = kNormalFirmware && restartStamp_ < 0.0 ? RestartTheHoursTell() : -1.0;
    // The log is read for the day's clock corrections once, not at each hour.
    const platform::TDateTime from = date - 2.0 / 24.0, to = date + 1.0 + 2.0 / 24.0;
    clockStepNear_ = ClockCorrectionLogged(m, [from, to](platform::TDateTime at) { return at >= from && at < to; });
  }
  // The normal firmware's hours keep their own time: a day each of whose
  // hours has its record and time, whose counter gained less than they
  // operated (a roll-over read in, beyond the minute its reading steps
  // by), started again within it where no reading shows, the integrators
  // with it. (A day with missing hours learns it as their time is taken,
  // DayTimeOfRecords.)
  bool DayCounterShortOfItsHours() const {
    for (const MissingHour& missing : missing_)
      if (missing.within) return false;
    int index = 0;
    const auto* before = q.FindDailyExtRecord(index, date - 1.0);
    const auto* today = q.FindDailyExtRecord(index, date);
    if (!before || !today || !statement::BothRead(today->DayCounter(), before->DayCounter())) return false;
    bool reset = false;
    const float worked = m.WorkTimeIncrement(24, reset, today->DayCounter(), before->DayCounter());
    // The runs of an hour the clock lived twice beyond its row ran the
    // counter too: it gained them besides.
    return !reset && FewerHoursThanOperated(worked - setBack_, m.DayRow.OperatingHours);
  }
  // The normal firmware's hours keep no counter: a day whose counter,
  // read as a roll-over, ran longer than any day started again within it,
  // its integrators with it. The one hour of the day whose readings fell
  // is that restart, though near their limits they would pass for a
  // roll-over; with none or several, no hour tells which (-1).
  platform::TDateTime RestartTheDayCounterTells() const {
    int index = 0;
    const auto* before = q.FindDailyExtRecord(index, date - 1.0);
    const auto* today = q.FindDailyExtRecord(index, date);
    if (!before || !today || !RolledPastAnyDay(m, today->DayCounter(), before->DayCounter())) return -1.0;
    const auto fell = [](float now, float earlier) { return statement::BothRead(now, earlier) && now < earlier; };
    const std::uint32_t count = m.HourCount.Value();
    platform::TDateTime stamp = -1.0;
    int fallen = 0;
    for (std::uint32_t k = 1; k < count; ++k) {
      const Record& r = q.HourMRecords[k];
      const Record& p = q.HourMRecords[k - 1];
      if (std::floor(r.DateTime) != date) continue;
      if (fell(r.Heat, p.Heat) || fell(r.Pipe1, p.Pipe1) || (m.HasSecondPipe() && fell(r.Pipe2, p.Pipe2))) {
        ++fallen;
        stamp = r.DateTime;
      }
    }
    return fallen == 1 ? stamp : -1.0;
  }
  // A day whose counter gained less than its hours with records operated
  // started again where no reading shows (DayCounterShortOfItsHours); its
  // reading at the day's end is its time since then. Where the hours' own
  // times, summed back from the day's last without a gap, come to that
  // reading at an hour's start, that hour's readings count from 0 at its
  // start: it is the restart. Elsewhere no hour tells which (-1).
  platform::TDateTime RestartTheHoursTell() const {
    int index = 0;
    const auto* before = q.FindDailyExtRecord(index, date - 1.0);
    const auto* today = q.FindDailyExtRecord(index, date);
    if (!before || !today || !statement::BothRead(today->DayCounter(), before->DayCounter())) return -1.0;
    constexpr double kHalfSecond = 0.5 / 86400.0;
    std::vector<const Record*> hours;
    const std::uint32_t count = m.HourCount.Value();
    for (std::uint32_t k = 0; k < count; ++k) {
      const Record& r = q.HourMRecords[k];
      if (r.DateTime > date - kHalfSecond && r.DateTime < date + 1.0 - kHalfSecond) hours.push_back(&r);
    }
    float operated = 0.0f;
    for (std::size_t i = 0; i < hours.size(); ++i) {
      const float own = hours[i]->Time32;
      // In order; a clock set back stamps one hour twice.
      if (std::isnan(own) || own < 0.0f || (i > 0 && hours[i]->DateTime < hours[i - 1]->DateTime - kHalfSecond))
        return -1.0;
      operated += own;
    }
    // Hours without their record (the mains off, say) only add to what the
    // day operated.
    bool reset = false;
    const float worked = m.WorkTimeIncrement(24, reset, today->DayCounter(), before->DayCounter());
    if (reset || !FewerHoursThanOperated(worked, operated)) return -1.0;
    constexpr float kStepHours = 1.0f / 60.0f;
    const float since = today->DayCounter();
    float back = 0.0f;
    platform::TDateTime stamp = date + 23.0 / 24.0;  // of the day's last hour
    const Record* later = nullptr;
    for (auto it = hours.rbegin(); it != hours.rend(); later = *it, ++it) {
      const bool twice = later && std::fabs((*it)->DateTime - later->DateTime) <= kHalfSecond;
      if (later && !twice) stamp -= 1.0 / 24.0;
      if (std::fabs((*it)->DateTime - stamp) > kHalfSecond) return -1.0;  // a gap within the time since
      back += (*it)->Time32;
      if (std::fabs(back - since) <= kStepHours) return CountedFromZero(**it) ? (*it)->DateTime : -1.0;
      if (back > since + kStepHours) return -1.0;
    }
    return -1.0;
  }
  // Whether the record's heat and masses are what one hour counts from 0:
  // readings beyond that ran on, whatever the counter says.
  bool CountedFromZero(const Record& r) const {
    const auto within = [&](float (QX61base::*increment)(int, bool&, float, float) const, float now) {
      bool reset = false;
      return statement::BothRead(now, 0.0f) && !((m.*increment)(1, reset, now, 0.0f) < 0.0f);
    };
    return within(&QX61base::VolumeIncrement, r.Pipe1) && within(&QX61base::HeatIncrementGcal, r.Heat) &&
           (!m.HasSecondPipe() || within(&QX61base::VolumeIncrement, r.Pipe2));
  }
  bool LastRecordStamp(platform::TDateTime& stamp) const override {
    const std::uint32_t count = m.HourCount.Value();
    stamp = count > 0 ? q.HourMRecords[count - 1].DateTime : 0.0;
    return count > 0;
  }
  platform::TDateTime RecordStamp(std::uint32_t k) const override {
    return q.HourMRecords[k].DateTime;
  }
  // An hour the clock lived twice shows the first of its records: its
  // stops and flow errors are that run's, the log's events before the
  // clock's correction.
  void HourErrors() override {
    firstRun_ = KeepsFirstOfTwoRecords();
    if (firstRun_)
      m.BuildFirstRunErrorPeriods(eventIndex, t.errors);
    else
      HourWalk::HourErrors();
    m.TerrHours += m.ErrorTotalByCode(1) / statement::kHourSeconds;
  }
  bool firstRun_ = false;  // the hour's row is the first of two runs
  // Two or more records carry the hour's stamp: the clock set back at its
  // end lived it twice.
  bool KeepsFirstOfTwoRecords() {
    const Record* const first = q.TakenHours.InStore(FindRecord(repeatIndex_, t.record));
    const Record* const end = q.HourMRecords.data() + m.HourCount.Value();
    return first && first + 1 < end && first[1].DateTime == first->DateTime;
  }
  // The record's categories and time stand, not the error statistics'.
  void ErrorTime(HOURINFO& row) override { row.Clear(); }
  // The store's record a taken one stands for (the record before may be a
  // daily one, across a gap), to walk its neighbours from.
  const Record* InStore(const Record* record) const { return q.TakenDays.InStore(q.TakenHours.InStore(record)); }
  // The hourly record stamped exactly `stamp`, from `index` on.
  virtual const Record* FindRecord(int& index, platform::TDateTime stamp) {
    return q.FindHourExtRecord(index, stamp);
  }
  // Without the record stamped an hour earlier, the latest earlier one:
  // the increments span the gap (`spansGap`).
  bool FindHour() override {
    hourStopped_[std::size_t(hour)] = StoppedSeconds();
    previous = FindRecord(index_, t.previous);
    current = FindRecord(index_, t.record);
    previousStamp = t.previous;
    spansGap = false;
    if (current && !previous) {
      previous = q.TakenHours.Before(q, m.HourCount.Value(), current);
      spansGap = previous != nullptr;
      if (spansGap) previousStamp = previous->DateTime;
      m.DayHoldsArchiveStart = m.DayHoldsArchiveStart || !spansGap;
    }
    if (current) RepeatedHoursTime();
    return current != nullptr;
  }
  // The records stamped as the hour's after its own (its clock set back
  // into it): the row is one hour, the next row's increments span them.
  // An hour's own time counts them nowhere: theirs is time the day's
  // records give beyond the rows (a counter's next row finds it beyond its
  // hour by itself, where that hour has its record).
  void RepeatedHoursTime() {
    const Record* const end = q.HourMRecords.data() + m.HourCount.Value();
    const Record* const at = q.TakenHours.InStore(current);
    if (at + 1 < end && at[1].DateTime == at->DateTime) repeatedHour_ = hour;
    if constexpr (!kNormalFirmware) {
      UncountedSecondRuns(end);
      return;
    }
    for (const Record* r = at + 1; r < end && r->DateTime == at->DateTime; ++r) {
      const float own = r->HourWork();
      if (own >= 0.0f && own <= 1.0f) {
        beyond_ += own;
        setBack_ += own;
      }
    }
  }
  // A counter's hour after the records stamped as the hour's after its
  // own, where that hour has no record (or no counter reading): the row
  // after the gap counts from the last of them, so no row counts what the
  // counter ran between them, the hour's later runs. That is time beyond
  // the rows; where the counter gives none (no number, gone back, over the
  // hour), the record's own time of its run.
  void UncountedSecondRuns(const Record* end) {
    const Record* const at = q.TakenHours.InStore(current);
    const Record* last = at;
    while (last + 1 < end && last[1].DateTime == at->DateTime) ++last;
    if (last == at) return;
    if (last + 1 < end && std::lround((last[1].DateTime - current->DateTime) * 24.0) == 1 &&
        statement::BothRead(last[1].HourCounter(), last->HourCounter()))
      return;
    constexpr float kMinuteHours = 1.0f / 60.0f;
    for (const Record* r = at + 1; r <= last; ++r) {
      float ran = r->HourCounter() - r[-1].HourCounter();
      if (!statement::BothRead(r->HourCounter(), r[-1].HourCounter()) || ran < 0.0f || ran > 1.0f + kMinuteHours) {
        ran = r->HourWork();
        if (!(ran >= 0.0f && ran <= 1.0f)) continue;
      }
      ran = std::min(ran, 1.0f);
      beyond_ += ran;
      setBack_ += ran;
    }
  }
  // The record's readings, its flow-error hours as their checks leave
  // them; with the record before, the masses, the heat, the class's own
  // counters; then the day's temperature sums (an hour without masses
  // weighs nothing, but stands in the plain mean where no mass flowed).
  void TakeHour(HOURINFO& row) override {
    const bool flowsRead = !std::isnan(current->TmaxHours) && !std::isnan(current->TminHours) &&
                           !std::isnan(current->TdtHours);
    checked_ = *current;
    CheckErrorHours(m, checked_, false, t.record);
    OnceWithin(checked_, 1.0f - StoppedSeconds() / statement::kHourSeconds);
    current = &checked_;
    counterTime_ = counterRead_ = integratorRestarted_ = flowsLogged_ = restartedTogether_ = restartHidden_ = false;
    ownHours_ = false;
    counterRestarted_ = lastMassRestarted_ = firstMassRestarted_ = false;
    overHour_ = 0.0f;
    // No third-pipe mass until ThirdMass takes one: an hour without the
    // record before has none, as it has no M1.
    row.M3Unknown = m.HasChannel3;
    TakeReadings(row);
    consumptionTaken_ = previous && !spansGap;
    consumptionRead_ = previous != nullptr;
    if (previous) {
      // A gap from an earlier day: the consumption is taken from the day's
      // start, which the day before's daily record reads, so that no day's
      // consumption is counted on a later day's page; the hour's time
      // stays that of the gap.
      const Record* const gapStart = previous;
      const platform::TDateTime gapStamp = previousStamp;
      // The 'M' line's own modified firmware restarts its integrators with
      // its counter: a counter below the one before across a gap, by more
      // than the gap's hours could roll over, restarted them too, though
      // near their limits their readings pass for a roll-over.
      const bool counterRestartedInGap = kOwnLine && !kNormalFirmware && spansGap && CounterRestarted();
      TakeFromDayStart();
      if (spansGap && !StoodBeforeTheDay()) consumptionRead_ = false;
      // A class whose readings tell it before (TakeReadings) keeps its own.
      restartedTogether_ = restartedTogether_ || ((kNormalFirmware || kOwnLine) && AnyReadingRestarted()) ||
                           (CounterRestartsIntegrators() && CounterRestarted()) ||
                           (kNormalFirmware && !spansGap && restartStamp_ >= 0.0 && current->DateTime == restartStamp_) ||
                           counterRestartedInGap;
      // Its readings count from 0 at the hour's start, above the ones
      // before or not.
      if (kNormalFirmware && !spansGap && hiddenRestartStamp_ >= 0.0 && current->DateTime == hiddenRestartStamp_)
        restartHidden_ = restartedTogether_ = true;
      TakeMasses(row);
      row.Heat = Consumption(kHourHeat, current->Heat, previous->Heat, row.HeatValid, kNormalFirmware,
                             HeatSinceTheRestart(row));
      m.DayRow.Heat += row.Heat;
      TakeOwnCounters(row);
      previous = gapStart;
      previousStamp = gapStamp;
    }
    readAll_ = readAll_ && consumptionRead_;
    lastReadHour_ = hour;
    // An hour whose integrators restarted, or that counted heat while its
    // counter's difference says it did not operate: the counter may have
    // restarted with them at readings its difference does not tell (two
    // restarts in a row read alike); the record's own time of the hour
    // stands.
    const bool stood = !(row.ErrorSeconds < statement::kHourSeconds);
    if (counterTime_ && (integratorRestarted_ || (stood && row.Heat > 0.0f))) TakeOwnHours(row);
    AddTemperatures(row);
    if (consumptionTaken_) ++m.ConsumptionHourCount;
    CountHour(row);
    const float flowSeconds =
        (current->TmaxHours + current->TminHours + current->TdtHours) * statement::kHourSeconds;
    // An operating time that is no reading: the hour's time is a missing
    // hour's, what the meter's other records give (TakeMissingHours).
    if (std::isnan(row.ErrorSeconds)) {
      NoteMissingTime(false, flowsRead ? current : nullptr);
      // On QX-61/3 the record's flow errors that overlap count once within
      // the time the log leaves the hour not operating, as an hour with its
      // time counts them (the log's minute operated is no flow error).
      float scale = 1.0f;
      if (CounterRestartsIntegrators()) {
        const MissingHour& missing = missing_[std::size_t(hour)];
        const float room = std::max(0.0f, missing.loggedSeconds - missing.stoppedSeconds);
        if (flowSeconds > room + kFlowOverlapSlack) scale = room / flowSeconds;
      }
      AddHourFlows(scale);
      return;
    }
    const float readIdle = row.ErrorSeconds;
    row.ErrorSeconds =
        statement::RoomForFlowErrors(row.ErrorSeconds, flowSeconds, StoppedSeconds(), FlowErrorSlack(flowSeconds));
    // A counter beyond its hour ran through the hour the clock was set back
    // into: the row is one hour of the two, which operates no more than the
    // mains and the work mode left it (the day's row holds it so too); the
    // rest is time beyond the rows. So on QX-61/3, and so too the hour
    // after one stamped twice, whose counter's difference spans that hour's
    // second run as well, where the log's clock correction is stamped at the
    // start of the hour stamped twice: the clock went back at that hour's
    // end, so the hour after lived once, and the log dates the second run's
    // stops within the hour before. A counter that started again (at the
    // clock's step, say) reads what it ran since, the second run's part
    // too: the cut holds it as well. On QX-61/3 so too where the second
    // run left no record (the mains off at its end): the row before is the
    // first run's, and the counter's difference spans the second all the
    // same.
    float setBackCut = 0.0f;
    const bool secondRunUnrecorded = CounterRestartsIntegrators() && counterRead_ && repeatedHour_ < 0 &&
                                     !spansGap && ClockCorrectedAt(m, t.previous);
    const bool twoRuns = (counterRead_ && repeatedHour_ >= 0 && hour == repeatedHour_ + 1 &&
                          ClockCorrectedAt(m, t.previous)) ||
                         ((kOwnLine || CounterRestartsIntegrators()) && overHour_ > 0.0f) || secondRunUnrecorded;
    if (twoRuns && row.ErrorSeconds < StoppedSeconds()) {
      setBackCut = (StoppedSeconds() - row.ErrorSeconds) / statement::kHourSeconds;
      row.ErrorSeconds = StoppedSeconds();
      // The record names none of the stop: the log's categories say why.
      if (row.ErrorCodes.isEmpty()) {
        float logged = 0.0f;
        m.GetErrorCategoriesText(row.ErrorCodes, logged);
      }
    }
    // On QX-61/3 the record's flow errors of that run keep no stop's time
    // either: the run operates no more than the stops and they leave it,
    // though the counter's difference (both runs) would give it the rest.
    if (twoRuns && CounterRestartsIntegrators()) {
      const float idle = std::min(statement::kHourSeconds, StoppedSeconds() + flowSeconds);
      if (row.ErrorSeconds + FlowErrorSlack(flowSeconds) < idle) {
        setBackCut += (idle - row.ErrorSeconds) / statement::kHourSeconds;
        row.ErrorSeconds = idle;
      }
    }
    // What the reading gave beyond the row: the part of the hour it left
    // to flow errors, and a counter's time beyond the hour.
    if (!spansGap) {
      beyond_ += overHour_ + (row.ErrorSeconds - readIdle) / statement::kHourSeconds;
      setBack_ += overHour_ + setBackCut;
      ++readHours_;
    }
    // The flow errors of an hour that operated the rest of it overlap where
    // they come to more than its time not operating (by more than the
    // counter's float reading steps by, up to half a minute near its
    // limit): counted once, each cut in proportion.
    // On the 'M' line's own classes they share the hour's time not
    // operating with the mains' and the work mode's stops, which keep no
    // flow-error time: the flow errors come to no more than the rest.
    // So on QX-61/3 where the row's time not operating holds the stops, but
    // not in an hour lived twice, whose stops may be the other run's.
    constexpr float kCounterStep = kFlowOverlapSlack;
    float room = row.ErrorSeconds;
    if constexpr (kOwnLine) room = std::max(0.0f, row.ErrorSeconds - StoppedSeconds());
    if (CounterRestartsIntegrators() && !HourLivedTwice() && StoppedSeconds() <= row.ErrorSeconds)
      room = row.ErrorSeconds - StoppedSeconds();
    AddHourFlows(flowSeconds > room + kCounterStep ? room / flowSeconds : 1.0f);
    m.DayRow.OperatingHours += 1.0f - row.ErrorSeconds / statement::kHourSeconds;
    m.DayRow.ErrorHours += row.ErrorSeconds / statement::kHourSeconds;
  }
  // The seconds an hour's time may pass what its flow errors leave it and
  // still stand: the minute two kinds of flow error may share, no more than
  // the smaller kinds come to, and a counter's difference the float step of
  // its readings. One kind alone shares no time: a counter's hour passing
  // what it leaves by more than that step ran on through it. The 'M' line's own
  // classes and QX-61/3; the 'M' line's other classes keep the minute.
  // The normal firmware's own time of its hour is no counter's difference:
  // beside it, a second of float rounding in the counter's step's stead (a
  // flow error of the hour's last minute stands). So too QX-61/3's own time
  // of an hour across a gap. On QX-61/3 a counter's reading since its
  // restart within the hour is one as well: the time since then, the same
  // step.
  float FlowErrorSlack(float flowSeconds) const {
    constexpr float kMinute = 60.0f;
    const bool ownTime = (kOwnLine && kNormalFirmware) || ownHours_;
    const bool sinceRestart = CounterRestartsIntegrators() && counterRead_ && !counterTime_;
    const bool counted = counterTime_ || sinceRestart;
    if (!(kOwnLine || CounterRestartsIntegrators()) || !(counted || ownTime)) return kMinute;
    const float largest =
        std::max({current->TmaxHours, current->TminHours, current->TdtHours}) * statement::kHourSeconds;
    constexpr float kRoundingSecond = 1.0f;
    return std::min(kMinute, std::max(0.0f, flowSeconds - largest) + (counted ? counterStep_ : kRoundingSecond));
  }
  // Across a gap begun before the statement day, the day before's daily
  // record (the readings at the day's start, stamped as the hour ending
  // then) stands for the record before.
  void TakeFromDayStart() {
    const platform::TDateTime dayStart = date - 1.0 / 24.0;
    if (!spansGap || !(previousStamp < dayStart - 1.0 / 48.0)) return;
    int index = 0;
    const Record* start = q.FindDailyExtRecord(index, date - 1.0);
    if (!start) return;
    previous = start;
    previousStamp = dayStart;
  }
  // The hour's record's flow-error hours into the day's, each `scale`d;
  // none where the event log answered for them (TakeOwnCounters).
  void AddHourFlows(float scale) {
    if (flowsLogged_) return;
    m.TmaxHours += current->TmaxHours * scale;
    m.TminHours += current->TminHours * scale;
    m.TdtHours += current->TdtHours * scale;
  }
  // The day row takes the hours' t1 and computed return temperature.
  void MarkTemperaturesPassed() override {
    m.DayRow.T1Valid = t1Sum_.hours > 0;
    m.DayRow.T2Valid = altSum_.hours > 0;
  }
  // A missing hour within the archive (the days the daily archive holds
  // are whole days) counts the time the meter's other records give
  // (TakeMissingHours, once the day's records are known).
  QString CountMissingHour(HOURINFO& row) override {
    if (!WithinArchive()) return {};
    row.TimeCounted = true;
    NoteMissingTime(true);
    return {};
  }
  // The statement day's hour `hour` takes its time from what gives the
  // day's: the error statistics (their categories, their flow errors, the
  // hour's time leaving them room, as an hour with its record does) and,
  // across a gap (`acrossGap`), the counter. A record whose flow-error
  // hours read (`record`) keeps those, which the day has counted already.
  void NoteMissingTime(bool acrossGap, const Record* record = nullptr) {
    MissingHour& missing = missing_[std::size_t(hour)];
    missing = MissingHour{};
    missing.within = true;
    m.GetErrorCategoriesText(missing.codes, missing.loggedSeconds);
    float flows = 0.0f;
    // A record's flow-error hours step with its counter's minute; the log's
    // own times are exact to a second's rounding, so a flow error of the
    // hour's last minute is time not operating all the same.
    float slack = 60.0f;
    if (record) {
      flows = (record->TmaxHours + record->TminHours + record->TdtHours) * statement::kHourSeconds;
    } else {
      statement::AddFlowErrorSeconds(m, kLoggedFlowCodes, missing.tmax, missing.tmin, missing.tdt);
      flows = missing.tmax + missing.tmin + missing.tdt;
      slack = 1.0f;
    }
    missing.stoppedSeconds = StoppedSeconds();
    missing.loggedSeconds = statement::RoomForFlowErrors(std::min(missing.loggedSeconds, statement::kHourSeconds),
                                                         flows, missing.stoppedSeconds, slack);
    // The first run of an hour the clock lived twice is all the row shows:
    // whatever time the day's records share out, none where that run's log
    // has the meter stopped or in flow errors.
    missing.firstRun = firstRun_;
    missing.idleSeconds = firstRun_ ? std::max(missing.stoppedSeconds, missing.loggedSeconds) : missing.stoppedSeconds;
    missing.counted = acrossGap && GapCounterShare(missing.counterWorked, missing.counterStepHours);
  }
  // The hours of the day within the archive the mains or the work mode
  // took: the day row's and the day summary's operating time leaves them
  // out, beside the flow errors it may have run on through.
  // The clock set back lives an hour twice: the hour stamped twice and the
  // next, whose counter spans the second run, are rows of one run each, and
  // the log's stops by the clock may be the other's: the day leaves out no
  // more of either than its row shows not operating. So too an hour whose
  // start the log's clock correction stamps, though it has one record: the
  // second run stopped before the record of its end, and the row is the
  // first run's.
  void FlowErrorTime(const HOURINFO& row) override {
    if (!WithinArchive() && AfterArchiveStart()) return;
    float stopped = StoppedSeconds();
    if (HourLivedTwice() && !row.NoRecord && !std::isnan(row.ErrorSeconds))
      stopped = std::min(stopped, row.ErrorSeconds);
    m.DayStoppedHours += stopped / statement::kHourSeconds;
    LoggedFlowTime();
  }
  // The record's own time of the hour stands for the hour, where it reads;
  // but beside the clock set back into or just before the hour, whose record
  // may tell one run of two, the counter's readings time it.
  void TakeOwnHoursOfOneRun(HOURINFO& row) {
    if (!previous || spansGap || !(HourLivedTwice() || (clockStepNear_ && ClockCorrectedAt(m, t.previous))))
      TakeOwnHours(row);
  }
  bool HourLivedTwice() const {
    return (repeatedHour_ >= 0 && (hour == repeatedHour_ || hour == repeatedHour_ + 1)) ||
           (stamping == Stamping::HourStart && clockStepNear_ && ClockCorrectedAt(m, t.record));
  }
  // The hour's flow errors as the log holds them: overlapping kinds once,
  // and the time they overlap.
  void LoggedFlowTime() const {
    float tmax = 0.0f, tmin = 0.0f, tdt = 0.0f;
    statement::AddFlowErrorSeconds(m, kLoggedFlowCodes, tmax, tmin, tdt);
    // Flow above Qmax and below Qmin overlap where together they come to
    // more than the hour counts them once and than the longer alone (one
    // kind cut to the error periods overlaps nothing). dT below dTmin
    // within them is theirs already.
    float each = 0.0f, longest = 0.0f;
    for (const auto& codes : {kLoggedFlowCodes.tmax, kLoggedFlowCodes.tmin}) {
      float kind = 0.0f;
      for (const int code : codes)
        if (code > 0) kind += m.ErrorTotalByCode(code);
      each += kind;
      longest = std::max(longest, kind);
    }
    m.DayLoggedFlowHours += (tmax + tmin + tdt) / statement::kHourSeconds;
    m.DayLoggedFlowOverlap += std::max(0.0f, each - std::max(tmax + tmin, longest)) / statement::kHourSeconds;
  }
  // The seconds of the hour the mains or the work mode took (the event
  // log's): the meter counted nothing then, nor flow-error time.
  float StoppedSeconds() const { return statement::kHourSeconds - statement::OperatingSeconds(m.ErrorTotals); }

  // The day's mass-weighted means (the computed return temperature's too),
  // then its hours not operating: 24 less the hours after the last record,
  // the operating hours and the three error kinds (it may come negative
  // where the counter ran on through them), and the mains-off hours cut to
  // 24 and then to those, never below 0.
  void FinishDay() override {
    using platform::FixedText;
    PublishHoursCoverTheRun();
    m.DayHourResets = m.PeriodResets;
    m.PeriodResets |= periodResets_;
    if constexpr (kNormalFirmware)
      if (DayCounterShortOfItsHours()) m.DayHourResets.set();
    PublishHoursBeyondRows();
    HOURINFO& day = m.DayRow;
    day.NoRecord = filled <= 0;
    if (filled > 0) {
      day.T1 = t1Sum_.Mean();
      day.T2 = t2Sum_.Mean();
      day.AltT2 = altSum_.Mean();
    }
    TakeMissingHours();
    const float counted = m.StatementDayHours();
    m.NoWorkHours =
        statement::IdleHours(counted, day.OperatingHours, {m.TmaxHours, m.TminHours, m.TdtHours});
    ReportTexts& x = m.ReportTextBlock;
    x.TrabLab =
        FixedText(counted - m.TmaxHours - m.TminHours - m.NoWorkHours - m.TdtHours, 10, 3);
    x.TminLab = FixedText(m.TminHours, 10, 3);
    x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
    x.T4Lab = FixedText(m.NoWorkHours, 10, 3);
    x.T5Lab = FixedText(m.TdtHours, 10, 3);
    m.TerrHours = std::max(0.0f, std::min({m.TerrHours, statement::kDayHours, m.NoWorkHours}));
    x.TnopowerLab = FixedText(m.TerrHours, 10, 3);
  }

  // The time the day's hours gave beyond their rows, where each of the 24
  // had its record and its time (not across a gap); else the hours a clock
  // set back gave the counter beyond its hours, where the hours with their
  // records found such (none of the day's hours holds those).
  void PublishHoursBeyondRows() {
    m.HoursBeyondRows = readHours_ >= 24 ? beyond_
                        : setBack_ > 0.0f ? setBack_
                                          : std::numeric_limits<float>::quiet_NaN();
  }

  // The record's own operating time of the hour as the hour's: one the
  // hourly range check refuses (more than a little over the hour, or below
  // 0) is no reading, and the check's message says so; a NaN is none either
  // (TakeHour then takes the error statistics').
  void TakeOwnHours(HOURINFO& row) {
    float seconds = current->HourWork() * statement::kHourSeconds;
    bool ok = false;
    if (!std::isnan(seconds))
      m.CheckHourlyWorkTime(seconds, ok, ParamWorkTime, StageFillTable, t.record);
    row.ErrorSeconds = ok ? statement::kHourSeconds - seconds : kNoReading;
    ownHours_ = ok;
    overHour_ = 0.0f;
  }
  // The increment of the hour against the record before, as
  // statement::TakeIncrement takes it.
  float Increment(const statement::Integrator& kind, float now, float earlier, bool& valid,
                  bool negativeFirst = false) {
    return statement::TakeIncrement(m, kind, SpannedHours(), now, earlier, valid, t.record,
                                    previousStamp, negativeFirst);
  }
  // An increment of the hour's consumption (its heat, its masses), as
  // Increment takes it; the hour's consumption counts as taken only where
  // both readings of each passed their checks. Known (`valid`) only then,
  // and not gone back: a reading before that is no number leaves the
  // hour's heat unknown, as its masses.
  float Consumption(const statement::Integrator& kind, float now, float earlier, bool& valid,
                    bool negativeFirst = false, float sinceRestartMost = -1.0f) {
    statement::Increment d = statement::ReadIncrement(m, kind, SpannedHours(), now, earlier,
                                                      t.record, previousStamp);
    RestartedTogether(d, now, earlier);
    // Read since the restart, though above the reading before (a roll-over
    // or restart shortly before left that one small).
    if (sinceRestartMost >= 0.0f && d.Taken() && !d.reset && !(now < earlier) && now <= sinceRestartMost) {
      d.reset = true;
      d.value = now;
    }
    NoteRestart(d);
    valid = d.Taken() && !(d.value < 0.0f);
    // A heat gone back is that hour's alone, as a pipe's mass (PipeMass).
    NoteConsumption(d, true);
    m.DayHourHeatWentBack = m.DayHourHeatWentBack || (d.Taken() && !valid);
    return statement::ReportedIncrement(m, kind, d, t.record, negativeFirst);
  }
  void NoteRestart(const statement::Increment& d) { integratorRestarted_ = integratorRestarted_ || (d.Taken() && d.reset); }
  // The most heat the hour's reading may be since a restart: on the 'M'
  // line's own modified firmware, whose counter and M1 started again in
  // the hour, all that M1 since then could carry at t1 (its enthalpy a few
  // percent above); -1 otherwise. The meter restarts its integrators
  // together: a heat reading within that counted since the restart too.
  float HeatSinceTheRestart(const HOURINFO& row) const {
    if constexpr (!kOwnLine || kNormalFirmware) {
      (void)row;
      return -1.0f;
    } else {
      if (!counterRestarted_ || !firstMassRestarted_ || spansGap || !row.M1Valid || !row.T1Valid ||
          !(row.M1 > 0.0f && row.T1 > 0.0f))
        return -1.0f;
      constexpr float kEnthalpyMargin = 1.05f;
      return row.M1 * row.T1 * kEnthalpyMargin / 1000.0f;
    }
  }
  // The normal firmware restarts its integrators together, and so does the
  // 'M' line's own modified one: in an hour where the readings of one tell
  // a restart, another's reading below the one before is its restart too,
  // not a roll-over past its limit (one gone back by more than the hour
  // adds stays a reading gone back).
  bool AnyReadingRestarted() const {
    const int hours = SpannedHours();
    const auto restarted = [&](float (QX61base::*increment)(int, bool&, float, float) const, float now,
                               float earlier) {
      statement::Increment d;
      d.currentOk = d.previousOk = statement::BothRead(now, earlier);
      if (d.Taken()) d.value = (m.*increment)(hours, d.reset, now, earlier);
      if constexpr (kOwnLine)
        if (increment == &QX61base::VolumeIncrement) NoRollOverPastTheCeiling(d, now, earlier);
      return d.Taken() && d.reset;
    };
    return (restarted(&QX61base::VolumeIncrement, current->Pipe1, previous->Pipe1) && !WentBackAlone(ParamM1)) ||
           (m.HasSecondPipe() && restarted(&QX61base::VolumeIncrement, current->Pipe2, previous->Pipe2) &&
            !WentBackAlone(ParamM2)) ||
           restarted(&QX61base::HeatIncrementGcal, current->Heat, previous->Heat) || HeatFallenWhileStood();
  }
  // The 'M' line's normal firmware counts heat only while it operates: in
  // an hour it operated none of (its own time 0, or the log's stops the
  // hour whole) a heat reading below the one before rolled over nothing,
  // the integrators started again together, though near their limits they
  // would pass for a roll-over.
  bool HeatFallenWhileStood() const {
    if constexpr (!kOwnLine || !kNormalFirmware) {
      return false;
    } else {
      if (spansGap || !statement::BothRead(current->Heat, previous->Heat) || !(current->Heat < previous->Heat))
        return false;
      const float own = current->HourWork();
      return (own >= 0.0f && own * statement::kHourSeconds < 1.0f) || !(StoppedSeconds() < statement::kHourSeconds);
    }
  }
  // A meter whose operating-time counter restarts with its integrators: in
  // an hour the counter restarted, a reading below the one before is the
  // integrator's restart, though it would pass for a roll-over.
  virtual bool CounterRestartsIntegrators() const { return false; }
  // A meter whose hour's own time tells a restart every reading hides
  // (CounterRestartHidden).
  virtual bool TellsHiddenRestart() const { return CounterRestartsIntegrators(); }
  bool CounterRestarted() const {
    bool reset = false;
    if constexpr (!kNormalFirmware)
      if (statement::BothRead(current->HourCounter(), previous->HourCounter()))
        m.WorkTimeIncrement(SpannedHours(), reset, current->HourCounter(), previous->HourCounter());
    return reset;
  }
  void RestartedTogether(statement::Increment& d, float now, float earlier) const {
    if (restartedTogether_ && d.Taken() && !d.reset && now < earlier && !(d.value < 0.0f)) {
      d.reset = true;
      d.value = now;
    }
    // A restart every reading hides: each reads what it counted since.
    if (restartHidden_ && d.Taken() && !d.reset && !(now < earlier)) {
      d.reset = true;
      d.value = now;
    }
  }
  // The counter's difference short of the hour's own time, its reading no
  // more than that time: it started again within the hour below what it
  // had counted since an earlier restart, its integrators with it, every
  // reading above the one before.
  // On QX-61/3 a whole minute short counts, though float rounding puts the
  // difference a hair above it (a counter a minute past an earlier restart).
  bool CounterRestartHidden(float worked) const {
    constexpr float kMinuteHours = 1.0f / 60.0f;
    const float slack = CounterRestartsIntegrators() ? 1.0f / 3600.0f : 0.0f;
    const float own = current->HourWork();
    if (!(own >= 0.0f && own <= 1.0f + kMinuteHours)) return false;
    return worked + kMinuteHours < own + slack && current->HourCounter() <= own + kMinuteHours;
  }
  bool CounterRestartNearLimit(float worked) const {
    constexpr float kMinuteHours = 1.0f / 60.0f;
    const float own = current->HourWork();
    if (!(own >= 0.0f && own <= 1.0f + kMinuteHours)) return false;
    return current->HourCounter() < previous->HourCounter() && worked > own + kMinuteHours &&
           current->HourCounter() <= own + kMinuteHours;
  }
  // On the hour after one stamped twice: read as a roll-over of more than
  // the own times of the hour and of the later runs of the hour before
  // (beyond the minute the reading steps by), its reading no more than
  // those. False where an own time is no reading.
  bool CounterRestartAcrossTheStep(float worked) const {
    constexpr float kMinuteHours = 1.0f / 60.0f;
    const Record* const end = q.HourMRecords.data() + m.HourCount.Value();
    float own = current->HourWork();
    if (!(own >= 0.0f && own <= 1.0f + kMinuteHours)) return false;
    const Record* const before = InStore(previous);
    for (const Record* r = before + 1; r < end && r->DateTime == before->DateTime; ++r) {
      if (!(r->HourWork() >= 0.0f && r->HourWork() <= 1.0f + kMinuteHours)) return false;
      own += r->HourWork();
    }
    return current->HourCounter() < previous->HourCounter() && worked > own + kMinuteHours &&
           current->HourCounter() <= own + kMinuteHours;
  }
  // The same by the log: read as a roll-over of more than a minute beyond
  // what the mains and the work mode left of the hour, its reading no more
  // than that, the counter stood and started again (the 'M' line's own
  // modified firmware; its own time of the hour may be no reading). Where
  // the log stops the hour whole, any such time is beyond it.
  bool CounterRestartWhileStopped(float worked) const {
    if constexpr (!kOwnLine || kNormalFirmware) return false;
    const float room = std::max(0.0f, 1.0f - StoppedSeconds() / statement::kHourSeconds);
    const float slack = room > 0.0f ? 1.0f / 60.0f : 0.0f;
    return current->HourCounter() < previous->HourCounter() && worked > room + slack &&
           current->HourCounter() <= room + slack;
  }
  // An increment that is none (a reading gone back, a rise beyond what the
  // meter counts) leaves the hour's consumption not given. A pipe's mass
  // gone back leaves the day that mass alone (its M1WentBack, M2WentBack)
  // where all 24 hours have their records: they still read the rest of the
  // time the meter ran (PublishHoursCoverTheRun).
  void NoteConsumption(const statement::Increment& d, bool wentBackTold = false) {
    const bool counted = d.Taken() && !(d.value < 0.0f);
    const bool wentBack = wentBackTold && d.Taken() && !counted;
    consumptionTaken_ = consumptionTaken_ && counted;
    consumptionRead_ = consumptionRead_ && (counted || wentBack);
    massWentBack_ = massWentBack_ || wentBack;
  }
  // Across a gap from an earlier day whose daily record is missing too,
  // the meter stood (the mains off, the work mode) from the reading before
  // to the day's start: the readings' increment is then the day's own.
  bool StoodBeforeTheDay() const {
    constexpr double kHour = 1.0 / 24.0;
    const platform::TDateTime readAt = previousStamp + (stamping == Stamping::HourStart ? kHour : 0.0);
    const int hours = int(std::lround((date - readAt) * 24.0));
    if (hours <= 0) return true;
    const std::vector<float> stopped = m.StoppedSecondsOfHours(readAt + kHour, hours);
    return std::all_of(stopped.begin(), stopped.end(), [](float s) { return s >= kWholeHourStopped; });
  }
  // Whether the day's hours took the consumption of all the time the meter
  // ran in it (DayHoursCoverTheRun): each hour with its record read it, the
  // hours missing between records are in the increment after them, and
  // those after the day's last record stood whole or lie past the archive.
  // Where daily records follow the day the meter ran on past the hourly
  // archive's end: the hours it did not keep are not past the run.
  void PublishHoursCoverTheRun() {
    platform::TDateTime last = 0.0;
    const bool any = LastRecordStamp(last);
    bool covered = filled > 0 && readAll_ && (!massWentBack_ || filled >= 24);
    for (int h = lastReadHour_ + 1; covered && h < 24; ++h)
      covered = (any && StampsOf(h).record > last && !DailyRecordAfterTheDay() && !ReadAfterTheHour(h, last)) ||
                hourStopped_[std::size_t(h)] >= kWholeHourStopped;
    m.DayHoursCoverTheRun = covered;
  }
  // Whether the meter was read (its clock then) after hour `h` ended and
  // after its hourly archive's last record (stamped `last`): it lived
  // through the hour, whose record was lost, not past the archive. A clock
  // not past the last record tells nothing.
  bool ReadAfterTheHour(int h, platform::TDateTime last) const {
    constexpr double kHour = 1.0 / 24.0;
    // A few minutes for the record's writing at the hour's end.
    constexpr double kWriting = 5.0 / 1440.0;
    const double toEnd = stamping == Stamping::HourStart ? kHour : 0.0;
    const platform::TDateTime read = m.Current.Clock;
    return read > last + toEnd && read >= StampsOf(h).record + toEnd + kWriting;
  }
  // Any daily record stamped after the day; from the newest end, where
  // one is found at once.
  bool DailyRecordAfterTheDay() const {
    const std::size_t count = std::min<std::size_t>(m.DayCount.Value(), q.DayMRecords.size());
    const platform::TDateTime next = std::trunc(date) + 1.0;
    return std::any_of(q.DayMRecords.rbegin() + std::ptrdiff_t(q.DayMRecords.size() - count), q.DayMRecords.rend(),
                       [next](const auto& r) { return r.DateTime >= next; });
  }
  // An hour the log has stopped whole, but for float rounding.
  static constexpr float kWholeHourStopped = statement::kHourSeconds - 0.5f;
  // The hours since the record before: more than one across a gap. On
  // QX-61/3 the hour after a repeated stamp (the clock set back into it)
  // ran through the hour lived twice: its integrators' roll-overs may span
  // both, as its counter's may (TakeCounterHours).
  int SpannedHours() const {
    const int spanned = std::max(1, int(std::lround((t.record - previousStamp) * 24.0)));
    return spanned == 1 && CounterRestartsIntegrators() && repeatedHour_ >= 0 && hour == repeatedHour_ + 1 ? 2
                                                                                                        : spanned;
  }
  // The operating-time counter's readings of the hour: the restarts they
  // tell (the integrators'), its time beyond the hour; the hour's time
  // only where its record's own is no reading (TakeOwnHours first). After
  // a gap the gap's hours count the rest the counter ran (GapCounterShare);
  // the hour itself what it ran since the record before, at most the
  // hour. A NaN reading is none: the hour's time is NaN then.
  void TakeCounterHours(HOURINFO& row) {
    if (!statement::BothRead(current->HourCounter(), previous->HourCounter())) {
      if (!ownHours_) row.ErrorSeconds = kNoReading;
      return;
    }
    bool reset = false;
    // On QX-61/3 and the 'M' line's modified firmware the hour after a
    // repeated stamp (the clock set back into it) ran through the hour lived
    // twice: a roll-over may span both.
    const int lived = (CounterRestartsIntegrators() || (kOwnLine && !kNormalFirmware)) && repeatedHour_ >= 0 &&
                              hour == repeatedHour_ + 1
                          ? 2
                          : 1;
    float worked = m.WorkTimeIncrement(lived, reset, current->HourCounter(), previous->HourCounter());
    // Each reading rounded by half its float step.
    const float larger = std::max(std::fabs(current->HourCounter()), std::fabs(previous->HourCounter()));
    counterStep_ =
        (std::nextafter(larger, std::numeric_limits<float>::infinity()) - larger) * statement::kHourSeconds;
    // The hour's other readings told a restart: the counter's below the one
    // before is its restart with them, its reading the time since.
    if (!reset && restartedTogether_ && current->HourCounter() < previous->HourCounter() && !spansGap) {
      reset = true;
      worked = current->HourCounter();
    }
    // One that started again unseen keeps the hour's own time, which the
    // restart did not cut.
    if (!reset && !spansGap && TellsHiddenRestart() && CounterRestartHidden(worked)) {
      reset = restartHidden_ = restartedTogether_ = true;
      worked = current->HourWork();
    }
    // A counter that started again at the clock's step reads the later
    // runs' time and the hour's since then, not the first run's.
    if (!reset && !spansGap && lived == 2 && CounterRestartsIntegrators())
      if (const float since = SinceRestartAtTheStep(); since >= 0.0f) worked = since;
    // Read as a roll-over of more than the hour's own time, its reading no
    // more than that time: the counter started again near its limit, the
    // integrators with it (their readings below the ones before too).
    if (!reset && !spansGap && lived == 1 && (CounterRestartsIntegrators() || (kOwnLine && !kNormalFirmware)) &&
        (CounterRestartNearLimit(worked) || CounterRestartWhileStopped(worked))) {
      reset = restartedTogether_ = true;
      worked = current->HourCounter();
    }
    // So too on the 'M' line's own modified firmware and on QX-61/3 across
    // the hour lived twice: a roll-over of more than the runs' own times,
    // its reading no more than those, started again with the integrators.
    if ((kOwnLine && !kNormalFirmware) || CounterRestartsIntegrators())
      if (!reset && !spansGap && lived == 2 && CounterRestartAcrossTheStep(worked)) {
        reset = restartedTogether_ = true;
        worked = current->HourCounter();
      }
    // The 'M' line's own modified firmware restarts its counters together:
    // beside the counter's restart a reading below the one before is its
    // integrator's restart, though near its limit it would pass for a
    // roll-over.
    if (reset && !spansGap) {
      counterRestarted_ = true;
      if constexpr (kOwnLine && !kNormalFirmware) restartedTogether_ = true;
    }
    if (!spansGap) {
      if (reset) m.ReportHourWorkTimeReset(t.record);
      // On QX-61/3 a counter that started again and read more than the hour
      // lived twice since ran through the second run too: beyond the row.
      overHour_ = reset && !(lived == 2 && CounterRestartsIntegrators()) ? 0.0f : std::max(0.0f, worked - 1.0f);
    }
    // The record's own time of the hour stands: a restart within the hour
    // cut the counter's reading, not the time the hour operated. The
    // reading still spans a second run of an hour the clock was set back
    // into (the cut after TakeHour's).
    if (!spansGap) counterRead_ = true;
    if (ownHours_) return;
    if (!spansGap) {
      row.ErrorSeconds = NotNegative((1.0f - worked) * statement::kHourSeconds);
      counterTime_ = !reset;
    } else if (std::isnan(row.ErrorSeconds)) {
      row.ErrorSeconds = NotNegative((1.0f - std::max(worked, 0.0f)) * statement::kHourSeconds);
    }
  }
  // On the hour after one stamped twice (`previous`, its first run's
  // record): where the later runs' counter readings gained less than their
  // own times, beyond the minute the reading steps by, the counter started
  // again at the clock's step; the hour then ran those runs' own times and
  // what the counter gained since the last of them. -1 otherwise.
  float SinceRestartAtTheStep() const {
    constexpr float kStepHours = 1.0f / 60.0f;
    const Record* const end = q.HourMRecords.data() + m.HourCount.Value();
    const Record* const before = InStore(previous);
    const Record* last = before;
    while (last + 1 < end && last[1].DateTime == before->DateTime) ++last;
    if (last == before) return -1.0f;
    float own = 0.0f;
    for (const Record* r = before + 1; r <= last; ++r) {
      if (!(r->HourWork() >= 0.0f && r->HourWork() <= 1.0f)) return -1.0f;
      own += r->HourWork();
    }
    if (!statement::BothRead(last->HourCounter(), previous->HourCounter()) ||
        !statement::BothRead(current->HourCounter(), last->HourCounter()))
      return -1.0f;
    const float gained = last->HourCounter() - previous->HourCounter();
    const float after = current->HourCounter() - last->HourCounter();
    if (!(gained + kStepHours < own) || after < 0.0f || after > 1.0f + kStepHours) return -1.0f;
    return own + after;
  }
  // The missing hours' time, from what gives the day's, in this order:
  // its daily records (the time they leave the hours with records, which
  // the daily row and the summary beside take too), the operating-time
  // counter across each hour's gap, the error statistics (with their
  // categories and flow errors). The hours take the counter's or the
  // log's times where those come to the daily records' rest, else share
  // that rest evenly over the part of each hour the mains and the work
  // mode left (the meter counted nothing in the rest); a rest the stops
  // alone contradict (more than that part) is the records' own, which the
  // row keeps too: shared evenly over the hours.
  void TakeMissingHours() {
    HOURINFO& day = m.DayRow;
    int count = 0;
    bool counters = true;
    float logged = 0.0f, counted = 0.0f, room = 0.0f;
    for (const MissingHour& missing : missing_) {
      if (!missing.within) continue;
      ++count;
      room += 1.0f - missing.idleSeconds / statement::kHourSeconds;
      logged += 1.0f - missing.loggedSeconds / statement::kHourSeconds;
      counters = counters && missing.counted;
      counted += missing.counterWorked;
    }
    if (count == 0) return;
    enum class Source { Log, Counter, Share } source = counters ? Source::Counter : Source::Log;
    float dayHours = 0.0f, share = 0.0f, rest = 0.0f;
    bool byRoom = false;
    const bool dayKnown = DayTimeOfRecords(dayHours);
    if (dayKnown) {
      constexpr float kMinute = 1.0f / 60.0f;
      rest = dayHours - day.OperatingHours;
      if (std::fabs(logged - rest) <= kMinute)
        source = Source::Log;
      else if (!(counters && std::fabs(counted - rest) <= kMinute))
        source = Source::Share;
      byRoom = rest <= room + kCounterStepHours;
      const float over = byRoom ? room : float(count);
      share = over > 0.0f ? std::clamp(rest / over, 0.0f, 1.0f) : 0.0f;
    }
    // Without the log's, the day's flow errors its hours with records do
    // not hold are the daily record's rest, in the hours it does not show
    // (taken once the missing hours' time is known).
    QString restCategories;
    statement::FlowErrorHours recordFlows;
    // the daily record's rest of flow errors counted
    const bool recordRest = source != Source::Log && RecordFlowHours(recordFlows);
    // `worked`, what the missing hours operated: the 'M' line's own classes
    // leave it out of the rest's room, as an hour with its record leaves
    // its time.
    const auto takeRecordRest = [&](const std::array<float, 24>& worked) {
      if (!recordRest) return;
      const std::pair<float*, float> kinds[] = {{&m.TminHours, recordFlows.tmin},
                                                {&m.TmaxHours, recordFlows.tmax},
                                                {&m.TdtHours, recordFlows.tdt}};
      // The rest of each kind, together no more than the time the day's
      // hours with records leave them: kinds the hours cut otherwise than
      // the record overlap no more for that. On QX-61/3 nor the time
      // the missing hours operated: the day's rest (its records known),
      // else what their counter ran.
      float mores[3] = {}, total = 0.0f;
      for (std::size_t k = 0; k < 3; ++k) total += mores[k] = std::max(0.0f, kinds[k].second - *kinds[k].first);
      // A counter held to the log's stops and flow errors (no daily time
      // to say otherwise) gave the hours no more than they kept of it.
      float keptOfCounter = 0.0f;
      for (std::size_t h = 0; h < missing_.size(); ++h)
        if (missing_[h].within) keptOfCounter += worked[h];
      float missingWorked =
          CounterRestartsIntegrators()
              ? std::clamp(dayKnown                      ? rest
                           : source == Source::Counter ? std::min(counted, keptOfCounter)
                                                        : 0.0f,
                           0.0f, float(count))
              : 0.0f;
      if constexpr (kOwnLine) {
        missingWorked = 0.0f;
        for (std::size_t h = 0; h < missing_.size(); ++h)
          if (missing_[h].within) missingWorked += worked[h];
      }
      float room = std::max(0.0f, FlowSpanOfDay(m, date) - std::max(0.0f, day.OperatingHours) -
                                      missingWorked - (m.TminHours + m.TmaxHours + m.TdtHours));
      // Where the log has kinds overlap, the record's are held to its time
      // of them once (OnceAsLogged): kinds the hours split otherwise leave
      // no more than the record's whole beyond the hours'.
      const float hours = m.TminHours + m.TmaxHours + m.TdtHours;
      const float beyond = recordFlows.tmin + recordFlows.tmax + recordFlows.tdt - hours;
      if (m.DayLoggedFlowOverlap > 0.0f) room = std::min(room, std::max(0.0f, beyond));
      const float scale = total > room ? room / total : 1.0f;
      for (std::size_t k = 0; k < 3; ++k) {
        const float more = mores[k] * scale;
        if (!(more > 0.0f)) continue;
        *kinds[k].first += more;
        if (!restCategories.isEmpty()) restCategories += QLatin1Char(',');
        restCategories += QLatin1Char(char('1' + k));
      }
    };
    std::array<float, 24> worked{};
    for (std::size_t h = 0; h < missing_.size(); ++h) {
      const MissingHour& missing = missing_[h];
      if (!missing.within) continue;
      worked[h] = byRoom ? share * (1.0f - missing.idleSeconds / statement::kHourSeconds) : share;
      if (source == Source::Counter) worked[h] = missing.counterWorked;
      if (source == Source::Log) {
        worked[h] = 1.0f - missing.loggedSeconds / statement::kHourSeconds;
        // Overlapping flow errors count once, as an hour with its record
        // counts them: each cut in proportion to the hour's time not
        // operating less the stops, which keep no flow-error time. Both
        // are the log's own times, which no counter's reading steps blur:
        // a second of float rounding apart.
        constexpr float kRoundingSeconds = 1.0f;
        const float flows = missing.tmax + missing.tmin + missing.tdt;
        const float room = std::max(0.0f, missing.loggedSeconds - missing.stoppedSeconds);
        const float scale = flows > room + kRoundingSeconds ? room / flows : 1.0f;
        m.TmaxHours += scale * missing.tmax / statement::kHourSeconds;
        m.TminHours += scale * missing.tmin / statement::kHourSeconds;
        m.TdtHours += scale * missing.tdt / statement::kHourSeconds;
      }
    }
    // The log's times within a minute of the day's: the minute the
    // counter's reading steps by goes where the log has the hour partly
    // worked, so that the hours add up to the day's time as its row shows
    // it.
    if (dayKnown && source == Source::Log) {
      // The day's records' flow errors no more than its hours count, once
      // and beside the stops, as the day row takes them (QX-61/3's too:
      // two kinds the log overlaps are no minute less of the day's time).
      if (kOwnLine || CounterRestartsIntegrators()) {
        float capped = 0.0f;
        if (DayTimeOfRecords(capped, m.TmaxHours + m.TminHours + m.TdtHours)) rest = capped - day.OperatingHours;
      }
      SpreadRest(worked, rest - logged);
    }
    if (source == Source::Counter) {
      WithinTheStopsRoom(worked);
      // A counter that may have run on through the log's flow errors leaves
      // them their room, as an hour with its record does, where the day's
      // records give no time that says otherwise; without the daily
      // record's rest of them, the hour counts them once, within its time
      // not operating. On QX-61/3 a log whose times come to the counter's
      // (to its minute) tells where in the gaps it ran: beside the stops
      // and outside the flow errors, hour by hour.
      const bool logPlacesCounter = CounterRestartsIntegrators() && std::fabs(logged - counted) <= kCounterStepHours;
      for (std::size_t h = 0; !dayKnown && h < missing_.size(); ++h) {
        const MissingHour& missing = missing_[h];
        if (!missing.within) continue;
        const float byLog = 1.0f - missing.loggedSeconds / statement::kHourSeconds;
        worked[h] = logPlacesCounter ? byLog : std::min(worked[h], byLog);
        if (recordRest) continue;
        const float idle = (1.0f - worked[h]) * statement::kHourSeconds;
        const float flows = missing.tmax + missing.tmin + missing.tdt;
        const float scale = flows > idle ? idle / flows : 1.0f;
        m.TmaxHours += scale * missing.tmax / statement::kHourSeconds;
        m.TminHours += scale * missing.tmin / statement::kHourSeconds;
        m.TdtHours += scale * missing.tdt / statement::kHourSeconds;
      }
    }
    // Whatever gave the time, the first run of an hour lived twice operates
    // no longer than its log leaves it.
    for (std::size_t h = 0; h < missing_.size(); ++h)
      if (missing_[h].within && missing_[h].firstRun)
        worked[h] = std::min(worked[h], 1.0f - missing_[h].idleSeconds / statement::kHourSeconds);
    takeRecordRest(worked);
    for (std::size_t h = 0; h < missing_.size(); ++h) {
      const MissingHour& missing = missing_[h];
      if (!missing.within) continue;
      HOURINFO& row = m.HourInfo[h];
      row.ErrorSeconds = (1.0f - worked[h]) * statement::kHourSeconds;
      day.OperatingHours += worked[h];
      day.ErrorHours += 1.0f - worked[h];
      // The log's categories, whatever gave the hour's time: a time not
      // operating stands beside what the log says of it. Where the log
      // names none beside a time it did not give, the hour carries them as
      // a record's would: its record's own (a record whose time is no
      // reading), the daily record's rest of flow errors, else 4 (the time
      // no flow error explains). On QX-61/3 an hour that operated whole has
      // none: NameTheRecordRest names a kind no hour names.
      const bool idle = 1.0f - worked[h] > kOwnCategoryHours;
      if (source == Source::Log || !missing.codes.isEmpty())
        row.ErrorCodes = missing.codes;
      else if (row.ErrorCodes.isEmpty() && !restCategories.isEmpty() && (idle || !CounterRestartsIntegrators()))
        row.ErrorCodes = restCategories;
      else if (row.ErrorCodes.isEmpty() && idle)
        row.ErrorCodes = QStringLiteral("4");
    }
    if (CounterRestartsIntegrators()) NameTheRecordRest(worked, restCategories);
  }
  // QX-61/3: a kind of the daily record's rest that no hour of the day
  // names lies in the missing hours' time that neither operated nor is the
  // log's; those hours name it beside the log's codes.
  void NameTheRecordRest(const std::array<float, 24>& worked, const QString& restCategories) {
    QString unnamed;
    for (const QString& kind : restCategories.split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (std::none_of(m.HourInfo.begin(), m.HourInfo.begin() + 24,
                       [&](const HOURINFO& r) { return r.ErrorCodes.split(QLatin1Char(',')).contains(kind); }))
        unnamed = JoinedCategories(unnamed, kind);
    if (unnamed.isEmpty()) return;
    for (std::size_t h = 0; h < missing_.size(); ++h) {
      const MissingHour& missing = missing_[h];
      const float unlogged = (1.0f - worked[h]) * statement::kHourSeconds - missing.stoppedSeconds -
                             (missing.tmax + missing.tmin + missing.tdt);
      if (missing.within && unlogged > kOwnCategoryHours * statement::kHourSeconds)
        m.HourInfo[h].ErrorCodes = JoinedCategories(m.HourInfo[h].ErrorCodes, unnamed);
    }
  }
  // Two lists of categories ("1,4") as one, each once, in order.
  static QString JoinedCategories(const QString& a, const QString& b) {
    QStringList all = a.split(QLatin1Char(','), Qt::SkipEmptyParts) + b.split(QLatin1Char(','), Qt::SkipEmptyParts);
    std::sort(all.begin(), all.end());
    all.removeDuplicates();
    return all.join(QLatin1Char(','));
  }
  // The counter's time across a gap, spread evenly over its hours: within
  // each run of missing hours, over the part of each hour the mains and
  // the work mode left, where that holds it (a time the stops alone
  // contradict stays as the counter spread it).
  void WithinTheStopsRoom(std::array<float, 24>& worked) const {
    for (std::size_t first = 0; first < missing_.size();) {
      if (!missing_[first].within) {
        ++first;
        continue;
      }
      std::size_t end = first;
      float total = 0.0f, room = 0.0f;
      for (; end < missing_.size() && missing_[end].within; ++end) {
        total += worked[end];
        room += 1.0f - missing_[end].idleSeconds / statement::kHourSeconds;
      }
      // Within the minute the counter's reading steps by, it fills the room
      // (a float step short of it is all of it). The 'M' line's modified
      // firmware: within the step of the gap's own readings.
      if (CounterRestartsIntegrators() && std::fabs(total - room) <= kCounterStepHours) total = room;
      if constexpr (kOwnLine && !kNormalFirmware) {
        float step = 0.0f;
        for (std::size_t h = first; h < end; ++h) step = std::max(step, missing_[h].counterStepHours);
        if (std::fabs(total - room) <= step) total = room;
      }
      if (room > 0.0f && total <= room + kCounterStepHours)
        for (std::size_t h = first; h < end; ++h)
          worked[h] = std::min(total / room, 1.0f) * (1.0f - missing_[h].idleSeconds / statement::kHourSeconds);
      first = end;
    }
  }
  // `residual` hours into the missing hours' `worked`, each kept within
  // 0..1: to the hours the log has partly worked, in proportion to the
  // room each has; without one, nowhere (an hour the log has whole, or not
  // at all, stays so).
  void SpreadRest(std::array<float, 24>& worked, float residual) const {
    const auto room = [&](std::size_t h) {
      if (!missing_[h].within || !(worked[h] > 0.0f && worked[h] < 1.0f)) return 0.0f;
      return residual > 0.0f ? 1.0f - worked[h] : worked[h];
    };
    float total = 0.0f;
    for (std::size_t h = 0; h < worked.size(); ++h) total += room(h);
    if (!(total > 0.0f)) return;
    const float part = std::min(std::fabs(residual) / total, 1.0f);
    for (std::size_t h = 0; h < worked.size(); ++h) worked[h] += (residual > 0.0f ? part : -part) * room(h);
  }
  // The day's operating hours its daily records give, as its day row takes
  // them: the counter's difference from the day before's record (a day's
  // allowance, cut to the day), or, without that record, the record's own
  // hours of the day within the daily range check. False where they give
  // none: no record of the day, a reading that is no number, a counter
  // started again or going back.
  bool DayTimeOfRecords(float& hours, float flowCap = std::numeric_limits<float>::infinity()) {
    using DayRecord = typename decltype(Meter::DayMRecords)::value_type;
    int index = 0;
    const DayRecord* before = q.FindDailyExtRecord(index, date - 1.0);
    const DayRecord* today = q.FindDailyExtRecord(index, date);
    if (!today) return false;
    if (before) {
      if (!statement::BothRead(today->DayCounter(), before->DayCounter())) return false;
      bool reset = false;
      const float worked =
          m.WorkTimeIncrement(24, reset, today->DayCounter(), before->DayCounter());
      // A counter the day's hours found started again gives the time since
      // then, not the day's, though its readings pass for a roll-over.
      if (reset || !(worked >= 0.0f) || HoursRestarted<Record>(m, QX61base::Counter::WorkTime)) return false;
      if (CounterRestartedPastTheStops(m, before, today, RowReadsClockStep())) return false;
      // The normal firmware's hours keep their own time: a counter that
      // gained over the day (a roll-over read in) less than its hours with
      // records operated, or (its integrators restarting together) read as
      // a roll-over longer than any day, started again within it where no
      // hour shows, and the integrators with it. The day row takes their
      // readings since. So did the modified firmware's, where the restart
      // lies before its hours' first reading or in a gap no reading across
      // tells.
      if constexpr (kOwnLine) {
        if (worked + kCounterStepHours < m.DayRow.OperatingHours ||
            (kNormalFirmware && RolledPastAnyDay(m, today->DayCounter(), before->DayCounter()))) {
          m.DayHourResets.set();
          return false;
        }
      }
      // A clock set back gave the counter the hour it lived twice: held to
      // the day only beside the stops, which tell how much of it ran.
      const float most =
          statement::kDayHours + (RowReadsClockStep() && ClockCorrectedOn(m, date) ? 1.0f : 0.0f);
      hours = LeavingRoomForFlowErrors(*today, StoppedDayTime(std::min(NetOfRows(m, worked), most)), flowCap);
      return true;
    }
    if constexpr (kNormalFirmware) {
      return false;
    } else {
      const float own = today->DayWork();
      if (!(own >= 0.0f && own * statement::kHourSeconds <= 259200.0f)) return false;
      hours = LeavingRoomForFlowErrors(*today, StoppedDayTime(std::min(NetOfRows(m, own), statement::kDayHours)),
                                       flowCap);
      return true;
    }
  }
  // The day's time its records give as the class's row takes it beside the
  // day's stops: as read here, the class's row may hold it to them.
  virtual float StoppedDayTime(float hours) const { return hours; }
  // Whether the class's row reads a roll-over up to the hour a logged
  // clock correction lived twice beyond the day's stops as none (a
  // restart otherwise): the missing hours take the day's time as it does.
  virtual bool RowReadsClockStep() const { return false; }
  // The flow-error hours of the statement day's daily record, each within
  // the day and their overlap counted once within its hours in the
  // archive less those its hours operated, as its row takes them; false
  // without the record.
  bool RecordFlowHours(statement::FlowErrorHours& flows) {
    using DayRecord = typename decltype(Meter::DayMRecords)::value_type;
    int index = 0;
    const DayRecord* today = q.FindDailyExtRecord(index, date);
    if (!today) return false;
    DayRecord r = *today;
    for (float* hours : {&r.TmaxHours, &r.TminHours, &r.TdtHours})
      if (!(*hours >= 0.0f && *hours <= statement::kDayHours)) *hours = 0.0f;
    OnceAsLogged(m, r, m.TmaxHours + m.TminHours + m.TdtHours);
    OnceWithin(r, std::max(0.0f, FlowSpanOfDay(m, date) - std::max(0.0f, m.DayRow.OperatingHours)));
    flows = {r.TmaxHours, r.TminHours, r.TdtHours};
    return true;
  }
  // A day's operating `hours` as its row shows them beside its record's
  // flow errors (one out of range none, overlapping ones once): never more
  // than the day's hours within the archive those leave, and no flow-error
  // time beside the hours the mains or the work mode took (the day's, as
  // the hours walked so far found them).
  template <class DayRecord>
  float LeavingRoomForFlowErrors(const DayRecord& record, float hours,
                                 float flowCap = std::numeric_limits<float>::infinity()) const {
    // A day the clock was set back in lasted an hour longer: its record
    // keeps up to 25 h of a flow error, of which the rows show 24 hours.
    // Beyond 24 h, the flow error took the hour lived twice: the rows' part
    // is the rest (24 h of 25, 23.5 h of 24.5). So too on the 'M' line's
    // own classes, whose missing hours share out the day's time.
    const float dayLength = statement::kDayHours +
                            ((RowReadsClockStep() || kOwnLine) && ClockCorrectedOn(m, date) ? 1.0f : 0.0f);
    const auto accepted = [dayLength](float h) {
      if (h >= 0.0f && h <= statement::kDayHours) return h;
      return h > statement::kDayHours && h <= dayLength ? h - (dayLength - statement::kDayHours) : 0.0f;
    };
    const float within = m.DayHoursWithin(date);
    float recorded = accepted(record.TmaxHours) + accepted(record.TminHours) + accepted(record.TdtHours);
    // A record whose flow-error hours are no number keeps none: the
    // counter ran on through those the log holds in the hours without a
    // record of theirs, which the day's time leaves room for all the same.
    if constexpr (kOwnLine)
      if (std::isnan(record.TmaxHours) || std::isnan(record.TminHours) || std::isnan(record.TdtHours))
        recorded = std::max(recorded, LoggedFlowHoursOfMissing());
    // Kinds the log has overlap count that time once.
    recorded = OnceAsLogged(m, recorded, m.TmaxHours + m.TminHours + m.TdtHours);
    const float flows = std::min({recorded, within, flowCap});
    // Held to the stops first: the counter's time beyond them ran on
    // through the flow errors as well, which come off what is left.
    return statement::SplitLineHours(within, WithinTheStops<Meter>(m, date, hours), {0.0f, 0.0f, flows},
                                     m.DayStoppedHours)
        .worked;
  }
  // The flow-error hours the log holds within the day's hours without a
  // readable record of them.
  float LoggedFlowHoursOfMissing() const {
    float seconds = 0.0f;
    for (const MissingHour& missing : missing_)
      if (missing.within) seconds += missing.tmax + missing.tmin + missing.tdt;
    return seconds / statement::kHourSeconds;
  }
  // The operating share of the statement day's missing hour `hour`: what
  // the operating-time counter ran across its gap (from the latest record
  // before it to the first after it) less the hour the record after it
  // keeps, spread over the gap's hours. False where no counter gives it:
  // a class without an hourly counter, no record on one side, a reading
  // that is no number, a counter started again or going back. `stepHours`:
  // the float step of the gap's readings, which their difference may miss.
  bool GapCounterShare(float& worked, float& stepHours) const {
    if constexpr (kNormalFirmware) {
      (void)worked;
      (void)stepHours;
      return false;
    } else {
      const std::uint32_t count = m.HourCount.Value();
      std::uint32_t k = 0;
      while (k < count && !(q.HourMRecords[k].DateTime > t.record)) ++k;
      if (k == 0 || k >= count) return false;
      const Record& before = q.HourMRecords[k - 1];
      const Record& after = q.HourMRecords[k];
      const int gapHours = int(std::lround((after.DateTime - before.DateTime) * 24.0)) - 1;
      if (gapHours <= 0 || !statement::BothRead(after.HourCounter(), before.HourCounter()))
        return false;
      bool reset = false;
      const float ran =
          m.WorkTimeIncrement(gapHours + 1, reset, after.HourCounter(), before.HourCounter());
      if (reset || !(ran >= 0.0f) || GapIntegratorsRestarted(before, after, gapHours + 1)) return false;
      // The record's own time of its hour, or, where that is no reading,
      // what the counter ran up to an hour.
      const float own = after.HourWork();
      const bool ownRead = own >= 0.0f && own * statement::kHourSeconds <= 4080.0f;
      const float kept = ownRead ? std::min(own, 1.0f) : std::min(ran, 1.0f);
      worked = std::clamp((ran - kept) / float(gapHours), 0.0f, 1.0f);
      // A gap past the statement day's hours: what the counter ran beyond
      // all the running room the log leaves the gap's hours of other days
      // ran in the day's. Where an even share gives the day less, the day's
      // hours take that part by their own room.
      constexpr double kHour = 1.0 / 24.0;
      const int at = int(std::lround((t.record - before.DateTime) * 24.0)) - 1;
      // The end of the gap's first hour and the start of its last, by the
      // class's stamps.
      const platform::TDateTime firstEnd = before.DateTime + (stamping == Stamping::HourStart ? 2.0 : 1.0) * kHour;
      const platform::TDateTime firstStart = firstEnd - kHour, lastStart = firstStart + (gapHours - 1) * kHour;
      constexpr double kHalfMinute = kHour / 120.0;
      const auto today = [&](int k) {
        const platform::TDateTime start = firstStart + k * kHour + kHalfMinute;
        return start >= date && start < date + 1.0;
      };
      if ((firstStart + kHalfMinute < date || lastStart + kHalfMinute >= date + 1.0) && at >= 0 && at < gapHours) {
        if (gapStops_.from != before.DateTime || gapStops_.to != after.DateTime)
          gapStops_ = {before.DateTime, after.DateTime, m.StoppedSecondsOfHours(firstEnd, gapHours)};
        float todayRoom = 0.0f, otherRoom = 0.0f;
        int todayHours = 0;
        for (int k = 0; k < gapHours; ++k) {
          const float room = std::max(0.0f, 1.0f - gapStops_.seconds[std::size_t(k)] / statement::kHourSeconds);
          if (today(k)) {
            todayRoom += room;
            ++todayHours;
          } else {
            otherRoom += room;
          }
        }
        const float least = std::min(ran - kept - otherRoom, todayRoom);
        if (todayRoom > 0.0f && least > worked * float(todayHours)) {
          const float own = std::max(0.0f, 1.0f - gapStops_.seconds[std::size_t(at)] / statement::kHourSeconds);
          worked = std::clamp(least * own / todayRoom, 0.0f, 1.0f);
        }
      }
      // Each reading rounded by half its float step: the difference by up
      // to a step.
      const float larger = std::max(std::fabs(after.HourCounter()), std::fabs(before.HourCounter()));
      stepHours = std::nextafter(larger, std::numeric_limits<float>::infinity()) - larger;
      return true;
    }
  }
  // The log's stops in the hours of the last gap GapCounterShare shared
  // past the day.
  struct GapStops {
    platform::TDateTime from = -1.0, to = -1.0;
    std::vector<float> seconds;
  };
  mutable GapStops gapStops_;
  // Whether an integrator other than the counter started again across a
  // gap of `hours`: a class whose meter restarts them together tells it.
  virtual bool GapIntegratorsRestarted(const Record&, const Record&, int) const { return false; }
  // 0 for a negative time; a NaN stays, for TakeHour to tell.
  static float NotNegative(float seconds) { return seconds < 0.0f ? 0.0f : seconds; }
  // The row's deviation M1 − M2 split by sign into the row and the day;
  // none without both masses of the hour.
  void AddDeviation(HOURINFO& row) {
    if (!row.M1Valid || (m.HasSecondPipe() && !row.M2Valid)) return;
    statement::SplitBySign(row.M1 - row.M2, row.PlusDM, row.MinusDM);
    m.DayRow.PlusDM += row.PlusDM;
    m.DayRow.MinusDM += row.MinusDM;
  }
  // The computed return temperature t1 − 1000 Q / M1 where the heat Q, M1
  // and a t1 that passed its check allow one; where they do not, or it
  // comes negative (heat the masses cannot carry), the measured t2 stands.
  // Gives the temperature the day's sum weights by M1, that one or t2, and
  // whether it stands on temperatures that passed their checks.
  float ComputedReturn(HOURINFO& row, bool& valid) {
    valid = row.T2Valid;
    if (!(row.Heat > 0.0f && row.M1 > 0.0f && row.T1Valid)) return row.T2;
    const float alt = row.T1 - 1000.0f * row.Heat / row.M1;
    if (alt < 0.0f) return row.T2;
    row.AltT2 = alt;
    valid = true;
    row.AltT2Valid = true;
    row.AltDT = row.T1 - row.AltT2;
    return row.AltT2;
  }

  Meter& q;
  const Record* current = nullptr;
  const Record* previous = nullptr;
  platform::TDateTime previousStamp = 0.0;
  bool spansGap = false;
  // The hour's consumption was taken against the record an hour before.
  bool consumptionTaken_ = false;
  // The hour's readings gave its consumption, across a gap too where the
  // meter stood before the day (StoodBeforeTheDay); every hour's so far;
  // the last hour with its record.
  bool consumptionRead_ = false;
  bool readAll_ = true;
  bool massWentBack_ = false;  // a pipe's hourly mass or the heat of the day went back
  int lastReadHour_ = -1;
  std::array<float, 24> hourStopped_{};  // each hour's seconds of the mains off and the work mode
  // The hour's time is the counter's difference, which found no restart;
  // an integrator of the hour restarted.
  bool counterTime_ = false, integratorRestarted_ = false;
  // The hour's time is the counter's: its difference, or its reading since
  // a restart.
  bool counterRead_ = false;
  bool ownHours_ = false;  // the hour's time is its record's own (TakeOwnHours)
  bool clockStepNear_ = false;  // the log holds a clock correction within the day or the hours by it
  float counterStep_ = 0.0f;  // the seconds of a step of the hour's counter readings
  bool restartedTogether_ = false;  // the hour's readings tell a restart (AnyReadingRestarted)
  bool restartHidden_ = false;      // the hour's own time tells a restart no reading shows
  // The normal firmware's hour the day's counter says restarted (RestartTheDayCounterTells).
  platform::TDateTime restartStamp_ = -1.0;
  platform::TDateTime hiddenRestartStamp_ = -1.0;  // RestartTheHoursTell's
  bool counterRestarted_ = false;   // the counter's readings tell its restart within the hour
  bool lastMassRestarted_ = false, firstMassRestarted_ = false;  // PipeMass read since a restart
  std::bitset<std::size_t(QX61base::Counter::Count)> periodResets_;  // the period's, beside the day's
  // The event log gave the hour's flow errors in place of its record's.
  bool flowsLogged_ = false;
  // How far an hour's flow errors may pass its time not operating before
  // they overlap: the counter's float step, half a minute near its limit.
  static constexpr float kFlowOverlapSlack = 30.0f;
  // The counter's difference of the hour beyond the hour (an hour the
  // clock was set back into); the day's time its readings gave beyond its
  // rows, and its hours whose time a reading of their own gave.
  float overHour_ = 0.0f;
  float beyond_ = 0.0f;
  // The part of `beyond_` a clock set back gave: counter time beyond an
  // hour, and the own time of the records stamped as an hour's after it.
  float setBack_ = 0.0f;
  // The day's hour whose record has later ones of its stamp
  // (RepeatedHoursTime), -1 for none.
  int repeatedHour_ = -1;
  int readHours_ = 0;

private:
  // The flow-error codes of the log: the 'M' line's normal firmware logs
  // flow below Qmin as 12, or as 13 where Qmin is the 2 % of Qmax, and dT
  // below dTmin as 16, or as 17 at a dTmin of 0; the modified firmware's
  // also code 10 below Qmin.
  static constexpr statement::FlowErrorCodes kLoggedFlowCodes =
      kNormalFirmware ? statement::FlowErrorCodes{{11, 0}, {12, 13}, {16, 17}}
                      : statement::kModifFlowCodes;
  // The minute a counter's float reading steps by near its limit.
  static constexpr float kCounterStepHours = 1.0f / 60.0f;
  // The part of an hour not operating that a record's categories name (4).
  static constexpr float kOwnCategoryHours = 0.001f;
  // A missing hour within the archive: its time by the error statistics,
  // their categories and flow errors (seconds), and by the counter across
  // its gap where that reads.
  struct MissingHour {
    bool within = false;
    float loggedSeconds = 0.0f;
    QString codes;
    float tmax = 0.0f, tmin = 0.0f, tdt = 0.0f;
    float stoppedSeconds = 0.0f;  // the mains' and the work mode's
    // No room to operate: the stops, and in the first run of an hour lived
    // twice its flow errors as well (NoteMissingTime).
    float idleSeconds = 0.0f;
    bool firstRun = false;
    bool counted = false;
    float counterWorked = 0.0f;
    float counterStepHours = 0.0f;  // the step of the gap's counter readings
  };
  int index_ = 0;
  int repeatIndex_ = 0;  // KeepsFirstOfTwoRecords' search
  Record checked_{};  // the hour's record, its flow-error hours checked
  std::array<MissingHour, 24> missing_{};
  WeightedSum<float> t1Sum_, t2Sum_, altSum_;
};

// The day row over a class's daily 'M' store: the increments of the day's
// and the day before's readings; without the day before's record the
// hours' sums stand in and the latest earlier record gives the counters'
// start. The masses and deviations are the hours' when all 24 had a
// record. A class with more counters adds their steps.
template <class Meter>
class DayRowsWalk : public statement::DayWalk {
public:
  explicit DayRowsWalk(Meter& meter) : DayWalk(meter), q(meter) {}

protected:
  using Record = typename decltype(Meter::DayMRecords)::value_type;

  // The values of the day's record itself (before the stand-in for a
  // missing day before): the operating time, the counter's increment
  // against the day before's record (none against an earlier one) with a
  // day's allowance. A counter going back gives none; one started again
  // within the day gives its time since then, the span its heat covers.
  virtual void TakeRecord() {
    if (!dayBefore || !statement::BothRead(today->DayCounter(), dayBefore->DayCounter())) return;
    bool reset = false;
    float w = m.WorkTimeIncrement(24, reset, today->DayCounter(), dayBefore->DayCounter());
    // A counter the day's hours found started again, though its readings
    // (after an earlier roll-over) stand in order: its time since then.
    if (!reset && HoursRestarted(QX61base::Counter::WorkTime)) {
      reset = true;
      w = today->DayCounter();
    }
    if (reset) m.ReportDayWorkTimeReset(date);
    Restarted(reset);
    if (NotNegativeWorkTime(w)) OperatingTime(WithinTheStops(std::min(reset ? w : NetOfRows(w), statement::kDayHours)));
  }
  // A day's time by its records, no more than the mains and the work mode
  // left of the day (its hourly statistics found them).
  float WithinTheStops(float hours) const { return mline::WithinTheStops<Meter>(m, date, hours); }
  // On QX-61/3 the record's own day time up to an hour beyond what the
  // stops leave ran through the hour the clock was set back into, which
  // no row shows: held to the stops as a counter's difference is.
  float OwnTimeWithinTheStops(float hours) const {
    if constexpr (std::is_same_v<Meter, QX613Base>) return mline::WithinTheDaysStops(hours, m.DayStoppedHours);
    return hours;
  }
  // A whole day's time by its records less what its hours, each with its
  // record and time, found beyond their rows: the flow errors the counter
  // ran on through, an hour the clock was set back into. The day operated
  // what its hours show.
  float NetOfRows(float hours) const { return mline::NetOfRows(m, hours); }
  // A record that keeps its day's hours: not operating, the day's hours
  // within the archive less its error hours.
  void TakeRecordHours() {
    m.DayNoWorkHours += m.DayHoursWithin(date) - (errorHours.tmin + errorHours.tmax + errorHours.tdt);
  }
  // Without the counter's reading of the day (no record before it, a NaN,
  // a counter started again or going back) the modified firmware's record
  // gives its own operating time of the day (+76) as the daily range check
  // takes it, never the counter's whole reading that some archives keep
  // there; where it gives none, or a class keeps none, the hours' time.
  void TimeWithoutReading() override {
    if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) {
      if (today) {
        const float own = today->DayWork();
        float seconds = own * statement::kHourSeconds;
        bool ok = false;
        if (!std::isnan(seconds))
          m.CheckDailyWorkTime(seconds, ok, ParamWorkTime, StageFillTable, date);
        // The day's own time, as read, less what its hours found beyond
        // their rows; no more than the day.
        if (ok) return OperatingTime(OwnTimeWithinTheStops(WithinTheStops(std::min(NetOfRows(own), statement::kDayHours))));
      }
    }
    TimeOfTheHours();
  }
  // The hours of flow errors the day's record keeps, which the line shows
  // beside the operating time.
  statement::FlowErrorHours DayFlowHours() const override {
    return {m.DayTmaxHours, m.DayTminHours, m.DayTdtHours};
  }
  // Nor does it run on through the mains off or the work mode left, which
  // the day's hourly statistics found.
  float DayStoppedHours() const override { return m.DayStoppedHours; }
  // A negative operating time of the day is reported (false then); so is
  // a counter that rose by more than the day could give (NaN): no reading.
  bool NotNegativeWorkTime(float& worked) {
    if (std::isnan(worked)) {
      statement::ReportCounterNotCounted(m, true, today->DayCounter(), dayBefore->DayCounter(), date);
      return false;
    }
    if (!(worked < 0.0f)) return true;
    m.PostProcessingMessage(
        StageTotals,
        QStringLiteral("Из суточной статистики получено отрицательное время наработки за") +
            platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), date),
        m.MsgNoWorkOrErased);
    worked = 0.0f;
    return false;
  }
  // A class's second heat, and its counters after the masses.
  virtual void TakeSecondHeat() {}
  virtual void TakeOwnCounters() {}
  // The pipes' masses and their deviation: the hours' masses when all 24
  // hours had a record.
  virtual void TakeMasses() {
    HOURINFO& day = m.DayRow;
    bool taken1 = true, taken2 = true;
    day.M1 = allHours ? hourly.M1
                      : Increment(statement::kDayMass1, today->Pipe1, dayBefore->Pipe1, &taken1);
    if (m.Model == kModelQX61_1)
      day.M2 = 0.0f;
    else
      day.M2 = allHours ? hourly.M2
                        : Increment(statement::kDayMass2, today->Pipe2, dayBefore->Pipe2, &taken2);
    day.DM = day.M1 - day.M2;
    MassesKnown(taken1, taken2, allHours);
    if (allHours) HoursMassRestarts();
  }
  // With all its hours the row takes no reading of a pipe, so no increment
  // tells its restart: where the hours found one, the row says so, as the
  // hourly statement does, and the period's summary, which then takes the
  // rows, stands beside its reason.
  void HoursMassRestarts() {
    using C = QX61base::Counter;
    if (HoursFoundRestart(C::Pipe1)) {
      m.ReportDayMass1Reset(date);
      Restarted(true);
    }
    if (SecondPipeShown() && HoursFoundRestart(C::Pipe2)) {
      m.ReportDayMass2Reset(date);
      Restarted(true);
    }
  }
  // Whether the day's hours found that pipe's counter started again: their
  // own readings' word, not a restart of another counter its readings
  // tell (the hourly statement tells no more).
  virtual bool HoursFoundRestart(QX61base::Counter counter) const { return mline::HoursRestarted<Record>(m, counter); }
  // Whether the row shows the second pipe (a one-pipe meter's is "----").
  virtual bool SecondPipeShown() const { return m.Model != kModelQX61_1; }
  // Whether the day has its masses: not where the readings' increment was
  // not taken (a reading that failed its check, or went back), nor, where
  // the row takes the hours' sums (`ofHours`), where an hour's went back
  // (its message posted by the hours). A day whose hours do not all give
  // their consumption takes its daily readings' instead.
  void MassesKnown(bool taken1, bool taken2, bool ofHours = true) {
    m1Unknown_ = (ofHours && hourly.M1WentBack) || !taken1;
    m2Unknown_ = (ofHours && hourly.M2WentBack) || !taken2;
  }
  // An unknown mass leaves the pipes' balance unknown with it.
  bool FirstMassUnknown() const { return m1Unknown_; }
  bool SecondMassUnknown() const { return m2Unknown_ && !m.IsOneChannel(); }
  virtual void NoFirstMass() {
    HOURINFO& day = m.DayRow;
    day.M1 = day.DM = day.PlusDM = day.MinusDM = 0.0f;
    day.M1Valid = false;
  }
  virtual void NoSecondMass() {
    HOURINFO& day = m.DayRow;
    day.M2 = day.DM = day.PlusDM = day.MinusDM = 0.0f;
    day.M2Valid = false;
  }
  void UnknownMasses() {
    if (FirstMassUnknown()) NoFirstMass();
    if (SecondMassUnknown()) NoSecondMass();
  }
  // Whether the day's hours found the counter of `kind` (`counter`)
  // started again.
  virtual bool HoursRestarted(const statement::Integrator& kind) const {
    using C = QX61base::Counter;
    switch (kind.paramCode) {
      case ParamHeat: return HoursRestarted(C::Heat);
      case ParamHeat2: return HoursRestarted(C::Heat2);
      case ParamM1: return HoursRestarted(C::Pipe1);
      case ParamM2: return HoursRestarted(C::Pipe2);
      default: return false;
    }
  }
  virtual bool HoursRestarted(QX61base::Counter counter) const { return mline::HoursRestarted<Record>(m, counter); }
  // Whether an hour of the day found the reading of the pipe of `kind` gone
  // back.
  bool HourWentBack(const statement::Integrator& kind) const {
    return (kind.paramCode == ParamM1 && hourly.M1WentBack) || (kind.paramCode == ParamM2 && hourly.M2WentBack);
  }
  // What the day's hours counted of `kind` before the restart whose
  // reading since then the row takes (a class whose hours keep it).
  virtual float BeforeTheRestart(const statement::Integrator& kind) const {
    if constexpr (std::is_same_v<Record, NormalM02ExtRecord>) return PipeBeforeItsLoneRestart(kind);
    return 0.0f;
  }
  // The normal firmware's pipe reading since its own restart, the
  // operating-time counter running on, without all the day's hours (its
  // hours keep no counter to read the day's span since a restart by):
  // what the pipe counted from the
  // day's start up to the restart, from the last hourly reading before the
  // one hour its reading fell in. Not determined (NaN) where the day's
  // hourly readings do not show that.
  float PipeBeforeItsLoneRestart(const statement::Integrator& kind) const {
    const bool first = kind.paramCode == ParamM1;
    if ((!first && kind.paramCode != ParamM2) || allHours || !today || !dayBefore || !HoursRestarted(kind) ||
        HoursRestarted(QX61base::Counter::WorkTime))
      return 0.0f;
    const auto pipe = [first](const Record& r) { return first ? r.Pipe1 : r.Pipe2; };
    constexpr double kSlack = 1.0 / 86400.0;
    const Record* beforeFall = nullptr;
    int falls = 0;
    for (std::uint32_t k = 1; k < m.HourCount.Value(); ++k) {
      const Record& r = q.HourMRecords[k];
      const Record& p = q.HourMRecords[k - 1];
      if (std::floor(r.DateTime + kSlack) != date) continue;
      if (statement::BothRead(pipe(r), pipe(p)) && pipe(r) < pipe(p)) {
        ++falls;
        beforeFall = &p;
      }
    }
    const float start = pipe(*dayBefore);
    // Stamped at its hour's start, the reading before the fall is of the
    // day's time only from the record stamped an hour before the day on.
    if (falls != 1 || beforeFall->DateTime < date - 1.0 / 24.0 - kSlack ||
        !statement::BothRead(pipe(*beforeFall), start) || pipe(*beforeFall) < start)
      return std::numeric_limits<float>::quiet_NaN();
    return pipe(*beforeFall) - start;
  }
  virtual float Mass3BeforeTheRestart() const { return 0.0f; }
  // Whether the day's heat gives a computed return temperature.
  virtual bool HasComputedReturn() const { return true; }
  // The third pipe's increment, its reset reported. A reading gone back
  // (reported) or one that is no number leaves the day without an M3; so
  // does an hour's gone back where the row takes its hours: a day whose
  // hours do not all count takes its daily readings, as M1 and M2 do.
  void TakeThirdPipe() {
    HOURINFO& day = m.DayRow;
    day.M3 = 0.0f;
    day.M3Unknown = true;
    if (!statement::BothRead(today->M3, dayBefore->M3)) return ThirdPipeOfTheHours();
    bool reset = false;
    float d = m.Volume3Increment(24, reset, today->M3, dayBefore->M3);
    // A reading that a day's allowance takes for a roll-over, or that stands
    // above the day before's after an earlier one, where the day's hours
    // found the counter started again: the reading since the restart.
    // Not where the readings read on past it (SinceRestartBeyondTheDay).
    if (!reset && HoursRestarted(QX61base::Counter::Pipe3) &&
        !SinceRestartBeyondTheDay(&QX61base::Volume3Increment, today->M3, dayBefore->M3, d)) {
      reset = true;
      d = today->M3;
    }
    // The meter restarts its integrators together: a reading below the day
    // before's, where the day's readings of more than one of the pipes'
    // masses and the heat tell their restart, restarted with them, though
    // the day's allowance reads it as a roll-over.
    if (!reset && !(d < 0.0f) && ThirdPipeFellWithTheOthers(m, dayBefore, today, 24)) {
      reset = true;
      d = today->M3;
    }
    if (reset) m.ReportDayMass3Reset(date);
    Restarted(reset);
    // The third pipe restarts with the others: what the hours counted
    // before is the day's too, as it is of M1 and M2.
    if (reset && d >= 0.0f) d += Mass3BeforeTheRestart();
    if (d < 0.0f) {
      statement::ReportNotCounted(m, statement::DayMass3(m), d, today->M3, dayBefore->M3, 24, date);
      return ThirdPipeOfTheHours();
    }
    if (hourly.M3Unknown && allHours) return;
    day.M3 = d;
    day.M3Unknown = false;
  }
  // Where the readings give no M3 of the day, the hours' where every hour
  // gave its consumption, as the heat's: another pipe's mass gone back in
  // an hour leaves the third pipe's hours theirs.
  void ThirdPipeOfTheHours() {
    if (!HoursStandInForTheReadings() || hourly.M3Unknown) return;
    m.DayRow.M3 = hourly.M3;
    m.DayRow.M3Unknown = false;
  }
  // Whether a counter's reading `now`, taken since a restart the day's
  // hours found, is more than the meter counts in a day while the day's
  // readings read on from the day before's (`earlier`, `increment` their
  // day's increment) within it: the hours that read 0 then lost their
  // readings (at the archive's end no later record tells them from a
  // restart), and the counter ran on.
  bool SinceRestartBeyondTheDay(float (QX61base::*count)(int, bool&, float, float) const, float now, float earlier,
                                float increment) const {
    return increment >= 0.0f && statement::ReadOnPastADaysRestart(m, count, now, earlier);
  }
  // A counter of the day's readings started again within it.
  void Restarted(bool reset) { restarted = restarted || reset; }
  // A day whose counter started again within it, all its hours' consumption
  // taken: the row is the whole day's, as its hours add it up, not the
  // span since the restart that the readings give; its operating time the
  // record's own day time where that passes its check, else its hours'.
  // A class adds the counters its hours take besides.
  virtual void WholeDayOfTheHours() {
    m.DayRow.Heat = hourly.Heat;
    heatRead = true;
    TimeWithoutReading();
  }
  // Whether the day's computed return temperature must lie within its
  // hours' (WithinHoursReturn): after a restart, whose heat and M1 may be
  // of two spans.
  // On the 'M' line's own classes also beside all 24 hourly records: one
  // short flow's heat over M1 need not give its t1 and t2's difference.
  virtual bool ReturnHeldToHours() const { return restarted || (kMLine && hoursFilled >= 24); }
  static constexpr bool kMLine = std::is_same_v<Meter, QX61NormalM02> || std::is_same_v<Meter, QX61ModifM02>;
  // Whether an hour's row shows its computed return temperature: on the
  // 'M' line only the Moscow firmware's hourly page does (the MTE and
  // volume pages show the measured t2).
  bool HourShowsComputedReturn(const HOURINFO& h) const {
    if constexpr (kMLine) return h.AltT2Valid && q.IsMoscowNotMte();
    return h.AltT2Valid;
  }
  // With all 24 records the day's t2 is its hours' mean of computed return
  // temperatures. An MTE meter's hourly page, of measured t2, may show
  // every hour's t2 above it (one short flow whose heat over M1 gives a
  // wider difference than its readings): it stands for no reading there,
  // and the hours' measured mean stands.
  void ReturnAsTheHoursShow() {
    if constexpr (kMLine) {
      HOURINFO& day = m.DayRow;
      if (hoursFilled < 24 || !hourly.T2Valid || !q.IsMteFirmware() || q.IsMoscowNotMte() ||
          WithinHoursReturn(day.T2))
        return;
      day.T2 = hourly.T2;
      t2Ok = true;
    }
  }
  // Whether `t`, a day's return temperature computed from its heat and M1,
  // lies within the return temperatures its hours show (to their printed
  // tenth); true without an hour that shows one.
  bool WithinHoursReturn(float t) const {
    float low = 0.0f, high = 0.0f;
    bool any = false;
    for (const HOURINFO& h : m.HourInfo) {
      if (h.NoRecord || !(h.AltT2Valid || h.T2Valid)) continue;
      if (!HourShowsComputedReturn(h) && !h.T2Valid) continue;
      const float shown = HourShowsComputedReturn(h) ? h.AltT2 : h.T2;
      low = any ? std::min(low, shown) : shown;
      high = any ? std::max(high, shown) : shown;
      any = true;
    }
    constexpr float kHalfTenth = 0.05f;
    return !any || (t >= low - kHalfTenth && t <= high + kHalfTenth);
  }

  int TimeDigits() const override { return 2; }
  // The day operated what its hours add up to, where any has its record:
  // each such hour its record's own time, those without one the share the
  // day's records leave them (TakeMissingHours). The row, the hourly page's
  // "Итого" and day summary and the protocol then show one figure. A day
  // of no hourly record keeps its records' time, which its page's hours
  // share. A row that keeps the readings' span since a restart (not all
  // its hours' consumption taken) keeps that span's time, as its heat does.
  bool TimeOfItsHours() const override { return hoursFilled > 0 && HoursCounted() && (allHours || !restarted); }
  // The hours stand in for the day only where each of the 24 gave its
  // consumption: an hour of NaN readings, one whose readings went back or
  // rose beyond what the meter counts, or the day's first without a record
  // an hour before it, leaves the day to its daily readings.
  void RunHours() override {
    DayWalk::RunHours();
    allHours = allHours && m.ConsumptionHourCount >= 24;
  }
  void DayErrorHours() override {
    m.DayTmaxHours = m.DayTminHours = m.DayNoWorkHours = m.DayTdtHours = 0.0f;
    m.DayOtherErrHours = hourlyMainsOff;
  }
  // Without its record the day's flow errors are its hours', as its
  // operating time is: its marks and the period's line take them. So are
  // its amounts and temperatures where the hours took the consumption of
  // all the time the meter ran in it.
  void MissingDay() override {
    DayWalk::MissingDay();
    errorHours = hourlyFlow;
    m.DayTmaxHours += errorHours.tmax;
    m.DayTminHours += errorHours.tmin;
    m.DayTdtHours += errorHours.tdt;
    if (!m.DayHoursCoverTheRun) return;
    hoursStandIn = true;
    MassesKnown(true, true);
    HOURINFO& day = m.DayRow;
    t1Ok = day.T1Valid = hourly.T1Valid;
    t2Ok = day.T2Valid = hourly.T2Valid;
    day.T1 = t1Ok ? hourly.T1 : 0.0f;
    day.T2 = t2Ok ? hourly.AltT2 : 0.0f;
    day.DT = day.T1 - day.T2;
    StandInTheHoursAmounts();
    // A day of the sums, whose pressures (the record's) are not known.
    ++m.TotalsRowDays;
    ++m.FooterRowDays;
    day.P1 = day.P2 = day.P3 = std::numeric_limits<float>::quiet_NaN();
  }
  // The rest of the row's texts are written whatever the day had.
  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.T1Lab = x.T2Lab = x.T3Lab = ZeroText;
    x.M3Lab = NoValueText;
  }
  // The stops' hours that fell in a second run of an hour the clock was
  // set back into, where no record tells that run: the day lived them
  // beyond its 24, so they leave its flow errors their room.
  virtual float StopsOfAnUnseenSetBackHour() const { return 0.0f; }
  // The daily record stamped exactly `day`, from `index` on.
  virtual const Record* FindRecord(int& index, platform::TDateTime day) {
    return q.FindDailyExtRecord(index, day);
  }
  void FindDays() override {
    int index = 0;
    dayBefore = FindRecord(index, date - 1.0);
    today = FindRecord(index, date);
    previous = dayBefore != nullptr;
    current = today != nullptr;
  }
  void TakeDay() override {
    HOURINFO& day = m.DayRow;
    day.NoRecord = true;
    MassesKnown(true, true);
    // The temperatures are the hours' with all 24 records, whether or not
    // each gave its consumption: the record's own mean keeps the readings
    // the hours' checks rejected.
    const bool consumptionOfAllHours = allHours;
    allHours = hoursFilled >= 24;
    TakeDayTemperatures(hourly.T1, hourly.AltT2, today->T1, today->T2);
    ReturnAsTheHoursShow();
    allHours = consumptionOfAllHours;
    day.DT = day.T1 - day.T2;
    Record checked = *today;
    CheckErrorHours(m, checked, true, date);
    OnceAsLogged(m, checked, hourlyFlow.tmax + hourlyFlow.tmin + hourlyFlow.tdt);
    // Flow errors that come to more than the day's hours within the archive
    // the mains and the work mode left overlap: the time two of them share
    // counts once, each cut in proportion, as an hour's. Nor do they take
    // the time the day's hours operated: each hour's row leaves its own flow
    // errors room beside it.
    const float operated = HoursCounted() ? std::max(0.0f, hourly.OperatingHours) : 0.0f;
    OnceWithin(checked, std::max(0.0f, FlowSpanOfDay(m, date) + StopsOfAnUnseenSetBackHour() - operated));
    errorHours = {checked.TmaxHours, checked.TminHours, checked.TdtHours};
    // With all its hours, the day's flow errors are its hours', as its
    // masses are: an instant two of them overlap counted once. The record's
    // kinds count it twice: where the hours counted fewer in all, they come
    // to no more.
    if (allHours) {
      errorHours = hourlyFlow;
    } else if (HoursCounted()) {
      const float kinds = errorHours.tmax + errorHours.tmin + errorHours.tdt;
      const float hours = hourlyFlow.tmax + hourlyFlow.tmin + hourlyFlow.tdt;
      if (hours < kinds)
        for (float* k : {&errorHours.tmax, &errorHours.tmin, &errorHours.tdt}) *k *= hours / kinds;
    }
    m.DayTmaxHours += errorHours.tmax;
    m.DayTminHours += errorHours.tmin;
    m.DayTdtHours += errorHours.tdt;
    TakeRecord();
    if (dayBefore) {
      day.NoRecord = false;
      return;
    }
    StandInForDayBefore();
  }
  // No record of the day before: the hours' sums stand in. The readings'
  // difference from the latest earlier record spans more than the day
  // (the days the meter stood without power among them) and is no day's
  // figure: after one the day's amounts are its hours' only where they
  // took the consumption of all the time the meter ran in the day, else
  // not known. The archive's first day has only its hours, and none where
  // the hourly archive starts within it too (nothing tells what its first
  // hour counted) or an hour of its records gave no heat (NaN readings):
  // their sum is no day's. The statement says why already: the period's
  // start reading is missing, or the day before's row.
  virtual void StandInForDayBefore() {
    StandIn({&HOURINFO::P1, &HOURINFO::P2});
    StandInTheHoursAmounts();
    const bool earlier = q.TakenDays.IndexOf(today) > 0;
    amountsUnknown_ = earlier ? !m.DayHoursCoverTheRun
                              : hoursFilled <= 0 || m.DayHoldsArchiveStart || !EveryRecordGaveItsHeat();
    if (amountsUnknown_) NoAmounts();
  }
  bool EveryRecordGaveItsHeat() const {
    return std::all_of(std::begin(m.HourInfo), std::end(m.HourInfo),
                       [](const HOURINFO& h) { return h.NoRecord || h.HeatValid; });
  }
  // The hours' sums of the day's amounts, where any hour had a record.
  // An hour's heat gone back leaves the day's heat alone not known.
  virtual void StandInTheHoursAmounts() {
    StandIn({&HOURINFO::Heat, &HOURINFO::E2, &HOURINFO::M1, &HOURINFO::M2, &HOURINFO::M3,
             &HOURINFO::PlusDM, &HOURINFO::MinusDM});
    heatRead = !m.DayHourHeatWentBack;
    if (!heatRead) m.DayRow.Heat = 0.0f;
    if (hoursFilled > 0) {
      m.DayRow.DM = hourly.M1 - hourly.M2;
      m.DayRow.M3Unknown = hourly.M3Unknown;
    }
    UnknownMasses();
  }
  // Amounts not known add nothing to the sums either.
  virtual void NoAmounts() {
    HOURINFO& day = m.DayRow;
    day.Heat = day.E2 = day.M1 = day.M2 = day.M3 = day.DM = day.PlusDM = day.MinusDM = 0.0f;
    day.M1Valid = day.M2Valid = false;
    day.M3Unknown = true;
  }
  void UnknownAmountTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    if (amountsUnknown_ || !(current || hoursStandIn))
      for (QString* text : {&x.QLab, &x.Q1Lab, &x.Q2Lab, &x.E2Lab, &x.M1Lab, &x.M2Lab, &x.M3Lab, &x.V1Lab,
                            &x.V2Lab, &x.V1m3Lab, &x.GEbLab, &x.DMLab, &x.DVLab, &x.PlusDMLab, &x.MinusDMLab,
                            &x.PlusDVLab, &x.MinusDVLab})
        Unknown(*text);
    if (current) return;
    // Without the day's record its pressures are not known either.
    for (QString* text : {&x.P1Lab, &x.P2Lab, &x.P1KgfLab, &x.P2KgfLab}) Unknown(*text);
  }
  // A figure the row wrote is not known: "0". A quantity the meter has not
  // ("----") and a text the class's rows do not write stay as they are.
  static void Unknown(QString& text) {
    if (!text.isEmpty() && text != NoValueText) text = ZeroText;
  }
  // The hours' sums of `fields`, where any hour had a record.
  void StandIn(std::initializer_list<float HOURINFO::*> fields) {
    if (hoursFilled <= 0) return;
    for (const auto field : fields) m.DayRow.*field = hourly.*field;
  }
  void TakeIncrements() override {
    HOURINFO& day = m.DayRow;
    bool heatReset = false, heatTaken = false;
    day.Heat = Increment(kDayHeat, today->Heat, dayBefore->Heat, &heatTaken, &heatRead, &heatReset);
    HeatOfTheHours(heatTaken);
    TakeSecondHeat();
    TakeMasses();
    if (allHours) {
      day.PlusDM = hourly.PlusDM;
      day.MinusDM = hourly.MinusDM;
    } else {
      statement::SplitBySign(day.DM, day.PlusDM, day.MinusDM);
    }
    TakeOwnCounters();
    UnknownMasses();
    HeatAcrossTheRestart(heatReset);
    // A counter started again within the day: with all its hours the row
    // is theirs, as its masses are, one day; without, it keeps the
    // readings' span since the restart.
    if (allHours && restarted) WholeDayOfTheHours();
    // With all 24 hours the hourly computed return temperature already
    // stands in t2. It stands on the day's t1, heat and M1: none from a
    // rejected t1, nor from a heat or M1 not known. A negative one (heat the
    // masses cannot carry) gives way to the measured t2, as an hour's does.
    // After a restart the heat and M1 since then may be of two spans: a
    // return temperature their ratio puts outside what the day's hours show
    // stands for no reading, and the measured t2 stands.
    day.AltT2Valid = !allHours && t1Ok && heatRead && !FirstMassUnknown() && day.Heat > 0.0f &&
                     day.M1 > 0.0f && HasComputedReturn();
    if (day.AltT2Valid) {
      day.AltT2 = day.T1 - 1000.0f * day.Heat / day.M1;
      if (day.AltT2 < 0.0f || (ReturnHeldToHours() && !WithinHoursReturn(day.AltT2)))
        day.AltT2Valid = false;
      else
        day.DT = day.T1 - day.AltT2;
    }
  }
  // Readings that give no heat of the day (no number, out of range, gone
  // back, risen beyond what the meter counts): where every hour gave its
  // consumption the day's heat is theirs, else it is not known ("0"),
  // never a measured 0.000.
  void HeatOfTheHours(bool taken) {
    if (taken) return;
    heatRead = HoursStandInForTheReadings() && !m.DayHourHeatWentBack;
    if (heatRead) m.DayRow.Heat = hourly.Heat;
  }
  // Where the day's readings give none, all 24 hours give it where they
  // took the consumption of all the time the meter ran: a mass gone back in
  // an hour leaves that mass alone unknown.
  bool HoursStandInForTheReadings() const { return allHours || (hoursFilled >= 24 && m.DayHoursCoverTheRun); }
  // The day's second heat by its readings. Readings that give none (no
  // number, gone back, risen beyond what the meter counts) leave it to the
  // hours where every hour gave its consumption (`ofTheHours`), else it is
  // not known: "0", never a measured 0.000.
  template <class OfTheHours>
  void SecondHeatOfTheReadings(OfTheHours ofTheHours) {
    bool taken = false;
    m.DayRow.E2 = Increment(kDayHeat2, today->Extra, dayBefore->Extra, &taken);
    if (taken) return;
    if (HoursStandInForTheReadings())
      ofTheHours();
    else
      secondHeatUnknown_ = true;
  }
  // The meter restarts its integrators together: a heat read as started
  // again beside an M1 whose fall reads as a roll-over is one reading of
  // the two wrong. Where that roll-over gives what the day's hours counted
  // of M1 (to its printed hundredth), the
  // hours carried the day across the restart (a later one they could not
  // see left the heat's reading at what it counted since): the day's heat
  // is theirs too.
  void HeatAcrossTheRestart(bool heatReset) {
    HOURINFO& day = m.DayRow;
    constexpr float kHalfHundredth = 0.005f;
    if (allHours || !heatReset || !heatRead || !m1RolledOver_ || FirstMassUnknown() || hoursFilled <= 0 ||
        !(hourly.Heat > day.Heat) ||
        !(std::fabs(day.M1 - hourly.M1) < kHalfHundredth))
      return;
    day.Heat = hourly.Heat;
  }
  // Both readings checked (`taken` whether both passed and gave an
  // increment, `read` whether both passed), the day's increment since the
  // day before's record taken and its reset reported; 0 when a check
  // failed, or, with its message, for a reading gone back.
  float Increment(const statement::Integrator& kind, float now, float earlier,
                  bool* taken = nullptr, bool* read = nullptr, bool* reset = nullptr) {
    statement::Increment d =
        statement::ReadIncrement(m, kind, 24, now, earlier, date, date - 1.0);
    // A reading that its limit would take for a roll-over, or that stands
    // above the day before's after an earlier one, where the day's hours
    // found the counter started again: the reading since the restart.
    // Not where the readings read on past it (SinceRestartBeyondTheDay).
    if (d.Taken() && !d.reset && HoursRestarted(kind) &&
        !SinceRestartBeyondTheDay(kind.increment, now, earlier, d.value)) {
      d.value = now;
      d.reset = true;
    } else if (d.Taken() && d.reset && now < earlier && HourWentBack(kind)) {
      // An hour found the pipe's reading gone back, and none started it
      // again: readings of the day that pass for a restart went back too.
      d.reset = false;
      d.value = now - earlier;
    }
    bool determined = true;
    if (d.Taken() && d.reset && d.value >= 0.0f) {
      const float before = BeforeTheRestart(kind);
      determined = !std::isnan(before);
      if (determined) d.value += before;
    }
    if (kind.paramCode == ParamM1) m1RolledOver_ = d.Taken() && !d.reset && now < earlier;
    if (taken) *taken = d.Taken() && d.value >= 0.0f && determined;
    if (read) *read = d.Taken();
    if (reset) *reset = d.Taken() && d.reset;
    Restarted(d.Taken() && d.reset);
    return statement::ReportedIncrement(m, kind, d, date);
  }
  void RowTexts() override {
    using platform::FixedText;
    const HOURINFO& day = m.DayRow;
    ReportTexts& x = m.ReportTextBlock;
    // A heat whose readings failed their check is not known: "0", beside
    // the message.
    x.QLab = heatRead ? FixedText(day.Heat, 10, 3) : ZeroText;
    x.M1Lab = FirstMassUnknown() ? ZeroText : FixedText(day.M1, 10, 2);
    if (m.Model == kModelQX61_1) {
      x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = NoValueText;
    } else if (FirstMassUnknown() || SecondMassUnknown()) {
      x.M2Lab = SecondMassUnknown() ? ZeroText : FixedText(day.M2, 10, 2);
      x.DMLab = x.PlusDMLab = x.MinusDMLab = ZeroText;
    } else {
      x.M2Lab = FixedText(day.M2, 10, 2);
      x.DMLab = m.FormatDeviationPair(2, day.PlusDM, day.MinusDM);
      x.PlusDMLab = FixedText(day.PlusDM, 10, 2);
      x.MinusDMLab = FixedText(day.MinusDM, 10, 2);
    }
    if (t1Ok) x.T1Lab = FixedText(day.T1, 10, 1);
    if (day.AltT2Valid)
      x.T2Lab = FixedText(day.AltT2, 10, 1);
    else if (t2Ok)
      x.T2Lab = FixedText(day.T2, 10, 1);
    x.DTLab = DifferenceShown() ? FixedText(day.DT, 10, 1) : ZeroText;
    x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;
    x.TimeLab = OperatingText();
    x.TimeErrLab = IdleText();
  }
  // dT stands beside the two temperatures it is of: none beside a rejected
  // one.
  bool DifferenceShown() const { return t1Ok && (m.DayRow.AltT2Valid || t2Ok); }
  // The temperatures weighted by the supply pipe's mass (the volume form's
  // plain), the computed return temperature where the day has one, else
  // its t2.
  // A day whose temperature was rejected is left out of its means, also
  // with what a class derived in its place (the row shows "0" for it).
  void AddToSums() override {
    HOURINFO day = m.DayRow;
    if (!t1Ok) day.T1 = 0.0f;
    if (!t2Ok) day.T2 = 0.0f;
    // A third pipe the row does not know ("0") adds nothing either, whatever
    // its hours' sum stood in with.
    if (day.M3Unknown) day.M3 = 0.0f;
    for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
      AddDay(*sum, day, m.ReportVolumeColumns);
      LeaveOutRejectedDay(*sum, m.ReportVolumeColumns ? 1.0f : day.M1);
    }
    NoteRowsUnknown();
  }
  // The row's amounts it printed as not known ("0"): the period summary
  // may not stand the footer's sums in for its readings then.
  void NoteRowsUnknown() {
    using C = QX61base::Counter;
    const ReportTexts& x = m.ReportTextBlock;
    for (const auto& [text, counter] : {std::pair{&x.QLab, C::Heat}, std::pair{&x.E2Lab, C::Heat2},
                                        std::pair{&x.M1Lab, C::Pipe1}, std::pair{&x.M2Lab, C::Pipe2},
                                        std::pair{&x.M3Lab, C::Pipe3}})
      if (*text == ZeroText) m.PeriodRowsUnknown.set(std::size_t(counter));
  }
  static void AddDay(HOURINFO& sum, const HOURINFO& day, bool volumeForm = false) {
    statement::AddDayHeatAndMasses(sum, day);
    // The means are those of the t2 the rows show: an MTE meter's sums,
    // which take t2 where the others take the computed one, too.
    HOURINFO shown = day;
    if (day.AltT2Valid) shown.T2 = day.AltT2;
    statement::AddDayTemperatures(sum, shown, volumeForm);
    sum.E2 += day.E2;
    sum.M3 += day.M3;
    sum.DT += day.DT;
    statement::AddDayTimes(sum, day);
    statement::AddPressure(sum, 0, day.P1);
    statement::AddPressure(sum, 1, day.P2);
    sum.AltT2 += day.M1 * (day.AltT2Valid ? day.AltT2 : day.T2);
  }
  void AddToPeriod() override {
    DayWalk::AddToPeriod();
    m.TerrHours += m.DayOtherErrHours;
  }

  Meter& q;
  const Record* today = nullptr;
  const Record* dayBefore = nullptr;
  bool heatRead = true;  // the day's heat readings passed their checks
  bool restarted = false;  // a counter of the day's readings started again within it
  bool amountsUnknown_ = false;  // nothing gave the day's heat and masses
  bool secondHeatUnknown_ = false;  // nothing gave the day's second heat
  bool m1Unknown_ = false, m2Unknown_ = false;  // the day has no M1, no M2
  bool m1RolledOver_ = false;  // the day's M1 readings fell and read as a roll-over
  statement::FlowErrorHours errorHours;  // the day's record's, checked
};

// The summary from the daily 'M' records at the period's ends: their
// readings, the differences of heat and masses, and the times of the
// rows. The day of the last hourly record has only its hours up to that
// record. A class may add its own readings and differences
// (OwnDifferences, ending with the operating time's: by default the
// counter's difference, or without its readings the rows' own time cut to
// the period's hours). The line's operating time is the rows'.
template <class Meter>
class SummaryEndsWalk : public statement::SummaryWalk {
public:
  explicit SummaryEndsWalk(Meter& meter) : SummaryWalk(meter), q(meter) {}

protected:
  // A day summary's counter started again where the day's hours found it
  // so, though its two readings may read as a roll-over.
  bool RestartedWithin(QX61base::Counter counter) const override {
    // The third channel restarts with the pipes and the heat, as the day
    // row takes it (TakeThirdPipe).
    if constexpr (!std::is_same_v<Record, NormalM02ExtRecord>)
      if (dayMode && counter == QX61base::Counter::Pipe3 && ThirdPipeFellWithTheOthers(m, startRecord, endRecord, hours))
        return true;
    if (dayMode) return mline::HoursRestarted<Record>(m, counter);
    // The normal firmware restarts its integrators together: a restart the
    // rows found of any of them is the counter's too, whose readings since
    // then may stand above the period's start, and one of a mass the other
    // integrators'. The heat may start again alone: the masses read on.
    if constexpr (std::is_same_v<Record, NormalM02ExtRecord>) {
      using C = QX61base::Counter;
      if (counter == C::WorkTime ? m.PeriodResets.any() : m.ResetInPeriod(C::Pipe1) || m.ResetInPeriod(C::Pipe2))
        return true;
    }
    return SummaryWalk::RestartedWithin(counter);
  }
  // A period's end reading that gives none (a record that lost its
  // readings) leaves the period to its rows where each printed its figure.
  bool PeriodOfItsRows(const Difference& kind) const override {
    const auto readsNothing = [](const auto* r) {
      return r && std::isnan(r->Heat) && std::isnan(r->Pipe1) && std::isnan(r->Pipe2);
    };
    return (readsNothing(startRecord) || readsNothing(endRecord)) && m.FooterRowDays > 0 &&
           !m.PeriodRowsUnknown.test(std::size_t(kind.counter));
  }
  using Record = typename decltype(Meter::DayMRecords)::value_type;
  // The readings of an end (the QX-61/3 line's hot water and source volume
  // besides), and where their texts go.
  struct End {
    Reading heat, e2, m1, m2, hotWater, volume;
  };
  struct EndTexts {
    QString *heat, *e2, *m1, *m2, *hotWater, *volume, *m3, *counter;
  };

  virtual void ReadOwn(const Record&, platform::TDateTime, const EndTexts&, End&) {}
  // The operating time's difference: the counter's where both ends read it
  // (the difference of the two readings shown), else the rows' own time.
  virtual void OwnDifferences() {
    rowsHours = std::min(rowsHours, float(hours));
    if (!CounterTimeTexts()) TimeTexts(rowsHours, false);
  }

  int PeriodHours() const override {
    return SummaryWalk::PeriodHours();
  }
  void FindEnds() override {
    int index = 0;
    startRecord = q.FindDailyExtRecord(index, before);
    endRecord = q.FindDailyExtRecord(index, to);
    startFound = startRecord != nullptr;
    endFound = endRecord != nullptr;
  }
  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    for (QString* text : {&x.S1QLab, &x.S2QLab, &x.DSQLab, &x.S1M1Lab, &x.S2M1Lab, &x.DSM1Lab,
                          &x.S1M2Lab, &x.S2M2Lab, &x.DSM2Lab, &x.S1TnarLab, &x.S2TnarLab,
                          &x.DSTnarLab, &x.S1TerrLab, &x.S2TerrLab, &x.DSTerrLab})
      *text = NoValueText;
    m.PeriodHeatGcal = m.PeriodWorkHours = 0.0f;
    rowsHours = dayMode ? DayTime(m.DayRow.OperatingHours) : m.FooterRow.OperatingHours;
  }
  void ReadEnds() override {
    start = ReadEnd(startRecord, before, TextsOfStart());
    end = ReadEnd(endRecord, to, TextsOfEnd());
  }
  EndTexts TextsOfStart() {
    ReportTexts& x = m.ReportTextBlock;
    return {&x.S1QLab,   &x.S1E2Lab,    &x.S1M1Lab, &x.S1M2Lab,
            &x.S1GEbLab, &x.S1V1m3Lab, &x.S1M3Lab, &x.S1TnarLab};
  }
  EndTexts TextsOfEnd() {
    ReportTexts& x = m.ReportTextBlock;
    return {&x.S2QLab,   &x.S2E2Lab,    &x.S2M1Lab, &x.S2M2Lab,
            &x.S2GEbLab, &x.S2V1m3Lab, &x.S2M3Lab, &x.S2TnarLab};
  }
  // An invalid heat reading shows "0"; an invalid mass stays "----".
  End ReadEnd(const Record* record, platform::TDateTime when, const EndTexts& texts) {
    End e;
    if (!EndPresent(record != nullptr, when)) return e;
    e.heat = Checked(&QX61base::CheckHeat, ParamHeat, record->Heat, when, *texts.heat, 2);
    e.m1 = Mass(ParamM1, record->Pipe1, when, *texts.m1);
    if (m.Model != kModelQX61_1) e.m2 = Mass(ParamM2, record->Pipe2, when, *texts.m2);
    *texts.counter = CounterText(record->DayCounter());
    ReadOwn(*record, when, texts, e);
    return e;
  }
  Reading Mass(int paramCode, float value, platform::TDateTime when, QString& text) {
    Reading r{value, false};
    m.CheckVolumeMass(r.value, r.ok, paramCode, StageTotals, when);
    if (r.ok) text = platform::FixedText(r.value, 10, 1);
    return r;
  }
  void Differences() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    const HOURINFO& sums = Sums();
    using C = QX61base::Counter;
    x.DSQLab = DifferenceText({C::Heat, &QX61base::HeatIncrementGcal, 1.0, 2, day.Heat, x.ItQLab,
                               ZeroText, sums.Heat, HoursSummedTheDay()},
                              start.heat, end.heat, m.PeriodHeatGcal);
    x.DSM1Lab = DifferenceText({C::Pipe1, &QX61base::VolumeIncrement, 1.0, 1, day.M1, x.ItM1Lab,
                                ZeroText, sums.M1, HoursSummedTheDay()},
                               start.m1, end.m1, m.PeriodM1);
    const QString& invalidM2 = m.Model == kModelQX61_1 ? NoValueText : ZeroText;
    x.DSM2Lab = DifferenceText({C::Pipe2, &QX61base::VolumeIncrement, 1.0, 1, day.M2, x.ItM2Lab,
                                invalidM2, sums.M2, HoursSummedTheDay()},
                               start.m2, end.m2, m.PeriodM2);
    OwnDifferences();
  }
  // Every hour of the day gave its consumption (the third pipe's too, for
  // its own): the day row then takes the hours' heat, masses and third
  // pipe where the readings give none, and so does its summary.
  bool DayOfItsHours(const Difference& kind) const override {
    using C = QX61base::Counter;
    if (m.FilledHourCount < 24) return false;
    if (kind.counter == C::Heat && m.DayHoursCoverTheRun) return !m.DayHourHeatWentBack;
    // Another pipe's mass gone back in an hour leaves the third pipe's hours
    // theirs, as the row takes them.
    if (kind.counter == C::Pipe3 && m.DayHoursCoverTheRun && !m.DayRow.M3Unknown) return true;
    if (m.ConsumptionHourCount < 24 || kind.counter == C::Heat2) return false;
    return kind.counter != C::Pipe3 || !m.DayRow.M3Unknown;
  }
  // Whether a day summary's sums of the hours stand for anything after a
  // reset within the day: not where no hour gave its consumption (its
  // amounts are then not known, "0", not the 0.0 of no hours).
  bool HoursSummedTheDay() const { return m.ConsumptionHourCount > 0; }
  // The operating time of a day summary's day, as its day row takes it:
  // without the counter's difference of the day, the record's own day time
  // where that passes its check; else `hoursTime`, the hours'. On a day the
  // archive starts or ends within, no more than the summary's hours: a day
  // that operated all 24 h operated all of those.
  float DayTime(float hoursTime) {
    if (m.FilledHourCount > 0 && m.DayRow.OperatingHours + m.DayRow.ErrorHours > 0.0f) return hoursTime;
    if constexpr (std::is_same_v<Record, ModifM02ExtRecord>) {
      if (!endRecord ||
          (startRecord && statement::BothRead(endRecord->DayCounter(), startRecord->DayCounter())))
        return hoursTime;
      const float own = endRecord->DayWork();
      float seconds = own * statement::kHourSeconds;
      if (QX61base::DailyWorkTimeAccepted(seconds)) {
        // Less what the day's hours found beyond their rows, as the row.
        const float beyond = std::isnan(m.HoursBeyondRows) ? 0.0f : m.HoursBeyondRows;
        float net = std::max(0.0f, own - beyond);
        // On QX-61/3 held to the stops, as the row holds it.
        if constexpr (std::is_same_v<Meter, QX613Base>) net = mline::WithinTheDaysStops(net, StoppedHours());
        return std::min({net, statement::kDayHours, float(hours)});
      }
    }
    return hoursTime;
  }
  // The hours the mains or the work mode took, which a day's line leaves
  // out beside its flow errors (its hourly statistics found them); a
  // period's rows have left them out.
  float StoppedHours() const { return dayMode ? m.DayStoppedHours : 0.0f; }
  // The sums of the statement's rows: the day's, or the period's. After a
  // reset in between they stand in, in the text and in the period's member
  // alike.
  const HOURINFO& Sums() const { return dayMode ? m.DayRow : m.FooterRow; }
  // The second heat's difference; the day value only a day summary shows
  // is the day row's.
  void SecondHeatDifference() {
    ReportTexts& x = m.ReportTextBlock;
    m.PeriodE2Gcal = 0.0f;
    x.DSE2Lab = DifferenceText({QX61base::Counter::Heat2, &QX61base::HeatIncrementGcal, 1.0, 2,
                                m.DayRow.E2, x.ItE2Lab, ZeroText, Sums().E2, HoursSummedTheDay()},
                               start.e2, end.e2, m.PeriodE2Gcal);
  }
  // The third pipe's difference, unchecked: a reading that is no number
  // gives none ("0"); a negative one is no amount ("----", and the leakage
  // takes the rows' then); after a reset the day's or the footer's stands
  // in, for the leakage too.
  // The third pipe's figure of a day its counter started again within.
  virtual float ThirdPipeSinceRestart(float /*endReading*/) const { return m.DayRow.M3; }
  void ThirdPipeDifference() {
    ReportTexts& x = m.ReportTextBlock;
    const float later = endRecord->M3, earlier = startRecord->M3;
    m.PeriodM3 = 0.0f;
    x.DSM3Lab = DifferenceText({QX61base::Counter::Pipe3, &QX61base::Volume3Increment, 1.0, 1,
                                ThirdPipeSinceRestart(later), x.ItM3Lab, ZeroText, Sums().M3, HoursSummedTheDay()},
                               statement::BothRead(later, earlier), later, earlier, m.PeriodM3);
  }
  // The operating hours of the period (the counter's difference, cut to
  // its hours), then TimeTexts; without both readings none (false), nor
  // where the counter rose beyond what the period could give (no reading),
  // nor where its increment is negative (a start reading above the limit
  // read as a roll-over): no operating time is ever negative.
  bool CounterTimeTexts() {
    if (!statement::BothRead(endRecord->DayCounter(), startRecord->DayCounter())) return false;
    bool reset = false;
    const float increment =
        m.WorkTimeIncrement(CounterHours(), reset, endRecord->DayCounter(), startRecord->DayCounter());
    if (!(increment >= 0.0f)) return false;
    const float worked = std::min(increment, float(hours));
    TimeTexts(worked, reset || RestartedWithin(QX61base::Counter::WorkTime) || RolledPastItsRows(increment));
    return true;
  }
  // The hours the period's counter may have run: on the 'M' line's own
  // modified firmware an hour more where its log holds a clock correction
  // (the hour set back into, lived twice).
  int CounterHours() const {
    if constexpr (std::is_same_v<Meter, QX61ModifM02>) {
      const platform::TDateTime first = from, last = to;
      if (ClockCorrectionLogged(m, [&](platform::TDateTime t) { return t >= first && t < last + 1.0; }))
        return hours + 1;
    }
    return hours;
  }
  // Whether a period's counter, its end reading below its start read as a
  // roll-over, gave the period more hours than its rows operated and the
  // line's flow errors it may have run on through leave, or more than the
  // period has (beyond the minute its reading steps by): it started again
  // within the period, near its limit; a day's, more than a day has. The
  // 'M' line's own classes.
  bool RolledPastItsRows(float worked) const {
    if constexpr (!std::is_same_v<Meter, QX61NormalM02> && !std::is_same_v<Meter, QX61ModifM02>) {
      return false;
    } else {
      constexpr float kStepHours = 1.0f / 60.0f;
      if (!(endRecord->DayCounter() < startRecord->DayCounter())) return false;
      // A day's roll-over longer than any day lives, though its hours found
      // no restart of the counter.
      if (dayMode) return RolledPastAnyDay(m, endRecord->DayCounter(), startRecord->DayCounter());
      const float most = std::min(float(hours), rowsHours + m.TmaxHours + m.TminHours + m.TdtHours);
      return worked > most + kStepHours;
    }
  }
  // The operating hours of the period and the rest of its hours; after a
  // reset in between, the rows' operating hours (the day's, or the footer's
  // text) stand in for the first, also for the consumption, and the rest is
  // what they leave.
  // The operating hours of a period whose counter started again within it.
  virtual float RestartedHours() const { return Sums().OperatingHours; }
  void TimeTexts(float worked, bool reset) {
    using platform::FixedText;
    ReportTexts& x = m.ReportTextBlock;
    const float shown = reset ? RestartedHours() : worked;
    m.PeriodWorkHours = shown;
    const float idle = float(hours) - shown;
    if (dayMode) {
      x.DSTnarLab = statement::FloatHoursAndMinutesText(m.CaptionForm, shown);
      x.DSTerrLab = statement::FloatHoursAndMinutesText(m.CaptionForm, idle);
    } else {
      x.DSTnarLab = reset ? x.ItTimeLab : FixedText(worked, 10, 3);
      x.DSTerrLab = FixedText(idle, 10, 3);
    }
  }
  // The hours not operating: the period's less the three error kinds and
  // the operating hours the rows add up; those less the error kinds' hours
  // they ran through, where both come to more than the period.
  void Times() override {
    using platform::FixedText;
    ReportTexts& x = m.ReportTextBlock;
    const statement::LineHours line = statement::SplitLineHours(
        float(hours), WithinTheDaysStopsFirst(rowsHours), {m.TmaxHours, m.TminHours, m.TdtHours}, StoppedHours());
    x.TrabLab = FixedText(line.worked, 10, 3);
    x.TminLab = FixedText(m.TminHours, 10, 3);
    x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
    x.T5Lab = FixedText(m.TdtHours, 10, 3);
    x.TnopowerLab = statement::PowerOffText(m.TerrHours, line.idle);
    m.PeriodNoWorkHours = line.idle;
    x.T4Lab = FixedText(m.PeriodNoWorkHours, 10, 3);
  }

  // A day's time beyond what the mains and the work mode left of it is held
  // to that first, as its row is: the flow errors come off what is left.
  // The 'M' line's own classes.
  float WithinTheDaysStopsFirst(float worked) const {
    if constexpr (!std::is_same_v<Meter, QX61NormalM02> && !std::is_same_v<Meter, QX61ModifM02>) {
      return worked;
    } else {
      const float span = float(hours) - StoppedHours();
      return dayMode && worked > span + 1.0f / 60.0f ? span : worked;
    }
  }

  Meter& q;
  const Record* startRecord = nullptr;
  const Record* endRecord = nullptr;
  End start, end;
  float rowsHours = 0.0f;  // the operating hours the statement's rows add up
};

}  // namespace mline
