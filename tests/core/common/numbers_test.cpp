// SPDX-License-Identifier: MIT
#include "core/common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "tests/support/comma_locale.h"

namespace zandrel {
namespace {

// Checks the functions that read numbers from text and write them back. LeadingNumber takes what
// it can from the start of a text and gives 0 when there is nothing, while ParsePlainInteger and
// ParseWholeDecimal report whether the whole text has the form they accept. RoundHalfEven and
// PlainNumeral are checked on values directly. The table of leading numbers runs twice, once in
// the default locale and once under a decimal comma, so that both readings must agree.
struct LeadingCase {
  const char* name;
  std::string text;
  double expected;
};

// Blanks, tabs and line feeds are skipped even between digits, so "4 2" gives 42, but a carriage
// return ends the number. An exponent without digits is dropped, so "3e-x" gives 3. After "&H" the
// digits are hexadecimal and after "&O" octal, where "&O18" stops at the 8 and gives 1.
const LeadingCase kLeadingCases[] = {LeadingCase{"Empty", "", 0},
                                     LeadingCase{"Plain", "128", 128},
                                     LeadingCase{"TrailingLetters", "7abc", 7},
                                     LeadingCase{"InnerBlank", "4 2", 42},
                                     LeadingCase{"TabsAndLineFeeds", "\t1\n2 ", 12},
                                     LeadingCase{"CarriageReturnStops", "1\r2", 1},
                                     LeadingCase{"Negative", "-1", -1},
                                     LeadingCase{"PlusSign", "+5", 5},
                                     LeadingCase{"LoneMinus", "-", 0},
                                     LeadingCase{"LonePlus", "+", 0},
                                     LeadingCase{"DoubleSign", "--5", 0},
                                     LeadingCase{"Fraction", "12.5", 12.5},
                                     LeadingCase{"LeadingPoint", ".5", 0.5},
                                     LeadingCase{"SecondPointStops", "1.2.3", 1.2},
                                     LeadingCase{"Exponent", "1e2", 100},
                                     LeadingCase{"UpperExponent", "1E+2", 100},
                                     LeadingCase{"NegativeExponent", "25e-1", 2.5},
                                     LeadingCase{"ExponentWithoutDigits", "3e", 3},
                                     LeadingCase{"ExponentSignWithoutDigits", "3e-x", 3},
                                     LeadingCase{"Hexadecimal", "&H10", 16},
                                     LeadingCase{"LowerHex", "&hff", 255},
                                     LeadingCase{"Octal", "&O17", 15},
                                     LeadingCase{"OctalStopsAtEight", "&O18", 1},
                                     LeadingCase{"BareAmpersand", "&", 0},
                                     LeadingCase{"AmpersandOther", "&X1", 0},
                                     LeadingCase{"BlankBeforeHex", " &H1 0", 16},
                                     LeadingCase{"NoNumber", "abc", 0},
                                     LeadingCase{"ChoiceEntry", "61> B (right)", 61},
                                     LeadingCase{"KeyToRound", "2.6", 2.6},
                                     LeadingCase{"ExponentWithPoint", "1.5e2", 150},
                                     LeadingCase{"CommaStops", "2,6", 2},
                                     LeadingCase{"CommaAfterPoint", "13.5,1", 13.5}};

class LeadingNumberTest : public testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberTheTextBeginsWith) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumberTest, testing::ValuesIn(kLeadingCases),
                         [](const testing::TestParamInfo<LeadingCase>& row) { return std::string(row.param.name); });

// The window's process takes the user's locale, whose decimal mark is often
// a comma; every reader and writer keeps the point regardless.
TEST(Numbers, ReadAndWriteTheSameUnderACommaDecimalLocale) {
  const ScopedNumericLocale comma(kCommaDecimalLocale);
  // Without a comma in force the checks below would pass and prove nothing, so the test fails here
  // if the locale could not be set.
  ASSERT_TRUE(comma.IsCommaDecimal()) << kCommaLocaleMissing;
  for (const LeadingCase& c : kLeadingCases) {
    EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << c.name;
  }
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
  double value = 0;
  EXPECT_TRUE(ParseWholeDecimal(" 0.5 ", value));
  EXPECT_DOUBLE_EQ(value, 0.5);
  // The comma makes the whole text invalid here, while LeadingNumber stops at it and keeps what
  // came before.
  EXPECT_FALSE(ParseWholeDecimal("0,5", value));
  EXPECT_EQ(PlainNumeral(12.5), "12.5");
  EXPECT_EQ(PlainNumeral(-0.25), "-0.25");
}

TEST(LeadingNumber, HugeNumbersReadAsInfinity) {
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
  // Eight hexadecimal digits are read as an unsigned value, not as -1.
  EXPECT_DOUBLE_EQ(LeadingNumber("&HFFFFFFFF"), 4294967295.0);
}

// Beyond a double's range, and near its ends, the reader gives what the C
// library's reader gives in the C locale, which this test runs in.
TEST(LeadingNumber, ExtremesReadAsTheCReaderReadsThem) {
  // Long enough that the digits alone pass a double's range, and only the exponent decides the
  // result: 1 with 400 zeros and e-50 is 1e350 and overflows, while e-100 brings it to 1e300,
  // which fits.
  const std::string zeros(400, '0');
  const std::string cases[] = {"1e400",
                               "-1e400",
                               "1e-400",
                               "-1e-400",
                               "1e-310",
                               "4.9e-324",
                               "2.4e-324",
                               "1.7976931348623157e308",
                               "1.8e308",
                               "9" + zeros,
                               "0." + zeros + "1",
                               "1" + zeros + "e-50",
                               "1" + zeros + "e-100",
                               "0." + zeros + "1e500",
                               "0e99999999999999999999",
                               "1e99999999999999999999",
                               "1e-99999999999999999999"};
  for (const std::string& text : cases) {
    const double expected = std::strtod(text.c_str(), nullptr);
    const double read = LeadingNumber(text);
    // Compares exactly, without the tolerance of EXPECT_DOUBLE_EQ, because the last bit matters
    // near the ends of the range. The sign is compared separately since -0.0 equals 0.0, and
    // "-1e-400" shrinks to a negative zero.
    EXPECT_TRUE(read == expected && std::signbit(read) == std::signbit(expected))
        << text.substr(0, 40) << ": " << read << " instead of " << expected;
  }
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  // 12.5 goes down to 12 and 13.5 up to 14, as both results are even. For -0.5 the sign of the
  // zero is not tested, because EXPECT_DOUBLE_EQ treats both zeros as equal.
  const struct {
    double in;
    double out;
  } cases[] = {{12.5, 12}, {13.5, 14}, {0.5, 0}, {1.5, 2},   {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {2.4, 2},   {2.6, 3}, {-2.6, -3}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundHalfEven(c.in), c.out) << c.in;
  }
}

TEST(PlainNumeral, WritesWholeNumbersWithoutPointOrPlus) {
  EXPECT_EQ(PlainNumeral(128.0), "128");
  EXPECT_EQ(PlainNumeral(-1.0), "-1");
  // A negative zero must lose its sign, or "-0" would be written, which ParsePlainInteger refuses.
  EXPECT_EQ(PlainNumeral(-0.0), "0");
  EXPECT_EQ(PlainNumeral(12.5), "12.5");
  EXPECT_EQ(PlainNumeral(-32768LL), "-32768");
}

TEST(ParsePlainInteger, AcceptsOnlyTheCanonicalForm) {
  int value = 0;
  EXPECT_TRUE(ParsePlainInteger("0", value));
  EXPECT_EQ(value, 0);
  EXPECT_TRUE(ParsePlainInteger("-12", value));
  EXPECT_EQ(value, -12);
  // Each of these has a value or a beginning that LeadingNumber would take, or is empty; the last
  // is canonical but too large for an int.
  for (const char* refused :
       {"", "-", "012", "+12", "-0", "12.0", "1e1", "&H10", "12a", " 12", "\t12", "99999999999"}) {
    EXPECT_FALSE(ParsePlainInteger(refused, value)) << '"' << refused << '"';
  }
}

TEST(ParseWholeDecimal, TakesTheWholeTextWithBlanksAtTheEnds) {
  // Starts at a value no case expects, so a call that left it untouched would be noticed.
  double value = -1;
  EXPECT_TRUE(ParseWholeDecimal(" 3 ", value));
  EXPECT_DOUBLE_EQ(value, 3);
  EXPECT_TRUE(ParseWholeDecimal("-0.5", value));
  EXPECT_DOUBLE_EQ(value, -0.5);
  // Exponents, "&H" and tabs are refused here although LeadingNumber reads them; only blanks at
  // the ends are forgiven.
  for (const char* refused : {"", " ", "a", "3a", "1e2", "1.2.3", "+", "&H1", "\t3"}) {
    EXPECT_FALSE(ParseWholeDecimal(refused, value)) << '"' << refused << '"';
  }
}

// Qt puts the process in the user's locale; a decimal comma there must not
// change how a cell or the file is read.
TEST(Numbers, ReadThePointInACommaDecimalLocale) {
  const ScopedNumericLocale locale(kCommaDecimalLocale);
  ASSERT_TRUE(locale.IsCommaDecimal()) << kCommaLocaleMissing;
  EXPECT_DOUBLE_EQ(LeadingNumber("13.5"), 13.5);
  EXPECT_DOUBLE_EQ(LeadingNumber("25e-1"), 2.5);
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
  // The comma ends the number even where the locale has it as the decimal mark, so this gives 1
  // and not 1.5.
  EXPECT_DOUBLE_EQ(LeadingNumber("1,5"), 1);
  double value = 0;
  EXPECT_TRUE(ParseWholeDecimal("-0.5", value));
  EXPECT_DOUBLE_EQ(value, -0.5);
  EXPECT_FALSE(ParseWholeDecimal("0,5", value));
  EXPECT_EQ(PlainNumeral(12.5), "12.5");
}

}  // namespace
}  // namespace zandrel
