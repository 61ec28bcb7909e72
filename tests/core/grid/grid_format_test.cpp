// SPDX-License-Identifier: MIT
#include "core/grid/grid_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {
namespace {

// Checks how a format string with titles split at bars becomes column titles and alignments, and
// how those titles reach a grid's header row. The parameterized test compares ParseGridFormat with
// a table row, while the SetHeaderRow test writes to a grid narrower and one wider than its
// format.
struct FormatCase {
  const char* name;
  const char* format;
  std::vector<std::string> titles;
  std::vector<bool> centred;
};

class ParseGridFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(ParseGridFormatTest, GivesEveryTitleAndItsAlignment) {
  const FormatCase& example = GetParam();
  const std::vector<GridColumnFormat> columns = ParseGridFormat(example.format);
  // Fatal on purpose: the loop below indexes the expected lists by the parsed column count.
  ASSERT_EQ(columns.size(), example.titles.size());
  for (std::size_t col = 0; col < columns.size(); ++col) {
    EXPECT_EQ(columns[col].title, example.titles[col]) << col;
    EXPECT_EQ(columns[col].centred, example.centred[col]) << col;
  }
}

// There is one segment more than there are bars, so "||" gives three empty titles and "" gives
// one. Only a single leading caret is taken off, which leaves "^c" of "^^c".
INSTANTIATE_TEST_SUITE_P(
    Formats, ParseGridFormatTest,
    testing::Values(FormatCase{"Plain", "#|dmx1|dmx2", {"#", "dmx1", "dmx2"}, {false, false, false}},
                    FormatCase{"CaretCentresAndIsDropped", "^# |^ from ", {"# ", " from "}, {true, true}},
                    FormatCase{"CaretOnlyAtTheStart", "a^b|^^c", {"a^b", "^c"}, {false, true}},
                    FormatCase{"EmptySegments", "||", {"", "", ""}, {false, false, false}},
                    FormatCase{"Empty", "", {""}, {false}}),
    [](const testing::TestParamInfo<FormatCase>& example) { return example.param.name; });

TEST(SetHeaderRow, WritesAsFarAsBothTheFormatAndTheGridReach) {
  TextGrid narrow(2, 2);
  // Three titles for two columns: the third has no cell and is dropped.
  SetHeaderRow(narrow, "#|a|b");
  EXPECT_EQ(narrow.TextMatrix(0, 0), "#");
  EXPECT_EQ(narrow.TextMatrix(0, 1), "a");

  TextGrid wide(2, 4);
  wide.SetTextMatrix(0, 3, "kept");
  // Two titles for four columns: the header cell in column 3 keeps its text, and the caret does
  // not reach the cell.
  SetHeaderRow(wide, "^#|x");
  EXPECT_EQ(wide.TextMatrix(0, 0), "#");
  EXPECT_EQ(wide.TextMatrix(0, 1), "x");
  EXPECT_EQ(wide.TextMatrix(0, 3), "kept");
}

}  // namespace
}  // namespace zandrel
