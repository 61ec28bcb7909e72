// SPDX-License-Identifier: MIT
// A grid's column titles written as one format string: the titles separated
// by "|", each centred where it starts with "^". Blanks in a title widen its
// column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/grid/text_grid.h"

namespace zandrel {

struct GridColumnFormat {
  std::string title;
  bool centred = false;
};

// One entry per "|"-separated segment; an empty format gives one untitled column.
std::vector<GridColumnFormat> ParseGridFormat(std::string_view format);

// Writes the titles into the header row, as far as both the format and the grid reach.
void SetHeaderRow(TextGrid& grid, std::string_view format);

}  // namespace zandrel
