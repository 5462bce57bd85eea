#pragma once
// The common part of the pick lists' editors (TEditItemsFrm, TEditPhonesFrm):
// a list, a one-line field and the buttons "Заменить", "Добавить",
// "Удалить", OK and "Отмена". The caller fills it with SetState, shows it
// modally and on OK takes State() back; each use refills it, it keeps
// nothing between uses. What the buttons do is plain code
// (export/ListEditorLogic.h).

#include "export/ListEditorLogic.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class ListEditorForm : public QDialog {
  Q_OBJECT

public:
  ListEditorState State() const;
  void SetState(const ListEditorState& state);

  // Event handlers.
  void FormShow();
  void ListBoxClick();
  void EditChange();
  void AddBtnClick();
  void DelBtnClick();
  void ReplaceBtnClick();
  void UpdateButtons();

  QLabel* Label;
  QListWidget* ListBox;
  QLineEdit* Edit;
  QPushButton* ReplaceBtn;
  QPushButton* AddBtn;
  QPushButton* DelBtn;
  QPushButton* CancelBtn;  // "Отмена", also Esc

protected:
  // `ok_name`: the OK button's member name.
  ListEditorForm(const char* object_name, const char* ok_name, QWidget* parent);

  QPushButton* ok_button_;

  // The field's text as the list keeps it.
  virtual QString EditText() const;
  // Whether the text may be added or replace an entry; a refusal says
  // nothing more than the field itself does.
  virtual bool CheckEditText() { return true; }

  void showEvent(QShowEvent* event) override;

private:
  // Runs one of the plain handlers on the form's content.
  void Change(void (*handler)(ListEditorState&));

  bool filling_ = false;  // SetState is putting content in: no handlers
};
