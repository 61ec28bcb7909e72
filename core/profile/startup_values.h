// SPDX-License-Identifier: MIT
// What the window shows before anything is typed, and so what a new
// FixtureProfile holds.
#pragma once

namespace zandrel {

// Lines of the design's multi-line texts are separated by CR LF.
inline constexpr const char* kDefaultPatchDisplay =
    "\r\n\r\nINPUT fixture DMX No.\r\nPress a Fixture\r\nSelect or Swop button to \r\nmake the patch.\r\n";

// A moving head's pan and tilt, and the channel count label's text until
// the grid first changes.
inline constexpr const char* kStartupDegreesPan = "540";
inline constexpr const char* kStartupDegreesTilt = "270";
inline constexpr const char* kStartupChannelCount = "99";

}  // namespace zandrel
