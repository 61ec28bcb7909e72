// SPDX-License-Identifier: MIT
#include "core/import/qxf_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/import/qxf_channel_matches.h"

namespace zandrel {
namespace {

// A mode holds at most one DMX universe.
constexpr int kMaxModeChannels = 512;

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string TextOf(const pugi::xml_node& node) { return std::string(Trimmed(node.child_value())); }

std::string AttributeOf(const pugi::xml_node& node, const char* name) {
  return std::string(Trimmed(node.attribute(name).value()));
}

std::optional<int> NumberOf(const pugi::xml_node& node, const char* name) {
  const std::string_view text = Trimmed(node.attribute(name).value());
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

int LineAt(std::string_view bytes, std::ptrdiff_t offset) {
  const auto end = bytes.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(bytes.size()));
  return 1 + static_cast<int>(std::count(bytes.begin(), end, '\n'));
}

DefinitionRead Refused(std::string problem, int line = 0) { return {std::nullopt, std::move(problem), line, {}}; }

constexpr int kHighestValue = 255;

// The file's own records, before they are put in our terms.
struct QxfCapability {
  int min = 0;
  int max = 0;
  std::string name;
};

struct QxfChannelRecord {
  QxfChannel channel;
  std::vector<QxfCapability> capabilities;
};

// Degrees, where the physical data gives them.
struct QxfFocus {
  int panMax = 0;
  int tiltMax = 0;
};

std::optional<QxfFocus> FocusOf(const pugi::xml_node& physical) {
  const pugi::xml_node focus = physical.child("Focus");
  if (!focus) {
    return std::nullopt;
  }
  return QxfFocus{NumberOf(focus, "PanMax").value_or(0), NumberOf(focus, "TiltMax").value_or(0)};
}

std::optional<int> DegreesOf(int degrees) { return degrees > 0 ? std::optional<int>(degrees) : std::nullopt; }

QxfChannelRecord ChannelOf(const pugi::xml_node& node) {
  QxfChannelRecord record;
  QxfChannel& channel = record.channel;
  channel.name = AttributeOf(node, "Name");
  channel.preset = AttributeOf(node, "Preset");
  const pugi::xml_node group = node.child("Group");
  channel.group = TextOf(group);
  channel.groupByte = NumberOf(group, "Byte").value_or(0);
  for (const pugi::xml_node& capability : node.children("Capability")) {
    const std::optional<int> min = NumberOf(capability, "Min");
    const std::optional<int> max = NumberOf(capability, "Max");
    if (min && max) {
      record.capabilities.push_back({*min, *max, TextOf(capability)});
    }
  }
  return record;
}

// The capabilities as ranges in value order; a range that is none, lies above
// the values or overlaps what an earlier one took is cut to what is left.
std::vector<DefinitionRange> RangesOf(std::vector<QxfCapability> capabilities) {
  std::stable_sort(capabilities.begin(), capabilities.end(),
                   [](const QxfCapability& a, const QxfCapability& b) { return a.min < b.min; });
  std::vector<DefinitionRange> ranges;
  int next = 0;
  for (const QxfCapability& capability : capabilities) {
    const int to = std::min(capability.max, kHighestValue);
    if (to < next || capability.max < capability.min || capability.min > kHighestValue) {
      continue;
    }
    ranges.push_back({std::max(capability.min, next), to, capability.name, RangeMeaning::Other});
    next = to + 1;
  }
  return ranges;
}

DefinitionChannel NeutralChannel(const QxfChannelRecord& record, int offset) {
  DefinitionChannel channel;
  channel.name = record.channel.name;
  if (const QxfChannelMatch* match = MatchQxfChannel(record.channel)) {
    channel.function = match->function;
    channel.instance = match->instance;
  }
  channel.offset = offset;
  channel.ranges = RangesOf(record.capabilities);
  return channel;
}

bool SameLetters(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The coarse channel a fine one belongs to, wherever it stands: by name
// ("Pan fine" to "Pan"), by preset ("PositionPanFine" to "PositionPan"),
// else the nearest coarse channel of the same group, earlier ones first.
// A channel is free while it is neither fine nor taken by another fine one.
int CoarseIndexOf(const std::vector<const QxfChannel*>& records, const std::vector<bool>& free, std::size_t fineIndex) {
  const QxfChannel& finest = *records[fineIndex];
  const std::string_view coarseName = CoarseNameOf(finest.name);
  const std::string_view coarsePreset =
      finest.preset.ends_with("Fine") ? std::string_view(finest.preset).substr(0, finest.preset.size() - 4) : "";
  for (std::size_t index = 0; index < records.size(); ++index) {
    if (free[index] && coarseName != finest.name && SameLetters(records[index]->name, coarseName)) {
      return static_cast<int>(index);
    }
  }
  for (std::size_t index = 0; index < records.size(); ++index) {
    if (free[index] && !coarsePreset.empty() && records[index]->preset == coarsePreset) {
      return static_cast<int>(index);
    }
  }
  if (finest.group.empty()) {
    return kNoChannel;
  }
  const auto sameGroup = [&](std::size_t index) { return free[index] && records[index]->group == finest.group; };
  for (std::size_t index = fineIndex; index-- > 0;) {
    if (sameGroup(index)) {
      return static_cast<int>(index);
    }
  }
  for (std::size_t index = fineIndex + 1; index < records.size(); ++index) {
    if (sameGroup(index)) {
      return static_cast<int>(index);
    }
  }
  return kNoChannel;
}

const QxfChannelRecord* FindRecord(const std::vector<QxfChannelRecord>& records, std::string_view name) {
  const auto found = std::find_if(records.begin(), records.end(),
                                  [name](const QxfChannelRecord& r) { return r.channel.name == name; });
  return found == records.end() ? nullptr : &*found;
}

DefinitionMode ModeOf(const pugi::xml_node& node, const std::vector<QxfChannelRecord>& records) {
  DefinitionMode mode;
  mode.name = AttributeOf(node, "Name");
  if (const std::optional<QxfFocus> focus = FocusOf(node.child("Physical"))) {
    mode.panDegrees = DegreesOf(focus->panMax);
    mode.tiltDegrees = DegreesOf(focus->tiltMax);
  }
  std::vector<std::string> names;
  for (const pugi::xml_node& channel : node.children("Channel")) {
    const std::optional<int> number = NumberOf(channel, "Number");
    if (!number || *number < 0 || *number >= kMaxModeChannels) {
      mode.problem = "channel number '" + AttributeOf(channel, "Number") + "' is not one of 0 to " +
                     std::to_string(kMaxModeChannels - 1);
      return mode;
    }
    const auto offset = static_cast<std::size_t>(*number);
    if (offset >= names.size()) {
      names.resize(offset + 1);
    }
    if (!names[offset].empty()) {
      mode.problem = "channel number " + std::to_string(*number) + " is given twice";
      return mode;
    }
    names[offset] = TextOf(channel);
    if (names[offset].empty()) {
      mode.problem = "channel number " + std::to_string(*number) + " names no channel";
      return mode;
    }
  }
  mode.footprint = static_cast<int>(names.size());
  std::vector<const QxfChannel*> used;
  std::vector<bool> fine;
  for (std::size_t offset = 0; offset < names.size(); ++offset) {
    if (names[offset].empty()) {
      continue;
    }
    const QxfChannelRecord* record = FindRecord(records, names[offset]);
    if (record == nullptr) {
      mode.problem = "the mode's channel '" + names[offset] + "' is not defined";
      return mode;
    }
    mode.channels.push_back(NeutralChannel(*record, static_cast<int>(offset)));
    used.push_back(&record->channel);
    fine.push_back(IsFineQxfChannel(record->channel));
  }
  std::vector<bool> free(fine.size());
  std::transform(fine.begin(), fine.end(), free.begin(), [](bool isFine) { return !isFine; });
  for (std::size_t index = 0; index < mode.channels.size(); ++index) {
    if (fine[index]) {
      const int coarse = CoarseIndexOf(used, free, index);
      mode.channels[index].coarse = coarse;
      mode.channels[index].byte = 1;
      if (coarse != kNoChannel) {
        free[static_cast<std::size_t>(coarse)] = false;
      }
    }
  }
  return mode;
}

// A document type may only name the root: an internal subset could declare
// entities, an external identifier points outside the file. Neither is
// ever fetched or expanded; such a file is refused rather than half read.
bool PlainDocumentType(std::string_view declaration) {
  return declaration.find_first_of("[<>%&\"'") == std::string_view::npos &&
         declaration.find("SYSTEM") == std::string_view::npos && declaration.find("PUBLIC") == std::string_view::npos;
}

struct KindOfType {
  std::string_view type;
  DefinitionKind kind;
};
constexpr KindOfType kKindsOfTypes[] = {
    {"Moving Head", DefinitionKind::MovingHead},
    {"Scanner", DefinitionKind::Scanner},
};

DefinitionKind KindOf(std::string_view type) {
  const auto* kind = std::find_if(std::begin(kKindsOfTypes), std::end(kKindsOfTypes),
                                  [&](const KindOfType& k) { return k.type == type; });
  return kind == std::end(kKindsOfTypes) ? DefinitionKind::Other : kind->kind;
}

}  // namespace

DefinitionRead ReadQxf(std::string_view bytes, const DefinitionSource& /*source*/) {
  if (bytes.size() > kMaxDefinitionBytes) {
    return Refused("the file holds more than " + std::to_string(kMaxDefinitionBytes >> 20) +
                   " MB, far more than any fixture definition");
  }
  pugi::xml_document document;
  // Only the predefined entities and character references are replaced; any
  // other entity reference stays as the text it is.
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    return Refused(std::string("the XML breaks here: ") + parsed.description(), LineAt(bytes, parsed.offset));
  }
  for (const pugi::xml_node& node : document.children()) {
    if (node.type() == pugi::node_doctype && !PlainDocumentType(node.value())) {
      const std::size_t declaration = bytes.find("<!DOCTYPE");
      const std::ptrdiff_t offset =
          declaration == std::string_view::npos ? 0 : static_cast<std::ptrdiff_t>(declaration);
      return Refused("the document type declares more than its name, which is not read", LineAt(bytes, offset));
    }
  }
  const pugi::xml_node root = document.document_element();
  if (std::strcmp(root.name(), "FixtureDefinition") != 0) {
    return Refused(std::string("this is no fixture definition: its root element is '") + root.name() + "'");
  }
  FixtureDefinition definition;
  definition.manufacturer = TextOf(root.child("Manufacturer"));
  definition.model = TextOf(root.child("Model"));
  definition.kind = KindOf(TextOf(root.child("Type")));
  if (const std::optional<QxfFocus> focus = FocusOf(root.child("Physical"))) {
    definition.panDegrees = DegreesOf(focus->panMax);
    definition.tiltDegrees = DegreesOf(focus->tiltMax);
  }
  std::vector<QxfChannelRecord> records;
  for (const pugi::xml_node& channel : root.children("Channel")) {
    records.push_back(ChannelOf(channel));
  }
  for (const pugi::xml_node& mode : root.children("Mode")) {
    definition.modes.push_back(ModeOf(mode, records));
  }
  if (definition.model.empty()) {
    return Refused("the definition names no model");
  }
  return {std::move(definition), {}, 0, {}};
}

}  // namespace zandrel
