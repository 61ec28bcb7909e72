// SPDX-License-Identifier: MIT
// What a text grid (text_grid.h) tells those that follow it, and what a view
// tells it of where the cells lie: the two sides a view implements, apart
// from the grid itself so that a view's header does not need the grid's.
#pragma once

namespace zandrel {

// Consecutive rows: the first and how many.
struct RowSpan {
  int first = 0;
  int count = 0;

  int Last() const { return first + count - 1; }
  bool operator==(const RowSpan&) const = default;
};

// Told about every change of a grid: each mutation of TextGrid reports here,
// and nothing changes a grid any other way, so a view, a cache or a record of
// changes can follow it. The "about to" notices come while the grid still
// holds what is about to change.
class GridObserver {
 public:
  virtual ~GridObserver() = default;
  virtual void RowsAboutToBeInserted(RowSpan /*rows*/) {}
  virtual void RowsInserted(RowSpan /*rows*/) {}
  virtual void RowsAboutToBeRemoved(RowSpan /*rows*/) {}
  virtual void RowsRemoved(RowSpan /*rows*/) {}
  // Cells in these rows, from column firstCol to lastCol; row 0 is the header.
  virtual void CellsAboutToChange(RowSpan /*rows*/, int /*firstCol*/, int /*lastCol*/) {}
  virtual void CellsChanged(RowSpan /*rows*/, int /*firstCol*/, int /*lastCol*/) {}
  // Every data row is replaced at once; the header row stays.
  virtual void RowsAboutToBeReplaced() {}
  virtual void RowsReplaced() {}
  // The current cell or the other end of the selected rows moved.
  virtual void SelectionChanged() {}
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
