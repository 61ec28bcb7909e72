// SPDX-License-Identifier: MIT
#include "core/channels/presets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "channel_grid_fixture.h"

namespace zandrel {
namespace {

using Texts = std::vector<std::string>;

// These indices are looked up by caption at compile time. They index both ChannelPresets() and
// kPresetCaptions, so the two tables must keep the same order.
constexpr int kPan = PresetNamed("pan");
constexpr int kPan16 = PresetNamed("pan16");
constexpr int kTilt = PresetNamed("tilt");
constexpr int kCmy = PresetNamed("CMY");
constexpr int kRgb = PresetNamed("RGB");
constexpr int kDimmer = PresetNamed("dimmer");

TEST(ChannelPresets, EveryTemplateWellFormed) {
  const auto& presets = ChannelPresets();
  // The sizes must agree before the loop, because each index below also reads kPresetCaptions.
  ASSERT_EQ(presets.size(), static_cast<std::size_t>(kPresetCount));

  // A scratch editor is filled with the choices of the channel type column, to have the same texts
  // a user can pick from.
  CellEditor channelTypes;
  FillChoiceList(channelTypes, kChannelTypeList);
  for (std::size_t i = 0; i < presets.size(); ++i) {
    // The two colour mixing presets bring three rows, one for each colour; the others bring one.
    EXPECT_EQ(presets[i].rows.size(), static_cast<int>(i) == kCmy || static_cast<int>(i) == kRgb ? 3u : 1u)
        << kPresetCaptions[i];
    for (const RowTemplate& row : presets[i].rows) {
      // The comparison takes the whole text, so a template type that differs by one character from
      // the listed choice fails.
      const bool listed =
          std::find(channelTypes.list.begin(), channelTypes.list.end(), row.channelType) != channelTypes.list.end();
      EXPECT_TRUE(listed) << kPresetCaptions[i] << ": " << row.channelType;
      // Eleven cells from "attribute type" to "comment".
      EXPECT_EQ(std::count(row.tail.begin(), row.tail.end(), ';'), 11) << kPresetCaptions[i];
      // The tail is joined straight onto the channel type. Without its leading semicolon the type
      // and the attribute type would run together into one cell.
      EXPECT_EQ(row.tail.front(), ';') << kPresetCaptions[i];
    }
  }
}

TEST(ChannelPresets, RowTextAndTabConversion) {
  // The flag between the type and the tail tells whether the row takes a second DMX number. The
  // second template's tail is cut short, since the function joins it on as it stands.
  const RowTemplate eightBit{kFadeableChannelType, false, ";E>;3;61;Pan;1;N;100;128;0;0;default"};
  const RowTemplate sixteenBit{kFadeableChannelType, true, ";E>"};
  // The 8-bit row started at 5 gets 5 and 0, where 0 means no second number. The 16-bit row
  // started at 9 gets 9 and 10.
  EXPECT_EQ(PresetRowText(eightBit, 5), "#;5;0;FADEABLE LTP;E>;3;61;Pan;1;N;100;128;0;0;default");
  EXPECT_EQ(PresetRowText(sixteenBit, 9), "#;9;10;FADEABLE LTP;E>");
  // Doubled and trailing semicolons each become a tab of their own, so empty cells keep their
  // place and later cells don't slide to the left.
  EXPECT_EQ(SemicolonsToTabs("#;1;;x;"), "#\t1\t\tx\t");
  EXPECT_EQ(SemicolonsToTabs(""), "");
}

// The first preset takes the place of the untouched start-up row; the
// others follow after the highest number.
TEST_F(ChannelGridTest, PresetsFillTheStartupGridThenAppendAfterTheHighestNumber) {
  editor_.ApplyPreset(kDimmer);
  // Two rows are the header and the dimmer, so the start-up row was replaced and not pushed down.
  ASSERT_EQ(grid_.Rows(), 2);
  EXPECT_EQ(RowCells(1), (Texts{"#", "1", "0", "HTP (usually dimmer)", "H>", "1", "1", "Dimmer", "1", "N", "100", "128",
                                "0", "0", "default"}));
  EXPECT_EQ(grid_.Row(), 1);
  // The 16-bit pan takes 2 and 3, the second as its low byte. The tilt after it therefore has to
  // start at 4, not at 3.
  editor_.ApplyPreset(kPan16);
  EXPECT_EQ(RowCells(2), (Texts{"#", "2", "3", "FADEABLE LTP", "E>", "3", "61", "Pan", "1", "N", "100", "128", "0", "0",
                                "default"}));
  editor_.ApplyPreset(kTilt);
  EXPECT_EQ(grid_.TextMatrix(3, kColDmx1), "4");
  EXPECT_EQ(grid_.TextMatrix(3, kColDmx2), "0");
}

TEST_F(ChannelGridTest, ColourMixingPresetsNumberTheirThreeRowsInTurn) {
  // One row at 5 is in place, so the first preset numbers its rows 6 to 8 and the second goes on
  // with 9 to 11.
  SetDmxRows({{"5", "0"}});
  editor_.ApplyPreset(kCmy);
  editor_.ApplyPreset(kRgb);
  EXPECT_EQ(Column(kColDmx1), (Texts{"5", "6", "7", "8", "9", "10", "11"}));
  EXPECT_EQ(Column(kColDmx2), (Texts{"0", "0", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(Column(kColAttributeLabel), (Texts{"", "Cyan", "Magenta", "Yellow", "Red", "Green", "Blue"}));
  // Row 0 is the header and row 1 the row put in above, so yellow, the third colour of the first
  // preset, stands in row 4.
  EXPECT_EQ(RowCells(4), (Texts{"#", "8", "0", "FADEABLE LTP", "D>", "9", "61", "Yellow", "1", "N", "100", "0", "255",
                                "51", "default"}));
  EXPECT_EQ(RowCells(7), (Texts{"#", "11", "0", "FADEABLE LTP", "V>", "9", "61", "Blue", "1", "N", "100", "255", "0",
                                "229", "default"}));
}

TEST_F(ChannelGridTest, NextFreeDmxIsOnePastTheHighestNumberOfEitherColumn) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> rows;
    int next;
  };
  // Each result is the highest number read from either column plus one, with 0 as the floor: -5
  // and -1 still give 1. A half rounds up, so 2.5 counts as 3 and gives 4. Text is read up to its
  // first non-numeric character, so 7abc counts as 7. The hexadecimal number would be -1 in a
  // signed 32-bit integer and give 1, so the capped result shows that it does not wrap.
  const std::vector<Case> cases = {
      {"StartupGrid", {{"", "0"}}, 1},
      {"GapsNotReused", {{"1", "0"}, {"9", "0"}}, 10},
      {"LowByteCounts", {{"11", "12"}}, 13},
      {"LaterRowLower", {{"11", "12"}, {"3", "0"}}, 13},
      {"NegativesIgnored", {{"-5", "-1"}}, 1},
      {"LeadingNumberRead", {{"7abc", ""}}, 8},
      {"FractionRounded", {{"2.5", ""}}, 4},
      {"HugeNumberCapped", {{"1e400", ""}}, kHighestDmx + 1},
      {"HexCappedNotWrapped", {{"&HFFFFFFFF", ""}}, kHighestDmx + 1},
  };
  for (const Case& c : cases) {
    // The rows of the case before are replaced, so a high number there has no effect on the next
    // one: a case expecting 1 follows one expecting 13.
    SetDmxRows(c.rows);
    EXPECT_EQ(editor_.NextFreeDmx(), c.next) << c.name;
  }
}

TEST_F(ChannelGridTest, PendingDmxEditIsCommittedFirstAndCountsForTheNumbering) {
  SetDmxRows({{"3", "0"}});
  // The text is typed but not committed here, so the grid still holds 3. Numbering from the grid
  // before the commit would give the new row 4 instead of 21.
  Type(1, kColDmx1, "20");
  editor_.ShowPresetPanel();
  editor_.ApplyPreset(kPan);
  EXPECT_EQ(Column(kColDmx1), (Texts{"20", "21"}));
  EXPECT_FALSE(editor_.PresetPanelShown());
  EXPECT_FALSE(editor_.Editor().shown);
}

TEST_F(ChannelGridTest, ATouchedStartupRowStaysWhenAPresetIsAdded) {
  // A typed label is enough to make the start-up row the user's own. The preset then goes below
  // it, which makes three rows with the header.
  Type(1, kColAttributeLabel, "mine");
  editor_.ApplyPreset(kPan);
  EXPECT_EQ(grid_.Rows(), 3);
  EXPECT_EQ(grid_.TextMatrix(1, kColAttributeLabel), "mine");
}

TEST_F(ChannelGridTest, AddDefaultOpensAndClosesThePanelEscClosesIt) {
  editor_.TogglePresetPanel();
  EXPECT_TRUE(editor_.PresetPanelShown());
  editor_.TogglePresetPanel();
  EXPECT_FALSE(editor_.PresetPanelShown());
  // The panel is opened once more so that ClosePresetPanel has something to close.
  editor_.TogglePresetPanel();
  editor_.ClosePresetPanel();
  EXPECT_FALSE(editor_.PresetPanelShown());
}

TEST_F(ChannelGridTest, PresetIndexOutsideTheTableAppendsNothingButClosesThePanel) {
  // One index lies just before the table, one just past its end and one far beyond it.
  for (const int index : {-1, kPresetCount, 1000}) {
    editor_.ShowPresetPanel();
    editor_.ApplyPreset(index);
    EXPECT_EQ(grid_.Rows(), 2) << "index " << index;
    EXPECT_FALSE(editor_.PresetPanelShown()) << "index " << index;
  }
  // A refused preset must not set the channel count either; it stays without a value, as on a
  // fresh grid.
  EXPECT_EQ(editor_.ChannelCount(), std::nullopt);
}

TEST_F(ChannelGridTest, PresetAppendsAllItsRowsOrNoneWhenOneWouldPassTheHighestDmxNumber) {
  struct Case {
    const char* name;
    std::string largest;
    int preset;
    Texts appendedDmx1;
  };
  // The highest number is 32767. After 32766 an 8-bit row takes it, but a 16-bit row would need
  // 32767 and 32768 and is refused. Three rows after 32765 would run to 32768, so not even the
  // first two, which would fit, are added.
  const std::vector<Case> cases = {
      {"EightBitTakesTheLastNumber", "32766", kPan, {"32767"}},
      {"SixteenBitNeedsTwo", "32766", kPan16, {}},
      {"SixteenBitFitsExactly", "32765", kPan16, {"32766"}},
      {"ThreeRowsFitExactly", "32764", kCmy, {"32765", "32766", "32767"}},
      {"ThirdRowWouldPass", "32765", kCmy, {}},
      {"SecondRowWouldPass", "32766", kRgb, {}},
      {"NothingLeft", "32767", kDimmer, {}},
  };
  for (const Case& c : cases) {
    SetDmxRows({{c.largest, "0"}});
    editor_.ShowPresetPanel();
    editor_.ApplyPreset(c.preset);
    Texts appended = Column(kColDmx1);
    // The first number belongs to the row the case started with; what is left is what the preset
    // added, or nothing when it was refused.
    appended.erase(appended.begin());
    EXPECT_EQ(appended, c.appendedDmx1) << c.name;
    EXPECT_FALSE(editor_.PresetPanelShown()) << c.name;
    EXPECT_LE(editor_.NextFreeDmx(), kHighestDmx + 1) << c.name;
  }
}

// The next number is kept between changes; every change that can move it is
// one of these.
TEST_F(ChannelGridTest, NextFreeDmxFollowsEveryChangeOfTheRows) {
  // The highest number is the low byte 10 in the second row, so the next one is 11.
  SetDmxRows({{"4", "0"}, {"9", "10"}, {"2", "0"}});
  ASSERT_EQ(editor_.NextFreeDmx(), 11);
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"append a higher row", [&] { grid_.AddItem("#\t20\t0"); }},
      {"new line", [&] { editor_.AddLine(); }},
      {"remove the highest row", [&] { grid_.RemoveItem(4); }},
      {"lower the highest cell", [&] { grid_.SetTextMatrix(2, kColDmx2, "0"); }},
      {"write another column", [&] { grid_.SetTextMatrix(2, kColKey, "99"); }},
      {"insert a higher row on top", [&] { grid_.AddItem("#\t30", 1); }},
      {"remove rows as one change", [&] { grid_.RemoveItems(1, 2); }},
      {"write the low byte", [&] { grid_.SetTextMatrix(1, kColDmx2, "12.5"); }},
  };
  // The numbers follow from the rows left after each step. Appending 20 gives 21, and the new line
  // leaves that alone. Without the 20 the low byte 10 leads again and gives 11; with that byte
  // cleared, 9 gives 10. The key column has no say. The 30 put on top gives 31, and removing it
  // together with the 4 below it leaves 9 in row 1, so 10. A low byte of 12.5 there counts as 13
  // and gives 14.
  const std::vector<int> expected = {21, 21, 11, 10, 10, 31, 10, 14};
  for (std::size_t step = 0; step < steps.size(); ++step) {
    steps[step].second();
    // Asking after each step makes a kept number that was not refreshed fail at the change that
    // caused it.
    EXPECT_EQ(editor_.NextFreeDmx(), expected[step]) << steps[step].first;
  }
}

}  // namespace
}  // namespace zandrel
