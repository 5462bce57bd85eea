#pragma once
// TStringGridModel: the viewer's string grid as a table model (Qt Core
// only). It keeps the grid's own terms: Cells(col, row), ColCount and
// RowCount, FixedRows and FixedCols, ColWidths and RowHeights in pixels,
// the Selection rectangle and TopRow, the topmost scrollable row shown.
//
// Row 0 holds the column captions as an ordinary row of cells, so that an
// export copies the grid as it stands. What a view shows of it: the Qt
// model rows are the grid rows below the fixed rows (grid row = model row +
// FixedRows), and while row 0 is fixed its cells are the horizontal header
// (headerData). Columns map one to one; cells of a fixed column answer
// FixedCellRole true. The grid's Selection and TopRow live here, so that
// the selection operations work without a view; a view follows them through
// the signals below and writes the user's selection back with SetSelection.
//
// A fill is one reset: inside a FillScope nothing is signalled per cell.

#include <QAbstractTableModel>
#include <QString>

#include <vector>

// A rectangle of cells, inclusive, in grid coordinates.
struct TGridRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};

class TStringGridModel : public QAbstractTableModel {
  Q_OBJECT

public:
  // Answered true for the cells of a fixed column.
  static constexpr int FixedCellRole = Qt::UserRole + 1;

  explicit TStringGridModel(int colCount = 5, int rowCount = 5, QObject* parent = nullptr);

  // ---- The grid ----

  int ColCount() const { return col_count_; }
  int RowCount() const { return int(rows_.size()); }
  // Cells outside the new bounds are dropped; new cells are empty. The
  // selection and TopRow are kept inside the grid.
  void SetColCount(int count);
  void SetRowCount(int count);
  int FixedRows() const { return fixed_rows_; }
  int FixedCols() const { return fixed_cols_; }
  void SetFixedRows(int count);
  // One empty row more at the end, inserted without a reset (a log grows
  // row by row).
  void AppendRow();
  void SetFixedCols(int count);

  // An empty text outside the grid.
  const QString& Cells(int col, int row) const;
  // Ignored outside the grid.
  void SetCells(int col, int row, const QString& text);
  // A new, empty grid of that shape: no texts, widths or heights; the
  // selection on the first scrollable cell and TopRow on the first
  // scrollable row.
  void Reshape(int colCount, int rowCount, int fixedRows);

  // 0 until set.
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  // 0: the view's default height.
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);

  TGridRect Selection() const { return selection_; }
  // Kept inside the grid and ordered (Left <= Right, Top <= Bottom).
  void SetSelection(TGridRect rect);
  int TopRow() const { return top_row_; }
  // Limited to FixedRows .. RowCount - 1.
  void SetTopRow(int row);

  // The grid row a model row shows, and back (-1: a fixed row).
  int GridRow(int modelRow) const { return modelRow + fixed_rows_; }
  int ModelRow(int gridRow) const { return gridRow >= fixed_rows_ ? gridRow - fixed_rows_ : -1; }

  // One reset around a whole fill; scopes nest.
  class FillScope {
  public:
    explicit FillScope(TStringGridModel& grid);
    ~FillScope();
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

  private:
    TStringGridModel& grid_;
  };

  // ---- QAbstractTableModel ----

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
  void SelectionChanged();
  void TopRowChanged();
  void ColWidthsChanged();
  void RowHeightChanged(int row);
  // After every reset; a view takes widths, heights, selection and TopRow
  // again.
  void GridReset();

private:
  void BeginChange();
  void EndChange();
  bool InFill() const { return fill_depth_ > 0; }
  void ClampSelection();

  std::vector<std::vector<QString>> rows_;  // rows_[row][col]
  int col_count_;
  int fixed_rows_ = 1;
  int fixed_cols_ = 1;
  std::vector<int> col_widths_;
  std::vector<int> row_heights_;
  TGridRect selection_{1, 1, 1, 1};
  int top_row_ = 1;
  int fill_depth_ = 0;
};
