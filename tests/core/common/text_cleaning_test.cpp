// SPDX-License-Identifier: MIT
#include "core/common/text_cleaning.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {
namespace {

// Runs pasted text through the cleaners for the single-line and the multi-line box and compares
// the bytes with a table. A row carries the input and both expected outputs, and one parameterized
// body takes its rows from kCases. A second test has its own table for KeptWhenSet, which also
// returns the list of changes, so text set by the program is checked apart from text that is
// pasted.
struct CleaningCase {
  const char* name;
  std::string text;
  std::string singleLine;
  std::string multiLine;
};

// Hostile pastes and what each kind of box keeps of them.
const CleaningCase kCases[] = {
    {"Plain", "Spot 250", "Spot 250", "Spot 250"},
    {"Empty", "", "", ""},
    {"Nul", std::string("SP\0OT", 5), "SPOT", "SPOT"},
    {"OnlyNuls", std::string("\0\0", 2), "", ""},
    {"CrLf", "Tour\r\nrig", "Tour rig", "Tour\r\nrig"},
    {"LoneCrAndLf", "a\rb\nc", "a b c", "a\rb\nc"},
    {"CrCrLf", "a\r\r\nb", "a  b", "a\r\r\nb"},
    {"Tab", "a\tb", "a b", "a\tb"},
    {"EscapeSequence", "\x1b[31mred\x1b[0m", " [31mred [0m", "[31mred[0m"},
    {"OtherC0", "\x01\x07\x08\x0b\x0c\x1f", "      ", ""},
    {"Delete", "a\x7f", "a ", "a"},
    {"C1Controls",
     "a\xC2\x85"
     "b\xC2\x9F",
     "a b ", "ab"},
    {"UnicodeLineBreaks",
     "a\xE2\x80\xA8"
     "b\xE2\x80\xA9",
     "a b ",
     "a\xE2\x80\xA8"
     "b\xE2\x80\xA9"},
    {"LatinAndEuroStay", "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0", "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0",
     "Caf\xC3\xA9 \xE2\x82\xAC \xC2\xA0"},
    {"EmojiStays", "\xF0\x9F\x94\xA6", "\xF0\x9F\x94\xA6", "\xF0\x9F\x94\xA6"},
    {"InvalidUtf8Stays", "a\xFF\xC2", "a\xFF\xC2", "a\xFF\xC2"},
    {"CutShortLeadBeforeControl", "\xE2\x80\n", "\xE2\x80 ", "\xE2\x80\n"},
};

class TextCleaningTest : public testing::TestWithParam<CleaningCase> {};

TEST_P(TextCleaningTest, EachBoxKeepsWhatItMay) {
  const CleaningCase& c = GetParam();
  // A CR LF pair turns into one blank and a lone CR or LF into one of its own, so "a\r\r\nb" comes
  // out with two blanks.
  EXPECT_EQ(CleanSingleLine(c.text), c.singleLine);
  EXPECT_EQ(CleanMultiLine(c.text), c.multiLine);
  // NeedsCleaning has to agree with the cleaner in both directions: true exactly when cleaning
  // would alter a byte.
  EXPECT_EQ(NeedsCleaning(c.text, TextBoxKind::SingleLine), c.singleLine != c.text);
  EXPECT_EQ(NeedsCleaning(c.text, TextBoxKind::MultiLine), c.multiLine != c.text);
  // Cleaning a second time must change nothing, otherwise text would drift whenever it passed
  // through the box again.
  EXPECT_EQ(CleanSingleLine(c.singleLine), c.singleLine);
  EXPECT_EQ(CleanMultiLine(c.multiLine), c.multiLine);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextCleaningTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<CleaningCase>& row) { return std::string(row.param.name); });

// A text set in a box by the program, as when a profile is opened: what the
// box gives back and the words that report each kind of change once.
TEST(KeptWhenSet, GivesWhatTheBoxHoldsAndSaysWhatChanged) {
  // Rows with a NUL need an explicit length, since a plain literal would end there. The 12 below
  // takes in the 11 written bytes and the literal's closing NUL, so two NULs are dropped but
  // reported once.
  const struct {
    const char* name;
    std::string text;
    TextBoxKind kind;
    std::string kept;
    // Compared as a list, so the order counts: a change stands where its kind first occurs in the
    // text.
    std::vector<std::string> changes;
  } cases[] = {
      {"plain", "Spot 250", TextBoxKind::SingleLine, "Spot 250", {}},
      {"controls in a single line",
       std::string("a\tb\x01"
                   "c\0d\r\ne\x01",
                   12),
       TextBoxKind::SingleLine,
       "a b cd e ",
       {"a tab becomes a blank", "a control character becomes a blank", "a NUL character is dropped",
        "a line break becomes a blank"}},
      {"a no-break space stays in a single line",
       "a\xC2\xA0"
       "b",
       TextBoxKind::SingleLine,
       "a\xC2\xA0"
       "b",
       {}},
      {"controls stay in a multi-line box", "a\x01\tb\r\nc", TextBoxKind::MultiLine, "a\x01\tb\r\nc", {}},
      {"a no-break space and lone line ends in a multi-line box",
       "a\xC2\xA0"
       "b\rc\nd\xE2\x80\xA8"
       "e\xC2\xA0",
       TextBoxKind::MultiLine,
       "a b\r\nc\r\nd\r\ne ",
       {"a no-break space becomes a plain blank", "a lone CR or LF becomes a line break (CR LF)",
        "a Unicode line or paragraph separator becomes a line break (CR LF)"}},
  };
  for (const auto& c : cases) {
    const KeptText kept = KeptWhenSet(c.text, c.kind);
    EXPECT_EQ(kept.text, c.kept) << c.name;
    EXPECT_EQ(kept.changes, c.changes) << c.name;
    // Setting the kept text again must give the same text.
    EXPECT_EQ(KeptWhenSet(kept.text, c.kind).text, kept.text) << c.name;
  }
}

}  // namespace
}  // namespace zandrel
