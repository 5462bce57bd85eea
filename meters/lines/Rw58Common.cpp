#include "meters/lines/Rw58Common.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "meters/ParameterCodes.h"
#include "meters/StatementValues.h"
#include "platform/Format.h"


namespace rw58 {

namespace {
constexpr int kHighestListedCode = 28;
}  // namespace

CurrentValues DecodeCurrentBlock(const RawCurrentBlock& raw, CurrentLayout layout,
                                 platform::TDateTime& date, platform::TDateTime& time) {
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
    if (!(totals[code].Seconds > 0.0f)) continue;
    if (!text.isEmpty()) text += QLatin1Char(',');
    text += QString::number(code);
  }
  return text;
}

void TakeColumnTemperature(QX61base& meter, bool shown, float value, float& to, bool& ok,
                           int paramCode, platform::TDateTime when, ValueCheck check) {
  to = 0.0f;
  ok = false;
  if (!shown) return;
  to = value;
  (meter.*check)(to, ok, paramCode, StageFillTable, when);
}

void TakeHourMeans(HOURINFO& day, int filled) {
  if (filled == 0) {
    day.Clear();
    day.NoRecord = true;
    return;
  }
  day.NoRecord = false;
  const float n = float(filled);
  if (day.T1 > 0.0f) day.T1 /= n;
  if (day.T2 > 0.0f) day.T2 /= n;
  // What a class does not record stays 0 here.
  day.T3 /= n;
  day.Q1 /= n;
  day.Q2 /= n;
  day.P1 /= n;
  day.P2 /= n;
}

const statement::Integrator kDayVolume1{
    &QX61base::CheckVolumeMass, ParamV1, &QX61base::VolumeIncrement,
    &QX61base::ReportDayLiquidVolume1Reset, "Из суточной статистики за ",
    " получен отрицательный объем жидкости V1, накопленный за сутки: (", " м3)"};
const statement::Integrator kDayVolume2{
    &QX61base::CheckVolumeMass, ParamV2, &QX61base::VolumeIncrement,
    &QX61base::ReportDayLiquidVolume2Reset, "Из суточной статистики за ",
    " получено отрицательный объем жидкости V2, накопленный за сутки: (", " м3)"};

QString WorkHoursText(bool dayMode, double hours) {
  return dayMode ? statement::HoursAndMinutesText(0, hours) : platform::FixedText(hours, 10, 3);
}

void FormatSums(const SumTexts& texts, const HOURINFO& sums, int days, const SumColumns& columns) {
  using platform::FixedText;
  const bool any = days > 0;
  const float n = any ? float(days) : 1.0f;
  const auto put = [](QString* text, const QString& value) {
    if (text) *text = value;
  };
  const auto sum = [any](float value, int precision, int digits) {
    return any ? FixedText(value, precision, digits) : ZeroText;
  };
  const auto column = [&sum](bool dashed, float value, int precision, int digits) {
    return dashed ? NoValueText : sum(value, precision, digits);
  };
  put(texts.V1, sum(sums.V1, 10, 1));
  put(texts.M1, sum(sums.M1, 10, 1));
  put(texts.Q1, sum(sums.Q1 / n, 10, 1));
  put(texts.V2, column(columns.onePipe, sums.V2, 10, 1));
  put(texts.M2, column(columns.onePipe, sums.M2, 10, 1));
  put(texts.Q2, column(columns.onePipe, sums.Q2 / n, 10, 1));
  put(texts.T1, column(columns.dashT1, sums.T1 / n, 10, 1));
  put(texts.T2, column(columns.dashT2, sums.T2 / n, 10, 1));
  put(texts.T3, column(columns.dashT3, sums.T3 / n, 10, 1));
  put(texts.P1, column(columns.dashP, sums.P1 / n, 5, 1));
  put(texts.P2, column(columns.dashP, sums.P2 / n, 5, 1));
  put(texts.Time, sum(sums.ErrorSeconds, 10, 3));
}

void FormatPressureTexts(QString& p1, QString& p2, const HOURINFO& values, bool blank) {
  if (blank) {
    p1 = p2 = NoValueText;
  } else {
    p1 = platform::FixedText(values.P1, 5, 2);
    p2 = platform::FixedText(values.P2, 5, 2);
  }
}

void ClearHeatSummary(QX61base& meter) {
  ReportTexts& x = meter.ReportTextBlock;
  x.S1QLab = x.S2QLab = x.DSQLab = NoValueText;
  meter.PeriodHeatGcal = 0.0f;
}

void PostNegativeWorkTime(QX61base& meter) {
  meter.PostProcessingMessage(
      StageTotals, QStringLiteral("Из суточной статистики получено отрицательное время наработки. "),
      QStringLiteral("???"));
}

}  // namespace rw58
