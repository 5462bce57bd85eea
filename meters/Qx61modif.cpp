// QX61Modif: construction, the 64-byte record decoders, the extension
// stores' swaps and texts, and the data-file operations.

#include "meters/Qx61modif.h"

#include "common/MeterEncodings.h"
#include "meters/DataFileFormat.h"
#include "meters/RecordFieldText.h"

#include <utility>

namespace {

// The modified firmware's scaling: the pipes' values from +40 and +44 come
// in 1/256; the hourly flow values from +48 and +52 in 1/12,800,000, the
// daily ones as they are.
constexpr double kPipeDivisor = 256.0;
// Decodes the modified firmware's 64-byte device records into the base hourly and daily stores
// plus the parallel extension stores, keeps the extension entries paired with their records when
// records are swapped, formats extension values as text, and extends data-file reads and writes.
// The image decoders hand blocks to DecodeHourBlock or DecodeDailyBlock. These choose the scaling
// and call the shared DecodeModif*Block walk, whose store step reserves one slot and writes both
// the base record and its extension at that index. In a data file the base body comes first, then
// HourCount hourly and DayCount daily extension entries.
constexpr double kHourChannelDivisor = 12800000.0;

// Widens the meter float to double before dividing; e.g. a raw 512 with divisor 256 gives 2.0.
float Scaled(const std::uint8_t* group, double divisor) {
  return float(double(MeterFloatToSingle(group)) / divisor);
}

// Bytes +32 to +63 of a 64-byte device record, hourly and daily alike.
ModifExtRecord ExtFromDevice(const std::uint8_t* r, double pipeDivisor, double channelDivisor) {
  // Eight 4-byte values at offsets 32 to 60. Only the pipe pair at +40/+44 and the channel pair at
  // +48/+52 are divided; P1, P2, WorkTime and Ep are kept as read.
  ModifExtRecord e;
  e.P1 = MeterFloatToSingle(r + 32);
  e.P2 = MeterFloatToSingle(r + 36);
  e.Pipe1 = Scaled(r + 40, pipeDivisor);
  e.Pipe2 = Scaled(r + 44, pipeDivisor);
  e.Channel1 = Scaled(r + 48, channelDivisor);
  e.Channel2 = Scaled(r + 52, channelDivisor);
  e.WorkTime = MeterFloatToSingle(r + 56);
  e.Ep = MeterFloatToSingle(r + 60);
  return e;
}

QString WorkHoursText(const std::array<ModifExtRecord, QX61base::MaxHourRecords>& store, int i,
                      std::uint32_t model) {
  // An index outside the store gives NoValueText before any read.
  if (!HasStoreIndex(store, i)) return NoValueText;
  const double seconds = store[i].WorkTime;
  // Any model code numerically from QX61_1 through QX61_2M gets hours with three decimals, e.g.
  // 5400 s gives 1.500; liquid models print the stored value unchanged.
  if (model >= kModelQX61_1 && model <= kModelQX61_2M) return platform::FixedText(seconds / 3600.0, 10, 3);
  if (IsLiquidModel(model)) return platform::FixedText(seconds, 10, 3);
  return NoValueText;
}

}  // namespace

// WorkHoursText takes the hourly array type; equal sizes let DayExtRecords pass as the same type.
static_assert(QX61base::MaxHourRecords == QX61base::MaxDayRecords,
              "the work-hours text serves both extension stores");

QX61Modif::QX61Modif() {
  // A nonzero Modified sends the base texts to their modified branches, e.g. the pressure texts
  // and conditions V and N.
  Modified = 1;
  FormatVersion = 1;
  EventFirstBlock = kModifEventFirstBlock;
  MemoryMap = kModifMemoryMap;
}

// ---- Block decoders ----

void QX61Modif::DecodeHourBlock(std::span<const std::uint8_t> block, bool& done,
                                TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod) {
  // Hourly records divide the channel values by 12,800,000 and the pipe values by 256.
  DecodeModifHourBlock(block, done, periodEnd, periodStart, filterByPeriod,
                       {kPipeDivisor, kHourChannelDivisor});
}

void QX61Modif::DecodeDailyBlock(std::span<const std::uint8_t> block, bool& done,
                                 TDateTime periodEnd, TDateTime periodStart, bool filterByPeriod) {
  // Daily channel values are taken as they are; only the pipe values are divided.
  DecodeModifDayBlock(block, done, periodEnd, periodStart, filterByPeriod, {kPipeDivisor, 1.0});
}

void QX61Modif::DecodeModifHourBlock(std::span<const std::uint8_t> block, bool& done,
                                     TDateTime periodEnd, TDateTime periodStart,
                                     bool filterByPeriod, ExtScaling scaling) {
  DecodeBlockRecords(
      block, kModifDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, false,
      [this](const std::uint8_t* r) {
        // Each record is stamped from its BCD time field before being stored.
        return HourRecordStamp(r, BcdToTime(r + kHourDeviceTimeOffset));
      },
      [this, scaling](const std::uint8_t* r, TDateTime stamp) {
        std::uint32_t index = 0;
        // Returning false reports that no slot was reserved, and nothing is written.
        if (!AddHourSlot(index)) return false;
        HourRecords[index] = HourFromDevice(r, stamp);
        // Written at the same index as the base record, which keeps entry i of the extension store
        // paired with record i.
        HourExtRecords[index] = ExtFromDevice(r, scaling.PipeDivisor, scaling.ChannelDivisor);
        return true;
      });
}

void QX61Modif::DecodeModifDayBlock(std::span<const std::uint8_t> block, bool& done,
                                    TDateTime periodEnd, TDateTime periodStart,
                                    bool filterByPeriod, ExtScaling scaling) {
  DecodeBlockRecords(
      block, kModifDeviceRecordSize, done, periodEnd, periodStart, filterByPeriod, false,
      [this](const std::uint8_t* r) { return DayRecordStamp(r, kBadDateLine); },
      [this, scaling](const std::uint8_t* r, TDateTime date) {
        std::uint32_t index = 0;
        if (!AddDaySlot(index)) return false;
        DayRecords[index] = DayFromDevice(r, date);
        DayExtRecords[index] = ExtFromDevice(r, scaling.PipeDivisor, scaling.ChannelDivisor);
        return true;
      });
}

// ---- Image decoders: the skipped first record is 64 bytes here ----

void QX61Modif::DecodeHourImage() {
  DecodeImageSegment(ImageHourly, kModifDeviceRecordSize,
                     [this](std::span<const std::uint8_t> block) {
                       // The flag is local and its final value is discarded.
                       bool done = false;  // an image is decoded whole
                       // Zero period bounds with the filter off decode every record of the image.
                       DecodeHourBlock(block, done, 0.0, 0.0, false);
                     });
}

void QX61Modif::DecodeDailyImage() {
  DecodeImageSegment(ImageDaily, kModifDeviceRecordSize,
                     [this](std::span<const std::uint8_t> block) {
                       bool done = false;
                       DecodeDailyBlock(block, done, 0.0, 0.0, false);
                     });
}

TDateTime QX61Modif::GetBlockFirstDate(std::span<const std::uint8_t> block) const {
  // The 64-byte record size is needed to locate records in a 128-byte block.
  return BlockFirstDate(block, kModifDeviceRecordSize);
}

// ---- Swaps: the extension record travels with its record ----

void QX61Modif::SwapHour(int i, int j) {
  // The base records are swapped first; the extension entries follow only when both indices lie
  // inside the store, otherwise they stay in place.
  QX61Normal::SwapHour(i, j);
  if (HasStoreIndex(HourExtRecords, i) && HasStoreIndex(HourExtRecords, j))
    std::swap(HourExtRecords[i], HourExtRecords[j]);
}

void QX61Modif::SwapDaily(int i, int j) {
  QX61Normal::SwapDaily(i, j);
  if (HasStoreIndex(DayExtRecords, i) && HasStoreIndex(DayExtRecords, j))
    std::swap(DayExtRecords[i], DayExtRecords[j]);
}

// ---- Field texts ----

QString QX61Modif::GetHourP1Text(int i) const {
  // Hourly P1 and P2 read the unscaled values from +32 and +36, while the daily P1 and P2 texts
  // read Pipe1 and Pipe2 from +40 and +44.
  return StoreValueText(HourExtRecords, i, true, &ModifExtRecord::P1, 3);
}

QString QX61Modif::GetHourP2Text(int i) const {
  return StoreValueText(HourExtRecords, i, true, &ModifExtRecord::P2, 3);
}

QString QX61Modif::GetDayP1Text(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::Pipe1, 3);
}

QString QX61Modif::GetDayP2Text(int i) const {
  // Second-pipe values show only for the models listed in ShowsSecondPipeExt.
  return StoreValueText(DayExtRecords, i, ShowsSecondPipeExt(), &ModifExtRecord::Pipe2, 3);
}

QString QX61Modif::GetHourChannel1Text(int i) const {
  return StoreValueText(HourExtRecords, i, true, &ModifExtRecord::Channel1, 3, 12);
}

QString QX61Modif::GetHourChannel2Text(int i) const {
  return StoreValueText(HourExtRecords, i, ShowsSecondPipeExt(), &ModifExtRecord::Channel2, 3,
                        12);
}

QString QX61Modif::GetHourEpText(int i) const {
  // Ep gets the same kHeatToCalFactor scaling as the base heat texts.
  return StoreValueText(HourExtRecords, i, true, &ModifExtRecord::Ep, 3, 10, kHeatToCalFactor);
}

QString QX61Modif::GetDayChannel1Text(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::Channel1, 3);
}

QString QX61Modif::GetDayChannel2Text(int i) const {
  return StoreValueText(DayExtRecords, i, ShowsSecondPipeExt(), &ModifExtRecord::Channel2, 3);
}

QString QX61Modif::GetDayEpText(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::Ep, 3, 10, kHeatToCalFactor);
}

QString QX61Modif::GetHourExtF2Text(int i) const {
  return StoreValueText(HourExtRecords, i, true, &ModifExtRecord::Pipe1, 3);
}

// The old-version text returns exactly what GetHourExtF2Text returns.
QString QX61Modif::GetHourExtF2TextOld(int i) const { return GetHourExtF2Text(i); }

QString QX61Modif::GetHourExtF3Text(int i) const {
  return StoreValueText(HourExtRecords, i, ShowsSecondPipeExt(), &ModifExtRecord::Pipe2, 3);
}

QString QX61Modif::GetHourExtF3TextOld(int i) const { return GetHourExtF3Text(i); }

QString QX61Modif::GetDayExtF2Text(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::Pipe1, 3);
}

QString QX61Modif::GetDayExtF3Text(int i) const {
  return StoreValueText(DayExtRecords, i, ShowsSecondPipeExt(), &ModifExtRecord::Pipe2, 3);
}

QString QX61Modif::GetDayExtF0Text(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::P1, 3);
}

QString QX61Modif::GetDayExtF1Text(int i) const {
  return StoreValueText(DayExtRecords, i, true, &ModifExtRecord::P2, 3);
}

QString QX61Modif::GetHourExtWorkHoursText(int i) const {
  return WorkHoursText(HourExtRecords, i, Model);
}

QString QX61Modif::GetDayExtWorkHoursText(int i) const {
  return WorkHoursText(DayExtRecords, i, Model);
}

// ---- Data files: the extension arrays follow the event log ----

bool QX61Modif::ReadBodyFromFile(platform::File& file, const QString& fileName,
                                 bool closeWhenDone, const ClassicFileHeader& header) {
  // Version is set from the header kind before the base body is read; other kinds leave it
  // unchanged.
  if (header.Kind == ClassicFileHeader::kVersion6OrAdapterKind)
    Version = 6;
  else if (header.Kind == ClassicFileHeader::kVersion3Kind)
    Version = 3;
  // The base read never closes the file, so the extension arrays can follow; the chain stops at
  // the first failure, and FinishRead alone honours closeWhenDone.
  return QX61Normal::ReadBodyFromFile(file, fileName, false, header) &&
         ReadArrayOrFail(file, fileName, HourExtRecords, header.HourCount) &&
         ReadArrayOrFail(file, fileName, DayExtRecords, header.DayCount) &&
         FinishRead(file, closeWhenDone);
}

bool QX61Modif::ReadFromFile(platform::File& file, const QString& fileName, bool closeWhenDone,
                             const UniversalFileHeader& header) {
  // Same order as the classic read: base data, then HourCount hourly and DayCount daily extension
  // entries.
  return QX61Normal::ReadFromFile(file, fileName, false, header) &&
         ReadArrayOrFail(file, fileName, HourExtRecords, header.HourCount) &&
         ReadArrayOrFail(file, fileName, DayExtRecords, header.DayCount) &&
         FinishRead(file, closeWhenDone);
}

bool QX61Modif::WriteToFile(platform::File& file, const QString& fileName, bool closeWhenDone) {
  // Writes only the used entries, HourCount and DayCount of them, the same counts the readers take
  // from the header.
  return QX61Normal::WriteToFile(file, fileName, false) &&
         WriteArrayOrFail(file, fileName, HourExtRecords, HourCount.Value()) &&
         WriteArrayOrFail(file, fileName, DayExtRecords, DayCount.Value()) &&
         FinishWrite(file, fileName, closeWhenDone);
}
