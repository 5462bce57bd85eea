#pragma once
// TStringGridView: a table view over a TStringGridModel that looks and
// behaves like the viewer's string grids. A fixed caption row is the
// horizontal header; cells of the fixed column and the header are drawn
// with a light vertical gradient. The view follows the model's Selection,
// TopRow, column widths and row heights, and hands the user's selection
// and scrolling back to the model, so that the plain code sees what the
// user chose.
//
// Cell looks (GridLook): the archive grids draw only their fixed cells
// themselves; the errors grid also draws selected cells with a blue
// gradient and every cell of a row that ends an error in magenta; the
// messages grid draws the blue selection and word-wraps its texts.

#include "viewer/StringGridModel.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>

#include <functional>

struct GridLook {
  bool SelectionGradient = false;  // selected cells: RGB 147,202,255 to 76,165,255
  bool ErrorEndRows = false;       // rows whose column 1 is "Кон": magenta text
  bool WordWrap = false;
  // Grid rows drawn as section headers, selected or not: black on RGB
  // 166,202,240. Null: none.
  std::function<bool(int gridRow)> HeaderRow;
};

// The vertical gradient of fixed cells, white to a light grey.
void PaintFixedBackground(QPainter* painter, const QRect& rect);

class TGridHeader : public QHeaderView {
  Q_OBJECT

public:
  explicit TGridHeader(QWidget* parent = nullptr);

protected:
  void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
};

class TGridCellDelegate : public QStyledItemDelegate {
  Q_OBJECT

public:
  TGridCellDelegate(const TStringGridModel* grid, GridLook look, QObject* parent = nullptr);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  const TStringGridModel* grid_;
  GridLook look_;
};

class TStringGridView : public QTableView {
  Q_OBJECT

public:
  explicit TStringGridView(QWidget* parent = nullptr);

  // The model shown (not owned) and how its cells look.
  void SetGrid(TStringGridModel* grid, GridLook look = {});
  TStringGridModel* Grid() const { return grid_; }

  // The view's rectangle of grid cell (col, row); a fixed caption row is
  // the header's section. Empty when not shown.
  QRect CellRect(int col, int row) const;

protected:
  // The scroll range is known only once the view is laid out: TopRow is
  // applied again then.
  void updateGeometries() override;

private:
  void TakeGrid();            // everything, after a reset
  void TakeSelection();
  void TakeTopRow();
  void TakeColWidths();
  void TakeRowHeight(int row);
  void GiveSelection();       // the user's selection to the model
  void GiveTopRow();

  TStringGridModel* grid_ = nullptr;
  bool syncing_ = false;
};
