// SPDX-License-Identifier: MIT
#include "core/import/fixture_definition.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace zandrel {
namespace {

// A mode holds at most one DMX universe.
constexpr int kMaxModeChannels = 512;

// Returns a view into text, so it lives no longer than the text does. All-blank input has to leave
// early, since substr throws for a start of npos.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// pugixml gives an empty string for a missing node, so an absent element and an empty one read
// alike.
std::string TextOf(const pugi::xml_node& node) { return std::string(Trimmed(node.child_value())); }

std::string AttributeOf(const pugi::xml_node& node, const char* name) {
  return std::string(Trimmed(node.attribute(name).value()));
}

// Empty for a missing or blank attribute, for trailing characters ("12px") and for a number too
// large for int. A minus sign is accepted, so callers that need a range check it themselves.
std::optional<int> NumberOf(const pugi::xml_node& node, const char* name) {
  const std::string_view text = Trimmed(node.attribute(name).value());
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so only the end position shows
  // that the whole text was a number.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

int LineAt(std::string_view bytes, std::ptrdiff_t offset) {
  const auto end = bytes.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(bytes.size()));
  return 1 + static_cast<int>(std::count(bytes.begin(), end, '\n'));
}

QxfRead Refused(std::string problem, int line = 0) { return {std::nullopt, std::move(problem), line}; }

// A missing Physical element arrives as a null node, whose children are null too, so it ends as no
// focus. A Focus element without a readable PanMax or TiltMax still counts, with 0 for that value.
std::optional<QxfFocus> FocusOf(const pugi::xml_node& physical) {
  const pugi::xml_node focus = physical.child("Focus");
  if (!focus) {
    return std::nullopt;
  }
  return QxfFocus{NumberOf(focus, "PanMax").value_or(0), NumberOf(focus, "TiltMax").value_or(0)};
}

QxfChannel ChannelOf(const pugi::xml_node& node) {
  QxfChannel channel;
  channel.name = AttributeOf(node, "Name");
  channel.preset = AttributeOf(node, "Preset");
  const pugi::xml_node group = node.child("Group");
  channel.group = TextOf(group);
  // Without a Byte attribute the channel counts as a coarse one; IsFineChannel looks for 1 here.
  channel.groupByte = NumberOf(group, "Byte").value_or(0);
  for (const pugi::xml_node& capability : node.children("Capability")) {
    const std::optional<int> min = NumberOf(capability, "Min");
    const std::optional<int> max = NumberOf(capability, "Max");
    // A capability lacking either bound is left out, while the channel and its other ranges stay.
    if (min && max) {
      channel.capabilities.push_back({*min, *max, TextOf(capability)});
    }
  }
  return channel;
}

// The first bad channel ends the reading and sets problem, with the name, focus and earlier
// channels kept. The other modes of the definition are not affected.
QxfMode ModeOf(const pugi::xml_node& node) {
  QxfMode mode;
  mode.name = AttributeOf(node, "Name");
  mode.focus = FocusOf(node.child("Physical"));
  for (const pugi::xml_node& channel : node.children("Channel")) {
    const std::optional<int> number = NumberOf(channel, "Number");
    if (!number || *number < 0 || *number >= kMaxModeChannels) {
      mode.problem = "channel number '" + AttributeOf(channel, "Number") + "' is not one of 0 to " +
                     std::to_string(kMaxModeChannels - 1);
      return mode;
    }
    const auto offset = static_cast<std::size_t>(*number);
    if (offset >= mode.channels.size()) {
      // Numbers may come in any order and with gaps, which stay empty strings: 0 and 3 alone give
      // four entries, with 1 and 2 empty.
      mode.channels.resize(offset + 1);
    }
    // An empty entry means the number is still unused. That holds because a channel without a name
    // is refused below; stored as empty, it would hide a second use of its number.
    if (!mode.channels[offset].empty()) {
      mode.problem = "channel number " + std::to_string(*number) + " is given twice";
      return mode;
    }
    mode.channels[offset] = TextOf(channel);
    if (mode.channels[offset].empty()) {
      mode.problem = "channel number " + std::to_string(*number) + " names no channel";
      return mode;
    }
  }
  return mode;
}

// A document type may only name the root: an internal subset could declare
// entities, an external identifier points outside the file. Neither is
// ever fetched or expanded; such a file is refused rather than half read.
bool PlainDocumentType(std::string_view declaration) {
  // The characters cover an internal subset, markup, parameter entities and quoted identifiers;
  // the two keywords catch an external identifier even without its quotes.
  return declaration.find_first_of("[<>%&\"'") == std::string_view::npos &&
         declaration.find("SYSTEM") == std::string_view::npos && declaration.find("PUBLIC") == std::string_view::npos;
}

}  // namespace

// Names are compared exactly, and the first of several equal ones wins. The pointer leads into
// channels, so a change to that vector can invalidate it.
const QxfChannel* QxfDefinition::Channel(std::string_view name) const {
  const auto found =
      std::find_if(channels.begin(), channels.end(), [name](const QxfChannel& c) { return c.name == name; });
  return found == channels.end() ? nullptr : &*found;
}

// Checks run from the outside in: size, XML, document type, root element, then the contents. A
// failure of these refuses the whole file, whereas a faulty mode is kept with its own problem
// text.
QxfRead ReadQxfDefinition(std::string_view bytes) {
  // Comes before parsing, so an oversized file costs no document tree.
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
    // pugixml keeps this node only because parse_doctype is set above; without that flag the check
    // would have nothing to look at.
    if (node.type() == pugi::node_doctype && !PlainDocumentType(node.value())) {
      const std::size_t declaration = bytes.find("<!DOCTYPE");
      const std::ptrdiff_t offset =
          declaration == std::string_view::npos ? 0 : static_cast<std::ptrdiff_t>(declaration);
      return Refused("the document type declares more than its name, which is not read", LineAt(bytes, offset));
    }
  }
  const pugi::xml_node root = document.document_element();
  // Element names are case-sensitive in XML, so "fixturedefinition" is refused.
  if (std::strcmp(root.name(), "FixtureDefinition") != 0) {
    return Refused(std::string("this is no fixture definition: its root element is '") + root.name() + "'");
  }
  QxfDefinition definition;
  definition.manufacturer = TextOf(root.child("Manufacturer"));
  definition.model = TextOf(root.child("Model"));
  definition.type = TextOf(root.child("Type"));
  definition.focus = FocusOf(root.child("Physical"));
  for (const pugi::xml_node& channel : root.children("Channel")) {
    definition.channels.push_back(ChannelOf(channel));
  }
  for (const pugi::xml_node& mode : root.children("Mode")) {
    definition.modes.push_back(ModeOf(mode));
  }
  // The model is the one text that must be there; manufacturer and type may stay empty.
  if (definition.model.empty()) {
    return Refused("the definition names no model");
  }
  return {std::move(definition), {}, 0};
}

std::string QxfProblemText(const QxfRead& read) {
  return read.line > 0 ? "line " + std::to_string(read.line) + ": " + read.problem : read.problem;
}

}  // namespace zandrel
