#pragma once
// Message pumping in real time, for tests that install a manual clock (on
// which the dispatching waits of the program would never time out).

#include <functional>

namespace testsupport {

// How long a test waits in real time for what must come before it gives up:
// long enough for the busiest machine, since it only ends a test that fails.
constexpr int kPatienceMs = 60000;
// How long in real time an answer that the simulator owes may take before
// the program gives up on it: on the busiest machine the simulator has been
// seen to wait seconds for the processor. Tests set the answer and dial
// time-outs to this much real time and cut short, with ExpireUnanswered,
// the waits for answers that never come.
constexpr int kAnswerMarginMs = 20000;

// Dispatches messages for `ms` real milliseconds.
void PumpFor(int ms);
// Dispatches until `done` holds; false (and a test failure) after
// `timeout_ms` real milliseconds.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = kPatienceMs);

}  // namespace testsupport
