// The errors statement builder: the marks of each code column row by row, the
// description of the error that began, the title by meter kind, a selection
// far longer than a month of events, and the statement as its PDF reads.

#include "meters/lines/Rw58normal.h"
#include "reports/FastErrorsReport.h"
#include "tests/reports/StatementTestSupport.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using namespace statementtest;

namespace {

const QString kStart = QStringLiteral("Нач");
const QString kEnd = QStringLiteral("Кон");

// Selected rows of the viewer's event grid, one minute apart.
std::vector<ErrorEventRow> Rows(std::initializer_list<std::pair<QString, QString>> events) {
  std::vector<ErrorEventRow> rows;
  for (const auto& [edge, code] : events)
    rows.push_back({edge, QStringLiteral("05.03.2021"), QStringLiteral("10:%1").arg(rows.size(), 2, 10, QLatin1Char('0')),
                    code});
  return rows;
}

// A column's marks top down as letters: '.' none, '^' began, 'I' going on,
// 'v' ended.
QString Letters(const QStringList& cells) {
  QString out;
  for (const QString& cell : cells) {
    if (cell.isEmpty()) out += u'.';
    else if (cell == QStringLiteral("\u02C4")) out += u'^';
    else if (cell == QStringLiteral("I")) out += u'I';
    else if (cell == QStringLiteral("\u02C5")) out += u'v';
    else out += u'?';
  }
  return out;
}

// Every column of the template: 1..37 without 5, 7 and 29.
QStringList CodeColumns() {
  QStringList codes;
  for (int code = 1; code <= 37; ++code)
    if (code != 5 && code != 7 && code != 29) codes << QString::number(code);
  return codes;
}

TEST(ErrorsBuilder, MarksAndDescriptionsRowByRow) {
  InstalledHolders holders;
  struct Case {
    const char* label;
    std::vector<ErrorEventRow> rows;
    std::map<QString, QString> marks;  // columns not listed are empty
    std::vector<int> described;        // code of the description per row, 0 for " "
  };
  const Case cases[] = {
      {"one start of 13", Rows({{kStart, "13"}}), {{"13", "^"}}, {13}},
      {"11 opened at row 0 and closed at row 3",
       Rows({{kStart, "11"}, {kStart, "13"}, {kEnd, "13"}, {kEnd, "11"}}),
       {{"11", "^IIv"}, {"13", ".^v."}},
       {11, 13, 0, 0}},
      {"a start of code 1 ends 11 and 13 without a mark",
       Rows({{kStart, "11"}, {kStart, "13"}, {kStart, "1"}, {kEnd, "1"}, {kStart, "11"}}),
       {{"11", "^I..^"}, {"13", ".^..."}, {"1", "..^v."}},
       {11, 13, 1, 0, 11}},
      {"a start of code 2 does the same", Rows({{kStart, "24"}, {kStart, "2"}}), {{"24", "^."}, {"2", ".^"}}, {24, 2}},
      {"an end of code 1 ends nothing else", Rows({{kStart, "24"}, {kEnd, "1"}}), {{"24", "^I"}, {"1", ".v"}}, {24, 0}},
      {"a second start while open begins again", Rows({{kStart, "14"}, {kStart, "14"}, {kEnd, "14"}}),
       {{"14", "^^v"}}, {14, 14, 0}},
      {"two errors beginning at one row: the lower code describes it",
       Rows({{kStart, "21"}, {kStart, "8"}}), {{"21", "^I"}, {"8", ".^"}}, {21, 8}},
      {"codes that are no code with a column get no mark and raise nothing",
       Rows({{kStart, "12"}, {kStart, "abc"}, {kStart, "38"}, {kStart, "0"}, {kStart, "-1"}, {kStart, ""},
             {kEnd, "12"}}),
       {{"12", "^IIIIIv"}},
       {12, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Current<QX61Normal> meter(MakeMeter<QX61Normal>(kModelQX61_2, 1));
    TfrxReport* report = holders.current.frxErrorsRpt;
    TFastErrorsReport builder(Date(2021, 3, 1), Date(2021, 3, 31), c.rows, report,
                              &holders.current.frxUserDailyDataSet);
    PreviewAndClose(builder);

    const int n = int(c.rows.size());
    for (const QString& code : CodeColumns()) {
      const auto expected = c.marks.find(code);
      EXPECT_EQ(Letters(Texts(*report, code)), expected == c.marks.end() ? QString(n, u'.') : expected->second)
          << "column " << code.toStdString();
    }
    QStringList descriptions, dates, times;
    for (int i = 0; i < n; ++i) {
      const int code = c.described[std::size_t(i)];
      descriptions << (code ? QString::number(code) + " - " + meter->GetEventText(code) : QStringLiteral(" "));
      dates << c.rows[std::size_t(i)].Date;
      times << c.rows[std::size_t(i)].Time;
    }
    EXPECT_EQ(Texts(*report, QStringLiteral("ErrorDescr")), descriptions);
    EXPECT_EQ(Texts(*report, QStringLiteral("DateLab")), dates);
    EXPECT_EQ(Texts(*report, QStringLiteral("TimeLab")), times);
  }
}

// The event log holds up to 16,384 records; a selection of all of them keeps
// its marks to the last row.
TEST(ErrorsBuilder, WholeEventLogSelected) {
  InstalledHolders holders;
  Current<QX61Normal> meter(MakeMeter<QX61Normal>(kModelQX61_2, 1));
  std::vector<ErrorEventRow> rows(16384, ErrorEventRow{kStart, "05.03.2021", "10:00", "3"});
  rows.front().Code = "37";
  rows.back() = {kEnd, "06.03.2021", "11:00", "37"};
  TFastErrorsReport builder(Date(2021, 3, 1), Date(2021, 3, 31), rows, holders.current.frxErrorsRpt,
                            &holders.current.frxUserDailyDataSet);
  ASSERT_EQ(builder.RowCount(), 16384);
  EXPECT_EQ(builder.MarkAt(37, 0), TFastErrorsReport::kBegan);
  EXPECT_EQ(builder.MarkAt(37, 9000), TFastErrorsReport::kGoingOn);
  EXPECT_EQ(builder.MarkAt(37, 16383), TFastErrorsReport::kEnded);
  EXPECT_EQ(builder.MarkAt(3, 16383), TFastErrorsReport::kGoingOn);
  EXPECT_EQ(builder.ErrorDescription(16382), "3 - " + meter->GetEventText(3));
}

TEST(ErrorsBuilder, TitleByMeterKind) {
  InstalledHolders holders;
  struct Case {
    bool liquid;
    const char* title;
  };
  for (const Case& c : {Case{false, "Ведомость учета ошибок теплосчётчика"},
                        Case{true, "Ведомость учета ошибок счётчика жидкости"}}) {
    SCOPED_TRACE(c.title);
    std::unique_ptr<QX61base> m;
    if (c.liquid) {
      m = MakeMeter<RW58Normal>(kModelRW5801, 1);
    } else {
      m = MakeMeter<QX61Normal>(kModelQX61_2, 1);
    }
    Current<QX61base> meter(std::move(m));
    TfrxReport* report = holders.current.frxErrorsRpt;
    TFastErrorsReport builder(Date(2021, 3, 1), Date(2021, 3, 31), Rows({{kStart, "13"}}), report,
                              &holders.current.frxUserDailyDataSet);
    PreviewAndClose(builder);
    EXPECT_EQ(Text(*report, QStringLiteral("ReportTitleMemo")), QString::fromUtf8(c.title));
    EXPECT_EQ(report->ReportOptions.Name, QString::fromUtf8(c.title));
  }
}

// Written as PDF: the header on every page, the marks and the description
// as a reader sees them, and the export keeps the name its caller chose
// while the other filters get the statement's own.
TEST(ErrorsBuilder, PdfShowsMarksAndDescriptionOnEveryPage) {
  InstalledHolders holders;
  QTemporaryDir dir;
  Current<QX61Normal> meter(MakeMeter<QX61Normal>(kModelQX61_2, 1));
  // Enough rows for more than one page: 13 opens at the first, goes on and
  // ends at the last.
  std::vector<ErrorEventRow> rows = Rows({{kStart, "13"}});
  for (int i = 0; i < 60; ++i) rows.push_back({kStart, "06.03.2021", "12:00", "abc"});
  rows.push_back({kEnd, "07.03.2021", "13:00", "13"});
  TFastErrorsReport builder(Date(2021, 3, 1), Date(2021, 3, 31), rows, holders.current.frxErrorsRpt,
                            &holders.current.frxUserDailyDataSet);
  const QString pdf = dir.filePath("errors.pdf");
  holders.current.frxPDFExport.FileName = pdf;
  ASSERT_TRUE(builder.Export(&holders.current.frxPDFExport));
  EXPECT_EQ(holders.current.frxPDFExport.FileName, pdf);
  EXPECT_EQ(holders.current.frxDOCXExport1.FileName,
            QStringLiteral("001234 ведомость учёта ошибок с 01.03.2021 по 31.03.2021"));

  const QStringList pages = PdfText(pdf).split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(pages.size(), 2);
  for (const QString& page : pages) EXPECT_TRUE(page.contains(QStringLiteral("Описание ошибки"))) << page.toStdString();
  const QString text = pages.join(u'\f');
  EXPECT_TRUE(text.contains(QStringLiteral("Ведомость учета ошибок теплосчётчика")));
  EXPECT_TRUE(text.contains(QStringLiteral("с 01.03.2021 по 31.03.2021")));

  // The first row: its date, time, the start mark and the description.
  const QRegularExpression first(QStringLiteral("05\\.03\\.2021\\s+10:00\\s+\u02C4\\s+13 - ") +
                                 QRegularExpression::escape(meter->GetEventText(13)));
  EXPECT_TRUE(first.match(text).hasMatch()) << text.toStdString();
  // The rows between show the error going on, the last its end.
  EXPECT_EQ(text.count(QRegularExpression(QStringLiteral("06\\.03\\.2021\\s+12:00\\s+I\\s*\\n"))), 60);
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("07\\.03\\.2021\\s+13:00\\s+\u02C5\\s*\\n"))));
}

}  // namespace
