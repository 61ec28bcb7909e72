// SPDX-License-Identifier: MIT
// The names of saved range tables: what a name may hold, the order a person
// sorts them in, and the file name a table is kept under.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// Characters, not bytes. Short enough that every name's file name stays
// below the 255 bytes a file name may take (at most 4 bytes per character).
inline constexpr std::size_t kMaxRangeTableNameLength = 60;

enum class NameProblem {
  None,
  Empty,             // nothing but blanks
  PathSeparator,     // "/" or "\"
  ControlCharacter,  // tab, line break, other control characters, or bytes that are not UTF-8
  TooLong,           // more than kMaxRangeTableNameLength characters
};

struct CheckedName {
  std::string name;  // as typed, without the blanks at its ends
  NameProblem problem = NameProblem::None;
};

CheckedName CheckRangeTableName(std::string_view typed);

// "gobo 2" before "gobo 10": letters compared without regard to ASCII case,
// runs of digits by their value. Names equal in that order fall back to their
// bytes, so the order is total.
bool NaturalLess(std::string_view a, std::string_view b);
void SortNaturally(std::vector<std::string>& names);

// The file a table is kept in: the name's bytes, with "%" and the characters
// that a file name cannot or should not hold (separators, control characters,
// the characters some file systems reserve, a "." at the start) written as
// %HH, and ".txt" after it. Any name gives a file name without a separator.
std::string RangeTableFileName(std::string_view name);
// The table name a file in the folder is kept under; none for a file that
// RangeTableFileName would not make from a valid name.
std::optional<std::string> RangeTableNameOfFile(std::string_view fileName);

}  // namespace zandrel
