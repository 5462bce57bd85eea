#include "link/forms/ReadForm.h"

#include "common/MeterEncodings.h"
#include "common/Uses.h"
#include "link/line/COMwork.h"
#include "link/line/Modem.h"
#include "link/MeterDetector.h"
#include "link/Pn7701Catalog.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "meters/CurrentMeter.h"
#include "meters/Qx61normal.h"
#include "platform/Application.h"
#include "platform/AppPaths.h"
#include "platform/Dialogs.h"
#include "platform/Exception.h"
#include "platform/File.h"
#include "platform/Folders.h"
#include "platform/Format.h"
#include "platform/forms/Animate.h"
#include "platform/forms/DateFromTo97.h"
#include "platform/MessageLoop.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <span>

TReadFrm* ReadFrm = nullptr;

namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");
const QString kReadMeterHint = QStringLiteral("Прочитать данные из прибора");
const QString kReadEntryHint = QStringLiteral("Прочитать  данные выбранного из каталога прибора");
const QString kNoParamsText = QStringLiteral("Для счетчика не определены параметры");
const QString kStopModeText = QStringLiteral("Прибор находится в режиме <СТОП>!!!");
constexpr std::uint8_t kModemConnection = 1;  // CONTYPE
constexpr int kStatusMemoHeight = 160;

QLabel* Field(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumWidth(90);
  return label;
}

QToolButton* ToolButton(const QString& text, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setText(text);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  button->setMinimumWidth(80);
  return button;
}

void SetTextColour(QLabel* label, TextColor colour) {
  QPalette palette = label->palette();
  const QColor text = colour.IsWindowText ? QApplication::palette().color(QPalette::WindowText)
                                          : QColor(colour.Red, colour.Green, colour.Blue);
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
}

std::int32_t NumberOf(const QString& text) {
  std::int32_t number = 0;
  ParseMeterNumber(text, number);
  return number;
}

QString FirstInfoLine(const tagCOUNTER_DESCR& record) {
  return record.INFOLINES.isEmpty() ? QString() : record.INFOLINES.first();
}

void Beep() { QApplication::beep(); }

}  // namespace

// ---------------------------------------------------------------- creation

TReadFrm::TReadFrm(ReadFormMeterList& meters, QWidget* parent)
    : QDialog(parent), meters_(meters), factory_(*this, meters.Database()) {
  setWindowTitle(QStringLiteral("Считывание данных"));
  setModal(true);
  // No system menu and no help button: only the close of the frame, which
  // closeEvent refuses while a reading runs.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  PageControl = new QTabWidget(this);
  MeterSheet = new QWidget;
  AdapterSheet = new QWidget;
  BuildMeterSheet();
  BuildAdapterSheet();
  PageControl->addTab(MeterSheet, QStringLiteral("Из теплосчётчика QX-61 (счетчика жидкости RW58XX)"));
  PageControl->addTab(AdapterSheet, QStringLiteral("Из адаптера переноса PN7701/PN7801"));
  // Both page captions whole: the window is as wide as they are.
  PageControl->setUsesScrollButtons(false);
  BuildInfoPanel();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(PageControl);
  layout->addWidget(InfoPanel);
  layout->addWidget(StatusBox);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  BuildActions();

  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
  FormCreate();
}

TReadFrm::~TReadFrm() {
  (void)CurrentMeter.Clear();
  reader_.reset();
  CurrentDetector.reset();
  if (ReadFrm == this) ReadFrm = nullptr;
}

void TReadFrm::BuildMeterSheet() {
  ReadBtn = ToolButton(QStringLiteral("Про&читать"), MeterSheet);
  ReadBtn->setPopupMode(QToolButton::MenuButtonPopup);
  CancelReadCounterBtn = ToolButton(QStringLiteral("&Отмена"), MeterSheet);
  SetupBtn = ToolButton(QStringLiteral("&Параметры..."), MeterSheet);
  CloseBtn = ToolButton(QStringLiteral("&Закрыть"), MeterSheet);
  auto* tools = new QHBoxLayout;
  for (QToolButton* b : {ReadBtn, CancelReadCounterBtn, SetupBtn, CloseBtn}) tools->addWidget(b);
  tools->addStretch(1);

  CountersBox = new QComboBox(MeterSheet);
  CountersBox->setMinimumWidth(110);
  TypeText = Field(MeterSheet);
  DYText = Field(MeterSheet);
  GmaxText = Field(MeterSheet);
  BoundRateLab = Field(MeterSheet);
  AbonentText = Field(MeterSheet);
  InfoEdit = new QLineEdit(MeterSheet);
  InfoEdit->setReadOnly(true);
  CounterModifLab = new QLabel(MeterSheet);
  CounterStopWarningLab = new QLabel(MeterSheet);
  SetTextColour(CounterStopWarningLab, clRed);
  ConnectViaModemLab = new QLabel(MeterSheet);

  auto* meter = new QGroupBox(QStringLiteral("Прибор"), MeterSheet);
  auto* grid = new QGridLayout(meter);
  int row = 0;
  const auto add = [&](const char* caption, QWidget* field, int column) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), meter), row, column);
    grid->addWidget(field, row, column + 1);
  };
  add("Номер:", CountersBox, 0);
  add("Тип:", TypeText, 2);
  ++row;
  add("Ду, мм:", DYText, 0);
  add("Qmax, м³/ч:", GmaxText, 2);
  ++row;
  add("Абонент:", AbonentText, 0);
  add("Скорость:", BoundRateLab, 2);
  ++row;
  grid->addWidget(new QLabel(QStringLiteral("Адрес:"), meter), row, 0);
  grid->addWidget(InfoEdit, row, 1, 1, 3);
  ++row;
  grid->addWidget(CounterModifLab, row, 0, 1, 2);
  grid->addWidget(ConnectViaModemLab, row, 2, 1, 2);
  ++row;
  grid->addWidget(CounterStopWarningLab, row, 0, 1, 4);

  PeriodGroup = new QGroupBox(QStringLiteral("Период"), MeterSheet);
  ReadAllBtn = new QRadioButton(QStringLiteral("Всё"), PeriodGroup);
  ReadCurrMounthBtn = new QRadioButton(QStringLiteral("Тек. месяц"), PeriodGroup);
  ReadPrevMounthBtn = new QRadioButton(QStringLiteral("Пред. месяц"), PeriodGroup);
  ReadFromToBtn = new QRadioButton(QStringLiteral("С ... ПО ..."), PeriodGroup);
  ReadAllBtn->setChecked(true);
  FromToDate = new platform::TDateFromTo97(PeriodGroup);
  ReadHourStatBox = new QCheckBox(QStringLiteral("Прочитать часовую статистику"), PeriodGroup);
  ReadDailyStatBox = new QCheckBox(QStringLiteral("Суточная"), PeriodGroup);
  ReadErrorsStatBox = new QCheckBox(QStringLiteral("Прочитать ошибки"), PeriodGroup);
  ReadHourStatBox->setChecked(true);
  ReadDailyStatBox->setChecked(true);
  ReadDailyStatBox->hide();
  auto* period = new QGridLayout(PeriodGroup);
  period->addWidget(ReadAllBtn, 0, 0);
  period->addWidget(ReadCurrMounthBtn, 0, 1);
  period->addWidget(ReadPrevMounthBtn, 0, 2);
  period->addWidget(ReadFromToBtn, 1, 0);
  period->addWidget(FromToDate, 1, 1, 1, 3);
  period->addWidget(ReadHourStatBox, 2, 0, 1, 2);
  period->addWidget(ReadDailyStatBox, 2, 2);
  period->addWidget(ReadErrorsStatBox, 3, 0, 1, 2);

  CE_FRAMEBtn = new QPushButton(QStringLiteral("CE_FRAME"), MeterSheet);
  CE_OVERRUNBtn = new QPushButton(QStringLiteral("CE_OVERRUN"), MeterSheet);
  CE_RXPARITYBtn = new QPushButton(QStringLiteral("CE_RXPARITY"), MeterSheet);
  IsLineBtn = new QPushButton(QStringLiteral("IsLine"), MeterSheet);
  for (QPushButton* b : {CE_FRAMEBtn, CE_OVERRUNBtn, CE_RXPARITYBtn, IsLineBtn}) b->hide();
  connect(CE_FRAMEBtn, &QPushButton::clicked, this, [this] { PostLineError(8); });
  connect(CE_OVERRUNBtn, &QPushButton::clicked, this, [this] { PostLineError(2); });
  connect(CE_RXPARITYBtn, &QPushButton::clicked, this, [this] { PostLineError(4); });
  connect(IsLineBtn, &QPushButton::clicked, this, [this] { IsLineBtnClick(); });

  auto* layout = new QVBoxLayout(MeterSheet);
  layout->addLayout(tools);
  layout->addWidget(meter);
  layout->addWidget(PeriodGroup);

  connect(ReadBtn, &QToolButton::clicked, this, [this] { ReadActionExecute(); });
  connect(CancelReadCounterBtn, &QToolButton::clicked, this, [this] { CancelReadCounterBtnClick(); });
  connect(SetupBtn, &QToolButton::clicked, this, [this] { ParamsActionExecute(); });
  connect(CloseBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });
  connect(CountersBox, &QComboBox::currentIndexChanged, this, [this] {
    LastMeterNumber = CountersBox->currentText();
    ShowMeterParams(CountersBox->currentText());
  });
  for (QRadioButton* b : {ReadAllBtn, ReadCurrMounthBtn, ReadPrevMounthBtn, ReadFromToBtn})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) UpdatePeriodControls();
    });
  FromToDate->OnFromDateChange = [this] { PickerChange(true); };
  FromToDate->OnToDateChange = [this] { PickerChange(false); };
  for (QCheckBox* box : {ReadHourStatBox, ReadDailyStatBox})
    connect(box, &QCheckBox::clicked, this, [this, box] { StatisticsBoxClick(box); });
}

void TReadFrm::BuildAdapterSheet() {
  ReadCatalogBtn = ToolButton(QStringLiteral("&Каталог"), AdapterSheet);
  ReadAdapterBtn = ToolButton(QStringLiteral("Про&читать"), AdapterSheet);
  ReadAdapAllBtn = ToolButton(QStringLiteral("Прочитать &всё"), AdapterSheet);
  ReadAdapAllBtn->setToolTip(
      QStringLiteral("Прочитать и сохранить данные всех приборов, накопленные в адаптере переноса"));
  ClearMemBtn = ToolButton(QStringLiteral("Очи&стить"), AdapterSheet);
  CancelReadAdapterBtn = ToolButton(QStringLiteral("&Отмена"), AdapterSheet);
  SetupAdapBtn = ToolButton(QStringLiteral("&Параметры..."), AdapterSheet);
  CloseAdapBtn = ToolButton(QStringLiteral("&Закрыть"), AdapterSheet);
  auto* tools = new QHBoxLayout;
  for (QToolButton* b :
       {ReadCatalogBtn, ReadAdapterBtn, ReadAdapAllBtn, ClearMemBtn, CancelReadAdapterBtn, SetupAdapBtn, CloseAdapBtn})
    tools->addWidget(b);
  tools->addStretch(1);

  CatalogGrid = new TStringGridModel(kCatalogColumns, 1, this);
  CatalogGridView = new TStringGridView(AdapterSheet);
  CatalogGridView->SetGrid(CatalogGrid);
  CatalogGridView->setSelectionMode(QAbstractItemView::SingleSelection);
  CatalogGridView->setMinimumHeight(140);

  AdapHourCheck = new QCheckBox(QStringLiteral("Прочитать часовую статистику"), AdapterSheet);
  AdapSutkiCheck = new QCheckBox(QStringLiteral("Суточная"), AdapterSheet);
  AdapErrorsCheck = new QCheckBox(QStringLiteral("Ошибки"), AdapterSheet);
  AdapSutkiCheck->hide();
  AdapErrorsCheck->hide();
  AdapNumberText = Field(AdapterSheet);
  AdapTypeText = Field(AdapterSheet);
  AdapDyText = Field(AdapterSheet);
  AdapGmaxText = Field(AdapterSheet);
  AdapAbonentText = Field(AdapterSheet);
  AdapInfoEdit = new QLineEdit(AdapterSheet);
  AdapInfoEdit->setReadOnly(true);
  AdapCounterModifLab = new QLabel(AdapterSheet);
  AdapCounterStopWarningLab = new QLabel(AdapterSheet);
  SetTextColour(AdapCounterStopWarningLab, clRed);

  auto* entry = new QGroupBox(QStringLiteral("Прибор"), AdapterSheet);
  auto* grid = new QGridLayout(entry);
  const auto add = [&](int row, int column, const char* caption, QWidget* field) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), entry), row, column);
    grid->addWidget(field, row, column + 1);
  };
  add(0, 0, "Номер:", AdapNumberText);
  add(0, 2, "Тип:", AdapTypeText);
  add(1, 0, "Ду, мм:", AdapDyText);
  add(1, 2, "Qmax, м³/ч:", AdapGmaxText);
  add(2, 0, "Абонент:", AdapAbonentText);
  grid->addWidget(new QLabel(QStringLiteral("Адрес:"), entry), 3, 0);
  grid->addWidget(AdapInfoEdit, 3, 1, 1, 3);
  grid->addWidget(AdapCounterModifLab, 4, 0, 1, 4);
  grid->addWidget(AdapCounterStopWarningLab, 5, 0, 1, 4);
  grid->addWidget(AdapHourCheck, 6, 0, 1, 2);
  grid->addWidget(AdapSutkiCheck, 6, 2);
  grid->addWidget(AdapErrorsCheck, 6, 3);

  auto* layout = new QVBoxLayout(AdapterSheet);
  layout->addLayout(tools);
  layout->addWidget(CatalogGridView, 1);
  layout->addWidget(entry);

  connect(ReadCatalogBtn, &QToolButton::clicked, this, [this] { ReadCatalogButtonClick(); });
  connect(ReadAdapterBtn, &QToolButton::clicked, this, [this] { ReadActionExecute(); });
  connect(ReadAdapAllBtn, &QToolButton::clicked, this, [this] { ReadAdapAllBtnClick(); });
  connect(ClearMemBtn, &QToolButton::clicked, this, [this] { ClearMemBtnClick(); });
  connect(CancelReadAdapterBtn, &QToolButton::clicked, this, [this] { CancelReadAdapterBtnClick(); });
  connect(SetupAdapBtn, &QToolButton::clicked, this, [this] { ParamsActionExecute(); });
  connect(CloseAdapBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });
  connect(CatalogGrid, &TStringGridModel::SelectionChanged, this, [this] { CatalogGridClick(); });
  for (QCheckBox* box : {AdapHourCheck, AdapSutkiCheck})
    connect(box, &QCheckBox::clicked, this, [this] { AdapCheckClick(); });
}

void TReadFrm::BuildInfoPanel() {
  InfoPanel = new QWidget(this);
  Animate = new platform::TAnimate(InfoPanel);
  StatusLab = new QLabel(InfoPanel);
  StatusInfoLab = new QLabel(InfoPanel);
  ReadProgressBar = new QProgressBar(InfoPanel);
  ReadProgressBar->setTextVisible(false);
  ShowStatusBtn = new QPushButton(InfoPanel);
  SaveLogCheckBox = new QCheckBox(QStringLiteral("Лог"), InfoPanel);
  auto* texts = new QVBoxLayout;
  texts->addWidget(StatusLab);
  texts->addWidget(StatusInfoLab);
  texts->addWidget(ReadProgressBar);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ShowStatusBtn);
  buttons->addWidget(SaveLogCheckBox);
  auto* layout = new QHBoxLayout(InfoPanel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Animate);
  layout->addLayout(texts, 1);
  layout->addLayout(buttons);
  InfoPanel->setMinimumHeight(64);

  StatusBox = new QGroupBox(QStringLiteral("Статус"), this);
  StatusMemo = new QPlainTextEdit(StatusBox);
  StatusMemo->setReadOnly(true);
  StatusMemo->setMinimumHeight(kStatusMemoHeight);
  auto* status = new QVBoxLayout(StatusBox);
  status->addWidget(StatusMemo);
  connect(ShowStatusBtn, &QPushButton::clicked, this, [this] { ShowStatusBtnClick(); });
}

void TReadFrm::BuildActions() {
  const auto action = [this](const QString& text, const QKeySequence& keys, auto handler) {
    auto* a = new QAction(text, this);
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, handler);
    addAction(a);
    return a;
  };
  ReadAction = action(QStringLiteral("Про&читать"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ReadActionExecute(); });
  ReadCurrentAndSettingsAction = new QAction(QStringLiteral("Текущие параметры и настройки"), this);
  connect(ReadCurrentAndSettingsAction, &QAction::triggered, this, [this] { ReadCurrentAndSettingsActionExecute(); });
  auto* menu = new QMenu(ReadBtn);
  menu->addAction(ReadCurrentAndSettingsAction);
  ReadBtn->setMenu(menu);
  // One shortcut for both pages' cancel buttons: the active page's is meant.
  CancelReadMeterAction = action(QStringLiteral("&Отмена"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
    if (PageControl->currentWidget() == MeterSheet) {
      if (CancelReadCounterBtn->isEnabled()) CancelReadCounterBtnClick();
    } else if (CancelReadAdapterBtn->isEnabled()) {
      CancelReadAdapterBtnClick();
    }
  });
  ParamsAction = action(QStringLiteral("&Параметры..."), QKeySequence(Qt::ALT | Qt::Key_Return), [this] { ParamsActionExecute(); });
  ReadAllAction = action(QStringLiteral("Прочитать &всё"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
    if (PageControl->currentWidget() == AdapterSheet && ReadAdapAllBtn->isEnabled()) ReadAdapAllBtnClick();
  });
  ClearAction = action(QStringLiteral("Очи&стить"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ClearMemBtnClick(); });
  ReadCatalogAction = action(QStringLiteral("&Каталог"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
    if (PageControl->currentWidget() == AdapterSheet && ReadCatalogBtn->isEnabled()) ReadCatalogButtonClick();
  });
  CloseAction = action(QStringLiteral("Вы&ход"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { CloseBtnClick(); });
}

void TReadFrm::FormCreate() {
  StatusMemo->clear();
  InfoEdit->clear();
  StatusLab->hide();
  StatusInfoLab->hide();
  ReadProgressBar->hide();
  CounterModifLab->setText(ModifiedMeterText);
  CounterStopWarningLab->clear();
  AdapCounterModifLab->clear();
  AdapCounterStopWarningLab->clear();
  PageControl->setCurrentWidget(MeterSheet);
  PageControlChange();

  SetAnimationFile(platform::ExecutableFolder() + QStringLiteral("/ReadCOM.avi"));
  // The window starts with the log hidden.
  ShowStatusBtnClick();

  SetCatalogGridHeader();
  ShowCatalogEntry(true);
  EnableAdapterControls(true);
  CancelReadCounterBtn->setEnabled(false);

  TDateTime first = 0;
  TDateTime last = 0;
  CurrentMonthRange(first, last);
  FromToDate->SetFromDate(first);
  FromToDate->SetToDate(last);
}

void TReadFrm::SetAnimationFile(const QString& path) { Animate->SetFileName(path); }

void TReadFrm::SetCatalogGridHeader() {
  const std::array<QString, kCatalogColumns> captions = CatalogCaptions();
  for (int c = 0; c < kCatalogColumns; ++c) CatalogGrid->SetCells(c, 0, captions[static_cast<std::size_t>(c)]);
  const QFontMetrics metrics(CatalogGridView->font());
  const int dateWidth = metrics.horizontalAdvance(QStringLiteral("XX-XX-XXXX  "));
  const int widths[kCatalogColumns] = {metrics.horizontalAdvance(QStringLiteral("NNN")),
                                       metrics.horizontalAdvance(QStringLiteral("NNNNNNN")),
                                       metrics.horizontalAdvance(QStringLiteral("Статус")) + 10,
                                       metrics.horizontalAdvance(QStringLiteral("ЧЧ-ЧЧ-ЧЧ XX-XX-XXXX")),
                                       dateWidth,
                                       dateWidth,
                                       dateWidth};
  for (int c = 0; c < kCatalogColumns; ++c) CatalogGrid->SetColWidths(c, widths[c]);
}

void TReadFrm::ShowStatusBtnClick() {
  const bool show = StatusBox->isHidden();
  StatusBox->setVisible(show);
  if (show) {
    ShowStatusBtn->setText(QStringLiteral("<< Подробности"));
    ShowStatusBtn->setToolTip(QStringLiteral("Убрать панель \"Статус\""));
  } else {
    ShowStatusBtn->setText(QStringLiteral("Подробности >>"));
    ShowStatusBtn->setToolTip(QStringLiteral("Показать панель \"Статус\""));
  }
  // The page control and the information panel, and the log when shown.
  layout()->activate();
  resize(width(), layout()->minimumSize().height());
}

void TReadFrm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TReadFrm::FormShow() {
  FillMeterList(false);
  UpdatePeriodControls();
}

void TReadFrm::closeEvent(QCloseEvent* event) {
  // The frame's close and Alt+F4 wait for the end of a reading.
  if (!close_allowed_) {
    event->ignore();
    return;
  }
  FormClose();
  QDialog::closeEvent(event);
}

void TReadFrm::reject() {
  if (close_allowed_) QDialog::reject();
}

void TReadFrm::FormClose() { ReadProgressBar->hide(); }

void TReadFrm::CloseBtnClick() { close(); }

void TReadFrm::PageControlChange() {
  const bool adapter = PageControl->currentWidget() == AdapterSheet;
  const QString hint = adapter ? kReadEntryHint : kReadMeterHint;
  ReadAction->setToolTip(hint);
  ReadBtn->setToolTip(hint);
  ReadAdapterBtn->setToolTip(hint);
}

void TReadFrm::ParamsActionExecute() {
  QToolButton* setup = PageControl->currentWidget() == MeterSheet ? SetupBtn : SetupAdapBtn;
  if (setup->isEnabled() && ParamsCommand) ParamsCommand();
}

bool TReadFrm::MeterChoiceEmpty() const { return CountersBox->currentIndex() < 0; }

QString TReadFrm::ChosenMeterNumber() const { return CountersBox->currentText(); }

void TReadFrm::RefreshMeterList() {
  if (PageControl->currentWidget() == AdapterSheet) {
    ShowCatalogEntry(false);
    return;
  }
  FillMeterList(false);
}

// ---------------------------------------------------------------- MeterFactoryView

void TReadFrm::SetCounterModifText(const QString& text) { CounterModifLab->setText(text); }
void TReadFrm::SetTypeText(const QString& text) { TypeText->setText(text); }
void TReadFrm::SetDyText(const QString& text) { DYText->setText(text); }
void TReadFrm::SetGmaxText(const QString& text) { GmaxText->setText(text); }
void TReadFrm::SetBoundRateText(const QString& text) { BoundRateLab->setText(text); }
void TReadFrm::SetStopWarningText(const QString& text) { CounterStopWarningLab->setText(text); }
void TReadFrm::AddLogLine(const QString& line) { StatusMemo->appendPlainText(line); }
void TReadFrm::BeepExclamation() { Beep(); }
QString TReadFrm::MeterNumberText() const { return CountersBox->currentText(); }
bool TReadFrm::AdapterHourChecked() const { return AdapHourCheck->isChecked(); }
bool TReadFrm::AdapterDayChecked() const { return AdapSutkiCheck->isChecked(); }
void TReadFrm::ShowCatalogEntry() { ShowCatalogEntry(false); }

// ---------------------------------------------------------------- meter page

tagCOUNTER_DESCR* TReadFrm::FindRecord(const QString& number) const {
  const MeterList& list = meters_.Database().Meters;
  const int index = list.IndexOf(number);
  return index < 0 ? nullptr : list.Record(index);
}

QString TReadFrm::ProgramPort() const { return meters_.ProgramPort(); }

QString TReadFrm::ReadPortFor(const tagCOUNTER_DESCR& record) const {
  return ReadPortName(ProgramPort(), record.READPORT);
}

void TReadFrm::FillMeterList(bool takeFromEditDialog) {
  const QString chosen = CountersBox->currentIndex() >= 0 ? CountersBox->currentText() : QString();
  LastMeterNumber = ChooseLastMeterNumber(LastMeterNumber, takeFromEditDialog, meters_.EditNumberText(), chosen,
                                          meters_.LastAddedNumber());
  const QStringList numbers = meters_.Database().Meters.Texts();
  const QString last = LastMeterNumber;
  {
    const QSignalBlocker blocker(CountersBox);
    CountersBox->clear();
    CountersBox->addItems(numbers);
    CountersBox->setCurrentIndex(MeterListIndex(numbers, last));
  }
  if (CountersBox->currentIndex() >= 0) LastMeterNumber = CountersBox->currentText();
  ShowMeterParams(CountersBox->currentText());
}

void TReadFrm::ShowRecordDetails(const tagCOUNTER_DESCR& record, QLabel* type, QLabel* dy, QLabel* gmax) {
  type->setText(MeterModelName(record.TYPE));
  dy->setText(platform::IntToStr(record.DY));
  gmax->setText(platform::FixedText(record.Gmax, 10, 3));
}

void TReadFrm::ShowMeterParams(const QString& number) {
  CounterStopWarningLab->clear();
  const tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  ShowRecordDetails(*record, TypeText, DYText, GmaxText);
  AbonentText->setText(record->ABONENT);
  CounterModifLab->setText(record->MODIF != 0 ? ModifiedMeterText : UnmodifiedMeterText);
  BoundRateLab->setText(platform::IntToStr(record->BOUNDRATE));
  ReadErrorsStatBox->setChecked(true);
  const bool modem = record->CONTYPE == kModemConnection;
  ConnectViaModemLab->setText(modem ? ModemLinkText : DirectLinkText);
  ReadErrorsStatBox->setVisible(modem);
  InfoEdit->setText(FirstInfoLine(*record));
}

void TReadFrm::UpdatePeriodControls() {
  TDateTime first = 0;
  TDateTime last = 0;
  if (ReadCurrMounthBtn->isChecked()) {
    CurrentMonthRange(first, last);
    FromToDate->SetFromDate(first);
    FromToDate->SetToDate(last);
  } else if (ReadPrevMounthBtn->isChecked()) {
    PreviousMonthRange(first, last);
    FromToDate->SetFromDate(first);
    FromToDate->SetToDate(last);
  }
  FromToDate->setEnabled(ReadFromToBtn->isChecked());
}

void TReadFrm::PickerChange(bool from) {
  const TDateTime start = FromToDate->FromDate();
  const TDateTime end = FromToDate->ToDate();
  if (from)
    FromToDate->SetFromDate(KeptFromDate(start, end));
  else
    FromToDate->SetToDate(KeptToDate(start, end));
  ReadFromToBtn->setChecked(true);
}

void TReadFrm::StatisticsBoxClick(QCheckBox* box) {
  if (box->isChecked() || ReadHourStatBox->isChecked() || ReadDailyStatBox->isChecked()) return;
  platform::MessageBox(StatisticsRefusedText, kErrorCaption, platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
  ReadHourStatBox->setChecked(true);
  ReadDailyStatBox->setChecked(true);
}

void TReadFrm::ReadActionExecute() {
  if (PageControl->currentWidget() == MeterSheet) {
    if (ReadBtn->isEnabled()) ReadMeter(false);
  } else if (ReadAdapterBtn->isEnabled()) {
    ReadAdapterBtnClick(false);
  }
}

void TReadFrm::ReadCurrentAndSettingsActionExecute() {
  if (PageControl->currentWidget() == MeterSheet && ReadBtn->isEnabled()) ReadMeter(true);
}

void TReadFrm::EnableMeterControls(bool enabled) {
  const MeterControls c = MeterControlsFor(enabled);
  for (QWidget* w : std::initializer_list<QWidget*>{ReadBtn, CloseBtn, CountersBox, ReadAllBtn, ReadCurrMounthBtn,
                                                    ReadPrevMounthBtn, ReadFromToBtn, FromToDate, ReadHourStatBox,
                                                    ReadDailyStatBox, ReadErrorsStatBox, SetupBtn})
    w->setEnabled(c.Read);
  close_allowed_ = c.Read;
  PageControl->setTabEnabled(PageControl->indexOf(AdapterSheet), c.Read);
  CancelReadCounterBtn->setEnabled(c.Cancel);
  StatusInfoLab->setVisible(c.StatusVisible);
  ReadProgressBar->setVisible(c.StatusVisible);
  StatusLab->setVisible(c.StatusVisible);
}

void TReadFrm::ReadMeter(bool currentOnly) {
  CounterStopWarningLab->clear();
  const QString number = CountersBox->currentText();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) {
    // A list entry without its record (a damaged database entry).
    if (CountersBox->currentIndex() >= 0)
      platform::MessageBox(kNoParamsText, platform::ApplicationTitle(), platform::MB_OK);
    return;
  }
  if (record->CONTYPE == kModemConnection && record->PHONE.trimmed().isEmpty()) {
    platform::MessageBox(QStringLiteral("Для прибора не задан номер телефона!"), QStringLiteral("Нет номера телефона"),
                         platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    return;
  }

  BeginOperation(true, true, true);
  CancelReadCounterBtn->setEnabled(false);

  if (!ConnectMeter(*record)) {
    EndMeterReading();
    return;
  }
  CancelReadCounterBtn->setEnabled(true);
  if (!factory_.CreateMeterObject(*CurrentDetector, *record)) {
    EndMeterReading();
    return;
  }
  QX61Normal* meter = SetUpCreatedMeter(*record, false);
  if (!meter) {
    EndMeterReading();
    return;
  }

  meter->PhoneNumber = record->PHONE;
  meter->ReadAllErrors = ReadAllErrorsSetting ? static_cast<std::uint32_t>(ReadAllErrorsSetting()) : 0;
  meter->ModemLink = record->CONTYPE == kModemConnection;
  meter->PortName = ReadPortFor(*record);
  meter->SetSerialNumber(NumberOf(number));

  const StatisticsChoice stats =
      ChooseStatistics(currentOnly,
                       {ReadHourStatBox->isChecked(), ReadDailyStatBox->isChecked(), ReadErrorsStatBox->isChecked(),
                        !ReadErrorsStatBox->isHidden()},
                       meter->IsMoscowNotMte());
  if (stats.ErrorsForced) {
    ReadErrorsStatBox->setChecked(true);
    AddLogLine(ErrorsForcedLogLine);
  }
  meter->ReadHourly = stats.Hourly ? 1 : 0;
  meter->ReadDaily = stats.Daily ? 1 : 0;
  meter->ReadEvents = stats.Events ? 1 : 0;

  const ReadPeriod period = ChoosePeriod(ReadAllBtn->isChecked(), FromToDate->FromDate(), FromToDate->ToDate());
  meter->PeriodFilter = period.Filter;
  if (period.Filter) {
    meter->PeriodFrom = period.From;
    meter->PeriodTo = period.To;
  }
  meter->BaudRate = static_cast<std::uint32_t>(record->BOUNDRATE);
  if (!meter->ReadCounter()) EndMeterReading();
}

bool TReadFrm::ConnectMeter(const tagCOUNTER_DESCR& record) {
  if (!CurrentDetector) CurrentDetector = std::make_unique<CMeterDetector>();
  CMeterDetector& detector = *CurrentDetector;
  detector.OnStatus = [this](const QString& text, TextColor colour, bool visible) {
    MeterMessageLine(text, colour, visible);
  };
  detector.OnStatusInfo = [this](const QString& text, TextColor colour, bool visible) {
    MeterStatusInfo(text, colour, visible);
  };
  detector.OnLogLine = [this](const QString& text) { MeterLogLine(text); };
  detector.OnBusy = [this](bool busy) { CancelReadCounterBtn->setEnabled(busy); };

  const bool modem = record.CONTYPE == kModemConnection;
  const platform::DWORD baud = modem ? kModemBaudRate : static_cast<platform::DWORD>(record.BOUNDRATE);
  detecting_ = true;
  const bool connected = detector.Connect(ReadPortFor(record), baud, record.PHONE, modem,
                                          static_cast<std::uint32_t>(NumberOf(CountersBox->currentText())));
  detecting_ = false;
  if (!connected && !detector.ErrorText.isEmpty()) {
    if (detector.ErrorCode != 0)
      ShowErrorBox(detector.ErrorText, static_cast<int>(detector.ErrorCode));
    else
      platform::MessageBox(detector.ErrorText, kErrorCaption, platform::MB_ICONERROR);
  }
  return connected;
}

void TReadFrm::ReportNoMeterObject() { factory_.ReportNoMeterObject(); }

QX61Normal* TReadFrm::SetUpCreatedMeter(const tagCOUNTER_DESCR& record, bool adapter) {
  auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  if (!meter) {
    ReportNoMeterObject();
    return nullptr;
  }
  ApplyDescriptorToMeter(*meter, record);
  InstallMeterCallbacks(*meter, adapter);
  return meter;
}

void TReadFrm::InstallMeterCallbacks(QX61base& meter, bool adapter) {
  meter.OnProcessingStage = [](int stage, const QString& message, const QString& hint) {
    if (SegViewFrm) SegViewFrm->ProcessingStageCallback(stage, message, hint);
  };
  meter.OnProgressRange = [this](int minimum, int maximum) { MeterProgressRange(minimum, maximum); };
  meter.OnMessageLine = [this](const QString& text, TextColor colour, bool visible) {
    MeterMessageLine(text, colour, visible);
  };
  meter.OnStatusInfo = [this](const QString& text, TextColor colour, bool visible) {
    MeterStatusInfo(text, colour, visible);
  };
  meter.OnProgress = [this](int position) { MeterProgress(position); };
  meter.OnLogLine = [this](const QString& text) { MeterLogLine(text); };
  meter.OnAnimateStop = [this](QX61base*) { MeterAnimateStop(); };
  meter.OnAnimatePlay = [this](QX61base*) { MeterAnimatePlay(); };
  if (adapter) {
    meter.OnReadFailed = [this](QX61base*) { AdapterOperationFailed(); };
    meter.OnReadDone = [this](QX61base*) { AdapterEntryReadDone(); };
    meter.OnMeterTypeDetected = [this](int model) { AdapterTypeDetected(model); };
    meter.OnMeterParamsDetected = [this](int dn1, int, int, float, float qmax1) { AdapterParamsDetected(dn1, qmax1); };
  } else {
    meter.OnReadFailed = [this](QX61base*) { MeterReadFailed(); };
    meter.OnReadDone = [this](QX61base*) { MeterReadDone(); };
    meter.OnMeterTypeDetected = [this](int model) { MeterTypeDetected(model); };
    meter.OnMeterParamsDetected = [this](int dn1, int, int, float, float qmax1) { MeterParamsDetected(dn1, qmax1); };
  }
}

void TReadFrm::MeterProgressRange(int minimum, int maximum) {
  ReadProgressBar->setMaximum(maximum);
  ReadProgressBar->setMinimum(minimum);
}

void TReadFrm::MeterMessageLine(const QString& text, TextColor colour, bool visible) {
  StatusLab->setVisible(visible);
  if (!text.isEmpty()) StatusLab->setText(text);
  SetTextColour(StatusLab, colour);
}

void TReadFrm::MeterStatusInfo(const QString& text, TextColor colour, bool visible) {
  StatusInfoLab->setVisible(visible);
  StatusInfoLab->setText(text);
  SetTextColour(StatusInfoLab, colour);
}

void TReadFrm::MeterProgress(int position) { ReadProgressBar->setValue(position); }

void TReadFrm::MeterLogLine(const QString& text) { AddLogLine(text); }

void TReadFrm::MeterAnimateStop() { Animate->Stop(); }

void TReadFrm::MeterAnimatePlay() { Animate->Play(); }

void TReadFrm::CancelReadCounterBtnClick() {
  if (detecting_) {
    AbortModemDial();
    return;
  }
  if (CurrentMeter) CurrentMeter->CancelRead();
  MeterReadFailed();
}

void TReadFrm::MeterReadFailed() {
  CounterStopWarningLab->clear();
  StatusInfoLab->clear();
  EnableMeterControls(true);
  MeterAnimateStop();
  KeepAwakeOff();
  Beep();
}

void TReadFrm::EndMeterReading() { EndRefusedStart(true); }

void TReadFrm::BeginOperation(bool meterPage, bool clearLog, bool dropViewerData) {
  if (clearLog) StatusMemo->clear();
  SetTextColour(StatusLab, clWindowText);
  ReadProgressBar->setValue(0);
  meterPage ? EnableMeterControls(false) : EnableAdapterControls(false);
  StatusInfoLab->clear();
  if (dropViewerData && SegViewFrm) SegViewFrm->HasData = false;
  KeepAwakeOn();
  MeterAnimatePlay();
}

void TReadFrm::EndRefusedStart(bool meterPage) {
  KeepAwakeOff();
  meterPage ? EnableMeterControls(true) : EnableAdapterControls(true);
  MeterAnimateStop();
  StatusLab->hide();
}

void TReadFrm::MeterReadDone() {
  auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  if (SegViewFrm) {
    SegViewFrm->DataSaved = 0;
    SegViewFrm->HasData = true;
    SegViewFrm->ShowMeterData();
    SegViewFrm->ClearProcessingMessages();
    if (meter && !meter->ReadHourly && !meter->ReadDaily && !meter->ReadEvents)
      SegViewFrm->PageControl->setCurrentWidget(SegViewFrm->ParamsSheet);
  }
  if (SaveLogCheckBox->isChecked()) SaveReadingLog();
  if (SegViewFrm) SegViewFrm->show();
  // Controls first: a window still reading may not be closed.
  EnableMeterControls(true);
  close();
  MeterAnimateStop();
  StatusLab->hide();
  Beep();
}

void TReadFrm::MeterTypeDetected(int model) {
  if (isVisible()) AddLogLine(QStringLiteral("Автоматическое обновление типа теплосчётчика в базе данных приборов"));
  const QString number = CountersBox->currentText();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  record->TYPE = model;
  TypeText->setText(MeterModelName(model));
  meters_.Database().SaveMeterToDatabase(number, *record);
}

void TReadFrm::MeterParamsDetected(int dn1, float qmax1) {
  if (isVisible())
    AddLogLine(QStringLiteral("Автоматическое обновление параметров теплосчётчика в базе данных приборов"));
  const QString number = CountersBox->currentText();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  record->DY = dn1;
  record->Gmax = qmax1;
  ShowRecordDetails(*record, TypeText, DYText, GmaxText);
  meters_.Database().SaveMeterToDatabase(number, *record);
}

void TReadFrm::SaveReadingLog() {
  const TDateTime now = platform::Now();
  const QString folder = ReadingLogFolder(platform::ProgramFolder(), now);
  const QString path = ReadingLogPath(platform::ProgramFolder(), now);
  // Failures go to the application's exception box, as any unhandled error.
  platform::File file;
  if (!platform::ForceDirectories(folder) || !file.Create(path)) {
    platform::HandleException(platform::Exception(QStringLiteral("Не удается создать файл ") + path));
    return;
  }
  QString text = StatusMemo->toPlainText();
  if (!text.isEmpty()) text += QLatin1Char('\n');
  const QByteArray bytes = text.toUtf8();
  if (!file.WriteAll(std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                               static_cast<std::size_t>(bytes.size()))) ||
      !file.Close()) {
    platform::HandleException(platform::Exception(QStringLiteral("Ошибка записи в файл ") + path));
    return;
  }
  platform::MessageBox(QStringLiteral("Лог чтения сохранен в файле: ") + path, platform::ApplicationTitle(),
                       platform::MB_OK);
}

void TReadFrm::PostLineError(unsigned mask) {
  const auto* meter = dynamic_cast<const QX61Normal*>(CurrentMeter.get());
  if (meter) platform::PostMessage(meter->LinkWindow, WM_PORT_COMM_ERROR, mask, 0);
}

void TReadFrm::IsLineBtnClick() {
  if (!OpenPort(ProgramPort(), kModemBaudRate)) return;
  if (!IsCarrierOn())
    platform::MessageBox(QStringLiteral("Модем не подключен к линии!"), platform::ApplicationTitle(), platform::MB_OK);
  ClosePort();
}

// ---------------------------------------------------------------- adapter page

const QX61::RECORD_INFO* TReadFrm::CatalogEntry(int row) const {
  if (row < 1 || row > CatalogEntryCount()) return nullptr;
  return &catalog_entries_[static_cast<std::size_t>(row - 1)];
}

int TReadFrm::SelectedCatalogRow() const { return CatalogGrid->Selection().Top; }

void TReadFrm::SelectCatalogRow(int row) {
  CatalogGrid->SetSelection({CatalogGrid->FixedCols(), row, kCatalogColumns - 1, row});
}

void TReadFrm::EnableAdapterControls(bool enabled) {
  const AdapterControls c = AdapterControlsFor(enabled, CatalogEntryCount() > 0);
  for (QWidget* w : std::initializer_list<QWidget*>{ReadCatalogBtn, CloseAdapBtn, CatalogGridView, AdapSutkiCheck,
                                                    ClearMemBtn, SetupAdapBtn})
    w->setEnabled(c.Enabled);
  close_allowed_ = c.Enabled;
  CancelReadAdapterBtn->setEnabled(c.Cancel);
  PageControl->setTabVisible(PageControl->indexOf(MeterSheet), c.Enabled);
  StatusInfoLab->setVisible(c.StatusVisible);
  ReadProgressBar->setVisible(c.StatusVisible);
  StatusLab->setVisible(c.StatusVisible);
  for (QWidget* w : std::initializer_list<QWidget*>{ReadAdapterBtn, ReadAdapAllBtn, AdapHourCheck})
    w->setEnabled(c.ReadEntry);
}

void TReadFrm::ClearCatalogGrid() {
  catalog_entries_.clear();
  CatalogGrid->SetRowCount(1);
  // Nothing left to read.
  for (QWidget* w : std::initializer_list<QWidget*>{ReadAdapterBtn, ReadAdapAllBtn}) w->setEnabled(false);
  catalogue_loaded_ = false;
  ShowCatalogEntry(true);
}

void TReadFrm::ShowCatalogEntry(bool refreshChecks) {
  const int row = SelectedCatalogRow();
  const QX61::RECORD_INFO* entry = CatalogEntry(row);
  if (!entry) {
    for (QCheckBox* box : {AdapHourCheck, AdapSutkiCheck}) {
      box->setEnabled(false);
      box->setChecked(false);
    }
    for (QLabel* label : {AdapNumberText, AdapTypeText, AdapDyText, AdapGmaxText, AdapAbonentText,
                          AdapCounterModifLab, AdapCounterStopWarningLab})
      label->clear();
    AdapInfoEdit->clear();
    return;
  }
  const CatalogEntryView view = CatalogEntryViewFor(*entry);
  ReadAdapterBtn->setEnabled(view.ReadAction);
  AdapCounterStopWarningLab->setText(view.StopWarning);
  if (refreshChecks) {
    AdapHourCheck->setChecked(entry->HourPresent != 0);
    AdapSutkiCheck->setChecked(entry->DayPresent != 0);
    AdapErrorsCheck->setChecked(entry->EventPresent != 0);
  }
  AdapHourCheck->setEnabled(view.HourEnabled);
  AdapSutkiCheck->setEnabled(view.SutkiEnabled);
  const QString number = CatalogGrid->Cells(1, row);
  AdapNumberText->setText(number);

  const tagCOUNTER_DESCR* record = FindRecord(number);
  if (record) {
    ShowRecordDetails(*record, AdapTypeText, AdapDyText, AdapGmaxText);
    AdapAbonentText->setText(record->ABONENT);
    AdapInfoEdit->setText(FirstInfoLine(*record));
    AdapCounterModifLab->setText(record->MODIF != 0 ? ModifiedMeterText : UnmodifiedMeterText);
    return;
  }
  if (IsQX57Entry(*entry)) {
    AdapTypeText->setText(QStringLiteral("QX57XX"));
    AdapCounterModifLab->setText(QStringLiteral("Используйте программу Qx57xx для чтения данных"));
  } else {
    AdapTypeText->clear();
    AdapCounterModifLab->clear();
  }
  for (QLabel* label : {AdapAbonentText, AdapDyText, AdapGmaxText}) label->clear();
  AdapInfoEdit->clear();
}

void TReadFrm::CatalogGridClick() { ShowCatalogEntry(false); }

void TReadFrm::AdapCheckClick() {
  const QX61::RECORD_INFO* entry = CatalogEntry(SelectedCatalogRow());
  if (!entry) return;
  AdapErrorsCheck->setEnabled(AdapterErrorsEnabled(AdapHourCheck->isChecked(), AdapHourCheck->isEnabled(),
                                                   AdapSutkiCheck->isChecked(), AdapSutkiCheck->isEnabled(),
                                                   entry->EventPresent != 0));
}

void TReadFrm::ReadCatalogButtonClick() {
  reader_ = std::make_unique<CatalogReader>();
  CatalogReader& reader = *reader_;
  reader.OnAnimateStop = [this] { MeterAnimateStop(); };
  reader.OnAnimatePlay = [this] { MeterAnimatePlay(); };
  reader.OnMessageLine = [this](const QString& text, TextColor colour, bool visible) {
    MeterMessageLine(text, colour, visible);
  };
  reader.OnStatusInfo = [this](const QString& text, TextColor colour, bool visible) {
    MeterStatusInfo(text, colour, visible);
  };
  reader.OnProgress = [this](int position) { MeterProgress(position); };
  reader.OnProgressRange = [this](int minimum, int maximum) { MeterProgressRange(minimum, maximum); };
  reader.OnLogLine = [this](const QString& text) { MeterLogLine(text); };
  reader.OnEntry = [this](std::uint32_t serial, const QX61::RECORD_INFO& entry) { AddCatalogRow(serial, entry); };
  reader.OnFailed = [this] { AdapterOperationFailed(); };
  reader.OnCatalogDone = [this] { CatalogReadDone(); };
  reader.OnCatalogStart = [this] { CatalogReadStarted(); };
  reader.PortName = ProgramPort();

  BeginOperation(false, true, true);
  adapter_busy_ = true;
  if (!reader.Open()) {
    EndRefusedStart(false);
    adapter_busy_ = false;
  }
}

void TReadFrm::CatalogReadStarted() { ClearCatalogGrid(); }

void TReadFrm::AddCatalogRow(std::uint32_t, const QX61::RECORD_INFO& entry) {
  catalog_entries_.push_back(entry);
  const int row = CatalogEntryCount();
  CatalogGrid->AppendRow();
  const std::array<QString, kCatalogColumns> texts = CatalogRowTexts(row, entry);
  for (int c = 0; c < kCatalogColumns; ++c) CatalogGrid->SetCells(c, row, texts[static_cast<std::size_t>(c)]);
  CatalogGrid->SetFixedRows(1);
  // The first row of a new catalogue is the chosen one.
  if (!CatalogEntry(SelectedCatalogRow())) SelectCatalogRow(1);
  ReadAdapterBtn->setEnabled(true);
  ReadAdapAllBtn->setEnabled(true);
  ShowCatalogEntry(true);
}

void TReadFrm::CatalogReadDone() {
  StatusInfoLab->clear();
  MeterAnimateStop();
  catalogue_loaded_ = true;
  EnableAdapterControls(true);
  Beep();
  adapter_busy_ = false;
}

void TReadFrm::AdapterOperationFailed() {
  if (reading_all_) {
    reading_all_ = false;
    CatalogGrid->SetSelection(saved_selection_);
    CatalogGrid->SetTopRow(saved_top_row_);
  }
  StatusInfoLab->clear();
  EnableAdapterControls(true);
  MeterAnimateStop();
  KeepAwakeOff();
  Beep();
  adapter_busy_ = false;
}

void TReadFrm::ReadAdapterBtnClick(bool readAll) {
  reader_.reset();
  adapter_busy_ = false;
  reading_all_ = readAll;
  const auto stop = [this, readAll] {
    if (readAll) AdapterOperationFailed();
  };

  const int row = SelectedCatalogRow();
  const QX61::RECORD_INFO* listed = CatalogEntry(row);
  if (!listed || IsQX57Entry(*listed)) {
    stop();
    return;
  }
  const QString number = CatalogGrid->Cells(1, row);
  if (meters_.Database().Meters.IndexOf(number) < 0) {
    const int answer = platform::MessageBox(
        QStringLiteral("Прибор с номером ") + number +
            QStringLiteral(" отсутствует в базе данных приборов.\nНеобходимо определить его параметры."),
        QStringLiteral("Прибор не найден"), platform::MB_OKCANCEL | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    if (answer != platform::IDOK) {
      stop();
      return;
    }
    meters_.AddMeter(number, ModelClassFromCode(listed->StatusByte), !readAll);
    FillMeterList(true);
    if (meters_.Database().Meters.IndexOf(number) < 0) {
      stop();
      return;
    }
    meters_.Database().SaveMeterDatabase();
  }
  ShowCatalogEntry(false);

  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) {
    platform::MessageBox(kNoParamsText, platform::ApplicationTitle(), platform::MB_OK);
    stop();
    return;
  }
  // The factory may correct the row's own entry (a Moscow meter, a
  // modified data set).
  QX61::RECORD_INFO& entry = catalog_entries_[static_cast<std::size_t>(row - 1)];
  if (!factory_.CreateAdapterMeterObject(*record, entry)) {
    stop();
    return;
  }
  QX61Normal* meter = SetUpCreatedMeter(*record, true);
  if (!meter) {
    stop();
    return;
  }
  meter->SetSerialNumber(NumberOf(number));
  meter->ModemLink = false;
  meter->PortName = ProgramPort();

  // A read-all run keeps the log of the whole run.
  BeginOperation(false, !readAll, true);
  if (!meter->ReadAdapter()) {
    EndRefusedStart(false);
    if (readAll) EndReadAll(true);
  }
}

void TReadFrm::ReadAdapAllBtnClick() {
  saved_selection_ = CatalogGrid->Selection();
  saved_top_row_ = CatalogGrid->TopRow();
  SelectCatalogRow(1);
  ReadNextCatalogEntry();
}

void TReadFrm::ReadNextCatalogEntry() {
  const int row = SelectedCatalogRow();
  CatalogGrid->SetTopRow(row);
  AddLogLine(QStringLiteral("Считывание данных прибора ") + CatalogGrid->Cells(1, row));
  ReadAdapterBtnClick(true);
}

void TReadFrm::EndReadAll(bool restoreSelection) {
  reading_all_ = false;
  if (restoreSelection) {
    CatalogGrid->SetSelection(saved_selection_);
    CatalogGrid->SetTopRow(saved_top_row_);
  }
  StatusInfoLab->clear();
  EnableAdapterControls(true);
  MeterAnimateStop();
  KeepAwakeOff();
  if (SegViewFrm) SegViewFrm->DataSaved = 1;
}

void TReadFrm::AdapterEntryReadDone() {
  if (!reading_all_) {
    StatusInfoLab->clear();
    EnableAdapterControls(true);
    MeterAnimateStop();
    MeterReadDone();
    return;
  }
  SaveAdapterEntry();
}

void TReadFrm::SaveAdapterEntry() {
  QX61base* meter = CurrentMeter.get();
  if (!meter) {
    EndReadAll(true);
    return;
  }
  const QString serialText = meter->SerialText;
  if (!EnsureDataFolder(serialText)) {
    const int answer = platform::MessageBox(
        QStringLiteral("Во время операции считывания данных из адаптера и сохранения их в файлах произошла "
                       "ошибка.\nПродолжить операцию?"),
        kErrorCaption, platform::MB_YESNO | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
    if (answer != platform::IDYES) {
      EndReadAll(true);
      return;
    }
  } else {
    // Written beside an older file of that name, which the new one replaces
    // only once it is complete: a failed save loses nothing.
    const QString path = AdapterDataFilePath(serialText, meter->GetClock());
    const QString saving = QStringLiteral("Сохранение файла ") + path;
    StatusLab->setText(saving);
    AddLogLine(saving);
    if (!SegViewFrm || !SegViewFrm->SaveData(path)) {
      EndReadAll(true);
      return;
    }
  }
  Beep();
  const int row = SelectedCatalogRow();
  if (row < CatalogEntryCount()) {
    SelectCatalogRow(row + 1);
    // The next entry's object replaces this one: not from inside its own
    // callback.
    QTimer::singleShot(0, this, [this] { ReadNextCatalogEntry(); });
    return;
  }
  EndReadAll(true);
}

void TReadFrm::ClearMemBtnClick() {
  if (!ClearMemBtn->isEnabled() || PageControl->currentWidget() != AdapterSheet) return;
  if (platform::MessageBox(QStringLiteral("Память адаптера будет полностью очищена!\nВы уверены?"),
                           QStringLiteral("Запрос"),
                           platform::MB_YESNO | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL) != platform::IDYES)
    return;
  if (!PrepareEraseMeterObject()) {
    ReportNoMeterObject();
    return;
  }
  auto* meter = dynamic_cast<QX61Normal*>(CurrentMeter.get());
  InstallMeterCallbacks(*meter, true);
  meter->OnReadDone = [this](QX61base*) { AdapterMemoryCleared(); };
  meter->PortName = ProgramPort();

  BeginOperation(false, true, false);
  if (!meter->ClearAdapterMemory()) EndRefusedStart(false);
  ClearCatalogGrid();
}

bool TReadFrm::PrepareEraseMeterObject() {
  QX61base* current = CurrentMeter.get();
  if (current && current->DataSource == kAdapterKindNoVersion && current->Modified == 0 &&
      dynamic_cast<QX61Normal*>(current)) {
    current->ResetData();
    return true;
  }
  std::unique_ptr<QX61base> meter;
  try {
    meter = std::make_unique<QX61Normal>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  return CurrentMeter.Replace(meter);
}

void TReadFrm::AdapterMemoryCleared() {
  StatusInfoLab->clear();
  MeterAnimateStop();
  EnableAdapterControls(true);
  KeepAwakeOff();
  AddLogLine(QStringLiteral("Очистка памяти завершена!"));
}

void TReadFrm::CancelReadAdapterBtnClick() {
  if (adapter_busy_ && reader_)
    reader_->Cancel();
  else if (CurrentMeter)
    CurrentMeter->CancelRead();
  AdapterOperationFailed();
}

void TReadFrm::AdapterTypeDetected(int model) {
  AddLogLine(QStringLiteral("Автоматической обновление типа прибора в базе данных"));
  const QString number = AdapNumberText->text();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  record->TYPE = model;
  AdapTypeText->setText(MeterModelName(model));
  meters_.Database().SaveMeterToDatabase(number, *record);
}

void TReadFrm::AdapterParamsDetected(int dn1, float qmax1) {
  AddLogLine(QStringLiteral("Автоматической обновление параметров прибора в базе данных"));
  const QString number = AdapNumberText->text();
  tagCOUNTER_DESCR* record = FindRecord(number);
  if (!record) return;
  record->DY = dn1;
  record->Gmax = qmax1;
  ShowRecordDetails(*record, AdapTypeText, AdapDyText, AdapGmaxText);
  meters_.Database().SaveMeterToDatabase(number, *record);
}
