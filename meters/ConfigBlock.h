#pragma once
// The meter's configuration block: the first two 128-byte blocks of bank 0
// of its memory, with the firmware's version area in bytes 240-249. It is
// kept, stored and copied whole and byte for byte; what the program reads
// out of it is read through accessors, never by overlaying a struct.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct ConfigBlock {
  static constexpr std::size_t kSize = 256;

  std::array<std::uint8_t, kSize> Bytes{};

  // Takes the first kSize bytes. False, and nothing changes, when fewer
  // are given.
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  // Writes the kSize bytes. False, and nothing is written, when `out` is
  // shorter.
  bool WriteTo(std::span<std::uint8_t> out) const;

  friend bool operator==(const ConfigBlock&, const ConfigBlock&) = default;
};

static_assert(sizeof(ConfigBlock) == ConfigBlock::kSize, "the block is exactly its 256 bytes");
