// The viewer's workbooks and printed reports on the offscreen platform: the
// statistics written through the scripted save dialog and read back by
// openpyxl, the Shift swap, the current-values report and the passport
// insert read from their PDF by pdftotext, the check boxes, the empty
// errors statement and the list's header rows as drawn.

#include "meters/CurrentMeter.h"
#include "platform/Application.h"
#include "platform/Dialogs.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/forms/PreviewForm.h"
#include "reports/ReportsForm.h"
#include "tests/support/RunProgram.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"
#include "tests/viewer/CaseNames.h"
#include "tests/viewer/ViewerMeters.h"
#include "viewer/forms/SementsView.h"
#include "viewer/forms/StringGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

static void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

using testsupport::Dialogs;
using testsupport::FileDialogs;
using testsupport::ReportUi;
using viewertest::Make;
using viewertest::MeterSpec;

const MeterSpec kNormal{Make<QX61Normal>, 2};
const MeterSpec kLiquid{Make<RW58Normal>, 5, 0, false, 0, 0, 0, 0x10, " 5     00"};

class ViewerReports : public ::testing::Test {
protected:
  // Points the global ReportsFrm at holder_, so the view's print and export code uses holder_'s
  // reports; later tests read holder_.frxPDFExport and holder_.frxUserDailyDataSet. The view is a
  // child of parent_, so Qt deletes it with parent_.
  void SetUp() override {
    ReportsFrm = &holder_;
    parent_.resize(1100, 700);
    view_ = new TSegViewFrm(&parent_);
  }
  // ReportsFrm is cleared before holder_ is destroyed, so the global never points at a dead form.
  // The current meter is cleared so the next test starts without one.
  void TearDown() override {
    ReportsFrm = nullptr;
    ASSERT_TRUE(CurrentMeter.Clear());
  }

  // Builds a meter from spec with the given numbers of hourly, daily and event records and makes
  // it current. ShowMeterData then fills the grids and lists. The window is shown and events are
  // processed so the widgets are laid out and painted before a test clicks them or grabs pixels.
  void Show(const MeterSpec& spec, std::uint32_t hours = 5, std::uint32_t days = 3, std::uint32_t events = 0) {
    std::unique_ptr<QX61base> next = viewertest::BuildMeter(spec, hours, days, events);
    ASSERT_TRUE(CurrentMeter.Replace(next));
    view_->ShowMeterData();
    parent_.show();
    view_->show();
    QApplication::processEvents();
  }

  // The text of the report's last prepared pages, through its PDF.
  QString PdfText(platform::TfrxReport& report) {
    // Exports without a dialog into the temporary directory. pdftotext's "-" argument writes the
    // text to standard output, which RunProgram returns. EXPECT rather than ASSERT lets a failed
    // export still report the text read.
    platform::TfrxPDFExport pdf;
    pdf.ShowDialog = false;
    pdf.FileName = dir_.filePath(QStringLiteral("report.pdf"));
    EXPECT_TRUE(report.Export(&pdf));
    return QString::fromUtf8(testsupport::RunProgram(QStringLiteral("pdftotext"), {pdf.FileName, QStringLiteral("-")}));
  }

  // A preview is expected; it counts its pages.
  void ExpectPreview(int* pages) {
    // Scripts the next preview. The callback writes the page count through pages, so the int must
    // live until the click that opens the preview returns; a test that opens no preview leaves it
    // at its start value.
    ReportUi().ExpectPreview([pages](platform::TfrxPreviewForm& form) { *pages = form.PageCount(); });
  }

  // Declared first, so it is destroyed last: parent_ goes first and deletes the view, which
  // reaches holder_ through ReportsFrm.
  TReportsFrm holder_;
  // Holds the workbook and PDF files; it is removed with the fixture.
  QTemporaryDir dir_;
  QWidget parent_;
  TSegViewFrm* view_ = nullptr;
};

// Every non-empty row of the workbook's first sheet, its cells tab-separated.
QStringList WorkbookRows(const QString& file) {
  // openpyxl reads the first sheet. Integral floats print without a fraction, so 12.0 prints as
  // "12" to match the grid's text. Empty cells are dropped at both ends of a row and empty rows
  // are skipped. For example, the row (None, "Прибор", 12.0, None) prints as "Прибор\t12".
  const char* script = R"(
import sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
for row in sheet.iter_rows(values_only=True):
    cells = ["" if v is None else (str(int(v)) if isinstance(v, float) and v.is_integer() else str(v)) for v in row]
    while cells and cells[-1] == "":
        cells.pop()
    while cells and cells[0] == "":
        cells.pop(0)
    if cells:
        print("\t".join(cells))
)";
  // The file becomes sys.argv[1] of the script passed with -c.
  const QString out = QString::fromUtf8(
      testsupport::RunProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file}));
  // SkipEmptyParts drops the empty piece after the final newline.
  return out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The workbook keeps a number as a number: "0.500" is read back as 0.5.
bool SameCell(const QString& written, const QString& shown) {
  // Two numeric texts are compared as values, so "0.500" matches 0.5. Any other pair must match
  // exactly; a mismatch also records both texts as a failure, so it is reported even where the
  // caller checks only the result.
  bool numberWritten = false, numberShown = false;
  const double a = written.toDouble(&numberWritten), b = shown.toDouble(&numberShown);
  if (numberWritten && numberShown) return a == b;
  if (written != shown) ADD_FAILURE() << written.toStdString() << " != " << shown.toStdString();
  return written == shown;
}

// Builds one tab-joined line per grid row, including the caption row. Cells takes the column
// first, then the row.
QStringList GridRows(const TStringGridModel& grid) {
  QStringList rows;
  for (int r = 0; r < grid.RowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid.ColCount(); ++c) cells << grid.Cells(c, r);
    rows << cells.join(QLatin1Char('\t'));
  }
  return rows;
}

struct WorkbookCase {
  const char* what;
  bool hourly;
  const char16_t* kind;  // in the proposed file name
};

void PrintTo(const WorkbookCase& c, std::ostream* os) { *os << c.what; }

class ViewerWorkbooks : public ViewerReports, public ::testing::WithParamInterface<WorkbookCase> {};

TEST_P(ViewerWorkbooks, RepeatTheGridCellForCell) {
  const WorkbookCase& c = GetParam();
  Show(kNormal, 30, 12);
  const QString file = dir_.filePath(QStringLiteral("stat.xlsx"));
  FileDialogs().ExpectAccept(file);
  // The same test drives the hourly or the daily export. The button and the period label are
  // chosen together, and the label's text goes into the proposed file name.
  QPushButton* button = c.hourly ? view_->HoursToExelBtn : view_->DailyToEXLBtn;
  QLabel* period = c.hourly ? view_->HourPeriodText : view_->SutkiPeriodText;
  QTest::mouseClick(button, Qt::LeftButton);

  // Exactly one save dialog is shown. The proposed name is the serial, the kind and the period
  // label, e.g. "004321 часовая " + period + ".xlsx".
  ASSERT_EQ(FileDialogs().Shown().size(), 1u);
  EXPECT_EQ(FileDialogs().Shown()[0].fileName,
            QStringLiteral("004321") + QString::fromUtf16(c.kind) + period->text() + ".xlsx");
  const QStringList rows = WorkbookRows(file);
  const QStringList grid = GridRows(c.hourly ? *view_->HourGrid : *view_->SutkiGrid);
  // The title, the meter, then the grid from its caption row on.
  ASSERT_GE(rows.size(), grid.size() + 2);
  EXPECT_EQ(rows[0], QString::fromUtf16(c.hourly ? u"Часовая статистика" : u"Суточная статистика"));
  EXPECT_EQ(rows[1], QStringLiteral("Прибор 004321"));
  // Workbook rows are offset by two for the title and meter lines. Each grid row is compared cell
  // for cell after the column counts agree.
  for (int r = 0; r < grid.size(); ++r) {
    const QStringList written = rows[r + 2].split('\t'), shown = grid[r].split('\t');
    ASSERT_EQ(written.size(), shown.size()) << rows[r + 2].toStdString();
    for (int c = 0; c < shown.size(); ++c) EXPECT_TRUE(SameCell(written[c], shown[c])) << r << "," << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, ViewerWorkbooks,
                         ::testing::Values(WorkbookCase{"hourly", true, u" часовая "},
                                           WorkbookCase{"daily", false, u" суточная "}),
                         viewertest::CaseName());

TEST_F(ViewerReports, ShiftTurnsTheWorkbookButtonsIntoPreviewsUntilReleased) {
  Show(kNormal, 30, 12);
  // The icon's cache key identifies its pixmap, so the Excel icon can be recognised again after
  // Shift is released.
  const qint64 excelIcon = view_->HoursToExelBtn->icon().cacheKey();
  // Shift is pressed on the hourly grid and released on the daily grid. This checks that the held
  // state belongs to the view, not to one grid.
  QTest::keyPress(view_->HourGridView, Qt::Key_Shift);
  EXPECT_TRUE(view_->ShiftHeld);
  for (QPushButton* button : {view_->HoursToExelBtn, view_->DailyToEXLBtn}) {
    EXPECT_EQ(button->text(), QStringLiteral("Печать"));
    EXPECT_EQ(button->icon().cacheKey(), view_->PrintBtn->icon().cacheKey());
  }
  EXPECT_EQ(view_->HoursToExelBtn->toolTip(), QStringLiteral("Напечатать часовую статистику"));
  EXPECT_EQ(view_->DailyToEXLBtn->toolTip(), QStringLiteral("Напечатать суточную статистику"));

  for (QPushButton* button : {view_->HoursToExelBtn, view_->DailyToEXLBtn}) {
    int pages = 0;
    ExpectPreview(&pages);
    // While Shift is held, each button opens a preview of at least one page. No save dialog is
    // shown.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_GE(pages, 1);
  }
  EXPECT_TRUE(FileDialogs().Shown().empty());

  // Releasing Shift restores each button's text, its saved icon and its export tooltip.
  QTest::keyRelease(view_->SutkiGridView, Qt::Key_Shift);
  EXPECT_FALSE(view_->ShiftHeld);
  for (QPushButton* button : {view_->HoursToExelBtn, view_->DailyToEXLBtn}) {
    EXPECT_EQ(button->text(), QStringLiteral("В MS Excel"));
    EXPECT_EQ(button->icon().cacheKey(), excelIcon);
  }
  EXPECT_EQ(view_->HoursToExelBtn->toolTip(), QStringLiteral("Экспортировать часовую статистику в файл Microsoft Excel"));
  EXPECT_EQ(view_->DailyToEXLBtn->toolTip(), QStringLiteral("Экспортировать суточную статистику в файл Microsoft Excel"));
}

// ---------------------------------------------------------------- current values

struct CurrentCase {
  // what names the case. info and currents set the two boxes. title is the report's expected
  // heading. infoItems, currentItems and headers are what the PDF text must or must not contain.
  const char* what;
  bool info, currents;
  const char16_t* title;
  bool infoItems, currentItems, headers;
};

void PrintTo(const CurrentCase& c, std::ostream* os) { *os << c.what; }

class CurrentValuesReport : public ViewerReports, public ::testing::WithParamInterface<CurrentCase> {};

TEST_P(CurrentValuesReport, PrintsTheChosenItemsUnderItsTitle) {
  const CurrentCase& c = GetParam();
  Show(kNormal);
  // Only the boxes under test are set. The passport box is cleared, so the current-values report
  // is printed, not the passport insert.
  view_->PrintMeterInfoCheckBox->setChecked(c.info);
  view_->PrintMeterCurrentsCheckBox->setChecked(c.currents);
  view_->PrintPassportCheckBox->setChecked(false);
  int pages = 0;
  ExpectPreview(&pages);
  view_->CurrPrintBtnClick();
  ASSERT_EQ(pages, 1);

  const QString text = PdfText(*view_->ViewerReports.frxCurrentReport);
  const QString title = QString::fromUtf16(c.title);
  EXPECT_TRUE(text.contains(title)) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Единица измерений")));
  // Items of each section: the meter's type and its operating hours.
  EXPECT_EQ(text.contains(QStringLiteral("Тип прибора")), c.infoItems);
  EXPECT_EQ(text.contains(QStringLiteral("Наработка")), c.currentItems);
  // Section headers appear only in the "both" case, where the two sections share one page.
  EXPECT_EQ(text.contains(QStringLiteral("Информация о приборе:")), c.headers);
  EXPECT_EQ(text.contains(QStringLiteral("Текущие параметры:")), c.headers);
  // The report's file name and the PDF export's name are the title, the serial and the meter's
  // clock date. Only the report's name carries ".fp3".
  const QString name = title + " 004321 за " + CurrentMeter->GetClockDateText();
  EXPECT_EQ(view_->ViewerReports.frxCurrentReport->FileName, name + ".fp3");
  EXPECT_EQ(holder_.frxPDFExport.FileName, name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentValuesReport,
    ::testing::Values(CurrentCase{"both", true, true, u"Показания прибора", true, true, true},
                      CurrentCase{"meter information", true, false, u"Информация о приборе", true, false, false},
                      CurrentCase{"current values", false, true, u"Текущие параметры прибора 004321", false, true,
                                  false}),
    viewertest::CaseName());

TEST_F(ViewerReports, NoBoxNoReport) {
  Show(kNormal);
  // With all three boxes cleared, the click must open nothing.
  for (QCheckBox* box : {view_->PrintMeterInfoCheckBox, view_->PrintMeterCurrentsCheckBox, view_->PrintPassportCheckBox})
    box->setChecked(false);
  view_->CurrPrintBtnClick();  // an unexpected preview would fail
}

struct PassportCase {
  const char* what;
  MeterSpec meter;
  const char16_t* title;
};

void PrintTo(const PassportCase& c, std::ostream* os) { *os << c.what; }

class PassportInsert : public ViewerReports, public ::testing::WithParamInterface<PassportCase> {};

TEST_P(PassportInsert, TwoHalvesWithTheMetersCoefficients) {
  const PassportCase& c = GetParam();
  Show(c.meter);
  // A click, not setChecked, so the box's handler runs. The assertion shows it clears the
  // meter-information box.
  view_->PrintPassportCheckBox->click();
  ASSERT_FALSE(view_->PrintMeterInfoCheckBox->isChecked());
  int pages = 0;
  ExpectPreview(&pages);
  QTest::mouseClick(view_->CurrPrintBtn, Qt::LeftButton);
  ASSERT_EQ(pages, 1);

  const QString text = PdfText(*view_->ViewerReports.frxPassportReport);
  // The insert prints two identical halves on one page, so the title appears twice.
  EXPECT_EQ(text.count(QString::fromUtf16(c.title)), 2) << text.toStdString();
  // Each half prints every value in a box of its own.
  QStringList boxes;
  // Objects of the first prepared page, one text per box.
  for (const auto& object : view_->ViewerReports.frxPassportReport->PreparedPages().Pages().front().Objects)
    boxes << object.Text;
  const QX61base& m = *CurrentMeter;
  for (const QString& value : {m.GetModelName(), m.GetVersionText(), m.SerialText, QStringLiteral("50")})
    EXPECT_EQ(boxes.count(value), 2) << value.toStdString();
  const QStringList coefficients = {m.GetK1Text(), m.GetK2Text(), m.GetK3Text(), m.GetK4Text(), m.GetKtText()};
  // Coefficients may share a text, so each appears at least twice. K1's count is exact: if K1 and
  // K2 are both "1.000", K1's text fills 2 × 2 = 4 boxes.
  for (const QString& value : coefficients) EXPECT_GE(boxes.count(value), 2) << value.toStdString();
  EXPECT_EQ(boxes.count(m.GetK1Text()), 2 * int(coefficients.count(m.GetK1Text())));
  // \s* allows the spaces pdftotext may put between the diameter label's letters and its value.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("Д\\s*у1\\s*=\\s*50"))));
  EXPECT_EQ(text.count(QStringLiteral("Коэффициенты настройки")), 2);
  EXPECT_EQ(text.count(QStringLiteral("ОТК ___________/____________")), 2);
  EXPECT_EQ(holder_.frxPDFExport.FileName, QStringLiteral("Паспорт прибора 004321"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassportInsert,
    ::testing::Values(PassportCase{"heat meter", kNormal, u"Вклыдыш к паспорту теплосчётчика"},
                      PassportCase{"liquid meter", kLiquid, u"Вклыдыш к паспорту счётчика жидкости"}),
    viewertest::CaseName());

TEST_F(ViewerReports, PassportValuesIgnoreLetterCaseAndTheDiameterIsANumber) {
  Show(kNormal);
  QVariant value;
  // Value names match without regard to letter case: "dy1lab" and "NUMBERLAB1" both resolve. The
  // diameter comes back as an Int, while the serial stays a string with its leading zeros.
  view_->frxPassportReportGetValue(QStringLiteral("dy1lab"), value);
  EXPECT_EQ(value.typeId(), QMetaType::Int);
  EXPECT_EQ(value.toInt(), 50);
  view_->frxPassportReportGetValue(QStringLiteral("NUMBERLAB1"), value);
  EXPECT_EQ(value.toString(), QStringLiteral("004321"));
}

// ---------------------------------------------------------------- check boxes and the list

TEST_F(ViewerReports, PrintBoxesExcludeEachOtherAndThePrintButtonNeedsOne) {
  Show(kNormal);
  // The box clicked and the states expected after it.
  struct Step {
    QCheckBox* clicked;
    bool info, currents, passport, enabled;
  };
  QCheckBox* info = view_->PrintMeterInfoCheckBox;
  QCheckBox* currents = view_->PrintMeterCurrentsCheckBox;
  QCheckBox* passport = view_->PrintPassportCheckBox;
  // The passport box clears the other two, and a box for either section clears the passport. The
  // print button is enabled only while some box is checked; unchecking the last one disables it.
  const Step steps[] = {
      {passport, false, false, true, true},  {passport, false, false, false, false},
      {currents, false, true, false, true},  {passport, false, false, true, true},
      {info, true, false, false, true},      {info, false, false, false, false},
  };
  for (const Step& s : steps) {
    s.clicked->click();
    EXPECT_EQ(info->isChecked(), s.info);
    EXPECT_EQ(currents->isChecked(), s.currents);
    EXPECT_EQ(passport->isChecked(), s.passport);
    EXPECT_EQ(view_->CurrPrintBtn->isEnabled(), s.enabled);
  }
}

TEST_F(ViewerReports, AnEmptyErrorsGridHasNoStatement) {
  // No events are loaded. The click must show only the message titled with the application's name,
  // with no preview.
  Show(kNormal, 5, 3, 0);
  Dialogs().Expect(platform::ApplicationTitle(), QStringLiteral("Таблица ошибок пуста!"));
  QTest::mouseClick(view_->Button2, Qt::LeftButton);
}

struct ErrorsCase {
  const char* what;
  bool choose;  // otherwise the rows stay as the load left them
  // The second and fourth numbers are the first and last rows: {0, 2, 5, 4} takes rows 2 to 4.
  TGridRect selection;
  const char* brokenDate;  // set into row 3's date, or null
  const char* fileName;    // the statement's name, from its period
  // The expected record count of the statement's data set.
  int rows;
};

void PrintTo(const ErrorsCase& c, std::ostream* os) { *os << c.what; }

class ErrorsStatement : public ViewerReports, public ::testing::WithParamInterface<ErrorsCase> {};

TEST_P(ErrorsStatement, TakesTheSelectedRowsAndTheirPeriod) {
  const ErrorsCase& c = GetParam();
  // Events one a day from 18.06.2020 06:00 on.
  Show(kNormal, 0, 0, 5);
  // Column 2 of row 3 is overwritten before any selection is made.
  if (c.brokenDate) view_->ErrorsGrid->SetCells(2, 3, QString::fromUtf8(c.brokenDate));
  if (c.choose) view_->ErrorsGrid->SetSelection(c.selection);
  int pages = 0;
  ExpectPreview(&pages);
  QTest::mouseClick(view_->Button2, Qt::LeftButton);
  // Row 1 holds the first event, so rows 2 to 4 give the period 19.06.2020 to 21.06.2020 and row 5
  // alone gives 22.06.2020. The data set's count equals the number of chosen rows.
  EXPECT_EQ(pages, 1);
  EXPECT_EQ(holder_.frxPDFExport.FileName, QString::fromUtf8(c.fileName));
  EXPECT_EQ(holder_.frxUserDailyDataSet.RangeEndCount, c.rows);
  EXPECT_FALSE(PdfText(*holder_.frxErrorsRpt).contains(QStringLiteral("1899")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorsStatement,
    ::testing::Values(
        ErrorsCase{"rows 2 to 4", true, {0, 2, 5, 4}, nullptr,
                   "004321 ведомость учёта ошибок с 19.06.2020 по 21.06.2020", 3},
        ErrorsCase{"one row", true, {0, 5, 5, 5}, nullptr, "004321 ведомость учёта ошибок с 22.06.2020 по 22.06.2020",
                   1},
        // Right after the load the first row is current, as in the other grids.
        ErrorsCase{"nothing chosen", false, {}, nullptr, "004321 ведомость учёта ошибок с 18.06.2020 по 18.06.2020",
                   1},
        // A record with a broken date: its rows still print, the period stays empty.
        ErrorsCase{"a date that is no date", true, {0, 1, 5, 3}, "3?.1?.20?1", "004321 ведомость учёта ошибок", 3}),
    viewertest::CaseName());

TEST_F(ViewerReports, TheListsSectionHeadersAreDrawnOnTheHeaderColour) {
  for (const MeterSpec& spec : {kNormal, kLiquid}) {
    Show(spec);
    view_->PageControl->setCurrentWidget(view_->ParamsSheet);
    // Row 3 is selected before the grab.
    view_->CurrentsList->SetSelection({0, 3, 2, 3});
    QApplication::processEvents();
    // Pixels are read from the viewport as painted, not from the list's model.
    const QImage image = view_->CurrentsListView->viewport()->grab().toImage();
    const QColor header(166, 202, 240);
    // Row 0 is not checked. Rows whose cell is empty or lies below the grabbed image are skipped.
    // A row must carry the header colour exactly when it is row 1 or the row after
    // CurrentsHeaderIndex.
    for (int row = 1; row < view_->CurrentsList->RowCount(); ++row) {
      const QRect cell = view_->CurrentsListView->CellRect(1, row);
      if (cell.isEmpty() || cell.bottom() >= image.height()) continue;
      const bool isHeader = row == 1 || row == view_->CurrentsHeaderIndex + 1;
      // The pixel sampled is two pixels inside the right edge of column 1, at its vertical centre.
      EXPECT_EQ(image.pixelColor(cell.right() - 2, cell.center().y()) == header, isHeader) << row;
    }
  }
}

}  // namespace
