// The two sample templates shipped as resources, prepared with a handler that
// answers like a statement builder, and their outputs checked by independent
// readers: pdfinfo, pdftotext and pdftoppm (poppler-utils).

#include "tests/platform/report/ReportTestUtil.h"
#include "tests/support/PageInk.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/ReportObjects.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>

using namespace platform;
using reporttest::Texts;

namespace {

// The two templates are read from the program's Qt resources, not from the file system.
const QString kDaily = QStringLiteral(":/reports/current/frxDailyRpt.json");
const QString kErrors = QStringLiteral(":/reports/current/frxErrorsRpt.json");

// A load failure fails the test but still returns null, so callers stop at their own ASSERT.
std::unique_ptr<TfrxReport> LoadResource(const QString& path) {
  QString error;
  auto report = LoadReportTemplate(path, &error);
  EXPECT_TRUE(report) << error.toStdString();
  return report;
}

// Answers every placeholder: rows get their day, everything else a number
// or a text that names it.
void AnswerLikeABuilder(TfrxReport& report, TfrxUserDataSet& ds) {
  // The handler reads ds.RecNo() at call time, so each row gets its own date: record 0 gives
  // "01.01.2024", and record 30 gives "31.01.2024". Other names get the record number plus 10,
  // then the name's length. For record 2 and "T5Lab", that is "12.5".
  report.OnNewGetValue = [&ds](TfrxComponent*, const QString& name, QVariant& value) {
    if (name == QLatin1String("DailyReportTitle") || name == QLatin1String("ErrorsReportTitle"))
      value = QStringLiteral("ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ");
    else if (name == QLatin1String("DateLab"))
      value = QStringLiteral("%1.01.2024").arg(ds.RecNo() + 1, 2, 10, QLatin1Char('0'));
    else if (name == QLatin1String("AdrLab"))
      value = QStringLiteral("ул. Садовая, 5");
    else if (name == QLatin1String("ReportFooter"))
      value = QStringLiteral("Отчёт подготовлен программой KelvorM");
    else if (name == QLatin1String("ErrorDescr"))
      value = QStringLiteral("13 - Обрыв термопреобразователя");
    else
      value = QStringLiteral("%1.%2").arg(ds.RecNo() + 10).arg(name.size());
  };
}

// A sample template prepared with so many rows, answered like a builder.
struct Sample {
  // If the template fails to load, `prepared` stays false. The data set is sized and added, and
  // the handler installed, before PrepareReport, because preparing reads both. A non-empty name
  // replaces the report name that the PDF title is checked against.
  Sample(const QString& path, int rows, const QString& name = {}) : report(LoadResource(path)) {
    if (!report) return;
    if (!name.isEmpty()) report->ReportOptions.Name = name;
    days.RangeEndCount = rows;
    report->AddDataSet(&days);
    AnswerLikeABuilder(*report, days);
    prepared = report->PrepareReport();
  }
  // The report keeps the address of `days`, and the handler refers to it. Deleting the copy
  // constructor also removes the implicit move, so no second Sample can point at another's data
  // set.
  Sample(const Sample&) = delete;

  std::unique_ptr<TfrxReport> report;
  TfrxUserDataSet days{QStringLiteral("frxUserDailyDataSet")};
  bool prepared = false;
};

TEST(SampleTemplates, DailyTemplateLoadsWithTheNamesBuildersLookUp) {
  auto report = LoadResource(kDaily);
  ASSERT_TRUE(report);
  for (const char* name :
       {"Page1", "ReportTitle1", "Header1", "MasterData", "Footer1", "TRabReportSummary", "Child3", "Child2",
        "Child1", "PageFooter1", "ItDate", "DateLab", "TimeErrLab", "ItTimeErrLab", "MCaptMemo",
        "M1CaptionMemo", "PlusDMCaptionMemo", "TimeWorkMemo", "TrabCaption", "T5Caption", "T5Lab",
        "TnopowerLab", "QItogiMemo", "TimeNotworkItogiMemo", "TprogCaptMemo", "PageNumber"})
    EXPECT_NE(report->FindObject(name), nullptr) << name;
  // The static_cast assumes these objects are memo views. Their texts keep the template's trailing
  // CR LF.
  EXPECT_EQ(static_cast<TfrxMemoView*>(report->FindObject("ItDate"))->Text(), "Итого\r\n");
  EXPECT_EQ(static_cast<TfrxMemoView*>(report->FindObject("ItT1Lab"))->Text(), "[ItT1Lab]\r\n");
  EXPECT_EQ(report->FindObject("PageNumber")->ClassName(), "TfrxSysMemoView");
  const TfrxReportPage* page = report->Pages().front();
  EXPECT_EQ(page->Orientation, TfrxPrinterOrientation::poLandscape);
  EXPECT_DOUBLE_EQ(page->LeftMargin, 10);
  EXPECT_DOUBLE_EQ(page->TopMargin, 15);
  EXPECT_DOUBLE_EQ(page->BottomMargin, 5);
}

// 31 rows flow over at least three pages. Every page is numbered in order and stays above the
// bottom margin. The second-last page ends with the totals row, and the last page holds the
// summary with no rows.
TEST(SampleTemplates, ThirtyOneDaysFlowOverPagesAndTheSummaryStartsItsOwn) {
  Sample sample(kDaily, 31);
  ASSERT_TRUE(sample.prepared);
  const auto& pages = sample.report->PreparedPages().Pages();
  ASSERT_GE(pages.size(), 3u);
  int rows = 0;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int here = int(Texts(pages[i], "DateLab").size());
    rows += here;
    // Every page with rows starts them under the column header.
    if (here > 0) {
      EXPECT_EQ(Texts(pages[i], "MCaptMemo").size(), 1) << "page " << i + 1;
    }
    EXPECT_EQ(Texts(pages[i], "PageNumber"), QStringList{QString::number(i + 1)});
    // Nothing runs past the bottom margin.
    for (const TfrxPreparedObject& o : pages[i].Objects)
      EXPECT_LE(o.Rect.bottom(), 210 - 5 + 1e-6) << o.Name.toStdString();
  }
  EXPECT_EQ(rows, 31);
  const TfrxPreparedPage& last = pages.back();
  EXPECT_TRUE(Texts(last, "DateLab").isEmpty());
  EXPECT_EQ(Texts(last, "TimeWorkMemo"), QStringList{"Время работы теплосчётчика, ч"});
  EXPECT_EQ(Texts(pages[pages.size() - 2], "ItDate"), QStringList{"Итого"});
}

// Codes 1 to 37 are 37 columns. Leaving out 5, 7 and 29 gives the 34 expected. ErrorDescr appears
// once for each of the 3 rows.
TEST(SampleTemplates, ErrorsTemplateHasAColumnPerCodeButFiveSevenAndTwentyNine) {
  Sample sample(kErrors, 3);
  ASSERT_TRUE(sample.prepared);
  const TfrxPreparedPage& page = sample.report->PreparedPages().Pages().front();
  QStringList codes;
  for (int code = 1; code <= 37; ++code)
    if (!Texts(page, QString::number(code)).isEmpty()) codes << QString::number(code);
  EXPECT_EQ(codes.size(), 34);
  for (const char* missing : {"5", "7", "29"}) EXPECT_FALSE(codes.contains(missing)) << missing;
  EXPECT_EQ(Texts(page, "ErrorDescr").size(), 3);
}

// Each test gets a fresh temporary directory for its PDF and the images made from it.
class PdfOutput : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  QString Path(const QString& name) const { return dir_.filePath(name); }
  QTemporaryDir dir_;
};

TEST_F(PdfOutput, DailyStatementReadsBackWithRussianTextSubscriptsAndItsPages) {
  Sample sample(kDaily, 31, QStringLiteral("Суточная ведомость"));
  ASSERT_TRUE(sample.prepared);
  TfrxReport* report = sample.report.get();
  const int pageCount = report->PreparedPages().Count();

  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  pdf.FileName = Path(QStringLiteral("ведомость.pdf"));
  pdf.Author = QStringLiteral("KelvorM user");
  pdf.Subject = QStringLiteral("KelvorM2.1 PDF export");
  pdf.Producer = QStringLiteral("KelvorM");
  ASSERT_TRUE(report->Export(&pdf));

  const QString info = QString::fromUtf8(reporttest::Run("pdfinfo", {pdf.FileName}));
  EXPECT_TRUE(info.contains(QRegularExpression("Title:\\s+Суточная ведомость\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Author:\\s+KelvorM user\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Subject:\\s+KelvorM2.1 PDF export\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Producer:\\s+KelvorM\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg(pageCount))));
  // 842 × 595 points is A4 in landscape.
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+842 x 595 pts \\(A4\\)"))) << info.toStdString();

  const QString text = QString::fromUtf8(reporttest::Run("pdftotext", {pdf.FileName, "-"}));
  // pdftotext ends every page with a form feed, so the form feeds count the pages.
  EXPECT_EQ(text.count(u'\f'), pageCount);
  for (const char* expected : {"ОТЧЁТНАЯ ВЕДОМОСТЬ ЗА ПОТРЕБЛЁННОЕ ТЕПЛО И ТЕПЛОНОСИТЕЛЬ", "ул. Садовая, 5",
                               "Средние значения", "Потреблённая тепловая энергия, Гкал", "31.01.2024",
                               "Представитель теплоснабжающей организации"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // Subscripts come out as text after their base letter.
  for (const char* pattern : {"Q\\s*из", "G\\s*1min", "t\\s*1\\s*-\\s*t\\s*2", "Т\\s*раб"})
    EXPECT_TRUE(text.contains(QRegularExpression(QString::fromUtf8(pattern)))) << pattern;
  // The HTML tags of the memos must be turned into layout, not printed as text.
  EXPECT_FALSE(text.contains(QStringLiteral("<sub>")));
}

TEST_F(PdfOutput, FirstPageIsNotBlank) {
  Sample sample(kDaily, 5);
  ASSERT_TRUE(sample.prepared);
  TfrxPDFExport pdf;
  pdf.ShowDialog = false;
  pdf.FileName = Path(QStringLiteral("page.pdf"));
  ASSERT_TRUE(sample.report->Export(&pdf));

  // Only page 1 is rendered, at 40 dpi, into one file named from the "page" prefix. That file is
  // "page.png".
  reporttest::Run("pdftoppm", {"-png", "-r", "40", "-f", "1", "-l", "1", "-singlefile", pdf.FileName,
                               Path(QStringLiteral("page"))});
  QImage png(Path(QStringLiteral("page.png")));
  ASSERT_FALSE(png.isNull());
  // A4 landscape at 40 dpi.
  EXPECT_NEAR(png.width(), 468, 2);
  EXPECT_NEAR(png.height(), 331, 2);
  const double share = testsupport::InkShare(png);
  // Text and grid lines, on a page that is still mostly white.
  EXPECT_GT(share, 0.01);
  EXPECT_LT(share, 0.5);
}

}  // namespace
