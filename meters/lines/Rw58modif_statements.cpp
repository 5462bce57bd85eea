// RW58Modif: hourly statistics and rows, day rows, totals, footer and the
// operating-time summaries of the modified-firmware liquid meter.
//
// The extension records carry: P1, P2; Pipe1, Pipe2 the volumes V1, V2
// (m³); Channel1, Channel2 the masses M1, M2 (t); WorkTime the operating
// time (hours). Hourly ones hold the hour's amounts, daily ones the
// integrator readings.

#include "common/Uses.h"
#include "meters/ModifWalks.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/Rw58Common.h"
#include "meters/lines/Rw58modif.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <cstdint>
#include <map>

using platform::FixedText;
using statement::Guarded;
using statement::Integrator;
using statement::kHourSeconds;

namespace {

rw58::Columns ColumnsOf(const QX61base& m) {
  return {.onePipe = m.IsOneChannel(),
          .dashT1 = !m.HasT1(),
          .dashT2 = !m.HasT2(),
          .dashT3 = !m.HasT3(),
          .dashP = m.BlankP1P2Columns,
          .modified = true};
}

// The hour's own amounts of the extension record: never an increment.
Integrator OwnHourAmount(int paramCode, const char* what, const char* unit) {
  return {&QX61base::CheckVolumeMass, paramCode, nullptr, nullptr, "В часовую статистику за ",
          what, unit};
}
const Integrator kHourMass1 = OwnHourAmount(
    ParamM1, " занесена отрицательный объем жидкости M1, накопленный за час: (", " тонн)");
const Integrator kHourVolume1 = OwnHourAmount(
    ParamV1, " занесена отрицательный объем жидкости V1, накопленный за час: (", " M3)");
const Integrator kHourMass2 = OwnHourAmount(
    ParamM2, " занесена отрицательная масса жидкости M2, накопленная за час: (", " тонн)");
const Integrator kHourVolume2 = OwnHourAmount(
    ParamV2, " занесена отрицательный объем жидкости V2, накопленный за час: (", " M3)");
const Integrator kDayMass1{&QX61base::CheckVolumeMass, ParamM1, &QX61base::VolumeIncrement,
                           &QX61base::ReportDayLiquidMass1Reset, "Из суточной статистики за ",
                           " получена отрицательная масса жидкости M1, накопленная за сутки: (",
                           " тонн)", true};
const Integrator kDayMass2{&QX61base::CheckVolumeMass, ParamM2, &QX61base::VolumeIncrement,
                           &QX61base::ReportDayLiquidMass2Reset, "Из суточной статистики за ",
                           " получено отрицательная масса жидкости M2, накопленная за сутки: (",
                           " тонн)", true};

// The hour a clock set back within the day may have given its counter
// beyond the day's hours: none where the log holds no clock correction
// that day, nor where the hourly archive holds each of the day's hours
// once (a clock set back stamps one of them twice).
float ClockStepRoom(const QX61Normal& m, TDateTime date) {
  if (statement::ClockStepHours(m, date) == 0.0f) return 0.0f;
  std::array<int, 24> records{};
  for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k) {
    const double hours = (m.HourRecords[k].DateTime - date) * 24.0;
    if (!(hours > -1e-6 && hours < 24.0 - 1e-6)) continue;
    ++records[std::size_t(std::clamp(int(std::floor(hours + 1e-6)), 0, 23))];
  }
  return std::all_of(records.begin(), records.end(), [](int n) { return n == 1; }) ? 0.0f : 1.0f;
}

// The operating time the day's hourly records hold (an hour stamped twice
// counts both); a record whose own time is no reading (erased memory) holds
// what its hour's error statistics leave beside the stops and the flow
// errors. A roll-over of the counter counts at least that. The day's error
// hours stand for `date`.
float OwnTimeOfHours(const QX61Modif& m, TDateTime date) {
  float hours = 0.0f;
  std::array<bool, 24> byLog{};
  for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k) {
    const double at = (m.HourRecords[k].DateTime - date) * 24.0;
    if (!(at > -1e-6 && at < 24.0 - 1e-6)) continue;
    const float own = m.HourExtRecords[k].WorkTime;
    if (own >= 0.0f && own <= 1.0f) {
      hours += own;
      continue;
    }
    const std::size_t h = std::size_t(std::clamp(int(std::floor(at + 1e-6)), 0, 23));
    if (byLog[h]) continue;
    byLog[h] = true;
    hours += std::max(0.0f, kHourSeconds - m.DayHourStoppedSeconds[h] - m.DayHourFlowSeconds[h]) / kHourSeconds;
  }
  return hours;
}

// Whether the day's operating-time counter (hours) started again within it
// though its readings, `end` and the day before's `start`, do not show it:
// their increment (a roll-over read in between) is more than an hour short
// of the `operated` hours the day operated otherwise and the end reading
// itself no more than them, or, read as a roll-over, the increment is longer than
// the `dayHours` the mains and the work mode left the day (a clock set back
// gives it `clockStepRoom` more), or short of the `hoursOwnTime` the day's
// hourly records hold (a roll-over counts every hour). The
// readings' differences then span the restart and are no day's amounts.
bool RestartHiddenInReadings(const QX61base& m, float end, float start, float operated,
                             float dayHours, float clockStepRoom, float hoursOwnTime) {
  if (!statement::BothRead(end, start)) return false;
  bool reset = false;
  const float counted = m.WorkTimeIncrement(24, reset, end, start);
  if (reset || counted < 0.0f) return false;
  // A minute and the float step near the limit (1/128 h) for the readings'
  // rounding.
  if (end < start && counted < hoursOwnTime - 1.0f / 60.0f - 1.0f / 128.0f)
    return true;
  // An end reading no more than the day operated (a minute of slack for
  // the readings' rounding) is what a counter started again while it stood
  // counted since.
  if (rw58::CounterStartedAgain(counted, operated) && end <= operated + 1.0f / 60.0f) return true;
  return statement::RestartReadAsRollover(m, end, start, dayHours + clockStepRoom);
}

// An hourly record, stamped with the start of its hour, and its extension
// record hold the hour's own amounts and operating time.
class LiquidModifHourWalk final : public statement::ModifHourWalk {
public:
  explicit LiquidModifHourWalk(RW58Modif& meter)
      : ModifHourWalk(meter, statement::kModifFlowCodes) {}

private:
  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.V1Lab = x.V2Lab = x.M1Lab = x.M2Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.P1Lab = x.P2Lab =
        x.ErrLab = ZeroText;
  }

  void TakeHour(HOURINFO& row) override {
    using statement::TakeOwnValue;
    HOURINFO& day = m.DayRow;
    rw58::TakeColumnTemperature(m, m.HasT1(), found->T1, row.T1, row.T1Valid, ParamT1, t.record);
    rw58::TakeColumnTemperature(m, m.HasT2(), found->T2, row.T2, row.T2Valid, ParamT2, t.record);
    rw58::TakeColumnTemperature(m, m.HasT3(), found->T3, row.T3, row.T3Valid, ParamT3, t.record,
                                &QX61base::CheckTemperature3);
    day.T3 += row.T3;
    if (!m.BlankP1P2Columns) {
      row.P1 = foundExt->P1;
      row.P2 = foundExt->P2;
      statement::AddPressure(day, 0, row.P1);
      statement::AddPressure(day, 1, row.P2);
    }
    CountHour(row);
    // The hour's own time, no difference of a counter's readings: a flow
    // error of a minute beside it is no rounding, and the hour leaves room
    // for it.
    TakeRecordedOperatingTime(row, foundExt->WorkTime, 1.0f);

    row.M1 = TakeOwnValue(m, kHourMass1, foundExt->Channel1, row.M1Valid, t.record);
    day.M1 += row.M1;
    row.V1 = TakeOwnValue(m, kHourVolume1, foundExt->Pipe1, row.V1Valid, t.record);
    day.V1 += row.V1;
    day.T1 += row.T1;
    if (m.IsOneChannel()) {
      row.M2 = row.V2 = 0.0f;
      row.M2Valid = row.V2Valid = false;
    } else {
      row.M2 = TakeOwnValue(m, kHourMass2, foundExt->Channel2, row.M2Valid, t.record);
      row.V2 = TakeOwnValue(m, kHourVolume2, foundExt->Pipe2, row.V2Valid, t.record);
      day.M2 += row.M2;
      day.V2 += row.V2;
    }
    day.T2 += row.T2;
    LeaveOutRejected(row, 1.0f, true);
  }

  // The daily records hold the counter's readings.
  float DayRecordedHours() override { return CounterDayHours(); }

  void FinishDay() override {
    // The hour counts are compared when both days have their daily record.
    int index = 0;
    if (fullHours != filled && filled > 0 && m.FindDailyRecord(index, date - 1.0) &&
        m.FindDailyRecord(index, date))
      m.PostProcessingMessage(StageTotals,
                              statement::HourCountMismatchText(filled, fullHours, rw58::kDeviceName),
                              m.MsgNoWorkOrErased);
    HOURINFO& day = m.DayRow;
    rw58::TakeHourMeans(day, filled, {HoursCounted(0), HoursCounted(1), HoursCounted(2)},
                        {filled, filled});
    day.OperatingHours = operatingMinutes / 60.0f;
    day.ErrorHours = errorMinutes / 60.0f;
    // Every hour's flow errors, which the hours not operating hold too.
    m.TmaxHours /= kHourSeconds;
    m.TminHours /= kHourSeconds;
    m.TdtHours /= kHourSeconds;
    m.NoWorkHours = statement::IdleHours(m.StatementDayHours(), day.OperatingHours, {});
  }
};

}  // namespace

void RW58Modif::BuildHourStatistics(TDateTime day) { LiquidModifHourWalk(*this).Run(day); }

// ---- Hourly statement texts ----

void RW58Modif::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  QX61Normal::FormatHourRow(hour);
  rw58::HourRowTexts(*this, HourInfo[hour], ColumnsOf(*this));
}

void RW58Modif::FormatHourSummary() {
  QX61Normal::FormatHourSummary();
  const HOURINFO& d = DayRow;
  ReportTexts& x = ReportTextBlock;
  const auto mean = [](bool has, float value) {
    return has ? FixedText(value, 10, 1) : NoValueText;
  };
  x.ItV1Lab = FixedText(d.V1, 10, 1);
  x.ItV2Lab = IsOneChannel() ? NoValueText : FixedText(d.V2, 10, 1);
  x.ItT1Lab = mean(HasT1(), d.T1);
  x.ItT2Lab = mean(HasT2(), d.T2);
  x.ItT3Lab = mean(HasT3(), d.T3);
  rw58::FormatPressureTexts(x.ItP1Lab, x.ItP2Lab, d, BlankP1P2Columns);
  if (CaptionForm != 0) x.ItTimeLab += QStringLiteral(",час");
}

// ---- Daily statement ----

namespace {

// Whether integrator `reading` (a mass or a volume) read on past any
// restart the day could give.
bool ReadOnPastADaysRestart(const QX61base& m, const ModifExtRecord& end, const ModifExtRecord& start,
                            float ModifExtRecord::*reading) {
  return statement::BothRead(end.*reading, start.*reading) &&
         statement::ReadOnPastADaysRestart(m, &QX61base::VolumeIncrement, end.*reading, start.*reading);
}

// The day row: the daily record's temperatures, the day's amounts and
// operating time from the integrator readings of the day and the day before.
class LiquidModifDayWalk final : public statement::ModifDayWalk {
public:
  using ModifDayWalk::ModifDayWalk;

private:
  int TimeDigits() const override { return 3; }
  // The row takes nothing of the hourly statistics but, without a
  // reading of the counter, their operating time (TimeOfTheHours runs them
  // then).
  void RunHours() override {}

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.QLab = x.M1Lab = x.DMLab = x.V1Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.P1Lab = x.P2Lab =
        x.TimeLab = ZeroText;
    // The second pipe of a one-pipe meter is "----" on a day without its
    // record too.
    x.M2Lab = x.V2Lab = m.IsOneChannel() ? NoValueText : ZeroText;
  }

  void TakeDay() override {
    HOURINFO& day = m.DayRow;
    rw58::TakeColumnTemperature(m, m.HasT1(), currentDay->T1, day.T1, t1Ok, ParamT1, date);
    rw58::TakeColumnTemperature(m, m.HasT2(), currentDay->T2, day.T2, t2Ok, ParamT2, date);
    rw58::TakeColumnTemperature(m, m.HasT3(), currentDay->T3, day.T3, t3Ok_, ParamT3, date,
                                &QX61base::CheckTemperature3);
    if (m.BlankP1P2Columns) return;
    day.P1 = currentExt->P1;
    day.P2 = currentExt->P2;
  }

  void TakeIncrements() override {
    using statement::TakeIncrementChecked;
    HOURINFO& day = m.DayRow;
    bool unseen = UnseenRestart();
    const ModifExtRecord& cur = *currentExt;
    if (unseen) m.ReportDayWorkTimeReset(date);
    bool counterReset = false;
    // A counter going back or giving more hours than the day has gives no
    // reading: the day takes its hours'. Started again within the day it
    // gives its time since then, the span its volumes cover.
    if (statement::BothRead(cur.WorkTime, previousExt->WorkTime)) {
      bool reset = false;
      float counted = m.WorkTimeIncrement(24, reset, cur.WorkTime, previousExt->WorkTime);
      // A rise beyond what the day could give: the day's check says so.
      if (std::isnan(counted)) counted = cur.WorkTime - previousExt->WorkTime;
      if (reset) m.ReportDayWorkTimeReset(date);
      counterReset = reset;
      // A clock set back: the hours it lived twice are one row each, of at
      // most the hour; the row is what they show, the period's counter
      // keeps the rest.
      if (!reset && !unseen && counted >= 0.0f)
        counted = std::max(0.0f, counted - RepeatedHoursBeyondRows());
      if (counted < 0.0f)
        ReportNegativeWorkTime(m.MsgNoWorkOrErased);
      else if (statement::WorkTimeWithinDay(m, counted, date))
        OperatingTime(reset || unseen ? counted : WithinStops(counted));
      restarted_ = (reset || unseen) && counted >= 0.0f;
    }

    // Beside the operating-time counter's reset an integrator whose
    // readings tell it started again too takes its reading since then,
    // though its readings may pass for a roll-over.
    if (counterReset && !unseen) {
      SinceRestart();
      unseen = true;
    }
    const ModifExtRecord& prev = *previousExt;

    // An amount its readings do not give (one gone back, one out of range)
    // is no figure: "0".
    bool valid = false;
    const auto take = [&](const Integrator& kind, float ModifExtRecord::*counter, bool& known) {
      return TakeIncrementChecked(m, kind, 24, cur.*counter, prev.*counter, valid, date,
                                  date - 1.0, &known);
    };
    // After a restart the readings hide, each integrator's reading since
    // then, with its reset message, as a reset the readings show gives.
    const auto restarted = [&](const statement::Integrator& kind, float ModifExtRecord::*counter) {
      if (unseen && StartedAgain(counter)) (m.*kind.reportReset)(date);
    };
    day.M1 = take(kDayMass1, &ModifExtRecord::Channel1, mass1Known);
    restarted(kDayMass1, &ModifExtRecord::Channel1);
    day.V1 = take(rw58::kDayVolume1, &ModifExtRecord::Pipe1, volume1Known);
    restarted(rw58::kDayVolume1, &ModifExtRecord::Pipe1);
    if (m.IsOneChannel()) return;
    day.M2 = take(kDayMass2, &ModifExtRecord::Channel2, mass2Known);
    restarted(kDayMass2, &ModifExtRecord::Channel2);
    day.V2 = take(rw58::kDayVolume2, &ModifExtRecord::Pipe2, volume2Known);
    restarted(rw58::kDayVolume2, &ModifExtRecord::Pipe2);
  }

  // A counter started again within the day that read more than the day
  // less its stops and flow errors ran on through the flow errors: its
  // reading holds those after its restart. The restart lies where the day's
  // last hours, less what the mains and the work mode took of them, come to
  // the reading; the flow errors from there on are held. (A reading within
  // that bound may be of a counter that stood in them: nothing tells.)
  float FlowHoursCounted(float hours) const override {
    if (!restarted_) return 0.0f;
    struct HourTotals final : statement::DayErrorWalk {
      explicit HourTotals(QX61Normal& meter)
          : DayErrorWalk(meter, {.codes = statement::kModifFlowCodes,
                                 .fromMidnight = false,
                                 .poweredHoursOnly = true,
                                 .countsFullHours = true,
                                 .mainsOffHours = true,
                                 .idleTmax = true,
                                 .idleTmin = true,
                                 .idleTdt = true}) {}
      // Seconds up to each hour's end: the flow errors and the stops.
      std::array<float, 24> flow{}, stopped{};
      void Hour(int h, TDateTime) override {
        flow[std::size_t(h)] = m.DayTmaxHours + m.DayTminHours + m.DayTdtHours;
        stopped[std::size_t(h)] = m.DayStoppedHours;
      }
    };
    // The same pass as the day's error hours: it leaves them as they were.
    HourTotals totals(m);
    totals.Run(date);
    const float bound = m.DayHoursWithin(date) - (totals.stopped[23] + totals.flow[23]) / kHourSeconds;
    if (hours <= bound + 1.0f / 60.0f) return 0.0f;
    float left = std::clamp(hours, 0.0f, 24.0f) * kHourSeconds, held = 0.0f;
    for (int h = 23; h >= 0 && left > 0.0f; --h) {
      const std::size_t i = std::size_t(h);
      const float flow = totals.flow[i] - (h > 0 ? totals.flow[i - 1] : 0.0f);
      const float live = kHourSeconds - (totals.stopped[i] - (h > 0 ? totals.stopped[i - 1] : 0.0f));
      if (live <= 0.0f) continue;
      const float share = std::min(1.0f, left / live);
      held += flow * share;
      left -= live * share;
    }
    return held / kHourSeconds;
  }

  // Nor are the hours the mains or the work mode took operating time: a
  // clock set back on a day without its hours gave the counter hours beyond
  // them, which the period's difference keeps. A minute over is the
  // readings' rounding.
  float WithinStops(float counted) const {
    const float left = std::max(0.0f, m.DayHoursWithin(date) - m.DayStoppedHours);
    return counted > left + 1.0f / 60.0f ? left : counted;
  }

  // The operating time of the day's hours whose stamp more than one record
  // carries (a clock set back) beyond the hour their one row shows.
  float RepeatedHoursBeyondRows() const {
    std::map<double, float> own;
    std::map<double, int> records;
    for (std::uint32_t k = 0; k < m.HourCount.Value(); ++k) {
      const double stamp = m.HourRecords[k].DateTime;
      if (stamp < date - 1e-9 || stamp >= date + 1.0 - 1e-9) continue;
      const float hours = modif.HourExtRecords[k].WorkTime;
      ++records[stamp];
      if (hours >= 0.0f && hours <= 1.0f) own[stamp] += hours;
    }
    float beyond = 0.0f;
    for (const auto& [stamp, n] : records)
      if (n > 1) beyond += std::max(0.0f, own[stamp] - 1.0f);
    return beyond;
  }

  // A restart RestartHiddenInReadings finds: the day before's readings
  // stand in as those of the restart (0).
  bool UnseenRestart() {
    const float operated = OperatingSecondsByErrors() / kHourSeconds;
    const float dayHours = std::max(0.0f, m.DayHoursWithin(date) - m.DayStoppedHours);
    if (!RestartHiddenInReadings(m, currentExt->WorkTime, previousExt->WorkTime, operated, dayHours,
                                 ClockStepRoom(m, date), OwnTimeOfHours(modif, date)))
      return false;
    SinceRestart();
    return true;
  }

  // The day before's readings stand in as those of the restart: 0 for the
  // counter and for each integrator whose own readings tell it started
  // again. One whose reading is more than a day since a restart could give
  // ran on: the counter restarted alone.
  void SinceRestart() {
    StandInRestart({&ModifExtRecord::Channel1, &ModifExtRecord::Channel2, &ModifExtRecord::Pipe1,
                    &ModifExtRecord::Pipe2},
                   HourValues::Amounts,
                   [this](float ModifExtRecord::*reading) {
                     return HoursCountTheDifference(reading) ||
                            ReadOnPastADaysRestart(m, *currentExt, *previousExt, reading);
                   },
                   false);
  }

  // A day without its record shows its operating time only.
  void RowTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.TimeLab = OperatingText();
    if (!current) return;
    const HOURINFO& day = m.DayRow;
    x.M1Lab = Guarded(mass1Known, day.M1, 10, 2);
    x.V1Lab = Guarded(volume1Known, day.V1, 10, 2);
    if (m.IsOneChannel()) {
      x.M2Lab = x.V2Lab = NoValueText;
    } else {
      x.M2Lab = Guarded(mass2Known, day.M2, 10, 2);
      x.V2Lab = Guarded(volume2Known, day.V2, 10, 2);
    }
    rw58::TemperatureTexts(x, day, ColumnsOf(m), t1Ok, t2Ok, t3Ok_);
    rw58::FormatPressureTexts(x.P1Lab, x.P2Lab, day, m.BlankP1P2Columns);
  }

  // The temperatures as plain means of the days.
  void AddTemperatures(HOURINFO& sum) override {
    sum.T1 += m.DayRow.T1;
    sum.T2 += m.DayRow.T2;
    sum.T3 += m.DayRow.T3;
    LeaveOutRejectedDay(sum, 1.0f, t3Ok_);
  }

  // This meter's rows carry no error marks.
  void ErrorMarks() override {}

  bool t3Ok_ = false;
  bool restarted_ = false;  // the counter's reading is its time since a restart within the day
};

}  // namespace

void RW58Modif::BuildDayRow(TDateTime day) { LiquidModifDayWalk(*this).Run(day); }

void RW58Modif::BuildTotalsRow() { rw58::BuildSums(*this, false, ColumnsOf(*this)); }

void RW58Modif::BuildDailyFooter() { rw58::BuildSums(*this, true, ColumnsOf(*this)); }

// ---- Operating-time summaries ----

namespace {

// The period's amounts the meter does not keep.
constexpr statement::SummaryCounter Unkept(statement::SummaryCounter c) {
  c.period = nullptr;
  return c;
}

// The summary: the extension records' integrator readings at the period's
// ends and their differences; the operating time of the readings, or of the
// error statistics where the two differ by more than an hour.
class LiquidModifSummary final : public rw58::Summary<statement::ModifSummaryWalk> {
public:
  explicit LiquidModifSummary(RW58Modif& meter)
      : Summary(meter,
                {Unkept(statement::kSummaryMass1), Unkept(statement::kSummaryVolume1),
                 Unkept(statement::kSummaryMass2), Unkept(statement::kSummaryVolume2)},
                1.0f),
        liquid_(meter) {}

private:
  // The ends' counter texts are all set by their reading.
  void PresetTexts() override {
    Summary::PresetTexts();
    ModifSummaryWalk::PresetTexts();
  }

  // No heat: only the message of a missing end.
  Reading EndHeat(const DayRecord* record, TDateTime when, QString&) override {
    EndPresent(record != nullptr, when);
    return {};
  }

  // No heat: the counters and the operating time only.
  void Differences() override {
    CounterDifferences();
    CounterWorkTime();
  }

  // A day's restart its readings hide is a reset within it too: its hours
  // stand in, as on a day whose readings show the reset.
  bool RestartedWithin(QX61base::Counter counter) const override {
    if (ModifSummaryWalk::RestartedWithin(counter)) return true;
    if (!dayMode || !startExt || !endExt) return false;
    // The operating-time counter's reset restarted the day's integrators
    // with it, as its row takes them: not a pipe whose mass and volume
    // read on past it.
    const bool second = counter == QX61base::Counter::Pipe2;
    if ((second || counter == QX61base::Counter::Pipe1) &&
        ReadOnPastADaysRestart(m, *endExt, *startExt, second ? &ModifExtRecord::Channel2 : &ModifExtRecord::Channel1) &&
        ReadOnPastADaysRestart(m, *endExt, *startExt, second ? &ModifExtRecord::Pipe2 : &ModifExtRecord::Pipe1))
      return false;
    if (statement::BothRead(endExt->WorkTime, startExt->WorkTime)) {
      bool reset = false;
      m.WorkTimeIncrement(24, reset, endExt->WorkTime, startExt->WorkTime);
      if (reset) return true;
    }
    const float dayHours = std::max(0.0f, m.DayHoursWithin(to) - m.DayStoppedHours);
    return RestartHiddenInReadings(m, endExt->WorkTime, startExt->WorkTime, m.DayRow.OperatingHours,
                                   dayHours, ClockStepRoom(m, to), OwnTimeOfHours(liquid_, to));
  }

  // On a reset in between the days' (the day's) sum stands in, as the text
  // shows.
  float HoursAfterReset(float) const override {
    return dayMode ? m.DayRow.OperatingHours : m.FooterRow.OperatingHours;
  }

  // The flow errors' hours are in the no-work hours here; the line shows
  // them beside its operating time.
  FlowHours FlowErrorHours() const override { return {}; }
  FlowHours ShownFlowHours() const override { return {m.TmaxHours, m.TminHours, m.TdtHours}; }

  QString DayHoursText(float hours) const override {
    return statement::HoursAndMinutesText(0, hours);
  }

  void Times() override { ReadingTimes(1); }

  const QX61Modif& liquid_;
};

}  // namespace

void RW58Modif::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  LiquidModifSummary(*this).Run(dayMode, from, to);
}

void RW58Modif::BuildDayWorkTimeSummary(TDateTime day) { BuildWorkTimeSummary(true, day, day); }
