// SPDX-License-Identifier: MIT
// The wizard's pages that code names, by their index in the layout's page
// array (stepf); Steps 5 and 6 (palettes, macros) are never named. The shell
// checks when it compiles that each named page holds its controls.
#pragma once

namespace zandrel {

enum Page : int {
  kGeneralPage = 0,  // Step 1: names and fixture kind
  kPanTiltPage = 1,  // Step 2: pan and tilt degrees
  kChannelPage = 2,  // Step 3: the channel rows
  kTextsPage = 3,    // Step 4: texts, the optional steps; where the file is finished
  kRangesPage = 6,   // Step 7: the range tables; the last page
};
inline constexpr int kPageCount = 7;

}  // namespace zandrel
