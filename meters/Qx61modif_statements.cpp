// QX61Modif: the statements of the modified firmware, of the differences
// of two readings (Qx61modif.h).

#include "meters/MLineStatements.h"
#include "meters/ModifWalks.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61modif.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>
#include <utility>
#include <vector>

using platform::FixedText;
using platform::FormatDateTime;
using statement::kHeatFactor;
using statement::kHourSeconds;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
constexpr int kMaxErrorCode = 36;

constexpr std::uint64_t Codes(std::initializer_list<int> codes) {
  std::uint64_t set = 0;
  for (const int code : codes) set |= std::uint64_t{1} << code;
  return set;
}

constexpr std::uint64_t kErrorTimeCodes = Codes({4, 8, 10, 11, 12, 13, 14, 15, 16, 17});

}  // namespace

// ---- Lookups ----

const ModifExtRecord* QX61Modif::ExtOf(const HourRecord* record) const {
  if (!record) return nullptr;
  const std::uint32_t k = HourIndexOf(record);
  if (!HourTaken(record)) return &HourExtRecords[k];
  // A record that lost its readings (its integrators', or its own amounts
  // where it holds those: the lookup gave it without any), or whose counter
  // read doubled.
  ModifExtRecord& copy = hourExtCopies_.CopyOf(HourExtRecords, k);
  const auto readings = [this](std::uint32_t i, float* out) { return HourReadings(i, out); };
  if (HourAmountsDoubled(k))
    statement::ReadNoAmounts(copy);
  else if (statement::BlankAt(HourCount.Value(), k, readings) || (std::isnan(record->Heat) && std::isnan(record->Pipe1)))
    statement::ReadNothing(copy);
  else
    copy.WorkTime = std::numeric_limits<float>::quiet_NaN();
  return &copy;
}

bool QX61Modif::HourCounterDoubled(std::uint32_t k) const {
  const auto stamp = [this](std::uint32_t i) { return HourRecords[i].DateTime; };
  const auto reading = [this](std::uint32_t i) { return HourExtRecords[i].WorkTime / float(kHourSeconds); };
  return statement::DoubledAt(*this, &QX61base::WorkTimeIncrement, HourCount.Value(), k, stamp, reading);
}

const ModifExtRecord* QX61Modif::ExtOf(const DayRecord* record) const {
  if (!record) return nullptr;
  const std::uint32_t k = DayIndexOf(record);
  if (!DayTaken(record)) return &DayExtRecords[k];
  ModifExtRecord& copy = dayExtCopies_.CopyOf(DayExtRecords, k);
  statement::ReadNothing(copy);
  return &copy;
}

int QX61Modif::HourReadings(std::uint32_t k, float* readings) const {
  const ModifExtRecord& e = HourExtRecords[k];
  readings[0] = e.Channel1;
  readings[1] = e.Channel2;
  readings[2] = e.WorkTime;
  return 3;
}

// The daily counter in seconds is held by no increment.
std::span<const statement::CounterRule> QX61Modif::DayIncrements() const {
  static constexpr statement::CounterRule kReadings[] = {&QX61base::HeatIncrement, &QX61base::VolumeIncrement,
                                                       &QX61base::VolumeIncrement, nullptr};
  return kReadings;
}

int QX61Modif::DayReadings(std::uint32_t k, float* readings) const {
  const ModifExtRecord& e = DayExtRecords[k];
  readings[0] = DayRecords[k].Heat;
  readings[1] = e.Channel1;
  readings[2] = e.Channel2;
  readings[3] = e.WorkTime;
  return 4;
}

// ---- Error codes ----

bool QX61Modif::IsErrorTimeCode(int code) const {
  return code >= 0 && code < 64 && ((kErrorTimeCodes >> code) & 1);
}

void QX61Modif::GetErrorCategoriesText(QString& text, float& seconds) {
  struct Category {
    char digit;
    std::uint64_t codes;
  };
  static constexpr Category kCategories[] = {
      {'1', Codes({10, 12})},  // flow below Qmin
      {'2', Codes({11})},      // flow above Qmax
      {'3', Codes({16})},      // dT below dTmin
      {'4', Codes({1, 2, 3, 4, 8, 13, 14, 15, 17, 20, 21, 22, 24, 25, 26, 27})},
  };
  std::uint64_t withTime = 0;
  for (int code = 1; code <= kMaxErrorCode; ++code)
    if (ErrorTotals[code].Seconds > 0.0f) withTime |= std::uint64_t{1} << code;
  text.resize(0);
  for (const Category& category : kCategories) {
    if (!(withTime & category.codes)) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QLatin1Char(category.digit);
  }
  seconds = ErrorTotals[0].Seconds;
}

// ---- A day's error hours ----

int QX61Modif::SumDayErrorHours(TDateTime day, bool fromMidnight) {
  // Resumed at midnight, the flow errors stay in the hours not operating.
  return statement::DayErrorWalk(*this, {.codes = statement::kModifFlowCodes,
                                         .fromMidnight = fromMidnight,
                                         .poweredHoursOnly = true,
                                         .countsFullHours = true,
                                         .mainsOffHours = true,
                                         .idleTmax = !fromMidnight,
                                         .idleTmin = !fromMidnight,
                                         .idleTdt = !fromMidnight})
      .Run(day);
}

// ---- Hourly statistics ----

namespace {

// The negative M2 of an hour is named V2 in this firmware's message.
const statement::Integrator kHourMass2AsV2{
    &QX61base::CheckVolumeMass, ParamM2, &QX61base::VolumeIncrement,
    &QX61base::ReportHourMass2Reset, "В часовую статистику за ",
    " занесена отрицательная масса теплоносителя V2, накопленная за час: (", " тонн)"};

// The second pipe's integrator counts neither for a one-pipe meter nor in
// an adapter's image, which carries none.
bool SecondPipeCounted(const QX61Modif& m) { return m.DataSource != 1 && !m.IsOneChannel(); }

// The most hours a roll-over of the counter may run within `day`: what the
// mains and the work mode left of it, a clock set back (logged that day) an hour more.
// Read as a longer roll-over, it started again.
float HoursTheStopsLeave(const QX61Modif& m, TDateTime day) {
  // A clock set back the log does not hold shows in the hours' repeated
  // stamps: the day ran that much longer.
  const float setBack = std::max(statement::ClockStepHours(m, day),
                                 float(statement::RepeatedStamps(m, day, true)));
  return std::max(0.0f, m.DayHoursWithin(day) - m.DayStoppedHours) + setBack;
}

// The dT hours within the counter's `hours` since its restart: its last
// running hours, reaching back over those it stood (the mains, the work
// mode, the flow errors but dT took them). Where it ran every hour of that
// span, the day's last hours, as DtHoursWithinLast places their dT.
float DtHoursWithinLastRunning(const QX61Modif& m, float hours) {
  float left = std::clamp(hours, 0.0f, statement::kDayHours) * kHourSeconds, dt = 0.0f;
  bool stood = false;
  for (int h = 23; h >= 0 && left > 0.0f; --h) {
    const std::size_t i = std::size_t(h);
    const float tdt = m.DayHourTdtSeconds[i];
    const float running = std::clamp(
        kHourSeconds - m.DayHourStoppedSeconds[i] - (m.DayHourFlowSeconds[i] - tdt), 0.0f, kHourSeconds);
    stood = stood || running < kHourSeconds - 1.0f;
    if (!(running > 0.0f)) continue;
    const float taken = std::min(running, left);
    dt += std::min(tdt, running) * (taken / running);
    left -= taken;
  }
  return stood ? dt / kHourSeconds : statement::DtHoursWithinLast(m, hours);
}

// A clock set back within the day: the log's dT, replayed by the clock's
// stamps, misplaces what overlaps it in the hour lived twice. The counter
// ran on through no more dT than its `counted` hours beyond what the hours
// operated; `tdt` (the log's) where that leaves more.
float DtHoursBesideSetBack(const QX61Modif& m, TDateTime day, float counted, float hoursOperated, float tdt) {
  if (!(statement::ClockStepHours(m, day) > 0.0f)) return tdt;
  return std::min(tdt, std::max(0.0f, counted - hoursOperated));
}

// The counter's day-end reading (seconds) above the day before's, yet
// short of what the day's hours operated: it started again within the day.
// (A roll-over short of them stays a roll-over here, with its mismatch.)
bool ReadingShortOfHours(const QX61base& m, float end, float start, float hoursOperated) {
  return statement::BothRead(end, start) && end >= start &&
         statement::CounterShortOfHours(m, end / kHourSeconds, start / kHourSeconds, hoursOperated);
}

// The meter restarts its counters together. After a restart in the hour
// before, its operating-time counter's reading that did not fall (no more
// than the hour) is its time since a restart in this hour where a pipe's
// reading shows one: it fell to no more than an hour's flow can add since 0.
bool RestartedBesidePipe(const QX61Modif& m, const ModifExtRecord& ext, const ModifExtRecord& before) {
  using statement::BothRead;
  if (!BothRead(ext.WorkTime, before.WorkTime) || ext.WorkTime < before.WorkTime ||
      ext.WorkTime > statement::kHourSeconds)
    return false;
  const auto restarted = [&](float now, float then) {
    if (!BothRead(now, then) || !(now < then) || now > m.QmaxPerHour) return false;
    bool reset = false;
    m.VolumeIncrement(1, reset, now, then);
    return reset;
  };
  return restarted(ext.Channel1, before.Channel1) ||
         (SecondPipeCounted(m) && restarted(ext.Channel2, before.Channel2));
}

// The counter and the masses read as an hour before, no more than an
// hour's since 0, in an hour the log gives no stop nor flow error
// (`errorSeconds`): they did not stand, but started again and counted the
// same amounts.
bool RestartedAlike(const QX61Modif& m, const ModifExtRecord& ext, const ModifExtRecord& before,
                    float errorSeconds) {
  return errorSeconds <= 0.0f && statement::BothRead(ext.WorkTime, before.WorkTime) &&
         ext.WorkTime == before.WorkTime && ext.WorkTime > 0.0f && ext.WorkTime <= statement::kHourSeconds &&
         ext.Channel1 == before.Channel1 && ext.Channel1 > 0.0f && ext.Channel1 <= m.QmaxPerHour &&
         (!SecondPipeCounted(m) || ext.Channel2 == before.Channel2);
}

// The counter read on (`counted`, from `before` to `ext`), yet more than a
// minute short of an hour the log leaves running (no stop nor flow error,
// `errorSeconds`), from a reading of less than that hour: a counter that ran
// did not lose time, it started again at the hour's start, where its
// reading (the whole hour, within a minute) and the masses' (no more than an
// hour's flow) are their amounts since 0.
bool RestartedAtHoursStart(const QX61Modif& m, const ModifExtRecord& ext, const ModifExtRecord& before,
                           float counted, float errorSeconds) {
  using namespace statement;
  if (errorSeconds > 0.0f || !BothRead(ext.WorkTime, before.WorkTime) || ext.WorkTime < before.WorkTime ||
      !(counted < kHourSeconds - 60.0f) || std::fabs(ext.WorkTime - kHourSeconds) > 60.0f)
    return false;
  const auto sinceZero = [&](float now) { return std::isfinite(now) && now >= 0.0f && now <= m.QmaxPerHour; };
  return sinceZero(ext.Channel1) && (!SecondPipeCounted(m) || sinceZero(ext.Channel2));
}

// A clock set back more than an hour stamps several hours twice, and the
// store keeps its records by stamp: a stamp's later record comes before the
// earlier ones of the stamps after it. The meter wrote them in the order its
// counters read: each record's hour runs from the record whose readings lie
// just below its own. Gives, for the records of the repeated stamps around
// store index `k` and the record after them, the record before each by the
// readings (store indexes); none where a single stamp repeats (the store is
// then in writing order) or where the readings give no one order beginning
// at the record before the stamps and ending at the one after them (a NaN,
// a restart or a roll-over among them).
std::vector<std::pair<std::uint32_t, std::uint32_t>> RecordsBeforeByReadings(const QX61Modif& m,
                                                                             std::uint32_t k) {
  const std::uint32_t count = m.HourCount.Value();
  const auto stamp = [&](std::uint32_t i) { return m.HourRecords[i].DateTime; };
  const auto repeated = [&](std::uint32_t i) {
    return (i + 1 < count && stamp(i + 1) == stamp(i)) || (i > 0 && stamp(i - 1) == stamp(i));
  };
  if (k >= count || !repeated(k)) return {};
  std::uint32_t first = k, last = k;
  while (first > 0 && repeated(first - 1)) --first;
  while (last + 1 < count && repeated(last + 1)) ++last;
  if (first == 0 || stamp(first) == stamp(last)) return {};
  std::vector<std::uint32_t> order(last - first + 2);
  std::iota(order.begin(), order.end(), first - 1);
  const bool after = last + 1 < count;
  if (after) order.push_back(last + 1);
  const std::vector<std::uint32_t> stored = order;
  const auto& ext = m.HourExtRecords;
  const auto readings = [&](std::uint32_t i) {
    return std::tuple{ext[i].WorkTime, ext[i].Channel1, ext[i].Channel2, i};
  };
  for (const std::uint32_t i : order)
    if (!std::isfinite(ext[i].WorkTime) || !std::isfinite(ext[i].Channel1) || !std::isfinite(ext[i].Channel2))
      return {};
  std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return readings(a) < readings(b); });
  if (order.front() != stored.front() || (after && order.back() != stored.back())) return {};
  std::vector<std::pair<std::uint32_t, std::uint32_t>> before;
  for (std::size_t i = 1; i < order.size(); ++i) {
    const ModifExtRecord &now = ext[order[i]], &then = ext[order[i - 1]];
    if (now.Channel1 < then.Channel1 || now.Channel2 < then.Channel2) return {};
    before.emplace_back(order[i], order[i - 1]);
  }
  return before;
}

// The hour's record is stamped with its end. Without the hour before's
// record the hour has no mass; its heat is the recorded power over the
// minutes the error statistics leave.
class ModifIncrementHourWalk final : public statement::ModifHourWalk {
public:
  explicit ModifIncrementHourWalk(QX61Modif& meter)
      : ModifHourWalk(meter, statement::kModifFlowCodes, Stamping::HourEnd) {}

private:
  bool FindHour() override {
    // The hour before: the last of its records where its stamp is repeated.
    const HourRecord* before = FindHourRecord(t.previous);
    if (before) {
      const std::vector<std::uint32_t> repeats = TakeRepeats();
      if (!repeats.empty()) before = &m.HourRecords[repeats.back()];
    }
    beforeExt_ = modif.ExtOf(before);
    repeated_ = false;
    spannedHours_ = 1;
    if (!ModifHourWalk::FindHour()) return false;
    // The hour after stamps repeated runs from the latest of their records.
    if (!repeated_)
      if (const auto at = readBefore_.find(m.HourIndexOf(found)); at != readBefore_.end())
        beforeExt_ = &modif.HourExtRecords[at->second];
    return true;
  }

  // The records of an hour of a stamp repeated, each from the one before it
  // by the readings (RecordsBeforeByReadings), where those give one order:
  // then the hour runs from the first one's record before, and the
  // extension record of its runs' sum stands for its last.
  bool RunsByReadings(const std::vector<std::uint32_t>& all) {
    if (!readBefore_.contains(all.front()))
      for (const auto& [k, before] : RecordsBeforeByReadings(modif, all.front())) readBefore_[k] = before;
    if (!std::all_of(all.begin(), all.end(), [this](std::uint32_t k) { return readBefore_.contains(k); }))
      return false;
    const auto& ext = modif.HourExtRecords;
    beforeExt_ = &ext[readBefore_[all.front()]];
    runsExt_ = ext[all.back()];
    for (float ModifExtRecord::*field : {&ModifExtRecord::WorkTime, &ModifExtRecord::Channel1, &ModifExtRecord::Channel2}) {
      double reading = beforeExt_->*field;
      for (const std::uint32_t k : all) reading += double(ext[k].*field) - double(ext[readBefore_[k]].*field);
      runsExt_.*field = float(reading);
    }
    return true;
  }

  // An hour stamped twice (a clock set back): its increments run from the
  // hour before to the last of its records, its power is theirs by the
  // time each one's counter ran, its temperatures their means.
  void TakeRepeatedRecords(const std::vector<std::uint32_t>& repeats) override {
    std::vector<std::uint32_t> all{m.HourIndexOf(found)};
    all.insert(all.end(), repeats.begin(), repeats.end());
    const bool byReadings = RunsByReadings(all);
    double weighted = 0.0, ran = 0.0, powers = 0.0;
    float earlier = beforeExt_ ? beforeExt_->WorkTime : std::nanf("");
    firstPower_ = m.HourRecords[all.front()].Heat;
    laterKWh_ = laterHours_ = 0.0;
    merged_ = m.HourRecords[all.back()];
    merged_.T1 = merged_.T2 = merged_.Pipe1 = merged_.Pipe2 = 0.0f;
    const float n = float(all.size());
    for (const std::uint32_t k : all) {
      const HourRecord& r = m.HourRecords[k];
      const float work = modif.HourExtRecords[k].WorkTime;
      if (byReadings) earlier = modif.HourExtRecords[readBefore_[k]].WorkTime;
      const float seconds = RanSeconds(work, earlier);  // NaN without the reading before
      earlier = work;
      powers += r.Heat;
      if (seconds > 0.0f) {
        weighted += double(r.Heat) * seconds;
        ran += seconds;
        // Beyond the first record each one ran from the one before; without
        // the hour before, those runs are all the estimate may add.
        if (!beforeExt_ && r.Heat >= 0.0f) {
          const double hours = std::min(double(seconds), double(kHourSeconds)) / kHourSeconds;
          laterKWh_ += double(r.Heat) * hours;
          laterHours_ += hours;
        }
      }
      merged_.T1 += r.T1 / n;
      merged_.T2 += r.T2 / n;
      merged_.Pipe1 += r.Pipe1 / n;
      merged_.Pipe2 += r.Pipe2 / n;
    }
    merged_.Heat = float(ran > 0.0 ? weighted / ran : powers / n);
    found = &merged_;
    foundExt = byReadings ? &runsExt_ : &modif.HourExtRecords[all.back()];
    repeated_ = true;
    spannedHours_ = int(all.size());
  }

  // The seconds the counter ran from `earlier` to `work`: a reading that
  // fell past the counter's limit rolled over, and that run counts too
  // (its power would otherwise weigh nothing in the hour's heat).
  float RanSeconds(float work, float earlier) const {
    const float seconds = work - earlier;
    if (!(seconds < 0.0f)) return seconds;
    bool reset = false;
    const float rolled = m.WorkTimeIncrement(1, reset, work / kHourSeconds, earlier / kHourSeconds) * kHourSeconds;
    return reset ? seconds : rolled;
  }

  void TakeHour(HOURINFO& row) override {
    TakeRecord(row);
    if (!beforeExt_)
      EstimateHour(row);
    else
      TakeIncrements(row, *foundExt, *beforeExt_);
  }

  void EstimateHour(HOURINFO& row) {
    const float minutes = 60.0f - row.ErrorSeconds / 60.0f;
    CountHourTime(row);
    row.M1 = row.M2 = 0.0f;
    row.M1Valid = row.M2Valid = false;
    row.PlusDM = row.MinusDM = row.DM = 0.0f;
    // Without masses it weighs nothing in the day's temperature means, but
    // stands in their plain mean where no mass flowed.
    LeaveOutRejected(row, 0.0f);
    // A power that is no number, or below 0, gives no heat.
    // An hour stamped twice: only its first record's hour is estimated, the
    // others ran from the record before them (the day's heat reading counts
    // them all).
    const float power = repeated_ ? firstPower_ : found->Heat;
    const double later = repeated_ ? laterKWh_ : 0.0;
    row.HeatValid = row.T1Valid && power >= 0.0f;
    row.Heat = row.HeatValid ? float((power * minutes / 60.0 + later) * kHeatFactor * 0.001) : 0.0f;
    m.DayRow.Heat += row.Heat;
    if (m.ReportVolumeColumns) TakeVolumes(row, minutes / 60.0f + float(repeated_ ? laterHours_ : 0.0));
    m.PostProcessingMessage(
        StageFillTable,
        QStringLiteral(" Отсутсвуют данные за предыдущий час ") +
            FormatDateTime(kLongDateTime, t.previous) +
            QStringLiteral(". Количество теплоты и объём теплоностителя будут оцениваться по "
                           "потребляемой мощности и расходу"),
        m.MsgNoWorkOrErased);
  }

  // The counter's reading fell, read as a roll-over (`counted`) of more
  // than a minute beyond what the mains and the work mode left of the hour,
  // its reading no more than that: a counter that stood did not pass its
  // limit, it started again (the integrators with it).
  bool RestartedWhileStopped(const ModifExtRecord& ext, const ModifExtRecord& before, float counted) const {
    using namespace statement;
    if (repeated_ || !BothRead(ext.WorkTime, before.WorkTime) || !(ext.WorkTime < before.WorkTime)) return false;
    const float room = std::max(0.0f, kHourSeconds - std::max(m.ErrorTotalByCode(1), m.ErrorTotalByCode(2)));
    return counted > room + 60.0f && ext.WorkTime <= room + 60.0f;
  }

  // The supply pipe's mass reading `now` dipped below `then`: no roll-over,
  // no reset, no rise beyond the count, no reading below 0.
  bool MassDipped(int hours, float now, float then) const {
    if (!statement::BothRead(now, then) || now < 0.0f) return false;
    bool reset = false;
    const float d = (m.*statement::kHourMass1.increment)(hours, reset, now, then);
    return !reset && d < 0.0f && !statement::RoseBeyondCount(d, now, then);
  }

  void TakeIncrements(HOURINFO& row, const ModifExtRecord& ext, const ModifExtRecord& before) {
    using namespace statement;
    // A NaN reading is none: no increment, no reset. An hour stamped twice
    // spans its records' hours, within which the counter may pass its limit.
    bool reset = false;
    float counted = BothRead(ext.WorkTime, before.WorkTime)
                        ? m.WorkTimeIncrement(spannedHours_, reset, ext.WorkTime / kHourSeconds,
                                              before.WorkTime / kHourSeconds) *
                              kHourSeconds
                        : std::nanf("");
    if (!reset && (RestartedBesidePipe(modif, ext, before) || RestartedAlike(modif, ext, before, row.ErrorSeconds) ||
                   RestartedWhileStopped(ext, before, counted))) {
      counted = ext.WorkTime;
      reset = true;
    }
    const bool atStart = !reset && !repeated_ && RestartedAtHoursStart(modif, ext, before, counted, row.ErrorSeconds);
    if (atStart) {
      counted = ext.WorkTime;
      reset = true;
    }
    if (reset) m.ReportHourWorkTimeReset(t.record);
    // An hour stamped twice ran two: the row shows at most the hour, and no
    // more of it than its mains and work mode leave (the error statistics
    // see the clock hour once; the other run's time is beyond the row, as
    // the day row leaves it). Its heat and volumes take all they ran.
    const float shown = WholeHourWithinStep(
        repeated_ ? std::min(std::min(counted, kHourSeconds), OperatingSeconds(m.ErrorTotals)) : counted,
        std::max(std::fabs(ext.WorkTime), std::fabs(before.WorkTime)), OperatingSeconds(m.ErrorTotals));
    // Time with dT below dTmin is not operating time. The counter stood
    // while the mains or the work mode took the hour and through the other
    // flow errors: only the dT time beside those is in its reading.
    float tmax = 0.0f, tmin = 0.0f, dtSeconds = 0.0f;
    AddFlowErrorSeconds(m, flowCodes, tmax, tmin, dtSeconds);
    float dt = std::min(m.ErrorTotalByCode(16), dtSeconds);
    // Within a step of the counter's single-precision readings the hour
    // ran dT only.
    // A flow error of a minute is more than that step: the hour leaves room
    // for it.
    const float reading = std::max(std::fabs(ext.WorkTime), std::fabs(before.WorkTime));
    const float step = std::nextafter(reading, std::numeric_limits<float>::infinity()) - reading;
    // An hour without dT keeps the step it counted.
    if (dt > 0.0f && counted > dt && counted - dt <= step) dt = counted;
    const float taken = TakeOperatingSeconds(row, shown, counted / kHourSeconds,
                                             "Из часовой статистики для ", " получено", dt,
                                             std::isfinite(step) ? std::max(step, 1.0f) : 60.0f);
    float op = repeated_ && shown > 0.0f && counted > shown ? taken * counted / shown : taken;

    // The meter restarts its counters together: beside the operating-time
    // counter's restart a mass reading that went back counts from 0, though
    // near its limit it would pass for a roll-over; beside a restart at the
    // hour's start every mass reading is its amount since 0.
    const auto since = [&](float now, float then, void (QX61base::*told)(TDateTime)) {
      if (!reset || !BothRead(now, then) || !(atStart || now < then || (now == then && now > 0.0f))) return then;
      (m.*told)(t.record);
      return 0.0f;
    };
    // The balance only beside two masses the readings gave.
    bool taken1 = false, taken2 = true;
    const float before1 = since(ext.Channel1, before.Channel1, &QX61base::ReportHourMass1Reset);
    row.M1 = TakeIncrementChecked(m, kHourMass1, spannedHours_, ext.Channel1, before1, row.M1Valid, t.record,
                                  t.previous, &taken1);
    if (!SecondPipeCounted(modif)) {
      row.M2 = 0.0f;
      row.M2Valid = true;
    } else {
      row.M2 = TakeIncrementChecked(m, kHourMass2AsV2, spannedHours_, ext.Channel2,
                                    since(ext.Channel2, before.Channel2, &QX61base::ReportHourMass2Reset),
                                    row.M2Valid, t.record, t.previous, &taken2);
    }
    AddMasses(row, taken1 && taken2);
    // The supply pipe's mass read and stood: nothing flowed through the
    // integrators, whatever the counter ran beside dT below dTmin, so the
    // hour has no heat and no volume.
    if (row.M1Valid && BothRead(ext.Channel1, before.Channel1) && row.M1 == 0.0f) op = 0.0f;

    // The heat of the hour: the mean power over its operating seconds. A
    // supply-pipe reading that dipped is its integrator's fault, not the
    // power's, which the meter keeps apart.
    row.HeatValid = (row.M1Valid || MassDipped(spannedHours_, ext.Channel1, before1)) && row.T1Valid &&
                    found->Heat >= 0.0f;
    row.Heat = row.HeatValid ? float(found->Heat * kHeatFactor * 0.001 * op / kHourSeconds) : 0.0f;
    m.DayRow.Heat += row.Heat;
    if (m.ReportVolumeColumns) TakeVolumes(row, op / kHourSeconds);
  }

  // No volume integrators here: the hour's mean flows over its operating
  // hours, as the day row takes the day's.
  void TakeVolumes(HOURINFO& row, float operatingHours) {
    float flow1 = found->Pipe1, flow2 = found->Pipe2;
    m.CheckFlow(flow1, row.V1Valid, ParamQ1, StageFillTable, t.record);
    row.V1 = flow1 * operatingHours;
    if (!SecondPipeCounted(modif)) {  // as its masses
      row.V2 = 0.0f;
      row.V2Valid = true;
    } else {
      m.CheckFlow(flow2, row.V2Valid, ParamQ2, StageFillTable, t.record);
      row.V2 = flow2 * operatingHours;
    }
    AddVolumes(row);
  }

  // A missing hour counts the minutes its errors leave; no hour is
  // discounted for its flow errors.
  QString CountMissingHour(HOURINFO& row) override {
    // It never ran: none of its minutes are operating time.
    if (SkippedByTheClock(row)) row.ErrorSeconds = kHourSeconds;
    return HourWalk::CountMissingHour(row);
  }

  // The clock was set forward over the hour: the log holds the correction
  // at its end and nothing else within it, and the counter from the hour
  // before's record to the next hour's gained no more than that one hour
  // (and a minute's rounding). A lost record, the meter running, leaves
  // the counter two hours on; a stop in the hour is logged.
  bool SkippedByTheClock(const HOURINFO& row) {
    if (hour >= 23 || !beforeExt_ || row.ErrorSeconds > 0.0f || !mline::ClockCorrectedAt(m, t.record)) return false;
    int index = 0;
    const ModifExtRecord* after = modif.ExtOf(m.FindHourRecord(index, statement::HourEndStamp(date, hour + 1)));
    return after && statement::BothRead(after->WorkTime, beforeExt_->WorkTime) &&
           after->WorkTime >= beforeExt_->WorkTime && after->WorkTime - beforeExt_->WorkTime <= kHourSeconds + 60.0f;
  }
  void EndHour(HOURINFO&) override {}

  void FinishDay() override {
    DayReadingsPassed(StageFillTable);  // their messages only
    FinishHourSums();
  }

  // A counter read in seconds near its limit steps coarsely (its reading in
  // hours by 1/128 h near 100 000 h): an hour within a step of the whole
  // hour ran the whole hour, as the day's difference of the readings says;
  // not where the mains or the work mode took part of it (`roomSeconds`).
  static float WholeHourWithinStep(float seconds, float readingSeconds, float roomSeconds = kHourSeconds) {
    const float hours = readingSeconds / kHourSeconds;
    const float step = std::nextafter(hours, std::numeric_limits<float>::infinity()) - hours;
    return roomSeconds >= kHourSeconds && std::fabs(seconds - kHourSeconds) <= step * kHourSeconds ? kHourSeconds
                                                                                                   : seconds;
  }

  const ModifExtRecord* beforeExt_ = nullptr;
  // Of the day's stamps repeated: each record's record before by the
  // readings (store indexes), and an hour's runs summed.
  std::map<std::uint32_t, std::uint32_t> readBefore_;
  ModifExtRecord runsExt_{};
  bool repeated_ = false;  // the hour's stamp is repeated
  int spannedHours_ = 1;   // ... by this many records, as many hours
  // Of an hour stamped twice without the hour before: its first record's
  // power, and what the records after it ran (kWh, hours).
  float firstPower_ = 0.0f;
  double laterKWh_ = 0.0, laterHours_ = 0.0;
};

}  // namespace

void QX61Modif::BuildHourStatistics(TDateTime day) { ModifIncrementHourWalk(*this).Run(day); }

// ---- The day row ----
namespace {

// The row of day `date`'s last hour in which the operating-time counter
// started again (its reading back, and not by a roll-over), or -1. Across
// hours without a reading the counter is compared with the last reading
// before them (the day before's daily record's at the day's start), and the
// restart may lie in any of them: the row is the first of them.
struct WorkTimeRestart {
  int row = -1;
  // The readings either side of it: the last before its span (the day
  // before's daily record's at the day's start) and the first after.
  const ModifExtRecord* before = nullptr;
  const ModifExtRecord* after = nullptr;
};
WorkTimeRestart FindWorkTimeRestart(QX61Modif& m, TDateTime date) {
  int index = 0;
  WorkTimeRestart restart;
  // A stamp repeated (a clock set back): its last record, as the hours take
  // it, and the hours its records span.
  const auto lastOfStamp = [&](const HourRecord* record, int& spanned) -> const HourRecord* {
    spanned = 1;
    if (!record) return record;
    while (index + 1 < int(m.HourCount.Value()) &&
           m.HourRecords[std::size_t(index + 1)].DateTime == record->DateTime) {
      ++index;
      ++spanned;
    }
    // One record of its stamp: as the lookup took it.
    return spanned == 1 ? record : &m.HourRecords[std::size_t(index)];
  };
  int spanned = 1;
  const ModifExtRecord* before = m.ExtOf(lastOfStamp(m.FindHourRecord(index, date), spanned));
  if (!before || std::isnan(before->WorkTime)) before = m.ExtOf(statement::FindTwoDays(m, date - 1.0, date).first);
  int firstUnread = 0;  // the first hour after `before`'s reading
  for (int h = 0; h < 24; ++h) {
    const ModifExtRecord* ext = m.ExtOf(lastOfStamp(m.FindHourRecord(index, statement::HourEndStamp(date, h)), spanned));
    if (!ext || std::isnan(ext->WorkTime)) continue;
    bool reset = false;
    if (before && statement::BothRead(ext->WorkTime, before->WorkTime))
      m.WorkTimeIncrement(h + spanned - firstUnread, reset, ext->WorkTime / kHourSeconds,
                          before->WorkTime / kHourSeconds);
    // The hours ran before the day row: an hour of the day's own records
    // tells whether its log left it running.
    const HOURINFO& row = m.HourInfo[std::size_t(h)];
    const float counted = before && statement::BothRead(ext->WorkTime, before->WorkTime)
                              ? ext->WorkTime - before->WorkTime
                              : std::nanf("");
    if (reset || (before && (RestartedBesidePipe(m, *ext, *before) ||
                             (firstUnread == h && !row.NoRecord &&
                              (RestartedAlike(m, *ext, *before, row.ErrorSeconds) ||
                               (spanned == 1 && RestartedAtHoursStart(m, *ext, *before, counted, row.ErrorSeconds)))))))
      restart = {firstUnread, before, ext};
    before = ext;
    firstUnread = h + 1;
  }
  return restart;
}

int WorkTimeRestartRow(QX61Modif& m, TDateTime date) { return FindWorkTimeRestart(m, date).row; }

// Whether integrator `reading` ran on across the operating-time counter's
// `restart`: its hours read on across it, gaining less than it stood at
// before (a reading since a restart as high would have counted all of that
// within the span; a reading near 0 before it tells nothing).
bool RanOnAcross(const WorkTimeRestart& restart, float ModifExtRecord::*reading) {
  if (!restart.before || !restart.after) return false;
  const float before = restart.before->*reading, after = restart.after->*reading;
  return statement::BothRead(after, before) && after >= before && after - before < before;
}

// Some hour of day `date` reads the operating-time counter below the day
// before's `start` (seconds): the hours show its roll-over (or a restart).
bool HoursShowCounterBelow(QX61Modif& m, TDateTime date, float start) {
  if (!std::isfinite(start)) return false;
  int index = 0;
  for (int h = 0; h < 24; ++h) {
    const ModifExtRecord* ext = m.ExtOf(m.FindHourRecord(index, statement::HourEndStamp(date, h)));
    if (ext && std::isfinite(ext->WorkTime) && ext->WorkTime < start) return true;
  }
  return false;
}

// No hour of day `date` reads the operating-time counter: hours whose
// records are all NaN cover the day, yet tell nothing of what it ran.
bool NoHourReadsCounter(QX61Modif& m, TDateTime date) {
  int index = 0;
  for (int h = 0; h < 24; ++h) {
    const ModifExtRecord* ext = m.ExtOf(m.FindHourRecord(index, statement::HourEndStamp(date, h)));
    if (ext && std::isfinite(ext->WorkTime)) return false;
  }
  return true;
}

// The heat and each counted pipe's mass read back across the day with the
// operating-time counter. The meter starts them all again together; all of
// them passing their limits within one day would be a coincidence.
bool EveryReadingWentBack(const QX61Modif& m, const DayRecord* startDay, const DayRecord* endDay,
                          const ModifExtRecord& start, const ModifExtRecord& end) {
  const auto back = [](float to, float from) { return statement::BothRead(to, from) && to < from; };
  return startDay && endDay && back(endDay->Heat, startDay->Heat) && back(end.Channel1, start.Channel1) &&
         (!SecondPipeCounted(m) || back(end.Channel2, start.Channel2));
}

// Whether the counter's readings `start` to `end`, passing for a roll-over,
// are held to the hours outside every error (RolloverShortOfErrors): where
// the hours show it went below `start`, or where no hour reads it and every
// integrator went back beside it. A counter alone going back, or beside an
// integrator reading on, keeps its roll-over.
bool RolloverHeldToTheLog(QX61Modif& m, TDateTime date, const DayRecord* startDay, const DayRecord* endDay,
                          const ModifExtRecord& start, const ModifExtRecord& end) {
  return HoursShowCounterBelow(m, date, start.WorkTime) ||
         (NoHourReadsCounter(m, date) && EveryReadingWentBack(m, startDay, endDay, start, end));
}

// The hours a day whose counter started again within it runs its mean
// flows over. They are the whole day's: where its log leaves it running
// all day, its hours; else, not knowing what the errors took before the
// restart, the counter's `sinceRestart`.
float HoursOfTheMeanFlows(const QX61Modif& m, TDateTime day, float sinceRestart) {
  const float within = m.DayHoursWithin(day);
  const float byLog =
      statement::IdleHours(within, m.DayNoWorkHours, {m.DayTmaxHours, m.DayTminHours, m.DayTdtHours});
  // A minute of slack for the log's seconds.
  return byLog + 1.0f / 60.0f >= within ? within : sinceRestart;
}

class ModifIncrementDayWalk final : public statement::ModifDayWalk {
public:
  using ModifDayWalk::ModifDayWalk;

private:
  void PresetTexts() override {
    ModifDayWalk::PresetTexts();
    m.ReportTextBlock.P3Lab = m.ReportTextBlock.P3KgfLab = ZeroText;
    if (!SecondPipeCounted(modif)) NoSecondPipeTexts();
  }

  void TakeIncrements() override {
    using namespace statement;
    HOURINFO& day = m.DayRow;
    const bool unseen = UnseenRestart();
    const ModifExtRecord& cur = *currentExt;
    const ModifExtRecord& prev = *previousExt;
    bool taken = false;
    // A clock set back: the hours it lived twice are one row each, of at
    // most the hour; the row is what they show, the counter's time beyond
    // them left out as far as it stands above them.
    // So too across a roll-over.
    bool fellByRestart = false;
    const float between = !BothRead(cur.WorkTime, prev.WorkTime) ? 0.0f
                          : cur.WorkTime >= prev.WorkTime
                              ? (cur.WorkTime - prev.WorkTime) / kHourSeconds
                              : m.WorkTimeIncrement(int(kDayHours) + 1, fellByRestart, cur.WorkTime / kHourSeconds,
                                                    prev.WorkTime / kHourSeconds);
    if (!unseen && BothRead(cur.WorkTime, prev.WorkTime) && !fellByRestart) {
      const float over = between - m.DayTdtHours - hourly.OperatingHours;
      repeatedBeyondSeconds =
          std::clamp(over, 0.0f, RepeatedHoursBeyondRows(modif, date, true, true)) * kHourSeconds;
    }
    float t = CounterSeconds(kHourSeconds, m.MsgNoWorkOrErased, taken);
    // The meter restarts its counters together: beside the counter's
    // restart its readings tell, a mass or heat reading that went back
    // counts from 0, though near its limit it would pass for a roll-over.
    const bool seenRestart = counterRestarted && !unseen;
    // The counter ran no more than the mains and the work mode left of the
    // day: up to an hour beyond, its clock was set back where no hour shows
    // it; further beyond, it contradicts the log and keeps its time.
    if (taken && !unseen && !counterRestarted)
      t = CounterHoursWithinStops(modif, date, t / kHourSeconds, hourly.OperatingHours) * kHourSeconds;
    if (unseen) {
      m.ReportDayWorkTimeReset(date);
      counterRestarted = true;
    }
    if (taken) {
      // The time recorded: the readings' difference, or after a restart or
      // a roll-over within the day the counter's time (which that
      // difference, below 0, is not).
      const float difference = cur.WorkTime - prev.WorkTime;
      const float recorded = difference >= 0.0f ? difference : t;
      // Started again within the day, the counter ran on through the dT
      // hours since then only.
      const float dt = counterRestarted ? DtHoursWithinLastRunning(modif, t / kHourSeconds)
                                        : DtHoursBesideSetBack(modif, date, t / kHourSeconds,
                                                               hourly.OperatingHours, m.DayTdtHours);
      t = std::max(0.0f, t - dt * kHourSeconds);
      const float e = OperatingSecondsByErrors();
      if (std::fabs(e - t) > kHourSeconds)
        ReportWorkTimeMismatch(
            e / kHourSeconds, recorded / kHourSeconds,
            QStringLiteral("Ошибка может произойти при выключении прибора перед полуночью"));
      OperatingTime(t / kHourSeconds);
    } else {
      TimeWithoutReading();  // before the volumes, which take it
    }

    if (seenRestart)
      StandInRestart({&ModifExtRecord::Channel1, &ModifExtRecord::Channel2}, HourValues::Readings,
                     [](float ModifExtRecord::*) { return true; }, true);
    const bool restarted = unseen || seenRestart;
    bool valid = false;
    day.M1 = TakeIncrementChecked(m, kDayMass1, 24, cur.Channel1, previousExt->Channel1, valid, date,
                                  date - 1.0, &mass1Known);
    if (restarted && StartedAgain(&ModifExtRecord::Channel1)) m.ReportDayMass1Reset(date);
    day.M2 = !SecondPipeCounted(modif) ? 0.0f
                                       : TakeIncrementChecked(m, kDayMass2, 24, cur.Channel2,
                                                              previousExt->Channel2, valid, date,
                                                              date - 1.0, &mass2Known);
    if (restarted && SecondPipeCounted(modif) && StartedAgain(&ModifExtRecord::Channel2))
      m.ReportDayMass2Reset(date);
    day.DM = day.M1 - day.M2;
    SplitBySign(day.DM, day.PlusDM, day.MinusDM);
    if (m.ReportVolumeColumns)
      TakeVolumes(counterRestarted ? HoursOfTheMeanFlows(modif, date, day.OperatingHours) : day.OperatingHours);
    UnknownBalances();

    if (m.TakeDayHeat(date, currentDay->Heat, previousDay->Heat) == QX61Normal::DayHeat::Valid)
      m.ReportTextBlock.QLab = FixedText(day.Heat, 10, 3);
    if (restarted && heatStartedAgain) m.ReportDayHeatReset(date);
  }

  // The hours show the operating-time counter started again within the
  // day, though its readings tell no reset: its end reading still above the
  // day before's (after a roll-over before the restart), or below one near
  // the limit, as a roll-over would leave it; so too where its readings
  // would pass for a roll-over longer than the day, or its reading falls
  // short of what the day's hours operated. Its difference spans the
  // restart and is no day's time: the day takes its reading since the
  // restart, and so each integrator whose own readings tell it started
  // again too (StandInRestart); the others run on.
  bool UnseenRestart() {
    const ModifExtRecord& cur = *currentExt;
    const ModifExtRecord& prev = *previousExt;
    if (!statement::BothRead(cur.WorkTime, prev.WorkTime) ||
        (RestartRow() < 0 &&
         !statement::RestartReadAsRollover(m, cur.WorkTime / kHourSeconds, prev.WorkTime / kHourSeconds,
                                           HoursTheStopsLeave(modif, date)) &&
         !statement::RolloverShortOfErrors(modif, date, cur.WorkTime / kHourSeconds, prev.WorkTime / kHourSeconds,
                                           HoursRan() && allHours && !NoHourReadsCounter(modif, date),
                                           RolloverHeldToTheLog(modif, date, previousDay, currentDay, prev, cur)) &&
         !(HoursRan() && ReadingShortOfHours(m, cur.WorkTime, prev.WorkTime, hourly.OperatingHours)) &&
         !statement::GainShortOfLog(modif, date, cur.WorkTime / kHourSeconds, prev.WorkTime / kHourSeconds,
                                    HoursRan() && allHours)))
      return false;
    const WorkTimeRestart restart = FindWorkTimeRestart(modif, date);
    StandInRestart({&ModifExtRecord::Channel1, &ModifExtRecord::Channel2}, HourValues::Readings,
                   [&](float ModifExtRecord::*reading) { return RanOnAcross(restart, reading); }, true);
    return true;
  }

  // No volume integrators here: the daily record's mean flows over the
  // day's operating hours, as the normal firmware's volume form; where the
  // hours cover the day, their volumes, as its hourly statement adds them
  // up (a day its clock ran 25 hours). A day whose counter started again
  // within it takes the volumes of its hours since then where they all
  // have theirs, as its masses take the readings of that span (the day's
  // mean flow is the whole day's).
  void TakeVolumes(float operatingHours) {
    using namespace statement;
    HOURINFO& day = m.DayRow;
    const int since = RestartRow();
    const auto volume = [&](float flow, int param, bool& known, float HOURINFO::*hourly, bool HOURINFO::*valid) {
      m.CheckFlow(flow, known, param, StageFillTable, date);
      if (since < 0 && HoursRan() && HoursCoverTheVolume(m, valid)) {
        known = true;
        return this->hourly.*hourly;
      }
      if (since >= 0 && HoursRan()) {
        float sum = 0.0f;
        bool all = true;
        for (int h = since; h < 24; ++h) {
          const HOURINFO& row = m.HourInfo[std::size_t(h)];
          all = all && !row.NoRecord && row.*valid;
          sum += row.*hourly;
        }
        if (all) {
          known = true;
          return sum;
        }
      }
      return flow * operatingHours;
    };
    day.V1 = volume(currentDay->Pipe1, ParamQ1, volume1Known, &HOURINFO::V1, &HOURINFO::V1Valid);
    day.V2 = !SecondPipeCounted(modif)
                 ? 0.0f
                 : volume(currentDay->Pipe2, ParamQ2, volume2Known, &HOURINFO::V2, &HOURINFO::V2Valid);
    day.DV = day.V1 - day.V2;
    SplitBySign(day.DV, day.PlusDV, day.MinusDV);
  }

  int RestartRow() { return WorkTimeRestartRow(modif, date); }

  // A day without its record shows its operating time only. Without the
  // day before's its volumes are still its record's mean flows over the
  // operating hours it has (no masses, which are readings' differences).
  void RowTexts() override {
    TimeTexts();
    if (!current) return;
    if (!previous && m.ReportVolumeColumns) TakeVolumes(m.DayRow.OperatingHours);
    MassTexts(2, SecondPipeCounted(modif));
    if (m.ReportVolumeColumns) VolumeTexts(SecondPipeCounted(modif));
    TemperatureTexts();
  }

};

}  // namespace

void QX61Modif::BuildDayRow(TDateTime day) { ModifIncrementDayWalk(*this).Run(day); }

// ---- Summaries ----

namespace {

// The summary under the hourly statement. Its volumes of the day are the
// hours' (the "Итого" of the same page) where every hour has its record and
// its volume, or no daily record gives the day's; otherwise, as the day row
// takes them, the daily record's mean flows over the day's operating hours,
// which count what the hours without a volume ran.
class ModifDaySummary final : public statement::ModifSummaryWalk {
public:
  using ModifSummaryWalk::ModifSummaryWalk;

private:
  // A day whose hours show its counters started again, though its end
  // readings stand above the day before's (or whose counter's readings
  // pass for a roll-over longer than the day, or fall short of what its
  // hours operated): their difference spans the
  // restart, and the day's amounts are its hours', as after any reset.
  void Differences() override {
    restartedByHours_ =
        dayMode && (WorkTimeRestartRow(modif, to) >= 0 ||
                    (startExt && endExt &&
                     (statement::RestartReadAsRollover(m, endExt->WorkTime / kHourSeconds,
                                                       startExt->WorkTime / kHourSeconds,
                                                       HoursTheStopsLeave(modif, to)) ||
                      statement::RolloverShortOfErrors(modif, to, endExt->WorkTime / kHourSeconds,
                                                       startExt->WorkTime / kHourSeconds,
                                                       HoursCoverDay() && !NoHourReadsCounter(modif, to),
                                                       RolloverHeldToTheLog(modif, to, startDay, endDay, *startExt,
                                                                            *endExt)) ||
                      ReadingShortOfHours(m, endExt->WorkTime, startExt->WorkTime, m.DayRow.OperatingHours))));
    // Only the counter's gain, short of the log, tells this restart: the
    // page tells it as the day row does, and its time is the counter's
    // since then, as the row's, not the log's over the whole day.
    const bool shortOfLog = dayMode && !restartedByHours_ && startExt && endExt &&
                            statement::GainShortOfLog(modif, to, endExt->WorkTime / kHourSeconds,
                                                      startExt->WorkTime / kHourSeconds, HoursCoverDay());
    if (shortOfLog) {
      m.ReportDayWorkTimeReset(to);
      m.ReportDayMass1Reset(to);
      if (SecondPipeCounted(modif)) m.ReportDayMass2Reset(to);
      m.ReportDayHeatReset(to);
      restartedByHours_ = true;
      m.DayRow.OperatingHours = HoursSinceRestart();
    }
    // No hour of the page tells what ran before the restart: the log's
    // hours over the whole day are not what the amounts since it took, and
    // the page operates the row's time, the counter's since then.
    if ((restartedByHours_ || CounterReset()) &&
        std::all_of(m.HourInfo.begin(), m.HourInfo.end(), [](const HOURINFO& row) { return row.NoRecord; }))
      m.DayRow.OperatingHours = HoursSinceRestart();
    ModifSummaryWalk::Differences();
  }
  bool RestartedWithin(QX61base::Counter counter) const override {
    return (restartedByHours_ && StartedAgainWithCounter(counter)) || ModifSummaryWalk::RestartedWithin(counter);
  }
  // The counter's readings went back by more than a roll-over within the
  // day gives: it was reset.
  bool CounterReset() const {
    if (!startExt || !endExt || !statement::BothRead(endExt->WorkTime, startExt->WorkTime)) return false;
    bool reset = false;
    (void)m.WorkTimeIncrement(CounterRollHours(), reset, endExt->WorkTime / kHourSeconds,
                              startExt->WorkTime / kHourSeconds);
    return reset;
  }
  // Beside a restart of the operating-time counter the hours show, an
  // integrator started again as the day row takes it: where its readings
  // fell, or do not read on across the counter's restart; the heat, which
  // the hours do not read, with a pipe's or where its own readings fell.
  bool StartedAgainWithCounter(QX61base::Counter counter) const {
    const auto pipe = [&](float ModifExtRecord::*reading) {
      if (!startExt || !endExt) return true;
      if (statement::ReadingsFellWithinDay(modif, to, startExt->*reading, endExt->*reading, reading, true))
        return true;
      const WorkTimeRestart restart = FindWorkTimeRestart(modif, to);
      return !RanOnAcross(restart, reading);
    };
    switch (counter) {
      case QX61base::Counter::Pipe1: return pipe(&ModifExtRecord::Channel1);
      case QX61base::Counter::Pipe2: return pipe(&ModifExtRecord::Channel2);
      case QX61base::Counter::Heat:
        return pipe(&ModifExtRecord::Channel1) || (SecondPipeCounted(modif) && pipe(&ModifExtRecord::Channel2)) ||
               !startDay || !endDay || !statement::BothRead(endDay->Heat, startDay->Heat) ||
               endDay->Heat < startDay->Heat;
      default: return true;
    }
  }
  // The row takes the readings since a restart only the hours show; so
  // does the summary where its hours since then lack an amount.
  bool ReadingSinceRestartStands(bool HOURINFO::*hourValid) const override {
    if (!restartedByHours_) return false;
    // The heat's (no hour flag) or a pipe's mass that ran on past the
    // counter's restart: its difference stands.
    const QX61base::Counter counter = !hourValid                     ? QX61base::Counter::Heat
                                      : hourValid == &HOURINFO::M1Valid ? QX61base::Counter::Pipe1
                                      : hourValid == &HOURINFO::M2Valid ? QX61base::Counter::Pipe2
                                                                        : QX61base::Counter::WorkTime;
    if (!StartedAgainWithCounter(counter)) return false;
    const int since = std::max(0, WorkTimeRestartRow(modif, to));
    // The heat's hours too may hold a record without its amount (NaN).
    bool HOURINFO::*const valid = hourValid ? hourValid : &HOURINFO::HeatValid;
    return !std::all_of(m.HourInfo.begin() + since, m.HourInfo.end(),
                        [&](const HOURINFO& row) { return !row.NoRecord && row.*valid; });
  }
  float CounterHoursBeyondRows() const override {
    return restartedByHours_ ? 0.0f : statement::RepeatedHoursBeyondRows(modif, to, true, true);
  }
  // The day's counter time as its row takes it.
  float CounterDayHours(float counted) const override {
    return statement::CounterHoursWithinStops(modif, to, counted, m.DayRow.OperatingHours);
  }
  // The dT the counter ran on through, as the row takes it.
  void Times() override {
    if (dayMode && !restartedByHours_ && startExt && endExt &&
        statement::BothRead(endExt->WorkTime, startExt->WorkTime) && endExt->WorkTime >= startExt->WorkTime)
      m.TdtHours = DtHoursBesideSetBack(modif, to,
                                        CounterDayHours((endExt->WorkTime - startExt->WorkTime) / kHourSeconds),
                                        m.DayRow.OperatingHours, m.TdtHours);
    ModifSummaryWalk::Times();
  }

  void Finish() override {
    ModifSummaryWalk::Finish();
    if (!m.ReportVolumeColumns) return;
    statement::SummedVolumeTexts(m, m.DayRow);
    // The mean flows are the day's own record's: the day before's is not
    // needed for them, as the row does without it.
    if (!endDay) return;
    using statement::HoursCoverTheVolume;
    ReportTexts& x = m.ReportTextBlock;
    const bool restarted = restartedByHours_ || ReadingReset();
    const float hours = restarted                ? HoursOfTheMeanFlows(modif, to, HoursSinceRestart())
                        : !CounterBeyondTheDay() ? RowHours()
                                                 : DayOfTheCounter();
    const int since = restarted ? WorkTimeRestartRow(modif, to) : -1;
    const auto volume = [&](float flow, int param, float& period, QString& text, float HOURINFO::*hourly,
                            bool HOURINFO::*valid) {
      bool ok = false;
      m.CheckFlow(flow, ok, param, StageTotals, to);
      period = flow * hours;
      // As the row: the hours since the restart where they all have theirs.
      if (since >= 0 && std::all_of(m.HourInfo.begin() + since, m.HourInfo.end(), [&](const HOURINFO& row) {
            return !row.NoRecord && row.*valid;
          })) {
        period = std::accumulate(m.HourInfo.begin() + since, m.HourInfo.end(), 0.0f,
                                 [&](float sum, const HOURINFO& row) { return sum + row.*hourly; });
        ok = true;
      }
      text = ok ? FixedText(period, 10, 1) : ZeroText;
    };
    if (!HoursCoverTheVolume(m, &HOURINFO::V1Valid))
      volume(endDay->Pipe1, ParamQ1, m.PeriodV1, x.DSV1Lab, &HOURINFO::V1, &HOURINFO::V1Valid);
    if (SecondPipeCounted(modif) && !HoursCoverTheVolume(m, &HOURINFO::V2Valid))
      volume(endDay->Pipe2, ParamQ2, m.PeriodV2, x.DSV2Lab, &HOURINFO::V2, &HOURINFO::V2Valid);
  }

  // The day row's hours: the counter's, held as the row holds them to what
  // the mains and the work mode left of the day where they stand up to an
  // hour above it (a clock set back no hour of the page shows).
  float RowHours() const {
    const float tdt = m.DayTdtHours;
    return std::max(0.0f, statement::CounterHoursWithinStops(modif, to, DayRowHours() + tdt, m.DayRow.OperatingHours) -
                              tdt);
  }

  // The counter's readings in order give more than the day (a clock set
  // back): no time of the line's, but the row takes the day's 24 h of them
  // (less its dT hours and the stops), and its volumes over those; where
  // the repeated hour's rows show what the counter ran beyond them, less
  // that, as the row leaves it out.
  bool CounterBeyondTheDay() const {
    if (!startExt || !endExt || !statement::BothRead(endExt->WorkTime, startExt->WorkTime) ||
        endExt->WorkTime < startExt->WorkTime)
      return false;
    return (endExt->WorkTime - startExt->WorkTime) / kHourSeconds > statement::kDayHours;
  }
  float DayOfTheCounter() const {
    const float counted = (endExt->WorkTime - startExt->WorkTime) / kHourSeconds;
    const float beyond = std::clamp(counted - m.DayTdtHours - m.DayRow.OperatingHours, 0.0f,
                                    statement::RepeatedHoursBeyondRows(modif, to, true, true));
    const float day = statement::CounterHoursWithinStops(
        modif, to, std::min(statement::kDayHours, counted - beyond), m.DayRow.OperatingHours);
    return std::max(0.0f, day - m.DayTdtHours);
  }

  // A day its counter started again in: the hours its row's volumes take,
  // the counter's since the restart less the dT hours within them, which
  // it ran on through. Not the hours' operating time: the counter ran on
  // through the flow errors too, and the day's mean flow is of that time.
  float HoursSinceRestart() const {
    if (!endExt || std::isnan(endExt->WorkTime)) return m.DayRow.OperatingHours;
    const float since = std::clamp(endExt->WorkTime / kHourSeconds, 0.0f, statement::kDayHours);
    return std::max(0.0f, since - DtHoursWithinLastRunning(modif, since));
  }

  bool restartedByHours_ = false;
};

// The period summary: its days' rows show no more of the hours a clock set
// back than the hour each.
class ModifPeriodSummary final : public statement::ModifSummaryWalk {
public:
  using ModifSummaryWalk::ModifSummaryWalk;

private:
  // The heat integrator starts again with the operating-time counter, whose
  // restart the rows tell: the heat's readings span it, though they may
  // pass for a roll-over.
  bool RestartedWithin(QX61base::Counter counter) const override {
    return ModifSummaryWalk::RestartedWithin(counter) ||
           (counter == QX61base::Counter::Heat && ModifSummaryWalk::RestartedWithin(QX61base::Counter::WorkTime));
  }
  float CounterHoursBeyondRows() const override {
    float beyond = 0.0f;
    for (TDateTime day = std::floor(from); day <= to + 1e-9; day += 1.0)
      beyond += statement::RepeatedHoursBeyondRows(modif, day, true, true);
    return beyond;
  }
};

}  // namespace

void QX61Modif::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  if (dayMode) {
    ModifDaySummary walk(*this);
    walk.Run(true, from, to);
    daySummaryMassesRead_ = walk.ReadingStoodIn(false) && walk.ReadingStoodIn(true);
    return;
  }
  ModifPeriodSummary(*this).Run(false, from, to);
  if (ReportVolumeColumns) statement::SummedVolumeTexts(*this, FooterRow);
}

void QX61Modif::BuildDayWorkTimeSummary(TDateTime day) {
  daySummaryMassesRead_ = false;
  BuildWorkTimeSummary(true, day, day);
  float plus = DayRow.PlusDM, minus = DayRow.MinusDM;
  // Masses read since a restart have their own balance, not the hours'.
  if (daySummaryMassesRead_) {
    plus = std::max(PeriodM1 - PeriodM2, 0.0f);
    minus = std::min(PeriodM1 - PeriodM2, 0.0f);
  }
  SetDeviationText(plus, minus);
}
