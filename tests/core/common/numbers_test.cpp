#include "core/common/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/comma_locale.h"

namespace zandrel {
namespace {

struct LeadingCase {
  const char* name;
  std::string text;
  double expected;
};

class LeadingNumberTest : public testing::TestWithParam<LeadingCase> {};

TEST_P(LeadingNumberTest, ReadsTheNumberTheTextBeginsWith) {
  EXPECT_DOUBLE_EQ(LeadingNumber(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberTest,
    testing::Values(LeadingCase{"Empty", "", 0}, LeadingCase{"Plain", "128", 128},
                    LeadingCase{"TrailingLetters", "7abc", 7}, LeadingCase{"InnerBlank", "4 2", 42},
                    LeadingCase{"TabsAndLineFeeds", "\t1\n2 ", 12},
                    LeadingCase{"CarriageReturnStops", "1\r2", 1},
                    LeadingCase{"Negative", "-1", -1}, LeadingCase{"PlusSign", "+5", 5},
                    LeadingCase{"LoneMinus", "-", 0}, LeadingCase{"LonePlus", "+", 0},
                    LeadingCase{"DoubleSign", "--5", 0}, LeadingCase{"Fraction", "12.5", 12.5},
                    LeadingCase{"LeadingPoint", ".5", 0.5}, LeadingCase{"SecondPointStops", "1.2.3", 1.2},
                    LeadingCase{"Exponent", "1e2", 100}, LeadingCase{"UpperExponent", "1E+2", 100},
                    LeadingCase{"NegativeExponent", "25e-1", 2.5},
                    LeadingCase{"ExponentWithoutDigits", "3e", 3},
                    LeadingCase{"ExponentSignWithoutDigits", "3e-x", 3},
                    LeadingCase{"Hexadecimal", "&H10", 16}, LeadingCase{"LowerHex", "&hff", 255},
                    LeadingCase{"Octal", "&O17", 15}, LeadingCase{"OctalStopsAtEight", "&O18", 1},
                    LeadingCase{"BareAmpersand", "&", 0}, LeadingCase{"AmpersandOther", "&X1", 0},
                    LeadingCase{"BlankBeforeHex", " &H1 0", 16},
                    LeadingCase{"NoNumber", "abc", 0}, LeadingCase{"ChoiceEntry", "61> B (right)", 61}),
    [](const testing::TestParamInfo<LeadingCase>& row) { return std::string(row.param.name); });

TEST(LeadingNumber, HugeNumbersReadAsInfinity) {
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
  EXPECT_DOUBLE_EQ(LeadingNumber("&HFFFFFFFF"), 4294967295.0);
}

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbour) {
  const struct {
    double in;
    double out;
  } cases[] = {{12.5, 12}, {13.5, 14}, {0.5, 0}, {1.5, 2}, {-0.5, 0}, {-1.5, -2},
               {-2.5, -2}, {2.4, 2},   {2.6, 3}, {-2.6, -3}, {7, 7}};
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(RoundHalfEven(c.in), c.out) << c.in;
  }
}

TEST(PlainNumeral, WritesWholeNumbersWithoutPointOrPlus) {
  EXPECT_EQ(PlainNumeral(128.0), "128");
  EXPECT_EQ(PlainNumeral(-1.0), "-1");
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
  for (const char* refused : {"", "-", "012", "+12", "-0", "12.0", "1e1", "&H10", "12a", " 12", "\t12",
                              "99999999999"}) {
    EXPECT_FALSE(ParsePlainInteger(refused, value)) << '"' << refused << '"';
  }
}

TEST(ParseWholeDecimal, TakesTheWholeTextWithBlanksAtTheEnds) {
  double value = -1;
  EXPECT_TRUE(ParseWholeDecimal(" 3 ", value));
  EXPECT_DOUBLE_EQ(value, 3);
  EXPECT_TRUE(ParseWholeDecimal("-0.5", value));
  EXPECT_DOUBLE_EQ(value, -0.5);
  for (const char* refused : {"", " ", "a", "3a", "1e2", "1.2.3", "+", "&H1", "\t3"}) {
    EXPECT_FALSE(ParseWholeDecimal(refused, value)) << '"' << refused << '"';
  }
}

// Qt puts the process in the user's locale; a decimal comma there must not
// change how a cell or the file is read.
TEST(Numbers, ReadThePointInACommaDecimalLocale) {
  const CommaDecimalLocale locale;
  ASSERT_TRUE(locale.Active()) << kCommaDecimalLocale << " is missing; scripts/setup.sh makes it";
  EXPECT_DOUBLE_EQ(LeadingNumber("13.5"), 13.5);
  EXPECT_DOUBLE_EQ(LeadingNumber("25e-1"), 2.5);
  EXPECT_TRUE(std::isinf(LeadingNumber("1e400")));
  EXPECT_DOUBLE_EQ(LeadingNumber("1,5"), 1);
  double value = 0;
  EXPECT_TRUE(ParseWholeDecimal("-0.5", value));
  EXPECT_DOUBLE_EQ(value, -0.5);
  EXPECT_FALSE(ParseWholeDecimal("0,5", value));
  EXPECT_EQ(PlainNumeral(12.5), "12.5");
}

}  // namespace
}  // namespace zandrel
