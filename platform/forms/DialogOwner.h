#pragma once
// Which window a modal dialog or box belongs to, and running it above that
// window. The statement windows stay on top of the program's other windows;
// a dialog that the window manager sees as a child of the main window would
// open beneath them. So every modal dialog is made a transient of its owner
// (the window that opened it) and, while a window of the program stays on
// top, stays on top itself.

class QDialog;
class QWidget;

namespace platform {

// The window the next modal dialog belongs to: the owner of the innermost
// DialogOwnerScope whose window is on the screen, else the running modal
// dialog, else the active window when it is on show, else the program's main
// window when it is; null when there is none. A dialog that is still being
// shown (its show event runs) is not on the screen yet: what it opens then
// belongs to the window below it.
QWidget* DialogOwner();

// The program's main window (not owned; null removes it): the owner of a
// dialog opened while no window of the program is active, as after a file
// dialog closed or before the first activation.
void SetMainWindow(QWidget* window);

// While it lives, the dialogs opened belong to `owner`'s window.
class DialogOwnerScope {
public:
  explicit DialogOwnerScope(QWidget* owner);
  ~DialogOwnerScope();
  DialogOwnerScope(const DialogOwnerScope&) = delete;
  DialogOwnerScope& operator=(const DialogOwnerScope&) = delete;
};

// Runs `dialog` modally (exec) above DialogOwner(); the dialogs opened
// while it runs belong to it. Its own parent and flags come back after.
int ExecOwned(QDialog& dialog);

}  // namespace platform
