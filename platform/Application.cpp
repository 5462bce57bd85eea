/*
 * Keeps the application title, the hint line and its hook as process-wide state under one mutex,
 * and shows escaped exceptions in an error box captioned with that title.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/Exception.h"

#include <mutex>
#include <utility>

namespace platform {
namespace {

std::mutex g_title_mutex;
QString g_title;
QString g_hint;
std::function<void(const QString&)> g_hint_hook;

void ShowExceptionText(const QString& message) {
  MessageBox(ExceptionBoxText(message), ApplicationTitle(), MB_OK | MB_ICONERROR);
}

}  // namespace

void SetApplicationTitle(const QString& title) {
  std::lock_guard lock(g_title_mutex);
  g_title = title;
}

QString ApplicationTitle() {
  std::lock_guard lock(g_title_mutex);
  return g_title;
}

void SetApplicationHint(const QString& hint) {
  std::function<void(const QString&)> hook;
  {
    std::lock_guard lock(g_title_mutex);
    g_hint = hint;
    // The hook is copied under the lock and called after it is released, so a hook that reads the
    // hint or replaces itself does not deadlock on the non-recursive mutex.
    hook = g_hint_hook;
  }
  if (hook) hook(hint);
}

QString ApplicationHint() {
  std::lock_guard lock(g_title_mutex);
  return g_hint;
}

void SetApplicationHintHook(std::function<void(const QString&)> hook) {
  std::lock_guard lock(g_title_mutex);
  g_hint_hook = std::move(hook);
}

QString ExceptionBoxText(const QString& message) {
  // Any last character above '.' gets a full stop: "Ошибка" becomes "Ошибка." while "Готово." and
  // "Стоп!" stay as they are.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

void HandleException(const std::exception& e) {
  if (const auto* own = dynamic_cast<const Exception*>(&e)) {
    ShowExceptionText(own->Message());
  } else {
    ShowExceptionText(QString::fromUtf8(e.what()));
  }
}

void HandleCurrentException() {
  try {
    // Rethrows the active exception to sort it by type; called outside a catch block, this throw
    // ends the program through std::terminate.
    throw;
  } catch (const std::exception& e) {
    HandleException(e);
  } catch (...) {
    ShowExceptionText(QStringLiteral("Неизвестная ошибка"));
  }
}

}  // namespace platform
