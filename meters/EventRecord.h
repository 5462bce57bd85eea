#pragma once
// One record of a meter's event log, as kept in memory.

#include "platform/DateTime.h"

#include <cstdint>

struct EventRecord {
  platform::TDateTime DateTime = 0.0;  // when the event started or ended
  // Bits 0-6 the event code in packed BCD, bit 7 set for the end of the
  // event; bits 8-31 are 0.
  std::uint32_t Code = 0;
};
