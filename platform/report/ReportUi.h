#pragma once
// The steps of report output that need the window toolkit: the printers the
// system lists, printing after the print dialog, and the preview window. They
// go through one service so that the report engine stays free of widgets and
// tests answer the dialogs instead of a user; the program installs the Qt one
// (platform/report/forms/QtReportUi.h). Without a service there is no
// printer, printing is cancelled and a preview closes at once.

#include <QString>

namespace platform {

class TfrxPreparedPages;

class ReportUiService {
public:
  virtual ~ReportUiService() = default;
  // Whether the system lists at least one printer.
  virtual bool AnyPrinterInstalled() = 0;
  // Shows the print dialog for `pages` (at least one) and prints the pages
  // chosen; false: cancelled, or the printer could not be started.
  virtual bool Print(const TfrxPreparedPages& pages, const QString& documentName) = 0;
  // Runs the preview window of `pages` modally until the user closes it;
  // `fileName` is proposed when the pages are saved.
  virtual void Preview(TfrxPreparedPages& pages, const QString& fileName) = 0;
};

// Installs the service (not owned; null removes it).
void SetReportUiService(ReportUiService* service);
ReportUiService* CurrentReportUiService();

}  // namespace platform
