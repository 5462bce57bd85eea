#pragma once
// Message pumping in real time, for tests that install a manual clock (on
// which the dispatching waits of the program would never time out).

#include <functional>

namespace testsupport {

// Dispatches messages for `ms` real milliseconds.
void PumpFor(int ms);
// Dispatches until `done` holds; false (and a test failure) after
// `timeout_ms` real milliseconds.
bool PumpUntil(const std::function<bool()>& done, int timeout_ms = 5000);

}  // namespace testsupport
