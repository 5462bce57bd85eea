#pragma once
// TFileSaveDialogWrapper: an export's save dialog with the check box
// "Открыть файл после экспорта". The box keeps its state from one showing
// to the next, a cancelled showing included, so it reappears as the user
// left it; after a confirmed save the caller opens the written file when
// Checked() holds. Each statement window keeps one for its export dialog.
//
//   TFileSaveDialogWrapper wrapper(&dialog, false);
//   if (wrapper.Execute()) { ...write dialog.fileName...; if (wrapper.Checked()) ShellOpen(...); }

#include "platform/FileDialogs.h"

#include <QString>

class TFileSaveDialogWrapper {
public:
  static const QString kCheckBoxText;  // "Открыть файл после экспорта"

  // `dialog` holds the dialog's settings (not owned; the caller's); the box
  // starts as `checked`.
  TFileSaveDialogWrapper(platform::FileDialogRequest* dialog, bool checked);
  TFileSaveDialogWrapper(const TFileSaveDialogWrapper&) = delete;
  TFileSaveDialogWrapper& operator=(const TFileSaveDialogWrapper&) = delete;

  // Shows the dialog with the box; true when the user confirmed a name,
  // which is then the dialog's fileName (with its default extension) and
  // filterIndex. Without a dialog: false.
  bool Execute();
  // The box as the user last left it.
  bool Checked() const { return checked_; }

private:
  platform::FileDialogRequest* dialog_;
  bool checked_;
};
