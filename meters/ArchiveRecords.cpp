// Byte layouts of the hourly, daily and event records.

#include "meters/ArchiveRecords.h"

#include "common/LittleEndian.h"
#include "meters/EventRecord.h"

namespace {

template <class Record>
bool ReadRecord(Record& record, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < Record::kSize) return false;
  LittleEndianFields io = LittleEndianFields::Reader(bytes.data(), Record::kSize);
  record.Fields(io);
  return true;
}

template <class Record>
bool WriteRecord(const Record& record, std::span<std::uint8_t> out) {
  if (out.size() < Record::kSize) return false;
  Record copy = record;  // Fields runs both ways, so it takes a mutable record
  LittleEndianFields io = LittleEndianFields::Writer(out.data(), Record::kSize);
  copy.Fields(io);
  return true;
}

}  // namespace

void HourRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  io.F32(8, Pipe1);
  io.F32(12, T1);
  io.F32(16, T2);
  io.F32(20, Heat);
  io.F32(24, Pipe2);
  io.F32(28, T3);
}

bool HourRecord::ReadFrom(std::span<const std::uint8_t> bytes) { return ReadRecord(*this, bytes); }
bool HourRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteRecord(*this, out); }

void DayRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  io.F32(8, Heat);
  io.F32(12, Pipe1);
  io.F32(16, T1);
  io.F32(20, T2);
  io.F32(24, Power);
  io.F32(28, Pipe2);
  io.F32(32, T3);
}

bool DayRecord::ReadFrom(std::span<const std::uint8_t> bytes) { return ReadRecord(*this, bytes); }
bool DayRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteRecord(*this, out); }

void EventRecord::Fields(LittleEndianFields& io) {
  io.F64(0, DateTime);
  io.U32(8, Code);
}

bool EventRecord::ReadFrom(std::span<const std::uint8_t> bytes) { return ReadRecord(*this, bytes); }
bool EventRecord::WriteTo(std::span<std::uint8_t> out) const { return WriteRecord(*this, out); }
