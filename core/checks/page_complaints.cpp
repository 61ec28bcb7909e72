// SPDX-License-Identifier: MIT
#include "core/checks/page_complaints.h"

#include <string>

namespace zandrel {
namespace {

std::string StepName(int page) { return "Step " + std::to_string(page + 1); }

void AddLine(std::string& text, const std::string& line) {
  if (!text.empty()) {
    text += '\n';
  }
  text += line;
}

// A tooltip lists this many complaints at the most, so that it stays on the
// screen (and cheap) when a grid of thousands of rows has one on each row.
constexpr int kListedComplaints = 30;

void AddUnlisted(std::string& text, int count) {
  if (count > kListedComplaints) {
    AddLine(text, "and " + std::to_string(count - kListedComplaints) + " more");
  }
}

}  // namespace

std::vector<PageComplaints> ComplaintsByPage(const std::vector<Complaint>& complaints,
                                             const std::vector<bool>& checkedPages, int overviewPage) {
  const int pageCount = static_cast<int>(checkedPages.size());
  std::vector<PageComplaints> pages(static_cast<std::size_t>(pageCount));
  std::vector<int> counts(pages.size(), 0);
  std::string everything;
  int everythingCount = 0;
  for (const Complaint& complaint : complaints) {
    if (complaint.page < 0 || complaint.page >= pageCount || !checkedPages[static_cast<std::size_t>(complaint.page)]) {
      continue;
    }
    const auto page = static_cast<std::size_t>(complaint.page);
    if (counts[page]++ == 0) {
      pages[page].summary = complaint.text;
    }
    if (counts[page] <= kListedComplaints) {
      AddLine(pages[page].details, complaint.text);
    }
    if (++everythingCount <= kListedComplaints) {
      AddLine(everything, StepName(complaint.page) + ": " + complaint.text);
    }
  }
  AddUnlisted(everything, everythingCount);
  std::string overview;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    AddUnlisted(pages[page].details, counts[page]);
    if (counts[page] > 1) {
      pages[page].summary += " (+" + std::to_string(counts[page] - 1) + " more)";
    }
    if (counts[page] > 0 && static_cast<int>(page) != overviewPage) {
      overview += overview.empty() ? "Complaints on other steps: " : ", ";
      overview += StepName(static_cast<int>(page)) + " (" + std::to_string(counts[page]) + ")";
    }
  }
  if (overviewPage >= 0 && overviewPage < pageCount) {
    // Its own complaints first, then the other steps' on a line of their own.
    PageComplaints& summing = pages[static_cast<std::size_t>(overviewPage)];
    if (!overview.empty()) {
      AddLine(summing.summary, overview);
    }
    summing.details = everything;
  }
  return pages;
}

}  // namespace zandrel
