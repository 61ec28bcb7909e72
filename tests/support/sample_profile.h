// The sample fixture of the golden file spot250.R20.
#pragma once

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
      {"#", "4", "0", "HTP (usually dimmer)", "H>", "1", "1", "Dimmer", "1", "N", "100", "128", "0", "0",
       "default"},
  };
  return profile;
}

}  // namespace zandrel
