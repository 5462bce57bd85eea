#include "meters/MLineStatements.h"

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"

#include <algorithm>
#include <cmath>

namespace mline {

float TakeDayIncrement(QX61base& m, const DayIncrement& kind, float current, float previous,
                       platform::TDateTime date, platform::TDateTime previousDate) {
  bool currentOk = false, previousOk = false;
  auto check = kind.heat ? &QX61base::CheckHeat : &QX61base::CheckVolumeMass;
  (m.*check)(current, currentOk, kind.paramCode, StageFillTable, date);
  (m.*check)(previous, previousOk, kind.paramCode, StageFillTable, previousDate);
  if (!currentOk || !previousOk) return 0.0f;
  bool reset = false;
  const float d = kind.heat ? m.HeatIncrementGcal(24, reset, current, previous)
                            : m.VolumeIncrement(24, reset, current, previous);
  if (reset) (m.*kind.reportReset)(date);
  return d;
}

void TakeHourlyAmounts(HOURINFO& day, const HOURINFO& hourly) {
  day.Heat = hourly.Heat;
  day.E2 = hourly.E2;
  day.M1 = hourly.M1;
  day.M2 = hourly.M2;
  day.M3 = hourly.M3;
  day.DM = hourly.M1 - hourly.M2;
  day.PlusDM = hourly.PlusDM;
  day.MinusDM = hourly.MinusDM;
  day.P1 = hourly.P1;
  day.P2 = hourly.P2;
}

void TakeDayTemperatures(QX61Normal& m, bool allHours, float hourlyT1, float hourlyT2,
                         float t1, float t2, platform::TDateTime date, bool& t1Ok, bool& t2Ok) {
  HOURINFO& day = m.DayRow;
  if (allHours) {
    t1Ok = t2Ok = true;
    day.T1 = hourlyT1;
    day.T2 = hourlyT2;
  } else {
    day.T1 = t1;
    day.T2 = t2;
    m.CheckTemperature(day.T1, t1Ok, ParamT1, StageFillTable, date);
    m.CheckTemperature(day.T2, t2Ok, ParamT2, StageFillTable, date);
  }
  day.DT = day.T1 - day.T2;
}

void TakeDayComputedReturn(HOURINFO& day, bool allHours) {
  day.AltT2Valid = false;
  if (!allHours && day.Heat > 0.0f && day.M1 > 0.0f) {
    day.AltT2 = day.T1 - 1000.0f * day.Heat / day.M1;
    day.AltT2Valid = true;
    day.DT = day.T1 - day.AltT2;
  }
}

void TakeDayDeviation(HOURINFO& day, const HOURINFO& hourly, bool allHours) {
  day.DM = day.M1 - day.M2;
  if (allHours) {
    day.PlusDM = hourly.PlusDM;
    day.MinusDM = hourly.MinusDM;
  } else {
    day.PlusDM = day.DM > 0.0f ? day.DM : 0.0f;
    day.MinusDM = day.DM > 0.0f ? 0.0f : day.DM;
  }
}

void SetDayRowTexts(QX61Normal& m, bool t2Ok) {
  using platform::FixedText;
  const HOURINFO& day = m.DayRow;
  ReportTexts& x = m.ReportTextBlock;
  x.QLab = FixedText(day.Heat, 10, 3);
  x.M1Lab = FixedText(day.M1, 10, 2);
  if (m.Model == kModelQX61_1) {
    x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = NoValueText;
  } else {
    x.M2Lab = FixedText(day.M2, 10, 2);
    x.DMLab = m.FormatDeviationPair(2, day.PlusDM, day.MinusDM);
    x.PlusDMLab = FixedText(day.PlusDM, 10, 2);
    x.MinusDMLab = FixedText(day.MinusDM, 10, 2);
  }
  if (day.AltT2Valid)
    x.T2Lab = FixedText(day.AltT2, 10, 1);
  else if (t2Ok)
    x.T2Lab = FixedText(day.T2, 10, 1);
  x.TimeLab = FixedText(day.ErrorSeconds, 10, 2);
  x.TimeErrLab = FixedText(day.ErrorHours, 10, 2);
}

void AddDayRow(HOURINFO& sum, const HOURINFO& day) {
  sum.Heat += day.Heat;
  sum.E2 += day.E2;
  sum.M1 += day.M1;
  sum.M2 += day.M2;
  sum.DM += day.DM;
  sum.M3 += day.M3;
  sum.PlusDM += day.PlusDM;
  sum.MinusDM += day.MinusDM;
  sum.DT += day.DT;
  sum.ErrorSeconds += day.ErrorSeconds;
  sum.ErrorHours += day.ErrorHours;
  sum.P1 += day.P1;
  sum.P2 += day.P2;
  sum.T1 += day.T1 * day.M1;
  sum.T2 += day.T2 * day.M1;
  sum.AltT2 += day.M1 * (day.AltT2Valid ? day.AltT2 : day.T2);
}

HOURINFO RunDayHours(QX61Normal& m, platform::TDateTime date, bool mainsOffHours) {
  const float tmax = m.TmaxHours, tmin = m.TminHours, noWork = m.NoWorkHours, tdt = m.TdtHours,
              terr = m.TerrHours;
  m.ReportInProgress = false;
  m.BuildHourStatistics(date);
  m.ReportInProgress = true;
  m.TmaxHours = tmax;
  m.TminHours = tmin;
  m.NoWorkHours = noWork;
  m.TdtHours = tdt;
  if (mainsOffHours) m.DayOtherErrHours = m.TerrHours;
  m.TerrHours = terr;
  return m.DayRow;
}

void AddDayToPeriod(QX61Normal& m) {
  AddDayRow(m.TotalsRow, m.DayRow);
  AddDayRow(m.FooterRow, m.DayRow);
  m.TmaxHours += m.DayTmaxHours;
  m.TminHours += m.DayTminHours;
  m.NoWorkHours += m.DayNoWorkHours;
  m.TdtHours += m.DayTdtHours;
  m.TerrHours += m.DayOtherErrHours;
  m.BuildErrorMarks(m.DayRow.ErrorSeconds);
}

SummaryEnd ReadSummaryEnd(QX61Normal& m, const SummaryEnd& record, platform::TDateTime date,
                          const SummaryEndTexts& texts) {
  using platform::FixedText;
  SummaryEnd out = record;
  if (!record.present) {
    m.PostProcessingMessage(StageTotals,
                            m.MsgNoDailyData +
                                platform::FormatDateTime(QStringLiteral("dd-mmmm-yyyy hh:mm:ss"),
                                                         date),
                            m.MsgNoWorkOrErased);
    return out;
  }
  m.CheckHeat(out.heat, out.heatOk, ParamHeat, StageTotals, date);
  *texts.heat = out.heatOk ? FixedText(out.heat, 10, 2) : ZeroText;
  m.CheckVolumeMass(out.m1, out.m1Ok, ParamM1, StageTotals, date);
  if (out.m1Ok) *texts.m1 = FixedText(out.m1, 10, 1);
  if (m.Model != kModelQX61_1) {
    m.CheckVolumeMass(out.m2, out.m2Ok, ParamM2, StageTotals, date);
    if (out.m2Ok) *texts.m2 = FixedText(out.m2, 10, 1);
  }
  *texts.counter = FixedText(out.counter, 10, 3);
  return out;
}

QString DifferenceText(QX61Normal& m, const SummaryDifference& kind, bool ok, float later,
                       float earlier, int hours, bool dayMode, float& period) {
  using platform::FixedText;
  if (!ok) return kind.invalidText;
  bool reset = false;
  period = kind.heat ? m.HeatIncrementGcal(hours, reset, later, earlier)
                     : m.VolumeIncrement(hours, reset, later, earlier);
  if (period < 0.0f) return NoValueText;
  if (!reset) return FixedText(period, 10, kind.digits);
  return dayMode ? FixedText(kind.dayValue, 10, kind.digits) : kind.footerText;
}

void FinishSummaryTimes(QX61Normal& m, int hours, float op) {
  using platform::FixedText;
  ReportTexts& x = m.ReportTextBlock;
  x.TrabLab = FixedText(op, 10, 3);
  x.TminLab = FixedText(m.TminHours, 10, 3);
  x.TmaxLab = FixedText(m.TmaxHours, 10, 3);
  x.T5Lab = FixedText(m.TdtHours, 10, 3);
  x.TnopowerLab = FixedText(m.TerrHours, 10, 3);
  m.PeriodNoWorkHours =
      std::max(0.0f, float(hours) - m.TmaxHours - m.TminHours - m.TdtHours - op);
  x.T4Lab = FixedText(m.PeriodNoWorkHours, 10, 3);
  m.SetDeviationText(m.FooterRow.PlusDM, m.FooterRow.MinusDM);
  m.CheckIntegratorReadings(m.Current.Clock, m.Current.E, m.Current.V1, m.Current.V2,
                            m.Current.WorkTime / 3600.0f);
}

}  // namespace mline
