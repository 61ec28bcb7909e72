// SPDX-License-Identifier: MIT
#include "core/import/fixture_import.h"

#include <algorithm>
#include <cstddef>

#include "core/channels/presets.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"
#include "core/ranges/range_table_names.h"

namespace zandrel {
namespace {

constexpr int kHighestValue = 255;
constexpr int kMaxPanDegrees = 719;
constexpr int kMaxTiltDegrees = 359;

// The degrees a kind button sets, for definitions that give none the checks
// accept.
struct KindDegrees {
  DefinitionKind definitionKind;
  FixtureKind kind;
  int pan;
  int tilt;
};
constexpr KindDegrees kKindDegrees[] = {
    {DefinitionKind::MovingHead, FixtureKind::MovingHead, 540, 270},
    {DefinitionKind::Scanner, FixtureKind::Mirror, 180, 90},
};

// The preset of that caption; a caption no preset has does not build.
consteval std::size_t PresetNamed(std::string_view caption) {
  for (std::size_t index = 0; index < kPresetCaptions.size(); ++index) {
    if (caption == kPresetCaptions[index]) {
      return index;
    }
  }
  throw "no preset has this caption";
}

// The preset row that fills a channel of a function: the first entry whose
// function fits, and whose instance does where it names one.
struct FunctionPreset {
  ChannelFunction function;
  int instance;  // 0: any
  std::size_t preset;
  int row;
};
using F = ChannelFunction;
constexpr FunctionPreset kFunctionPresets[] = {
    {F::Pan, 0, PresetNamed("pan"), 0},
    {F::Tilt, 0, PresetNamed("tilt"), 0},
    {F::Dimmer, 0, PresetNamed("dimmer"), 0},
    {F::Red, 0, PresetNamed("RGB"), 0},
    {F::Green, 0, PresetNamed("RGB"), 1},
    {F::Blue, 0, PresetNamed("RGB"), 2},
    {F::Cyan, 0, PresetNamed("CMY"), 0},
    {F::Magenta, 0, PresetNamed("CMY"), 1},
    {F::Yellow, 0, PresetNamed("CMY"), 2},
    {F::ColourWheel, 2, PresetNamed("color2"), 0},
    {F::ColourWheel, 0, PresetNamed("colour"), 0},
    {F::ColourMacro, 0, PresetNamed("colour"), 0},
    {F::Cto, 0, PresetNamed("CTO"), 0},
    {F::GoboWheel, 2, PresetNamed("gobo2"), 0},
    {F::GoboWheel, 0, PresetNamed("gobo1"), 0},
    {F::GoboIndex, 2, PresetNamed("g2.rot"), 0},
    {F::GoboIndex, 0, PresetNamed("g1.rot"), 0},
    {F::GoboRotation, 2, PresetNamed("g2.rot"), 0},
    {F::GoboRotation, 0, PresetNamed("g1.rot"), 0},
    {F::Shutter, 0, PresetNamed("shutter"), 0},
    {F::Iris, 0, PresetNamed("iris"), 0},
    {F::Focus, 0, PresetNamed("focus"), 0},
    {F::Zoom, 0, PresetNamed("zoom"), 0},
    {F::Prism, 0, PresetNamed("prism"), 0},
    {F::PrismRotation, 0, PresetNamed("p. rot"), 0},
    {F::Frost, 0, PresetNamed("frost"), 0},
    {F::Speed, 0, PresetNamed("speed"), 0},
    {F::Macro, 0, PresetNamed("macro"), 0},
    {F::Effect, 0, PresetNamed("effect"), 0},
    {F::Control, 0, PresetNamed("control"), 0},
    {F::Maintenance, 0, PresetNamed("control"), 0},
};
// What fills a channel no entry fits.
constexpr FunctionPreset kUnmatched = {F::None, 0, PresetNamed("control"), 0};

const FunctionPreset* PresetOfFunction(const DefinitionChannel& channel) {
  const auto* found =
      std::find_if(std::begin(kFunctionPresets), std::end(kFunctionPresets), [&](const FunctionPreset& p) {
        return p.function == channel.function && (p.instance == 0 || p.instance == channel.instance);
      });
  return found == std::end(kFunctionPresets) ? nullptr : found;
}

// What a single-line box would keep, with only the characters the profile's
// code page can hold, so the file says what the pages show.
std::string BoxText(std::string_view text, std::size_t maxLength) {
  const std::string kept = DecodeWindows1252(EncodeWindows1252(CleanSingleLine(text)));
  return std::string(Utf8Prefix(kept, maxLength));
}

std::string FreeText(std::string_view text) { return BoxText(text, std::string_view::npos); }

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
ChannelRow PresetRow(const FunctionPreset& preset, int dmx) {
  const RowTemplate& row = ChannelPresets()[preset.preset].rows[static_cast<std::size_t>(preset.row)];
  const std::vector<std::string> cells = CellsOf(SemicolonsToTabs(PresetRowText(row, dmx)));
  ChannelRow channelRow;
  std::copy_n(cells.begin(), std::min(cells.size(), channelRow.size()), channelRow.begin());
  return channelRow;
}

void ApplyKind(const FixtureDefinition& definition, const DefinitionMode& mode, FixtureProfile& profile) {
  const auto* kind = std::find_if(std::begin(kKindDegrees), std::end(kKindDegrees),
                                  [&](const KindDegrees& k) { return k.definitionKind == definition.kind; });
  if (kind == std::end(kKindDegrees)) {
    profile.kind = FixtureKind::OtherKind;
    profile.degreespan = "0";
    profile.degreestilt = "0";
    return;
  }
  const std::optional<int> givenPan = mode.panDegrees ? mode.panDegrees : definition.panDegrees;
  const std::optional<int> givenTilt = mode.tiltDegrees ? mode.tiltDegrees : definition.tiltDegrees;
  const int pan = givenPan && *givenPan >= 1 && *givenPan <= kMaxPanDegrees ? *givenPan : kind->pan;
  const int tilt = givenTilt && *givenTilt >= 1 && *givenTilt <= kMaxTiltDegrees ? *givenTilt : kind->tilt;
  profile.kind = kind->kind;
  profile.degreespan = PlainNumeral(static_cast<long long>(pan));
  profile.degreestilt = PlainNumeral(static_cast<long long>(tilt));
}

// The channel's ranges as a gapless table; none where fewer than two rows.
std::optional<NamedRangeTable> RangeTableOf(std::string_view model, const DefinitionChannel& channel) {
  NamedRangeTable table;
  int next = 0;
  for (const DefinitionRange& range : channel.ranges) {
    if (range.from > next) {
      table.ranges.push_back({next, range.from - 1, ""});
    }
    table.ranges.push_back({range.from, range.to, FreeText(range.name)});
    next = range.to + 1;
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

const DefinitionMode* FindMode(const FixtureDefinition& definition, std::string_view name) {
  const auto found = std::find_if(definition.modes.begin(), definition.modes.end(),
                                  [name](const DefinitionMode& mode) { return mode.name == name; });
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

ModeImport ImportMode(const FixtureDefinition& definition, const DefinitionMode& mode, std::string_view sourceName) {
  if (!mode.problem.empty()) {
    return {std::nullopt, mode.problem};
  }
  if (mode.channels.empty()) {
    return {std::nullopt, "the mode has no channels"};
  }
  // The fine byte each coarse channel takes as its low byte.
  std::vector<int> lowOffsets(mode.channels.size(), kNoOffset);
  for (const DefinitionChannel& channel : mode.channels) {
    if (channel.byte == 1 && channel.coarse >= 0 && static_cast<std::size_t>(channel.coarse) < mode.channels.size()) {
      lowOffsets[static_cast<std::size_t>(channel.coarse)] = channel.offset;
    }
  }

  ImportedMode imported;
  FixtureProfile& profile = imported.profile;
  profile.manifacturer = BoxText(definition.manufacturer, kManifacturerMaxLength);
  profile.model = BoxText(definition.model, kModelMaxLength);
  profile.nameondesk = ProposedNameOnDesk(definition.model);
  ApplyKind(definition, mode, profile);
  profile.dmxchannels = PlainNumeral(static_cast<long long>(mode.footprint));
  profile.channels.clear();
  for (std::size_t index = 0; index < mode.channels.size(); ++index) {
    const DefinitionChannel& channel = mode.channels[index];
    if (channel.offset == kNoOffset || (channel.byte > 0 && channel.coarse != kNoChannel)) {
      continue;
    }
    const FunctionPreset* preset = PresetOfFunction(channel);
    if (preset == nullptr) {
      imported.unmatchedChannels.push_back(channel.name);
    }
    ChannelRow row = PresetRow(preset != nullptr ? *preset : kUnmatched, channel.offset + 1);
    row[kColDmx2] = lowOffsets[index] != kNoOffset ? PlainNumeral(static_cast<long long>(lowOffsets[index]) + 1) : "0";
    row[kColAttributeLabel] = FreeText(channel.name);
    row[kColComment] = row[kColAttributeLabel];
    profile.channels.push_back(std::move(row));
    if (std::optional<NamedRangeTable> table = RangeTableOf(definition.model, channel);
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
