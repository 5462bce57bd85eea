#include "platform/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

int GetLastError() { return errno; }

void SetLastError(int code) { errno = code; }

QString SystemErrorText(int code) {
  char buffer[256];
  // GNU strerror_r returns the text, which may or may not be in the buffer.
  const char* text = strerror_r(code, buffer, sizeof buffer);
  return QString::fromLocal8Bit(text);
}

}  // namespace platform
