// SPDX-License-Identifier: MIT
#include "core/import/qxf_reader.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "core/common/text_cleaning.h"
#include "core/import/qxf_channel_matches.h"
#include "core/import/xml/hardened_xml.h"
#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

// A mode holds at most one DMX universe.
constexpr int kMaxModeChannels = 512;

// Turns the XML of a .qxf fixture definition into a FixtureDefinition, or into a refusal with its
// reason. ReadQxf brings the bytes to UTF-8, parses them and reads the channels into records, each
// with a neutral form worked out once; ModeOf then finds the channels by name, copies them to
// their offsets and links fine bytes to coarse ones. Faults stay at their own level: one of the
// file refuses it, one of a mode becomes that mode's problem, and a bad range becomes a note in
// the modes that use the channel.
std::string TextOf(const pugi::xml_node& node) { return std::string(Trimmed(node.child_value())); }

// A missing attribute reads as an empty string, since pugixml gives "" as the value of a null
// attribute; callers cannot tell the two apart.
std::string AttributeOf(const pugi::xml_node& node, const char* name) {
  return std::string(Trimmed(node.attribute(name).value()));
}

// Null unless the whole trimmed text is a decimal integer that fits an int, so "", "+5" and "12a"
// give null. Negative numbers pass, and callers check the range.
std::optional<int> NumberOf(const pugi::xml_node& node, const char* name) {
  const std::string_view text = Trimmed(node.attribute(name).value());
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit without reporting an error, so it
  // takes the check of end to refuse "12a".
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

DefinitionRead Refused(std::string problem, int line = 0) { return {std::nullopt, std::move(problem), line, {}}; }

constexpr int kHighestValue = 255;

// The file's own records, before they are put in our terms.
struct QxfCapability {
  // Both ends belong to the range. As read they may be inverted or outside 0 to 255; RangesOf
  // sorts those out.
  int min = 0;
  int max = 0;
  std::string name;
  std::string preset;
};

// ChannelOf fills the record and RangesOf adds to its notes, so the notes are complete only after
// NeutralOf has run.
struct QxfChannelRecord {
  QxfChannel channel;
  std::vector<QxfCapability> capabilities;
  // What the user should know of the channel, said in each mode using it.
  std::vector<std::string> notes;
};

// Degrees, where the physical data gives them.
struct QxfFocus {
  int panMax = 0;
  int tiltMax = 0;
};

// Null when there is no Focus element, which includes a null physical node. An angle that is
// missing or no number becomes 0, which DegreesOf then turns into null.
std::optional<QxfFocus> FocusOf(const pugi::xml_node& physical) {
  const pugi::xml_node focus = physical.child("Focus");
  if (!focus) {
    return std::nullopt;
  }
  return QxfFocus{NumberOf(focus, "PanMax").value_or(0), NumberOf(focus, "TiltMax").value_or(0)};
}

std::optional<int> DegreesOf(int degrees) { return degrees > 0 ? std::optional<int>(degrees) : std::nullopt; }

std::string LowerWords(std::string_view text) {
  std::string words = " ";
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (letter) {
      words += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (words.back() != ' ') {
      words += ' ';
    }
  }
  // The closing blank is added even after a separator, so "Open." gives " open  ". The doubled
  // blank does no harm, as MeaningOf looks for one word with a blank on each side.
  return words + " ";
}

// What a capability does to the beam, by its preset, else by its words.
RangeMeaning MeaningOf(const QxfCapability& capability) {
  if (capability.preset == "ShutterOpen") {
    return RangeMeaning::Open;
  }
  if (capability.preset == "ShutterClose") {
    return RangeMeaning::Closed;
  }
  if (capability.preset.starts_with("Strobe") || capability.preset.starts_with("Pulse")) {
    return RangeMeaning::Strobe;
  }
  const std::string words = LowerWords(capability.name);
  const auto holds = [&](std::string_view spacedWord) { return words.find(spacedWord) != std::string::npos; };
  // The order settles names that hold several of these words: "Strobe, open to closed" is Strobe
  // and "Blackout on" is Closed. Were the open words tried first, both would come out as Open.
  if (holds(" strobe ") || holds(" pulse ") || holds(" flash ")) {
    return RangeMeaning::Strobe;
  }
  if (holds(" closed ") || holds(" close ") || holds(" blackout ")) {
    return RangeMeaning::Closed;
  }
  if (holds(" open ") || holds(" on ")) {
    return RangeMeaning::Open;
  }
  return RangeMeaning::Other;
}

QxfChannelRecord ChannelOf(const pugi::xml_node& node) {
  QxfChannelRecord record;
  QxfChannel& channel = record.channel;
  channel.name = AttributeOf(node, "Name");
  channel.preset = AttributeOf(node, "Preset");
  const pugi::xml_node group = node.child("Group");
  // Without a Group element the node is null, which gives an empty group and, below, byte 0.
  channel.group = TextOf(group);
  channel.groupByte = NumberOf(group, "Byte").value_or(0);
  for (const pugi::xml_node& capability : node.children("Capability")) {
    const std::optional<int> min = NumberOf(capability, "Min");
    const std::optional<int> max = NumberOf(capability, "Max");
    // A range needs both ends. One that lacks either costs only itself and leaves a note, and the
    // channel is still read.
    if (min && max) {
      record.capabilities.push_back({*min, *max, TextOf(capability), AttributeOf(capability, "Preset")});
    } else {
      record.notes.push_back("channel '" + channel.name + "': the range '" + TextOf(capability) +
                             "' has no numbers from 0 to 255 and is left out");
    }
  }
  return record;
}

std::string RangeText(const QxfCapability& capability) {
  return "'" + capability.name + "' (" + std::to_string(capability.min) + "-" + std::to_string(capability.max) + ")";
}

// The capabilities as ranges in value order. One that is inverted or lies
// outside 0 to 255 is left out, one that overlaps an earlier one keeps what
// is left of it; each is noted.
std::vector<DefinitionRange> RangesOf(QxfChannelRecord& record) {
  std::vector<QxfCapability> capabilities = record.capabilities;
  // The sort is stable, so of two ranges with the same start the one that comes first in the file
  // keeps its values and the other is cut or left out.
  std::stable_sort(capabilities.begin(), capabilities.end(),
                   [](const QxfCapability& a, const QxfCapability& b) { return a.min < b.min; });
  std::vector<DefinitionRange> ranges;
  const std::string channel = "channel '" + record.channel.name + "': the range ";
  // The lowest value not yet taken. From 0-10, 5-20 and 8-15 come 0-10 (next is 11) and 11-20
  // (next is 21), while 8-15 is left out because 15 is below 21. The result is ascending and
  // without overlaps; gaps stay.
  int next = 0;
  for (const QxfCapability& capability : capabilities) {
    if (capability.max < capability.min) {
      record.notes.push_back(channel + RangeText(capability) + " ends before it starts and is left out");
      continue;
    }
    // Inverted ranges are gone by now, so one test at each end bounds the whole range.
    if (capability.min < 0 || capability.max > kHighestValue) {
      record.notes.push_back(channel + RangeText(capability) + " lies outside 0-255 and is left out");
      continue;
    }
    if (capability.max < next) {
      record.notes.push_back(channel + RangeText(capability) + " lies within an earlier one and is left out");
      continue;
    }
    if (capability.min < next) {
      record.notes.push_back(channel + RangeText(capability) + " overlaps the one before; it starts at " +
                             std::to_string(next));
    }
    ranges.push_back({std::max(capability.min, next), capability.max, capability.name, MeaningOf(capability)});
    // After a range that ends at 255 this is 256, and any later range counts as lying within an
    // earlier one.
    next = capability.max + 1;
  }
  return ranges;
}

// Functions a fine byte may be read as and still belong to: a wheel and its
// rotation and index.
bool SameFamily(ChannelFunction a, ChannelFunction b) {
  constexpr ChannelFunction kGobo[] = {ChannelFunction::GoboWheel, ChannelFunction::GoboIndex,
                                       ChannelFunction::GoboRotation};
  constexpr ChannelFunction kColour[] = {ChannelFunction::ColourWheel, ChannelFunction::ColourMacro};
  // Both functions must be in the same family; GoboIndex and ColourWheel are in none together.
  const auto within = [&](const auto& family) {
    return std::find(std::begin(family), std::end(family), a) != std::end(family) &&
           std::find(std::begin(family), std::end(family), b) != std::end(family);
  };
  return a == b || within(kGobo) || within(kColour);
}

// A channel of the definition in our terms, once for every mode using it.
struct NeutralRecord {
  DefinitionChannel channel;  // at no offset
  bool fine = false;
  std::string coarseKey;
};

// The record is changed here, as RangesOf adds notes to it, so this has to run before the record
// is stored.
NeutralRecord NeutralOf(QxfChannelRecord& record) {
  NeutralRecord neutral;
  neutral.channel.name = record.channel.name;
  // Without a match the channel is kept, with the function and instance that DefinitionChannel
  // starts with.
  if (const QxfChannelMatch* match = MatchQxfChannel(record.channel)) {
    neutral.channel.function = match->function;
    neutral.channel.instance = match->instance;
  }
  neutral.channel.ranges = RangesOf(record);
  neutral.fine = IsFineQxfChannel(record.channel);
  neutral.coarseKey = CoarseKeyOf(record.channel.name);
  return neutral;
}

// The free coarse channel a fine one belongs to, never of another kind: the
// one named as the fine one without its byte words ("Focus fine (LSB)" to
// "Focus") and of its function (or the one its preset names otherwise);
// else the nearest of its function in its head, earlier first. A fine byte
// of no known function goes by its name alone.
int CoarseIndexOf(const std::vector<DefinitionChannel>& channels, const std::vector<std::string>& keys,
                  const std::vector<bool>& free, std::size_t fineIndex) {
  const DefinitionChannel& fine = channels[fineIndex];
  // free is false for the fine channels themselves and for coarse ones already taken, so a fine
  // channel never finds itself.
  const auto sameKind = [&](std::size_t index) {
    return free[index] && channels[index].function == fine.function && channels[index].instance == fine.instance;
  };
  const auto sameName = [&](std::size_t index) {
    return free[index] && keys[index] == keys[fineIndex] &&
           (fine.function == ChannelFunction::None || SameFamily(channels[index].function, fine.function));
  };
  // The name is tried before the distance. For Pan, Tilt, Pan Fine and Tilt Fine the keys are
  // "pan", "tilt", "pan" and "tilt", so the fine ones at 2 and 3 find 0 and 1.
  for (std::size_t index = 0; index < channels.size(); ++index) {
    if (sameName(index)) {
      return static_cast<int>(index);
    }
  }
  // Past this point only the function and instance are compared, which would pair the byte with
  // some other channel of unknown function.
  if (fine.function == ChannelFunction::None) {
    return kNoChannel;
  }
  const auto nearest = [&](bool sameHead) {
    const auto fits = [&](std::size_t index) {
      return sameKind(index) && (!sameHead || channels[index].head == fine.head);
    };
    // Runs from fineIndex - 1 down to 0. The test comes before the decrement because the index is
    // unsigned and cannot go below zero.
    for (std::size_t index = fineIndex; index-- > 0;) {
      if (fits(index)) {
        return static_cast<int>(index);
      }
    }
    for (std::size_t index = fineIndex + 1; index < channels.size(); ++index) {
      if (fits(index)) {
        return static_cast<int>(index);
      }
    }
    return kNoChannel;
  };
  // The head counts for more than the distance: a fine red of head 2 takes a red of head 2 even
  // when one of head 1 lies nearer. The other heads are searched only when its own has none free.
  const int inHead = nearest(true);
  return inHead != kNoChannel ? inHead : nearest(false);
}

// Each head's channels by their offset, heads counted from 1.
std::vector<int> HeadsOf(const pugi::xml_node& node, std::size_t offsets) {
  // 0 stays for a channel that no head lists.
  std::vector<int> heads(offsets, 0);
  int head = 0;
  for (const pugi::xml_node& headNode : node.children("Head")) {
    ++head;
    for (const pugi::xml_node& channel : headNode.children("Channel")) {
      const std::string text = TextOf(channel);
      // from_chars leaves the -1 in place when the text is no number, and the range check below
      // then skips the entry.
      int offset = -1;
      std::from_chars(text.data(), text.data() + text.size(), offset);
      if (offset >= 0 && static_cast<std::size_t>(offset) < offsets) {
        // A channel listed under two heads ends up in the later one.
        heads[static_cast<std::size_t>(offset)] = head;
      }
    }
  }
  return heads;
}

// The channels of that name: the first is read, the others are noted.
struct NamedRecords {
  // records and neutral run in parallel: the same index means the same channel, so both must grow
  // together.
  std::vector<QxfChannelRecord> records;
  std::vector<NeutralRecord> neutral;
  std::vector<std::string> repeatedNames;

  // The record of that name and its neutral form; null for none.
  const QxfChannelRecord* Find(std::string_view name, const NeutralRecord*& found) const {
    // The pointers handed out lead into the vectors and hold only while these do not grow. When
    // nothing matches, found is left as it was.
    for (std::size_t index = 0; index < records.size(); ++index) {
      if (records[index].channel.name == name) {
        found = &neutral[index];
        return &records[index];
      }
    }
    return nullptr;
  }
};

// Works in three passes: names by offset, then channels copied in that order, then fine bytes
// linked once every channel is in place, since a coarse one may come after its fine one. A problem
// ends the work at once, so such a mode may hold only part of its channels.
DefinitionMode ModeOf(const pugi::xml_node& node, const NamedRecords& named) {
  DefinitionMode mode;
  mode.name = AttributeOf(node, "Name");
  if (const std::optional<QxfFocus> focus = FocusOf(node.child("Physical"))) {
    mode.panDegrees = DegreesOf(focus->panMax);
    mode.tiltDegrees = DegreesOf(focus->tiltMax);
  }
  std::vector<std::string> names;
  for (const pugi::xml_node& channel : node.children("Channel")) {
    const std::optional<int> number = NumberOf(channel, "Number");
    // The upper bound also keeps the resize below to at most 512 names, however large a number the
    // file gives.
    if (!number || *number < 0 || *number >= kMaxModeChannels) {
      mode.problem = "channel number '" + AttributeOf(channel, "Number") + "' is not one of 0 to " +
                     std::to_string(kMaxModeChannels - 1);
      return mode;
    }
    const auto offset = static_cast<std::size_t>(*number);
    // Numbers may come in any order and leave gaps: 0, 1 and 4 give five entries, with 2 and 3
    // empty.
    if (offset >= names.size()) {
      names.resize(offset + 1);
    }
    if (!names[offset].empty()) {
      mode.problem = "channel number " + std::to_string(*number) + " is given twice";
      return mode;
    }
    names[offset] = TextOf(channel);
    // An empty entry means an unused offset, both to the check for duplicates above and to the
    // pass below, so a channel without a name cannot be let through.
    if (names[offset].empty()) {
      mode.problem = "channel number " + std::to_string(*number) + " names no channel";
      return mode;
    }
  }
  // The highest number plus one, gaps included: 0, 1 and 4 give a footprint of 5 with three
  // channels.
  mode.footprint = static_cast<int>(names.size());
  const std::vector<int> heads = HeadsOf(node, names.size());
  std::vector<bool> fine;
  std::vector<std::string> keys;
  for (std::size_t offset = 0; offset < names.size(); ++offset) {
    if (names[offset].empty()) {
      continue;
    }
    const NeutralRecord* neutral = nullptr;
    const QxfChannelRecord* record = named.Find(names[offset], neutral);
    if (record == nullptr) {
      mode.problem = "the mode's channel '" + names[offset] + "' is not defined";
      return mode;
    }
    // A copy, since the same channel may stand at another offset and under another head in the
    // next mode.
    mode.channels.push_back(neutral->channel);
    mode.channels.back().offset = static_cast<int>(offset);
    mode.channels.back().head = heads[offset];
    // fine, keys and mode.channels grow together and share one index, which falls behind the
    // offset after a gap.
    fine.push_back(neutral->fine);
    keys.push_back(neutral->coarseKey);
    for (const std::string& note : record->notes) {
      if (std::find(mode.notes.begin(), mode.notes.end(), note) == mode.notes.end()) {
        mode.notes.push_back(note);
      }
    }
    if (std::find(named.repeatedNames.begin(), named.repeatedNames.end(), names[offset]) != named.repeatedNames.end()) {
      mode.notes.push_back("the definition has more than one channel named '" + names[offset] + "'; the first is read");
    }
  }
  // Only coarse channels start out free, and each is struck off once it has its fine byte, so two
  // fine bytes never share one.
  std::vector<bool> free(fine.size());
  std::transform(fine.begin(), fine.end(), free.begin(), [](bool isFine) { return !isFine; });
  for (std::size_t index = 0; index < mode.channels.size(); ++index) {
    if (fine[index]) {
      const int coarse = CoarseIndexOf(mode.channels, keys, free, index);
      // An index into mode.channels and not a DMX offset: with channel numbers 0 and 4, index 1 is
      // the channel at offset 4.
      mode.channels[index].coarse = coarse;
      // Set even when no coarse channel was found; coarse is then kNoChannel.
      mode.channels[index].byte = 1;
      if (coarse != kNoChannel) {
        free[static_cast<std::size_t>(coarse)] = false;
      }
    }
  }
  return mode;
}

// The bytes as UTF-8 when the XML declaration names a code page we know:
// converted into converted, or the bytes themselves; null for an encoding
// that is not read, named in encoding.
std::optional<std::string_view> AsUtf8(std::string_view bytes, std::string& converted, std::string& encoding) {
  // Only a declaration at the very first byte counts. Where it or its encoding is missing, npos
  // carries through each step and the bytes are returned as they are.
  const std::size_t declarationEnd = bytes.starts_with("<?xml") ? bytes.find("?>") : std::string_view::npos;
  const std::string_view declaration = bytes.substr(0, declarationEnd == std::string_view::npos ? 0 : declarationEnd);
  const std::size_t at = declaration.find("encoding");
  const std::size_t open = at == std::string_view::npos ? at : declaration.find_first_of("\"'", at);
  const std::size_t close = open == std::string_view::npos ? open : declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) {
    return bytes;
  }
  // Set before the encoding is judged, so that the caller can name it when it refuses the file.
  encoding = std::string(declaration.substr(open + 1, close - open - 1));
  std::string lower = encoding;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (lower == "utf-8" || lower == "utf8" || lower == "us-ascii" || lower == "ascii") {
    return bytes;
  }
  if (lower == "windows-1252" || lower == "cp1252") {
    // The returned view leads into the caller's string, which must outlive it.
    converted = DecodeWindows1252(bytes);
    return converted;
  }
  if (lower == "iso-8859-1" || lower == "latin1" || lower == "iso_8859-1" || lower == "latin-1") {
    for (const char c : bytes) {
      // In Latin-1 the byte is the code point. The step through unsigned char keeps a byte such as
      // 0xE9 at U+00E9, where a signed char would be extended to a huge value.
      AppendUtf8(converted, static_cast<char32_t>(static_cast<unsigned char>(c)));
    }
    return converted;
  }
  return std::nullopt;
}

struct KindOfType {
  std::string_view type;
  DefinitionKind kind;
};
constexpr KindOfType kKindsOfTypes[] = {
    {"Moving Head", DefinitionKind::MovingHead},
    {"Scanner", DefinitionKind::Scanner},
};

// The type must match in full, letter case included; whatever is not in the table, an empty type
// too, is Other.
DefinitionKind KindOf(std::string_view type) {
  const auto* kind = std::find_if(std::begin(kKindsOfTypes), std::end(kKindsOfTypes),
                                  [&](const KindOfType& k) { return k.type == type; });
  return kind == std::end(kKindsOfTypes) ? DefinitionKind::Other : kind->kind;
}

}  // namespace

DefinitionRead ReadQxf(std::string_view bytes, const DefinitionSource& /*source*/) {
  // Checked before the conversion and the parse, so neither runs on an oversized file.
  if (bytes.size() > kMaxDefinitionBytes) {
    return Refused("the file holds more than " + std::to_string(kMaxDefinitionBytes >> 20) +
                   " MB, far more than any fixture definition");
  }
  // Declared out here because utf8 may be a view into it until the document is loaded.
  std::string converted;
  std::string encoding;
  const std::optional<std::string_view> utf8 = AsUtf8(bytes, converted, encoding);
  if (!utf8) {
    return Refused("the file declares the encoding '" + encoding + "', which is not read", 1);
  }
  pugi::xml_document document;
  // A code page's byte takes up to three in UTF-8.
  if (const XmlProblem problem = LoadHardenedXml(*utf8, 3 * kMaxDefinitionBytes, document); !problem.text.empty()) {
    return Refused(problem.text, problem.line);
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
  NamedRecords named;
  // All channels are read before the first mode, as modes refer to them by name and Find's
  // pointers need vectors that no longer grow.
  for (const pugi::xml_node& channel : root.children("Channel")) {
    QxfChannelRecord record = ChannelOf(channel);
    if (std::any_of(named.records.begin(), named.records.end(),
                    [&](const QxfChannelRecord& r) { return r.channel.name == record.channel.name; })) {
      named.repeatedNames.push_back(record.channel.name);
      continue;
    }
    // Must come before the move below, which empties the record, and so that the notes on its
    // ranges go along with it.
    named.neutral.push_back(NeutralOf(record));
    named.records.push_back(std::move(record));
  }
  for (const pugi::xml_node& mode : root.children("Mode")) {
    // A mode with a problem is added like the others and does not refuse the file.
    definition.modes.push_back(ModeOf(mode, named));
  }
  // The model is the one text a definition must have; an empty manufacturer passes.
  if (definition.model.empty()) {
    return Refused("the definition names no model");
  }
  return {std::move(definition), {}, 0, {}};
}

}  // namespace zandrel
