// SPDX-License-Identifier: MIT
#include "core/checks/page_complaints.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace zandrel {
namespace {

// Checks how ComplaintsByPage turns a digest of complaints into a summary and a details text for
// each page. DigestOf condenses a list of complaints into the digest, and each test passes that on
// with one flag per page, telling whether it was checked, and the index of the page that also
// gathers the other pages' complaints. Pages are indexed from 0 while the texts count steps from
// 1, so a complaint on page 2 reads as "Step 3" on the gathering page.
const std::vector<Complaint> kComplaints = {
    {0, 0, "Manifacturer cannot be empty!"},
    {0, 0, "Model cannot be empty!"},
    {2, 1, "DMX cannot be zero! Maybe one unused row to delete?"},
};

TEST(ComplaintsByPage, FirstComplaintWithTheCountOfTheRestAndAllInTheDetails) {
  // The 3 names the gathering page. It has no complaint of its own here, so its summary holds just
  // the counts of the other steps.
  const std::vector<PageComplaints> pages = ComplaintsByPage(DigestOf(kComplaints), std::vector<bool>(7, true), 3);
  ASSERT_EQ(pages.size(), 7U);
  EXPECT_EQ(pages[0].summary, "Manifacturer cannot be empty! (+1 more)");
  EXPECT_EQ(pages[0].details, "Manifacturer cannot be empty!\nModel cannot be empty!");
  EXPECT_EQ(pages[1].summary, "");
  EXPECT_EQ(pages[2].summary, "DMX cannot be zero! Maybe one unused row to delete?");
  EXPECT_EQ(pages[3].summary, "Complaints on other steps: Step 1 (2), Step 3 (1)");
  EXPECT_EQ(pages[3].details,
            "Step 1: Manifacturer cannot be empty!\nStep 1: Model cannot be empty!\n"
            "Step 3: DMX cannot be zero! Maybe one unused row to delete?");
}

// A grid of thousands of rows with a complaint on each: the tooltips list
// the first 30 and count the rest, the summary still counts them all.
TEST(ComplaintsByPage, TheDetailsListThirtyAndCountTheRest) {
  std::vector<Complaint> many;
  for (int row = 1; row <= 5000; ++row) {
    many.push_back({2, row, "Row " + std::to_string(row)});
  }
  // As every complaint, and as the checks give them: the first 30 and the count.
  ComplaintDigest counted = DigestOf(std::vector<Complaint>(many.begin(), many.begin() + 30));
  // The list stays at 30 and just the count rises, so the totals have to come from the counts:
  // 5000 less the one shown is 4999 in the summary, and 5000 less the 30 listed is 4970 in the
  // details.
  counted.counts[2] = 5000;
  for (const ComplaintDigest& digest : {DigestOf(many), counted}) {
    const std::vector<PageComplaints> pages = ComplaintsByPage(digest, std::vector<bool>(7, true), 3);
    EXPECT_EQ(pages[2].summary, "Row 1 (+4999 more)");
    // 29 line breaks part the 30 rows, and one more stands before the closing count.
    EXPECT_EQ(std::count(pages[2].details.begin(), pages[2].details.end(), '\n'), 30);
    EXPECT_TRUE(pages[2].details.starts_with("Row 1\nRow 2\n"));
    EXPECT_TRUE(pages[2].details.ends_with("\nRow 30\nand 4970 more"));
    EXPECT_EQ(pages[2].listed.size(), 30u);
    EXPECT_EQ(pages[2].listed.back().gridRow, 30);
    EXPECT_TRUE(pages[3].details.ends_with("\nStep 3: Row 30\nand 4970 more"));
    EXPECT_EQ(pages[3].summary, "Complaints on other steps: Step 3 (5000)");
  }
}

TEST(ComplaintsByPage, PagesNotCheckedYetStaySilent) {
  std::vector<bool> checked(7, false);
  // Page 0 stays unchecked, so its two complaints are held back from its own texts and from the
  // gathered summary as well.
  checked[2] = true;
  const std::vector<PageComplaints> pages = ComplaintsByPage(DigestOf(kComplaints), checked, 3);
  EXPECT_EQ(pages[0].summary, "");
  EXPECT_EQ(pages[0].details, "");
  EXPECT_EQ(pages[2].summary, "DMX cannot be zero! Maybe one unused row to delete?");
  EXPECT_EQ(pages[3].summary, "Complaints on other steps: Step 3 (1)");
  // Without complaints the gathered summary is empty, with no bare heading left over.
  EXPECT_EQ(ComplaintsByPage(DigestOf(std::vector<Complaint>{}), std::vector<bool>(7, true), 3)[3].summary, "");
}

TEST(ComplaintsByPage, TheTextsPageShowsItsOwnComplaintsAboveTheOtherSteps) {
  const Complaint own{3, 0, "Patch text cannot contain control characters!"};
  std::vector<Complaint> complaints = kComplaints;
  complaints.push_back(own);
  const std::vector<PageComplaints> pages = ComplaintsByPage(DigestOf(complaints), std::vector<bool>(7, true), 3);
  EXPECT_EQ(pages[3].summary,
            "Patch text cannot contain control characters!\nComplaints on other steps: Step 1 (2), Step 3 (1)");
  // The details keep page order, so the page's own complaint comes last here although the summary
  // puts it first.
  EXPECT_EQ(pages[3].details,
            "Step 1: Manifacturer cannot be empty!\nStep 1: Model cannot be empty!\n"
            "Step 3: DMX cannot be zero! Maybe one unused row to delete?\n"
            "Step 4: Patch text cannot contain control characters!");
  EXPECT_EQ(ComplaintsByPage(DigestOf(std::vector<Complaint>{own}), std::vector<bool>(7, true), 3)[3].summary,
            own.text);
}

}  // namespace
}  // namespace zandrel
