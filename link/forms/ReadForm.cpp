/*
 * The reading window: one page reads a meter chosen from the meter list, the other works with the
 * transfer adapter's catalogue. All widgets are built in code and every operation is handed to
 * sequence_, which is constructed with this window as its view and with the meter list. sequence_
 * reports back through the view methods: field texts, log lines, progress, catalogue rows and the
 * data viewer. Enabling is decided in one place: ApplyEnabling gathers the sequence's state and a
 * situation, and EnablingFor says which controls are live. StateChanged calls it and also shows or
 * hides the status lines. Most keyboard actions check the active page and their button's enabled
 * state before acting.
 */
#include "link/forms/ReadForm.h"

#include "common/Uses.h"
#include "meterdb/CounterDescr.h"
#include "meterdb/MeterDatabase.h"
#include "platform/AppPaths.h"
#include "platform/Beep.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "platform/forms/Animate.h"
#include "platform/forms/DateFromTo97.h"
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


// The destructor clears this only while it still points at that window.
TReadFrm* ReadFrm = nullptr;

namespace {

const QString kErrorCaption = QStringLiteral("Ошибка");
const QString kReadMeterHint = QStringLiteral("Прочитать данные из прибора");
const QString kReadEntryHint = QStringLiteral("Прочитать  данные выбранного из каталога прибора");
// ShowMeterParams compares a record's CONTYPE with this value to choose the modem text and to show
// the errors box.
constexpr std::uint8_t kModemConnection = 1;  // CONTYPE
// This also sets how much taller the window gets when the log is shown, because ShowStatusBtnClick
// sizes the window to the layout's minimum.
constexpr int kStatusMemoHeight = 160;

// A sunken panel that displays one value, at least 90 px wide.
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

// IsWindowText takes the application palette's text colour instead of a fixed RGB value, so
// clWindowText follows the current theme.
void SetTextColour(QLabel* label, TextColor colour) {
  QPalette palette = label->palette();
  const QColor text = colour.IsWindowText ? QApplication::palette().color(QPalette::WindowText)
                                          : QColor(colour.Red, colour.Green, colour.Blue);
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
}


}  // namespace

// ---------------------------------------------------------------- creation

TReadFrm::TReadFrm(ReadFormMeterList& meters, QWidget* parent)
    : QDialog(parent), meters_(meters), sequence_(*this, meters) {
  // The sequence asks for the port and the read-all-errors setting through these lambdas. They
  // read the window's members at call time, so those members can be set after construction. While
  // unset they give an empty string and 0.
  sequence_.ProgramPort = [this] { return ProgramPort ? ProgramPort() : QString(); };
  sequence_.ReadAllErrorsSetting = [this] { return ReadAllErrorsSetting ? ReadAllErrorsSetting() : 0; };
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
  // The window's minimum size follows the layout, so hiding the status box lets ShowStatusBtnClick
  // shrink the window to match.
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  BuildActions();

  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
  // FormCreate runs last because it needs every widget and action: PageControlChange sets
  // ReadAction's hint, for example.
  FormCreate();
}

TReadFrm::~TReadFrm() {
  // While the window is whole: what goes may still report to it.
  sequence_.Release();
  // Only clears the global while it still names this window.
  if (ReadFrm == this) ReadFrm = nullptr;
}

void TReadFrm::BuildMeterSheet() {
  ReadBtn = ToolButton(QStringLiteral("Про&читать"), MeterSheet);
  // The button's main part does a plain read, and its arrow opens the menu that BuildActions adds
  // with the "current parameters and settings" read.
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
  // add captures row by reference, so each ++row moves the following pairs down one grid row.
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
  // The address spans the three columns to the right of its caption.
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
  // The daily box is hidden but still checked. Statistics reports its state, and
  // StatisticsBoxClick counts it.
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

  // The hidden buttons post a line error to the sequence: 8, 2 and 4 are the Windows CE_
  // communication-error bits their captions name. IsLine runs the line test.
  CE_FRAMEBtn = new QPushButton(QStringLiteral("CE_FRAME"), MeterSheet);
  CE_OVERRUNBtn = new QPushButton(QStringLiteral("CE_OVERRUN"), MeterSheet);
  CE_RXPARITYBtn = new QPushButton(QStringLiteral("CE_RXPARITY"), MeterSheet);
  IsLineBtn = new QPushButton(QStringLiteral("IsLine"), MeterSheet);
  for (QPushButton* b : {CE_FRAMEBtn, CE_OVERRUNBtn, CE_RXPARITYBtn, IsLineBtn}) b->hide();
  connect(CE_FRAMEBtn, &QPushButton::clicked, this, [this] { sequence_.PostLineError(8); });
  connect(CE_OVERRUNBtn, &QPushButton::clicked, this, [this] { sequence_.PostLineError(2); });
  connect(CE_RXPARITYBtn, &QPushButton::clicked, this, [this] { sequence_.PostLineError(4); });
  connect(IsLineBtn, &QPushButton::clicked, this, [this] { sequence_.TestLine(); });

  auto* layout = new QVBoxLayout(MeterSheet);
  layout->addLayout(tools);
  layout->addWidget(meter);
  layout->addWidget(PeriodGroup);

  connect(ReadBtn, &QToolButton::clicked, this, [this] { ReadActionExecute(); });
  connect(CancelReadCounterBtn, &QToolButton::clicked, this, [this] { sequence_.CancelMeter(); });
  connect(SetupBtn, &QToolButton::clicked, this, [this] { ParamsActionExecute(); });
  connect(CloseBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });
  // Storing the number in LastMeterNumber lets FillMeterList choose it again after a refill.
  connect(CountersBox, &QComboBox::currentIndexChanged, this, [this] {
    LastMeterNumber = CountersBox->currentText();
    ShowMeterParams(CountersBox->currentText());
  });
  for (QRadioButton* b : {ReadAllBtn, ReadCurrMounthBtn, ReadPrevMounthBtn, ReadFromToBtn})
    connect(b, &QRadioButton::toggled, this, [this](bool on) {
      if (on) UpdatePeriodControls();
    });
  // Any date change in the picker goes to PickerChange, which also switches the period to "from
  // ... to ...".
  FromToDate->OnFromDateChange = [this] { PickerChange(); };
  FromToDate->OnToDateChange = [this] { PickerChange(); };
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

  // One row to start with: the header that SetCatalogGridHeader fills.
  CatalogGrid = new TStringGridModel(kCatalogColumns, 1, this);
  CatalogGridView = new TStringGridView(AdapterSheet);
  CatalogGridView->SetGrid(CatalogGrid);
  CatalogGridView->setSelectionMode(QAbstractItemView::SingleSelection);
  CatalogGridView->setMinimumHeight(140);

  AdapHourCheck = new QCheckBox(QStringLiteral("Прочитать часовую статистику"), AdapterSheet);
  AdapSutkiCheck = new QCheckBox(QStringLiteral("Суточная"), AdapterSheet);
  AdapErrorsCheck = new QCheckBox(QStringLiteral("Ошибки"), AdapterSheet);
  AdapSutkiCheck->hide();
  // AdapErrorsCheck stays hidden. AdapCheckClick still sets whether it is enabled, and
  // ShowSelectedEntry sets its check from the entry.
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

  connect(ReadCatalogBtn, &QToolButton::clicked, this, [this] { sequence_.ReadCatalogue(); });
  connect(ReadAdapterBtn, &QToolButton::clicked, this, [this] { ReadActionExecute(); });
  connect(ReadAdapAllBtn, &QToolButton::clicked, this, [this] { sequence_.ReadAll(); });
  connect(ClearMemBtn, &QToolButton::clicked, this, [this] { ClearMemBtnClick(); });
  connect(CancelReadAdapterBtn, &QToolButton::clicked, this, [this] { sequence_.CancelAdapter(); });
  connect(SetupAdapBtn, &QToolButton::clicked, this, [this] { ParamsActionExecute(); });
  connect(CloseAdapBtn, &QToolButton::clicked, this, [this] { CloseBtnClick(); });
  // Passing false keeps the user's check boxes when another row is selected; only FormCreate takes
  // them from the entry.
  connect(CatalogGrid, &TStringGridModel::SelectionChanged, this, [this] { ShowSelectedEntry(false); });
  for (QCheckBox* box : {AdapHourCheck, AdapSutkiCheck})
    connect(box, &QCheckBox::clicked, this, [this] { AdapCheckClick(); });
}

// Builds the panel under the pages (animation, message line, status line, progress bar, log toggle
// and log-saving box) and the "Статус" box with the read-only log.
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
  // Each action is added to the window itself, so its shortcut works whichever page or control has
  // focus.
  const auto action = [this](const QString& text, const QKeySequence& keys, auto handler) {
    auto* a = new QAction(text, this);
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, handler);
    addAction(a);
    return a;
  };
  ReadAction = action(QStringLiteral("Про&читать"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { ReadActionExecute(); });
  // This action has no shortcut and is reached only from ReadBtn's menu. It asks for
  // ReadMeter(true), where the plain read passes false.
  ReadCurrentAndSettingsAction = new QAction(QStringLiteral("Текущие параметры и настройки"), this);
  connect(ReadCurrentAndSettingsAction, &QAction::triggered, this, [this] {
    if (PageControl->currentWidget() == MeterSheet && ReadBtn->isEnabled()) sequence_.ReadMeter(true);
  });
  auto* menu = new QMenu(ReadBtn);
  menu->addAction(ReadCurrentAndSettingsAction);
  ReadBtn->setMenu(menu);
  // One shortcut for both pages' cancel buttons: the active page's is meant.
  CancelReadMeterAction = action(QStringLiteral("&Отмена"), QKeySequence(Qt::CTRL | Qt::Key_O), [this] {
    if (PageControl->currentWidget() == MeterSheet)
      sequence_.CancelMeter();
    else
      sequence_.CancelAdapter();
  });
  ParamsAction = action(QStringLiteral("&Параметры..."), QKeySequence(Qt::ALT | Qt::Key_Return), [this] { ParamsActionExecute(); });
  ReadAllAction = action(QStringLiteral("Прочитать &всё"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] {
    if (PageControl->currentWidget() == AdapterSheet && ReadAdapAllBtn->isEnabled()) sequence_.ReadAll();
  });
  ClearAction = action(QStringLiteral("Очи&стить"), QKeySequence(Qt::CTRL | Qt::Key_L), [this] { ClearMemBtnClick(); });
  ReadCatalogAction = action(QStringLiteral("&Каталог"), QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
    if (PageControl->currentWidget() == AdapterSheet && ReadCatalogBtn->isEnabled()) sequence_.ReadCatalogue();
  });
  // Alt+F4 goes through close(), so closeEvent's CloseAllowed check applies to it too.
  CloseAction = action(QStringLiteral("Вы&ход"), QKeySequence(Qt::ALT | Qt::Key_F4), [this] { CloseBtnClick(); });
}

void TReadFrm::FormCreate() {
  StatusMemo->clear();
  InfoEdit->clear();
  StatusLab->hide();
  StatusInfoLab->hide();
  ReadProgressBar->hide();
  // The meter page's modification label shows ModifiedMeterText until a record is displayed.
  CounterModifLab->setText(ModifiedMeterText);
  CounterStopWarningLab->clear();
  AdapCounterModifLab->clear();
  AdapCounterStopWarningLab->clear();
  PageControl->setCurrentWidget(MeterSheet);
  // The meter page is already current, so setCurrentWidget emits no currentChanged signal. The
  // call here sets the hints and enabling instead.
  PageControlChange();

  SetAnimationFile(platform::ExecutableFolder() + QStringLiteral("/ReadCOM.avi"));
  // The window starts with the log hidden.
  ShowStatusBtnClick();

  SetCatalogGridHeader();
  // true: the entry's presence flags set the adapter check boxes; with no entry the fields are
  // cleared.
  ShowSelectedEntry(true);

  TDateTime first = 0;
  TDateTime last = 0;
  // The picker starts on the current month even though "Всё" is checked.
  CurrentMonthRange(first, last);
  FromToDate->SetFromDate(first);
  FromToDate->SetToDate(last);
  ApplyEnabling();
}

void TReadFrm::SetAnimationFile(const QString& path) { Animate->SetFileName(path); }

void TReadFrm::SetCatalogGridHeader() {
  const std::array<QString, kCatalogColumns> captions = CatalogCaptions();
  for (int c = 0; c < kCatalogColumns; ++c) CatalogGrid->SetCells(c, 0, captions[static_cast<std::size_t>(c)]);
  const QFontMetrics metrics(CatalogGridView->font());
  // Column widths are measured from sample text in the view's font, so they follow the font size.
  // Date columns get two spaces of room, and "Статус" gets 10 px more.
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
  // The box's hidden state decides the toggle: a hidden log is shown, a shown one is hidden.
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
  // FormShow runs on every show, so the meter list, period and enabling reflect the database and
  // the state at that moment.
  FormShow();
}

void TReadFrm::FormShow() {
  // false: the remembered or chosen number is kept rather than the one in the meter dialog's edit
  // field.
  FillMeterList(false);
  UpdatePeriodControls();
  ApplyEnabling();
}

void TReadFrm::closeEvent(QCloseEvent* event) {
  // The frame's close and Alt+F4 wait for the end of an operation.
  if (!CloseAllowed()) {
    event->ignore();
    return;
  }
  FormClose();
  QDialog::closeEvent(event);
}

void TReadFrm::reject() {
  // Escape too.
  if (CloseAllowed()) QDialog::reject();
}

// The progress bar is hidden again, ready for the next time the window opens.
void TReadFrm::FormClose() { ReadProgressBar->hide(); }

void TReadFrm::CloseBtnClick() { close(); }

void TReadFrm::PageControlChange() {
  const bool adapter = PageControl->currentWidget() == AdapterSheet;
  // The read action's hint names what it reads on the active page: the meter, or the entry
  // selected in the catalogue.
  const QString hint = adapter ? kReadEntryHint : kReadMeterHint;
  ReadAction->setToolTip(hint);
  ReadBtn->setToolTip(hint);
  ReadAdapterBtn->setToolTip(hint);
  ApplyEnabling();
}

void TReadFrm::ParamsActionExecute() {
  // The settings open only when the active page's setup button is enabled and a command has been
  // set.
  QToolButton* setup = PageControl->currentWidget() == MeterSheet ? SetupBtn : SetupAdapBtn;
  if (setup->isEnabled() && ParamsCommand) ParamsCommand();
}

// currentIndex is -1 when the list is empty or nothing is chosen.
bool TReadFrm::MeterChoiceEmpty() const { return CountersBox->currentIndex() < 0; }

QString TReadFrm::ChosenMeterNumber() const { return CountersBox->currentText(); }

void TReadFrm::RefreshMeterList() {
  // On the adapter page the meter list is not rebuilt. The selected entry is shown again, so its
  // lookup of a record sees the changed list.
  if (PageControl->currentWidget() == AdapterSheet) {
    ShowSelectedEntry(false);
    return;
  }
  FillMeterList(false);
}

// ---------------------------------------------------------------- enabling

void TReadFrm::ApplyEnabling() {
  ReadFormSituation situation;
  situation.CancelAvailable = sequence_.CancelAvailable();
  situation.FromToChecked = ReadFromToBtn->isChecked();
  situation.HasEntryRows = CatalogEntryCount() > 0;
  // Entry is set only when the selected row has a catalogue entry; otherwise it keeps its default.
  if (const QX61::RECORD_INFO* entry = CatalogEntry(SelectedCatalogRow())) situation.Entry = CatalogEntryViewFor(*entry);
  const ReadFormEnabling e = EnablingFor(State(), situation);

  // One flag governs all meter-page controls, including the period choice and the statistics
  // boxes.
  for (QWidget* w : std::initializer_list<QWidget*>{ReadBtn, CountersBox, ReadAllBtn, ReadCurrMounthBtn,
                                                    ReadPrevMounthBtn, ReadFromToBtn, ReadHourStatBox,
                                                    ReadDailyStatBox, ReadErrorsStatBox, SetupBtn})
    w->setEnabled(e.MeterControls);
  ReadCurrentAndSettingsAction->setEnabled(e.MeterControls);
  FromToDate->setEnabled(e.PeriodPicker);
  CancelReadCounterBtn->setEnabled(e.MeterCancel);
  // The adapter tab is disabled but stays visible, while the meter tab below is hidden instead.
  PageControl->setTabEnabled(PageControl->indexOf(AdapterSheet), e.AdapterTab);

  for (QWidget* w : std::initializer_list<QWidget*>{ReadCatalogBtn, CatalogGridView, ClearMemBtn, SetupAdapBtn})
    w->setEnabled(e.AdapterControls);
  CancelReadAdapterBtn->setEnabled(e.AdapterCancel);
  PageControl->setTabVisible(PageControl->indexOf(MeterSheet), e.MeterTab);
  ReadAdapterBtn->setEnabled(e.ReadEntry);
  ReadAdapAllBtn->setEnabled(e.ReadAll);
  ReadAllAction->setEnabled(e.ReadAll);
  AdapHourCheck->setEnabled(e.AdapHour);
  AdapSutkiCheck->setEnabled(e.AdapSutki);

  // The shared read action follows the active page: reading an entry on the adapter page, the
  // meter controls otherwise.
  ReadAction->setEnabled(PageControl->currentWidget() == AdapterSheet ? e.ReadEntry : e.MeterControls);
  for (QWidget* w : std::initializer_list<QWidget*>{CloseBtn, CloseAdapBtn}) w->setEnabled(e.Close);
  CloseAction->setEnabled(e.Close);
}

void TReadFrm::StateChanged() {
  ApplyEnabling();
  // The status panel comes with an operation and goes with its end; in
  // between the operation's own lines decide what it shows.
  const bool running = State() != ReadFormState::Idle;
  // status_shown_ remembers the last decision. Only a switch between idle and running touches the
  // three lines, so lines set by the operation survive its later state changes.
  if (running == status_shown_) return;
  status_shown_ = running;
  StatusInfoLab->setVisible(running);
  ReadProgressBar->setVisible(running);
  StatusLab->setVisible(running);
}

// ---------------------------------------------------------------- ReadFormView

void TReadFrm::SetCounterModifText(const QString& text) { CounterModifLab->setText(text); }
void TReadFrm::SetTypeText(const QString& text) { TypeText->setText(text); }
void TReadFrm::SetDyText(const QString& text) { DYText->setText(text); }
void TReadFrm::SetGmaxText(const QString& text) { GmaxText->setText(text); }
void TReadFrm::SetBoundRateText(const QString& text) { BoundRateLab->setText(text); }
void TReadFrm::SetStopWarningText(const QString& text) { CounterStopWarningLab->setText(text); }
void TReadFrm::AddLogLine(const QString& line) { StatusMemo->appendPlainText(line); }
void TReadFrm::BeepExclamation() { platform::MessageBeep(platform::MB_ICONWARNING); }
void TReadFrm::BeepDefault() { platform::MessageBeep(platform::MB_OK); }
QString TReadFrm::MeterNumberText() const { return CountersBox->currentText(); }
bool TReadFrm::AdapterHourChecked() const { return AdapHourCheck->isChecked(); }
bool TReadFrm::AdapterDayChecked() const { return AdapSutkiCheck->isChecked(); }
void TReadFrm::ShowCatalogEntry() { ShowSelectedEntry(false); }

// The fourth value says whether the errors box is visible, which ShowMeterParams ties to a modem
// link.
StatisticsBoxes TReadFrm::Statistics() const {
  return {ReadHourStatBox->isChecked(), ReadDailyStatBox->isChecked(), ReadErrorsStatBox->isChecked(),
          !ReadErrorsStatBox->isHidden()};
}

ReadPeriod TReadFrm::Period() const {
  // The month buttons have already written their range into the picker through
  // UpdatePeriodControls, so only "Всё" needs its own flag.
  return ChoosePeriod(ReadAllBtn->isChecked(), FromToDate->FromDate(), FromToDate->ToDate());
}

bool TReadFrm::SaveLogChecked() const { return SaveLogCheckBox->isChecked(); }
QString TReadFrm::LogText() const { return StatusMemo->toPlainText(); }
void TReadFrm::ClearLog() { StatusMemo->clear(); }

void TReadFrm::ShowMessageLine(const QString& text, TextColor colour, bool visible) {
  StatusLab->setVisible(visible);
  // With empty text, the previous message stays; only its visibility and colour change.
  if (!text.isEmpty()) StatusLab->setText(text);
  SetTextColour(StatusLab, colour);
}

void TReadFrm::ResetMessageLine() {
  StatusLab->clear();
  SetTextColour(StatusLab, clWindowText);
}
void TReadFrm::HideMessageLine() { StatusLab->hide(); }

void TReadFrm::ShowStatusInfo(const QString& text, TextColor colour, bool visible) {
  StatusInfoLab->setVisible(visible);
  StatusInfoLab->setText(text);
  SetTextColour(StatusInfoLab, colour);
}

void TReadFrm::ClearStatusInfo() { StatusInfoLab->clear(); }

void TReadFrm::SetProgressRange(int minimum, int maximum) {
  ReadProgressBar->setMaximum(maximum);
  ReadProgressBar->setMinimum(minimum);
}

void TReadFrm::SetProgress(int position) { ReadProgressBar->setValue(position); }
void TReadFrm::PlayAnimation() { Animate->Play(); }
void TReadFrm::StopAnimation() { Animate->Stop(); }
void TReadFrm::CheckErrorsBox() { ReadErrorsStatBox->setChecked(true); }
void TReadFrm::RefillMeterList() { FillMeterList(true); }
void TReadFrm::SetAdapterTypeText(const QString& text) { AdapTypeText->setText(text); }
void TReadFrm::SetAdapterDyText(const QString& text) { AdapDyText->setText(text); }
void TReadFrm::SetAdapterGmaxText(const QString& text) { AdapGmaxText->setText(text); }
void TReadFrm::CloseWindow() { close(); }

// A count of 1 keeps only the header row.
void TReadFrm::ClearCatalogRows() { CatalogGrid->SetRowCount(1); }

void TReadFrm::AppendCatalogRow(const std::array<QString, kCatalogColumns>& texts) {
  // The new row is always the last, at RowCount() - 1.
  CatalogGrid->AppendRow();
  const int row = CatalogGrid->RowCount() - 1;
  for (int c = 0; c < kCatalogColumns; ++c) CatalogGrid->SetCells(c, row, texts[static_cast<std::size_t>(c)]);
  // Re-set after each append, so the header stays fixed.
  CatalogGrid->SetFixedRows(1);
}

// Row 0 is the header, so entries start at row 1.
int TReadFrm::SelectedCatalogRow() const { return CatalogGrid->Selection().Top; }

void TReadFrm::SelectCatalogRow(int row) {
  // The selection spans from the first non-fixed column to the last column of that row, and the
  // row is scrolled to the top.
  CatalogGrid->SetSelection({CatalogGrid->FixedCols(), row, kCatalogColumns - 1, row});
  CatalogGrid->SetTopRow(row);
}

void TReadFrm::KeepCatalogSelection() {
  // The selection and scroll position are saved, so RestoreCatalogSelection can return to them
  // after the grid is refilled.
  saved_selection_ = CatalogGrid->Selection();
  saved_top_row_ = CatalogGrid->TopRow();
}

void TReadFrm::RestoreCatalogSelection() {
  CatalogGrid->SetSelection(saved_selection_);
  CatalogGrid->SetTopRow(saved_top_row_);
}

void TReadFrm::SetViewerHasData(bool hasData) {
  // SegViewFrm may be null. Each viewer call here then does nothing, and SaveViewerData returns
  // false.
  if (SegViewFrm) SegViewFrm->HasData = hasData;
}

void TReadFrm::ShowReadData(bool currentValuesOnly) {
  if (!SegViewFrm) return;
  // 0 marks the new data unsaved until MarkViewerSaved sets 1.
  SegViewFrm->DataSaved = 0;
  SegViewFrm->HasData = true;
  SegViewFrm->ShowMeterData();
  SegViewFrm->ClearProcessingMessages();
  // A reading of current values only opens the viewer on its parameters page.
  if (currentValuesOnly) SegViewFrm->PageControl->setCurrentWidget(SegViewFrm->ParamsSheet);
}

void TReadFrm::ShowViewer() {
  if (SegViewFrm) SegViewFrm->show();
}

bool TReadFrm::SaveViewerData(const QString& path) { return SegViewFrm && SegViewFrm->SaveData(path); }

void TReadFrm::MarkViewerSaved() {
  if (SegViewFrm) SegViewFrm->DataSaved = 1;
}

void TReadFrm::ProcessingStage(int stage, const QString& message, const QString& hint) {
  if (SegViewFrm) SegViewFrm->ProcessingStageCallback(stage, message, hint);
}

// ---------------------------------------------------------------- meter page

void TReadFrm::FillMeterList(bool takeFromEditDialog) {
  // An empty string stands for "nothing chosen" when ChooseLastMeterNumber weighs the remembered
  // number, the edit dialog's, the chosen one and the last added.
  const QString chosen = CountersBox->currentIndex() >= 0 ? CountersBox->currentText() : QString();
  LastMeterNumber = ChooseLastMeterNumber(LastMeterNumber, takeFromEditDialog, meters_.EditNumberText(), chosen,
                                          meters_.LastAddedNumber());
  const QStringList numbers = meters_.Database().Meters.Texts();
  const QString last = LastMeterNumber;
  {
    // Signals stay blocked during the refill; otherwise clear, addItems and setCurrentIndex would
    // each run the index handler and overwrite LastMeterNumber, for example with the first number
    // added.
    const QSignalBlocker blocker(CountersBox);
    CountersBox->clear();
    CountersBox->addItems(numbers);
    CountersBox->setCurrentIndex(MeterListIndex(numbers, last));
  }
  // Only a real choice replaces LastMeterNumber, so a number missing from the list stays
  // remembered.
  if (CountersBox->currentIndex() >= 0) LastMeterNumber = CountersBox->currentText();
  // Called directly because the blocked signal did not run the handler.
  ShowMeterParams(CountersBox->currentText());
}

void TReadFrm::ShowRecordDetails(const tagCOUNTER_DESCR& record, QLabel* type, QLabel* dy, QLabel* gmax) {
  type->setText(MeterModelName(record.TYPE));
  dy->setText(platform::IntToStr(record.DY));
  gmax->setText(platform::FixedText(record.Gmax, 10, 3));
}

void TReadFrm::ShowMeterParams(const QString& number) {
  // The warning is cleared before the lookup. With no record for the number, the other fields keep
  // what they showed.
  CounterStopWarningLab->clear();
  const tagCOUNTER_DESCR* record = sequence_.FindRecord(number);
  if (!record) return;
  ShowRecordDetails(*record, TypeText, DYText, GmaxText);
  AbonentText->setText(record->ABONENT);
  CounterModifLab->setText(record->MODIF != 0 ? ModifiedMeterText : UnmodifiedMeterText);
  BoundRateLab->setText(platform::IntToStr(record->BOUNDRATE));
  // The errors box is checked for every record but shown only for a modem link. Statistics reports
  // both facts.
  ReadErrorsStatBox->setChecked(true);
  const bool modem = record->CONTYPE == kModemConnection;
  ConnectViaModemLab->setText(modem ? ModemLinkText : DirectLinkText);
  ReadErrorsStatBox->setVisible(modem);
  InfoEdit->setText(RecordInfoLine(*record));
}

void TReadFrm::UpdatePeriodControls() {
  TDateTime first = 0;
  TDateTime last = 0;
  // Only the month buttons write a range into the picker; "Всё" and "from ... to ..." leave the
  // picker's dates as they are.
  if (ReadCurrMounthBtn->isChecked()) {
    CurrentMonthRange(first, last);
    FromToDate->SetFromDate(first);
    FromToDate->SetToDate(last);
  } else if (ReadPrevMounthBtn->isChecked()) {
    PreviousMonthRange(first, last);
    FromToDate->SetFromDate(first);
    FromToDate->SetToDate(last);
  }
  ApplyEnabling();
}

void TReadFrm::PickerChange() {
  // The date just typed or picked stays; a from-date moves the to-date along.
  FromToDate->SetToDate(KeptToDate(FromToDate->FromDate(), FromToDate->ToDate()));
  // When this changes the choice, the toggled handler runs UpdatePeriodControls, which enables the
  // picker.
  ReadFromToBtn->setChecked(true);
}

void TReadFrm::StatisticsBoxClick(QCheckBox* box) {
  // At least one of hour and daily statistics stays on. For example, unchecking hour while the
  // hidden daily box is still checked passes. If a click leaves both off, the message is shown and
  // both are checked again.
  if (box->isChecked() || ReadHourStatBox->isChecked() || ReadDailyStatBox->isChecked()) return;
  platform::MessageBox(StatisticsRefusedText, kErrorCaption, platform::MB_ICONERROR | platform::MB_SYSTEMMODAL);
  ReadHourStatBox->setChecked(true);
  ReadDailyStatBox->setChecked(true);
}

void TReadFrm::ReadActionExecute() {
  if (PageControl->currentWidget() == MeterSheet) {
    // false: a plain read, as against the menu's "current parameters and settings" read.
    if (ReadBtn->isEnabled()) sequence_.ReadMeter(false);
  } else if (ReadAdapterBtn->isEnabled()) {
    sequence_.ReadEntry(false);
  }
}

// ---------------------------------------------------------------- adapter page

void TReadFrm::ShowSelectedEntry(bool refreshChecks) {
  const int row = SelectedCatalogRow();
  const QX61::RECORD_INFO* entry = CatalogEntry(row);
  // With no entry for the row (the header, or an empty catalogue), every adapter field and box is
  // cleared and the enabling is recomputed.
  if (!entry) {
    for (QCheckBox* box : {AdapHourCheck, AdapSutkiCheck}) box->setChecked(false);
    for (QLabel* label : {AdapNumberText, AdapTypeText, AdapDyText, AdapGmaxText, AdapAbonentText,
                          AdapCounterModifLab, AdapCounterStopWarningLab})
      label->clear();
    AdapInfoEdit->clear();
    ApplyEnabling();
    return;
  }
  const CatalogEntryView view = CatalogEntryViewFor(*entry);
  AdapCounterStopWarningLab->setText(view.StopWarning);
  // true takes the check boxes from the entry's presence flags; false keeps what the user set.
  if (refreshChecks) {
    AdapHourCheck->setChecked(entry->HourPresent != 0);
    AdapSutkiCheck->setChecked(entry->DayPresent != 0);
    AdapErrorsCheck->setChecked(entry->EventPresent != 0);
  }
  // Column 1 of the row texts holds the meter number.
  const QString number = CatalogRowTexts(row, *entry)[1];
  AdapNumberText->setText(number);
  // Enabling is applied as soon as the entry is known, before the lookup, because the lookup's
  // outcome only changes texts.
  ApplyEnabling();

  // A number found in the meter list fills the details from its record. Otherwise a QX57 entry
  // gets its type and a hint, and any other entry gets blank fields.
  const tagCOUNTER_DESCR* record = sequence_.FindRecord(number);
  if (record) {
    ShowRecordDetails(*record, AdapTypeText, AdapDyText, AdapGmaxText);
    AdapAbonentText->setText(record->ABONENT);
    AdapInfoEdit->setText(RecordInfoLine(*record));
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

void TReadFrm::AdapCheckClick() {
  const QX61::RECORD_INFO* entry = CatalogEntry(SelectedCatalogRow());
  if (!entry) return;
  // The errors box's enabled state comes from both check boxes' checked and enabled states and the
  // entry's event flag.
  AdapErrorsCheck->setEnabled(AdapterErrorsEnabled(AdapHourCheck->isChecked(), AdapHourCheck->isEnabled(),
                                                   AdapSutkiCheck->isChecked(), AdapSutkiCheck->isEnabled(),
                                                   entry->EventPresent != 0));
}

void TReadFrm::ClearMemBtnClick() {
  // The shortcut reaches this on any page, so it checks the button and the active page itself.
  if (!ClearMemBtn->isEnabled() || PageControl->currentWidget() != AdapterSheet) return;
  // The memory is erased only when the answer is "Yes"; any other answer leaves it untouched.
  if (platform::MessageBox(QStringLiteral("Память адаптера будет полностью очищена!\nВы уверены?"),
                           QStringLiteral("Запрос"),
                           platform::MB_YESNO | platform::MB_ICONERROR | platform::MB_SYSTEMMODAL) != platform::IDYES)
    return;
  sequence_.Erase();
}
