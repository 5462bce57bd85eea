#include "common/FileSaveWrapper.h"

const QString TFileSaveDialogWrapper::kCheckBoxText = QStringLiteral("Открыть файл после экспорта");

TFileSaveDialogWrapper::TFileSaveDialogWrapper(platform::FileDialogRequest* dialog, bool checked)
    : dialog_(dialog), checked_(checked) {}

bool TFileSaveDialogWrapper::Execute() {
  if (!dialog_) return false;
  platform::FileDialogRequest request = *dialog_;
  request.mode = platform::FileDialogRequest::Mode::Save;
  request.checkBoxText = kCheckBoxText;
  request.checkBoxChecked = checked_;
  const platform::FileDialogResult result = platform::ExecuteFileDialog(request);
  // Toggled and then cancelled: still remembered.
  checked_ = result.checkBoxChecked;
  if (!result.accepted) return false;
  dialog_->fileName = platform::WithDefaultExtension(result.fileName, dialog_->defaultExt);
  dialog_->filterIndex = result.filterIndex;
  return true;
}
