// QX61ModifM02: the statements of the 'M' line's modified firmware. An
// hour's or a day's masses, heats, third channel and operating time are
// differences of two integrator readings of the 'M' records; the hours with
// flow errors come from the records themselves.

#include "common/Uses.h"
#include "meters/MLineStatements.h"
#include "meters/Qx61modifm02.h"

using platform::FixedText;
using statement::kDayHours;
using statement::kHourSeconds;
using statement::kReturnPressure;
using statement::kSupplyPressure;

ModifM02ExtRecord* QX61ModifM02::FindHourExtRecord(int& index, TDateTime t) {
  return TakenHours.Of(*this, HourCount.Value(), FindStampedRecord(HourMRecords, HourCount.Value(), false, index, t));
}

ModifM02ExtRecord* QX61ModifM02::FindDailyExtRecord(int& index, TDateTime d) {
  return TakenDays.Of(*this, DayCount.Value(), FindStampedRecord(DayMRecords, DayCount.Value(), false, index, d));
}

void QX61ModifM02::ErrorCodesText(QString& text, ModifM02ExtRecord record) const {
  text = mline::ErrorCategories<float>(record);
}

namespace {

const statement::Integrator kHourHeat2{
    &QX61base::CheckHeat, ParamHeat2, &QX61base::HeatIncrementGcal,
    &QX61base::ReportHourHeat2Reset, "Согласно часовой статистике за ",
    " в течении часа накоплено отрицательное количество теплоты Еподп: (", " гкал)"};

// Whether a day's operating-time counter reading below the day before's,
// which a day's allowance reads as a roll-over, started again within it:
// the roll-over would have run longer than the mains and the work mode
// left the day (an hour more for a clock set back), beyond the minute the
// reading steps by. The meter restarts its integrators together.
bool RolledPastTheDay(const QX61Normal& m, TDateTime day, float counter, float counterBefore) {
  if (!statement::BothRead(counter, counterBefore) || !(counter < counterBefore)) return false;
  bool reset = false;
  const float rolled = m.WorkTimeIncrement(24, reset, counter, counterBefore);
  constexpr float kStepHours = 1.0f / 60.0f;
  return !reset && rolled > mline::FlowSpanOfDay(m, day) + 1.0f + kStepHours;
}

// A missing t1 or t2: a one-pipe meter's t2 from t1 and M1; without a
// third channel, t1 from M1 and the volume V1 (+68), t2 from M2 and V2
// (+72).
void DeriveTemperatures(const QX61base& m, HOURINFO& r, const ModifM02ExtRecord& cur,
                        const ModifM02ExtRecord& prev) {
  if (r.T1 == 0.0f && !m.HasChannel3)
    r.T1 = TemperatureFromMassVolume(kSupplyPressure, r.M1, cur.Extra - prev.Extra);
  if (m.Model == kModelQX61_1 && r.T2 == 0.0f && r.M1 > 0.0f && r.T1 > 0.0f)
    r.T2 = std::max(0.0f, r.T1 - 1000.0f / r.M1);
  if (r.T2 == 0.0f && !m.HasChannel3) {
    r.T2 = TemperatureFromMassVolume(kReturnPressure, r.M2, cur.M3 - prev.M3);
    r.DT = r.T1 - r.T2;
  }
}

// ---- Hourly statistics ----

// The hour's operating time is its record's own, else the counter's
// increment; across a gap the counter's time beyond the hour's own goes to
// the gap's hours. A missing temperature is derived from a mass and a
// volume where the meter has no third channel.
class ModifM02HourWalk final : public mline::HourRowsWalk<QX61ModifM02> {
public:
  using HourRowsWalk::HourRowsWalk;

private:
  void TakeReadings(HOURINFO& row) override {
    const ModifM02ExtRecord& cur = *current;
    row.T1 = cur.T1;
    m.CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, t.record);
    row.T2 = cur.T2;
    row.DT = row.T1 - row.T2;  // before t2's check, as the meter's own sums do
    m.CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, t.record);
    q.ErrorCodesText(row.ErrorCodes, cur);
    // The record's own time of the hour; the counter's readings tell its
    // restarts (TakeCounterHours).
    TakeOwnHoursOfOneRun(row);
    row.P1 = cur.P1;
    row.P2 = cur.P2;
    statement::AddPressure(m.DayRow, 0, row.P1);
    statement::AddPressure(m.DayRow, 1, row.P2);
    if (previous) TakeCounterHours(row);
  }
  // The meter restarts its integrators together; a restart every reading
  // hides the hour's own time tells.
  bool TellsHiddenRestart() const override { return true; }
  // The meter restarts its integrators together: one whose readings across
  // a gap tell a restart (the third channel, the second heat: their limits
  // are not the pipes') restarted the operating-time counter too, though
  // its readings pass for a roll-over.
  bool GapIntegratorsRestarted(const ModifM02ExtRecord& before, const ModifM02ExtRecord& after,
                               int hours) const override {
    const auto restarted = [&](float (QX61base::*increment)(int, bool&, float, float) const, float now,
                               float earlier) {
      bool reset = false;
      if (statement::BothRead(now, earlier)) (m.*increment)(hours, reset, now, earlier);
      return reset;
    };
    return (m.HasChannel3 && restarted(&QX61base::Volume3Increment, after.M3, before.M3)) ||
           (m.HasMakeupChannel3() && restarted(&QX61base::HeatIncrementGcal, after.Extra, before.Extra)) ||
           restarted(&QX61base::HeatIncrementGcal, after.Heat, before.Heat) ||
           restarted(&QX61base::VolumeIncrement, after.Pipe1, before.Pipe1);
  }
  void TakeSecondMass(HOURINFO& row) override {
    row.M2 = m.Model == kModelQX61_1 ? row.M1 : SecondMass(row);
  }
  void TakeOwnCounters(HOURINFO& row) override {
    const ModifM02ExtRecord& cur = *current;
    const ModifM02ExtRecord& prev = *previous;
    if (m.HasChannel3) {
      row.M3 = ThirdMass(row);
      m.DayRow.M3 += row.M3;
    }
    DeriveTemperatures(m, row, cur, prev);
    if (m.HasMakeupChannel3()) {
      statement::Increment d = statement::ReadIncrement(m, kHourHeat2, SpannedHours(), cur.Extra, prev.Extra,
                                                        t.record, previousStamp);
      row.E2Valid = d.currentOk;
      RestartedTogether(d, cur.Extra, prev.Extra);
      row.E2 = statement::ReportedIncrement(m, kHourHeat2, d, t.record);
      m.DayRow.E2 += row.E2;
    }
  }
  void FinishDay() override {
    if (filled > 0) {
      m.DayRow.P1 = statement::PressureMean(m.DayRow, 0, float(filled));
      m.DayRow.P2 = statement::PressureMean(m.DayRow, 1, float(filled));
    }
    HourRowsWalk::FinishDay();
  }
};

// ---- The daily row ----

// The day's record gives its own operating hours, error hours and
// pressures; the increments add the second heat, the third channel, the
// temperatures derived from a mass and a volume, and the operating time.
class ModifM02DayWalk final : public mline::DayRowsWalk<QX61ModifM02> {
public:
  using DayRowsWalk::DayRowsWalk;

private:
  void TakeRecord() override {
    HOURINFO& day = m.DayRow;
    day.P1 = today->P1;
    day.P2 = today->P2;
    TakeRecordHours();
  }
  void TakeSecondHeat() override {
    m.DayRow.E2 = 0.0f;
    if (m.HasMakeupChannel3()) SecondHeatOfTheReadings([this] { m.DayRow.E2 = hourly.E2; });
  }
  void TakeOwnCounters() override {
    HOURINFO& day = m.DayRow;
    TakeThirdPipe();
    DeriveTemperatures(m, day, *today, *dayBefore);
    // The daily store's +32 is the operating-time counter. A roll-over of
    // its 99999.99 h within the day takes a day's allowance, as every other
    // daily increment does. Going back it gives no time of the day;
    // started again within it, its time since then, the span the heat
    // covers.
    if (!statement::BothRead(today->DayCounter(), dayBefore->DayCounter())) return;
    bool reset = false;
    float w = m.WorkTimeIncrement(mline::CounterHoursOfDay(m, date), reset, today->DayCounter(),
                                  dayBefore->DayCounter());
    // A counter the day's hours found started again, though its readings
    // pass for a roll-over, or whose readings give fewer hours than the
    // hours operated: its time since then.
    if (!reset && HoursRestarted(QX61base::Counter::WorkTime)) {
      reset = true;
      w = today->DayCounter();
    }
    // The period's summary takes the rows' time after it (no message here,
    // as the class's rows post none for this counter).
    if (reset) m.PeriodResets.set(std::size_t(QX61base::Counter::WorkTime));
    Restarted(reset);
    if (NotNegativeWorkTime(w)) OperatingTime(WithinTheStops(std::min(reset ? w : NetOfRows(w), kDayHours)));
  }
  // The operating-time counter's readings tell a restart within the day:
  // the meter restarts its integrators together, so readings of the others
  // that would pass for a roll-over started again too. Readings that give
  // the day fewer hours than its hours operated tell one as well. Hours
  // that left part of the day's run untaken (no records while the mains
  // were off) cannot tell one within it: the readings do.
  bool CounterReadingsRestarted() const {
    if (!today || !dayBefore || !statement::BothRead(today->DayCounter(), dayBefore->DayCounter()))
      return false;
    bool reset = false;
    const float worked =
        m.WorkTimeIncrement(mline::CounterHoursOfDay(m, date), reset, today->DayCounter(), dayBefore->DayCounter());
    return reset || mline::RolledPastAnyDay(m, today->DayCounter(), dayBefore->DayCounter()) ||
           ((!HoursSummedAny() || !m.DayHoursCoverTheRun) &&
            RolledPastTheDay(m, date, today->DayCounter(), dayBefore->DayCounter())) ||
           (HoursCounted() && mline::FewerHoursThanOperated(worked, hourly.OperatingHours));
  }
  // Whether any hour of the day had its consumption taken: without one
  // only the day's readings tell a restart.
  bool HoursSummedAny() const { return m.ConsumptionHourCount > 0; }
  using DayRowsWalk::HoursRestarted;
  bool HoursRestarted(QX61base::Counter counter) const override {
    return DayRowsWalk::HoursRestarted(counter) || CounterReadingsRestarted();
  }
  // The second heat and the third channel of the hours too.
  void WholeDayOfTheHours() override {
    DayRowsWalk::WholeDayOfTheHours();
    if (m.HasMakeupChannel3()) m.DayRow.E2 = hourly.E2;
    if (m.HasChannel3) {
      m.DayRow.M3 = hourly.M3;
      m.DayRow.M3Unknown = hourly.M3Unknown;
    }
  }
  void RowTexts() override {
    DayRowsWalk::RowTexts();
    ReportTexts& x = m.ReportTextBlock;
    const HOURINFO& day = m.DayRow;
    x.E2Lab = secondHeatUnknown_ ? ZeroText : FixedText(day.E2, 10, 3);
    if (m.HasChannel3) x.M3Lab = statement::Guarded(!day.M3Unknown, day.M3, 10, 2);
    x.DTLab = DifferenceShown() ? FixedText(day.DT, 10, 1) : ZeroText;
    statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, day.P1, day.P2);
  }
};

// ---- Operating-time summaries ----

// The ends' second heat and third channel besides; the operating time is
// the counter's difference.
class ModifM02SummaryWalk final : public mline::SummaryEndsWalk<QX61ModifM02> {
public:
  using SummaryEndsWalk::SummaryEndsWalk;

private:
  // A day whose operating-time counter's readings tell a restart restarted
  // every integrator, as its row takes it (a roll-over past the day where
  // no hour, or not every hour of its run, took its consumption, or past
  // any day, as the row).
  // Not an integrator that read on past any restart the day could give
  // (the counter restarting alone), as the row leaves it.
  bool RestartedWithin(QX61base::Counter counter) const override {
    if (SummaryEndsWalk::RestartedWithin(counter)) return true;
    if (!dayMode || !startRecord || !endRecord ||
        !statement::BothRead(endRecord->DayCounter(), startRecord->DayCounter()) || ReadOnPastARestart(counter))
      return false;
    bool reset = false;
    const float worked =
        m.WorkTimeIncrement(mline::CounterHoursOfDay(m, to), reset, endRecord->DayCounter(), startRecord->DayCounter());
    return reset || mline::RolledPastAnyDay(m, endRecord->DayCounter(), startRecord->DayCounter()) ||
           ((!HoursSummedTheDay() || !m.DayHoursCoverTheRun) &&
            RolledPastTheDay(m, to, endRecord->DayCounter(), startRecord->DayCounter())) ||
           mline::FewerHoursThanOperated(worked, m.DayRow.OperatingHours);
  }
  bool ReadOnPastARestart(QX61base::Counter counter) const {
    using C = QX61base::Counter;
    const auto past = [&](float (QX61base::*count)(int, bool&, float, float) const, float now, float earlier) {
      return statement::BothRead(now, earlier) && statement::ReadOnPastADaysRestart(m, count, now, earlier);
    };
    switch (counter) {
      case C::Heat: return past(&QX61base::HeatIncrementGcal, endRecord->Heat, startRecord->Heat);
      case C::Heat2: return past(&QX61base::HeatIncrementGcal, endRecord->Extra, startRecord->Extra);
      case C::Pipe1: return past(&QX61base::VolumeIncrement, endRecord->Pipe1, startRecord->Pipe1);
      case C::Pipe2: return past(&QX61base::VolumeIncrement, endRecord->Pipe2, startRecord->Pipe2);
      case C::Pipe3: return past(&QX61base::Volume3Increment, endRecord->M3, startRecord->M3);
      default: return false;
    }
  }
  void PresetTexts() override {
    SummaryEndsWalk::PresetTexts();
    ReportTexts& x = m.ReportTextBlock;
    x.S1M3Lab = x.S2M3Lab = x.DSM3Lab = x.DSE2Lab = x.S1E2Lab = x.S2E2Lab = NoValueText;
  }
  void ReadOwn(const ModifM02ExtRecord& record, TDateTime when, const EndTexts& texts,
               End& e) override {
    if (m.HasMakeupChannel3())
      e.e2 = Checked(&QX61base::CheckHeat, ParamHeat2, record.Extra, when, *texts.e2, 2);
    if (m.HasChannel3) *texts.m3 = ReadingText(record.M3, 1);
  }
  void OwnDifferences() override {
    SecondHeatDifference();
    m.PeriodM3 = 0.0f;
    if (m.HasChannel3) ThirdPipeDifference();
    CounterTimeTexts();
  }
};

}  // namespace

void QX61ModifM02::BuildHourStatistics(TDateTime day) { ModifM02HourWalk(*this).Run(day); }

void QX61ModifM02::BuildDayRow(TDateTime day) {
  ModifM02DayWalk(*this).Run(day);
  mline::NoRowVolumes(*this);
}

void QX61ModifM02::FormatHourRow(int hour) {
  QX61Modif::FormatHourRow(hour);
  mline::NoRowVolumes(*this);
}

void QX61ModifM02::FormatHourSummary() {
  QX61Modif::FormatHourSummary();
  mline::NoSumVolumes(*this);
}

void QX61ModifM02::BuildTotalsRow() {
  QX61Modif::BuildTotalsRow();
  mline::NoRowVolumes(*this);
}

void QX61ModifM02::BuildDailyFooter() {
  QX61Modif::BuildDailyFooter();
  mline::NoSumVolumes(*this);
}

void QX61ModifM02::FormatTotalsRowValues() {
  ReportTextBlock.DMLab = FormatDeviationPair(1, TotalsRow.PlusDM, TotalsRow.MinusDM);
}

void QX61ModifM02::FormatFooterValues() {
  ReportTextBlock.ItDMLab = FormatDeviationPair(1, FooterRow.PlusDM, FooterRow.MinusDM);
}

void QX61ModifM02::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  ModifM02SummaryWalk(*this).Run(dayMode, from, to);
  mline::NoSummaryVolumes(*this);
}

void QX61ModifM02::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  BuildWorkTimeSummary(true, date, date);
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
}
