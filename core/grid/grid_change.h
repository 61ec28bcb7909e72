// SPDX-License-Identifier: MIT
// What one user action did to a grid, kept as spans of rows: "rows [first,
// first + n) were replaced by these m rows". Only the rows an action touched
// are copied, so a step stays small on a grid of thousands of rows; undo and
// redo put the rows back through the grid's own operations, so a view that
// follows the grid follows them too.
#pragma once

#include <string>
#include <vector>

#include "core/grid/text_grid.h"

namespace zandrel {

// Every cell of one row, from column 0.
using GridRow = std::vector<std::string>;

// Rows [first, first + before.size()) were replaced by the rows in after.
struct RowSpanChange {
  int first = 1;
  std::vector<GridRow> before;
  std::vector<GridRow> after;
};

// The spans of one action in the order it made them; each span's first row
// is counted in the grid as it stood when that span began.
struct GridChange {
  std::vector<RowSpanChange> spans;

  bool Empty() const { return spans.empty(); }
};

// Takes a grid that holds the rows from before the change to the rows after
// it, and back. The current cell goes to the row the change begins at
// (undo) or its last span begins at (redo), so that it can be shown.
void RedoChange(TextGrid& grid, const GridChange& change);
void UndoChange(TextGrid& grid, const GridChange& change);
// Either of the two, for an editor that takes a step either way.
using GridChangeStep = void (*)(TextGrid& grid, const GridChange& change);

// Records what happens to a grid between Start and Finish: the rows of each
// changed span before and after. Spans that meet or overlap are one, so a
// loop of removals or a split into many rows is one span.
class GridChangeRecorder : private GridObserver {
 public:
  GridChangeRecorder() = default;
  GridChangeRecorder(const GridChangeRecorder&) = delete;
  GridChangeRecorder& operator=(const GridChangeRecorder&) = delete;

  // Attaches to grid until Finish; a recording not finished is dropped.
  void Start(TextGrid& grid);
  // Detaches from the grid and gives what changed since Start; spans that
  // came out as they began are left out.
  GridChange Finish();

 private:
  void CellsAboutToChange(RowSpan rows, int firstCol, int lastCol) override;
  void RowsAboutToBeInserted(RowSpan rows) override;
  void RowsAboutToBeRemoved(RowSpan rows) override;
  void RowsAboutToBeReplaced() override;
  // Rows [first, first + count) are about to be replaced by any number of
  // rows, and the rows outside stay as they are.
  void Replacing(int first, int count);

  // The rows the open span covers now, end excluded.
  int OpenSpanEnd() const;
  void CloseSpan();
  std::vector<GridRow> CopyRows(int first, int end) const;

  TextGrid* grid_ = nullptr;
  bool spanOpen_ = false;
  RowSpanChange span_;
  int rowsAtSpanStart_ = 0;
  GridChange change_;
};

}  // namespace zandrel
