// SPDX-License-Identifier: MIT
#include "core/channels/channel_rows.h"

namespace zandrel {

// Starting one past the grid's revision makes the two differ, so the first Update is sure to copy.
ChannelRowMirror::ChannelRowMirror(const TextGrid& grid, std::vector<ChannelRow>& rows)
    : grid_(grid), rows_(rows), copiedRevision_(grid.Revision() + 1) {
  Update();
}

void ChannelRowMirror::Update() {
  if (grid_.Revision() == copiedRevision_) {
    return;
  }
  copiedRevision_ = grid_.Revision();
  // The heading row is left out, so grid row r lands at index r - 1; rows beyond the grid's are
  // dropped.
  rows_.resize(static_cast<std::size_t>(grid_.Rows() - 1));
  for (int row = 1; row < grid_.Rows(); ++row) {
    ChannelRow& cells = rows_[static_cast<std::size_t>(row - 1)];
    for (int col = 0; col < kChannelColumnCount; ++col) {
      cells[static_cast<std::size_t>(col)] = grid_.TextMatrix(row, col);
    }
  }
}

}  // namespace zandrel
