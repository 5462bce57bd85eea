#include "meters/lines/Rw58Common.h"

#include "common/MeterEncodings.h"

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

}  // namespace rw58
