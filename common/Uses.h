#pragma once
// The utilities unit: program-wide texts and helpers every subsystem uses.

#include <QString>

// System error box: message + "\nКод ошибки:\t" + code + "\nОписание:\t" +
// the system's text for it; caption "Ошибка". Code 0 takes the calling
// thread's last error.
void ShowErrorBox(const QString& message, int code = 0);

// After a failed or short file read: the system error when there is one,
// else the message that the file is shorter than needed.
void ShowFileReadError(const QString& file_name);

// Asks that the system and the display stay on for the calling thread
// (withdrawn by KeepAwakeOff or when the thread ends).
void KeepAwakeOn();
void KeepAwakeOff();
