// SPDX-License-Identifier: MIT
#include "core/ranges/range_table.h"
#include "core/grid/grid_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "range_test_support.h"

namespace zandrel {
namespace {

using testing_support::kOneRow;
using testing_support::kThreeRows;
using testing_support::RangeTableTest;

// 0..49 "a" (number 1), 50..99 "b", 100..149 "c", 150..199 "d", 200..255 "e".
const std::vector<RangeRow> kFiveRows = {{"1", "0", "49", "a"},
                                         {"#", "50", "99", "b"},
                                         {"#", "100", "149", "c"},
                                         {"#", "150", "199", "d"},
                                         {"#", "200", "255", "e"}};

// Names the cases of the parameterised tests below; it works for a struct with a member called
// name. GoogleTest wants these names unique and made of letters, digits or underscores.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// Four centred columns; the label's title is widened by 51 blanks.
TEST(RangeGridFormat, FourCentredColumnsWithAWideLabel) {
  const std::vector<GridColumnFormat> columns = ParseGridFormat(kRangeGridFormat);
  // Asserted, because the columns are indexed by constants further down and a shorter list would
  // be read past its end.
  ASSERT_EQ(columns.size(), static_cast<std::size_t>(kRangeColumnCount));
  for (const GridColumnFormat& column : columns) {
    EXPECT_TRUE(column.centred) << column.title;
  }
  EXPECT_EQ(columns[kRangeFrom].title, " from ");
  EXPECT_EQ(columns[kRangeLabel].title, std::string(51, ' ') + "label");
}

// --- Editing one cell --------------------------------------------------------

struct EditCase {
  const char* name;
  // The whole table before the edit, as expected below is the whole table after it, so a change to
  // a neighbouring row is noticed too.
  std::vector<RangeRow> start;
  // Rows count from 1; 0 stands for no row, as in pendingRow.
  int row;
  int col;
  std::string text;
  std::vector<RangeRow> expected;

  // Without this GoogleTest would print the bytes of the struct when a case fails.
  friend void PrintTo(const EditCase& c, std::ostream* out) { *out << c.name; }
};

// The fixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class RangeEditTest : public RangeTableTest, public testing::WithParamInterface<EditCase> {};

// A range can only shrink by an edit, and the values it gives up become a new row with an empty
// label. Raising from to 10 in 0..255 leaves 0..9 above; lowering to to 200 leaves 201..255 below.
// The edited row keeps its own number mark, so a new row above the first one gets "#" and the "1"
// moves down.
TEST_P(RangeEditTest, CommitsOrRefusesAndKeepsTheTableGapless) {
  const EditCase& c = GetParam();
  Load(c.start);
  Edit(c.row, c.col, c.text);
  EXPECT_EQ(table.Rows(), c.expected);
}

// Row 2 of kThreeRows is 100..199, so both its from and its to accept 100 to 199 and refuse 99 and
// 200, which belong to the neighbours. The current value is accepted but gives up nothing, so no
// row is inserted. Labels are stored as typed, with blanks, tabs and digits, while blanks around a
// number are dropped. 4294967296 is 2 to the power of 32, one more than 32 bits hold, and must not
// wrap around.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeEditTest,
    testing::Values(
        EditCase{"FromGivesUpTheValuesBelowAsANewRowAbove",
                 kOneRow,
                 1,
                 kRangeFrom,
                 "10",
                 {{"#", "0", "9", ""}, {"1", "10", "255", "label here"}}},
        EditCase{"ToGivesUpTheValuesAboveAsANewRowBelow",
                 kOneRow,
                 1,
                 kRangeTo,
                 "200",
                 {{"1", "0", "200", "label here"}, {"#", "201", "255", ""}}},
        EditCase{"SpacesAroundTheNumberAreDropped",
                 kOneRow,
                 1,
                 kRangeFrom,
                 "  12 ",
                 {{"#", "0", "11", ""}, {"1", "12", "255", "label here"}}},
        EditCase{"FromAtItsCurrentValueInsertsNothing", kThreeRows, 2, kRangeFrom, "100", kThreeRows},
        EditCase{"ToAtItsCurrentValueInsertsNothing", kThreeRows, 2, kRangeTo, "199", kThreeRows},
        EditCase{"FirstFromMinusOneRefused", kThreeRows, 1, kRangeFrom, "-1", kThreeRows},
        EditCase{"LastToTwoFiftySixRefused", kThreeRows, 3, kRangeTo, "256", kThreeRows},
        EditCase{"FromAtThePreviousToRefused", kThreeRows, 2, kRangeFrom, "99", kThreeRows},
        EditCase{"FromAboveTheRowsToRefused", kThreeRows, 2, kRangeFrom, "200", kThreeRows},
        EditCase{"ToAtTheNextFromRefused", kThreeRows, 2, kRangeTo, "200", kThreeRows},
        EditCase{"ToBelowTheRowsFromRefused", kThreeRows, 2, kRangeTo, "99", kThreeRows},
        EditCase{"FromUpToTheRowsToLeavesOneValue",
                 kThreeRows,
                 2,
                 kRangeFrom,
                 "199",
                 {kThreeRows[0], {"#", "100", "198", ""}, {"#", "199", "199", "b"}, kThreeRows[2]}},
        EditCase{"ToDownToTheRowsFromLeavesOneValue",
                 kThreeRows,
                 2,
                 kRangeTo,
                 "100",
                 {kThreeRows[0], {"#", "100", "100", "b"}, {"#", "101", "199", ""}, kThreeRows[2]}},
        EditCase{"LastToInsertsUpTo255",
                 kThreeRows,
                 3,
                 kRangeTo,
                 "230",
                 {kThreeRows[0], kThreeRows[1], {"#", "200", "230", "c"}, {"#", "231", "255", ""}}},
        EditCase{"HugeNumberRefused", kThreeRows, 3, kRangeTo, "4294967296", kThreeRows},
        EditCase{"LabelKeepsLeadingBlanks",
                 kThreeRows,
                 2,
                 kRangeLabel,
                 "  spot ",
                 {kThreeRows[0], {"#", "100", "199", "  spot "}, kThreeRows[2]}},
        EditCase{"LabelMayBeginWithDigits",
                 kThreeRows,
                 2,
                 kRangeLabel,
                 "128",
                 {kThreeRows[0], {"#", "100", "199", "128"}, kThreeRows[2]}},
        EditCase{
            "LabelMayBeEmpty", kThreeRows, 2, kRangeLabel, "", {kThreeRows[0], {"#", "100", "199", ""}, kThreeRows[2]}},
        EditCase{"LabelKeepsTabs",
                 kThreeRows,
                 2,
                 kRangeLabel,
                 "\tx\t",
                 {kThreeRows[0], {"#", "100", "199", "\tx\t"}, kThreeRows[2]}}),
    CaseName<EditCase>);

// Each of these reads as a number that the bounds of 0..255 would take, so
// only the form of the entry refuses it.
TEST_F(RangeTableTest, EntriesThatAreNotPlainWholeNumbersChangeNothing) {
  for (const char* entry :
       {"012", "+12", "-0", "12.0", "12.5", "1e1", "&H10", "12a", "\t12", "12\t", "1 2", "", "   "}) {
    // A refused entry leaves the single row 0..255 in place, so the next entry meets the same
    // start. In that row 12 would be accepted as a from and as a to.
    for (int col : {kRangeFrom, kRangeTo}) {
      Edit(1, col, entry);
      EXPECT_EQ(table.Rows(), kOneRow) << "column " << col << " entry \"" << entry << '"';
    }
  }
}

TEST_F(RangeTableTest, EditorOpensOverTheCellWithItsTextAndCaption) {
  Load(kThreeRows);
  grid.SetCurrentCell(2, kRangeTo);
  EXPECT_TRUE(table.OpenRangeEditor(geometry));
  // A reference to the table's own state, so the checks after the commit see the changes without
  // asking again.
  const RangeEditorState& editor = table.Editor();
  EXPECT_TRUE(editor.shown);
  EXPECT_EQ(editor.left, 200 + 2000);
  EXPECT_EQ(editor.top, 300 + 500);
  EXPECT_EQ(editor.caption, "   to   ");
  EXPECT_EQ(editor.text, "199");
  // The cell is remembered here when the editor opens; the commit goes by these two and not by the
  // grid's current cell.
  EXPECT_EQ(editor.pendingRow, 2);
  EXPECT_EQ(editor.pendingColumn, kRangeTo);

  table.SetEditorText("oops");
  table.CommitRangeEdit();
  EXPECT_FALSE(editor.shown);
  EXPECT_EQ(editor.pendingRow, 0);
  EXPECT_EQ(canvas.boxes.size(), 3u) << "a refused entry still redraws";
  EXPECT_EQ(table.Rows(), kThreeRows);
}

TEST_F(RangeTableTest, CommitWritesWhereTheEditorOpenedWhicheverCellIsCurrent) {
  Load(kThreeRows);
  grid.SetCurrentCell(1, kRangeTo);
  table.OpenRangeEditor(geometry);
  // 50 would be accepted for row 1. Were this edit written after all, a row 51..99 would appear.
  table.SetEditorText("50");
  grid.SetCurrentCell(3, kRangeLabel);
  table.OpenRangeEditor(geometry);  // drops the edit of row 1
  EXPECT_EQ(table.Editor().text, "c");
  table.SetEditorText("strobe");
  // Makes a third cell current, so a commit that went by the grid would write "strobe" into the
  // from of row 2.
  grid.SetCurrentCell(2, kRangeFrom);
  table.CommitRangeEdit();
  EXPECT_EQ(table.Rows(), (std::vector<RangeRow>{kThreeRows[0], kThreeRows[1], {"#", "200", "255", "strobe"}}));

  canvas.boxes.clear();
  table.CommitRangeEdit();  // nothing pending: no cell changes, the bands are redrawn
  EXPECT_EQ(table.Rows()[2].label, "strobe");
  EXPECT_EQ(canvas.boxes.size(), 3u);
}

TEST_F(RangeTableTest, CancelClosesTheEditorWithNothingWrittenOrDrawn) {
  Load(kThreeRows);
  grid.SetCurrentCell(1, kRangeTo);
  table.OpenRangeEditor(geometry);
  table.SetEditorText("50");
  // Emptied before the cancel, so the three boxes counted at the end can only be the commit's
  // single drawing of three rows.
  canvas.boxes.clear();
  table.CancelRangeEdit();
  EXPECT_FALSE(table.Editor().shown);
  EXPECT_EQ(table.Editor().pendingRow, 0);
  table.CommitRangeEdit();  // the abandoned edit is gone
  EXPECT_EQ(table.Rows(), kThreeRows);
  EXPECT_EQ(canvas.boxes.size(), 3u) << "only the commit drew";
}

// --- Usage picture -----------------------------------------------------------

TEST_F(RangeTableTest, OneRowDrawsOneBoxAcrossThePicture) {
  table.DrawChannelUsage();
  // Asserted, because the box is read by index next.
  ASSERT_EQ(canvas.boxes.size(), 1u);
  const auto& box = canvas.boxes[0];
  // The picture is measured in values: x1 and x2 are the row's from and to.
  EXPECT_EQ(box.x1, 0);
  EXPECT_EQ(box.y1, 0);
  EXPECT_EQ(box.x2, 255);
  EXPECT_EQ(box.y2, 10);
}

TEST_F(RangeTableTest, TenRowsDrawTenBoxesInGridOrderInFreshColours) {
  SplitRow(1, "10");
  // Drops what the split itself drew, so that the two drawings below account for all 20 boxes.
  canvas.boxes.clear();
  table.DrawChannelUsage();
  table.DrawChannelUsage();
  ASSERT_EQ(canvas.boxes.size(), 20u);
  const std::vector<RangeRow> rows = table.Rows();
  std::set<PackedColour> distinct;
  // The second drawing repeats the rows in the same order: box 13 belongs to rows[13 % 10], which
  // is rows[3], 75..99.
  for (std::size_t i = 0; i < canvas.boxes.size(); ++i) {
    const auto& box = canvas.boxes[i];
    EXPECT_EQ(box.x1, std::stod(rows[i % 10].from)) << i;
    EXPECT_EQ(box.x2, std::stod(rows[i % 10].to)) << i;
    distinct.insert(box.colour);
  }
  EXPECT_EQ(distinct.size(), 20u) << "every band of every redraw gets its own colour";
}

// --- Clear -------------------------------------------------------------------

TEST_F(RangeTableTest, ClearLeavesOneFullRangeAndLeavesTheEditorAndPanelAlone) {
  for (const auto& start : {kOneRow, kThreeRows, kFiveRows}) {
    Load(start);
    // The editor opens on the last row, which Clear removes when there are three or five. It stays
    // open all the same; the range check at commit keeps it from writing.
    grid.SetCurrentCell(grid.Rows() - 1, kRangeLabel);
    table.OpenRangeEditor(geometry);
    table.AutoSplit();
    canvas.boxes.clear();
    table.Clear();
    EXPECT_EQ(table.Rows(), kOneRow) << start.size() << " rows";
    EXPECT_EQ(canvas.boxes.size(), 1u);
    EXPECT_TRUE(table.Editor().shown);
    EXPECT_TRUE(table.SplitPanel().shown);
  }
  // The loop left one row 0..255, so a split into 256 gives the longest table there can be.
  SplitRow(1, "256");
  table.Clear();
  EXPECT_EQ(table.Rows(), kOneRow) << "256 rows";
}

// --- Auto split and split ----------------------------------------------------

TEST_F(RangeTableTest, AutoSplitDescribesTheRangeAndProposesItsWidth) {
  grid.SetCurrentCell(1, kRangeLabel);
  EXPECT_TRUE(table.AutoSplit());
  const SplitPanelState& panel = table.SplitPanel();
  EXPECT_TRUE(panel.shown);
  EXPECT_EQ(panel.rememberedRow, 1);
  // Both ends belong to the range, so the width is 255 - 0 + 1 = 256. The same number is proposed
  // as the count, which would cut the range into single values.
  EXPECT_EQ(panel.description, "range # from 0 to 255 (width: 256)");
  EXPECT_EQ(panel.countText, "256");
  EXPECT_EQ(panel.prefixText, "splitted");

  // Again on another row while shown: repointed, the count overwritten, the prefix kept.
  Load(kThreeRows);
  table.SetCountText("7");
  table.SetPrefixText("gobo");
  grid.SetCurrentCell(3, kRangeFrom);
  EXPECT_TRUE(table.AutoSplit());
  EXPECT_EQ(panel.rememberedRow, 3);
  EXPECT_EQ(panel.description, "range # from 200 to 255 (width: 56)");
  EXPECT_EQ(panel.countText, "56");
  EXPECT_EQ(panel.prefixText, "gobo");
}

TEST_F(RangeTableTest, AutoSplitOnAOneValueRangeOpensNothing) {
  Load({{"1", "0", "9", "a"}, {"#", "10", "10", "b"}, {"#", "11", "255", "c"}});
  // Row 2 is 10..10, one value wide, so there is nothing to cut.
  grid.SetCurrentCell(2, kRangeFrom);
  EXPECT_FALSE(table.AutoSplit());
  EXPECT_FALSE(table.SplitPanel().shown);
  EXPECT_EQ(table.SplitPanel().rememberedRow, 0);
  // The panel's starting text, not the value in the row: had AutoSplit filled in the width, it
  // would be 1.
  EXPECT_EQ(table.SplitPanel().countText, "10");
}

struct SplitCase {
  const char* name;
  std::vector<RangeRow> start;
  int row;
  // Text as typed, because the split has to cope with fractions and with words after the number.
  std::string count;
  std::vector<RangeRow> expected;

  friend void PrintTo(const SplitCase& c, std::ostream* out) { *out << c.name; }
};

class RangeSplitTest : public RangeTableTest, public testing::WithParamInterface<SplitCase> {};

// A split that goes through also closes the panel and the editor and leaves no edit pending.
TEST_P(RangeSplitTest, CutsTheRowIntoLabelledRangesOfEqualWidth) {
  const SplitCase& c = GetParam();
  Load(c.start);
  SplitRow(c.row, c.count);
  EXPECT_EQ(table.Rows(), c.expected);
  EXPECT_FALSE(table.SplitPanel().shown);
  EXPECT_FALSE(table.Editor().shown);
  EXPECT_EQ(table.Editor().pendingRow, 0);
}

// Each part is the width divided by the count, rounded down, and the last takes the rest: 256 into
// 10 gives nine ranges of 25 and one of 31. A count with a half is rounded to the even number for
// the width, so 2.5 cuts at 256 / 2 = 128 and 3.5 at 256 / 4 = 64. With 3.5 only three ranges
// result, and the last covers 128..255. Labels are the prefix, a blank and a number from 0. The
// top part keeps the row's number mark.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeSplitTest,
    testing::Values(
        SplitCase{"IntoTenTheLastTakesTheRemainder",
                  kOneRow,
                  1,
                  "10",
                  {{"1", "0", "24", "splitted 0"},
                   {"#", "25", "49", "splitted 1"},
                   {"#", "50", "74", "splitted 2"},
                   {"#", "75", "99", "splitted 3"},
                   {"#", "100", "124", "splitted 4"},
                   {"#", "125", "149", "splitted 5"},
                   {"#", "150", "174", "splitted 6"},
                   {"#", "175", "199", "splitted 7"},
                   {"#", "200", "224", "splitted 8"},
                   {"#", "225", "255", "splitted 9"}}},
        SplitCase{
            "IntoThree",
            kOneRow,
            1,
            "3",
            {{"1", "0", "84", "splitted 0"}, {"#", "85", "169", "splitted 1"}, {"#", "170", "255", "splitted 2"}}},
        SplitCase{
            "ThreeAndAHalfRoundsToFourPartsInThreePasses",
            kOneRow,
            1,
            "3.5",
            {{"1", "0", "63", "splitted 0"}, {"#", "64", "127", "splitted 1"}, {"#", "128", "255", "splitted 2"}}},
        SplitCase{"TwoAndAHalfFirstPassCutsNothing",
                  kOneRow,
                  1,
                  "2.5",
                  {{"1", "0", "127", "splitted 0"}, {"#", "128", "255", "splitted 1"}}},
        SplitCase{"CountReadAsTheNumberItBeginsWith",
                  kOneRow,
                  1,
                  " 2 parts",
                  {{"1", "0", "127", "splitted 0"}, {"#", "128", "255", "splitted 1"}}},
        SplitCase{"MiddleRowPushesTheRowsBelowDown",
                  kThreeRows,
                  2,
                  "4",
                  {kThreeRows[0],
                   {"#", "100", "124", "splitted 0"},
                   {"#", "125", "149", "splitted 1"},
                   {"#", "150", "174", "splitted 2"},
                   {"#", "175", "199", "splitted 3"},
                   kThreeRows[2]}},
        SplitCase{"TwoValuesIntoTwo",
                  {{"1", "0", "1", "a"}, {"#", "2", "255", "b"}},
                  1,
                  "2",
                  {{"1", "0", "0", "splitted 0"}, {"#", "1", "1", "splitted 1"}, {"#", "2", "255", "b"}}}),
    CaseName<SplitCase>);

TEST_F(RangeTableTest, SplitIntoTheProposedCountGivesSingleValues) {
  grid.SetCurrentCell(1, kRangeFrom);
  table.AutoSplit();
  table.SetPrefixText("v");
  // The count is still the 256 that AutoSplit proposed, so each part is one value wide.
  table.Split();
  const std::vector<RangeRow> rows = table.Rows();
  // Asserted, because the loop reads all 256 rows by index.
  ASSERT_EQ(rows.size(), 256u);
  for (int value = 0; value < 256; ++value) {
    const std::string text = std::to_string(value);
    EXPECT_EQ(rows[static_cast<std::size_t>(value)], (RangeRow{value == 0 ? "1" : "#", text, text, "v " + text}));
  }
}

TEST_F(RangeTableTest, UnacceptableCountsLeaveTheTableAndThePanelOpen) {
  // Refused are counts above the width (257 is one too many for 256 values), counts that round to
  // less than two parts (1.4 gives 1), and text that begins with no number. 1e400 is beyond the
  // range of a double. The panel stays open, so the count can be corrected.
  for (const char* count : {"300", "257", "1e400", "1", "1.4", "-3", "abc", ""}) {
    SplitRow(1, count);
    EXPECT_EQ(table.Rows(), kOneRow) << '"' << count << '"';
    EXPECT_TRUE(table.SplitPanel().shown) << '"' << count << '"';
  }
}

TEST_F(RangeTableTest, SplitDropsAPendingEdit) {
  Load(kThreeRows);
  grid.SetCurrentCell(3, kRangeLabel);
  table.OpenRangeEditor(geometry);
  table.SetEditorText("lost");
  // Cutting row 1 in two pushes the row being edited from 3 to 4. The pending edit is dropped, so
  // the commit below writes nothing and the last label stays "c".
  SplitRow(1, "2");
  table.CommitRangeEdit();
  EXPECT_EQ(table.Rows().back().label, "c");
}

TEST_F(RangeTableTest, SplitIntoTenIsOneStepUndoneToOneRowAndRedoneToTen) {
  Load(kThreeRows);
  // What changes between BeginUndoStep and EndUndoStep is gathered into one step, however many
  // rows the split inserts.
  table.BeginUndoStep();
  SplitRow(2, "10");
  const std::optional<RangeTable::UndoStep> step = table.EndUndoStep();
  ASSERT_TRUE(step);
  // Only the changed rows are kept, as spans of rows before and after: one row here became ten,
  // and its two neighbours are not recorded.
  ASSERT_EQ(step->rows.spans.size(), 1u);
  EXPECT_EQ(step->rows.spans[0].before.size(), 1u);
  EXPECT_EQ(step->rows.spans[0].after.size(), 10u);
  const std::vector<RangeRow> split = table.Rows();

  grid.SetCurrentCell(1, kRangeLabel);
  table.OpenRangeEditor(geometry);
  // A pending edit that would fit row 1, to show that Undo closes the editor and drops it.
  table.SetEditorText("dropped");
  canvas.boxes.clear();
  table.Undo(*step);
  EXPECT_EQ(table.Rows(), kThreeRows);
  EXPECT_EQ(canvas.boxes.size(), 3u);
  // Undo moves the current cell to the row it restored, away from row 1 where the editor was
  // opened.
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_FALSE(table.Editor().shown);
  table.CommitRangeEdit();
  EXPECT_EQ(table.Rows(), kThreeRows);

  canvas.boxes.clear();
  table.Redo(*step);
  EXPECT_EQ(table.Rows(), split);
  // Three rows less the one that was split, plus ten parts, make 12 boxes.
  EXPECT_EQ(canvas.boxes.size(), 12u);
}

TEST_F(RangeTableTest, ActionsThatChangeNoCellAreNoStep) {
  Load(kThreeRows);
  table.BeginUndoStep();
  // The actions up to the end each leave the cells alone: a to that is already 199, an entry that
  // is no number, a merge of a single row, and a panel opened and closed. EndUndoStep then returns
  // no step, so there is no empty one to undo.
  Edit(2, kRangeTo, "199");
  Edit(2, kRangeFrom, "abc");
  Select(2, 2);
  table.Merge();
  grid.SetCurrentCell(1, kRangeFrom);
  table.AutoSplit();
  table.CloseSplitPanel();
  EXPECT_FALSE(table.EndUndoStep());
}

// --- Merge -------------------------------------------------------------------

struct MergeCase {
  const char* name;
  // The selection runs from row to rowSel and may go either way, as when the mouse is dragged up.
  int row;
  int rowSel;
  std::vector<RangeRow> expected;

  friend void PrintTo(const MergeCase& c, std::ostream* out) { *out << c.name; }
};

class RangeMergeTest : public RangeTableTest, public testing::WithParamInterface<MergeCase> {};

TEST_P(RangeMergeTest, JoinsTheSelectedRowsIntoTheTopOneWhichIsThenTheWholeSelection) {
  const MergeCase& c = GetParam();
  Load(kFiveRows);
  Select(c.row, c.rowSel);
  table.Merge();
  EXPECT_EQ(table.Rows(), c.expected);
  // A selection of one row returns without drawing; a merge draws one box for each row that is
  // left.
  EXPECT_EQ(canvas.boxes.size(), c.row == c.rowSel ? 0u : c.expected.size());
  EXPECT_EQ(grid.Row(), std::min(c.row, c.rowSel));
  // The selection shrinks to the merged row. If it kept its old end, the second merge below would
  // take in rows that have moved up.
  EXPECT_EQ(grid.RowSel(), grid.Row());
  table.Merge();
  EXPECT_EQ(table.Rows(), c.expected) << "a second merge";
}

// The merged row takes its from and label from the top row and its to from the bottom one: rows 2
// to 4 become 50..199 "b", and the labels c and d are lost. The direction of the drag makes no
// difference.
INSTANTIATE_TEST_SUITE_P(
    Cases, RangeMergeTest,
    testing::Values(MergeCase{"DraggedDown", 2, 4, {kFiveRows[0], {"#", "50", "199", "b"}, kFiveRows[4]}},
                    MergeCase{"DraggedUp", 4, 2, {kFiveRows[0], {"#", "50", "199", "b"}, kFiveRows[4]}},
                    MergeCase{"AllRows", 5, 1, {{"1", "0", "255", "a"}}},
                    MergeCase{"LastTwo", 4, 5, {kFiveRows[0], kFiveRows[1], kFiveRows[2], {"#", "150", "255", "d"}}},
                    MergeCase{"OneRowDoesNothing", 3, 3, kFiveRows}),
    CaseName<MergeCase>);

// --- A pending edit or remembered split row overtaken by other changes -------

struct StaleCase {
  const char* name;
  // A plain function pointer that is given the fixture, so the cases can be listed before a
  // fixture exists. The lambdas below must therefore capture nothing.
  void (*act)(RangeTableTest&);
  std::vector<RangeRow> expected;

  friend void PrintTo(const StaleCase& c, std::ostream* out) { *out << c.name; }
};

class RangeStaleTest : public RangeTableTest, public testing::WithParamInterface<StaleCase> {};

// An edit or a split remembers the range it was opened on and goes ahead only if its row still has
// that range. Whether it wrote or not, editor and panel are closed afterwards.
TEST_P(RangeStaleTest, WritesOnlyIntoTheRangeItWasOpenedOn) {
  Load(kThreeRows);
  GetParam().act(*this);
  EXPECT_EQ(table.Rows(), GetParam().expected);
  EXPECT_FALSE(table.Editor().shown);
  EXPECT_EQ(table.Editor().pendingRow, 0);
  EXPECT_FALSE(table.SplitPanel().shown);
}

// Leaves the edit pending, so a case can change the table before it commits. This and the next two
// helpers are free functions and need the fixture's members to be public.
void OpenAndType(RangeTableTest& fixture, int row, int col, const std::string& text) {
  fixture.grid.SetCurrentCell(row, col);
  fixture.table.OpenRangeEditor(fixture.geometry);
  fixture.table.SetEditorText(text);
}

// The count is set last, because AutoSplit overwrites it with the width of the range.
void AutoSplitOn(RangeTableTest& fixture, int row, const std::string& count) {
  fixture.grid.SetCurrentCell(row, kRangeFrom);
  fixture.table.AutoSplit();
  fixture.table.SetCountText(count);
}

// Row numbers below the merge move up, which is how a pending row comes to mean another range.
void MergeRows(RangeTableTest& fixture, int row, int rowSel) {
  fixture.Select(row, rowSel);
  fixture.table.Merge();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RangeStaleTest,
    testing::Values(
        StaleCase{"EditOfARowThatClearRemoved",
                  [](RangeTableTest& fixture) {
                    // 240 would be accepted for 200..255, but after Clear there is no row 3.
                    OpenAndType(fixture, 3, kRangeTo, "240");
                    fixture.table.Clear();
                    fixture.table.CommitRangeEdit();
                  },
                  kOneRow},
        StaleCase{"EditOfARowThatMergeGaveAnotherRange",
                  [](RangeTableTest& fixture) {
                    // 220 does not fit 100..199. After the merge row 2 is 200..255, where it
                    // would, so only the remembered range stops the write.
                    OpenAndType(fixture, 2, kRangeFrom, "220");
                    MergeRows(fixture, 1, 2);
                    fixture.table.CommitRangeEdit();
                  },
                  {{"1", "0", "199", "a"}, kThreeRows[2]}},
        StaleCase{"LabelOfARowThatMergeGaveAnotherRange",
                  [](RangeTableTest& fixture) {
                    // A label has no bounds to refuse it, so without the range check "x" would
                    // replace the "c" of the row that moved up.
                    OpenAndType(fixture, 2, kRangeLabel, "x");
                    MergeRows(fixture, 1, 2);
                    fixture.table.CommitRangeEdit();
                  },
                  {{"1", "0", "199", "a"}, kThreeRows[2]}},
        StaleCase{"EditOfARowThatKeptItsRangeIsWritten",
                  [](RangeTableTest& fixture) {
                    // The merge is below row 1, which keeps 0..99, so the edit is written.
                    OpenAndType(fixture, 1, kRangeLabel, "x");
                    MergeRows(fixture, 2, 3);
                    fixture.table.CommitRangeEdit();
                  },
                  {{"1", "0", "99", "x"}, {"#", "100", "255", "b"}}},
        StaleCase{"SplitOfARowThatClearRemoved",
                  [](RangeTableTest& fixture) {
                    AutoSplitOn(fixture, 3, "2");
                    fixture.table.Clear();
                    fixture.table.Split();
                  },
                  kOneRow},
        StaleCase{"SplitOfARowThatMergeWidened",
                  [](RangeTableTest& fixture) {
                    // Row 2 still begins at 100 but now ends at 255: one changed end is enough to
                    // stop the split.
                    AutoSplitOn(fixture, 2, "2");
                    MergeRows(fixture, 2, 3);
                    fixture.table.Split();
                  },
                  {kThreeRows[0], {"#", "100", "255", "b"}}},
        StaleCase{"SplitOfARowThatAnEditShrank",
                  [](RangeTableTest& fixture) {
                    AutoSplitOn(fixture, 1, "2");
                    // Row 1 shrinks from 0..99 to 0..49 while the panel is open, so the split is
                    // not carried out on what is left.
                    fixture.Edit(1, kRangeTo, "49");
                    fixture.table.Split();
                  },
                  {{"1", "0", "49", "a"}, {"#", "50", "99", ""}, kThreeRows[1], kThreeRows[2]}},
        StaleCase{
            "SplitAfterAnEditElsewhereGoesAhead",
            [](RangeTableTest& fixture) {
              AutoSplitOn(fixture, 1, "2");
              // The commit of another row's label leaves the remembered split in force: row 1 is
              // still 0..99 and is cut into two ranges of 50.
              fixture.Edit(3, kRangeLabel, "z");
              fixture.table.Split();
            },
            {{"1", "0", "49", "splitted 0"}, {"#", "50", "99", "splitted 1"}, kThreeRows[1], {"#", "200", "255", "z"}}},
        StaleCase{"SplitBeforeAnyAutoSplit", [](RangeTableTest& fixture) { fixture.table.Split(); }, kThreeRows}),
    CaseName<StaleCase>);

}  // namespace
}  // namespace zandrel
