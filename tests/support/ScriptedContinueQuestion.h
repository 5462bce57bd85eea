#pragma once
// The continue question of the tests. Every test starts with a fresh one
// installed; a question the test did not script fails the test (and is
// answered No, so that a read ends), and so does a scripted one that never
// came.

#include "link/line/ContinueReadQuestion.h"

#include <deque>
#include <vector>

namespace testsupport {

class ScriptedContinueQuestion : public ContinueReadQuestion {
public:
  struct Asked {
    int unanswered;
    int timeout_ms;
  };

  // The next question is answered with `answer` (kContinueYes or kContinueNo).
  void Expect(int answer);
  int Ask(int unanswered, int timeout_ms) override;

  const std::vector<Asked>& Shown() const { return shown_; }
  void VerifyAndClear();

private:
  std::deque<int> expected_;
  std::vector<Asked> shown_;
};

// The instance installed for the running test.
ScriptedContinueQuestion& ContinueQuestion();

}  // namespace testsupport
