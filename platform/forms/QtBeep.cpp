/*
 * Rings Qt's desktop bell, whatever beep type is asked.
 */
#include "platform/forms/QtBeep.h"

#include <QApplication>

namespace platform {

void QtBeep(UINT) { QApplication::beep(); }

}  // namespace platform
