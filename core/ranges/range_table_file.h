// SPDX-License-Identifier: MIT
// A range table as the library keeps it, and the small text file it is kept
// in. The file is UTF-8: a first line that names the format and its version,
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

namespace zandrel {

struct SavedRange {
  int from = 0;
  int to = 0;
  std::string label;

  bool operator==(const SavedRange&) const = default;
};

using SavedRangeTable = std::vector<SavedRange>;

inline constexpr std::string_view kRangeTableFormatLine = "Zandrel range table 1";
// Far above the largest table the grid can hold (256 ranges with labels of
// thousands of characters); a larger file is refused before it is read.
inline constexpr std::size_t kMaxRangeTableFileBytes = std::size_t{64} << 20;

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
