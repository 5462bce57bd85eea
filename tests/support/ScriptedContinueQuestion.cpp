/*
 * Answers continue questions from a queue that Expect fills, taking answers in that order, and
 * logs each question in Shown; VerifyAndClear ends a test by failing once for each unused answer
 * and emptying both lists.
 */
#include "tests/support/ScriptedContinueQuestion.h"

#include <gtest/gtest.h>

namespace testsupport {

void ScriptedContinueQuestion::Expect(int answer) { expected_.push_back(answer); }

int ScriptedContinueQuestion::Ask(int unanswered, int timeout_ms) {
  shown_.push_back({unanswered, timeout_ms});
  if (expected_.empty()) {
    ADD_FAILURE() << "unexpected continue question after " << unanswered << " unanswered requests";
    // Answering No ends the read, so an unscripted question cannot hold up the test.
    return kContinueNo;
  }
  const int answer = expected_.front();
  expected_.pop_front();
  return answer;
}

void ScriptedContinueQuestion::VerifyAndClear() {
  for (std::size_t i = 0; i < expected_.size(); ++i) ADD_FAILURE() << "an expected continue question never came";
  expected_.clear();
  shown_.clear();
}

}  // namespace testsupport
