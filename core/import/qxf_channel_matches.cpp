// SPDX-License-Identifier: MIT
#include "core/import/qxf_channel_matches.h"

#include <algorithm>
#include <array>

namespace zandrel {
namespace {

using F = ChannelFunction;

// Works out what a .qxf channel controls from an ordered table of presets, name words and groups,
// and tells fine bytes from coarse ones. MatchQxfChannel first looks for the channel's preset
// through the whole table, then takes the topmost word or group row that fits, so a row's position
// is part of its meaning. Names are first brought to one form, lower-case words between single
// blanks, which the word rows, the fine test and CoarseKeyOf all rely on. The tables are constant
// and nothing else is shared, so the functions can be called in any order.
constexpr QxfChannelMatch Preset(std::string_view preset, F function, int instance = 0) {
  return {MatchOn::Preset, {}, preset, function, instance};
}
// The first fit wins, so a phrase must stand above a shorter one of the same scope that it
// contains: with "white" above "warm white", a channel named "Warm White" would come out as White.
// The words must be given in lower case with single blanks, the form of the name they are sought
// in.
constexpr QxfChannelMatch Word(std::string_view scope, std::string_view words, F function, int instance = 0) {
  return {MatchOn::NameWord, scope, words, function, instance};
}
// A group row accepts whatever name the channel has, so the word rows scoped to that group must
// stand above it; below it they would never be reached.
constexpr QxfChannelMatch Group(std::string_view group, F function) { return {MatchOn::Group, {}, group, function, 0}; }

// A fine preset ("PositionPanFine") is read as its coarse one.
constexpr std::array kMatches = {
    Preset("PositionPan", F::Pan),
    Preset("PositionXAxis", F::Pan),
    Preset("PositionTilt", F::Tilt),
    Preset("PositionYAxis", F::Tilt),
    Preset("IntensityMasterDimmer", F::Dimmer),
    Preset("IntensityDimmer", F::Dimmer),
    Preset("IntensityRed", F::Red),
    Preset("IntensityGreen", F::Green),
    Preset("IntensityBlue", F::Blue),
    Preset("IntensityWhite", F::White),
    Preset("IntensityAmber", F::Amber),
    Preset("IntensityUV", F::Uv),
    Preset("IntensityLime", F::Lime),
    Preset("IntensityIndigo", F::Indigo),
    Preset("IntensityCyan", F::Cyan),
    Preset("IntensityMagenta", F::Magenta),
    Preset("IntensityYellow", F::Yellow),
    Preset("ColorWheel", F::ColourWheel),
    Preset("ColorMacro", F::ColourMacro),
    Preset("ColorCTOMixer", F::Cto),
    Preset("ColorCTCMixer", F::Cto),
    Preset("SpeedPanTiltFastSlow", F::Speed),
    Preset("SpeedPanTiltSlowFast", F::Speed),
    Preset("SpeedPanFastSlow", F::Speed),
    Preset("SpeedPanSlowFast", F::Speed),
    Preset("SpeedTiltFastSlow", F::Speed),
    Preset("SpeedTiltSlowFast", F::Speed),
    Preset("ShutterStrobeSlowFast", F::Shutter),
    Preset("ShutterStrobeFastSlow", F::Shutter),
    Preset("ShutterIrisMinToMax", F::Iris),
    Preset("ShutterIrisMaxToMin", F::Iris),
    Preset("ShutterIris", F::Iris),
    Preset("BeamFocusNearFar", F::Focus),
    Preset("BeamFocusFarNear", F::Focus),
    Preset("BeamFocus", F::Focus),
    Preset("BeamZoomSmallBig", F::Zoom),
    Preset("BeamZoomBigSmall", F::Zoom),
    Preset("BeamZoom", F::Zoom),
    Preset("GoboWheel", F::GoboWheel),
    Preset("GoboIndex", F::GoboIndex),
    Preset("PrismRotationSlowFast", F::PrismRotation),
    Preset("PrismRotationFastSlow", F::PrismRotation),
    Preset("NoFunction", F::Control),

    Word("Intensity", "dimmer mode", F::Control),
    Word("Intensity", "dimmer curve", F::Control),
    Word("Intensity", "dimmer curves", F::Control),
    Word("Intensity", "curve", F::Control),
    Word("Intensity", "mode", F::Control),
    Word("Intensity", "red", F::Red),
    Word("Intensity", "green", F::Green),
    Word("Intensity", "blue", F::Blue),
    Word("Intensity", "warm white", F::WarmWhite),
    Word("Intensity", "cold white", F::ColdWhite),
    Word("Intensity", "cool white", F::ColdWhite),
    Word("Intensity", "white", F::White),
    Word("Intensity", "amber", F::Amber),
    Word("Intensity", "uv", F::Uv),
    Word("Intensity", "lime", F::Lime),
    Word("Intensity", "indigo", F::Indigo),
    Word("Intensity", "cyan", F::Cyan),
    Word("Intensity", "magenta", F::Magenta),
    Word("Intensity", "yellow", F::Yellow),
    Word("Colour", "cto", F::Cto),
    Word("Colour", "ctc", F::Cto),
    Word("Colour", "ctb", F::Cto),
    Word("Colour", "temperature", F::Cto),
    Word("Colour", "macro", F::ColourMacro),
    Word("Colour", "macros", F::ColourMacro),
    Word("Colour", "cyan", F::Cyan),
    Word("Colour", "magenta", F::Magenta),
    Word("Colour", "yellow", F::Yellow),
    Word("Colour", "wheel 2", F::ColourWheel, 2),
    Word("Colour", "color 2", F::ColourWheel, 2),
    Word("Colour", "colour 2", F::ColourWheel, 2),
    Word("Colour", "colors 2", F::ColourWheel, 2),
    Word("Colour", "color2", F::ColourWheel, 2),
    Word("Colour", "colour2", F::ColourWheel, 2),
    Word("Gobo", "gobo 2 rotation", F::GoboRotation, 2),
    Word("Gobo", "gobo2 rotation", F::GoboRotation, 2),
    Word("Gobo", "gobo 2 rot", F::GoboRotation, 2),
    Word("Gobo", "gobo 2 index", F::GoboIndex, 2),
    Word("Gobo", "gobo 2 indexing", F::GoboIndex, 2),
    Word("Gobo", "gobo 2", F::GoboWheel, 2),
    Word("Gobo", "gobo2", F::GoboWheel, 2),
    Word("Gobo", "wheel 2", F::GoboWheel, 2),
    Word("Gobo", "index", F::GoboIndex),
    Word("Gobo", "indexing", F::GoboIndex),
    Word("Gobo", "rotation", F::GoboRotation),
    Word("Gobo", "rot", F::GoboRotation),
    Word("Gobo", "spin", F::GoboRotation),
    Word("Gobo", "rotating gobos", F::GoboWheel),
    Word("Gobo", "rotating gobo", F::GoboWheel),
    Word("Gobo", "rotating", F::GoboRotation),
    Word("Shutter", "iris", F::Iris),
    Word("Prism", "rotation", F::PrismRotation),
    Word("Prism", "rot", F::PrismRotation),
    Word("Prism", "rotate", F::PrismRotation),
    Word("Beam", "zoom", F::Zoom),
    Word("Beam", "focus", F::Focus),
    Word("Beam", "frost", F::Frost),
    Word("Beam", "iris", F::Iris),
    Word("Beam", "prism rotation", F::PrismRotation),
    Word("Beam", "prism", F::Prism),
    Word("Effect", "speed", F::Speed),
    Word("Effect", "fog", F::Fog),
    Word("Effect", "smoke", F::Fog),
    Word("Effect", "haze", F::Fog),
    Word("Effect", "fan", F::Fan),
    Word("Maintenance", "fog", F::Fog),
    Word("Maintenance", "smoke", F::Fog),
    Word("Maintenance", "haze", F::Fog),
    Word("Maintenance", "fan", F::Fan),
    Group("Pan", F::Pan),
    Group("Tilt", F::Tilt),
    Group("Intensity", F::Dimmer),
    Group("Colour", F::ColourWheel),
    Group("Gobo", F::GoboWheel),
    Group("Shutter", F::Shutter),
    Group("Speed", F::Speed),
    Group("Prism", F::Prism),
    Group("Beam", F::Effect),
    Group("Effect", F::Effect),
    Group("Maintenance", F::Maintenance),
    Group("Nothing", F::Control),

    // Channels of no group are known by their names alone.
    Word({}, "cto", F::Cto),
    Word({}, "color temperature", F::Cto),
    Word({}, "colour temperature", F::Cto),
    Word({}, "frost", F::Frost),
    Word({}, "iris", F::Iris),
    Word({}, "zoom", F::Zoom),
    Word({}, "focus", F::Focus),
    Word({}, "prism rotation", F::PrismRotation),
    Word({}, "prism rot", F::PrismRotation),
    Word({}, "prism", F::Prism),
    Word({}, "gobo 2 rotation", F::GoboRotation, 2),
    Word({}, "gobo2 rotation", F::GoboRotation, 2),
    Word({}, "gobo 2 rot", F::GoboRotation, 2),
    Word({}, "gobo rotation", F::GoboRotation),
    Word({}, "gobo 1 rotation", F::GoboRotation),
    Word({}, "gobo1 rotation", F::GoboRotation),
    Word({}, "gobo rot", F::GoboRotation),
    Word({}, "gobo 2", F::GoboWheel, 2),
    Word({}, "gobo2", F::GoboWheel, 2),
    Word({}, "gobo", F::GoboWheel),
    Word({}, "color wheel 2", F::ColourWheel, 2),
    Word({}, "colour wheel 2", F::ColourWheel, 2),
    Word({}, "color 2", F::ColourWheel, 2),
    Word({}, "colour 2", F::ColourWheel, 2),
    Word({}, "speed", F::Speed),
    Word({}, "macro", F::Macro),
    Word({}, "macros", F::Macro),
    Word({}, "strobe", F::Shutter),
    Word({}, "shutter", F::Shutter),
    Word({}, "fog", F::Fog),
    Word({}, "smoke", F::Fog),
    Word({}, "haze", F::Fog),
    Word({}, "fan", F::Fan),
    Word({}, "dimmer", F::Dimmer),
    Word({}, "intensity", F::Dimmer),
    Word({}, "cyan", F::Cyan),
    Word({}, "magenta", F::Magenta),
    Word({}, "yellow", F::Yellow),
    Word({}, "red", F::Red),
    Word({}, "green", F::Green),
    Word({}, "blue", F::Blue),
    Word({}, "warm white", F::WarmWhite),
    Word({}, "cold white", F::ColdWhite),
    Word({}, "cool white", F::ColdWhite),
    Word({}, "white", F::White),
    Word({}, "amber", F::Amber),
    Word({}, "uv", F::Uv),
    Word({}, "lime", F::Lime),
    Word({}, "indigo", F::Indigo),
    Word({}, "pan", F::Pan),
    Word({}, "tilt", F::Tilt),
    Word({}, "color", F::ColourWheel),
    Word({}, "colour", F::ColourWheel),
    Word({}, "effect", F::Effect),
    Word({}, "effects", F::Effect),
    Word({}, "program", F::Effect),
    Word({}, "programs", F::Effect),
};

// Words that say which byte of a wider value a channel is.
constexpr std::array<std::string_view, 5> kByteWords = {"fine", "msb", "lsb", "coarse", "byte"};

// The bytes of a multi-byte UTF-8 character fall outside all three ranges, so such a character
// parts words: "Grün" gives the words "gr" and "n".
bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Lower case ASCII words, each between blanks: " gobo 2 rotation ".
std::string BlankPaddedWords(std::string_view text) {
  // The leading blank is the left edge of the first word and keeps back() valid from the start. It
  // is also the whole result for a name without letters or digits.
  std::string words = " ";
  for (const char c : text) {
    if (IsAsciiAlphanumeric(c)) {
      words += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (words.back() != ' ') {
      // A run of other characters gives one blank, so "Gobo - 2" and "Gobo 2" both become " gobo 2
      // ".
      words += ' ';
    }
  }
  // The last word needs a right edge as well, but a name such as "Focus (LSB)" already got one
  // from its closing bracket.
  if (words.back() != ' ') {
    words += ' ';
  }
  return words;
}

// The blanks on both sides make this a match of whole words in sequence: "rot" fits " gobo rot "
// but not " gobo rotation ". "gobo 2" does not fit " gobo2 " either, so the two spellings need a
// row each.
bool HoldsWords(const std::string& words, std::string_view text) {
  return words.find(" " + std::string(text) + " ") != std::string::npos;
}

// Cuts the four letters of a trailing "Fine", so "IntensityRedFine" gives "IntensityRed" and one
// row serves both bytes. The result is a view into the caller's string and must not outlive it.
std::string_view CoarsePreset(std::string_view preset) {
  return preset.ends_with("Fine") ? preset.substr(0, preset.size() - 4) : preset;
}

}  // namespace

// The rows come in the order in which they are tried. The span views a constant table, so it stays
// valid for the whole run.
std::span<const QxfChannelMatch> QxfChannelMatches() { return kMatches; }

// The result points into the constant table, so the caller has nothing to free. A preset the table
// does not list is no error: the channel then goes by its group and name, like one without a
// preset.
const QxfChannelMatch* MatchQxfChannel(const QxfChannel& channel) {
  const std::string nameWords = BlankPaddedWords(channel.name);
  const std::string_view preset = CoarsePreset(channel.preset);
  // Gives the topmost row that fits, or null when the search reaches the end of the table.
  const auto first = [&](auto fits) {
    const auto found = std::find_if(kMatches.begin(), kMatches.end(), fits);
    return found == kMatches.end() ? nullptr : &*found;
  };
  // A separate pass, so that a known preset beats the name: with the preset "IntensityRed", a
  // channel named "Dimmer" is Red. An empty preset fits nothing here, as no preset row has an
  // empty text.
  if (const QxfChannelMatch* byPreset =
          first([&](const QxfChannelMatch& m) { return m.on == MatchOn::Preset && m.text == preset; })) {
    return byPreset;
  }
  // In the group "Gobo", the name "Gobo 2 Rotation" meets the row "gobo 2 rotation" before "gobo
  // 2" and gives GoboRotation with instance 2; the name "Pattern" meets no word and falls to the
  // group's own row, GoboWheel. A channel without a group has an empty group string, which equals
  // the empty scope of the last rows and the text of no group row.
  return first([&](const QxfChannelMatch& m) {
    return (m.on == MatchOn::NameWord && m.scope == channel.group && HoldsWords(nameWords, m.text)) ||
           (m.on == MatchOn::Group && m.text == channel.group);
  });
}

bool IsFineQxfChannel(const QxfChannel& channel) {
  const std::string words = BlankPaddedWords(channel.name);
  // One sign is enough. The word "lsb" counts only without "msb" beside it: "Pan LSB" is a fine
  // byte by its name, "Pan MSB/LSB" is not.
  return channel.groupByte == 1 || channel.preset.ends_with("Fine") || HoldsWords(words, "fine") ||
         (HoldsWords(words, "lsb") && !HoldsWords(words, "msb"));
}

// Names that differ only in letter case, punctuation or byte words get the same key, by which a
// fine channel can be paired with its coarse one. A name made up of byte words alone gives an
// empty key.
std::string CoarseKeyOf(std::string_view name) {
  std::string key;
  const std::string words = BlankPaddedWords(name);
  // Position 0 holds the leading blank. For an empty name, padded to a single blank, 1 is already
  // the end of the string, so the loop does not run.
  std::size_t start = 1;
  for (std::size_t end = words.find(' ', start); end != std::string::npos; end = words.find(' ', start)) {
    const std::string_view word = std::string_view(words).substr(start, end - start);
    if (!word.empty() && std::find(kByteWords.begin(), kByteWords.end(), word) == kByteWords.end()) {
      key += (key.empty() ? "" : " ") + std::string(word);
    }
    // In " focus fine lsb " the words end at 6, 11 and 15; the next start is 16, the size of the
    // string, where find gives npos and ends the loop.
    start = end + 1;
  }
  return key;
}

}  // namespace zandrel
