#pragma once
// For the start-up benchmark (bench/StartupBench.cpp): with the environment
// variable KELVOR_EXIT_AFTER_FIRST_PAINT set, the first paint of `window`
// is reported on standard output as "first-paint-ns " followed by the
// monotonic clock in nanoseconds, and the message loop then ends with code
// 0, without the window's close event. Without the variable nothing changes.

class QWidget;

namespace platform {

void ExitAfterFirstPaintWhenAsked(QWidget* window);

}  // namespace platform
