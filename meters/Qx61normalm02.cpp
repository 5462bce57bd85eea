// QX61NormalM02: decoders, stores, texts and data files of the 'M' line's
// normal firmware.

#include "meters/Qx61normalm02.h"

#include "meters/MLineRecords.h"
#include "meters/RecordFieldText.h"


// ---- Block decoders ----

void QX61NormalM02::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                    TDateTime periodEnd, TDateTime periodStart,
                                    bool filterByPeriod) {
  DecodeBlockRecords(
      block, kDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, false,
      [this](const std::uint8_t* r) { return HourRecordStamp(r, mline::HourOfRecord(r)); },
      [this](const std::uint8_t* r, TDateTime stamp) {
        std::uint32_t index = 0;
        if (!AddHourSlot(index)) return false;
        HourMRecords[index] = mline::Decode<NormalM02ExtRecord>(r, stamp, false);
        return true;
      });
}

void QX61NormalM02::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                     TDateTime periodEnd, TDateTime periodStart,
                                     bool filterByPeriod) {
  DecodeBlockRecords(
      block, kDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, false,
      [this](const std::uint8_t* r) { return DayRecordStamp(r, kBadDateLine); },
      [this](const std::uint8_t* r, TDateTime date) {
        std::uint32_t index = 0;
        if (!AddDaySlot(index)) return false;
        DayMRecords[index] = mline::Decode<NormalM02ExtRecord>(r, date, true);
        return true;
      });
}

// ---- Data files ----

bool QX61NormalM02::ReadFromFile(platform::File& file, const QString& fileName,
                                 bool closeWhenDone, const UniversalFileHeader& header) {
  return ReadFileWithStores(file, fileName, closeWhenDone, header, HourMRecords, DayMRecords);
}

bool QX61NormalM02::WriteToFile(platform::File& file, const QString& fileName,
                                bool closeWhenDone) {
  return WriteFileWithStores(file, fileName, closeWhenDone, HourMRecords, DayMRecords);
}

// ---- Dates, sort callbacks, gap filling ----

TDateTime QX61NormalM02::FirstDailyDate() const {
  return mline::FirstStamp(DayMRecords, DayCount.Value());
}
TDateTime QX61NormalM02::LastDailyDate() const {
  return mline::LastStamp(DayMRecords, DayCount.Value());
}
bool QX61NormalM02::HourRecordStamps(TDateTime& first, TDateTime& last) const {
  first = mline::FirstStamp(HourMRecords, HourCount.Value());
  last = mline::LastStamp(HourMRecords, HourCount.Value());
  return HourCount.Value() > 0;
}
TDateTime QX61NormalM02::FirstHourDate() const {
  return mline::FirstDay(HourMRecords, HourCount.Value());
}
TDateTime QX61NormalM02::LastHourDate() const {
  return mline::LastDay(HourMRecords, HourCount.Value());
}

int QX61NormalM02::CompareHour(int i, int j) const {
  return mline::CompareRecords(HourMRecords, i, j, false);
}
int QX61NormalM02::CompareDaily(int i, int j) const {
  return mline::CompareRecords(DayMRecords, i, j, true);
}
void QX61NormalM02::SwapHour(int i, int j) { mline::SwapRecords(HourMRecords, i, j); }
void QX61NormalM02::SwapDaily(int i, int j) { mline::SwapRecords(DayMRecords, i, j); }

void QX61NormalM02::FillDailyGaps() {
  if (IsSorting()) return;
  mline::FillHeatGaps(DayMRecords, DayCount.Value());
}

// ---- Field texts ----

bool QX61NormalM02::HasT3Column() const {
  return Model == kModelQX61_2 || (Model == kModelQX61_2M && (StatusByte & 0x02) != 0);
}

QString QX61NormalM02::GetHourDateText(int i) const { return StoreDateText(HourMRecords, i); }
QString QX61NormalM02::GetHourTimeText(int i) const { return StoreTimeText(HourMRecords, i); }

QString QX61NormalM02::GetHourT1Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::T1, 1);
}
QString QX61NormalM02::GetHourT2Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::T2, 1);
}
QString QX61NormalM02::GetHourT3Text(int i) const {
  return StoreValueText(HourMRecords, i, HasT3Column(), &NormalM02ExtRecord::T3, 1);
}

QString QX61NormalM02::GetDayDateText(int i) const { return StoreDateText(DayMRecords, i); }

QString QX61NormalM02::GetDayHeatText(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::Heat, 3);
}
QString QX61NormalM02::GetDayT1Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::T1, 1);
}
QString QX61NormalM02::GetDayT2Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::T2, 1);
}
QString QX61NormalM02::GetDayT3Text(int i) const {
  return StoreValueText(DayMRecords, i, HasT3Column(), &NormalM02ExtRecord::T3, 1);
}

QString QX61NormalM02::GetHourExtF2Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::Pipe1, 3, 12);
}
QString QX61NormalM02::GetHourExtF3Text(int i) const {
  return StoreValueText(HourMRecords, i, HasSecondPipeColumn(), &NormalM02ExtRecord::Pipe2, 3,
                        12);
}
QString QX61NormalM02::GetHourExtF7Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::Heat, 3);
}
QString QX61NormalM02::GetHourExtF8Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::Time32, 3);
}
QString QX61NormalM02::GetHourExtF9Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::TmaxHours, 3);
}
QString QX61NormalM02::GetHourExtF10Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::TminHours, 3);
}
QString QX61NormalM02::GetHourExtF11Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::TdtHours, 3);
}

QString QX61NormalM02::GetDayExtF2Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::Pipe1, 3, 12);
}
QString QX61NormalM02::GetDayExtF3Text(int i) const {
  return StoreValueText(DayMRecords, i, HasSecondPipeColumn(), &NormalM02ExtRecord::Pipe2, 3,
                        12);
}
QString QX61NormalM02::GetDayExtF8Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::Time32, 3);
}
QString QX61NormalM02::GetDayExtF9Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::TmaxHours, 3);
}
QString QX61NormalM02::GetDayExtF10Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::TminHours, 3);
}
QString QX61NormalM02::GetDayExtF11Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::TdtHours, 3);
}
