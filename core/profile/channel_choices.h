// SPDX-License-Identifier: MIT
// The choice lists of the channel grid's choice columns: the texts a cell
// of such a column holds, for the cell editor that offers them and the
// reader that gives a code read back its whole entry.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/channel_record.h"

namespace zandrel {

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

// The list of a choice column; empty for any other column.
std::string_view ChoicesOfColumn(int col);

// The entries of a ";"-separated list: k separators give k + 1 entries,
// empty ones included; an empty text gives none.
std::vector<std::string> ChoiceEntries(std::string_view list);

}  // namespace zandrel
