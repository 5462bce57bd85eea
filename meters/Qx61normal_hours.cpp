// QX61Normal: the hourly statistics of a statement day (the 24 hour rows,
// the day row they add up to, the day's error hours and time texts) and the
// texts of the hourly statement.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using platform::FixedText;
using statement::kHeatFactor;
using statement::kHourSeconds;
using statement::Guarded;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");

}  // namespace

bool QX61Normal::HasPressureReadings() const {
  return Modified == 1 && (DataSource == 0 || DataSource == 2 || DataSource == 3);
}

// ---- Hourly statistics ----

void QX61Normal::BuildHourStatistics(TDateTime day) {
  using namespace statement;
  DayRow.Clear();
  ErrorTotals.fill(ErrorTotal{});
  TmaxHours = TminHours = TdtHours = TerrHours = Trab1Hours = Trab2Hours = 0.0f;
  int lostHourCounter = 24;
  float operatingMinutes = 0.0f;
  float errorMinutes = 0.0f;
  int filled = 0;
  // What the last hour without a record before a present one gives back:
  // the seconds after the mains returned in its last minutes.
  float mainsReturn = 0.0f, group1 = 0.0f, group2 = 0.0f, group3 = 0.0f;

  const TDateTime midnight = std::floor(day);
  const TDateTime lastStamp = HourCount.Value() > 0 ? HourRecords[HourCount.Value() - 1].DateTime
                                                    : 0.0;
  const OrderedSearches ordered(*this);
  int hourIndex = 0;
  int eventIndex = 0;
  // The record of the previous day's last hour: its masses stand in for
  // this day's last hour when they pass their checks.
  const HourRecord* previous = FindHourRecord(hourIndex, midnight);
  ReplayEventsToMidnight(eventIndex, midnight);
  float f1 = 0.0f, f2 = 0.0f, m1 = 0.0f, m2 = 0.0f, pvol1 = 0.0f, pvol2 = 0.0f;
  bool a = false, b = false;
  if (!previous) {
    ErrorGroupTimesInHour(mainsReturn, group1, group3, group2, midnight);
  } else {
    const float op = OperatingSeconds(ErrorTotals);
    if (op > 0.0f) {
      f1 = std::max(0.0f, (op - Channel1FlowSeconds(ErrorTotals)) / kHourSeconds);
      f2 = std::max(0.0f, (op - Channel2FlowSeconds(ErrorTotals)) / kHourSeconds);
    }
    pvol1 = previous->Pipe1 * f1;
    pvol2 = previous->Pipe2 * f2;
    TakeMidnightMasses(*previous, midnight, f1, f2, m1, a, m2, b);
  }

  for (int h = 0; h < 24; ++h) {
    HOURINFO& row = HourInfo[h];
    const TDateTime t = HourEndStamp(day, h);
    const HourRecord* found = FindHourRecord(hourIndex, t);
    BuildErrorPeriods(eventIndex, t);
    GetErrorCategoriesText(row.ErrorCodes, row.ErrorSeconds);
    row.ErrorSeconds = std::min(row.ErrorSeconds, kHourSeconds);

    if (found) {
      const HourRecord rec = *found;  // the checks change the copy, never the archive
      row.NoRecord = false;
      operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
      errorMinutes += row.ErrorSeconds / 60.0f;

      float shareA = 0.0f, shareB = 0.0f, shareC = 0.0f;
      const float op = OperatingSeconds(ErrorTotals);
      if (op > 0.0f) {
        shareA = std::max(0.0f, (op + mainsReturn - OtherErrorSeconds(ErrorTotals) - group1 -
                                 group2) / kHourSeconds);
        shareB = std::max(0.0f, (op + mainsReturn - Channel1FlowSeconds(ErrorTotals) - group2) /
                                    kHourSeconds);
        shareC = std::max(0.0f, (op + mainsReturn - Channel2FlowSeconds(ErrorTotals) - group3) /
                                    kHourSeconds);
      }
      mainsReturn = group1 = group2 = group3 = 0.0f;

      row.T1 = rec.T1;
      CheckTemperature(row.T1, row.T1Valid, ParamT1, StageFillTable, t);
      row.T2 = rec.T2;
      CheckTemperature(row.T2, row.T2Valid, ParamT2, StageFillTable, t);
      if (row.T1Valid && row.T2Valid) row.DT = row.T1 - row.T2;

      // One form per call; the other one is left empty. The specific volume
      // takes the record's temperature as read.
      float vol1 = rec.Pipe1, vol2 = rec.Pipe2;
      bool flow1 = false, flow2 = false;
      CheckFlow(vol1, flow1, ParamQ1, StageFillTable, t);
      CheckFlow(vol2, flow2, ParamQ2, StageFillTable, t);
      if (!ReportVolumeColumns) {
        row.M1Valid = MassOfVolume(double(vol1) * shareB, kSupplyPressure, rec.T1, row.M1) && flow1;
        row.M2Valid = MassOfVolume(double(vol2) * shareC, kReturnPressure, rec.T2, row.M2) && flow2;
        row.V1 = row.V2 = 0.0f;
        row.V1Valid = row.V2Valid = false;
      } else {
        row.V1 = vol1 * shareB;
        row.V2 = vol2 * shareC;
        row.V1Valid = flow1;
        row.V2Valid = flow2;
        row.M1 = row.M2 = 0.0f;
        row.M1Valid = row.M2Valid = false;
      }

      if (rec.Heat < 0.0f)
        ReportSuspiciousValue(StageFillTable, ParamPower,
                              QStringLiteral("Отрицательное значение тепловой мощности"), t,
                              FixedText(rec.Heat * kHeatFactor, 10, 3));
      const bool channel1 = ReportVolumeColumns ? row.V1Valid : row.M1Valid;
      row.HeatValid = channel1 && row.T1Valid;
      row.Heat = row.HeatValid ? float(rec.Heat * kHeatFactor * 0.001 * shareA) : 0.0f;
      DayRow.Heat += row.Heat;

      // The last hour takes the previous day's last record when its masses
      // passed; the row itself keeps its own values.
      float takenM1 = row.M1, takenV1 = row.V1, takenM2 = row.M2, takenV2 = row.V2;
      if (h == 23 && a) {
        takenM1 = m1;
        takenV1 = pvol1;
      }
      if (h == 23 && b) {
        takenM2 = m2;
        takenV2 = pvol2;
      }
      DayRow.M1 += takenM1;
      DayRow.M2 += takenM2;
      DayRow.V1 += takenV1;
      DayRow.V2 += takenV2;
      const float d = takenM1 - takenM2;
      const float d2 = takenV1 - takenV2;
      SplitBySign(d, row.PlusDM, row.MinusDM);
      SplitBySign(d2, row.PlusDV, row.MinusDV);
      (d > 0.0f ? DayRow.PlusDM : DayRow.MinusDM) += d;
      (d2 > 0.0f ? DayRow.PlusDV : DayRow.MinusDV) += d2;

      if (!ReportVolumeColumns) {
        DayRow.T1 += row.T1 * row.M1;
        DayRow.T2 += row.T2 * row.M1;
      } else {
        DayRow.T1 += row.T1;
        DayRow.T2 += row.T2;
      }
      TmaxHours += ErrorTotalByCode(11);
      TminHours += ErrorTotalByCode(13);
      TdtHours += ErrorTotalByCode(17);
      ++filled;
      row.TimeCounted = true;
    } else {
      row.NoRecord = true;
      row.T2 = row.T1 = row.M2 = row.M1 = row.Heat = row.DT = row.V2 = row.V1 = row.T3 = 0.0f;
      // Hours after the end of the hourly archive add no operating time.
      row.TimeCounted = t <= lastStamp;
      if (row.TimeCounted) operatingMinutes += 60.0f - row.ErrorSeconds / 60.0f;
      errorMinutes += row.ErrorSeconds / 60.0f;
      TmaxHours += ErrorTotalByCode(11);
      TminHours += ErrorTotalByCode(13);
      TdtHours += ErrorTotalByCode(17);
      ErrorGroupTimesInHour(mainsReturn, group1, group3, group2, t);
      if (ReportInProgress)
        PostProcessingMessage(StageFillTable,
                              MsgNoHourlyData + platform::FormatDateTime(kLongDateTime, t),
                              MsgNoWorkOrErased);
    }

    DiscountFlowErrorHour(lostHourCounter, t);
    float b1 = 0.0f, c1 = 0.0f;
    const float op = OperatingSeconds(ErrorTotals);
    if (op > 0.0f) {
      b1 = std::max(0.0f, (op - Channel1FlowSeconds(ErrorTotals)) / kHourSeconds);
      c1 = std::max(0.0f, (op - Channel2FlowSeconds(ErrorTotals)) / kHourSeconds);
    }
    Trab1Hours += (h == 23 && a) ? f1 : b1;
    Trab2Hours += (h == 23 && b) ? f2 : c1;
  }

  CheckDayHourCounts(midnight, filled, lostHourCounter);

  if (filled == 0) {
    DayRow.NoRecord = true;
    DayRow.ErrorSeconds = DayRow.T3 = DayRow.T2 = DayRow.T1 = DayRow.M2 = DayRow.M1 = 0.0f;
    DayRow.Heat = DayRow.PlusDM = DayRow.MinusDM = DayRow.PlusDV = DayRow.MinusDV = 0.0f;
    DayRow.V2 = DayRow.V1 = 0.0f;
  } else {
    DayRow.NoRecord = false;
    if (!ReportVolumeColumns) {
      const float divisor = DayRow.M1 > 0.0f ? DayRow.M1 : float(filled);
      if (DayRow.T1 > 0.0f) DayRow.T1 /= divisor;
      if (DayRow.T2 > 0.0f) DayRow.T2 /= divisor;
    } else {
      DayRow.T1 /= float(filled);
      DayRow.T2 /= float(filled);
    }
    DayRow.ErrorSeconds = operatingMinutes / 60.0f;
    DayRow.ErrorHours = errorMinutes / 60.0f;
  }

  FinishHourStatistics(filled);
}

void QX61Normal::FinishHourStatistics(int filledHours) {
  using statement::kDayHours;
  TmaxHours /= kHourSeconds;
  TminHours /= kHourSeconds;
  TdtHours /= kHourSeconds;
  NoWorkHours = kDayHours - DayRow.ErrorSeconds - TmaxHours - TminHours;
  ReportTexts& texts = ReportTextBlock;
  texts.TrabLab = FixedText(kDayHours - TmaxHours - TminHours - NoWorkHours, 10, 3);
  texts.TminLab = FixedText(TminHours, 10, 3);
  texts.TmaxLab = FixedText(TmaxHours, 10, 3);
  texts.T4Lab = FixedText(NoWorkHours, 10, 3);
  texts.T5Lab = FixedText(TdtHours, 10, 1);
  FilledHourCount = filledHours;
}

void QX61Normal::TakeMidnightMasses(const HourRecord& record, TDateTime midnight, float share1,
                                    float share2, float& m1, bool& ok1, float& m2, bool& ok2) {
  using namespace statement;
  float t1 = record.T1, t2 = record.T2;
  bool ok = false;
  CheckTemperature(t1, ok, ParamT1, StageFillTable, midnight);
  CheckTemperature(t2, ok, ParamT2, StageFillTable, midnight);
  if (MassOfVolume(double(record.Pipe1) * share1, kSupplyPressure, t1, m1))
    CheckVolumeMass(m1, ok1, ParamM1, StageFillTable, midnight);
  if (MassOfVolume(double(record.Pipe2) * share2, kReturnPressure, t2, m2))
    CheckVolumeMass(m2, ok2, ParamM2, StageFillTable, midnight);
}

bool QX61Normal::DayReadingsPassed(TDateTime midnight) {
  int dayIndex = 0;
  bool prevOk = false, curOk = false;
  const DayRecord* prevDay = FindDailyRecord(dayIndex, midnight - 1.0);
  if (prevDay) {
    float heat = prevDay->Heat;
    CheckHeat(heat, prevOk, ParamHeat, StageTotals, prevDay->DateTime);
  }
  const DayRecord* curDay = FindDailyRecord(dayIndex, midnight);
  if (curDay) {
    float heat = curDay->Heat;
    CheckHeat(heat, curOk, ParamHeat, StageTotals, curDay->DateTime);
  }
  return prevDay && curDay && prevOk && curOk;
}

void QX61Normal::CheckDayHourCounts(TDateTime midnight, int filledHours, int countedHours) {
  if (DayReadingsPassed(midnight) && countedHours != filledHours && filledHours > 0)
    PostProcessingMessage(StageTotals,
                          statement::HourCountMismatchText(filledHours, countedHours,
                                                           QStringLiteral("теплосчётчик")),
                          MsgNoWorkOrErased);
}

// ---- Hourly statement texts ----

void QX61Normal::FormatHourRow(int hour) {
  if (hour < 0 || hour >= int(HourInfo.size())) return;
  const HOURINFO& r = HourInfo[hour];
  ReportTexts& x = ReportTextBlock;
  x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;
  x.PlusDMLab = x.MinusDMLab = x.PlusDVLab = x.MinusDVLab = NoValueText;
  x.DTLab = x.M3Lab = NoValueText;
  const bool twoPipes = !IsOneChannel();

  if (!r.NoRecord) {
    x.QLab = Guarded(r.HeatValid, r.Heat, 10, 3);
    x.M1Lab = Guarded(r.M1Valid, r.M1, 10, 2);
    x.V1Lab = Guarded(r.V1Valid, r.V1, 10, 2);
    if (twoPipes) {
      if (!r.M2Valid) {
        x.M2Lab = x.PlusDMLab = x.MinusDMLab = ZeroText;
      } else {
        x.M2Lab = FixedText(r.M2, 10, 2);
        x.PlusDMLab = Guarded(r.M1Valid, r.PlusDM, 10, 2);
        x.MinusDMLab = Guarded(r.M1Valid, r.MinusDM, 10, 2);
      }
      if (!r.V2Valid) {
        x.V2Lab = x.PlusDVLab = x.MinusDVLab = ZeroText;
      } else {
        x.V2Lab = FixedText(r.V2, 10, 2);
        x.PlusDVLab = Guarded(r.V1Valid, r.PlusDV, 10, 2);
        x.MinusDVLab = Guarded(r.V1Valid, r.MinusDV, 10, 2);
      }
    } else {
      x.M2Lab = x.V2Lab = NoValueText;
    }
    if (HasChannel3) x.M3Lab = FixedText(r.M3, 10, 2);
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
    x.ErrLab = r.ErrorCodes;
    if (HasPressureReadings())
      statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, r.P1, r.P2);
  } else {
    x.QLab = x.M1Lab = x.V1Lab = x.M3Lab = ZeroText;
    x.M2Lab = x.V2Lab = twoPipes ? ZeroText : NoValueText;
    x.T1Lab = x.T2Lab = x.DTLab = x.T3Lab = ZeroText;
    x.ErrLab = r.ErrorCodes;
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

void QX61Normal::FormatHourSummary() {
  const HOURINFO& d = DayRow;
  ReportTexts& x = ReportTextBlock;
  x.ItQLab = FixedText(d.Heat, 10, 2);
  x.ItM1Lab = FixedText(d.M1, 10, 1);
  x.ItV1Lab = FixedText(d.V1, 10, 1);
  x.ItE2Lab = FixedText(d.E2, 10, 2);
  if (!IsOneChannel()) {
    x.ItM2Lab = FixedText(d.M2, 10, 1);
    x.ItV2Lab = FixedText(d.V2, 10, 1);
    x.ItMinusDMLab = FixedText(d.MinusDM, 10, 1);
    x.ItPlusDMLab = FixedText(d.PlusDM, 10, 1);
    x.ItMinusDVLab = FixedText(d.MinusDV, 10, 1);
    x.ItPlusDVLab = FixedText(d.PlusDV, 10, 1);
  } else {
    x.ItM2Lab = x.ItV2Lab = x.ItMinusDMLab = x.ItPlusDMLab = x.ItMinusDVLab = x.ItPlusDVLab =
        NoValueText;
  }
  x.ItM3Lab = (Model == 1 || Model == 3) && HasChannel3 ? FixedText(d.M3, 10, 1) : NoValueText;
  x.ItT1Lab = FixedText(d.T1, 10, 1);
  x.ItT2Lab = FixedText(IsMoscowNotMte() ? d.AltT2 : d.T2, 10, 1);
  // A Moscow-line meter of MTE firmware shows T2 with the difference to AltT2.
  x.ItDTLab = FixedText(d.T1 - (RegionCode == 'M' ? d.AltT2 : d.T2), 10, 1);
  x.ItTimeLab = FixedText(d.ErrorSeconds, 5, 2);
  if (CaptionForm == 0) x.ItTimeLab += QStringLiteral(",час");
  x.ItTimeErrLab = FixedText(d.ErrorHours, 5, 2);
  if (HasPressureReadings()) {
    statement::SetPressureTexts(x.ItP1Lab, x.ItP2Lab, x.ItP1KgfLab, x.ItP2KgfLab, d.P1, d.P2);
  } else {
    x.ItP1Lab = x.ItP2Lab = x.ItP1KgfLab = x.ItP2KgfLab = NoValueText;
  }
}

void QX61Normal::BuildDayWorkTimeSummary(TDateTime day) {
  using namespace statement;
  ReportTexts& x = ReportTextBlock;
  const TDateTime date = std::floor(day);
  int index = 0;
  const DayRecord* prev = FindDailyRecord(index, date - 1.0);
  const DayRecord* cur = FindDailyRecord(index, date);
  const auto reportMissing = [this](TDateTime missing) {
    PostProcessingMessage(StageTotals,
                          MsgNoDailyData + platform::FormatDateTime(kLongDateTime, missing),
                          MsgNoWorkOrErased);
  };

  float start = 0.0f, end = 0.0f;
  bool startOk = false, endOk = false;
  x.S1M1Lab = x.S1M2Lab = x.S1V1Lab = x.S1V2Lab = NoValueText;
  if (!prev) {
    x.S1QLab = NoValueText;
    reportMissing(date - 1.0);
  } else {
    start = prev->Heat;
    CheckHeat(start, startOk, ParamHeat, StageTotals, date - 1.0);
    x.S1QLab = Guarded(startOk, start * kHeatFactor, 10, 2);
  }

  x.S2M1Lab = x.S2M2Lab = x.S2V1Lab = x.S2V2Lab = NoValueText;
  if (!cur) {
    x.S2QLab = x.DSM1Lab = x.DSM2Lab = x.DSV1Lab = x.DSV2Lab = NoValueText;
    reportMissing(date);
  } else {
    const DayRecord rec = *cur;
    end = rec.Heat;
    CheckHeat(end, endOk, ParamHeat, StageTotals, date);
    x.S2QLab = Guarded(endOk, end * kHeatFactor, 10, 2);

    float flow1 = rec.Pipe1, t1 = rec.T1;
    bool flowOk = false, tOk = false;
    CheckFlow(flow1, flowOk, ParamQ1, StageTotals, date);
    if (!flowOk) {
      x.DSM1Lab = x.DSV1Lab = ZeroText;
    } else {
      CheckTemperature(t1, tOk, ParamT1, StageTotals, date);
      const bool massOk = MassOfVolume(double(flow1) * Trab1Hours, kSupplyPressure, t1, PeriodM1);
      x.DSM1Lab = Guarded(massOk, PeriodM1, 10, 1);
      PeriodV1 = flow1 * Trab1Hours;
      x.DSV1Lab = FixedText(PeriodV1, 10, 1);
    }

    if (IsOneChannel()) {
      x.DSM2Lab = NoValueText;
    } else {
      float flow2 = rec.Pipe2, t2 = rec.T2;
      CheckFlow(flow2, flowOk, ParamQ2, StageTotals, date);
      CheckTemperature(t2, tOk, ParamT2, StageTotals, date);
      if (!flowOk) {
        x.DSM2Lab = x.DSV2Lab = ZeroText;
      } else {
        const bool massOk =
            MassOfVolume(double(flow2) * Trab2Hours, kReturnPressure, t2, PeriodM2);
        x.DSM2Lab = Guarded(massOk, PeriodM2, 10, 1);
        PeriodV2 = flow2 * Trab2Hours;
        x.DSV2Lab = FixedText(PeriodV2, 10, 1);
      }
    }
  }

  PeriodHeatGcal = 0.0f;
  if (!prev || !cur)
    x.DSQLab = NoValueText;
  else if (!startOk || !endOk)
    x.DSQLab = ZeroText;
  else if (end < start)
    x.DSQLab = NoValueText;
  else {
    PeriodHeatGcal = float((end - start) * kHeatFactor);
    x.DSQLab = FixedText(PeriodHeatGcal, 10, 2);
  }

  x.S1TnarLab = x.S2TnarLab = x.S1TerrLab = x.S2TerrLab = NoValueText;
  const float errHours = TmaxHours + TminHours + NoWorkHours;
  PeriodWorkHours = kDayHours - errHours;
  PeriodNoWorkHours = NoWorkHours;
  if (CaptionForm == 0) {
    x.DSTnarLab = FixedText(PeriodWorkHours * 60.0f, 10, 3) + QStringLiteral(" = ") +
                  FixedText(PeriodWorkHours, 10, 3) + QStringLiteral(" час.");
    x.DSTerrLab = FixedText(errHours * 60.0f, 10, 3) + QStringLiteral(" = ") +
                  FixedText(errHours, 10, 3) + QStringLiteral(" час.");
  } else {
    x.DSTnarLab = FixedText(PeriodWorkHours, 10, 3);
    x.DSTerrLab = FixedText(errHours, 10, 3);
  }
  SetDeviationText(DayRow.PlusDM, DayRow.MinusDM);
  SetDeviationTextAlt(DayRow.PlusDV, DayRow.MinusDV);
}
