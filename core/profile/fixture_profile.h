// SPDX-License-Identifier: MIT
// The description of one fixture as the wizard collects it, the value that
// the writer turns into a profile file. Every field is text, as the window's
// controls hold it; texts are UTF-8.
#pragma once

#include <string>
#include <vector>

#include "core/profile/channel_row.h"
#include "core/profile/fixture_kind.h"
#include "core/profile/startup_values.h"

namespace zandrel {

struct FixtureProfile {
  std::string manifacturer;
  std::string model;
  std::string nameondesk;
  FixtureKind kind = FixtureKind::OtherKind;
  std::string degreespan = kStartupDegreesPan;
  std::string degreestilt = kStartupDegreesTilt;
  std::string dmxchannels = kStartupChannelCount;
  std::string patchdisplay = kDefaultPatchDisplay;
  std::string morecomment;
  std::vector<ChannelRow> channels = {StartupChannelRow()};

  // The channel grid's first row at start-up: "#" 1, "dmx2" 0, the rest
  // empty. Made whole rather than assigned cell by cell, which GCC 12 takes
  // for an overflow at -O3.
  static ChannelRow StartupChannelRow() {
    static_assert(kColNumber == 0 && kColDmx1 == 1 && kColDmx2 == 2);
    return {"1", "", "0"};
  }

  bool operator==(const FixtureProfile&) const = default;
};

}  // namespace zandrel
