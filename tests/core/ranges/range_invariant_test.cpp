// SPDX-License-Identifier: MIT
// Random click sequences on the range table: whatever the order, the table
// stays gapless from 0 to 255, and undo and redo walk back and forth through
// every table the sequence made.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/common/numbers.h"
#include "range_test_support.h"

namespace zandrel {
namespace {

using testing_support::RangeTableTest;

// Empty when the rows hold the invariant, else what is wrong.
std::string InvariantBreach(const std::vector<RangeRow>& rows) {
  if (rows.empty()) {
    return "no rows";
  }
  // Each row has to start right after the end of the one before: with rows 0..99 and 100..255 this
  // goes from 0 to 100 to 256.
  int expectedFrom = 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    int from = 0;
    int to = 0;
    if (!ParsePlainInteger(rows[i].from, from) || !ParsePlainInteger(rows[i].to, to)) {
      return "row " + std::to_string(i + 1) + " bounds not plain: " + rows[i].from + ".." + rows[i].to;
    }
    if (from != expectedFrom || from > to) {
      return "row " + std::to_string(i + 1) + " is " + rows[i].from + ".." + rows[i].to + ", expected from " +
             std::to_string(expectedFrom);
    }
    expectedFrom = to + 1;
  }
  // The loop has shown that the rows join up, so only the end is left to check: 256 means that the
  // last row ends at 255.
  return expectedFrom == 256 ? "" : "last to is " + rows.back().to;
}

class RangeInvariantTest : public RangeTableTest {
 public:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }

  int AnyRow() { return Pick(0, grid.Rows()); }  // a little beyond both ends too

  std::string AnyNumberText() {
    static const char* const kOdd[] = {"", " ", "\t7", "012", "+5", "-0", "1e1", "&H10", "12a", "3.5", "x"};
    // One text in four is odd, one in four has blanks around it and the rest are plain. The
    // numbers run from -2 to 258 to go past both ends of 0 to 255.
    switch (Pick(0, 3)) {
      case 0:
        return kOdd[Pick(0, static_cast<int>(std::size(kOdd)) - 1)];
      case 1:
        return " " + std::to_string(Pick(-2, 258)) + " ";
      default:
        return std::to_string(Pick(-2, 258));
    }
  }

  std::string AnyCountText() {
    static const char* const kCounts[] = {"", "abc", "1", "2", "2.5", "3.5", "0.5", "-4", "300", "1e9"};
    if (Pick(0, 1) == 0) {
      return kCounts[Pick(0, static_cast<int>(std::size(kCounts)) - 1)];
    }
    return std::to_string(Pick(0, 24));
  }

  // One user action, picked at random; the split panel's count proposal is
  // usually replaced so that the run stays quick.
  std::string Step() {
    // The actions are picked without regard to the state of the table, so a split may come with no
    // panel open and typing with no editor open. The returned text is the entry for the trail.
    switch (Pick(0, 9)) {
      case 0:
        grid.SetCurrentCell(AnyRow(), Pick(0, kRangeColumnCount));
        table.OpenRangeEditor(geometry);
        return "open";
      case 1:
        table.SetEditorText(Pick(0, 3) == 0 ? "label " + AnyNumberText() : AnyNumberText());
        return "type " + table.Editor().text;
      case 2:
        table.CommitRangeEdit();
        return "commit";
      case 3:
        Edit(AnyRow(), Pick(kRangeFrom, kRangeTo), AnyNumberText());
        return "edit";
      case 4:
        grid.SetCurrentCell(AnyRow(), kRangeFrom);
        table.AutoSplit();
        table.SetCountText(AnyCountText());
        return "auto split, count " + table.SplitPanel().countText;
      case 5:
        table.Split();
        return "split";
      case 6:
        table.CloseSplitPanel();
        return "close panel";
      case 7:
        // The two rows are picked independently, so the second may lie above the first or be the
        // same.
        Select(AnyRow(), AnyRow());
        table.Merge();
        return "merge";
      case 8:
        table.Clear();
        return "clear";
      default:
        table.SetCountText(AnyCountText());
        return "count " + table.SplitPanel().countText;
    }
  }

  // The fixed seed makes a failing sequence come back on the next run of the same build. Another
  // standard library may turn the same seed into other picks, as the distribution is left to it.
  std::mt19937 rng{20240611};
};

std::string Trail(const std::vector<std::string>& done) {
  std::string trail;
  for (const std::string& action : done) {
    trail += "\n  " + action;
  }
  return trail;
}

TEST_F(RangeInvariantTest, RandomSequencesKeepTheTableGapless) {
  for (int sequence = 0; sequence < 2000; ++sequence) {
    // Every sequence starts from a cleared table, but the generator runs on, so the sequences
    // differ.
    table.Clear();
    std::vector<std::string> done;
    for (int step = 0; step < 30; ++step) {
      done.push_back(Step());
      const std::string breach = InvariantBreach(table.Rows());
      // Checked after each step, so the last action in the trail is the one that broke the table.
      if (!breach.empty()) {
        FAIL() << "sequence " << sequence << ": " << breach << " after" << Trail(done);
      }
    }
    canvas.boxes.clear();
  }
}

// Each action recorded as the window records it.
TEST_F(RangeInvariantTest, UndoAndRedoGoBackAndForthThroughEveryTable) {
  for (int sequence = 0; sequence < 500; ++sequence) {
    table.Clear();
    // Holds one entry more than steps: tables[k] is the table before steps[k], and tables[k + 1]
    // the one after it.
    std::vector<std::vector<RangeRow>> tables{table.Rows()};
    std::vector<RangeTable::UndoStep> steps;
    std::vector<std::string> done;
    auto record = [&](auto action) {
      table.BeginUndoStep();
      done.push_back(action());
      // An action that yields no undo step adds to neither list, which keeps the two in line. It
      // still goes into the trail.
      if (std::optional<RangeTable::UndoStep> step = table.EndUndoStep()) {
        steps.push_back(std::move(*step));
        tables.push_back(table.Rows());
      }
    };
    for (int action = 0; action < 30; ++action) {
      record([this] { return Step(); });
    }
    // The window commits an open editor before it undoes.
    record([this] {
      table.CommitRangeEdit();
      return std::string("commit before undo");
    });

    // The index is unsigned, so it is compared before it is lowered: three steps are undone as 2,
    // 1, 0, and an empty list is skipped.
    for (std::size_t k = steps.size(); k-- > 0;) {
      table.Undo(steps[k]);
      ASSERT_EQ(table.Rows(), tables[k]) << "sequence " << sequence << ", undo of step " << k << Trail(done);
    }
    // Undoing must not leave an edit pending in the editor.
    EXPECT_EQ(table.Editor().pendingRow, 0);
    // All steps are undone by now, so redoing begins at tables[0] and must pass through the same
    // tables in their first order.
    for (std::size_t k = 0; k < steps.size(); ++k) {
      table.Redo(steps[k]);
      ASSERT_EQ(table.Rows(), tables[k + 1]) << "sequence " << sequence << ", redo of step " << k << Trail(done);
    }
    canvas.boxes.clear();
  }
}

}  // namespace
}  // namespace zandrel
