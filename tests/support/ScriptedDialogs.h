#pragma once
// The dialog service of the tests. Every test starts with a fresh one
// installed; a box the test did not script fails the test, and so does a
// scripted box that never came.

#include "platform/Dialogs.h"

#include <QPointer>
#include <QWidget>

#include <deque>
#include <vector>

namespace testsupport {

class ScriptedDialogs : public platform::DialogService {
public:
  // The next box must have exactly this caption and text; it is answered.
  void Expect(const QString& caption, const QString& text, int answer = platform::IDOK);
  // The next box may have any caption and text (for texts a test does not pin).
  void ExpectAny(int answer = platform::IDOK);
  // The next box is the question before the file `fileName` is replaced
  // ("Файл ... уже существует. Заменить его?").
  void ExpectReplaceQuestion(const QString& fileName, int answer = platform::IDYES);
  // From now on, unscripted boxes are recorded and dismissed instead of failing.
  void AllowUnscripted() { allow_unscripted_ = true; }

  int MessageBox(const platform::MessageBoxRequest& request) override;

  const std::vector<platform::MessageBoxRequest>& Shown() const { return shown_; }
  // The window each box of Shown() would have shown above (null: none).
  const std::vector<QPointer<QWidget>>& Owners() const { return owners_; }
  // Fails the running test for every expected box that was not shown.
  void VerifyAndClear();

private:
  struct Expectation {
    bool any;
    QString caption;
    QString text;
    int answer;
  };
  std::deque<Expectation> expected_;
  std::vector<platform::MessageBoxRequest> shown_;
  std::vector<QPointer<QWidget>> owners_;
  bool allow_unscripted_ = false;
};

// The instance installed for the running test.
ScriptedDialogs& Dialogs();

}  // namespace testsupport
