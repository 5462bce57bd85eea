// Program entry: the application object, its title, the dialog services,
// the main window and the forms that live as long as it, then the message
// loop. An exception that reaches here is shown by the application's
// standard exception box.

#include "app/ProgramSettings.h"
#include "export/forms/EditItemsForm.h"
#include "export/forms/EditPhonesForm.h"
#include "export/forms/XMLExportForm.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/EdParams.h"
#include "platform/Application.h"
#include "platform/Beep.h"
#include "platform/MessageLoop.h"
#include "platform/forms/QtBeep.h"
#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtFileDialogs.h"
#include "platform/report/forms/QtReportUi.h"
#include "reports/ClassicReportsForm.h"
#include "reports/ReportsForm.h"
#include "reports/StatementPeers.h"

#include <QApplication>
#include <QMainWindow>

#include <memory>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  platform::QtDialogService dialogs;
  platform::SetDialogService(&dialogs);
  platform::QtFileDialogService fileDialogs;
  platform::SetFileDialogService(&fileDialogs);
  platform::QtReportUiService reportUi;
  platform::SetReportUiService(&reportUi);
  platform::SetBeeper(platform::QtBeep);
  const QString title =
      QStringLiteral("Программа обработки показаний теплосчетчиков QX-61 и счетчиков жидкости RW58XX");
  platform::SetApplicationTitle(title);

  int result = 0;
  try {
    // The statement template holders: never shown, alive until the end.
    const auto reports = std::make_unique<TReportsFrm>();
    ReportsFrm = reports.get();
    const auto classicReports = std::make_unique<TClassicReportsFrm>();
    ClassicReportsFrm = classicReports.get();
    QMainWindow main_window;
    main_window.setWindowTitle(title);
    main_window.resize(900, 600);
    // In the order of the program's start: the meter dialog second, the
    // progress window fourth, the parameters dialog (which converts an older
    // meter list) sixth.
    TAddEditCounterFrm counter_dialog(&main_window);
    AddEditCounterFrm = &counter_dialog;
    TDBProgressFrm progress(&main_window);
    DBProgressFrm = &progress;
    TParamsFrm params(counter_dialog, progress, ProgramIniFileName(), &main_window);
    ParamsFrm = &params;
    // The export dialog's list editors come fourteenth and fifteenth, the
    // export dialog, which loads its lists from the INI file, last.
    TEditItemsFrm items_editor(&main_window);
    EditItemsFrm = &items_editor;
    TEditPhonesFrm phones_editor(&main_window);
    EditPhonesFrm = &phones_editor;
    TXMLExportFrm xml_export(&main_window);
    XMLExportFrm = &xml_export;
    // The daily statement hands its period to it.
    SetZeltExportWindow(&xml_export);
    main_window.show();
    result = app.exec();
  } catch (...) {
    platform::HandleCurrentException();
  }
  SetZeltExportWindow(nullptr);
  XMLExportFrm = nullptr;
  EditPhonesFrm = nullptr;
  EditItemsFrm = nullptr;
  ParamsFrm = nullptr;
  DBProgressFrm = nullptr;
  AddEditCounterFrm = nullptr;
  ClassicReportsFrm = nullptr;
  ReportsFrm = nullptr;
  platform::SetBeeper(nullptr);
  platform::SetReportUiService(nullptr);
  platform::SetFileDialogService(nullptr);
  platform::SetDialogService(nullptr);
  return result;
}
