// SPDX-License-Identifier: MIT
#include "core/import/gdtf/gdtf_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/common/text_cleaning.h"
#include "core/import/gdtf/gdtf_archive.h"
#include "core/import/gdtf/gdtf_attributes.h"
#include "core/import/xml/hardened_xml.h"

namespace zandrel {
namespace {

// The size of a DMX universe. It bounds the offsets accepted from the file and, once geometry
// references have shifted them, the footprint of a mode.
constexpr int kMaxModeChannels = 512;
// Channels times the references that repeat them, beyond which a mode is not laid out.
constexpr std::size_t kMaxPlacements = 8 * kMaxModeChannels;
// The latest data version this reader knows; a later one is read as it.
constexpr int kLatestMajor = 1;
// Raising either number also means rewording NoteVersion's notes, which spell out 1.2.
constexpr int kLatestMinor = 2;
// DMX values are compared at four bytes, whatever resolution each is written in.
constexpr int kValueBytes = 4;
// One past the greatest scaled value, so 64 bits are needed to hold it. AppliedFunctions also uses
// it for a setting that cannot be read, as no real value reaches it.
constexpr std::uint64_t kValueEnd = std::uint64_t{1} << (8 * kValueBytes);

// A missing attribute reads as an empty string, as pugixml gives "" for one, so callers test for
// empty and cannot tell the two apart.
std::string Attribute(const pugi::xml_node& node, const char* name) {
  return std::string(Trimmed(node.attribute(name).value()));
}

// The whole text must be a number: "12a", "+5", an empty text and a value too large for long long
// all give none, so a damaged value is never half read.
std::optional<long long> Integer(std::string_view text) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// Read with "." whatever the locale.
std::optional<double> Decimal(std::string_view text) {
  // As in Integer, nothing may be left over: "1,5" stops at the comma and gives none instead of 1.
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size() ? std::optional(value)
                                                                                   : std::nullopt;
}

// "v/n": v in n bytes, or a plain v in one; scaled to kValueBytes.
std::optional<std::uint64_t> DmxValue(std::string_view text) {
  // "128/1" and "32768/2" both become 2147483648, so values written in different resolutions can
  // be sorted and compared directly.
  text = Trimmed(text);
  const std::size_t slash = text.find('/');
  const std::optional<long long> value = Integer(text.substr(0, slash));
  const std::optional<long long> bytes = slash == std::string_view::npos ? 1 : Integer(text.substr(slash + 1));
  // The byte count is checked before it is used as a shift width. A value must fit its own width:
  // "255/1" passes and "256/1" gives none.
  if (!value || !bytes || *bytes < 1 || *bytes > kValueBytes || *value < 0 || *value >= (1LL << (8 * *bytes))) {
    return std::nullopt;
  }
  return static_cast<std::uint64_t>(*value) << (8 * (kValueBytes - *bytes));
}

// Keeps the top one of the four bytes: 40000/2 gives 156, the coarse byte, with the fine part cut
// off and not rounded.
int EightBit(std::uint64_t value) { return static_cast<int>(value >> (8 * (kValueBytes - 1))); }

// xml has to be the text the node was parsed from, since the node's offset is a position in it.
int LineOf(const pugi::xml_node& node, std::string_view xml) { return LineAt(xml, node.offset_debug()); }

std::string LineText(const pugi::xml_node& node, std::string_view xml) {
  return "line " + std::to_string(LineOf(node, xml));
}

// One repeat of a top-level geometry, such as one head of a bar. Read turns each one that applies
// to a channel into another placement of that channel.
struct GeometryReference {
  std::string name;
  std::string geometry;                     // the top-level geometry it repeats
  std::string root;                         // the top-level geometry it sits in
  std::vector<std::pair<int, int>> breaks;  // DMX break, offset from 1
};

// The references stay in document order, because Read numbers the heads by that order.
struct Geometries {
  std::map<std::string, std::string> rootOf;  // every geometry's top-level one
  std::vector<GeometryReference> references;
};

// In document order, without recursion: a geometry tree may be as deep as
// the file is long.
Geometries CollectGeometries(const pugi::xml_node& top) {
  Geometries geometries;
  std::vector<std::pair<pugi::xml_node, std::string>> pending;  // a node and its top-level geometry
  // Children are pushed last to first, so the stack hands them back first to last; the loop over
  // nested geometries below does the same.
  for (pugi::xml_node child = top.last_child(); child; child = child.previous_sibling()) {
    pending.emplace_back(child, std::string());
  }
  while (!pending.empty()) {
    // The pair is moved into values of its own before the pop, so both names stay valid while the
    // pushes below change the stack.
    const auto [node, root] = std::move(pending.back());
    pending.pop_back();
    if (node.type() != pugi::node_element) {
      continue;
    }
    const std::string name = Attribute(node, "Name");
    // A node with no root yet starts its own. Below an unnamed top-level geometry the root is
    // still empty, so each child there becomes a root itself.
    const std::string nodeRoot = root.empty() ? name : root;
    // A reference is recorded but neither entered in rootOf nor descended into; its Break children
    // are read here.
    if (std::strcmp(node.name(), "GeometryReference") == 0) {
      GeometryReference reference{name, Attribute(node, "Geometry"), nodeRoot, {}};
      for (const pugi::xml_node& dmxBreak : node.children("Break")) {
        const std::optional<long long> number = Integer(Attribute(dmxBreak, "DMXBreak"));
        const std::optional<long long> offset = Integer(Attribute(dmxBreak, "DMXOffset"));
        // A break outside these ranges is dropped without a note. A reference may thus end up with
        // no breaks, which Read has to allow for.
        if (number && offset && *number >= 1 && *number <= 1024 && *offset >= 1 && *offset <= kMaxModeChannels) {
          reference.breaks.emplace_back(static_cast<int>(*number), static_cast<int>(*offset));
        }
      }
      geometries.references.push_back(std::move(reference));
      continue;
    }
    if (!name.empty()) {
      // Where two geometries share a name, emplace keeps the root of the first.
      geometries.rootOf.emplace(name, nodeRoot);
    }
    for (pugi::xml_node child = node.last_child(); child; child = child.previous_sibling()) {
      pending.emplace_back(child, nodeRoot);
    }
  }
  return geometries;
}

using Wheels = std::map<std::string, std::vector<std::string>>;

// Slots keep their file order, and an unnamed slot is kept as an empty string: RangeName finds a
// slot by position, so skipping one would shift all names after it. Wheels of the same name share
// one list.
Wheels WheelsOf(const pugi::xml_node& fixtureType) {
  Wheels wheels;
  for (const pugi::xml_node& wheel : fixtureType.child("Wheels").children("Wheel")) {
    std::vector<std::string>& slots = wheels[Attribute(wheel, "Name")];
    for (const pugi::xml_node& slot : wheel.children("Slot")) {
      slots.push_back(Attribute(slot, "Name"));
    }
  }
  return wheels;
}

// Only the start is stored. Ranges works out the end from the next start once the starts of all
// functions are sorted together.
struct RangeStart {
  std::uint64_t from = 0;
  std::string name;
  std::string attribute;
};

// A channel as the mode lays it out, before its instances are placed.
struct ChannelLayout {
  std::string name;
  std::string geometry;
  std::string dmxBreak;      // a number or "Overwrite"
  std::vector<int> offsets;  // from 1, coarse first; none for a virtual channel
  GdtfAttributeFunction function;
  std::optional<int> defaultValue;
  std::optional<int> highlightValue;
  std::vector<DefinitionRange> ranges;
  std::optional<int> degrees;  // a pan or tilt channel's physical range
  // Kept for the problem texts and for naming a channel that has neither an attribute nor a name.
  int line = 0;
};

// Reads the modes of one fixture type, one after another. It holds a view and two references, so
// the text, the wheels and the geometries must outlive it.
class ModeReader {
 public:
  ModeReader(std::string_view xml, const Wheels& wheels, const Geometries& geometries)
      : xml_(xml), wheels_(wheels), geometries_(geometries) {}

  // Returns at least one mode, and one for each DMX break where the channels spread over several.
  // A mode that cannot be laid out is still returned, with its problem set.
  std::vector<DefinitionMode> Read(const pugi::xml_node& mode);

 private:
  // Gives none only for an unusable offset, and then problem says why.
  std::optional<ChannelLayout> Channel(const pugi::xml_node& channel, const std::string& modeName,
                                       std::string& problem);
  // Also fills defaultValue and degrees, which come from the same functions as the ranges; both
  // are left alone where the functions give no usable value.
  std::vector<DefinitionRange> Ranges(const pugi::xml_node& channel, const std::string& where,
                                      std::optional<int>& defaultValue, std::optional<int>& degrees);
  void Note(std::string note) { notes_.push_back(std::move(note)); }

  std::string_view xml_;
  const Wheels& wheels_;
  const Geometries& geometries_;
  std::vector<std::string> notes_;  // of the mode being read
};

// The set's own name comes first, then the name of the wheel slot it points to, then that of its
// function.
std::string RangeName(const pugi::xml_node& set, const std::string& functionName, const std::string& wheel,
                      const Wheels& wheels) {
  std::string name = Attribute(set, "Name");
  if (!name.empty()) {
    return name;
  }
  const std::optional<long long> slot = Integer(Attribute(set, "WheelSlotIndex"));
  const auto found = wheels.find(wheel);
  // Slot indexes count from 1, so index 3 takes element 2. Index 0, or one past the last slot,
  // falls back to the function's name.
  if (slot && found != wheels.end() && *slot >= 1 && static_cast<std::size_t>(*slot) <= found->second.size()) {
    return found->second[static_cast<std::size_t>(*slot - 1)];
  }
  return functionName;
}

// function is that of the whole channel, while start.attribute belongs to the function the range
// came from. A Shutter1 channel can therefore hold ranges from Shutter1Strobe.
RangeMeaning MeaningOf(const RangeStart& start, ChannelFunction function) {
  if (function != ChannelFunction::Shutter && function != ChannelFunction::Iris) {
    return RangeMeaning::Other;
  }
  // The attribute outranks the name: a set called "Open" inside a strobe function is Strobe.
  if (start.attribute.find("Strobe") != std::string::npos) {
    return RangeMeaning::Strobe;
  }
  std::string lower = start.name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  if (lower.starts_with("open")) {
    return RangeMeaning::Open;
  }
  if (lower.starts_with("close")) {
    return RangeMeaning::Closed;
  }
  return RangeMeaning::Other;
}

// Functions under a mode master apply only while another channel is set so;
// those of its lowest setting stand for the channel.
std::vector<pugi::xml_node> AppliedFunctions(const pugi::xml_node& channel) {
  // Functions without a master are always kept. With masters set from "0/1" and from "128/1", the
  // second is removed. The settings are compared with each other whichever master each function
  // names.
  std::vector<pugi::xml_node> functions;
  std::optional<std::uint64_t> lowestMode;
  for (const pugi::xml_node& logical : channel.children("LogicalChannel")) {
    for (const pugi::xml_node& function : logical.children("ChannelFunction")) {
      functions.push_back(function);
      if (!Attribute(function, "ModeMaster").empty()) {
        const std::optional<std::uint64_t> from = DmxValue(Attribute(function, "ModeFrom"));
        // An unreadable setting counts as kValueEnd, so it loses to any readable one; if none can
        // be read they all tie, and all are kept.
        lowestMode = std::min(lowestMode.value_or(kValueEnd), from.value_or(kValueEnd));
      }
    }
  }
  if (lowestMode) {
    std::erase_if(functions, [&](const pugi::xml_node& function) {
      return !Attribute(function, "ModeMaster").empty() &&
             DmxValue(Attribute(function, "ModeFrom")).value_or(kValueEnd) != *lowestMode;
    });
  }
  return functions;
}

// Collects the starts of all functions and sets that apply, sorts them, and lets each range run up
// to the next start. The result is in 8-bit steps, in rising order and without overlaps.
std::vector<DefinitionRange> ModeReader::Ranges(const pugi::xml_node& channel, const std::string& where,
                                                std::optional<int>& defaultValue, std::optional<int>& degrees) {
  const std::string initial = Attribute(channel, "InitialFunction");
  std::vector<RangeStart> starts;
  const auto damaged = [&](const pugi::xml_node& node, const std::string& value, const std::string& what) {
    Note(where + ": the value '" + value + "' of " + what + " (" + LineText(node, xml_) +
         ") is no DMX value; that range is left out.");
  };
  for (const pugi::xml_node& function : AppliedFunctions(channel)) {
    const std::string attribute = Attribute(function, "Attribute");
    std::string name = Attribute(function, "Name");
    if (name.empty()) {
      name = attribute;
    }
    const std::string fromText = Attribute(function, "DMXFrom");
    const std::optional<std::uint64_t> from = DmxValue(fromText);
    if (!from) {
      damaged(function, fromText, "function '" + name + "'");
      // The function's sets go with it, and so do its default and physical range.
      continue;
    }
    // Without an initial function named, the first one is.
    if (initial.empty() ? !defaultValue : initial.ends_with("." + Attribute(function, "Name"))) {
      // An unreadable default leaves the value unset, so where no initial function is named the
      // next function gets its turn.
      if (const std::optional<std::uint64_t> value = DmxValue(Attribute(function, "Default"))) {
        defaultValue = EightBit(*value);
      }
    }
    const GdtfAttributeFunction what = FunctionOfGdtfAttribute(attribute);
    // PanRotate and TiltRotate also map to Pan and Tilt, so the attribute itself is compared: only
    // the plain ones give the range in degrees, and the first usable one stands.
    if (!degrees && (what.function == ChannelFunction::Pan || what.function == ChannelFunction::Tilt) &&
        (attribute == "Pan" || attribute == "Tilt")) {
      const std::optional<double> physicalFrom = Decimal(Attribute(function, "PhysicalFrom"));
      const std::optional<double> physicalTo = Decimal(Attribute(function, "PhysicalTo"));
      // The direction does not matter: -270 to 270 and 270 to -270 both give 540. A missing or
      // unreadable end gives 0, which the next check turns down.
      const long span = physicalFrom && physicalTo ? std::lround(std::fabs(*physicalTo - *physicalFrom)) : 0;
      if (span > 0 && span <= 100000) {
        degrees = static_cast<int>(span);
      }
    }
    const std::string wheel = Attribute(function, "Wheel");
    std::vector<RangeStart> sets;
    for (const pugi::xml_node& set : function.children("ChannelSet")) {
      const std::string setFrom = Attribute(set, "DMXFrom");
      const std::string setName = RangeName(set, name, wheel, wheels_);
      const std::optional<std::uint64_t> value = DmxValue(setFrom);
      if (!value) {
        damaged(set, setFrom, "set '" + setName + "'");
        continue;
      }
      sets.push_back({*value, setName, attribute});
    }
    // The stretch before the first set belongs to the function itself: with the function from 0
    // and its first set from 10, values 0 to 9 carry the function's name. Without any readable set
    // it covers everything.
    if (sets.empty() || sets.front().from > *from) {
      starts.push_back({*from, name, attribute});
    }
    starts.insert(starts.end(), sets.begin(), sets.end());
  }
  // The sort must be stable: of several entries with the same start, the loop below keeps the
  // first, which is then the first in the file.
  std::stable_sort(starts.begin(), starts.end(),
                   [](const RangeStart& a, const RangeStart& b) { return a.from < b.from; });
  const ChannelFunction function =
      FunctionOfGdtfAttribute(Attribute(channel.child("LogicalChannel"), "Attribute")).function;
  std::vector<DefinitionRange> ranges;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    if (i > 0 && starts[i].from == starts[i - 1].from) {
      continue;
    }
    std::size_t next = i + 1;
    while (next < starts.size() && starts[next].from == starts[i].from) {
      ++next;
    }
    // Starts at "0/1" and "10/1" give the first range an end one step below 10 << 24, whose top
    // byte is 9. The last range runs to the end of the scale.
    const std::uint64_t to = next < starts.size() ? starts[next].from - 1 : kValueEnd - 1;
    int from8 = EightBit(starts[i].from);
    const int to8 = EightBit(to);
    // Fine steps that share a coarse value go to the first of them.
    if (!ranges.empty()) {
      from8 = std::max(from8, ranges.back().to + 1);
    }
    // With two-byte starts 0, 2600 and 2650, the first range ends at 10. The second would begin at
    // 11 but end at 10, so it is dropped, and the third covers 11 to 255.
    if (from8 <= to8) {
      ranges.push_back({from8, to8, starts[i].name, MeaningOf(starts[i], function)});
    }
  }
  return ranges;
}

std::optional<ChannelLayout> ModeReader::Channel(const pugi::xml_node& channel, const std::string& modeName,
                                                 std::string& problem) {
  ChannelLayout layout;
  // Set first, as the fallback name below is built from it.
  layout.line = LineOf(channel, xml_);
  layout.geometry = Attribute(channel, "Geometry");
  const std::string attribute = Attribute(channel.child("LogicalChannel"), "Attribute");
  layout.function = FunctionOfGdtfAttribute(attribute);
  layout.name = attribute.empty() ? Attribute(channel, "Name") : attribute;
  if (layout.name.empty()) {
    layout.name = "Channel " + std::to_string(layout.line);
  }
  layout.dmxBreak = Attribute(channel, "DMXBreak");
  if (layout.dmxBreak.empty()) {
    layout.dmxBreak = "1";
  }
  const std::string offsets = Attribute(channel, "Offset");
  // No offset leaves the list empty, which marks a virtual channel: it is kept in the mode but
  // takes no DMX address.
  if (offsets != "None" && !offsets.empty()) {
    std::size_t start = 0;
    while (start <= offsets.size()) {
      // The last piece ends at the end of the text, and start then moves one past it, which ends
      // the loop. Going on while start equals the size makes the empty piece after a trailing
      // comma count as an error.
      const std::size_t comma = std::min(offsets.find(',', start), offsets.size());
      const std::optional<long long> offset = Integer(Trimmed(std::string_view(offsets).substr(start, comma - start)));
      if (!offset || *offset < 1 || *offset > kMaxModeChannels) {
        problem = "the offset '" + offsets + "' of channel '" + layout.name + "' (" + LineText(channel, xml_) +
                  ") is not one of 1 to " + std::to_string(kMaxModeChannels);
        return std::nullopt;
      }
      layout.offsets.push_back(static_cast<int>(*offset));
      start = comma + 1;
    }
  }
  const std::string where = "Channel '" + layout.name + "' of mode '" + modeName + "'";
  // This has to come before the channel's own default is read, which replaces the one found in the
  // functions.
  layout.ranges = Ranges(channel, where, layout.defaultValue, layout.degrees);
  // Before 1.1 the channel itself held its default.
  if (const std::optional<std::uint64_t> value = DmxValue(Attribute(channel, "Default"))) {
    layout.defaultValue = EightBit(*value);
  }
  if (const std::optional<std::uint64_t> value = DmxValue(Attribute(channel, "Highlight"))) {
    layout.highlightValue = EightBit(*value);
  }
  return layout;
}

// One footprint of a mode: its channels by offset within the break.
struct Placed {
  // Points into the list of layouts in Read, which must not grow or move while placements exist.
  const ChannelLayout* layout;
  // From 1 in the order of the references; 0 for a channel placed without one.
  int head = 0;
  std::string prefix;  // the geometry reference's name
  std::vector<int> offsets;
};

// Turns one footprint into the mode's channels, one entry per byte in DMX order, and sets the
// footprint size. mode.channels must be empty on entry, because the coarse indexes are positions
// in the sorted bytes.
void Order(DefinitionMode& mode, std::vector<Placed> placed) {
  // This first sort settles the ties of the second: where two bytes share an offset, the channel
  // that starts lower comes first.
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    const int left = a.offsets.empty() ? kMaxModeChannels + 1 : a.offsets.front();
    const int right = b.offsets.empty() ? kMaxModeChannels + 1 : b.offsets.front();
    return left < right;
  });
  // One DMX channel, or the single entry that stands for a virtual channel; byte is 0 for the
  // coarse one.
  struct Byte {
    int offset;
    std::size_t coarse;  // index into placed
    int byte;
  };
  std::vector<Byte> bytes;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    for (std::size_t b = 0; b < placed[i].offsets.size(); ++b) {
      bytes.push_back({placed[i].offsets[b], i, static_cast<int>(b)});
    }
    if (placed[i].offsets.empty()) {
      bytes.push_back({kNoOffset, i, 0});
    }
  }
  std::stable_sort(bytes.begin(), bytes.end(), [](const Byte& a, const Byte& b) {
    const int left = a.offset == kNoOffset ? kMaxModeChannels + 1 : a.offset;
    const int right = b.offset == kNoOffset ? kMaxModeChannels + 1 : b.offset;
    return left < right;
  });
  // A fine byte may come before its coarse one in DMX order.
  std::vector<int> coarseIndex(placed.size(), kNoChannel);
  // Indexes are collected in a pass of their own so that a fine byte can point forward. For
  // offsets "2,1" the fine byte is entry 0 and names entry 1 as its coarse one.
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i].byte == 0) {
      coarseIndex[bytes[i].coarse] = static_cast<int>(i);
    }
  }
  // Channels of one attribute on several geometries are told apart by them.
  const auto baseName = [](const Placed& p) {
    return p.prefix.empty() ? p.layout->name : p.prefix + " " + p.layout->name;
  };
  // Counted per placement and not per byte, so a channel's own fine bytes do not make its name
  // look shared.
  std::map<std::string, int> nameCounts;
  for (const Placed& p : placed) {
    ++nameCounts[baseName(p)];
  }
  std::map<int, std::string> taken;
  for (const Byte& byte : bytes) {
    const Placed& source = placed[byte.coarse];
    const ChannelLayout& layout = *source.layout;
    std::string name = baseName(source);
    if (nameCounts[name] > 1 && source.prefix.empty() && !layout.geometry.empty()) {
      name = layout.geometry + " " + name;
    }
    if (byte.offset != kNoOffset) {
      // emplace leaves the first owner in place, so the message can name both. Only the first
      // clash is reported, and not over a problem the mode already has; the channel is added all
      // the same.
      const auto [clash, fresh] = taken.emplace(byte.offset, name);
      if (!fresh && mode.problem.empty()) {
        mode.problem = "channels '" + clash->second + "' and '" + name + "' both take DMX channel " +
                       std::to_string(byte.offset) + " (line " + std::to_string(layout.line) + ")";
      }
      mode.footprint = std::max(mode.footprint, byte.offset);
    }
    DefinitionChannel channel;
    channel.function = layout.function.function;
    channel.instance = layout.function.instance;
    channel.head = source.head;
    // The file counts offsets from 1, the definition from 0.
    channel.offset = byte.offset == kNoOffset ? kNoOffset : byte.offset - 1;
    // Default, highlight and ranges are 8-bit values and go with the coarse entry alone.
    if (byte.byte == 0) {
      channel.name = std::move(name);
      channel.defaultValue = layout.defaultValue;
      channel.highlightValue = layout.highlightValue;
      channel.ranges = layout.ranges;
    } else {
      // The second byte is "fine", the third "fine 2", and each refers back to its coarse entry.
      channel.name = name + (byte.byte == 1 ? " fine" : " fine " + std::to_string(byte.byte));
      channel.coarse = coarseIndex[byte.coarse];
      channel.byte = byte.byte;
    }
    mode.channels.push_back(std::move(channel));
  }
}

// Works in three steps: read the channels, place each one in its break once per matching geometry
// reference, then build a mode from each break.
std::vector<DefinitionMode> ModeReader::Read(const pugi::xml_node& node) {
  const std::string name = Attribute(node, "Name");
  const std::string root = Attribute(node, "Geometry");
  std::string problem;
  notes_.clear();
  std::vector<ChannelLayout> layouts;
  for (const pugi::xml_node& channel : node.child("DMXChannels").children("DMXChannel")) {
    std::optional<ChannelLayout> layout = Channel(channel, name, problem);
    // The channels after a bad one are not read, but those before it are still laid out, and the
    // problem is set on each mode made from them.
    if (!layout) {
      break;
    }
    layouts.push_back(std::move(*layout));
  }
  // Each break is a footprint of its own, patched at its own address.
  std::map<int, std::vector<Placed>> breaks;
  std::map<int, std::string> breakProblems;
  std::size_t placements = 0;
  for (const ChannelLayout& layout : layouts) {
    // The limit must be exceeded by one before the loops stop, since that is how the check after
    // them knows that something was cut off.
    if (placements > kMaxPlacements) {
      break;
    }
    const auto rootOf = geometries_.rootOf.find(layout.geometry);
    // A geometry that was not collected counts as its own root.
    const std::string channelRoot = rootOf == geometries_.rootOf.end() ? layout.geometry : rootOf->second;
    int head = 0;
    for (const GeometryReference& reference : geometries_.references) {
      // A reference counts if it repeats the top-level geometry the channel sits in and belongs to
      // the geometry of this mode; a mode that names no geometry accepts any of them.
      if (reference.geometry != channelRoot || (!root.empty() && reference.root != root)) {
        continue;
      }
      if (placements > kMaxPlacements) {
        break;
      }
      // Counted before the breaks are looked at, so a head keeps the same number for all channels
      // of its geometry even where one of them cannot be placed.
      ++head;
      if (reference.breaks.empty()) {
        continue;
      }
      const std::optional<long long> wanted = Integer(layout.dmxBreak);
      // "Overwrite" takes the last break listed. There is one, because a reference without breaks
      // was skipped above.
      const auto found = layout.dmxBreak == "Overwrite"
                             ? reference.breaks.end() - 1
                             : std::find_if(reference.breaks.begin(), reference.breaks.end(),
                                            [&](const auto& b) { return wanted && b.first == *wanted; });
      if (found == reference.breaks.end()) {
        // Only the footprint of that break lacks the channel.
        std::string& missing = breakProblems[static_cast<int>(std::clamp<long long>(wanted.value_or(1), 1, 1024))];
        if (missing.empty()) {
          missing = "the geometry reference '" + reference.name + "' gives no offset for DMX break " + layout.dmxBreak +
                    " of channel '" + layout.name + "' (line " + std::to_string(layout.line) + ")";
        }
        continue;
      }
      Placed placed{&layout, head, reference.name, {}};
      for (const int offset : layout.offsets) {
        // Both offsets count from 1, so one is taken off: channel offset 3 in a reference at 11
        // lands on 13.
        placed.offsets.push_back(offset + found->second - 1);
      }
      breaks[found->first].push_back(std::move(placed));
      ++placements;
    }
    // No reference repeats this geometry, so the channel stands once at its own offsets. A break
    // that is no number, such as "Overwrite", then means break 1.
    if (head == 0) {
      const int number = static_cast<int>(Integer(layout.dmxBreak).value_or(1));
      breaks[std::clamp(number, 1, 1024)].push_back({&layout, 0, {}, layout.offsets});
      ++placements;
    }
  }
  if (placements > kMaxPlacements && problem.empty()) {
    problem = "its channels and geometry references make more than " + std::to_string(kMaxPlacements) +
              " channels, far more than a DMX universe";
  }
  for (const auto& entry : breakProblems) {
    // The lookup creates an empty footprint for a break that has only a problem, so that a mode
    // exists to report it.
    breaks[entry.first];
  }
  if (breaks.empty()) {
    // A mode without channels still gives one result, which the use of front() below depends on.
    breaks[1];
  }
  std::vector<DefinitionMode> modes;
  for (auto& [number, placed] : breaks) {
    DefinitionMode mode;
    mode.name = modes.empty() ? name : name + ", DMX break " + std::to_string(number);
    // A problem of the whole mode goes before one of a single break.
    mode.problem = problem.empty() ? breakProblems[number] : problem;
    // Must run before Order, which takes the placements over.
    for (const Placed& p : placed) {
      if (p.layout->degrees && p.layout->function.function == ChannelFunction::Pan && !mode.panDegrees) {
        mode.panDegrees = p.layout->degrees;
      }
      if (p.layout->degrees && p.layout->function.function == ChannelFunction::Tilt && !mode.tiltDegrees) {
        mode.tiltDegrees = p.layout->degrees;
      }
    }
    Order(mode, std::move(placed));
    // References can push valid offsets past the universe: offset 20 in a reference at 500 lands
    // on 519.
    if (mode.footprint > kMaxModeChannels && mode.problem.empty()) {
      mode.problem = "it takes " + std::to_string(mode.footprint) + " DMX channels, more than a universe";
    }
    modes.push_back(std::move(mode));
  }
  // Notes gathered while reading concern the channels of all breaks, so they are given once, on
  // the first mode.
  modes.front().notes = std::move(notes_);
  if (modes.size() > 1) {
    std::string others;
    for (std::size_t i = 1; i < modes.size(); ++i) {
      others += (i > 1 ? ", '" : "'") + modes[i].name + "'";
    }
    modes.front().notes.push_back(
        "This mode takes more than one DMX address: the channels of its other DMX breaks "
        "are in the modes " +
        others + ", to be patched at their own address.");
    for (std::size_t i = 1; i < modes.size(); ++i) {
      // 12 is the length of ", DMX break ", put before the number when the mode was named above;
      // the two must change together.
      modes[i].notes.push_back("These are the channels of DMX break " + modes[i].name.substr(name.size() + 12) +
                               " of mode '" + name + "', patched at an address of their own.");
    }
  }
  return modes;
}

DefinitionRead Refused(std::string problem, int line = 0) {
  return {std::nullopt, std::move(problem), line, std::string(kGdtfDescriptionEntry)};
}

// Only adds notes and never refuses the file. "1" counts as 1.0, and the parts are compared as
// numbers, so 1.10 is later than 1.2.
void NoteVersion(const pugi::xml_node& root, std::vector<std::string>& notes) {
  const std::string version = Attribute(root, "DataVersion");
  const std::size_t dot = version.find('.');
  const std::optional<long long> major = Integer(std::string_view(version).substr(0, dot));
  const std::optional<long long> minor =
      dot == std::string::npos ? std::optional<long long>(0) : Integer(std::string_view(version).substr(dot + 1));
  if (!major || !minor) {
    notes.push_back("The file gives no data version it can be read by ('" + version + "'); it is read as GDTF 1.2.");
  } else if (*major > kLatestMajor || (*major == kLatestMajor && *minor > kLatestMinor)) {
    notes.push_back("The file's data version " + version + " is later than GDTF 1.2; it is read as 1.2.");
  }
}

}  // namespace

DefinitionRead ReadGdtfDescriptionXml(std::string_view xml) {
  pugi::xml_document document;
  // The document owns the nodes used from here on, so it has to stay alive until the definition is
  // filled.
  const XmlProblem problem = LoadHardenedXml(xml, kMaxGdtfDescriptionBytes, document);
  if (!problem.text.empty()) {
    return Refused(problem.text, problem.line);
  }
  const pugi::xml_node root = document.document_element();
  const pugi::xml_node fixtureType = root.child("FixtureType");
  // Missing nodes are harmless to ask in pugixml: without a root the name is "", which fails this
  // test.
  if (std::strcmp(root.name(), "GDTF") != 0 || !fixtureType) {
    return Refused(std::string("this is no GDTF description: its root element is '") + root.name() + "'");
  }
  FixtureDefinition definition;
  definition.manufacturer = Attribute(fixtureType, "Manufacturer");
  definition.model = Attribute(fixtureType, "Name");
  definition.shortName = Attribute(fixtureType, "ShortName");
  if (definition.model.empty()) {
    definition.model = Attribute(fixtureType, "LongName");
  }
  if (definition.model.empty()) {
    return Refused("the fixture type names no model", LineOf(fixtureType, xml));
  }
  NoteVersion(root, definition.notes);
  // The reader keeps references to both of these, so they are built first and held in locals.
  const Geometries geometries = CollectGeometries(fixtureType.child("Geometries"));
  const Wheels wheels = WheelsOf(fixtureType);
  ModeReader reader(xml, wheels, geometries);
  for (const pugi::xml_node& node : fixtureType.child("DMXModes").children("DMXMode")) {
    for (DefinitionMode& mode : reader.Read(node)) {
      definition.modes.push_back(std::move(mode));
    }
  }
  if (definition.modes.empty()) {
    return Refused("the fixture type defines no DMX mode", LineOf(fixtureType, xml));
  }
  // One mode with both pan and tilt is enough to make the whole fixture a moving head.
  for (const DefinitionMode& mode : definition.modes) {
    const auto has = [&](ChannelFunction f) {
      return std::any_of(mode.channels.begin(), mode.channels.end(),
                         [f](const DefinitionChannel& c) { return c.function == f; });
    };
    if (has(ChannelFunction::Pan) && has(ChannelFunction::Tilt)) {
      definition.kind = DefinitionKind::MovingHead;
    }
  }
  return {std::move(definition), {}, 0, {}};
}

DefinitionRead ReadGdtfFile(std::string_view bytes, const DefinitionSource&) {
  const GdtfDescription description = ReadGdtfDescription(bytes);
  // The problem comes from the archive and not from the XML, so no line or entry name is given
  // with it.
  if (!description.xml) {
    return {std::nullopt, description.problem, 0, {}};
  }
  return ReadGdtfDescriptionXml(*description.xml);
}

}  // namespace zandrel
