#include "core/grid/text_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {
namespace {

std::vector<std::string> Column(const TextGrid& grid, int col) {
  std::vector<std::string> texts;
  for (int row = 1; row < grid.Rows(); ++row) {
    texts.push_back(grid.TextMatrix(row, col));
  }
  return texts;
}

TEST(TextGrid, AddItemSplitsAtTabsAndFillsFromColumnZero) {
  TextGrid grid(2, 4);
  grid.AddItem("#\t1\t2");
  grid.AddItem("x\ta\tb\tc\tdropped", 1);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"x", "", "#"}));
  EXPECT_EQ(grid.TextMatrix(1, 3), "c");
  EXPECT_EQ(grid.TextMatrix(3, 2), "2");
  EXPECT_EQ(grid.TextMatrix(3, 3), "");
}

TEST(TextGrid, TextArrayAddressesByRowTimesColsPlusCol) {
  TextGrid grid(3, 15);
  grid.SetTextArray(2 * 15 + 7, "label");
  EXPECT_EQ(grid.TextMatrix(2, 7), "label");
}

TEST(TextGrid, RemoveItemMovesRowsUpAndKeepsTheLastDataRow) {
  TextGrid grid(2, 2);
  grid.SetTextMatrix(1, 1, "a");
  grid.AddItem("\tb");
  grid.AddItem("\tc");
  grid.SetCurrentCell(3, 1);
  grid.RemoveItem(2);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"a", "c"}));
  grid.RemoveItem(1);
  grid.RemoveItem(1);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"c"}));
  EXPECT_EQ(grid.Row(), 1);
}

TEST(TextGrid, CurrentCellNeverFixedAndOutOfRangeCellsReadEmpty) {
  TextGrid grid(2, 4);
  grid.SetCurrentCell(0, 0);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  grid.SetTextMatrix(9, 9, "ignored");
  EXPECT_EQ(grid.TextMatrix(9, 9), "");
  EXPECT_EQ(grid.TextMatrix(-1, 0), "");
}

}  // namespace
}  // namespace zandrel
