#pragma once
// The report-output double of the tests: print dialogs and preview windows
// are answered by scripted functions; an unscripted one fails the test (a
// print dialog is then cancelled, a preview closed at once). A scripted print
// draws on the printer the script set up, as the program's service does.

#include "platform/report/ReportUi.h"
#include "platform/report/forms/QtReportUi.h"

#include <deque>
#include <functional>

namespace platform {
class TfrxPreviewForm;
}

namespace testsupport {

class ScriptedReportUi : public platform::ReportUiService {
public:
  using PrintAnswer = platform::PrinterSetUp;
  using PreviewScript = std::function<void(platform::TfrxPreviewForm& form)>;

  void ExpectPrint(PrintAnswer answer) { prints_.push_back(std::move(answer)); }
  // The preview runs the script instead of waiting for a user.
  void ExpectPreview(PreviewScript script) { previews_.push_back(std::move(script)); }
  // The tests' printer is the one a print script sets up; a test may take
  // it away.
  bool AnyPrinterInstalled() override { return printer_installed_; }
  void SetPrinterInstalled(bool installed) { printer_installed_ = installed; }
  bool Print(const platform::TfrxPreparedPages& pages, const QString& documentName) override;
  void Preview(platform::TfrxPreparedPages& pages, const QString& fileName) override;

  void VerifyAndClear();

private:
  std::deque<PrintAnswer> prints_;
  std::deque<PreviewScript> previews_;
  bool printer_installed_ = true;
};

ScriptedReportUi& ReportUi();

}  // namespace testsupport
