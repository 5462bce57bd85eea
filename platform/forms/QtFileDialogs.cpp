/*
 * Runs a FileDialogRequest through a QFileDialog owned by DialogOwner(): open or save mode, name
 * filters with a one-based filter index, a default suffix without its dot, a start folder, and an
 * optional check box added under the dialog's grid. The result carries the chosen file, the
 * one-based filter chosen and the check box's state; the state is returned even when the dialog is
 * cancelled.
 */
#include "platform/forms/QtFileDialogs.h"

#include "platform/forms/DialogOwner.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>

namespace platform {

FileDialogResult QtFileDialogService::Execute(const FileDialogRequest& request) {
  QFileDialog dialog(DialogOwner(), request.title);
  const bool save = request.mode == FileDialogRequest::Mode::Save;
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  // The toolkit's own dialog: it can carry our check box.
  dialog.setOption(QFileDialog::DontUseNativeDialog, !request.checkBoxText.isEmpty());
  // The replace question comes after the dialog, about the name with its
  // extension (ExecuteFileDialog); Qt's own would name the name typed.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
  const QStringList filters = QtNameFilters(request.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filterIndex is one-based; 0, a negative index or an index past the list selects nothing and
    // leaves the dialog's own choice.
    const int index = request.filterIndex - 1;
    if (index >= 0 && index < filters.size()) dialog.selectNameFilter(filters[index]);
  }
  QString ext = request.defaultExt;
  if (ext.startsWith(u'.')) ext.remove(0, 1);
  dialog.setDefaultSuffix(ext);
  const QFileInfo proposed(request.fileName);
  // A name with its own folder opens that folder; a bare name such as "report.pdf" has path "."
  // and falls back to request.folder.
  if (!request.fileName.isEmpty() && proposed.path() != QLatin1String(".")) {
    dialog.setDirectory(proposed.absolutePath());
  } else if (!request.folder.isEmpty()) {
    dialog.setDirectory(request.folder);
  }
  if (!request.fileName.isEmpty()) dialog.selectFile(proposed.fileName());

  QCheckBox* box = nullptr;
  if (!request.checkBoxText.isEmpty()) {
    box = new QCheckBox(request.checkBoxText, &dialog);
    box->setChecked(request.checkBoxChecked);
    // Only a QGridLayout takes the box, as a new row spanning all its columns; with any other
    // layout the box is parented but not placed.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
      grid->addWidget(box, grid->rowCount(), 0, 1, grid->columnCount());
  }

  FileDialogResult result;
  result.checkBoxChecked = request.checkBoxChecked;
  result.accepted = ExecOwned(dialog) == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
  if (box) result.checkBoxChecked = box->isChecked();
  if (result.accepted) {
    result.fileName = dialog.selectedFiles().first();
    // A selected filter that is not in the list gives indexOf -1, which becomes 0 and is then
    // raised to 1.
    result.filterIndex = int(filters.indexOf(dialog.selectedNameFilter())) + 1;
    if (result.filterIndex < 1) result.filterIndex = 1;
  }
  return result;
}

}  // namespace platform
