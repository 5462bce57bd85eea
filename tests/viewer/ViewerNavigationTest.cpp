// The viewer's navigation on the offscreen platform: keys and wheel sent to
// the real grids, the statement windows' date operations against recording
// windows, the panels' places and deleting an error row.

#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/Format.h"
#include "reports/StatementPeers.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/viewer/CaseNames.h"
#include "tests/viewer/RecordingStatementWindows.h"
#include "tests/viewer/ViewerMeters.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <ostream>

namespace {

using platform::TDateTime;
using testsupport::Dialogs;
using testsupport::FileDialogs;
using viewertest::Make;
using viewertest::MeterSpec;
using viewertest::RecordingDailyWindow;
using viewertest::RecordingHourWindow;

// The same two meter specs as in the viewer form tests.
const MeterSpec kNormal{Make<QX61Normal>, 2};
const MeterSpec kLiquid{Make<RW58Normal>, 5, 0, false, 0, 0, 0, 0x10, " 5     00"};

// The sample's hourly records end each hour from day 44000 01:00 on: grid
// rows 1-23 carry its first day, 24-47 the second, 48-71 the third and row
// 72 the fourth. Its daily records are one a day from day 44000 on.
constexpr TDateTime kFirstDay = 44000;
// Rows 1 to 72 of the hour grid, spread over four days as set out in kHourRows.
constexpr int kHours = 72;
constexpr int kDays = 40;

// The day n days after the archive's first day; a negative n gives a day before it.
TDateTime DayN(int n) { return kFirstDay + n; }

// The first and last grid rows that hold one day's hourly records.
struct DayRows {
  int first, last;
};
// Indexed by day number, 0 to 3; the fourth day holds only row 72.
constexpr DayRows kHourRows[] = {{1, 23}, {24, 47}, {48, 71}, {72, 72}};

// Every test runs with recording windows installed as the global statement windows. TearDown
// removes them and deletes the viewer before clearing the meter.
class ViewerNavigation : public ::testing::Test {
protected:
  void SetUp() override {
    parent_.resize(1100, 700);
    view_ = new TSegViewFrm(&parent_);
    HourReportWindow = &hourly_;
    DailyReportWindow = &daily_;
  }
  void TearDown() override {
    HourReportWindow = nullptr;
    DailyReportWindow = nullptr;
    // The viewer goes before the parent does. A test that has deleted it already leaves a null
    // pointer, and deleting that does nothing.
    delete view_;
    ASSERT_TRUE(CurrentMeter.Clear());
  }

  // The optional edit changes the records before the meter becomes current, so the grids show the
  // edited data. Showing the windows and processing events gives the grids their real geometry.
  void Show(const MeterSpec& spec, std::uint32_t hours, std::uint32_t days, std::uint32_t events = 0,
            const std::function<void(QX61Normal&)>& edit = {}) {
    std::unique_ptr<QX61Normal> meter = viewertest::BuildMeter(spec, hours, days, events);
    if (edit) edit(*meter);
    std::unique_ptr<QX61base> next = std::move(meter);
    ASSERT_TRUE(CurrentMeter.Replace(next));
    view_->ShowMeterData();
    parent_.show();
    view_->show();
    QApplication::processEvents();
  }

  TGridRect HourSelection() const { return view_->HourGrid->Selection(); }

  QWidget parent_;
  TSegViewFrm* view_ = nullptr;
  RecordingHourWindow hourly_;
  RecordingDailyWindow daily_;
};

// The viewer is the global statement viewer and processing-messages view from its construction
// until its deletion.
TEST_F(ViewerNavigation, TheViewerIsTheStatementWindowsPeerWhileItLives) {
  EXPECT_EQ(CurrentStatementViewer(), view_);
  EXPECT_EQ(CurrentProcessingMessagesView(), view_);
  // Nulled so that TearDown does not delete it a second time.
  delete view_;
  view_ = nullptr;
  EXPECT_EQ(CurrentStatementViewer(), nullptr);
  EXPECT_EQ(CurrentProcessingMessagesView(), nullptr);
}

// ---------------------------------------------------------------- the windows' side

TEST_F(ViewerNavigation, TheHourlyWindowsDaySelectsAllItsRowsClampedToTheArchive) {
  // A day inside the archive is kept. DayN(-30) is raised to the first day and DayN(20) is lowered
  // to the fourth, the last that holds hourly records. A time of day inside the archive stays in
  // the date handed back and in the window's copy, while the caption shows only the day.
  Show(kNormal, kHours, kDays);
  struct Case {
    TDateTime asked;
    int dayIndex;  // the day taken
  };
  for (const Case& c : {Case{DayN(1), 1}, Case{DayN(-30), 0}, Case{DayN(20), 3}, Case{DayN(2) + 0.75, 2}}) {
    // The daily page is made current first, so each call must be seen switching back to the hour
    // page.
    view_->ActivateDailySheet();
    TDateTime date = c.asked;
    CurrentStatementViewer()->HoursFromUpdateDate(date);
    const DayRows rows = kHourRows[c.dayIndex];
    EXPECT_EQ(date, DayN(c.dayIndex) + (c.dayIndex == 2 ? 0.75 : 0.0));
    EXPECT_EQ(HourSelection(), (TGridRect{1, rows.first, 8, rows.last}));
    EXPECT_EQ(view_->HourGrid->TopRow(), rows.first);
    EXPECT_EQ(view_->HourDateText->text(), platform::DateToStr(DayN(c.dayIndex)));
    EXPECT_EQ(hourly_.Dates.back(), date);
    EXPECT_EQ(view_->PageControl->currentWidget(), view_->HourSheet);
  }
}

// Each case runs on the period left by the one before, and the pair is handed on unsorted.
// Starting at day 3 while the end is still day 0 gives (day 3, day 0). Clamping makes day 90 into
// day 39, the last day, and day -5 into day 0.
TEST_F(ViewerNavigation, TheDailyWindowsStartAndEndAreClampedAndHandedBackWithTheOtherEnd) {
  Show(kNormal, 0, kDays);
  struct Case {
    const char* what;
    bool start;
    TDateTime asked;
    TDateTime taken;
    std::pair<TDateTime, TDateTime> period;  // after the one before
  };
  const TDateTime last = DayN(kDays - 1);
  const Case cases[] = {
      {"start inside", true, DayN(3), DayN(3), {DayN(3), DayN(0)}},
      {"end inside", false, DayN(9), DayN(9), {DayN(3), DayN(9)}},
      {"start after the last day", true, DayN(90), last, {last, DayN(9)}},
      {"end before the first day", false, DayN(-5), DayN(0), {last, DayN(0)}},
      {"end after the last day", false, DayN(70), last, {last, last}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The hour page is made current first, so each call must be seen switching to the daily page.
    view_->ActivateHourSheet();
    TDateTime date = c.asked;
    if (c.start)
      CurrentStatementViewer()->SutkiFromUpdateDate(date);
    else
      CurrentStatementViewer()->SutkiToUpdateDate(date);
    EXPECT_EQ(date, c.taken);
    EXPECT_EQ(daily_.Periods.back(), c.period);
    EXPECT_EQ(view_->SutkiFromToText->text(),
              platform::DateToStr(c.period.first) + " - " + platform::DateToStr(c.period.second));
    EXPECT_EQ(view_->PageControl->currentWidget(), view_->SutkiSheet);
  }
  // The window selects its period itself, end first.
  CurrentStatementViewer()->SelectSutkiRange(DayN(6), DayN(4));
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 5, 8, 7}));
}

// Activating a page only changes the current tab. Showing a page, or clicking its label, also
// moves the focus to that page's grid.
TEST_F(ViewerNavigation, ShowingAPageFocusesItsGridActivatingDoesNot) {
  Show(kNormal, kHours, kDays);
  parent_.activateWindow();
  // Focus goes only to widgets of the active window, so the test waits for the parent to become
  // active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&parent_));
  view_->PageControl->setCurrentWidget(view_->ParamsSheet);
  view_->PageControl->setFocus();
  QApplication::processEvents();
  view_->ActivateHourSheet();
  EXPECT_EQ(view_->PageControl->currentWidget(), view_->HourSheet);
  EXPECT_FALSE(view_->HourGridView->hasFocus());
  EXPECT_TRUE(CurrentStatementViewer()->ShowDailySheet());
  EXPECT_EQ(view_->PageControl->currentWidget(), view_->SutkiSheet);
  EXPECT_TRUE(view_->SutkiGridView->hasFocus());
  EXPECT_TRUE(view_->ShowHourSheet());
  EXPECT_TRUE(view_->HourGridView->hasFocus());
  QTest::mouseClick(view_->Label40, Qt::LeftButton);
  EXPECT_TRUE(view_->SutkiGridView->hasFocus());
  QTest::mouseClick(view_->Label39, Qt::LeftButton);
  EXPECT_TRUE(view_->HourGridView->hasFocus());
}

// ---------------------------------------------------------------- keys and wheel

enum class Input { Key, WheelUp, WheelDown };

// The input sent to the hour grid, with the day selected before it and the day expected
// afterwards.
struct HourInputCase {
  const char* what;
  int startDay;  // the day selected before
  Input input;
  int key;
  Qt::KeyboardModifiers modifiers;
  int day;       // the day selected after, scrolled to
};

void PrintTo(const HourInputCase& c, std::ostream* os) { *os << c.what; }

// The navigation fixture with one input case per instance.
class HourGridInput : public ViewerNavigation, public ::testing::WithParamInterface<HourInputCase> {};

// Sends a vertical wheel event to the middle of the viewport. A delta of 120 is one notch up and
// -120 one notch down. The caller can read back whether the event was accepted.
void Wheel(QWidget* viewport, int delta, Qt::KeyboardModifiers modifiers = {}, Qt::MouseButtons buttons = {},
           bool* accepted = nullptr) {
  const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
  // No pixel delta; the angle delta carries the turn, which is not inverted.
  QWheelEvent event(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), buttons, modifiers,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(viewport, &event);
  if (accepted) *accepted = event.isAccepted();
}

// The start day is selected through the hourly window's call, and the grid is put back at its top.
// The number of dates already handed is noted so the input's own hand-on can be told apart.
TEST_P(HourGridInput, SelectsADayAndTellsCaptionAndWindow) {
  const HourInputCase& c = GetParam();
  Show(kNormal, kHours, kDays);
  TDateTime start = DayN(c.startDay);
  view_->HoursFromUpdateDate(start);
  view_->HourGrid->SetTopRow(1);
  const std::size_t handed = hourly_.Dates.size();

  switch (c.input) {
    case Input::Key: QTest::keyClick(view_->HourGridView, Qt::Key(c.key), c.modifiers); break;
    case Input::WheelUp: Wheel(view_->HourGridView->viewport(), 120); break;
    case Input::WheelDown: Wheel(view_->HourGridView->viewport(), -120); break;
  }
  const DayRows rows = kHourRows[c.day];
  EXPECT_EQ(HourSelection(), (TGridRect{1, rows.first, 8, rows.last}));
  EXPECT_EQ(view_->HourDateText->text(), platform::DateToStr(DayN(c.day)));
  ASSERT_GT(hourly_.Dates.size(), handed);
  EXPECT_EQ(hourly_.Dates.back(), DayN(c.day));
  EXPECT_EQ(view_->HourGrid->TopRow(), rows.first);
  // The wheel handled does not scroll the view on its own.
  const QScrollBar* bar = view_->HourGridView->verticalScrollBar();
  // The view has no row for the fixed header, so the day's first grid row sits at scroll value
  // rows.first - 1. The bar's maximum caps that value; for day 1 it is 23 when the range allows
  // it.
  EXPECT_EQ(bar->value(), std::min(rows.first - 1, bar->maximum()));
}

// Up or Left moves to the day before, and Down at a day's end moves to the next. Shift or Ctrl
// with Up stays in the day. The wheel steps a day at a time, and at either end of the archive the
// day stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, HourGridInput,
    ::testing::Values(
        HourInputCase{"Up on the second day steps to the first", 1, Input::Key, Qt::Key_Up, {}, 0},
        HourInputCase{"Left steps to the day before", 2, Input::Key, Qt::Key_Left, {}, 1},
        HourInputCase{"Up on the first day keeps it", 0, Input::Key, Qt::Key_Up, {}, 0},
        HourInputCase{"Shift Up stays in the day", 1, Input::Key, Qt::Key_Up, Qt::ShiftModifier, 1},
        HourInputCase{"Down leaves the day at its end", 0, Input::Key, Qt::Key_Down, {}, 1},
        HourInputCase{"Ctrl Up stays in the day", 2, Input::Key, Qt::Key_Up, Qt::ControlModifier, 2},
        HourInputCase{"wheel down to the next day", 0, Input::WheelDown, 0, {}, 1},
        HourInputCase{"wheel down on the last day keeps it", 3, Input::WheelDown, 0, {}, 3},
        HourInputCase{"wheel up to the day before", 2, Input::WheelUp, 0, {}, 1},
        HourInputCase{"wheel up on the first day keeps it", 0, Input::WheelUp, 0, {}, 0}),
    viewertest::CaseName());

// Up from grid row 10 reaches row 9, which belongs to day 0. The whole of day 0 is selected and
// handed on even though the window still held day 2. The top row stays at 5.
TEST_F(ViewerNavigation, UpOffTheWindowsDaySetsItsDayWithoutScrolling) {
  Show(kNormal, kHours, kDays);
  TDateTime start = DayN(2);
  view_->HoursFromUpdateDate(start);
  // The user clicks a row of the first day while the window still holds the
  // third: Up takes the day of the row it reaches.
  view_->HourGrid->SetSelection({1, 10, 8, 10});
  view_->HourGrid->SetTopRow(5);
  QTest::keyClick(view_->HourGridView, Qt::Key_Up);
  EXPECT_EQ(HourSelection(), (TGridRect{1, 1, 8, 23}));
  EXPECT_EQ(view_->HourGrid->TopRow(), 5);
  EXPECT_EQ(hourly_.Dates.back(), DayN(0));
  EXPECT_EQ(view_->HourDateText->text(), platform::DateToStr(DayN(0)));
}

// With no hourly window, the viewer's own day is the day that Up steps back from.
TEST_F(ViewerNavigation, WithoutAStatementWindowTheViewersOwnDayStandsIn) {
  HourReportWindow = nullptr;
  Show(kNormal, kHours, kDays);
  TDateTime start = DayN(1);
  view_->HoursFromUpdateDate(start);
  QTest::keyClick(view_->HourGridView, Qt::Key_Up);
  EXPECT_EQ(HourSelection(), (TGridRect{1, 1, 8, 23}));
  EXPECT_EQ(view_->HourDateText->text(), platform::DateToStr(DayN(0)));
}

// A key release marked as auto-repeat is not taken as the end of a key press. Nothing is handed
// on, and day 1, rows 24 to 47, stays selected.
TEST_F(ViewerNavigation, AnAutoRepeatedReleaseIsNotAKeyUp) {
  Show(kNormal, kHours, kDays);
  TDateTime start = DayN(1);
  view_->HoursFromUpdateDate(start);
  const std::size_t handed = hourly_.Dates.size();
  QKeyEvent repeat(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(view_->HourGridView, &repeat);
  EXPECT_EQ(hourly_.Dates.size(), handed);
  EXPECT_EQ(HourSelection(), (TGridRect{1, 24, 8, 47}));
}

// Row 23 is where Up or the wheel from day 1 would go. With its date unreadable, both events are
// still accepted, but no date is handed on.
TEST_F(ViewerNavigation, ARowWithABrokenDateStopsTheHandlers) {
  Show(kNormal, kHours, kDays);
  TDateTime start = DayN(1);
  view_->HoursFromUpdateDate(start);
  view_->HourGrid->SetCells(1, 23, QStringLiteral("??.06.2020"));
  const std::size_t handed = hourly_.Dates.size();
  bool accepted = false;
  Wheel(view_->HourGridView->viewport(), 120, {}, {}, &accepted);
  EXPECT_TRUE(accepted);
  QTest::keyClick(view_->HourGridView, Qt::Key_Up);
  EXPECT_EQ(hourly_.Dates.size(), handed);
  // The daily grid's range of a broken row: nothing handed on.
  view_->SutkiGrid->SetCells(1, 3, QStringLiteral("broken"));
  // The selection takes in the broken row 3, so no period can be read from it.
  view_->SutkiGrid->SetSelection({1, 2, 8, 3});
  daily_.Periods.clear();
  EXPECT_FALSE(view_->SelectDailyRangeOfSelection());
  EXPECT_TRUE(daily_.Periods.empty());
}

// With no hourly records, the wheel is still accepted both ways. Dates handed during Show are
// cleared first, so only the wheel's effect is checked.
TEST_F(ViewerNavigation, TheWheelOnAnEmptyHourlyGridIsHandledAndDoesNothing) {
  Show(kNormal, 0, kDays);
  hourly_.Dates.clear();
  for (int delta : {120, -120}) {
    bool accepted = false;
    Wheel(view_->HourGridView->viewport(), delta, {}, {}, &accepted);
    EXPECT_TRUE(accepted);
  }
  EXPECT_TRUE(hourly_.Dates.empty());
}

// Day 2 is grid row 3. With Shift or the left button held, the wheel down adds a row each time, up
// to row 5. The window then receives days 2 to 4.
TEST_F(ViewerNavigation, TheDailyWheelWidensWithShiftOrButtonAndElseScrolls) {
  Show(kNormal, 0, kDays);
  TDateTime from = DayN(2), to = DayN(2);
  view_->SutkiFromUpdateDate(from);
  view_->SutkiToUpdateDate(to);
  view_->SelectSutkiRange(to, from);
  ASSERT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 3, 8, 3}));

  Wheel(view_->SutkiGridView->viewport(), -120, Qt::ShiftModifier);
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 3, 8, 4}));
  Wheel(view_->SutkiGridView->viewport(), -120, {}, Qt::LeftButton);
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 3, 8, 5}));
  EXPECT_EQ(daily_.Periods.back(), std::make_pair(DayN(2), DayN(4)));
  EXPECT_EQ(view_->SutkiFromToText->text(), platform::DateToStr(DayN(2)) + " - " + platform::DateToStr(DayN(4)));

  // Without them the grid scrolls by itself, up and down.
  const int top = view_->SutkiGrid->TopRow();
  // With neither held, the wheel scrolls the grid without touching the selection.
  Wheel(view_->SutkiGridView->viewport(), -120);
  const int scrolled = view_->SutkiGrid->TopRow();
  EXPECT_GT(scrolled, top);
  // Shift with the wheel up scrolls back as well, and the selection stays at rows 3 to 5.
  Wheel(view_->SutkiGridView->viewport(), 120, Qt::ShiftModifier);
  EXPECT_LT(view_->SutkiGrid->TopRow(), scrolled);
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 3, 8, 5}));
}

// Day 4 is grid row 5, and Shift+Down extends the selection to row 6. The selection then spans
// columns 0 to 8, and the window receives days 4 and 5.
TEST_F(ViewerNavigation, DailyKeysHandTheRowsPeriodOnOverAllColumns) {
  Show(kNormal, 0, kDays);
  TDateTime day = DayN(4);
  view_->SutkiFromUpdateDate(day);
  view_->SelectSutkiRange(day, day);
  QTest::keyClick(view_->SutkiGridView, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{0, 5, 8, 6}));
  EXPECT_EQ(daily_.Periods.back(), std::make_pair(DayN(4), DayN(5)));
}

// ---------------------------------------------------------------- panels

TEST_F(ViewerNavigation, AResizeKeepsBothPanelsBesideTheListAtItsTop) {
  for (const MeterSpec& spec : {kNormal, kLiquid}) {
    Show(spec, 3, 2);
    view_->PageControl->setCurrentWidget(view_->ParamsSheet);
    for (const QSize size : {QSize(1100, 700), QSize(1300, 900), QSize(1000, 651)}) {
      parent_.resize(size);
      QApplication::processEvents();
      const QWidget* sheet = view_->ParamsSheet;
      const QWidget* list = view_->CurrentsListView;
      for (const QFrame* panel : {view_->Panel1, view_->RWDevicesPanel}) {
        EXPECT_EQ(panel->x(), list->geometry().right() + 1 + 10);
        EXPECT_EQ(panel->y(), list->y()) << size.width() << "x" << size.height();
        // Clear of the print boxes below it, whatever the sheet's height.
        if (panel->isVisible()) {
          // Only the panel that shows must stay above the print check boxes; both must end within
          // the sheet.
          EXPECT_LT(panel->geometry().bottom(), view_->PrintMeterInfoCheckBox->y()) << size.width() << "x" << size.height();
        }
        EXPECT_LE(panel->geometry().bottom(), sheet->height());
      }
      EXPECT_EQ(view_->CurrPrintBtn->x(), list->geometry().right() + 1 + 10);
      EXPECT_EQ(view_->HoursToExelBtn->x(), view_->HourPeriodText->geometry().right() + 1 + 10);
      EXPECT_EQ(view_->DailyToEXLBtn->x(), view_->SutkiPeriodText->geometry().right() + 1 + 10);
    }
  }
}

// ---------------------------------------------------------------- deleting an error row

// Events 0 and 2 start an error, 1 and 3 end one.
void StartsAndEnds(QX61Normal& meter) {
  for (int i : {0, 2}) meter.EventLog[i].Code &= 0x7F;
}

// The exact texts that the scripted dialogs expect to be shown.
const QString kNotStart = QStringLiteral("Допускается удалять только строку, указывающую на начало ошибки");
const QString kSaveQuestion = QStringLiteral("Параметры работы счетчика не сохранены.\nСохранить их в файле?");
const QString kSure = QStringLiteral("Текущая выделенная строка с описанием ошибки будет удалена.\nВы уверены?");

// Grid row 2 shows event 1, an end row. Deleting it is refused with a message, and the meter keeps
// its 4 events and the grid its 5 rows.
TEST_F(ViewerNavigation, AnEndRowIsRefusedWithItsMessage) {
  Show(kNormal, 0, 0, 4, StartsAndEnds);
  view_->ErrorsGrid->SetSelection({0, 2, 5, 2});
  Dialogs().Expect(platform::ApplicationTitle(), kNotStart);
  view_->DelErrorItem->trigger();
  EXPECT_EQ(CurrentMeter->EventCount.Value(), 4u);
  EXPECT_EQ(view_->ErrorsGrid->RowCount(), 5);
}

// The DataSaved value set before the delete, the answers to the save question and the
// confirmation, and whether the row is gone afterwards.
struct DeleteCase {
  const char* what;
  int dataSaved;
  int saveAnswer;  // 0: not asked
  int sureAnswer;  // 0: not asked
  bool deleted;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.what; }

class DeleteStartRow : public ViewerNavigation, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteStartRow, AfterTheQuestions) {
  const DeleteCase& c = GetParam();
  Show(kNormal, 0, 0, 4, StartsAndEnds);
  view_->DataSaved = c.dataSaved;
  // Row 4's text in column 2, which must move up to row 3 once row 3 is deleted.
  const QString third = view_->ErrorsGrid->Cells(2, 4);
  // Grid row 3 shows event 2, a start row.
  view_->ErrorsGrid->SetSelection({0, 3, 5, 3});
  if (c.saveAnswer) Dialogs().Expect(QStringLiteral("Запрос"), kSaveQuestion, c.saveAnswer);
  // Yes to saving opens a file dialog, and it is cancelled.
  if (c.saveAnswer == platform::IDYES) FileDialogs().ExpectCancel();
  if (c.sureAnswer) Dialogs().Expect(platform::ApplicationTitle(), kSure, c.sureAnswer);
  view_->DelErrorItemClick();

  EXPECT_EQ(CurrentMeter->EventCount.Value(), c.deleted ? 3u : 4u);
  EXPECT_EQ(view_->ErrorsGrid->RowCount(), c.deleted ? 4 : 5);
  // A deletion marks the data unsaved, with DataSaved at 0; otherwise DataSaved keeps the value
  // set.
  EXPECT_EQ(view_->DataSaved, c.deleted ? 0 : c.dataSaved);
  if (c.deleted) {
    // The rows after it move up and are numbered anew.
    for (int row = 1; row <= 3; ++row) EXPECT_EQ(view_->ErrorsGrid->Cells(0, row), QString::number(row));
    EXPECT_EQ(view_->ErrorsGrid->Cells(2, 3), third);
  }
}

// Saved data asks only for the confirmation. Unsaved data asks about saving first, and a cancelled
// save still goes on to the confirmation. Cancel to the save question stops before the
// confirmation is asked.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteStartRow,
    ::testing::Values(DeleteCase{"saved data only the confirmation", 1, 0, platform::IDYES, true},
                      DeleteCase{"saved data confirmation No", 1, 0, platform::IDNO, false},
                      DeleteCase{"unsaved data not saved", 0, platform::IDNO, platform::IDYES, true},
                      DeleteCase{"unsaved data save cancelled goes on", 0, platform::IDYES, platform::IDYES, true},
                      DeleteCase{"unsaved data cancel stops", 0, platform::IDCANCEL, 0, false}),
    viewertest::CaseName());

}  // namespace
