// SPDX-License-Identifier: MIT
#include "core/channels/presets.h"

#include <algorithm>

#include "core/channels/cell_editor.h"
#include "core/common/numbers.h"

namespace zandrel {

// The table is built on the first call and then shared. ApplyPreset takes the button's index
// straight into it, so its order and length must match kPresetCaptions and kPresetCount.
const std::vector<ChannelPreset>& ChannelPresets() {
  constexpr std::string_view kHtp = kHtpChannelType;
  constexpr std::string_view kFadeable = kFadeableChannelType;
  constexpr std::string_view kIndexed = kIndexedChannelType;
  // A tail holds eleven cells and starts with its own ";", as PresetRowText puts the channel type
  // directly before it. With the four cells in front that makes the 15 columns; a cell too few
  // would shift those after it.
  static const std::vector<ChannelPreset> presets = {
      {{{kFadeable, false, ";E>;3;61;Pan;1;N;100;128;0;0;default"}}},
      {{{kFadeable, true, ";E>;3;61;Pan;1;N;100;128;0;0;default"}}},
      {{{kFadeable, false, ";F>;3;1;Tilt;1;N;100;128;0;0;default"}}},
      {{{kFadeable, true, ";F>;3;1;Tilt;1;N;100;128;0;0;default"}}},
      {{{kIndexed, false, ";A>;4;1;Color1;1;N;100;0;0;0;default"}}},
      {{{kIndexed, false, ";A>;4;61;Color2;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";B>;10;1;Cyan;1;N;100;0;0;255;default"},
        {kFadeable, false, ";C>;10;61;Magenta;1;N;100;0;0;255;default"},
        {kFadeable, false, ";D>;9;61;Yellow;1;N;100;0;255;51;default"}}},
      {{{kFadeable, false, ";T>;10;1;Red;1;N;100;255;255;0;default"},
        {kFadeable, false, ";U>;10;61;Green;1;N;100;255;255;0;default"},
        {kFadeable, false, ";V>;9;61;Blue;1;N;100;255;0;229;default"}}},
      {{{kIndexed, false, ";0>;9;1;CTO;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";G>;2;1;Iris;1;N;100;255;0;0;default"}}},
      {{{kFadeable, false, ";L>;5;61;Focus;1;N;100;128;0;0;default"}}},
      {{{kFadeable, false, ";Q>;5;1;Zoom;1;N;100;127;0;0;default"}}},
      {{{kHtp, false, ";H>;1;1;Dimmer;1;N;100;128;0;0;default"}}},
      {{{kFadeable, false, ";O>;2;61;Shutter;1;N;100;128;0;0;default"}}},
      {{{kIndexed, false, ";I>;6;61;Gobo1;1;N;100;0;0;0;default"}}},
      {{{kIndexed, false, ";J>;6;1;Gobo2;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";K>;7;61;Gobo1 Rot;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";M>;7;1;Gobo2 Rot;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";0>;8;61;Speed;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";0>;19;61;Effect...;1;N;100;0;0;0;default"}}},
      {{{kIndexed, false, ";0>;18;61;Control;1;N;100;0;0;0;default"}}},
      {{{kIndexed, false, ";P>;17;61;Prism;1;N;100;0;0;0;default"}}},
      {{{kFadeable, false, ";R>;17;1;Prism Rot;1;N;100;0;0;0;default"}}},
      {{{kIndexed, false, ";S>;16;61;Frost;1;N;100;0;0;0;default"}}},
      {{{kIndexed, false, ";0>;8;1;Macro;1;N;100;0;0;0;default"}}},
  };
  return presets;
}

// ApplyPreset starts the next row one past this: a 16-bit row at 5 ends at 6, so the next starts
// at 7.
int HighestDmxOfRow(const RowTemplate& row, int dmx) { return row.sixteenBit ? dmx + 1 : dmx; }

// A 16-bit row at 5 begins "#;5;6;" and an 8-bit one "#;5;0;", followed by the channel type and
// the tail.
std::string PresetRowText(const RowTemplate& row, int dmx) {
  // Widened before adding one, so the sum cannot overflow an int.
  const std::string lowByte = row.sixteenBit ? PlainNumeral(static_cast<long long>(dmx) + 1) : "0";
  std::string text = "#;" + PlainNumeral(static_cast<long long>(dmx)) + ";" + lowByte + ";";
  text += row.channelType;
  text += row.tail;
  return text;
}

// Replacement is one for one, so empty cells keep their place. A ";" inside a cell would split it
// as well, so template texts must not contain one.
std::string SemicolonsToTabs(std::string_view text) {
  std::string converted(text);
  std::replace(converted.begin(), converted.end(), ';', '\t');
  return converted;
}

}  // namespace zandrel
