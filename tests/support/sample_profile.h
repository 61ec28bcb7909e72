// SPDX-License-Identifier: MIT
// The sample fixture of the golden file spot250.R20.
#pragma once

#include <ostream>
#include <string>

#include "core/common/date_time.h"
#include "core/profile/fixture_profile.h"

namespace zandrel {

inline constexpr LocalDateTime kSpot250SaveTime{2004, 3, 14, 18, 5, 9};
inline constexpr const char* kSpot250Path = R"(C:\Shows\SPOT250.R20)";

// Rows as the presets pan (dmx1 1), tilt16 (dmx1 2, dmx2 3) and dimmer
// (dmx1 4) append them.
inline FixtureProfile Spot250Profile() {
  FixtureProfile profile;
  profile.manifacturer = "Acme";
  profile.model = "Spot 250";
  profile.nameondesk = "SPOT250";
  profile.kind = FixtureKind::MovingHead;
  profile.dmxchannels = "4";
  profile.morecomment = "Tour rig\r\nCheck gobo wheel";
  profile.channels = {
      {"#", "1", "0", "FADEABLE LTP", "E>", "3", "61", "Pan", "1", "N", "100", "128", "0", "0", "default"},
      {"#", "2", "3", "FADEABLE LTP", "F>", "3", "1", "Tilt", "1", "N", "100", "128", "0", "0", "default"},
      {"#", "4", "0", "HTP (usually dimmer)", "H>", "1", "1", "Dimmer", "1", "N", "100", "128", "0", "0", "default"},
  };
  return profile;
}

// What reading spot250.R20 gives: the rows as the channel grid shows a
// profile opened from a file, numbered, each code as its choice entry.
inline FixtureProfile Spot250ProfileAsRead() {
  FixtureProfile profile = Spot250Profile();
  profile.channels = {
      {"1", "1", "0", "FADEABLE LTP", "E> Pan", "3", "61> B (right)", "Pan", "1 - Linear", "N - normal", "100", "128",
       "0", "0", "default"},
      {"2", "2", "3", "FADEABLE LTP", "F> Tilt", "3", "1> A (left)", "Tilt", "1 - Linear", "N - normal", "100", "128",
       "0", "0", "default"},
      {"3", "4", "0", "HTP (usually dimmer)", "H> Dimmer", "1", "1> A (left)", "Dimmer", "1 - Linear", "N - normal",
       "100", "128", "0", "0", "default"},
  };
  return profile;
}

// So that a failed comparison shows the fields.
inline void PrintTo(const FixtureProfile& profile, std::ostream* out) {
  *out << "{manifacturer \"" << profile.manifacturer << "\", model \"" << profile.model << "\", nameondesk \""
       << profile.nameondesk << "\", kind " << static_cast<int>(profile.kind) << ", degrees \"" << profile.degreespan
       << "\" \"" << profile.degreestilt << "\", dmxchannels \"" << profile.dmxchannels << "\", patchdisplay \""
       << profile.patchdisplay << "\", morecomment \"" << profile.morecomment << "\", channels";
  for (const ChannelRow& row : profile.channels) {
    *out << " [";
    for (const std::string& cell : row) {
      *out << '"' << cell << "\" ";
    }
    *out << ']';
  }
  *out << '}';
}

}  // namespace zandrel
