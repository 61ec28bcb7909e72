// SPDX-License-Identifier: MIT
#include "core/import/channel_matches.h"

#include <algorithm>
#include <array>
#include <string>

namespace zandrel {
namespace {

// Decides which preset an imported channel is filled like, and tells the fine bytes of 16-bit
// values from the coarse ones. MatchChannel turns the channel's name into blank-separated lower
// case words once, then walks the constant table with Fits until an entry agrees. As the first hit
// wins, the order of the entries is part of the logic: a longer phrase has to stand before a
// shorter one it contains. The fine byte helpers use the same word form, so case and punctuation
// in a name make no difference to them either. Nothing here keeps state between calls.
constexpr MatchOn kPreset = MatchOn::Preset;
constexpr MatchOn kWord = MatchOn::NameWord;
constexpr MatchOn kGroup = MatchOn::Group;

// Presets first, as they say what the channel does; then names, which tell
// a zoom from a frost inside the broad groups; the groups last.
constexpr std::array kMatches = {
    ChannelMatch{kPreset, "PositionPan", "pan"},
    ChannelMatch{kPreset, "PositionXAxis", "pan"},
    ChannelMatch{kPreset, "PositionTilt", "tilt"},
    ChannelMatch{kPreset, "PositionYAxis", "tilt"},
    ChannelMatch{kPreset, "IntensityMasterDimmer", "dimmer"},
    ChannelMatch{kPreset, "IntensityDimmer", "dimmer"},
    ChannelMatch{kPreset, "IntensityRed", "RGB", 0},
    ChannelMatch{kPreset, "IntensityGreen", "RGB", 1},
    ChannelMatch{kPreset, "IntensityBlue", "RGB", 2},
    ChannelMatch{kPreset, "IntensityCyan", "CMY", 0},
    ChannelMatch{kPreset, "IntensityMagenta", "CMY", 1},
    ChannelMatch{kPreset, "IntensityYellow", "CMY", 2},
    ChannelMatch{kPreset, "ColorWheel", "colour"},
    ChannelMatch{kPreset, "ColorMacro", "colour"},
    ChannelMatch{kPreset, "ColorCTOMixer", "CTO"},
    ChannelMatch{kPreset, "ColorCTCMixer", "CTO"},
    ChannelMatch{kPreset, "SpeedPanTiltFastSlow", "speed"},
    ChannelMatch{kPreset, "SpeedPanTiltSlowFast", "speed"},
    ChannelMatch{kPreset, "SpeedPanFastSlow", "speed"},
    ChannelMatch{kPreset, "SpeedPanSlowFast", "speed"},
    ChannelMatch{kPreset, "SpeedTiltFastSlow", "speed"},
    ChannelMatch{kPreset, "SpeedTiltSlowFast", "speed"},
    ChannelMatch{kPreset, "ShutterStrobeSlowFast", "shutter"},
    ChannelMatch{kPreset, "ShutterStrobeFastSlow", "shutter"},
    ChannelMatch{kPreset, "ShutterIrisMinToMax", "iris"},
    ChannelMatch{kPreset, "ShutterIrisMaxToMin", "iris"},
    ChannelMatch{kPreset, "BeamFocusNearFar", "focus"},
    ChannelMatch{kPreset, "BeamFocusFarNear", "focus"},
    ChannelMatch{kPreset, "BeamZoomSmallBig", "zoom"},
    ChannelMatch{kPreset, "BeamZoomBigSmall", "zoom"},
    ChannelMatch{kPreset, "GoboIndex", "g1.rot"},
    ChannelMatch{kPreset, "PrismRotationSlowFast", "p. rot"},
    ChannelMatch{kPreset, "PrismRotationFastSlow", "p. rot"},
    ChannelMatch{kPreset, "NoFunction", "control"},
    ChannelMatch{kWord, "cto", "CTO"},
    ChannelMatch{kWord, "color temperature", "CTO"},
    ChannelMatch{kWord, "colour temperature", "CTO"},
    ChannelMatch{kWord, "frost", "frost"},
    ChannelMatch{kWord, "iris", "iris"},
    ChannelMatch{kWord, "zoom", "zoom"},
    ChannelMatch{kWord, "focus", "focus"},
    ChannelMatch{kWord, "prism rotation", "p. rot"},
    ChannelMatch{kWord, "prism rot", "p. rot"},
    ChannelMatch{kWord, "prism", "prism"},
    ChannelMatch{kWord, "gobo 2 rotation", "g2.rot"},
    ChannelMatch{kWord, "gobo2 rotation", "g2.rot"},
    ChannelMatch{kWord, "gobo 2 rot", "g2.rot"},
    ChannelMatch{kWord, "gobo rotation", "g1.rot"},
    ChannelMatch{kWord, "gobo 1 rotation", "g1.rot"},
    ChannelMatch{kWord, "gobo1 rotation", "g1.rot"},
    ChannelMatch{kWord, "gobo rot", "g1.rot"},
    ChannelMatch{kWord, "gobo 2", "gobo2"},
    ChannelMatch{kWord, "gobo2", "gobo2"},
    ChannelMatch{kWord, "gobo", "gobo1"},
    ChannelMatch{kWord, "color wheel 2", "color2"},
    ChannelMatch{kWord, "colour wheel 2", "color2"},
    ChannelMatch{kWord, "color 2", "color2"},
    ChannelMatch{kWord, "colour 2", "color2"},
    ChannelMatch{kWord, "macro", "macro"},
    ChannelMatch{kWord, "macros", "macro"},
    ChannelMatch{kWord, "strobe", "shutter"},
    ChannelMatch{kWord, "shutter", "shutter"},
    ChannelMatch{kWord, "dimmer", "dimmer"},
    ChannelMatch{kWord, "intensity", "dimmer"},
    ChannelMatch{kWord, "cyan", "CMY", 0},
    ChannelMatch{kWord, "magenta", "CMY", 1},
    ChannelMatch{kWord, "yellow", "CMY", 2},
    ChannelMatch{kWord, "red", "RGB", 0},
    ChannelMatch{kWord, "green", "RGB", 1},
    ChannelMatch{kWord, "blue", "RGB", 2},
    ChannelMatch{kWord, "speed", "speed"},
    ChannelMatch{kWord, "pan", "pan"},
    ChannelMatch{kWord, "tilt", "tilt"},
    ChannelMatch{kWord, "color", "colour"},
    ChannelMatch{kWord, "colour", "colour"},
    ChannelMatch{kWord, "effect", "effect"},
    ChannelMatch{kWord, "effects", "effect"},
    ChannelMatch{kWord, "program", "effect"},
    ChannelMatch{kWord, "programs", "effect"},
    ChannelMatch{kGroup, "Pan", "pan"},
    ChannelMatch{kGroup, "Tilt", "tilt"},
    ChannelMatch{kGroup, "Intensity", "dimmer"},
    ChannelMatch{kGroup, "Colour", "colour"},
    ChannelMatch{kGroup, "Gobo", "gobo1"},
    ChannelMatch{kGroup, "Shutter", "shutter"},
    ChannelMatch{kGroup, "Speed", "speed"},
    ChannelMatch{kGroup, "Prism", "prism"},
    ChannelMatch{kGroup, "Effect", "effect"},
    ChannelMatch{kGroup, "Maintenance", "control"},
    ChannelMatch{kGroup, "Nothing", "control"},
};

// Lower case, because it is compared with the output of WordsOf; its length is also what
// CoarseNameOf cuts off a name.
constexpr std::string_view kFineWord = "fine";

// Spelled out rather than left to the C library, whose answer depends on the locale. Each byte of
// a non-ASCII character counts as a separator.
bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Lower case ASCII words, each between blanks: " gobo 2 rotation ".
std::string WordsOf(std::string_view text) {
  // The leading blank lets the first word be found like the others, and it keeps words.back()
  // valid from the first character on. A text without letters or digits comes out as this single
  // blank.
  std::string words = " ";
  for (const char c : text) {
    if (IsAsciiAlphanumeric(c)) {
      words += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (words.back() != ' ') {
      // Added only after a word, so a run of separators gives one blank: "Gobo #2" becomes " gobo
      // 2 ".
      words += ' ';
    }
  }
  // Closes a last word that ran to the end of the text; without it "Pan" would not be found as "
  // pan ".
  if (words.back() != ' ') {
    words += ' ';
  }
  return words;
}

// Presets and groups must agree as a whole and in letter case. Name entries look for their phrase
// in nameWords, which must come from WordsOf, so their text has to be lower case with single
// blanks.
bool Fits(const ChannelMatch& match, const QxfChannel& channel, const std::string& nameWords) {
  switch (match.on) {
    case MatchOn::Preset:
      return channel.preset == match.text;
    case MatchOn::NameWord:
      // The blanks on both sides keep a phrase from matching inside a longer word: "red" does not
      // fit " infrared ", and "pan" does not fit " panel ".
      return nameWords.find(" " + std::string(match.text) + " ") != std::string::npos;
    case MatchOn::Group:
      return channel.group == match.text;
  }
  // Reached only by a value outside the enumerators, as each case above returns.
  return false;
}

bool EndsWithFineWord(std::string_view name) {
  const std::string words = WordsOf(name);
  // The size test comes first, so the subtraction below cannot wrap. It is strict so that a name
  // of "Fine" alone (" fine ", 6 characters) does not count, as no coarse name would be left.
  return words.size() > kFineWord.size() + 2 &&
         std::string_view(words).substr(words.size() - kFineWord.size() - 2) == " fine ";
}

}  // namespace

// The span views a constant of static lifetime, so callers may keep it.
std::span<const ChannelMatch> ChannelMatches() { return kMatches; }

// With no preset, the name "Gobo 2 Rotation" and the group "Gobo", the entry "gobo 2 rotation" is
// met before "gobo 2" and "gobo", and gives "g2.rot". The pointer leads into the constant table
// and is not the caller's to free.
const ChannelMatch* MatchChannel(const QxfChannel& channel) {
  const std::string nameWords = WordsOf(channel.name);
  const auto found = std::find_if(kMatches.begin(), kMatches.end(),
                                  [&](const ChannelMatch& match) { return Fits(match, channel, nameWords); });
  return found == kMatches.end() ? nullptr : &*found;
}

bool IsFineChannel(const QxfChannel& channel) {
  // One sign is enough, as a definition may carry just one of them: the group's byte number, the
  // end of the preset's name (letter case counts) or the last word of the channel's name.
  return channel.groupByte == 1 || channel.preset.ends_with("Fine") || EndsWithFineWord(channel.name);
}

std::string_view CoarseNameOf(std::string_view fineName) {
  if (!EndsWithFineWord(fineName)) {
    // A channel known as fine only by its preset or group byte has no mark to cut, so its name
    // comes back whole.
    return fineName;
  }
  // Works on the original text to keep its case and punctuation. "Pan (Fine)" loses ")", then four
  // letters, then " (", which leaves "Pan". The result views the caller's characters and must not
  // outlive them.
  std::size_t end = fineName.size();
  while (end > 0 && !IsAsciiAlphanumeric(fineName[end - 1])) {
    --end;
  }
  end -= std::min(end, kFineWord.size());
  while (end > 0 && !IsAsciiAlphanumeric(fineName[end - 1])) {
    --end;
  }
  return fineName.substr(0, end);
}

}  // namespace zandrel
