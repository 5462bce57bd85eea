// QX61ModifM02: decoders, stores, texts and data files of the 'M' line's
// modified firmware.

#include "meters/Qx61modifm02.h"

#include "common/MeterEncodings.h"
#include "meters/MLineRecords.h"
#include "meters/RecordFieldText.h"


namespace {

// An integer p1 above this is no pressure: the record holds floats.
constexpr float kIntegerP1Ceiling = 10.0f;
// The float layout's daily p3 is taken divided by 24.
constexpr double kHoursPerDay = 24.0;

// The 24-bit big-endian count of seconds at +57 to +59 of a daily record.
std::uint32_t BigEndianU24(const std::uint8_t* group) {
  // Packs three bytes most significant first; for example 0x00 0x0E 0x10 gives 3600, the seconds
  // count that DecodeRest hands to mline::HoursFromSeconds for a daily Time76.
  return (std::uint32_t{group[0]} << 16) | (std::uint32_t{group[1]} << 8) | group[2];
}

// The device bytes +32 to +63 (the pressures, flows, scheme-dependent value,
// third pipe, operating-time counter). `integerPressures` in: the block
// still takes integer pressures; out: cleared when this record falls back
// to floats.
void DecodeRest(const std::uint8_t* r, bool daily, bool integerMeter, bool& integerPressures,
                ModifM02ExtRecord& out) {
  // Each record is first read as integer hundredths; a raw 1500 becomes 15.00, above
  // kIntegerP1Ceiling, so this record and every later one in the block go to the float layout,
  // because the caller keeps integerPressures by reference.
  if (integerPressures && mline::Hundredths(BigEndianU16(r + 32)) > kIntegerP1Ceiling)
    integerPressures = false;
  if (integerPressures) {
    out.P1 = mline::Hundredths(BigEndianU16(r + 32));
    out.P2 = mline::Hundredths(BigEndianU16(r + 34));
    out.P3 = mline::Hundredths(BigEndianU16(r + 36));
    // DtRaw is set only in the integer layout; in the float layout bytes +36 to +39 hold the P2
    // float, and DtRaw keeps whatever mline::Decode left in it.
    out.DtRaw = BigEndianU16(r + 38);
  } else {
    out.P1 = MeterFloatToSingle(r + 32);
    out.P2 = MeterFloatToSingle(r + 36);
    // In the float layout p3 lies at +60 to +63, after the daily seconds count at +57 to +59.
    out.P3 = MeterFloatToSingle(r + 60);
    // A QX-61/3A of version 4 or later keeps its daily p3 as it is even
    // when the record fell back to floats.
    if (daily && !integerMeter) out.P3 = float(double(out.P3) / kHoursPerDay);
  }
  // The flows, Extra and M3 sit at the same offsets in both layouts and are always floats.
  out.Q1 = MeterFloatToSingle(r + 40);
  out.Q2 = MeterFloatToSingle(r + 44);
  out.Extra = MeterFloatToSingle(r + 48);
  out.M3 = MeterFloatToSingle(r + 52);
  // Daily records hold a 24-bit seconds count, converted to hours; hourly records hold a meter
  // float at +56.
  out.Time76 = daily ? mline::HoursFromSeconds(BigEndianU24(r + 57))
                          : MeterFloatToSingle(r + 56);
}

}  // namespace

// ---- Block decoders ----

void QX61ModifM02::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                   TDateTime periodEnd, TDateTime periodStart,
                                   bool filterByPeriod) {
  // The daily flag picks the stamp, the slot allocator, the target store and the Time76 layout;
  // here it is false.
  DecodeMBlock(block, done, periodEnd, periodStart, filterByPeriod, false);
}

void QX61ModifM02::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                    TDateTime periodEnd, TDateTime periodStart,
                                    bool filterByPeriod) {
  // Same decoding as the hourly block, with daily set to true.
  DecodeMBlock(block, done, periodEnd, periodStart, filterByPeriod, true);
}

void QX61ModifM02::DecodeMBlock(std::span<const std::uint8_t> block, bool& done,
                                TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod,
                                bool daily) {
  // Computed once per block; the divide-by-24 in DecodeRest depends on this, not on the fallback
  // flag, so a version-4 3A keeps its daily p3 undivided even after falling back to floats.
  const bool integerMeter = IsModel3AVersion4();
  // Each call starts again from integer pressures; a fallback in one block does not carry over to
  // the next block.
  bool integerPressures = integerMeter;  // for this block, until a record falls back
  // The block is walked in steps of kModifDeviceRecordSize; the first lambda stamps each record
  // and the second stores it.
  DecodeBlockRecords(
      block, kModifDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, false,
      [this, daily](const std::uint8_t* r) {
        // Daily records are dated with kBadDateLine passed along; hourly ones get the hour read
        // from the record itself.
        return daily ? DayRecordStamp(r, kBadDateLine)
                     : HourRecordStamp(r, mline::HourOfRecord(r));
      },
      [&](const std::uint8_t* r, TDateTime stamp) {
        std::uint32_t index = 0;
        // A slot is reserved before any decoding; when none is granted the lambda returns false
        // and nothing is written to either store.
        if (!(daily ? AddDaySlot(index) : AddHourSlot(index))) return false;
        ModifM02ExtRecord m = mline::Decode<ModifM02ExtRecord>(r, stamp, daily);
        // DecodeRest overwrites the +32 to +63 fields on top of the shared decode and may clear
        // integerPressures for the records that follow.
        DecodeRest(r, daily, integerMeter, integerPressures, m);
        (daily ? DayMRecords : HourMRecords)[index] = m;
        return true;
      });
}

// ---- Data files ----

bool QX61ModifM02::ReadFromFile(platform::File& file, const QString& fileName,
                                bool closeWhenDone, const UniversalFileHeader& header) {
  // The hourly store is passed before the daily one; WriteToFile passes them in the same order, so
  // a written file reads back into the same stores.
  return ReadFileWithStores(file, fileName, closeWhenDone, header, HourMRecords, DayMRecords);
}

bool QX61ModifM02::WriteToFile(platform::File& file, const QString& fileName,
                               bool closeWhenDone) {
  return WriteFileWithStores(file, fileName, closeWhenDone, HourMRecords, DayMRecords);
}

// ---- Dates, sort callbacks, gap filling ----

TDateTime QX61ModifM02::FirstDailyDate() const {
  // Only the first DayCount entries are looked at; entries past the count are ignored.
  return mline::FirstStamp(DayMRecords, DayCount.Value());
}
TDateTime QX61ModifM02::LastDailyDate() const {
  return mline::LastStamp(DayMRecords, DayCount.Value());
}
bool QX61ModifM02::HourRecordStamps(TDateTime& first, TDateTime& last) const {
  first = mline::FirstStamp(HourMRecords, HourCount.Value());
  last = mline::LastStamp(HourMRecords, HourCount.Value());
  // True only when at least one hourly record is held; first and last are still assigned when the
  // count is zero.
  return HourCount.Value() > 0;
}
TDateTime QX61ModifM02::FirstHourDate() const {
  // The hour dates go through mline::FirstDay and LastDay, whereas HourRecordStamps uses the exact
  // stamps.
  return mline::FirstDay(HourMRecords, HourCount.Value());
}
TDateTime QX61ModifM02::LastHourDate() const {
  return mline::LastDay(HourMRecords, HourCount.Value());
}

int QX61ModifM02::CompareHour(int i, int j) const {
  // The last argument tells CompareRecords which kind of store it has: false for hourly and true
  // for daily, as in decoding.
  return mline::CompareRecords(HourMRecords, i, j, false);
}
int QX61ModifM02::CompareDaily(int i, int j) const {
  return mline::CompareRecords(DayMRecords, i, j, true);
}
// Compare and Swap work on the same store and indices, so a sort driven through them stays
// consistent.
void QX61ModifM02::SwapHour(int i, int j) { mline::SwapRecords(HourMRecords, i, j); }
void QX61ModifM02::SwapDaily(int i, int j) { mline::SwapRecords(DayMRecords, i, j); }

void QX61ModifM02::FillDailyGaps() {
  // Skipped while IsSorting holds, so the daily store is not filled in the middle of a sort.
  if (IsSorting()) return;
  mline::FillHeatGaps(DayMRecords, DayCount.Value());
}

// ---- Field texts ----

bool QX61ModifM02::SecondPipeShown() const {
  // Models 2 and 2M always show the second pipe; model 3 shows it only with a second channel.
  return Model == kModelQX61_2 || Model == kModelQX61_2M || (Model == kModelQX61_3 && HasSecondChannel());
}

bool QX61ModifM02::HasT3Column() const {
  // For 2M the T3 column depends on bit 0x02 of StatusByte; models 2 and 3 always have it.
  return Model == kModelQX61_2 || Model == kModelQX61_3 ||
         (Model == kModelQX61_2M && (StatusByte & 0x02) != 0);
}

QString QX61ModifM02::GetHourDateText(int i) const { return StoreDateText(HourMRecords, i); }
QString QX61ModifM02::GetHourTimeText(int i) const { return StoreTimeText(HourMRecords, i); }

// The third argument decides whether the column shows a value for the record; the last number is
// the count of decimals, 3 for flows and 1 for temperatures.
QString QX61ModifM02::GetHourQ1Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Q1, 3);
}
QString QX61ModifM02::GetHourQ2Text(int i) const {
  return StoreValueText(HourMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::Q2, 3);
}
QString QX61ModifM02::GetHourT1Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::T1, 1);
}
QString QX61ModifM02::GetHourT2Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::T2, 1);
}
QString QX61ModifM02::GetHourT3Text(int i) const {
  return StoreValueText(HourMRecords, i, HasT3Column(), &ModifM02ExtRecord::T3, 1);
}
QString QX61ModifM02::GetHourP1Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::P1, 3);
}
QString QX61ModifM02::GetHourP2Text(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::P2, 3);
}

QString QX61ModifM02::GetDayDateText(int i) const { return StoreDateText(DayMRecords, i); }

QString QX61ModifM02::GetDayHeatText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Heat, 3);
}
QString QX61ModifM02::GetDayQ1Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Q1, 3);
}
QString QX61ModifM02::GetDayQ2Text(int i) const {
  return StoreValueText(DayMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::Q2, 3);
}
QString QX61ModifM02::GetDayT1Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::T1, 1);
}
QString QX61ModifM02::GetDayT2Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::T2, 1);
}
QString QX61ModifM02::GetDayT3Text(int i) const {
  return StoreValueText(DayMRecords, i, HasT3Column(), &ModifM02ExtRecord::T3, 1);
}
// The daily "p1" and "p2" columns of this line show the scheme-dependent
// value and the third pipe.
QString QX61ModifM02::GetDayP1Text(int i) const {
  // The daily pressures are not lost; they are shown by GetDayMP1Text and GetDayMP2Text.
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Extra, 3);
}
QString QX61ModifM02::GetDayP2Text(int i) const {
  return StoreValueText(DayMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::M3, 3);
}

QString QX61ModifM02::GetHourChannel1Text(int i) const {
  // The channel texts alone pass a sixth argument, 12, to StoreValueText.
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Pipe1, 3, 12);
}
QString QX61ModifM02::GetHourChannel2Text(int i) const {
  return StoreValueText(HourMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::Pipe2, 3, 12);
}
QString QX61ModifM02::GetDayChannel1Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Pipe1, 3, 12);
}
QString QX61ModifM02::GetDayChannel2Text(int i) const {
  return StoreValueText(DayMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::Pipe2, 3, 12);
}

QString QX61ModifM02::GetHourHeatText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Heat, 3);
}
QString QX61ModifM02::GetHourTrabText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Time32, 3);
}
QString QX61ModifM02::GetHourTmaxText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::TmaxHours, 3);
}
QString QX61ModifM02::GetHourTminText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::TminHours, 3);
}
QString QX61ModifM02::GetHourTdtText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::TdtHours, 3);
}
QString QX61ModifM02::GetHourExtraText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Extra, 3);
}
QString QX61ModifM02::GetHourM3Text(int i) const {
  // The M3 column is hidden without a second pipe, whereas GetHourM3AltText shows the same field
  // for every model.
  return StoreValueText(HourMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::M3, 3);
}
QString QX61ModifM02::GetHourTnarabText(int i) const {
  // Time76 holds float hours for hourly records, read directly at +56.
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::Time76, 3);
}
QString QX61ModifM02::GetHourM3AltText(int i) const {
  return StoreValueText(HourMRecords, i, true, &ModifM02ExtRecord::M3, 3);
}
QString QX61ModifM02::GetDayTnarabText(int i) const {
  // For daily records Time76 was converted from the 24-bit seconds count during decoding.
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Time76, 3);
}
QString QX61ModifM02::GetDayTmaxText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::TmaxHours, 3);
}
QString QX61ModifM02::GetDayTminText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::TminHours, 3);
}
QString QX61ModifM02::GetDayTdtText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::TdtHours, 3);
}
QString QX61ModifM02::GetDayMP1Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::P1, 3);
}
QString QX61ModifM02::GetDayMP2Text(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::P2, 3);
}
QString QX61ModifM02::GetDayQ1AltText(int i) const {
  // This reads the same field as GetDayQ1Text with the same visibility and decimals.
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Q1, 3);
}
QString QX61ModifM02::GetDayQ2AltText(int i) const {
  // It follows the second-pipe rule, like GetDayQ2Text.
  return StoreValueText(DayMRecords, i, SecondPipeShown(), &ModifM02ExtRecord::Q2, 3);
}
QString QX61ModifM02::GetDayTrabText(int i) const {
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::Time32, 3);
}
QString QX61ModifM02::GetDayM3Text(int i) const {
  // Unlike GetDayP2Text, which reads the same M3 field, this column is shown regardless of the
  // second-pipe rule.
  return StoreValueText(DayMRecords, i, true, &ModifM02ExtRecord::M3, 3);
}
