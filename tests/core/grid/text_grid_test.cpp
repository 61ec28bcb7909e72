// SPDX-License-Identifier: MIT
#include "core/grid/text_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/grid_notices.h"

namespace zandrel {
namespace {

// Covers the grid's editing rules: how items are split into cells, which rows and cells are
// protected, and what observers are told. This helper reads one column of the data rows, so the
// tests can compare row order at a glance. Row 0 is the header, and edits of rows start at row 1.
// The notice tests attach GridNotices observers and compare the text they log, together with the
// revision counter.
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
  // With an index the item goes in before that row, so it lands above the blank row the grid
  // started with. Its fifth cell has no column and is lost.
  grid.AddItem("x\ta\tb\tc\tdropped", 1);
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"x", "", "#"}));
  EXPECT_EQ(grid.TextMatrix(1, 3), "c");
  EXPECT_EQ(grid.TextMatrix(3, 2), "2");
  EXPECT_EQ(grid.TextMatrix(3, 3), "");
}

TEST(TextGrid, TextArrayAddressesByRowTimesColsPlusCol) {
  TextGrid grid(3, 15);
  // 2 * 15 + 7 is 37, which addresses row 2, column 7.
  grid.SetTextArray(2 * 15 + 7, "label");
  EXPECT_EQ(grid.TextMatrix(2, 7), "label");
}

TEST(TextGrid, RemoveItemMovesRowsUpAndKeepsTheLastDataRow) {
  TextGrid grid(2, 2);
  grid.SetTextMatrix(1, 1, "a");
  grid.AddItem("\tb");
  grid.AddItem("\tc");
  // On the last row, so the removals below have to pull the current row up with them.
  grid.SetCurrentCell(3, 1);
  grid.RemoveItem(2);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"a", "c"}));
  grid.RemoveItem(1);
  // Only "c" is left by now, so this call is refused and the row keeps its text.
  grid.RemoveItem(1);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"c"}));
  EXPECT_EQ(grid.Row(), 1);
}

TEST(TextGrid, CurrentCellNeverFixedAndOutOfRangeCellsReadEmpty) {
  TextGrid grid(2, 4);
  // Row 0 and column 0 are both fixed, so the request is moved to the nearest cell that may be
  // current.
  grid.SetCurrentCell(0, 0);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  grid.SetTextMatrix(9, 9, "ignored");
  EXPECT_EQ(grid.TextMatrix(9, 9), "");
  EXPECT_EQ(grid.TextMatrix(-1, 0), "");
}

TEST(TextGrid, SpanOperationsActAsTheirSingleRowStepsWould) {
  TextGrid grid(2, 3);
  grid.SetTextMatrix(1, 1, "a");
  grid.AddItems({"#\tb", "#\tc\tC", "#\td"});
  // Inserted before row 1, ahead of the row that was there from the start.
  grid.AddItems({"#\ttop"}, 1);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"top", "a", "b", "c", "d"}));
  EXPECT_EQ(grid.TextMatrix(4, 2), "C");
  // The arguments are the first row and a count: rows 2 and 3, "a" and "b", go.
  grid.RemoveItems(2, 2);
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"top", "c", "d"}));
  grid.RemoveItems(2, 99);  // past the last row: only what is there
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"top"}));
  grid.AddItem("#\tz");
  // Asks for both remaining rows. The upper one goes and "z" stays, just as two single removals at
  // row 1 would leave it.
  grid.RemoveItems(1, 2);  // the last data row stays
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"z"}));
}

// Opening a file or loading a table: one change, however many rows.
TEST(TextGrid, ReplacingTheDataRowsIsOneChangeThatKeepsTheHeader) {
  TextGrid grid(2, 3);
  grid.SetTextMatrix(0, 1, "title");
  grid.AddItems({"#	a", "#	b", "#	c"});
  // Row 4 will not exist after the replacement, which forces the current cell to the new last row.
  grid.SetCurrentCell(4, 2);
  GridNotices notices(grid);
  grid.AddObserver(notices);
  const std::uint64_t revision = grid.Revision();

  // Rows need not match the column count: the fourth cell is dropped, and the cells missing from
  // the second row read as empty.
  grid.ReplaceDataRows({{"1", "x", "X", "dropped"}, {"#"}});
  EXPECT_EQ(Column(grid, 1), (std::vector<std::string>{"x", ""}));
  EXPECT_EQ(grid.TextMatrix(1, 2), "X");
  EXPECT_EQ(grid.TextMatrix(0, 1), "title");
  // The selection notice comes after the replacement's pair, when the new rows are in place.
  EXPECT_EQ(notices.notices, (std::vector<std::string>{"replacing 1+4", "replaced 1+2", "selection 2,2 to 2"}));
  // The move of the selection does not raise the revision, so the whole replacement counts as one.
  EXPECT_EQ(grid.Revision(), revision + 1);

  grid.ReplaceDataRows({});  // the last data row stays, empty
  EXPECT_EQ(grid.Rows(), 2);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{""}));
}

// Every change reaches each observer once, as one notice before and one after,
// with the grid as it stands then; refused changes send nothing.
TEST(TextGrid, ObserversHearEveryChangeAsRowSpans) {
  TextGrid grid(2, 3);
  GridNotices first(grid);
  GridNotices second(grid);
  grid.AddObserver(first);
  grid.AddObserver(second);
  grid.AddObserver(first);  // once is enough
  const std::uint64_t revision = grid.Revision();

  grid.AddItems({"#", "#", "#"});
  grid.AddItem("#", 2);
  grid.SetTextMatrix(3, 2, "x");
  // Index 3 is 1 * 3 + 0 in a grid of 3 columns, so despite its text this writes row 1, column 0.
  grid.SetTextArray(3, "header");
  grid.SetCurrentCell(5, 1);
  grid.SetRowSel(2);
  grid.SetRowSel(2);  // no move, no notice
  // Five data rows exist, so rows 3 to 5 go. The current row 5 falls back to 2, which adds a
  // selection notice after the removal.
  grid.RemoveItems(3, 3);
  // These three are refused: an insertion past the end, the removal of the header and a column out
  // of range.
  grid.AddItem("refused", 9);
  grid.RemoveItem(0);
  grid.SetTextMatrix(1, 7, "refused");

  const std::vector<std::string> expected = {"inserting 2+3",         "inserted 2+3",          "inserting 2+1",
                                             "inserted 2+1",          "changing 3+1 cols 2-2", "changed 3+1 cols 2-2",
                                             "changing 1+1 cols 0-0", "changed 1+1 cols 0-0",  "selection 5,1 to 5",
                                             "selection 5,1 to 2",    "removing 3+3",          "removed 3+3",
                                             "selection 2,1 to 2"};
  EXPECT_EQ(first.notices, expected);
  EXPECT_EQ(second.notices, expected);
  // Row counts, header included, at the moment of each notice. The first insertion reads 2 before
  // and 5 after, which shows that the first notice precedes the edit.
  EXPECT_EQ(first.rowsAtNotice, (std::vector<int>{2, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 3, 3}));
  // Two insertions, two cell changes and one removal. Selection moves and refused calls do not
  // count.
  EXPECT_EQ(grid.Revision(), revision + 5);

  grid.RemoveObserver(second);
  grid.SetTextMatrix(1, 1, "after");
  // One cell change sends two notices, one before and one after, and the removed observer gets
  // neither.
  EXPECT_EQ(first.notices.size(), expected.size() + 2);
  EXPECT_EQ(second.notices.size(), expected.size());
}

}  // namespace
}  // namespace zandrel
