/*
 * Copies the whole block in and out and refuses any span shorter than kSize; extra input bytes are
 * ignored.
 */
#include "meters/ConfigBlock.h"

#include <algorithm>

bool ConfigBlock::ReadFrom(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kSize) return false;
  std::copy_n(bytes.begin(), kSize, Bytes.begin());
  return true;
}

bool ConfigBlock::WriteTo(std::span<std::uint8_t> out) const {
  if (out.size() < kSize) return false;
  std::copy(Bytes.begin(), Bytes.end(), out.begin());
  return true;
}
