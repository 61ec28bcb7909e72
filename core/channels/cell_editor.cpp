// SPDX-License-Identifier: MIT
#include "core/channels/cell_editor.h"

#include <algorithm>
#include <array>

#include "core/common/numbers.h"
#include "core/profile/channel_row.h"

namespace zandrel {
namespace {

// Indexed by grid column, so the order must follow the column constants. Too many entries fail to
// compile, but too few would silently leave the last columns at the zero kind, FreeText.
constexpr std::array<CellEditKind, kChannelColumnCount> kColumnKinds = {{
    CellEditKind::FreeText,  // "#": a row label, never edited
    CellEditKind::DmxOffset,
    CellEditKind::DmxLowOffset,
    CellEditKind::Choice,
    CellEditKind::Choice,
    CellEditKind::KeyNumber,
    CellEditKind::Choice,
    CellEditKind::FreeText,
    CellEditKind::Choice,
    CellEditKind::Choice,
    CellEditKind::Percent,
    CellEditKind::Level,
    CellEditKind::Level,
    CellEditKind::Level,
    CellEditKind::FreeText,
}};

// Both bounds included.
struct NumberBounds {
  CellEditKind kind;
  double lowest;
  double highest;
};

// Holds the number kinds only. CommittedText finds an entry by its kind, so the order here is
// free.
constexpr std::array<NumberBounds, 5> kNumberBounds = {{
    {CellEditKind::Percent, 0, 100},
    {CellEditKind::Level, -1, 255},
    {CellEditKind::DmxOffset, 1, 511},
    {CellEditKind::DmxLowOffset, 0, 511},
    {CellEditKind::KeyNumber, 1, 20},
}};

// Rounding comes before the bounds check, so 100.4 in a Percent cell passes and commits as 100.
std::optional<std::string> CommittedNumber(const NumberBounds& bounds, std::string_view field) {
  // Bounds are checked on the double, so a field far outside 16 bits (or an
  // infinity) is refused before anything is converted to an integer.
  const double value = RoundHalfEven(LeadingNumber(field));
  // Written as a negated range test because a NaN fails both comparisons and so is refused as
  // well.
  if (!(value >= bounds.lowest && value <= bounds.highest)) {
    return std::nullopt;
  }
  return PlainNumeral(static_cast<long long>(value));
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Where typed stands in entry ignoring ASCII case, or npos.
std::size_t FindIgnoringCase(std::string_view entry, std::string_view typed) {
  const auto found = std::search(entry.begin(), entry.end(), typed.begin(), typed.end(),
                                 [](char a, char b) { return LowerAscii(a) == LowerAscii(b); });
  return found == entry.end() ? std::string_view::npos : static_cast<std::size_t>(found - entry.begin());
}

}  // namespace

int TypedEntry(const std::vector<std::string>& list, std::string_view typed) {
  if (typed.empty()) {
    return -1;
  }
  int holding = -1;
  for (std::size_t index = 0; index < list.size(); ++index) {
    const std::size_t at = FindIgnoringCase(list[index], typed);
    if (at == 0) {
      return static_cast<int>(index);
    }
    // Only the first entry that holds the text is noted, and the loop goes on because a later one
    // may begin with it: "pan" against "E> Pan" and "Pan fine" notes index 0, then returns 1.
    if (at != std::string_view::npos && holding < 0) {
      holding = static_cast<int>(index);
    }
  }
  return holding;
}

ColumnEditing EditingOfColumn(int col) {
  if (col < 0 || col >= kChannelColumnCount) {
    return {};
  }
  return {kColumnKinds[static_cast<std::size_t>(col)], ChoicesOfColumn(col)};
}

void FillChoiceList(CellEditor& editor, std::string_view list) {
  // Appends without clearing, so a caller that reuses an editor empties the list first, as
  // OpenCellEditor does.
  for (std::string& entry : ChoiceEntries(list)) {
    editor.list.push_back(std::move(entry));
  }
}

std::optional<std::string> CommittedText(const CellEditor& editor) {
  if (editor.kind == CellEditKind::FreeText) {
    return editor.fieldText;
  }
  if (editor.kind == CellEditKind::Choice) {
    // An index outside the list counts as no selection. OpenCellEditor starts at -1, so a choice
    // cell opened and left alone keeps its text.
    const bool entrySelected = editor.selected >= 0 && static_cast<std::size_t>(editor.selected) < editor.list.size();
    return entrySelected ? std::optional<std::string>(editor.fieldText) : std::nullopt;
  }
  const auto bounds = std::find_if(kNumberBounds.begin(), kNumberBounds.end(),
                                   [&](const NumberBounds& entry) { return entry.kind == editor.kind; });
  // A number kind added without bounds would commit nothing.
  if (bounds == kNumberBounds.end()) {
    return std::nullopt;
  }
  return CommittedNumber(*bounds, editor.fieldText);
}

}  // namespace zandrel
