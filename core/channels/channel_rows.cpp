// SPDX-License-Identifier: MIT
#include "core/channels/channel_rows.h"

#include <algorithm>

namespace zandrel {

ChannelRowMirror::ChannelRowMirror(TextGrid& grid, std::vector<ChannelRow>& rows) : grid_(grid), rows_(rows) {
  RowsReplaced();
  grid_.AddObserver(*this);
}

void ChannelRowMirror::RowsReplaced() {
  rows_.clear();
  rows_.reserve(static_cast<std::size_t>(grid_.Rows() - 1));
  for (int row = 1; row < grid_.Rows(); ++row) {
    rows_.push_back(RowOfGrid(row));
  }
}

ChannelRowMirror::~ChannelRowMirror() { grid_.RemoveObserver(*this); }

ChannelRow ChannelRowMirror::RowOfGrid(int row) const {
  ChannelRow cells;
  for (int col = 0; col < kChannelColumnCount; ++col) {
    cells[static_cast<std::size_t>(col)] = grid_.TextMatrix(row, col);
  }
  return cells;
}

// Grid row r is rows_[r - 1].
void ChannelRowMirror::RowsInserted(RowSpan rows) {
  std::vector<ChannelRow> inserted;
  inserted.reserve(static_cast<std::size_t>(rows.count));
  for (int row = rows.first; row <= rows.Last(); ++row) {
    inserted.push_back(RowOfGrid(row));
  }
  rows_.insert(rows_.begin() + (rows.first - 1), std::make_move_iterator(inserted.begin()),
               std::make_move_iterator(inserted.end()));
}

void ChannelRowMirror::RowsRemoved(RowSpan rows) {
  rows_.erase(rows_.begin() + (rows.first - 1), rows_.begin() + rows.Last());
}

void ChannelRowMirror::CellsChanged(RowSpan rows, int firstCol, int lastCol) {
  for (int row = std::max(rows.first, 1); row <= rows.Last(); ++row) {
    ChannelRow& cells = rows_[static_cast<std::size_t>(row - 1)];
    for (int col = std::max(firstCol, 0); col <= std::min(lastCol, kChannelColumnCount - 1); ++col) {
      cells[static_cast<std::size_t>(col)] = grid_.TextMatrix(row, col);
    }
  }
}

}  // namespace zandrel
