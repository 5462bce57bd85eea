// RW58Normal: decoders and texts of the normal-firmware liquid meter.

#include "meters/lines/Rw58normal.h"

#include "common/MeterEncodings.h"
#include "meters/lines/Rw58Common.h"
#include "platform/Format.h"

void RW58Normal::DecodeCurrent() {
  TDateTime date = 0.0;
  TDateTime time = 0.0;
  Current = rw58::DecodeCurrentBlock(RawCurrent, rw58::CurrentLayout::Normal, date, time);
  CheckDateTime(date, time);
}

QString RW58Normal::GetOperatingHoursText() const {
  return platform::FixedText(Current.WorkTime, 10, 5);
}

void RW58Normal::GetErrorCategoriesText(QString& text, float& seconds) {
  text = rw58::ErrorCodesText(ErrorTotals);
  seconds = ErrorTotals[0].Seconds;
}

QString RW58Normal::GetMCaption() const { return QStringLiteral("Расход жидкости,\r\nQ, м3/ч"); }
QString RW58Normal::GetM1Caption() const { return QStringLiteral("1-й трубопр.\r\nQ1"); }
QString RW58Normal::GetM2Caption() const { return QStringLiteral("2-й трубопр.\r\nQ2"); }

QString RW58Normal::GetM1ItogiText() const {
  return QStringLiteral("  Объем жидкости в 1-м трубопроводе, м3");
}

QString RW58Normal::GetM2ItogiText() const {
  return QStringLiteral("  Объем жидкости во 2-м трубопроводе, м3");
}

// Hourly device record: date, time, Q1, Q2, t1, t2, p1, p2. The pressures
// go where a heat meter keeps the hour's heat (p1) and t3 (p2).
void RW58Normal::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                 TDateTime periodEnd, TDateTime periodStart,
                                 bool filterByPeriod) {
  DecodeBlockRecords(
      block, kDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, true,
      [this](const std::uint8_t* r) {
        return HourRecordStamp(r, BcdToTime(r + kHourDeviceTimeOffset));
      },
      [this](const std::uint8_t* r, TDateTime stamp) {
        HourRecord h;
        h.DateTime = stamp;
        h.Pipe1 = MeterFloatToSingle(r + 8);
        h.Pipe2 = MeterFloatToSingle(r + 12);
        h.T1 = MeterFloatToSingle(r + 16);
        h.T2 = MeterFloatToSingle(r + 20);
        h.Heat = MeterFloatToSingle(r + 24);
        h.T3 = MeterFloatToSingle(r + 28);
        return StoreHourRecord(h);
      });
}

// Daily device record: date, operating-time integrator, Q1, Q2, t1, t2, V1,
// V2. V1 goes where a heat meter keeps the power, V2 where it keeps t3.
void RW58Normal::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                  TDateTime periodEnd, TDateTime periodStart,
                                  bool filterByPeriod) {
  DecodeBlockRecords(
      block, kDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, true,
      [this](const std::uint8_t* r) {
        return DayRecordStamp(r, QStringLiteral("Из прибора считана дата неверного формата."));
      },
      [this](const std::uint8_t* r, TDateTime date) {
        DayRecord d;
        d.DateTime = date;
        d.Heat = MeterFloatToSingle(r + 4);
        d.Pipe1 = MeterFloatToSingle(r + 8);
        d.Pipe2 = MeterFloatToSingle(r + 12);
        d.T1 = MeterFloatToSingle(r + 16);
        d.T2 = MeterFloatToSingle(r + 20);
        d.Power = MeterFloatToSingle(r + 24);
        d.T3 = MeterFloatToSingle(r + 28);
        return StoreDayRecord(d);
      });
}
