// SPDX-License-Identifier: MIT
#include "core/grid/grid_format.h"

#include <algorithm>

namespace zandrel {

// Cuts the format at each bar; what follows the last bar is a segment even when empty, so "^A|B|"
// gives a centred "A", then "B", then an untitled column.
std::vector<GridColumnFormat> ParseGridFormat(std::string_view format) {
  std::vector<GridColumnFormat> columns;
  while (true) {
    const std::size_t bar = format.find('|');
    std::string_view segment = format.substr(0, bar);
    const bool centred = segment.starts_with('^');
    if (centred) {
      segment.remove_prefix(1);
    }
    columns.push_back({std::string(segment), centred});
    if (bar == std::string_view::npos) {
      return columns;
    }
    format.remove_prefix(bar + 1);
  }
}

void SetHeaderRow(TextGrid& grid, std::string_view format) {
  const std::vector<GridColumnFormat> columns = ParseGridFormat(format);
  // Extra titles are dropped, and extra grid columns keep their header text.
  const int count = std::min(grid.Cols(), static_cast<int>(columns.size()));
  for (int col = 0; col < count; ++col) {
    grid.SetTextMatrix(0, col, columns[static_cast<std::size_t>(col)].title);
  }
}

}  // namespace zandrel
