#include "common/Uses.h"

#include "platform/Dialogs.h"
#include "platform/KeepAwake.h"
#include "platform/SystemError.h"

void ShowErrorBox(const QString& message, int code) {
  if (code == 0) code = platform::GetLastError();
  const QString text = message + QStringLiteral("\nКод ошибки:\t") + QString::number(code) +
                       QStringLiteral("\nОписание:\t") + platform::SystemErrorText(code);
  platform::MessageBox(text, QStringLiteral("Ошибка"), platform::MB_OK | platform::MB_ICONERROR);
}

void ShowFileReadError(const QString& file_name) {
  const int code = platform::GetLastError();
  if (code != 0) {
    ShowErrorBox(QStringLiteral("Ошибка чтения файла ") + file_name, code);
    return;
  }
  platform::MessageBox(QStringLiteral("Не удалось прочитать полный объём данных из файла ") + file_name +
                           QStringLiteral(".\nВозможно, длина файла меньше необходимой."),
                       QStringLiteral("Ошибка"),
                       platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
}

void KeepAwakeOn() { platform::SetThreadKeepAwake(true); }

void KeepAwakeOff() { platform::SetThreadKeepAwake(false); }
