// SPDX-License-Identifier: MIT
// The pages' red error labels: each shows what the checks say now of its
// page, once the user has changed that page or gone past it. A complaint
// leads to the line it names: a click on a label shows the line of its
// first such complaint, and its context menu lists every one it shows.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <vector>

#include "core/checks/page_complaints.h"

namespace zandrel {

struct FixtureProfile;

class ChannelChecks;
class WindowControls;

class ComplaintLabels : public QObject {
 public:
  explicit ComplaintLabels(const WindowControls& controls);

  // The page's complaints are shown from the next Show on.
  void MarkChecked(int page);
  // Whether the page's values differ from what they started as, which shows
  // its complaints too until they are back (by undo) and it is not checked.
  void MarkChanged(int page, bool changed);
  // Every label shows the checks of profile now, the channel rows' from
  // channelRows; channelRevision is the channel grid's revision they follow.
  void Show(const FixtureProfile& profile, bool kindSelected, const ChannelChecks& channelRows,
            std::uint64_t channelRevision);
  // Whether the labels were last shown for that revision of the channel grid.
  bool ShownFor(std::uint64_t channelRevision) const { return channelRevision == shownRevision_; }

  // From now on a click on a page's label, or a choice from its context
  // menu, runs showLine with the grid row its complaint names; every page's
  // label must be built.
  void LeadToLines(std::function<void(int page, int gridRow)> showLine);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page whose label that is; -1 for none.
  int PageOf(const QObject* label) const;

  const WindowControls& controls_;
  std::vector<bool> checkedPages_;
  std::vector<bool> changedPages_;
  std::uint64_t shownRevision_ = 0;
  std::vector<PageComplaints> shown_;
  std::function<void(int page, int gridRow)> showLine_;
};

}  // namespace zandrel
