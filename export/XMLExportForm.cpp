/*
 * Builds the ZELT export dialog in code: three rows of label, combo box and disabled "..." button
 * in a grid, a radio group with one button per statement type, an open-after-export check box, and
 * OK and Cancel. The seal constant is read from the program's INI file once, when the dialog is
 * constructed. OK gathers into a ZeltExportRequest the period and show-make-up flag (set by the
 * opener through SetPeriod and SetShowMakeupHeat), the chosen type, the three combo texts and the
 * check box, then hands it to RunZeltExport. The dialog closes only when the run answers Close.
 */
#include "export/XMLExportForm.h"

#include "app/ProgramSettings.h"
#include "export/ZeltExport.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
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

// Nothing in this file assigns it.
TXMLExportFrm* XMLExportFrm = nullptr;

namespace {

// Builds a list's "..." button with a fixed narrow width and a tooltip hint; it starts disabled
// and no click handler is connected to it.
QPushButton* EditButton(const QString& hint, QWidget* parent) {
  auto* button = new QPushButton(QStringLiteral("..."), parent);
  button->setToolTip(hint);
  button->setFixedWidth(28);
  button->setEnabled(false);  // the list editors come with the lists' keeping
  return button;
}

// The box's width follows its minimum contents length rather than its longest entry, so long
// entries do not widen the dialog.
QComboBox* ComboBox(bool editable, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(editable);
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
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
  QFont tahoma = font();
  tahoma.setFamily(QStringLiteral("Tahoma"));
  setFont(tahoma);

  // Read once per dialog object, so a later change to the INI file is seen only by a dialog
  // constructed afterwards.
  const platform::IniFile ini(ProgramIniFileName());
  seal_constant_ = ReadZeltSealConstant(&ini);

  auto* items = new QVBoxLayout(RadioGroup);
  for (const ZeltStatementType& type : ZeltStatementTypes()) {
    auto* item = new QRadioButton(type.RadioItem, RadioGroup);
    // Each button's id is its position, which is its index in ZeltStatementTypes;
    // RadioGroupItemIndex and the request's TypeItem depend on the ids following that order.
    radio_items_->addButton(item, radio_items_->buttons().size());
    items->addWidget(item);
  }
  // Starts on the first type, so checkedId gives a valid id as long as the types list is not
  // empty.
  SetRadioGroupItemIndex(0);

  auto* lists = new QGridLayout;
  const struct {
    QLabel* label;
    QComboBox* box;
    QPushButton* button;
  } rows[] = {{Label1, CustomersComboBox, CustomerEditBtn},
              {Label2, ResponsibleComboBox, ResponsibleEditBtn},
              {Label3, PhonesComboBox, PhonesEditBtn}};
  // Each list takes two grid rows: the label spanning both columns, then the box in column 0 and
  // its button in column 1; after three lists, row is 6.
  int row = 0;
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
  resize(341, 312);

  // OK has no modal result: the run decides whether the dialog closes.
  ExportBtn->setAutoDefault(false);
  CancelBtn->setAutoDefault(false);
  connect(ExportBtn, &QPushButton::clicked, this, &TXMLExportFrm::ExportBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TXMLExportFrm::CancelBtnClick);
}

TXMLExportFrm::~TXMLExportFrm() = default;

// Gives -1 when no button is checked, and SetStatementType ignores that value.
int TXMLExportFrm::RadioGroupItemIndex() const { return radio_items_->checkedId(); }

void TXMLExportFrm::SetRadioGroupItemIndex(int index) {
  // An id with no button leaves the current choice unchanged.
  if (QAbstractButton* item = radio_items_->button(index)) item->setChecked(true);
}

void TXMLExportFrm::ExportBtnClick() {
  // Without a meter the click does nothing and the dialog stays open.
  if (!CurrentMeter) return;  // opened only with a meter
  ZeltExportRequest request;
  request.DateFrom = DateFrom;
  request.DateTo = DateTo;
  request.ShowEp = ShowEp;
  request.TypeItem = RadioGroupItemIndex();
  request.Customer = CustomersComboBox->currentText();
  request.Responsible = ResponsibleComboBox->currentText();
  request.Phone = PhonesComboBox->currentText();
  request.OpenAfterExport = OpenCheckBox->isChecked();
  request.TemplateFolder = TemplateFolder;
  request.SealConstant = seal_constant_;
  // StayOpen keeps the dialog and every field as it is, so the user can change them and press OK
  // again.
  if (RunZeltExport(*CurrentMeter, request) == ZeltRunEnd::Close) close();
}

void TXMLExportFrm::CancelBtnClick() { close(); }

void TXMLExportFrm::SetPeriod(platform::TDateTime dateFrom, platform::TDateTime dateTo) {
  DateFrom = dateFrom;
  DateTo = dateTo;
}

void TXMLExportFrm::SetShowMakeupHeat(bool show) { ShowEp = show; }

// exec blocks until close() is called from one of the button handlers; its result is not used.
void TXMLExportFrm::ShowModal() { exec(); }
