#pragma once
// The user's text for a line error that the port reported
// (WM_PORT_COMM_ERROR): the first bit set wins, framing before overrun
// before parity; any other mask is named in hexadecimal.

#include "platform/WinTypes.h"

#include <QString>

QString LineErrorText(platform::DWORD mask);
