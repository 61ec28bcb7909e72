// SPDX-License-Identifier: MIT
// The description of one fixture as the wizard collects it, the value that
// the writer turns into a profile file. Every field is text, as the window's
// controls hold it; texts are UTF-8.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The number is what the file's MIRROR line shows.
enum class FixtureKind { OtherKind = 0, Mirror = 1, MovingHead = 2 };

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

// Lines of the design's multi-line texts are separated by CR LF.
inline constexpr const char* kDefaultPatchDisplay =
    "\r\n\r\nINPUT fixture DMX No.\r\nPress a Fixture\r\nSelect or Swop button to \r\nmake the patch.\r\n";

// What the window shows before anything is typed: a moving head's pan and
// tilt, and the channel count label's text until the grid first changes.
inline constexpr const char* kStartupDegreesPan = "540";
inline constexpr const char* kStartupDegreesTilt = "270";
inline constexpr const char* kStartupChannelCount = "99";

// The most characters the window's boxes take; typing stops there.
inline constexpr int kManifacturerMaxLength = 30;
inline constexpr int kModelMaxLength = 30;
inline constexpr int kNameOnDeskMaxLength = 11;

struct FixtureProfile {
  std::string manifacturer;
  std::string model;
  std::string nameondesk;
  FixtureKind kind = FixtureKind::OtherKind;
  std::string degreespan = kStartupDegreesPan;
  std::string degreestilt = kStartupDegreesTilt;
  std::string dmxchannels = kStartupChannelCount;
  std::string patchdisplay = kDefaultPatchDisplay;
  std::string morecomment;
  std::vector<ChannelRow> channels = {StartupChannelRow()};

  // The channel grid's first row at start-up: "#" 1, "dmx2" 0, the rest
  // empty. Made whole rather than assigned cell by cell, which GCC 12 takes
  // for an overflow at -O3.
  static ChannelRow StartupChannelRow() {
    static_assert(kColNumber == 0 && kColDmx1 == 1 && kColDmx2 == 2);
    return {"1", "", "0"};
  }

  bool operator==(const FixtureProfile&) const = default;
};

}  // namespace zandrel
