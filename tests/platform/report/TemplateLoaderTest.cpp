// Template descriptions: what the helpers build, and how a broken
// description is refused with a message that says where.

#include "tests/platform/report/ReportTestUtil.h"

#include <QDir>
#include <QFile>

using namespace platform;

namespace {

// Returns nullptr both when no object has that name and when the object found is not a memo, so a
// test can assert that a cell was never built.
TfrxMemoView* Memo(TfrxReport& report, const char* name) {
  return dynamic_cast<TfrxMemoView*>(report.FindObject(QString::fromUtf8(name)));
}

// The table takes 190 mm of width, so the page is 210 mm wide with two 10 mm margins. Header, data
// and footer bands, together with every caption, data and totals memo, come from the single
// "columns" tree.
TEST(TemplateLoader, TableBuildsHeaderRowsAndTotalsFromOneColumnTree) {
  auto report = reporttest::Load(R"({"pages": [{"margins": [10, 10, 10, 10], "bands": [{"table": {
    "frame": "all",
    "header": {"name": "Header1", "rowHeights": [6, 8], "numbered": true, "numberHeight": 4},
    "data": {"name": "MasterData", "dataset": "days", "height": 5},
    "footer": {"name": "Footer1", "prefix": "It", "height": 5, "first": {"name": "ItDate", "text": "Итого"}},
    "columns": [
      {"caption": "Дата", "var": "DateLab", "width": "30mm"},
      {"caption": "Масса", "captionName": "MCaptMemo", "totalsCaption": "Средние", "columns": [
        {"caption": "M<sub>1</sub>", "captionName": "M1CaptionMemo", "var": "M1Lab", "weight": 1},
        {"caption": "M<sub>2</sub>", "var": "M2Lab", "weight": 3, "total": null}]},
      {"caption": "Время", "var": "TimeMinutLab", "weight": 2, "total": "[ItTimeLab]"}]}}]}]})");
  ASSERT_TRUE(report);
  auto* header = dynamic_cast<TfrxBand*>(report->FindObject("Header1"));
  auto* master = dynamic_cast<TfrxMasterData*>(report->FindObject("MasterData"));
  auto* footer = dynamic_cast<TfrxBand*>(report->FindObject("Footer1"));
  ASSERT_TRUE(header && master && footer);
  EXPECT_TRUE(header->ReprintOnNewPage);
  EXPECT_DOUBLE_EQ(header->Height, 6 + 8 + 4);
  EXPECT_EQ(master->DataSetName, "days");
  EXPECT_DOUBLE_EQ(footer->Height, 10);  // a caption row over the averages, then the totals

  // 190 mm: 30 fixed, 160 shared 1:3:2.
  TfrxMemoView* group = Memo(*report, "MCaptMemo");
  TfrxMemoView* m1 = Memo(*report, "M1CaptionMemo");
  ASSERT_TRUE(group && m1);
  EXPECT_DOUBLE_EQ(group->Left, 30);
  // Worked widths: 190 minus the 30 mm date column leaves 160, and the weights 1:3:2 share it in
  // sixths. The group caption spans M1 and M2 (1 + 3 = 4 sixths, about 106.67 mm) and starts at
  // 30. M1 gets one sixth, about 26.67 mm, in the second header row at top 6.
  EXPECT_DOUBLE_EQ(group->Width, 160.0 * 4 / 6);
  EXPECT_DOUBLE_EQ(group->Height, 6);
  EXPECT_DOUBLE_EQ(m1->Top, 6);
  EXPECT_DOUBLE_EQ(m1->Width, 160.0 / 6);
  EXPECT_EQ(m1->StretchMode, TfrxStretchMode::smMaxHeight);

  // A column's "var" gives the data memo both its name and its bracketed expression. Memo text
  // comes back with a trailing CRLF.
  EXPECT_EQ(Memo(*report, "DateLab")->Text(), "[DateLab]\r\n");
  EXPECT_EQ(Memo(*report, "ItDate")->Text(), "Итого\r\n");
  // The footer's first 5 mm row holds the group's "totalsCaption", so totals under that group
  // start at top 5. "total": null on M2 means no totals memo exists for it. The time column is
  // outside the group, so its totals memo sits at top 0.
  EXPECT_EQ(Memo(*report, "ItM1Lab")->Top, 5);  // under the averages caption
  EXPECT_EQ(Memo(*report, "ItM2Lab"), nullptr);
  EXPECT_EQ(Memo(*report, "ItTimeLab")->Text(), "[ItTimeLab]\r\n");
  EXPECT_EQ(Memo(*report, "ItTimeLab")->Top, 0);
  // The numbering row counts the data columns.
  QStringList numbers;
  // The numbering row starts at 14, the sum of rowHeights 6 and 8. Only the four leaf columns are
  // numbered; the group caption gets no number.
  for (TfrxComponent* c : header->FindObjectsOfClass("TfrxMemoView")) {
    auto* memo = static_cast<TfrxMemoView*>(c);
    if (memo->Top == 14) numbers << memo->Lines().join("");
  }
  EXPECT_EQ(numbers, (QStringList{"1", "2", "3", "4"}));
}

// Parameters nest: band.json builds its "text" parameter from its own ${title} and ${var} before
// passing it to cells.json. A part that is an array adds every element to the including "objects"
// list, which is why B exists too.
TEST(TemplateLoader, IncludesSplicePartsWithTheirParameters) {
  QTemporaryDir dir;
  // ASSERT_TRUE inside this void lambda returns only from the lambda on failure, not from the
  // test.
  auto write = [&](const QString& name, const QByteArray& json) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(json);
  };
  write("main.json", R"({"pages": [{"bands": [
    {"include": "band.json", "params": {"title": "Ведомость", "var": "DateLab"}}]}]})");
  write("band.json", R"({"band": "ReportTitle", "name": "T", "objects": [
    {"include": "cells.json", "params": {"text": "${title} за [${var}]"}}]})");
  write("cells.json", R"([{"name": "A", "text": "${text}"}, {"name": "B", "text": "второй"}])");
  QString error;
  auto report = LoadReportTemplate(dir.filePath("main.json"), &error);
  ASSERT_TRUE(report) << error.toStdString();
  EXPECT_EQ(Memo(*report, "A")->Text(), "Ведомость за [DateLab]\r\n");
  EXPECT_NE(Memo(*report, "B"), nullptr);
}

// Every case must give no report and an error containing the fragment. Where shown, the fragment
// begins with the JSON path of the offending element, such as pages[0].bands[1].
TEST(TemplateLoader, BrokenDescriptionsAreRefusedWithWhereAndWhy) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The include cases resolve against the temporary directory. A relative path that climbs out of
  // it, or an absolute path, is refused before any read is tried. Only a plain missing file
  // reaches "cannot read".
  const Case cases[] = {
      {"{\"pages\": [", "at offset"},
      {"[]", "a template is a JSON object"},
      {R"({"pages": []})", "the report has no page"},
      {R"({"pages": [{"bands": [{"band": "Summary"}]}]})", "pages[0].bands[0]: unknown band \"Summary\""},
      {R"({"pages": [{"bands": [{"band": "ReportTitle", "heigth": 5}]}]})", "unknown key \"heigth\""},
      {R"({"pages": [{"bands": [{"band": "ReportTitle", "name": "X"}, {"band": "Footer", "name": "X"}]}]})",
       "pages[0].bands[1]: the name \"X\" is used twice"},
      {R"({"pages": [{"margins": [150, 100, 0, 0]}]})", "the margins leave no room"},
      {R"({"pages": [{"orientation": "sideways"}]})", "orientation must be"},
      {R"({"pages": [{"bands": [{"band": "ReportTitle", "objects": [{"text": "x", "size": "big"}]}]}]})",
       "pages[0].bands[0].objects[0]: \"size\" must be a number"},
      {R"({"pages": [{"bands": [{"band": "ReportTitle", "objects": [{"text": "x", "frame": "lrx"}]}]}]})",
       "frame \"lrx\""},
      {R"({"pages": [{"bands": [{"band": "ReportTitle", "objects": [{"grid": {"columns": [1, 1],
          "rows": [{"cells": ["a", "b", "c"]}]}}]}]}]})",
       "grid.rows[0].cells[2]: more cells than columns"},
      {R"({"pages": [{"bands": [{"table": {"header": {"rowHeights": [5, 5]}, "columns": [{"var": "a"}]}}]}]})",
       "rowHeights needs 1 values"},
      {R"({"pages": [{"bands": [{"include": "../secret.json"}]}]})", "must name a file beside the template"},
      {R"({"pages": [{"bands": [{"include": "/etc/passwd"}]}]})", "must name a file beside the template"},
      {R"({"pages": [{"bands": [{"include": "missing.json"}]}]})", "cannot read"},
      {R"({"pages": [{"bands": [{"band": "Header", "dataset": "d"}]}]})", "only a MasterData band"},
  };
  for (const Case& c : cases) {
    QString error;
    // Streaming the case's JSON into the failure message identifies which case failed.
    EXPECT_EQ(LoadReportTemplateFromJson(QByteArray(c.json), QDir::tempPath(), &error), nullptr) << c.json;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.message))) << c.json << "\n  gave: " << error.toStdString();
  }
}

TEST(TemplateLoader, AMissingIncludeParameterIsAnError) {
  QTemporaryDir dir;
  QFile part(dir.filePath("part.json"));
  ASSERT_TRUE(part.open(QIODevice::WriteOnly));
  part.write(R"({"band": "ReportTitle", "objects": [{"text": "${title}"}]})");
  // Closing flushes the part to disk before the loader reads it.
  part.close();
  QString error;
  EXPECT_EQ(LoadReportTemplateFromJson(R"({"pages": [{"bands": [{"include": "part.json"}]}]})", dir.path(), &error),
            nullptr);
  // An unresolved ${title} is an error rather than being left as literal text.
  EXPECT_TRUE(error.contains("parameter \"title\" is not given")) << error.toStdString();
}

}  // namespace
