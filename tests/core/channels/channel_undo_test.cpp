// SPDX-License-Identifier: MIT
// Undo and redo of the channel grid: random user actions, each recorded as
// the window records it, walk back to the start-up grid and its count before
// the first change, and forward again to the end.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "channel_grid_fixture.h"
#include "core/channels/presets.h"

namespace zandrel {
namespace {

struct ChannelState {
  std::vector<std::vector<std::string>> rows;
  std::optional<int> count;
  bool operator==(const ChannelState&) const = default;
};

void PrintTo(const ChannelState& state, std::ostream* out) {
  *out << state.rows.size() << " rows, count " << (state.count ? std::to_string(*state.count) : "none");
}

class ChannelUndoTest : public ChannelGridTest {
 protected:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  int AnyRow() { return Pick(0, grid_.Rows()); }  // a little beyond both ends too

  std::string AnyText() {
    static const char* const kTexts[] = {"",   "7abc", "4 2", "12.5", "-1",     "511",   "512", "0",
                                         "20", "21",   "Pan", "a\tb", "x\r\ny", "32766", "1e9", " 3 "};
    return Pick(0, 2) == 0 ? std::to_string(Pick(-2, 300)) : kTexts[Pick(0, static_cast<int>(std::size(kTexts)) - 1)];
  }

  // One user action, picked at random.
  std::string Act() {
    switch (Pick(0, 8)) {
      case 0:
        grid_.SetCurrentCell(AnyRow(), Pick(0, kChannelColumnCount));
        editor_.OpenCellEditor(geometry_);
        return "open";
      case 1:
        editor_.SetField(AnyText(), Pick(-1, 3));
        return "type " + editor_.Editor().fieldText;
      case 2:
        editor_.CommitCellEdit();
        return "commit";
      case 3:
        Type(AnyRow(), Pick(1, kChannelColumnCount - 1), AnyText(), Pick(-1, 3));
        editor_.CommitCellEdit();
        return "edit";
      case 4:
        editor_.AddLine();
        return "new line";
      case 5:
        grid_.SetCurrentCell(AnyRow(), kColDmx1);
        editor_.DeleteLine();
        return "delete line";
      case 6:
        editor_.ShowPresetPanel();
        return "add default";
      default: {
        const int preset = Pick(-1, kPresetCount);
        editor_.ApplyPreset(preset);
        return "preset " + std::to_string(preset);
      }
    }
  }

  ChannelState State() const {
    ChannelState state{{}, editor_.ChannelCount()};
    for (int row = 1; row < grid_.Rows(); ++row) {
      state.rows.push_back(RowCells(row));
    }
    return state;
  }

  std::mt19937 rng_{20241217};
};

TEST_F(ChannelUndoTest, RandomActionsUndoToTheStartAndRedoToTheEnd) {
  const ChannelState startup = State();
  ASSERT_EQ(startup.count, std::nullopt);
  for (int sequence = 0; sequence < 300; ++sequence) {
    std::vector<ChannelState> states{State()};
    ASSERT_EQ(states[0], startup);
    std::vector<ChannelEditor::UndoStep> steps;
    std::string trail;
    auto record = [&](auto action) {
      editor_.BeginUndoStep();
      trail += "\n  " + action();
      if (std::optional<ChannelEditor::UndoStep> step = editor_.EndUndoStep()) {
        steps.push_back(std::move(*step));
        states.push_back(State());
      }
    };
    for (int action = 0; action < 30; ++action) {
      record([this] { return Act(); });
    }
    // The window commits an open editor before it undoes.
    record([this] {
      editor_.CommitCellEdit();
      return std::string("commit before undo");
    });

    for (std::size_t k = steps.size(); k-- > 0;) {
      editor_.Undo(steps[k]);
      ASSERT_EQ(State(), states[k]) << "sequence " << sequence << ", undo of step " << k << " after" << trail;
    }
    EXPECT_FALSE(editor_.Editor().shown);
    EXPECT_EQ(editor_.Editor().targetIndex, 0);
    for (std::size_t k = 0; k < steps.size(); ++k) {
      editor_.Redo(steps[k]);
      ASSERT_EQ(State(), states[k + 1]) << "sequence " << sequence << ", redo of step " << k << " after" << trail;
    }
    for (std::size_t k = steps.size(); k-- > 0;) {
      editor_.Undo(steps[k]);
    }
  }
}

// A commit, a new line and a delete on a grid of thousands of rows keep only
// the rows they touched.
TEST_F(ChannelUndoTest, StepsOnALargeGridHoldOnlyTheRowsTheyTouched) {
  for (int row = 2; row <= 3000; ++row) {
    grid_.AddItem(std::to_string(row));
  }
  const ChannelState before = State();
  editor_.BeginUndoStep();
  Type(1, kColDmx1, "5");
  editor_.AddLine();
  const std::optional<ChannelEditor::UndoStep> added = editor_.EndUndoStep();
  editor_.BeginUndoStep();
  grid_.SetCurrentCell(1500, kColDmx1);
  editor_.DeleteLine();
  const std::optional<ChannelEditor::UndoStep> deleted = editor_.EndUndoStep();
  ASSERT_TRUE(added && deleted);

  std::size_t rowsKept = 0;
  for (const auto* step : {&*added, &*deleted}) {
    for (const RowSpanChange& span : step->rows.spans) {
      rowsKept += span.before.size() + span.after.size();
    }
  }
  EXPECT_EQ(rowsKept, 4u);  // the commit's row twice, the new one, the deleted one
  EXPECT_EQ(added->countAfter, 5);
  editor_.Undo(*deleted);
  editor_.Undo(*added);
  EXPECT_EQ(State(), before);
  EXPECT_EQ(grid_.Row(), 1);
}

}  // namespace
}  // namespace zandrel
