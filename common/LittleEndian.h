#pragma once
// Fixed binary records (data files, the meter database, the adapter
// catalogue) are read and written field by field, little-endian, never by
// copying structs. One routine per record names every field with its offset
// once and runs in either direction through this class.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

class LittleEndianFields {
public:
  // The caller has checked that `size` bytes are there; the field offsets
  // are the record's own constants and are only asserted.
  static LittleEndianFields Reader(const std::uint8_t* bytes, std::size_t size) {
    return LittleEndianFields(bytes, nullptr, size);
  }
  static LittleEndianFields Writer(std::uint8_t* bytes, std::size_t size) {
    return LittleEndianFields(bytes, bytes, size);
  }

  bool Writing() const { return out_ != nullptr; }

  void U8(std::size_t offset, std::uint8_t& value);
  void U16(std::size_t offset, std::uint16_t& value);
  void U32(std::size_t offset, std::uint32_t& value);
  void I32(std::size_t offset, std::int32_t& value);
  void F32(std::size_t offset, float& value);
  void F64(std::size_t offset, double& value);
  // A run of bytes kept as it is.
  void Bytes(std::size_t offset, std::uint8_t* data, std::size_t count);

private:
  LittleEndianFields(const std::uint8_t* in, std::uint8_t* out, std::size_t size)
      : in_(in), out_(out), size_(size) {}
  void Check(std::size_t offset, std::size_t width) const {
    assert(offset <= size_ && width <= size_ - offset);
    (void)offset;
    (void)width;
  }
  std::uint64_t Get(std::size_t offset, std::size_t width) const;
  void Put(std::size_t offset, std::size_t width, std::uint64_t value);

  const std::uint8_t* in_;
  std::uint8_t* out_;
  std::size_t size_;
};

// A record type with `static constexpr std::size_t kSize` and
// `void Fields(LittleEndianFields&)` read from and written to bytes.

// False, and nothing changes, when fewer than Record::kSize bytes are given.
template <class Record>
bool ReadFields(Record& record, std::span<const std::uint8_t> bytes) {
  if (bytes.size() < Record::kSize) return false;
  LittleEndianFields io = LittleEndianFields::Reader(bytes.data(), Record::kSize);
  record.Fields(io);
  return true;
}

// Bytes the record does not name are written as 0. False, and nothing is
// written, when `out` is shorter than Record::kSize.
template <class Record>
bool WriteFields(const Record& record, std::span<std::uint8_t> out) {
  if (out.size() < Record::kSize) return false;
  std::fill_n(out.begin(), Record::kSize, std::uint8_t{0});
  Record copy = record;  // Fields runs both ways, so it takes a mutable record
  LittleEndianFields io = LittleEndianFields::Writer(out.data(), Record::kSize);
  copy.Fields(io);
  return true;
}
