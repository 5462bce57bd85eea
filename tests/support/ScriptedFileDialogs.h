#pragma once
// The file-dialog double of the tests: each expected dialog is answered by a
// scripted function; an unscripted dialog fails the test (and is cancelled),
// and so does a scripted one that never came.

#include "platform/FileDialogs.h"

#include <deque>
#include <functional>
#include <vector>

namespace testsupport {

class ScriptedFileDialogs : public platform::FileDialogService {
public:
  using Answer = std::function<platform::FileDialogResult(const platform::FileDialogRequest&)>;

  void Expect(Answer answer) { expected_.push_back(std::move(answer)); }
  // The next dialog is confirmed with this file name (and check-box state).
  void ExpectAccept(const QString& fileName, bool checkBox = false);
  // The next dialog is cancelled.
  void ExpectCancel();

  platform::FileDialogResult Execute(const platform::FileDialogRequest& request) override;

  const std::vector<platform::FileDialogRequest>& Shown() const { return shown_; }
  void VerifyAndClear();

private:
  std::deque<Answer> expected_;
  std::vector<platform::FileDialogRequest> shown_;
};

ScriptedFileDialogs& FileDialogs();

}  // namespace testsupport
