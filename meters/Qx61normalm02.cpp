// QX61NormalM02: decoders, stores, texts and data files of the 'M' line's
// normal firmware.

#include "meters/Qx61normalm02.h"

#include "meters/DataFileFormat.h"
#include "meters/MLineRecords.h"
#include "meters/RecordFieldText.h"

#include <cmath>
#include <utility>

namespace {

constexpr std::uint8_t kEmptyRecord = 0xFF;

}  // namespace

// ---- Block decoders ----

void QX61NormalM02::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                    TDateTime periodEnd, TDateTime periodStart,
                                    bool filterByPeriod) {
  done = false;
  for (std::size_t r = 0; r < kBlockSize / kDeviceRecordSize; ++r) {
    const std::uint8_t* record = DeviceRecordAt(block, r, kDeviceRecordSize);
    if (!record || record[0] == kEmptyRecord) {
      done = true;
      return;
    }
    const TDateTime date = BcdToDate(record);
    const TDateTime time = mline::HourOfRecord(record);
    const TDateTime stamp = date + time;
    CheckDateTime(date, time);
    const bool valid = date != NullDate && time != NullTime;
    const bool inPeriod = !filterByPeriod || (periodStart <= stamp && stamp <= periodEnd);
    if (valid && inPeriod) {
      std::uint32_t index = 0;
      if (!AddHourSlot(index)) {
        done = true;
        return;
      }
      NormalM02ExtRecord h;
      h.DateTime = stamp;
      mline::DecodeHourCommon(record, h);
      HourMRecords[index] = h;
    }
    if (filterByPeriod && stamp >= periodEnd) {
      done = true;
      return;
    }
  }
}

void QX61NormalM02::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                     TDateTime periodEnd, TDateTime periodStart,
                                     bool filterByPeriod) {
  done = false;
  for (std::size_t r = 0; r < kBlockSize / kDeviceRecordSize; ++r) {
    const std::uint8_t* record = DeviceRecordAt(block, r, kDeviceRecordSize);
    if (!record || record[0] == kEmptyRecord) {
      done = true;
      return;
    }
    const TDateTime date = BcdToDate(record);
    if (date == NullDate)
      PostLogLine(QStringLiteral("Из теплосчётчика считана дата неверного формата."));
    const bool inPeriod = !filterByPeriod || (periodStart <= date && date <= periodEnd);
    if (date != NullDate && inPeriod) {
      std::uint32_t index = 0;
      if (!AddDaySlot(index)) {
        done = true;
        return;
      }
      NormalM02ExtRecord d;
      d.DateTime = date;
      mline::DecodeDayCommon(record, d);
      DayMRecords[index] = d;
    }
    if (filterByPeriod && date >= periodEnd) {
      done = true;
      return;
    }
  }
}

// ---- Data files ----

bool QX61NormalM02::ReadFromFile(platform::File& file, const QString& fileName,
                                 bool closeWhenDone, const UniversalFileHeader& header) {
  return FileCountsFit(file, fileName, header.HourCount, header.DayCount, header.EventCount) &&
         ReadHeaderFromFile(file, fileName, header) &&
         ReadCountedArray(file, fileName, HourMRecords, header.HourCount, HourCount) &&
         ReadCountedArray(file, fileName, DayMRecords, header.DayCount, DayCount) &&
         ReadCountedArray(file, fileName, EventLog, header.EventCount, EventCount) &&
         FinishRead(file, closeWhenDone);
}

bool QX61NormalM02::WriteToFile(platform::File& file, const QString& fileName,
                                bool closeWhenDone) {
  return WriteHeaderToFile(file, fileName) &&
         WriteArrayOrFail(file, fileName, HourMRecords, HourCount.Value()) &&
         WriteArrayOrFail(file, fileName, DayMRecords, DayCount.Value()) &&
         WriteArrayOrFail(file, fileName, EventLog, EventCount.Value()) &&
         FinishWrite(file, fileName, closeWhenDone);
}

// ---- Dates, sort callbacks, gap filling ----

TDateTime QX61NormalM02::FirstDailyDate() const {
  return mline::FirstStamp(DayMRecords, DayCount.Value());
}
TDateTime QX61NormalM02::LastDailyDate() const {
  return mline::LastStamp(DayMRecords, DayCount.Value());
}
TDateTime QX61NormalM02::FirstHourDate() const {
  return mline::FirstDay(HourMRecords, HourCount.Value());
}
TDateTime QX61NormalM02::LastHourDate() const {
  return mline::LastDay(HourMRecords, HourCount.Value());
}

int QX61NormalM02::CompareHour(int i, int j) const {
  if (!HasStoreIndex(HourMRecords, i) || !HasStoreIndex(HourMRecords, j)) return 0;
  return mline::CompareStamps(HourMRecords[i].DateTime, HourMRecords[j].DateTime);
}

int QX61NormalM02::CompareDaily(int i, int j) const {
  if (!HasStoreIndex(DayMRecords, i) || !HasStoreIndex(DayMRecords, j)) return 0;
  return mline::CompareStamps(std::trunc(DayMRecords[i].DateTime),
                              std::trunc(DayMRecords[j].DateTime));
}

void QX61NormalM02::SwapHour(int i, int j) {
  if (HasStoreIndex(HourMRecords, i) && HasStoreIndex(HourMRecords, j))
    std::swap(HourMRecords[i], HourMRecords[j]);
}

void QX61NormalM02::SwapDaily(int i, int j) {
  if (HasStoreIndex(DayMRecords, i) && HasStoreIndex(DayMRecords, j))
    std::swap(DayMRecords[i], DayMRecords[j]);
}

void QX61NormalM02::FillDailyGaps() {
  if (IsSorting()) return;
  mline::FillHeatGaps(DayMRecords, DayCount.Value());
}

// ---- Field texts ----

bool QX61NormalM02::HasT3Column() const {
  return Model == 2 || (Model == 3 && (StatusByte & 0x02) != 0);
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
  return StoreValueText(HourMRecords, i, true, &NormalM02ExtRecord::WorkHours, 3);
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
  return StoreValueText(DayMRecords, i, true, &NormalM02ExtRecord::WorkHours, 3);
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
