// SPDX-License-Identifier: MIT
// Which of our presets a channel of a fixture definition is filled like:
// one table, tried in order, the first entry that fits decides. An entry
// looks at the channel's preset, at a word of its name, or at its group.
#pragma once

#include <span>
#include <string_view>

#include "core/import/fixture_definition.h"

namespace zandrel {

enum class MatchOn {
  Preset,    // the definition's channel preset, whole
  NameWord,  // words of the channel name, letter case ignored
  Group,     // the channel group, whole
};

struct ChannelMatch {
  MatchOn on;
  std::string_view text;
  std::string_view preset;  // one of kPresetCaptions
  int presetRow = 0;        // the row of a colour-mixing preset
};

std::span<const ChannelMatch> ChannelMatches();

// The preset a channel takes when nothing in the table fits.
inline constexpr std::string_view kUnmatchedPreset = "control";

// The first entry of the table that fits; null when none does.
const ChannelMatch* MatchChannel(const QxfChannel& channel);

// Whether the channel is the fine byte of a 16-bit value.
bool IsFineChannel(const QxfChannel& channel);

// A fine channel's name without its fine mark ("Pan fine" gives "Pan").
std::string_view CoarseNameOf(std::string_view fineName);

}  // namespace zandrel
