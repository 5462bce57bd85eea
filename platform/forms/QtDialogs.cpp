/*
 * Shows a MessageBoxRequest as a QMessageBox. The icon and modality come from the request's flags,
 * and the button set picks a list of captions paired with answer codes. The answer of the clicked
 * button is returned, or the dismiss answer when no listed button was clicked.
 */
#include "platform/forms/QtDialogs.h"

#include "platform/forms/DialogOwner.h"

#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace platform {

int QtDialogService::MessageBox(const MessageBoxRequest& request) {
  QMessageBox box;
  box.setWindowTitle(request.caption);
  box.setText(request.text);
  switch (request.Icon()) {
    case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }
  if (request.flags & (MB_SYSTEMMODAL | MB_TASKMODAL))
    box.setWindowModality(Qt::ApplicationModal);

  struct Choice {
    QString caption;
    int answer;
  };
  std::vector<Choice> choices;
  switch (request.Buttons()) {
    case MB_OKCANCEL: choices = {{"OK", IDOK}, {"Отмена", IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      choices = {{"Прервать", IDABORT}, {"Повтор", IDRETRY}, {"Пропустить", IDIGNORE}};
      break;
    case MB_YESNOCANCEL: choices = {{"Да", IDYES}, {"Нет", IDNO}, {"Отмена", IDCANCEL}}; break;
    case MB_YESNO: choices = {{"Да", IDYES}, {"Нет", IDNO}}; break;
    case MB_RETRYCANCEL: choices = {{"Повтор", IDRETRY}, {"Отмена", IDCANCEL}}; break;
    default: choices = {{"OK", IDOK}}; break;
  }
  const int dismiss = DismissAnswer(request.flags);
  // The default-button bits, shifted down by 8, are read as a zero-based index into choices; an
  // index past the list's end sets no default button.
  const std::size_t default_index = (request.flags & MB_DEFMASK) >> 8;
  std::vector<QPushButton*> buttons;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    // Every button gets AcceptRole: the answer comes from matching clickedButton against this
    // list, not from the role.
    QPushButton* button = box.addButton(choices[i].caption, QMessageBox::AcceptRole);
    buttons.push_back(button);
    if (i == default_index) box.setDefaultButton(button);
    if (choices[i].answer == dismiss) box.setEscapeButton(button);
  }
  ExecOwned(box);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (box.clickedButton() == buttons[i]) return choices[i].answer;
  // The caller sees the same answer here as if the escape button had been pressed.
  return dismiss;
}

}  // namespace platform
