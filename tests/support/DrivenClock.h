#pragma once
// A manual clock that the test's own GUI thread moves: every millisecond of
// real time in which the thread dispatches messages, the clock moves `step`
// ticks. The program's waits then take exactly their length in ticks (a
// multiple of `step`), whatever else the machine does: a thread that does
// not run does not see the clock move either. Plain pauses (platform::Sleep)
// pass at once, as on any manual clock.

#include "platform/Clock.h"
#include "platform/MessageLoop.h"

namespace testsupport {

class DrivenClock {
public:
  // Installs itself as the program's clock, from `start` on.
  explicit DrivenClock(platform::DWORD step, platform::DWORD start = 1000);
  ~DrivenClock();
  DrivenClock(const DrivenClock&) = delete;
  DrivenClock& operator=(const DrivenClock&) = delete;

  platform::ManualTickSource& Clock() { return clock_; }

private:
  platform::ManualTickSource clock_;
  platform::DWORD step_;
  platform::HiddenWindow window_;
  platform::ScopedTickSource scope_;
};

}  // namespace testsupport
