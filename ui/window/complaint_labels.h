// SPDX-License-Identifier: MIT
// The pages' red error labels: each shows what the checks say now of its
// page, once the user has changed that page or gone past it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/profile/fixture_profile.h"

namespace zandrel {

class WindowControls;

class ComplaintLabels {
 public:
  explicit ComplaintLabels(const WindowControls& controls);

  // The page's complaints are shown from the next Show on.
  void MarkChecked(int page);
  // Whether the page's values differ from what they started as, which shows
  // its complaints too until they are back (by undo) and it is not checked.
  void MarkChanged(int page, bool changed);
  // Every label shows the checks of profile now; channelRevision is the
  // channel grid's revision that profile holds.
  void Show(const FixtureProfile& profile, bool kindSelected, std::uint64_t channelRevision);
  // Whether the labels were last shown for that revision of the channel grid.
  bool ShownFor(std::uint64_t channelRevision) const { return channelRevision == shownRevision_; }

 private:
  const WindowControls& controls_;
  std::vector<bool> checkedPages_;
  std::vector<bool> changedPages_;
  std::uint64_t shownRevision_ = 0;
};

}  // namespace zandrel
