// Pn7701Modif: hourly statistics, day rows and operating-time summaries of
// QX-61 data taken from the transfer adapter. The pipe values of its
// records are flows (m³/h): an hour's mass is the flow times the hour's
// error-free share over the specific volume of water; a day's is the day's
// mean flow times its operating hours.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/StatementWalks.h"
#include "meters/lines/Pn7701Modif.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::Guarded;
using statement::kHourSeconds;
using statement::SplitBySign;

namespace {

// Below Qmin is code 12 alone in the adapter data.
constexpr statement::FlowErrorCodes kAdapterFlowCodes{{11, 0}, {12, 0}, {16, 0}};

// The share of an hour without error time.
float ErrorFreeShare(float errorSeconds) {
  return std::max(0.0f, 1.0f - errorSeconds / kHourSeconds);
}

// An hourly record, stamped with the end of its hour, carries the pipes'
// flows and the power; its masses and heat are those of the hour's
// error-free share.
class AdapterHourWalk final : public statement::HourWalk {
public:
  explicit AdapterHourWalk(Pn7701Modif& meter)
      : HourWalk(meter, Stamping::HourEnd, kAdapterFlowCodes) {}

private:
  // The record ending at the day's 00:00: its masses stand in for the day's
  // last hour when they pass their checks.
  void StartEvents() override {
    const HourRecord* atMidnight = FindHourRecord(date);
    HourWalk::StartEvents();
    if (!atMidnight) return;
    const float share = ErrorFreeShare(m.ErrorTotals[0].Seconds);
    lastHour = m.TakeLastHourOfDayBefore(*atMidnight, date, share, share);
  }

  bool FindHour() override {
    found_ = FindHourRecord(t.record);
    return found_ != nullptr;
  }

  // A clock set back stamps an hour on two records: the hour takes both.
  QString RepeatedHourTaken() const override { return QStringLiteral("В ведомость занесена их сумма."); }

  void TakeHour(HOURINFO& row) override {
    using namespace statement;
    hourRecords = RecordsOfFoundHour();
    const HourRecord rec = JoinedHourRecord(m, found_, hourRecords);  // the checks work on copies
    CountHourTime(row);
    const float share = ErrorFreeShare(row.ErrorSeconds);
    TakeTemperatures(row, rec.T1, rec.T2);
    float flow1 = rec.Pipe1, flow2 = rec.Pipe2;
    bool flow1Ok = false, flow2Ok = false;
    row.M1Valid = TakeFlowMass(m, flow1, flow1Ok, ParamQ1, t.record, share, kSupplyPressure, rec.T1,
                               row.T1Valid, row.M1);
    row.M2Valid = TakeFlowMass(m, flow2, flow2Ok, ParamQ2, t.record, share, kReturnPressure, rec.T2,
                               row.T2Valid, row.M2);
    // The volume form shows the volumes the masses are made of.
    if (m.ReportVolumeColumns) {
      row.V1Valid = flow1Ok;
      row.V2Valid = flow2Ok;
      row.V1 = flow1 * share;
      row.V2 = flow2 * share;
      AddVolumes(row);
    }

    TakeHourHeat(row, rec.Heat, share, row.M1Valid, 2);
    HOURINFO& day = m.DayRow;
    float dm = 0.0f;
    row.PlusDM = row.MinusDM = 0.0f;
    if (AddDayMasses(row, dm)) SplitBySign(dm, row.PlusDM, row.MinusDM);
    day.T1 += row.T1 * row.M1;
    day.T2 += row.T2 * row.M1;
    LeaveOutRejected(row, row.M1);
    CountHour(row);
  }

  // Both pipes count the hour's error-free share, for each record the hour
  // took.
  void EndHour(HOURINFO& row) override {
    const float counted = ErrorFreeShare(row.ErrorSeconds) * float(std::max(hourRecords, 1));
    m.Trab1Hours += counted;
    m.Trab2Hours += counted;
  }

  void FinishDay() override {
    DayReadingsPassed(StageFillTable);  // their messages only
    HOURINFO& day = m.DayRow;
    day.NoRecord = filled == 0;  // a day without any record added nothing to DayRow
    if (filled > 0) MassWeightedMeans();
    day.OperatingHours = operatingMinutes / 60.0f;
    // The hours not operating are those of the rows: an hour after the
    // archive's end shows none.
    day.ErrorHours = 0.0f;
    for (const HOURINFO& row : m.HourInfo)
      if (row.TimeCounted) day.ErrorHours += row.ErrorSeconds / kHourSeconds;
    // Time with dT below dTmin does not count as operating time here.
    m.FinishHourStatistics(filled, OperatingTimeOfHours(), true);
  }

  const HourRecord* found_ = nullptr;
};

}  // namespace

void Pn7701Modif::BuildHourStatistics(TDateTime day) { AdapterHourWalk(*this).Run(day); }

// ---- Daily statement ----

void Pn7701Modif::DayErrorHours(TDateTime day) {
  statement::DayErrorWalk(*this, {.codes = kAdapterFlowCodes,
                                  .fromMidnight = false,
                                  .poweredHoursOnly = true,
                                  .countsFullHours = false,
                                  .mainsOffHours = true,
                                  .idleTmax = true,
                                  .idleTmin = true,
                                  .idleTdt = true})
      .Run(day);
}

float Pn7701Modif::DayHoursByErrors(TDateTime day) {
  DayErrorHours(day);
  return statement::IdleHours(DayHoursWithin(day), DayNoWorkHours,
                              {DayTmaxHours, DayTminHours, DayTdtHours});
}

namespace {

// The day row: the daily record's mean flows times the day's operating
// hours make its masses, the daily heat readings its heat.
class AdapterDayWalk final : public statement::StoreDayWalk {
public:
  explicit AdapterDayWalk(Pn7701Modif& meter) : StoreDayWalk(meter), adapter_(meter) {}

private:
  void DayErrorHours() override { adapter_.DayErrorHours(date); }

  void PresetTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    x.QLab = x.M1Lab = x.T1Lab = x.T2Lab = x.DTLab = x.T3Lab = x.TimeLab = x.TimeErrLab = ZeroText;
    // One pipe: no balance on a day without its record either.
    x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = m.IsOneChannel() ? NoValueText : ZeroText;
    // Nothing of an earlier statement stays in the texts this row does not make.
    for (QString* text :
         {&x.P1Lab, &x.P2Lab, &x.P1KgfLab, &x.P2KgfLab, &x.P3Lab, &x.P3KgfLab, &x.Q1Lab, &x.Q2Lab,
          &x.V1Lab, &x.V2Lab, &x.M3Lab, &x.V1m3Lab, &x.GEbLab, &x.DVLab, &x.PlusDVLab,
          &x.MinusDVLab, &x.E2Lab, &x.HourTimeLab, &x.ErrLab})
      *text = NoValueText;
    x.ErrorMarks.clear();
    if (m.ReportVolumeColumns) {
      x.V1Lab = ZeroText;
      if (!m.IsOneChannel()) x.V2Lab = x.DVLab = x.PlusDVLab = x.MinusDVLab = ZeroText;
    }
  }

  float IdleDtHours() const override { return m.DayTdtHours; }

  void TakeDay() override {
    using namespace statement;
    const DayRecord rec = *currentDay;
    HOURINFO& day = m.DayRow;
    const MassTemperatures t = TakeRecordTemperatures(rec);
    const double hours = day.OperatingHours + RepeatedHours();
    float flow1 = rec.Pipe1, flow2 = rec.Pipe2;
    bool flowOk = false;
    pipe1Ok = TakeFlowMass(m, flow1, flowOk, ParamQ1, date, hours, kSupplyPressure, t.t1, t.ok1,
                           day.M1);
    // The volume form shows the volumes the masses are made of.
    const bool volumeForm = m.ReportVolumeColumns;
    if (volumeForm) day.V1 = float(flow1 * hours);
    if (m.IsOneChannel()) {
      day.M2 = 0.0f;
      day.DM = day.M1;
      day.DV = day.V1;
      return;
    }
    pipe2Ok = TakeFlowMass(m, flow2, flowOk, ParamQ2, date, hours, kReturnPressure, t.t2, t.ok2,
                           day.M2);
    day.DM = day.M1 - day.M2;
    if (volumeForm) {
      day.V2 = float(flow2 * hours);
      day.DV = day.V1 - day.V2;
    }
  }

  // The hours a clock set back lived twice (their stamp on more than one
  // record): the pipes ran each again at its error-free share, as the
  // day's hourly statistics (run before the row) took them.
  float RepeatedHours() {
    float hours = 0.0f;
    int index = 0;
    for (int h = 0; h < 24; ++h) {
      const int records = statement::HourRecordsAt(m, index, statement::HourEndStamp(date, h));
      if (records > 1) hours += float(records - 1) * ErrorFreeShare(m.HourInfo[std::size_t(h)].ErrorSeconds);
    }
    return hours;
  }

  void TakeIncrements() override {
    if (m.TakeDayHeat(date, currentDay->Heat, previousDay->Heat, HoursHeat(), AllHoursHeat()) ==
        QX61Normal::DayHeat::Valid)
      m.ReportTextBlock.QLab = FixedText(m.DayRow.Heat, 10, 3);
  }

  void RowTexts() override {
    ReportTexts& x = m.ReportTextBlock;
    HOURINFO& day = m.DayRow;
    if (current) {
      x.M1Lab = Guarded(pipe1Ok, day.M1, 10, 2);
      x.M2Lab = m.IsOneChannel() ? NoValueText : Guarded(pipe2Ok, day.M2, 10, 2);
      // A balance only beside two masses the day has.
      massBalance_ = pipe1Ok && (pipe2Ok || m.IsOneChannel());
      if (!massBalance_) day.DM = 0.0f;
      x.DMLab = massBalance_ || m.IsOneChannel() ? m.FormatSignedDeviation(day.DM) : ZeroText;
      SplitBySign(day.DM, day.PlusDM, day.MinusDM);
      // The split the "Итого" rows and the footer add up.
      if (!m.IsOneChannel()) {
        x.PlusDMLab = Guarded(massBalance_, day.PlusDM, 10, 2);
        x.MinusDMLab = Guarded(massBalance_, day.MinusDM, 10, 2);
      }
      if (m.ReportVolumeColumns) VolumeTexts();
      x.T1Lab = Guarded(t1Ok, day.T1, 10, 1);
      x.T2Lab = Guarded(t2Ok, day.T2, 10, 1);
      if (t1Ok && t2Ok) {
        day.DT = day.T1 - day.T2;
        x.DTLab = FixedText(day.DT, 10, 1);
      }
    }
    x.TimeLab = OperatingText();
    x.TimeErrLab = IdleText();
  }

  void VolumeTexts() {
    using namespace statement;
    ReportTexts& x = m.ReportTextBlock;
    HOURINFO& day = m.DayRow;
    SplitBySign(day.DV, day.PlusDV, day.MinusDV);
    x.V1Lab = FixedText(day.V1, 10, 2);
    x.DVLab = m.FormatSignedDeviation(day.DV);
    if (m.IsOneChannel()) return;
    x.V2Lab = FixedText(day.V2, 10, 2);
    x.PlusDVLab = FixedText(day.PlusDV, 10, 2);
    x.MinusDVLab = FixedText(day.MinusDV, 10, 2);
  }

  void AddToSums() override {
    const HOURINFO& day = m.DayRow;
    for (HOURINFO* sum : {&m.TotalsRow, &m.FooterRow}) {
      statement::AddDayRow(*sum, day, m.ReportVolumeColumns);
      LeaveOutRejectedDay(*sum, m.ReportVolumeColumns ? 1.0f : day.M1);
      if (!massBalance_ && !m.ReportVolumeColumns) sum->M1WentBack = true;
    }
  }

  // The hours with the mains off as well.
  void AddToPeriod() override {
    StoreDayWalk::AddToPeriod();
    m.TerrHours += m.DayOtherErrHours;
  }

  // The presets cleared them; the adapter data make none.
  void ErrorMarks() override {}

  Pn7701Modif& adapter_;
  bool massBalance_ = true;
};

}  // namespace

void Pn7701Modif::BuildDayRow(TDateTime day) { AdapterDayWalk(*this).Run(day); }

// ---- Operating-time summaries ----

namespace {

// Time with dT below dTmin is not operating time in the adapter data.
template <class Summary>
class AdapterTimes : public Summary {
protected:
  using Summary::Summary;
  float ErrorHours() const override { return Summary::ErrorHours() + this->m.TdtHours; }
};

class AdapterSummary final : public AdapterTimes<statement::NormalSummary> {
public:
  using AdapterTimes::AdapterTimes;

private:
  float WorkHours() const override { return float(hours) - ErrorHours(); }
  void TimeTexts() override {
    statement::OperatingTimeTexts(m, m.PeriodWorkHours, m.NoWorkHours, 3);
    m.ReportTextBlock.TnopowerLab = statement::PowerOffText(m.TerrHours, m.NoWorkHours);
  }
};

class AdapterDaySummary final : public AdapterTimes<statement::NormalDaySummary> {
public:
  using AdapterTimes::AdapterTimes;

private:
  QString TimeText(float hours) const override {
    return statement::HoursAndMinutesText(m.CaptionForm, hours);
  }
};

}  // namespace

// The adapter data have no day mode of the period summary.
void Pn7701Modif::BuildWorkTimeSummary(bool, TDateTime from, TDateTime to) {
  AdapterSummary(*this).Run(false, from, to);
}

void Pn7701Modif::BuildDayWorkTimeSummary(TDateTime day) {
  const TDateTime date = std::floor(day);
  AdapterDaySummary(*this).Run(true, date, date);
}
