#pragma once
// The report-output double of the tests: print dialogs and preview windows
// are answered by scripted functions; an unscripted one fails the test (a
// print dialog is then cancelled, a preview closed at once).

#include "platform/report/ReportUi.h"

#include <deque>
#include <functional>

namespace testsupport {

class ScriptedReportUi : public platform::ReportUiService {
public:
  using PrintAnswer = std::function<bool(QPrinter& printer, int pageCount)>;
  using PreviewScript = std::function<void(platform::TfrxPreviewForm& form)>;

  void ExpectPrint(PrintAnswer answer) { prints_.push_back(std::move(answer)); }
  // The preview runs the script instead of waiting for a user.
  void ExpectPreview(PreviewScript script) { previews_.push_back(std::move(script)); }

  bool SetUpPrinter(QPrinter& printer, int pageCount) override;
  void RunPreview(platform::TfrxPreviewForm& form) override;

  void VerifyAndClear();

private:
  std::deque<PrintAnswer> prints_;
  std::deque<PreviewScript> previews_;
};

ScriptedReportUi& ReportUi();

}  // namespace testsupport
