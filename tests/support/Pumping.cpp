/*
 * Dispatches the program's messages in real time, timed by the steady clock so that a manual
 * program clock cannot stall these waits; each loop dispatches, then sleeps one millisecond so
 * that it does not spin.
 */
#include "tests/support/Pumping.h"

#include "platform/MessageLoop.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testsupport {

void PumpFor(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    platform::ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A last dispatch after the deadline, so that even a zero or negative `ms` dispatches once.
  platform::ProcessMessages();
}

bool PumpUntil(const std::function<bool()>& done, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    platform::ProcessMessages();
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) {
      // PumpUntil checks `done` right after each dispatch, so a condition already true returns
      // before any sleep.
      ADD_FAILURE() << "condition not reached within " << timeout_ms << " ms";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

}  // namespace testsupport
