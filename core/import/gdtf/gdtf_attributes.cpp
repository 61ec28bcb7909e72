// SPDX-License-Identifier: MIT
#include "core/import/gdtf/gdtf_attributes.h"

#include <array>
#include <string>
#include <utility>

namespace zandrel {
namespace {

using F = ChannelFunction;

// Attribute names with each run of digits written "(n)", as the standard
// attribute list writes them; the first match wins.
constexpr std::array<std::pair<std::string_view, F>, 94> kAttributes{{
    {"Dimmer", F::Dimmer},
    {"Pan", F::Pan},
    {"Tilt", F::Tilt},
    {"PanRotate", F::Pan},
    {"TiltRotate", F::Tilt},
    {"ColorAdd_R", F::Red},
    {"ColorAdd_G", F::Green},
    {"ColorAdd_B", F::Blue},
    {"ColorAdd_C", F::Cyan},
    {"ColorAdd_M", F::Magenta},
    {"ColorAdd_Y", F::Yellow},
    {"ColorAdd_RY", F::Amber},
    {"ColorAdd_GY", F::Lime},
    {"ColorAdd_BM", F::Indigo},
    {"ColorAdd_W", F::White},
    {"ColorAdd_WW", F::WarmWhite},
    {"ColorAdd_CW", F::ColdWhite},
    {"ColorAdd_UV", F::Uv},
    {"ColorRGB_Red", F::Red},
    {"ColorRGB_Green", F::Green},
    {"ColorRGB_Blue", F::Blue},
    {"ColorRGB_Cyan", F::Cyan},
    {"ColorRGB_Magenta", F::Magenta},
    {"ColorRGB_Yellow", F::Yellow},
    {"ColorRGB_Amber", F::Amber},
    {"ColorRGB_White", F::White},
    {"ColorRGB_Quality", F::White},
    {"ColorSub_C", F::Cyan},
    {"ColorSub_M", F::Magenta},
    {"ColorSub_Y", F::Yellow},
    {"ColorSub_R", F::Red},
    {"ColorSub_G", F::Green},
    {"ColorSub_B", F::Blue},
    {"Color(n)", F::ColourWheel},
    {"Color(n)WheelIndex", F::ColourWheel},
    {"Color(n)WheelSpin", F::ColourWheel},
    {"Color(n)WheelRandom", F::ColourWheel},
    {"ColorMacro(n)", F::ColourMacro},
    {"ColorMacro(n)Rate", F::Speed},
    {"CTO", F::Cto},
    {"CTC", F::Cto},
    {"CTB", F::Cto},
    {"Gobo(n)", F::GoboWheel},
    {"Gobo(n)SelectSpin", F::GoboWheel},
    {"Gobo(n)SelectShake", F::GoboWheel},
    {"Gobo(n)WheelSpin", F::GoboWheel},
    {"Gobo(n)WheelShake", F::GoboWheel},
    {"Gobo(n)WheelRandom", F::GoboWheel},
    {"Gobo(n)Pos", F::GoboIndex},
    {"Gobo(n)PosRotate", F::GoboRotation},
    {"Gobo(n)PosShake", F::GoboRotation},
    {"Gobo(n)WheelIndex", F::GoboIndex},
    {"AnimationWheel(n)", F::Effect},
    {"AnimationWheel(n)Pos", F::Effect},
    {"AnimationWheel(n)PosRotate", F::Effect},
    {"AnimationSystem(n)", F::Effect},
    {"BeamShaper", F::Effect},
    {"Blade(n)A", F::Control},
    {"Blade(n)B", F::Control},
    {"Blade(n)Rot", F::Control},
    {"ShaperRot", F::Control},
    {"Function", F::Control},
    {"Shutter(n)", F::Shutter},
    {"Shutter(n)Strobe", F::Shutter},
    {"Shutter(n)StrobePulse", F::Shutter},
    {"Shutter(n)StrobeRandom", F::Shutter},
    {"StrobeDuration", F::Shutter},
    {"StrobeRate", F::Shutter},
    {"Iris", F::Iris},
    {"IrisStrobe", F::Iris},
    {"IrisPulseOpen", F::Iris},
    {"IrisPulseClose", F::Iris},
    {"Focus(n)", F::Focus},
    {"Focus(n)Adjust", F::Focus},
    {"Focus(n)Distance", F::Focus},
    {"Zoom", F::Zoom},
    {"Prism(n)", F::Prism},
    {"Prism(n)SelectSpin", F::Prism},
    {"Prism(n)Pos", F::PrismRotation},
    {"Prism(n)PosRotate", F::PrismRotation},
    {"Frost(n)", F::Frost},
    {"Frost(n)PulseOpen", F::Frost},
    {"Frost(n)PulseClose", F::Frost},
    {"Effects(n)", F::Effect},
    {"Effects(n)Rate", F::Speed},
    {"PositionEffect", F::Effect},
    {"PositionEffectRate", F::Speed},
    {"Fog(n)", F::Fog},
    {"Haze(n)", F::Fog},
    {"Fan(n)", F::Fan},
    {"Blower(n)", F::Fan},
    {"Control(n)", F::Control},
    {"LampControl", F::Maintenance},
    {"DimmerCurve", F::Control},
}};

// Families the table leaves out, by how the name ends.
constexpr std::array<std::pair<std::string_view, F>, 4> kEndings{{
    {"Reset", F::Maintenance},
    {"MSpeed", F::Speed},
    {"Mode", F::Control},
    {"Speed", F::Speed},
}};

}  // namespace

// The name is first rewritten as a pattern and only then looked up: the whole pattern in
// kAttributes, then its ending in kEndings. "Gobo2PosRotate" becomes "Gobo(n)PosRotate" with
// instance 2, so it yields GoboRotation and 2. Matching is case-sensitive.
GdtfAttributeFunction FunctionOfGdtfAttribute(std::string_view attribute) {
  std::string pattern;
  int instance = 0;
  bool numbered = false;
  for (std::size_t at = 0; at < attribute.size();) {
    // Digits are compared as plain ASCII, so neither the locale nor bytes above 127 in a name play
    // a part.
    if (attribute[at] < '0' || attribute[at] > '9') {
      pattern += attribute[at++];
      continue;
    }
    int number = 0;
    for (; at < attribute.size() && attribute[at] >= '0' && attribute[at] <= '9'; ++at) {
      // The cap is applied at each digit, so the product stays below 100000 and a run of any
      // length fits an int: "12345" reaches 1234, then 9999.
      number = std::min(number * 10 + (attribute[at] - '0'), 9999);
    }
    // A flag is needed because 0 is itself a number a name can hold: in "X0Y3" the instance stays
    // 0 and is not replaced by 3.
    if (!numbered) {
      instance = number;
      numbered = true;
    }
    // Gobo1 and Gobo12 thus meet the same row, while "Gobo" without a digit does not.
    pattern += "(n)";
  }
  // Whole names are tried before endings, so a row added to the table overrides the family its
  // ending would put it in.
  for (const auto& [name, function] : kAttributes) {
    if (pattern == name) {
      return {function, instance};
    }
  }
  // "Gobo1WheelMode" has no row and becomes Control by its ending. The order counts here too: a
  // longer ending has to stand before a shorter one it contains, as "MSpeed" does before "Speed",
  // or it is never reached.
  for (const auto& [ending, function] : kEndings) {
    if (pattern.ends_with(ending)) {
      return {function, instance};
    }
  }
  // An unknown or empty name is no error; the number it held, if any, is still handed back.
  return {F::None, instance};
}

}  // namespace zandrel
