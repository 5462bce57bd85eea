/*
 * Builds the ZELT export dialog and links it to the pick lists, their editors and the export run.
 * The constructor reads the seal constant and makes one radio item per ZeltStatementTypes entry,
 * whose index becomes the button id that RadioGroupItemIndex returns as the statement type. OK
 * gathers the widgets and the opener's period into a ZeltExportRequest and leaves closing to
 * RunZeltExport's answer; every closing then stores the lists' current choices. Each combo box is
 * passed to the INI code as a PickList, read by ListOf and shown back by Show.
 */
#include "export/forms/XMLExportForm.h"

#include "app/ProgramSettings.h"
#include "export/forms/EditItemsForm.h"
#include "export/forms/EditPhonesForm.h"
#include "export/PickLists.h"
#include "export/ZeltExport.h"
#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/AppPaths.h"
#include "platform/forms/DialogOwner.h"
#include "platform/IniFile.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

TXMLExportFrm* XMLExportFrm = nullptr;

namespace {

// The "..." beside a list: narrow, its purpose only in the tooltip, and never the default button,
// so Enter does not open an editor.
QPushButton* EditButton(const QString& hint, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("..."), parent);
  button->setToolTip(hint);
  button->setFixedWidth(28);
  button->setAutoDefault(false);
  return button;
}

QComboBox* ComboBox(bool editable, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(editable);
  box->setInsertPolicy(QComboBox::NoInsert);  // a typed text is no entry until an editor adds it
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

// A combo box's content. Typing into an editable box leaves Qt's current
// index where it was: the box has a chosen entry only while its text is
// that entry's.
PickList ListOf(const QComboBox* box) {
  PickList list;
  for (int i = 0; i < box->count(); ++i) list.Items.append(box->itemText(i));
  list.ListOnly = !box->isEditable();
  list.Text = box->currentText();
  list.ItemIndex = box->currentIndex();
  if (!list.ListOnly && list.ItemIndex >= 0 && box->itemText(list.ItemIndex) != list.Text) list.ItemIndex = -1;
  return list;
}

// clear() drops the edit text, so an editable box with no chosen entry gets its typed text back
// afterwards. Example: Items {"A","B"}, ItemIndex -1, Text "C" shows no entry chosen and "C" in
// the field.
void Show(const PickList& list, QComboBox* box) {
  box->clear();
  box->addItems(list.Items);
  box->setCurrentIndex(list.ItemIndex);
  if (box->isEditable() && list.ItemIndex < 0) box->setEditText(list.Text);
}

}  // namespace

TXMLExportFrm::TXMLExportFrm(QWidget* parent)
    : QDialog(parent),
      TemplateFolder(platform::ExecutableFolder()),
      Label1(new QLabel(QStringLiteral("Потребитель"), this)),
      Label2(new QLabel(QStringLiteral("Ответственное лицо"), this)),
      Label3(new QLabel(QStringLiteral("Телефон"), this)),
      CustomersComboBox(ComboBox(true, this)),
      ResponsibleComboBox(ComboBox(true, this)),
      PhonesComboBox(ComboBox(false, this)),
      CustomerEditBtn(EditButton(QStringLiteral("Редактировать список потребителей "), this)),
      ResponsibleEditBtn(EditButton(QStringLiteral("Редактировать список ответственных лиц"), this)),
      PhonesEditBtn(EditButton(QStringLiteral("Редактировать список телефонов"), this)),
      RadioGroup(new QGroupBox(QStringLiteral("Тип ведомости"), this)),
      OpenCheckBox(new QCheckBox(QStringLiteral("Открыть ведомость после экспорта"), this)),
      ExportBtn(new QPushButton(QStringLiteral("OK"), this)),
      CancelBtn(new QPushButton(QStringLiteral("Отмена"), this)),
      radio_items_(new QButtonGroup(this)) {
  setWindowTitle(QStringLiteral("Ведомость ЗЕЛТ HTML "));
  setModal(true);
  // Only the family changes; size and style stay those of the inherited font.
  QFont tahoma = font();
  tahoma.setFamily(QStringLiteral("Tahoma"));
  setFont(tahoma);

  const platform::IniFile ini(ProgramIniFileName());
  // Read once per dialog, so a changed INI value reaches only a dialog made later.
  seal_constant_ = ReadZeltSealConstant(&ini);

  auto* items = new QVBoxLayout(RadioGroup);
  for (const ZeltStatementType& type : ZeltStatementTypes()) {
    auto* item = new QRadioButton(type.RadioItem, RadioGroup);
    // The id is the number of buttons added before this one (0, 1, 2), so it equals the item's
    // index in ZeltStatementTypes.
    radio_items_->addButton(item, radio_items_->buttons().size());
    items->addWidget(item);
  }
  // Starts on the first type; SetRadioGroupItemIndex ignores an index with no button.
  SetRadioGroupItemIndex(0);

  auto* lists = new QGridLayout;
  const struct {
    QLabel* label;
    QComboBox* box;
    QPushButton* button;
  } rows[] = {{Label1, CustomersComboBox, CustomerEditBtn},
              {Label2, ResponsibleComboBox, ResponsibleEditBtn},
              {Label3, PhonesComboBox, PhonesEditBtn}};
  int row = 0;
  // Each list takes two grid rows: the label across both columns, then the box and its "..."
  // button side by side.
  for (const auto& r : rows) {
    lists->addWidget(r.label, row++, 0, 1, 2);
    lists->addWidget(r.box, row, 0);
    lists->addWidget(r.button, row++, 1);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(ExportBtn);
  buttons->addWidget(CancelBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(lists);
  layout->addWidget(RadioGroup);
  layout->addWidget(OpenCheckBox);
  layout->addStretch(1);
  layout->addLayout(buttons);
  // A dialog border: the size as laid out, not to be dragged.
  setFixedSize(QSize(341, 312).expandedTo(minimumSizeHint()));

  // OK has no modal result: the run decides whether the dialog closes.
  ExportBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  connect(ExportBtn, &QPushButton::clicked, this, &TXMLExportFrm::ExportBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TXMLExportFrm::CancelBtnClick);
  connect(CustomerEditBtn, &QPushButton::clicked, this, &TXMLExportFrm::CustomerEditBtnClick);
  connect(ResponsibleEditBtn, &QPushButton::clicked, this, &TXMLExportFrm::ResponsibleEditBtnClick);
  connect(PhonesEditBtn, &QPushButton::clicked, this, &TXMLExportFrm::PhonesEditBtnClick);
  // Every closing ends here: OK's run, Cancel, Esc and the close box.
  connect(this, &QDialog::finished, this, &TXMLExportFrm::FormClose);

  FormCreate();
}

TXMLExportFrm::~TXMLExportFrm() = default;

int TXMLExportFrm::RadioGroupItemIndex() const { return radio_items_->checkedId(); }

void TXMLExportFrm::SetRadioGroupItemIndex(int index) {
  if (QAbstractButton* item = radio_items_->button(index)) item->setChecked(true);
}

void TXMLExportFrm::ExportBtnClick() {
  if (!CurrentMeter) return;  // opened only with a meter
  ZeltExportRequest request;
  request.DateFrom = DateFrom;
  request.DateTo = DateTo;
  request.ShowEp = ShowEp;
  // checkedId gives -1 when nothing is checked; the constructor checks item 0, so normally one is.
  request.TypeItem = RadioGroupItemIndex();
  // The typed text counts even when no entry matches it; an editable box's text need not be in its
  // list.
  request.Customer = CustomersComboBox->currentText();
  request.Responsible = ResponsibleComboBox->currentText();
  request.Phone = PhonesComboBox->currentText();
  request.OpenAfterExport = OpenCheckBox->isChecked();
  request.TemplateFolder = TemplateFolder;
  request.SealConstant = seal_constant_;
  // StayOpen keeps the dialog up after an error so the user can change the choices and try again.
  if (RunZeltExport(*CurrentMeter, request) == ZeltRunEnd::Close) close();
}

void TXMLExportFrm::CancelBtnClick() { close(); }

void TXMLExportFrm::SetPeriod(platform::TDateTime dateFrom, platform::TDateTime dateTo) {
  DateFrom = dateFrom;
  DateTo = dateTo;
}

void TXMLExportFrm::SetShowMakeupHeat(bool show) { ShowEp = show; }

void TXMLExportFrm::ShowModal() { platform::ExecOwned(*this); }

void TXMLExportFrm::FormCreate() {
  const platform::IniFile ini(ProgramIniFileName());
  // Each box is read first so that ListOf hands its editability (ListOnly) to LoadComboList, which
  // fills items and choice from the kind's INI section.
  for (const auto& [kind, box] : {std::pair{&kCustomersList, CustomersComboBox},
                                  std::pair{&kResponsibleList, ResponsibleComboBox},
                                  std::pair{&kPhonesList, PhonesComboBox}}) {
    PickList list = ListOf(box);
    LoadComboList(ini, kind->Section, list);
    Show(list, box);
  }
}

// A write that fails (a read-only folder, a full disk) throws; the handlers
// are called from Qt's signals, which an exception must not cross, so it is
// shown here as the message loop shows an escaped one.
void TXMLExportFrm::FormClose() {
  try {
    platform::IniFile ini(ProgramIniFileName());
    SaveComboCurrent(ini, kCustomersList.Section, ListOf(CustomersComboBox));
    SaveComboCurrent(ini, kResponsibleList.Section, ListOf(ResponsibleComboBox));
    SaveComboCurrent(ini, kPhonesList.Section, ListOf(PhonesComboBox));
  } catch (...) {
    platform::HandleCurrentException();
  }
}

void TXMLExportFrm::CustomerEditBtnClick() { EditList(kCustomersList, CustomersComboBox, EditItemsFrm); }

void TXMLExportFrm::ResponsibleEditBtnClick() { EditList(kResponsibleList, ResponsibleComboBox, EditItemsFrm); }

void TXMLExportFrm::PhonesEditBtnClick() { EditList(kPhonesList, PhonesComboBox, EditPhonesFrm); }

void TXMLExportFrm::EditList(const PickListKind& kind, QComboBox* box, ListEditorForm* editor) {
  if (!editor) return;
  PickList list = ListOf(box);
  editor->setWindowTitle(kind.EditorCaption);
  editor->Label->setText(kind.EditorLabel);
  // EditorStart makes the editor's start state from the box's list; caption and label are set on
  // every use because EditItemsFrm serves two lists.
  editor->SetState(EditorStart(list));
  // Cancel, Esc or the close box leaves the box and the INI file untouched.
  if (platform::ExecOwned(*editor) != QDialog::Accepted) return;
  // TakeEditorResult folds the editor's state into `list`, which is then shown and stored.
  TakeEditorResult(list, editor->State());
  Show(list, box);
  try {
    // Saved inside a click handler: an exception must not cross Qt's signal, so it is reported
    // here as in FormClose.
    SaveComboList(ProgramIniFileName(), kind.Section, list);
  } catch (...) {
    platform::HandleCurrentException();
  }
}
