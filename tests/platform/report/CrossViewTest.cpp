// Cross tables filled cell by cell from the before-print event, split over
// pages down and across.

#include "tests/platform/report/ReportTestUtil.h"

#include <map>

using namespace platform;

namespace {

// A5 landscape-ish page: 100 x 80 mm, 10 mm margins.
const char* kCross = R"({"pages": [{"paper": [100, 80], "margins": [10, 10, 10, 10], "bands": [
  {"band": "ReportTitle", "height": 6, "objects": [{"name": "NumberLab", "text": "Прибор"}]},
  {"band": "MasterData", "name": "Body", "rows": 1, "height": 5, "objects": [
    {"cross": "Cross1", "top": 0, "height": 5, "rowHeight": 4.5}]}]}]})";

struct Filled {
  int rows, columns;
  QString (*text)(int row, int column);
};

void Fill(TfrxReport& report, const Filled& f) {
  report.OnBeforePrint = [&report, f](TfrxComponent* sender) {
    if (sender->InheritsFrom("TfrxCrossView")) {
      auto* cross = static_cast<TfrxCrossView*>(sender);
      for (int r = 0; r < f.rows; ++r)
        for (int c = 0; c < f.columns; ++c) cross->AddValue(r, c, f.text(r, c));
    }
    if (sender->Name() == QLatin1String("NumberLab"))
      static_cast<TfrxMemoView*>(sender)->SetText(QStringLiteral("Прибор 000123"));
  };
}

// Every cell text on every page, with how often it was printed.
std::map<QString, int> CellCounts(const TfrxPreparedPages& pages) {
  std::map<QString, int> counts;
  for (const auto& page : pages.Pages())
    for (const auto& o : page.Objects)
      if (o.Name == QLatin1String("Cross1")) ++counts[o.Text];
  return counts;
}

TEST(CrossView, RowsFlowDownThePagesAndEveryCellPrintsOnce) {
  auto report = reporttest::Load(kCross);
  ASSERT_TRUE(report);
  Fill(*report, {30, 3, [](int r, int c) { return QStringLiteral("%1,%2").arg(r).arg(c); }});
  ASSERT_TRUE(report->PrepareReport());
  const auto& pages = report->PreparedPages().Pages();
  // 60 mm of body: 6 mm title and 12 rows on the first page, 13 on the next.
  ASSERT_EQ(pages.size(), 3u);
  const std::map<QString, int> counts = CellCounts(report->PreparedPages());
  EXPECT_EQ(counts.size(), 90u);
  for (const auto& [text, n] : counts) EXPECT_EQ(n, 1) << text.toStdString();
  for (const auto& page : pages)
    for (const auto& o : page.Objects) EXPECT_LE(o.Rect.bottom(), 70 + 1e-6);
  EXPECT_EQ(reporttest::Texts(pages[0], "NumberLab"), QStringList{"Прибор 000123"});
  // A second preparation starts from an empty table.
  ASSERT_TRUE(report->PrepareReport());
  EXPECT_EQ(CellCounts(report->PreparedPages()), counts);
}

TEST(CrossView, ColumnsWiderThanThePageFollowInRuns) {
  auto report = reporttest::Load(kCross);
  ASSERT_TRUE(report);
  Fill(*report, {3, 8, [](int r, int c) { return QStringLiteral("Колонка %1 строка %2").arg(c).arg(r); }});
  ASSERT_TRUE(report->PrepareReport());
  const std::map<QString, int> counts = CellCounts(report->PreparedPages());
  EXPECT_EQ(counts.size(), 24u);
  for (const auto& [text, n] : counts) EXPECT_EQ(n, 1) << text.toStdString();
  std::map<double, int> lefts;
  for (const auto& page : report->PreparedPages().Pages())
    for (const auto& o : page.Objects) {
      EXPECT_LE(o.Rect.right(), 90 + 1e-6) << o.Text.toStdString();
      if (o.Name == QLatin1String("Cross1")) ++lefts[o.Rect.left()];
    }
  // Several runs: column 0 and a later column share the left edge.
  EXPECT_GT(lefts[10.0], 3);
}

TEST(CrossView, CellsAreAddressedByRowAndColumn) {
  TfrxCrossView cross;
  cross.AddValue(2, 1, QStringLiteral("x"));
  cross.AddValue(0, 3, QStringLiteral("y"));
  cross.AddValue(-1, 0, QStringLiteral("ignored"));
  EXPECT_EQ(cross.RowCount(), 3);
  EXPECT_EQ(cross.ColumnCount(), 4);
  EXPECT_EQ(cross.Cell(2, 1), "x");
  EXPECT_EQ(cross.Cell(0, 3), "y");
  EXPECT_EQ(cross.Cell(1, 1), "");
  EXPECT_EQ(cross.Cell(9, 9), "");
}

}  // namespace
