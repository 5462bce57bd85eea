#pragma once
// Colours of the status and message lines that meter objects, the detector
// and the catalogue reader hand to their owners. Plain values of the
// program's own, so that meter and link code stay free of the widget
// toolkit; the window that shows a line turns them into its palette.

#include <cstdint>

struct TextColor {
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;
  // The system's colour of window text: the line takes its normal look
  // again, whatever the palette is.
  bool IsWindowText = false;

  friend constexpr bool operator==(const TextColor&, const TextColor&) = default;
};

inline constexpr TextColor clBlack{0, 0, 0, false};
inline constexpr TextColor clRed{255, 0, 0, false};
inline constexpr TextColor clWindowText{0, 0, 0, true};
