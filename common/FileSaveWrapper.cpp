/*
 * The constructor hooks the dialog's OnExecute so that each showing adds the check box with the
 * stored state. Execute copies the box's state back after the dialog closes, whether it was
 * confirmed or not.
 */
#include "common/FileSaveWrapper.h"

const QString TFileSaveDialogWrapper::kCheckButtonText = QStringLiteral("Открыть файл после экспорта");

TFileSaveDialogWrapper::TFileSaveDialogWrapper(platform::TFileSaveDialog* dialog, bool checked)
    : dialog_(dialog), checked_(checked) {
  if (dialog_) dialog_->OnExecute = [this](platform::TFileSaveDialog& sender) { OnDialogExecute(sender); };
}

bool TFileSaveDialogWrapper::Execute() {
  if (!dialog_) return false;
  const bool result = dialog_->Execute();
  if (dialog_->HasCheckButton()) checked_ = dialog_->CheckButtonChecked();
  return result;
}

void TFileSaveDialogWrapper::OnDialogExecute(platform::TFileSaveDialog& sender) {
  sender.AddCheckButton(kCheckButtonText, checked_);
}
