// Outputs of prepared pages: export filters with and without their dialog,
// JPEG images, printing.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/FileDialogs.h"
#include "platform/Shell.h"
#include "platform/report/ExportFilters.h"
#include "platform/report/ReportUi.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPrinter>
#include <QRegularExpression>

using namespace platform;

namespace {

// Two portrait pages (a page break forced by the summary) and a landscape one.
std::unique_ptr<TfrxReport> ThreePages() {
  auto report = reporttest::Load(R"({"title": "Три страницы", "pages": [
    {"bands": [
      {"band": "ReportTitle", "objects": [{"name": "T", "text": "Первая страница", "size": 20}]},
      {"band": "ReportSummary", "startNewPage": true, "objects": [{"name": "S", "text": "Вторая страница"}]}]},
    {"orientation": "landscape", "bands": [
      {"band": "ReportTitle", "objects": [{"name": "L", "text": "Третья страница"}]}]}]})");
  // EXPECT rather than ASSERT because gtest's ASSERT macros need a function returning void; a null
  // report is still returned, and the fixture's SetUp then stops on its own ASSERT_TRUE.
  EXPECT_TRUE(report);
  if (report) {
    EXPECT_TRUE(report->PrepareReport());
  }
  return report;
}

// Each test gets a fresh temporary directory, a freshly prepared three-page report, and a shell
// opener that records the files it is asked to open instead of opening them.
class Outputs : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    report_ = ThreePages();
    ASSERT_TRUE(report_);
    // The three pages are a precondition for the page sizes, image heights and printed page range
    // checked below.
    ASSERT_EQ(report_->PreparedPages().Count(), 3);
    // The opener stands in for the shell's open action: it records the file and reports success,
    // so "open after export" can be checked through opened_.
    SetShellOpener([this](const QString& file) {
      opened_ << file;
      return true;
    });
  }
  // The opener captures this, so it is cleared before the fixture is destroyed.
  void TearDown() override { SetShellOpener({}); }
  QString Path(const QString& name) const { return dir_.filePath(name); }

  QTemporaryDir dir_;
  std::unique_ptr<TfrxReport> report_;
  QStringList opened_;
};

TEST_F(Outputs, FilterDialogProposesTheNameAndAddsTheExtension) {
  TfrxPDFExport pdf;
  // The proposed name has no extension; the dialog receives it unchanged, while the file written
  // takes the name the scripted dialog returns plus ".pdf".
  pdf.FileName = Path(QStringLiteral("Садовая 5, 000123 за январь 2024"));
  // The scripted dialog accepts with a name that has no extension and with its checkbox ticked.
  testsupport::FileDialogs().ExpectAccept(Path(QStringLiteral("ведомость")), true);
  ASSERT_TRUE(report_->Export(&pdf));

  const FileDialogRequest& asked = testsupport::FileDialogs().Shown().at(0);
  EXPECT_EQ(asked.mode, FileDialogRequest::Mode::Save);
  EXPECT_EQ(asked.fileName, pdf.FileName);
  // The filter is in "description|mask" form, the form QtNameFilters turns into Qt filters.
  EXPECT_EQ(asked.filter, "Документ PDF (*.pdf)|*.pdf");
  EXPECT_EQ(asked.defaultExt, ".pdf");
  EXPECT_EQ(asked.checkBoxText, "Открыть после экспорта");
  // The box starts unchecked; after the export OpenAfterExport is true, so the dialog's choice is
  // written back to the filter.
  EXPECT_FALSE(asked.checkBoxChecked);
  const QString written = Path(QStringLiteral("ведомость.pdf"));
  EXPECT_TRUE(QFileInfo::exists(written));
  // The box was checked in the dialog: the file is opened, and the choice kept.
  EXPECT_EQ(opened_, QStringList{written});
  EXPECT_TRUE(pdf.OpenAfterExport);
}

TEST_F(Outputs, CancelledDialogWritesNothing) {
  TfrxPDFExport pdf;
  pdf.FileName = Path(QStringLiteral("x.pdf"));
  // On cancel Export returns false, writes no file and calls no opener.
  testsupport::FileDialogs().ExpectCancel();
  EXPECT_FALSE(report_->Export(&pdf));
  EXPECT_FALSE(QFileInfo::exists(pdf.FileName));
  EXPECT_TRUE(opened_.isEmpty());
}

// With ShowDialog off no save dialog is shown; OverwritePrompt then asks the replace question
// through the message dialogs.
TEST_F(Outputs, WithoutTheDialogAnExistingFileIsReplacedOnlyWhenTheUserSaysSo) {
  const QString file = Path(QStringLiteral("есть.pdf"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  pdf.OverwritePrompt = true;
  pdf.FileName = file;
  // IDNO makes Export return false and leaves the three-byte "old" file; IDYES on the second call
  // replaces it with a real PDF, larger than 3 bytes.
  testsupport::Dialogs().ExpectReplaceQuestion(file, IDNO);
  EXPECT_FALSE(report_->Export(&pdf));
  EXPECT_EQ(QFileInfo(file).size(), 3);
  testsupport::Dialogs().ExpectReplaceQuestion(file, IDYES);
  EXPECT_TRUE(report_->Export(&pdf));
  EXPECT_GT(QFileInfo(file).size(), 3);
}

TEST_F(Outputs, AFileThatCannotBeWrittenIsReported) {
  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  // The folders do not exist inside the temporary directory, so the file cannot be opened for
  // writing; the message is the fixed prefix followed by the full path.
  pdf.FileName = Path(QStringLiteral("нет/такой/папки.pdf"));
  testsupport::Dialogs().Expect("Ошибка", QStringLiteral("Ошибка записи файла ") + pdf.FileName);
  EXPECT_FALSE(report_->Export(&pdf));
}

TEST_F(Outputs, PdfPagesKeepTheirOrientation) {
  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  pdf.FileName = Path(QStringLiteral("o.pdf"));
  ASSERT_TRUE(report_->Export(&pdf));
  // pdfinfo with -f 1 -l 3 prints one size line per page; 595 x 842 points is A4 portrait, and
  // "\S*" lets a fractional part follow the width.
  const QString info =
      QString::fromUtf8(reporttest::Run("pdfinfo", {"-f", "1", "-l", "3", pdf.FileName}));
  EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+1 size:\\s+595\\S* x 842"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page\\s+3 size:\\s+842\\S* x 595"))) << info.toStdString();
  // The report's name is the title when the filter gives none.
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Три страницы\n")));
}

TEST_F(Outputs, JpegWritesAllPagesInOneImageOrOneFilePerPage) {
  TfrxJPEGExport jpeg;
  jpeg.ShowDialog = false;
  // At 50 dpi, 210 mm gives 210 / 25.4 * 50 = 413.4, so 413 pixels, and 297 mm gives 584.6, so
  // 585.
  jpeg.Resolution = 50;
  jpeg.SeparateFiles = false;
  jpeg.FileName = Path(QStringLiteral("все.jpg"));
  ASSERT_TRUE(report_->Export(&jpeg));
  // 50 dpi: A4 portrait is 413 x 585, landscape 585 x 413.
  QImageReader all(jpeg.FileName);
  EXPECT_EQ(all.format(), "jpeg");
  // The pages are stacked: the width is the widest page, 585 from the landscape one, and the
  // height is 585 + 585 + 413 = 1583.
  EXPECT_EQ(all.size(), QSize(585, 585 + 585 + 413));
  // In single-image mode no per-page file is made.
  EXPECT_FALSE(QFileInfo::exists(TfrxJPEGExport::PageFileName(jpeg.FileName, 2)));

  jpeg.SeparateFiles = true;
  jpeg.FileName = Path(QStringLiteral("стр.jpg"));
  ASSERT_TRUE(report_->Export(&jpeg));
  // The first page keeps the given name; pages 2 and 3 get ".2" and ".3" before the extension, and
  // there is no fourth.
  EXPECT_EQ(QImageReader(Path(QStringLiteral("стр.jpg"))).size(), QSize(413, 585));
  EXPECT_EQ(QImageReader(Path(QStringLiteral("стр.2.jpg"))).size(), QSize(413, 585));
  EXPECT_EQ(QImageReader(Path(QStringLiteral("стр.3.jpg"))).size(), QSize(585, 413));
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("стр.4.jpg"))));
}

TEST_F(Outputs, JpegQualityAndResolutionAreTheFilters) {
  TfrxJPEGExport jpeg;
  jpeg.ShowDialog = false;
  jpeg.SeparateFiles = false;
  // The same pages at 120 dpi are written at quality 100 and at quality 10, so only the quality
  // differs between the two files.
  jpeg.Resolution = 120;
  jpeg.JPEGQuality = 100;
  jpeg.FileName = Path(QStringLiteral("best.jpg"));
  ASSERT_TRUE(report_->Export(&jpeg));
  jpeg.JPEGQuality = 10;
  jpeg.FileName = Path(QStringLiteral("poor.jpg"));
  ASSERT_TRUE(report_->Export(&jpeg));
  EXPECT_GT(QFileInfo(Path("best.jpg")).size(), QFileInfo(Path("poor.jpg")).size());
  const QImage image(Path("best.jpg"));
  // 297 mm at 120 dpi is 297 / 25.4 * 120 = 1403.1 pixels; the resolution is stored per metre, 120
  // / 0.0254 = 4724.4, so it is compared within 1.
  EXPECT_EQ(image.width(), 1403);  // 297 mm at 120 dpi
  EXPECT_NEAR(image.dotsPerMeterX(), 120 / 0.0254, 1);
}

// A dot in a folder name is not an extension: for "/d.x/a" the number is appended to the end.
TEST(JpegPageFiles, NamesCarryThePageNumberFromTheSecondPage) {
  EXPECT_EQ(TfrxJPEGExport::PageFileName("/d/a.jpg", 1), "/d/a.jpg");
  EXPECT_EQ(TfrxJPEGExport::PageFileName("/d/a.jpg", 2), "/d/a.2.jpg");
  EXPECT_EQ(TfrxJPEGExport::PageFileName("/d.x/a", 3), "/d.x/a.3");
}

TEST_F(Outputs, PrintingDrawsTheChosenPagesOnThePrinter) {
  const QString file = Path(QStringLiteral("printed.pdf"));
  // The scripted print dialog gets the printer and the page count, sends the output to a PDF file
  // and selects pages 2 to 3; returning true accepts it.
  testsupport::ReportUi().ExpectPrint([&](QPrinter& printer, int pageCount) {
    EXPECT_EQ(pageCount, 3);
    EXPECT_EQ(printer.docName(), "Три страницы");
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    return true;
  });
  ASSERT_TRUE(report_->Print());
  const QString text = QString::fromUtf8(reporttest::Run("pdftotext", {file, "-"}));
  // pdftotext ends each page with a form feed, so two of them means exactly two pages were
  // printed.
  EXPECT_EQ(text.count(u'\f'), 2);
  EXPECT_FALSE(text.contains(QStringLiteral("Первая страница")));
  EXPECT_TRUE(text.contains(QStringLiteral("Вторая страница")));
  EXPECT_TRUE(text.contains(QStringLiteral("Третья страница")));
}

TEST_F(Outputs, CancelledPrintDialogPrintsNothing) {
  // Returning false stands for a cancelled dialog; Print then returns false.
  testsupport::ReportUi().ExpectPrint([](QPrinter&, int) { return false; });
  EXPECT_FALSE(report_->Print());
}

TEST(ExportFilterRegistry, FiltersAreListedWhileTheyExist) {
  // The count is taken first because filters may already exist; only the change is checked.
  const std::size_t before = RegisteredExportFilters().size();
  auto pdf = std::make_unique<TfrxPDFExport>();
  {
    TfrxJPEGExport jpeg;
    const auto now = RegisteredExportFilters();
    ASSERT_EQ(now.size(), before + 2);
    // Filters are listed in construction order, so pdf, created first, comes before jpeg.
    EXPECT_EQ(now[before], pdf.get());
    EXPECT_EQ(now[before + 1], &jpeg);
  }
  // Destroying a filter removes it from the list, whichever was created first.
  EXPECT_EQ(RegisteredExportFilters().size(), before + 1);
  pdf.reset();
  EXPECT_EQ(RegisteredExportFilters().size(), before);
}

TEST(FileDialogFilters, ClassLibraryFiltersBecomeQtOnes) {
  // The masks after "|" replace the description's parenthesised part, and each mask gets its
  // other-case twin: "*.FP3" becomes "*.FP3 *.fp3".
  EXPECT_EQ(QtNameFilters("Файл отчёта (*.FP3)|*.FP3"), QStringList{"Файл отчёта (*.FP3 *.fp3)"});
  EXPECT_EQ(QtNameFilters("Текстовый файл (*.TXT)|*.txt|Все файлы|*.*"),
            (QStringList{"Текстовый файл (*.txt *.TXT)", "Все файлы (*.*)"}));
  // Masks separated by ";" are joined with spaces, and no twin is added when both cases are
  // already listed.
  EXPECT_EQ(QtNameFilters("Данные|*.qxr;*.QXR"), QStringList{"Данные (*.qxr *.QXR)"});
  EXPECT_TRUE(QtNameFilters("").isEmpty());
}

}  // namespace
