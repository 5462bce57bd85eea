/*
 * Implements the string grid as a Qt table model: rows of QString cells, per-column widths,
 * per-row heights, a selection rectangle and a top row. Shape changes pass through
 * BeginChange/EndChange, a depth counter that turns any nest of changes into one model reset
 * followed by GridReset. While the depth is above zero, per-cell and per-size signals are
 * suppressed. Grid rows above FixedRows have no model rows: data and headerData add FixedRows to
 * translate, and row 0 serves as the header text. ClampSelection runs after every shape change to
 * keep the selection and TopRow in range.
 */
#include "viewer/StringGridModel.h"

#include <algorithm>

namespace {

// Cells returns by reference, so lookups outside the grid need a lasting empty string to point at.
const QString kNoText;

}  // namespace

// Negative counts become zero. The default selection {1,1,1,1} is then clamped, so a 1x1 grid ends
// up with the selection {0,0,0,0} and TopRow 1.
TStringGridModel::TStringGridModel(int colCount, int rowCount, QObject* parent)
    : QAbstractTableModel(parent), col_count_(std::max(colCount, 0)) {
  rows_.assign(std::max(rowCount, 0), std::vector<QString>(col_count_));
  col_widths_.assign(col_count_, 0);
  row_heights_.assign(rows_.size(), 0);
  ClampSelection();
}

// ---- Changes of shape: one model reset each, or one for a whole fill ----

void TStringGridModel::BeginChange() {
  // Only the outermost change starts a reset; a FillScope around SetRowCount raises the depth from
  // 1 to 2 without a second beginResetModel.
  if (fill_depth_++ == 0) beginResetModel();
}

void TStringGridModel::EndChange() {
  // Only the outermost end finishes the reset and emits GridReset, after which a view reloads
  // widths, heights, the selection and TopRow.
  if (--fill_depth_ > 0) return;
  endResetModel();
  emit GridReset();
}

TStringGridModel::FillScope::FillScope(TStringGridModel& grid) : grid_(grid) { grid_.BeginChange(); }
TStringGridModel::FillScope::~FillScope() { grid_.EndChange(); }

void TStringGridModel::SetColCount(int count) {
  count = std::max(count, 0);
  // An unchanged count causes no reset.
  if (count == col_count_) return;
  BeginChange();
  col_count_ = count;
  for (std::vector<QString>& row : rows_) row.resize(count);
  col_widths_.resize(count, 0);
  ClampSelection();
  EndChange();
}

void TStringGridModel::SetRowCount(int count) {
  count = std::max(count, 0);
  if (count == RowCount()) return;
  BeginChange();
  // New rows are created with the current column count, so every row keeps col_count_ cells.
  rows_.resize(count, std::vector<QString>(col_count_));
  row_heights_.resize(count, 0);
  ClampSelection();
  EndChange();
}

void TStringGridModel::AppendRow() {
  const int row = RowCount();
  // A fixed row has no model row, and a fill already ends in a reset, so neither case is
  // signalled. In a 3-row grid with 1 fixed row, the new grid row 3 is inserted as model row 2.
  const bool signal = !InFill() && row >= fixed_rows_;
  if (signal) beginInsertRows(QModelIndex(), ModelRow(row), ModelRow(row));
  rows_.emplace_back(col_count_);
  row_heights_.push_back(0);
  if (signal) endInsertRows();
}

void TStringGridModel::SetFixedRows(int count) {
  count = std::max(count, 0);
  if (count == fixed_rows_) return;
  BeginChange();
  fixed_rows_ = count;
  ClampSelection();
  EndChange();
}

// The selection is not clamped here; the reset only makes views ask FixedCellRole again.
void TStringGridModel::SetFixedCols(int count) {
  count = std::max(count, 0);
  if (count == fixed_cols_) return;
  BeginChange();
  fixed_cols_ = count;
  EndChange();
}

// ---- Cells ----

const QString& TStringGridModel::Cells(int col, int row) const {
  if (row < 0 || row >= RowCount() || col < 0 || col >= col_count_) return kNoText;
  return rows_[row][col];
}

void TStringGridModel::SetCells(int col, int row, const QString& text) {
  if (row < 0 || row >= RowCount() || col < 0 || col >= col_count_) return;
  rows_[row][col] = text;
  if (InFill()) return;
  // A fixed row has no model index, so its change is reported as a change of the horizontal header
  // in that column.
  if (row < fixed_rows_) {
    emit headerDataChanged(Qt::Horizontal, col, col);
  } else {
    const QModelIndex cell = index(ModelRow(row), col);
    emit dataChanged(cell, cell, {Qt::DisplayRole});
  }
}

// Unlike the Set...Count methods, this discards all texts and sizes and resets the selection;
// fixed_cols_ is kept.
void TStringGridModel::Reshape(int colCount, int rowCount, int fixedRows) {
  BeginChange();
  col_count_ = std::max(colCount, 0);
  rows_.assign(std::max(rowCount, 0), std::vector<QString>(col_count_));
  col_widths_.assign(col_count_, 0);
  row_heights_.assign(rows_.size(), 0);
  fixed_rows_ = std::max(fixedRows, 0);
  // With 1 fixed column and fixedRows 1, this gives the selection {1,1,1,1} and TopRow 1, before
  // clamping.
  selection_ = {fixed_cols_, fixed_rows_, fixed_cols_, fixed_rows_};
  top_row_ = fixed_rows_;
  ClampSelection();
  EndChange();
}

// ---- Sizes ----

int TStringGridModel::ColWidths(int col) const {
  return col >= 0 && col < col_count_ ? col_widths_[col] : 0;
}

void TStringGridModel::SetColWidths(int col, int width) {
  if (col < 0 || col >= col_count_) return;
  col_widths_[col] = width;
  // One signal covers any column and carries no column number, so a view rereads every width.
  if (!InFill()) emit ColWidthsChanged();
}

int TStringGridModel::RowHeights(int row) const {
  return row >= 0 && row < RowCount() ? row_heights_[row] : 0;
}

void TStringGridModel::SetRowHeights(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  row_heights_[row] = height;
  if (!InFill()) emit RowHeightChanged(row);
}

// ---- Selection and scrolling ----

void TStringGridModel::ClampSelection() {
  // The max with 0 keeps the upper bound from dropping below the lower bound when the grid has no
  // columns or rows.
  const int lastCol = std::max(col_count_ - 1, 0);
  const int lastRow = std::max(RowCount() - 1, 0);
  auto clamp = [](int v, int hi) { return std::clamp(v, 0, hi); };
  selection_ = {clamp(selection_.Left, lastCol), clamp(selection_.Top, lastRow),
                clamp(selection_.Right, lastCol), clamp(selection_.Bottom, lastRow)};
  // With no scrollable rows (for example RowCount 1 and FixedRows 1), the upper bound becomes
  // FixedRows, so TopRow is 1.
  top_row_ = std::clamp(top_row_, fixed_rows_, std::max(fixed_rows_, lastRow));
}

void TStringGridModel::SetSelection(TGridRect rect) {
  // The corners are ordered first, so a rectangle dragged up or to the left is accepted.
  if (rect.Left > rect.Right) std::swap(rect.Left, rect.Right);
  if (rect.Top > rect.Bottom) std::swap(rect.Top, rect.Bottom);
  selection_ = rect;
  ClampSelection();
  if (!InFill()) emit SelectionChanged();
}

void TStringGridModel::SetTopRow(int row) {
  const int old = top_row_;
  top_row_ = row;
  ClampSelection();
  // The signal follows the clamped value, so a request that clamps back to the old row emits
  // nothing.
  if (top_row_ != old && !InFill()) emit TopRowChanged();
}

// ---- QAbstractTableModel ----

int TStringGridModel::rowCount(const QModelIndex& parent) const {
  // Only the grid rows below the fixed rows are model rows; the count is never negative.
  return parent.isValid() ? 0 : std::max(RowCount() - fixed_rows_, 0);
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : col_count_;
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const int row = GridRow(index.row());
  switch (role) {
    case Qt::DisplayRole: return Cells(index.column(), row);
    // Marks the cells left of FixedCols, which a view can draw as fixed.
    case FixedCellRole: return index.column() < fixed_cols_;
    default: return {};
  }
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // The header shows row 0 only while at least one row is fixed; there is never a vertical header.
  if (orientation != Qt::Horizontal || fixed_rows_ == 0) return {};
  if (role == Qt::DisplayRole) return Cells(section, 0);
  return {};
}
