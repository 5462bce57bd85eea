#pragma once
// The calling thread's last system error (errno on Linux) and its text, the
// stand-ins for GetLastError and the system's message table.

#include <QString>

namespace platform {

int GetLastError();
void SetLastError(int code);
// The system's description of an error code.
QString SystemErrorText(int code);

}  // namespace platform
