// QX613Base: the day row of the daily statement from the daily 'M' records
// and the day's hourly statistics, the "Итого" row, the footer and the
// consumption texts.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "meters/lines/QX613Base.h"
#include "platform/Format.h"

#include <cmath>

using platform::FixedText;
using statement::kKgfPerMPa;
using statement::SplitBySign;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
const QString kNotComputedText = QStringLiteral("-");

// A day counter shortfall of k/256 h (k up to the days of the pass) is the
// meter's rounding, not lost time.
constexpr float kCounterStep = 0.00390625f;

// "----" or "0" say there is no number in a summary text.
bool HasNumber(const QString& text) { return text != NoValueText && text != ZeroText; }

}  // namespace

void QX613Base::ClearTotals() {
  QX61ModifM02::ClearTotals();
  corrected_counters_.clear();
  hour_order_ = day_order_ = KnownOrder{};
}

// ---- The day row ----

void QX613Base::BuildDayRow(TDateTime day) {
  const TDateTime date = std::floor(day);
  ReportTexts& x = ReportTextBlock;
  const DailyRowReplay replay(*this);
  in_day_row_ = true;
  struct EndOfRow {
    bool& flag;
    ~EndOfRow() { flag = false; }
  } endOfRow{in_day_row_};

  // 1-2: the day's hourly statistics, without their hour messages; the
  // period's error hours survive the call.
  const float keptTmax = TmaxHours, keptTmin = TminHours, keptNoWork = NoWorkHours, keptTdt = TdtHours,
              keptTerr = TerrHours;
  ReportInProgress = false;
  BuildHourStatistics(date);
  ReportInProgress = true;
  const float dayMainsOff = TerrHours;
  TmaxHours = keptTmax;
  TminHours = keptTmin;
  NoWorkHours = keptNoWork;
  TdtHours = keptTdt;
  TerrHours = keptTerr;
  const HOURINFO hourly = DayRow;
  const int hours = FilledHourCount;
  const bool allHours = hours >= 24;

  x.ErrorMarks.clear();
  DayTmaxHours = DayTminHours = DayNoWorkHours = DayTdtHours = 0.0f;

  // 4: the day's record and the one of the day before.
  const std::uint32_t count = DayCount.Value();
  const bool inOrder = StoreInOrder(DayMRecords, count, day_order_);
  int index = 0;
  const ModifM02ExtRecord* before = FindMRecord(DayMRecords, count, inOrder, index, date - 1.0);
  const int beforeIndex = index;
  const ModifM02ExtRecord* found = FindMRecord(DayMRecords, count, inOrder, index, date);
  DayRow.Clear();
  HOURINFO& r = DayRow;
  bool t1Ok = false, t2Ok = false, t3Ok = false;

  if (!found) {
    PostProcessingMessage(StageFillTable, MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                          MsgNoWorkOrErased);
  } else {
    const ModifM02ExtRecord rec = *found;
    const int recIndex = index;
    r.NoRecord = true;
    // 6: temperatures and pressures.
    if (!allHours) {
      r.T1 = rec.T1;
      CheckTemperature(r.T1, t1Ok, ParamT1, StageFillTable, date);
      r.T2 = rec.T2;
      CheckTemperature(r.T2, t2Ok, ParamT2, StageFillTable, date);
    } else {
      r.T1 = hourly.T1;
      r.T2 = hourly.AltT2;
      t1Ok = t2Ok = true;
    }
    r.T1Valid = t1Ok;
    r.T2Valid = t2Ok;
    r.DT = r.T1 - r.T2;
    r.T3 = rec.T3;
    CheckTemperature3(r.T3, t3Ok, ParamT3, StageFillTable, date);
    r.T3Valid = t3Ok;
    bool ok = false;
    TakePressures(r, rec, date);

    // 7: the record's error hours; a daily record's own hours are at +76.
    DayTmaxHours += rec.TmaxHours;
    DayTminHours += rec.TminHours;
    DayNoWorkHours += 24.0f - (rec.TminHours + rec.TmaxHours + rec.TdtHours);
    DayTdtHours += rec.TdtHours;
    r.ErrorSeconds = rec.WorkCounter;
    r.ErrorHours = 24.0f - r.ErrorSeconds;
    ++TotalsRowDays;
    ++FooterRowDays;
    // Columns only the hourly statistics have.
    r.M4 = hourly.M4;
    r.V4 = hourly.V4;

    // 8: the previous record, or after a gap the nearest earlier one.
    const ModifM02ExtRecord* prevFound = before;
    int prevIndex = beforeIndex;
    TDateTime prevDate = date - 1.0;
    if (before) {
      r.NoRecord = false;
    } else {
      if (hours > 0) {
        r.Heat = hourly.Heat;
        r.E2 = hourly.E2;
        r.Q1 = hourly.Q1;
        r.Q2 = hourly.Q2;
        r.M1 = hourly.M1;
        r.M2 = hourly.M2;
        r.V1 = hourly.V1;
        r.V2 = hourly.V2;
        r.M3 = hourly.M3;
        r.DM = hourly.M1 - hourly.M2;
        r.PlusDM = hourly.PlusDM;
        r.MinusDM = hourly.MinusDM;
        r.PlusDV = hourly.PlusDV;
        r.MinusDV = hourly.MinusDV;
        r.DT = hourly.DT;
        r.P1 = hourly.P1;
        r.P2 = hourly.P2;
        r.P3 = hourly.P3;
      }
      if (recIndex > 0) {
        prevIndex = recIndex - 1;
        prevFound = &DayMRecords[prevIndex];
        prevDate = prevFound->DateTime;
      }
    }

    if (prevFound) {
      const ModifM02ExtRecord prev = *prevFound;
      bool okA = false, okB = false, reset = false;
      // 9-10: heat and second heat.
      float a = rec.Heat, b = prev.Heat;
      CheckHeat(a, okA, ParamHeat, StageFillTable, date);
      CheckHeat(b, okB, ParamHeat, StageFillTable, prevDate);
      if (okA && okB) {
        r.Heat = HeatIncrementGcal(24, reset, a, b);
        if (reset) ReportDayHeatReset(date);
      } else {
        r.Heat = r.Q1 = r.Q2 = 0.0f;
      }
      a = rec.Extra;
      b = prev.Extra;
      CheckHeat(a, okA, ParamHeat2, StageFillTable, date);
      CheckHeat(b, okB, ParamHeat2, StageFillTable, prevDate);
      if (okA && okB) {
        r.E2 = HeatIncrementGcal(24, reset, a, b);
        if (reset) ReportDayHeat2Reset(date);
      } else {
        r.E2 = 0.0f;
      }

      // 11: pipe 1.
      if (!allHours) {
        a = SelectDayChannel1(rec);
        b = SelectDayChannel1(prev);
        CheckVolumeMass(a, okA, ParamM1, StageFillTable, date);
        CheckVolumeMass(b, okB, ParamM1, StageFillTable, prevDate);
        r.M1Valid = okA && okB;
        r.M1 = r.V1 = 0.0f;
        r.V1Valid = false;
        if (r.M1Valid) {
          r.M1 = VolumeIncrement(24, reset, a, b);
          if (reset) ReportDayMass1Reset(date);
          if (t1Ok) {
            r.V1 = float(r.M1 * 1000.0 * WaterSpecificVolume(statement::kSupplyPressure, r.T1));
            r.V1Valid = true;
          }
        }
      } else {
        r.M1 = hourly.M1;
        r.V1 = hourly.V1;
        r.M1Valid = r.V1Valid = true;
      }
      r.Q1Valid = t1Ok && r.M1Valid;
      r.Q1 = r.Q1Valid ? (r.T1 - float(GetColdWaterTemperature())) * r.M1 / 1000.0f : 0.0f;

      // 12: pipe 2.
      r.M2 = 0.0f;
      if (IsOneChannel()) {
        a = Channel2Off != 0 ? 0.0f : rec.Pipe2;
        b = Channel2Off != 0 ? 0.0f : prev.Pipe2;
        if (r.T2 == 0.0f && r.M1 > 0.0f && r.T1 > 0.0f) {
          const float t2 = r.T1 - 1000.0f / r.M1;
          r.T2 = t2 < 0.0f ? 0.0f : t2;
        }
      } else {
        a = SelectDayChannel2(rec);
        b = SelectDayChannel2(prev);
      }
      if (!allHours) {
        CheckVolumeMass(a, okA, ParamM2, StageFillTable, date);
        CheckVolumeMass(b, okB, ParamM2, StageFillTable, prevDate);
        r.M2Valid = okA && okB;
        r.V2 = 0.0f;
        r.V2Valid = false;
        if (r.M2Valid) {
          r.M2 = VolumeIncrement(24, reset, a, b);
          if (reset) ReportDayMass2Reset(date);
          if (t2Ok) {
            r.V2 = float(r.M2 * 1000.0 * WaterSpecificVolume(statement::kReturnPressure, r.T2));
            r.V2Valid = true;
          }
        }
      } else {
        r.M2 = hourly.M2;
        r.V2 = hourly.V2;
        r.M2Valid = r.V2Valid = true;
      }
      r.Q2Valid = t2Ok && r.M2Valid;
      r.Q2 = r.Q2Valid ? (r.T2 - float(GetColdWaterTemperature())) * r.M2 / 1000.0f : 0.0f;

      // 13: balances.
      r.DM = IsOneChannel() ? r.M1 : r.M1 - r.M2;
      if (!allHours) {
        SplitBySign(r.DM, r.PlusDM, r.MinusDM);
        r.PlusDV = r.MinusDV = 0.0f;
        if (r.V1Valid && r.V2Valid) SplitBySign(r.V1 - r.V2, r.PlusDV, r.MinusDV);
      } else {
        r.PlusDM = hourly.PlusDM;
        r.MinusDM = hourly.MinusDM;
        r.PlusDV = hourly.PlusDV;
        r.MinusDV = hourly.MinusDV;
      }

      // 14: third pipe and the return temperature the heat implies.
      r.M3 = Volume3Increment(24, reset, rec.M3, prev.M3);
      if (reset) ReportDayMass3Reset(date);
      r.AltT2 = r.T2;
      r.AltT2Valid = !allHours && r.Heat > 0.0f && r.M1 > 0.0f && IsClosedSystem();
      if (r.AltT2Valid) {
        r.AltT2 = r.T1 - 1000.0f * r.Heat / r.M1;
        if (t1Ok) r.DT = r.T1 - r.AltT2;
      }

      // 15: operating time from the counters (+32 on daily records); a
      // corrected reading of the day before counts as that day's.
      const auto corrected = corrected_counters_.find(prevIndex);
      const float prevCounter = corrected != corrected_counters_.end() ? corrected->second : prev.WorkHours;
      float worked = WorkTimeIncrement(1, reset, rec.WorkHours, prevCounter);
      if (!reset && rec.TmaxHours == 0.0f && rec.TminHours == 0.0f && rec.TdtHours == 0.0f) {
        const float shortfall = 24.0f - worked;
        for (int k = 1; k <= FooterRowDays; ++k) {
          if (float(k) * kCounterStep == shortfall) {
            worked = 24.0f;
            corrected_counters_[recIndex] = prevCounter + 24.0f;
            break;
          }
        }
      }
      if (worked > 24.0f) worked = 24.0f;
      if (worked < 0.0f) {
        PostProcessingMessage(StageTotals,
                              QStringLiteral("Из суточной статистики получено отрицательное время наработки за") +
                                  platform::FormatDateTime(kLongDateTime, date),
                              MsgNoWorkOrErased);
        worked = 0.0f;
      } else {
        CheckDailyWorkTime(worked, ok, ParamWorkTime, StageFillTable, date);
      }
      r.ErrorSeconds = worked;
      r.ErrorHours = 24.0f - worked;
    }
  }

  FormatDayRowTexts(t1Ok, t2Ok, t3Ok);
  AddDayToTotals(TotalsRow);
  AddDayToTotals(FooterRow);
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += DayNoWorkHours;
  TdtHours += DayTdtHours;
  TerrHours += dayMainsOff;
  BuildErrorMarks(r.ErrorSeconds);
}

// The P3 the row shows: a scheme-3 meter keeps it 24 times over.
float QX613Base::ShownP3(float p3) const { return GetHeatScheme() == 3 ? p3 / 24.0f : p3; }

void QX613Base::FormatDayRowTexts(bool t1Ok, bool t2Ok, bool t3Ok) {
  const HOURINFO& r = DayRow;
  ReportTexts& x = ReportTextBlock;
  const bool hidden = IsSecondPipeHidden();
  const bool noBalance = hidden || IsOneChannel();
  x.QLab = FixedText(r.Heat, 10, 3);
  x.Q1Lab = FixedText(r.Q1, 10, 3);
  x.Q2Lab = FixedText(r.Q2, 10, 3);
  x.E2Lab = FixedText(r.E2, 10, 3);
  x.M1Lab = FixedText(r.M1, 10, 2);
  x.M2Lab = hidden ? NoValueText : FixedText(r.M2, 10, 2);
  x.PlusDMLab = noBalance ? NoValueText : FixedText(r.PlusDM, 10, 2);
  x.MinusDMLab = noBalance ? NoValueText : FixedText(r.MinusDM, 10, 2);
  x.PlusDVLab = noBalance ? NoValueText : FixedText(r.PlusDV, 10, 2);
  x.MinusDVLab = noBalance ? NoValueText : FixedText(r.MinusDV, 10, 2);
  x.V1Lab = FixedText(r.V1, 10, 2);
  x.V2Lab = FixedText(r.V2, 10, 2);
  x.DMLab = FormatDeviationPair(2, r.PlusDM, r.MinusDM);
  x.DVLab = FormatDeviationPair(2, r.PlusDV, r.MinusDV);
  x.M3Lab = FixedText(r.M3, 10, 2);
  x.V1m3Lab = IsOpenSourceScheme() ? FixedText(r.M4, 10, 2) : NoValueText;
  x.GEbLab = IsOpenColdWaterSchemeV4() ? FixedText(r.V4, 10, 2) : NoValueText;
  x.T1Lab = t1Ok ? FixedText(r.T1, 10, 1) : ZeroText;
  if (r.AltT2Valid)
    x.T2Lab = FixedText(r.AltT2, 10, 1);
  else
    x.T2Lab = t2Ok ? FixedText(r.T2, 10, 1) : ZeroText;
  x.DTLab = t1Ok ? FixedText(r.DT, 10, 1) : ZeroText;
  x.T3Lab = t3Ok ? FixedText(r.T3, 10, 1) : ZeroText;
  const int digits = GetHeatScheme() == 3 ? 1 : 2;
  x.P1Lab = FixedText(r.P1, 5, digits);
  x.P2Lab = FixedText(r.P2, 5, digits);
  x.P3Lab = FixedText(ShownP3(r.P3), 5, digits);
  x.P1KgfLab = FixedText(r.P1 * kKgfPerMPa, 5, digits);
  x.P2KgfLab = FixedText(r.P2 * kKgfPerMPa, 5, digits);
  x.P3KgfLab = FixedText(ShownP3(r.P3) * kKgfPerMPa, 5, digits);
  x.TimeLab = FixedText(r.ErrorSeconds, 10, 2);
  x.TimeErrLab = FixedText(r.ErrorHours, 10, 2);
}

void QX613Base::AddDayToTotals(HOURINFO& sum) const {
  const HOURINFO& r = DayRow;
  sum.Heat += r.Heat;
  sum.Q1 += r.Q1;
  sum.Q2 += r.Q2;
  sum.E2 += r.E2;
  sum.M1 += r.M1;
  sum.M2 += r.M2;
  sum.V1 += r.V1;
  sum.V2 += r.V2;
  sum.DM += r.DM;
  sum.M3 += r.M3;
  sum.PlusDM += r.PlusDM;
  sum.MinusDM += r.MinusDM;
  sum.PlusDV += r.PlusDV;
  sum.MinusDV += r.MinusDV;
  sum.M4 += r.M4;
  sum.V4 += r.V4;
  sum.ErrorSeconds += r.ErrorSeconds;
  sum.ErrorHours += r.ErrorHours;
  sum.P1 += r.P1;
  sum.P2 += r.P2;
  sum.P3 += ShownP3(r.P3);
  sum.T3 += r.T3;
  sum.T1 += r.T1 * r.M1;
  sum.T2 += r.T2 * r.M1;
  sum.AltT2 += r.M1 * (r.AltT2Valid ? r.AltT2 : r.T2);
}

// ---- "Итого" row and footer ----

void QX613Base::FormatTotalsRowValues() {
  ReportTextBlock.DMLab = FormatDeviationPair(1, TotalsRow.PlusDM, TotalsRow.MinusDM);
  ReportTextBlock.DVLab = FormatDeviationPair(1, TotalsRow.PlusDV, TotalsRow.MinusDV);
}

void QX613Base::FormatFooterValues() {
  ReportTextBlock.ItDMLab = FormatDeviationPair(1, FooterRow.PlusDM, FooterRow.MinusDM);
  ReportTextBlock.ItDVLab = FormatDeviationPair(1, FooterRow.PlusDV, FooterRow.MinusDV);
}

void QX613Base::SetMeanPressureTexts(QString& p1, QString& p2, QString& p3, QString& p1Kgf, QString& p2Kgf,
                                     QString& p3Kgf, const HOURINFO& sum, int days) const {
  const int digits = GetHeatScheme() == 3 ? 1 : 2;
  p1 = FixedText(sum.P1 / days, 5, digits);
  p2 = FixedText(sum.P2 / days, 5, digits);
  p3 = FixedText(sum.P3 / days, 5, digits);
  p1Kgf = FixedText(sum.P1 * kKgfPerMPa / days, 5, digits);
  p2Kgf = FixedText(sum.P2 * kKgfPerMPa / days, 5, digits);
  p3Kgf = FixedText(sum.P3 * kKgfPerMPa / days, 5, digits);
}

void QX613Base::FormatSumTexts(const SumTexts& t, const HOURINFO& r) const {
  *t.Heat = FixedText(r.Heat, 10, 2);
  *t.Q1 = FixedText(r.Q1, 10, 2);
  *t.Q2 = FixedText(r.Q2, 10, 2);
  *t.E2 = FixedText(r.E2, 10, 2);
  *t.M1 = FixedText(r.M1, 10, 1);
  if (IsSecondPipeHidden()) {
    *t.M2 = *t.PlusDM = *t.MinusDM = *t.PlusDV = *t.MinusDV = NoValueText;
  } else {
    *t.M2 = FixedText(r.M2, 10, 1);
    const bool one = IsOneChannel();
    *t.PlusDM = one ? NoValueText : FixedText(r.PlusDM, 10, 1);
    *t.MinusDM = one ? NoValueText : FixedText(r.MinusDM, 10, 1);
    *t.PlusDV = one ? NoValueText : FixedText(r.PlusDV, 10, 1);
    *t.MinusDV = one ? NoValueText : FixedText(r.MinusDV, 10, 1);
  }
  *t.V1 = FixedText(r.V1, 10, 1);
  *t.V2 = FixedText(r.V2, 10, 1);
}

void QX613Base::BuildTotalsRow() {
  ReportTexts& x = ReportTextBlock;
  const HOURINFO& r = TotalsRow;
  const int days = TotalsRowDays;
  x.P1Lab = x.P2Lab = x.P3Lab = x.P1KgfLab = x.P2KgfLab = x.P3KgfLab = NoValueText;
  if (days == 0) {
    x.QLab = x.Q1Lab = x.Q2Lab = x.E2Lab = x.M1Lab = x.PlusDMLab = x.MinusDMLab = x.M2Lab = ZeroText;
    x.PlusDVLab = x.MinusDVLab = x.DVLab = ZeroText;
    x.V1Lab = x.V2Lab = x.DMLab = x.M3Lab = x.T1Lab = x.T2Lab = x.T3Lab = x.DTLab = ZeroText;
    x.TimeLab = x.TimeErrLab = x.P1Lab = x.P2Lab = x.P3Lab = ZeroText;
    x.P1KgfLab = x.P2KgfLab = x.P3KgfLab = ZeroText;
    return;
  }
  FormatSumTexts({&x.QLab, &x.Q1Lab, &x.Q2Lab, &x.E2Lab, &x.M1Lab, &x.M2Lab, &x.PlusDMLab, &x.MinusDMLab,
                  &x.PlusDVLab, &x.MinusDVLab, &x.V1Lab, &x.V2Lab},
                 r);
  FormatTotalsRowValues();
  x.M3Lab = FixedText(r.M3, 10, 1);
  if (IsOpenSourceScheme()) x.V1m3Lab = FixedText(r.M4, 10, 1);
  if (IsOpenColdWaterSchemeV4()) x.GEbLab = FixedText(r.V4, 10, 1);
  const float t1 = r.M1 != 0.0f ? r.T1 / r.M1 : 0.0f;
  const float t2 = r.M1 != 0.0f ? (IsClosedSystem() ? r.AltT2 : r.T2) / r.M1 : 0.0f;
  x.T1Lab = FixedText(t1, 10, 1);
  x.T2Lab = FixedText(t2, 10, 1);
  x.DTLab = FixedText(t1 - t2, 10, 1);
  x.T3Lab = FixedText(r.T3 / days, 10, 1);
  x.TimeLab = FixedText(r.ErrorSeconds, 10, 2);
  x.TimeErrLab = FixedText(r.ErrorHours, 10, 2);
  SetMeanPressureTexts(x.P1Lab, x.P2Lab, x.P3Lab, x.P1KgfLab, x.P2KgfLab, x.P3KgfLab, r, days);
}

void QX613Base::BuildDailyFooter() {
  ReportTexts& x = ReportTextBlock;
  HOURINFO& r = FooterRow;
  const int days = FooterRowDays;
  x.ItP1Lab = x.ItP2Lab = x.ItP3Lab = x.ItP1KgfLab = x.ItP2KgfLab = x.ItP3KgfLab = NoValueText;
  if (days == 0) {
    x.ItQLab = x.ItQ1Lab = x.ItQ2Lab = x.ItE2Lab = x.ItM1Lab = x.ItDMLab = x.ItPlusDMLab = x.ItMinusDMLab =
        ZeroText;
    x.ItV1Lab = x.ItV2Lab = x.ItT1Lab = x.ItT2Lab = x.ItT3Lab = x.ItDTLab = x.ItTimeLab = x.ItTimeErrLab =
        ZeroText;
    x.ItP1Lab = x.ItP2Lab = x.ItP3Lab = x.ItP1KgfLab = x.ItP2KgfLab = x.ItP3KgfLab = ZeroText;
    x.ItM2Lab = IsSecondPipeHidden() ? NoValueText : ZeroText;
    x.ItV1m3Lab = IsOpenSourceScheme() ? ZeroText : NoValueText;
    x.ItGEbLab = IsOpenColdWaterSchemeV4() ? ZeroText : NoValueText;
    return;
  }
  if (r.M1 > 0.0f) {
    r.T1 /= r.M1;
    r.T2 /= r.M1;
    r.AltT2 /= r.M1;
  } else {
    r.T1 = r.T2 = 0.0f;
  }
  FormatSumTexts({&x.ItQLab, &x.ItQ1Lab, &x.ItQ2Lab, &x.ItE2Lab, &x.ItM1Lab, &x.ItM2Lab, &x.ItPlusDMLab,
                  &x.ItMinusDMLab, &x.ItPlusDVLab, &x.ItMinusDVLab, &x.ItV1Lab, &x.ItV2Lab},
                 r);
  FormatFooterValues();
  x.ItM3Lab = FixedText(r.M3, 10, 1);
  x.ItV1m3Lab = IsOpenSourceScheme() ? FixedText(r.M4, 10, 1) : NoValueText;
  x.ItGEbLab = IsOpenColdWaterSchemeV4() ? FixedText(r.V4, 10, 1) : NoValueText;
  const bool closed = IsClosedSystem();
  x.ItT1Lab = FixedText(r.T1, 10, 1);
  x.ItT2Lab = FixedText(closed ? r.AltT2 : r.T2, 10, 1);
  x.ItT3Lab = FixedText(r.T3 / days, 10, 1);
  x.ItDTLab = FixedText(r.T1 - (closed ? r.AltT2 : r.T2), 10, 1);
  SetMeanPressureTexts(x.ItP1Lab, x.ItP2Lab, x.ItP3Lab, x.ItP1KgfLab, x.ItP2KgfLab, x.ItP3KgfLab, r, days);
  x.ItTimeLab = FixedText(r.ErrorSeconds, 10, 2);
  x.ItTimeErrLab = FixedText(r.ErrorHours, 10, 2);
}

// ---- Consumption texts ----

void QX613Base::BuildConsumptionTexts() {
  ReportTexts& x = ReportTextBlock;
  const HOURINFO& r = FooterRow;
  const float tReturn = RegionCode == 'M' ? r.AltT2 : r.T2;
  const float tCold = TholWater;
  const bool one = IsOneChannel();
  double sum = 0.0;
  int terms = 0;
  x.QpotrLab = QStringLiteral(" ");

  if (HasNumber(x.DSQLab)) {
    x.QtcLab = FixedText(PeriodHeatGcal, 10, 2);
    double shown = 0.0;
    if (platform::TryStrToFloat(x.DSQLab, shown)) sum = shown;
    terms = 1;
  } else {
    x.QtcLab = kNotComputedText;
  }

  float q = float(GetQmin() * TminHours * 0.001 * (r.T1 - tReturn));
  if (q > 0.0f) sum += q;
  x.QgminLab = FixedText(q, 10, 2);
  q = float(Qmax1 * TmaxHours * 0.001 * (r.T1 - tReturn));
  if (q > 0.0f) sum += q;
  x.QgmaxLab = FixedText(q, 10, 2);

  if (OtopSezon) {
    q = ContractLoads[0] / 7.0f;
    sum += q;
    x.QtvLab = FixedText(q, 10, 2);
  } else {
    x.QtvLab = QStringLiteral("0.000");
  }

  // Leakage.
  float leak = 0.0f;
  if (!one) {
    const int scheme = GetHeatScheme();
    if (scheme >= 4 && scheme <= 6)
      leak = DependentSystem == 0 ? r.PlusDM + r.M3 : r.PlusDM;
    else
      leak = IsClosedSystem() ? r.PlusDM : 0.0f;
  } else if (HasChannel3) {
    leak = x.DSM3Lab != NoValueText ? PeriodM3 : r.M3;
  }
  q = 0.0f;
  if (!OtopSezon) {
    if (!one && !IsOpenSystem())
      q = (tReturn - tCold) * leak / 1000.0f;
    else if (HasChannel3 && one)
      q = (r.AltT2 - tCold) * leak / 1000.0f;
  } else {
    if (IsClosedSystem() && !one)
      q = (r.AltT2 - tCold) * leak / 1000.0f;
    else if (one && HasChannel3)
      q = (tReturn - tCold) * leak / 1000.0f;
  }
  if (q < 0.0f) q = 0.0f;
  x.QutLab = FixedText(q, 10, 2);
  sum += q;

  // Heat of the time without operation.
  float stop = PeriodNoWorkHours;
  if (Modified != 0 || RegionCode == 'M') stop += TdtHours;
  if (NotWork15) {
    const std::array<float, 5>& c = ContractLoads;
    q = stop * (c[4] + (c[2] + c[3]) * (18.0f - AirT) / 44.0f);
    x.QerrLab = FixedText(q, 10, 2);
    sum += q;
    ++terms;
  } else if (x.DSQLab != NoValueText && x.DSTnarLab != NoValueText) {
    if (PeriodWorkHours == 0.0f) {
      x.QerrLab = kNotComputedText;
    } else {
      q = PeriodHeatGcal * stop / PeriodWorkHours;
      x.QerrLab = FixedText(q, 10, 2);
      sum += q;
      ++terms;
    }
  } else {
    x.QerrLab = kNotComputedText;
  }
  x.QpotrLab = terms == 2 ? FixedText(sum, 10, 2) : kNotComputedText;
}
