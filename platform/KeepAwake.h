#pragma once
// Keeping the system and the display awake during long readings. Each
// thread's request is on or off and ends with the thread; the system is kept
// awake while any thread's request is on.

namespace platform {

// Switches the calling thread's request.
void SetThreadKeepAwake(bool on);
// Whether any thread's request is on.
bool KeepAwakeActive();

}  // namespace platform
