/*
 * Turns a port error mask into the user's text, testing framing, overrun and parity in that order,
 * so a mask with several of these bits reports only the first.
 */
#include "link/line/LineErrors.h"

#include "platform/Format.h"
#include "platform/SerialPort.h"

QString LineErrorText(platform::DWORD mask) {
  if (mask & platform::CE_FRAME) return QStringLiteral("Ошибка синхронизации порта");
  if (mask & platform::CE_OVERRUN)
    return QStringLiteral(
        "Ошибка переполнения при чтении из порта. Был принят новый байт, а предыдущий ещё не считан программой.");
  if (mask & platform::CE_RXPARITY) return QStringLiteral("Ошибка четности порта");
  // A mask with none of the three bits, 0 included, shows its value in hexadecimal with width 8.
  return QStringLiteral("Принята неизвестная ошибка чтения из порта ") + platform::IntToHex(mask, 8);
}
