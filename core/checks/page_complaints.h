// SPDX-License-Identifier: MIT
// What each page's red error label shows of the complaints: its first one,
// with a count of the rest, and the whole list for the tooltip. The texts
// page, where the file is finished, also sums up the other pages: after its
// own complaints, on a line of their own.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/checks/profile_check.h"

namespace zandrel {

struct PageComplaints {
  std::string summary;  // the label's text; empty when the page is fine
  std::string details;  // the complaints one a line, the first 30 and how many more
  // The page's own complaints the details list, the summary's first; each
  // names the grid row it is about.
  std::vector<Complaint> listed;
};

// A tooltip lists this many complaints at the most, so that it stays on the
// screen (and cheap) when a grid of thousands of rows has one on each row.
inline constexpr std::size_t kListedComplaints = 30;

// One entry per page of checkedPages; complaints about a page that is not
// checked yet (the user has neither changed it nor gone past it) stay unsaid,
// so a fresh form shows no red.
std::vector<PageComplaints> ComplaintsByPage(const ComplaintDigest& complaints, const std::vector<bool>& checkedPages,
                                             int overviewPage);

}  // namespace zandrel
