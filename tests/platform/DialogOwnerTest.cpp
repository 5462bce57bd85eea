// Modal dialogs above the window that opened them: the owner a dialog gets,
// the window manager's view of it (transient parent, staying on top) while
// it runs and afterwards, and the program's own boxes and file dialogs.

#include "platform/forms/DialogOwner.h"

#include "platform/forms/QtDialogs.h"
#include "platform/forms/QtFileDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QShowEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window that stays on top, as the statement windows do.
struct OnTopWindow : QWidget {
  OnTopWindow() : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint) { show(); }
};

// What a modal dialog looked like while it ran.
struct Seen {
  QPointer<QWindow> transientParent;
  bool staysOnTop = false;
  bool modal = false;
  QPointer<QWidget> ownerOfItsDialogs;
};

// Runs `open`; the first modal dialog that comes up is looked at and
// rejected. The test fails when none came.
Seen WhileModal(const std::function<void()>& open) {
  Seen seen;
  bool came = false;
  QTimer poll;
  poll.setInterval(5);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (came || !dialog) return;
    came = true;
    seen.transientParent = dialog->windowHandle()->transientParent();
    seen.staysOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    seen.modal = dialog->isModal();
    seen.ownerOfItsDialogs = platform::DialogOwner();
    dialog->reject();
  });
  poll.start();
  open();
  EXPECT_TRUE(came) << "no modal dialog came up";
  return seen;
}

TEST(DialogOwner, TheInnermostScopeOnTheScreenOwns) {
  QWidget first, second, hidden;
  first.show();
  second.show();
  {
    const platform::DialogOwnerScope outer(&first);
    EXPECT_EQ(platform::DialogOwner(), &first);
    {
      const platform::DialogOwnerScope inner(&second);
      EXPECT_EQ(platform::DialogOwner(), &second);
      // A window not on the screen is passed over.
      const platform::DialogOwnerScope innermost(&hidden);
      EXPECT_EQ(platform::DialogOwner(), &second);
    }
    EXPECT_EQ(platform::DialogOwner(), &first);
  }
  EXPECT_NE(platform::DialogOwner(), &first);
}

// A dialog whose show event opens a box (the parameters dialog loading the
// meter list): the dialog is not on the screen yet, so the box belongs to
// the window the dialog was opened from, and shows over it.
TEST(DialogOwner, WhatADialogOpensWhileItIsBeingShownBelongsToItsOwner) {
  struct LoadingDialog : QDialog {
    QPointer<QWidget> ownerInShowEvent;
    void showEvent(QShowEvent* event) override {
      QDialog::showEvent(event);
      ownerInShowEvent = platform::DialogOwner();
    }
  };
  QWidget main;
  main.show();
  const platform::DialogOwnerScope scope(&main);
  LoadingDialog dialog;
  const Seen seen = WhileModal([&] { platform::ExecOwned(dialog); });
  EXPECT_EQ(dialog.ownerInShowEvent, &main);
  // Once on the screen, the dialog owns what it opens.
  EXPECT_EQ(seen.ownerOfItsDialogs, &dialog);
}

// With no window of the program active, or the active one hidden since, a
// box belongs to the main window: it shows over it, not at the screen's
// corner.
TEST(DialogOwner, WithoutAnActiveWindowOnShowTheMainWindowOwns) {
  QWidget main, hidden;
  main.show();
  hidden.show();
  QApplication::setActiveWindow(&hidden);
  hidden.hide();
  EXPECT_EQ(platform::DialogOwner(), nullptr);
  platform::SetMainWindow(&main);
  EXPECT_EQ(platform::DialogOwner(), &main);
  main.hide();
  EXPECT_EQ(platform::DialogOwner(), nullptr) << "a hidden main window owns nothing";
  platform::SetMainWindow(nullptr);
}

TEST(DialogOwner, AMemberDialogShowsAboveItsOwnerAndComesBackAsItWas) {
  QWidget main;
  main.show();
  QDialog dialog(&main);
  dialog.winId();
  const QWindow* before = dialog.windowHandle()->transientParent();
  ASSERT_EQ(before, main.windowHandle());

  struct Case {
    const char* label;
    bool onTopOwner;
  };
  for (const Case c : {Case{"an owner that stays on top", true}, Case{"no window on top", false}}) {
    SCOPED_TRACE(c.label);
    std::unique_ptr<QWidget> owner = c.onTopOwner ? std::make_unique<OnTopWindow>() : std::make_unique<QWidget>();
    owner->show();
    const platform::DialogOwnerScope scope(owner.get());
    const Seen seen = WhileModal([&] { platform::ExecOwned(dialog); });
    EXPECT_EQ(seen.transientParent, owner->windowHandle());
    EXPECT_EQ(seen.staysOnTop, c.onTopOwner);
    // What the dialog opens in turn shows above the dialog.
    EXPECT_EQ(seen.ownerOfItsDialogs, &dialog);

    EXPECT_EQ(dialog.parentWidget(), &main);
    EXPECT_FALSE(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialog.windowHandle()->transientParent(), main.windowHandle());
    EXPECT_EQ(platform::DialogOwner(), owner.get());
  }
}

// The boxes and file dialogs of the program's services, opened while a
// window that stays on top owns them.
TEST(DialogOwner, TheProgramsBoxesAndFileDialogsShowAboveTheirOwner) {
  platform::QtDialogService boxes;
  platform::QtFileDialogService files;
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a message box",
       [&] {
         boxes.MessageBox({QStringLiteral("Текст"), QStringLiteral("Заголовок"),
                           platform::MB_OK | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL});
       }},
      {"a file dialog",
       [&] {
         platform::FileDialogRequest request;
         request.title = QStringLiteral("Экспорт отчёта");
         request.filter = QStringLiteral("Текстовый файл (*.TXT)|*.txt");
         files.Execute(request);
       }},
      {"a file dialog with a check box",
       [&] {
         platform::FileDialogRequest request;
         request.mode = platform::FileDialogRequest::Mode::Save;
         request.checkBoxText = QStringLiteral("Открыть файл после экспорта");
         files.Execute(request);
       }},
  };
  OnTopWindow window;
  const platform::DialogOwnerScope scope(&window);
  for (const auto& [label, open] : cases) {
    SCOPED_TRACE(label);
    const Seen seen = WhileModal(open);
    EXPECT_EQ(seen.transientParent, window.windowHandle());
    EXPECT_TRUE(seen.staysOnTop);
    EXPECT_TRUE(seen.modal);
  }
}

}  // namespace
