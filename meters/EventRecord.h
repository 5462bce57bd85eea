#pragma once
// One record of a meter's event log, as kept in memory and, field by field,
// in data files (12 bytes, little-endian).

#include "platform/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <span>

class LittleEndianFields;

struct EventRecord {
  static constexpr std::size_t kSize = 12;
  // The code byte: bits 0-6 the event code in packed BCD, bit 7 the end mark.
  static constexpr std::uint32_t kCodeMask = 0x7F;
  static constexpr std::uint32_t kEndMark = 0x80;

  platform::TDateTime DateTime = 0.0;  // when the event started or ended
  // Bits 0-6 the event code in packed BCD, bit 7 set for the end of the
  // event; bits 8-31 are 0.
  std::uint32_t Code = 0;

  // Offsets: 0 date-time (f64), 8 code (u32).
  void Fields(LittleEndianFields& io);
  // False, and nothing changes or is written, when fewer than kSize bytes
  // are given.
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};
