/*
 * Maps QX61::RECORD_INFO onto its 400-byte catalogue layout. The private Fields method lists each
 * field's offset and width against a LittleEndianFields object, so one list serves both ReadFrom,
 * which builds a Reader, and WriteTo, which builds a Writer over a zeroed buffer. Both check only
 * the span's length before running it. The hourly, daily and event areas share one 16-byte layout,
 * handled by Area at consecutive bases.
 */
#include "link/line/Pn7701CatalogRecord.h"

#include "common/LittleEndian.h"

#include <algorithm>

namespace QX61 {

namespace {

// Where each field lies: natural alignment, doubles on 8 bytes.
constexpr std::size_t kSerialNumber = 0;
// The double sits on 8, leaving bytes 4-7 as padding after the serial number.
constexpr std::size_t kReadTime = 8;
constexpr std::size_t kStatusByte = 16;
constexpr std::size_t kModel = 20;  // then ten more 32-bit fields
// Sixteen 4-byte fields from 20 end at 84, where the configuration block starts.
constexpr std::size_t kConfig = 84;
// The configuration block fills bytes 84-339, 256 bytes, as the first static_assert demands.
constexpr std::size_t kParamStart = 340;
// The six parameter bytes end at 345; the hourly area's date needs 8-byte alignment, so it starts
// at 352.
constexpr std::size_t kHourArea = 352;   // first date, then the area fields
// Each area: date at 0, flag at 8, one padding byte, start at 10, end at 12, segments at 14 and
// 15.
constexpr std::size_t kAreaStride = 16;  // hourly, daily, event areas in a row
constexpr std::size_t kAreaSize = 16;

static_assert(kConfig + ConfigBlock::kSize == kParamStart);
static_assert(kHourArea + 3 * kAreaStride == RECORD_INFO::kSize, "the record is 400 bytes");
static_assert(kAreaStride == kAreaSize);

void Area(LittleEndianFields& io, std::size_t base, platform::TDateTime& firstDate,
          std::uint8_t& present, std::uint16_t& start, std::uint16_t& end, std::uint8_t& segment,
          std::uint8_t& endSegment) {
  io.F64(base + 0, firstDate);
  io.U8(base + 8, present);
  io.U16(base + 10, start);
  io.U16(base + 12, end);
  io.U8(base + 14, segment);
  io.U8(base + 15, endSegment);
}

}  // namespace

void RECORD_INFO::Fields(LittleEndianFields& io) {
  io.U32(kSerialNumber, SerialNumber);
  io.F64(kReadTime, ReadTime);
  io.U8(kStatusByte, StatusByte);
  io.U32(kModel + 0, Model);
  io.U32(kModel + 4, Modified);
  io.U32(kModel + 8, Version);
  io.U32(kModel + 12, RegionCode);
  io.U32(kModel + 16, HasChannel3);
  io.U32(kModel + 20, DataSource);
  io.U32(kModel + 24, TypeId);
  io.U32(kModel + 28, Dn1);
  io.U32(kModel + 32, Dn2);
  io.U32(kModel + 36, Dn3);
  io.F32(kModel + 40, Qmax1);
  io.F32(kModel + 44, Qmax2);
  io.F32(kModel + 48, Qmax3);
  io.U32(kModel + 52, Qmin1Percent);
  io.U32(kModel + 56, Qmin2Percent);
  io.U32(kModel + 60, ColdWaterTemp);
  static_assert(kModel + 64 == kConfig);
  // The configuration block is moved as raw bytes, in stored order.
  io.Bytes(kConfig, Config.Bytes.data(), ConfigBlock::kSize);
  io.U16(kParamStart + 0, ParamStart);
  io.U16(kParamStart + 2, ParamEnd);
  io.U8(kParamStart + 4, ParamSegment);
  io.U8(kParamStart + 5, ParamEndSegment);
  Area(io, kHourArea, HourFirstDate, HourPresent, HourStart, HourEnd, HourSegment, HourEndSegment);
  Area(io, kHourArea + kAreaStride, DayFirstDate, DayPresent, DayStart, DayEnd, DaySegment,
       DayEndSegment);
  Area(io, kHourArea + 2 * kAreaStride, EventFirstDate, EventPresent, EventStart, EventEnd,
       EventSegment, EventEndSegment);
}

bool RECORD_INFO::ReadFrom(std::span<const std::uint8_t> bytes) {
  // A longer span is accepted; only its first 400 bytes are read.
  if (bytes.size() < kSize) return false;
  LittleEndianFields io = LittleEndianFields::Reader(bytes.data(), kSize);
  Fields(io);
  return true;
}

bool RECORD_INFO::WriteTo(std::span<std::uint8_t> out) const {
  if (out.size() < kSize) return false;
  // Zeroing first gives the padding bytes their 0, as Fields touches only the field offsets.
  std::fill_n(out.begin(), kSize, std::uint8_t{0});
  RECORD_INFO copy = *this;  // Fields runs both ways, so it takes a mutable record
  LittleEndianFields io = LittleEndianFields::Writer(out.data(), kSize);
  copy.Fields(io);
  return true;
}

}  // namespace QX61
