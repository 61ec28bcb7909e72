// SPDX-License-Identifier: MIT
// A grid control's geometry as fixed numbers, in twips: the grid at
// (left, top), every row rowHeight high and every column colWidth wide, the
// first row and column starting at rowStart and colStart.
#pragma once

#include "core/grid/text_grid.h"

namespace zandrel {

struct GridSpacing {
  int left = 0;
  int top = 0;
  int rowHeight = 0;
  int colWidth = 0;
  int rowStart = 0;
  int colStart = 0;
};

class FixedGeometry : public GridGeometry {
 public:
  explicit FixedGeometry(GridSpacing spacing) : spacing_(spacing) {}

  int Left() const override { return spacing_.left; }
  int Top() const override { return spacing_.top; }
  int RowPos(int row) const override { return spacing_.rowStart + spacing_.rowHeight * row; }
  int ColPos(int col) const override { return spacing_.colStart + spacing_.colWidth * col; }

 private:
  GridSpacing spacing_;
};

}  // namespace zandrel
