// SPDX-License-Identifier: MIT
#include "core/checks/page_complaints.h"

#include <string>

namespace zandrel {
namespace {

// Turns a digest of complaints into the texts each page shows. ComplaintsByPage goes once over the
// listed complaints, filling each checked page's own list and, with step names in front, one list
// for all pages together; a second pass over the pages adds how many more there are. The totals
// come from the digest's counts and not from the length of its list, so they stay right when the
// digest lists only some complaints. The overview page is completed last, once its own summary is
// ready.
std::string StepName(int page) { return "Step " + std::to_string(page + 1); }

void AddLine(std::string& text, const std::string& line) {
  if (!text.empty()) {
    text += '\n';
  }
  text += line;
}

// count is the full total, with the first 30 already in text: 34 adds "and 4 more", 30 adds
// nothing.
void AddUnlisted(std::string& text, int count) {
  if (count > static_cast<int>(kListedComplaints)) {
    AddLine(text, "and " + std::to_string(count - static_cast<int>(kListedComplaints)) + " more");
  }
}

}  // namespace

std::vector<PageComplaints> ComplaintsByPage(const ComplaintDigest& complaints, const std::vector<bool>& checkedPages,
                                             int overviewPage) {
  const int pageCount = static_cast<int>(checkedPages.size());
  std::vector<PageComplaints> pages(static_cast<std::size_t>(pageCount));
  // The bounds come before the index, and a page the digest has no count for is passed over like
  // an unchecked one.
  const auto checked = [&](int page) {
    return page >= 0 && page < pageCount && checkedPages[static_cast<std::size_t>(page)] &&
           static_cast<std::size_t>(page) < complaints.counts.size();
  };
  std::string everything;
  std::size_t everythingListed = 0;
  int everythingCount = 0;
  for (int page = 0; page < pageCount; ++page) {
    everythingCount += checked(page) ? complaints.counts[static_cast<std::size_t>(page)] : 0;
  }
  for (const Complaint& complaint : complaints.listed) {
    if (!checked(complaint.page)) {
      continue;
    }
    PageComplaints& page = pages[static_cast<std::size_t>(complaint.page)];
    // Tested before the push below, so only the page's first complaint becomes its summary.
    if (page.listed.empty()) {
      page.summary = complaint.text;
    }
    if (page.listed.size() < kListedComplaints) {
      AddLine(page.details, complaint.text);
      page.listed.push_back(complaint);
    }
    if (everythingListed++ < kListedComplaints) {
      AddLine(everything, StepName(complaint.page) + ": " + complaint.text);
    }
  }
  AddUnlisted(everything, everythingCount);
  std::string overview;
  for (int page = 0; page < pageCount; ++page) {
    const int count = checked(page) ? complaints.counts[static_cast<std::size_t>(page)] : 0;
    PageComplaints& shown = pages[static_cast<std::size_t>(page)];
    AddUnlisted(shown.details, count);
    if (count > 1) {
      shown.summary += " (+" + std::to_string(count - 1) + " more)";
    }
    if (count > 0 && page != overviewPage) {
      overview += overview.empty() ? "Complaints on other steps: " : ", ";
      overview += StepName(page) + " (" + std::to_string(count) + ")";
    }
  }
  if (overviewPage >= 0 && overviewPage < pageCount) {
    // Its own complaints first, then the other steps' on a line of their own.
    PageComplaints& summing = pages[static_cast<std::size_t>(overviewPage)];
    if (!overview.empty()) {
      AddLine(summing.summary, overview);
    }
    // Only the details are replaced; listed keeps the page's own complaints.
    summing.details = everything;
  }
  return pages;
}

}  // namespace zandrel
