#pragma once
// The continue question: after a meter has left the same request
// unanswered several times in a row, the read-out asks whether to go on.
// The question counts down and answers "Да" by itself when nobody reacts,
// so that an unattended reading (a modem at night) carries on.
//
// The read-out asks through ContinueReadQuestion, installed like the dialog
// service: the program installs its TQueryContReadFrm
// (link/forms/QueryContReadForm.h), tests a script.

// Answers of the question.
constexpr int kContinueYes = 6;  // "Да", or the count-down ran out
constexpr int kContinueNo = 2;   // "Нет" or Esc

class ContinueReadQuestion {
public:
  virtual ~ContinueReadQuestion() = default;
  // `unanswered`: requests left unanswered in a row; `timeout_ms`: the
  // count-down. kContinueYes or kContinueNo.
  virtual int Ask(int unanswered, int timeout_ms) = 0;
};

// Installs the question (not owned; null removes it).
void SetContinueReadQuestion(ContinueReadQuestion* question);
ContinueReadQuestion* CurrentContinueReadQuestion();
// Asks the installed question. Without one the question is written to
// standard error and answered as an unattended count-down would: Yes.
int AskContinueRead(int unanswered, int timeout_ms);
