// QX61Normal: the daily statement — the day rows, the "Итого" rows, the
// footer, the consumption texts and the operating-time summary of a period
// — and the signed deviation texts every statement shares.

#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/Qx61normal.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"

#include <cmath>

using platform::FixedText;
using statement::kDayHours;
using statement::Guarded;
using statement::kHeatFactor;

namespace {

const QString kLongDateTime = QStringLiteral("dd-mmmm-yyyy hh:mm:ss");
// The consumption texts of a value not computed, and of a meter without them.
const QString kNotComputedText = QStringLiteral("-");
const QString kBlankText = QStringLiteral(" ");

// A fixed text of `digits` decimals with its sign always written: "+" before
// a positive value, "-" before zero (a zero has no sign of its own).
QString Signed(double value, int precision, int digits) {
  if (value > 0.0) return QLatin1Char('+') + FixedText(value, precision, digits);
  const QString text = FixedText(value, precision, digits);
  return text.startsWith(QLatin1Char('-')) ? text : QLatin1Char('-') + text;
}

void AddDay(HOURINFO& sum, const HOURINFO& day, bool volumeForm) {
  sum.Heat += day.Heat;
  sum.M1 += day.M1;
  sum.V1 += day.V1;
  sum.M2 += day.M2;
  sum.V2 += day.V2;
  sum.DM += day.DM;
  sum.DV += day.DV;
  sum.PlusDM += day.PlusDM;
  sum.PlusDV += day.PlusDV;
  sum.MinusDM += day.MinusDM;
  sum.MinusDV += day.MinusDV;
  // Mass form: both temperatures weighted by the supply pipe's mass.
  sum.T1 += volumeForm ? day.T1 : day.T1 * day.M1;
  sum.T2 += volumeForm ? day.T2 : day.T2 * day.M1;
  sum.ErrorSeconds += day.ErrorSeconds;
  sum.ErrorHours += kDayHours - day.ErrorSeconds;
}

}  // namespace

// ---- Clearing ----

void QX61Normal::ClearTotals() {
  SpareRowCounter = TotalsRowDays = FooterRowDays = 0;
  TerrHours = TdtHours = NoWorkHours = TminHours = TmaxHours = 0.0f;
  DayRow.Clear();
  TotalsRow.Clear();
  FooterRow.Clear();
  hour_order_ = day_order_ = event_order_ = StoreOrder{};
}

void QX61Normal::ClearTotalsRow() {
  TotalsRow.Clear();
  TotalsRowDays = 0;
}

// ---- Deviation texts ----

QString QX61Normal::FormatDeviationPair(int digits, float plus, float minus) const {
  if (CaptionForm == 0) {
    if (IsOneChannel()) return QStringLiteral("----/----");
    QString text = QLatin1Char('+') + FixedText(plus, 7, digits) + QLatin1Char('/');
    if (minus >= 0.0f) text += QLatin1Char('-');
    return text + FixedText(minus, 7, digits);
  }
  if (IsOneChannel()) return NoValueText;
  if (plus > 0.0f) return QLatin1Char('+') + FixedText(plus, 7, digits);
  return FixedText(minus, 7, digits);
}

QString QX61Normal::FormatSignedDeviation(float value) const {
  return IsOneChannel() ? NoValueText : Signed(value, 7, 2);
}

QString QX61Normal::FormatSignedDifference(int digits, float a, float b) const {
  return IsOneChannel() ? NoValueText : Signed(a - b, 7, digits);
}

void QX61Normal::SetDeviationText(float plus, float minus) {
  ReportTextBlock.M1minM2Lab = FormatDeviationPair(1, plus, minus);
}

void QX61Normal::SetDeviationTextAlt(float plus, float minus) {
  ReportTextBlock.V1minV2Lab = FormatDeviationPair(1, plus, minus);
}

QString QX61Normal::GetDeviationText() const {
  return ReportVolumeColumns ? ReportTextBlock.V1minV2Lab : ReportTextBlock.M1minM2Lab;
}

// ---- The day row ----

void QX61Normal::ReportNegativeDayHeat(TDateTime day, float current, float previous) {
  PostProcessingMessage(
      StageFillTable,
      QStringLiteral("Количество теплоты, накопленное на ") + platform::DateToStr(day) +
          QStringLiteral(" (") + FixedText(current * kHeatFactor, 10, 3) + QStringLiteral(" Гкал)") +
          QStringLiteral(" меньше, чем накопленное за предыдущие сутки (") +
          FixedText(previous * kHeatFactor, 10, 3) + QStringLiteral(" Гкал)") +
          QLatin1Char('\n') +
          QStringLiteral("В ведомости  для данных суток будет занесено нулевое значение "
                         "количества теплоты."),
      QString());
}

QX61Normal::DayHeat QX61Normal::TakeDayHeat(TDateTime day, float current, float previous) {
  bool reset = false;
  DayRow.Heat = 0.0f;
  if (HeatIncrement(24, reset, current, previous) < 0.0f) {
    ReportNegativeDayHeat(day, current, previous);
    return DayHeat::Negative;
  }
  bool curOk = false, prevOk = false;
  CheckHeat(current, curOk, ParamHeat, StageFillTable, day);
  CheckHeat(previous, prevOk, ParamHeat, StageFillTable, day - 1.0);
  if (!curOk || !prevOk) return DayHeat::Invalid;
  DayRow.Heat = float(HeatIncrement(24, reset, current, previous) * kHeatFactor);
  if (reset) ReportDayHeatReset(day);
  return DayHeat::Valid;
}

void QX61Normal::BuildDayRow(TDateTime day) {
  using namespace statement;
  const TDateTime date = std::floor(day);
  const bool volumeForm = ReportVolumeColumns;
  const bool onePipe = Model == 1;

  // The hourly statistics overwrite the period's running hour totals with
  // the day's own and would post the hourly reset messages: neither here.
  const float savedTmax = TmaxHours, savedTmin = TminHours, savedNoWork = NoWorkHours,
              savedTdt = TdtHours;
  // The days of a pass come one after another: what one day's searches
  // learnt of the stores' order serves the next.
  in_daily_row_ = true;
  const OrderedSearches ordered(*this);
  ReportInProgress = false;
  BuildHourStatistics(date);
  ReportInProgress = true;
  TmaxHours = savedTmax;
  TminHours = savedTmin;
  NoWorkHours = savedNoWork;
  TdtHours = savedTdt;
  const float hourlyT1 = DayRow.T1, hourlyT2 = DayRow.T2;
  const bool completeHours = FilledHourCount >= 24;

  int countedHours = 0;
  float okHours = 0.0f, h2 = 0.0f, h1 = 0.0f;
  AccumulateDayErrorHours(countedHours, okHours, h2, h1, date);

  ReportTexts& x = ReportTextBlock;
  x.QLab = x.M1Lab = x.DMLab = x.V1Lab = x.DVLab = ZeroText;
  x.M2Lab = x.V2Lab = x.PlusDMLab = x.PlusDVLab = x.MinusDMLab = x.MinusDVLab =
      onePipe ? NoValueText : ZeroText;
  x.M3Lab = NoValueText;
  x.T1Lab = x.T2Lab = x.DTLab = x.T3Lab = x.TimeLab = x.TimeErrLab = ZeroText;
  x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;

  int index = 0;
  const DayRecord* previous = FindDailyRecord(index, date - 1.0);
  const DayRecord* current = FindDailyRecord(index, date);
  DayRow.Clear();
  DayRow.ErrorSeconds = kDayHours - DayNoWorkHours - DayTmaxHours - DayTminHours;

  bool t1Ok = false, t2Ok = false, pipe1Ok = false, pipe2Ok = false;
  if (!current) {
    PostProcessingMessage(StageFillTable,
                          MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                          MsgNoWorkOrErased);
  } else {
    DayRecord rec = *current;  // the checks change the copy, never the archive
    if (completeHours) {
      t1Ok = t2Ok = true;
      DayRow.T1 = hourlyT1;
      DayRow.T2 = hourlyT2;
    } else {
      CheckTemperature(rec.T1, t1Ok, ParamT1, StageFillTable, date);
      CheckTemperature(rec.T2, t2Ok, ParamT2, StageFillTable, date);
      DayRow.T1 = rec.T1;
      DayRow.T2 = rec.T2;
    }
    // The masses take the record's own temperatures, unchecked when the
    // row shows the hourly means: one outside the water range gives no mass.
    CheckFlow(rec.Pipe1, pipe1Ok, ParamQ1, StageFillTable, date);
    if (!volumeForm)
      pipe1Ok = MassOfVolume(double(rec.Pipe1) * h1, kSupplyPressure, rec.T1, DayRow.M1) && pipe1Ok;
    else
      DayRow.V1 = rec.Pipe1 * h1;
    if (onePipe) {
      DayRow.M2 = 0.0f;
      DayRow.DM = DayRow.M1;
    } else {
      CheckFlow(rec.Pipe2, pipe2Ok, ParamQ2, StageFillTable, date);
      if (!volumeForm) {
        pipe2Ok =
            MassOfVolume(double(rec.Pipe2) * h2, kReturnPressure, rec.T2, DayRow.M2) && pipe2Ok;
        DayRow.DM = DayRow.M1 - DayRow.M2;
      } else {
        DayRow.V2 = rec.Pipe2 * h2;
        DayRow.DV = DayRow.V1 - DayRow.V2;
      }
    }
  }

  DayRow.NoRecord = !(previous && current);
  if (previous && current) {
    switch (TakeDayHeat(date, current->Heat, previous->Heat)) {
      case DayHeat::Negative: x.QLab = FixedText(0.0, 10, 3); break;
      case DayHeat::Valid: x.QLab = FixedText(DayRow.Heat, 10, 3); break;
      case DayHeat::Invalid: break;
    }
  }

  if (current) {
    ++TotalsRowDays;
    ++FooterRowDays;
    if (!volumeForm)
      x.M1Lab = Guarded(pipe1Ok, DayRow.M1, 10, 2);
    else
      x.V1Lab = Guarded(pipe1Ok, DayRow.V1, 10, 2);
    if (onePipe)
      x.M2Lab = NoValueText;
    else if (!volumeForm)
      x.M2Lab = Guarded(pipe2Ok, DayRow.M2, 10, 2);
    else
      x.V2Lab = Guarded(pipe2Ok, DayRow.V2, 10, 2);
    x.DMLab = FormatSignedDeviation(DayRow.DM);
    x.DVLab = FormatSignedDeviation(DayRow.DV);
    DayRow.PlusDM = DayRow.DM > 0.0f ? DayRow.DM : 0.0f;
    DayRow.MinusDM = DayRow.DM > 0.0f ? 0.0f : DayRow.DM;
    DayRow.PlusDV = DayRow.DV > 0.0f ? DayRow.DV : 0.0f;
    DayRow.MinusDV = DayRow.DV > 0.0f ? 0.0f : DayRow.DV;
    if (!onePipe) {
      x.PlusDMLab = FixedText(DayRow.PlusDM, 10, 2);
      x.MinusDMLab = FixedText(DayRow.MinusDM, 10, 2);
      x.PlusDVLab = FixedText(DayRow.PlusDV, 10, 2);
      x.MinusDVLab = FixedText(DayRow.MinusDV, 10, 2);
    }
    x.T1Lab = Guarded(t1Ok, DayRow.T1, 10, 1);
    x.T2Lab = Guarded(t2Ok, DayRow.T2, 10, 1);
    if (t1Ok && t2Ok) {
      DayRow.DT = DayRow.T1 - DayRow.T2;
      x.DTLab = FixedText(DayRow.DT, 10, 1);
    }
  }
  x.TimeLab = FixedText(DayRow.ErrorSeconds, 10, 3);
  x.TimeErrLab = FixedText(kDayHours - DayRow.ErrorSeconds, 10, 3);

  AddDay(TotalsRow, DayRow, volumeForm);
  AddDay(FooterRow, DayRow, volumeForm);
  TmaxHours += DayTmaxHours;
  TminHours += DayTminHours;
  NoWorkHours += DayNoWorkHours;
  TdtHours += DayTdtHours;
  BuildErrorMarks(DayRow.ErrorSeconds);
  in_daily_row_ = false;
}

// ---- "Итого" row and footer ----

void QX61Normal::FormatTotalsRowValues() {
  ReportTextBlock.DMLab = FormatSignedDeviation(TotalsRow.DM);
  ReportTextBlock.DVLab = FormatSignedDeviation(TotalsRow.DV);
}

void QX61Normal::BuildTotalsRow() {
  ReportTexts& x = ReportTextBlock;
  const HOURINFO& r = TotalsRow;
  const bool onePipe = Model == 1;
  x.P1Lab = x.P2Lab = x.P1KgfLab = x.P2KgfLab = NoValueText;
  if (TotalsRowDays == 0) {
    x.QLab = x.M1Lab = x.DMLab = x.V1Lab = x.DVLab = ZeroText;
    x.M3Lab = Model == 3 && HasChannel3 ? ZeroText : NoValueText;
    x.M2Lab = x.V2Lab = onePipe ? NoValueText : ZeroText;
    x.T1Lab = x.T2Lab = x.DTLab = x.PlusDMLab = x.MinusDMLab = x.PlusDVLab = x.MinusDVLab =
        x.T3Lab = x.TimeLab = x.TimeErrLab = ZeroText;
    return;
  }
  x.QLab = FixedText(r.Heat, 10, 2);
  x.M1Lab = FixedText(r.M1, 10, 1);
  x.V1Lab = FixedText(r.V1, 10, 1);
  if (onePipe) {
    x.M2Lab = x.DMLab = x.PlusDMLab = x.MinusDMLab = x.V2Lab = x.DVLab = NoValueText;
  } else {
    x.M2Lab = FixedText(r.M2, 10, 1);
    x.PlusDMLab = FixedText(r.PlusDM, 10, 1);
    x.MinusDMLab = FixedText(r.MinusDM, 10, 1);
    x.V2Lab = FixedText(r.V2, 10, 1);
    x.PlusDVLab = FixedText(r.PlusDV, 10, 1);
    x.MinusDVLab = FixedText(r.MinusDV, 10, 1);
    FormatTotalsRowValues();
  }
  x.M3Lab = (Model == 3 || Model == 1) && HasChannel3 ? FixedText(r.M3, 10, 1) : NoValueText;

  float t1 = 0.0f, t2 = 0.0f;
  if (!ReportVolumeColumns) {
    if (r.M1 != 0.0f) {
      t1 = r.T1 / r.M1;
      t2 = (IsMoscowNotMte() ? r.AltT2 : r.T2) / r.M1;
    }
  } else {
    t1 = r.T1 / float(TotalsRowDays);
    t2 = r.T2 / float(TotalsRowDays);
  }
  x.T1Lab = FixedText(t1, 10, 1);
  x.T2Lab = FixedText(t2, 10, 1);
  x.DTLab = FixedText(t1 - t2, 10, 1);
  x.TimeLab = FixedText(r.ErrorSeconds, 10, 3);
  x.TimeErrLab = FixedText(r.ErrorHours, 10, 3);
  if (HasPressureReadings()) {
    const double days = TotalsRowDays;
    statement::SetPressureTexts(x.P1Lab, x.P2Lab, x.P1KgfLab, x.P2KgfLab, r.P1 / days,
                                r.P2 / days);
  }
}

void QX61Normal::FormatFooterValues() {
  ReportTextBlock.ItDMLab = FormatSignedDifference(1, FooterRow.M1, FooterRow.M2);
  ReportTextBlock.ItDVLab = FormatSignedDifference(1, FooterRow.V1, FooterRow.V2);
}

void QX61Normal::BuildDailyFooter() {
  ReportTexts& x = ReportTextBlock;
  HOURINFO& r = FooterRow;
  const bool onePipe = Model == 1;
  x.ItP1Lab = x.ItP2Lab = x.ItP1KgfLab = x.ItP2KgfLab = NoValueText;
  if (FooterRowDays == 0) {
    x.ItQLab = x.ItE2Lab = x.ItM1Lab = x.ItDMLab = x.ItV1Lab = x.ItDVLab = ZeroText;
    x.ItM2Lab = x.ItV2Lab = x.ItPlusDMLab = x.ItMinusDMLab = x.ItPlusDVLab = x.ItMinusDVLab =
        onePipe ? NoValueText : ZeroText;
    x.ItT1Lab = x.ItT2Lab = x.ItDTLab = x.ItTimeLab = x.ItTimeErrLab = ZeroText;
    return;
  }
  // The sums become means in place: once per statement.
  if (!ReportVolumeColumns) {
    if (r.M1 > 0.0f) {
      r.T1 /= r.M1;
      r.T2 /= r.M1;
      r.AltT2 /= r.M1;
    } else {
      r.T1 = r.T2 = 0.0f;
    }
  } else {
    r.T1 /= float(FooterRowDays);
    r.T2 /= float(FooterRowDays);
  }
  x.ItQLab = FixedText(r.Heat, 10, 2);
  x.ItE2Lab = HasMakeupChannel3() ? FixedText(r.E2, 10, 2) : NoValueText;
  x.ItM1Lab = FixedText(r.M1, 10, 1);
  x.ItV1Lab = FixedText(r.V1, 10, 1);
  if (onePipe) {
    x.ItM2Lab = x.ItDMLab = x.ItPlusDMLab = x.ItMinusDMLab = x.ItPlusDVLab = x.ItMinusDVLab =
        x.ItV2Lab = x.ItDVLab = NoValueText;
  } else {
    x.ItM2Lab = FixedText(r.M2, 10, 1);
    x.ItV2Lab = FixedText(r.V2, 10, 1);
    FormatFooterValues();
    if (!ReportVolumeColumns) {
      x.ItPlusDMLab = FixedText(r.PlusDM, 10, 1);
      x.ItMinusDMLab = FixedText(r.MinusDM, 10, 1);
    } else {
      x.ItPlusDVLab = FixedText(r.PlusDV, 10, 1);
      x.ItMinusDVLab = FixedText(r.MinusDV, 10, 1);
    }
  }
  x.ItM3Lab = (Model == 3 || Model == 1) && HasChannel3 ? FixedText(r.M3, 10, 1) : NoValueText;
  const float t2 = IsMoscowNotMte() ? r.AltT2 : r.T2;
  x.ItT1Lab = FixedText(r.T1, 10, 1);
  x.ItT2Lab = FixedText(t2, 10, 1);
  x.ItDTLab = FixedText(r.T1 - t2, 10, 1);
  x.ItTimeLab = FixedText(r.ErrorSeconds, 10, 3);
  x.ItTimeErrLab = FixedText(r.ErrorHours, 10, 3);
  if (HasPressureReadings()) {
    const double days = FooterRowDays;
    statement::SetPressureTexts(x.ItP1Lab, x.ItP2Lab, x.ItP1KgfLab, x.ItP2KgfLab, r.P1 / days,
                                r.P2 / days);
  }
}

// ---- Consumption ----

void QX61Normal::BuildConsumptionTexts() {
  ReportTexts& x = ReportTextBlock;
  if (!IsMoscowNotMte()) {
    x.QtcLab = FixedText(PeriodHeatGcal, 10, 3);
    x.QpotrLab = x.QgminLab = x.QgmaxLab = x.QtvLab = x.QutLab = x.QerrLab = kBlankText;
    return;
  }
  const HOURINFO& f = FooterRow;
  // Contract loads; Gut, the normative leakage, takes no part here.
  const float qtv = ContractLoads[0], qotop = ContractLoads[2], qvent = ContractLoads[3],
              qgvs = ContractLoads[4];
  const float t2 = f.AltT2;  // the return temperature these meters show
  float sum = 0.0f;
  int known = 0;
  x.QpotrLab = kBlankText;

  // Metered heat, read back from the summary's text as it was printed.
  double metered = 0.0;
  if (x.DSQLab != NoValueText && x.DSQLab != ZeroText &&
      platform::TryStrToFloat(x.DSQLab, metered)) {
    x.QtcLab = FixedText(PeriodHeatGcal, 10, 2);
    sum += float(metered);
    ++known;
  } else {
    x.QtcLab = kNotComputedText;
  }

  const float underQmin = (f.T1 - t2) * GetQmin() * TminHours * 0.001f;
  if (underQmin > 0.0f) sum += underQmin;
  x.QgminLab = FixedText(underQmin, 10, 2);
  const float overQmax = (f.T1 - t2) * Qmax1 * TmaxHours * 0.001f;
  if (overQmax > 0.0f) sum += overQmax;
  x.QgmaxLab = FixedText(overQmax, 10, 2);

  if (OtopSezon) {
    const float losses = qtv / 7.0f;  // the yearly value's share, "*1/7"
    sum += losses;
    x.QtvLab = FixedText(losses, 10, 2);
  } else {
    x.QtvLab = QStringLiteral("0.000");
  }

  float leakage = 0.0f;  // t
  if (Model == 1) {
    if (HasChannel3) leakage = x.DSM3Lab != NoValueText ? PeriodM3 : f.M3;
  } else {
    leakage = f.PlusDM;
    if (HasChannel3 && DependentSystem == 0) leakage += f.M3;
  }
  const float leakageHeatFormula = (t2 - TholWater) * leakage / 1000.0f;
  float leakageHeat = 0.0f;
  if (!OtopSezon) {
    if (Model == 1)
      leakageHeat = HasChannel3 ? leakageHeatFormula : 0.0f;
    else if (Model != 2)
      leakageHeat = leakageHeatFormula;
  } else if (Model == 3 || (Model == 1 && HasChannel3)) {
    leakageHeat = leakageHeatFormula;
  }
  if (leakageHeat < 0.0f) leakageHeat = 0.0f;
  x.QutLab = FixedText(leakageHeat, 10, 2);
  sum += leakageHeat;

  // Heat for the non-operating time; 44 = 18 − (−26), the design outdoor
  // temperature.
  const float idleHours = PeriodNoWorkHours + TdtHours;
  if (NotWork15) {
    const float idleHeat = idleHours * (qgvs + (qotop + qvent) * (18.0f - AirT) / 44.0f);
    x.QerrLab = FixedText(idleHeat, 10, 2);
    sum += idleHeat;
    ++known;
  } else if (x.DSQLab != NoValueText && x.DSTnarLab != NoValueText) {
    if (PeriodWorkHours == 0.0f) {
      x.QerrLab = kNotComputedText;
    } else {
      const float idleHeat = PeriodHeatGcal * idleHours / PeriodWorkHours;
      sum += idleHeat;
      ++known;
      x.QerrLab = FixedText(idleHeat, 10, 2);
    }
  } else {
    x.QerrLab = kNotComputedText;
  }
  x.QpotrLab = known == 2 ? FixedText(sum, 10, 2) : kNotComputedText;
}

// ---- Operating-time summary of a period ----

void QX61Normal::ReadPeriodEndHeat(const DayRecord* record, TDateTime date, float& value,
                                   bool& ok, QString& text, int decimals) {
  ok = false;
  if (!record) {
    text = NoValueText;
    PostProcessingMessage(StageTotals, MsgNoDailyData + platform::FormatDateTime(kLongDateTime, date),
                          MsgNoWorkOrErased);
    return;
  }
  value = record->Heat;
  CheckHeat(value, ok, ParamHeat, StageTotals, date);
  text = Guarded(ok, value * kHeatFactor, 10, decimals);
}

void QX61Normal::BuildWorkTimeSummary(bool dayMode, TDateTime from, TDateTime to) {
  ReportTexts& x = ReportTextBlock;
  int index = 0;
  const TDateTime before = from - 1.0;
  const DayRecord* startRecord = FindDailyRecord(index, before);
  const DayRecord* endRecord = FindDailyRecord(index, to);
  const int hours = int((std::ceil(to - from) + 1.0) * 24.0);

  // One end of the period: the heat reading as text, "----" without a record.
  float start = 0.0f, end = 0.0f;
  bool startOk = false, endOk = false;
  ReadPeriodEndHeat(startRecord, before, start, startOk, x.S1QLab);
  x.S1M1Lab = x.S1M2Lab = x.S1V1Lab = x.S1V2Lab = NoValueText;
  ReadPeriodEndHeat(endRecord, to, end, endOk, x.S2QLab);
  x.S2M1Lab = x.S2M2Lab = x.S2V1Lab = x.S2V2Lab = NoValueText;

  if (!ReportVolumeColumns) {
    x.DSM1Lab = FixedText(FooterRow.M1, 10, 1);
    PeriodM1 = FooterRow.M1;
    x.DSM2Lab = Model == 1 ? NoValueText : FixedText(FooterRow.M2, 10, 1);
    PeriodM2 = FooterRow.M2;
  } else {
    x.DSV1Lab = FixedText(FooterRow.V1, 10, 1);
    PeriodV1 = FooterRow.V1;
    x.DSV2Lab = Model == 1 ? NoValueText : FixedText(FooterRow.V2, 10, 1);
    PeriodV2 = FooterRow.V2;
  }

  PeriodHeatGcal = 0.0f;
  if (!startRecord || !endRecord) {
    x.DSQLab = NoValueText;
  } else if (!startOk || !endOk) {
    x.DSQLab = ZeroText;
  } else {
    bool reset = false;
    PeriodHeatGcal = float(HeatIncrement(hours, reset, end, start) * kHeatFactor);
    if (PeriodHeatGcal < 0.0f)
      x.DSQLab = NoValueText;
    else if (!reset)
      x.DSQLab = FixedText(PeriodHeatGcal, 10, 2);
    else  // a reset in between: the sum of the days' heats instead
      x.DSQLab = dayMode ? FixedText(DayRow.Heat, 10, 2) : x.ItQLab;
  }

  x.S1TnarLab = x.S1TerrLab = x.S2TnarLab = x.S2TerrLab = NoValueText;
  // Time with dT below dTmin counts as operating time.
  PeriodWorkHours = float(hours) - TmaxHours - TminHours - NoWorkHours;
  PeriodNoWorkHours = NoWorkHours;
  x.TrabLab = FixedText(PeriodWorkHours, 10, 3);
  x.TminLab = FixedText(TminHours, 10, 3);
  x.TmaxLab = FixedText(TmaxHours, 10, 3);
  x.T4Lab = FixedText(NoWorkHours, 10, 3);
  x.T5Lab = FixedText(TdtHours, 10, 1);
  x.DSTnarLab = FixedText(PeriodWorkHours, 10, 3);
  x.DSTerrLab = FixedText(TmaxHours + TminHours + NoWorkHours, 10, 3);
  SetDeviationText(FooterRow.PlusDM, FooterRow.MinusDM);
  SetDeviationTextAlt(FooterRow.PlusDV, FooterRow.MinusDV);
  CheckIntegratorReadings(Current.Clock, Current.E, Current.V1, Current.V2,
                          Current.WorkTime / 3600.0f);
}
