#pragma once
// The desktop's bell for platform::SetBeeper, on Qt Widgets.

#include "platform/WinTypes.h"

namespace platform {

void QtBeep(UINT type);

}  // namespace platform
