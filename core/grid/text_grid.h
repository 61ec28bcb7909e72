// A table of text cells with a fixed header row 0 and a fixed column 0, the
// one grid contract that both the channel grid and the range grid are built
// on. It also keeps the current cell and the selected row range, so that
// every operation on a grid can run and be tested without a window; the Qt
// view in ui/grid mirrors it and reports the user's choices back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class GridChangeRecorder;

// Told about every change, so a view can follow the grid.
class GridListener {
 public:
  virtual ~GridListener() = default;
  // Called before the grid changes, for views that must be warned first.
  virtual void RowAboutToBeInserted(int /*row*/) {}
  virtual void RowAboutToBeRemoved(int /*row*/) {}
  virtual void RowInserted(int row) = 0;
  virtual void RowRemoved(int row) = 0;
  virtual void CellChanged(int row, int col) = 0;
};

class TextGrid {
 public:
  // rows and cols count the fixed row and column; both must be at least 2.
  TextGrid(int rows, int cols);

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

  // Text of the current cell.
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
  // Removes a data row; the rows below move up. The last data row stays.
  void RemoveItem(int index);

  void SetListener(GridListener* listener) { listener_ = listener; }
  // While set, told before every change of a data row (grid_change.h).
  void SetRecorder(GridChangeRecorder* recorder) { recorder_ = recorder; }

 private:
  void ClampCurrent();

  int cols_;
  std::vector<std::vector<std::string>> cells_;
  int row_ = 1;
  int col_ = 1;
  int rowSel_ = 1;
  GridListener* listener_ = nullptr;
  GridChangeRecorder* recorder_ = nullptr;
};

// Where the cells lie on screen, in twips; supplied by the view.
class GridGeometry {
 public:
  virtual ~GridGeometry() = default;
  // The grid's position in its container.
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  // Distance of a row's top edge, of a column's left edge, from the grid's.
  virtual int RowPos(int row) const = 0;
  virtual int ColPos(int col) const = 0;
};

}  // namespace zandrel
