// SPDX-License-Identifier: MIT
#include "core/ranges/range_table_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

namespace zandrel {

// Checks the text form of a range table in both directions: what is written reads back unchanged,
// and damaged text is refused with a reason. A read yields a problem and ranges; an empty problem
// means the ranges are good, and the damaged cases come back without ranges. Labels need the most
// care, because tabs separate the fields and line feeds the lines, so such bytes are written as
// escapes inside the quotes. The damaged inputs run as named cases of one parameterised test.
// PrintTo stands outside the unnamed namespace so that GoogleTest finds it by argument-dependent
// lookup and prints ranges readably.
void PrintTo(const SavedRange& range, std::ostream* out) {
  *out << '{' << range.from << ", " << range.to << ", \"" << range.label << "\"}";
}

namespace {

// Holds a NUL in the middle, so a string made from it needs the length, sizeof less one for the
// terminator; read as a C string it would end after "NUL ". The blank after \x7F also ends that
// hex escape, which would otherwise take in the C and the 1.
constexpr char kControls[] = "NUL \0 BEL \a DEL \x7F C1 \xC2\x85";

// The label under test stands in the last range, and the two ranges cover 0 to 255 without a gap,
// so only the label can make the read fail.
SavedRangeTable TwoRanges(const std::string& label) { return {{0, 99, "open"}, {100, 255, label}}; }

// The expected text is spelled out, not read back: a change made to writer and reader alike would
// pass a round trip but fail here.
TEST(RangeTableFile, WritesTheFormatLineAndOneQuotedRangeALine) {
  EXPECT_EQ(FormatRangeTableFile({{0, 24, "open"}, {25, 255, "gobo \"star\"\t2 "}}),
            "Zandrel range table 1\n"
            "0\t24\t\"open\"\n"
            "25\t255\t\"gobo \\\"star\\\"\\t2 \"\n");
}

TEST(RangeTableFile, EveryLabelComesBackByteForByte) {
  // Two kinds need special care. A backslash followed by t must not come back as a tab, so
  // backslashes are escaped too. Bytes that are not UTF-8 have to be written as escapes, because
  // the reader refuses them raw.
  const std::string labels[] = {
      "",
      "  blanks at both ends  ",
      "\ttabs\tinside\t",
      "\"quoted\" and \\backslashed\\ \\t",
      "Gobo rot. \xC3\xBC\xC3\xA9 \xE2\x86\xBB \xF0\x9F\x8E\xAD",  // ü é ↻ and an emoji
      "line\nbreaks\r\nand CR",
      std::string(kControls, sizeof kControls - 1),
      "not UTF-8: \xFF \xC3 \xE2\x82",
      "looks like an escape: \\x41 \\n",
  };
  for (const std::string& label : labels) {
    const std::string file = FormatRangeTableFile(TwoRanges(label));
    const RangeTableFileRead read = ReadRangeTableFile(file);
    EXPECT_EQ(read.problem, "") << file;
    EXPECT_EQ(read.ranges, TwoRanges(label)) << file;
    // The reader takes CR LF as a line end, so a raw CR in a label could be mistaken for part of
    // one.
    EXPECT_EQ(file.find('\r'), std::string::npos) << "raw CR written for " << label;
    // Two lines with two separators each make 4 tabs; a fifth could only come from the label.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\t'), 4) << "raw tab written in a label";
  }
}

TEST(RangeTableFile, A256RangeTableRoundTrips) {
  SavedRangeTable ranges;
  // 256 ranges of one value each are the most that fit into 0 to 255 without overlap.
  for (int value = 0; value < 256; ++value) {
    ranges.push_back({value, value, "v " + std::to_string(value)});
  }
  const RangeTableFileRead read = ReadRangeTableFile(FormatRangeTableFile(ranges));
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.ranges, ranges);
}

TEST(RangeTableFile, ReadsWhatEditorsMakeOfIt) {
  const SavedRangeTable expected = TwoRanges("b");
  // The reader accepts more than the writer produces, and each variant must give the same two
  // ranges.
  for (const char* file : {
           "Zandrel range table 1\r\n0\t99\t\"open\"\r\n100\t255\t\"b\"\r\n",      // CR LF
           "\xEF\xBB\xBFZandrel range table 1\n0\t99\t\"open\"\n100\t255\t\"b\"",  // BOM, no last LF
           "Zandrel range table 1\n\n0\t99\t\"open\"\n\n100\t255\t\"b\"\n\n",      // empty lines
           "Zandrel range table 1\n0\t99\t\"open\"\n100\t255\t\"\\x62\"\n",        // an escape not needed
       }) {
    const RangeTableFileRead read = ReadRangeTableFile(file);
    EXPECT_EQ(read.problem, "") << file;
    EXPECT_EQ(read.ranges, expected) << file;
  }
  // Hex digits count in either case: \x4a and \x4A are both the byte 0x4A, the letter J.
  EXPECT_EQ(ReadRangeTableFile("Zandrel range table 1\n0\t255\t\"\\x4a\\x4A\"\n").ranges,
            (SavedRangeTable{{0, 255, "JJ"}}));
}

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct DamagedCase {
  const char* name;
  std::string bytes;
  std::string problem;
};

class DamagedRangeTableFile : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedRangeTableFile, IsRefusedWithItsReason) {
  const RangeTableFileRead read = ReadRangeTableFile(GetParam().bytes);
  EXPECT_EQ(read.problem, GetParam().problem);
  EXPECT_TRUE(read.ranges.empty());
}

const std::string kHead = "Zandrel range table 1\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedRangeTableFile,
    testing::Values(
        DamagedCase{"Empty", "", "the file is empty"}, DamagedCase{"OnlyTheFormatLine", kHead, "it holds no ranges"},
        DamagedCase{"UnknownFormatLine", "gobo wheel\n0\t255\t\"a\"\n",
                    "it is not a range table: the first line is not \"Zandrel range table 1\""},
        DamagedCase{"FormatLineWithBlanks", "Zandrel range table 1 \n0\t255\t\"a\"\n",
                    "its format version is not known (first line \"Zandrel range table 1 \")"},
        DamagedCase{"NewerVersion", "Zandrel range table 2\n0\t255\t\"a\"\n",
                    "its format version is not known (first line \"Zandrel range table 2\")"},
        DamagedCase{"BinaryVersion", "Zandrel range table \xFF\x01\n", "its format version is not known"},
        DamagedCase{"FromNotANumber", kHead + "zero\t255\t\"a\"\n",
                    "line 2: the from \"zero\" is not a whole number from 0 to 255"},
        DamagedCase{"LeadingZero", kHead + "0\t0255\t\"a\"\n",
                    "line 2: the to \"0255\" is not a whole number from 0 to 255"},
        DamagedCase{"DecimalPoint", kHead + "0.0\t255\t\"a\"\n",
                    "line 2: the from \"0.0\" is not a whole number from 0 to 255"},
        DamagedCase{"BlankBeforeNumber", kHead + "0\t 255\t\"a\"\n",
                    "line 2: the to \" 255\" is not a whole number from 0 to 255"},
        DamagedCase{"Negative", kHead + "-1\t255\t\"a\"\n",
                    "line 2: the from \"-1\" is not a whole number from 0 to 255"},
        DamagedCase{"Above255", kHead + "0\t256\t\"a\"\n",
                    "line 2: the to \"256\" is not a whole number from 0 to 255"},
        DamagedCase{"Huge", kHead + "0\t99999999999999999999\t\"a\"\n",
                    "line 2: the to \"99999999999999999999\" is not a whole number from 0 to 255"},
        DamagedCase{"BlanksInsteadOfTabs", kHead + "0 255 \"a\"\n",
                    "line 2: from, to and the quoted label must be separated by tabs"},
        DamagedCase{"NoLabel", kHead + "0\t255\n", "line 2: from, to and the quoted label must be separated by tabs"},
        DamagedCase{"UnquotedLabel", kHead + "0\t255\ta\n", "line 2: the label must stand in double quotes"},
        DamagedCase{"UnclosedQuote", kHead + "0\t255\t\"a\n", "line 2: the label must stand in double quotes"},
        DamagedCase{"TextAfterTheQuote", kHead + "0\t255\t\"a\" b\n", "line 2: the label must stand in double quotes"},
        DamagedCase{"BareQuoteInside", kHead + "0\t255\t\"a\"b\"\n",
                    "line 2: a double quote inside the label must be written \\\""},
        DamagedCase{"RawTabInLabel", kHead + "0\t255\t\"a\tb\"\n",
                    "line 2: the label holds a control character that is not written as an escape"},
        DamagedCase{"UnknownEscape", kHead + "0\t255\t\"a\\q\"\n", "line 2: the label holds an unknown escape \\q"},
        DamagedCase{"ShortHexEscape", kHead + "0\t255\t\"a\\x4\"\n", "line 2: the label holds an unknown escape \\x"},
        DamagedCase{"LoneBackslash", kHead + "0\t255\t\"a\\\"\n", "line 2: the label ends in a lone backslash"},
        DamagedCase{"NotUtf8", kHead + "0\t255\t\"caf\xE9\"\n", "line 2: it is not UTF-8 text"},
        DamagedCase{"FirstFromNotZero", kHead + "1\t255\t\"a\"\n", "line 2: the first range begins at 1, not at 0"},
        DamagedCase{"Gap", kHead + "0\t99\t\"a\"\n\n101\t255\t\"b\"\n",
                    "line 4: the range begins at 101 but the range before it ends at 99"},
        DamagedCase{"Overlap", kHead + "0\t99\t\"a\"\n99\t255\t\"b\"\n",
                    "line 3: the range begins at 99 but the range before it ends at 99"},
        DamagedCase{"EndsBelowItsStart", kHead + "0\t99\t\"a\"\n100\t50\t\"b\"\n",
                    "line 3: the range ends at 50, below its start 100"},
        DamagedCase{"StopsShortOf255", kHead + "0\t99\t\"a\"\n100\t254\t\"b\"\n",
                    "line 3: the last range ends at 254, not at 255"},
        DamagedCase{"RangesAfter255", kHead + "0\t255\t\"a\"\n0\t255\t\"b\"\n",
                    "line 3: the range begins at 0 but the range before it ends at 255"}),
    [](const testing::TestParamInfo<DamagedCase>& testCase) { return std::string(testCase.param.name); });

TEST(RangeTableFile, ALargerFileThanAnyTableIsRefusedUnread) {
  // The line feeds fill up to the limit and one beyond: head + (limit - head + 1) = limit + 1
  // bytes. Empty lines are skipped when read, so the same text cut to the limit gets as far as "it
  // holds no ranges".
  const std::string tooLarge = kHead + std::string(kMaxRangeTableFileBytes - kHead.size() + 1, '\n');
  EXPECT_EQ(ReadRangeTableFile(tooLarge).problem, "it is larger than any range table");
  EXPECT_EQ(ReadRangeTableFile(std::string_view(tooLarge).substr(0, kMaxRangeTableFileBytes)).problem,
            "it holds no ranges")
      << "one byte less is read";
}

}  // namespace
}  // namespace zandrel
