#pragma once
// The class library's save dialog as a component: its settings stay between
// showings, and each showing goes through the file-dialog service
// (FileDialogs.h), so tests script it like any other file dialog.

#include <QString>

#include <functional>
#include <vector>

namespace platform {

struct TFileTypeItem {
  QString DisplayName;  // "Документ Microsoft Word (*.docx)"
  QString FileMask;     // "*.docx"
};

class TFileSaveDialog {
public:
  QString Title;
  // In: the name proposed; after an accepted showing: the name chosen, with
  // DefaultExtension added unless it ends with it (ExecuteFileDialog).
  QString FileName;
  // Where the dialog starts when FileName names no folder.
  QString DefaultFolder;
  QString DefaultExtension;  // without the dot
  std::vector<TFileTypeItem> FileTypes;
  int FileTypeIndex = 1;  // from 1
  bool OverwritePrompt = false;

  // Raised when the dialog is made and before it shows: the place to add
  // the check button.
  std::function<void(TFileSaveDialog& sender)> OnExecute;

  // The one extra check button of this showing (from OnExecute only).
  void AddCheckButton(const QString& text, bool checked);
  bool HasCheckButton() const { return !checkText_.isEmpty(); }
  // The button's state as the user left it, whether the dialog was
  // accepted or not.
  bool CheckButtonChecked() const { return checked_; }

  // True when the user confirmed a file name.
  bool Execute();

private:
  QString checkText_;
  bool checked_ = false;
};

}  // namespace platform
