/*
 * The liquid-meter classes call these helpers while decoding and while building statements. The
 * current block is unpacked at fixed byte offsets. Error totals become a list of codes, column
 * temperatures are taken and checked, and hour sums become day means. The day, hour and sum rows
 * are written into ReportTextBlock. Columns carries the blanking and firmware choices into every
 * formatter, so one statement passes the same flags to its row and sum calls. BuildSums reads
 * FooterRow or TotalsRow with their day counts, so those must be summed before it runs.
 */
#include "meters/lines/Rw58Common.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"


namespace rw58 {

namespace {
// totals is indexed by the code itself, so the array needs at least 29 entries. Index 0 is never
// read.
constexpr int kHighestListedCode = 28;
}  // namespace

CurrentValues DecodeCurrentBlock(const RawCurrentBlock& raw, CurrentLayout layout,
                                 platform::TDateTime& date, platform::TDateTime& time) {
  // Every reading is a meter float at a 4-byte step. The date and time groups follow the float at
  // 36.
  const std::uint8_t* b = raw.Bytes.data();
  date = BcdToDate(b + 44);
  time = BcdToTime(b + 40);
  CurrentValues c;  // DT, P, E and M3 stay 0
  c.Clock = date + time;
  c.Q1 = MeterFloatToSingle(b + 0);
  c.Q2 = MeterFloatToSingle(b + 4);
  c.T1 = MeterFloatToSingle(b + 8);
  c.T2 = MeterFloatToSingle(b + 12);
  c.V1 = MeterFloatToSingle(b + 32);
  c.V2 = MeterFloatToSingle(b + 36);
  c.WorkTime = MeterFloatToSingle(b + 48);  // hours on these meters
  // Offset 16 is read as p1 or as t3, never both.
  if (layout == CurrentLayout::Normal) {
    c.P1 = MeterFloatToSingle(b + 16);
    c.P2 = MeterFloatToSingle(b + 20);
  } else {
    c.T3 = MeterFloatToSingle(b + 16);
    c.P1 = MeterFloatToSingle(b + 56);
    c.P2 = MeterFloatToSingle(b + 60);
  }
  return c;
}

QString ErrorCodesText(const std::array<ErrorTotal, kErrorTotalCount>& totals) {
  QString text;
  for (int code = 1; code <= kHighestListedCode; ++code) {
    // The negated comparison also skips negative and NaN seconds. Example: time at codes 3 and 12
    // only gives "3,12".
    if (!(totals[code].Seconds > 0.0f)) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QString::number(code);
  }
  return text;
}

void TakeColumnTemperature(QX61base& meter, bool shown, float value, float& to, bool& ok,
                           int paramCode, platform::TDateTime when, ValueCheck check) {
  // The outputs are reset first, so a hidden column leaves 0 and not valid. The check runs through
  // the member pointer with StageFillTable; it is CheckTemperature unless a caller passes another,
  // such as a t3 check.
  to = 0.0f;
  ok = false;
  if (!shown) return;
  to = value;
  (meter.*check)(to, ok, paramCode, StageFillTable, when);
}

void TakeHourMeans(HOURINFO& day, int filled, const std::array<int, 3>& temperatureHours,
                   const std::array<int, 2>& flowHours) {
  // No hour with a record: the day is cleared and marked, with no division.
  if (filled == 0) {
    day.Clear();
    day.NoRecord = true;
    return;
  }
  day.NoRecord = false;
  const float n = float(filled);
  // A zero hour count leaves the sum as it is instead of dividing by zero. Example: t1 summed to
  // 1400 over 20 counted hours becomes 70.
  const auto mean = [](float& sum, int hours) {
    if (hours > 0) sum /= float(hours);
  };
  if (day.T1 > 0.0f) mean(day.T1, temperatureHours[0]);
  if (day.T2 > 0.0f) mean(day.T2, temperatureHours[1]);
  // What a class does not record stays 0 here; t3 may be below 0.
  mean(day.T3, temperatureHours[2]);
  mean(day.Q1, flowHours[0]);
  mean(day.Q2, flowHours[1]);
  // The pressures divide by all filled hours, not by per-quantity counts.
  day.P1 = statement::PressureMean(day, 0, n);
  day.P2 = statement::PressureMean(day, 1, n);
}

// The two integrators differ only in the parameter, the reset report and the message texts.
const statement::Integrator kDayVolume1{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportDayLiquidVolume1Reset, "Из суточной статистики за ",
    " получен отрицательный объем жидкости V1, накопленный за сутки: (", " м3)", true};
const statement::Integrator kDayVolume2{
    &QX61base::CheckVolumeMass, ParamV2, &QX61base::VolumeIncrement,
    &QX61base::ReportDayLiquidVolume2Reset, "Из суточной статистики за ",
    " получено отрицательный объем жидкости V2, накопленный за сутки: (", " м3)", true};

void BuildSums(QX61Normal& meter, bool footer, const Columns& columns) {
  using platform::FixedText;
  ReportTexts& x = meter.ReportTextBlock;
  HOURINFO& sums = footer ? meter.FooterRow : meter.TotalsRow;
  const int days = footer ? meter.FooterRowDays : meter.TotalsRowDays;
  const bool any = days > 0;
  // With no days the divisor falls back to 1 so the means stay finite. The sum lambda then prints
  // "0" anyway.
  const float n = any ? float(days) : 1.0f;
  // Selects the It* label for the footer and the plain label for the totals row. Example:
  // text(x.V1Lab, x.ItV1Lab) writes ItV1Lab in the footer.
  const auto text = [footer](QString& row, QString& it) -> QString& { return footer ? it : row; };
  const auto sum = [any](float value, int precision, int digits) {
    return any ? FixedText(value, precision, digits) : ZeroText;
  };
  // A blanked column shows "----" even when there are no days.
  const auto column = [&sum](bool dashed, float value, int precision, int digits) {
    return dashed ? NoValueText : sum(value, precision, digits);
  };
  text(x.V1Lab, x.ItV1Lab) = sum(sums.V1, 10, 1);
  text(x.V2Lab, x.ItV2Lab) = column(columns.onePipe, sums.V2, 10, 1);
  using statement::MeanOfRows;
  // Computed before the branch because the footer write-back below needs them on both firmwares.
  const float t1 = MeanOfRows(sums.T1, n, sums, 0);
  const float t2 = MeanOfRows(sums.T2, n, sums, 1);
  const float t3 = MeanOfRows(sums.T3, n, sums, 2);
  text(x.T1Lab, x.ItT1Lab) = column(columns.dashT1, t1, 10, 1);
  text(x.T2Lab, x.ItT2Lab) = column(columns.dashT2, t2, 10, 1);
  // The days without their record still show their hours: they add up.
  text(x.TimeLab, x.ItTimeLab) = FixedText(sums.OperatingHours, 10, 3);
  if (columns.modified) {
    text(x.M1Lab, x.ItM1Lab) = sum(sums.M1, 10, 1);
    text(x.M2Lab, x.ItM2Lab) = column(columns.onePipe, sums.M2, 10, 1);
    text(x.T3Lab, x.ItT3Lab) = column(columns.dashT3, t3, 10, 1);
    // The means of the days that have a pressure; "0" without any.
    const auto pressure = [&](float mean) {
      return columns.dashP ? NoValueText : any ? statement::PressureText(mean, 5, 1) : ZeroText;
    };
    text(x.P1Lab, x.ItP1Lab) = pressure(statement::PressureMean(sums, 0, n));
    text(x.P2Lab, x.ItP2Lab) = pressure(statement::PressureMean(sums, 1, n));
  } else {
    // The mean flows of the days whose flow passed its check; "0" without
    // any.
    const auto flow = [&](std::size_t pipe, float total) {
      // Days whose flow failed are left out of the divisor. Example: 30 days, 2 flagged NoFlow and
      // a Q1 sum of 300 give 300/28, shown as 10.7.
      const int counted = days - sums.NoFlow[pipe];
      return counted > 0 ? FixedText(total / float(counted), 10, 1) : ZeroText;
    };
    text(x.Q1Lab, x.ItQ1Lab) = flow(0, sums.Q1);
    text(x.Q2Lab, x.ItQ2Lab) = columns.onePipe ? NoValueText : flow(1, sums.Q2);
    // No masses in the day rows, and so none in their sums.
    text(x.M1Lab, x.ItM1Lab) = text(x.M2Lab, x.ItM2Lab) = NoValueText;
    text(x.PlusDMLab, x.ItPlusDMLab) = text(x.MinusDMLab, x.ItMinusDMLab) = NoValueText;
  }
  // The totals row keeps its raw sums, and an empty footer is left untouched.
  if (!footer || !any) return;
  // The footer's row keeps the means.
  sums.T1 = t1;
  sums.T2 = t2;
  sums.T3 = t3;
  sums.P1 = statement::PressureMean(sums, 0, n);
  sums.P2 = statement::PressureMean(sums, 1, n);
}

void TemperatureTexts(ReportTexts& x, const HOURINFO& values, const Columns& columns, bool t1Ok,
                      bool t2Ok, bool t3Ok) {
  const auto text = [](bool dashed, bool ok, float value) {
    return dashed ? NoValueText : statement::Guarded(ok, value, 10, 1);
  };
  x.T1Lab = text(columns.dashT1, t1Ok, values.T1);
  x.T2Lab = text(columns.dashT2, t2Ok, values.T2);
  // On the normal firmware T3Lab is not written here.
  if (columns.modified) x.T3Lab = text(columns.dashT3, t3Ok, values.T3);
}

void FormatPressureTexts(QString& p1, QString& p2, const HOURINFO& values, bool blank) {
  if (blank) {
    p1 = p2 = NoValueText;
  } else {
    p1 = statement::PressureText(values.P1, 5, 2);
    p2 = statement::PressureText(values.P2, 5, 2);
  }
}

void HourRowTexts(QX61base& meter, const HOURINFO& row, const Columns& columns) {
  ReportTexts& x = meter.ReportTextBlock;
  // The record flag is folded into every validity, so a row without a record prints "0" for each
  // value column not blanked.
  const bool record = !row.NoRecord;
  // "0" without the record, as for a value that failed its check; "----"
  // for the pipe a one-pipe meter lacks, with or without it.
  const auto pipes = [&](QString& text1, QString& text2, float v1, bool ok1, float v2, bool ok2) {
    text1 = statement::Guarded(record && ok1, v1, 10, 2);
    text2 = columns.onePipe ? NoValueText : statement::Guarded(record && ok2, v2, 10, 2);
  };
  if (columns.modified)
    pipes(x.V1Lab, x.V2Lab, row.V1, row.V1Valid, row.V2, row.V2Valid);
  else
    pipes(x.Q1Lab, x.Q2Lab, row.Q1, row.Q1Valid, row.Q2, row.Q2Valid);
  TemperatureTexts(x, row, columns, record && row.T1Valid, record && row.T2Valid,
                   record && row.T3Valid);
  // Without a record, blanked pressures still show "----", while shown ones become "0" rather than
  // the row's values.
  if (record || columns.dashP)
    FormatPressureTexts(x.P1Lab, x.P2Lab, row, columns.dashP);
  else
    x.P1Lab = x.P2Lab = ZeroText;
}

}  // namespace rw58
