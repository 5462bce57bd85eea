#include "common/MeterEncodings.h"

#include <bit>
#include <cstring>

std::uint16_t BcdToInt(std::uint8_t value) {
  return static_cast<std::uint16_t>((value >> 4) * 10 + (value & 0x0F));
}

TDateTime BcdToDate(const std::uint8_t* group) {
  if (group[1] == 0xFF) return NullDate;
  // The century is chosen on the raw byte, so 0x5A..0x5E (not BCD) still
  // give 2060..2064 and 0x5F gives 1965.
  const int year = BcdToInt(group[3]) + (group[3] < 0x5F ? 2000 : 1900);
  TDateTime date;
  if (!platform::TryEncodeDate(year, BcdToInt(group[2]), BcdToInt(group[1]), date)) return NullDate;
  return date;
}

TDateTime BcdToTime(const std::uint8_t* group) {
  if (group[1] == 0xFF) return NullTime;
  const int hour = BcdToInt(group[1]);
  const int minute = BcdToInt(group[2]);
  const int second = BcdToInt(group[3]);
  if (hour >= 24 || minute >= 60 || second >= 60) return NullTime;
  return (hour * 3600 + minute * 60 + second) / 86400.0;
}

float MeterFloatToSingle(const std::uint8_t* group) {
  // Only the exponent bias differs from IEEE single (129 against 127); the
  // two lowest exponents fall to an IEEE exponent field of 0, a subnormal.
  const std::uint32_t exponent = group[0] >= 2 ? group[0] - 2u : 0u;
  const std::uint32_t bits = (static_cast<std::uint32_t>(group[1] & 0x80) << 24) | (exponent << 23) |
                             (static_cast<std::uint32_t>(group[1] & 0x7F) << 16) |
                             (static_cast<std::uint32_t>(group[2]) << 8) | group[3];
  return std::bit_cast<float>(bits);
}

std::uint16_t BigEndianU16(const std::uint8_t* group) {
  return static_cast<std::uint16_t>((group[0] << 8) | group[1]);
}

std::int16_t BigEndianI16(const std::uint8_t* group) {
  return static_cast<std::int16_t>(BigEndianU16(group));
}
