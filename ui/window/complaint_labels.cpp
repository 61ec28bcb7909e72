// SPDX-License-Identifier: MIT
#include "ui/window/complaint_labels.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <utility>

#include "core/checks/profile_check.h"
#include "core/steps/wizard_steps.h"
#include "ui/layout/window_builder.h"

namespace zandrel {
namespace {

// Keeps the latest complaints of each page in shown_ and takes the label's text, tooltip, cursor,
// click target and context menu from there, so that they agree. A complaint leads somewhere only
// if its grid row is above 0. The marks change nothing on screen until Show runs the checks again
// and refills shown_. LeadToLines installs the event filter, and later clicks read whatever the
// last Show left.
bool NamesALine(const Complaint& complaint) { return complaint.gridRow > 0; }

}  // namespace

// shown_ starts with an empty entry for each page, so a click before the first Show finds an empty
// list and not a missing element.
ComplaintLabels::ComplaintLabels(const WindowControls& controls)
    : controls_(controls), checkedPages_(kPageCount, false), changedPages_(kPageCount, false), shown_(kPageCount) {}

void ComplaintLabels::MarkChecked(int page) { checkedPages_[static_cast<std::size_t>(page)] = true; }

void ComplaintLabels::MarkChanged(int page, bool changed) { changedPages_[static_cast<std::size_t>(page)] = changed; }

void ComplaintLabels::Show(const FixtureProfile& profile, bool kindSelected, const ChannelChecks& channelRows,
                           std::uint64_t channelRevision) {
  shownRevision_ = channelRevision;
  std::vector<bool> shownPages = checkedPages_;
  for (std::size_t page = 0; page < shownPages.size(); ++page) {
    // Combined in a copy, so that a change mark can be withdrawn again: a page that was only
    // changed goes quiet after undo, while a checked page stays shown.
    shownPages[page] = checkedPages_[page] || changedPages_[page];
  }
  shown_ = ComplaintsByPage(CheckProfileDigest(profile, kindSelected, channelRows, kListedComplaints), shownPages,
                            kTextsPage);
  for (int page = 0; page < WindowControls::Count("errormessage"); ++page) {
    const PageComplaints& complaints = shown_[static_cast<std::size_t>(page)];
    auto* label = controls_.Get<QLabel>("errormessage", page);
    label->setText(QString::fromStdString(complaints.summary));
    label->setToolTip(QString::fromStdString(complaints.details));
    const bool leads = std::any_of(complaints.listed.begin(), complaints.listed.end(), NamesALine);
    label->setCursor(leads ? Qt::PointingHandCursor : Qt::ArrowCursor);
  }
}

void ComplaintLabels::LeadToLines(std::function<void(int page, int gridRow)> showLine) {
  showLine_ = std::move(showLine);
  for (int page = 0; page < WindowControls::Count("errormessage"); ++page) {
    controls_.Get<QLabel>("errormessage", page)->installEventFilter(this);
  }
}

int ComplaintLabels::PageOf(const QObject* label) const {
  for (int page = 0; page < WindowControls::Count("errormessage"); ++page) {
    if (controls_.Find("errormessage", page) == label) {
      return page;
    }
  }
  return -1;
}

bool ComplaintLabels::eventFilter(QObject* watched, QEvent* event) {
  const bool click =
      event->type() == QEvent::MouseButtonRelease && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton;
  if (!click && event->type() != QEvent::ContextMenu) {
    return QObject::eventFilter(watched, event);
  }
  const int page = PageOf(watched);
  if (page < 0) {
    return QObject::eventFilter(watched, event);
  }
  const std::vector<Complaint>& listed = shown_[static_cast<std::size_t>(page)].listed;
  if (click) {
    const auto first = std::find_if(listed.begin(), listed.end(), NamesALine);
    if (first != listed.end()) {
      // Both numbers are passed by value and listed is not read afterwards, so showLine_ may lead
      // to a Show that replaces the list.
      showLine_(first->page, first->gridRow);
    }
    // The click is not swallowed; the label still gets the release.
    return false;
  }
  auto* menu = new QMenu(static_cast<QWidget*>(watched));
  // popup returns while the menu is still open, so the menu lives on the heap and deletes itself
  // when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  for (const Complaint& complaint : listed) {
    if (NamesALine(complaint)) {
      // The complaint is captured by value, because a Show while the menu is open replaces the
      // list it came from.
      connect(menu->addAction(QString::fromStdString(complaint.text)), &QAction::triggered, this,
              [this, complaint] { showLine_(complaint.page, complaint.gridRow); });
    }
  }
  if (menu->isEmpty()) {
    // A menu that was never shown is never closed, so it would not delete itself.
    delete menu;
    return false;
  }
  menu->popup(static_cast<const QContextMenuEvent*>(event)->globalPos());
  return true;
}

}  // namespace zandrel
