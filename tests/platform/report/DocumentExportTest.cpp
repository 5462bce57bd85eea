// The DOCX, XLSX, ODS and RTF filters as the program uses them: through the
// save dialog and the preview's export menu, their own settings, and files
// that cannot be written. What is inside the files is read back by Python's
// zipfile here, and by strict readers in office/check_exports.py.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/forms/PreviewForm.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ScriptedFileDialogs.h"
#include "tests/support/ScriptedReportUi.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>

using namespace platform;

namespace {

// Two portrait pages and a landscape one, with a framed grey cell.
std::unique_ptr<TfrxReport> ThreePages() {
  // startNewPage moves the summary, a 60-wide framed grey cell, onto a second portrait page. The
  // landscape page definition lists its margins as 20, 10, 30, 10, which the checks below read as
  // 20 mm left and 30 mm top.
  auto report = reporttest::Load(R"({"title": "Три страницы", "pages": [
    {"bands": [
      {"band": "ReportTitle", "objects": [{"name": "T", "text": "Первая страница", "size": 20}]},
      {"band": "ReportSummary", "startNewPage": true, "objects": [
        {"name": "S", "text": "Вторая страница", "frame": "all", "fill": "#c0c0c0", "width": 60}]}]},
    {"orientation": "landscape", "margins": [20, 10, 30, 10], "bands": [
      {"band": "ReportTitle", "objects": [{"name": "L", "text": "Третья страница"}]}]}]})");
  // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value; a
  // null report is returned and stopped by SetUp's assert.
  EXPECT_TRUE(report);
  if (report) {
    EXPECT_TRUE(report->PrepareReport());
  }
  return report;
}

// A part of a zip package, read by Python's zipfile.
QString ZipPart(const QString& file, const QString& part) {
  // Writes the raw bytes of the part to stdout, and they are decoded here as UTF-8.
  return QString::fromUtf8(reporttest::Run(
      KELVOR_PYTHON, {"-c", "import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))",
                      file, part}));
}

// Returns up to size leading bytes, or an empty array if the file cannot be opened, so a missing
// export fails the comparison instead of crashing.
QByteArray Head(const QString& file, int size) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.read(size) : QByteArray();
}

// Each test gets a fresh temporary folder and the prepared three-page report; a test may replace
// report_ with its own.
class DocumentExports : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    report_ = ThreePages();
    ASSERT_TRUE(report_);
  }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  // Turns the dialog off, exports to a path in the temporary folder, and returns FileName as the
  // filter leaves it after the export.
  QString Written(TfrxCustomExportFilter& filter, const QString& name) {
    filter.ShowDialog = false;
    filter.FileName = Path(name);
    EXPECT_TRUE(report_->Export(&filter)) << name.toStdString();
    return filter.FileName;
  }

  QTemporaryDir dir_;
  std::unique_ptr<TfrxReport> report_;
};

TEST_F(DocumentExports, SaveDialogAddsEachFormatsExtension) {
  TfrxDOCXExport docx;
  TfrxXLSXExport xlsx;
  TfrxODSExport ods;
  TfrxRTFExport rtf;
  struct Case {
    TfrxCustomExportFilter* filter;
    const char* filter_text;
    const char* ext;
    QByteArray magic;
  };
  const Case cases[] = {
      {&docx, "Документ Microsoft Word (*.docx)|*.docx", ".docx", "PK\x03\x04"},
      {&xlsx, "Книга Microsoft Excel (*.xlsx)|*.xlsx", ".xlsx", "PK\x03\x04"},
      {&ods, "Электронная таблица OpenDocument (*.ods)|*.ods", ".ods", "PK\x03\x04"},
      {&rtf, "Документ RTF (*.rtf)|*.rtf", ".rtf", "{\\rtf1"},
  };
  for (const Case& c : cases) {
    // The scripted dialog accepts a name with no extension, and the file must appear with the
    // format's extension added. Its leading bytes identify it: the zip local-header signature for
    // the three package formats, the RTF header for RTF.
    testsupport::FileDialogs().ExpectAccept(Path(QStringLiteral("ведомость")));
    ASSERT_TRUE(report_->Export(c.filter)) << c.ext;
    // The last recorded request holds the filter string, in description|pattern form, and the
    // default extension the export asked for.
    const FileDialogRequest& asked = testsupport::FileDialogs().Shown().back();
    EXPECT_EQ(asked.filter, QString::fromUtf8(c.filter_text));
    EXPECT_EQ(asked.defaultExt, QString::fromLatin1(c.ext));
    const QString written = Path(QStringLiteral("ведомость") + QString::fromLatin1(c.ext));
    EXPECT_EQ(Head(written, int(c.magic.size())), c.magic) << c.ext;
  }
}

TEST_F(DocumentExports, ListedInThePreviewsExportMenu) {
  TfrxDOCXExport docx;
  TfrxXLSXExport xlsx;
  TfrxODSExport ods;
  TfrxRTFExport rtf;
  testsupport::ReportUi().ExpectPreview([&](TfrxPreviewForm& form) {
    // The menu is never opened, so aboutToShow is emitted by hand before its entries are read.
    form.ExportMenu()->aboutToShow();
    QStringList entries;
    QAction* word = nullptr;
    for (QAction* a : form.ExportMenu()->actions()) {
      entries << a->text();
      if (a->text() == QStringLiteral("Документ Microsoft Word…")) word = a;
    }
    for (const char* entry : {"Книга Microsoft Excel…", "Электронная таблица OpenDocument…", "Документ RTF…"})
      EXPECT_TRUE(entries.contains(QString::fromUtf8(entry))) << entry;
    ASSERT_NE(word, nullptr);
    testsupport::FileDialogs().ExpectAccept(Path(QStringLiteral("из просмотра.docx")));
    // Triggering the Word entry runs its save dialog, which the scripted dialogs answer; the file
    // must exist once ShowPreparedReport returns.
    word->trigger();
  });
  report_->ShowPreparedReport();
  EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("из просмотра.docx"))));
}

TEST_F(DocumentExports, AFileThatCannotBeWrittenIsReported) {
  TfrxDOCXExport docx;
  TfrxXLSXExport xlsx;
  TfrxODSExport ods;
  TfrxRTFExport rtf;
  for (TfrxCustomExportFilter* filter : std::vector<TfrxCustomExportFilter*>{&docx, &xlsx, &ods, &rtf}) {
    filter->ShowDialog = false;
    // The path runs through folders that do not exist. Each filter must show the error dialog
    // naming the file, and Export must return false.
    filter->FileName = Path(QStringLiteral("нет/такой/папки") + filter->DefaultExt());
    testsupport::Dialogs().Expect("Ошибка", QStringLiteral("Ошибка записи файла ") + filter->FileName);
    EXPECT_FALSE(report_->Export(filter)) << filter->DefaultExt().toStdString();
  }
}

TEST_F(DocumentExports, AnExistingFileOfAnotherKindIsReplaced) {
  for (const char* name : {"старый.docx", "старый.ods", "старый.xlsx"}) {
    QFile f(Path(QString::fromUtf8(name)));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a zip at all");
  }
  TfrxDOCXExport docx;
  TfrxODSExport ods;
  TfrxXLSXExport xlsx;
  // Plain-text files under the package names must be replaced, so their first four bytes become
  // the zip signature.
  for (const auto& [filter, name] : {std::pair<TfrxCustomExportFilter*, const char*>{&docx, "старый.docx"},
                                     {&ods, "старый.ods"}, {&xlsx, "старый.xlsx"}})
    EXPECT_EQ(Head(Written(*filter, QString::fromUtf8(name)), 4), QByteArray("PK\x03\x04")) << name;
}

TEST_F(DocumentExports, WordHasASectionPerPageWithItsOrientationAndMargins) {
  TfrxDOCXExport docx;
  const QString xml = ZipPart(Written(docx, QStringLiteral("стр.docx")), QStringLiteral("word/document.xml"));
  // The non-greedy match captures each sectPr on its own; three pages give three sections.
  static const QRegularExpression kSection(QStringLiteral("<w:sectPr>(.*?)</w:sectPr>"));
  QStringList sections;
  for (auto it = kSection.globalMatch(xml); it.hasNext();) sections << it.next().captured(1);
  ASSERT_EQ(sections.size(), 3);
  // Sizes are in twentieths of a point: 210 mm is 210 / 25.4 * 1440 ≈ 11906 and 297 mm ≈ 16838.
  // The landscape section swaps the two and adds w:orient.
  EXPECT_TRUE(sections[0].contains(QStringLiteral("<w:pgSz w:w=\"11906\" w:h=\"16838\"/>"))) << sections[0].toStdString();
  EXPECT_TRUE(sections[2].contains(QStringLiteral("<w:pgSz w:w=\"16838\" w:h=\"11906\" w:orient=\"landscape\"/>")))
      << sections[2].toStdString();
  // The landscape page's boxes start 20 mm from the left and 30 mm from the top.
  EXPECT_TRUE(sections[2].contains(QStringLiteral("w:top=\"1701\"")));
  EXPECT_TRUE(sections[2].contains(QStringLiteral("w:left=\"1134\"")));
  // The grey framed cell.
  EXPECT_TRUE(xml.contains(QStringLiteral("w:fill=\"C0C0C0\"")));
  // Only the framed cell has a top border, so exactly one single-line top border is written.
  EXPECT_EQ(xml.count(QStringLiteral("<w:top w:val=\"single\"")), 1);
}

TEST_F(DocumentExports, SpreadsheetSettings) {
  // The clock is pinned so that meta.xml's creation date can be compared; the whole part counts
  // days, and the .5 fraction gives the 12:00:00 time.
  const TDateTime pinned = 45292.5;  // 01.01.2024 12:00
  SetNowOverride(&pinned);
  TfrxODSExport ods;
  ods.Creator = QStringLiteral("KelvorM");
  ods.Language = QStringLiteral("en");
  const QString perPage = Written(ods, QStringLiteral("листы.ods"));
  const QString meta = ZipPart(perPage, QStringLiteral("meta.xml"));
  EXPECT_TRUE(meta.contains(QStringLiteral("<meta:initial-creator>KelvorM</meta:initial-creator>")));
  EXPECT_TRUE(meta.contains(QStringLiteral("<dc:language>en</dc:language>")));
  EXPECT_TRUE(meta.contains(QStringLiteral("<meta:creation-date>2024-01-01T12:00:00</meta:creation-date>")));
  EXPECT_TRUE(meta.contains(QStringLiteral("<dc:title>Три страницы</dc:title>")));
  // Cleared before the second export, which sets CreationTime itself and must show that instead.
  SetNowOverride(nullptr);
  QString content = ZipPart(perPage, QStringLiteral("content.xml"));
  EXPECT_EQ(content.count(QStringLiteral("<table:table ")), 3);
  EXPECT_TRUE(content.contains(QStringLiteral("fo:background-color=\"#c0c0c0\"")));
  // A page set-up per sheet; the landscape one with its margins.
  const QString styles = ZipPart(perPage, QStringLiteral("styles.xml"));
  EXPECT_EQ(styles.count(QStringLiteral("<style:master-page ")), 3);
  // 297 x 210 mm is the landscape page; its margins match those the report declares.
  EXPECT_TRUE(styles.contains(QRegularExpression(QStringLiteral(
      "fo:page-width=\"297.000mm\" fo:page-height=\"210.000mm\" style:print-orientation=\"landscape\" "
      "fo:margin-top=\"30.000mm\" [^>]*fo:margin-left=\"20.000mm\""))))
      << styles.toStdString();

  // SingleSheet puts all pages into one table, and turning Background off drops the grey fill.
  ods.SingleSheet = true;
  ods.Background = false;
  ods.CreationTime = 45000.25;
  const QString single = Written(ods, QStringLiteral("один.ods"));
  content = ZipPart(single, QStringLiteral("content.xml"));
  EXPECT_EQ(content.count(QStringLiteral("<table:table ")), 1);
  // A page break before the first row of the second and third pages.
  static const QRegularExpression kBreakStyle(
      QStringLiteral("style:name=\"(ro\\d+)\" style:family=\"table-row\"><style:table-row-properties [^>]*fo:break-before=\"page\""));
  // Row styles that break before the row are found by name, and the rows using them are counted:
  // three pages in one sheet need two breaks.
  int breaks = 0;
  for (auto it = kBreakStyle.globalMatch(content); it.hasNext();)
    breaks += int(content.count(QStringLiteral("<table:table-row table:style-name=\"%1\">").arg(it.next().captured(1))));
  EXPECT_EQ(breaks, 2);
  EXPECT_FALSE(content.contains(QStringLiteral("fo:background-color")));
  // CreationTime's .25 fraction appears as the 06:00:00 time.
  EXPECT_TRUE(ZipPart(single, QStringLiteral("meta.xml")).contains(QStringLiteral("2023-03-15T06:00:00")));
  // The package's first part names its type, uncompressed.
  EXPECT_EQ(Head(single, 38 + 46).mid(30), QByteArray("mimetypeapplication/vnd.oasis.opendocument.spreadsheet"));
}

TEST_F(DocumentExports, ABoxTallerThanExcelsTallestRowGetsItsTallestRow) {
  report_ = reporttest::Load(R"({"pages": [{"bands": [{"band": "ReportTitle", "height": 250, "objects": [
    {"name": "B", "text": "Большая", "height": 250, "frame": "all"}]}]}]})");
  ASSERT_TRUE(report_ && report_->PrepareReport());
  TfrxXLSXExport xlsx;
  const QString sheet = ZipPart(Written(xlsx, QStringLiteral("высокая.xlsx")), QStringLiteral("xl/worksheets/sheet1.xml"));
  // 250 mm is about 709 points, so the row is capped at the 409 points this test expects as the
  // tallest.
  EXPECT_TRUE(sheet.contains(QStringLiteral("ht=\"409\""))) << sheet.toStdString();
}

TEST_F(DocumentExports, RichTextSettings) {
  TfrxRTFExport rtf;
  rtf.Creator = QStringLiteral("KelvorM");
  // Reads at most 1 << 20 bytes of the RTF and decodes them as Latin-1.
  QString text = QString::fromLatin1(Head(Written(rtf, QStringLiteral("а.rtf")), 1 << 20));
  EXPECT_TRUE(text.contains(QStringLiteral("{\\author KelvorM}")));
  // Three pages give two section breaks and one landscape section; without AutoSize, rows carry
  // fixed heights through \trrh.
  EXPECT_EQ(text.count(QStringLiteral("\\sect\\sectd")), 2);
  EXPECT_EQ(text.count(QStringLiteral("\\lndscpsxn")), 1);
  EXPECT_TRUE(text.contains(QStringLiteral("\\trrh")));
  // With AutoSize set, no fixed row height is written.
  rtf.AutoSize = true;
  text = QString::fromLatin1(Head(Written(rtf, QStringLiteral("б.rtf")), 1 << 20));
  EXPECT_FALSE(text.contains(QStringLiteral("\\trrh")));
}

}  // namespace
