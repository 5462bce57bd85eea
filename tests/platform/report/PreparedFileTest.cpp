// Prepared-report files: what is saved comes back page for page, and files
// that are not ours are refused without touching the pages in memory.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/report/ExportFilters.h"
#include "platform/report/ReportRender.h"
#include "platform/SystemError.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/ThreadReads.h"

#include <QFile>

using namespace platform;

namespace {

TfrxPreparedPages SamplePages() {
  auto report = reporttest::Load(R"({"title": "Ведомость", "pages": [
    {"orientation": "landscape", "bands": [
      {"band": "MasterData", "rows": 60, "height": 6, "stretched": true, "html": true, "frame": "all", "objects": [
        {"name": "N", "text": "[LINE#]", "width": 15, "align": "right", "valign": "center"},
        {"name": "T", "text": "M<sub>1</sub> [v]", "left": 15, "width": 40, "bold": true, "stretch": "max"},
        {"name": "F", "text": "x", "left": 55, "width": 20, "fill": "#e0e0ff", "color": "#800000",
         "frame": "lb", "frameWidth": 0.5}]}]},
    {"paper": [148, 210], "bands": [
      {"band": "ReportTitle", "objects": [{"name": "P", "text": "Вторая страница [PAGE#]", "italic": true}]}]}
  ]})");
  EXPECT_TRUE(report);
  int n = 0;
  report->OnGetValue = [&n](const QString&, QVariant& value) {
    // Some values hold what XML cannot carry as it is.
    const QString odd[] = {QStringLiteral("a\\b"), QStringLiteral("строка\r\nвторая"), QString(QChar(1)),
                           QString(QChar(0xD800)) + u'x', QStringLiteral("😀 < & > \" '"),
                           QStringLiteral("1.2345678901234567")};
    value = odd[n++ % 6];
  };
  EXPECT_TRUE(report->PrepareReport());
  return report->PreparedPages();
}

TEST(PreparedReportFile, SavedAndReopenedPagesAreIdentical) {
  const TfrxPreparedPages pages = SamplePages();
  ASSERT_GT(pages.Count(), 2);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("отчёт.fp3"));
  ASSERT_TRUE(pages.SaveToFile(file));

  TfrxPreparedPages reopened;
  QString error;
  ASSERT_TRUE(reopened.LoadFromFile(file, &error)) << error.toStdString();
  EXPECT_EQ(reopened.Name, "Ведомость");
  ASSERT_EQ(reopened.Count(), pages.Count());
  for (int i = 0; i < pages.Count(); ++i) {
    EXPECT_EQ(reopened.Pages()[i], pages.Pages()[i]) << "page " << i + 1;
    EXPECT_EQ(RenderPageImage(reopened.Pages()[i], 60), RenderPageImage(pages.Pages()[i], 60)) << "page " << i + 1;
  }
  // Saving again writes the same bytes.
  EXPECT_EQ(reopened.SaveToBytes(), pages.SaveToBytes());
}

// Markup no file of ours holds, over which the XML reader would spend
// quadratic or unbounded time, is refused before the reader sees it: one
// element's attributes, a document type declaration with its entities,
// nesting, and text in another encoding than the one looked at; and so is a
// memo of a text whose drawing would hold the preview.
TEST(PreparedReportFile, RefusesFilesThatAreNotOurPreparedReports) {
  const TfrxPreparedPages original = SamplePages();
  const QByteArray good = original.SaveToBytes();
  auto replaced = [&](const char* from, const QByteArray& to) {
    QByteArray b = good;
    const qsizetype at = b.indexOf(from);
    EXPECT_GE(at, 0) << from;
    return b.replace(at, qsizetype(strlen(from)), to);
  };
  QByteArray attributes = "<memo";
  for (int i = 0; i < 100000; ++i) attributes += " a" + QByteArray::number(i) + "=\"1\"";
  // Below a page, which stands two deep.
  const QByteArray nested = QByteArray("<x>").repeated(15) + QByteArray("</x>").repeated(15) + "<memo";
  QByteArray utf16 = "\xFF\xFE";
  for (const QChar c : QString::fromUtf8(good)) utf16 += QByteArray::fromRawData(reinterpret_cast<const char*>(&c), 2);
  struct Case {
    const char* label;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty file", QByteArray()},
      {"binary bytes", QByteArray("\x1f\x8b\x08\x00\x00\x00", 6)},
      {"another program's prepared report", "<?xml version=\"1.0\"?><preparedreport><page/></preparedreport>"},
      {"a later format version", replaced("version=\"1\"", "version=\"2\"")},
      {"cut short", good.left(good.size() / 2)},
      {"page without size", replaced("width=\"297\"", "width=\"-4\"")},
      {"page larger than any paper", replaced("width=\"297\"", "width=\"10000\"")},
      {"frame bits beyond the four sides", replaced("frame=\"15\"", "frame=\"99\"")},
      {"font size not a number", replaced("size=\"8\"", "size=\"big\"")},
      {"broken escape in a text", replaced("\\\\", "\\q")},
      {"colour that is not one", replaced("#ffe0e0ff", "#zz")},
      // Colours in forms the writer never writes would not save back alike.
      {"colour of nine digits", replaced("#ffe0e0ff", "#ffe0e0ff8")},
      {"colour without alpha", replaced("#ffe0e0ff", "#e0e0ff")},
      {"colour in capitals", replaced("#ffe0e0ff", "#FFE0E0FF")},
      {"colour by name", replaced("#ffe0e0ff", "red")},
      {"100,000 attributes on one memo", replaced("<memo", attributes)},
      {"a document type declaration",
       replaced("<KelvorPreparedReport", "<!DOCTYPE KelvorPreparedReport [<!ENTITY e \"x\">]><KelvorPreparedReport")},
      {"elements nested deeper than ours", replaced("<memo", nested)},
      {"UTF-16 text", utf16},
      {"another encoding declared", replaced("encoding=\"UTF-8\"", "encoding=\"ISO-8859-5\"")},
      {"a memo's text longer than any of ours", replaced(">x</memo>", ">" + QByteArray(65537, 'x') + "</memo>")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TfrxPreparedPages pages = original;
    QString error;
    EXPECT_FALSE(pages.LoadFromBytes(c.bytes, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(pages, original);
  }
}

TEST(PreparedReportFile, CountsBeyondReasonAreRefused) {
  QByteArray pages = "<KelvorPreparedReport version=\"1\" name=\"\">";
  for (int i = 0; i < 20001; ++i) pages += "<page width=\"210\" height=\"297\" landscape=\"0\"/>";
  pages += "</KelvorPreparedReport>";
  QByteArray memos = "<KelvorPreparedReport version=\"1\" name=\"\"><page width=\"210\" height=\"297\">";
  for (int i = 0; i < 100001; ++i)
    memos += "<memo x=\"0\" y=\"0\" w=\"1\" h=\"1\" gx=\"0\" gy=\"0\" fw=\"0\" size=\"8\" frame=\"0\"/>";
  memos += "</page></KelvorPreparedReport>";
  for (const QByteArray& bytes : {pages, memos}) {
    TfrxPreparedPages loaded;
    QString error;
    EXPECT_FALSE(loaded.LoadFromBytes(bytes, &error));
    EXPECT_EQ(loaded.Count(), 0);
  }
}

// A file larger than the reader takes is refused by its size, unread.
TEST(PreparedReportFile, AFileTooLargeIsRefusedBeforeItIsRead) {
  const QByteArray good = SamplePages().SaveToBytes();
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("отчёт.fp3"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(good);
  }
  TfrxPreparedPages pages;
  QString error;
  const std::int64_t before = testsupport::BytesReadByThisThread();
  ASSERT_GE(before, 0);
  EXPECT_FALSE(pages.LoadFromFile(file, &error, good.size() - 1));
  EXPECT_LT(testsupport::BytesReadByThisThread() - before, good.size() - 1);
  EXPECT_EQ(error, SystemErrorText(EFBIG));
  EXPECT_EQ(pages.Count(), 0);
  EXPECT_TRUE(pages.LoadFromFile(file, &error, good.size()));
}

TEST(PreparedReportFile, RasterOutputsCheckTheImageSizeFirst) {
  // The largest page a file may hold, at a resolution the JPEG filter takes:
  // half a billion pixels, refused before any image is made.
  TfrxPreparedPages pages;
  pages.Pages().push_back(TfrxPreparedPage{1999, 1999, false, {}});
  EXPECT_FALSE(RasterSizeFits(1999, 1999, 300));
  EXPECT_TRUE(RenderPageImage(pages.Pages()[0], 300).isNull());
  EXPECT_TRUE(RasterSizeFits(210, 297, 300));
  QTemporaryDir dir;
  for (const bool separate : {true, false}) {
    SCOPED_TRACE(separate);
    TfrxJPEGExport jpeg;
    jpeg.ShowDialog = false;
    jpeg.Resolution = 300;
    jpeg.SeparateFiles = separate;
    jpeg.FileName = dir.filePath(QStringLiteral("большая.jpg"));
    testsupport::Dialogs().ExpectAny();
    EXPECT_FALSE(jpeg.Export(pages));
    EXPECT_FALSE(QFile::exists(jpeg.FileName));
    testsupport::Dialogs().VerifyAndClear();
  }
}

TEST(PreparedReportFile, MissingFileIsAnErrorNotAnEmptyReport) {
  TfrxPreparedPages pages = SamplePages();
  const int count = pages.Count();
  EXPECT_FALSE(pages.LoadFromFile(QStringLiteral("/nonexistent/отчёт.fp3")));
  EXPECT_EQ(pages.Count(), count);
  EXPECT_FALSE(pages.SaveToFile(QStringLiteral("/nonexistent/отчёт.fp3")));
}

}  // namespace
