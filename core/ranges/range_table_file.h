// SPDX-License-Identifier: MIT
// The small text file a range table (core/ports/saved_range_table.h) is kept
// in. It is UTF-8: a first line that names the format and its version,
// then one range a line, from, to and label separated by a TAB:
//
//   Zandrel range table 1
//   0<TAB>24<TAB>"open"
//   25<TAB>255<TAB>"gobo \"star\"\t2 "
//
// from and to are plain decimal numerals. The label stands in double quotes,
// so blanks at its ends stay visible, with these escapes inside: \\ \" \t \n
// \r, and \xHH (two hex digits) for every other control character and for
// any byte that is not part of well-formed UTF-8. Every label therefore comes
// back byte for byte. Lines end with LF; a CR before it, a byte order mark
// and empty lines are accepted when reading.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/saved_range_table.h"

namespace zandrel {

inline constexpr std::string_view kRangeTableFormatLine = "Zandrel range table 1";

// Why ranges are no range table: not gapless from 0 to 255, a range that ends
// below its start, no ranges at all.
struct GapProblem {
  std::size_t index;  // the range it shows at; 0 when there are none
  std::string reason;
};
std::optional<GapProblem> FindGapProblem(const SavedRangeTable& ranges);

std::string FormatRangeTableFile(const SavedRangeTable& ranges);

struct RangeTableFileRead {
  SavedRangeTable ranges;
  std::string problem;  // empty when the file was read; otherwise what is wrong, with the line
};
RangeTableFileRead ReadRangeTableFile(std::string_view bytes);

}  // namespace zandrel
