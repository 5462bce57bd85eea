// Byte layouts of the archive records and the event record.

#include "meters/ArchiveRecords.h"

#include "common/LittleEndian.h"
#include "meters/EventRecord.h"

namespace {

// Every 4-byte slot from `first` up to `end` holds exactly one value.
template <class Record, std::size_t N>
constexpr bool FillsSlots(const RecordValue<Record> (&values)[N], std::size_t RecordValue<Record>::*offset,
                          std::size_t first, std::size_t end) {
  // Each 4-byte slot in [first, end) must be the offset of exactly one value, so a gap or two
  // values sharing a slot fails. For the hourly file, slots 8, 12, 16, 20, 24 and 28 are checked
  // against the six table offsets.
  for (std::size_t slot = first; slot < end; slot += 4) {
    int holders = 0;
    for (const RecordValue<Record>& v : values) holders += v.*offset == slot ? 1 : 0;
    if (holders != 1) return false;
  }
  // One holder per slot accounts for every value only if no value lies outside the range, which
  // this count settles: 6 hourly values × 4 = 32 − 8.
  return N * 4 == end - first;
}

// The device record is 32 bytes in both stores. Daily values start at 4, after the BCD date;
// hourly values start at 8, after the date and the time.
constexpr std::size_t kDeviceRecordSize = 32;
// These are checked at compile time, so a table offset that overlaps another, leaves a gap or runs
// past a record's end does not build.
static_assert(FillsSlots(kHourRecordValues, &RecordValue<HourRecord>::FileOffset, 8, HourRecord::kSize));
static_assert(FillsSlots(kHourRecordValues, &RecordValue<HourRecord>::DeviceOffset, 8, kDeviceRecordSize));
static_assert(FillsSlots(kDayRecordValues, &RecordValue<DayRecord>::FileOffset, 8, DayRecord::kSize));
static_assert(FillsSlots(kDayRecordValues, &RecordValue<DayRecord>::DeviceOffset, 4, kDeviceRecordSize));

}  // namespace

// The date-time fills bytes 0-7, and the six values follow at their table file offsets, so
// kHourRecordValues alone sets their order on disk.
void HourRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  for (const RecordValue<HourRecord>& v : kHourRecordValues) io.F32(v.FileOffset, this->*v.Field);
}

bool HourRecord::ReadFrom(std::span<const std::uint8_t> bytes) { return ReadFields(*this, bytes); }
bool HourRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteFields(*this, out); }

void DayRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  for (const RecordValue<DayRecord>& v : kDayRecordValues) io.F32(v.FileOffset, this->*v.Field);
}

bool DayRecord::ReadFrom(std::span<const std::uint8_t> bytes) { return ReadFields(*this, bytes); }
bool DayRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteFields(*this, out); }

void EventRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  io.U32(8, Code);
}

bool EventRecord::ReadFrom(std::span<const std::uint8_t> bytes) { return ReadFields(*this, bytes); }
bool EventRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteFields(*this, out); }

void ModifExtRecord::Fields(LittleEndianFields& io) {
  io.F32(0, P1);
  io.F32(4, P2);
  io.F32(8, Pipe1);
  io.F32(12, Pipe2);
  io.F32(16, Channel1);
  io.F32(20, Channel2);
  io.F32(24, WorkTime);
  io.F32(28, Ep);
}

bool ModifExtRecord::ReadFrom(std::span<const std::uint8_t> bytes) {
  return ReadFields(*this, bytes);
}
bool ModifExtRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteFields(*this, out); }

void NormalM02ExtRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  io.F32(8, Pipe1);
  io.F32(12, Pipe2);
  io.F32(16, T1);
  io.F32(20, T2);
  io.F32(24, T3);
  io.F32(28, Heat);
  io.F32(32, Time32);
  io.F32(36, TmaxHours);
  io.F32(40, TminHours);
  io.F32(44, TdtHours);
  // The spare bytes 48-51 go through as raw bytes, so whatever a file holds there comes back out
  // unchanged.
  io.Bytes(48, Spare.data(), Spare.size());
}

bool NormalM02ExtRecord::ReadFrom(std::span<const std::uint8_t> bytes) {
  return ReadFields(*this, bytes);
}
bool NormalM02ExtRecord::WriteTo(std::span<std::uint8_t> out) const {
  return WriteFields(*this, out);
}

void ModifM02ExtRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  io.F32(8, Pipe1);
  io.F32(12, Pipe2);
  io.F32(16, T1);
  io.F32(20, T2);
  io.F32(24, T3);
  io.F32(28, Heat);
  io.F32(32, Time32);
  io.F32(36, TmaxHours);
  io.F32(40, TminHours);
  io.F32(44, TdtHours);
  // The 16-bit DtRaw and the two spare bytes together fill bytes 48-51, which keeps P1 on its
  // 4-byte boundary at 52; the last field ends at 84, which is kSize.
  io.U16(48, DtRaw);
  io.Bytes(50, Spare.data(), Spare.size());
  io.F32(52, P1);
  io.F32(56, P2);
  io.F32(60, Q1);
  io.F32(64, Q2);
  io.F32(68, Extra);
  io.F32(72, M3);
  io.F32(76, Time76);
  io.F32(80, P3);
}

bool ModifM02ExtRecord::ReadFrom(std::span<const std::uint8_t> bytes) {
  return ReadFields(*this, bytes);
}
bool ModifM02ExtRecord::WriteTo(std::span<std::uint8_t> out) const {
  return WriteFields(*this, out);
}
