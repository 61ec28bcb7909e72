// SPDX-License-Identifier: MIT
#include "core/import/qxf_channel_matches.h"

#include <algorithm>
#include <array>
#include <string>

namespace zandrel {
namespace {

constexpr MatchOn kPreset = MatchOn::Preset;
constexpr MatchOn kWord = MatchOn::NameWord;
constexpr MatchOn kGroup = MatchOn::Group;
using F = ChannelFunction;

// Presets first, as they say what the channel does; then names, which tell
// a zoom from a frost inside the broad groups; the groups last.
constexpr std::array kMatches = {
    QxfChannelMatch{kPreset, "PositionPan", F::Pan},
    QxfChannelMatch{kPreset, "PositionXAxis", F::Pan},
    QxfChannelMatch{kPreset, "PositionTilt", F::Tilt},
    QxfChannelMatch{kPreset, "PositionYAxis", F::Tilt},
    QxfChannelMatch{kPreset, "IntensityMasterDimmer", F::Dimmer},
    QxfChannelMatch{kPreset, "IntensityDimmer", F::Dimmer},
    QxfChannelMatch{kPreset, "IntensityRed", F::Red},
    QxfChannelMatch{kPreset, "IntensityGreen", F::Green},
    QxfChannelMatch{kPreset, "IntensityBlue", F::Blue},
    QxfChannelMatch{kPreset, "IntensityCyan", F::Cyan},
    QxfChannelMatch{kPreset, "IntensityMagenta", F::Magenta},
    QxfChannelMatch{kPreset, "IntensityYellow", F::Yellow},
    QxfChannelMatch{kPreset, "ColorWheel", F::ColourWheel},
    QxfChannelMatch{kPreset, "ColorMacro", F::ColourMacro},
    QxfChannelMatch{kPreset, "ColorCTOMixer", F::Cto},
    QxfChannelMatch{kPreset, "ColorCTCMixer", F::Cto},
    QxfChannelMatch{kPreset, "SpeedPanTiltFastSlow", F::Speed},
    QxfChannelMatch{kPreset, "SpeedPanTiltSlowFast", F::Speed},
    QxfChannelMatch{kPreset, "SpeedPanFastSlow", F::Speed},
    QxfChannelMatch{kPreset, "SpeedPanSlowFast", F::Speed},
    QxfChannelMatch{kPreset, "SpeedTiltFastSlow", F::Speed},
    QxfChannelMatch{kPreset, "SpeedTiltSlowFast", F::Speed},
    QxfChannelMatch{kPreset, "ShutterStrobeSlowFast", F::Shutter},
    QxfChannelMatch{kPreset, "ShutterStrobeFastSlow", F::Shutter},
    QxfChannelMatch{kPreset, "ShutterIrisMinToMax", F::Iris},
    QxfChannelMatch{kPreset, "ShutterIrisMaxToMin", F::Iris},
    QxfChannelMatch{kPreset, "BeamFocusNearFar", F::Focus},
    QxfChannelMatch{kPreset, "BeamFocusFarNear", F::Focus},
    QxfChannelMatch{kPreset, "BeamZoomSmallBig", F::Zoom},
    QxfChannelMatch{kPreset, "BeamZoomBigSmall", F::Zoom},
    QxfChannelMatch{kPreset, "GoboIndex", F::GoboIndex},
    QxfChannelMatch{kPreset, "PrismRotationSlowFast", F::PrismRotation},
    QxfChannelMatch{kPreset, "PrismRotationFastSlow", F::PrismRotation},
    QxfChannelMatch{kPreset, "NoFunction", F::Control},
    QxfChannelMatch{kWord, "cto", F::Cto},
    QxfChannelMatch{kWord, "color temperature", F::Cto},
    QxfChannelMatch{kWord, "colour temperature", F::Cto},
    QxfChannelMatch{kWord, "frost", F::Frost},
    QxfChannelMatch{kWord, "iris", F::Iris},
    QxfChannelMatch{kWord, "zoom", F::Zoom},
    QxfChannelMatch{kWord, "focus", F::Focus},
    QxfChannelMatch{kWord, "prism rotation", F::PrismRotation},
    QxfChannelMatch{kWord, "prism rot", F::PrismRotation},
    QxfChannelMatch{kWord, "prism", F::Prism},
    QxfChannelMatch{kWord, "gobo 2 rotation", F::GoboRotation, 2},
    QxfChannelMatch{kWord, "gobo2 rotation", F::GoboRotation, 2},
    QxfChannelMatch{kWord, "gobo 2 rot", F::GoboRotation, 2},
    QxfChannelMatch{kWord, "gobo rotation", F::GoboRotation},
    QxfChannelMatch{kWord, "gobo 1 rotation", F::GoboRotation},
    QxfChannelMatch{kWord, "gobo1 rotation", F::GoboRotation},
    QxfChannelMatch{kWord, "gobo rot", F::GoboRotation},
    QxfChannelMatch{kWord, "gobo 2", F::GoboWheel, 2},
    QxfChannelMatch{kWord, "gobo2", F::GoboWheel, 2},
    QxfChannelMatch{kWord, "gobo", F::GoboWheel},
    QxfChannelMatch{kWord, "color wheel 2", F::ColourWheel, 2},
    QxfChannelMatch{kWord, "colour wheel 2", F::ColourWheel, 2},
    QxfChannelMatch{kWord, "color 2", F::ColourWheel, 2},
    QxfChannelMatch{kWord, "colour 2", F::ColourWheel, 2},
    QxfChannelMatch{kWord, "macro", F::Macro},
    QxfChannelMatch{kWord, "macros", F::Macro},
    QxfChannelMatch{kWord, "strobe", F::Shutter},
    QxfChannelMatch{kWord, "shutter", F::Shutter},
    QxfChannelMatch{kWord, "dimmer", F::Dimmer},
    QxfChannelMatch{kWord, "intensity", F::Dimmer},
    QxfChannelMatch{kWord, "cyan", F::Cyan},
    QxfChannelMatch{kWord, "magenta", F::Magenta},
    QxfChannelMatch{kWord, "yellow", F::Yellow},
    QxfChannelMatch{kWord, "red", F::Red},
    QxfChannelMatch{kWord, "green", F::Green},
    QxfChannelMatch{kWord, "blue", F::Blue},
    QxfChannelMatch{kWord, "speed", F::Speed},
    QxfChannelMatch{kWord, "pan", F::Pan},
    QxfChannelMatch{kWord, "tilt", F::Tilt},
    QxfChannelMatch{kWord, "color", F::ColourWheel},
    QxfChannelMatch{kWord, "colour", F::ColourWheel},
    QxfChannelMatch{kWord, "effect", F::Effect},
    QxfChannelMatch{kWord, "effects", F::Effect},
    QxfChannelMatch{kWord, "program", F::Effect},
    QxfChannelMatch{kWord, "programs", F::Effect},
    QxfChannelMatch{kGroup, "Pan", F::Pan},
    QxfChannelMatch{kGroup, "Tilt", F::Tilt},
    QxfChannelMatch{kGroup, "Intensity", F::Dimmer},
    QxfChannelMatch{kGroup, "Colour", F::ColourWheel},
    QxfChannelMatch{kGroup, "Gobo", F::GoboWheel},
    QxfChannelMatch{kGroup, "Shutter", F::Shutter},
    QxfChannelMatch{kGroup, "Speed", F::Speed},
    QxfChannelMatch{kGroup, "Prism", F::Prism},
    QxfChannelMatch{kGroup, "Effect", F::Effect},
    QxfChannelMatch{kGroup, "Maintenance", F::Control},
    QxfChannelMatch{kGroup, "Nothing", F::Control},
};

constexpr std::string_view kFineWord = "fine";

bool IsAsciiAlphanumeric(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// Lower case ASCII words, each between blanks: " gobo 2 rotation ".
std::string WordsOf(std::string_view text) {
  std::string words = " ";
  for (const char c : text) {
    if (IsAsciiAlphanumeric(c)) {
      words += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    } else if (words.back() != ' ') {
      words += ' ';
    }
  }
  if (words.back() != ' ') {
    words += ' ';
  }
  return words;
}

bool Fits(const QxfChannelMatch& match, const QxfChannel& channel, const std::string& nameWords) {
  switch (match.on) {
    case MatchOn::Preset:
      return channel.preset == match.text;
    case MatchOn::NameWord:
      return nameWords.find(" " + std::string(match.text) + " ") != std::string::npos;
    case MatchOn::Group:
      return channel.group == match.text;
  }
  return false;
}

bool EndsWithFineWord(std::string_view name) {
  const std::string words = WordsOf(name);
  return words.size() > kFineWord.size() + 2 &&
         std::string_view(words).substr(words.size() - kFineWord.size() - 2) == " fine ";
}

}  // namespace

std::span<const QxfChannelMatch> QxfChannelMatches() { return kMatches; }

const QxfChannelMatch* MatchQxfChannel(const QxfChannel& channel) {
  const std::string nameWords = WordsOf(channel.name);
  const auto found = std::find_if(kMatches.begin(), kMatches.end(),
                                  [&](const QxfChannelMatch& match) { return Fits(match, channel, nameWords); });
  return found == kMatches.end() ? nullptr : &*found;
}

bool IsFineQxfChannel(const QxfChannel& channel) {
  return channel.groupByte == 1 || channel.preset.ends_with("Fine") || EndsWithFineWord(channel.name);
}

std::string_view CoarseNameOf(std::string_view fineName) {
  if (!EndsWithFineWord(fineName)) {
    return fineName;
  }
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
