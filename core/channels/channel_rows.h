// SPDX-License-Identifier: MIT
// The channel grid's data rows as a profile holds them, kept equal to the
// grid through its change notices. The checks read every row after each
// change; copying the whole grid for them would cost in proportion to all
// rows, following it costs in proportion to what changed.
#pragma once

#include <vector>

#include "core/grid/text_grid.h"
#include "core/profile/fixture_profile.h"

namespace zandrel {

class ChannelRowMirror : private GridObserver {
 public:
  // rows becomes grid row 1 and below, cells from column 0, and follows
  // every change from now on; grid and rows outlive the mirror.
  ChannelRowMirror(TextGrid& grid, std::vector<ChannelRow>& rows);
  ~ChannelRowMirror() override;
  ChannelRowMirror(const ChannelRowMirror&) = delete;
  ChannelRowMirror& operator=(const ChannelRowMirror&) = delete;

 private:
  ChannelRow RowOfGrid(int row) const;
  void RowsInserted(RowSpan rows) override;
  void RowsRemoved(RowSpan rows) override;
  void CellsChanged(RowSpan rows, int firstCol, int lastCol) override;
  void RowsReplaced() override;

  TextGrid& grid_;
  std::vector<ChannelRow>& rows_;
};

}  // namespace zandrel
