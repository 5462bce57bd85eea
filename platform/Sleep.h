#pragma once
// Plain pauses (Windows' Sleep): the calling thread waits without
// dispatching messages. Measured on the installed tick source, so a test's
// scaled clock shortens them; on a test's manual clock, which only the test
// moves, a pause passes at once.

#include "platform/WinTypes.h"

namespace platform {

void Sleep(DWORD ms);

}  // namespace platform
