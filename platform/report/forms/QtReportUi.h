#pragma once
// Report output on the window toolkit: the print dialog and the printer, and
// the preview window. The program installs QtReportUiService; the tests'
// double prints with PrintOnPrinter too, answering the dialog from a script.

#include "platform/report/ReportUi.h"

#include <functional>

class QPrinter;

namespace platform {

class TfrxPreparedPages;

// Shows the print dialog for a document of pageCount pages; false: cancelled.
using PrinterSetUp = std::function<bool(QPrinter& printer, int pageCount)>;

// Sets a printer up for `pages` (at least one), lets `setUp` choose, then
// draws every chosen page at its own orientation. False when the set-up was
// cancelled or the printer could not be started.
bool PrintOnPrinter(const TfrxPreparedPages& pages, const QString& documentName, const PrinterSetUp& setUp);

class QtReportUiService : public ReportUiService {
public:
  bool AnyPrinterInstalled() override;
  bool Print(const TfrxPreparedPages& pages, const QString& documentName) override;
  void Preview(TfrxPreparedPages& pages, const QString& fileName) override;
};

}  // namespace platform
