// SPDX-License-Identifier: MIT
// The default channel rows that the preset buttons append: one table of 25
// presets, each a caption and one or three row templates, and the building of
// a row text from a template and the next free DMX number.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

inline constexpr int kPresetCount = 25;

// DMX numbers are 16-bit signed; no preset row goes past this one.
inline constexpr int kHighestDmx = 32767;

struct RowTemplate {
  std::string_view channelType;
  // A 16-bit channel takes d in "dmx1" and d + 1 in "dmx2".
  bool sixteenBit = false;
  // The cells from "attribute type" to "comment", each after a ";".
  std::string_view tail;
};

// The presets' names, in button order: the captions of their buttons.
inline constexpr std::array<const char*, kPresetCount> kPresetCaptions = {
    "pan",   "pan16",  "tilt",    "tilt16", "colour",  "color2", "CMY",   "RGB",    "CTO",
    "iris",  "focus",  "zoom",    "dimmer", "shutter", "gobo1",  "gobo2", "g1.rot", "g2.rot",
    "speed", "effect", "control", "prism",  "p. rot",  "frost",  "macro",
};

// The index of the preset of that caption; a caption no preset has does not
// build.
consteval int PresetNamed(std::string_view caption) {
  for (std::size_t index = 0; index < kPresetCaptions.size(); ++index) {
    if (caption == kPresetCaptions[index]) {
      return static_cast<int>(index);
    }
  }
  throw "no preset has this caption";
}

struct ChannelPreset {
  std::vector<RowTemplate> rows;
};

// The presets in button order, kPresetCount of them.
const std::vector<ChannelPreset>& ChannelPresets();

// The highest DMX number a row from this template takes when it starts at dmx.
int HighestDmxOfRow(const RowTemplate& row, int dmx);

// The row's cells joined by ";": "#", dmx, the low byte (d + 1) or 0, the
// channel type, then the tail.
std::string PresetRowText(const RowTemplate& row, int dmx);

// Every ";" becomes a TAB.
std::string SemicolonsToTabs(std::string_view text);

}  // namespace zandrel
