// SPDX-License-Identifier: MIT
// One row of the channel grid: its columns, their titles and the texts of
// the "channel type" cell.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace zandrel {

// The channel grid's columns, by their place in a row.
enum ChannelColumn : int {
  kColNumber = 0,
  kColDmx1 = 1,
  kColDmx2 = 2,
  kColChannelType = 3,
  kColAttributeType = 4,
  kColKey = 5,
  kColWheel = 6,
  kColAttributeLabel = 7,
  kColCurve = 8,
  kColInversion = 9,
  kColRatio = 10,
  kColLocate = 11,
  kColHighlight = 12,
  kColLowlight = 13,
  kColComment = 14,
};
inline constexpr int kChannelColumnCount = 15;

// The channel grid's column titles (grid_format.h), in column order.
inline constexpr std::string_view kChannelGridFormat =
    "#|dmx1|dmx2|channel type|attribute type|key|wheel|attribute label|curve|inv|ratio%|locate|highlight|"
    "lowlight|comment";

// The three texts of the "channel type" cell, compared whole when written.
inline constexpr std::string_view kHtpChannelType = "HTP (usually dimmer)";
inline constexpr std::string_view kFadeableChannelType = "FADEABLE LTP";
inline constexpr std::string_view kIndexedChannelType = "INDEXED LTP (not fadeable, such as gobo)";

// One DMX channel of the fixture: the 15 cells of a channel grid row.
using ChannelRow = std::array<std::string, kChannelColumnCount>;

}  // namespace zandrel
