#include "meters/ModifWalks.h"

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

using platform::FixedText;
using platform::FormatDateTime;
using platform::TDateTime;

namespace statement {

namespace {

const QString kLongDate = QStringLiteral("dd-mmmm-yyyy");

// The error statistics and the recorded operating time disagree; `lead`
// names the time the meter worked.
QString WorkTimeMismatchText(const QString& lead, float byErrorsHours, float recordedHours) {
  return QStringLiteral("Несовпадение времени наработки. Согласно статистики") + lead +
         QStringLiteral(" в течение ") + FixedText(byErrorsHours, 10, 3) +
         QStringLiteral(" часов. ") +
         QStringLiteral("В суточной статистике зафиксировано время наработки ") +
         FixedText(recordedHours, 10, 3) + QStringLiteral(" часов. ");
}

}  // namespace

const Integrator kHourVolume1{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportHourVolume1Reset, "В часовую статистику за ",
    " занесен отрицательный объем теплоносителя V1, накопленная за час: (", " м3)"};
const Integrator kHourVolume2{
    &QX61base::CheckVolumeMass, ParamV2, &QX61base::VolumeIncrement,
    &QX61base::ReportHourVolume1Reset, "В часовую статистику за ",
    " занесен отрицательный объем теплоносителя V2, накопленный за час: (", " м3)"};

bool HoursCoverTheVolume(const QX61Normal& m, bool HOURINFO::*valid) {
  if (m.FilledHourCount < 24) return false;
  return std::all_of(m.HourInfo.begin(), m.HourInfo.end(),
                     [&](const HOURINFO& row) { return !row.NoRecord && row.*valid; });
}

void PostNegativePeriodWorkTime(QX61base& meter) {
  meter.PostProcessingMessage(
      StageTotals, QStringLiteral("Из суточной статистики получено отрицательное время наработки. "),
      QStringLiteral("???"));
}

namespace {

bool WithinHours(float& hours, float span) {
  constexpr float kMinute = 1.0f / 60.0f;
  if (!(hours <= span + kMinute)) return false;
  hours = std::min(hours, span);
  return true;
}

}  // namespace

bool WorkTimeWithinDay(QX61base& meter, float& hours, TDateTime day) {
  if (WithinHours(hours, kDayHours)) return true;
  meter.PostProcessingMessage(StageFillTable,
                              QStringLiteral("Из суточной статистики за ") +
                                  FormatDateTime(QStringLiteral("dd-mm-yy"), day) +
                                  OverHoursText(hours, "суток"),
                              meter.MsgMemoryFault);
  return false;
}

bool WorkTimeWithinPeriod(QX61base& meter, float& hours, int periodHours) {
  if (WithinHours(hours, float(periodHours))) return true;
  meter.PostProcessingMessage(
      StageTotals, QStringLiteral("Из суточной статистики") + OverHoursText(hours, "периода"),
      meter.MsgMemoryFault);
  return false;
}

namespace {
// A record's stamp within the day `date`: the day's hour ends (00:00 the
// next day included) or the day's hour starts.
bool StampWithinDay(double stamp, TDateTime date, bool hourEndStamps) {
  constexpr double kEps = 1e-9;
  return hourEndStamps ? stamp > date + kEps && stamp <= date + 1.0 + kEps
                       : stamp >= date - kEps && stamp < date + 1.0 - kEps;
}
// The most hours a record's own operating time may hold (68 min): beyond
// it the time is out of range.
constexpr float kMostRecorded = 4080.0f / kHourSeconds;
}  // namespace

float RepeatedHoursBeyondRows(const QX61Modif& m, TDateTime date, bool hourEndStamps, bool counterReadings) {
  const std::uint32_t count = m.HourCount.Value();
  float beyond = 0.0f;
  for (std::uint32_t k = 0; k < count;) {
    const double stamp = m.HourRecords[k].DateTime;
    std::uint32_t last = k;
    while (last + 1 < count && m.HourRecords[last + 1].DateTime == stamp) ++last;
    if (StampWithinDay(stamp, date, hourEndStamps) && last > k) {
      const float n = float(last - k + 1);
      float ran = std::nanf("");
      if (!counterReadings) {
        ran = 0.0f;
        for (std::uint32_t j = k; j <= last; ++j) {
          const float own = m.HourExtRecords[j].WorkTime;
          ran = own >= 0.0f && own <= kMostRecorded ? ran + own : std::nanf("");
        }
      } else if (k > 0 && m.HourRecords[k - 1].DateTime < stamp) {
        ran = (m.HourExtRecords[last].WorkTime - m.HourExtRecords[k - 1].WorkTime) / kHourSeconds;
      }
      // A reading that went back, or ran longer than the records' hours,
      // is no clock's repeated hour.
      if (ran > 1.0f && ran <= n + 1.0f / 60.0f) beyond += ran - 1.0f;
    }
    k = last + 1;
  }
  return beyond;
}

int RepeatedStamps(const QX61Modif& m, TDateTime date, bool hourEndStamps) {
  const std::uint32_t count = m.HourCount.Value();
  int repeated = 0;
  for (std::uint32_t k = 1; k < count; ++k) {
    const double stamp = m.HourRecords[k].DateTime;
    if (StampWithinDay(stamp, date, hourEndStamps) && m.HourRecords[k - 1].DateTime == stamp) ++repeated;
  }
  return repeated;
}

// ---- ModifHourWalk ----

ModifHourWalk::ModifHourWalk(QX61Modif& meter, const FlowErrorCodes& codes, Stamping stamping)
    : HourWalk(meter, stamping, codes), modif(meter) {}

void ModifHourWalk::BeginDay() {
  DayErrorHours();
  PresetTexts();
  HourWalk::BeginDay();
}

void ModifHourWalk::PresetTexts() {
  ReportTexts& x = m.ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.P1Lab = x.P2Lab = x.P1KgfLab =
      x.P2KgfLab = x.ErrLab = ZeroText;
}

bool ModifHourWalk::FindHour() {
  found = FindHourRecord(t.record);
  foundExt = modif.ExtOf(found);
  ownMerged_ = false;
  if (!found) return false;
  const std::vector<std::uint32_t> repeats = TakeRepeats();
  if (!repeats.empty()) TakeRepeatedRecords(repeats);
  return true;
}

QString ModifHourWalk::RepeatedHourTaken() const {
  return QStringLiteral("В ведомость занесена их сумма.");
}

void ModifHourWalk::MergeOwnValues(const std::vector<std::uint32_t>& repeats) {
  std::vector<std::pair<const HourRecord*, const ModifExtRecord*>> records{{found, foundExt}};
  for (const std::uint32_t k : repeats) records.emplace_back(&m.HourRecords[k], &modif.HourExtRecords[k]);
  const float n = float(records.size());
  // An amount below 0 stays the one reported; a NaN stays no number.
  const auto sum = [&](float ModifExtRecord::*field) {
    float total = 0.0f, lowest = 0.0f;
    for (const auto& r : records) {
      total += r.second->*field;
      lowest = std::min(lowest, r.second->*field);
    }
    return lowest < 0.0f ? lowest : total;
  };
  const auto meanOf = [&](auto of) {
    float total = 0.0f;
    for (const auto& r : records) total += of(r);
    return total / n;
  };
  // The temperatures weighted by the supply pipe's masses, where they flowed.
  const float mass = sum(&ModifExtRecord::Channel1);
  const auto temperature = [&](float HourRecord::*field) {
    if (!(mass > 0.0f)) return meanOf([&](const auto& r) { return r.first->*field; });
    return meanOf([&](const auto& r) { return r.first->*field * r.second->Channel1; }) * n / mass;
  };
  merged_ = *found;
  merged_.T1 = temperature(&HourRecord::T1);
  merged_.T2 = temperature(&HourRecord::T2);
  merged_.T3 = meanOf([](const auto& r) { return r.first->T3; });
  merged_.Pipe1 = meanOf([](const auto& r) { return r.first->Pipe1; });
  merged_.Pipe2 = meanOf([](const auto& r) { return r.first->Pipe2; });
  merged_.Heat = meanOf([](const auto& r) { return r.first->Heat; });
  mergedExt_ = *foundExt;
  mergedExt_.P1 = meanOf([](const auto& r) { return r.second->P1; });
  mergedExt_.P2 = meanOf([](const auto& r) { return r.second->P2; });
  for (float ModifExtRecord::*field : {&ModifExtRecord::Pipe1, &ModifExtRecord::Pipe2, &ModifExtRecord::Channel1,
                                       &ModifExtRecord::Channel2, &ModifExtRecord::Ep})
    mergedExt_.*field = sum(field);
  // Two records of one clock hour ran two hours: the hour shows at most
  // itself. A record's time out of range stays so, for its check.
  const float work = sum(&ModifExtRecord::WorkTime);
  const bool inRange = std::all_of(records.begin(), records.end(),
                                   [](const auto& r) { return r.second->WorkTime <= kMostRecorded; });
  mergedExt_.WorkTime = inRange ? std::min(work, 1.0f) : work;
  ownMerged_ = true;
  found = &merged_;
  foundExt = &mergedExt_;
}

QString ModifHourWalk::CountMissingHour(HOURINFO& row) {
  // It never ran: none of its minutes are operating time.
  if (SkippedByTheClock(row)) row.ErrorSeconds = kHourSeconds;
  return CountMinutesWorked(row);
}

bool ModifHourWalk::SkippedByTheClock(const HOURINFO& row) {
  if (!ClockSteppedOver(row)) return false;
  const bool hourEnd = stamping == Stamping::HourEnd;
  float others = 0.0f;
  const std::uint32_t count = m.HourCount.Value();
  for (std::uint32_t k = 0; k < count; ++k) {
    if (!StampWithinDay(m.HourRecords[k].DateTime, date, hourEnd)) continue;
    const float own = modif.HourExtRecords[k].WorkTime;
    // A time out of range tells nothing of the day.
    if (!(own >= 0.0f && own <= kMostRecorded)) return false;
    others += own;
  }
  return DayFilledBy(others);
}

float ModifHourWalk::CounterDayHours() {
  const auto [before, after] = FindTwoDays(m, date - 1.0, date);
  const ModifExtRecord* start = modif.ExtOf(before);
  const ModifExtRecord* end = modif.ExtOf(after);
  return start && end ? CounterGain(start->WorkTime, end->WorkTime) : std::nanf("");
}

void ModifHourWalk::TakeRecord(HOURINFO& row) {
  TakeTemperatures(row, found->T1, found->T2);
  row.P1 = foundExt->P1;
  row.P2 = foundExt->P2;
  AddPressure(m.DayRow, 0, row.P1);
  AddPressure(m.DayRow, 1, row.P2);
  CountHour(row);
}

void ModifHourWalk::TakeRecordedOperatingTime(HOURINFO& row, float workHours, float readingStep) {
  float op = RecordedTimeStands() ? workHours * kHourSeconds : kHourSeconds - row.ErrorSeconds;
  // An hour lived twice: its error statistics see the clock hour once, so
  // the runs' time beyond what its mains and work mode leave is the other
  // run's, which the row leaves out as the day row leaves the counter's
  // hours beyond the day's stops.
  if (ownMerged_) op = std::min(op, std::max(0.0f, OperatingSeconds(m.ErrorTotals)));
  TakeOperatingSeconds(row, op, workHours, "В часовой статистике для ", " обнаружено", 0.0f, readingStep);
}

float ModifHourWalk::TakeOperatingSeconds(HOURINFO& row, float op, float shownHours,
                                          const char* lead, const char* verb, float idle,
                                          float readingStep) {
  bool ok = false;
  if (op < 0.0f) {
    m.PostProcessingMessage(
        StageFillTable,
        QString::fromUtf8(lead) + FormatDateTime(QStringLiteral("dd-mm-yy hh:mm:ss"), t.record) +
            QString::fromUtf8(verb) +
            QStringLiteral(" отрицательное время наработки за час: (") +
            FixedText(shownHours, 10, 1) +
            QStringLiteral(" час). Время наработки будет вычислено из статистики ошибок."),
        m.MsgMemoryFault);
  } else if (!std::isnan(op)) {
    m.CheckHourlyWorkTime(op, ok, ParamWorkTime, StageFillTable, t.record);
  }
  if (ok) {
    op = std::max(0.0f, op - idle);
    row.ErrorSeconds = kHourSeconds - op;
  } else {
    // No reading (a NaN, or one negative or out of range): the error
    // statistics' time of the hour stands.
    op = std::max(0.0f, kHourSeconds - row.ErrorSeconds);
  }
  row.ErrorSeconds = std::max(row.ErrorSeconds, 0.0f);
  // The hour's heat keeps the recorded time. Its operating time leaves room
  // for its flow errors and the minutes the mains or the work mode took.
  float tmax = 0.0f, tmin = 0.0f, tdt = 0.0f;
  AddFlowErrorSeconds(m, flowCodes, tmax, tmin, tdt);
  const float stopped = kHourSeconds - OperatingSeconds(m.ErrorTotals);
  row.ErrorSeconds = RoomForFlowErrors(row.ErrorSeconds, tmax + tmin + tdt, stopped, readingStep);
  CountHourTime(row);
  return op;
}

void ModifHourWalk::AddMasses(HOURINFO& row, bool balanceKnown) {
  HOURINFO& day = m.DayRow;
  day.M1 += row.M1;
  day.M2 += row.M2;
  day.T1 += row.M1 * row.T1;
  day.T2 += row.M1 * row.T2;
  LeaveOutRejected(row, row.M1);
  row.PlusDM = row.MinusDM = 0.0f;
  if (!balanceKnown) return;
  const float d = row.M1 - row.M2;
  SplitBySign(d, row.PlusDM, row.MinusDM);
  (d > 0.0f ? day.PlusDM : day.MinusDM) += d;
}

void ModifHourWalk::FinishHourSums(void (HourWalk::*temperatures)()) {
  HOURINFO& day = m.DayRow;
  if (filled == 0) {
    day.Clear();
  } else {
    (this->*temperatures)();
    day.P1 = PressureMean(day, 0, float(filled));
    day.P2 = PressureMean(day, 1, float(filled));
  }
  day.NoRecord = filled == 0;
  day.OperatingHours = operatingMinutes / 60.0f;
  day.ErrorHours = errorMinutes / 60.0f;
  m.TmaxHours /= kHourSeconds;
  m.TminHours /= kHourSeconds;
  m.TdtHours /= kHourSeconds;
  m.NoWorkHours =
      IdleHours(m.StatementDayHours(), day.OperatingHours, {m.TmaxHours, m.TminHours, m.TdtHours});
}

void ModifHourWalk::TakeHour(HOURINFO& row) {
  const ModifExtRecord& ext = *foundExt;
  TakeRecord(row);
  TakeRecordedOperatingTime(row, ext.WorkTime, RecordedTimeStep());
  TakePipes(row, ext);
  row.Heat = float(ext.Ep * kHeatFactor);
  m.CheckHeat(row.Heat, row.HeatValid, ParamHeat, StageFillTable, t.record);
  m.DayRow.Heat += row.Heat;
}

void ModifHourWalk::TakePipes(HOURINFO& row, const ModifExtRecord& ext) {
  TakeOwnAmount(false, kHourMass1, ext.Channel1, row.M1, row.M1Valid);
  TakeOwnAmount(true, kHourMass2, ext.Channel2, row.M2, row.M2Valid);
  AddMasses(row);
}

void ModifHourWalk::TakeOwnAmount(bool secondPipe, const Integrator& kind, float value,
                                  float& amount, bool& valid) {
  if (secondPipe && m.IsOneChannel()) {
    amount = 0.0f;
    valid = true;
    return;
  }
  amount = TakeOwnValue(m, kind, value, valid, t.record);
}

void ModifHourWalk::FinishDay() {
  CheckHourCounts(StageTotals, QStringLiteral("теплосчётчик"));
  FinishHourSums();
}

// ---- ModifDayWalk ----

ModifDayWalk::ModifDayWalk(QX61Modif& meter) : DayWalk(meter), modif(meter) {}

void ModifDayWalk::PresetTexts() {
  ReportTexts& x = m.ReportTextBlock;
  x.QLab = x.M1Lab = x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = x.T1Lab = x.T2Lab =
      x.T3Lab = x.DTLab = x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = x.TimeLab =
          x.TimeErrLab = ZeroText;
  x.M3Lab = NoValueText;
  if (m.ReportVolumeColumns) x.V1Lab = x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = ZeroText;
  if (m.IsOneChannel()) NoSecondPipeTexts();
}

void ModifDayWalk::NoSecondPipeTexts() {
  ReportTexts& x = m.ReportTextBlock;
  x.M2Lab = x.PlusDMLab = x.MinusDMLab = NoValueText;
  if (m.ReportVolumeColumns) x.V2Lab = x.PlusDVLab = x.MinusDVLab = NoValueText;
  // The signed difference is M1 itself where only the data lack the pipe.
  if (!m.IsOneChannel()) return;
  x.DMLab = NoValueText;
  if (m.ReportVolumeColumns) x.DVLab = NoValueText;
}

void ModifDayWalk::BeginRow() {
  DayWalk::BeginRow();
  m.DayRow.NoRecord = !(previous && current);
  // Without the day before's record no readings' increment gives the day's
  // masses or volumes (the latest earlier record's would span more than
  // the day): not known, "0", where the class takes them from nothing else.
  if (current && !previous) mass1Known = mass2Known = volume1Known = volume2Known = false;
}

float ModifDayWalk::CounterSeconds(float unitsPerHour, const QString& note, bool& taken) {
  taken = false;
  if (!BothRead(currentExt->WorkTime, previousExt->WorkTime)) return 0.0f;
  bool reset = false;
  float seconds = m.WorkTimeIncrement(counterDayHours, reset, currentExt->WorkTime / unitsPerHour,
                                      previousExt->WorkTime / unitsPerHour) *
                  kHourSeconds;
  // A rise beyond what the day could give: the day's range check says so.
  if (std::isnan(seconds)) seconds = (currentExt->WorkTime - previousExt->WorkTime) / unitsPerHour * kHourSeconds;
  if (reset) m.ReportDayWorkTimeReset(date);
  counterRestarted = reset;
  if (!reset && seconds >= 0.0f) seconds = std::max(0.0f, seconds - repeatedBeyondSeconds);
  // Started again within the day the increment is the time since then, the
  // span the other counters' readings cover that day.
  if (seconds < 0.0f) {
    ReportNegativeWorkTime(note);
    return 0.0f;
  }
  m.CheckDailyWorkTime(seconds, taken, ParamWorkTime, StageFillTable, date);
  return seconds;
}

void ModifDayWalk::StandInRestart(std::initializer_list<float ModifExtRecord::*> integrators, HourValues hours,
                                  const RanOn& ranOn, bool heat) {
  restartExt = *previousExt;
  restartExt.WorkTime = 0.0f;
  startedAgain.clear();
  for (float ModifExtRecord::*reading : integrators) {
    if (!ReadingsFell(reading, hours) && ranOn(reading)) continue;
    restartExt.*reading = 0.0f;
    startedAgain.push_back(reading);
  }
  previousExt = &restartExt;
  if (!heat) return;
  heatStartedAgain = !startedAgain.empty() || !BothRead(currentDay->Heat, previousDay->Heat) ||
                     currentDay->Heat < previousDay->Heat;
  restartDay = *previousDay;
  if (heatStartedAgain) restartDay.Heat = 0.0f;
  previousDay = &restartDay;
}

bool ModifDayWalk::StartedAgain(float ModifExtRecord::*reading) const {
  return std::find(startedAgain.begin(), startedAgain.end(), reading) != startedAgain.end();
}


bool ReadingsFellWithinDay(const QX61Modif& m, TDateTime day, float start, float end, float ModifExtRecord::*reading,
                           bool hourReadings) {
  if (!BothRead(end, start) || end < start) return true;
  if (!hourReadings) return false;
  for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k) {
    if (!StampWithinDay(m.HourRecords[k].DateTime, day, true)) continue;
    const float hour = m.HourExtRecords[k].*reading;
    // Above the day's end reading, it went back later in the day.
    if (std::isfinite(hour) && (hour < start || hour > end + std::fabs(end) * 1e-6f)) return true;
  }
  return false;
}

bool ModifDayWalk::HoursCountTheDifference(float ModifExtRecord::*reading) const {
  std::array<bool, 24> seen{};
  double counted = 0.0;
  for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k) {
    // These hours are stamped at their start.
    const int hour = int(std::lround((m.HourRecords[k].DateTime - date) * 24.0));
    if (!StampWithinDay(m.HourRecords[k].DateTime, date, false) || hour < 0 || hour >= 24) continue;
    const float amount = modif.HourExtRecords[k].*reading;
    if (!std::isfinite(amount) || amount < 0.0f) return false;
    counted += amount;
    seen[std::size_t(hour)] = true;
  }
  if (!std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) return false;
  // A percent of slack for the amounts' rounding; a reading within it the
  // day before tells nothing (a restart would give the same difference).
  const double slack = counted * 0.01 + 0.01;
  const double difference = double(currentExt->*reading) - double(previousExt->*reading);
  return std::fabs(difference - counted) <= slack && previousExt->*reading > slack;
}

bool RestartReadAsRollover(const QX61base& m, float end, float start, float mostHours) {
  if (!BothRead(end, start) || !(end < start)) return false;
  bool reset = false;
  const float hours = m.WorkTimeIncrement(24, reset, end, start);
  // A minute of slack for the readings' rounding.
  return !reset && hours > mostHours + 1.0f / 60.0f;
}

float CounterHoursWithinDay(const QX61Modif& m, TDateTime day, float hours, float counted, float hoursOperated) {
  const float rows = std::min(hours, std::max(0.0f, counted - RepeatedHoursBeyondRows(m, day, false, false)));
  // A minute of slack for the readings' rounding (and the log's seconds).
  const float most = std::max({0.0f, m.DayHoursWithin(day) - m.DayStoppedHours, hoursOperated});
  return rows > most + 1.0f / 60.0f ? most : rows;
}

bool CounterShortOfHours(const QX61base& m, float end, float start, float hoursOperated) {
  // A minute of slack for the readings' and the hours' rounding.
  constexpr float kSlackHours = 1.0f / 60.0f;
  if (!statement::BothRead(end, start)) return false;
  if (end >= start) return hoursOperated > end + kSlackHours;
  bool reset = false;
  const float counted = m.WorkTimeIncrement(24, reset, end, start);
  return !reset && hoursOperated > counted + kSlackHours;
}

namespace {

// The day's hours outside every error of its log: less the flow errors and
// the stops or the other errors, whichever take more.
float HoursOutsideEveryError(const QX61Modif& m, TDateTime day) {
  const float flows = m.DayTmaxHours + m.DayTminHours + m.DayTdtHours;
  return std::max(0.0f, m.DayHoursWithin(day) - std::max(m.DayStoppedHours, m.DayOtherErrHours) - flows);
}

}  // namespace

bool RolloverShortOfErrors(const QX61Modif& m, TDateTime day, float end, float start, bool hoursCoverDay,
                           bool hoursShowRollover) {
  if (hoursCoverDay || !BothRead(end, start) || !(end < start)) return false;
  bool reset = false;
  const float counted = m.WorkTimeIncrement(24, reset, end, start);
  if (reset || counted < 0.0f) return false;
  // Outside every error: the day less the flow errors and the mains and
  // work mode's stops (the other errors' hours too, or not, whichever
  // leaves the rule narrower). Whether the day's pass holds the flow errors
  // in its hours not operating, these are the log's.
  const float flows = m.DayTmaxHours + m.DayTminHours + m.DayTdtHours;
  const float outsideMost = std::max(0.0f, m.DayHoursWithin(day) - m.DayStoppedHours - flows);
  const float outsideLeast = HoursOutsideEveryError(m, day);
  // A minute of slack for the readings' and the log's rounding.
  constexpr float kMinute = 1.0f / 60.0f;
  // A roll-over the hours show, short of the hours outside every error:
  // past its limit the counter would have stood where the log leaves it
  // running, so it started again.
  return (counted > outsideMost + ClockStepHours(m, day) + kMinute && counted + kMinute < outsideLeast + m.DayTdtHours) ||
         (hoursShowRollover && counted + kMinute < outsideLeast);
}

bool GainShortOfLog(const QX61Modif& m, TDateTime day, float end, float start, bool hoursCoverDay) {
  if (hoursCoverDay || !BothRead(end, start) || !(end >= start)) return false;
  // As for a roll-over: the hours outside every error, and the dT hours
  // the counter runs on through.
  const float outsideLeast = HoursOutsideEveryError(m, day);
  constexpr float kMinute = 1.0f / 60.0f;
  // The time since the restart, the reading itself, is within the day too.
  const float most = std::max(0.0f, m.DayHoursWithin(day) - m.DayStoppedHours) + ClockStepHours(m, day);
  // A clock set forward that day skipped an hour the log leaves running.
  return end - start + kMinute + ClockStepHours(m, day) < outsideLeast + m.DayTdtHours && end <= most + kMinute;
}

float ClockStepHours(const QX61base& m, TDateTime day) { return mline::ClockCorrectedOn(m, day) ? 1.0f : 0.0f; }

float CounterHoursWithinStops(const QX61Modif& m, TDateTime day, float counted, float hoursOperated) {
  const float most = std::max({0.0f, m.DayHoursWithin(day) - m.DayStoppedHours, hoursOperated});
  // A minute of slack for the readings' rounding; more than the hour a
  // clock set back gives contradicts the log, and the counter keeps it.
  constexpr float kMinute = 1.0f / 60.0f;
  return counted > most + kMinute && counted <= most + 1.0f + kMinute ? most : counted;
}

bool ModifDayWalk::RestartReadAsRollover(float unitsPerHour) const {
  return statement::RestartReadAsRollover(m, currentExt->WorkTime / unitsPerHour,
                                          previousExt->WorkTime / unitsPerHour);
}

void ModifDayWalk::ReportNegativeWorkTime(const QString& note) {
  m.PostProcessingMessage(
      StageTotals,
      QStringLiteral("Из суточной статистики получено отрицательное время наработки за") +
          FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"), date),
      note);
}

float DtHoursWithinLast(const QX61base& m, float hours) {
  const float from = kDayHours - std::clamp(hours, 0.0f, kDayHours);
  float seconds = 0.0f;
  for (int h = 0; h < 24; ++h) {
    const float share = std::clamp(float(h + 1) - from, 0.0f, 1.0f);
    const float dt = m.DayHourTdtSeconds[std::size_t(h)];
    // The hour the span starts in holds its dT where the log puts it: a
    // period that ended in it lies before the span's part, one still open
    // at its end within it; otherwise in proportion.
    switch (m.DayHourTdtPlace[std::size_t(h)]) {
      case QX61base::TdtPlace::AtStart: seconds += std::max(0.0f, dt - (1.0f - share) * kHourSeconds); break;
      case QX61base::TdtPlace::AtEnd: seconds += std::min(dt, share * kHourSeconds); break;
      case QX61base::TdtPlace::Unknown: {
        // In proportion, but none of it after the hour's last dT closed.
        const float tail = m.DayHourTdtFreeTail[std::size_t(h)];
        seconds += std::min(share * dt, std::max(0.0f, share * kHourSeconds - tail));
        break;
      }
    }
  }
  return seconds / kHourSeconds;
}

float ModifDayWalk::OperatingSecondsByErrors() const {
  return IdleHours(m.DayHoursWithin(date), m.DayNoWorkHours,
                   {m.DayTmaxHours, m.DayTminHours, m.DayTdtHours}) *
         kHourSeconds;
}

void ModifDayWalk::ReportWorkTimeMismatch(float byErrorsHours, float recordedHours,
                                          const QString& note) {
  const QString lead =
      QStringLiteral("  ошибок счетчик работал ") + FormatDateTime(kLongDate, date);
  m.PostProcessingMessage(StageFillTable, WorkTimeMismatchText(lead, byErrorsHours, recordedHours),
                          note);
}

void ModifDayWalk::MassTexts(int digits, bool secondPipe) {
  ReportTexts& x = m.ReportTextBlock;
  const HOURINFO& day = m.DayRow;
  x.M1Lab = Guarded(mass1Known, day.M1, 10, digits);
  const bool balance = mass1Known && (mass2Known || !secondPipe);
  x.DMLab = balance ? m.FormatSignedDeviation(day.DM) : ZeroText;
  if (!secondPipe) {
    x.M2Lab = x.PlusDMLab = x.MinusDMLab = NoValueText;
    if (m.IsOneChannel()) x.DMLab = NoValueText;
    return;
  }
  x.M2Lab = Guarded(mass2Known, day.M2, 10, digits);
  x.PlusDMLab = Guarded(balance, day.PlusDM, 10, digits);
  x.MinusDMLab = Guarded(balance, day.MinusDM, 10, digits);
}

void ModifDayWalk::UnknownBalances() {
  HOURINFO& day = m.DayRow;
  const bool onePipe = m.IsOneChannel();
  if (!mass1Known) day.M1 = 0.0f;
  if (!mass2Known) day.M2 = 0.0f;
  if (!mass1Known || (!mass2Known && !onePipe)) day.DM = day.PlusDM = day.MinusDM = 0.0f;
  if (!volume1Known) day.V1 = 0.0f;
  if (!volume2Known) day.V2 = 0.0f;
  if (!volume1Known || (!volume2Known && !onePipe)) day.DV = day.PlusDV = day.MinusDV = 0.0f;
}

void ModifDayWalk::FindDays() {
  std::tie(previousDay, currentDay) = FindTwoDays(m, date - 1.0, date);
  previousExt = modif.ExtOf(previousDay);
  currentExt = modif.ExtOf(currentDay);
  previous = previousDay != nullptr;
  current = currentDay != nullptr;
}

void ModifDayWalk::TakeDay() {
  HOURINFO& day = m.DayRow;
  TakeDayTemperatures(hourly.T1, hourly.T2, currentDay->T1, currentDay->T2);
  day.DT = day.T1 - day.T2;
  day.P1 = currentExt->P1;
  day.P2 = currentExt->P2;
}

void ModifDayWalk::AddToSums() {
  const HOURINFO& day = m.DayRow;
  // The footer's balance is that of the days with both figures of the form
  // it shows.
  const bool volumes = m.ReportVolumeColumns;
  const bool first = volumes ? volume1Known : mass1Known;
  const bool second = volumes ? volume2Known : mass2Known;
  for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
    sum->M1WentBack = sum->M1WentBack || !first;
    sum->M2WentBack = sum->M2WentBack || (!second && !m.IsOneChannel());
    AddDayHeatAndMasses(*sum, day);
    AddDayVolumes(*sum, day);
    sum->DT += day.DT;
    AddPressure(*sum, 0, day.P1);
    AddPressure(*sum, 1, day.P2);
    AddDayTimes(*sum, day);
    AddTemperatures(*sum);
  }
}

void ModifDayWalk::VolumeTexts(bool secondPipe) {
  ReportTexts& x = m.ReportTextBlock;
  const HOURINFO& day = m.DayRow;
  x.V1Lab = Guarded(volume1Known, day.V1, 10, 2);
  if (!secondPipe) {
    x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = NoValueText;
    return;
  }
  const bool balance = volume1Known && volume2Known;
  x.V2Lab = Guarded(volume2Known, day.V2, 10, 2);
  x.DVLab = balance ? m.FormatSignedDeviation(day.DV) : ZeroText;
  x.PlusDVLab = Guarded(balance, day.PlusDV, 10, 2);
  x.MinusDVLab = Guarded(balance, day.MinusDV, 10, 2);
}

void ModifDayWalk::TemperatureTexts() {
  ReportTexts& x = m.ReportTextBlock;
  const HOURINFO& day = m.DayRow;
  if (t1Ok) x.T1Lab = FixedText(day.T1, 10, 1);
  if (t2Ok) x.T2Lab = FixedText(day.T2, 10, 1);
  if (t1Ok && t2Ok) x.DTLab = FixedText(day.DT, 10, 1);
  SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, day.P1, day.P2);
}

void ModifDayWalk::TimeTexts() {
  m.ReportTextBlock.TimeLab = OperatingText();
  m.ReportTextBlock.TimeErrLab = IdleText();
}

void ModifDayWalk::AddTemperatures(HOURINFO& sum) {
  AddDayTemperatures(sum, m.DayRow, m.ReportVolumeColumns);
  LeaveOutRejectedDay(sum, m.ReportVolumeColumns ? 1.0f : m.DayRow.M1);
}

// ---- ModifSummaryWalk ----

ModifSummaryWalk::ModifSummaryWalk(QX61Modif& meter,
                                   std::initializer_list<SummaryCounter> counters,
                                   float unitsPerHour)
    : StoreSummaryWalk(meter), modif(meter), counters_(counters), unitsPerHour_(unitsPerHour) {}

void ModifSummaryWalk::FindEnds() {
  StoreSummaryWalk::FindEnds();
  startExt = modif.ExtOf(startDay);
  endExt = modif.ExtOf(endDay);
}

ModifSummaryWalk::FlowHours ModifSummaryWalk::FlowErrorHours() const {
  return {m.TmaxHours, m.TminHours, m.TdtHours};
}

QString ModifSummaryWalk::DayHoursText(float hours) const {
  return HoursAndMinutesText(m.CaptionForm, hours);
}

void ModifSummaryWalk::PresetTexts() {
  ReportTexts& x = m.ReportTextBlock;
  NoHeatDifference();
  for (const SummaryCounter& c : counters_) x.*c.differenceText = NoValueText;
  x.DSTnarLab = NoValueText;
  m.PeriodWorkHours = 0.0f;
}

ModifSummaryWalk::End ModifSummaryWalk::ReadEnd(const DayRecord* record, const ModifExtRecord* ext,
                                            TDateTime when, bool first) {
  ReportTexts& x = m.ReportTextBlock;
  End e;
  e.counters.resize(counters_.size());
  e.heat = EndHeat(record, when, first ? x.S1QLab : x.S2QLab);
  const bool present = record != nullptr;
  for (std::size_t k = 0; k < counters_.size(); ++k) {
    const SummaryCounter& c = counters_[k];
    QString& text = x.*(first ? c.startText : c.endText);
    if (!present || (c.secondPipe && m.IsOneChannel()))
      text = NoValueText;
    else
      e.counters[k] =
          Checked(&QX61base::CheckVolumeMass, c.paramCode, ext->*c.reading, when, text, 1);
  }
  (first ? x.S1TnarLab : x.S2TnarLab) =
      present ? CounterText(ext->WorkTime / unitsPerHour_) : NoValueText;
  return e;
}

void ModifSummaryWalk::ReadEnds() {
  start_ = ReadEnd(startDay, startExt, before, true);
  end_ = ReadEnd(endDay, endExt, to, false);
}

void ModifSummaryWalk::CounterDifferences() {
  ReportTexts& x = m.ReportTextBlock;
  for (std::size_t k = 0; k < counters_.size(); ++k) {
    const SummaryCounter& c = counters_[k];
    const Reading& s = start_.counters[k];
    const Reading& e = end_.counters[k];
    float unkept = 0.0f;
    if (c.secondPipe && m.IsOneChannel())
      x.*c.differenceText = NoValueText;  // the pipe the meter does not have
    else
      x.*c.differenceText = DifferenceText(
          {c.secondPipe ? QX61base::Counter::Pipe2 : QX61base::Counter::Pipe1,
           &QX61base::VolumeIncrement, 1.0, 1, m.DayRow.*c.dayValue, x.*c.footerText,
           c.secondPipe ? NoValueText : ZeroText, m.FooterRow.*c.dayValue},
          s.ok && e.ok, e.value, s.value, c.period ? m.*c.period : unkept);
    if (!dayMode || !c.hourValid || !s.ok || !e.ok || std::isnan(e.value) || e.value < 0.0f ||
        (c.secondPipe && m.IsOneChannel()) || !ReadingSinceRestartStands(c.hourValid))
      continue;
    bool reset = false;
    m.VolumeIncrement(hours, reset, e.value, s.value);
    if (reset) continue;
    // An hour without its amount leaves the hours' sum short of the day:
    // the counter's reading since the restart is the day's, as in its row.
    x.*c.differenceText = FixedText(e.value, 10, 1);
    if (c.period) m.*c.period = e.value;
    readingStoodIn_[c.secondPipe ? 1 : 0] = true;
  }
}

void ModifSummaryWalk::Differences() {
  HeatDifference(start_.heat, end_.heat);
  // The heat as the masses (CounterDifferences): an hour without its record
  // leaves the hours' heat short of the day's since the restart.
  if (dayMode && start_.heat.ok && end_.heat.ok && end_.heat.value >= 0.0f && ReadingSinceRestartStands(nullptr)) {
    bool reset = false;
    m.HeatIncrement(hours, reset, end_.heat.value, start_.heat.value);
    if (!reset) {
      m.PeriodHeatGcal = float(double(end_.heat.value) * kHeatFactor);
      m.ReportTextBlock.DSQLab = FixedText(m.PeriodHeatGcal, 10, 2);
    }
  }
  CounterDifferences();
  CounterWorkTime();
}

void ModifSummaryWalk::CounterWorkTime() {
  ReportTexts& x = m.ReportTextBlock;
  // Without both readings the times are the error statistics'.
  if (!BothRead(endExt->WorkTime, startExt->WorkTime)) return;
  // The increment, not the plain difference: a roll-over or a reset of the
  // counter gives no negative hours. Taken back to the counter's unit and
  // then to hours, as these statements have always rounded it.
  bool reset = false;
  float counted = m.WorkTimeIncrement(CounterRollHours(), reset, endExt->WorkTime / unitsPerHour_,
                                      startExt->WorkTime / unitsPerHour_) *
                  unitsPerHour_;
  // A rise beyond what the period could give: its check says so.
  if (std::isnan(counted)) counted = endExt->WorkTime - startExt->WorkTime;
  reset = reset || RestartedWithin(QX61base::Counter::WorkTime);
  if (counted < 0.0f) {
    PostNegativePeriodWorkTime(m);
    return;
  }
  readingHours_ = counted / unitsPerHour_;
  // More hours than the period has: no reading, the error statistics' time.
  if (!reset && !WorkTimeWithinPeriod(m, readingHours_, hours)) return;
  if (reset) readingHours_ = HoursAfterReset(readingHours_);
  haveReadingTime_ = true;
  readingReset_ = reset;
  // After a reset the rows' operating time is shown (the day's hourly
  // statistics', or the footer's text), and the period's is that.
  const float rowsHours = (dayMode ? m.DayRow : m.FooterRow).OperatingHours;
  m.PeriodWorkHours = reset ? rowsHours : readingHours_;
  if (dayMode)
    x.DSTnarLab = DayHoursText(reset ? rowsHours : readingHours_);
  else
    x.DSTnarLab = reset ? x.ItTimeLab : FixedText(readingHours_, 10, 3);
}

void ModifSummaryWalk::WorkTimeTexts(float worked, int tdtDigits) {
  // A day's line makes no operating time of flow-error time beside the
  // hours the mains or the work mode took (its hourly statistics' error
  // pass); a period's rows have seen to that.
  const LineHours line = SplitLineHours(float(hours), worked, ShownFlowHours(), dayMode ? m.DayStoppedHours : 0.0f);
  m.PeriodNoWorkHours = line.idle;
  OperatingTimeTexts(m, line.worked, line.idle, tdtDigits);
}

void ModifSummaryWalk::ReportWorkTimeMismatch(float byErrorsHours, float recordedHours) {
  const QString lead = QStringLiteral(" ошибок счетчик работал c ") +
                       FormatDateTime(kLongDate, before) + QStringLiteral(" по ") +
                       FormatDateTime(kLongDate, to);
  m.PostProcessingMessage(StageTotals, WorkTimeMismatchText(lead, byErrorsHours, recordedHours),
                          QStringLiteral("????"));
}

float ModifSummaryWalk::BeyondRowsShown(float own) const {
  const float rows = (dayMode ? m.DayRow : m.FooterRow).OperatingHours;
  return std::clamp(own - rows, 0.0f, std::max(0.0f, CounterHoursBeyondRows()));
}

float ModifSummaryWalk::DayRowHours() const {
  if (!haveReadingTime_ || readingReset_) return m.DayRow.OperatingHours;
  const float own = std::max(0.0f, readingHours_ - FlowErrorHours().tdt);
  return dayMode ? own - BeyondRowsShown(own) : own;
}

void ModifSummaryWalk::Times() {
  ReportTexts& x = m.ReportTextBlock;
  x.S1TerrLab = x.S2TerrLab = NoValueText;
  if (ReadingTimes(3)) x.TnopowerLab = PowerOffText(m.TerrHours, m.PeriodNoWorkHours);
}

bool ModifSummaryWalk::ReadingTimes(int tdtDigits) {
  ReportTexts& x = m.ReportTextBlock;
  const FlowHours f = FlowErrorHours();
  const float byErrors = float(hours) - f.tmax - f.tmin - m.NoWorkHours - f.tdt;
  // A period's operating time is what its days add up to, each by its
  // counter or, without a reading, by its hours: the footer, its summary
  // and the protocol carry one.
  const float rows = m.FooterRow.OperatingHours;
  if (!haveReadingTime_) {
    WorkTimeTexts(dayMode ? byErrors : rows, 1);
    x.DSTerrLab = FixedText(dayMode ? f.tdt + f.tmax + f.tmin + m.NoWorkHours : float(hours) - rows,
                            10, 3);
    return false;
  }
  // The day's: the counter's operating time without the flow errors'
  // hours; the error statistics' where the two differ by more than an hour.
  // The counter's hours and the log's dT time are read apart: where the log
  // gives dT all the counted time, a float step leaves no negative hours.
  const float own = std::max(0.0f, readingHours_ - f.tdt);
  // The line operates what the day's rows show; the counter's difference
  // (DSTnar) and the rest beside it stay its readings'.
  float used = !readingReset_ ? own - BeyondRowsShown(own) : own;
  if (std::fabs(used - byErrors) > 1.0f) {
    ReportWorkTimeMismatch(byErrors, readingHours_);
    used = byErrors;
  } else if (dayMode && !readingReset_) {
    // The counter's time as the day's row takes it.
    used = std::min(used, std::max(0.0f, CounterDayHours(readingHours_) - f.tdt));
  }
  // After a reset the day operates what its rows (DSTnar) show: one time
  // for the day on the line too, not the counter's reading since then.
  if (readingReset_) used = m.PeriodWorkHours;
  WorkTimeTexts(dayMode ? used : rows, tdtDigits);
  // After a reset the rows' operating time is shown (the day's hourly
  // statistics', or the footer's text): the rest is what that leaves.
  const float idle = float(hours) - (readingReset_ ? m.PeriodWorkHours : own);
  x.DSTerrLab = dayMode ? DayHoursText(idle) : FixedText(idle, 10, 3);
  return true;
}

}  // namespace statement
