/*
 * Builds the viewer's five tab pages and their widgets, and keeps their layout in step with
 * resizes. The constructor builds every sheet, adds the tabs and hides the messages tab. It then
 * installs itself as an event filter on its parent, on the current-values sheet and on the two
 * archive top panels. eventFilter turns their resize events into LayoutParamsSheet or
 * PlaceArchivePanels calls, and passes key presses and releases to FormKeyDown and FormKeyUp. The
 * viewer registers as the statement viewer, and as the processing-messages view when none is set
 * yet; the destructor undoes only the registrations that still point to it.
 */
#include "viewer/forms/SementsView.h"

#include "platform/forms/StandardIcon.h"
#include "viewer/GridLayouts.h"
#include "viewer/LogGrids.h"
#include "viewer/forms/StringGridView.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

// Starts null; the constructor below does not assign it.
TSegViewFrm* SegViewFrm = nullptr;

namespace {

// The list's lowest width on a narrow sheet, unless its columns want even less; see
// LayoutParamsSheet.
constexpr int kMinListWidth = 300;
// The list's texts start 2 pixels into their cells; a little air after them.
constexpr int kListTextMargin = 8;
// Height of the archive pages' and the errors page's top panels; Button2 is centred vertically
// within it.
constexpr int kTopPanelHeight = 41;
// Pixels between the list and what stands beside it, and between the print button and the sheet's
// bottom edge.
constexpr int kGap = 10;

QLabel* Label(const QString& text, QWidget* parent) { return new QLabel(text, parent); }

// A value field: sunken, so that an empty value still shows its place.
QLabel* Field(QWidget* parent) {
  auto* field = new QLabel(parent);
  field->setFrameShape(QFrame::Panel);
  field->setFrameShadow(QFrame::Sunken);
  field->setMinimumWidth(70);
  return field;
}

// A fixed height, so that the sheet's vertical layout gives all remaining height to the grid
// below.
QWidget* TopPanel(QWidget* page) {
  auto* panel = new QWidget(page);
  panel->setFixedHeight(kTopPanelHeight);
  return panel;
}

}  // namespace

// The order matters: the sheets must exist before their Build functions parent widgets into them,
// and the tabs must be added before FormCreate looks up the messages tab's index.
TSegViewFrm::TSegViewFrm(QWidget* parent) : QWidget(parent) {
  PageControl = new QTabWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(PageControl);

  // Created without a parent; addTab below reparents each sheet to PageControl.
  ParamsSheet = new QWidget;
  HourSheet = new QWidget;
  SutkiSheet = new QWidget;
  ErrorsSheet = new QWidget;
  MessagesSheet = new QWidget;
  BuildParamsSheet();
  BuildHourSheet();
  BuildSutkiSheet();
  BuildErrorsSheet();
  BuildMessagesSheet();
  PageControl->addTab(ParamsSheet, QStringLiteral("Текущие параметры"));
  PageControl->addTab(HourSheet, QStringLiteral("Часовая статистика"));
  PageControl->addTab(SutkiSheet, QStringLiteral("Суточная статистика"));
  PageControl->addTab(ErrorsSheet, QStringLiteral("Статистика ошибок "));
  PageControl->addTab(MessagesSheet, QStringLiteral("Сообщения обработки"));

  // FormCreate hides the messages tab through indexOf(MessagesSheet), which finds it only now that
  // the tab is added.
  FormCreate();
  SetupDataDialogs();

  // A borderless child over the whole client area of its parent, hidden
  // until the main window shows it.
  setWindowFlags(Qt::Widget);
  // The parent's resize events reach eventFilter, which sets this widget's geometry to the
  // parent's rect again. Without a parent the size stays as the layout leaves it.
  if (parent) {
    parent->installEventFilter(this);
    setGeometry(parent->rect());
  }
  hide();

  ShiftHeld = false;
  DataSaved = 1;
  // The text of the current values' header item in the list.
  CurrentsHeaderCaption = QStringLiteral("Текущие параметры:");

  // Column widths of the log grids are measured in this widget's font.
  const TextWidth width = [this](const QString& text) { return MeasureText(text); };
  SetupErrorsGrid(*ErrorsGrid, width);
  SetupMessagesGrid(*MessagesGrid, width);
  // The daily page is the one open at the start.
  PageControl->setCurrentWidget(SutkiSheet);
  WatchNavigation();
  WatchReports();

  // The statement viewer is always replaced by this one. The messages view is taken only when none
  // is set, so an earlier view stays in place.
  SetStatementViewer(this);
  if (!CurrentProcessingMessagesView()) SetProcessingMessagesView(this);
}

TSegViewFrm::~TSegViewFrm() {
  // Each registration is cleared only while it still names this viewer, so one set later by
  // another viewer is left intact.
  if (CurrentStatementViewer() == this) SetStatementViewer(nullptr);
  if (CurrentProcessingMessagesView() == this) SetProcessingMessagesView(nullptr);
}

void TSegViewFrm::FormCreate() {
  ShowMessagesTab(false);
  HasData = false;
}

// Pixel advance of the text in the viewer's current font, so widths follow any font change.
int TSegViewFrm::MeasureText(const QString& text) const { return QFontMetrics(font()).horizontalAdvance(text); }

bool TSegViewFrm::eventFilter(QObject* watched, QEvent* event) {
  // Resizes are told apart by source: the parent refits the viewer, ParamsSheet re-lays out the
  // list side, and either archive panel re-places both archive panels.
  if (event->type() == QEvent::Resize) {
    if (watched == parentWidget())
      setGeometry(parentWidget()->rect());
    else if (watched == ParamsSheet)
      LayoutParamsSheet();
    else if (watched == Panel2 || watched == Panel4)
      PlaceArchivePanels();
  }
  // Key events are only observed here; they still go on to NavigationEvent and the base filter.
  // Auto-repeated releases are skipped, so a held key such as Shift gives a single FormKeyUp, at
  // its real release.
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    FormKeyDown(key->key(), key->modifiers());
  } else if (event->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
    const auto* key = static_cast<QKeyEvent*>(event);
    FormKeyUp(key->key(), key->modifiers());
  }
  // A true from the navigation handlers consumes the event before the watched object sees it.
  if (NavigationEvent(watched, event)) return true;
  return QWidget::eventFilter(watched, event);
}

// ---- Current values ----

void TSegViewFrm::BuildParamsSheet() {
  // Three columns and one row: the caption row only. Items are added later as rows 1 and on, and
  // no column is fixed.
  CurrentsList = new TStringGridModel(3, 1, this);
  CurrentsList->SetFixedCols(0);
  CurrentsList->SetCells(0, 0, QStringLiteral("Параметр"));
  CurrentsList->SetCells(1, 0, QStringLiteral("Значение"));
  CurrentsList->SetCells(2, 0, QStringLiteral("Единица измерений"));
  // Run after the captions are set, so the first widths fit at least the caption texts.
  FitListColumns();
  CurrentsListView = new TStringGridView(ParamsSheet);
  // The fourth GridLook field is the per-row callback that decides which list rows are drawn as
  // section headers.
  CurrentsListView->SetGrid(CurrentsList,
                            GridLook{false, false, false, [this](int row) { return CurrentsListViewCustomDrawItem(row); }});
  CurrentsListView->setSelectionMode(QAbstractItemView::SingleSelection);
  CurrentsListView->setShowGrid(false);

  Panel1 = new QFrame(ParamsSheet);
  Panel1->setFrameShape(QFrame::StyledPanel);
  auto* rows = new QGridLayout(Panel1);

  // Head rows: type and subscriber; diameter and flows; date, time and
  // configuration; status byte and the programmed cold-water temperature.
  auto* head = new QVBoxLayout;
  // Appends a new horizontal row to the head block and returns it for filling.
  auto line = [&head]() {
    auto* row = new QHBoxLayout;
    head->addLayout(row);
    return row;
  };
  QHBoxLayout* row1 = line();
  row1->addWidget(Label(QStringLiteral("Тип"), Panel1));
  // Stretch factors 2 and 1: the type field takes twice the spare width that the subscriber field
  // takes.
  row1->addWidget(TypeText = Field(Panel1), 2);
  row1->addWidget(Label(QStringLiteral("Абонент"), Panel1));
  row1->addWidget(AbonentText = Field(Panel1), 1);
  QHBoxLayout* row2 = line();
  row2->addWidget(Label(QStringLiteral("Ду"), Panel1));
  row2->addWidget(DYText = Field(Panel1));
  row2->addWidget(Label(QStringLiteral("мм"), Panel1));
  row2->addWidget(Label(QStringLiteral("Gнаиб"), Panel1));
  row2->addWidget(GmaxText = Field(Panel1));
  row2->addWidget(Label(QStringLiteral("м3/ч"), Panel1));
  row2->addWidget(Label(QStringLiteral("Gнаим"), Panel1));
  row2->addWidget(GminText = Field(Panel1));
  row2->addWidget(Label(QStringLiteral("м3/ч"), Panel1));
  row2->addStretch(1);
  QHBoxLayout* row3 = line();
  row3->addWidget(Label(QStringLiteral("Дата"), Panel1));
  row3->addWidget(DateText = Field(Panel1));
  row3->addWidget(Label(QStringLiteral("Время"), Panel1));
  row3->addWidget(TimeText = Field(Panel1));
  row3->addWidget(Label(QStringLiteral("Конфигурация"), Panel1));
  row3->addWidget(VersionText = Field(Panel1));
  row3->addStretch(1);
  QHBoxLayout* row4 = line();
  row4->addWidget(Label(QStringLiteral("Статус-байт"), Panel1));
  row4->addWidget(StatusByteText = Field(Panel1));
  row4->addWidget(TprogCaptLab = Label(QStringLiteral("tпрог"), Panel1));
  row4->addWidget(TprogStaticText = Field(Panel1));
  row4->addWidget(T3ProgUnitsLab = Label(QStringLiteral("°С"), Panel1));
  row4->addStretch(1);
  // The head block spans all three grid columns of row 0; the parameter rows start at row 1.
  rows->addLayout(head, 0, 0, 1, 3);
  int row = 1;

  // One row per parameter: caption, value, unit, with the design texts.
  struct ParamRow {
    QLabel** caption;
    QLabel** value;
    QLabel** unit;
    const char16_t* captionText;
    const char16_t* unitText;
  };
  const ParamRow params[] = {
      {&ECaptionLab, &EText, &EUnitsLab, u"E-Количество теплоты", u"Гкал"},
      {&PCaptionLab, &PText, &PUnitsLab, u"P-Потребляемая тепловая мощность", u"Мкал/ч"},
      {&Q1CaptLab, &Q1Text, &Q1UnitsLab, u"Q1-Расход теплоносителя в прямом трубопроводе", u"м3/час"},
      {&Q2CaptLab, &Q2Text, &Q2UnitsLab, u"Q2-Расход теплоносителя в обратном трубопроводе", u"м3/час"},
      {&VolumeFirstLab, &V1Text, &VolFirstUnits, u"V1-Объем теплоносителя в прямом трубопроводе", u"м3"},
      {&VolumeSecondLab, &V2Text, &VolSecondUnits, u"V2-Объем теплоносителя в обратном трубопроводе", u"м3"},
      {&T1CaptLab, &T1Text, &T1UnitsLab, u"t1-Температура в прямом трубопроводе", u"°С"},
      {&T2CaptLab, &T2Text, &T2UnitsLab, u"t2-Температура в обратном трубопроводе", u"°С"},
      {&dTLabelCaption, &DTText, &dTUnitsLab, u"dt-Разность температур", u"°С"},
      {&T3LabelCaption, &T3Text, &T3UnitsLab, u"t3-Температура в третьем трубопроводе", u"°С"},
      {&Label3, &CountText, &Label4, u"Наработка", u"час"},
      {&P1CaptLab, &P1Text, &P1UnitsLab, u"p1-Давление в первом канале измерения", u"MПа"},
      {&P2CaptLab, &P2Text, &P2UnitsLab, u"p2-Давление во втором канале измерения", u"МПa"},
      {&PodpitkaLab, &M3Text, &PodpitkaUnitsLab, u"M3-Масса теплоносителя  в подпиточном трубопроводе", u"т"},
  };
  for (const ParamRow& p : params) {
    *p.caption = Label(QString::fromUtf16(p.captionText), Panel1);
    *p.value = Field(Panel1);
    *p.unit = Label(QString::fromUtf16(p.unitText), Panel1);
    rows->addWidget(*p.caption, row, 0);
    rows->addWidget(*p.value, row, 1);
    rows->addWidget(*p.unit, row, 2);
    ++row;
  }
  // Gives Panel1 its size-hint size now, so that LayoutParamsSheet can read its width before the
  // sheet is ever shown.
  Panel1->adjustSize();

  BuildLiquidPanel();

  PrintMeterInfoCheckBox = new QCheckBox(QStringLiteral("Напечатать информацию о приборе"), ParamsSheet);
  PrintMeterInfoCheckBox->setChecked(true);
  PrintMeterCurrentsCheckBox = new QCheckBox(QStringLiteral("Напечатать текущие параметры"), ParamsSheet);
  PrintMeterCurrentsCheckBox->setChecked(true);
  PrintPassportCheckBox = new QCheckBox(QStringLiteral("Напечатать вкладыш к паспорту"), ParamsSheet);
  CurrPrintBtn = new QPushButton(QStringLiteral("Печать"), ParamsSheet);
  CurrPrintBtn->setToolTip(QStringLiteral("Напечатать показания прибора"));
  // PrintBtn and EXLBtn are never shown; they only carry the icons that the Shift swap copies.
  PrintBtn = new QPushButton(ParamsSheet);
  PrintBtn->setIcon(platform::StandardIcon(QStyle::SP_FileDialogDetailedView));
  PrintBtn->hide();
  EXLBtn = new QPushButton(ParamsSheet);
  EXLBtn->setIcon(platform::StandardIcon(QStyle::SP_DialogSaveButton));
  EXLBtn->hide();
  // Sizes the boxes, so that LayoutParamsSheet can stack them by their heights.
  for (QCheckBox* box : {PrintMeterInfoCheckBox, PrintMeterCurrentsCheckBox, PrintPassportCheckBox})
    box->adjustSize();
  // From here on, each resize of the sheet runs LayoutParamsSheet through eventFilter.
  ParamsSheet->installEventFilter(this);
}

// The liquid meters' panel: head rows of the meter's data, then one row per
// current value (caption, value, unit); ShowLiquidMeterData sets the
// pressure rows' captions and units.
void TSegViewFrm::BuildLiquidPanel() {
  RWDevicesPanel = new QFrame(ParamsSheet);
  RWDevicesPanel->setFrameShape(QFrame::StyledPanel);
  auto* rows = new QGridLayout(RWDevicesPanel);
  QWidget* p = RWDevicesPanel;

  // Two captioned fields a row.
  struct HeadField {
    const char16_t* caption;
    QLabel** field;
  };
  const HeadField headFields[] = {
      {u"Тип", &WMTypeText},           {u"Абонент", &WMAbonentText},
      {u"Конфигурация", &WMConfigText}, {u"Ду1, мм", &WMDY1Lab},
      {u"Gнаиб, м3/ч", &WMGmaxText},   {u"Gнаим, м3/ч", &WMGminText},
      {u"Дата", &WMDateText},          {u"Время", &WMTimeText},
  };
  auto* head = new QGridLayout;
  for (int i = 0; i < int(std::size(headFields)); ++i) {
    // Two fields per row. For example i = 3 lands on row 1, with its caption in column 2 and its
    // field in column 3; even indices use columns 0 and 1.
    const int row = i / 2, col = i % 2 * 2;
    head->addWidget(Label(QString::fromUtf16(headFields[i].caption), p), row, col);
    head->addWidget(*headFields[i].field = Field(p), row, col + 1);
  }
  rows->addLayout(head, 0, 0, 1, 3);

  struct ValueRow {
    QLabel** caption;  // null: a fixed caption
    QLabel** value;
    QLabel** unit;     // null: a fixed unit
    const char16_t* captionText;
    const char16_t* unitText;
  };
  // The last two rows start with empty caption and unit texts, so only their labels are stored for
  // later filling.
  const ValueRow values[] = {
      {nullptr, &WMCountText, nullptr, u"Наработка", u"час"},
      {&WMVolume1Caption, &WMV1Text, nullptr, u"V1–объем жидкости суммарным итогом", u"м³"},
      {&WMVolume2Caption, &WMV2Text, nullptr, u"V2–объем жидкости суммарным итогом", u"м³"},
      {&WMRasxod1Caption, &WMQ1Text, nullptr, u"Q1-Расход жидкости в одном трубопроводе", u"м³/ч"},
      {&WMRasxod2Caption, &WMQ2Text, nullptr, u"Q2-Расход жидкости в другом трубопроводе", u"м³/ч"},
      {&WMT1Lab, &WMT1Text, nullptr, u"t1-Температура жидкости в одном трубопроводе", u"°С"},
      {&WMT2Lab, &WMT2Text, nullptr, u"t2-Температура жидкости в другом трубопроводе", u"°С"},
      {&WMT3Lab, &WMT3Text, nullptr, u"t3-Температура жидкости в третьем трубопроводе", u"°С"},
      {&WMP1CaptionLab, &WMP1Text, &WMP1UnitsLab, u"", u""},
      {&WMP2CaptionLab, &WMP2Text, &WMP2UnitsLab, u"", u""},
  };
  int row = 1;
  for (const ValueRow& v : values) {
    QLabel* caption = Label(QString::fromUtf16(v.captionText), p);
    // The caption label is always created and laid out; a null member address just leaves it
    // unnamed with its fixed text.
    if (v.caption) *v.caption = caption;
    *v.value = Field(p);
    QLabel* unit = Label(QString::fromUtf16(v.unitText), p);
    if (v.unit) *v.unit = unit;
    rows->addWidget(caption, row, 0);
    rows->addWidget(*v.value, row, 1);
    rows->addWidget(unit, row, 2);
    ++row;
  }
  RWDevicesPanel->adjustSize();
  // The panel starts hidden; adjustSize has already fixed the width that LayoutParamsSheet
  // compares.
  RWDevicesPanel->hide();
}

void TSegViewFrm::FitListColumns() {
  FitColumnsToTexts(*CurrentsList, kListTextMargin, [this](const QString& text) { return MeasureText(text); });
}

// Example: columns of 400 px, a 17 px scroll bar and a 1 px frame make wanted = 419. On a sheet
// 800 wide with a 350 px panel, 800 − 350 − 20 = 430, clamped to 419. On a sheet 600 wide, 230
// rises to the floor of 300. If wanted is 250, the floor is 250 too, so the lower bound never
// exceeds the upper one.
void TSegViewFrm::LayoutParamsSheet() {
  const int height = ParamsSheet->height();
  // The list as wide as its columns and its scroll bar. On a narrow sheet
  // it gives up width (down to its caption column) so that the panel beside
  // it shows whole.
  int columns = 0;
  for (int c = 0; c < CurrentsList->ColCount(); ++c) columns += CurrentsList->ColWidths(c);
  const int wanted = columns + CurrentsListView->verticalScrollBar()->sizeHint().width() + 2 * CurrentsListView->frameWidth();
  // The wider of the two panels, whichever of them is visible.
  const int panelWidth = std::max(Panel1->width(), RWDevicesPanel->width());
  const int listWidth =
      std::clamp(ParamsSheet->width() - panelWidth - 2 * kGap, std::min(kMinListWidth, wanted), wanted);
  CurrentsListView->setGeometry(0, 0, listWidth, height);
  const int left = CurrentsListView->x() + CurrentsListView->width() + kGap;
  PlaceParamsPanels();
  // The print button and its check boxes at the bottom, beside the list.
  int y = height - CurrPrintBtn->sizeHint().height() - kGap;
  CurrPrintBtn->move(left, y);
  for (QCheckBox* box : {PrintPassportCheckBox, PrintMeterCurrentsCheckBox, PrintMeterInfoCheckBox}) {
    y -= box->height() + 2;
    box->move(left, y);
  }
}

// ---- Archives ----

namespace {

// The widgets of an archive page: the top panel with the data period, the
// workbook button and, at the right edge, the statement's day or period;
// the grid below.
struct ArchivePage {
  QWidget* Panel;
  QLabel* PeriodCaption;
  QLabel* Period;
  QPushButton* Button;
  QWidget* Right;
  QLabel* RightCaption;
  QLabel* RightText;
  TStringGridModel* Grid;
  TStringGridView* View;
};

// The grid model is owned by `owner`, not by the sheet. The panel has no layout of its own, so its
// children are placed by PlaceArchivePanels, apart from the right part, which lays out its two
// labels itself.
ArchivePage BuildArchivePage(QWidget* sheet, QObject* owner, const QString& rightCaption, const QString& buttonHint) {
  ArchivePage page;
  page.Panel = TopPanel(sheet);
  page.PeriodCaption = Label(QStringLiteral("Период данных"), page.Panel);
  page.Period = Label(QString(), page.Panel);
  page.Button = new QPushButton(QStringLiteral("В MS Excel"), page.Panel);
  page.Button->setToolTip(buttonHint);
  page.Right = new QWidget(page.Panel);
  auto* right = new QHBoxLayout(page.Right);
  right->addWidget(page.RightCaption = Label(rightCaption, page.Right));
  right->addWidget(page.RightText = Label(QString(), page.Right));
  right->addStretch(1);

  page.Grid = new TStringGridModel(5, 1, owner);
  page.View = new TStringGridView(sheet);
  page.View->SetGrid(page.Grid);

  // The top panel keeps its fixed height; the grid view's stretch of 1 gives it all the rest.
  auto* layout = new QVBoxLayout(sheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(page.Panel);
  layout->addWidget(page.View, 1);
  return page;
}

}  // namespace

void TSegViewFrm::BuildHourSheet() {
  const ArchivePage page = BuildArchivePage(HourSheet, this, QStringLiteral("Дата ведомости"),
                                            QStringLiteral("Экспортировать часовую статистику в файл Microsoft Excel"));
  Panel2 = page.Panel;
  Label39 = page.PeriodCaption;
  HourPeriodText = page.Period;
  HoursToExelBtn = page.Button;
  Panel6 = page.Right;
  Label36 = page.RightCaption;
  HourDateText = page.RightText;
  HourGrid = page.Grid;
  HourGridView = page.View;
  // One row at a time on the hourly page; the daily page below allows a contiguous range.
  HourGridView->setSelectionMode(QAbstractItemView::SingleSelection);
  // Resizes of this panel run PlaceArchivePanels, which places both archive panels.
  Panel2->installEventFilter(this);
}

void TSegViewFrm::BuildSutkiSheet() {
  const ArchivePage page = BuildArchivePage(SutkiSheet, this, QStringLiteral("Период ведомости"),
                                            QStringLiteral("Экспортировать суточную статистику в файл Microsoft Excel"));
  Panel4 = page.Panel;
  Label40 = page.PeriodCaption;
  SutkiPeriodText = page.Period;
  DailyToEXLBtn = page.Button;
  Panel7 = page.Right;
  Label37 = page.RightCaption;
  SutkiFromToText = page.RightText;
  SutkiGrid = page.Grid;
  SutkiGridView = page.View;
  SutkiGridView->setSelectionMode(QAbstractItemView::ContiguousSelection);
  Panel4->installEventFilter(this);
}

// Example: for a panel 41 high, middle = 20, so a caption 16 high goes to y = 12, 8 px from the
// left. The period label follows 8 px after the caption, and the button kGap after the period
// label.
void TSegViewFrm::PlaceArchivePanels() {
  struct Top {
    QWidget* panel;
    QLabel* caption;
    QLabel* period;
    QPushButton* button;
    QWidget* right;
  };
  for (const Top& t : {Top{Panel2, Label39, HourPeriodText, HoursToExelBtn, Panel6},
                       Top{Panel4, Label40, SutkiPeriodText, DailyToEXLBtn, Panel7}}) {
    const int middle = t.panel->height() / 2;
    t.caption->adjustSize();
    t.caption->move(8, middle - t.caption->height() / 2);
    t.period->move(t.caption->x() + t.caption->width() + 8, t.caption->y());
    t.button->adjustSize();
    t.button->move(t.period->x() + t.period->width() + kGap, middle - t.button->height() / 2);
    const int width = 300;
    // The right part always takes the last 300 px of the panel's full height; on a panel narrower
    // than that it starts left of x = 0.
    t.right->setGeometry(t.panel->width() - width, 0, width, t.panel->height());
  }
}

// ---- Event log and messages ----

void TSegViewFrm::BuildErrorsSheet() {
  Panel5 = new QWidget(ErrorsSheet);
  Panel5->setFixedHeight(kTopPanelHeight);
  Button2 = new QPushButton(QStringLiteral("Создать ведомость ошибок"), Panel5);
  Button2->adjustSize();
  // Centred in the fixed-height panel: a button 23 high gets y = (41 − 23) / 2 = 9.
  Button2->move(8, (kTopPanelHeight - Button2->height()) / 2);

  // Six columns, with only the caption row to start with.
  ErrorsGrid = new TStringGridModel(6, 1, this);
  ErrorsGridView = new TStringGridView(ErrorsSheet);
  ErrorsGridView->SetGrid(ErrorsGrid, GridLook{true, true, false, {}});
  ErrorsGridView->setSelectionMode(QAbstractItemView::ContiguousSelection);
  DelErrorMenu = new QMenu(this);
  DelErrorItem = DelErrorMenu->addAction(QStringLiteral("Удалить текущую строку ошибки"));
  // Disabled until FillErrorsGrid finds records.
  DelErrorItem->setEnabled(false);
  ErrorsGridView->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(ErrorsGridView, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { DelErrorMenu->popup(ErrorsGridView->viewport()->mapToGlobal(at)); });

  auto* layout = new QVBoxLayout(ErrorsSheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Panel5);
  layout->addWidget(ErrorsGridView, 1);
}

void TSegViewFrm::BuildMessagesSheet() {
  // Four columns and the caption row.
  MessagesGrid = new TStringGridModel(4, 1, this);
  MessagesGridView = new TStringGridView(MessagesSheet);
  MessagesGridView->SetGrid(MessagesGrid, GridLook{true, false, true, {}});
  MessagesGridView->setSelectionMode(QAbstractItemView::SingleSelection);
  auto* layout = new QVBoxLayout(MessagesSheet);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(MessagesGridView);
}

void TSegViewFrm::ShowMessagesTab(bool visible) {
  // indexOf gives −1 for a page that was never added as a tab.
  PageControl->setTabVisible(PageControl->indexOf(MessagesSheet), visible);
}
