/*
 * Gives the QX-61/3 line its shared state and its configuration questions. The constructor sets
 * HasChannel3 and clears VolumeCaptions, and SetVariantFlag later decides that flag from the
 * version area and the scheme code. The predicates read the heat scheme, the scheme code and the
 * channel switches, and WorkTimeIncrement narrows the base class's roll-over reading of the
 * operating-time counter.
 */
#include "meters/lines/QX613Base.h"

#include "common/Uses.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Index of the variant character in the version area (configuration byte 243).
constexpr std::size_t kVariantCharIndex = 3;

// A linear search of a short literal list; an empty list gives false.
bool IsOneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

}  // namespace

QX613Base::QX613Base() {
  HasChannel3 = 1;
  VolumeCaptions = false;
}

void QX613Base::SetVariantFlag(std::span<const std::uint8_t> versionArea, std::uint8_t schemeCode) {
  // Cleared first, so a short version area or a second call keeps no earlier answer.
  VolumeCaptions = false;
  // Index 3 needs at least four bytes; a shorter or empty span means no variant, so the flag stays
  // false.
  if (versionArea.size() <= kVariantCharIndex) return;
  const std::uint8_t variant = versionArea[kVariantCharIndex];
  // Both tests must hold. Variant '5' with scheme code 0x45 gives true; '5' with 0x05, or '4' with
  // 0x45, gives false.
  VolumeCaptions = (variant == '5' || variant == '6') && IsOneOf(schemeCode, {0x44, 0x45, 0x46, 0x6E});
}

// Only a one-channel meter hides its second pipe, and with HasSecondChannel true here the switch
// Channel2Off decides.
bool QX613Base::IsSecondPipeHidden() const { return IsOneChannel() && (!HasSecondChannel() || Channel2Off != 0); }

bool QX613Base::IsColdWaterScheme() const {
  const int scheme = GetHeatScheme();
  return scheme == 8 || scheme == 3;
}

bool QX613Base::HasSecondChannel() const { return true; }

float QX613Base::WorkTimeIncrement(int hours, bool& reset, float laterReading, float earlierReading) const {
  const float d = QX61ModifM02::WorkTimeIncrement(hours, reset, laterReading, earlierReading);
  // The base's answer stands unless it set no reset, the reading fell, and the increment exceeds
  // the hours plus one minute. If the base reads a fall from 9000 to 2 over one hour as a 5 h
  // roll-over, 5 > 1 + 1/60, so reset is set and the 2 h since the restart are returned.
  if (reset || !(laterReading < earlierReading) || !(d > float(hours) + 1.0f / 60.0f)) return d;
  reset = true;
  return laterReading;
}

QString QX613Base::GetSystemTypeText() const {
  // A switched-off third channel gives the blank text ahead of any scheme test.
  if (Channel3Off != 0) return QStringLiteral(" ");
  if (HasChannel3 != 0 && IsOneOf(GetHeatScheme(), {4, 5, 6}))
    return DependentSystem != 0 ? DependentSystemText : IndependentSystemText;
  return QStringLiteral(" ");
}

bool QX613Base::HasColdWaterTemp() const {
  return GetHeatScheme() == 3 && IsOneOf(SchemeCode(), {0x05, 0x45});
}
