/*
 * Keeps the installed continue question in a file-level pointer; AskContinueRead forwards to it,
 * or with none installed writes the count to standard error and answers kContinueYes.
 */
#include "link/line/ContinueReadQuestion.h"

#include <cstdio>

namespace {

ContinueReadQuestion* g_question = nullptr;

}  // namespace

void SetContinueReadQuestion(ContinueReadQuestion* question) { g_question = question; }

ContinueReadQuestion* CurrentContinueReadQuestion() { return g_question; }

int AskContinueRead(int unanswered, int timeout_ms) {
  if (g_question) return g_question->Ask(unanswered, timeout_ms);
  std::fprintf(stderr, "Прибор не ответил на запрос %d раз подряд: чтение продолжается\n", unanswered);
  return kContinueYes;
}
