#pragma once
// Builders of the meter's memory blocks from hand-written bytes: the BCD
// date and time groups and the meter floats are given literally, so that a
// test checks the decoders against the bytes a meter sends, not against the
// decoders' own arithmetic.

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace devblocks {

using Bytes = std::vector<std::uint8_t>;
using Group = std::array<std::uint8_t, 4>;

// Meter floats (exponent byte with bias 129, then sign and fraction).
constexpr Group kF1 = {0x81, 0x00, 0x00, 0x00};     // 1.0
constexpr Group kF2 = {0x82, 0x00, 0x00, 0x00};     // 2.0
constexpr Group kF3 = {0x82, 0x40, 0x00, 0x00};     // 3.0
constexpr Group kF10 = {0x84, 0x20, 0x00, 0x00};    // 10.0
constexpr Group kF40 = {0x86, 0x20, 0x00, 0x00};    // 40.0
constexpr Group kF50 = {0x86, 0x48, 0x00, 0x00};    // 50.0
constexpr Group kF70_5 = {0x87, 0x0D, 0x00, 0x00};  // 70.5
constexpr Group kFMinus5 = {0x83, 0xA0, 0x00, 0x00};  // -5.0

// Day, month, two-digit year in BCD after a byte that is not part of it.
constexpr Group Date(std::uint8_t day, std::uint8_t month, std::uint8_t year,
                     std::uint8_t lead = 0x00) {
  return {lead, day, month, year};
}
constexpr Group Time(std::uint8_t hour, std::uint8_t minute, std::uint8_t second) {
  return {0x00, hour, minute, second};
}

inline void Append(Bytes& out, const Group& g) { out.insert(out.end(), g.begin(), g.end()); }

// Hourly device record: date, time, then the values at +8 .. +28.
inline Bytes HourRecordBytes(const Group& date, const Group& time,
                             const std::array<Group, 6>& values) {
  Bytes r;
  Append(r, date);
  Append(r, time);
  for (const Group& v : values) Append(r, v);
  return r;
}

// Daily device record: date, then the values at +4 .. +28.
inline Bytes DayRecordBytes(const Group& date, const std::array<Group, 7>& values) {
  Bytes r;
  Append(r, date);
  for (const Group& v : values) Append(r, v);
  return r;
}

// Event record: the code byte with day, month, year; an unused byte; hour,
// minute, second.
inline Bytes EventRecordBytes(std::uint8_t code, const Group& date, const Group& time) {
  return {code, date[1], date[2], date[3], 0x00, time[1], time[2], time[3]};
}

// Records one after another, the rest of `size` bytes filled with 0xFF.
inline Bytes Concat(const std::vector<Bytes>& records, std::size_t size) {
  Bytes out;
  for (const Bytes& r : records) out.insert(out.end(), r.begin(), r.end());
  if (out.size() < size) out.resize(size, 0xFF);
  return out;
}

inline Bytes Block(const std::vector<Bytes>& records) { return Concat(records, 128); }

// A record of `size` bytes, zero-filled, with each part put at its offset:
// for the 64-byte records of the modified firmware and the packed records
// of the 'M' line.
struct At {
  std::size_t offset;
  Bytes bytes;
  At(std::size_t o, const Group& g) : offset(o), bytes(g.begin(), g.end()) {}
  At(std::size_t o, Bytes b) : offset(o), bytes(std::move(b)) {}
};
inline Bytes RecordOf(std::size_t size, const std::vector<At>& parts) {
  Bytes r(size, 0x00);
  for (const At& p : parts) std::copy(p.bytes.begin(), p.bytes.end(), r.begin() + p.offset);
  return r;
}
// A 16-bit value, high byte first.
inline Bytes Be16(std::uint16_t v) { return {std::uint8_t(v >> 8), std::uint8_t(v & 0xFF)}; }

}  // namespace devblocks
