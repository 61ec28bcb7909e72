// SPDX-License-Identifier: MIT
#include "core/checks/channel_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "core/checks/page_complaints.h"
#include "core/checks/profile_check.h"
#include "core/grid/grid_change.h"

namespace zandrel {

void PrintTo(const Complaint& complaint, std::ostream* out);  // with the profile checks' tests

namespace {

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// What each column may become: few offsets, keys and wheels, so that rows
// share them, and now and then a text each check complains about.
const std::vector<std::vector<std::string>> kColumnTexts = {
    {"1", "#"},
    {"1", "2", "3", "4", "6", "0", "", "513", "70000", "x"},
    {"0", "0", "2", "3", "5", "600", "70000", "", "x"},
    {"FADEABLE LTP", "FADEABLE LTP", "HTP (usually dimmer)", "INDEXED LTP (not fadeable, such as gobo)", "htp"},
    {"E>", "A> ColourWheel1"},
    {"1", "2", "3", "21", ""},
    {"1", "61", "61> B (right)", "2"},
    {"Pan", "Static Gobo Change", "   Static Gobos", "Größe Farbe12", "tab\there", "\xC4\x80"},
    {"1"},
    {"N"},
    {"100", "0"},
    {"128", "256", "-1"},
    {"0", "7abc"},
    {"0", "-2"},
    {"default", "bell\a"},
};

class RandomActions {
 public:
  explicit RandomActions(unsigned seed) : random_(seed) {}

  int Below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random_); }

  std::string CellText(int col) {
    const std::vector<std::string>& texts = kColumnTexts[static_cast<std::size_t>(col)];
    return texts[static_cast<std::size_t>(Below(static_cast<int>(texts.size())))];
  }

  std::vector<std::string> Row() {
    std::vector<std::string> cells;
    for (int col = 0; col < kChannelColumnCount; ++col) {
      cells.push_back(CellText(col));
    }
    return cells;
  }

  std::string RowText() {
    std::string text;
    for (const std::string& cell : Row()) {
      text += (text.empty() ? "" : "\t") + cell;
    }
    return text;  // a TAB in a cell spreads it over the next ones, as typed rows would
  }

  // One change of the grid as a user action or an undo makes it.
  void Act(TextGrid& grid) {
    switch (Below(10)) {
      case 0:
      case 1:
      case 2:
      case 3: {
        const int col = Below(kChannelColumnCount);
        grid.SetTextMatrix(Below(grid.Rows()), col, CellText(col));  // row 0, the header, too
        break;
      }
      case 4: {
        std::vector<std::string> rows;
        for (int count = 1 + Below(4); count > 0; --count) {
          rows.push_back(RowText());
        }
        grid.AddItems(rows, 1 + Below(grid.Rows()));
        break;
      }
      case 5:
        grid.RemoveItems(1 + Below(grid.Rows() - 1), 1 + Below(4));
        break;
      case 6: {
        std::vector<std::vector<std::string>> rows;
        for (int count = Below(12); count > 0; --count) {
          rows.push_back(Row());
        }
        grid.ReplaceDataRows(rows);
        break;
      }
      default:
        UndoAndRedo(grid);
        break;
    }
  }

 private:
  // A recorded action of several changes, undone and sometimes redone.
  void UndoAndRedo(TextGrid& grid) {
    GridChangeRecorder recorder;
    recorder.Start(grid);
    for (int count = 1 + Below(3); count > 0; --count) {
      const int col = Below(kChannelColumnCount);
      grid.SetTextMatrix(1 + Below(grid.Rows() - 1), col, CellText(col));
      grid.AddItem(RowText(), 1 + Below(grid.Rows()));
    }
    const GridChange change = recorder.Finish();
    UndoChange(grid, change);
    if (Below(2) == 0) {
      RedoChange(grid, change);
    }
  }

  std::mt19937 random_;
};

std::vector<ChannelRow> RowsOf(const TextGrid& grid) {
  std::vector<ChannelRow> rows(static_cast<std::size_t>(grid.Rows() - 1));
  for (int row = 1; row < grid.Rows(); ++row) {
    for (int col = 0; col < kChannelColumnCount; ++col) {
      rows[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(col)] = grid.TextMatrix(row, col);
    }
  }
  return rows;
}

// The checks that follow the grid say after every change what checks made
// afresh from its rows say: the whole list, the count the tallies give, and
// the first thirty the labels show.
TEST(ChannelChecks, FollowingTheGridEqualsCheckingItAfreshAfterEveryChange) {
  for (const unsigned seed : {1u, 2u, 3u, 4u}) {
    TextGrid grid(2, kChannelColumnCount);
    ChannelChecks following(grid);
    RandomActions actions(seed);
    for (int step = 0; step < 1500; ++step) {
      actions.Act(grid);
      const std::vector<ChannelRow> rows = RowsOf(grid);
      const ChannelChecks afresh(rows);
      const ListedComplaints expected = afresh.Complaints("4", kAll);
      const ListedComplaints all = following.Complaints("4", kAll);
      ASSERT_EQ(all.listed, expected.listed) << "seed " << seed << " step " << step;
      ASSERT_EQ(all.count, static_cast<int>(expected.listed.size())) << "seed " << seed << " step " << step;
      const ListedComplaints shown = following.Complaints("4", kListedComplaints);
      ASSERT_EQ(shown.count, all.count);
      ASSERT_EQ(shown.listed, std::vector<Complaint>(all.listed.begin(),
                                                     all.listed.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                                              all.listed.size(), kListedComplaints))));
    }
  }
}

TEST(LabelCutNote, SaysWhatTheFileKeepsOnlyOfALabelItCuts) {
  EXPECT_EQ(LabelCutNote("Static Gobo Change"), "The file keeps 12 characters: \"Static Gobo \"");
  EXPECT_EQ(LabelCutNote("  Größe Farbe12"), "The file keeps 12 characters: \"Größe Farbe1\"");
  EXPECT_EQ(LabelCutNote("   Static Gobos"), "");
  EXPECT_EQ(LabelCutNote(""), "");
}

}  // namespace
}  // namespace zandrel
