// SPDX-License-Identifier: MIT
#include "core/profile/channel_record.h"
#include "core/profile/fixture_profile.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zandrel {
namespace {

// Turns channel rows, the text cells of one grid line, into record texts and compares them
// character by character with what a profile file holds. A few constant rows are the base; With
// changes one cell of a copy, and a table of named cases feeds the rows to one parameterized test.
// The helpers for reading the second DMX cell, taking a leading code and quoting a label have
// tables of their own, so a failure there points at the piece and not at the whole record.
ChannelRow Row(std::initializer_list<std::string> cells) {
  ChannelRow row;
  std::copy(cells.begin(), cells.end(), row.begin());
  return row;
}

// Cells follow the column order: number, two DMX cells, type, attribute, key, wheel, label, curve,
// inversion, ratio, three levels, comment. The record reorders them: key 3, wheel 61, code L, DMX
// 1, ratio 100, then curve and inversion joined as 1N.
const ChannelRow kPan =
    Row({"#", "1", "0", "FADEABLE LTP", "E>", "3", "61", "Pan", "1", "N", "100", "128", "0", "0", "default"});
// A positive second DMX cell makes the row 16-bit, so it needs two records: the main one on DMX 2
// with code s, and the low byte on DMX 3 with 0 0 for key and wheel.
const ChannelRow kTilt16 =
    Row({"#", "2", "3", "FADEABLE LTP", "F>", "3", "1", "Tilt", "1", "N", "100", "128", "0", "0", "default"});
const ChannelRow kDimmer =
    Row({"#", "4", "0", "HTP (usually dimmer)", "H>", "1", "1", "Dimmer", "1", "N", "100", "128", "0", "0", "default"});
// Holds whole choice entries and untidy numbers: "61> B (right)" must shrink to 61, "2 - Square"
// and "C - inverted" to 2C, and the level 7abc to 7.
const ChannelRow kEditedGobo =
    Row({"#", "5", "0", "INDEXED LTP (not fadeable, such as gobo)", "I> Gobo1", "6", "61> B (right)",
         "  Gobo wheel open 1234", "2 - Square", "C - inverted", "80", "-1", "255", "7abc", "spin"});
const ChannelRow kHtp16 =
    Row({"#", "6", "7", "HTP (usually dimmer)", "H>", "1", "1", "Dimmer", "1", "N", "100", "128", "0", "0", "default"});

// Takes the row by value, so the shared constants stay as they are and calls can be nested to
// change several cells.
ChannelRow With(ChannelRow row, int column, std::string text) {
  row[static_cast<std::size_t>(column)] = std::move(text);
  return row;
}

struct RecordCase {
  const char* name;
  ChannelRow row;
  bool lowByte;
  // Empty when the row must give no record, which differs from an expected empty text.
  std::optional<std::string> record;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of a dump
// of the object's bytes.
void PrintTo(const RecordCase& c, std::ostream* out) { *out << c.name; }

class EncodeChannelRecordTest : public testing::TestWithParam<RecordCase> {};

TEST_P(EncodeChannelRecordTest, GivesTheRecordText) {
  EXPECT_EQ(EncodeChannelRecord(GetParam().row, GetParam().lowByte), GetParam().record);
}

// The type cell must match exactly: another letter case or a trailing blank leaves the code out,
// and two blanks stand in its place. Blanks inside a level are skipped, so " 4 2" gives 42, while
// "x" gives 0. A second DMX cell that does not convert gives neither main nor low-byte record;
// blanks around its number are accepted, a tab is not.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeChannelRecordTest,
    testing::Values(
        RecordCase{"PanPreset", kPan, false, R"(3 61 L 1 100 1N E 1 "Pan" 128 0 0  ;default)"},
        RecordCase{"Tilt16Main", kTilt16, false, R"(3 1 s 2 100 1N F 1 "Tilt" 128 0 0  ;default)"},
        RecordCase{"Tilt16LowByte", kTilt16, true, R"(0 0 L 3 100 1N F 1 "Tilt" 128 0 0  ;default)"},
        RecordCase{"DimmerPreset", kDimmer, false, R"(1 1 H 4 100 1N H 1 "Dimmer" 128 0 0  ;default)"},
        RecordCase{"EditedGoboRow", kEditedGobo, false, R"(6 61 I 5 80 2C I 1 "Gobo wheel o" -1 255 7  ;spin)"},
        RecordCase{"HtpSixteenBitMainHasNoCode", kHtp16, false, R"(1 1  6 100 1N H 1 "Dimmer" 128 0 0  ;default)"},
        RecordCase{"HtpSixteenBitLowByte", kHtp16, true, R"(0 0 H 7 100 1N H 1 "Dimmer" 128 0 0  ;default)"},
        RecordCase{"IndexedSixteenBitMain", With(kEditedGobo, kColDmx2, "6"), false,
                   R"(6 61 S 5 80 2C I 1 "Gobo wheel o" -1 255 7  ;spin)"},
        RecordCase{"StartupRow", FixtureProfile::StartupChannelRow(), false, R"(       1 "" 0 0 0  ;)"},
        RecordCase{"LabelOfTwelveKeptWhole", With(kPan, kColAttributeLabel, "ABCDEFGHIJKL"), false,
                   R"(3 61 L 1 100 1N E 1 "ABCDEFGHIJKL" 128 0 0  ;default)"},
        RecordCase{"LabelOfThirteenLosesLast", With(kPan, kColAttributeLabel, "ABCDEFGHIJKLM"), false,
                   R"(3 61 L 1 100 1N E 1 "ABCDEFGHIJKL" 128 0 0  ;default)"},
        RecordCase{"LowerCaseChannelType", With(kPan, kColChannelType, "fadeable ltp"), false,
                   R"(3 61  1 100 1N E 1 "Pan" 128 0 0  ;default)"},
        RecordCase{"ChannelTypeWithTrailingBlank", With(kPan, kColChannelType, "FADEABLE LTP "), false,
                   R"(3 61  1 100 1N E 1 "Pan" 128 0 0  ;default)"},
        RecordCase{"CommentAndQuotesUnchanged",
                   With(With(kPan, kColComment, " a;b ; "), kColAttributeLabel, R"(say "hi")"), false,
                   R"(3 61 L 1 100 1N E 1 "say "hi"" 128 0 0  ; a;b ; )"},
        RecordCase{"LevelsReadAsNumbers", With(With(kPan, kColLocate, " 4 2"), kColHighlight, "x"), false,
                   R"(3 61 L 1 100 1N E 1 "Pan" 42 0 0  ;default)"},
        RecordCase{"Dmx2WithBlanksConverts", With(kPan, kColDmx2, " 3 "), false,
                   R"(3 61 s 1 100 1N E 1 "Pan" 128 0 0  ;default)"},
        RecordCase{"Dmx2EmptyHasNoMain", With(kPan, kColDmx2, ""), false, std::nullopt},
        RecordCase{"Dmx2EmptyHasNoLowByte", With(kPan, kColDmx2, ""), true, std::nullopt},
        RecordCase{"Dmx2LetterHasNoRecord", With(kPan, kColDmx2, "x"), false, std::nullopt},
        RecordCase{"Dmx2NumberThenLetterHasNoRecord", With(kPan, kColDmx2, "3x"), true, std::nullopt},
        RecordCase{"Dmx2TabIsNotABlank", With(kPan, kColDmx2, "\t3"), false, std::nullopt}),
    [](const testing::TestParamInfo<RecordCase>& entry) { return std::string(entry.param.name); });

// Converting and being 16-bit are separate answers: -1 converts but counts as 8-bit, 0.5 already
// counts as 16-bit, and 1e2 is refused since exponents are not read.
TEST(ReadDmx2, TellsEightFromSixteenBit) {
  const struct {
    const char* cell;
    bool converts;
    bool sixteenBit;
  } cases[] = {{"0", true, false}, {"3", true, true},   {"0.5", true, true},  {"-1", true, false},
               {"", false, false}, {"a", false, false}, {"1e2", false, false}};
  for (const auto& c : cases) {
    // Reset for each cell, so a true left by the cell before cannot pass for the result of one
    // that does not convert.
    bool sixteenBit = false;
    EXPECT_EQ(ReadDmx2(c.cell, sixteenBit), c.converts) << '"' << c.cell << '"';
    EXPECT_EQ(sixteenBit, c.sixteenBit) << '"' << c.cell << '"';
  }
}

struct TextCase {
  const char* name;
  std::string text;
  std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* out) { *out << c.name; }

// Supplies the test name suffix, which GoogleTest requires to be unique within a suite and made of
// letters, digits and underscores.
std::string CaseName(const testing::TestParamInfo<TextCase>& info) { return info.param.name; }

class LeadingCodeTest : public testing::TestWithParam<TextCase> {};

TEST_P(LeadingCodeTest, TakesTheTextBeforeTheFirstMarkOrBlank) {
  EXPECT_EQ(LeadingCode(GetParam().text), GetParam().expected);
}

// The code ends at the first ">" or blank, so text that starts with either gives an empty code.
// Tabs, semicolons and non-ASCII bytes do not end it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingCodeTest,
    testing::Values(TextCase{"AttributeEntry", "E> Pan", "E"}, TextCase{"BareAttribute", "E>", "E"},
                    TextCase{"WheelEntry", "61> B (right)", "61"}, TextCase{"CurveEntry", "1 - Linear", "1"},
                    TextCase{"InversionEntry", "N - normal", "N"}, TextCase{"OtherEntry", "0> ---OTHER", "0"},
                    TextCase{"BareNumber", "100", "100"}, TextCase{"Empty", "", ""},
                    TextCase{"LeadingBlank", " 61", ""}, TextCase{"LeadingMark", ">E", ""},
                    TextCase{"TabsDoNotStop", "a\tb c", "a\tb"}, TextCase{"SemicolonDoesNotStop", "a;b>c", "a;b"},
                    TextCase{"NonAsciiKept", "\xC3\xA9t\xC3\xA9 x", "\xC3\xA9t\xC3\xA9"}),
    CaseName);

class QuoteLabelTest : public testing::TestWithParam<TextCase> {};

TEST_P(QuoteLabelTest, KeepsTwelveCharactersInQuotes) { EXPECT_EQ(QuoteLabel(GetParam().text), GetParam().expected); }

// Leading blanks go before the cut to twelve, so "  Gobo wheel open" keeps "Gobo wheel o" and not
// two characters fewer. In the last case eleven letters and a three-byte character make twelve
// characters in fourteen bytes, and the Z after them is dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuoteLabelTest,
    testing::Values(TextCase{"Empty", "", R"("")"}, TextCase{"BlanksOnly", "   ", R"("")"},
                    TextCase{"LeadingBlanksDropped", "  Pan", R"("Pan")"},
                    TextCase{"TrailingBlanksKept", "Pan  ", R"("Pan  ")"},
                    TextCase{"LeadingTabKept", "\tPan", "\"\tPan\""},
                    TextCase{"CutAfterLeadingBlanks", "  Gobo wheel open", R"("Gobo wheel o")"},
                    // Counted in characters, not bytes: 13 two-byte letters keep 12.
                    TextCase{"CountsCharactersNotBytes",
                             "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9\xC3\xA9",
                             "\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                             "\xC3\xA9\xC3\xA9\""},
                    TextCase{"NeverSplitsACharacter",
                             "ABCDEFGHIJK\xE2\x82\xAC"
                             "Z",
                             "\"ABCDEFGHIJK\xE2\x82\xAC\""}),
    CaseName);

}  // namespace
}  // namespace zandrel
