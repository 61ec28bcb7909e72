// SPDX-License-Identifier: MIT
// The in-cell editor of the channel grid: its state, the choice lists, and
// which column is edited how. The channel editor drives it; the window shows
// it as a frame with a combo box over the cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/channel_record.h"
#include "core/profile/fixture_profile.h"

namespace zandrel {

// The kinds above Choice are the number kinds.
enum class CellEditKind {
  FreeText = 0,
  Choice = 1,
  Percent = 2,
  Level = 3,
  DmxOffset = 4,
  DmxLowOffset = 5,
  KeyNumber = 6,
};

struct CellEditor {
  bool shown = false;
  // Row * column count + column of the cell being edited; 0: none pending.
  std::int32_t targetIndex = 0;
  CellEditKind kind = CellEditKind::FreeText;
  std::string caption;
  std::string fieldText;
  std::vector<std::string> list;
  // Index into list, -1 when no entry is selected.
  int selected = -1;
  // Top-left corner in twips, in the container of the grid.
  int left = 0;
  int top = 0;
};

namespace detail {
// The channel types of kChannelCodes joined by ";", made at compile time.
constexpr std::size_t ChannelTypeListLength() {
  std::size_t length = kChannelCodes.size() - 1;
  for (const ChannelCodeEntry& entry : kChannelCodes) {
    length += entry.channelType.size();
  }
  return length;
}

constexpr std::array<char, ChannelTypeListLength()> JoinChannelTypes() {
  std::array<char, ChannelTypeListLength()> joined{};
  std::size_t at = 0;
  for (const ChannelCodeEntry& entry : kChannelCodes) {
    if (at != 0) {
      joined[at++] = ';';
    }
    for (const char c : entry.channelType) {
      joined[at++] = c;
    }
  }
  return joined;
}

inline constexpr std::array<char, ChannelTypeListLength()> kChannelTypeChars = JoinChannelTypes();
}  // namespace detail

// Choice lists, entries separated by ";". The channel types are those that
// have a record code.
inline constexpr std::string_view kChannelTypeList{detail::kChannelTypeChars.data(), detail::kChannelTypeChars.size()};
inline constexpr std::string_view kAttributeTypeList =
    "A> ColourWheel1;N> ColourWheel2;E> Pan;F> Tilt;G> Iris;H> Dimmer;I> Gobo1;J> Gobo2;"
    "K> Gobo1Rotate;M> Gobo2Rotate;L> Focus;O> Shutter;P> Prism;Q> Zoom;R> EffectRotate;"
    "S> Frost;T> R red;U> G green;V> B blue;B> C cyan;C> M magenta;D> Y yellow;0> ---OTHER";
inline constexpr std::string_view kWheelList = "1> A (left);61> B (right)";
inline constexpr std::string_view kCurveList = "1 - Linear;2 - Square;3 - On at 50%;4 - FD Square";
inline constexpr std::string_view kInversionList = "N - normal;C - inverted";

// How one column of the channel grid is edited; choices is empty but for Choice.
struct ColumnEditing {
  CellEditKind kind = CellEditKind::FreeText;
  std::string_view choices;
};

// Columns outside the grid, and the "#" column, read as FreeText.
ColumnEditing EditingOfColumn(int col);

// Adds the entries of a ";"-separated list to the editor's list: k separators
// give k + 1 entries, empty ones included; an empty text adds nothing.
void FillChoiceList(CellEditor& editor, std::string_view list);

// The entry a typed text picks in a choice list, ignoring case: the first
// that begins with it, else the first that holds it ("pan" picks "E> Pan");
// -1 for an empty text or one that no entry holds.
int TypedEntry(const std::vector<std::string>& list, std::string_view typed);

// The text a commit writes into the target cell, or nullopt when the cell
// keeps its text (a Choice without a selected entry, a number out of bounds).
std::optional<std::string> CommittedText(const CellEditor& editor);

}  // namespace zandrel
