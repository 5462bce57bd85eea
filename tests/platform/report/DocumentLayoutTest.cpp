// How the document exports turn prepared boxes into tables: grid lines,
// merged cells, blocks, the page flow of text documents; number cells and
// RTF text.

#include "tests/platform/report/ReportTestUtil.h"

#include "platform/report/OfficeLayout.h"

using namespace platform;
using namespace platform::officeexport;

namespace {

TfrxPreparedObject Box(double left, double top, double width, double height, const QString& text,
                       unsigned frame = ftAll) {
  TfrxPreparedObject o;
  o.Name = text;
  o.Rect = QRectF(left, top, width, height);
  o.Text = text;
  o.Frame.Typ = frame;
  return o;
}

std::vector<GridItem> Items(const std::vector<TfrxPreparedObject>& boxes) {
  std::vector<GridItem> items;
  for (const TfrxPreparedObject& b : boxes) items.push_back({&b, b.Rect});
  return items;
}

// "text@row,column+rows x columns" of every cell, in order.
QStringList Cells(const Grid& grid) {
  QStringList out;
  for (const GridCell& c : grid.cells)
    out << QStringLiteral("%1@%2,%3+%4x%5")
               .arg(QString(c.text).replace(u'\n', u'|'))
               .arg(c.row)
               .arg(c.column)
               .arg(c.rowSpan)
               .arg(c.columnSpan);
  return out;
}

TEST(DocumentGrid, ACaptionOverTwoColumnsBecomesAMergedCell) {
  // A two-row header: "Дата" reaches down both rows, "Масса" spans M1 and M2.
  const std::vector<TfrxPreparedObject> boxes = {
      Box(10, 20, 20, 10, "Дата"), Box(30, 20, 40, 5, "Масса"), Box(30, 25, 20, 5, "M1"),
      Box(50, 25, 20, 5, "M2"),    Box(10, 30, 20, 4, "01.01"), Box(30, 30, 20, 4, "1.5"),
      Box(50, 30, 20, 4, "2.5")};
  const Grid grid = BuildGrid(Items(boxes));
  EXPECT_EQ(grid.columnEdges, (std::vector<double>{10, 30, 50, 70}));
  EXPECT_EQ(grid.rowEdges, (std::vector<double>{20, 25, 30, 34}));
  EXPECT_EQ(Cells(grid), (QStringList{"Дата@0,0+2x1", "Масса@0,1+1x2", "M1@1,1+1x1", "M2@1,2+1x1",
                                      "01.01@2,0+1x1", "1.5@2,1+1x1", "2.5@2,2+1x1"}));
  EXPECT_EQ(grid.Owner(1, 0), 0);  // under "Дата"
  EXPECT_EQ(grid.Owner(0, 2), 1);  // under "Масса"
}

TEST(DocumentGrid, EdgesAFractionOfAMillimetreApartAreOneLine) {
  // Widths computed from weights rarely meet exactly.
  const std::vector<TfrxPreparedObject> boxes = {Box(10, 0, 20.1, 5, "a"), Box(30.2, 0, 19.8, 5, "b"),
                                                 Box(10, 5.05, 40, 5, "c")};
  const Grid grid = BuildGrid(Items(boxes));
  EXPECT_EQ(grid.ColumnCount(), 2);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(Cells(grid), (QStringList{"a@0,0+1x1", "b@0,1+1x1", "c@1,0+1x2"}));
}

TEST(DocumentGrid, OverlappingBoxesLoseNoText) {
  const std::vector<TfrxPreparedObject> boxes = {
      // A bare frame around two texts gives way to them.
      Box(0, 0, 40, 10, ""),
      Box(0, 0, 20, 10, "левый"),
      Box(20, 0, 20, 10, "правый"),
      // A text laid over another one joins its text.
      Box(0, 10, 40, 5, "итог"),
      Box(0, 10, 40, 5, "поверх"),
      // Nothing to print, or too thin to hold a cell.
      Box(0, 15, 40, 5, "", 0),
      Box(0, 15, 0.1, 5, "тонкий"),
  };
  const Grid grid = BuildGrid(Items(boxes));
  EXPECT_EQ(Cells(grid), (QStringList{"левый@0,0+1x1", "правый@0,1+1x1", "итог|поверх@1,0+1x2"}));
}

TEST(DocumentGrid, NoBoxesNoGrid) {
  const Grid grid = BuildGrid({});
  EXPECT_EQ(grid.RowCount(), 0);
  EXPECT_EQ(grid.ColumnCount(), 0);
  EXPECT_TRUE(grid.cells.empty());
}

TEST(DocumentBlocks, TouchingRowsOfOneKindMakeOneTable) {
  TfrxPreparedPage page;
  page.Objects = {
      Box(10, 10, 100, 6, "Заголовок", 0),     // unframed title
      Box(10, 16, 100, 5, "Период", 0),        // touches it: the same table
      Box(10, 21, 50, 8, "Дата"),              // framed rows touching the title: a table of their own
      Box(60, 21, 50, 4, "Масса"), Box(60, 25, 50, 4, "M1"),
      Box(10, 29, 50, 4, "01.01"), Box(60, 29, 50, 4, "1.5"),
      Box(10, 180, 100, 5, "Страница 1", 0),   // after a gap
  };
  const std::vector<Block> blocks = SplitIntoBlocks(page);
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0].items.size(), 2u);
  EXPECT_EQ(blocks[1].items.size(), 5u);
  EXPECT_DOUBLE_EQ(blocks[1].top, 21);
  EXPECT_DOUBLE_EQ(blocks[1].bottom, 33);
  EXPECT_EQ(blocks[2].items.size(), 1u);
}

TEST(DocumentFlow, GapsBecomeSpacersThatKeepThePageFromOverflowing) {
  TfrxPreparedPage page;
  page.Width = 297;
  page.Height = 210;
  page.Objects = {
      Box(10, 15, 100, 6, "Заголовок", 0),
      Box(10, 21, 100, 10, "Таблица"),         // touches: a one-point spacer is owed
      Box(10, 41, 100, 10, "Подписи", 0),      // 10 mm below: pays the point back
      Box(10, 200, 100, 5, "Страница 1", 0),   // the page footer, 149 mm below
  };
  const PageFlow flow = PlanPageFlow(page);
  ASSERT_EQ(flow.blocks.size(), 4u);
  EXPECT_DOUBLE_EQ(flow.margins.left, 10);
  EXPECT_DOUBLE_EQ(flow.margins.top, 15);
  EXPECT_DOUBLE_EQ(flow.margins.right, 297 - 110);
  EXPECT_DOUBLE_EQ(flow.margins.bottom, 2.5);  // half the 5 mm left below the footer
  EXPECT_DOUBLE_EQ(flow.spaceBefore[0], 0);
  EXPECT_DOUBLE_EQ(flow.spaceBefore[1], kSpacerMinMm);
  EXPECT_NEAR(flow.spaceBefore[2], 10 - kSpacerMinMm, 1e-9);
  EXPECT_NEAR(flow.spaceBefore[3], 149 - 3, 1e-9);
}

TEST(DocumentCells, NumbersAsTheProgramWritesThemBecomeNumbers) {
  struct Case {
    const char* text;
    bool number;
    double value;
    int decimals;
  };
  const Case cases[] = {
      {"100.250", true, 100.25, 3}, {"-12.5", true, -12.5, 1}, {"0", true, 0, 0}, {"24", true, 24, 0},
      {"0.001", true, 0.001, 3},    {"123456789012345", true, 123456789012345.0, 0},
      // Texts that would change when shown as numbers.
      {"000123", false, 0, 0},      // a meter number
      {"01.01.2024", false, 0, 0},  {"1234567890123456", false, 0, 0}, {"-0.000", false, 0, 0},
      {"+5", false, 0, 0},          {"1.5E+10", false, 0, 0},          {" 5", false, 0, 0},
      {"5.", false, 0, 0},          {".5", false, 0, 0},               {"1,5", false, 0, 0},
      {"----", false, 0, 0},        {"", false, 0, 0},                 {"12 ч", false, 0, 0},
  };
  for (const Case& c : cases) {
    double value = -1;
    int decimals = -1;
    EXPECT_EQ(ParseNumber(QString::fromUtf8(c.text), value, decimals), c.number) << c.text;
    if (c.number) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
      EXPECT_EQ(decimals, c.decimals) << c.text;
    }
  }
}

TEST(DocumentCells, RtfTextIsSevenBitWithAWindows1251Fallback) {
  struct Case {
    QString text;
    QByteArray rtf;
  };
  const Case cases[] = {
      {QStringLiteral("Итого 5"), R"(\u1048\'c8\u1090\'f2\u1086\'ee\u1075\'e3\u1086\'ee 5)"},
      {QStringLiteral("{a}\\b"), R"(\{a\}\\b)"},
      {QStringLiteral("a\tb"), R"(a\tab b)"},
      {QStringLiteral("t°C, м³"), R"(t\u176\'b0C, \u1084\'ec\u179?)"},
      {QStringLiteral("€"), R"(\u8364\'88)"},
      // Above 32767 the code unit is written signed; no code-page byte.
      {QStringLiteral("ﬁ"), R"(\u-1279?)"},
      {QString::fromUtf8("\xF0\x9F\x98\x80"), R"(\u-10179?\u-8704?)"},
      // Control characters and a lone surrogate half are dropped.
      {QStringLiteral("a") + QChar(1) + QChar(0xD800) + QStringLiteral("b\n"), "ab"},
  };
  for (const Case& c : cases) EXPECT_EQ(RtfText(c.text), c.rtf) << c.text.toStdString();
}

}  // namespace
