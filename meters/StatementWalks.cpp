#include "meters/StatementWalks.h"

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>
#include <vector>

using platform::FixedText;
using platform::FormatDateTime;
using platform::TDateTime;

namespace statement {

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kShortDateTime = QStringLiteral("dd-mm-yy hh:mm:ss");

float SumOfCodes(const QX61Normal& m, const std::array<int, 2>& codes) {
  float sum = m.ErrorTotalByCode(codes[0]);
  if (codes[1] != 0) sum += m.ErrorTotalByCode(codes[1]);
  return sum;
}

// The hour's seconds of the flow errors of `kinds`, their overlaps once:
// each code's time in the hour read as one span ending where its last
// period did (or with the hour, still open).
float SecondsOnce(const QX61Normal& m, std::initializer_list<const std::array<int, 2>*> kinds) {
  std::vector<std::pair<TDateTime, TDateTime>> spans;
  for (const std::array<int, 2>* codes : kinds)
    for (const int code : *codes) {
      const float seconds = code > 0 ? m.ErrorTotalByCode(code) : 0.0f;
      if (seconds <= 0.0f) continue;
      const TDateTime end = m.ErrorTotals[std::size_t(code)].End;
      spans.emplace_back(end - seconds / platform::kSecondsPerDay, end);
    }
  std::sort(spans.begin(), spans.end());
  double days = 0.0;
  TDateTime reached = -HUGE_VAL;
  for (const auto& [from, to] : spans) {
    const TDateTime start = std::max(from, reached);
    if (to > start) days += to - start;
    reached = std::max(reached, to);
  }
  return float(days * platform::kSecondsPerDay);
}

}  // namespace

// ---- Counters ----

const Integrator kHourMass1{&QX61base::CheckVolumeMass, ParamM1, &QX61base::VolumeIncrement,
                            &QX61base::ReportHourMass1Reset, "В часовую статистику за ",
                            " занесена отрицательная масса теплоносителя M1, накопленная за час: (",
                            " тонн)"};
const Integrator kHourMass2{&QX61base::CheckVolumeMass, ParamM2, &QX61base::VolumeIncrement,
                            &QX61base::ReportHourMass2Reset, "В часовую статистику за ",
                            " занесена отрицательная масса теплоносителя M2, накопленная за час: (",
                            " тонн)"};
const Integrator kDayMass1{&QX61base::CheckVolumeMass, ParamM1, &QX61base::VolumeIncrement,
                           &QX61base::ReportDayMass1Reset, "Из суточной статистики за ",
                           " получено отрицательная масса теплоносителя M1, накопленная за сутки: (",
                           " тонн)", true};
const Integrator kDayMass2{&QX61base::CheckVolumeMass, ParamM2, &QX61base::VolumeIncrement,
                           &QX61base::ReportDayMass2Reset, "Из суточной статистики за ",
                           " получено отрицательная масса теплоносителя M2, накопленная за сутки: (",
                           " тонн)", true};

void ReportNegative(QX61base& m, const Integrator& kind, float value, TDateTime when) {
  m.PostProcessingMessage(StageFillTable,
                          QString::fromUtf8(kind.lead) + FormatDateTime(kShortDateTime, when) +
                              QString::fromUtf8(kind.what) + FixedText(value, 10, 1) +
                              QString::fromUtf8(kind.unit),
                          m.MsgMemoryFault);
}

namespace {

bool ThirdChannelKeepsVolume(const QX61base& m) {
  return m.Model == kModelQX61_3 && !m.HasChannel3Mass();
}

// The lead of a message about the statistics of the hour or the day
// stamped `when`.
QString FromStatistics(bool daily, TDateTime when) {
  return daily ? QStringLiteral("Из суточной статистики за ") + FormatDateTime(QStringLiteral("dd-mm-yy"), when)
               : QStringLiteral("Из часовой статистики за ") + FormatDateTime(kShortDateTime, when);
}

}  // namespace

QString OverHoursText(float hours, const char* span) {
  return QStringLiteral(" получено время наработки больше длительности ") + QString::fromUtf8(span) +
         QStringLiteral(": (") + FixedText(hours, 10, 1) +
         QStringLiteral(" час). В ведомость оно не занесено.");
}

void ReportNotCounted(QX61base& m, const Integrator& kind, float value, float later, float earlier,
                      int hours, TDateTime when) {
  if (!RoseBeyondCount(value, later, earlier)) return ReportNegative(m, kind, value, when);
  const QString name = kind.name ? QString::fromUtf8(kind.name)
                                 : ParameterNameAndUnit(kind.paramCode, m.GetHeatScheme()).Name;
  // The unit as the kind's negative message writes it, without its bracket.
  QString unit = QString::fromUtf8(kind.unit).trimmed();
  if (unit.endsWith(QLatin1Char(')'))) unit.chop(1);
  m.PostProcessingMessage(StageFillTable,
                          FromStatistics(kind.daily, when) + QStringLiteral(" получено приращение ") + name +
                              QStringLiteral(" больше, чем прибор мог накопить за ") +
                              FixedText(float(hours), 10, 0) + QStringLiteral(" ч: (") +
                              FixedText(-value, 10, 1) + QLatin1Char(' ') + unit +
                              QStringLiteral("). В ведомость оно не занесено."),
                          m.MsgMemoryFault);
}

void ReportCounterNotCounted(QX61base& m, bool daily, float later, float earlier, TDateTime when) {
  m.PostProcessingMessage(StageFillTable,
                          FromStatistics(daily, when) + OverHoursText(later - earlier, daily ? "суток" : "часа"),
                          m.MsgMemoryFault);
}

Integrator HourMass3(const QX61base& m) {
  if (ThirdChannelKeepsVolume(m))
    return {nullptr, 0, &QX61base::Volume3Increment, nullptr,
            "В часовую статистику за ",
            " занесен отрицательный объем теплоносителя V3, накопленный за час: (", " м3)", false, "V3"};
  return {nullptr, 0, &QX61base::Volume3Increment, nullptr,
          "В часовую статистику за ",
          " занесена отрицательная масса теплоносителя M3, накопленная за час: (", " тонн)", false, "M3"};
}

Integrator DayMass3(const QX61base& m) {
  if (ThirdChannelKeepsVolume(m))
    return {nullptr, 0, &QX61base::Volume3Increment,
            &QX61base::ReportDayMass3Reset, "Из суточной статистики за ",
            " получен отрицательный объем теплоносителя V3, накопленный за сутки: (", " м3)", true, "V3"};
  return {nullptr, 0, &QX61base::Volume3Increment,
          &QX61base::ReportDayMass3Reset, "Из суточной статистики за ",
          " получена отрицательная масса теплоносителя M3, накопленная за сутки: (", " тонн)", true, "M3"};
}

bool BothRead(float later, float earlier) { return !std::isnan(later) && !std::isnan(earlier); }

Increment ReadIncrement(QX61base& m, const Integrator& kind, int hours, float current,
                        float previous, TDateTime when, TDateTime previousWhen) {
  Increment d;
  (m.*kind.check)(current, d.currentOk, kind.paramCode, StageFillTable, when);
  (m.*kind.check)(previous, d.previousOk, kind.paramCode, StageFillTable, previousWhen);
  d.hours = hours;
  d.later = current;
  d.earlier = previous;
  if (d.Taken()) d.value = (m.*kind.increment)(hours, d.reset, current, previous);
  return d;
}

float ReportedIncrement(QX61base& m, const Integrator& kind, const Increment& d, TDateTime when,
                        bool negativeFirst) {
  if (!d.Taken()) return 0.0f;
  if (d.reset && !negativeFirst) (m.*kind.reportReset)(when);
  if (d.value < 0.0f) ReportNotCounted(m, kind, d.value, d.later, d.earlier, d.hours, when);
  if (d.reset && negativeFirst) (m.*kind.reportReset)(when);
  return d.value < 0.0f ? 0.0f : d.value;
}

float TakeIncrement(QX61base& m, const Integrator& kind, int hours, float current, float previous,
                    bool& valid, TDateTime when, TDateTime previousWhen, bool negativeFirst) {
  const Increment d = ReadIncrement(m, kind, hours, current, previous, when, previousWhen);
  valid = d.currentOk;
  return ReportedIncrement(m, kind, d, when, negativeFirst);
}

float TakeIncrementChecked(QX61base& m, const Integrator& kind, int hours, float current,
                           float previous, bool& valid, TDateTime when, TDateTime previousWhen,
                           bool* taken) {
  if (taken) *taken = false;
  bool previousOk = false;
  if (!BothRead(current, previous)) {
    // A NaN is no reading: no increment, nor a reset; the checks say why.
    (m.*kind.check)(current, valid, kind.paramCode, StageFillTable, when);
    (m.*kind.check)(previous, previousOk, kind.paramCode, StageFillTable, previousWhen);
    valid = false;
    return 0.0f;
  }
  bool reset = false;
  const float d = (m.*kind.increment)(hours, reset, current, previous);
  if (reset) (m.*kind.reportReset)(when);
  // A rise beyond what the meter counts is told of readings that pass
  // their checks; one out of range says so by its check.
  const bool beyond = RoseBeyondCount(d, current, previous);
  if (d < 0.0f && !beyond) {
    ReportNotCounted(m, kind, d, current, previous, hours, when);
    valid = false;
    return 0.0f;
  }
  (m.*kind.check)(current, valid, kind.paramCode, StageFillTable, when);
  (m.*kind.check)(previous, previousOk, kind.paramCode, StageFillTable, previousWhen);
  if (beyond) {
    if (valid && previousOk) ReportNotCounted(m, kind, d, current, previous, hours, when);
    valid = false;
    return 0.0f;
  }
  if (taken) *taken = valid && previousOk;
  return valid && previousOk ? d : 0.0f;
}

float TakeOwnValue(QX61base& m, const Integrator& kind, float value, bool& valid, TDateTime when) {
  if (value < 0.0f) {
    ReportNegative(m, kind, value, when);
    valid = false;
    return 0.0f;
  }
  (m.*kind.check)(value, valid, kind.paramCode, StageFillTable, when);
  return value;
}

bool TakeFlowMass(QX61base& m, float& flow, bool& flowOk, int paramCode, TDateTime when,
                  double hours, float pressure, float temperature, bool temperatureOk,
                  float& mass) {
  m.CheckFlow(flow, flowOk, paramCode, StageFillTable, when);
  if (!temperatureOk) {
    mass = 0.0f;
    return false;
  }
  return MassOfVolume(flow * hours, pressure, temperature, mass) && flowOk;
}

void AddFlowErrorSeconds(const QX61Normal& m, const FlowErrorCodes& codes, float& tmax,
                         float& tmin, float& tdt) {
  const std::array<int, 2>* kinds[] = {&codes.tmax, &codes.tmin, &codes.tdt};
  float seconds[] = {SumOfCodes(m, codes.tmax), SumOfCodes(m, codes.tmin),
                     SumOfCodes(m, codes.tdt)};
  // Flow-error periods that overlap count once: the kinds whose codes count
  // into the hour's error time never come to more than its error periods,
  // each cut in proportion.
  const auto inErrorTime = [&m](const std::array<int, 2>& c) {
    return m.IsErrorTimeCode(c[0]) && (c[1] == 0 || m.IsErrorTimeCode(c[1]));
  };
  float counted = 0.0f;
  for (std::size_t k = 0; k < 3; ++k)
    if (inErrorTime(*kinds[k])) counted += seconds[k];
  const float limit = ErrorPeriodSeconds(m.ErrorTotals);
  // Time with dT below dTmin within a flow error above Qmax or below Qmin
  // is that flow error's: dT's is what they leave of the error periods
  // (the time an operating-time counter that stops only for them ran on).
  // Flow errors that overlap each other leave dT what their time, counted
  // once, leaves: also where their sum stays within the error periods.
  const bool dtCounted = inErrorTime(*kinds[2]);
  if (counted > limit && dtCounted) {
    const float others = std::min(counted - seconds[2], SecondsOnce(m, {kinds[0], kinds[1]}));
    const float kept = std::clamp(limit - others, 0.0f, seconds[2]);
    counted -= seconds[2] - kept;
    seconds[2] = kept;
  }
  // The others share the rest in proportion.
  if (counted > limit) {
    const float dt = dtCounted ? seconds[2] : 0.0f;
    for (std::size_t k = 0; k < 3; ++k)
      if (inErrorTime(*kinds[k]) && !(k == 2 && dtCounted)) seconds[k] *= (limit - dt) / (counted - dt);
  }
  tmax += seconds[0];
  tmin += seconds[1];
  tdt += seconds[2];
}

void OperatingTimeTexts(QX61Normal& m, float workHours, float noWorkHours, int tdtDigits) {
  ReportTexts& x = m.ReportTextBlock;
  x.TrabLab = FixedText(workHours, 10, 3);
  x.TminLab = FixedText(m.TminHours, 10, 3);
  x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
  x.T4Lab = FixedText(noWorkHours, 10, 3);
  x.T5Lab = FixedText(m.TdtHours, 10, tdtDigits);
}

QString PowerOffText(float mainsOffHours, float idleHours) {
  return FixedText(std::clamp(mainsOffHours, 0.0f, std::max(idleHours, 0.0f)), 10, 3);
}

// ---- An hour a clock set back lived twice ----

int HourRecordsAt(QX61Normal& m, int& index, TDateTime stamp) {
  if (!m.FindHourRecord(index, stamp)) return 0;
  const std::uint32_t count = m.HourCount.Value();
  std::uint32_t k = std::uint32_t(index) + 1;
  while (k < count && m.HourRecords[k].DateTime == stamp) ++k;
  return int(k - std::uint32_t(index));
}

HourRecord JoinedHourRecord(const QX61base& m, const HourRecord* first, int count) {
  HourRecord joined = *first;
  if (count <= 1) return joined;
  const auto noFlow = [](float v) { return !(v >= 0.0f); };
  const auto noTemperature = [&m](float v) { return !m.IsTemperatureValid(v); };
  // A sum of the records' values, or the first that is no reading.
  const auto add = [&](float HourRecord::*field, const auto& bad) {
    float sum = 0.0f;
    for (int k = 0; k < count; ++k) {
      const float v = first[k].*field;
      if (bad(v)) return v;
      sum += v;
    }
    return sum;
  };
  // A mean by the flow of the pipe, or the plain one where none flowed.
  const auto mean = [&](float HourRecord::*field, float HourRecord::*flow) {
    double weighted = 0.0, weights = 0.0, plain = 0.0;
    for (int k = 0; k < count; ++k) {
      const float v = first[k].*field;
      if (noTemperature(v)) return v;
      const double w = std::max(0.0f, first[k].*flow);
      weighted += double(v) * w;
      weights += w;
      plain += v;
    }
    return float(weights > 0.0 ? weighted / weights : plain / count);
  };
  joined.Pipe1 = add(&HourRecord::Pipe1, noFlow);
  joined.Pipe2 = add(&HourRecord::Pipe2, noFlow);
  joined.Heat = add(&HourRecord::Heat, noFlow);
  joined.T1 = mean(&HourRecord::T1, &HourRecord::Pipe1);
  joined.T2 = mean(&HourRecord::T2, &HourRecord::Pipe2);
  double t3 = 0.0;
  for (int k = 0; k < count; ++k) t3 += first[k].T3;
  joined.T3 = float(t3 / count);
  return joined;
}

// ---- HourWalk ----

void HourWalk::Run(TDateTime day) {
  date = std::floor(day);
  span_ = m.HourArchiveSpan();
  // The hourly statement begins here: its messages are its own.
  if (m.ReportInProgress) m.reported_unopened_closes_.clear();
  const QX61Normal::OrderedSearches ordered(m);
  m.doubledOwnHour_ = DoubledOwnHourOfDay();
  BeginDay();
  ReportRepeatedHours();
  StartEvents();
  for (hour = 0; hour < 24; ++hour) {
    HOURINFO& row = m.HourInfo[std::size_t(hour)];
    t = StampsOf(hour);
    hourRecords = 0;
    HourErrors();
    ErrorTime(row);
    if (FindHour())
      TakeHour(row);
    else
      MissingHour(row);
    FlowErrorTime(row);
    EndHour(row);
  }
  SettleSteppedOverHours();
  m.FilledHourCount = filled;
  FinishDay();
  MarkTemperaturesPassed();
  m.doubledOwnHour_ = -1;
}

long HourWalk::DoubledOwnHourOfDay() const {
  std::array<std::array<float, kMostReadings>, 24> hours{};
  std::array<long, 24> index{};
  std::array<float, kMostReadings> day{};
  int n = 0, d = 0;
  const std::uint32_t count = std::min<std::uint32_t>(m.HourCount.Value(), std::uint32_t(m.HourRecords.size()));
  // A class whose hourly records hold readings tells its doubled ones by them.
  if (count == 0 || m.HourOwnAmounts(0, day.data()) <= 0) return -1;
  // Without the day's record, the archive's last day may tell its hours so
  // far by the readings when the meter was read.
  const bool dayRecord = FindStampedRecord(m.DayRecords, m.DayCount.Value(), m.day_search_in_order_, d, date);
  int k = 0, found = 24;
  for (int h = 0; h < 24; ++h) {
    const TDateTime stamp = StampsOf(h).record;
    // The day's records follow one another in the store: a search only
    // where they do not.
    if (h == 0 || k + 1 >= int(count) || m.HourRecords[std::size_t(k + 1)].DateTime != stamp) {
      k = 0;
      if (!FindStampedRecord(m.HourRecords, count, m.hour_search_in_order_, k, stamp)) {
        if (dayRecord) return -1;
        found = h;
        break;
      }
    } else {
      ++k;
    }
    // A stamp the clock gave two records: the day's hours are not these 24.
    const auto sameStamp = [&](long j) { return j >= 0 && j < long(count) && m.HourRecords[std::size_t(j)].DateTime == stamp; };
    if (sameStamp(long(k) - 1) || sameStamp(long(k) + 1)) return -1;
    const int amounts = m.HourOwnAmounts(std::uint32_t(k), hours[std::size_t(h)].data());
    if (amounts <= 0 || (h > 0 && amounts != n)) return -1;
    n = amounts;
    index[std::size_t(h)] = k;
  }
  if (dayRecord) {
    if (m.DayOwnAmounts(std::uint32_t(d), day.data()) != n) return -1;
    const int doubled = DoubledOwnHour(hours, day.data(), n);
    return doubled < 0 ? -1 : index[std::size_t(doubled)];
  }
  // The store ends with the day's hours, read within the hour after them:
  // the readings then less the day before's are those hours' and a few
  // minutes'.
  const bool readInTheNextHour = m.Current.Clock >= date + found / 24.0 && m.Current.Clock < date + (found + 1) / 24.0;
  if (found == 0 || index[std::size_t(found - 1)] != long(count) - 1 || !readInTheNextHour) return -1;
  int before = 0;
  if (!FindStampedRecord(m.DayRecords, m.DayCount.Value(), m.day_search_in_order_, before, date - 1.0)) return -1;
  const int told = m.OwnAmountsUntilRead(std::uint32_t(before), day.data());
  if (told <= 0 || told > n) return -1;
  const int doubled = DoubledOwnHour(std::span(hours.data(), std::size_t(found)), day.data(), told);
  return doubled < 0 ? -1 : index[std::size_t(doubled)];
}

void HourWalk::BeginDay() {
  m.DayRow.Clear();
  m.ErrorTotals.fill(ErrorTotal{});
  m.TmaxHours = m.TminHours = m.TdtHours = m.TerrHours = m.Trab1Hours = m.Trab2Hours = 0.0f;
  m.HoursAfterLastRecord = m.HoursBeforeFirstRecord = 0;
}

bool HourWalk::LastRecordStamp(TDateTime& stamp) const {
  const std::uint32_t count = m.HourCount.Value();
  stamp = count > 0 ? m.HourRecords[count - 1].DateTime : 0.0;
  return count > 0;
}

TDateTime HourWalk::RecordStamp(std::uint32_t k) const { return m.HourRecords[k].DateTime; }

void HourWalk::ReportRepeatedHours() {
  if (!m.ReportInProgress) return;
  // The records of each of the day's stamps, tallied in one pass over the
  // store: each record's stamp is looked up among the day's, in order.
  std::array<TDateTime, 24> stamps{};
  std::array<std::pair<TDateTime, int>, 24> ordered{};  // stamp, hour
  std::size_t dated = 0;                                // a NaN stamp is no record's
  for (int h = 0; h < 24; ++h) {
    stamps[std::size_t(h)] = StampsOf(h).record;
    if (!std::isnan(stamps[std::size_t(h)])) ordered[dated++] = {stamps[std::size_t(h)], h};
  }
  const auto first = ordered.begin(), last = ordered.begin() + std::ptrdiff_t(dated);
  std::sort(first, last);
  std::array<int, 24> records{};
  const std::uint32_t count = dated > 0 ? m.HourCount.Value() : 0;
  for (std::uint32_t k = 0; k < count; ++k) {
    const TDateTime stamp = RecordStamp(k);
    if (!(stamp >= first->first && stamp <= (last - 1)->first)) continue;
    auto at = std::lower_bound(first, last, std::pair{stamp, 0});
    for (; at != last && at->first == stamp; ++at) ++records[std::size_t(at->second)];
  }
  for (int h = 0; h < 24; ++h) {
    if (records[std::size_t(h)] < 2) continue;
    m.PostProcessingMessage(
        StageFillTable,
        QStringLiteral("В часовой статистике за ") + FormatDateTime(kLongDateTime, stamps[std::size_t(h)]) +
            QStringLiteral(" найдено записей: ") + platform::IntToStr(records[std::size_t(h)]) +
            QStringLiteral(". ") + RepeatedHourTaken(),
        QStringLiteral("Возможно, часы теплосчётчика были переведены назад."));
  }
}

QString HourWalk::RepeatedHourTaken() const {
  return QStringLiteral("В ведомость занесена первая из них.");
}

int HourWalk::RecordsOfFoundHour() const {
  const std::uint32_t count = m.HourCount.Value();
  const std::uint32_t first = std::uint32_t(std::max(hourIndex_, 0));
  if (first >= count) return 0;
  const TDateTime stamp = RecordStamp(first);
  std::uint32_t k = first + 1;
  while (k < count && RecordStamp(k) == stamp) ++k;
  return int(k - first);
}

std::vector<std::uint32_t> HourWalk::TakeRepeats() {
  std::vector<std::uint32_t> repeats;
  const std::uint32_t count = m.HourCount.Value();
  const auto found = std::uint32_t(std::max(hourIndex_, 0));
  if (found >= count) return repeats;
  const TDateTime stamp = RecordStamp(found);
  for (std::uint32_t k = found + 1; k < count && RecordStamp(k) == stamp; ++k) repeats.push_back(k);
  if (!repeats.empty()) hourIndex_ = int(repeats.back());
  return repeats;
}


HourWalk::HourStamps HourWalk::StampsOf(int h) const {
  const auto start = [this](int i) { return i <= 0 ? date : HourEndStamp(date, i - 1); };
  const TDateTime end = HourEndStamp(date, h);
  if (stamping == Stamping::HourEnd) return {end, start(h), end};
  const TDateTime before = h == 0 ? HourEndStamp(date - 1.0, 22) : start(h - 1);
  return {start(h), before, end};
}

void HourWalk::ErrorTime(HOURINFO& row) {
  m.GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
  row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);
}

void HourWalk::MissingHour(HOURINFO& row) {
  row.NoRecord = true;
  row.T1 = row.T2 = row.T3 = row.DT = row.M1 = row.M2 = row.M3 = row.V1 = row.V2 = row.Heat =
      row.Q1 = row.Q2 = row.P1 = row.P2 = row.P3 = row.E2 = 0.0f;
  row.PlusDM = row.MinusDM = row.DM = row.PlusDV = row.MinusDV = row.DV = 0.0f;
  const QString note = CountMissingHour(row);
  if (m.ReportInProgress) ReportMissingHour(note);
  // The hours outside the archive count for nothing: before its start or
  // after its end, whole days beyond it included.
  if (!WithinArchive() && HasArchive())
    ++(AfterArchiveStart() ? m.HoursAfterLastRecord : m.HoursBeforeFirstRecord);
}

QString HourWalk::CountMissingHour(HOURINFO& row) {
  // An hour outside the archive shows no time, and the day's hours add up
  // what the hours show.
  row.TimeCounted = WithinArchive();
  if (!row.TimeCounted) return {};
  // Whether it ran is told by the day's other hours, once all are counted.
  if (ClockSteppedOver(row)) steppedOver_ |= 1u << unsigned(hour);
  operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
  errorMinutes += row.ErrorSeconds / 60.0f;
  return {};
}

bool HourWalk::ClockSteppedOver(const HOURINFO& row) {
  return row.ErrorSeconds <= 0.0f && DayRecorded() >= 0.0f && mline::ClockCorrectedAt(m, HourEndStamp(date, hour));
}

bool HourWalk::DayFilledBy(float others) {
  const float day = DayRecorded();
  return day >= 0.0f && day <= others + 1.0f / 60.0f;
}

float HourWalk::DayRecorded() {
  if (!dayRecordedTaken_) dayRecorded_ = DayRecordedHours();
  dayRecordedTaken_ = true;
  return dayRecorded_;
}

void HourWalk::SettleSteppedOverHours() {
  if (steppedOver_ == 0) return;
  // The other hours' time: their error statistics'.
  float others = 0.0f;
  for (const HOURINFO& row : m.HourInfo)
    if (!row.NoRecord) others += 1.0f - row.ErrorSeconds / kHourSeconds;
  if (!DayFilledBy(others)) return;
  for (int h = 0; h < 24; ++h) {
    if (!(steppedOver_ & (1u << unsigned(h)))) continue;
    HOURINFO& row = m.HourInfo[std::size_t(h)];
    operatingMinutes -= 60.0f - row.ErrorSeconds / 60.0f;
    errorMinutes += 60.0f - row.ErrorSeconds / 60.0f;
    row.ErrorSeconds = kHourSeconds;
  }
}

float HourWalk::OperatingTimeOfHours() {
  if (filled == 0 && !(operatingMinutes + errorMinutes > 0.0f)) return m.DayHoursByErrors(date);
  return operatingMinutes / 60.0f;
}

QString HourWalk::CountMinutesWorked(HOURINFO& row) {
  row.TimeCounted = WithinArchive();
  const float minutes = 60.0f - row.ErrorSeconds / 60.0f;
  if (!row.TimeCounted) return {};
  operatingMinutes += minutes;
  errorMinutes += 60.0f - minutes;
  if (!(minutes > 0.0f)) return {};
  return QStringLiteral(". Согласно статистике ошибок в течение указанного часа прибор работал ") +
         FixedText(minutes, 10, 1) + QStringLiteral(" минут.");
}

void HourWalk::ReportMissingHour(const QString& note) {
  m.PostProcessingMessage(StageFillTable,
                          m.MsgNoHourlyData + FormatDateTime(kLongDateTime, t.record) + note,
                          m.MsgNoWorkOrErased);
}

void HourWalk::FlowErrorTime(const HOURINFO& row) {
  // An hour outside the archive adds no flow errors: it is no hour of the
  // day's line.
  if (row.NoRecord && !WithinArchive()) return;
  AddFlowErrorSeconds(m, flowCodes, m.TmaxHours, m.TminHours, m.TdtHours);
}

void HourWalk::CountHour(HOURINFO& row) {
  row.NoRecord = false;
  row.TimeCounted = true;
  ++filled;
}

void HourWalk::CountHourTime(const HOURINFO& row) {
  operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
  errorMinutes += row.ErrorSeconds / 60.0f;
}

void HourWalk::TakeTemperatures(HOURINFO& row, float t1, float t2) {
  row.T1 = t1;
  m.CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, t.record);
  row.T2 = t2;
  m.CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, t.record);
  if (row.T1Valid && row.T2Valid) row.DT = row.T1 - row.T2;
}

void HourWalk::LeaveOutRejected(const HOURINFO& row, float weight, bool t3Checked) {
  const bool valid[] = {row.T1Valid, row.T2Valid, row.T3Valid || !t3Checked};
  weights_ += weight;
  if (row.T1Valid) plainSums_[0] += row.T1;
  if (row.T2Valid) plainSums_[1] += row.T2;
  for (std::size_t i = 0; i < leftOut_.size(); ++i) {
    if (valid[i]) continue;
    leftOut_[i].weight += weight;
    ++leftOut_[i].hours;
  }
}

void HourWalk::MassWeightedMeans() {
  HOURINFO& day = m.DayRow;
  const auto mean = [&](float& sum, std::size_t i) {
    const float weight = weights_ - leftOut_[i].weight;
    if (day.M1 > 0.0f && weight > 0.0f)
      sum /= weight;
    else
      sum = PlainMean(i);
  };
  mean(day.T1, 0);
  mean(day.T2, 1);
}

float HourWalk::PlainMean(std::size_t temperature) const {
  const int hours = HoursCounted(int(temperature));
  return hours > 0 ? plainSums_[temperature] / float(hours) : 0.0f;
}

void HourWalk::PlainMeans() {
  const auto mean = [](float& sum, int hours) {
    if (hours > 0) sum /= float(hours);
  };
  mean(m.DayRow.T1, HoursCounted(0));
  mean(m.DayRow.T2, HoursCounted(1));
}

void HourWalk::TakeHourHeat(HOURINFO& row, float heat, float share, bool pipeValid, int digits) {
  if (heat < 0.0f)
    m.ReportSuspiciousValue(StageFillTable, ParamPower,
                            QStringLiteral("Отрицательное значение тепловой мощности"), t.record,
                            FixedText(heat * kHeatFactor, 10, digits));
  // A power that is no number, or below 0 (reported), gives no heat: never
  // a negative one.
  row.HeatValid = pipeValid && row.T1Valid && heat >= 0.0f;
  row.Heat = row.HeatValid ? float(heat * kHeatFactor * 0.001 * share) : 0.0f;
  m.DayRow.Heat += row.Heat;
}

bool HourWalk::AddDayMasses(const HOURINFO& row, float& dm) {
  HOURINFO& day = m.DayRow;
  const bool last1 = hour == 23 && lastHour.ok1, last2 = hour == 23 && lastHour.ok2;
  const float m1 = last1 ? lastHour.mass1 : row.M1;
  const float m2 = last2 ? lastHour.mass2 : row.M2;
  day.M1 += m1;
  day.M2 += m2;
  dm = 0.0f;
  if (!(last1 || row.M1Valid) || !(last2 || row.M2Valid || m.IsOneChannel())) return false;
  dm = m1 - m2;
  (dm > 0.0f ? day.PlusDM : day.MinusDM) += dm;
  return true;
}

void HourWalk::AddVolumes(HOURINFO& row) {
  HOURINFO& day = m.DayRow;
  day.V1 += row.V1;
  day.V2 += row.V2;
  row.PlusDV = row.MinusDV = 0.0f;
  // No balance beside a volume that is no figure.
  if (!row.V1Valid || (!row.V2Valid && !m.IsOneChannel())) return;
  const float d = row.V1 - row.V2;
  SplitBySign(d, row.PlusDV, row.MinusDV);
  (d > 0.0f ? day.PlusDV : day.MinusDV) += d;
}

void HourWalk::CheckHourCounts(int stage, const QString& device) {
  if (DayReadingsPassed(stage) && fullHours != filled && filled > 0)
    m.PostProcessingMessage(StageTotals, HourCountMismatchText(filled, fullHours, device),
                            m.MsgNoWorkOrErased);
}

// ---- FlowHourWalk ----

void FlowHourWalk::StartEvents() {
  lastHourRecord = FindHourRecord(date);
  HourWalk::StartEvents();
  if (lastHourRecord)
    lastHour = m.TakeLastHourOfDayBefore(*lastHourRecord, date);
  else
    TakeCarriedMinutes(date);
}

void FlowHourWalk::MissingHour(HOURINFO& row) {
  HourWalk::MissingHour(row);
  TakeCarriedMinutes(t.errors);
}

void FlowHourWalk::TakeCarriedMinutes(TDateTime stamp) {
  m.ErrorGroupTimesInHour(carried.mainsReturn, carried.group1, carried.group3, carried.group2,
                          stamp);
}

HourShares FlowHourWalk::TakeShares() {
  const HourShares shares = SharesOfHour(m.ErrorTotals, carried);
  carried = {};
  return shares;
}

void FlowHourWalk::EndHour(HOURINFO&) {
  m.DiscountFlowErrorHour(fullHours, t.errors);
  const HourShares counted = SharesOfHour(m.ErrorTotals);
  // An hour the clock lived twice counts its share for each record taken.
  const float times = float(std::max(hourRecords, 1));
  m.Trab1Hours += hour == 23 && lastHour.ok1 ? lastHour.share1 : counted.pipe1 * times;
  m.Trab2Hours += hour == 23 && lastHour.ok2 ? lastHour.share2 : counted.pipe2 * times;
}

// ---- DayErrorWalk ----

int DayErrorWalk::Run(TDateTime day) {
  m.DayTmaxHours = m.DayTminHours = m.DayTdtHours = m.DayOtherErrHours = m.DayStoppedHours = 0.0f;
  m.DayHourTdtSeconds.fill(0.0f);
  m.DayHourTdtPlace.fill(QX61base::TdtPlace::Unknown);
  m.DayHourTdtFreeTail.fill(0.0f);
  m.DayHourFlowSeconds.fill(0.0f);
  m.DayHourStoppedSeconds.fill(0.0f);
  const auto dtOpen = [this] {
    for (const int code : rules_.codes.tdt)
      if (code > 0 && m.ErrorTotals[std::size_t(code)].State != 0) return true;
    return false;
  };
  const TDateTime midnight = std::floor(day);
  const QX61Normal::OrderedSearches ordered(m);
  int eventIndex = 0;
  if (rules_.fromMidnight) {
    m.ReplayEventsToMidnight(eventIndex, midnight);
    Started(midnight);
  } else {
    for (ErrorTotal& e : m.ErrorTotals) {
      e.State = 0;
      e.Start = 0.0;
    }
  }
  int fullHours = 24;
  float operatingMinutes = 0.0f;
  QString categories;
  const QX61Normal::ArchiveSpan archive = m.HourArchiveSpan();
  for (int h = 0; h < 24; ++h) {
    const TDateTime end = HourEndStamp(day, h);
    const bool dtOpenBefore = dtOpen();
    m.BuildErrorPeriods(eventIndex, end);
    const bool dtOpenAfter = dtOpen();
    // A dT period the log closes without having opened it counts from the
    // hour's start: its time lies at the start of the hour, as one open
    // since an earlier hour does.
    const bool dtClosedUnopened = [&] {
      const TDateTime hourStart = QX61Normal::HourBounds(end).Start;
      for (const int code : rules_.codes.tdt) {
        if (code <= 0) continue;
        const ErrorTotal& e = m.ErrorTotals[std::size_t(code)];
        if (e.State == 0 && e.Seconds > 0.0f && e.Start <= hourStart) return true;
      }
      return false;
    }();
    if (!dtOpenAfter) {
      const QX61Normal::HourSpan bounds = QX61Normal::HourBounds(end);
      TDateTime lastClose = bounds.Start;
      for (const int code : rules_.codes.tdt) {
        if (code <= 0) continue;
        const ErrorTotal& e = m.ErrorTotals[std::size_t(code)];
        if (e.End > bounds.Start && e.End <= bounds.End) lastClose = std::max(lastClose, e.End);
      }
      if (lastClose > bounds.Start)
        m.DayHourTdtFreeTail[std::size_t(h)] =
            std::clamp(float((bounds.End - lastClose) * platform::kSecondsPerDay), 0.0f, kHourSeconds);
    }
    m.DayHourTdtPlace[std::size_t(h)] = dtOpenAfter                      ? QX61base::TdtPlace::AtEnd
                                        : dtOpenBefore || dtClosedUnopened ? QX61base::TdtPlace::AtStart
                                                                           : QX61base::TdtPlace::Unknown;
    float err = 0.0f;
    m.GetErrorCategoriesText(categories, err);
    err = std::min(err, kHourSeconds);
    // An hour outside the archive is no part of the day.
    if (!m.HourWithinArchive(archive, midnight + h / 24.0, midnight + (h + 1) / 24.0)) {
      --fullHours;
      Hour(h, end);
      continue;
    }
    m.DayHourStoppedSeconds[std::size_t(h)] = kHourSeconds - OperatingSeconds(m.ErrorTotals);
    m.DayStoppedHours += m.DayHourStoppedSeconds[std::size_t(h)];
    if (!rules_.poweredHoursOnly || OperatingSeconds(m.ErrorTotals) > 0.0f) {
      operatingMinutes += 60.0f - err / 60.0f;
      const float tdtBefore = m.DayTdtHours;
      const float flowBefore = m.DayTmaxHours + m.DayTminHours + m.DayTdtHours;
      AddFlowErrorSeconds(m, rules_.codes, m.DayTmaxHours, m.DayTminHours, m.DayTdtHours);
      m.DayHourTdtSeconds[std::size_t(h)] = m.DayTdtHours - tdtBefore;
      m.DayHourFlowSeconds[std::size_t(h)] = m.DayTmaxHours + m.DayTminHours + m.DayTdtHours - flowBefore;
      if (rules_.countsFullHours) m.DiscountFlowErrorHour(fullHours, end);
    }
    if (rules_.mainsOffHours) m.DayOtherErrHours += m.ErrorTotalByCode(1);
    Hour(h, end);
  }
  m.DayTmaxHours /= kHourSeconds;
  m.DayTminHours /= kHourSeconds;
  m.DayTdtHours /= kHourSeconds;
  m.DayOtherErrHours /= kHourSeconds;
  m.DayStoppedHours /= kHourSeconds;
  m.DayNoWorkHours = IdleHours(m.DayHoursWithin(midnight), operatingMinutes / 60.0f,
                               {rules_.idleTmax ? m.DayTmaxHours : 0.0f,
                                rules_.idleTmin ? m.DayTminHours : 0.0f,
                                rules_.idleTdt ? m.DayTdtHours : 0.0f});
  return std::max(fullHours, 0);
}

// ---- DayWalk ----

void DayWalk::Run(TDateTime day) {
  date = std::floor(day);
  // The days of a pass come one after another: what one day's walks and
  // searches learnt serves the next.
  const QX61Normal::DailyRowReplay replay(m);
  const QX61Normal::OrderedSearches ordered(m);
  RunHours();
  DayErrorHours();
  PresetTexts();
  FindDays();
  timeTaken_ = false;
  BeginRow();
  if (!current) {
    MissingDay();
  } else {
    TakeDay();
    if (previous) TakeIncrements();
    ++m.TotalsRowDays;
    ++m.FooterRowDays;
  }
  if (!timeTaken_) TimeWithoutReading();
  if (TimeOfItsHours()) {
    // One figure of the day's time in its row and on its hourly page: each
    // hour has left its flow errors their room there already.
    OperatingTime(hourly.OperatingHours);
    m.DayRow.ErrorHours = hourly.ErrorHours;
    readTime = hourly.OperatingHours;
  } else {
    // The operating time and the flow errors shown beside it never come to
    // more than the day: a counter that ran on through them counted them.
    // Beside the hours the mains or the work mode took, flow-error time it
    // ran on through is no operating time either; nor is what the class
    // knows its own reading to hold of them.
    readTime = m.DayRow.OperatingHours;
    const float worked =
        std::min(SplitLineHours(m.DayHoursWithin(date), readTime, DayFlowHours(), DayStoppedHours()).worked,
                 std::max(0.0f, readTime - FlowHoursCounted(readTime)));
    if (worked < readTime) OperatingTime(worked);
  }
  RowTexts();
  UnknownAmountTexts();
  AddToSums();
  AddToPeriod();
  ErrorMarks();
}

void DayWalk::RunHours() {
  // The hourly statistics overwrite the period's running hour totals with
  // the day's own and would post the hourly reset messages: neither here.
  auto totals = std::tie(m.TmaxHours, m.TminHours, m.NoWorkHours, m.TdtHours, m.TerrHours);
  const std::tuple<float, float, float, float, float> period = totals;
  m.ReportInProgress = false;
  m.BuildHourStatistics(date);
  m.ReportInProgress = true;
  hourlyMainsOff = m.TerrHours;
  hourlyFlow = {m.TmaxHours, m.TminHours, m.TdtHours};
  totals = period;
  hourly = m.DayRow;
  hoursFilled = m.FilledHourCount;
  allHours = hoursFilled >= 24;
  hoursRun_ = true;
}

void DayWalk::MissingDay() {
  m.PostProcessingMessage(StageFillTable,
                          m.MsgNoDailyData + FormatDateTime(kLongDateTime, date) + MissingDayNote(),
                          m.MsgNoWorkOrErased);
}

void DayWalk::AddToPeriod() {
  m.TmaxHours += m.DayTmaxHours;
  m.TminHours += m.DayTminHours;
  m.NoWorkHours += m.DayNoWorkHours;
  m.TdtHours += m.DayTdtHours;
}

void DayWalk::OperatingTime(float hours) {
  HOURINFO& day = m.DayRow;
  day.OperatingHours = hours;
  day.ErrorHours = m.DayHoursWithin(date) - hours;
  timeTaken_ = true;
}

QString DayWalk::OperatingText() const { return FixedText(m.DayRow.OperatingHours, 10, TimeDigits()); }

QString DayWalk::IdleText() const { return FixedText(m.DayRow.ErrorHours, 10, TimeDigits()); }

void DayWalk::TimeOfTheHours() {
  if (!hoursRun_) {
    // The row is under way: the hourly statistics leave it and its texts as
    // they stand.
    const HOURINFO row = m.DayRow;
    const ReportTexts texts = m.ReportTextBlock;
    DayWalk::RunHours();
    m.DayRow = row;
    m.ReportTextBlock = texts;
  }
  if (HoursCounted()) {
    OperatingTime(hourly.OperatingHours);
    return;
  }
  // Known from nothing: the day has neither operating hours nor hours not
  // operating. A day without its record has said so already.
  OperatingTime(0.0f);
  m.DayRow.ErrorHours = 0.0f;
  if (!current) return;
  m.PostProcessingMessage(
      StageFillTable,
      QStringLiteral("Время наработки за ") +
          FormatDateTime(QStringLiteral("dd-mmmm-yyyy"), date) +
          QStringLiteral(" не определено ни по суточной, ни по часовой статистике. В ведомость "
                         "занесено нулевое время наработки."),
      m.MsgNoWorkOrErased);
}

void DayWalk::TakeDayTemperatures(float hourlyT1, float hourlyT2, float t1, float t2) {
  HOURINFO& day = m.DayRow;
  // A mean of hours none of whose temperature passed is no temperature:
  // the record's stands then, as without all the hours.
  const auto take = [&](bool hoursPassed, float hoursMean, float record, float& to, bool& ok,
                        int paramCode) {
    if (allHours && hoursPassed) {
      ok = true;
      to = hoursMean;
      return;
    }
    to = record;
    m.CheckTemperature(to, ok, paramCode, StageFillTable, date);
  };
  take(hourly.T1Valid, hourlyT1, t1, day.T1, t1Ok, ParamT1);
  take(hourly.T2Valid, hourlyT2, t2, day.T2, t2Ok, ParamT2);
}

void DayWalk::LeaveOutRejectedDay(HOURINFO& sum, float weight, bool t3Ok) const {
  if (!current && !hoursStandIn) return;  // a day of no record nor hours is in no mean
  const HOURINFO& day = m.DayRow;
  // A computed return temperature stands in for t2 where the row shows it.
  const bool ok[] = {t1Ok, t2Ok || day.AltT2Valid, t3Ok};
  const float shown[] = {day.T1, day.AltT2Valid ? day.AltT2 : day.T2, day.T3};
  for (std::size_t i = 0; i < sum.LeftOut.size(); ++i) {
    if (!ok[i]) {
      sum.LeftOut[i] += weight;
      continue;
    }
    sum.PlainLow[i] = sum.PlainDays[i] > 0 ? std::min(sum.PlainLow[i], shown[i]) : shown[i];
    sum.PlainHigh[i] = sum.PlainDays[i] > 0 ? std::max(sum.PlainHigh[i], shown[i]) : shown[i];
    sum.PlainSums[i] += shown[i];
    ++sum.PlainDays[i];
  }
}

// ---- StoreDayWalk ----

void StoreDayWalk::DayErrorHours() {
  int countedHours = 0;
  float okHours = 0.0f;
  m.AccumulateDayErrorHours(countedHours, okHours, pipe2Hours, pipe1Hours, date);
}

float StoreDayWalk::AllHoursHeat() const {
  constexpr float kNone = std::numeric_limits<float>::quiet_NaN();
  if (!HoursRan() || !allHours || m.HourInfo.size() < 24) return kNone;
  for (std::size_t h = 0; h < 24; ++h)
    if (m.HourInfo[h].NoRecord || !m.HourInfo[h].HeatValid) return kNone;
  return hourly.Heat;
}

void StoreDayWalk::FindDays() {
  std::tie(previousDay, currentDay) = FindTwoDays(m, date - 1.0, date);
  previous = previousDay != nullptr;
  current = currentDay != nullptr;
}

StoreDayWalk::MassTemperatures StoreDayWalk::TakeRecordTemperatures(const DayRecord& rec) {
  TakeDayTemperatures(hourly.T1, hourly.T2, rec.T1, rec.T2);
  // The masses take the record's own temperatures; one out of range is no
  // water temperature, and the hours' mean stands in for it where an
  // hour's passed.
  MassTemperatures t;
  const auto take = [&](float own, bool hoursPassed, float hoursMean, float& to, bool& ok) {
    ok = m.IsTemperatureValid(own) || hoursPassed;
    to = m.IsTemperatureValid(own) ? own : ok ? hoursMean : 0.0f;
  };
  take(rec.T1, hourly.T1Valid, hourly.T1, t.t1, t.ok1);
  take(rec.T2, hourly.T2Valid, hourly.T2, t.t2, t.ok2);
  return t;
}

void StoreDayWalk::BeginRow() {
  DayWalk::BeginRow();
  // The log counts in seconds: less than half of one is the float sums'
  // remainder of a day without operation, which would give it a mass.
  const float operated =
      IdleHours(m.DayHoursWithin(date), m.DayNoWorkHours, {m.DayTmaxHours, m.DayTminHours, IdleDtHours()});
  OperatingTime(operated < 0.5f / kHourSeconds ? 0.0f : operated);
  // A day the archive starts or ends within operated no longer than its
  // hours within the archive give, as the day's hourly statement shows it;
  // the rest of those hours is time without work.
  const float byErrors = m.DayRow.OperatingHours;
  if (HoursRan() && m.StatementDayHours() < kDayHours && hourly.OperatingHours < byErrors) {
    m.DayNoWorkHours += byErrors - hourly.OperatingHours;
    OperatingTime(hourly.OperatingHours);
  }
  m.DayRow.NoRecord = !(previous && current);
}

// ---- SummaryWalk ----

void SummaryWalk::Run(bool inDayMode, TDateTime first, TDateTime last) {
  dayMode = inDayMode;
  from = first;
  to = last;
  before = from - 1.0;
  const QX61Normal::OrderedSearches ordered(m);
  hours = PeriodHours();
  FindEnds();
  PresetTexts();
  ReadEnds();
  if (startFound && endFound) Differences();
  Times();
  Finish();
}

// A day's summary under its hourly statement: the day's hours within the
// archive, as the hourly statistics left them.
int SummaryWalk::PeriodHours() const {
  const int hours = int((std::ceil(to - from) + 1.0) * 24.0);
  return dayMode ? hours - int(24.0f - m.StatementDayHours()) : int(m.PeriodHoursWithin(from, to));
}

void SummaryWalk::Finish() {
  m.SetDeviationText(m.FooterRow.PlusDM, m.FooterRow.MinusDM);
  m.CheckIntegratorReadings(m.Current.Clock, m.Current.E, m.Current.V1, m.Current.V2,
                            m.Current.WorkTime / kHourSeconds);
}

bool SummaryWalk::EndPresent(bool found, TDateTime when) {
  if (!found)
    m.PostProcessingMessage(StageTotals, m.MsgNoDailyData + FormatDateTime(kLongDateTime, when),
                            m.MsgNoWorkOrErased);
  return found;
}

SummaryWalk::Reading SummaryWalk::HeatReading(const DayRecord* record, TDateTime when,
                                              QString& text, int decimals) {
  Reading r;
  if (!EndPresent(record != nullptr, when)) {
    text = NoValueText;
    return r;
  }
  r.value = record->Heat;
  m.CheckHeat(r.value, r.ok, ParamHeat, StageTotals, when);
  text = Guarded(r.ok, r.value * kHeatFactor, 10, decimals);
  return r;
}

SummaryWalk::Reading SummaryWalk::Checked(void (QX61base::*check)(float&, bool&, int, int, TDateTime),
                                          int paramCode, float value, TDateTime when,
                                          QString& text, int digits) {
  Reading r{value, false};
  (m.*check)(r.value, r.ok, paramCode, StageTotals, when);
  text = Guarded(r.ok, r.value, 10, digits);
  return r;
}

QString SummaryWalk::CounterText(float hours) { return ReadingText(hours, 3); }

QString SummaryWalk::ReadingText(float value, int digits) {
  return std::isnan(value) ? NoValueText : FixedText(value, 10, digits);
}

QString SummaryWalk::DifferenceText(const Difference& kind, bool ok, float later, float earlier,
                                    float& period) {
  if (!ok) {
    // A quantity shown "----" without its readings may be none the meter
    // keeps: it stays so.
    if (!dayMode && kind.invalidText != NoValueText && !std::isnan(kind.footerValue) && PeriodOfItsRows(kind)) {
      period = kind.footerValue;
      return kind.footerText;
    }
    if (!dayMode || kind.invalidText == NoValueText || !DayOfItsHours(kind)) return kind.invalidText;
    period = kind.dayValue;
    return FixedText(kind.dayValue, 10, kind.digits);
  }
  bool reset = false;
  period = float(double((m.*kind.increment)(hours, reset, later, earlier)) * kind.scale);
  if (period < 0.0f) return NoValueText;
  reset = reset || RestartedWithin(kind.counter);
  if (!reset) return FixedText(period, 10, kind.digits);
  // A reset in between: what the statement summed stands in, for the text
  // and for the period's amount that other texts are made of; a day whose
  // hours summed nothing has no amount ("0").
  if (dayMode && !kind.dayKnown) {
    period = 0.0f;
    return ZeroText;
  }
  const float standIn = dayMode ? kind.dayValue : kind.footerValue;
  if (!std::isnan(standIn)) period = standIn;
  return dayMode ? FixedText(kind.dayValue, 10, kind.digits) : kind.footerText;
}

void SummaryWalk::NoHeatDifference() {
  m.ReportTextBlock.DSQLab = NoValueText;
  m.PeriodHeatGcal = 0.0f;
}

void SummaryWalk::HeatDifference(const Reading& start, const Reading& end) {
  m.ReportTextBlock.DSQLab =
      DifferenceText({QX61base::Counter::Heat, &QX61base::HeatIncrement, kHeatFactor, 2,
                      m.DayRow.Heat, m.ReportTextBlock.ItQLab, ZeroText, m.FooterRow.Heat},
                     start, end, m.PeriodHeatGcal);
}

void SummaryWalk::PlainHeatDifference(const Reading& start, const Reading& end, int decimals) {
  QString& text = m.ReportTextBlock.DSQLab;
  const float d = end.value - start.value;
  if (!start.ok || !end.ok)
    text = ZeroText;
  else if (d < 0.0f)
    text = NoValueText;
  else {
    m.PeriodHeatGcal = float(d * kHeatFactor);
    text = FixedText(m.PeriodHeatGcal, 10, decimals);
  }
}

// ---- StoreSummaryWalk ----

std::pair<const DayRecord*, const DayRecord*> FindTwoDays(QX61Normal& m, TDateTime first,
                                                          TDateTime second) {
  int index = 0;
  const DayRecord* a = m.FindDailyRecord(index, first);
  return {a, m.FindDailyRecord(index, second)};
}

void StoreSummaryWalk::FindEnds() {
  std::tie(startDay, endDay) = FindTwoDays(m, before, to);
  startFound = startDay != nullptr;
  endFound = endDay != nullptr;
}

}  // namespace statement
