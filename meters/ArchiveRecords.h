#pragma once
// The archive records of QX61Normal as kept in memory and, field by field,
// in data files (little-endian). The meter's own 32-byte device records are
// decoded into them by QX61Normal's block decoders; the field order here is
// not the device's.
//
// For the liquid meters (models 5 and 6) the same positions carry that
// line's quantities; the field texts show them unscaled.

#include "platform/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <span>

class LittleEndianFields;

// One hour, stamped with the end of the hour it covers.
struct HourRecord {
  static constexpr std::size_t kSize = 32;

  platform::TDateTime DateTime = 0.0;  // offset 0
  float Pipe1 = 0.0f;                  // 8: first-pipe value of the hour
  float T1 = 0.0f;                     // 12: supply temperature, °C
  float T2 = 0.0f;                     // 16: return temperature, °C
  float Heat = 0.0f;                   // 20: heat of the hour, kWh (mean power, kW)
  float Pipe2 = 0.0f;                  // 24: second-pipe value of the hour
  float T3 = 0.0f;                     // 28: t3, or the third channel's value

  void Fields(LittleEndianFields& io);
  // False, and nothing changes or is written, when fewer than kSize bytes
  // are given.
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// One day.
struct DayRecord {
  static constexpr std::size_t kSize = 36;

  platform::TDateTime DateTime = 0.0;  // offset 0: the date
  float Heat = 0.0f;                   // 8: heat reading E, MWh
  float Pipe1 = 0.0f;                  // 12: first-pipe value
  float T1 = 0.0f;                     // 16: °C
  float T2 = 0.0f;                     // 20: °C
  float Power = 0.0f;                  // 24: shown × 0.8598456 in the daily P column
  float Pipe2 = 0.0f;                  // 28: second-pipe value
  float T3 = 0.0f;                     // 32: t3, or the third channel's value

  void Fields(LittleEndianFields& io);
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};
