/*
 * Routes the program's print and preview requests to scripted answers queued per kind and used in
 * order. A print hands its pages to the printer set up by its PrinterSetUp; a preview builds a
 * real preview form and runs the script on it.
 */
#include "tests/support/ScriptedReportUi.h"

#include "platform/report/forms/PreviewForm.h"

#include <gtest/gtest.h>

namespace testsupport {

bool ScriptedReportUi::Print(const platform::TfrxPreparedPages& pages, const QString& documentName) {
  if (prints_.empty()) {
    ADD_FAILURE() << "unexpected print dialog";
    return false;
  }
  PrintAnswer answer = std::move(prints_.front());
  prints_.pop_front();
  // The result of printing is returned as the print's own result.
  return platform::PrintOnPrinter(pages, documentName, answer);
}

void ScriptedReportUi::Preview(platform::TfrxPreparedPages& pages, const QString& fileName) {
  if (previews_.empty()) {
    ADD_FAILURE() << "unexpected preview window";
    return;
  }
  PreviewScript script = std::move(previews_.front());
  previews_.pop_front();
  // The form lives only while the script runs, so the preview closes as soon as the script
  // returns.
  platform::TfrxPreviewForm form(pages, fileName);
  script(form);
}

void ScriptedReportUi::VerifyAndClear() {
  if (!prints_.empty()) ADD_FAILURE() << prints_.size() << " expected print dialog(s) not shown";
  // Both counts are checked before the clear, so a test that owes prints and previews gets two
  // failures.
  if (!previews_.empty()) ADD_FAILURE() << previews_.size() << " expected preview(s) not shown";
  prints_.clear();
  previews_.clear();
}

}  // namespace testsupport
