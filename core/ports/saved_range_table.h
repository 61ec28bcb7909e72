// SPDX-License-Identifier: MIT
// A range table as the library keeps it and the store holds it
// (range_table_store.h); its file format is core/ranges/range_table_file.h.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zandrel {

struct SavedRange {
  int from = 0;
  int to = 0;
  std::string label;

  bool operator==(const SavedRange&) const = default;
};

using SavedRangeTable = std::vector<SavedRange>;

// The most bytes a saved table's file may hold: far above the largest table
// the grid can hold (256 ranges with labels of thousands of characters); a
// larger file is refused before it is read.
inline constexpr std::size_t kMaxRangeTableFileBytes = std::size_t{64} << 20;

}  // namespace zandrel
