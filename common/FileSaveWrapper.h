#pragma once
// TFileSaveDialogWrapper: a save dialog that carries the check box "Открыть
// файл после экспорта". The box keeps its state between showings, also when
// a showing is cancelled, so it reappears as the user left it; after a
// confirmed export the caller opens the written file when Checked() holds.
// Each statement window makes one for its export dialog (box unchecked) and
// keeps it as long as the window.

#include "platform/FileSaveDialog.h"

class TFileSaveDialogWrapper {
public:
  static const QString kCheckButtonText;  // "Открыть файл после экспорта"

  // The dialog is not owned; the wrapper installs itself as its OnExecute.
  TFileSaveDialogWrapper(platform::TFileSaveDialog* dialog, bool checked);
  TFileSaveDialogWrapper(const TFileSaveDialogWrapper&) = delete;
  TFileSaveDialogWrapper& operator=(const TFileSaveDialogWrapper&) = delete;

  // Shows the dialog; true when the user confirmed a file name (the caller
  // reads it from the dialog). No dialog: false.
  bool Execute();
  bool Checked() const { return checked_; }

private:
  void OnDialogExecute(platform::TFileSaveDialog& sender);

  platform::TFileSaveDialog* dialog_;
  bool checked_;
};
