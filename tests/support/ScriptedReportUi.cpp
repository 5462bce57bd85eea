#include "tests/support/ScriptedReportUi.h"

#include <gtest/gtest.h>

namespace testsupport {

bool ScriptedReportUi::SetUpPrinter(QPrinter& printer, int pageCount) {
  if (prints_.empty()) {
    ADD_FAILURE() << "unexpected print dialog";
    return false;
  }
  PrintAnswer answer = std::move(prints_.front());
  prints_.pop_front();
  return answer(printer, pageCount);
}

void ScriptedReportUi::RunPreview(platform::TfrxPreviewForm& form) {
  if (previews_.empty()) {
    ADD_FAILURE() << "unexpected preview window";
    return;
  }
  PreviewScript script = std::move(previews_.front());
  previews_.pop_front();
  script(form);
}

void ScriptedReportUi::VerifyAndClear() {
  if (!prints_.empty()) ADD_FAILURE() << prints_.size() << " expected print dialog(s) not shown";
  if (!previews_.empty()) ADD_FAILURE() << previews_.size() << " expected preview(s) not shown";
  prints_.clear();
  previews_.clear();
}

}  // namespace testsupport
