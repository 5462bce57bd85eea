#pragma once
// The system's short warning sound (MessageBeep). The program installs the
// desktop's bell (QtBeep, platform/forms/QtBeep.h); without a beeper a beep
// makes no sound, so tools and tests stay quiet. Tests install their own to
// see that a beep came.

#include "platform/WinTypes.h"

#include <functional>

namespace platform {

// `type` is the Windows sound type (MB_OK, MB_ICONERROR, ... of
// platform/Dialogs.h); the desktop's bell has one sound for all.
void MessageBeep(UINT type);

// Replaces the beeper (empty: none).
void SetBeeper(std::function<void(UINT type)> beeper);

}  // namespace platform
