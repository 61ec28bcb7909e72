// SPDX-License-Identifier: MIT
// What a channel of a .qxf definition controls, in our own terms. The
// channel's preset decides where it has one; else its group decides, and
// words of its name only tell apart what the group holds (a zoom from a
// frost inside Beam, the second gobo wheel from the first); a channel with
// neither is known by the words of its name. One table, tried in order.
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
  Preset,    // the channel's preset, whole
  NameWord,  // words of the channel name, letter case ignored, within scope
  Group,     // the channel group, whole
};

struct QxfChannelMatch {
  MatchOn on;
  // For a name word, the group it refines; empty for channels of no group.
  std::string_view scope;
  std::string_view text;
  ChannelFunction function;
  int instance = 0;  // 2 for a second gobo or colour wheel
};

std::span<const QxfChannelMatch> QxfChannelMatches();

// What decides the channel's function; null when nothing does.
const QxfChannelMatch* MatchQxfChannel(const QxfChannel& channel);

// Whether the channel is the fine byte of a wider value.
bool IsFineQxfChannel(const QxfChannel& channel);

// The lower-case words of a name without the words that say which byte it
// is: "Focus, fine (LSB)" and "Focus MSB" both give "focus".
std::string CoarseKeyOf(std::string_view name);

}  // namespace zandrel
