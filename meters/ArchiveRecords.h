#pragma once
// The archive records of QX61Normal as kept in memory and, field by field,
// in data files (little-endian). The meter's own 32-byte device records are
// decoded into them by QX61Normal's block decoders; the field order here is
// not the device's (kHourRecordValues, kDayRecordValues).
//
// For the liquid meters (RW5801, RW5802) the same positions carry that
// line's quantities; the field texts show them unscaled.

#include "platform/DateTime.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

class LittleEndianFields;

// One hour, stamped with the end of the hour it covers.
struct HourRecord {
  static constexpr std::size_t kSize = 32;

  platform::TDateTime DateTime = 0.0;  // offset 0
  float Pipe1 = 0.0f;                  // first-pipe value of the hour
  float T1 = 0.0f;                     // supply temperature, °C
  float T2 = 0.0f;                     // return temperature, °C
  float Heat = 0.0f;                   // heat of the hour, kWh (mean power, kW)
  float Pipe2 = 0.0f;                  // second-pipe value of the hour
  float T3 = 0.0f;                     // t3, or the third channel's value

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
  float Heat = 0.0f;                   // heat reading E, MWh
  float Pipe1 = 0.0f;                  // first-pipe value
  float T1 = 0.0f;                     // °C
  float T2 = 0.0f;                     // °C
  float Power = 0.0f;                  // shown × 0.8598456 in the daily P column
  float Pipe2 = 0.0f;                  // second-pipe value
  float T3 = 0.0f;                     // t3, or the third channel's value

  void Fields(LittleEndianFields& io);
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// Where each 32-bit value of a record lies: in the data file (a little-endian
// f32) and in the meter's device record (a MeterFloat). The date-time comes
// first in both: an f64 at 0 in the file; in the device record the BCD date
// at +0 and, in an hourly one, the BCD time at kHourDeviceTimeOffset.
template <class Record>
struct RecordValue {
  float Record::*Field;
  std::size_t FileOffset;
  std::size_t DeviceOffset;
};

inline constexpr std::size_t kHourDeviceTimeOffset = 4;

inline constexpr RecordValue<HourRecord> kHourRecordValues[] = {
    {&HourRecord::Pipe1, 8, 8},  {&HourRecord::T1, 12, 16},    {&HourRecord::T2, 16, 20},
    {&HourRecord::Heat, 20, 28}, {&HourRecord::Pipe2, 24, 12}, {&HourRecord::T3, 28, 24},
};

inline constexpr RecordValue<DayRecord> kDayRecordValues[] = {
    {&DayRecord::Heat, 8, 4},  {&DayRecord::Pipe1, 12, 8},   {&DayRecord::T1, 16, 16},
    {&DayRecord::T2, 20, 20},  {&DayRecord::Power, 24, 28},  {&DayRecord::Pipe2, 28, 12},
    {&DayRecord::T3, 32, 24},
};

// The eight further values of a modified firmware's 64-byte record, kept
// beside the hourly or daily record of the same index (QX61Modif).
struct ModifExtRecord {
  static constexpr std::size_t kSize = 32;

  float P1 = 0.0f;        // offset 0: pressure
  float P2 = 0.0f;        // 4
  float Pipe1 = 0.0f;     // 8: first-pipe value
  float Pipe2 = 0.0f;     // 12: second-pipe value
  float Channel1 = 0.0f;  // 16: first-pipe flow or volume value
  float Channel2 = 0.0f;  // 20: second-pipe flow or volume value
  float WorkTime = 0.0f;  // 24: operating time, seconds
  float Ep = 0.0f;        // 28: heat value Ep (shown × 0.8598456)

  void Fields(LittleEndianFields& io);
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// One hourly or daily record of the normal firmware of the 'M' line
// (QX61NormalM02). Times are hours.
struct NormalM02ExtRecord {
  static constexpr std::size_t kSize = 52;

  platform::TDateTime DateTime = 0.0;  // offset 0
  float Pipe1 = 0.0f;                  // 8: first-pipe value
  float Pipe2 = 0.0f;                  // 12: second-pipe value
  float T1 = 0.0f;                     // 16: °C
  float T2 = 0.0f;                     // 20
  float T3 = 0.0f;                     // 24
  float Heat = 0.0f;                   // 28: heat E
  float Time32 = 0.0f;                 // 32: see HourWork() and DayCounter()
  float TmaxHours = 0.0f;              // 36: flow above Qmax
  float TminHours = 0.0f;              // 40: flow below Qmin
  float TdtHours = 0.0f;               // 44: dT below dTmin
  // 48: never written by the decoders; carried unchanged through a file.
  std::array<std::uint8_t, 4> Spare{};

  // +32 is the hour's own operating time in an hourly record and the
  // operating-time counter's reading in a daily one.
  float& HourWork() { return Time32; }
  float HourWork() const { return Time32; }
  float& DayCounter() { return Time32; }
  float DayCounter() const { return Time32; }

  void Fields(LittleEndianFields& io);
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// One hourly or daily record of the modified firmware of the 'M' line
// (QX61ModifM02 and the QX-61/3 line). Times are hours, pressures MPa.
struct ModifM02ExtRecord {
  static constexpr std::size_t kSize = 84;

  platform::TDateTime DateTime = 0.0;  // offset 0
  float Pipe1 = 0.0f;                  // 8: first-pipe value (M1)
  float Pipe2 = 0.0f;                  // 12: second-pipe value (M2)
  float T1 = 0.0f;                     // 16: °C
  float T2 = 0.0f;                     // 20
  float T3 = 0.0f;                     // 24
  float Heat = 0.0f;                   // 28: heat reading E
  float Time32 = 0.0f;                 // 32: see the accessors below
  float TmaxHours = 0.0f;              // 36: flow above Qmax
  float TminHours = 0.0f;              // 40: flow below Qmin
  float TdtHours = 0.0f;               // 44: dT below dTmin
  // 48: dT in 1/100 °C as the meter gives it (integer pressure layout only).
  std::uint16_t DtRaw = 0;
  std::array<std::uint8_t, 2> Spare{};  // 50: never written by the decoders
  float P1 = 0.0f;                      // 52
  float P2 = 0.0f;                      // 56
  float Q1 = 0.0f;                      // 60: first-pipe flow
  float Q2 = 0.0f;                      // 64: second-pipe flow
  float Extra = 0.0f;                   // 68: the scheme-dependent value
  float M3 = 0.0f;                      // 72: third-pipe mass or volume
  float Time76 = 0.0f;                  // 76: see the accessors below
  float P3 = 0.0f;                      // 80

  // The two time fields trade meanings between the stores. Hourly record:
  // +32 the hour's own operating time, +76 the operating-time counter's
  // reading. Daily record: +32 the counter's reading, +76 the day's own
  // operating time. All in hours.
  float& HourWork() { return Time32; }
  float HourWork() const { return Time32; }
  float& HourCounter() { return Time76; }
  float HourCounter() const { return Time76; }
  float& DayCounter() { return Time32; }
  float DayCounter() const { return Time32; }
  float& DayWork() { return Time76; }
  float DayWork() const { return Time76; }

  void Fields(LittleEndianFields& io);
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// The first record from `index` on (of the store's first `count`) stamped
// exactly `stamp`; `index` then names it. Null, `index` unchanged, when there
// is none. In a store in date order the first record not before `stamp` is
// the only candidate (the statements search every hour of every day);
// otherwise record by record.
template <class Record, std::size_t N>
Record* FindStampedRecord(std::array<Record, N>& store, std::uint32_t count, bool inOrder,
                          int& index, platform::TDateTime stamp) {
  const int n = int(std::min<std::size_t>(count, N));
  Record* const first = store.data() + std::clamp(index, 0, n);
  Record* const last = store.data() + n;
  Record* const found =
      inOrder ? std::partition_point(first, last,
                                     [stamp](const Record& r) { return r.DateTime < stamp; })
              : std::find_if(first, last, [stamp](const Record& r) { return r.DateTime == stamp; });
  if (found == last || found->DateTime != stamp) return nullptr;
  index = int(found - store.data());
  return found;
}
