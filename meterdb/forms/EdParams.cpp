/*
 * Builds the program parameters dialog, with a general settings tab and a meter list tab, and
 * drives Database.Meters from the list tab. The list is shown through MeterListModel. Add and edit
 * run the shared TAddEditCounterFrm and delete runs a confirmation box; each then changes the
 * list, refreshes the view, reselects a row and redraws the details and buttons. Each showing
 * loads the list if it is empty, selects the current meter and keeps the list in list_as_shown_.
 * done puts that list back on any close but OK, and refuses OK while a general number field is
 * invalid.
 */
#include "meterdb/forms/EdParams.h"

#include "meterdb/IniMeterList.h"
#include "meterdb/MeterListModel.h"
#include "meterdb/forms/AddEditCounter.h"
#include "meterdb/forms/DBProgress.h"
#include "meterdb/forms/FormControls.h"
#include "meters/CurrentMeter.h"
#include "platform/AppPaths.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/forms/DialogOwner.h"
#include "platform/Format.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

TParamsFrm* ParamsFrm = nullptr;

namespace {

// Caps on typed length for the timeout, repeat and modem fields.
constexpr int kAnswerTimeoutDigits = 5;
constexpr int kRepeatDigits = 2;
constexpr int kDialTimeoutDigits = 2;
constexpr int kModemInitLength = 40;

// A button from Named with its caption and parent, plus a tooltip; an empty hint shows none.
QPushButton* NamedButton(const char* name, const QString& caption, const QString& hint, QWidget* parent) {
  auto* button = Named<QPushButton>(name, caption, parent);
  button->setToolTip(hint);
  return button;
}

// Radio buttons get ids 0, 1, … in caption order, which GetGeneralParams reads back through
// checkedId; the group and the layout belong to the box.
QButtonGroup* RadioGroup(QGroupBox* box, const QStringList& captions) {
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  for (int i = 0; i < captions.size(); ++i) {
    auto* button = new QRadioButton(captions[i], box);
    group->addButton(button, i);
    layout->addWidget(button);
  }
  return group;
}

// An id with no button, e.g. 2 in a two-button group, changes nothing and leaves the earlier
// choice checked.
void Check(QButtonGroup* group, int id) {
  if (QAbstractButton* button = group->button(id)) button->setChecked(true);
}

// value starts at 0 and holds whatever TryStrToInt leaves in it; the parse result is not looked
// at, since GeneralFieldsAreNumbers does the checking.
int NumberOf(const QLineEdit* edit) {
  int value = 0;
  platform::TryStrToInt(edit->text(), value);
  return value;
}

}  // namespace

TParamsFrm::TParamsFrm(TAddEditCounterFrm& counter_dialog, TDBProgressFrm& progress, const QString& ini_file_name,
                       QWidget* parent)
    : QDialog(parent), counter_dialog_(counter_dialog), progress_(progress), ini_file_name_(ini_file_name) {
  setObjectName(QStringLiteral("ParamsFrm"));
  setWindowTitle(QStringLiteral("Параметры работы программы"));
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  PageControl = new QTabWidget(this);

  // ---- "Общие"
  auto* general = new QWidget;
  auto* port_group = new QGroupBox(QStringLiteral("RS-232"));
  // Created without a parent; the layout below makes it a child of port_group.
  RS232Box = Named<QComboBox>("RS232Box");
  // Besides "COMn" a device path is typed here (/dev/ttyUSB0, /dev/pts/N),
  // kept as typed: no completion from the list, where the saved port stands.
  RS232Box->setEditable(true);
  RS232Box->setCompleter(nullptr);
  auto* port_row = new QHBoxLayout(port_group);
  port_row->addWidget(new QLabel(QStringLiteral("Порт")));
  port_row->addWidget(RS232Box);

  AnswerTimeOutEd = Named<QLineEdit>("AnswerTimeOutEd");
  LimitTyping(AnswerTimeOutEd, kAnswerTimeoutDigits);
  RepeatQueriesEd = Named<QLineEdit>("RepeatQueriesEd");
  LimitTyping(RepeatQueriesEd, kRepeatDigits);
  auto* answers = new QGridLayout;
  answers->addWidget(new QLabel(QStringLiteral("Время ожидания ответа  прибора (млсек)")), 0, 0);
  answers->addWidget(AnswerTimeOutEd, 0, 1);
  answers->addWidget(new QLabel(QStringLiteral("Число повторов запросов")), 1, 0);
  answers->addWidget(RepeatQueriesEd, 1, 1);

  auto* modem_group = new QGroupBox(QStringLiteral("Связь по модему"));
  auto* dial_group = new QGroupBox(QStringLiteral("Набор номера"));
  PulsToneGroup = RadioGroup(dial_group, {QStringLiteral("Импульсный"), QStringLiteral("Тоновый")});
  DialTimeOutEd = Named<QLineEdit>("DialTimeOutEd");
  LimitTyping(DialTimeOutEd, kDialTimeoutDigits);
  InitModemStrEd = Named<QLineEdit>("InitModemStrEd");
  LimitTyping(InitModemStrEd, kModemInitLength);
  auto* modem = new QGridLayout(modem_group);
  modem->addWidget(dial_group, 0, 0, 1, 2);
  modem->addWidget(new QLabel(QStringLiteral("Время на установку связи (секунд)")), 1, 0);
  modem->addWidget(DialTimeOutEd, 1, 1);
  modem->addWidget(new QLabel(QStringLiteral("Строка инициализации модема")), 2, 0);
  modem->addWidget(InitModemStrEd, 2, 1);

  auto* view_group = new QGroupBox(QStringLiteral("Вид"));
  UseButtonsCaptionsBox = new QCheckBox(QStringLiteral("Показывать названия кнопок"));
  ListStyleCheckBox = new QCheckBox(QStringLiteral("Надписи кнопок справа от иконок "));
  auto* view = new QVBoxLayout(view_group);
  view->addWidget(UseButtonsCaptionsBox);
  view->addWidget(ListStyleCheckBox);

  auto* totals_group = new QGroupBox(QStringLiteral("Среднесуточные итоги"));
  SutkiItogGroup = RadioGroup(totals_group, {QStringLiteral("Каждые семь дней"), QStringLiteral("За неделю")});
  ReadFullerrorsStatBox = new QCheckBox(QStringLiteral("Считывать статистику ошибок полностью"));
  PrintClassicReportCheckBox = new QCheckBox(QStringLiteral("Печатать \"классические\" отчеты"));
  // Parented to the general page but put in no layout, so it is hidden by hand.
  PowerCheckBox = new QCheckBox(general);
  PowerCheckBox->hide();

  auto* general_layout = new QVBoxLayout(general);
  general_layout->addWidget(port_group);
  general_layout->addLayout(answers);
  general_layout->addWidget(modem_group);
  general_layout->addWidget(view_group);
  general_layout->addWidget(totals_group);
  general_layout->addWidget(ReadFullerrorsStatBox);
  general_layout->addWidget(PrintClassicReportCheckBox);
  general_layout->addStretch();
  PageControl->addTab(general, QStringLiteral("Общие"));

  // ---- "Приборы"
  auto* meters = new QWidget;
  // The model reads Database.Meters directly, so every change to the list must be followed by a
  // Refresh, here through RefreshList or list_model_->Refresh.
  list_model_ = new MeterListModel(Database.Meters, this);
  CountersListBox = Named<QListView>("CountersListBox");
  CountersListBox->setModel(list_model_);
  // At most one selected row, which SelectedIndex relies on.
  CountersListBox->setSelectionMode(QAbstractItemView::SingleSelection);
  CountersListBox->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* numbers_label = new QLabel(QStringLiteral("Номера"));
  QFont bold = numbers_label->font();
  bold.setBold(true);
  numbers_label->setFont(bold);

  TypeText = Named<QLabel>("TypeText", meters);
  AbonentText = Named<QLabel>("AbonentText", meters);
  InfoEdit = Named<QLineEdit>("InfoEdit");
  InfoEdit->setReadOnly(true);
  DYText = Named<QLabel>("DYText", meters);
  GmaxText = Named<QLabel>("GmaxText", meters);
  ModifLab = Named<QLabel>("ModifLab", meters);
  ModifLab->setToolTip(
      QStringLiteral("Модифицированный прибор поддерживает расширенную статистику и каналы давления"));
  BoundRateLab = Named<QLabel>("BoundRateLab", meters);
  ConnectTypeLab = Named<QLabel>("ConnectTypeLab", meters);
  ReadPortLab = Named<QLabel>("ReadPortLab", meters);
  CounterCount = Named<QLabel>("CounterCount", meters);
  AddBtn = NamedButton("AddBtn", QStringLiteral("Добавить"), QStringLiteral("Добавить запись о приборе"), meters);
  EditBtn = NamedButton("EditBtn", QStringLiteral("Редактировать"), QStringLiteral("Редактировать запись о приборе"),
                        meters);
  DeleteBtn = NamedButton("DeleteBtn", QStringLiteral("Удалить"), QStringLiteral("Удалить запись о приборе"), meters);

  auto* details = new QGridLayout;
  // A null caption puts the widget alone in column 1; ModifLab and ConnectTypeLab carry their own
  // text.
  const std::pair<const char*, QWidget*> rows[] = {
      {"Тип", TypeText},       {"Абонент", AbonentText},  {"Адрес", InfoEdit},
      {"Ду (мм)", DYText},     {"G наиб (м3/ч)", GmaxText}, {nullptr, ModifLab},
      {"Скор. считывания", BoundRateLab}, {nullptr, ConnectTypeLab}, {"Интерфейс считывания", ReadPortLab},
  };
  int row = 0;
  for (const auto& [caption, widget] : rows) {
    // Captions are narrow literals, decoded as UTF-8.
    if (caption) details->addWidget(new QLabel(QString::fromUtf8(caption)), row, 0);
    details->addWidget(widget, row, 1);
    ++row;
  }
  auto* count_row = new QHBoxLayout;
  count_row->addWidget(new QLabel(QStringLiteral("Кол-во элементов:")));
  count_row->addWidget(CounterCount);
  count_row->addStretch();
  auto* list_column = new QVBoxLayout;
  list_column->addWidget(numbers_label);
  list_column->addWidget(CountersListBox);
  list_column->addLayout(count_row);
  auto* commands = new QHBoxLayout;
  commands->addWidget(AddBtn);
  commands->addWidget(EditBtn);
  commands->addWidget(DeleteBtn);
  auto* detail_column = new QVBoxLayout;
  detail_column->addLayout(details);
  detail_column->addStretch();
  detail_column->addLayout(commands);
  auto* meters_layout = new QHBoxLayout(meters);
  meters_layout->addLayout(list_column);
  // Stretch factor 1 gives spare width to the details column, not the list.
  meters_layout->addLayout(detail_column, 1);
  PageControl->addTab(meters, QStringLiteral("Приборы"));

  OKBtn = NamedButton("OKBtn", QStringLiteral("O&K"), QString(), this);
  OKBtn->setDefault(true);
  ExitBtn = NamedButton("ExitBtn", QStringLiteral("Вы&ход"), QString(), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(ExitBtn);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl);
  layout->addLayout(buttons);
  // A dialog, not to be dragged larger.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Both end in the done override, where OK is checked and Exit undoes list changes.
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(ExitBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(AddBtn, &QPushButton::clicked, this, [this] { AddBtnClick(); });
  connect(EditBtn, &QPushButton::clicked, this, [this] { EditBtnClick(); });
  connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteBtnClick(); });
  connect(UseButtonsCaptionsBox, &QCheckBox::toggled, this, [this] { UseButtonsCaptionsBoxClick(); });
  // The selection, not the current entry: a mouse click moves the current
  // entry before it selects, so the details would show the entry before.
  connect(CountersListBox->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          [this] { CountersListBoxClick(); });
  // All three get the key filter in eventFilter; only AnswerTimeOutEd also gets the focus-out
  // check there.
  for (QLineEdit* digits : {AnswerTimeOutEd, DialTimeOutEd, RepeatQueriesEd}) digits->installEventFilter(this);

  // From here on, database progress shows in the progress window and element counts in
  // CounterCount; the lambda captures this, so the dialog must outlive the callbacks' use.
  Database.Progress = progress_.Callbacks([this](int count) { SetCounterCount(count); });
  // Runs after every control and the model exist.
  FormCreate();
}

TParamsFrm::~TParamsFrm() { FormDestroy(); }

// Resets the dialog to its start state: an empty list, a port list with nothing current and a
// fresh IniFile, then the one-time conversion of an older list and a view refresh.
void TParamsFrm::FormCreate() {
  UseButtonsCaptionsBox->setChecked(true);
  FreeMeterRecords();
  Database.Meters.Clear();
  RefreshList();
  RS232Box->clear();
  RS232Box->addItems(ComPortNames());
  // No port is current until SetGeneralParams picks one.
  RS232Box->setCurrentIndex(-1);
  IniFile = std::make_unique<platform::IniFile>(ini_file_name_);
  // The next Add starts with an editable, cleared number field.
  ClearNumberOnAdd = true;
  // Needs the IniFile created just above; the list may hold entries afterwards, hence the second
  // refresh.
  ConvertOlderMeterListOnce(*IniFile, Database, platform::ExecutableBaseName());
  RefreshList();
}

// The :: reaches the free function; without it, the name would find this member.
void TParamsFrm::ConvertIniMeterList() { ::ConvertIniMeterList(*IniFile, Database.Meters, &Database.Progress); }

void TParamsFrm::FormShow() {
  RefreshList();
  // A list that is already loaded is kept across showings; only an empty one is read from the
  // database.
  if (Database.Meters.Count() == 0) LoadMeterDatabase();
  if (Database.Meters.Count() > 0) {
    // Row 0 first, so the selection falls back to it when there is no current meter or its serial
    // text is not in the list.
    SelectIndex(0);
    if (CurrentMeter) {
      if (const int index = Database.Meters.IndexOf(CurrentMeter->SerialText); index >= 0) SelectIndex(index);
    }
  }
  // Called directly too, because the selection signal does not come when the selection is
  // unchanged or the list is empty.
  ShowSelectedMeter();
  UpdateMeterButtons();
  // Kept for done, which puts it back on any close but OK.
  list_as_shown_ = Database.Meters;
}

void TParamsFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TParamsFrm::FormDestroy() {
  FreeMeterRecords();
  IniFile.reset();
}

void TParamsFrm::FreeMeterRecords() {
  // The list owns its records: dropping the entries frees them.
  Database.Meters.Clear();
  // The views must drop their rows at once, before they read entries that are gone.
  list_model_->Refresh();
}

void TParamsFrm::LoadMeterDatabase() {
  Database.LoadMeterDatabase();
  RefreshList();
}

void TParamsFrm::SaveMeterDatabase() {
  // The selection is kept by row, not by meter number.
  const int selected = SelectedIndex();
  Database.SaveMeterDatabase();
  RefreshList();  // a save may take in another copy's meters
  // The reset clears the selection, and it comes back only while the row still exists; e.g. row 5
  // in a list now of 3 rows stays unselected.
  if (selected >= 0 && selected < Database.Meters.Count()) SelectIndex(selected);
}

void TParamsFrm::SaveMeterToDatabase(const QString& number, const tagCOUNTER_DESCR& record) {
  Database.SaveMeterToDatabase(number, record);
}

// Resets the views and the count label together.
void TParamsFrm::RefreshList() {
  list_model_->Refresh();
  SetCounterCount(Database.Meters.Count());
}

void TParamsFrm::SetCounterCount(int count) { CounterCount->setText(QString::number(count)); }

// -1 when nothing is selected; with single selection, the first index is the only one.
int TParamsFrm::SelectedIndex() const {
  const QModelIndexList selected = CountersListBox->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

// Moves the current row and selects only that row; a changed selection then runs
// CountersListBoxClick.
void TParamsFrm::SelectIndex(int index) {
  CountersListBox->selectionModel()->setCurrentIndex(list_model_->index(index),
                                                     QItemSelectionModel::ClearAndSelect);
}

void TParamsFrm::CountersListBoxClick() {
  ShowSelectedMeter();
  UpdateMeterButtons();
}

void TParamsFrm::ShowSelectedMeter() {
  const int index = SelectedIndex();
  // With no selection, a null record goes to MeterPageTextsFor; the program's port text is passed
  // along for the read-port line.
  const MeterPageTexts t =
      MeterPageTextsFor(index >= 0 ? Database.Meters.Record(index) : nullptr, RS232Box->currentText());
  TypeText->setText(t.Type);
  AbonentText->setText(t.Abonent);
  InfoEdit->setText(t.Info);
  DYText->setText(t.Dy);
  GmaxText->setText(t.Gmax);
  ModifLab->setText(t.Modif);
  BoundRateLab->setText(t.BoundRate);
  ConnectTypeLab->setText(t.ConnectType);
  ReadPortLab->setText(t.ReadPort);
}

void TParamsFrm::UpdateMeterButtons() {
  // Edit and Delete need a selected entry.
  const bool selected = Database.Meters.Count() > 0 && SelectedIndex() >= 0;
  EditBtn->setEnabled(selected);
  DeleteBtn->setEnabled(selected);
}

void TParamsFrm::AddBtnClick() {
  TAddEditCounterFrm& dialog = counter_dialog_;
  dialog.AddMode = true;
  dialog.setWindowTitle(QStringLiteral("Добавить теплосчётчик/счетчик жидкости"));
  // Starts from whatever the dialog holds from its last use, adjusted by PresetForAdd.
  CounterDialogValues values = dialog.Values();
  PresetForAdd(values, ClearNumberOnAdd);
  // A false ClearNumberOnAdd makes the number read-only for this one add; it is set back to true
  // at once, so the next add is a normal one.
  dialog.NumberEdit->setReadOnly(!ClearNumberOnAdd);
  ClearNumberOnAdd = true;
  dialog.SetValues(values);
  // The current numbers, for the duplicate check in FormCloseQuery.
  dialog.KnownNumbers = Database.Meters.Texts();
  // Item 0 of the dialog's port list stands for the program's port; its text is rewritten each
  // time to name the current choice, and an add selects it.
  dialog.RS232Box->setItemText(0, DefaultPortItemText(RS232Box->currentText()));
  dialog.RS232Box->setCurrentIndex(0);
  if (platform::ExecOwned(dialog) != QDialog::Accepted) return;

  // A new record from the dialog's fields; the list takes ownership in Add, which returns the row
  // where it landed.
  auto record = std::make_unique<tagCOUNTER_DESCR>();
  TakeBackValues(dialog.Values(), *record);
  if (CurrentMeter) ApplyCurrentMeter(*CurrentMeter, *record);
  // NumberEdit holds the padded number that FormCloseQuery wrote back.
  const int index = Database.Meters.Add(dialog.NumberEdit->text(), std::move(record));
  RefreshList();
  SelectIndex(index);
  ShowSelectedMeter();
  UpdateMeterButtons();
}

void TParamsFrm::EditBtnClick() {
  TAddEditCounterFrm& dialog = counter_dialog_;
  dialog.AddMode = false;
  dialog.setWindowTitle(QStringLiteral("Параметры теплосчётчика/счетчика жидкости"));
  // An edit defaults to creating the data folder; this and the title are set even when no entry
  // turns out to be selected.
  dialog.CreateCatalogCheckBox->setChecked(true);
  const int index = SelectedIndex();
  if (index < 0) return;
  tagCOUNTER_DESCR* record = Database.Meters.Record(index);
  // An entry without a record cannot be edited: the user is told, and nothing changes.
  if (record == nullptr) {
    platform::MessageBox(QStringLiteral("Для счетчика не определены параметры"), platform::ApplicationTitle(),
                         platform::MB_OK);
    return;
  }
  const QString number = Database.Meters.Text(index);
  dialog.NumberEdit->setReadOnly(false);
  dialog.SetValues(ValuesForEdit(number, *record));
  dialog.OriginalNumber = number.trimmed();
  dialog.KnownNumbers = Database.Meters.Texts();
  // Unlike an add, the selected port comes from the record through ValuesForEdit; only item 0's
  // text is refreshed.
  dialog.RS232Box->setItemText(0, DefaultPortItemText(RS232Box->currentText()));
  if (platform::ExecOwned(dialog) != QDialog::Accepted) return;

  // The record is updated in place, so its row stays the same.
  TakeBackValues(dialog.Values(), *record);
  Database.Meters.SetText(index, dialog.NumberEdit->text().trimmed());
  // Only the model is refreshed, since the count is unchanged.
  list_model_->Refresh();
  SelectIndex(index);
  ShowSelectedMeter();
  UpdateMeterButtons();
}

void TParamsFrm::DeleteBtnClick() {
  const int index = SelectedIndex();
  if (index < 0) return;
  const int answer = platform::MessageBox(QStringLiteral("Параметры теплосчетчика с номером ") +
                                              Database.Meters.Text(index) +
                                              QStringLiteral(" будут удалены. \nВы уверены?"),
                                          QStringLiteral("Подтверждение удаления"),
                                          platform::MB_YESNO | platform::MB_ICONQUESTION);
  // Any answer but Yes leaves the list alone.
  if (answer != platform::IDYES) return;
  Database.Meters.Delete(index);
  RefreshList();
  // The selection returns to the first row, not to a neighbour of the deleted one.
  if (Database.Meters.Count() > 0) SelectIndex(0);
  ShowSelectedMeter();
  UpdateMeterButtons();
}

// ListStyleCheckBox is usable only while UseButtonsCaptionsBox is checked.
void TParamsFrm::UseButtonsCaptionsBoxClick() { ListStyleCheckBox->setEnabled(UseButtonsCaptionsBox->isChecked()); }

void TParamsFrm::AnswerTimeOutEdExit() {
  bool invalid = false;
  // AnswerTimeoutAfterExit gives the text to keep and flags an invalid one; the error then names
  // the text now in the field.
  AnswerTimeOutEd->setText(AnswerTimeoutAfterExit(AnswerTimeOutEd->text(), &invalid));
  if (invalid) platform::HandleException(platform::Exception(InvalidIntegerText(AnswerTimeOutEd->text())));
}

bool TParamsFrm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // DialTimeOutEdKeyPress: typed characters other than digits go nowhere,
    // Backspace included.
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without printable text, such as arrows, Delete and Tab, pass; a letter is swallowed,
    // and a digit passes when IsAcceptedDigitKey accepts it.
    if (key->key() == Qt::Key_Backspace ||
        (!text.isEmpty() && text.front().isPrint() && !IsAcceptedDigitKey(text.front())))
      return true;
  } else if (event->type() == QEvent::FocusOut && watched == AnswerTimeOutEd) {
    // Leaving the field for another control, not a box or another window taking over.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) AnswerTimeOutEdExit();
  }
  // Events that are not swallowed go on to the base filter, so the focus-out still reaches the
  // field.
  return QDialog::eventFilter(watched, event);
}

void TParamsFrm::SetPortChoice(const QString& port) {
  // The list is replaced whole, and ProgramPortChoice decides which item is current.
  const PortChoice choice = ProgramPortChoice(port);
  RS232Box->clear();
  RS232Box->addItems(choice.items);
  RS232Box->setCurrentIndex(choice.selected);
}

void TParamsFrm::SetGeneralParams(const GeneralParams& p) {
  UseButtonsCaptionsBox->setChecked(p.ButtonsCaptions);
  ListStyleCheckBox->setChecked(p.ButtonsListStyle);
  // Called directly because setChecked emits toggled only on a change, and ListStyleCheckBox must
  // follow the loaded value either way.
  UseButtonsCaptionsBoxClick();
  SetPortChoice(p.ComPortName);
  Check(PulsToneGroup, p.DialRule);
  // Stored in milliseconds and shown in whole seconds: 30000 shows 30, 1500 shows 1.
  DialTimeOutEd->setText(QString::number(p.DialTimeout / 1000));
  InitModemStrEd->setText(p.ModemInitString);
  Check(SutkiItogGroup, p.DailyItog);
  AnswerTimeOutEd->setText(QString::number(p.AnswerTimeout));
  RepeatQueriesEd->setText(QString::number(p.MaxTryCount));
  ReadFullerrorsStatBox->setChecked(p.ReadAllErrors);
  PrintClassicReportCheckBox->setChecked(p.PrintClassicReport);
}

GeneralParams TParamsFrm::GetGeneralParams() const {
  GeneralParams p;
  p.ButtonsCaptions = UseButtonsCaptionsBox->isChecked();
  p.ButtonsListStyle = ListStyleCheckBox->isChecked();
  p.ComPortName = RS232Box->currentText();
  // 1 only when the second radio button is checked; the first one, or none, gives 0.
  p.DialRule = PulsToneGroup->checkedId() == 1 ? 1 : 0;
  // Back to milliseconds: 30 becomes 30000.
  p.DialTimeout = NumberOf(DialTimeOutEd) * 1000;
  p.ModemInitString = InitModemStrEd->text();
  p.DailyItog = SutkiItogGroup->checkedId() == 1 ? 1 : 0;
  p.ReadAllErrors = ReadFullerrorsStatBox->isChecked();
  p.PrintClassicReport = PrintClassicReportCheckBox->isChecked();
  p.AnswerTimeout = NumberOf(AnswerTimeOutEd);
  p.MaxTryCount = NumberOf(RepeatQueriesEd);
  return p;
}

// Returns true when CheckGeneralTexts refuses nothing. Otherwise it opens the general tab before
// setting the focus, so the field is visible, shows the message in a box and returns false.
bool TParamsFrm::GeneralFieldsAreNumbers() {
  const GeneralCheck check =
      CheckGeneralTexts(AnswerTimeOutEd->text(), RepeatQueriesEd->text(), DialTimeOutEd->text());
  if (check.refused == GeneralField::None) return true;
  QLineEdit* field = check.refused == GeneralField::AnswerTimeout   ? AnswerTimeOutEd
                     : check.refused == GeneralField::RepeatQueries ? RepeatQueriesEd
                                                                    : DialTimeOutEd;
  PageControl->setCurrentIndex(0);
  field->setFocus();
  platform::MessageBox(check.message, kInputErrorCaption, platform::MB_OK | platform::MB_ICONERROR);
  return false;
}

void TParamsFrm::done(int result) {
  // An invalid number on OK keeps the dialog open.
  if (result == QDialog::Accepted && isVisible() && !GeneralFieldsAreNumbers()) return;
  // Only OK keeps what was changed: the next save would write it otherwise.
  if (result != QDialog::Accepted && list_as_shown_) {
    Database.Meters = *list_as_shown_;
    RefreshList();
  }
  // Cleared on every close, so the next showing takes a new copy.
  list_as_shown_.reset();
  QDialog::done(result);
}
