// RW58Normal: hourly statistics and rows, day rows, totals, footer and the
// operating-time summaries of the normal-firmware liquid meter.
//
// Its hourly records carry mean flows: an hour's mass is the flow times the
// hours that pipe counted, over the specific volume of water. Its daily
// records carry the operating-time integrator (Heat) and the volume
// integrators (Power: V1, T3: V2).

#include "common/Uses.h"
#include "meters/ModifWalks.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/StatementWalks.h"
#include "meters/lines/Rw58Common.h"
#include "meters/lines/Rw58normal.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <utility>

using platform::FixedText;
using statement::Guarded;

namespace {

// The operating-time counter's readings, `end` below `start`, read as a
// roll-over short of the `operated` hours the log gives the day by more
// than the readings' rounding: a roll-over counts every hour, so the
// counter started again past its limit and lost the time between; the day
// operates its log's time.
bool RolloverShortOfLog(const QX61base& m, float end, float start, float operated) {
  if (!statement::BothRead(end, start) || !(end < start)) return false;
  bool reset = false;
  const float counted = m.WorkTimeIncrement(24, reset, end, start);
  // A minute and the float step near the limit (1/128 h).
  return !reset && counted >= 0.0f && counted < operated - 1.0f / 60.0f - 1.0f / 128.0f;
}

rw58::Columns ColumnsOf(const QX61base& m) {
  return {.onePipe = m.IsOneChannel(),
          .dashT1 = m.BlankT1Column,
          .dashT2 = m.BlankT2Column,
          .dashP = m.BlankP1P2Columns};
}

// An hourly record, stamped with the start of its hour, carries the pipes'
// mean flows and the pressures (Heat: p1, T3: p2).
class LiquidHourWalk final : public statement::FlowHourWalk {
public:
  explicit LiquidHourWalk(RW58Normal& meter)
      : FlowHourWalk(meter, Stamping::HourStart, statement::kNormalFlowCodes) {}

private:
  // An hour the clock lived twice shows the first of its records (the
  // default message says so): its time and codes are that run's, the log's
  // events before the clock's correction.
  void HourErrors() override {
    if (statement::HourRecordsAt(m, repeatIndex_, t.record) > 1)
      m.BuildFirstRunErrorPeriods(eventIndex, t.errors);
    else
      FlowHourWalk::HourErrors();
  }

  void TakeHour(HOURINFO& row) override {
    using namespace statement;
    const HourRecord rec = *found;  // the checks work on copies
    CountHourTime(row);
    const HourShares share = TakeShares();
    rw58::TakeColumnTemperature(m, !m.BlankT1Column, rec.T1, row.T1, row.T1Valid, ParamT1, t.record);
    rw58::TakeColumnTemperature(m, !m.BlankT2Column, rec.T2, row.T2, row.T2Valid, ParamT2, t.record);
    row.Q1 = rec.Pipe1;
    // A blanked column's temperature is not tested: the mass takes it.
    row.M1Valid = TakeFlowMass(m, row.Q1, row.Q1Valid, ParamQ1, t.record, share.pipe1,
                               kSupplyPressure, rec.T1, m.BlankT1Column || row.T1Valid, row.M1);
    row.Q2 = rec.Pipe2;
    row.M2Valid = TakeFlowMass(m, row.Q2, row.Q2Valid, ParamQ2, t.record, share.pipe2,
                               kReturnPressure, rec.T2, m.BlankT2Column || row.T2Valid, row.M2);
    row.P1 = rec.Heat;
    row.P2 = rec.T3;

    HOURINFO& day = m.DayRow;
    day.Q1 += row.Q1;
    day.Q2 += row.Q2;
    flowHours_[0] += row.Q1Valid;
    flowHours_[1] += row.Q2Valid;
    AddPressure(day, 0, row.P1);
    AddPressure(day, 1, row.P2);
    float dm = 0.0f;
    AddDayMasses(row, dm);
    day.T1 += row.T1;
    day.T2 += row.T2;
    LeaveOutRejected(row, 1.0f);
    CountHour(row);
  }

  // The daily records hold the operating-time counter's readings (Heat).
  float DayRecordedHours() override {
    const auto [before, after] = statement::FindTwoDays(m, date - 1.0, date);
    return before && after ? statement::CounterGain(before->Heat, after->Heat) : std::nanf("");
  }

  void FinishDay() override {
    // The operating-time integrators of the two days only decide whether
    // the hour counts are worth comparing.
    CheckHourCounts(StageTotals, rw58::kDeviceName);
    rw58::TakeHourMeans(m.DayRow, filled, {HoursCounted(0), HoursCounted(1), filled},
                        flowHours_);
    // The day's hours add up what its rows show, with a record or without.
    m.DayRow.OperatingHours = operatingMinutes / 60.0f;
    m.DayRow.ErrorHours = errorMinutes / 60.0f;
    m.FinishHourStatistics(filled, OperatingTimeOfHours());
  }

  // The hours whose flow passed its check: a rejected one is left out of
  // the day's mean flow.
  std::array<int, 2> flowHours_{};
  int repeatIndex_ = 0;  // HourRecordsAt's search, on from the last hour's
};

}  // namespace

void RW58Normal::BuildHourStatistics(TDateTime day) { LiquidHourWalk(*this).Run(day); }

// ---- Hourly statement texts ----

void RW58Normal::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  QX61Normal::FormatHourRow(hour);
  const HOURINFO& r = HourInfo[hour];
  // A row without its record blanks no column the options blank; the
  // second pipe a one-pipe meter lacks stays "----".
  rw58::HourRowTexts(*this, r, r.NoRecord ? rw58::Columns{.onePipe = IsOneChannel()} : ColumnsOf(*this));
}

void RW58Normal::FormatHourSummary() {
  QX61Normal::FormatHourSummary();
  const HOURINFO& d = DayRow;
  ReportTexts& x = ReportTextBlock;
  x.ItQ1Lab = FixedText(d.Q1, 10, 1);
  x.ItQ2Lab = IsOneChannel() ? NoValueText : FixedText(d.Q2, 10, 1);
  if (BlankT1Column) x.ItT1Lab = NoValueText;
  if (BlankT2Column) x.ItT2Lab = NoValueText;
  rw58::FormatPressureTexts(x.ItP1Lab, x.ItP2Lab, d, BlankP1P2Columns);
  if (CaptionForm != 0) x.ItTimeLab += QStringLiteral(",час");
}

// ---- Daily statement ----

namespace {

// The day row: the daily record's mean flows and temperatures, the day's
// volumes from the volume integrators of the day and the day before.
class LiquidDayWalk final : public statement::StoreDayWalk {
public:
  using StoreDayWalk::StoreDayWalk;

private:
  // Of the hourly statistics the row takes only the time of a day the
  // archive starts or ends within: its hours within the archive, as the
  // day's hourly statement shows it (StoreDayWalk::BeginRow). Their
  // messages are the hourly statement's, not the row's.
  void RunHours() override {
    const std::uint32_t count = m.HourCount.Value();
    if (count == 0) return;
    if (std::floor(m.HourRecords[0].DateTime) != date &&
        std::floor(m.HourRecords[count - 1].DateTime) != date)
      return;
    const QX61base::TProcessingStageEvent post = std::exchange(m.OnProcessingStage, nullptr);
    StoreDayWalk::RunHours();
    m.OnProcessingStage = post;
  }

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.QLab = x.V1Lab = x.T1Lab = x.T2Lab = x.TimeLab = x.Q1Lab = ZeroText;
    x.V2Lab = x.Q2Lab = m.IsOneChannel() ? NoValueText : ZeroText;
    // The day has no masses: none of the hourly statement's stays for the
    // statement export to send.
    x.M1Lab = x.M2Lab = x.PlusDMLab = x.MinusDMLab = NoValueText;
  }

  // A rejected flow counts as 0 in the sums as well; a rejected temperature
  // is left out of their means.
  void TakeDay() override {
    HOURINFO& day = m.DayRow;
    rw58::TakeColumnTemperature(m, !m.BlankT1Column, currentDay->T1, day.T1, t1Ok, ParamT1, date);
    rw58::TakeColumnTemperature(m, !m.BlankT2Column, currentDay->T2, day.T2, t2Ok, ParamT2, date);
    // Without the day before's record no readings' increment gives the
    // day's volumes: not known ("0").
    v1Known_ = v2Known_ = previous;
    day.Q1 = currentDay->Pipe1;
    m.CheckFlow(day.Q1, q1Ok_, ParamQ1, StageFillTable, date);
    if (m.IsOneChannel()) return;
    day.Q2 = currentDay->Pipe2;
    m.CheckFlow(day.Q2, q2Ok_, ParamQ2, StageFillTable, date);
  }

  void TakeIncrements() override {
    using statement::TakeIncrementChecked;
    HOURINFO& day = m.DayRow;
    // A restart the operating-time counter tells, the volumes' readings
    // not: their differences span it and are no day's volumes. The day
    // takes their readings since the restart, with the reset messages, as
    // a reset the readings show gives.
    // Where the counter tells its restart itself, or by a roll-over short
    // of the log, a volume whose readings went back started with it: its
    // roll-over would count the hours before the restart again.
    const bool unseen = VolumesRestartUnseen();
    const bool told = !unseen && CounterRestartTold();
    const auto restarted = [&](float current, float previous) {
      return unseen || (told && statement::BothRead(current, previous) && current < previous);
    };
    const bool restart1 = restarted(currentDay->Power, previousDay->Power);
    const bool restart2 = restarted(currentDay->T3, previousDay->T3);
    // A volume its readings do not give (gone back, out of range): "0".
    bool valid = false;
    day.V1 = TakeIncrementChecked(m, rw58::kDayVolume1, 24, currentDay->Power,
                                  restart1 ? 0.0f : previousDay->Power, valid, date, date - 1.0, &v1Known_);
    if (restart1) m.ReportDayLiquidVolume1Reset(date);
    if (!m.IsOneChannel()) {
      day.V2 = TakeIncrementChecked(m, rw58::kDayVolume2, 24, currentDay->T3, restart2 ? 0.0f : previousDay->T3,
                                    valid, date, date - 1.0, &v2Known_);
      if (restart2) m.ReportDayLiquidVolume2Reset(date);
    }
    // A volume since a restart is the restart's figure, unless the counter
    // that went back with it reads more hours than the day has: then the
    // readings tell no restart within the day, nor the day's volume.
    if (CounterBeyondTheDay()) {
      if (restart1) NoVolumeSinceRestart(rw58::kDayVolume1, day.V1, v1Known_);
      if (!m.IsOneChannel() && restart2) NoVolumeSinceRestart(rw58::kDayVolume2, day.V2, v2Known_);
    }
    if (!restart1) HoldToMeanFlow(rw58::kDayVolume1, day.V1, day.Q1, q1Ok_, v1Known_);
    if (!m.IsOneChannel() && !restart2) HoldToMeanFlow(rw58::kDayVolume2, day.V2, day.Q2, q2Ok_, v2Known_);
    TakeCounterTime();
  }

  // The day's mean flow over all its hours (those a clock set back lived
  // twice too) bounds its volume: readings that rose beyond it span a
  // restart they do not show, and give no volume of the day.
  void HoldToMeanFlow(const statement::Integrator& kind, float& volume, float flow, bool flowOk, bool& known) {
    if (!known || !flowOk || !(flow >= 0.0f)) return;
    // The mean flow's rounding, and a little of the volumes'.
    const auto beyond = [&](float hours) { return volume > flow * hours * 1.02f + 0.05f; };
    if (!beyond(statement::kDayHours)) return;
    if (!beyond(statement::kDayHours + ClockRoomHours())) return;
    NoVolumeSinceRestart(kind, volume, known);
  }

  // Told as a rise from 0 beyond what the meter counts.
  void NoVolumeSinceRestart(const statement::Integrator& kind, float& volume, bool& known) {
    statement::ReportNotCounted(m, kind, -volume, volume, 0.0f, 24, date);
    volume = 0.0f;
    known = false;
  }

  // The operating-time counter went back (a restart, or a roll-over read
  // as one), yet reads more hours since 0 than the day has (a clock set
  // back's included): it did not start from 0 within the day.
  bool CounterBeyondTheDay() const {
    return statement::BothRead(currentDay->Heat, previousDay->Heat) && currentDay->Heat < previousDay->Heat &&
           currentDay->Heat > statement::kDayHours + ClockRoomHours();
  }

  // The hours a clock set back may have added to the day. The log tells a
  // clock correction, not by how much: up to three hours, or as many as the
  // day's hourly records show lived twice.
  float ClockRoomHours() const {
    constexpr float kClockRoomHours = 3.0f;
    const float room = statement::ClockStepHours(m, date) > 0.0f ? kClockRoomHours : 0.0f;
    return std::max(room, HoursLivedTwice());
  }

  // The day's hourly records beyond its 24 hours: the hours a clock set
  // back lived twice. Only a volume beyond the plain bound asks for them.
  float HoursLivedTwice() const { return float(std::max(0, DayHourRecords() - int(statement::kDayHours))); }

  // The hourly records stamped within the day.
  int DayHourRecords() const {
    const std::uint32_t count = std::min<std::uint32_t>(m.HourCount.Value(), std::uint32_t(m.HourRecords.size()));
    int stamped = 0;
    for (std::uint32_t k = 0; k < count; ++k) stamped += std::floor(m.HourRecords[k].DateTime) == date;
    return stamped;
  }

  // The operating-time counter's own reset, or its roll-over short of the
  // log's time.
  bool CounterRestartTold() const {
    if (!statement::BothRead(currentDay->Heat, previousDay->Heat)) return false;
    bool reset = false;
    m.WorkTimeIncrement(24, reset, currentDay->Heat, previousDay->Heat);
    return reset || RolloverShortOfLog(m, currentDay->Heat, previousDay->Heat, m.DayRow.OperatingHours);
  }

  // The operating-time counter started again within the day, by its
  // readings short of the error statistics' time or read as a roll-over
  // longer than the stops left the day (the volumes' readings may pass for
  // a roll-over).
  bool VolumesRestartUnseen() const {
    if (!statement::BothRead(currentDay->Heat, previousDay->Heat)) return false;
    bool reset = false;
    const float counted = m.WorkTimeIncrement(24, reset, currentDay->Heat, previousDay->Heat);
    return !reset && (StartedAgainByErrors(counted) || RestartReadAsRollover());
  }

  // The row holds the error statistics' time, which counts an hour the
  // clock skipped.
  bool StartedAgainByErrors(float counted) const {
    return rw58::CounterStartedAgain(counted, m.DayRow.OperatingHours, statement::ClockStepHours(m, date));
  }

  // The counter's readings read as a roll-over longer than the hours the
  // mains and the work mode left the day (a clock set back gives it an hour
  // more): it started again.
  bool RestartReadAsRollover() const {
    const float left = std::max(0.0f, m.DayHoursWithin(date) - m.DayStoppedHours);
    if (statement::RestartReadAsRollover(m, currentDay->Heat, previousDay->Heat, left + 1.0f)) return true;
    // Beyond the whole day only a clock set back runs it, which the log or
    // the day's hourly records (an hour stamped twice) would show.
    return statement::RestartReadAsRollover(m, currentDay->Heat, previousDay->Heat, statement::kDayHours) &&
           statement::ClockStepHours(m, date) == 0.0f && DayHourRecords() == int(statement::kDayHours);
  }

  // The operating-time integrator's difference is the day's time, as the
  // day's summary shows it, where it reads one within the day; otherwise
  // the error statistics' stands.
  void TakeCounterTime() {
    counterTaken_ = false;
    if (!statement::BothRead(currentDay->Heat, previousDay->Heat)) return;
    bool reset = false;
    const float counted = m.WorkTimeIncrement(24, reset, currentDay->Heat, previousDay->Heat);
    // The row holds the error statistics' time here (BeginRow).
    reset = reset || StartedAgainByErrors(counted) || RestartReadAsRollover() ||
            RolloverShortOfLog(m, currentDay->Heat, previousDay->Heat, m.DayRow.OperatingHours);
    // A counter started again: the period's difference of it is what the
    // rows add up (its summary takes the footer's), and the day says so, as
    // the period's readings alone may not (their end above their start).
    if (reset) {
      m.PeriodResets.set(std::size_t(QX61base::Counter::WorkTime));
      m.ReportDayWorkTimeReset(date);
    }
    if (reset || !(counted >= 0.0f && counted <= statement::kDayHours)) return;
    // The hours the mains or the work mode took are no operating time: a
    // clock set back gave the counter hours beyond them, which the period's
    // difference keeps.
    OperatingTime(std::min(counted, std::max(0.0f, m.DayHoursWithin(date) - m.DayStoppedHours)));
    counterTaken_ = true;
  }

  // A counter that ran on through flow errors: the row leaves them out.
  statement::FlowErrorHours DayFlowHours() const override {
    if (!counterTaken_) return {};
    return {m.DayTmaxHours, m.DayTminHours, 0.0f};
  }

  // Beside the hours the mains or the work mode took, the counter's flow
  // errors are no operating time either (a clock set back ran it an hour
  // more than its hours show).
  float DayStoppedHours() const override { return counterTaken_ ? m.DayStoppedHours : 0.0f; }

  // The hours without work are what the counter's time and the flow
  // errors leave of the day.
  void AddToPeriod() override {
    if (counterTaken_)
      m.DayNoWorkHours = std::max(
          0.0f, statement::IdleHours(m.DayHoursWithin(date), m.DayRow.OperatingHours,
                                     {m.DayTmaxHours, m.DayTminHours, 0.0f}));
    StoreDayWalk::AddToPeriod();
  }

  void RowTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    if (current) {
      x.V1Lab = Guarded(v1Known_, day.V1, 10, 2);
      x.Q1Lab = Guarded(q1Ok_, day.Q1, 10, 2);
      if (m.IsOneChannel()) {
        x.V2Lab = x.Q2Lab = NoValueText;
      } else {
        x.V2Lab = Guarded(v2Known_, day.V2, 10, 2);
        x.Q2Lab = Guarded(q2Ok_, day.Q2, 10, 2);
      }
      rw58::TemperatureTexts(x, day, ColumnsOf(m), t1Ok, t2Ok);
    }
    // A day without its record wholly past the archive's records: how long
    // the meter ran in it is unknown, no measured 0.
    const bool timeUnknown = !current && m.DayHoursWithin(date) <= 0.0f;
    x.TimeLab = timeUnknown ? ZeroText : OperatingText();
  }

  void AddToSums() override {
    const HOURINFO& day = m.DayRow;
    for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
      sum->Q1 += day.Q1;
      sum->Q2 += day.Q2;
      sum->V1 += day.V1;
      sum->V2 += day.V2;
      sum->T1 += day.T1;
      sum->T2 += day.T2;
      // A flow its check rejected is no reading of the day: it stands in
      // no mean flow.
      if (current && !q1Ok_) ++sum->NoFlow[0];
      if (current && !m.IsOneChannel() && !q2Ok_) ++sum->NoFlow[1];
      LeaveOutRejectedDay(*sum, 1.0f);
      statement::AddDayTimes(*sum, day);
    }
  }

  // This meter's rows carry no error marks.
  void ErrorMarks() override {}

  bool q1Ok_ = false, q2Ok_ = false;
  bool v1Known_ = true, v2Known_ = true;  // the volumes its readings gave
  bool counterTaken_ = false;  // the row's time is the counter's difference
};

}  // namespace

void RW58Normal::BuildDayRow(TDateTime day) { LiquidDayWalk(*this).Run(day); }

void RW58Normal::BuildTotalsRow() { rw58::BuildSums(*this, false, ColumnsOf(*this)); }

void RW58Normal::BuildDailyFooter() { rw58::BuildSums(*this, true, ColumnsOf(*this)); }

// ---- Operating-time summaries ----

namespace {

// The summary: the volume and operating-time integrators of the daily
// records at the period's ends. Their increments span the period's hours,
// so that a roll-over within a longer period is not taken for a reset.
class LiquidSummary final : public rw58::Summary<statement::StoreSummaryWalk> {
public:
  using Summary::Summary;

private:
  // One end of the period: its volume readings checked and shown.
  struct End {
    Reading v1, v2;
  };
  End ReadEnd(const DayRecord* record, TDateTime when, QString& v1Text, QString& v2Text,
              QString& counterText) {
    End e;
    if (!EndPresent(record != nullptr, when)) return e;
    e.v1 = Checked(&QX61base::CheckVolumeMass, ParamM1, record->Power, when, v1Text, 3);
    if (!m.IsOneChannel())
      e.v2 = Checked(&QX61base::CheckVolumeMass, ParamM2, record->T3, when, v2Text, 3);
    counterText = CounterText(record->Heat);
    return e;
  }

  void ReadEnds() override {
    ReportTexts& x = m.ReportTextBlock;
    startEnd_ = ReadEnd(startDay, before, x.S1M1Lab, x.S1M2Lab, x.S1TnarLab);
    endEnd_ = ReadEnd(endDay, to, x.S2M1Lab, x.S2M2Lab, x.S2TnarLab);
  }

  // A volume of the period; after a reset in between, the footer's, which
  // the day rows add up (a day summary has no volumes of its hours and
  // keeps the increment, as its day row shows it).
  QString VolumeText(QX61base::Counter counter, const Reading& earlier, const Reading& later,
                     const QString& footerText) const {
    if (!earlier.ok || !later.ok) return ZeroText;
    bool reset = false;
    const float d = m.VolumeIncrement(hours, reset, later.value, earlier.value);
    if (d < 0.0f) return NoValueText;
    reset = reset || m.ResetInPeriod(counter);
    return reset && !dayMode ? footerText : FixedText(d, 10, 1);
  }

  void Differences() override {
    ReportTexts& x = m.ReportTextBlock;
    using C = QX61base::Counter;
    x.DSM1Lab = VolumeText(C::Pipe1, startEnd_.v1, endEnd_.v1, x.ItV1Lab);
    x.DSM2Lab = m.IsOneChannel() ? NoValueText
                                 : VolumeText(C::Pipe2, startEnd_.v2, endEnd_.v2, x.ItV2Lab);
    if (!statement::BothRead(endDay->Heat, startDay->Heat)) return;
    bool reset = false;
    float counted = m.WorkTimeIncrement(hours, reset, endDay->Heat, startDay->Heat);
    // A rise beyond what the period could give: its check says so.
    if (std::isnan(counted)) counted = endDay->Heat - startDay->Heat;
    // A day's roll-over read longer than its hours operated and the flow
    // errors the counter may have run on through (a clock set back an hour
    // more) is a restart, as its row finds it.
    const float dayLeft = m.DayRow.OperatingHours + m.TmaxHours + m.TminHours;
    reset = reset || (!dayMode && m.ResetInPeriod(QX61base::Counter::WorkTime)) ||
            (dayMode && (rw58::CounterStartedAgain(counted, m.DayRow.OperatingHours) ||
                         RolloverShortOfLog(m, endDay->Heat, startDay->Heat, m.DayRow.OperatingHours) ||
                         statement::RestartReadAsRollover(m, endDay->Heat, startDay->Heat, dayLeft + 1.0f)));
    if (counted < 0.0f) {
      statement::PostNegativePeriodWorkTime(m);
      return;
    }
    // More hours than the period has: no reading.
    if (!reset && !statement::WorkTimeWithinPeriod(m, counted, hours)) return;
    // A reset in between: the operating time the rows add up stands in,
    // the day's or the period's.
    const float work = reset ? (dayMode ? m.DayRow : m.FooterRow).OperatingHours : counted;
    x.DSTnarLab = HoursText(work);
    x.DSTerrLab = HoursText(float(hours) - work);
    // The day's line tells the counter's time too, as the day row does: the
    // flow errors it ran on through left out, the rest without work.
    if (dayMode && !reset) {
      const statement::LineHours line =
          statement::SplitLineHours(float(hours), work, {m.TmaxHours, m.TminHours, 0.0f});
      statement::OperatingTimeTexts(m, line.worked, line.idle);
    }
  }

  // In day mode minutes first, whatever the caption form.
  QString HoursText(double hours) const {
    return dayMode ? statement::HoursAndMinutesText(0, hours) : FixedText(hours, 10, 3);
  }

  // No operating-time line of its own; the period's times the statement
  // export counts are the period's, its operating hours the rows', as the
  // footer adds them up (not what the last day's hours left).
  void Times() override {
    if (!dayMode) statement::OperatingTimeTexts(m, m.FooterRow.OperatingHours, m.NoWorkHours);
  }

  End startEnd_, endEnd_;
};

}  // namespace

void RW58Normal::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  LiquidSummary(*this).Run(dayMode, from, to);
}

void RW58Normal::BuildDayWorkTimeSummary(TDateTime day) { BuildWorkTimeSummary(true, day, day); }
