// The data viewer on the offscreen platform: what ShowMeterData puts on the
// pages of meters built in the test, the periods handed to the statement
// windows, the errors page as drawn, and the processing messages.

#include "meters/CurrentMeter.h"
#include "platform/Format.h"
#include "platform/MessageLoop.h"
#include "reports/StatementWindows.h"
#include "tests/viewer/RecordingStatementWindows.h"
#include "tests/viewer/ViewerMeters.h"
#include "viewer/ParamsPage.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::TDateTime;
using viewertest::Make;
using viewertest::MeterSpec;

using viewertest::RecordingDailyWindow;
using viewertest::RecordingHourWindow;

// Encodes a calendar date as a TDateTime. A date that TryEncodeDate rejects fails the current test
// without stopping it, and 0 is returned in its place.
TDateTime Date(int year, int month, int day) {
  TDateTime date = 0;
  EXPECT_TRUE(platform::TryEncodeDate(year, month, day, date));
  return date;
}

// Each test gets a fresh viewer under a 1100x700 parent and installs its meter through the shared
// CurrentMeter. The viewer's two hooks count how often the main window's update and the message
// count are signalled.
class SegViewForm : public ::testing::Test {
protected:
  void SetUp() override {
    parent_.resize(1100, 700);
    view_ = new TSegViewFrm(&parent_);
    // Records whether CurrentMeter is busy while the hook runs, so a test can show that the hook
    // is called from inside the fill and not after it.
    view_->UpdateDataActions = [this] {
      ++updates_;
      busyInHook_ = CurrentMeter.IsBusy();
    };
    // Each added processing message and each clear raises this count; a call that adds nothing
    // leaves it as it was.
    view_->MessageCountChanged = [this] { ++countChanges_; };
  }
  void TearDown() override {
    // The tests point these globals at recording windows that live on their own stack. Leaving the
    // pointers set would hand the next test's viewer windows that no longer exist.
    HourReportWindow = nullptr;
    DailyReportWindow = nullptr;
    // Clear must succeed, or the next test's Replace would meet the meter left by this one.
    ASSERT_TRUE(CurrentMeter.Clear());
  }

  // Replace takes a QX61base pointer by name, so the derived pointer is first moved into one.
  // ShowMeterData then fills every page from the meter now current.
  void Show(std::unique_ptr<QX61Normal> meter) {
    std::unique_ptr<QX61base> next = std::move(meter);
    ASSERT_TRUE(CurrentMeter.Replace(next));
    view_->ShowMeterData();
  }
  // The defaults match BuildMeter's own: 3 hourly, 2 daily and 4 event records.
  void Show(const MeterSpec& spec, std::uint32_t hours = 3, std::uint32_t days = 2, std::uint32_t events = 4) {
    Show(viewertest::BuildMeter(spec, hours, days, events));
  }

  // The list's rows as "caption=value unit".
  QStringList ListRows() const {
    // Row 0 is skipped, so rows.at(i) is grid row i + 1; this offset matters wherever a test
    // indexes the result.
    QStringList rows;
    for (int r = 1; r < view_->CurrentsList->RowCount(); ++r)
      rows << view_->CurrentsList->Cells(0, r) + "=" + view_->CurrentsList->Cells(1, r) + " " +
                  view_->CurrentsList->Cells(2, r);
    return rows;
  }

  QWidget parent_;
  // The parent owns the viewer and deletes it when the fixture's parent_ is destroyed.
  TSegViewFrm* view_ = nullptr;  // the parent's child
  int updates_ = 0;
  bool busyInHook_ = false;
  int countChanges_ = 0;
};

// Fields in order: factory, model, version, region 'M', modified, data source, third channel,
// status byte, version text.
const MeterSpec kNormal{Make<QX61Normal>, 2};
// Model 3, version 2, region 'M', and the other fields left at their defaults.
const MeterSpec kNormalM{Make<QX61NormalM02>, 3, 2, true};
// Heat scheme 4 (code 0x28) from version 4; scheme 0 (code 0x07, in no scheme).
const MeterSpec kQX613Scheme4{Make<QX613Close>, 4, 4, true, 1, 0, 1, 0x38, " 44    04"};
// Same as the scheme 4 meter except for the status byte.
const MeterSpec kQX613Scheme0{Make<QX613Close>, 4, 4, true, 1, 0, 1, 0x17, " 44    04"};
// The one liquid meter of the suite: model 5, no region, and its own version text.
const MeterSpec kLiquid{Make<RW58Normal>, 5, 0, false, 0, 0, 0, 0x10, " 5     00"};

// A new viewer has DataSaved at 1 and no data. It stays hidden until its parent is shown, opens on
// the daily page, and keeps the fifth tab, the processing messages, hidden.
TEST_F(SegViewForm, StartsHiddenOverItsParentOnTheDailyPageWithoutAMessagesTab) {
  EXPECT_EQ(view_->DataSaved, 1);
  EXPECT_FALSE(view_->HasData);
  EXPECT_FALSE(view_->isVisibleTo(&parent_));
  EXPECT_EQ(view_->PageControl->currentWidget(), view_->SutkiSheet);
  const QStringList tabs = {"Текущие параметры", "Часовая статистика", "Суточная статистика", "Статистика ошибок ",
                            "Сообщения обработки"};
  // Compared tab by tab; the fourth caption ends in a space, as the tab's text does.
  for (int i = 0; i < tabs.size(); ++i) EXPECT_EQ(view_->PageControl->tabText(i), tabs[i]);
  EXPECT_FALSE(view_->PageControl->isTabVisible(4));
  parent_.show();
  parent_.resize(900, 500);
  // Lets the parent's resize reach the viewer before its geometry is compared with the parent's
  // new rect.
  QApplication::processEvents();
  EXPECT_EQ(view_->geometry(), parent_.rect());
}

// With no meter loaded, ShowMeterData returns before it fills anything or calls the hook, so the
// list keeps only its row 0.
TEST_F(SegViewForm, WithoutAMeterNothingHappens) {
  view_->ShowMeterData();
  EXPECT_EQ(updates_, 0);
  EXPECT_EQ(view_->CurrentsList->RowCount(), 1);
  EXPECT_TRUE(view_->TypeText->text().isEmpty());
}

// ---------------------------------------------------------------- current values

TEST_F(SegViewForm, EachMeterGetsItsOwnParameterCaptions) {
  // One meter's expected panel texts; an empty string means the label must be cleared.
  struct Step {
    const char* label;
    MeterSpec meter;
    const char16_t* e;   // ECaptionLab, EUnitsLab
    const char16_t* eUnits;
    const char16_t* v1;  // VolumeFirstLab, VolFirstUnits
    const char16_t* v1Units;
    const char16_t* t3;  // T3LabelCaption
    const char16_t* m3;  // PodpitkaLab, PodpitkaUnitsLab
    const char16_t* m3Units;
    const char16_t* q1Units;
  };
  const Step steps[] = {
      {"normal", kNormal, u"E-Количество теплоты", u"Гкал", u"V1-Объем теплоносителя в прямом трубопроводе", u"м³",
       u"t3-Температура в 3-м трубопроводе", u"M3-Масса теплоносителя  в подпиточном трубопроводе", u"т", u"м³/ч"},
      {"QX-61/3 scheme 4", kQX613Scheme4, u"E-Количество теплоты", u"Мкал",
       u"M1-Масса теплоносителя в подающем трубопроводе", u"тонн", u"T3-Температура наружн. воздуха",
       u"M3-Масса теплоносителя в трубопроводе подпитки", u"тонн", u"м³/ч"},
      // Scheme 0 names no third temperature or pipe: nothing of the
      // previous meter's names stays.
      {"QX-61/3 scheme 0", kQX613Scheme0, u"E-Количество теплоты", u"Мкал",
       u"M1-Масса теплоносителя в подающем трубопроводе", u"тонн", u"", u"", u"", u"т/ч"},
      {"normal 'M'", kNormalM, u"E-Количество теплоты", u"Гкал", u"M1-Масса теплоносителя в прямом трубопроводе",
       u"т", u"t3-Температура в 3-м трубопроводе", u"M3-Масса теплоносителя  в подпиточном трубопроводе", u"т",
       u"т/ч"},
  };
  // The same viewer shows every step in turn, so each step also proves that the previous meter's
  // captions were replaced and not kept.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.label);
    Show(s.meter);
    EXPECT_EQ(view_->ECaptionLab->text(), QString::fromUtf16(s.e));
    EXPECT_EQ(view_->EUnitsLab->text(), QString::fromUtf16(s.eUnits));
    EXPECT_EQ(view_->VolumeFirstLab->text(), QString::fromUtf16(s.v1));
    EXPECT_EQ(view_->VolFirstUnits->text(), QString::fromUtf16(s.v1Units));
    EXPECT_EQ(view_->T3LabelCaption->text(), QString::fromUtf16(s.t3));
    EXPECT_EQ(view_->PodpitkaLab->text(), QString::fromUtf16(s.m3));
    EXPECT_EQ(view_->PodpitkaUnitsLab->text(), QString::fromUtf16(s.m3Units));
    EXPECT_EQ(view_->Q1UnitsLab->text(), QString::fromUtf16(s.q1Units));
    // The list copies the panel's captions and units.
    EXPECT_TRUE(ListRows().contains(view_->VolumeFirstLab->text() + "=" + view_->V1Text->text() + " " +
                                    view_->VolFirstUnits->text()));
    // Every heat meter here shows the heat panel and hides the liquid meters' panel.
    EXPECT_FALSE(view_->Panel1->isHidden());
    EXPECT_TRUE(view_->RWDevicesPanel->isHidden());
  }
}

// The meter is shown once without and once with the third channel, with DependentSystem set to 1
// both times. The system row is listed only when the third channel is present.
TEST_F(SegViewForm, ListRowsOfTheMeterInformationAndTheCurrentValues) {
  MeterSpec third = kNormal;
  third.hasChannel3 = 1;
  for (const MeterSpec& spec : {kNormal, third}) {
    SCOPED_TRACE(spec.hasChannel3);
    auto meter = viewertest::BuildMeter(spec);
    meter->DependentSystem = 1;
    // A row with an empty unit still ends in the space that ListRows puts between value and unit.
    const QString systemRow = "Система=" + meter->GetSystemTypeText() + " ";
    Show(std::move(meter));
    const QStringList rows = ListRows();
    EXPECT_EQ(rows.contains(systemRow), spec.hasChannel3 != 0);
    EXPECT_EQ(rows.first(), QStringLiteral("Информация о приборе:= "));
    // BuildMeter's serial number 4321 is listed padded to six digits.
    EXPECT_EQ(rows.at(1), QStringLiteral("Номер=004321 "));
    EXPECT_TRUE(rows.contains(QStringLiteral("Статус=0x10 ")));
    // The programmed cold-water temperature: 15 °C when the configuration
    // names none in 1..29.
    EXPECT_TRUE(rows.contains(QStringLiteral("T3прог=15.0 °С")));
    EXPECT_FALSE(view_->TprogStaticText->isHidden());
    // The header row is read straight from the grid. The next check reads
    // rows.at(CurrentsHeaderIndex + 1), which, with the one-row offset, is the grid row just below
    // that header.
    EXPECT_EQ(view_->CurrentsList->Cells(0, view_->CurrentsHeaderIndex + 1), QStringLiteral("Текущие параметры:"));
    EXPECT_EQ(rows.at(view_->CurrentsHeaderIndex + 1), QStringLiteral("Дата=") + view_->DateText->text() + " ");
  }
}

// Each meter's names, values and units show whole: every column as wide as
// its texts, and a list on a sheet of the usual width shows all its columns.
TEST_F(SegViewForm, TheListShowsItsTextsWhole) {
  // A larger parent, shown with the sheet current, so that the columns are laid out and the
  // viewport has its real width.
  parent_.resize(1280, 900);
  view_->show();
  parent_.show();
  view_->PageControl->setCurrentWidget(view_->ParamsSheet);
  for (const MeterSpec& spec : {kNormal, kNormalM, kQX613Scheme4, kLiquid}) {
    SCOPED_TRACE(spec.model);
    Show(spec);
    QApplication::processEvents();
    const TStringGridModel& list = *view_->CurrentsList;
    const QFontMetrics metrics(view_->CurrentsListView->font());
    int columns = 0;
    for (int col = 0; col < list.ColCount(); ++col) {
      columns += list.ColWidths(col);
      for (int row = 0; row < list.RowCount(); ++row)
        EXPECT_LE(metrics.horizontalAdvance(list.Cells(col, row)) + 2, list.ColWidths(col)) << list.Cells(col, row).toStdString();
    }
    // All columns together fit the viewport, so no column is cut off on the right.
    EXPECT_LE(columns, view_->CurrentsListView->viewport()->width());
  }
}

// A cold-water text and whether the list row and the controls should show for it.
struct ColdWaterCase {
  const char* label;
  const char* text;
  bool row;
  bool controls;
};

// Makes gtest print the case's label instead of its bytes.
void PrintTo(const ColdWaterCase& c, std::ostream* os) { *os << c.label; }

class ColdWaterTexts : public ::testing::TestWithParam<ColdWaterCase> {};

// "15.0" shows both, a single blank hides both, and an empty text hides only the row while the
// controls stay.
TEST_P(ColdWaterTexts, ABlankHidesRowAndControlsAnEmptyTextOnlyTheRow) {
  const QString text = QString::fromUtf8(GetParam().text);
  EXPECT_EQ(ColdWaterRowShown(text), GetParam().row);
  EXPECT_EQ(ColdWaterControlsShown(text), GetParam().controls);
}

// The label also names each instantiated case.
INSTANTIATE_TEST_SUITE_P(Cases, ColdWaterTexts,
                         ::testing::Values(ColdWaterCase{"Value", "15.0", true, true},
                                           ColdWaterCase{"Blank", " ", false, false},
                                           ColdWaterCase{"Empty", "", false, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The print button is enabled only while at least one of the three boxes is ticked. Its state is
// worked out again on ShowMeterData, so the test calls that after unticking the boxes.
TEST_F(SegViewForm, PrintButtonNeedsATickedBox) {
  Show(kNormal);
  EXPECT_TRUE(view_->CurrPrintBtn->isEnabled());
  for (QCheckBox* box : {view_->PrintMeterInfoCheckBox, view_->PrintMeterCurrentsCheckBox, view_->PrintPassportCheckBox}) {
    EXPECT_TRUE(box->isEnabled());
    box->setChecked(false);
  }
  view_->ShowMeterData();
  EXPECT_FALSE(view_->CurrPrintBtn->isEnabled());
}

// A heat meter is shown first so that anything it leaves behind would show. The liquid meter's 30
// hourly and 5 event records then give 31 hour rows and 6 error rows, each with one header row.
TEST_F(SegViewForm, ALiquidMeterShowsItsOwnPanelAndKeepsNothingOfTheMeterBefore) {
  Show(kQX613Scheme4);
  Show(kLiquid, 30, 3, 5);
  EXPECT_TRUE(view_->Panel1->isHidden());
  EXPECT_FALSE(view_->RWDevicesPanel->isHidden());
  // Its own list and grids (LiquidViewTest), nothing of the heat meter's.
  EXPECT_EQ(view_->CurrentsList->Cells(0, 17), QStringLiteral("Текущие параметры:"));
  EXPECT_EQ(view_->HourGrid->ColCount(), 9);
  EXPECT_EQ(view_->HourGrid->RowCount(), 31);
  EXPECT_EQ(view_->SutkiGrid->ColCount(), 9);
  // Errors page and periods are the viewer's own.
  EXPECT_EQ(view_->ErrorsGrid->RowCount(), 6);
  EXPECT_FALSE(view_->HourPeriodText->text().isEmpty());
  EXPECT_FALSE(view_->SutkiFromToText->text().isEmpty());
  // One hook call for each of the two ShowMeterData calls.
  EXPECT_EQ(updates_, 2);
}

// ---------------------------------------------------------------- periods

TEST_F(SegViewForm, PeriodsSelectTheFirstDayAndReachTheStatementWindows) {
  // Recording windows on the stack; TearDown clears the global pointers before they go out of
  // scope.
  RecordingHourWindow hourly;
  RecordingDailyWindow daily;
  HourReportWindow = &hourly;
  DailyReportWindow = &daily;
  // Hourly records end each hour from 44000 01:00 on: 23 on the first day.
  auto meter = viewertest::BuildMeter(kNormal, 30, 3, 0);
  const TDateTime firstHour = meter->FirstHourDate();
  const TDateTime firstDay = meter->FirstDailyDate();
  const QString hourPeriod = platform::DateToStr(firstHour) + "-" + platform::DateToStr(meter->LastHourDate());
  const QString dayPeriod = platform::DateToStr(firstDay) + "-" + platform::DateToStr(meter->LastDailyDate());
  Show(std::move(meter));

  EXPECT_EQ(view_->HourPeriodText->text(), hourPeriod);
  EXPECT_EQ(view_->HourDateText->text(), platform::DateToStr(firstHour));
  // Columns 1 to 8 of grid rows 1 to 23: the first day's 23 hourly records.
  EXPECT_EQ(view_->HourGrid->Selection(), (TGridRect{1, 1, 8, 23}));
  EXPECT_EQ(view_->HourGrid->TopRow(), 1);
  // The fill hands the hourly window exactly one day: the first hour's date.
  ASSERT_EQ(hourly.Dates.size(), 1u);
  EXPECT_EQ(hourly.Dates[0], firstHour);

  EXPECT_EQ(view_->SutkiPeriodText->text(), dayPeriod);
  // The daily selection starts as the single first day, grid row 1, and its text names that day
  // twice.
  EXPECT_EQ(view_->SutkiFromToText->text(), platform::DateToStr(firstDay) + " - " + platform::DateToStr(firstDay));
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 1, 8, 1}));
  ASSERT_EQ(daily.Periods.size(), 1u);
  EXPECT_EQ(daily.Periods[0], std::make_pair(firstDay, firstDay));
  EXPECT_TRUE(view_->HoursToExelBtn->isEnabled());
  EXPECT_TRUE(view_->DailyToEXLBtn->isEnabled());
}

// An empty meter after a full one must clear everything the full one set. This includes the error
// grid, which falls back to its header row, and the delete action, which is disabled with it.
TEST_F(SegViewForm, EmptyStoresClearThePeriodTextsAndDisableTheWorkbookButtons) {
  Show(kNormal);
  Show(kNormal, 0, 0, 0);
  EXPECT_TRUE(view_->HourPeriodText->text().isEmpty());
  EXPECT_TRUE(view_->HourDateText->text().isEmpty());
  EXPECT_TRUE(view_->SutkiPeriodText->text().isEmpty());
  EXPECT_TRUE(view_->SutkiFromToText->text().isEmpty());
  EXPECT_FALSE(view_->HoursToExelBtn->isEnabled());
  EXPECT_FALSE(view_->DailyToEXLBtn->isEnabled());
  EXPECT_EQ(view_->ErrorsGrid->RowCount(), 1);
  EXPECT_FALSE(view_->DelErrorItem->isEnabled());
}

// The end is passed before the start. The caption puts the earlier date first, and the window
// receives the pair as (earlier, later).
TEST_F(SegViewForm, DailyPeriodTextIsStartFirstAndTheWindowTakesTheStartFirst) {
  RecordingDailyWindow daily;
  DailyReportWindow = &daily;
  view_->SetDailyPeriodText(Date(2021, 1, 31), Date(2021, 1, 1));
  EXPECT_EQ(view_->SutkiFromToText->text(), QStringLiteral("01.01.2021 - 31.01.2021"));
  ASSERT_EQ(daily.Periods.size(), 1u);
  EXPECT_EQ(daily.Periods[0], std::make_pair(Date(2021, 1, 1), Date(2021, 1, 31)));
}

// No statement window is set in this test, so the globals are null. Only the two captions change,
// and nothing is handed on.
TEST_F(SegViewForm, WithoutStatementWindowsOnlyTheCaptionsChange) {
  view_->SetHourDateText(Date(2021, 2, 3));
  view_->SetDailyPeriodText(Date(2021, 2, 5), Date(2021, 2, 4));
  EXPECT_EQ(view_->HourDateText->text(), QStringLiteral("03.02.2021"));
  EXPECT_EQ(view_->SutkiFromToText->text(), QStringLiteral("04.02.2021 - 05.02.2021"));
}

// Show calls the hook once while CurrentMeter is busy, and the meter is free again afterwards.
// With a quit requested, ShowMeterData skips the hook.
TEST_F(SegViewForm, TheMainWindowHookRunsUnderTheFillsHoldAndNotWhileTheProgramQuits) {
  Show(kNormal);
  EXPECT_EQ(updates_, 1);
  // Nothing the hook starts can replace the meter under the fill.
  EXPECT_TRUE(busyInHook_);
  EXPECT_FALSE(CurrentMeter.IsBusy());
  platform::RequestQuit();
  view_->ShowMeterData();
  // The request is cleared before the check so that it cannot reach later tests.
  platform::ClearQuitRequest();
  EXPECT_EQ(updates_, 1);
}

// ---------------------------------------------------------------- grids on screen

TEST_F(SegViewForm, TheDailyGridViewAndItsModelShareTheSelection) {
  // The viewer and the daily sheet are made visible so the grid view has a selection model to
  // compare.
  parent_.show();
  view_->show();
  view_->PageControl->setCurrentWidget(view_->SutkiSheet);
  Show(kNormal, 0, 5, 0);
  QApplication::processEvents();
  TStringGridView* grid = view_->SutkiGridView;
  // Model to view: the first day's row.
  ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 1);
  EXPECT_EQ(grid->selectionModel()->selectedRows().at(0).row(), 0);
  // View to model: a click on the fourth record.
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(3, 4).center());
  EXPECT_EQ(view_->SutkiGrid->Selection(), (TGridRect{1, 4, 8, 4}));
  // Header section 2 shows the caption held in the model's fixed row 0 for that column.
  EXPECT_EQ(grid->horizontalHeader()->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("E (Гкал)"));
}

// Pixels of the magenta text; the blue selection, the greys and black text
// are never so.
int MagentaPixels(const QImage& image, const QRect& rect) {
  // Counts the pixels of the rect, both edges included, that are strongly red and blue with little
  // green.
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.blue() > 200 && c.green() < 80) ++count;
    }
  return count;
}

TEST_F(SegViewForm, ErrorEndRowsAreMagentaInEveryColumnAlsoSelected) {
  // Four events and nothing else. Odd events get bit 0x80, so grid rows 2 and 4 are end rows, and
  // rows 1 and 3 are start rows.
  auto meter = viewertest::BuildMeter(kNormal, 0, 0, 4);
  for (std::uint32_t i = 0; i < 4; ++i) meter->EventLog[i].Code = (i % 2 ? 0x80u : 0u) | 0x11u;  // start, end, ...
  parent_.show();
  view_->show();
  view_->PageControl->setCurrentWidget(view_->ErrorsSheet);
  Show(std::move(meter));
  EXPECT_TRUE(view_->DelErrorItem->isEnabled());
  // Selects columns 1 to 5 of grid row 2, so the selected end row is checked as well as an
  // unselected one.
  view_->ErrorsGrid->SetSelection({1, 2, 5, 2});  // the first end row
  QApplication::processEvents();

  TStringGridView* grid = view_->ErrorsGridView;
  const QImage image = grid->viewport()->grab().toImage();
  // The grab is in device pixels, so each logical CellRect is scaled by the image's pixel ratio
  // before counting.
  const qreal scale = image.devicePixelRatio();
  auto cell = [&](int col, int row) {
    const QRect r = grid->CellRect(col, row);
    return QRect(int(r.left() * scale), int(r.top() * scale), int(r.width() * scale), int(r.height() * scale));
  };
  for (int col = 0; col < 6; ++col) {
    SCOPED_TRACE(col);
    // Row 4 must lie inside the viewport, or its zero pixel count would prove nothing.
    ASSERT_FALSE(grid->CellRect(col, 4).isEmpty());
    EXPECT_GT(MagentaPixels(image, cell(col, 2)), 0) << "selected end row";
    EXPECT_GT(MagentaPixels(image, cell(col, 4)), 0) << "end row";
    EXPECT_EQ(MagentaPixels(image, cell(col, 1)), 0) << "start row";
  }
  // The header is grabbed apart from the rows and must show no magenta at all.
  const QImage header = grid->horizontalHeader()->grab().toImage();
  EXPECT_EQ(MagentaPixels(header, header.rect()), 0);
}

// ---------------------------------------------------------------- messages

TEST_F(SegViewForm, ProcessingMessagesNumberedWhileTheTabShowsThem) {
  // Stages 0 and 5 are not accepted. They add no row, leave the tab hidden and raise no count
  // change.
  view_->ProcessingStageCallback(0, QStringLiteral("ignored"), QString());
  view_->ProcessingStageCallback(5, QStringLiteral("ignored"), QString());
  EXPECT_EQ(view_->ProcessingMessageCount(), 0);
  EXPECT_FALSE(view_->PageControl->isTabVisible(4));
  EXPECT_EQ(countChanges_, 0);

  // The grid's column 1 takes a name chosen by the stage number and not the text passed in. Column
  // 0 numbers the rows, and column 3 holds the note.
  view_->ProcessingStageCallback(2, QStringLiteral("Нет данных"), QString());
  view_->ProcessingStageCallback(4, QStringLiteral("Сброс"), QStringLiteral("Примечание к сбросу"));
  EXPECT_TRUE(view_->PageControl->isTabVisible(4));
  EXPECT_EQ(view_->ProcessingMessageCount(), 2);
  EXPECT_EQ(countChanges_, 2);
  const TStringGridModel& grid = *view_->MessagesGrid;
  EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("2"));
  EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("Подведение итогов"));
  EXPECT_EQ(grid.Cells(1, 2), QStringLiteral("Проверка интеграторов"));
  EXPECT_EQ(grid.Cells(3, 2), QStringLiteral("Примечание к сбросу"));

  // A clear hides the tab and empties the list. The next message is numbered 1 again, and its text
  // lands in column 2.
  view_->ClearProcessingMessages();
  EXPECT_FALSE(view_->PageControl->isTabVisible(4));
  EXPECT_EQ(view_->ProcessingMessageCount(), 0);
  view_->ProcessingStageCallback(1, QStringLiteral("Снова"), QString());
  EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("1"));
  EXPECT_EQ(grid.Cells(2, 1), QStringLiteral("Снова"));
  EXPECT_TRUE(view_->PageControl->isTabVisible(4));
  // Two messages, one clear and one more message: four changes.
  EXPECT_EQ(countChanges_, 4);
}

// Rows fit their texts. A short text without a note is one line high, the same text with a note is
// 2 pixels taller, and forty words wrap to at least three lines.
TEST_F(SegViewForm, MessageRowsAreAsHighAsTheirWrappedTexts) {
  QStringList words;
  for (int i = 0; i < 40; ++i) words << QStringLiteral("показание");
  const QString longText = words.join(QLatin1Char(' '));
  view_->AddProcessingMessage(QStringLiteral("op"), QStringLiteral("Коротко"), QString());
  view_->AddProcessingMessage(QStringLiteral("op"), QStringLiteral("Коротко"), QStringLiteral("Примечание"));
  view_->AddProcessingMessage(QStringLiteral("op"), longText, QString());

  const QFontMetrics metrics(view_->MessagesGridView->font());
  const int line = metrics.height();
  const TStringGridView& grid = *view_->MessagesGridView;
  EXPECT_EQ(grid.rowHeight(0), line);
  EXPECT_EQ(grid.rowHeight(1), line + 2);
  EXPECT_GE(grid.rowHeight(2), 3 * line);
  // Adding messages leaves the grid at its first data row.
  EXPECT_EQ(view_->MessagesGrid->TopRow(), 1);
}

}  // namespace
