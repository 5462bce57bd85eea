// Program entry: the application object, its title, the platform services
// the forms ask through, the program's forms (ProgramForms), then the
// message loop. An exception that reaches here is shown by the application's
// standard exception box.

#include "app/forms/ProgramForms.h"
#include "app/forms/SDIMain.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/forms/FirstPaintExit.h"
#include "platform/forms/QtBeep.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtFileDialogs.h"
#include "platform/report/forms/QtReportUi.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  platform::QtDialogService dialogs;
  platform::SetDialogService(&dialogs);
  platform::QtFileDialogService fileDialogs;
  platform::SetFileDialogService(&fileDialogs);
  platform::QtReportUiService reportUi;
  platform::SetReportUiService(&reportUi);
  platform::SetBeeper(platform::QtBeep);
  platform::SetApplicationTitle(
      QStringLiteral("Программа обработки показаний теплосчётчиков QX-61 и счетчиков жидкости RW58XX"));

  int result = 0;
  try {
    ProgramForms forms(QApplication::arguments().mid(1));
    platform::ExitAfterFirstPaintWhenAsked(&forms.MainWindow());
    forms.MainWindow().ShowAsPlaced();
    result = app.exec();
  } catch (...) {
    platform::HandleCurrentException();
  }
  platform::SetBeeper(nullptr);
  platform::SetReportUiService(nullptr);
  platform::SetFileDialogService(nullptr);
  platform::SetDialogService(nullptr);
  return result;
}
