// SPDX-License-Identifier: MIT
#include "core/import/ofl/ofl_reader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/ports/file_input.h"

namespace zandrel {
namespace {

// Key order matters: pixel groups and inserts repeat in the order written.
using Json = nlohmann::ordered_json;
using F = ChannelFunction;

// The most channels a mode may take, the size of one DMX universe. It also bounds each axis of a
// pixelCount, the pixels that count makes, and the rows of one matrix insert.
constexpr int kMaxModeChannels = 512;
// Template channels times the pixels and groups they are resolved for.
constexpr std::size_t kMaxTemplateChannels = 65536;
// The placeholder in template channels. Keys, names, fine aliases and switchChannels entries have
// it replaced by the key of a pixel or a pixel group.
constexpr std::string_view kPixelKey = "$pixelKey";
constexpr std::string_view kManufacturersFile = "manufacturers.json";

int LineAt(std::string_view bytes, std::size_t offset) {
  return 1 + static_cast<int>(std::count(bytes.begin(), bytes.begin() + std::min(offset, bytes.size()), '\n'));
}

// Gives nullptr both for a missing key and for a value that is no object, so lookups can be
// chained without a type check in between. The pointer leads into the JSON it was given and lives
// no longer than that does.
const Json* Member(const Json& object, std::string_view key) {
  if (!object.is_object()) {
    return nullptr;
  }
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

// An absent value, a JSON null and a value of another type all become "". Mode and Expand rely on
// this: a null in a channel list turns into the empty key that stands for an unused channel.
std::string Text(const Json* value) { return value != nullptr && value->is_string() ? value->get<std::string>() : ""; }

std::optional<double> Number(const Json* value) {
  return value != nullptr && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

// Either json holds the document, or problem says why not and line, counted from 1, says where.
struct ParsedJson {
  std::optional<Json> json;
  std::string problem;
  int line = 0;
};

ParsedJson Parse(std::string_view bytes) {
  try {
    return {Json::parse(bytes.begin(), bytes.end()), {}, 0};
  } catch (const Json::parse_error& error) {
    // The library's message names the byte; the line is what a person finds.
    std::string what = error.what();
    // Only what follows the last ": " of the message is kept; a message without one is kept whole.
    const std::size_t detail = what.rfind(": ");
    what = detail == std::string::npos ? what : what.substr(detail + 2);
    // The library counts bytes from 1 and LineAt from 0. A byte of 0 stays 0, as subtracting from
    // it would wrap around to a huge offset.
    return {std::nullopt, "the JSON breaks here: " + what, LineAt(bytes, error.byte > 0 ? error.byte - 1 : 0)};
  }
}

// The search goes on behind the inserted text, so a replacement that itself holds the placeholder
// is not replaced again and the loop ends. "Red $pixelKey" for pixel "3" becomes "Red 3". The text
// searched for must not be empty.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// Names are compared exactly, case included. Orange has no function of its own here and shares
// Amber's.
constexpr std::array<std::pair<std::string_view, F>, 14> kColours{{
    {"Red", F::Red},
    {"Green", F::Green},
    {"Blue", F::Blue},
    {"Cyan", F::Cyan},
    {"Magenta", F::Magenta},
    {"Yellow", F::Yellow},
    {"Amber", F::Amber},
    {"White", F::White},
    {"Warm White", F::WarmWhite},
    {"Cold White", F::ColdWhite},
    {"UV", F::Uv},
    {"Lime", F::Lime},
    {"Indigo", F::Indigo},
    {"Orange", F::Amber},
}};

// Capability types; the wheel types depend on the wheel and are read apart.
constexpr std::array<std::pair<std::string_view, F>, 33> kCapabilityTypes{{
    {"Intensity", F::Dimmer},
    {"ColorPreset", F::ColourMacro},
    {"ColorTemperature", F::Cto},
    {"ShutterStrobe", F::Shutter},
    {"StrobeSpeed", F::Shutter},
    {"StrobeDuration", F::Shutter},
    {"Pan", F::Pan},
    {"PanContinuous", F::Pan},
    {"Tilt", F::Tilt},
    {"TiltContinuous", F::Tilt},
    {"PanTiltSpeed", F::Speed},
    {"Effect", F::Effect},
    {"EffectSpeed", F::Speed},
    {"EffectDuration", F::Speed},
    {"EffectParameter", F::Effect},
    {"SoundSensitivity", F::Control},
    {"BeamAngle", F::Zoom},
    {"BeamPosition", F::Control},
    {"Focus", F::Focus},
    {"Zoom", F::Zoom},
    {"Iris", F::Iris},
    {"IrisEffect", F::Iris},
    {"Frost", F::Frost},
    {"FrostEffect", F::Frost},
    {"Prism", F::Prism},
    {"PrismRotation", F::PrismRotation},
    {"Fog", F::Fog},
    {"FogOutput", F::Fog},
    {"FogType", F::Fog},
    {"Speed", F::Speed},
    {"Time", F::Speed},
    {"Maintenance", F::Maintenance},
    {"Generic", F::Control},
}};

// What a key in a mode's channel list stands for: the JSON that defines the channel, and which of
// its bytes the key means. Coarse and fine keys of one channel share the same JSON and the same
// coarse key, which is how Mode pairs them.
struct ChannelSource {
  const Json* channel = nullptr;  // its JSON in availableChannels or templateChannels
  std::string key;                // the resolved key of the coarse channel
  int byte = 0;                   // 0 coarse, 1 fine, 2 the byte below
  // 0 for a channel of availableChannels. Pixels count from 1 in matrix order, and groups count
  // from 1 again in their own order.
  int head = 0;
  std::string pixel;  // the pixel or group key a template channel is resolved for
};

// Reads one parsed fixture in steps that build on each other: IndexPixels lists the matrix,
// IndexChannels resolves every key against those pixels and groups, and Mode then looks up the
// keys a mode names. Read runs them in that order and moves the definition out at the end, so a
// reader serves for one Read.
class FixtureReader {
 public:
  FixtureReader(const Json& fixture, std::string manufacturer) : fixture_(fixture) {
    definition_.manufacturer = std::move(manufacturer);
  }

  DefinitionRead Read();

 private:
  void IndexChannels();
  void IndexPixels();
  DefinitionMode Mode(const Json& mode);
  std::vector<std::pair<std::string, int>> Expand(const Json& insert, std::string& problem) const;
  std::optional<ChannelSource> Resolve(const std::string& key) const;
  DefinitionChannel Channel(const ChannelSource& source, const std::string& key, DefinitionMode& mode) const;
  F FunctionOf(const Json& capability, const std::string& key) const;
  std::string RangeName(const Json& capability) const;
  std::string SwitchedTo(const std::string& alias, DefinitionMode& mode) const;

  // Held by reference, and the channel pointers in channels_ lead into it, so the JSON has to
  // outlive the reader.
  const Json& fixture_;
  FixtureDefinition definition_;
  std::map<std::string, ChannelSource> channels_;  // every key a mode may name, resolved
  std::vector<std::string> pixels_;                // pixel keys, in the matrix's order
  // Group keys in the order written. Both the order of "eachPixelGroup" and a group's head number
  // come from it.
  std::vector<std::string> groupOrder_;
  std::map<std::string, std::array<int, 3>> positions_;  // pixel key: x, y, z from 1
  std::string problem_;                                  // why the fixture cannot be read at all
};

// Fills pixels_, positions_ and groupOrder_. Every key put into pixels_ gets a position too, which
// the sort in Expand counts on. A fixture without a matrix leaves all three empty.
void FixtureReader::IndexPixels() {
  const Json* matrix = Member(fixture_, "matrix");
  if (matrix == nullptr) {
    return;
  }
  // Written pixel keys win; pixelCount is looked at only where pixelKeys is absent or no array.
  if (const Json* keys = Member(*matrix, "pixelKeys"); keys != nullptr && keys->is_array()) {
    int z = 0;
    for (const Json& layer : *keys) {
      ++z;
      int y = 0;
      for (const Json& row : layer.is_array() ? layer : Json::array()) {
        ++y;
        int x = 0;
        for (const Json& key : row.is_array() ? row : Json::array()) {
          // Counted before the entry is tested, so a gap in the layout still takes up its place:
          // in the row [null, "A"], pixel A sits at x = 2.
          ++x;
          if (key.is_string() && pixels_.size() < kMaxTemplateChannels) {
            pixels_.push_back(key.get<std::string>());
            positions_[pixels_.back()] = {x, y, z};
          }
        }
      }
    }
  } else if (const Json* count = Member(*matrix, "pixelCount");
             count != nullptr && count->is_array() && count->size() == 3) {
    std::array<int, 3> size{};
    for (std::size_t axis = 0; axis < 3; ++axis) {
      // A size that is no number counts as 1. With each axis held to 512, the product below is at
      // most 134217728 and fits an int.
      size[axis] = std::clamp(static_cast<int>(Number(&(*count)[axis]).value_or(1)), 1, kMaxModeChannels);
    }
    if (size[0] * size[1] * size[2] > kMaxModeChannels) {
      // Leaves before the groups are read, so such a matrix has neither pixels nor groups.
      return;
    }
    // The number of axes longer than one pixel decides how the keys are spelt.
    const int dimensions = (size[0] > 1) + (size[1] > 1) + (size[2] > 1);
    for (int z = 1; z <= size[2]; ++z) {
      for (int y = 1; y <= size[1]; ++y) {
        for (int x = 1; x <= size[0]; ++x) {
          // Along a single axis the other two factors are 1, so the product is the running number:
          // in a 1 x 4 x 1 matrix the third pixel is "3". With a depth of 1 a flat matrix gives
          // "(2, 1)"; any other gives all three, as in "(2, 1, 3)", even where one axis is 1.
          std::string key = dimensions <= 1 ? std::to_string(x * y * z)
                            : size[2] == 1
                                ? "(" + std::to_string(x) + ", " + std::to_string(y) + ")"
                                : "(" + std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(z) + ")";
          // The position has to be stored first, since the next line moves the key away.
          positions_[key] = {x, y, z};
          pixels_.push_back(std::move(key));
        }
      }
    }
  }
  if (const Json* groups = Member(*matrix, "pixelGroups"); groups != nullptr && groups->is_object()) {
    // A group's channels stand for all its pixels at once; who they are
    // does not change the channels.
    for (const auto& entry : groups->items()) {
      groupOrder_.push_back(entry.key());
    }
  }
}

// Fills channels_ with each coarse key and each fine alias, template channels once per pixel and
// per group. Needs the lists IndexPixels makes. A key that comes up twice keeps the later entry,
// so a template channel replaces a plain one of the same resolved name.
void FixtureReader::IndexChannels() {
  const auto add = [&](const std::string& key, const Json& channel, int head, const std::string& pixel) {
    // For pixel "2", the template "Red $pixelKey" with the alias "Red $pixelKey fine" gives "Red
    // 2" as byte 0 and "Red 2 fine" as byte 1, both with "Red 2" as the coarse key.
    const std::string resolved = pixel.empty() ? key : Replaced(key, kPixelKey, pixel);
    channels_[resolved] = {&channel, resolved, 0, head, pixel};
    if (const Json* aliases = Member(channel, "fineChannelAliases"); aliases != nullptr && aliases->is_array()) {
      int byte = 0;
      for (const Json& alias : *aliases) {
        // The place in the list is the byte, so an entry that is no string still uses up its
        // number.
        ++byte;
        if (alias.is_string()) {
          const std::string name = pixel.empty() ? alias.get<std::string>() : Replaced(alias, kPixelKey, pixel);
          channels_[name] = {&channel, resolved, byte, head, pixel};
        }
      }
    }
  };
  if (const Json* available = Member(fixture_, "availableChannels"); available != nullptr && available->is_object()) {
    for (const auto& [key, channel] : available->items()) {
      add(key, channel, 0, {});
    }
  }
  if (const Json* templates = Member(fixture_, "templateChannels"); templates != nullptr && templates->is_object()) {
    std::size_t perPixel = 0;
    for (const auto& [key, channel] : templates->items()) {
      const Json* aliases = Member(channel, "fineChannelAliases");
      // The map entries one pixel or group costs: the coarse key and one for each alias.
      perPixel += 1 + (aliases != nullptr && aliases->is_array() ? aliases->size() : 0);
    }
    // Checked before any entry is made, so an outsized matrix costs no memory here. Four templates
    // with one alias each cost 8 a pixel, so 8192 pixels and groups together still pass and 8193
    // do not.
    if (perPixel * (pixels_.size() + groupOrder_.size()) > kMaxTemplateChannels) {
      problem_ = "its matrix repeats template channels more than " + std::to_string(kMaxTemplateChannels) +
                 " times, far more than any fixture";
      return;
    }
    std::vector<std::string> keys = pixels_;
    keys.insert(keys.end(), groupOrder_.begin(), groupOrder_.end());
    for (const auto& [key, channel] : templates->items()) {
      for (std::size_t i = 0; i < keys.size(); ++i) {
        // Groups follow the pixels in this list but count from the start again: with three pixels,
        // i = 3 is the first group and gets head 1. The lookup of heads in Expand numbers them the
        // same way, and the two have to stay in step.
        const std::size_t pixel = i < pixels_.size() ? i : i - pixels_.size();
        add(key, channel, static_cast<int>(pixel) + 1, keys[i]);
      }
    }
  }
}

// Knows only keys that a channel or a fine alias defines. For a key that exists only through
// switchChannels it gives nothing, and Mode then asks SwitchedTo.
std::optional<ChannelSource> FixtureReader::Resolve(const std::string& key) const {
  const auto found = channels_.find(key);
  return found == channels_.end() ? std::nullopt : std::optional(found->second);
}

// Maps one capability to a function. The key is the coarse channel's resolved key; it matters only
// for wheels, where it stands in for a wheel the capability does not name.
F FixtureReader::FunctionOf(const Json& capability, const std::string& key) const {
  const std::string type = Text(Member(capability, "type"));
  if (type == "ColorIntensity") {
    const std::string colour = Text(Member(capability, "color"));
    for (const auto& [name, function] : kColours) {
      if (colour == name) {
        return function;
      }
    }
    // A colour outside the table ends here, as the type table below has no entry for
    // ColorIntensity.
    return F::None;
  }
  if (type.starts_with("Wheel")) {
    // A capability names its wheel, or the wheel is named as the channel.
    std::string wheel = Text(Member(capability, "wheel"));
    if (wheel.empty()) {
      wheel = key;
    }
    // The name decides only as long as the fixture lists no slots for this wheel. Where it does,
    // the slots overrule the name: one slot of type "Gobo" makes it a gobo wheel, and none makes
    // it a colour wheel.
    bool gobo = wheel.find("Gobo") != std::string::npos || wheel.find("gobo") != std::string::npos;
    if (const Json* wheels = Member(fixture_, "wheels");
        const Json* found = wheels ? Member(*wheels, wheel) : nullptr) {
      if (const Json* slots = Member(*found, "slots"); slots != nullptr && slots->is_array()) {
        gobo =
            std::any_of(slots->begin(), slots->end(), [](const Json& s) { return Text(Member(s, "type")) == "Gobo"; });
      }
    }
    // Only the turning of a slot is a function apart, and only on a gobo wheel. Other wheel types,
    // shaking and spinning among them, count as the wheel itself.
    if (type == "WheelSlotRotation") {
      return gobo ? F::GoboRotation : F::ColourWheel;
    }
    return gobo ? F::GoboWheel : F::ColourWheel;
  }
  if (type == "Rotation") {
    return F::Effect;
  }
  for (const auto& [name, function] : kCapabilityTypes) {
    if (type == name) {
      return function;
    }
  }
  // NoFunction ends here as well, as does a type the table does not list.
  return F::None;
}

// Turns a type's name into a label: "PanTiltSpeed" becomes "Pan tilt speed". The first letter
// keeps its case.
std::string SpacedType(std::string_view type) {
  std::string spaced;
  for (const char c : type) {
    if (c >= 'A' && c <= 'Z' && !spaced.empty()) {
      spaced += ' ';
      spaced += static_cast<char>(c - 'A' + 'a');
    } else {
      spaced += c;
    }
  }
  return spaced;
}

// Finds the label of a range. The capability's own comment goes first, then the detail that tells
// it apart from others of its type, and at last the type itself spelt as words.
std::string FixtureReader::RangeName(const Json& capability) const {
  if (std::string comment = Text(Member(capability, "comment")); !comment.empty()) {
    return comment;
  }
  const std::string type = Text(Member(capability, "type"));
  if (type == "ShutterStrobe") {
    return Text(Member(capability, "shutterEffect"));
  }
  if (type == "Effect" && Member(capability, "effectName") != nullptr) {
    return Text(Member(capability, "effectName"));
  }
  if (type == "ColorIntensity") {
    return Text(Member(capability, "color"));
  }
  if (type == "WheelSlot") {
    // The slot's own name, where the wheel gives one.
    const std::optional<double> slot = Number(Member(capability, "slotNumber"));
    const Json* wheels = Member(fixture_, "wheels");
    const Json* wheel = wheels != nullptr ? Member(*wheels, Text(Member(capability, "wheel"))) : nullptr;
    // A capability that names no known wheel can still mean only one where the fixture has just
    // one.
    if (wheel == nullptr && wheels != nullptr && wheels->is_object() && wheels->size() == 1) {
      wheel = &wheels->begin().value();
    }
    const Json* slots = wheel != nullptr ? Member(*wheel, "slots") : nullptr;
    // Slots count from 1, so the bounds keep the index below inside the array. A number between
    // two slots is cut down: 2.5 gives the name of slot 2.
    if (slot && slots != nullptr && slots->is_array() && *slot >= 1 && *slot <= static_cast<double>(slots->size())) {
      const Json& found = (*slots)[static_cast<std::size_t>(*slot) - 1];
      std::string name = Text(Member(found, "name"));
      // A slot without a name is called by its type.
      return name.empty() ? Text(Member(found, "type")) : name;
    }
  }
  return SpacedType(type);
}

// Only ShutterStrobe can be open, closed or strobing. An effect other than "Open" and "Closed", or
// none at all, counts as strobing.
RangeMeaning MeaningOf(const Json& capability) {
  if (Text(Member(capability, "type")) != "ShutterStrobe") {
    return RangeMeaning::Other;
  }
  const std::string effect = Text(Member(capability, "shutterEffect"));
  return effect == "Open" ? RangeMeaning::Open : effect == "Closed" ? RangeMeaning::Closed : RangeMeaning::Strobe;
}

// The distance the capability turns through, whichever way: "-270deg" to "270deg" is 540, and so
// is "540deg" to "0deg". Angles in other units, or only one of the two, give nothing.
std::optional<int> DegreesOf(const Json& capability) {
  const auto degrees = [](const Json* value) -> std::optional<double> {
    const std::string text = Text(value);
    if (!text.ends_with("deg")) {
      return std::nullopt;
    }
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size() - 3, number);
    // The number has to reach right up to "deg", so "540 deg" with a blank is refused.
    return error == std::errc() && end == text.data() + text.size() - 3 ? std::optional(number) : std::nullopt;
  };
  const std::optional<double> start = degrees(Member(capability, "angleStart"));
  const std::optional<double> end = degrees(Member(capability, "angleEnd"));
  if (!start || !end) {
    return std::nullopt;
  }
  const long span = std::lround(std::fabs(*end - *start));
  // A span that rounds to 0 is no travel; giving nothing lets Channel go on to ask the next
  // capability.
  return span > 0 && span <= 100000 ? std::optional(static_cast<int>(span)) : std::nullopt;
}

// A dmxRange's two numbers, where it is two numbers.
std::optional<std::pair<double, double>> RangeValues(const Json& range) {
  if (!range.is_array() || range.size() != 2 || !range[0].is_number() || !range[1].is_number()) {
    return std::nullopt;
  }
  return std::pair(range[0].get<double>(), range[1].get<double>());
}

// Puts the two ways a channel lists its capabilities, an array or a single object, into one list.
// The array wins where both are there, and with neither the list is empty. The pointers lead into
// the channel's JSON.
std::vector<const Json*> Capabilities(const Json& channel) {
  std::vector<const Json*> capabilities;
  if (const Json* many = Member(channel, "capabilities"); many != nullptr && many->is_array()) {
    for (const Json& capability : *many) {
      capabilities.push_back(&capability);
    }
  } else if (const Json* one = Member(channel, "capability"); one != nullptr) {
    capabilities.push_back(one);
  }
  return capabilities;
}

// The bytes a channel's values are written in: as said, or as wide as its
// fine aliases make it where a value needs more than one byte.
int ValueBytes(const Json& channel) {
  const std::string resolution = Text(Member(channel, "dmxValueResolution"));
  if (!resolution.empty()) {
    // A resolution other than the two wider ones counts as one byte.
    return resolution == "24bit" ? 3 : resolution == "16bit" ? 2 : 1;
  }
  const Json* aliases = Member(channel, "fineChannelAliases");
  // Aliases beyond the second are not counted, so values are at most three bytes wide.
  const int finest =
      1 + (aliases != nullptr && aliases->is_array() ? static_cast<int>(std::min<std::size_t>(aliases->size(), 2)) : 0);
  double largest = 0;
  for (const Json* capability : Capabilities(channel)) {
    if (const Json* range = Member(*capability, "dmxRange");
        range != nullptr && range->is_array() && range->size() == 2) {
      largest = std::max({largest, Number(&(*range)[0]).value_or(0), Number(&(*range)[1]).value_or(0)});
    }
  }
  // With one fine alias, a range up to 65535 means two bytes, while a range up to 255 means the
  // values are written for the coarse byte alone.
  return largest > 255 ? finest : 1;
}

// Brings a value down to the coarse byte. A number loses its lower bytes: 32768 in two bytes is
// 32768 >> 8 = 128. A percentage is taken of 255 whatever the width: "50%" is 127.5, rounded to
// 128.
std::optional<int> EightBitValue(const Json* value, int bytes) {
  if (value == nullptr) {
    return std::nullopt;
  }
  // A negative number is passed on to the text branch, where it reads as "" and gives nothing.
  if (const std::optional<double> number = Number(value); number && *number >= 0) {
    return std::clamp(static_cast<int>(*number) >> (8 * (bytes - 1)), 0, 255);
  }
  const std::string text = Text(value);
  double percent = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), percent);
  // The test for "%" comes first because it also rules out an empty text, for which size() - 1
  // would wrap around. The number has to end right at the sign.
  if (!text.ends_with('%') || error != std::errc() || end != text.data() + text.size() - 1) {
    return std::nullopt;
  }
  return std::clamp(static_cast<int>(std::lround(percent * 255 / 100)), 0, 255);
}

// Finds what a key stands for that exists only through switchChannels: the channel that the
// switching channel selects at its default value. Gives "" where nothing is found. The first
// switching channel in key order settles it; later ones are not asked.
std::string FixtureReader::SwitchedTo(const std::string& alias, DefinitionMode& mode) const {
  for (const auto& entry : channels_) {
    const std::string& key = entry.first;
    const ChannelSource& source = entry.second;
    // Fine keys lead to the same JSON as their coarse key, so looking at the coarse one is enough.
    if (source.byte != 0) {
      continue;
    }
    const std::vector<const Json*> capabilities = Capabilities(*source.channel);
    // A template channel's aliases name its pixel as the template does.
    const auto resolved = [&](const std::string& text) { return Replaced(text, kPixelKey, source.pixel); };
    // The key this capability puts in the alias's place, or "" where it does not switch the alias.
    const auto targetOf = [&](const Json* c) -> std::string {
      const Json* switched = Member(*c, "switchChannels");
      if (switched == nullptr || !switched->is_object()) {
        return {};
      }
      for (const auto& [from, to] : switched->items()) {
        if (resolved(from) == alias) {
          return resolved(Text(&to));
        }
      }
      return {};
    };
    const auto switches = [&](const Json* c) { return !targetOf(c).empty(); };
    if (std::none_of(capabilities.begin(), capabilities.end(), switches)) {
      continue;
    }
    const int bytes = ValueBytes(*source.channel);
    // A channel without a default counts as resting at 0.
    const int value = EightBitValue(Member(*source.channel, "defaultValue"), bytes).value_or(0);
    const Json* chosen = nullptr;
    for (const Json* capability : capabilities) {
      const Json* range = Member(*capability, "dmxRange");
      // The first switching capability with a range is taken for a start, and one whose range
      // holds the default replaces it. With the ranges 0 to 127 and 128 to 255 and a default of
      // 200, the first is chosen and then gives way to the second. The borders are cut to the
      // coarse byte, as the default was.
      if (switches(capability) && range != nullptr && range->is_array() && range->size() == 2 &&
          (chosen == nullptr || (static_cast<int>(Number(&(*range)[0]).value_or(0)) >> (8 * (bytes - 1)) <= value &&
                                 value <= static_cast<int>(Number(&(*range)[1]).value_or(0)) >> (8 * (bytes - 1))))) {
        chosen = capability;
      }
    }
    const std::string target = chosen != nullptr ? targetOf(chosen) : "";
    if (!target.empty()) {
      mode.notes.push_back("Channel '" + alias + "' is switched by '" + key + "'; it is imported as '" + target +
                           "', what it does at that channel's default.");
    }
    return target;
  }
  return {};
}

// Builds the row for one byte of a channel. The offset and the link from a fine row to its coarse
// one are left to Mode, which knows the rows around it. Through the mode it also reports pan and
// tilt travel, and notes on capabilities it leaves out.
DefinitionChannel FixtureReader::Channel(const ChannelSource& source, const std::string& key,
                                         DefinitionMode& mode) const {
  const Json& json = *source.channel;
  DefinitionChannel channel;
  std::string name = Text(Member(json, "name"));
  name = name.empty() ? source.key : Replaced(name, kPixelKey, source.pixel);
  channel.head = source.head;
  const std::vector<const Json*> capabilities = Capabilities(json);
  // The first capability that does something gives the whole channel its function, so a leading
  // NoFunction range does not hide it.
  for (const Json* capability : capabilities) {
    if (Text(Member(*capability, "type")) != "NoFunction") {
      channel.function = FunctionOf(*capability, source.key);
      break;
    }
  }
  // A fine row has the function and head of its channel, but goes by the name the mode uses.
  // Default, highlight and ranges stay with the coarse row.
  if (source.byte > 0) {
    channel.name = key;
    channel.byte = source.byte;
    return channel;
  }
  channel.name = std::move(name);
  const int bytes = ValueBytes(json);
  channel.defaultValue = EightBitValue(Member(json, "defaultValue"), bytes);
  channel.highlightValue = EightBitValue(Member(json, "highlightValue"), bytes);
  for (const Json* capability : capabilities) {
    const F function = FunctionOf(*capability, source.key);
    // Only capabilities that match the channel's own function give the travel. The first usable
    // span is kept for the whole mode, so a second pan channel does not change it.
    if ((function == F::Pan || function == F::Tilt) && function == channel.function) {
      std::optional<int>& degrees = function == F::Pan ? mode.panDegrees : mode.tiltDegrees;
      if (!degrees) {
        degrees = DegreesOf(*capability);
      }
    }
    const Json* range = Member(*capability, "dmxRange");
    // A capability without a dmxRange covers the whole channel.
    int from = 0;
    int to = 255;
    if (range != nullptr) {
      const std::optional<std::pair<double, double>> values = RangeValues(*range);
      // Anything but two numbers becomes -1, so the one test below also turns down a malformed
      // range.
      const double low = values ? values->first : -1;
      const double high = values ? values->second : -1;
      // The upper end has to stay below 256, 65536 or 16777216 for one, two or three bytes.
      if (low < 0 || high < low || high >= std::ldexp(1.0, 8 * bytes)) {
        mode.notes.push_back("Channel '" + channel.name + "' has a capability whose dmxRange is no range of " +
                             std::to_string(8 * bytes) + "-bit values; it is left out.");
        continue;
      }
      from = static_cast<int>(low) >> (8 * (bytes - 1));
      to = static_cast<int>(high) >> (8 * (bytes - 1));
    }
    // Borders that differ only in their fine bytes fall together on the coarse one: 0 to 1000 and
    // 1001 to 2000 in 16 bits become 0 to 3 and 3 to 7, and the second then starts at 4. This
    // keeps the ranges ascending and free of overlap.
    if (!channel.ranges.empty()) {
      from = std::max(from, channel.ranges.back().to + 1);
    }
    // A range that lies wholly within values already taken has nothing left and is dropped.
    if (from <= to) {
      channel.ranges.push_back({from, to, RangeName(*capability), MeaningOf(*capability)});
    }
  }
  return channel;
}

// Turns a matrix insert into keys in DMX order, each with a head that only unused channels need.
// On failure it sets the problem and gives an empty list; otherwise it leaves the problem as it
// was.
std::vector<std::pair<std::string, int>> FixtureReader::Expand(const Json& insert, std::string& problem) const {
  std::vector<std::string> repeat;
  const Json* repeatFor = Member(insert, "repeatFor");
  const std::string order = Text(repeatFor);
  if (repeatFor != nullptr && repeatFor->is_array()) {
    for (const Json& key : *repeatFor) {
      repeat.push_back(Text(&key));
    }
  } else if (order == "eachPixelGroup") {
    repeat = groupOrder_;
  } else if (order == "eachPixelABC") {
    repeat = pixels_;
    std::sort(repeat.begin(), repeat.end());
  } else if (order.starts_with("eachPixel") && order.size() == 12) {
    // The letters name the axes from the one that changes fastest.
    repeat = pixels_;
    std::array<int, 3> axes{};
    for (std::size_t i = 0; i < 3; ++i) {
      axes[i] = order[9 + i] - 'X';
    }
    // Compares the last letter's axis first, as that one changes slowest. "eachPixelYXZ" on a 2 x
    // 2 matrix gives (1, 1), (1, 2), (2, 1), (2, 2): y runs through before x moves on. Pixels in
    // the same position keep the matrix's order.
    std::stable_sort(repeat.begin(), repeat.end(), [&](const std::string& a, const std::string& b) {
      const auto& pa = positions_.at(a);
      const auto& pb = positions_.at(b);
      for (int i = 2; i >= 0; --i) {
        // Letters outside X to Z would point past the three axes; the clamp takes them as the
        // nearest one.
        const int axis = std::clamp(axes[static_cast<std::size_t>(i)], 0, 2);
        if (pa[static_cast<std::size_t>(axis)] != pb[static_cast<std::size_t>(axis)]) {
          return pa[static_cast<std::size_t>(axis)] < pb[static_cast<std::size_t>(axis)];
        }
      }
      return false;
    });
  } else {
    problem = "a matrix insert repeats for '" + order + "', which is no order of pixels";
    return {};
  }
  const Json* templates = Member(insert, "templateChannels");
  std::vector<std::string> keys;
  for (const Json& key : templates != nullptr && templates->is_array() ? *templates : Json::array()) {
    keys.push_back(Text(&key));
  }
  // Checked on the product, before the list is built.
  if (keys.size() * repeat.size() > kMaxModeChannels) {
    problem = "a matrix insert makes more than " + std::to_string(kMaxModeChannels) + " DMX channels";
    return {};
  }
  std::vector<std::pair<std::string, int>> expanded;
  // The head a pixel or group is, as its template channels are indexed.
  const auto headOf = [&](const std::string& key) {
    const auto pixel = std::find(pixels_.begin(), pixels_.end(), key);
    const auto group = std::find(groupOrder_.begin(), groupOrder_.end(), key);
    return 1 + static_cast<int>(pixel != pixels_.end() ? pixel - pixels_.begin() : group - groupOrder_.begin());
  };
  // A channel takes its head from its template; only an unused one needs it here.
  const auto add = [&](std::size_t pixel, const std::string& templateKey) {
    if (templateKey.empty()) {
      expanded.emplace_back("", headOf(repeat[pixel]));
    } else {
      expanded.emplace_back(Replaced(templateKey, kPixelKey, repeat[pixel]), 0);
    }
  };
  // For the templates Red and Green on pixels 1 and 2, "perChannel" gives Red 1, Red 2, Green 1,
  // Green 2. Any other order, or none, gives Red 1, Green 1, Red 2, Green 2.
  if (Text(Member(insert, "channelOrder")) == "perChannel") {
    for (const std::string& key : keys) {
      for (std::size_t pixel = 0; pixel < repeat.size(); ++pixel) {
        add(pixel, key);
      }
    }
  } else {
    for (std::size_t pixel = 0; pixel < repeat.size(); ++pixel) {
      for (const std::string& key : keys) {
        add(pixel, key);
      }
    }
  }
  return expanded;
}

// Works in two passes: it first spreads the channel list and its inserts into one flat list of
// keys, then turns each key into a row, so the place in the list is the DMX offset. A mode that
// cannot be read comes back with its problem set, and Read still adds it.
DefinitionMode FixtureReader::Mode(const Json& json) {
  DefinitionMode mode;
  mode.name = Text(Member(json, "name"));
  // The keys in DMX order, an empty one for an unused channel with the
  // head of the pixel an insert repeats it for.
  std::vector<std::pair<std::string, int>> keys;
  const Json* listed = Member(json, "channels");
  for (const Json& entry : listed != nullptr && listed->is_array() ? *listed : Json::array()) {
    if (entry.is_object()) {
      for (auto& key : Expand(entry, mode.problem)) {
        keys.push_back(std::move(key));
      }
    } else {
      keys.emplace_back(Text(&entry), 0);
    }
    // Tested after each entry, so a long list stops growing soon after it passes the limit.
    if (keys.size() > kMaxModeChannels) {
      mode.problem = "it takes more than " + std::to_string(kMaxModeChannels) + " DMX channels";
      return mode;
    }
  }
  if (!mode.problem.empty()) {
    return mode;
  }
  // Unused channels count too, as they take up an address.
  mode.footprint = static_cast<int>(keys.size());
  // Coarse key to its place in mode.channels. It fills up as rows are added, so a fine byte is
  // linked only to a coarse row that comes before it.
  std::map<std::string, int> coarseIndex;
  for (std::size_t offset = 0; offset < keys.size(); ++offset) {
    const std::string& key = keys[offset].first;
    if (key.empty()) {
      // A null offset does nothing, but the desk still counts it: a row of
      // its own leaves no gap.
      DefinitionChannel unused;
      unused.name = "Unused";
      unused.function = F::Unused;
      unused.head = keys[offset].second;
      unused.offset = static_cast<int>(offset);
      mode.channels.push_back(std::move(unused));
      continue;
    }
    std::optional<ChannelSource> source = Resolve(key);
    if (!source) {
      // Asked only when the key is not defined outright, so a real channel wins over a switched
      // one of the same name.
      const std::string target = SwitchedTo(key, mode);
      source = target.empty() ? std::nullopt : Resolve(target);
    }
    if (!source) {
      mode.problem = "its channel '" + key + "' is defined nowhere in the fixture";
      return mode;
    }
    DefinitionChannel channel = Channel(*source, source->byte > 0 ? key : source->key, mode);
    channel.offset = static_cast<int>(offset);
    if (source->byte > 0) {
      const auto coarse = coarseIndex.find(source->key);
      if (coarse == coarseIndex.end()) {
        mode.notes.push_back("Channel '" + key + "' is the fine byte of '" + source->key +
                             "', which the mode does not hold; it is read as a channel of its own.");
        // With no coarse row to belong to, the byte becomes a coarse row itself.
        channel.byte = 0;
      } else {
        channel.coarse = coarse->second;
      }
    } else {
      coarseIndex[source->key] = static_cast<int>(mode.channels.size());
    }
    mode.channels.push_back(std::move(channel));
  }
  // True for an empty list as well, so a mode that lists no channels gets the same problem as one
  // with only unused ones.
  if (std::all_of(mode.channels.begin(), mode.channels.end(),
                  [](const DefinitionChannel& channel) { return channel.function == F::Unused; })) {
    mode.problem = "it holds no channel";
  }
  return mode;
}

// Reads a travel from a physical block, the fixture's or a mode's. A value written as text, one of
// zero or less, or one above 100000 gives nothing.
std::optional<int> FocusDegrees(const Json* physical, const char* key) {
  const Json* focus = physical != nullptr ? Member(*physical, "focus") : nullptr;
  const std::optional<double> degrees = focus != nullptr ? Number(Member(*focus, key)) : std::nullopt;
  return degrees && *degrees > 0 && *degrees <= 100000 ? std::optional(static_cast<int>(std::lround(*degrees)))
                                                       : std::nullopt;
}

// Takes the fixture through the steps in the order they need. Without a name, with an outsized
// matrix or without modes there is no definition, only the reason; a problem in one mode stays
// with that mode.
DefinitionRead FixtureReader::Read() {
  definition_.model = Text(Member(fixture_, "name"));
  definition_.shortName = Text(Member(fixture_, "shortName"));
  if (definition_.model.empty()) {
    return {std::nullopt, "this is no Open Fixture Library fixture: it has no name", 0, {}};
  }
  const Json* physical = Member(fixture_, "physical");
  const Json* focus = physical != nullptr ? Member(*physical, "focus") : nullptr;
  const std::string focusType = focus != nullptr ? Text(Member(*focus, "type")) : "";
  const Json* categories = Member(fixture_, "categories");
  const auto inCategory = [&](std::string_view name) {
    return categories != nullptr && categories->is_array() &&
           std::any_of(categories->begin(), categories->end(), [&](const Json& c) { return Text(&c) == name; });
  };
  // Either the focus type or a category is enough. Moving heads are tested first, so a fixture
  // that fits both kinds is one of those.
  definition_.kind = focusType == "Head" || inCategory("Moving Head") ? DefinitionKind::MovingHead
                     : focusType == "Mirror" || inCategory("Scanner") ? DefinitionKind::Scanner
                                                                      : DefinitionKind::Other;
  definition_.panDegrees = FocusDegrees(physical, "panMax");
  definition_.tiltDegrees = FocusDegrees(physical, "tiltMax");
  IndexPixels();
  IndexChannels();
  if (!problem_.empty()) {
    return {std::nullopt, problem_, 0, {}};
  }
  const Json* modes = Member(fixture_, "modes");
  // The conditional yields a copy of the modes, which lives as long as the loop. Pointers into a
  // mode must not be kept beyond it.
  for (const Json& mode : modes != nullptr && modes->is_array() ? *modes : Json::array()) {
    definition_.modes.push_back(Mode(mode));
    const Json* modePhysical = Member(mode, "physical");
    DefinitionMode& added = definition_.modes.back();
    // Angles found in the mode's own capabilities go first, and the mode's physical block only
    // fills in what they leave open.
    added.panDegrees = added.panDegrees ? added.panDegrees : FocusDegrees(modePhysical, "panMax");
    added.tiltDegrees = added.tiltDegrees ? added.tiltDegrees : FocusDegrees(modePhysical, "tiltMax");
  }
  if (definition_.modes.empty()) {
    return {std::nullopt, "the fixture defines no mode", 0, {}};
  }
  return {std::move(definition_), {}, 0, {}};
}

namespace fs = std::filesystem;

// <fixtures>/<maker>/<fixture>.json: the folder of every maker.
fs::path FixturesFolder(const std::string& path) { return fs::path(path).parent_path().parent_path(); }

using MakerNames = std::map<std::string, std::string, std::less<>>;

// The makers' list is the same file for every fixture of a library, so the
// names parsed last are kept, for as long as the bytes read are the same.
std::shared_ptr<const MakerNames> MakerNamesOf(const std::string& bytes) {
  // Shared by all threads that read fixtures; the two values below are touched only while this is
  // held.
  static std::mutex mutex;
  static std::string lastBytes;
  static std::shared_ptr<const MakerNames> lastNames;
  {
    const std::lock_guard lock(mutex);
    if (lastNames && lastBytes == bytes) {
      return lastNames;
    }
  }
  // Parsing happens outside the lock, so others need not wait. Two threads may then parse the same
  // bytes, and the one that finishes last leaves its result behind. Callers share ownership of
  // their map, so it stays valid after a newer one takes its place.
  auto names = std::make_shared<MakerNames>();
  // A list that does not parse gives an empty map, which is kept like any other.
  if (const ParsedJson makers = Parse(bytes); makers.json && makers.json->is_object()) {
    for (const auto& [key, maker] : makers.json->items()) {
      if (std::string name = Text(Member(maker, "name")); !name.empty()) {
        names->emplace(key, std::move(name));
      }
    }
  }
  const std::lock_guard lock(mutex);
  lastBytes = bytes;
  lastNames = names;
  return names;
}

// The maker's folder is the key into the list: a fixture in "acme" is looked up as "acme". If the
// list cannot be read or has no name for it, the folder's name is used.
std::string ManufacturerName(const DefinitionSource& source) {
  const std::string key = fs::path(source.path).parent_path().filename().string();
  std::string bytes;
  std::string error;
  if (source.files.ReadAll((FixturesFolder(source.path) / kManufacturersFile).string(), kMaxOflFileBytes, bytes,
                           error)) {
    const std::shared_ptr<const MakerNames> names = MakerNamesOf(bytes);
    if (const auto found = names->find(key); found != names->end()) {
      return found->second;
    }
  }
  return key;
}

// Reads a fixture, or the one it redirects to. The target is read with followRedirect off, so a
// chain ends after one step and two files that name each other cannot loop.
DefinitionRead ReadFixture(std::string_view bytes, const DefinitionSource& source, bool followRedirect) {
  const ParsedJson parsed = Parse(bytes);
  if (!parsed.json) {
    return {std::nullopt, parsed.problem, parsed.line, {}};
  }
  if (!parsed.json->is_object()) {
    return {std::nullopt, "this is no Open Fixture Library fixture: it holds no JSON object", 0, {}};
  }
  if (const Json* redirect = Member(*parsed.json, "redirectTo")) {
    const std::string target = Text(redirect);
    if (!followRedirect || target.empty()) {
      return {std::nullopt, "it redirects to '" + target + "', which redirects again", 0, {}};
    }
    // The target is given from the folder of all makers and without its ending: "acme/spot" in a
    // file under "fixtures/old" leads to "fixtures/acme/spot.json".
    const std::string targetPath = (FixturesFolder(source.path) / (target + ".json")).string();
    std::string targetBytes;
    std::string error;
    if (!source.files.ReadAll(targetPath, kMaxOflFileBytes, targetBytes, error)) {
      return {std::nullopt, "it redirects to '" + target + "', which cannot be read: " + error, 0, {}};
    }
    // Passing the target's path makes the manufacturer come from the target's folder, not from
    // that of the redirecting file.
    DefinitionRead read = ReadFixture(targetBytes, {targetPath, source.files}, false);
    if (read.definition) {
      read.definition->notes.push_back("This file redirects to '" + target + "', which is what is imported.");
    } else {
      read.problem = "it redirects to '" + target + "': " + ReadProblemText(read);
      // The line counts in the target file, so it would mislead beside the name of this one.
      read.line = 0;
    }
    return read;
  }
  return FixtureReader(*parsed.json, ManufacturerName(source)).Read();
}

}  // namespace

DefinitionRead ReadOflFile(std::string_view bytes, const DefinitionSource& source) {
  return ReadFixture(bytes, source, true);
}

bool IsOflRedirect(std::string_view bytes) {
  // A search of the raw text spares most files the parse. A hit may be a nested key or a text
  // value, so the parse below confirms that the key sits at the top level.
  if (bytes.find("\"redirectTo\"") == std::string_view::npos) {
    return false;
  }
  const ParsedJson parsed = Parse(bytes);
  return parsed.json && Member(*parsed.json, "redirectTo") != nullptr;
}

// Judges by the path alone and opens nothing: the makers' list and files directly in a "schemas"
// folder are ruled out.
bool MayBeOflFixture(std::string_view path) {
  const fs::path file(path);
  return file.filename() != kManufacturersFile && file.parent_path().filename() != "schemas";
}

}  // namespace zandrel
