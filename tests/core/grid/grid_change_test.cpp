// SPDX-License-Identifier: MIT
#include "core/grid/grid_change.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/grid_notices.h"

namespace zandrel {
namespace {

// Every cell of every data row.
std::vector<GridRow> DataRows(const TextGrid& grid) {
  // Row 0 is the header and is left out, so grid row n stands at index n - 1.
  std::vector<GridRow> rows;
  for (int row = 1; row < grid.Rows(); ++row) {
    // The reference stays valid through the inner loop because rows grows only when the next row
    // begins.
    GridRow& cells = rows.emplace_back();
    for (int col = 0; col < grid.Cols(); ++col) {
      cells.push_back(grid.TextMatrix(row, col));
    }
  }
  return rows;
}

// Fills a fresh grid of 3 columns with rows numbered in column 0 from 1 to
// count, "r<n>" in column 1.
void NumberRows(TextGrid& grid, int count) {
  for (int row = 1; row <= count; ++row) {
    // A fresh grid of 2 rows already has its one data row, so rows are appended from the second
    // number on. The grid then ends with exactly count data rows.
    if (row > 1) {
      grid.AddItem("");
    }
    grid.SetTextMatrix(row, 0, std::to_string(row));
    grid.SetTextMatrix(row, 1, "r" + std::to_string(row));
  }
}

// One action on the numbered grid and the spans it should leave. The sizes alone show whether
// neighbouring edits were joined and whether untouched rows were recorded.
struct RecordCase {
  const char* name;
  std::function<void(TextGrid&)> action;
  // Rows before and after of each recorded span.
  std::vector<std::pair<std::size_t, std::size_t>> spanSizes;

  // GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
  // raw bytes of the struct.
  friend void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }
};

class GridChangeCases : public testing::TestWithParam<RecordCase> {};

// What is recorded is what the action touched, however large the grid; and
// undo and redo give back every cell exactly.
TEST_P(GridChangeCases, RecordsTheTouchedRowsAndUndoesAndRedoesExactly) {
  // The 2 counts the header, so the grid starts with a single data row.
  TextGrid grid(2, 3);
  NumberRows(grid, 2000);
  // Taken before recording starts, as the state that undo has to restore cell for cell.
  const std::vector<GridRow> before = DataRows(grid);
  GridChangeRecorder recorder;
  recorder.Start(grid);
  GetParam().action(grid);
  const GridChange change = recorder.Finish();
  const std::vector<GridRow> after = DataRows(grid);

  std::vector<std::pair<std::size_t, std::size_t>> sizes;
  // Spans are compared in recorded order, as rows before and rows after: {1, 1} is a row edited in
  // place, {0, 1} a row added and {1, 0} a row removed.
  for (const RowSpanChange& span : change.spans) {
    sizes.emplace_back(span.before.size(), span.after.size());
  }
  EXPECT_EQ(sizes, GetParam().spanSizes);
  // Column 2 of row 5 is empty after the actions, or the row is gone and the write is ignored.
  // Either way the second write leaves the grid as it was in the after snapshot.
  grid.SetTextMatrix(5, 2, "not recorded once finished");
  grid.SetTextMatrix(5, 2, "");

  // Undo needs the grid in its after state and redo needs it in its before state, so the two can
  // only be checked in this order.
  UndoChange(grid, change);
  EXPECT_EQ(DataRows(grid), before);
  RedoChange(grid, change);
  EXPECT_EQ(DataRows(grid), after);
}

INSTANTIATE_TEST_SUITE_P(
    Actions, GridChangeCases,
    testing::Values(RecordCase{"OneCell", [](TextGrid& g) { g.SetTextMatrix(1000, 2, "x"); }, {{1, 1}}},
                    RecordCase{"SameTextIsNoChange", [](TextGrid& g) { g.SetTextMatrix(7, 1, "r7"); }, {}},
                    RecordCase{
                        "TabsAndControlsInACell", [](TextGrid& g) { g.SetTextMatrix(3, 2, "a\tb\r\n\x01"); }, {{1, 1}}},
                    RecordCase{"AppendAtTheEnd", [](TextGrid& g) { g.AddItem("new\tline"); }, {{0, 1}}},
                    RecordCase{"CellThenAppendFarBelow",
                               [](TextGrid& g) {
                                 // Rows 1 and 2001 are far apart. Joining them would record the
                                 // 1999 untouched rows between them, so two spans are expected.
                                 g.SetTextMatrix(1, 2, "x");
                                 g.AddItem("new");
                               },
                               {{1, 1}, {0, 1}}},
                    RecordCase{"CellThenRemoveFarAbove",
                               [](TextGrid& g) {
                                 // The spans keep the order of the edits, not of the rows: the
                                 // edit at 1500 comes first although row 10 lies above it.
                                 g.SetTextMatrix(1500, 2, "x");
                                 g.RemoveItem(10);
                               },
                               {{1, 1}, {1, 0}}},
                    RecordCase{"CutAndLabelRowByRowIsOneSpan",
                               [](TextGrid& g) {
                                 // Each pass inserts at 501 and pushes the earlier parts down. The
                                 // edits stay next to each other, so row 500 grows into rows 500
                                 // to 510: 1 row before, 11 after.
                                 for (int part = 0; part < 10; ++part) {
                                   g.SetTextMatrix(500, 2, "cut");
                                   g.AddItem("#", 501);
                                   g.SetTextMatrix(501, 2, "part " + std::to_string(part));
                                 }
                               },
                               {{1, 11}}},
                    RecordCase{"MergeIsOneSpan",
                               [](TextGrid& g) {
                                 // The loop runs ten times and always removes row 21, because the
                                 // rows below move up. Former rows 21 to 30 go, and with row 20
                                 // that makes 11 rows before and 1 after.
                                 g.SetTextMatrix(20, 1, g.TextMatrix(30, 1));
                                 for (int removed = 20; removed < 30; ++removed) {
                                   g.RemoveItem(21);
                                 }
                               },
                               {{11, 1}}},
                    RecordCase{"ClearingFromTheTopIsOneSpan",
                               [](TextGrid& g) {
                                 // The limit is 2, the header and one data row. RemoveItem keeps
                                 // the last data row, so a lower limit would loop forever.
                                 while (g.Rows() > 2) {
                                   g.RemoveItem(1);
                                 }
                                 g.SetTextMatrix(1, 1, "only");
                               },
                               {{2000, 1}}},
                    RecordCase{"ReplacingEveryRowIsOneSpan",
                               [](TextGrid& g) {
                                 g.ReplaceDataRows({{"1", "only"}});
                               },
                               {{2000, 1}}},
                    RecordCase{"CellThenReplacingEveryRow",
                               [](TextGrid& g) {
                                 // The replacement takes in the span of the earlier edit. Its
                                 // before rows must still hold row 1500 without the "x", or undo
                                 // would not match the first snapshot.
                                 g.SetTextMatrix(1500, 2, "x");
                                 g.ReplaceDataRows({{"1", "a"}, {"2", "b"}, {"3", "c"}});
                               },
                               {{2000, 3}}},
                    RecordCase{"SpanGrowsUpwards",
                               [](TextGrid& g) {
                                 // The insertion moves the edited row to 51, and removing row 49
                                 // moves it back to 50. Old rows 49 and 50 thus became "above" and
                                 // the edited row, 2 before and 2 after.
                                 g.SetTextMatrix(50, 1, "x");
                                 g.AddItem("above", 50);
                                 g.RemoveItem(49);
                               },
                               {{2, 2}}}),
    [](const testing::TestParamInfo<RecordCase>& param) { return std::string(param.param.name); });

TEST(GridChange, UndoAndRedoPutTheCurrentCellOnTheChangedRowKeepingTheColumn) {
  TextGrid grid(2, 3);
  NumberRows(grid, 100);
  // Column 2 is touched by neither edit below, so finding it again later shows that the column was
  // kept and not taken from the change.
  grid.SetCurrentCell(90, 2);
  GridChangeRecorder recorder;
  recorder.Start(grid);
  grid.SetTextMatrix(10, 1, "x");
  grid.AddItem("new");
  const GridChange change = recorder.Finish();

  grid.SetCurrentCell(1, 2);
  RedoChange(grid, change);
  // Redo ends on the last span, the row appended below the 100 numbered ones.
  EXPECT_EQ(grid.Row(), 101);
  EXPECT_EQ(grid.Col(), 2);
  UndoChange(grid, change);
  // Undo works back from the last span to the first, so it ends on row 10, where the first edit
  // was made.
  EXPECT_EQ(grid.Row(), 10);
  EXPECT_EQ(grid.Col(), 2);
}

// Undoing an opening or a clear puts the rows back as they went: in one change.
TEST(GridChange, UndoingAReplacementOfEveryRowIsOneReplacement) {
  TextGrid grid(2, 3);
  NumberRows(grid, 500);
  GridChangeRecorder recorder;
  recorder.Start(grid);
  grid.ReplaceDataRows({{"1", "only"}});
  const GridChange change = recorder.Finish();
  // Observed only from here on, so the notices of filling and recording stay out of the list.
  GridNotices notices(grid);
  grid.AddObserver(notices);
  UndoChange(grid, change);
  RedoChange(grid, change);
  // A notice names the first row and the number of rows. Undo swaps 1 row for 500 and redo 500 for
  // 1, each as a single pair and not row by row.
  EXPECT_EQ(notices.notices,
            (std::vector<std::string>{"replacing 1+1", "replaced 1+500", "replacing 1+500", "replaced 1+1"}));
}

TEST(GridChange, RestartingDropsAnUnfinishedRecording) {
  TextGrid grid(2, 3);
  NumberRows(grid, 3);
  GridChangeRecorder recorder;
  recorder.Start(grid);
  grid.SetTextMatrix(1, 1, "dropped");
  // A second Start without Finish begins afresh, so the edit of row 1 must not show up in the
  // change.
  recorder.Start(grid);
  grid.SetTextMatrix(2, 1, "kept");
  const GridChange change = recorder.Finish();
  // Stops the test here when the count is wrong, since the next line indexes the first span.
  ASSERT_EQ(change.spans.size(), 1u);
  EXPECT_EQ(change.spans[0].first, 2);
}

}  // namespace
}  // namespace zandrel
