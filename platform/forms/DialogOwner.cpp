#include "platform/forms/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace platform {
namespace {

// GUI thread only, like the windows themselves.
std::vector<QPointer<QWidget>>& Owners() {
  static std::vector<QPointer<QWidget>> owners;
  return owners;
}

QPointer<QWidget>& MainWindow() {
  static QPointer<QWidget> main;
  return main;
}

bool AnotherWindowStaysOnTop(const QWidget* dialog) {
  for (const QWidget* w : QApplication::topLevelWidgets()) {
    if (w == dialog || !w->isVisible()) continue;
    const Qt::WindowType type = w->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip) continue;
    if (w->windowFlags() & Qt::WindowStaysOnTopHint) return true;
  }
  return false;
}

// The window is on the screen: a dialog in its own show event is visible to
// Qt already, but the window manager has not placed it yet, so a box above
// it would open where the hidden window happens to be.
bool OnScreen(const QWidget* window) {
  if (!window->isVisible()) return false;
  const QWindow* handle = window->windowHandle();
  return handle && handle->isVisible();
}

}  // namespace

QWidget* DialogOwner() {
  const std::vector<QPointer<QWidget>>& owners = Owners();
  for (auto it = owners.rbegin(); it != owners.rend(); ++it)
    if (*it && OnScreen((*it)->window())) return (*it)->window();
  if (QWidget* modal = QApplication::activeModalWidget(); modal && OnScreen(modal)) return modal;
  // A window hidden since it was active is no place for a dialog.
  if (QWidget* active = QApplication::activeWindow(); active && active->isVisible()) return active;
  if (QWidget* main = MainWindow(); main && main->isVisible()) return main;
  return nullptr;
}

void SetMainWindow(QWidget* window) { MainWindow() = window; }

DialogOwnerScope::DialogOwnerScope(QWidget* owner) { Owners().emplace_back(owner); }

DialogOwnerScope::~DialogOwnerScope() { Owners().pop_back(); }

int ExecOwned(QDialog& dialog) {
  QWidget* owner = DialogOwner();
  if (owner == &dialog) owner = nullptr;

  // The flags first: changing them makes the window anew.
  const Qt::WindowFlags flags = dialog.windowFlags();
  const bool raiseFlags = !(flags & Qt::WindowStaysOnTopHint) && AnotherWindowStaysOnTop(&dialog);
  if (raiseFlags) dialog.setWindowFlags(flags | Qt::WindowStaysOnTopHint);
  dialog.winId();
  const QPointer<QWindow> transient = dialog.windowHandle()->transientParent();
  if (owner) {
    owner->winId();
    dialog.windowHandle()->setTransientParent(owner->windowHandle());
  }

  int result = 0;
  {
    DialogOwnerScope scope(&dialog);
    result = dialog.exec();
  }

  if (raiseFlags) dialog.setWindowFlags(flags);
  dialog.winId();
  dialog.windowHandle()->setTransientParent(transient);
  return result;
}

}  // namespace platform
