/*
 * Answers message boxes from a queue of expectations, taken in order, that check the caption and
 * text or accept any. Every box is logged in Shown along with its owner window. VerifyAndClear
 * fails once for each expectation left over and resets all state, including the unscripted
 * allowance.
 */
#include "tests/support/ScriptedDialogs.h"

#include "platform/forms/DialogOwner.h"

#include <gtest/gtest.h>

namespace testsupport {

void ScriptedDialogs::Expect(const QString& caption, const QString& text, int answer) {
  expected_.push_back({false, caption, text, answer});
}

void ScriptedDialogs::ExpectAny(int answer) { expected_.push_back({true, {}, {}, answer}); }

void ScriptedDialogs::ExpectReplaceQuestion(const QString& fileName, int answer) {
  // Builds the exact Russian caption and text of the replace prompt around `fileName`, so it must
  // match the program's wording character for character.
  Expect(QStringLiteral("Подтверждение"), QStringLiteral("Файл %1 уже существует.\nЗаменить его?").arg(fileName),
         answer);
}

int ScriptedDialogs::MessageBox(const platform::MessageBoxRequest& request) {
  shown_.push_back(request);
  // One owner is pushed for each box, so Owners() stays index-aligned with Shown().
  owners_.emplace_back(platform::DialogOwner());
  if (expected_.empty()) {
    if (!allow_unscripted_) {
      ADD_FAILURE() << "unexpected message box [" << request.caption.toStdString() << "] "
                    << request.text.toStdString();
    }
    // An unscripted box gets the dismiss answer for its flags, whether it was allowed or failed.
    return platform::DismissAnswer(request.flags);
  }
  Expectation e = expected_.front();
  expected_.pop_front();
  // An ExpectAny entry skips both checks but still supplies its answer.
  if (!e.any) {
    EXPECT_EQ(e.caption.toStdString(), request.caption.toStdString()) << "message box caption";
    EXPECT_EQ(e.text.toStdString(), request.text.toStdString()) << "message box text";
  }
  return e.answer;
}

void ScriptedDialogs::VerifyAndClear() {
  for (const Expectation& e : expected_)
    ADD_FAILURE() << "expected message box not shown [" << e.caption.toStdString() << "] "
                  << e.text.toStdString();
  expected_.clear();
  shown_.clear();
  owners_.clear();
  // The allowance for unscripted boxes does not carry over into the next test.
  allow_unscripted_ = false;
}

}  // namespace testsupport
