// SPDX-License-Identifier: MIT
#include "core/import/head_profiles.h"

#include <algorithm>
#include <map>
#include <vector>

#include "core/import/desk_names.h"

namespace zandrel {
namespace {

// The head of each channel: a fine byte goes with its coarse one, and a
// dimmer pack's channels are heads of their own.
std::vector<int> HeadsOf(const DefinitionMode& mode) {
  // The result runs parallel to mode.channels, with 0 for a channel of the fixture as a whole.
  // PartOf relies on the same indexes.
  std::vector<int> heads;
  for (const DefinitionChannel& channel : mode.channels) {
    heads.push_back(channel.head);
  }
  // One head named by the definition is enough to switch off the numbering of dimmers below, so
  // the two schemes are not mixed.
  const bool named = std::any_of(heads.begin(), heads.end(), [](int head) { return head > 0; });
  const bool dimmerPack = std::all_of(mode.channels.begin(), mode.channels.end(),
                                      [](const DefinitionChannel& c) { return c.function == ChannelFunction::Dimmer; });
  int next = 0;
  for (std::size_t index = 0; index < heads.size(); ++index) {
    const DefinitionChannel& channel = mode.channels[index];
    const bool linked =
        channel.byte > 0 && channel.coarse >= 0 && static_cast<std::size_t>(channel.coarse) < mode.channels.size();
    // Only coarse channels get a number. A pack of coarse, fine, coarse, fine leaves this loop as
    // 1, 0, 2, 0, and the next loop makes it 1, 1, 2, 2.
    if (!named && dimmerPack && !linked) {
      heads[index] = ++next;
    }
  }
  // A pass of its own, since a fine byte may stand in the list before its coarse one, whose number
  // must be final when it is copied. The coarse channel's head replaces whatever head the fine
  // byte had.
  for (std::size_t index = 0; index < heads.size(); ++index) {
    const DefinitionChannel& channel = mode.channels[index];
    if (channel.byte > 0 && channel.coarse >= 0 && static_cast<std::size_t>(channel.coarse) < heads.size()) {
      heads[index] = heads[static_cast<std::size_t>(channel.coarse)];
    }
  }
  return heads;
}

// The channels of one head (or of none) as a mode of their own, their
// offsets counted from the first; empty when they are not one block.
std::optional<DefinitionMode> PartOf(const DefinitionMode& mode, const std::vector<int>& heads, int head,
                                     std::string name) {
  DefinitionMode part;
  part.name = std::move(name);
  part.panDegrees = mode.panDegrees;
  part.tiltDegrees = mode.tiltDegrees;
  std::map<int, int> indexOf;  // in the mode, in the part
  int first = -1;
  int last = -1;
  for (std::size_t index = 0; index < mode.channels.size(); ++index) {
    const DefinitionChannel& channel = mode.channels[index];
    // A channel without an offset takes no DMX address, so it neither counts towards the block nor
    // goes into the part.
    if (heads[index] != head || channel.offset == kNoOffset) {
      continue;
    }
    first = first < 0 ? channel.offset : std::min(first, channel.offset);
    last = std::max(last, channel.offset);
    // Noted before the push, while the size still equals the index the channel is about to get.
    indexOf[static_cast<int>(index)] = static_cast<int>(part.channels.size());
    part.channels.push_back(channel);
    part.channels.back().head = 0;
    // "Red 3" is the red of any cell once the profile is patched per cell.
    const std::string number = " " + std::to_string(head);
    // The space in the suffix keeps "Red 13" whole for head 3, and a name that is nothing but the
    // suffix is left alone rather than emptied.
    if (head > 0 && channel.name.ends_with(number) && channel.name.size() > number.size()) {
      part.channels.back().name.resize(channel.name.size() - number.size());
    }
  }
  // Offsets 6, 7 and 8 span 3 addresses for 3 channels and pass. Offsets 6 and 8 span 3 for only
  // 2, so something else lies between them.
  if (part.channels.empty() || last - first + 1 != static_cast<int>(part.channels.size())) {
    return std::nullopt;
  }
  // Links are translated only now that indexOf is complete, because a coarse channel may come
  // later than its fine byte. One that is not in the part leaves the link empty instead of
  // pointing at an unrelated channel.
  for (DefinitionChannel& channel : part.channels) {
    channel.offset -= first;
    if (channel.coarse != kNoChannel) {
      const auto found = indexOf.find(channel.coarse);
      channel.coarse = found == indexOf.end() ? kNoChannel : found->second;
    }
  }
  part.footprint = last - first + 1;
  return part;
}

// What each of a part's channels does, to tell whether two heads are alike.
std::vector<ChannelFunction> FunctionsOf(const DefinitionMode& part) {
  std::vector<ChannelFunction> functions;
  for (const DefinitionChannel& channel : part.channels) {
    functions.push_back(channel.function);
  }
  return functions;
}

// The desk name comes from the whole mode, not from the part, whose name has a word added. The
// mark alone tells the two profiles apart. Gives nothing when ImportMode refuses the part.
std::optional<ImportedProfile> Imported(const FixtureDefinition& definition, const DefinitionMode& mode,
                                        const DefinitionMode& part, std::string_view sourceName,
                                        std::string_view mark) {
  ImportResult import = ImportMode(definition, part, sourceName);
  if (import.imported) {
    import.imported->profile.nameondesk = NameOnDeskWithMark(ModeNameOnDesk(definition, mode), mark);
  }
  return std::move(import.imported);
}

}  // namespace

// Heads must be numbered from 1 without a gap: with heads 1 and 3 only, PartOf finds no channels
// for 2 and the mode is refused. The head and the count are filled in only after the checks, so a
// result with a problem carries neither.
HeadParts PartsOfHeads(const DefinitionMode& mode) {
  HeadParts parts;
  if (!mode.problem.empty()) {
    parts.problem = mode.problem;
    return parts;
  }
  const std::vector<int> heads = HeadsOf(mode);
  const int count = heads.empty() ? 0 : *std::max_element(heads.begin(), heads.end());
  if (count < 2) {
    parts.problem = "the mode has no heads to patch one by one";
    return parts;
  }
  // One profile serves all the heads, so the first is the pattern the others are held against, and
  // its value ranges and names are the ones used.
  const std::optional<DefinitionMode> firstHead = PartOf(mode, heads, 1, mode.name + " head");
  for (int head = 1; head <= count; ++head) {
    const std::optional<DefinitionMode> part = PartOf(mode, heads, head, mode.name + " head");
    if (!part || !firstHead || FunctionsOf(*part) != FunctionsOf(*firstHead)) {
      parts.problem = "its heads do not all have the same channels in one block";
      return parts;
    }
  }
  // Asked separately because PartOf gives nothing both for no channels and for scattered ones. A
  // dimmer at offset 0 and a strobe at 7, with heads from 1 to 6, span 8 addresses for 2 channels
  // and are refused.
  const bool hasMaster = std::find(heads.begin(), heads.end(), 0) != heads.end();
  parts.master = hasMaster ? PartOf(mode, heads, 0, mode.name + " master") : std::nullopt;
  if (hasMaster && !parts.master) {
    parts.problem = "the channels of the fixture as a whole lie between its heads";
    return parts;
  }
  parts.head = firstHead;
  parts.heads = count;
  return parts;
}

HeadProfiles SplitHeads(const FixtureDefinition& definition, const DefinitionMode& mode, std::string_view sourceName) {
  const HeadParts parts = PartsOfHeads(mode);
  HeadProfiles split;
  split.problem = parts.problem;
  if (!parts.problem.empty()) {
    return split;
  }
  split.heads = parts.heads;
  // This can stay empty although the problem is empty too, when the head splits well but
  // ImportMode refuses it. Callers have to test both.
  split.head = Imported(definition, mode, *parts.head, sourceName, "H");
  if (parts.master) {
    split.master = Imported(definition, mode, *parts.master, sourceName, "M");
  }
  return split;
}

}  // namespace zandrel
