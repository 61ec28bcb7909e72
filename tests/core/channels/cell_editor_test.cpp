// SPDX-License-Identifier: MIT
#include "core/channels/cell_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "channel_grid_fixture.h"

namespace zandrel {
namespace {

using Entries = std::vector<std::string>;

// Follows a cell edit from its column to the text the cell ends up with. EditingOfColumn gives the
// column its kind and choice text, FillChoiceList splits that text into the editor's entries, and
// TypedEntry finds the entry that typed text means. These three are called directly. The commit
// cases go through the fixture instead: Type opens the editor and fills its field, and
// CommitCellEdit then stores the text or keeps the old one.
TEST(CellEditor, EveryColumnHasItsKindAndChoiceEntries) {
  struct Case {
    int col;
    CellEditKind kind;
    Entries entries;
  };
  // The last two cases lie just outside the columns, at -1 and kChannelColumnCount. Both must come
  // back as free text with no entries.
  const std::vector<Case> cases = {
      {kColNumber, CellEditKind::FreeText, {}},
      {kColDmx1, CellEditKind::DmxOffset, {}},
      {kColDmx2, CellEditKind::DmxLowOffset, {}},
      {kColChannelType,
       CellEditKind::Choice,
       {"HTP (usually dimmer)", "FADEABLE LTP", "INDEXED LTP (not fadeable, such as gobo)"}},
      {kColAttributeType,
       CellEditKind::Choice,
       {"A> ColourWheel1", "N> ColourWheel2", "E> Pan",          "F> Tilt",        "G> Iris",    "H> Dimmer",
        "I> Gobo1",        "J> Gobo2",        "K> Gobo1Rotate",  "M> Gobo2Rotate", "L> Focus",   "O> Shutter",
        "P> Prism",        "Q> Zoom",         "R> EffectRotate", "S> Frost",       "T> R red",   "U> G green",
        "V> B blue",       "B> C cyan",       "C> M magenta",    "D> Y yellow",    "0> ---OTHER"}},
      {kColKey, CellEditKind::KeyNumber, {}},
      {kColWheel, CellEditKind::Choice, {"1> A (left)", "61> B (right)"}},
      {kColAttributeLabel, CellEditKind::FreeText, {}},
      {kColCurve, CellEditKind::Choice, {"1 - Linear", "2 - Square", "3 - On at 50%", "4 - FD Square"}},
      {kColInversion, CellEditKind::Choice, {"N - normal", "C - inverted"}},
      {kColRatio, CellEditKind::Percent, {}},
      {kColLocate, CellEditKind::Level, {}},
      {kColHighlight, CellEditKind::Level, {}},
      {kColLowlight, CellEditKind::Level, {}},
      {kColComment, CellEditKind::FreeText, {}},
      {-1, CellEditKind::FreeText, {}},
      {kChannelColumnCount, CellEditKind::FreeText, {}},
  };
  for (const Case& expected : cases) {
    const ColumnEditing editing = EditingOfColumn(expected.col);
    CellEditor editor;
    // FillChoiceList appends, so a new editor is made for each column; a shared one would still
    // hold the entries of the columns before.
    FillChoiceList(editor, editing.choices);
    EXPECT_EQ(editing.kind, expected.kind) << "column " << expected.col;
    EXPECT_EQ(editor.list, expected.entries) << "column " << expected.col;
  }
}

// Two semicolons make three entries, so "x;;y" gives "x", "" and "y", and ";" gives two empty
// ones. Empty text is the exception and adds nothing, which is how a column without choices ends
// up with an empty list.
TEST(CellEditor, FillChoiceListKeepsEmptyEntriesAndAppendsInOrder) {
  struct Case {
    const char* list;
    Entries entries;
  };
  const std::vector<Case> cases = {
      {"", {"kept"}},
      {"a;", {"kept", "a", ""}},
      {";", {"kept", "", ""}},
      {"x;;y", {"kept", "x", "", "y"}},
  };
  for (const Case& expected : cases) {
    CellEditor editor;
    editor.list = {"kept"};
    FillChoiceList(editor, expected.list);
    EXPECT_EQ(editor.list, expected.entries) << "list \"" << expected.list << "\"";
  }
}

// Case is ignored and the earliest match wins. "1" occurs in both "1> A (left)" and "61> B
// (right)" and gives 0; "pan" begins no entry, is held by entries 2 and 4, and gives 2. Empty text
// would begin any entry, yet must give -1.
TEST(CellEditor, TypedEntryPrefersABeginningThenAnEntryHoldingTheText) {
  const std::vector<std::string> list = {"1> A (left)", "61> B (right)", "E> Pan", "F> Tilt", "N> Pan wheel"};
  const struct {
    const char* typed;
    int entry;
  } cases[] = {
      {"1", 0},    {"6", 1},     {"61> b", 1}, {"e> PAN", 2}, {"pan", 2},         {"n> pan", 4},
      {"tilt", 3}, {"right", 1}, {"", -1},     {"x", -1},     {"pan wheelx", -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TypedEntry(list, c.typed), c.entry) << '"' << c.typed << '"';
  }
  EXPECT_EQ(TypedEntry({}, "pan"), -1);
}

// A commit into a cell that held "old": the text the cell holds afterwards.
struct CommitCase {
  // Becomes part of the generated test's name, so it has to be unique among the cases and made of
  // letters and digits.
  const char* name;
  int col;
  const char* field;
  // Index into the column's choice list, or -1 when the text was typed and no entry picked.
  int selected;
  const char* stored;
};

// ChannelGridTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CommitCellEditTest : public ChannelGridTest, public ::testing::WithParamInterface<CommitCase> {};

TEST_P(CommitCellEditTest, StoresWhatTheColumnTakesAndKeepsTheRest) {
  const CommitCase& c = GetParam();
  grid_.SetTextMatrix(1, c.col, "old");
  Type(1, c.col, c.field, c.selected);
  editor_.CommitCellEdit();
  EXPECT_EQ(grid_.TextMatrix(1, c.col), c.stored);
  EXPECT_FALSE(editor_.Editor().shown);
  // A refused edit closes the editor just as a stored one does. Index 0 is the header's first
  // cell, while data cells start at 1 * 15 + 0 = 15, so 0 can stand for no target.
  EXPECT_EQ(editor_.Editor().targetIndex, 0);
}

// Numbers are rounded before the range check, with halves going to the even neighbour: 12.5 stores
// 12 and 13.5 stores 14, while 255.5 becomes 256 and is refused. What is stored is the number
// written out again, so "007" gives "7" and "&H14" gives "20". Values too large must be refused,
// not wrapped: &HFFFFFFFF as a signed 32-bit number would be -1, which Locate accepts. A choice
// column stores the full text of the matching entry, never the fragment typed.
INSTANTIATE_TEST_SUITE_P(
    Columns, CommitCellEditTest,
    ::testing::Values(
        CommitCase{"Dmx1Highest", kColDmx1, "511", -1, "511"}, CommitCase{"Dmx1Lowest", kColDmx1, "1", -1, "1"},
        CommitCase{"Dmx1Refuses512", kColDmx1, "512", -1, "old"},
        CommitCase{"Dmx1RefusesZero", kColDmx1, "0", -1, "old"},
        CommitCase{"Dmx1RefusesEmpty", kColDmx1, "", -1, "old"},
        CommitCase{"Dmx1RefusesText", kColDmx1, "pan", -1, "old"},
        CommitCase{"Dmx2EmptyStoresZero", kColDmx2, "", -1, "0"}, CommitCase{"Dmx2Highest", kColDmx2, "511", -1, "511"},
        CommitCase{"Dmx2Refuses512", kColDmx2, "512", -1, "old"}, CommitCase{"KeyLowest", kColKey, "1", -1, "1"},
        CommitCase{"KeyHighest", kColKey, "20", -1, "20"}, CommitCase{"KeyRefuses21", kColKey, "21", -1, "old"},
        CommitCase{"KeyRefusesZero", kColKey, "0", -1, "old"}, CommitCase{"KeyReadsHex", kColKey, "&H14", -1, "20"},
        CommitCase{"RatioHighest", kColRatio, "100", -1, "100"},
        CommitCase{"RatioRefuses101", kColRatio, "101", -1, "old"},
        CommitCase{"RatioEmptyStoresZero", kColRatio, "", -1, "0"},
        CommitCase{"LocateMinusOne", kColLocate, "-1", -1, "-1"},
        CommitCase{"LocateRefusesMinusTwo", kColLocate, "-2", -1, "old"},
        CommitCase{"LocateRefuses256", kColLocate, "256", -1, "old"},
        CommitCase{"LocateLeadingDigits", kColLocate, "7abc", -1, "7"},
        CommitCase{"LocateBlankInsideNumber", kColLocate, "4 2", -1, "42"},
        CommitCase{"LocateHalfToEvenDown", kColLocate, "12.5", -1, "12"},
        CommitCase{"LocateHalfToEvenUp", kColLocate, "13.5", -1, "14"},
        CommitCase{"LocateLeadingZeroDropped", kColLocate, "007", -1, "7"},
        CommitCase{"HighlightNegativeZero", kColHighlight, "-0.4", -1, "0"},
        CommitCase{"LowlightRoundedPastBound", kColLowlight, "255.5", -1, "old"},
        CommitCase{"LowlightRoundedBelowBound", kColLowlight, "-1.5", -1, "old"},
        CommitCase{"LocatePast16Bits", kColLocate, "99999", -1, "old"},
        CommitCase{"LocateInfinite", kColLocate, "1e400", -1, "old"},
        CommitCase{"LocateBelow16Bits", kColLocate, "-40000", -1, "old"},
        CommitCase{"LocateHexNotWrappedToMinusOne", kColLocate, "&HFFFFFFFF", -1, "old"},
        CommitCase{"Dmx2Past16Bits", kColDmx2, "99999", -1, "old"},
        CommitCase{"Dmx1BelowInfinite", kColDmx1, "-1e400", -1, "old"},
        CommitCase{"LabelAsTyped", kColAttributeLabel, " Gobo; spare ", -1, " Gobo; spare "},
        CommitCase{"CommentEmpty", kColComment, "", -1, ""},
        CommitCase{"WheelSelected", kColWheel, "61> B (right)", 1, "61> B (right)"},
        CommitCase{"ChannelTypeTypedPicksItsEntry", kColChannelType, "fadeable ltp", -1, "FADEABLE LTP"},
        CommitCase{"ChannelTypeMatchingNoEntry", kColChannelType, "FADEABLE XYZ", -1, "old"},
        CommitCase{"AttributeTypedWordPicksItsEntry", kColAttributeType, "pan", -1, "E> Pan"},
        CommitCase{"WheelTypedCode", kColWheel, "61", -1, "61> B (right)"},
        CommitCase{"CurveSelectionOutsideList", kColCurve, "9 - Wild", 4, "old"}),
    [](const ::testing::TestParamInfo<CommitCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace zandrel
