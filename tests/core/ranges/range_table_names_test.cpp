// SPDX-License-Identifier: MIT
#include "core/ranges/range_table_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zandrel {
namespace {

// Covers what happens to a table's name: the check of what a user types, the order in a list, and
// the way to a file name and back. The check trims blanks and reports one problem. The file name
// escapes what the check lets through but a file name should not hold, and the way back accepts
// only files that a valid name would have produced.
TEST(RangeTableName, RulesForWhatAUserTypes) {
  const std::string longest(kMaxRangeTableNameLength, 'x');
  const std::string longestUmlauts = [] {
    std::string name;
    // The limit counts characters, not bytes: this name has twice as many bytes as the longest
    // plain one and is still accepted.
    for (std::size_t i = 0; i < kMaxRangeTableNameLength; ++i) {
      name += "\xC3\xBC";  // ü: two bytes, one character
    }
    return name;
  }();
  // The name column is what comes back even on refusal. Only blanks are trimmed, so "gobo\n" keeps
  // its line feed and is refused for it. The string with a NUL is given its length, or it would
  // end after the a.
  const struct {
    std::string typed;
    std::string name;
    NameProblem problem;
  } cases[] = {
      {"gobo wheel", "gobo wheel", NameProblem::None},
      {"  gobo wheel  ", "gobo wheel", NameProblem::None},
      {"Gobo 1 (rot.) - 50%: *fast*?", "Gobo 1 (rot.) - 50%: *fast*?", NameProblem::None},
      {"..", "..", NameProblem::None},
      {longest, longest, NameProblem::None},
      {longestUmlauts, longestUmlauts, NameProblem::None},
      {"", "", NameProblem::Empty},
      {"    ", "", NameProblem::Empty},
      {"gobo/wheel", "gobo/wheel", NameProblem::PathSeparator},
      {"..\\gobo", "..\\gobo", NameProblem::PathSeparator},
      {"gobo\twheel", "gobo\twheel", NameProblem::ControlCharacter},
      {"gobo\n", "gobo\n", NameProblem::ControlCharacter},
      {std::string("a\0b", 3), std::string("a\0b", 3), NameProblem::ControlCharacter},
      {"a\x7F", "a\x7F", NameProblem::ControlCharacter},
      {"a\xC2\x85", "a\xC2\x85", NameProblem::ControlCharacter},  // U+0085, next line
      {"caf\xE9", "caf\xE9", NameProblem::ControlCharacter},      // not UTF-8
      {longest + "x", longest + "x", NameProblem::TooLong},
      {longestUmlauts + "\xC3\xBC", longestUmlauts + "\xC3\xBC", NameProblem::TooLong},
  };
  for (const auto& c : cases) {
    const CheckedName checked = CheckRangeTableName(c.typed);
    EXPECT_EQ(checked.name, c.name) << '"' << c.typed << '"';
    EXPECT_EQ(checked.problem, c.problem) << '"' << c.typed << '"';
  }
}

TEST(RangeTableName, SortedAsAPersonSortsNames) {
  std::vector<std::string> names = {"gobo 10", "Prism", "gobo 2", "colour", "gobo 1b", "Gobo 1a", "gobo",
                                    "gobo 02", "a10b2", "a10b10", "a9",     "0007",    "10"};
  // Digit runs compare by value and letters without regard to case, so "Gobo 1a" comes before
  // "gobo 1b". Where the values are equal, the leading zero goes first: "gobo 02" before "gobo 2".
  SortNaturally(names);
  EXPECT_EQ(names, (std::vector<std::string>{"0007", "10", "a9", "a10b2", "a10b10", "colour", "gobo", "Gobo 1a",
                                             "gobo 1b", "gobo 02", "gobo 2", "gobo 10", "Prism"}));
  // Digit runs longer than any integer still compare by value.
  EXPECT_TRUE(NaturalLess("x 99999999999999999999999", "x 100000000000000000000000"));
  // A sort needs a strict order, in which a name is not less than itself.
  EXPECT_FALSE(NaturalLess("gobo", "gobo"));
}

TEST(RangeTableName, FileNamesHoldNoSeparatorAndLeadBackToTheirName) {
  // An escape is % and two upper-case hex digits, and % itself becomes %25 so that it can be
  // undone. Only a leading dot is escaped: ".." gives "%2E." and then ".txt".
  const struct {
    std::string name;
    std::string file;
  } cases[] = {
      {"gobo wheel", "gobo wheel.txt"},
      {"gobo 50%", "gobo 50%25.txt"},
      {"a:b*c?\"d\"<e>|f", "a%3Ab%2Ac%3F%22d%22%3Ce%3E%7Cf.txt"},
      {".hidden", "%2Ehidden.txt"},
      {"..", "%2E..txt"},
      {"r\xC3\xA4"
       "der",
       "r\xC3\xA4"
       "der.txt"},
      {"../../etc/passwd", "%2E.%2F..%2Fetc%2Fpasswd.txt"},
      {"a\\b\tc", "a%5Cb%09c.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RangeTableFileName(c.name), c.file) << c.name;
    EXPECT_EQ(RangeTableFileName(c.name).find('/'), std::string::npos) << c.name;
  }
  // Names with a slash, a backslash or a tab are missing here, because they are not valid names
  // and their files lead back to none.
  for (const char* valid : {"gobo wheel", "gobo 50%", "a:b*c?\"d\"<e>|f", ".hidden", "..",
                            "r\xC3\xA4"
                            "der"}) {
    EXPECT_EQ(RangeTableNameOfFile(RangeTableFileName(valid)), std::optional<std::string>(valid)) << valid;
  }
  // Files this program would not have written under any valid name.
  for (const char* foreign :
       {"gobo.R20", ".txt", "gobo%2.txt", "gobo%zz.txt", "gobo%41.txt", "gobo%2fx.txt", "%2E.%2F..%2Fx.txt",
        "a%09b.txt", " gobo.txt", ".hidden.txt", "gobo.txt~", ".zandrel-1-0.tmp"}) {
    // %41 is an A that needed no escape, and %2f has a lower-case digit. Accepting such spellings
    // would let two files stand for one name.
    EXPECT_EQ(RangeTableNameOfFile(foreign), std::nullopt) << foreign;
  }
}

}  // namespace
}  // namespace zandrel
