/*
 * Builds the pick-list editor's widgets and wires them to plain handlers. Each action reads the
 * form into a ListEditorState (State), lets one ListEditorLogic function change it and writes it
 * back (SetState), which then recomputes the enabled buttons. While SetState fills the widgets,
 * filling_ keeps their signals from re-entering the handlers.
 */
#include "export/forms/ListEditorForm.h"

#include "meterdb/forms/FormControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

ListEditorForm::ListEditorForm(const char* object_name, const char* ok_name, QWidget* parent) : QDialog(parent) {
  setObjectName(QString::fromLatin1(object_name));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setModal(true);
  Label = Named<QLabel>("Label", this);
  ListBox = Named<QListWidget>("ListBox", this);
  ListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  Edit = Named<QLineEdit>("Edit", this);
  ReplaceBtn = Named<QPushButton>("ReplaceBtn", QStringLiteral("Заменить"), this);
  AddBtn = Named<QPushButton>("AddBtn", QStringLiteral("Добавить"), this);
  DelBtn = Named<QPushButton>("DelBtn", QStringLiteral("Удалить"), this);
  ok_button_ = Named<QPushButton>(ok_name, QStringLiteral("OK"), this);
  CancelBtn = Named<QPushButton>("CancelBtn", QStringLiteral("Отмена"), this);
  // Enter in the field presses nothing; Esc cancels (QDialog).
  for (QPushButton* button : {ReplaceBtn, AddBtn, DelBtn, ok_button_, CancelBtn}) button->setAutoDefault(false);

  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {ReplaceBtn, AddBtn, DelBtn}) buttons->addWidget(button);
  buttons->addStretch(1);
  buttons->addWidget(ok_button_);
  buttons->addWidget(CancelBtn);
  auto* layout = new QGridLayout(this);
  layout->addWidget(Label, 0, 0);
  layout->addWidget(ListBox, 1, 0);
  layout->addWidget(Edit, 2, 0);
  layout->addLayout(buttons, 1, 1, 2, 1);

  // A click, or the arrow keys, in the list.
  connect(ListBox, &QListWidget::itemClicked, this, [this] { ListBoxClick(); });
  // itemClicked also catches a click on the row already selected, which changes no selection; a
  // click that does change it runs ListBoxClick twice.
  connect(ListBox, &QListWidget::itemSelectionChanged, this, [this] { ListBoxClick(); });
  connect(Edit, &QLineEdit::textChanged, this, [this] { EditChange(); });
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(DelBtn, &QPushButton::clicked, this, [this] { DelBtnClick(); });
  connect(ReplaceBtn, &QPushButton::clicked, this, [this] { ReplaceBtnClick(); });
  connect(ok_button_, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

ListEditorState ListEditorForm::State() const {
  ListEditorState state;
  for (int row = 0; row < ListBox->count(); ++row) state.Items.append(ListBox->item(row)->text());
  const QList<QListWidgetItem*> selected = ListBox->selectedItems();
  // -1 when nothing is selected; SingleSelection allows at most one item.
  state.ItemIndex = selected.isEmpty() ? -1 : ListBox->row(selected.front());
  state.Text = EditText();
  return state;
}

void ListEditorForm::SetState(const ListEditorState& state) {
  filling_ = true;
  const ListEditorState shown = State();
  // Rebuilding only on differing items avoids clearing the list, and its selection, when just the
  // choice or text changed.
  if (shown.Items != state.Items) {
    ListBox->clear();
    ListBox->addItems(state.Items);
  }
  // When ChosenEntry rejects ItemIndex, selection and current row are both cleared, so State()
  // reads -1 again.
  if (ChosenEntry(state.Items, state.ItemIndex)) {
    ListBox->setCurrentRow(state.ItemIndex, QItemSelectionModel::ClearAndSelect);
  } else {
    ListBox->clearSelection();
    ListBox->setCurrentRow(-1);
  }
  // Skipping an unchanged text leaves the field's cursor where the user put it.
  if (shown.Text != state.Text) Edit->setText(state.Text);
  filling_ = false;
  // Recomputed once, after filling, from the state just written.
  UpdateButtons();
}

QString ListEditorForm::EditText() const { return Edit->text(); }

// The buttons depend on the content the caller set before showing, so they are recomputed when the
// dialog appears.
void ListEditorForm::FormShow() { UpdateButtons(); }

void ListEditorForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

// A plain function pointer: the handlers hold no form state and see only the ListEditorState they
// are given.
void ListEditorForm::Change(void (*handler)(ListEditorState&)) {
  ListEditorState state = State();
  handler(state);
  SetState(state);
}

void ListEditorForm::ListBoxClick() {
  // SetState's own selection changes emit itemSelectionChanged; filling_ stops them from running
  // the handler again.
  if (!filling_) Change(TakeClickedEntry);
}

void ListEditorForm::EditChange() {
  // Typing only changes the buttons; the list changes on Add or Replace.
  if (!filling_) UpdateButtons();
}

void ListEditorForm::AddBtnClick() {
  if (CheckEditText()) Change(AddEntry);
}

void ListEditorForm::DelBtnClick() { Change(DeleteEntry); }

void ListEditorForm::ReplaceBtnClick() {
  if (CheckEditText()) Change(ReplaceEntry);
}

void ListEditorForm::UpdateButtons() {
  const ListEditorButtons enabled = EditorButtons(State());
  ReplaceBtn->setEnabled(enabled.Replace);
  AddBtn->setEnabled(enabled.Add);
  DelBtn->setEnabled(enabled.Del);
}
