// SPDX-License-Identifier: MIT
#include "ui/window/complaint_labels.h"

#include <QLabel>

#include "core/checks/page_complaints.h"
#include "core/checks/profile_check.h"
#include "core/steps/wizard_steps.h"
#include "ui/layout/window_builder.h"

namespace zandrel {

ComplaintLabels::ComplaintLabels(const WindowControls& controls)
    : controls_(controls), checkedPages_(kPageCount, false), changedPages_(kPageCount, false) {}

void ComplaintLabels::MarkChecked(int page) { checkedPages_[static_cast<std::size_t>(page)] = true; }

void ComplaintLabels::MarkChanged(int page, bool changed) { changedPages_[static_cast<std::size_t>(page)] = changed; }

void ComplaintLabels::Show(const FixtureProfile& profile, bool kindSelected, std::uint64_t channelRevision) {
  shownRevision_ = channelRevision;
  std::vector<bool> shownPages = checkedPages_;
  for (std::size_t page = 0; page < shownPages.size(); ++page) {
    shownPages[page] = checkedPages_[page] || changedPages_[page];
  }
  const std::vector<PageComplaints> pages =
      ComplaintsByPage(CheckProfile(profile, kindSelected), shownPages, kTextsPage);
  for (int page = 0; page < WindowControls::Count("errormessage"); ++page) {
    auto* label = controls_.Get<QLabel>("errormessage", page);
    label->setText(QString::fromStdString(pages[static_cast<std::size_t>(page)].summary));
    label->setToolTip(QString::fromStdString(pages[static_cast<std::size_t>(page)].details));
  }
}

}  // namespace zandrel
