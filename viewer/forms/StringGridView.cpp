/*
 * Draws a table view in the style of the viewer's string grids and keeps it in step with a
 * TStringGridModel. TGridHeader paints the model's fixed caption row as the header, and
 * TGridCellDelegate paints each cell's background and text according to GridLook. Once SetGrid has
 * connected the model's signals, the Take methods copy the model's selection, top row, column
 * widths and row heights into the view. The Give methods copy the user's selection and scrolling
 * back. The syncing_ flag stops a copy in one direction from echoing back, and rows convert
 * between grid and model numbering through ModelRow and GridRow.
 */
#include "viewer/forms/StringGridView.h"

#include "viewer/LogGrids.h"

#include <QLinearGradient>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

const QColor kFixedTop(255, 255, 255);
const QColor kFixedBottom(220, 220, 220);
const QColor kSelectedTop(147, 202, 255);
const QColor kSelectedBottom(76, 165, 255);
const QColor kErrorEnd(255, 0, 255);
const QColor kFixedLine(160, 160, 160);
const QColor kHeaderRow(166, 202, 240);

// Texts start 2 pixels in from the cell's left and top edge.
QRect TextRect(const QRect& cell) { return cell.adjusted(2, 2, 0, 0); }

// The gradient runs from the rectangle's own top edge to its bottom edge, so every cell gets the
// full colour range wherever it sits.
void PaintVerticalGradient(QPainter* painter, const QRect& rect, const QColor& top, const QColor& bottom) {
  QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
  gradient.setColorAt(0, top);
  gradient.setColorAt(1, bottom);
  painter->fillRect(rect, gradient);
}

}  // namespace

void PaintFixedBackground(QPainter* painter, const QRect& rect) {
  PaintVerticalGradient(painter, rect, kFixedTop, kFixedBottom);
}

// ---- Header: the fixed caption row ----

TGridHeader::TGridHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  setHighlightSections(false);
  setSectionsClickable(false);
  setStretchLastSection(false);
  setMinimumSectionSize(1);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The painter is saved and restored, so the pen and clip set here do not carry over to other
// sections. The right and bottom lines form the grid lines, and without a model the section is
// drawn with no text.
void TGridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  painter->save();
  PaintFixedBackground(painter, rect);
  painter->setPen(kFixedLine);
  painter->drawLine(rect.topRight(), rect.bottomRight());
  painter->drawLine(rect.bottomLeft(), rect.bottomRight());
  painter->setPen(palette().color(QPalette::WindowText));
  const QRect text = TextRect(rect);
  painter->setClipRect(text);
  painter->drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    model() ? model()->headerData(logicalIndex, orientation()).toString() : QString());
  painter->restore();
}

// ---- Cells ----

TGridCellDelegate::TGridCellDelegate(const TStringGridModel* grid, GridLook look, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid), look_(look) {}

// Background precedence: fixed cell, then header row (even when selected), then gradient
// selection, then palette highlight, then base. The error-end text colour is applied after
// whichever background was chosen. The model row is converted with GridRow before the grid is
// asked about it.
void TGridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  painter->save();
  const QRect& cell = option.rect;
  const bool fixed = index.data(TStringGridModel::FixedCellRole).toBool();
  const bool selected = (option.state & QStyle::State_Selected) != 0;
  QColor text = option.palette.color(QPalette::WindowText);
  if (fixed) {
    PaintFixedBackground(painter, cell);
  } else if (look_.HeaderRow && grid_ && look_.HeaderRow(grid_->GridRow(index.row()))) {
    painter->fillRect(cell, kHeaderRow);
    text = Qt::black;
  } else if (selected && look_.SelectionGradient) {
    // With the gradient selection the text keeps the window text colour, unlike the palette
    // highlight below.
    PaintVerticalGradient(painter, cell, kSelectedTop, kSelectedBottom);
  } else if (selected) {
    painter->fillRect(cell, option.palette.brush(QPalette::Highlight));
    text = option.palette.color(QPalette::HighlightedText);
  } else {
    painter->fillRect(cell, option.palette.brush(QPalette::Base));
  }
  // Column 1 of the cell's row is compared for every cell, so the whole row changes colour.
  if (look_.ErrorEndRows && grid_ && grid_->Cells(1, grid_->GridRow(index.row())) == kErrorEndText)
    text = kErrorEnd;

  painter->setPen(text);
  const QRect area = TextRect(cell);
  painter->setClipRect(area);
  // The word-wrap flags match those used to measure message rows in AddProcessingMessage, so the
  // drawn text fits the measured height.
  const int flags = Qt::AlignLeft | Qt::AlignTop |
                    (look_.WordWrap ? Qt::TextWordWrap | Qt::TextExpandTabs : Qt::TextSingleLine);
  painter->drawText(area, flags, index.data(Qt::DisplayRole).toString());
  painter->restore();
}

// ---- The view ----

TStringGridView::TStringGridView(QWidget* parent) : QTableView(parent) {
  setHorizontalHeader(new TGridHeader(this));
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  // The row height is the font height plus 6; for example, a 16-pixel font gives 22-pixel rows.
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  // Scrolling by row makes the scroll bar value a row count, which TakeTopRow and GiveTopRow
  // offset by FixedRows.
  setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { GiveTopRow(); });
}

// A new delegate, parented to the view, is created on each call. The model's signals route to the
// Take methods, and TakeGrid copies the current state at once.
void TStringGridView::SetGrid(TStringGridModel* grid, GridLook look) {
  grid_ = grid;
  setModel(grid);
  setItemDelegate(new TGridCellDelegate(grid, look, this));
  connect(grid, &TStringGridModel::GridReset, this, [this] { TakeGrid(); });
  connect(grid, &TStringGridModel::SelectionChanged, this, [this] { TakeSelection(); });
  connect(grid, &TStringGridModel::TopRowChanged, this, [this] { TakeTopRow(); });
  connect(grid, &TStringGridModel::ColWidthsChanged, this, [this] { TakeColWidths(); });
  connect(grid, &TStringGridModel::RowHeightChanged, this, [this](int row) { TakeRowHeight(row); });
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { GiveSelection(); });
  TakeGrid();
}

// A negative ModelRow means the row is not a model row (a fixed caption row), so the result is an
// empty rectangle.
QRect TStringGridView::CellRect(int col, int row) const {
  if (!grid_) return {};
  const int modelRow = grid_->ModelRow(row);
  if (modelRow < 0) return {};
  return visualRect(grid_->index(modelRow, col));
}

void TStringGridView::updateGeometries() {
  QTableView::updateGeometries();
  if (grid_) TakeTopRow();
}

// The header is shown only when the model has fixed rows. Only row heights above zero are copied;
// other rows keep the view's default height.
void TStringGridView::TakeGrid() {
  horizontalHeader()->setVisible(grid_->FixedRows() > 0);
  TakeColWidths();
  for (int row = grid_->FixedRows(); row < grid_->RowCount(); ++row)
    if (grid_->RowHeights(row) > 0) TakeRowHeight(row);
  TakeSelection();
  TakeTopRow();
}

void TStringGridView::TakeSelection() {
  if (syncing_) return;
  syncing_ = true;
  const TGridRect s = grid_->Selection();
  const int fixed = grid_->FixedRows();
  // The view selection is cleared when the selection lies entirely in fixed rows or there are no
  // columns. Otherwise its top is clamped to the first non-fixed row; for example, with one fixed
  // row, Top 0 and Bottom 3 select grid rows 1 to 3.
  if (s.Bottom < fixed || grid_->ColCount() == 0) {
    selectionModel()->clearSelection();
  } else {
    const QModelIndex topLeft = grid_->index(grid_->ModelRow(std::max(s.Top, fixed)), s.Left);
    const QModelIndex bottomRight = grid_->index(grid_->ModelRow(s.Bottom), s.Right);
    selectionModel()->select(QItemSelection(topLeft, bottomRight),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // The current cell is the selection's bottom row, as the class
    // library's grid has it: Down leaves a selected day, Up stays in it.
    selectionModel()->setCurrentIndex(grid_->index(bottomRight.row(), s.Left), QItemSelectionModel::NoUpdate);
  }
  syncing_ = false;
}

void TStringGridView::TakeTopRow() {
  if (syncing_) return;
  syncing_ = true;
  // For example, TopRow 5 with 1 fixed row gives a scroll value of 4.
  verticalScrollBar()->setValue(grid_->TopRow() - grid_->FixedRows());
  syncing_ = false;
}

void TStringGridView::TakeColWidths() {
  for (int c = 0; c < grid_->ColCount(); ++c)
    if (grid_->ColWidths(c) > 0) setColumnWidth(c, grid_->ColWidths(c));
}

void TStringGridView::TakeRowHeight(int row) {
  const int modelRow = grid_->ModelRow(row);
  if (modelRow >= 0 && grid_->RowHeights(row) > 0) setRowHeight(modelRow, grid_->RowHeights(row));
}

// The model gets the bounding box of all selected ranges, with its left edge clamped to FixedCols.
// An empty view selection leaves the model's selection unchanged.
void TStringGridView::GiveSelection() {
  if (syncing_ || !grid_) return;
  const QItemSelection selection = selectionModel()->selection();
  if (selection.isEmpty()) return;
  int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1;
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
    left = std::min(left, range.left());
    right = std::max(right, range.right());
  }
  syncing_ = true;
  grid_->SetSelection({std::max(left, grid_->FixedCols()), grid_->GridRow(top), right, grid_->GridRow(bottom)});
  syncing_ = false;
}

void TStringGridView::GiveTopRow() {
  if (syncing_ || !grid_) return;
  syncing_ = true;
  // Adds FixedRows back, the inverse of TakeTopRow.
  grid_->SetTopRow(verticalScrollBar()->value() + grid_->FixedRows());
  syncing_ = false;
}
