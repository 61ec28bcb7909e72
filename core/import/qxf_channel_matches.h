// SPDX-License-Identifier: MIT
// What a channel of a .qxf definition controls, in our own terms: one table
// of the format's presets, group names and name words, tried in order; the
// first entry that fits decides.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/import/definition.h"

namespace zandrel {

// A channel as the .qxf file describes it, before it is put in our terms.
struct QxfChannel {
  std::string name;
  std::string preset;  // empty when the channel names none
  std::string group;   // empty when the channel names none
  int groupByte = 0;   // 1: the fine byte of a 16-bit value
};

enum class MatchOn {
  Preset,    // the definition's channel preset, whole
  NameWord,  // words of the channel name, letter case ignored
  Group,     // the channel group, whole
};

struct QxfChannelMatch {
  MatchOn on;
  std::string_view text;
  ChannelFunction function;
  int instance = 0;  // 2 for a second gobo or colour wheel
};

std::span<const QxfChannelMatch> QxfChannelMatches();

// The first entry of the table that fits; null when none does.
const QxfChannelMatch* MatchQxfChannel(const QxfChannel& channel);

// Whether the channel is the fine byte of a 16-bit value.
bool IsFineQxfChannel(const QxfChannel& channel);

// A fine channel's name without its fine mark ("Pan fine" gives "Pan").
std::string_view CoarseNameOf(std::string_view fineName);

}  // namespace zandrel
