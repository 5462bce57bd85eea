/*
 * A hidden window's 1 ms timer advances the installed manual clock by step on each WM_TIMER the
 * GUI thread dispatches, and destruction stops the timer.
 */
#include "tests/support/DrivenClock.h"

namespace testsupport {

using namespace platform;

namespace {
constexpr UINT kTimerId = 1;
}

DrivenClock::DrivenClock(DWORD step, DWORD start)
    : clock_(start),
      step_(step),
      window_([this](UINT msg, WPARAM, LPARAM) -> LRESULT {
        if (msg == WM_TIMER) clock_.Advance(step_);
        return 0;
      }),
      scope_(&clock_) {
  SetTimer(window_.Handle(), kTimerId, 1);
}

DrivenClock::~DrivenClock() { KillTimer(window_.Handle(), kTimerId); }

}  // namespace testsupport
