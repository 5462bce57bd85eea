#pragma once
// What the document exports (XLSX, ODS, DOCX, RTF) share. Prepared pages hold
// free-standing boxes; documents hold tables. The boxes' edges become the
// lines of a grid, and each box covers the grid cells between its edges, so
// a caption over three columns becomes a cell merged over three.

#include "platform/report/PreparedPages.h"
#include "platform/report/ReportText.h"

#include <QRectF>
#include <QString>

#include <span>
#include <vector>

namespace platform::officeexport {

// Edges closer than this are one grid line.
constexpr double kEdgeToleranceMm = 0.25;

constexpr double kMmPerInch = 25.4;
// Twentieths of a point, the unit of DOCX and RTF geometry.
int Twips(double mm);
double Points(double mm);

// A box to lay on the grid, at its place in the grid's own coordinates.
struct GridItem {
  const TfrxPreparedObject* object = nullptr;
  QRectF rect;  // mm
};

struct GridCell {
  const TfrxPreparedObject* object = nullptr;
  // The box's text; a box with text that lands on cells already taken adds
  // its text here on a new line rather than being lost.
  QString text;
  int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
};

class Grid {
public:
  std::vector<double> columnEdges, rowEdges;  // mm, ascending
  std::vector<GridCell> cells;                 // by row, then column

  int RowCount() const { return rowEdges.size() < 2 ? 0 : int(rowEdges.size()) - 1; }
  int ColumnCount() const { return columnEdges.size() < 2 ? 0 : int(columnEdges.size()) - 1; }
  double RowHeight(int row) const { return rowEdges[row + 1] - rowEdges[row]; }
  double ColumnWidth(int column) const { return columnEdges[column + 1] - columnEdges[column]; }
  // The index in cells of the cell covering this slot, or -1.
  int Owner(int row, int column) const { return owners_[std::size_t(row) * ColumnCount() + column]; }

private:
  friend Grid BuildGrid(const std::vector<GridItem>& items);
  std::vector<int> owners_;
};

// Boxes that print nothing (no text, frame or fill) and boxes thinner than
// one grid step are left out. Boxes with text are placed before bare frames,
// so a frame drawn around texts gives way to them.
Grid BuildGrid(const std::vector<GridItem>& items);

// A run of a page's boxes that makes one table: boxes whose heights overlap
// stay together, and rows that touch join when both are framed or both are
// not (a framed column header, its rows and totals form one table; the
// title above them another).
struct Block {
  std::vector<GridItem> items;  // rects on the page
  double top = 0, bottom = 0;   // mm
};
std::vector<Block> SplitIntoBlocks(const TfrxPreparedPage& page);

// The grid items of a page, moved so that its top left box is at (0, 0).
std::vector<GridItem> PageItems(const TfrxPreparedPage& page, double dx, double dy);

// Pages one below the other, as on one spreadsheet: each page's boxes from
// its top box down, with no gap; pageTops holds where each page with boxes
// begins.
struct StackedPages {
  std::vector<GridItem> items;
  std::vector<double> pageTops;
};
StackedPages StackPages(std::span<const TfrxPreparedPage> pages);
// The grid row at which a stacked page begins.
int RowAt(const Grid& grid, double top);

// Page margins taken from where the boxes lie, the page's own margins being
// unknown to prepared pages. A page with no boxes gets 10 mm all round.
struct Margins {
  double left = 10, top = 10, right = 10, bottom = 10;
};
Margins ContentMargins(const TfrxPreparedPage& page);

// The pages of a text document (DOCX, RTF) flow: each block becomes a table,
// and between two tables stands an empty paragraph of the height of the gap
// between the blocks (two tables with nothing between them would join).
// A text document's rows may come out a little taller than the report's,
// so the page keeps some room: half the bottom margin, and a few millimetres
// off the gap above the page's last block (the page footer, typically).
struct PageFlow {
  Margins margins;
  std::vector<Block> blocks;
  std::vector<double> spaceBefore;  // mm, per block; the first is 0
};
// The least height of a paragraph between tables: one point.
constexpr double kSpacerMinMm = kMmPerInch / 72.0;
PageFlow PlanPageFlow(const TfrxPreparedPage& page);

// A cell text that is a plain decimal number as the program writes numbers
// ("-12.345", "0", "7"): its value and decimals. Texts that would change when
// shown as numbers stay texts: leading zeros ("000123", a meter number),
// a plus sign, a negative zero, more than 15 digits, dates, exponents.
bool ParseNumber(const QString& text, double& value, int& decimals);

// Markup runs of a box's text with characters no document may hold removed:
// control characters other than tab, and halves of surrogate pairs.
std::vector<std::vector<reporttext::Run>> TextLines(const QString& text, bool html);
QString CleanText(const QString& text);

// True when every run of the text has one style (which it gives): the whole
// text can take that style; otherwise it needs rich text where a format has it.
bool UniformStyle(const std::vector<std::vector<reporttext::Run>>& lines, reporttext::Style& style);

// Text for an RTF document written in 7-bit: \, { and } escaped, tabs as
// \tab, every other character outside printable ASCII as \uN (N the signed
// 16-bit code unit) followed by its Windows-1251 byte as \'xx for readers
// without Unicode, or '?' where that code page has no such character.
// Control characters are dropped.
QByteArray RtfText(const QString& text);

// "#rrggbb" without the hash, as the formats write colours.
QString HexColor(const QColor& color);

}  // namespace platform::officeexport
