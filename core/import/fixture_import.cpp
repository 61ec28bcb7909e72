// SPDX-License-Identifier: MIT
#include "core/import/fixture_import.h"

#include <algorithm>
#include <cstddef>

#include "core/channels/presets.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/import/channel_matches.h"
#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"
#include "core/ranges/range_table_names.h"

namespace zandrel {
namespace {

constexpr int kHighestValue = 255;
constexpr int kMaxPanDegrees = 719;
constexpr int kMaxTiltDegrees = 359;

// The degrees a kind button sets, and the physical data's where it gives
// degrees the checks accept.
struct KindOfType {
  std::string_view type;
  FixtureKind kind;
  int pan;
  int tilt;
};
constexpr KindOfType kKindsOfTypes[] = {
    {"Moving Head", FixtureKind::MovingHead, 540, 270},
    {"Scanner", FixtureKind::Mirror, 180, 90},
};

// What a single-line box would keep, with only the characters the profile's
// code page can hold, so the file says what the pages show.
std::string BoxText(std::string_view text, std::size_t maxLength) {
  const std::string kept = DecodeWindows1252(EncodeWindows1252(CleanSingleLine(text)));
  return std::string(Utf8Prefix(kept, maxLength));
}

std::string FreeText(std::string_view text) { return BoxText(text, std::string_view::npos); }

std::size_t PresetIndex(std::string_view caption) {
  return static_cast<std::size_t>(std::find(kPresetCaptions.begin(), kPresetCaptions.end(), caption) -
                                  kPresetCaptions.begin());
}

std::vector<std::string> CellsOf(std::string_view rowText) {
  std::vector<std::string> cells(1);
  for (const char c : rowText) {
    if (c == '\t') {
      cells.emplace_back();
    } else {
      cells.back() += c;
    }
  }
  return cells;
}

// The row the preset button would append at dmx, as the user then edits it.
ChannelRow PresetRow(std::string_view caption, int presetRow, int dmx) {
  const RowTemplate& row = ChannelPresets()[PresetIndex(caption)].rows[static_cast<std::size_t>(presetRow)];
  const std::vector<std::string> cells = CellsOf(SemicolonsToTabs(PresetRowText(row, dmx)));
  ChannelRow channelRow;
  std::copy_n(cells.begin(), std::min(cells.size(), channelRow.size()), channelRow.begin());
  return channelRow;
}

void ApplyKind(const QxfDefinition& definition, const QxfMode& mode, FixtureProfile& profile) {
  const auto* kind = std::find_if(std::begin(kKindsOfTypes), std::end(kKindsOfTypes),
                                  [&](const KindOfType& k) { return k.type == definition.type; });
  if (kind == std::end(kKindsOfTypes)) {
    profile.kind = FixtureKind::OtherKind;
    profile.degreespan = "0";
    profile.degreestilt = "0";
    return;
  }
  const std::optional<QxfFocus> focus = mode.focus ? mode.focus : definition.focus;
  const int pan = focus && focus->panMax >= 1 && focus->panMax <= kMaxPanDegrees ? focus->panMax : kind->pan;
  const int tilt = focus && focus->tiltMax >= 1 && focus->tiltMax <= kMaxTiltDegrees ? focus->tiltMax : kind->tilt;
  profile.kind = kind->kind;
  profile.degreespan = PlainNumeral(static_cast<long long>(pan));
  profile.degreestilt = PlainNumeral(static_cast<long long>(tilt));
}

struct ModeChannel {
  const QxfChannel* channel = nullptr;  // null at an offset the mode skips
  bool fine = false;
  int lowOffset = -1;  // the fine channel taken as this one's low byte
  bool isLowByte = false;
};

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The coarse channel a fine one belongs to, wherever it stands: by name
// ("Pan fine" to "Pan"), by preset ("PositionPanFine" to "PositionPan"),
// else the nearest coarse channel of the same group, earlier ones first.
int CoarseOffsetOf(const std::vector<ModeChannel>& channels, std::size_t fineOffset) {
  const QxfChannel& fine = *channels[fineOffset].channel;
  const auto free = [&](std::size_t offset) {
    return channels[offset].channel != nullptr && !channels[offset].fine && channels[offset].lowOffset < 0;
  };
  const std::string_view coarseName = CoarseNameOf(fine.name);
  const std::string_view coarsePreset =
      fine.preset.ends_with("Fine") ? std::string_view(fine.preset).substr(0, fine.preset.size() - 4) : "";
  for (std::size_t offset = 0; offset < channels.size(); ++offset) {
    if (free(offset) && coarseName != fine.name && SameLetters(channels[offset].channel->name, coarseName)) {
      return static_cast<int>(offset);
    }
  }
  for (std::size_t offset = 0; offset < channels.size(); ++offset) {
    if (free(offset) && !coarsePreset.empty() && channels[offset].channel->preset == coarsePreset) {
      return static_cast<int>(offset);
    }
  }
  if (fine.group.empty()) {
    return -1;
  }
  const auto sameGroup = [&](std::size_t offset) {
    return free(offset) && channels[offset].channel->group == fine.group;
  };
  for (std::size_t offset = fineOffset; offset-- > 0;) {
    if (sameGroup(offset)) {
      return static_cast<int>(offset);
    }
  }
  for (std::size_t offset = fineOffset + 1; offset < channels.size(); ++offset) {
    if (sameGroup(offset)) {
      return static_cast<int>(offset);
    }
  }
  return -1;
}

std::optional<NamedRangeTable> RangeTableOf(std::string_view model, const QxfChannel& channel) {
  std::vector<QxfCapability> capabilities = channel.capabilities;
  std::stable_sort(capabilities.begin(), capabilities.end(),
                   [](const QxfCapability& a, const QxfCapability& b) { return a.min < b.min; });
  NamedRangeTable table;
  int next = 0;
  for (const QxfCapability& capability : capabilities) {
    const int to = std::min(capability.max, kHighestValue);
    if (to < next || capability.max < capability.min || capability.min > kHighestValue) {
      continue;  // overlaps what is taken, is no range, or lies above the values
    }
    const int from = std::max(capability.min, next);
    if (from > next) {
      table.ranges.push_back({next, from - 1, ""});
    }
    table.ranges.push_back({from, to, FreeText(capability.name)});
    next = to + 1;
  }
  if (next <= kHighestValue && !table.ranges.empty()) {
    table.ranges.push_back({next, kHighestValue, ""});
  }
  if (table.ranges.size() < 2) {
    return std::nullopt;
  }
  std::string name = FreeText(std::string(model) + " " + channel.name);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '-');
  const CheckedName checked = CheckRangeTableName(Utf8Prefix(name, kMaxRangeTableNameLength));
  if (checked.problem != NameProblem::None) {
    return std::nullopt;
  }
  table.name = checked.name;
  return table;
}

}  // namespace

const QxfMode* FindMode(const QxfDefinition& definition, std::string_view name) {
  const auto found = std::find_if(definition.modes.begin(), definition.modes.end(),
                                  [name](const QxfMode& mode) { return mode.name == name; });
  return found == definition.modes.end() ? nullptr : &*found;
}

std::string ProposedNameOnDesk(std::string_view model) {
  std::string name;
  for (const char c : model) {
    if (name.size() == static_cast<std::size_t>(kNameOnDeskMaxLength)) {
      break;
    }
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) {
      name += c;
    } else if (c >= 'a' && c <= 'z') {
      name += static_cast<char>(c - 'a' + 'A');
    }
  }
  return name.empty() ? "FIXTURE" : name;
}

ModeImport ImportMode(const QxfDefinition& definition, const QxfMode& mode, std::string_view sourceName) {
  if (!mode.problem.empty()) {
    return {std::nullopt, mode.problem};
  }
  if (mode.channels.empty()) {
    return {std::nullopt, "the mode has no channels"};
  }
  std::vector<ModeChannel> channels(mode.channels.size());
  for (std::size_t offset = 0; offset < mode.channels.size(); ++offset) {
    if (mode.channels[offset].empty()) {
      continue;
    }
    channels[offset].channel = definition.Channel(mode.channels[offset]);
    if (channels[offset].channel == nullptr) {
      return {std::nullopt, "the mode's channel '" + mode.channels[offset] + "' is not defined"};
    }
    channels[offset].fine = IsFineChannel(*channels[offset].channel);
  }
  for (std::size_t offset = 0; offset < channels.size(); ++offset) {
    if (channels[offset].fine) {
      const int coarse = CoarseOffsetOf(channels, offset);
      if (coarse >= 0) {
        channels[static_cast<std::size_t>(coarse)].lowOffset = static_cast<int>(offset);
        channels[offset].isLowByte = true;
      }
    }
  }

  ImportedMode imported;
  FixtureProfile& profile = imported.profile;
  profile.manifacturer = BoxText(definition.manufacturer, kManifacturerMaxLength);
  profile.model = BoxText(definition.model, kModelMaxLength);
  profile.nameondesk = ProposedNameOnDesk(definition.model);
  ApplyKind(definition, mode, profile);
  profile.dmxchannels = PlainNumeral(static_cast<long long>(mode.channels.size()));
  profile.channels.clear();
  for (std::size_t offset = 0; offset < channels.size(); ++offset) {
    const ModeChannel& at = channels[offset];
    if (at.channel == nullptr || at.isLowByte) {
      continue;
    }
    const ChannelMatch* match = MatchChannel(*at.channel);
    if (match == nullptr) {
      imported.unmatchedChannels.push_back(at.channel->name);
    }
    const int dmx = static_cast<int>(offset) + 1;
    ChannelRow row =
        match != nullptr ? PresetRow(match->preset, match->presetRow, dmx) : PresetRow(kUnmatchedPreset, 0, dmx);
    row[kColDmx2] = at.lowOffset >= 0 ? PlainNumeral(static_cast<long long>(at.lowOffset) + 1) : "0";
    row[kColAttributeLabel] = FreeText(at.channel->name);
    row[kColComment] = row[kColAttributeLabel];
    profile.channels.push_back(std::move(row));
    if (std::optional<NamedRangeTable> table = RangeTableOf(definition.model, *at.channel);
        table && std::none_of(imported.rangeTables.begin(), imported.rangeTables.end(),
                              [&](const NamedRangeTable& t) { return t.name == table->name; })) {
      imported.rangeTables.push_back(std::move(*table));
    }
  }
  profile.morecomment = "Mode: " + FreeText(mode.name) + "\r\nImported from " + FreeText(sourceName);
  if (!imported.unmatchedChannels.empty()) {
    std::string names;
    for (const std::string& name : imported.unmatchedChannels) {
      names += (names.empty() ? "" : ", ") + FreeText(name);
    }
    profile.morecomment += "\r\nNo preset fits, set as control: " + names;
  }
  // As the comment box gives it back once set, so the pages hold the profile itself.
  profile.morecomment = KeptWhenSet(profile.morecomment, TextBoxKind::MultiLine).text;
  return {std::move(imported), {}};
}

}  // namespace zandrel
