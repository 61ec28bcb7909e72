// SPDX-License-Identifier: MIT
// Records every notice a TextGrid sends, in order, as short texts such as
// "inserted 3+2" or "changed 1+1 cols 2-2", and the grid's size and the
// current cell as they stood at each notice.
#pragma once

#include <string>
#include <vector>

#include "core/grid/text_grid.h"

namespace zandrel {

class GridNotices : public GridObserver {
 public:
  explicit GridNotices(const TextGrid& grid) : grid_(grid) {}

  void RowsAboutToBeInserted(RowSpan rows) override { Log("inserting", rows); }
  void RowsInserted(RowSpan rows) override { Log("inserted", rows); }
  void RowsAboutToBeRemoved(RowSpan rows) override { Log("removing", rows); }
  void RowsRemoved(RowSpan rows) override { Log("removed", rows); }
  void CellsAboutToChange(RowSpan rows, int firstCol, int lastCol) override {
    Log("changing", rows, " cols " + std::to_string(firstCol) + "-" + std::to_string(lastCol));
  }
  void CellsChanged(RowSpan rows, int firstCol, int lastCol) override {
    Log("changed", rows, " cols " + std::to_string(firstCol) + "-" + std::to_string(lastCol));
  }
  void RowsAboutToBeReplaced() override { Log("replacing", {1, grid_.Rows() - 1}); }
  void RowsReplaced() override { Log("replaced", {1, grid_.Rows() - 1}); }
  void SelectionChanged() override {
    notices.push_back("selection " + std::to_string(grid_.Row()) + "," + std::to_string(grid_.Col()) + " to " +
                      std::to_string(grid_.RowSel()));
    rowsAtNotice.push_back(grid_.Rows());
  }

  std::vector<std::string> notices;
  // Rows() of the grid when each notice came.
  std::vector<int> rowsAtNotice;

 private:
  void Log(const char* what, RowSpan rows, const std::string& more = {}) {
    notices.push_back(std::string(what) + " " + std::to_string(rows.first) + "+" + std::to_string(rows.count) + more);
    rowsAtNotice.push_back(grid_.Rows());
  }

  const TextGrid& grid_;
};

}  // namespace zandrel
