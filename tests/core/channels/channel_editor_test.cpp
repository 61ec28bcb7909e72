// SPDX-License-Identifier: MIT
#include "core/channels/channel_editor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "channel_grid_fixture.h"
#include "core/channels/presets.h"

namespace zandrel {
namespace {

using Texts = std::vector<std::string>;

// Drives the channel editor over a real text grid and checks cells, editor state, channel count
// and undo steps. The fixture's Type selects a cell, opens the editor and fills its field; the
// grid changes only when a commit follows, either called directly or made by an action such as
// DeleteLine. Row 0 is the header, so Rows() is one more than the number of channels.
TEST_F(ChannelGridTest, StartupRowHasNumberOneAndLowByteZero) {
  EXPECT_EQ(grid_.Rows(), 2);
  EXPECT_EQ(RowCells(1), (Texts{"1", "", "0", "", "", "", "", "", "", "", "", "", "", "", ""}));
  EXPECT_FALSE(editor_.Editor().shown);
  EXPECT_FALSE(editor_.PresetPanelShown());
}

TEST_F(ChannelGridTest, ReplacingRowsDropsThePendingEditAndLeavesTheCountAlone) {
  editor_.ApplyPreset(PresetNamed("pan"));
  editor_.ApplyPreset(PresetNamed("pan"));
  ASSERT_TRUE(editor_.ChannelCount().has_value());
  editor_.ShowPresetPanel();
  // Left uncommitted on purpose: the replacement has to discard it.
  Type(3, kColComment, "typed");
  ChannelRow tab;
  tab[kColNumber] = "1";
  tab[kColComment] = "a\tb";  // a cell of its own, not two
  const ChannelRow second = {"2", "9", "10", "FADEABLE LTP", "E> Pan"};

  editor_.ReplaceRows({tab, second});
  EXPECT_EQ(grid_.Rows(), 3);
  EXPECT_EQ(RowCells(1), (Texts{"1", "", "", "", "", "", "", "", "", "", "", "", "", "", "a\tb"}));
  EXPECT_EQ(RowCells(2), Texts(second.begin(), second.end()));
  EXPECT_FALSE(editor_.Editor().shown);
  EXPECT_EQ(editor_.Editor().targetIndex, 0);
  EXPECT_FALSE(editor_.PresetPanelShown());
  EXPECT_FALSE(editor_.ChannelCount().has_value());
  // The current cell returns to the first data row, although the edit was opened on row 3.
  EXPECT_EQ(grid_.Row(), 1);

  editor_.CommitCellEdit();  // the dropped edit stays dropped
  EXPECT_EQ(RowCells(2), Texts(second.begin(), second.end()));
  editor_.ReplaceRows({second});
  EXPECT_EQ(grid_.Rows(), 2);
  editor_.AddLine();
  // Replacing rows left the count unset; adding a line is a change that recounts. The one filled
  // row holds 9 and 10, and the higher address wins.
  EXPECT_EQ(editor_.ChannelCount(), 10);
}

TEST_F(ChannelGridTest, OpeningLaysTheEditorOverTheCellWithItsText) {
  editor_.AddLine();
  grid_.SetTextMatrix(2, kColChannelType, "FADEABLE LTP");
  grid_.SetCurrentCell(2, kColChannelType);
  editor_.OpenCellEditor(geometry_);

  const CellEditor& editor = editor_.Editor();
  EXPECT_TRUE(editor.shown);
  EXPECT_EQ(editor.caption, "channel type");
  // Grid position, first-column offset and column widths add up; every term differs, so a swapped
  // one would show.
  EXPECT_EQ(editor.left, 120 + 3 + 1000 * kColChannelType);
  EXPECT_EQ(editor.top, 1440 + 7 + 240 * 2);
  // Cells are numbered row by row: with 15 columns, row 2 starts at 30.
  EXPECT_EQ(editor.targetIndex, 2 * kChannelColumnCount + kColChannelType);
  EXPECT_EQ(editor.kind, CellEditKind::Choice);
  EXPECT_EQ(editor.list.size(), 3u);
  EXPECT_EQ(editor.fieldText, "FADEABLE LTP");
  // The cell's text goes into the field, but no list entry is preselected.
  EXPECT_EQ(editor.selected, -1);
}

TEST_F(ChannelGridTest, ReopeningDropsTheEarlierEditAndItsList) {
  // Entry 1 is selected but never committed, so opening another cell must drop both the text and
  // the selection.
  Type(1, kColWheel, "61> B (right)", 1);
  grid_.SetTextMatrix(1, kColComment, "note");
  grid_.SetCurrentCell(1, kColComment);
  editor_.OpenCellEditor(geometry_);

  EXPECT_EQ(editor_.Editor().kind, CellEditKind::FreeText);
  EXPECT_TRUE(editor_.Editor().list.empty());
  EXPECT_EQ(editor_.Editor().fieldText, "note");
  EXPECT_EQ(editor_.Editor().selected, -1);
  editor_.CommitCellEdit();
  EXPECT_EQ(grid_.TextMatrix(1, kColWheel), "");
  EXPECT_EQ(grid_.TextMatrix(1, kColComment), "note");
}

TEST_F(ChannelGridTest, CommitWritesWhereTheEditorWasOpenedAfterTheCurrentCellMoved) {
  editor_.AddLine();
  Type(1, kColAttributeLabel, "Pan");
  grid_.SetCurrentCell(2, kColComment);
  // The target is fixed when the editor opens; using the current cell instead would put "Pan" into
  // row 2.
  editor_.CommitCellEdit();
  EXPECT_EQ(grid_.TextMatrix(1, kColAttributeLabel), "Pan");
  EXPECT_EQ(grid_.TextMatrix(2, kColComment), "");
}

TEST_F(ChannelGridTest, CancelClosesTheEditorWithNothingWrittenAndLeavesThePanel) {
  int redraws = 0;
  editor_.SetCommitHook([&] { ++redraws; });
  Type(1, kColDmx1, "4");
  editor_.ShowPresetPanel();
  editor_.CancelCellEdit();
  EXPECT_FALSE(editor_.Editor().shown);
  EXPECT_EQ(editor_.Editor().targetIndex, 0);
  EXPECT_TRUE(editor_.PresetPanelShown());
  EXPECT_EQ(redraws, 0);
  // Shows that cancelling forgot the edit rather than only hiding the editor.
  editor_.CommitCellEdit();  // the abandoned edit is gone
  EXPECT_EQ(grid_.TextMatrix(1, kColDmx1), "");
  EXPECT_EQ(editor_.ChannelCount(), std::nullopt);
}

TEST_F(ChannelGridTest, PendingEditSurvivesThePresetPanelAndEveryCommitClosesIt) {
  int redraws = 0;
  editor_.SetCommitHook([&] { ++redraws; });
  Type(1, kColDmx1, "4");
  editor_.ShowPresetPanel();
  EXPECT_TRUE(editor_.PresetPanelShown());
  EXPECT_TRUE(editor_.Editor().shown);

  editor_.CommitCellEdit();
  EXPECT_FALSE(editor_.PresetPanelShown());
  EXPECT_EQ(grid_.TextMatrix(1, kColDmx1), "4");

  // A commit with nothing pending closes the panel too, and still redraws.
  editor_.ShowPresetPanel();
  editor_.CommitCellEdit();
  EXPECT_FALSE(editor_.PresetPanelShown());
  editor_.ShowPresetPanel();
  editor_.AddLine();
  EXPECT_FALSE(editor_.PresetPanelShown());
  editor_.ShowPresetPanel();
  editor_.DeleteLine();
  EXPECT_FALSE(editor_.PresetPanelShown());
  // Two direct commits, one by AddLine and one by DeleteLine. The hook runs even when no edit is
  // pending.
  EXPECT_EQ(redraws, 4);
}

TEST_F(ChannelGridTest, DeleteLeavesOtherLabelsAndNewLineIsLabelledByItsIndex) {
  editor_.AddLine();
  editor_.AddLine();
  EXPECT_EQ(Column(kColNumber), (Texts{"1", "2", "3"}));
  EXPECT_EQ(RowCells(3), (Texts{"3", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}));

  grid_.SetCurrentCell(2, kColDmx1);
  editor_.DeleteLine();
  EXPECT_EQ(Column(kColNumber), (Texts{"1", "3"}));
  editor_.AddLine();
  // The new row's index is 3 and the old third row kept its label, so labels can repeat and must
  // not serve as row keys.
  EXPECT_EQ(Column(kColNumber), (Texts{"1", "3", "3"}));
}

TEST_F(ChannelGridTest, DeleteCommitsBeforeTheRowsMove) {
  editor_.AddLine();
  editor_.AddLine();
  Type(3, kColAttributeLabel, "Tilt");
  grid_.SetCurrentCell(2, kColDmx1);
  editor_.DeleteLine();
  // The edit is aimed at row 3. It has to be written before row 2 goes; afterwards only rows 1 and
  // 2 are left, and "Tilt" moves up with its row.
  EXPECT_EQ(Column(kColAttributeLabel), (Texts{"", "Tilt"}));
}

TEST_F(ChannelGridTest, DeleteOnTheOnlyRowChangesNothing) {
  editor_.DeleteLine();
  EXPECT_EQ(grid_.Rows(), 2);
  EXPECT_EQ(RowCells(1), (Texts{"1", "", "0", "", "", "", "", "", "", "", "", "", "", "", ""}));
  // The refused delete is no grid change, so the count stays unset as well.
  EXPECT_EQ(editor_.ChannelCount(), std::nullopt);
}

TEST_F(ChannelGridTest, ChannelCountKeepsDesignTextUntilTheGridChangesThenFollowsTheRows) {
  Type(1, kColDmx1, "0");
  editor_.CommitCellEdit();
  EXPECT_EQ(editor_.ChannelCount(), std::nullopt) << "a refused edit changes nothing";
  // The start row already holds "0" in this cell.
  Type(1, kColDmx2, "0");
  editor_.CommitCellEdit();
  EXPECT_EQ(editor_.ChannelCount(), std::nullopt) << "the text the cell holds changes nothing";

  Type(1, kColAttributeLabel, "Dimmer");
  editor_.CommitCellEdit();
  // Any real change starts the counting, even in a text column; the only address so far is 0.
  EXPECT_EQ(editor_.ChannelCount(), 0);

  Type(1, kColDmx1, "5");
  editor_.CommitCellEdit();
  EXPECT_EQ(editor_.ChannelCount(), 5);

  editor_.ApplyPreset(PresetNamed("pan16"));  // takes 6 and 7
  EXPECT_EQ(editor_.ChannelCount(), 7);

  editor_.AddLine();
  // The new row has no addresses, so the maximum stays 7.
  EXPECT_EQ(editor_.ChannelCount(), 7);

  grid_.SetCurrentCell(2, kColDmx1);
  editor_.DeleteLine();
  // Deleting the row with 6 and 7 leaves 5 as the highest, so the count can also go down.
  EXPECT_EQ(editor_.ChannelCount(), 5);
}

TEST_F(ChannelGridTest, AChoiceMatchingNoEntryGivesAHintOnce) {
  grid_.SetTextMatrix(1, kColCurve, "old");
  const struct {
    const char* typed;
    const char* hint;
    const char* stored;
  } cases[] = {
      {"square", "", "2 - Square"},
      {"cubic", "No entry matches \"cubic\"; the cell keeps its text.", "2 - Square"},
      {"2 - Square", "", "2 - Square"},  // as it stands: no change and no hint
      {"", "", "2 - Square"},            // emptied: kept, as the design keeps it
  };
  // The cases build on each other: each starts from the text the one before left in the cell, so
  // their order matters.
  for (const auto& c : cases) {
    Type(1, kColCurve, c.typed);
    editor_.CommitCellEdit();
    EXPECT_EQ(editor_.TakeChoiceHint(), c.hint) << c.typed;
    // Taking the hint clears it, so it can be shown only once.
    EXPECT_EQ(editor_.TakeChoiceHint(), "") << c.typed;
    EXPECT_EQ(grid_.TextMatrix(1, kColCurve), c.stored) << c.typed;
  }
  // This hint is deliberately not taken; the next commit has to clear it.
  Type(1, kColCurve, "cubic");
  editor_.CommitCellEdit();
  Type(1, kColAttributeLabel, "free text");
  editor_.CommitCellEdit();
  EXPECT_EQ(editor_.TakeChoiceHint(), "") << "each commit forgets the one before";
}

TEST_F(ChannelGridTest, CommittingTheTextACellHoldsIsNoUndoStep) {
  Type(1, kColDmx2, "0");
  editor_.BeginUndoStep();
  editor_.CommitCellEdit();
  // An empty result means the step recorded no change, so there is nothing to undo.
  EXPECT_EQ(editor_.EndUndoStep(), std::nullopt);

  Type(1, kColDmx2, "1");
  editor_.BeginUndoStep();
  editor_.CommitCellEdit();
  EXPECT_NE(editor_.EndUndoStep(), std::nullopt);
}

}  // namespace
}  // namespace zandrel
