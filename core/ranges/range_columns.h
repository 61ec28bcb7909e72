// SPDX-License-Identifier: MIT
// The range table's columns, apart from its logic (range_table.h), for the
// layout table, which sizes the grid by them.
#pragma once

#include <string_view>

namespace zandrel {

enum RangeColumn : int { kRangeNumber = 0, kRangeFrom = 1, kRangeTo = 2, kRangeLabel = 3 };
inline constexpr int kRangeColumnCount = 4;

// The grid's column titles (grid_format.h): every column centred, the blanks
// widen the columns; the editor's caption is its column's title.
inline constexpr std::string_view kRangeGridFormat =
    "^# |^ from |^   to   |^                                                   label";

}  // namespace zandrel
