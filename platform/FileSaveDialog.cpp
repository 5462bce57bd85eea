/*
 * Builds a save-mode request from the component's public settings, runs it through
 * ExecuteFileDialog and copies the chosen name and file type back only when accepted. The check
 * button lasts one showing: Execute clears its text before raising OnExecute.
 */
#include "platform/FileSaveDialog.h"

#include "platform/FileDialogs.h"

#include <QStringList>

namespace platform {

void TFileSaveDialog::AddCheckButton(const QString& text, bool checked) {
  checkText_ = text;
  checked_ = checked;
}

bool TFileSaveDialog::Execute() {
  checkText_.clear();
  if (OnExecute) OnExecute(*this);

  FileDialogRequest request;
  request.mode = FileDialogRequest::Mode::Save;
  request.title = Title;
  request.fileName = FileName;
  request.folder = DefaultFolder;
  QStringList filter;
  for (const TFileTypeItem& type : FileTypes) filter << type.DisplayName << type.FileMask;
  request.filter = filter.join(u'|');
  request.filterIndex = FileTypeIndex;
  request.defaultExt = DefaultExtension;
  request.overwritePrompt = OverwritePrompt;
  request.checkBoxText = checkText_;
  request.checkBoxChecked = checked_;

  const FileDialogResult answer = ExecuteFileDialog(request);
  // The box state is taken even when the user cancels, so CheckButtonChecked reports what was left
  // on screen.
  if (HasCheckButton()) checked_ = answer.checkBoxChecked;
  if (!answer.accepted) return false;
  FileName = answer.fileName;
  FileTypeIndex = answer.filterIndex;
  return true;
}

}  // namespace platform
