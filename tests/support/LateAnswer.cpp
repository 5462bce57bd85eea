/*
 * Polls the serial test hook's read count once a millisecond, sleeping without dispatching
 * messages, until it rises above its value on entry or kPatienceMs of real time pass.
 */
#include "tests/support/LateAnswer.h"

#include "platform/SerialTestHook.h"
#include "tests/support/Pumping.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testsupport {

bool HoldUntilPortReads() {
  const std::uint64_t before = platform::serialtest::BytesRead();
  QElapsedTimer patience;
  patience.start();
  while (platform::serialtest::BytesRead() == before) {
    if (patience.elapsed() > kPatienceMs) {
      ADD_FAILURE() << "the port's reader took nothing";
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
