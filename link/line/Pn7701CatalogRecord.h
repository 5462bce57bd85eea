#pragma once
// One meter's entry in the transfer adapter's catalogue, as the catalogue
// reader fills it and the adapter page, the factory and the meter object
// copy it. The record is 400 bytes laid out with each field on its natural
// boundary (the padding bytes are 0); ReadFrom and WriteTo move it field by
// field, little-endian.

#include "common/ConfigBlock.h"
#include "platform/DateTime.h"

#include <cstddef>
#include <cstdint>
#include <span>

class LittleEndianFields;

namespace QX61 {

struct RECORD_INFO {
  static constexpr std::size_t kSize = 400;

  std::uint32_t SerialNumber = 0;      // decimal value of the entry's BCD digits
  platform::TDateTime ReadTime = 0.0;  // when the adapter read the meter
  std::uint8_t StatusByte = 0;         // the meter's status byte at that reading
  std::uint32_t Model = 0;             // MeterModel 1-6; 100 for a QX57 entry
  std::uint32_t Modified = 0;
  std::uint32_t Version = 0;
  std::uint32_t RegionCode = 0;  // 'M' (77) for the Moscow line
  std::uint32_t HasChannel3 = 0;
  std::uint32_t DataSource = 0;  // adapter kind 1, 2 or 3
  std::uint32_t TypeId = 0;      // device type identifier (kinds 2 and 3)
  std::uint32_t Dn1 = 0;
  std::uint32_t Dn2 = 0;
  std::uint32_t Dn3 = 0;
  float Qmax1 = 0.0f;
  float Qmax2 = 0.0f;
  float Qmax3 = 0.0f;
  std::uint32_t Qmin1Percent = 0;
  std::uint32_t Qmin2Percent = 0;
  std::uint32_t ColdWaterTemp = 0;  // QX-61/3 only
  ConfigBlock Config;               // as the adapter stored it
  std::uint16_t ParamStart = 0;
  std::uint16_t ParamEnd = 0;
  std::uint8_t ParamSegment = 0;
  std::uint8_t ParamEndSegment = 0;  // 0 for kind 1
  platform::TDateTime HourFirstDate = 0.0;
  std::uint8_t HourPresent = 0;
  std::uint16_t HourStart = 0;
  std::uint16_t HourEnd = 0;
  std::uint8_t HourSegment = 0;
  std::uint8_t HourEndSegment = 0;
  platform::TDateTime DayFirstDate = 0.0;
  std::uint8_t DayPresent = 0;
  std::uint16_t DayStart = 0;
  std::uint16_t DayEnd = 0;
  std::uint8_t DaySegment = 0;
  std::uint8_t DayEndSegment = 0;
  platform::TDateTime EventFirstDate = 0.0;
  std::uint8_t EventPresent = 0;
  std::uint16_t EventStart = 0;
  std::uint16_t EventEnd = 0;
  std::uint8_t EventSegment = 0;
  std::uint8_t EventEndSegment = 0;

  // False, and nothing changes, when fewer than kSize bytes are given.
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  // False, and nothing is written, when `out` is shorter than kSize. The
  // padding bytes are written as 0.
  bool WriteTo(std::span<std::uint8_t> out) const;

  friend bool operator==(const RECORD_INFO&, const RECORD_INFO&) = default;

private:
  void Fields(LittleEndianFields& io);
};

}  // namespace QX61
