/*
 * Holds one process-wide beeper in a function-local static; MessageBeep forwards the sound type to
 * it, or stays silent when none is set.
 */
#include "platform/Beep.h"

#include <utility>

namespace platform {
namespace {

std::function<void(UINT)>& Beeper() {
  static std::function<void(UINT)> beeper;
  return beeper;
}

}  // namespace

void MessageBeep(UINT type) {
  if (Beeper()) Beeper()(type);
}

void SetBeeper(std::function<void(UINT type)> beeper) { Beeper() = std::move(beeper); }

}  // namespace platform
