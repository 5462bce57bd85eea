/*
 * Answers file dialogs with scripted functions, queued by Expect, ExpectAccept or ExpectCancel and
 * used in order, each building the result from the request it is given. Every request is logged in
 * Shown. An unscripted dialog fails the test and returns a cancel.
 */
#include "tests/support/ScriptedFileDialogs.h"

#include <gtest/gtest.h>

namespace testsupport {

void ScriptedFileDialogs::ExpectAccept(const QString& fileName, bool checkBox) {
  Expect([fileName, checkBox](const platform::FileDialogRequest& request) {
    platform::FileDialogResult r;
    r.accepted = true;
    r.fileName = fileName;
    // Keeps the filter the dialog was opened with, so an accepted dialog reports no change of
    // filter.
    r.filterIndex = request.filterIndex;
    r.checkBoxChecked = checkBox;
    return r;
  });
}

void ScriptedFileDialogs::ExpectCancel() {
  Expect([](const platform::FileDialogRequest& request) {
    platform::FileDialogResult r;
    // A cancel hands back the check-box state it was given; only ExpectAccept sets the check box
    // from the script.
    r.checkBoxChecked = request.checkBoxChecked;
    return r;
  });
}

platform::FileDialogResult ScriptedFileDialogs::Execute(const platform::FileDialogRequest& request) {
  shown_.push_back(request);
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected file dialog \"" << request.title.toStdString() << "\" for "
                  << request.fileName.toStdString();
    platform::FileDialogResult cancelled;
    cancelled.checkBoxChecked = request.checkBoxChecked;
    return cancelled;
  }
  // The answer is moved out before it is popped, because the function object is consumed once.
  Answer answer = std::move(expected_.front());
  expected_.pop_front();
  return answer(request);
}

void ScriptedFileDialogs::VerifyAndClear() {
  if (!expected_.empty()) ADD_FAILURE() << expected_.size() << " expected file dialog(s) not shown";
  expected_.clear();
  shown_.clear();
}

}  // namespace testsupport
