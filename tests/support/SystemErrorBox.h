#pragma once
// The text of the program's system-error box (ShowErrorBox): the message,
// the error code and the system's description of that code.

#include "platform/SystemError.h"

#include <QString>

namespace testsupport {

inline QString SystemErrorBoxText(const QString& message, int code) {
  return message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) + QStringLiteral("\nОписание:\t") +
         platform::SystemErrorText(code);
}

}  // namespace testsupport
