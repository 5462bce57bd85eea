// Navigation: the hourly and daily grids kept in step with the statement
// windows, the pages those windows ask for, the panels' places and deleting
// an error-start row.

#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "reports/StatementWindows.h"
#include "viewer/GridNavigation.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QAction>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QWheelEvent>

using platform::TDateTime;

namespace {

// Moves the button 10 pixels past the anchor's right edge and keeps its height on screen. For
// example, an anchor at x 100 with width 200 puts the button at x 310.
void PlaceRightOf(QPushButton* button, const QWidget* anchor) {
  button->move(anchor->x() + anchor->width() + 10, button->y());
}

// These keys step back one day in the hourly grid: PageUp, Left and Up.
bool IsPreviousKey(int key) { return key == Qt::Key_PageUp || key == Qt::Key_Left || key == Qt::Key_Up; }

}  // namespace

// ---- The statement windows' side ----

bool TSegViewFrm::ShowDailySheet() {
  // Brings the daily tab forward and focuses its grid. It always reports success to the statement
  // windows.
  PageControl->setCurrentWidget(SutkiSheet);
  SutkiGridView->setFocus();
  return true;
}

bool TSegViewFrm::ShowHourSheet() {
  PageControl->setCurrentWidget(HourSheet);
  HourGridView->setFocus();
  return true;
}

// Only switches the tab. Unlike ShowDailySheet, it leaves the keyboard focus where it is.
void TSegViewFrm::ActivateDailySheet() { PageControl->setCurrentWidget(SutkiSheet); }

void TSegViewFrm::ActivateHourSheet() { PageControl->setCurrentWidget(HourSheet); }

// Keeps date between the loaded meter's first and last hourly dates. With no meter, the date is
// left as it is.
void TSegViewFrm::ClampHourDate(TDateTime& date) const {
  const QX61base* meter = CurrentMeter.get();
  if (meter) date = ClampDate(date, meter->FirstHourDate(), meter->LastHourDate(), true);
}

// The statement window passes date by reference, so it sees the clamped value. That one day is
// then selected, scrolled to the top and written into the period text.
void TSegViewFrm::HoursFromUpdateDate(TDateTime& date) {
  ShowHourSheet();
  ClampHourDate(date);
  SelectHourRange(date, date);
  HourGrid->SetTopRow(HourGrid->Selection().Top);
  SetHourDateText(date);
}

// Clamps the daily start in place. The period is shown with the window's end date, or with the
// form's own sutkiTo_ when no daily window exists.
void TSegViewFrm::SutkiFromUpdateDate(TDateTime& date) {
  ShowDailySheet();
  if (const QX61base* meter = CurrentMeter.get())
    date = ClampDate(date, meter->FirstDailyDate(), meter->LastDailyDate(), true);
  SetDailyPeriodText(DailyReportWindow ? DailyReportWindow->PeriodEnd() : sutkiTo_, date);
}

// Clamps the daily end the same way. SetDailyPeriodText takes the end first and the start second,
// as both calls here show.
void TSegViewFrm::SutkiToUpdateDate(TDateTime& date) {
  ShowDailySheet();
  if (const QX61base* meter = CurrentMeter.get())
    date = ClampDate(date, meter->FirstDailyDate(), meter->LastDailyDate(), false);
  SetDailyPeriodText(date, DailyReportWindow ? DailyReportWindow->PeriodStart() : sutkiFrom_);
}

// Gives the hourly day in effect: the hour window's report date if that window exists, otherwise
// the stored hourDay_.
TDateTime TSegViewFrm::ReportDay() const { return HourReportWindow ? HourReportWindow->ReportDate() : hourDay_; }

// ---- Selections of the grids ----

bool TSegViewFrm::SelectHourDayOfSelection() {
  // Reads the date of the selection's top row and selects that day's range. It returns false when
  // the row carries no date.
  TDateTime day = 0;
  if (!GridRowDate(*HourGrid, HourGrid->Selection().Top, day)) return false;
  SelectHourRange(day, day);
  SetHourDateText(day);
  return true;
}

bool TSegViewFrm::SelectDailyRangeOfSelection() {
  const TGridRect s = SutkiGrid->Selection();
  TDateTime first = 0, last = 0;
  // The bottom row's date becomes the period end and the top row's date the start, the same
  // end-then-start order used above. If either row has no date, nothing changes.
  if (!GridRowDate(*SutkiGrid, s.Top, first) || !GridRowDate(*SutkiGrid, s.Bottom, last)) return false;
  SelectSutkiRange(last, first);
  SetDailyPeriodText(last, first);
  return true;
}

// ---- Hourly grid ----

void TSegViewFrm::HourGridMouseUp(Qt::MouseButton button) {
  // Only a left-button release snaps the selection to a day.
  if (button == Qt::LeftButton) SelectHourDayOfSelection();
}

void TSegViewFrm::HourGridKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  // A back key with no Shift or Ctrl steps one day up from the report day instead of following the
  // cursor. Any other key snaps to the day under the new selection and scrolls it to the top.
  if (IsPreviousKey(key) && !(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) {
    const HourDayChoice choice = StepHourDay(*HourGrid, ReportDay(), DayStep::Up);
    // The grid scrolls to the top only when the choice says the step started from the report day.
    TakeHourDayChoice(choice, choice.FromReportDay);
    return;
  }
  if (SelectHourDayOfSelection()) HourGrid->SetTopRow(HourGrid->Selection().Top);
}

// A wheel step always scrolls the chosen day to the top. It also claims the event, so the view
// does not scroll by itself as well.
bool TSegViewFrm::HourGridMouseWheelDown() {
  TakeHourDayChoice(StepHourDay(*HourGrid, ReportDay(), DayStep::Down), true);
  return true;
}

bool TSegViewFrm::HourGridMouseWheelUp() {
  TakeHourDayChoice(StepHourDay(*HourGrid, ReportDay(), DayStep::Up), true);
  return true;
}

// An invalid choice changes nothing: not the selection, not the scroll, not the text.
void TSegViewFrm::TakeHourDayChoice(const HourDayChoice& choice, bool toTop) {
  if (!choice.Valid) return;
  SelectHourRange(choice.Day, choice.Day);
  if (toTop) HourGrid->SetTopRow(HourGrid->Selection().Top);
  SetHourDateText(choice.Day);
}

// ---- Daily grid ----

void TSegViewFrm::SutkiGridMouseUp(Qt::MouseButton button) {
  if (button == Qt::LeftButton) SelectDailyRangeOfSelection();
}

// After snapping to the date range, the selection is stretched over every column, 0 to ColCount-1,
// so whole rows stay marked. For example, with 8 columns this gives Left 0 and Right 7.
void TSegViewFrm::SutkiGridKeyUp() {
  if (!SelectDailyRangeOfSelection()) return;
  TGridRect s = SutkiGrid->Selection();
  s.Left = 0;
  s.Right = SutkiGrid->ColCount() - 1;
  SutkiGrid->SetSelection(s);
}

bool TSegViewFrm::SutkiGridMouseWheelDown(bool shift, bool leftButton) {
  // Counts the rows that fit in the viewport using the header's default row height. Taking the max
  // with 1 prevents a division by zero. For example, a 300-pixel viewport with 20-pixel rows gives
  // 15.
  const int rowHeight = std::max(1, SutkiGridView->verticalHeader()->defaultSectionSize());
  const int visibleRows = SutkiGridView->viewport()->height() / rowHeight;
  // When nothing is widened, false lets the wheel event go on to the view unhandled.
  if (!WidenDailySelectionDown(*SutkiGrid, visibleRows, shift, leftButton)) return false;
  SelectDailyRangeOfSelection();
  return true;
}

// The upward wheel is never taken, so the view scrolls the daily grid itself.
bool TSegViewFrm::SutkiGridMouseWheelUp() { return false; }

// ---- Panels and pages ----

void TSegViewFrm::Panel2Click() { HourGridView->setFocus(); }

void TSegViewFrm::Panel4Click() { SutkiGridView->setFocus(); }

void TSegViewFrm::PlaceParamsPanels() {
  // Beside the list and level with its top: centred on a tall sheet the
  // panel would float mid-page, away from the list it goes with.
  const int listRight = CurrentsListView->x() + CurrentsListView->width();
  // Both panels get the same spot: 10 pixels right of the list's right edge, level with the list's
  // top.
  for (QFrame* panel : {Panel1, RWDevicesPanel}) panel->move(listRight + 10, CurrentsListView->y());
}

// Runs after every resize. It places the params panels again and puts each output button beside
// the text or list it goes with.
void TSegViewFrm::FormResize() {
  PlaceParamsPanels();
  PlaceRightOf(HoursToExelBtn, HourPeriodText);
  PlaceRightOf(CurrPrintBtn, CurrentsListView);
  PlaceRightOf(DailyToEXLBtn, SutkiPeriodText);
}

void TSegViewFrm::PageControlChange() {
  // The panels are placed again whenever the params sheet comes to the front.
  if (PageControl->currentWidget() == ParamsSheet) PlaceParamsPanels();
}

void TSegViewFrm::resizeEvent(QResizeEvent* event) {
  // The base handler runs first, so the new size is in place before FormResize reads any geometry.
  QWidget::resizeEvent(event);
  FormResize();
}

// ---- Errors page ----

void TSegViewFrm::DelErrorItemClick() {
  // A value of -1 means no event. The delete below is skipped while the index stays negative.
  int eventIndex = -1;
  switch (ClassifyErrorRow(*ErrorsGrid, ErrorsGrid->Selection().Top, eventIndex)) {
    case ErrorRowKind::None: return;
    case ErrorRowKind::NotStart:
      platform::MessageBox(QStringLiteral("Допускается удалять только строку, указывающую на начало ошибки"),
                           platform::ApplicationTitle(),
                           platform::MB_OK | platform::MB_ICONINFORMATION | platform::MB_SYSTEMMODAL);
      return;
    case ErrorRowKind::Start: break;
  }
  // With unsaved data, Cancel stops here and Yes offers a save first. Either Yes or No then goes
  // on to the confirmation.
  if (DataSaved == 0) {
    const int answer =
        platform::MessageBox(QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?"),
                             QStringLiteral("Запрос"),
                             platform::MB_YESNOCANCEL | platform::MB_ICONQUESTION | platform::MB_SYSTEMMODAL);
    if (answer == platform::IDCANCEL) return;
    if (answer == platform::IDYES) SaveDataWithDialog();
  }
  if (platform::MessageBox(
          QStringLiteral("Текущая выделенная строка с описанием ошибки будет удалена.\nВы уверены?"),
          platform::ApplicationTitle(), platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_SYSTEMMODAL) !=
      platform::IDYES)
    return;
  // With no meter or no event index, the delete ends quietly after the questions.
  QX61base* meter = CurrentMeter.get();
  if (!meter || eventIndex < 0) return;
  // The grid is refilled from the meter and the data is marked unsaved. Because of that mark,
  // closing or opening another file asks to save first.
  meter->DeleteEvent(eventIndex);
  FillErrorsGrid();
  DataSaved = 0;
}

// ---- Events ----

void TSegViewFrm::WatchNavigation() {
  // Each grid view and its viewport are both watched: key releases arrive at the view, while mouse
  // and wheel events arrive at the viewport. The panels, their labels and the period texts are
  // watched for presses.
  for (QObject* watched : std::initializer_list<QObject*>{
           HourGridView, HourGridView->viewport(), SutkiGridView, SutkiGridView->viewport(), Panel2, Label36,
           Label39, HourPeriodText, Panel4, Label37, Label40, SutkiPeriodText})
    watched->installEventFilter(this);
  connect(PageControl, &QTabWidget::currentChanged, this, [this] { PageControlChange(); });
  connect(DelErrorItem, &QAction::triggered, this, [this] { DelErrorItemClick(); });
}

// Handles the events of the watched widgets. It returns true only for a wheel event it handled, so
// every other event still reaches its widget.
bool TSegViewFrm::NavigationEvent(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::KeyRelease) {
    auto* key = static_cast<QKeyEvent*>(event);
    // The class library's KeyUp comes once per press, not per repeat.
    if (key->isAutoRepeat()) return false;
    if (watched == HourGridView) HourGridKeyUp(key->key(), key->modifiers());
    if (watched == SutkiGridView) SutkiGridKeyUp();
    return false;
  }
  if (type == QEvent::MouseButtonRelease) {
    const Qt::MouseButton button = static_cast<QMouseEvent*>(event)->button();
    if (watched == HourGridView->viewport()) HourGridMouseUp(button);
    if (watched == SutkiGridView->viewport()) SutkiGridMouseUp(button);
    return false;
  }
  if (type == QEvent::MouseButtonPress) {
    // A label passes its press on to the panel under it: focusing twice is harmless.
    if (watched == Panel2 || watched == Label36 || watched == Label39 || watched == HourPeriodText) Panel2Click();
    if (watched == Panel4 || watched == Label37 || watched == Label40 || watched == SutkiPeriodText) Panel4Click();
    return false;
  }
  if (type == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const int delta = wheel->angleDelta().y();
    // A purely horizontal wheel turn has a zero vertical delta and is left alone.
    if (delta == 0) return false;
    bool handled = false;
    // A negative delta, a turn toward the user, is read as Down. For example, one notch usually
    // gives -120.
    if (watched == HourGridView->viewport())
      handled = delta < 0 ? HourGridMouseWheelDown() : HourGridMouseWheelUp();
    else if (watched == SutkiGridView->viewport())
      handled = delta < 0 ? SutkiGridMouseWheelDown(wheel->modifiers() & Qt::ShiftModifier,
                                                    wheel->buttons() & Qt::LeftButton)
                          : SutkiGridMouseWheelUp();
    // A handled wheel event is accepted and filtered out, so the view does not scroll as well.
    if (handled) wheel->accept();
    return handled;
  }
  return false;
}
