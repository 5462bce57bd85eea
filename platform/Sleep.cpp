/*
 * Sleeps for the delay RealDelayMs derives from `ms`, and only when that delay is positive.
 */
#include "platform/Sleep.h"

#include "platform/Clock.h"

#include <chrono>
#include <thread>

namespace platform {

void Sleep(DWORD ms) {
  const std::int64_t real = RealDelayMs(ms);
  if (real > 0) std::this_thread::sleep_for(std::chrono::milliseconds(real));
}

}  // namespace platform
