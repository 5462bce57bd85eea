#pragma once
// The meter's configuration block: the first two 128-byte blocks of bank 0
// of its memory, with the firmware's version area in bytes 240-249. It is
// kept, stored and copied whole and byte for byte; what the program reads
// out of it is read through accessors, never by overlaying a struct. Bytes
// without an accessor are carried unchanged.

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

struct ConfigBlock {
  static constexpr std::size_t kSize = 256;

  // Offsets of the fields the program reads. Multi-byte numbers are meter
  // floats (4 bytes) or big-endian integers.
  static constexpr std::size_t kKtOffset = 4;            // meter float: Kt × 100
  static constexpr std::size_t kColdWaterOffset = 9;     // BE u16: Tprog, 1/100 °C
  static constexpr std::size_t kDTminOffset = 13;        // BE 16-bit: dTmin, 1/100 °C
  static constexpr std::size_t kServiceStatusOffset = 20;
  static constexpr std::size_t kChannel1Offset = 36;     // DN index, flow code, Qmin %
  static constexpr std::size_t kChannel2Offset = 44;
  static constexpr std::size_t kK1Offset = 96;           // meter floats K1..K4, 8 bytes apart
  static constexpr std::size_t kCoefficientStep = 8;
  static constexpr std::size_t kDn3Offset = 132;         // channel 3 DN in mm, signed
  static constexpr std::size_t kPulseWeight3Offset = 136;
  static constexpr std::size_t kQmax3Offset = 144;       // meter float, m³/h
  static constexpr std::size_t kVersionAreaOffset = 240;  // 10 bytes: one carried, then c1..c9
  static constexpr std::size_t kVersionAreaSize = 10;
  static constexpr std::size_t kVersionTextLength = 9;

  std::array<std::uint8_t, kSize> Bytes{};

  // Takes the first kSize bytes. False, and nothing changes, when fewer
  // are given.
  bool ReadFrom(std::span<const std::uint8_t> bytes);
  // Writes the kSize bytes. False, and nothing is written, when `out` is
  // shorter.
  bool WriteTo(std::span<std::uint8_t> out) const;

  // The meter float at `offset`; 0 when the four bytes do not lie inside
  // the block.
  float MeterFloatAt(std::size_t offset) const;

  float KtTimes100() const;
  std::uint16_t ColdWaterHundredths() const;
  // dTmin may be below 0.
  std::int16_t DTminHundredths() const;
  std::uint8_t ServiceStatus() const;

  // The three codes of flow channel 1 or 2, each a signed byte: the index
  // into the DN table, the column of the Qmax table, Qmin in per cent.
  struct FlowChannelCodes {
    std::int8_t DnIndex = 0;
    std::int8_t FlowCode = 0;
    std::int8_t QminPercent = 0;
  };
  // channel 1 or 2; any other channel gives all zeros.
  FlowChannelCodes Channel(int channel) const;

  // K1..K4 (n 1 to 4); 0 for any other n.
  float Coefficient(int n) const;
  std::int8_t Dn3Byte() const;
  // The channel-3 DN as the detector and the catalogue take it: 0 means 20.
  int Channel3Dn() const;
  float PulseWeight3() const;
  float Qmax3() const;

  // ---- The version area ----
  // Character cn (n 1 to 9) of the version text, as its byte; 0 for any
  // other n.
  char VersionChar(int n) const;
  // c1 a blank or 'M', and c5 a blank. A block never read (all zeros) is
  // not valid.
  bool IsVersionTextValid() const;
  // The nine characters c1..c9, whether valid or not.
  QString VersionText() const;
  // Bytes 240-249 from the ten bytes of the meter's version area; false,
  // and nothing changes, when fewer are given.
  bool SetVersionArea(std::span<const std::uint8_t> area);

  // What a valid version text says (callers test IsVersionTextValid first).
  // Model from c2 (and c3 for "4"): 0 when c2 names no model, so that the
  // caller falls back on the status byte.
  int ModelFromVersionText() const;
  // c2 "4": the meter has a third channel.
  bool VersionTextHasChannel3() const;
  // c4 "1", or "3" for the liquid meters (models 5 and 6).
  bool VersionTextModified(int model) const;
  // c8 not a digit: c9 − '0', or 7 when c8 is 'R'. c8 a digit: 7 when
  // c1..c3 read "MTE", else the decimal number c8 c9 (c8 alone when c9 is
  // not a digit).
  int VersionNumber() const;
  // c1 c2 c3 read "MTE".
  bool HasMteText() const;
  // 'M' when c1 is 'M', else 0.
  std::uint32_t RegionCodeFromVersionText() const;

  friend bool operator==(const ConfigBlock&, const ConfigBlock&) = default;
};

static_assert(sizeof(ConfigBlock) == ConfigBlock::kSize, "the block is exactly its 256 bytes");
