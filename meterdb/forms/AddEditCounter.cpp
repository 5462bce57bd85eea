/*
 * Builds the modal add/edit meter dialog and moves one CounterDialogValues record in and out of
 * its controls. The constructor creates every control, hides those that only carry fields, lays
 * out the rest and ends with FormCreate, which fills the port list and loads the initial values.
 * The caller sets AddMode, KnownNumbers and OriginalNumber, fills the controls with SetValues and
 * runs the dialog. Every close passes through done, where FormCloseQuery checks an OK, may create
 * the data folder and writes the padded number back into NumberEdit for the caller to read.
 */
#include "meterdb/forms/AddEditCounter.h"

#include "common/Uses.h"
#include "meterdb/forms/FormControls.h"
#include "platform/Dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddEditCounterFrm* AddEditCounterFrm = nullptr;

namespace {

// Caps on typed length, passed to LimitTyping and LimitToDigits; all load fields share
// kLoadLength, the hidden GutEdit included.
constexpr int kNumberDigits = 6;
constexpr int kAbonentLength = 11;
constexpr int kInfoLength = 32;
constexpr int kPhoneLength = 16;
constexpr int kLoadLength = 8;

// Gets the box from Named with this object name and parent, then appends the items in order; an
// empty list leaves it empty, as RS232Box stays until FormCreate fills it.
QComboBox* NamedComboBox(const char* name, const QStringList& items, QWidget* parent) {
  auto* box = Named<QComboBox>(name, parent);
  box->addItems(items);
  return box;
}

// A load field with its label; the label takes the field's hint.
QLabel* LoadRow(QGridLayout* grid, int row, const QString& caption, QLineEdit* edit, const QString& hint) {
  // The hint goes on both the field and the label, so hovering either one shows it; the label is
  // returned so the dialog can keep it in its matching label member.
  edit->setToolTip(hint);
  LimitTyping(edit, kLoadLength);
  auto* label = new QLabel(caption);
  label->setToolTip(hint);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
  return label;
}

}  // namespace

TAddEditCounterFrm::TAddEditCounterFrm(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AddEditCounterFrm"));
  setWindowTitle(QStringLiteral("Параметры теплосчётчика/счетчика жидкости"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  NumberEdit = Named<QLineEdit>("NumberEdit", this);
  LimitToDigits(NumberEdit, kNumberDigits);  // the padded number names a storage and a folder
  AbonentEd = Named<QLineEdit>("AbonentEd", this);
  LimitTyping(AbonentEd, kAbonentLength);
  InfoEdit = Named<QLineEdit>("InfoEdit", this);
  LimitTyping(InfoEdit, kInfoLength);
  // Starts empty; FormCreate fills it from MeterPortItems.
  RS232Box = NamedComboBox("RS232Box", {}, this);
  PhoneNumEd = Named<QLineEdit>("PhoneNumEd", this);
  LimitTyping(PhoneNumEd, kPhoneLength);
  ConnectViaModemBox = Named<QCheckBox>("ConnectViaModemBox", QStringLiteral("Связь по модему"), this);
  CreateCatalogCheckBox = Named<QCheckBox>("CreateCatalogCheckBox",
                                        QStringLiteral("Создать каталог для файлов данных прибора"), this);
  QtvEdit = Named<QLineEdit>("QtvEdit", this);
  QotopEdit = Named<QLineEdit>("QotopEdit", this);
  QventEdit = Named<QLineEdit>("QventEdit", this);
  QgvsEdit = Named<QLineEdit>("QgvsEdit", this);
  ZavisSystemBox = Named<QCheckBox>("ZavisSystemBox", QStringLiteral("Зависимая система"), this);
  Channel2IsOff = Named<QCheckBox>("Channel2IsOff", QStringLiteral("2-й канал отключен"), this);
  Channel3IsOff = Named<QCheckBox>("Channel3IsOff", QStringLiteral("3-й канал отключен"), this);
  OKBtn = Named<QPushButton>("OKBtn", QStringLiteral("O&K"), this);
  // Default button: Enter in a field triggers OK, and so the close check in done.
  OKBtn->setDefault(true);
  ExitBtn = Named<QPushButton>("ExitBtn", QStringLiteral("Вы&ход"), this);

  // The hidden combos get their full item lists so that the indices SetValues sets land on real
  // items; an index past the end would leave no item current and Values would then read -1.
  TypeComboBox = NamedComboBox("TypeComboBox", MeterModelNames(), this);
  DyComboBox = NamedComboBox("DyComboBox", DnItems(), this);
  GmaxEdit = Named<QLineEdit>("GmaxEdit", this);
  ModifBox = Named<QCheckBox>("ModifBox", QStringLiteral("Модифицированный прибор"), this);
  ModifBox->setToolTip(QStringLiteral("Модифицированный теплосчётчик поддерживает расширенную статистику"));
  BoundRateBox = NamedComboBox("BoundRateBox", BoundRateItems(), this);
  BoundRateBox->setToolTip(QStringLiteral("Скорость считывания из модифицированного прибора"));
  AutoDetectTypeBox = Named<QCheckBox>("AutoDetectTypeBox", QStringLiteral("Автоматически определять тип"), this);
  AutoDetectTypeBox->setToolTip(QStringLiteral("Тип прибора определяется при считывании"));
  MoskowVerCheckBox = Named<QCheckBox>("MoskowVerCheckBox", QStringLiteral("Московская версия статистики"), this);
  GutEdit = Named<QLineEdit>("GutEdit", this);
  // These controls go into no layout, so as children of the dialog they would show up at its
  // corner when it is shown; hidden, they are reached only through SetValues and Values.
  for (QWidget* hidden : std::initializer_list<QWidget*>{TypeComboBox, DyComboBox, GmaxEdit, ModifBox, BoundRateBox,
                                                         AutoDetectTypeBox, MoskowVerCheckBox, GutEdit})
    hidden->hide();

  // Hints on three check boxes.
  Channel2IsOff->setToolTip(
      QStringLiteral("Для QX-61/3: в заголовке ведомости для закрытых теплосистем\n"
                     "(Подпитка. Варианты 2 и 3) не будет показываться колонка  по массе\n"
                     "теплоносителя для третьего трубопровода"));
  Channel3IsOff->setToolTip(QStringLiteral("В заголовке ведомости не будут показываться колонки\n"
                                           "по массе M3 (объему V3), температуре T3 и давлению p3"));
  ZavisSystemBox->setToolTip(
      QStringLiteral("При ЗАВИСИМОЙ системе фактическая утечка рассчитывается  по формуле:\n"
                     " Qут факт={(M1-M2)+Mподпитки}*(Т2-Tхв)\n"
                     "При НЕЗАВИСИМОЙ системе фактическая утечка рассчитывается  по формуле:\n"
                     "Qут факт=Mподпитки*(Т2-Тхв)"));

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel(QStringLiteral("Номер")), 0, 0);
  fields->addWidget(NumberEdit, 0, 1);
  fields->addWidget(new QLabel(QStringLiteral("Абонент")), 1, 0);
  fields->addWidget(AbonentEd, 1, 1);
  fields->addWidget(new QLabel(QStringLiteral("Адрес")), 2, 0);
  fields->addWidget(InfoEdit, 2, 1);
  fields->addWidget(new QLabel(QStringLiteral("Используемый последовательный интерфейс")), 3, 0);
  fields->addWidget(RS232Box, 3, 1);
  fields->addWidget(new QLabel(QStringLiteral("Номер телефона")), 4, 0);
  fields->addWidget(PhoneNumEd, 4, 1);
  fields->addWidget(ConnectViaModemBox, 5, 1);
  fields->addWidget(CreateCatalogCheckBox, 6, 1);

  auto* heat = new QGroupBox(QStringLiteral("Параметры расчёта потреблённого тепла"));
  auto* heat_grid = new QGridLayout(heat);
  // Each label is kept so tests can read what the user sees; the order of these calls fixes rows 0
  // to 3.
  QtvLabel = LoadRow(heat_grid, 0, QStringLiteral("Q т/в год (Гкал)"), QtvEdit,
                     QStringLiteral("Тепловые потери трубопроводов в год (Гкал)"));
  QotopLabel = LoadRow(heat_grid, 1, QStringLiteral("Q о р (Гкал/ч)"), QotopEdit,
                       QStringLiteral("Расчётная нагрузка на отопление"));
  QventLabel = LoadRow(heat_grid, 2, QStringLiteral("Q в р (Гкал/ч)"), QventEdit,
                       QStringLiteral("Расчётная нагрузка на вентиляцию (Гкал/ч)"));
  QgvsLabel = LoadRow(heat_grid, 3, QStringLiteral("Q гвс ср (Гкал/ч)"), QgvsEdit,
                      QStringLiteral("Расчётная нагрузка на ГВС (Гкал/ч)"));
  heat_grid->addWidget(ZavisSystemBox, 4, 0, 1, 2);
  // The leakage field is never shown; its label goes with it.
  GutEdit->setToolTip(QStringLiteral("Нормативная годовая утечка"));
  LimitTyping(GutEdit, kLoadLength);
  // Parented to the dialog and put in no layout, so it is hidden by hand, as GutEdit is in the
  // loop above.
  GutLabel = new QLabel(QStringLiteral("G ут"), this);
  GutLabel->setToolTip(GutEdit->toolTip());
  GutLabel->hide();

  auto* channels = new QGroupBox(QStringLiteral("QX-61/3(A)"));
  auto* channel_box = new QVBoxLayout(channels);
  channel_box->addWidget(Channel2IsOff);
  channel_box->addWidget(Channel3IsOff);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(ExitBtn);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(heat);
  layout->addWidget(channels);
  layout->addLayout(buttons);
  // The dialog takes its layout's size hint and cannot be resized; hidden controls take no space.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // accept and reject both end in the done override, so OK runs FormCloseQuery while Exit closes
  // through it unchecked.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
  // A type change only brings BoundRateBox back in line with ModifBox; as TypeComboBox is hidden,
  // this fires when SetValues sets the type index.
  connect(TypeComboBox, &QComboBox::currentIndexChanged, this, [this] { TypeComboBoxChange(); });
  connect(ModifBox, &QCheckBox::toggled, this, [this] { ModifBoxClick(); });

  // Runs last, because it touches RS232Box and, through SetValues, every control created above.
  FormCreate();
}

void TAddEditCounterFrm::FormCreate() {
  // Clearing first keeps a repeated call from adding the items a second time.
  RS232Box->clear();
  RS232Box->addItems(MeterPortItems());
  SetValues(InitialCounterDialogValues());
}

void TAddEditCounterFrm::FormShow() { NumberEdit->setFocus(); }

void TAddEditCounterFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TAddEditCounterFrm::TypeComboBoxChange() { BoundRateBox->setEnabled(ModifBox->isChecked()); }

// Unchecking also puts the rate back to its first item, so once the user unchecks the box, Values
// reads rate index 0.
void TAddEditCounterFrm::ModifBoxClick() {
  BoundRateBox->setEnabled(ModifBox->isChecked());
  if (!ModifBox->isChecked()) BoundRateBox->setCurrentIndex(0);
}

// Reads every control, shown or hidden; a combo gives its current index, -1 when none is current,
// and texts are taken as typed, untrimmed.
CounterDialogValues TAddEditCounterFrm::Values() const {
  CounterDialogValues v;
  v.Number = NumberEdit->text();
  v.Info = InfoEdit->text();
  v.TypeIndex = TypeComboBox->currentIndex();
  v.DyIndex = DyComboBox->currentIndex();
  v.Gmax = GmaxEdit->text();
  v.Abonent = AbonentEd->text();
  v.Modif = ModifBox->isChecked();
  v.BoundRateIndex = BoundRateBox->currentIndex();
  v.AutoDetectType = AutoDetectTypeBox->isChecked();
  v.MoskowVer = MoskowVerCheckBox->isChecked();
  v.Qtv = QtvEdit->text();
  v.Gut = GutEdit->text();
  v.Qotop = QotopEdit->text();
  v.Qvent = QventEdit->text();
  v.Qgvs = QgvsEdit->text();
  v.Phone = PhoneNumEd->text();
  v.ConnectViaModem = ConnectViaModemBox->isChecked();
  v.ZavisSystem = ZavisSystemBox->isChecked();
  v.Channel3Off = Channel3IsOff->isChecked();
  v.Channel2Off = Channel2IsOff->isChecked();
  v.ReadPortIndex = RS232Box->currentIndex();
  v.CreateCatalog = CreateCatalogCheckBox->isChecked();
  return v;
}

// ModifBox is set before BoundRateBox on purpose: setChecked(false) may fire ModifBoxClick, which
// resets the rate to 0, and the record's index set next overrides that.
void TAddEditCounterFrm::SetValues(const CounterDialogValues& v) {
  NumberEdit->setText(v.Number);
  InfoEdit->setText(v.Info);
  TypeComboBox->setCurrentIndex(v.TypeIndex);
  DyComboBox->setCurrentIndex(v.DyIndex);
  GmaxEdit->setText(v.Gmax);
  AbonentEd->setText(v.Abonent);
  ModifBox->setChecked(v.Modif);
  BoundRateBox->setCurrentIndex(v.BoundRateIndex);
  // Set directly because toggled is not emitted when ModifBox already had this state, so the
  // handler may not have run.
  BoundRateBox->setEnabled(v.Modif);
  AutoDetectTypeBox->setChecked(v.AutoDetectType);
  MoskowVerCheckBox->setChecked(v.MoskowVer);
  QtvEdit->setText(v.Qtv);
  GutEdit->setText(v.Gut);
  QotopEdit->setText(v.Qotop);
  QventEdit->setText(v.Qvent);
  QgvsEdit->setText(v.Qgvs);
  PhoneNumEd->setText(v.Phone);
  ConnectViaModemBox->setChecked(v.ConnectViaModem);
  ZavisSystemBox->setChecked(v.ZavisSystem);
  Channel3IsOff->setChecked(v.Channel3Off);
  Channel2IsOff->setChecked(v.Channel2Off);
  RS232Box->setCurrentIndex(v.ReadPortIndex);
  CreateCatalogCheckBox->setChecked(v.CreateCatalog);
}

// Maps a refused field to its edit; Number and None both fall through to NumberEdit.
QLineEdit* TAddEditCounterFrm::FieldEdit(CounterField field) const {
  switch (field) {
    case CounterField::Gmax: return GmaxEdit;
    case CounterField::Qtv: return QtvEdit;
    case CounterField::Gut: return GutEdit;
    case CounterField::Qotop: return QotopEdit;
    case CounterField::Qvent: return QventEdit;
    case CounterField::Qgvs: return QgvsEdit;
    case CounterField::Number:
    case CounterField::None: break;
  }
  return NumberEdit;
}

bool TAddEditCounterFrm::FormCloseQuery(int result) {
  // Exit, Esc, the close box and any close of a hidden dialog pass unchecked; only an OK on the
  // visible dialog is checked.
  if (!isVisible() || result != QDialog::Accepted) return true;
  // &*KnownNumbers points at the held list without copying it.
  const CounterCloseCheck check =
      CheckCounterClose(Values(), AddMode, KnownNumbers ? &*KnownNumbers : nullptr, OriginalNumber);
  // Returning false makes done return without closing, so the user corrects the field with all
  // other input kept.
  if (check.refused != CounterField::None) {
    FieldEdit(check.refused)->setFocus();
    platform::MessageBox(check.message, kInputErrorCaption, platform::MB_OK | platform::MB_ICONERROR);
    return false;
  }
  if (CreateCatalogCheckBox->isChecked()) EnsureDataFolder(check.padded_number);  // reports its own failure
  // Only an add records the number; an edit leaves LastAddedNumber as it was.
  if (AddMode) LastAddedNumber = check.padded_number;
  // Callers read NumberEdit after the dialog closes, so they get the padded form rather than what
  // was typed.
  NumberEdit->setText(check.padded_number);
  return true;
}

void TAddEditCounterFrm::done(int result) {
  // A refused close returns here, and the dialog stays open with exec still running.
  if (!FormCloseQuery(result)) return;
  QDialog::done(result);
}
