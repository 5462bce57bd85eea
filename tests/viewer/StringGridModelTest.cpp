// The string grid model: what a view sees of the grid, and the grid terms
// kept inside its bounds.

#include "viewer/StringGridModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(StringGridModel, AFixedCaptionRowIsTheHeaderAndDataRowsFollow) {
  TStringGridModel grid(3, 3);
  grid.SetCells(1, 0, QStringLiteral("Дата"));
  grid.SetCells(1, 2, QStringLiteral("02.01.2021"));
  grid.SetFixedRows(1);
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(grid.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Дата"));
  EXPECT_EQ(grid.data(grid.index(1, 1)).toString(), QStringLiteral("02.01.2021"));
  EXPECT_TRUE(grid.data(grid.index(0, 0), TStringGridModel::FixedCellRole).toBool());
  EXPECT_FALSE(grid.data(grid.index(0, 1), TStringGridModel::FixedCellRole).toBool());

  // Not fixed: the caption row is an ordinary row and there is no header.
  grid.SetFixedRows(0);
  EXPECT_EQ(grid.rowCount(), 3);
  EXPECT_FALSE(grid.headerData(1, Qt::Horizontal).isValid());
  EXPECT_EQ(grid.data(grid.index(0, 1)).toString(), QStringLiteral("Дата"));
}

TEST(StringGridModel, ShrinkingKeepsCellsSelectionAndTopRowInside) {
  TStringGridModel grid(4, 10);
  grid.SetCells(2, 3, QStringLiteral("kept"));
  grid.SetCells(2, 8, QStringLiteral("dropped"));
  grid.SetSelection({3, 9, 1, 7});  // given in any order
  EXPECT_EQ(grid.Selection(), (TGridRect{1, 7, 3, 9}));
  grid.SetTopRow(8);

  grid.SetRowCount(5);
  grid.SetColCount(3);
  EXPECT_EQ(grid.Cells(2, 3), QStringLiteral("kept"));
  EXPECT_EQ(grid.Selection(), (TGridRect{1, 4, 2, 4}));
  EXPECT_EQ(grid.TopRow(), 4);
  grid.SetRowCount(10);
  EXPECT_TRUE(grid.Cells(2, 8).isEmpty());
  EXPECT_TRUE(grid.Cells(7, 1).isEmpty());  // outside: empty, no fault
}

TEST(StringGridModel, AFillIsOneResetAndAnAppendedRowNone) {
  TStringGridModel grid(2, 1);
  QSignalSpy resets(&grid, &TStringGridModel::modelReset);
  QSignalSpy inserted(&grid, &TStringGridModel::rowsInserted);
  {
    TStringGridModel::FillScope fill(grid);
    grid.Reshape(2, 100, 1);
    for (int r = 1; r < 100; ++r) grid.SetCells(0, r, QString::number(r));
  }
  EXPECT_EQ(resets.count(), 1);
  grid.AppendRow();
  EXPECT_EQ(resets.count(), 1);
  ASSERT_EQ(inserted.count(), 1);
  EXPECT_EQ(inserted.at(0).at(1).toInt(), 99);  // model row of grid row 100
  EXPECT_EQ(grid.RowCount(), 101);
}

}  // namespace
