#pragma once
// The data files (".QXR"): the two header layouts, the current values as a
// file keeps them, and the reading and writing of whole record arrays.
// Everything is little-endian and read and written field by field.
//
// Current format ("UNW"): the 148-byte header, the 256-byte configuration
// block, the 64-byte current values, then the record arrays of the meter's
// class (QX61Normal::WriteToFile and its overrides). Older format ("QXR",
// read only): the 44-byte header, the current values, then the arrays.

#include "meters/CurrentValues.h"
#include "meters/RecordCount.h"
#include "platform/File.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class LittleEndianFields;

// The header of the current format. Offsets not named here are 0 in a
// file we write.
struct UniversalFileHeader {
  static constexpr std::size_t kSize = 148;
  static constexpr std::size_t kSubscriberSize = 32;  // text and its NUL
  // Header, configuration block and current values: a file without records.
  static constexpr std::size_t kFixedPartSize = 148 + 256 + 64;

  std::array<std::uint8_t, 3> Signature{{'U', 'N', 'W'}};  // 0
  std::uint8_t BuildMark = 0;        // 3: first character of the build caption
  std::uint16_t FormatVersion = 0;   // 4
  std::uint8_t Model = 0;            // 6
  std::uint8_t HasChannel3 = 0;      // 7
  std::uint32_t SerialNumber = 0;    // 8
  std::uint8_t Version = 0;          // 12
  std::uint8_t RegionCode = 0;       // 13: 0 or 'M'
  std::uint16_t Modified = 0;        // 14
  std::uint16_t DataSource = 0;      // 16: 0 the meter, 1-3 a kind of adapter
  std::uint16_t StatusByte = 0;      // 18
  std::array<std::uint8_t, kSubscriberSize> Subscriber{};  // 20: Windows-1251
  std::uint16_t Dn1 = 0;             // 52
  float Qmax1 = 0.0f;                // 56
  std::uint8_t Qmin1Percent = 0;     // 60
  std::uint16_t Dn2 = 0;             // 62
  float Qmax2 = 0.0f;                // 64
  std::uint8_t Qmin2Percent = 0;     // 68
  std::array<float, 5> ContractLoads{};  // 72
  std::uint8_t DependentSystem = 0;  // 109
  std::uint16_t Dn3 = 0;             // 110
  float Qmax3 = 0.0f;                // 112
  std::uint8_t ColdWaterTemp = 0;    // 117
  std::uint8_t Channel3Off = 0;      // 118
  std::uint8_t Channel2Off = 0;      // 119
  std::uint32_t HourCount = 0;       // 136
  std::uint32_t DayCount = 0;        // 140
  std::uint32_t EventCount = 0;      // 144

  void Fields(LittleEndianFields& io);
  // False, and nothing changes or is written, when fewer than kSize bytes
  // are given. Writing clears the unnamed bytes.
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// The header of the older format (read only).
struct ClassicFileHeader {
  static constexpr std::size_t kSize = 44;
  static constexpr std::size_t kSubscriberSize = 12;  // offsets 20 to 31
  static constexpr std::size_t kFixedPartSize = 44 + 64;

  // Device kinds (offset 3).
  static constexpr std::uint8_t kNormalKind = 1;
  static constexpr std::uint8_t kVersion6OrAdapterKind = 2;  // by the sub-kind
  static constexpr std::uint8_t kVersion3Kind = 3;

  std::array<std::uint8_t, 3> Signature{{'Q', 'X', 'R'}};  // 0
  std::uint8_t Kind = 0;            // 3
  std::uint32_t Model = 0;          // 4
  std::uint32_t SerialNumber = 0;   // 8
  std::uint32_t Dn1 = 0;            // 12
  float Qmax1 = 0.0f;               // 16
  std::array<std::uint8_t, kSubscriberSize> Subscriber{};  // 20
  std::uint8_t SubKind = 0;         // 32: kind 2 only, 1 or 2
  std::uint16_t HourCount = 0;      // 36
  std::uint16_t DayCount = 0;       // 38
  std::uint16_t EventCount = 0;     // 40

  void Fields(LittleEndianFields& io);
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  bool WriteTo(std::span<std::uint8_t> out) const;
};

// The 64 bytes of CurrentValues in a file: the clock (f64), then the
// fourteen values (f32) in their member order.
inline constexpr std::size_t kCurrentValuesFileSize = 64;
void CurrentValuesFields(LittleEndianFields& io, CurrentValues& values);

// ---- Whole arrays ----
// `count` records of Record::kSize bytes each, from or to the start of a
// store, in one read or write. The callers have checked `count` against the
// store's capacity; a larger one is refused here too, reading nothing.

template <class Record, std::size_t N>
bool ReadRecordArray(platform::File& file, std::array<Record, N>& store, std::uint32_t count) {
  if (count > N) return false;
  std::vector<std::uint8_t> bytes(std::size_t{count} * Record::kSize);
  if (!file.ReadExactly(bytes)) return false;
  for (std::size_t i = 0; i < count; ++i)
    store[i].ReadFrom(std::span<const std::uint8_t>(bytes).subspan(i * Record::kSize));
  return true;
}

template <class Record, std::size_t N>
bool WriteRecordArray(platform::File& file, const std::array<Record, N>& store,
                      std::uint32_t count) {
  if (count > N) return false;
  if (count == 0) return true;  // an empty array is not written at all
  std::vector<std::uint8_t> bytes(std::size_t{count} * Record::kSize);
  for (std::size_t i = 0; i < count; ++i)
    store[i].WriteTo(std::span<std::uint8_t>(bytes).subspan(i * Record::kSize));
  return file.WriteAll(bytes);
}

// ---- Steps the meter classes' file operations share ----
// Each failure shows its box for the file `name` and closes (a file being
// written: discards) the handle, as the file operations promise.

// False, after the wrong-size box ("Неверный размер файла "), when a count is
// above its store's capacity: such a file is refused whole rather than read
// in part.
bool FileCountsFit(platform::File& file, const QString& name, std::uint64_t hours,
                   std::uint64_t days, std::uint64_t events);
// The read-error box (short file or system error), the handle closed; false.
bool FailRead(platform::File& file, const QString& name);
// "Ошибка записи в файл " + name with the system error, the new file
// discarded; false.
bool FailWrite(platform::File& file, const QString& name);
// With `close`, puts the written file in place; a failure there is a failed
// write.
bool FinishWrite(platform::File& file, const QString& name, bool close);

// With `close`, closes the handle of a complete read; true.
bool FinishRead(platform::File& file, bool close);

template <class Record, std::size_t N>
bool ReadArrayOrFail(platform::File& file, const QString& name, std::array<Record, N>& store,
                     std::uint32_t count) {
  return ReadRecordArray(file, store, count) || FailRead(file, name);
}

template <class Record, std::size_t N>
bool WriteArrayOrFail(platform::File& file, const QString& name,
                      const std::array<Record, N>& store, std::uint32_t count) {
  return WriteRecordArray(file, store, count) || FailWrite(file, name);
}

// Reads the array, then takes its count: a count is set only once its
// array was read whole.
template <class Record, std::size_t N>
bool ReadCountedArray(platform::File& file, const QString& name, std::array<Record, N>& store,
                      std::uint32_t count, RecordCount& target) {
  if (!ReadArrayOrFail(file, name, store, count)) return false;
  target = count;
  return true;
}
