/*
 * Reads typed values out of Bytes at the offsets the header declares; Bytes is the only state, and
 * no accessor changes it. Accessors that take an argument check it and answer 0 instead of reading
 * outside the block. All version readers go through VersionChar, which maps cn to byte 240 + n, so
 * byte 240 is never read as text.
 */
#include "common/ConfigBlock.h"

#include "common/MeterEncodings.h"
#include "common/MeterModel.h"
#include "platform/Cp1251.h"

#include <algorithm>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool ConfigBlock::ReadFrom(std::span<const std::uint8_t> bytes) {
  // The length is checked before copying, so a short span leaves the old bytes whole rather than
  // half overwritten.
  if (bytes.size() < kSize) return false;
  std::copy_n(bytes.begin(), kSize, Bytes.begin());
  return true;
}

bool ConfigBlock::WriteTo(std::span<std::uint8_t> out) const {
  if (out.size() < kSize) return false;
  std::copy(Bytes.begin(), Bytes.end(), out.begin());
  return true;
}

float ConfigBlock::MeterFloatAt(std::size_t offset) const {
  // The last float that fits starts at 252 (bytes 252-255); 253 and above give 0. kSize is the
  // constant 256, so kSize - 4 cannot wrap.
  if (offset > kSize - 4) return 0.0f;
  return MeterFloatToSingle(&Bytes[offset]);
}

float ConfigBlock::KtTimes100() const { return MeterFloatAt(kKtOffset); }

std::uint16_t ConfigBlock::ColdWaterHundredths() const {
  // Bytes 9 and 10, high first: 0x01 0xF4 gives 500, that is 5.00 °C.
  return BigEndianU16(&Bytes[kColdWaterOffset]);
}

std::int16_t ConfigBlock::DTminHundredths() const { return BigEndianI16(&Bytes[kDTminOffset]); }

std::uint8_t ConfigBlock::ServiceStatus() const { return Bytes[kServiceStatusOffset]; }

ConfigBlock::FlowChannelCodes ConfigBlock::Channel(int channel) const {
  if (channel != 1 && channel != 2) return {};
  // Channel 1 reads bytes 36-38 and channel 2 bytes 44-46; each byte is taken as signed, so 0xFF
  // becomes -1.
  const std::size_t at = channel == 1 ? kChannel1Offset : kChannel2Offset;
  return {static_cast<std::int8_t>(Bytes[at]), static_cast<std::int8_t>(Bytes[at + 1]),
          static_cast<std::int8_t>(Bytes[at + 2])};
}

float ConfigBlock::Coefficient(int n) const {
  if (n < 1 || n > 4) return 0.0f;
  // K3, for example, lies at 96 + 2 × 8 = 112, in bytes 112-115.
  return MeterFloatAt(kK1Offset + std::size_t(n - 1) * kCoefficientStep);
}

std::int8_t ConfigBlock::Dn3Byte() const { return static_cast<std::int8_t>(Bytes[kDn3Offset]); }

int ConfigBlock::Channel3Dn() const {
  const int dn = Dn3Byte();
  // Only 0 is replaced; a negative byte such as 0xFF comes back as -1.
  return dn == 0 ? 20 : dn;
}

float ConfigBlock::PulseWeight3() const { return MeterFloatAt(kPulseWeight3Offset); }

float ConfigBlock::Qmax3() const { return MeterFloatAt(kQmax3Offset); }

char ConfigBlock::VersionChar(int n) const {
  if (n < 1 || n > int(kVersionTextLength)) return 0;
  return static_cast<char>(Bytes[kVersionAreaOffset + std::size_t(n)]);
}

bool ConfigBlock::IsVersionTextValid() const {
  const char c1 = VersionChar(1);
  return (c1 == ' ' || c1 == 'M') && VersionChar(5) == ' ';
}

QString ConfigBlock::VersionText() const {
  const char* first = reinterpret_cast<const char*>(&Bytes[kVersionAreaOffset + 1]);
  return platform::Cp1251ToText(std::string_view(first, kVersionTextLength));
}

bool ConfigBlock::SetVersionArea(std::span<const std::uint8_t> area) {
  if (area.size() < kVersionAreaSize) return false;
  std::copy_n(area.begin(), kVersionAreaSize, Bytes.begin() + kVersionAreaOffset);
  return true;
}

int ConfigBlock::ModelFromVersionText() const {
  // With the text " 451   04", c2 is '4' and c3 '5', giving kModelQX61_3. A 'T' in c2, as in an
  // "MTE" text, counts as the QX-61/2.
  switch (VersionChar(2)) {
    case '1': return kModelQX61_1;
    case '2': return kModelQX61_2;
    case 'T': return kModelQX61_2;
    case '3': return kModelQX61_2M;
    case '5': return kModelRW5801;
    case '6': return kModelRW5802;
    case '4': {
      const char c3 = VersionChar(3);
      if (c3 == '5' || c3 == '6') return kModelQX61_3;
      return c3 == '1' ? kModelQX61_1 : kModelQX61_2M;
    }
    default: return 0;
  }
}

bool ConfigBlock::VersionTextHasChannel3() const { return VersionChar(2) == '4'; }

bool ConfigBlock::VersionTextModified(int model) const {
  return VersionChar(4) == (IsLiquidModel(model) ? '3' : '1');
}

int ConfigBlock::VersionNumber() const {
  const char c8 = VersionChar(8);
  const char c9 = VersionChar(9);
  // For " 451   04", c8 is '0' and c9 '4'. c8 is a digit and the text is not MTE, so the result is
  // 0 × 10 + 4 = 4.
  if (!IsDigit(c8)) return c8 == 'R' ? 7 : c9 - '0';
  if (HasMteText()) return 7;
  // A digit in c8 without one in c9 is no number; 0 is enough for it.
  return IsDigit(c9) ? (c8 - '0') * 10 + (c9 - '0') : 0;
}

bool ConfigBlock::HasMteText() const {
  return VersionChar(1) == 'M' && VersionChar(2) == 'T' && VersionChar(3) == 'E';
}

std::uint32_t ConfigBlock::RegionCodeFromVersionText() const {
  return VersionChar(1) == 'M' ? 'M' : 0;
}
