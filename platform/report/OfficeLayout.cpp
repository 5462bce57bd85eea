/*
 * Turns prepared report pages into table layouts for the document exports. BuildGrid clusters the
 * edges of printing boxes into grid lines, maps each box onto a span of slots, and records which
 * cell owns each slot, with text boxes claiming slots before bare frames. SplitIntoBlocks and
 * PlanPageFlow cut a page into stacked tables with spacer heights between them, while StackPages
 * lays pages one below another for a single sheet. Smaller helpers convert millimetres, recognise
 * plain numbers, strip characters documents cannot hold and format colours.
 */
#include "platform/report/OfficeLayout.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace platform::officeexport {
namespace {

// A box prints when it has any frame side, a fill with nonzero alpha, or non-blank text.
bool PrintsSomething(const TfrxPreparedObject& o) {
  if (o.Frame.Typ & ftAll) return true;
  if (o.Fill.isValid() && o.Fill.alpha() > 0) return true;
  return !o.Text.trimmed().isEmpty();
}

bool HasText(const TfrxPreparedObject& o) { return !o.Text.trimmed().isEmpty(); }

bool Framed(const TfrxPreparedObject& o) { return (o.Frame.Typ & ftAll) != 0; }

// Grid lines from edge positions: each line stands for the edges within the
// tolerance above it.
std::vector<double> GridLines(std::vector<double> edges) {
  std::sort(edges.begin(), edges.end());
  std::vector<double> lines;
  for (double e : edges)
    if (lines.empty() || e - lines.back() > kEdgeToleranceMm) lines.push_back(e);
  return lines;
}

int LineIndex(const std::vector<double>& lines, double edge) {
  // Gives the last line at or below the edge, and the epsilon keeps an edge equal to a line on
  // that line despite rounding. For lines {0, 10, 20}, an edge of 10.2 gives 1.
  const auto it = std::upper_bound(lines.begin(), lines.end(), edge + 1e-9);
  return int(it - lines.begin()) - 1;
}

}  // namespace

// 1440 twips and 72 points to the inch, so 25.4 mm gives 1440 twips or 72 points.
int Twips(double mm) { return int(std::lround(mm * 1440.0 / kMmPerInch)); }
double Points(double mm) { return mm * 72.0 / kMmPerInch; }

Grid BuildGrid(const std::vector<GridItem>& items) {
  Grid grid;
  std::vector<const GridItem*> placed;
  std::vector<double> xs, ys;
  for (const GridItem& item : items) {
    if (!item.object || !PrintsSomething(*item.object)) continue;
    // A zero-width rule or zero-height line would have both its edges on one grid line and span no
    // slot.
    if (item.rect.width() <= kEdgeToleranceMm || item.rect.height() <= kEdgeToleranceMm) continue;
    placed.push_back(&item);
    xs.push_back(item.rect.left());
    xs.push_back(item.rect.right());
    ys.push_back(item.rect.top());
    ys.push_back(item.rect.bottom());
  }
  grid.columnEdges = GridLines(std::move(xs));
  grid.rowEdges = GridLines(std::move(ys));
  const int rows = grid.RowCount(), columns = grid.ColumnCount();
  // A row-major slot map in which -1 marks a free slot.
  grid.owners_.assign(std::size_t(rows) * columns, -1);
  if (rows == 0 || columns == 0) return grid;

  // Texts come first, and each group keeps its input order, so a frame drawn around texts finds
  // their slots taken.
  std::stable_partition(placed.begin(), placed.end(),
                        [](const GridItem* item) { return HasText(*item->object); });
  std::vector<GridCell> cells;
  auto owner = [&](int r, int c) -> int& { return grid.owners_[std::size_t(r) * columns + c]; };
  auto free = [&](int r0, int c0, int r1, int c1) {
    for (int r = r0; r < r1; ++r)
      for (int c = c0; c < c1; ++c)
        if (owner(r, c) >= 0) return false;
    return true;
  };
  for (const GridItem* item : placed) {
    const int c0 = LineIndex(grid.columnEdges, item->rect.left());
    const int c1 = LineIndex(grid.columnEdges, item->rect.right());
    const int r0 = LineIndex(grid.rowEdges, item->rect.top());
    const int r1 = LineIndex(grid.rowEdges, item->rect.bottom());
    // Edges within the tolerance of each other fall on one line.
    if (c1 <= c0 || r1 <= r0) continue;
    GridCell cell{item->object, item->object->Text, r0, c0, r1 - r0, c1 - c0};
    // When any slot of the span is taken, a box without text is dropped. A text box shrinks to its
    // top-left slot if that slot is free, or else appends its text to the cell owning that slot.
    // Owner values still index the unsorted cells here.
    if (!free(r0, c0, r1, c1)) {
      if (!HasText(*item->object)) continue;
      if (free(r0, c0, r0 + 1, c0 + 1)) {
        cell.rowSpan = cell.columnSpan = 1;
      } else {
        GridCell& under = cells[owner(r0, c0)];
        under.text += u'\n' + item->object->Text;
        continue;
      }
    }
    const int index = int(cells.size());
    for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
      for (int c = cell.column; c < cell.column + cell.columnSpan; ++c) owner(r, c) = index;
    cells.push_back(std::move(cell));
  }

  // Cells in reading order, and the slot map renumbered to match.
  std::vector<int> order(cells.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = int(i);
  // No two cells share a top-left slot, because each slot has one owner, so this order has no
  // ties.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return std::pair(cells[a].row, cells[a].column) < std::pair(cells[b].row, cells[b].column);
  });
  std::vector<int> newIndex(cells.size());
  grid.cells.reserve(cells.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    newIndex[order[i]] = int(i);
    grid.cells.push_back(std::move(cells[order[i]]));
  }
  // Owner values now index grid.cells in reading order.
  for (int& o : grid.owners_)
    if (o >= 0) o = newIndex[o];
  return grid;
}

// Keeps only printing boxes, each shifted by dx and dy.
std::vector<GridItem> PageItems(const TfrxPreparedPage& page, double dx, double dy) {
  std::vector<GridItem> items;
  items.reserve(page.Objects.size());
  for (const TfrxPreparedObject& o : page.Objects)
    if (PrintsSomething(o)) items.push_back({&o, o.Rect.translated(dx, dy)});
  return items;
}

// Each page is shifted so that its topmost box lands at the running height. For example, boxes
// spanning 15–100 mm occupy 0–85, and a next page spanning 20–50 is shifted by 65 to occupy
// 85–115. Pages without printing boxes add neither height nor a pageTops entry.
StackedPages StackPages(std::span<const TfrxPreparedPage> pages) {
  StackedPages out;
  double y = 0;
  for (const TfrxPreparedPage& page : pages) {
    const std::vector<GridItem> own = PageItems(page, 0, 0);
    if (own.empty()) continue;
    double top = own.front().rect.top(), bottom = own.front().rect.bottom();
    for (const GridItem& item : own) {
      top = std::min(top, item.rect.top());
      bottom = std::max(bottom, item.rect.bottom());
    }
    out.pageTops.push_back(y);
    for (const GridItem& item : own) out.items.push_back({item.object, item.rect.translated(0, y - top)});
    y += bottom - top;
  }
  return out;
}

int RowAt(const Grid& grid, double top) {
  // A page top may have merged into a grid line up to the tolerance below it, so the search starts
  // that far lower.
  const auto it = std::lower_bound(grid.rowEdges.begin(), grid.rowEdges.end(), top - kEdgeToleranceMm);
  return int(it - grid.rowEdges.begin());
}

std::vector<Block> SplitIntoBlocks(const TfrxPreparedPage& page) {
  std::vector<GridItem> items = PageItems(page, 0, 0);
  std::stable_sort(items.begin(), items.end(),
                   [](const GridItem& a, const GridItem& b) { return a.rect.top() < b.rect.top(); });

  // Strips: boxes whose heights overlap.
  struct Strip {
    std::vector<GridItem> items;
    double top = 0, bottom = 0;
    bool framed = false;
  };
  std::vector<Strip> strips;
  for (const GridItem& item : items) {
    // Items are sorted by top, so a box starting above the current strip's bottom (less the
    // tolerance) overlaps it in height and joins it.
    if (strips.empty() || item.rect.top() >= strips.back().bottom - kEdgeToleranceMm) {
      strips.push_back({{}, item.rect.top(), item.rect.bottom(), false});
    }
    Strip& s = strips.back();
    s.items.push_back(item);
    s.bottom = std::max(s.bottom, item.rect.bottom());
    s.framed = s.framed || Framed(*item.object);
  }

  std::vector<Block> blocks;
  bool lastFramed = false;
  for (Strip& s : strips) {
    // A strip joins the previous block only when both are framed or both are not, and it starts no
    // more than the tolerance below the block's bottom.
    const bool joins = !blocks.empty() && s.framed == lastFramed &&
                       s.top <= blocks.back().bottom + kEdgeToleranceMm;
    if (!joins) blocks.push_back({{}, s.top, s.bottom});
    Block& b = blocks.back();
    b.items.insert(b.items.end(), s.items.begin(), s.items.end());
    b.bottom = std::max(b.bottom, s.bottom);
    lastFramed = s.framed;
  }
  return blocks;
}

// Margins come from the union of printing boxes and are clamped at 0 where boxes run past the page
// edge.
Margins ContentMargins(const TfrxPreparedPage& page) {
  QRectF bounds;
  for (const TfrxPreparedObject& o : page.Objects)
    if (PrintsSomething(o)) bounds = bounds.isNull() ? o.Rect : bounds.united(o.Rect);
  if (bounds.isNull()) return {};
  Margins m;
  m.left = std::max(0.0, bounds.left());
  m.top = std::max(0.0, bounds.top());
  m.right = std::max(0.0, page.Width - bounds.right());
  m.bottom = std::max(0.0, page.Height - bounds.bottom());
  return m;
}

PageFlow PlanPageFlow(const TfrxPreparedPage& page) {
  // Taken off the gap above the last block when the gap allows.
  constexpr double kLastGapSlackMm = 3.0;
  PageFlow flow;
  flow.margins = ContentMargins(page);
  flow.margins.bottom /= 2;
  flow.blocks = SplitIntoBlocks(page);
  flow.spaceBefore.assign(flow.blocks.size(), 0.0);
  // Height the paragraphs took beyond their gaps, paid back by later gaps.
  double debt = 0;
  // Gaps too small for a spacer are raised to one point, and the excess is taken from later gaps.
  // With gaps of 0 and then 5 mm before a last block, the first becomes 0.353 with a debt of
  // 0.353. The second drops to 2 for the slack and then to 1.647.
  for (std::size_t i = 1; i < flow.blocks.size(); ++i) {
    double gap = flow.blocks[i].top - flow.blocks[i - 1].bottom;
    if (i + 1 == flow.blocks.size() && gap > kLastGapSlackMm + kSpacerMinMm) gap -= kLastGapSlackMm;
    const double paid = std::min(debt, std::max(0.0, gap - kSpacerMinMm));
    gap -= paid;
    debt -= paid;
    if (gap < kSpacerMinMm) {
      debt += kSpacerMinMm - gap;
      gap = kSpacerMinMm;
    }
    flow.spaceBefore[i] = gap;
  }
  return flow;
}

bool ParseNumber(const QString& text, double& value, int& decimals) {
  static const QRegularExpression kNumber(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.([0-9]+))?$"));
  const QRegularExpressionMatch m = kNumber.match(text);
  if (!m.hasMatch()) return false;
  // Counts integer and fraction digits together. More than 15 are refused because a double holds
  // only about 15 significant decimal digits.
  const qsizetype digits = m.capturedLength(1) + m.capturedLength(3);
  if (digits > 15) return false;
  bool ok = false;
  // The program writes numbers with '.', whatever the locale.
  const double v = text.toDouble(&ok);
  if (!ok) return false;
  // Refuses "-0" and "-0.00".
  if (v == 0 && text.startsWith(u'-')) return false;
  value = v;
  decimals = int(m.capturedLength(3));
  return true;
}

QString CleanText(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    // Only complete surrogate pairs are copied; a lone high or low half is dropped.
    if (c.isHighSurrogate()) {
      if (i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        out += c;
        out += text[++i];
      }
      continue;
    }
    if (c.isLowSurrogate()) continue;
    // Drops control characters below U+0020 except tab and newline, and the noncharacters U+FFFE
    // and U+FFFF.
    if (u < 0x20 && u != u'\t' && u != u'\n') continue;
    if (u == 0xFFFE || u == 0xFFFF) continue;
    out += c;
  }
  return out;
}

std::vector<std::vector<reporttext::Run>> TextLines(const QString& text, bool html) {
  return reporttext::ParseMarkup(CleanText(text), html);
}

// Runs with empty text are ignored. A text with no non-empty run counts as uniform and yields the
// default style.
bool UniformStyle(const std::vector<std::vector<reporttext::Run>>& lines, reporttext::Style& style) {
  bool first = true;
  for (const auto& line : lines)
    for (const reporttext::Run& run : line) {
      if (run.text.isEmpty()) continue;
      if (first) {
        style = run.style;
        first = false;
      } else if (!(run.style == style)) {
        return false;
      }
    }
  if (first) style = {};
  return true;
}

QString HexColor(const QColor& color) {
  const QColor c = color.isValid() ? color : QColor(Qt::black);
  // An invalid colour is written as black; for example, "#1a2b3c" gives "1A2B3C".
  return c.name(QColor::HexRgb).mid(1).toUpper();
}

}  // namespace platform::officeexport
