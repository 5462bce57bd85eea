// QX61Normal: the hourly statistics of a statement day (the 24 hour rows,
// the day row they add up to, the day's error hours and time texts) and the
// texts of the hourly statement's rows.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"
#include "meters/StatementWalks.h"
#include "platform/Format.h"

using platform::FixedText;
using statement::kHourSeconds;
using statement::Guarded;
using statement::SplitBySign;

bool QX61Normal::HasThirdPipeColumn() const {
  return (Model == kModelQX61_1 || Model == kModelQX61_2M) && HasChannel3;
}

bool QX61Normal::HasPressureReadings() const {
  return Modified == 1 && (DataSource == 0 || DataSource == 2 || DataSource == 3);
}

// ---- Hourly statistics ----

namespace {

// The normal firmware's hourly record, stamped with the end of its hour,
// carries the hour's volumes and its heat: a pipe's mass is its volume over
// the share of the hour that pipe counted, the heat the recorded one over
// the share without any error.
class NormalHourWalk final : public statement::FlowHourWalk {
public:
  explicit NormalHourWalk(QX61Normal& meter)
      : FlowHourWalk(meter, Stamping::HourEnd, statement::kNormalFlowCodes) {}

private:
  // A clock set back stamps an hour on two records: the hour takes both, so
  // that the page adds up to the day its readings span.
  QString RepeatedHourTaken() const override { return QStringLiteral("В ведомость занесена их сумма."); }

  void TakeHour(HOURINFO& row) override {
    using namespace statement;
    hourRecords = RecordsOfFoundHour();
    // The checks change the copy, never the archive.
    const HourRecord rec = JoinedHourRecord(m, found, hourRecords);
    CountHourTime(row);
    const HourShares share = TakeShares();
    TakeTemperatures(row, rec.T1, rec.T2);

    // One form per call; the other one is left empty. A mass is of the
    // record's temperature: none at one its check rejected.
    float vol1 = rec.Pipe1, vol2 = rec.Pipe2;
    const bool volumes = m.ReportVolumeColumns;
    row.M1 = row.M2 = row.V1 = row.V2 = 0.0f;
    row.M1Valid = row.M2Valid = row.V1Valid = row.V2Valid = false;
    if (volumes) {
      m.CheckFlow(vol1, row.V1Valid, ParamQ1, StageFillTable, t.record);
      m.CheckFlow(vol2, row.V2Valid, ParamQ2, StageFillTable, t.record);
      row.V1 = vol1 * share.pipe1;
      row.V2 = vol2 * share.pipe2;
    } else {
      bool flowOk = false;
      row.M1Valid = TakeFlowMass(m, vol1, flowOk, ParamQ1, t.record, share.pipe1, kSupplyPressure,
                                 rec.T1, row.T1Valid, row.M1);
      row.M2Valid = TakeFlowMass(m, vol2, flowOk, ParamQ2, t.record, share.pipe2, kReturnPressure,
                                 rec.T2, row.T2Valid, row.M2);
    }

    TakeHourHeat(row, rec.Heat, share.heat, volumes ? row.V1Valid : row.M1Valid, 3);
    HOURINFO& day = m.DayRow;
    float dm = 0.0f;
    row.PlusDM = row.MinusDM = 0.0f;
    if (AddDayMasses(row, dm)) SplitBySign(dm, row.PlusDM, row.MinusDM);
    // The volumes as the masses: the last hour's volumes where its masses
    // passed; a balance only beside two volumes that passed.
    const bool last1 = hour == 23 && lastHour.ok1, last2 = hour == 23 && lastHour.ok2;
    const float v1 = last1 ? lastHourRecord->Pipe1 * lastHour.share1 : row.V1;
    const float v2 = last2 ? lastHourRecord->Pipe2 * lastHour.share2 : row.V2;
    day.V1 += v1;
    day.V2 += v2;
    row.PlusDV = row.MinusDV = 0.0f;
    if ((last1 || row.V1Valid) && (last2 || row.V2Valid || m.IsOneChannel())) {
      const float dv = v1 - v2;
      SplitBySign(dv, row.PlusDV, row.MinusDV);
      (dv > 0.0f ? day.PlusDV : day.MinusDV) += dv;
    }

    // Mass form: both temperatures weighted by the supply pipe's mass.
    day.T1 += volumes ? row.T1 : row.T1 * row.M1;
    day.T2 += volumes ? row.T2 : row.T2 * row.M1;
    LeaveOutRejected(row, volumes ? 1.0f : row.M1);
    CountHour(row);
  }

  void FinishDay() override {
    CheckHourCounts(StageTotals, QStringLiteral("теплосчётчик"));
    HOURINFO& day = m.DayRow;
    if (filled == 0) {
      day.Clear();
      day.NoRecord = true;
    } else if (m.ReportVolumeColumns) {
      PlainMeans();
    } else {
      MassWeightedMeans();
    }
    // The day's hours add up what its rows show, with a record or without.
    day.OperatingHours = operatingMinutes / 60.0f;
    day.ErrorHours = errorMinutes / 60.0f;
    m.FinishHourStatistics(filled, OperatingTimeOfHours());
  }
};

}  // namespace

void QX61Normal::BuildHourStatistics(TDateTime day) { NormalHourWalk(*this).Run(day); }

void QX61Normal::FinishHourStatistics(int filledHours, float operatingHours, bool dtIdle) {
  TmaxHours /= kHourSeconds;
  TminHours /= kHourSeconds;
  TdtHours /= kHourSeconds;
  const float idleDt = dtIdle ? TdtHours : 0.0f;
  const float hours = StatementDayHours();
  NoWorkHours = statement::IdleHours(hours, operatingHours, {TmaxHours, TminHours, idleDt});
  statement::OperatingTimeTexts(*this, hours - TmaxHours - TminHours - NoWorkHours - idleDt,
                                NoWorkHours);
  FilledHourCount = filledHours;
}

QX61Normal::LastHourOfDayBefore QX61Normal::TakeLastHourOfDayBefore(const HourRecord& record,
                                                                    TDateTime midnight) {
  const statement::HourShares shares = statement::SharesOfHour(ErrorTotals);
  return TakeLastHourOfDayBefore(record, midnight, shares.pipe1, shares.pipe2);
}

QX61Normal::LastHourOfDayBefore QX61Normal::TakeLastHourOfDayBefore(const HourRecord& record,
                                                                    TDateTime midnight,
                                                                    float share1, float share2) {
  using namespace statement;
  LastHourOfDayBefore last{share1, share2};
  float t1 = record.T1, t2 = record.T2;
  bool t1Ok = false, t2Ok = false;
  CheckTemperature(t1, t1Ok, ParamT1, StageFillTable, midnight);
  CheckTemperature(t2, t2Ok, ParamT2, StageFillTable, midnight);
  // No mass at a temperature its check rejected: the hour then stands in
  // for nothing.
  if (t1Ok && MassOfVolume(double(record.Pipe1) * share1, kSupplyPressure, t1, last.mass1))
    CheckVolumeMass(last.mass1, last.ok1, ParamM1, StageFillTable, midnight);
  if (t2Ok && MassOfVolume(double(record.Pipe2) * share2, kReturnPressure, t2, last.mass2))
    CheckVolumeMass(last.mass2, last.ok2, ParamM2, StageFillTable, midnight);
  // It stands in for both pipes or for neither: one pipe of each hour
  // would make the day's balance of two hours.
  if (!IsOneChannel() && last.ok1 != last.ok2) last.ok1 = last.ok2 = false;
  return last;
}

bool QX61Normal::DayReadingsPassed(TDateTime midnight, int stage) {
  int dayIndex = 0;
  const auto passed = [&](TDateTime day) {
    bool ok = false;
    if (const DayRecord* record = FindDailyRecord(dayIndex, day)) {
      float heat = record->Heat;
      CheckHeat(heat, ok, ParamHeat, stage, record->DateTime);
    }
    return ok;
  };
  const bool previousOk = passed(midnight - 1.0);
  return passed(midnight) && previousOk;
}

// ---- Hourly statement texts ----

void QX61Normal::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  const HOURINFO& r = HourInfo[hour];
  ReportTexts& x = ReportTextBlock;
  x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;
  x.PlusDMLab = x.MinusDMLab = x.PlusDVLab = x.MinusDVLab = NoValueText;
  x.M3Lab = NoValueText;
  x.ErrLab = r.ErrorCodes;
  const bool twoPipes = !IsOneChannel();

  if (!r.NoRecord) {
    x.QLab = Guarded(r.HeatValid, r.Heat, 10, 3);
    x.M1Lab = Guarded(r.M1Valid, r.M1, 10, 2);
    x.V1Lab = Guarded(r.V1Valid, r.V1, 10, 2);
    if (twoPipes) {
      // The split of a difference needs both pipes.
      x.M2Lab = Guarded(r.M2Valid, r.M2, 10, 2);
      x.PlusDMLab = Guarded(r.M2Valid && r.M1Valid, r.PlusDM, 10, 2);
      x.MinusDMLab = Guarded(r.M2Valid && r.M1Valid, r.MinusDM, 10, 2);
      x.V2Lab = Guarded(r.V2Valid, r.V2, 10, 2);
      x.PlusDVLab = Guarded(r.V2Valid && r.V1Valid, r.PlusDV, 10, 2);
      x.MinusDVLab = Guarded(r.V2Valid && r.V1Valid, r.MinusDV, 10, 2);
    } else {
      x.M2Lab = x.V2Lab = NoValueText;
    }
    if (HasChannel3) x.M3Lab = Guarded(!r.M3Unknown, r.M3, 10, 2);
    x.T1Lab = Guarded(r.T1Valid, r.T1, 10, 1);
    if (IsMoscowNotMte() && r.AltT2Valid) {
      x.T2Lab = FixedText(r.AltT2, 10, 1);
      x.DTLab = Guarded(r.T1Valid, r.AltDT, 10, 1);
    } else if (!r.T2Valid) {
      x.T2Lab = x.DTLab = ZeroText;
    } else {
      x.T2Lab = FixedText(r.T2, 10, 1);
      x.DTLab = Guarded(r.T1Valid, r.DT, 10, 1);
    }
    x.T3Lab = NoValueText;
    if (HasPressureReadings())
      statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, r.P1, r.P2);
  } else {
    // No record: "0" for what the meter measures, "----" still for what it lacks.
    x.QLab = x.M1Lab = x.V1Lab = ZeroText;
    if (HasChannel3) x.M3Lab = ZeroText;
    x.M2Lab = x.V2Lab = twoPipes ? ZeroText : NoValueText;
    x.T1Lab = x.T2Lab = x.DTLab = x.T3Lab = ZeroText;
    if (HasPressureReadings()) x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = ZeroText;
  }

  if (r.TimeCounted) {
    x.TimeLab = FixedText(60.0f - r.ErrorSeconds / 60.0f, 10, 3);
    x.HourTimeLab = FixedText(1.0f - r.ErrorSeconds / kHourSeconds, 10, 3);
    x.TimeErrLab = FixedText(r.ErrorSeconds / kHourSeconds, 10, 3);
  } else {
    x.TimeLab = x.HourTimeLab = x.TimeErrLab = ZeroText;
  }
}
