// SPDX-License-Identifier: MIT
// A table of text cells with a fixed header row 0 and a fixed column 0, the
// one grid contract that both the channel grid and the range grid are built
// on. It also keeps the current cell and the selected row range, so that
// every operation on a grid can run and be tested without a window; the Qt
// view in ui/grid mirrors it and reports the user's choices back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/grid/grid_observer.h"

namespace zandrel {

// Row numbers are 16-bit: the most data rows a grid takes from a file.
inline constexpr int kMostDataRows = 32767;

class TextGrid {
 public:
  // rows and cols count the fixed row and column; both must be at least 2.
  TextGrid(int rows, int cols);
  // Observers belong to one grid.
  TextGrid(const TextGrid&) = delete;
  TextGrid& operator=(const TextGrid&) = delete;

  int Rows() const { return static_cast<int>(cells_.size()); }
  int Cols() const { return cols_; }

  // The current cell, never a fixed one.
  int Row() const { return row_; }
  int Col() const { return col_; }
  // The other end of the selected row range; above or below Row.
  int RowSel() const { return rowSel_; }
  // Moves the current cell (kept inside the data cells) and collapses the
  // selection onto its row.
  void SetCurrentCell(int row, int col);
  void SetRowSel(int row);

  const std::string& Text() const { return TextMatrix(row_, col_); }

  // An out-of-range cell reads as "" and ignores writes.
  const std::string& TextMatrix(int row, int col) const;
  void SetTextMatrix(int row, int col, std::string text);
  // The cell at row = index / Cols, column = index % Cols.
  void SetTextArray(int index, std::string text);

  // Adds a row whose cells from column 0 on are the TAB-separated parts of
  // text; missing cells stay empty, extra parts are dropped. Without an index
  // the row goes last; with one it becomes that row (1..Rows).
  void AddItem(std::string_view text);
  void AddItem(std::string_view text, int index);
  // Adds one row per text, as AddItem would one by one, in a single change.
  void AddItems(const std::vector<std::string>& texts);
  void AddItems(const std::vector<std::string>& texts, int index);
  // Removes a data row; the rows below move up. The last data row stays.
  void RemoveItem(int index);
  // Removes count rows from first on in a single change, as that many
  // RemoveItem(first) would: the last data row stays.
  void RemoveItems(int first, int count);

  // Replaces every data row with rows, cells from column 0 (missing cells
  // empty, extra ones dropped), in a single change: opening a file or
  // loading a table costs one notice, not one per cell. No rows leave one
  // empty data row.
  void ReplaceDataRows(std::vector<std::vector<std::string>> rows);

  // Counts every change of a cell or of the rows, so that a reader can tell
  // whether the grid changed since it last looked.
  std::uint64_t Revision() const { return revision_; }

  // The observer must stay alive until it is removed.
  void AddObserver(GridObserver& observer);
  void RemoveObserver(GridObserver& observer);

 private:
  template <class Notice>
  void Notify(Notice notice);
  template <class Notice>
  void NotifyKeepingSelectionInside(Notice notice);
  void ClampSelection();

  int cols_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 1;
  int col_ = 1;
  int rowSel_ = 1;
  std::uint64_t revision_ = 0;
  std::vector<GridObserver*> observers_;
};

}  // namespace zandrel
