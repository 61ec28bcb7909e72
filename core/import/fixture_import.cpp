// SPDX-License-Identifier: MIT
#include "core/import/fixture_import.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <set>

#include "core/channels/presets.h"
#include "core/checks/profile_check.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/import/channel_labels.h"
#include "core/import/desk_names.h"
#include "core/import/encoder_allocation.h"
#include "core/import/head_profiles.h"
#include "core/profile/box_limits.h"
#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"
#include "core/ranges/range_table_names.h"
#include "core/steps/wizard_steps.h"

namespace zandrel {
namespace {

constexpr int kHighestValue = 255;
constexpr int kCentre = 128;

// Our kind of each kind of definition; a definition that gives no degrees
// takes those the kind's button sets (PanTiltDefaults).
struct KindOfDefinition {
  DefinitionKind definitionKind;
  FixtureKind kind;
};
constexpr KindOfDefinition kKindsOfDefinitions[] = {
    {DefinitionKind::MovingHead, FixtureKind::MovingHead},
    {DefinitionKind::Scanner, FixtureKind::Mirror},
};

// How a channel of a function is filled: the preset row it starts from,
// the family of encoders it sits among, whether the preset's key and wheel
// are its own (an emitter borrows a fadeable row of the OTHER attribute),
// and the channel type where the preset's is not the technician's.
struct FunctionRow {
  ChannelFunction function;
  int instance;  // 0: any
  int preset;
  int presetRow;
  EncoderFamily family;
  bool ownPair;
  std::string_view channelType;  // empty: the preset's
};
using F = ChannelFunction;
using E = EncoderFamily;
constexpr std::string_view kSame;
constexpr std::string_view kFade = kFadeableChannelType;
constexpr FunctionRow kFunctionRows[] = {
    {F::Pan, 0, PresetNamed("pan"), 0, E::Position, true, kSame},
    {F::Tilt, 0, PresetNamed("tilt"), 0, E::Position, true, kSame},
    {F::Dimmer, 0, PresetNamed("dimmer"), 0, E::Intensity, true, kSame},
    {F::Red, 0, PresetNamed("RGB"), 0, E::ColourMix, true, kSame},
    {F::Green, 0, PresetNamed("RGB"), 1, E::ColourMix, true, kSame},
    {F::Blue, 0, PresetNamed("RGB"), 2, E::ColourMix, true, kSame},
    {F::Cyan, 0, PresetNamed("CMY"), 0, E::ColourMix, true, kSame},
    {F::Magenta, 0, PresetNamed("CMY"), 1, E::ColourMix, true, kSame},
    {F::Yellow, 0, PresetNamed("CMY"), 2, E::ColourMix, true, kSame},
    {F::White, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::WarmWhite, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::ColdWhite, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::Amber, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::Uv, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::Lime, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::Indigo, 0, PresetNamed("speed"), 0, E::ColourMix, false, kSame},
    {F::ColourWheel, 2, PresetNamed("color2"), 0, E::Colour, true, kSame},
    {F::ColourWheel, 0, PresetNamed("colour"), 0, E::Colour, true, kSame},
    {F::ColourMacro, 0, PresetNamed("colour"), 0, E::Colour, true, kSame},
    {F::Cto, 0, PresetNamed("CTO"), 0, E::Colour, true, kFade},
    {F::GoboWheel, 2, PresetNamed("gobo2"), 0, E::Gobo, true, kSame},
    {F::GoboWheel, 0, PresetNamed("gobo1"), 0, E::Gobo, true, kSame},
    {F::GoboIndex, 2, PresetNamed("g2.rot"), 0, E::Gobo, true, kSame},
    {F::GoboIndex, 0, PresetNamed("g1.rot"), 0, E::Gobo, true, kSame},
    {F::GoboRotation, 2, PresetNamed("g2.rot"), 0, E::Gobo, true, kSame},
    {F::GoboRotation, 0, PresetNamed("g1.rot"), 0, E::Gobo, true, kSame},
    {F::Shutter, 0, PresetNamed("shutter"), 0, E::Beam, true, kSame},
    {F::Iris, 0, PresetNamed("iris"), 0, E::Beam, true, kSame},
    {F::Focus, 0, PresetNamed("focus"), 0, E::Beam, true, kSame},
    {F::Zoom, 0, PresetNamed("zoom"), 0, E::Beam, true, kSame},
    {F::Prism, 0, PresetNamed("prism"), 0, E::Beam, true, kSame},
    {F::PrismRotation, 0, PresetNamed("p. rot"), 0, E::Beam, true, kSame},
    {F::Frost, 0, PresetNamed("frost"), 0, E::Beam, true, kSame},
    {F::Speed, 0, PresetNamed("speed"), 0, E::Speed, true, kSame},
    {F::Macro, 0, PresetNamed("macro"), 0, E::Control, true, kSame},
    {F::Effect, 0, PresetNamed("effect"), 0, E::Control, true, kSame},
    {F::Fog, 0, PresetNamed("speed"), 0, E::Control, false, kSame},
    {F::Fan, 0, PresetNamed("speed"), 0, E::Control, false, kSame},
    {F::Control, 0, PresetNamed("control"), 0, E::Control, true, kSame},
    {F::Maintenance, 0, PresetNamed("control"), 0, E::Control, true, kSame},
    // A row only so that the desk sees no gap: no pair of its own.
    {F::Unused, 0, PresetNamed("control"), 0, E::Control, false, kSame},
};
// What fills a channel no entry fits, and the fine byte of a master
// dimmer, which the file cannot hold in one HTP row.
constexpr FunctionRow kUnmatched = {F::None, 0, PresetNamed("control"), 0, E::Control, true, kSame};
constexpr FunctionRow kMasterFine = {F::Dimmer, 0, PresetNamed("speed"), 0, E::Intensity, false, kSame};

// Functions whose second channel is the second wheel where the definition
// does not say so.
constexpr ChannelFunction kCountedFunctions[] = {F::ColourWheel, F::GoboWheel, F::GoboIndex, F::GoboRotation};

const FunctionRow* RowOfFunction(ChannelFunction function, int instance) {
  const auto* found = std::find_if(std::begin(kFunctionRows), std::end(kFunctionRows), [&](const FunctionRow& row) {
    return row.function == function && (row.instance == 0 || row.instance == instance);
  });
  return found == std::end(kFunctionRows) ? nullptr : found;
}

// What a single-line box would keep, with only the characters the profile's
// code page can hold, so the file says what the pages show.
std::string BoxText(std::string_view text, std::size_t maxLength) {
  // The cut comes last, so the limit measures the text that is left after cleaning and encoding.
  const std::string kept = DecodeWindows1252(EncodeWindows1252(CleanSingleLine(text)));
  return std::string(Utf8Prefix(kept, maxLength));
}

std::string FreeText(std::string_view text) { return BoxText(text, std::string_view::npos); }

std::string Numeral(int value) { return PlainNumeral(static_cast<long long>(value)); }

// Empty cells are kept so that later ones stay in their columns: "a\t\tb" gives three cells, and
// an empty text gives one empty cell.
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
ChannelRow PresetRow(const FunctionRow& function, int dmx) {
  const RowTemplate& row =
      ChannelPresets()[static_cast<std::size_t>(function.preset)].rows[static_cast<std::size_t>(function.presetRow)];
  const std::vector<std::string> cells = CellsOf(SemicolonsToTabs(PresetRowText(row, dmx)));
  ChannelRow channelRow;
  std::copy_n(cells.begin(), std::min(cells.size(), channelRow.size()), channelRow.begin());
  if (!function.channelType.empty()) {
    channelRow[kColChannelType] = std::string(function.channelType);
  }
  return channelRow;
}

KeyWheel PairOf(const ChannelRow& row) {
  int key = 0;
  int wheel = 0;
  ParsePlainInteger(row[kColKey], key);
  ParsePlainInteger(row[kColWheel], wheel);
  return {key, wheel};
}

bool HasFunction(const DefinitionMode& mode, ChannelFunction function) {
  return std::any_of(mode.channels.begin(), mode.channels.end(),
                     [function](const DefinitionChannel& c) { return c.function == function; });
}

void ApplyKind(const FixtureDefinition& definition, const DefinitionMode& mode, FixtureProfile& profile) {
  DefinitionKind definitionKind = definition.kind;
  if (definitionKind == DefinitionKind::Other && HasFunction(mode, F::Pan) && HasFunction(mode, F::Tilt)) {
    definitionKind = DefinitionKind::MovingHead;
  }
  const auto* kind = std::find_if(std::begin(kKindsOfDefinitions), std::end(kKindsOfDefinitions),
                                  [&](const KindOfDefinition& k) { return k.definitionKind == definitionKind; });
  profile.kind = kind == std::end(kKindsOfDefinitions) ? FixtureKind::OtherKind : kind->kind;
  const PanTiltSetting buttonSets = PanTiltDefaults(profile.kind);
  profile.degreespan = buttonSets.degreespan;
  profile.degreestilt = buttonSets.degreestilt;
  if (profile.kind == FixtureKind::OtherKind) {
    return;
  }
  const std::optional<int> givenPan = mode.panDegrees ? mode.panDegrees : definition.panDegrees;
  const std::optional<int> givenTilt = mode.tiltDegrees ? mode.tiltDegrees : definition.tiltDegrees;
  if (givenPan) {
    profile.degreespan = Numeral(std::clamp(*givenPan, 1, kMostPanDegrees));
  }
  if (givenTilt) {
    profile.degreestilt = Numeral(std::clamp(*givenTilt, 1, kMostTiltDegrees));
  }
}

// The middle of the first range of that meaning.
std::optional<int> ValueMeaning(const DefinitionChannel& channel, RangeMeaning meaning) {
  const auto found = std::find_if(channel.ranges.begin(), channel.ranges.end(),
                                  [meaning](const DefinitionRange& r) { return r.meaning == meaning; });
  return found == channel.ranges.end() ? std::nullopt : std::optional((found->from + found->to) / 2);
}

// Locate, highlight and lowlight from what the definition says: pan and
// tilt centred, a shutter or iris open at locate and highlight and closed
// at lowlight, the definition's own default and highlight elsewhere.
void ApplyLevels(const DefinitionChannel& channel, ChannelRow& row) {
  if (channel.function == F::Pan || channel.function == F::Tilt) {
    row[kColLocate] = Numeral(kCentre);
    return;
  }
  if (channel.function == F::Shutter || channel.function == F::Iris) {
    // Open where the definition says so; else not strobing, and closed only
    // where nothing else is left.
    const auto inStrobe = [&](int value) {
      return std::any_of(channel.ranges.begin(), channel.ranges.end(), [&](const DefinitionRange& r) {
        return r.meaning == RangeMeaning::Strobe && r.from <= value && value <= r.to;
      });
    };
    int locate = 0;
    ParsePlainInteger(row[kColLocate], locate);
    std::optional<int> open = ValueMeaning(channel, RangeMeaning::Open);
    if (!open && inStrobe(locate)) {
      open = ValueMeaning(channel, RangeMeaning::Other);
    }
    if (!open && inStrobe(locate)) {
      open = ValueMeaning(channel, RangeMeaning::Closed);
    }
    if (open) {
      row[kColLocate] = Numeral(*open);
      row[kColHighlight] = Numeral(*open);
    }
    if (const std::optional<int> closed = ValueMeaning(channel, RangeMeaning::Closed)) {
      row[kColLowlight] = Numeral(*closed);
    }
  }
  if (channel.defaultValue) {
    row[kColLocate] = Numeral(std::clamp(*channel.defaultValue, 0, kHighestValue));
  }
  if (channel.highlightValue) {
    row[kColHighlight] = Numeral(std::clamp(*channel.highlightValue, 0, kHighestValue));
  }
}

// The channel's ranges as a gapless table; none where fewer than two rows.
std::optional<SavedRangeTable> RangesOf(const DefinitionChannel& channel) {
  SavedRangeTable table;
  int next = 0;
  for (const DefinitionRange& range : channel.ranges) {
    if (range.from < next || range.to < range.from || range.to > kHighestValue) {
      continue;
    }
    if (range.from > next) {
      table.push_back({next, range.from - 1, ""});
    }
    table.push_back({range.from, range.to, FreeText(range.name)});
    next = range.to + 1;
  }
  if (next <= kHighestValue && !table.empty()) {
    table.push_back({next, kHighestValue, ""});
  }
  if (table.size() < 2) {
    return std::nullopt;
  }
  return table;
}

// The names of channels whose ranges are not the same in every mode of the
// definition, so that their tables' names must say the mode.
std::set<std::string> NamesOfRangesByMode(const FixtureDefinition& definition) {
  std::map<std::string_view, const std::vector<DefinitionRange>*> first;
  std::set<std::string> differing;
  if (definition.modes.size() < 2) {
    return differing;
  }
  for (const DefinitionMode& mode : definition.modes) {
    for (const DefinitionChannel& channel : mode.channels) {
      if (channel.ranges.empty()) {
        continue;  // no table to name
      }
      const auto [at, added] = first.emplace(channel.name, &channel.ranges);
      if (!added && *at->second != channel.ranges) {
        differing.insert(channel.name);
      }
    }
  }
  return differing;
}

std::optional<NamedRangeTable> RangeTableOf(const FixtureDefinition& definition, const DefinitionMode& mode,
                                            const DefinitionChannel& channel, const std::set<std::string>& byMode) {
  std::optional<SavedRangeTable> ranges = RangesOf(channel);
  if (!ranges) {
    return std::nullopt;
  }
  const std::string modePart = byMode.contains(channel.name) ? " " + mode.name : "";
  std::string name = FreeText(definition.model + modePart + " " + channel.name);
  std::replace_if(
      name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '-');
  const CheckedName checked = CheckRangeTableName(Utf8Prefix(name, kMaxRangeTableNameLength));
  if (checked.problem != NameProblem::None) {
    return std::nullopt;
  }
  return NamedRangeTable{checked.name, std::move(*ranges)};
}

// The channel of a mode's rows: the fine byte each takes as its low byte.
struct RowSource {
  const DefinitionChannel* channel;
  const FunctionRow* function;  // null where none fits
  int lowOffset = kNoOffset;
  bool masterFine = false;  // the master dimmer's fine byte, a row of its own
  int head = 0;
};

// The master dimmer: the fixture's own dimmer before any head's.
std::size_t MasterDimmerOf(const std::vector<RowSource>& rows) {
  std::size_t master = rows.size();
  for (std::size_t index = 0; index < rows.size(); ++index) {
    if (rows[index].channel->function == F::Dimmer && !rows[index].masterFine &&
        (master == rows.size() || (rows[index].head == 0 && rows[master].head != 0))) {
      master = index;
    }
  }
  return master;
}

// The mode with a channel "Unused" at each offset of its footprint that no
// channel takes, so the desk sees no gap; nothing when there is none.
std::optional<DefinitionMode> WithGapsFilled(const DefinitionMode& mode) {
  std::vector<bool> taken(static_cast<std::size_t>(std::max(mode.footprint, 0)), false);
  for (const DefinitionChannel& channel : mode.channels) {
    if (channel.offset >= 0 && channel.offset < mode.footprint) {
      taken[static_cast<std::size_t>(channel.offset)] = true;
    }
  }
  std::vector<int> gaps;
  for (std::size_t offset = 0; offset < taken.size(); ++offset) {
    if (!taken[offset]) {
      gaps.push_back(static_cast<int>(offset));
    }
  }
  if (gaps.empty()) {
    return std::nullopt;
  }
  DefinitionMode filled = mode;
  filled.channels.clear();
  std::vector<int> indexOf(mode.channels.size());  // in the mode, in the filled one
  std::size_t gap = 0;
  const auto fillUpTo = [&](int offset) {
    for (; gap < gaps.size() && gaps[gap] < offset; ++gap) {
      DefinitionChannel unused;
      unused.name = "Unused";
      unused.function = ChannelFunction::Unused;
      unused.offset = gaps[gap];
      filled.channels.push_back(std::move(unused));
    }
  };
  for (std::size_t index = 0; index < mode.channels.size(); ++index) {
    if (mode.channels[index].offset != kNoOffset) {
      fillUpTo(mode.channels[index].offset);
    }
    indexOf[index] = static_cast<int>(filled.channels.size());
    filled.channels.push_back(mode.channels[index]);
  }
  fillUpTo(mode.footprint);
  for (DefinitionChannel& channel : filled.channels) {
    if (channel.coarse >= 0 && static_cast<std::size_t>(channel.coarse) < indexOf.size()) {
      channel.coarse = indexOf[static_cast<std::size_t>(channel.coarse)];
    }
  }
  return filled;
}

std::vector<RowSource> RowsOf(const DefinitionMode& mode) {
  std::vector<int> lowOffsets(mode.channels.size(), kNoOffset);
  for (const DefinitionChannel& channel : mode.channels) {
    if (channel.byte == 1 && channel.coarse >= 0 && static_cast<std::size_t>(channel.coarse) < mode.channels.size() &&
        channel.offset != kNoOffset) {
      lowOffsets[static_cast<std::size_t>(channel.coarse)] = channel.offset;
    }
  }
  const bool severalHeads =
      std::any_of(mode.channels.begin(), mode.channels.end(), [](const DefinitionChannel& c) { return c.head > 1; });
  std::map<ChannelFunction, int> seen;
  std::vector<RowSource> rows;
  for (std::size_t index = 0; index < mode.channels.size(); ++index) {
    const DefinitionChannel& channel = mode.channels[index];
    const bool linkedFine = channel.byte == 1 && channel.coarse >= 0 &&
                            static_cast<std::size_t>(channel.coarse) < mode.channels.size() &&
                            lowOffsets[static_cast<std::size_t>(channel.coarse)] == channel.offset;
    if (channel.offset == kNoOffset || linkedFine) {
      continue;
    }
    int instance = channel.instance;
    if (std::find(std::begin(kCountedFunctions), std::end(kCountedFunctions), channel.function) !=
            std::end(kCountedFunctions) &&
        channel.head == 0 && ++seen[channel.function] == 2 && instance == 0) {
      instance = 2;
    }
    rows.push_back({&channel, RowOfFunction(channel.function, instance), lowOffsets[index], false,
                    severalHeads ? channel.head : 0});
  }
  // The file holds no 16-bit HTP row: the master's fine byte becomes a
  // fadeable row of its own beside it.
  if (const std::size_t master = MasterDimmerOf(rows); master < rows.size() && rows[master].lowOffset != kNoOffset) {
    const auto fine = std::find_if(mode.channels.begin(), mode.channels.end(),
                                   [&](const DefinitionChannel& c) { return c.offset == rows[master].lowOffset; });
    rows[master].lowOffset = kNoOffset;
    RowSource fineRow{&*fine, &kMasterFine, kNoOffset, true, rows[master].head};
    const auto at =
        std::find_if(rows.begin(), rows.end(), [&](const RowSource& r) { return r.channel->offset > fine->offset; });
    rows.insert(at, fineRow);
  }
  return rows;
}

// What the rows ask of the encoders, and the texts their labels come from.
struct FilledRows {
  std::vector<EncoderRequest> requests;
  std::vector<std::string> labels;
  std::vector<std::string> names;
};

// One channel row per row source, with the range tables of their channels.
FilledRows FillRows(const FixtureDefinition& definition, const DefinitionMode& mode, const std::vector<RowSource>& rows,
                    std::size_t master, ImportedProfile& imported) {
  FilledRows filled;
  const std::set<std::string> rangesByMode = NamesOfRangesByMode(definition);
  for (std::size_t index = 0; index < rows.size(); ++index) {
    const RowSource& source = rows[index];
    const DefinitionChannel& channel = *source.channel;
    if (source.function == nullptr) {
      imported.unmatchedChannels.push_back(channel.name);
    }
    const FunctionRow& function = source.function != nullptr ? *source.function : kUnmatched;
    ChannelRow row = PresetRow(function, channel.offset + 1);
    if (channel.function == F::Dimmer && !source.masterFine && index != master) {
      row[kColChannelType] = std::string(kFadeableChannelType);
    }
    row[kColDmx2] = source.lowOffset != kNoOffset ? Numeral(source.lowOffset + 1) : "0";
    ApplyLevels(channel, row);
    filled.names.push_back(FreeText(channel.name));
    filled.labels.push_back(DeskLabel(filled.names.back(), channel.function, source.head));
    row[kColComment] = filled.names.back();
    filled.requests.push_back({function.ownPair ? PairOf(row) : KeyWheel{}, function.family});
    imported.profile.channels.push_back(std::move(row));
    if (std::optional<NamedRangeTable> table = RangeTableOf(definition, mode, channel, rangesByMode);
        table && std::none_of(imported.rangeTables.begin(), imported.rangeTables.end(),
                              [&](const NamedRangeTable& t) { return t.name == table->name; })) {
      imported.rangeTables.push_back(std::move(*table));
    }
  }
  return filled;
}

// The encoders as allocated, and the row each pair went to.
struct KeyedRows {
  EncoderAllocation allocation;
  std::vector<std::size_t> order;
};

// Sets each row's key and wheel. The master dimmer chooses first, so that it
// keeps the dimmer's key.
KeyedRows AssignEncoders(const std::vector<EncoderRequest>& requests, const std::vector<RowSource>& rows,
                         std::size_t master, std::vector<ChannelRow>& channels) {
  KeyedRows keyed;
  for (std::size_t index = 0; index < requests.size(); ++index) {
    keyed.order.push_back(index);
  }
  if (master < requests.size()) {
    std::rotate(keyed.order.begin(), keyed.order.begin() + static_cast<std::ptrdiff_t>(master),
                keyed.order.begin() + static_cast<std::ptrdiff_t>(master) + 1);
  }
  // Unused offsets choose last, so that they never take a pair a channel
  // that does something could have had.
  std::stable_partition(keyed.order.begin(), keyed.order.end(),
                        [&](std::size_t index) { return rows[index].channel->function != F::Unused; });
  std::vector<EncoderRequest> ordered;
  for (const std::size_t index : keyed.order) {
    ordered.push_back(requests[index]);
  }
  keyed.allocation = AllocateEncoders(ordered);
  for (std::size_t at = 0; at < keyed.order.size(); ++at) {
    ChannelRow& row = channels[keyed.order[at]];
    row[kColKey] = Numeral(keyed.allocation.pairs[at].key);
    row[kColWheel] = Numeral(keyed.allocation.pairs[at].wheel);
  }
  return keyed;
}

// The rows that share an encoder, and whether the mode fits as a profile per head.
void NoteSharedEncoders(const DefinitionMode& mode, const KeyedRows& keyed, const std::vector<ChannelRow>& channels,
                        std::vector<std::string>& notes) {
  if (keyed.allocation.shared.empty()) {
    return;
  }
  std::string shared;
  for (const std::size_t at : keyed.allocation.shared) {
    shared += (shared.empty() ? "" : ", ") + channels[keyed.order[at]][kColAttributeLabel];
  }
  notes.push_back("The mode has " + std::to_string(channels.size()) + " rows for the desk's " +
                  std::to_string(kDeskEncoders) + " encoders; these share one with an earlier row: " + shared);
  if (const HeadParts parts = PartsOfHeads(mode); parts.head) {
    notes.push_back("Its " + std::to_string(parts.heads) + " heads fit the desk as a profile of " +
                    std::to_string(parts.head->channels.size()) + " channels patched once per head" +
                    (parts.master ? ", with one for the rest of the fixture" : "") + ".");
  }
}

// The comments: the mode, the source and the channels no preset fits.
void WriteComments(const DefinitionMode& mode, std::string_view sourceName, ImportedProfile& imported) {
  FixtureProfile& profile = imported.profile;
  profile.morecomment = "Mode: " + FreeText(mode.name) + "\r\nImported from " + FreeText(sourceName);
  if (!imported.unmatchedChannels.empty()) {
    std::string unmatched;
    for (const std::string& name : imported.unmatchedChannels) {
      unmatched += (unmatched.empty() ? "" : ", ") + FreeText(name);
    }
    profile.morecomment += "\r\nNo preset fits, set as control: " + unmatched;
    imported.notes.push_back("No preset fits these channels, set as control: " + unmatched);
  }
  // As the comment box gives it back once set, so the pages hold the profile itself.
  profile.morecomment = KeptWhenSet(profile.morecomment, TextBoxKind::MultiLine).text;
}

}  // namespace

ImportResult ImportMode(const FixtureDefinition& definition, const DefinitionMode& defined,
                        std::string_view sourceName) {
  const std::optional<DefinitionMode> gapsFilled = WithGapsFilled(defined);
  const DefinitionMode& mode = gapsFilled ? *gapsFilled : defined;
  if (!mode.problem.empty()) {
    return {std::nullopt, mode.problem};
  }
  if (mode.channels.empty() || std::all_of(mode.channels.begin(), mode.channels.end(),
                                           [](const DefinitionChannel& c) { return c.offset == kNoOffset; })) {
    return {std::nullopt, "the mode has no channels"};
  }
  const std::vector<RowSource> rows = RowsOf(mode);
  const std::size_t master = MasterDimmerOf(rows);

  ImportedProfile imported;
  FixtureProfile& profile = imported.profile;
  profile.manifacturer = BoxText(definition.manufacturer, kManifacturerMaxLength);
  profile.model = BoxText(definition.model, kModelMaxLength);
  profile.nameondesk = ModeNameOnDesk(definition, mode);
  ApplyKind(definition, mode, profile);
  profile.dmxchannels = Numeral(mode.footprint);
  profile.channels.clear();

  FilledRows filled = FillRows(definition, mode, rows, master, imported);
  const KeyedRows keyed = AssignEncoders(filled.requests, rows, master, profile.channels);
  MakeLabelsDistinct(filled.labels, filled.names);
  for (std::size_t index = 0; index < filled.labels.size(); ++index) {
    profile.channels[index][kColAttributeLabel] = filled.labels[index];
  }

  imported.notes = definition.notes;
  imported.notes.insert(imported.notes.end(), mode.notes.begin(), mode.notes.end());
  NoteSharedEncoders(mode, keyed, profile.channels, imported.notes);
  WriteComments(mode, sourceName, imported);
  return {std::move(imported), {}};
}

const DefinitionMode* FindMode(const FixtureDefinition& definition, std::string_view name) {
  const auto found = std::find_if(definition.modes.begin(), definition.modes.end(),
                                  [name](const DefinitionMode& mode) { return mode.name == name; });
  return found == definition.modes.end() ? nullptr : &*found;
}

}  // namespace zandrel
