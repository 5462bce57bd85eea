/*
 * Get and Put build and split integers one byte at a time, lowest first, so the result does not
 * depend on the host's byte order. Each typed accessor takes its direction from Writing(). Floats
 * and signed values go through bit_cast to the unsigned type of the same width, so their bit
 * patterns pass unchanged.
 */
#include "common/LittleEndian.h"

#include <bit>
#include <cstring>

std::uint64_t LittleEndianFields::Get(std::size_t offset, std::size_t width) const {
  Check(offset, width);
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i)
    value |= std::uint64_t{in_[offset + i]} << (8 * i);
  return value;
}

void LittleEndianFields::Put(std::size_t offset, std::size_t width, std::uint64_t value) {
  Check(offset, width);
  // Bits above the width are dropped: 0x1234 put at width 1 writes 0x34.
  for (std::size_t i = 0; i < width; ++i) out_[offset + i] = std::uint8_t(value >> (8 * i));
}

void LittleEndianFields::U8(std::size_t offset, std::uint8_t& value) {
  if (Writing())
    Put(offset, 1, value);
  else
    value = std::uint8_t(Get(offset, 1));
}

void LittleEndianFields::U16(std::size_t offset, std::uint16_t& value) {
  if (Writing())
    Put(offset, 2, value);
  else
    value = std::uint16_t(Get(offset, 2));
}

void LittleEndianFields::U32(std::size_t offset, std::uint32_t& value) {
  if (Writing())
    Put(offset, 4, value);
  else
    value = std::uint32_t(Get(offset, 4));
}

void LittleEndianFields::I32(std::size_t offset, std::int32_t& value) {
  if (Writing())
    Put(offset, 4, std::bit_cast<std::uint32_t>(value));
  else
    value = std::bit_cast<std::int32_t>(std::uint32_t(Get(offset, 4)));
}

void LittleEndianFields::F32(std::size_t offset, float& value) {
  if (Writing())
    Put(offset, 4, std::bit_cast<std::uint32_t>(value));
  else
    value = std::bit_cast<float>(std::uint32_t(Get(offset, 4)));
}

void LittleEndianFields::F64(std::size_t offset, double& value) {
  if (Writing())
    Put(offset, 8, std::bit_cast<std::uint64_t>(value));
  else
    value = std::bit_cast<double>(Get(offset, 8));
}

void LittleEndianFields::Bytes(std::size_t offset, std::uint8_t* data, std::size_t count) {
  Check(offset, count);
  // An empty run returns before memcpy, whose data pointer may then be null.
  if (count == 0) return;
  if (Writing())
    std::memcpy(out_ + offset, data, count);
  else
    std::memcpy(data, in_ + offset, count);
}
