// SPDX-License-Identifier: MIT
// The number helpers on arbitrary bytes: nothing crashes or overflows, and
// what they read and what they write agree with each other.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/common/numbers.h"
#include "require.h"

namespace zandrel::fuzz {
namespace {

// Digits without leading zeros, a minus sign only before a number other than 0.
bool IsPlainIntegerText(std::string_view text) {
  // After the sign is dropped, "-0" is refused here, while "-" and "-05" fall to the next test as
  // an empty text and a leading zero.
  if (!text.empty() && text.front() == '-') {
    text.remove_prefix(1);
    if (text == "0") {
      return false;
    }
  }
  // The size test lets "0" itself through and refuses "007".
  if (text.empty() || (text.size() > 1 && text.front() == '0')) {
    return false;
  }
  return text.find_first_not_of("0123456789") == std::string_view::npos;
}

void CheckRounding(double value) {
  const double rounded = RoundHalfEven(value);
  // Infinities leave before the distance is taken, because infinity minus infinity is NaN and
  // would fail the tests below.
  if (!std::isfinite(value)) {
    Require(rounded == value, "RoundHalfEven keeps an infinity");
    return;
  }
  Require(rounded == std::floor(rounded), "RoundHalfEven gives a whole number");
  const double distance = std::fabs(rounded - value);
  Require(distance <= 0.5, "RoundHalfEven goes to the nearest whole number");
  // For 2.5 both 2 and 3 lie 0.5 away and pass the distance test; only 2 leaves no remainder here.
  if (distance == 0.5) {
    Require(std::fmod(rounded, 2.0) == 0.0, "a half goes to the even neighbour");
  }
}

// What a cell or the file gets for a number reads back as that number.
void CheckNumeral(double value) {
  if (!std::isfinite(value)) {
    return;
  }
  const std::string numeral = PlainNumeral(value);
  Require(!numeral.empty() && numeral.front() != '+' && numeral != "-0", "PlainNumeral has no plus or -0", numeral);
  // Negative zero equals zero in this comparison, so reading back would not notice a "-0"; the
  // text test above has to catch it.
  Require(LeadingNumber(numeral) == value, "PlainNumeral reads back with LeadingNumber", numeral);
  // Below 1e15 a double holds whole numbers exactly. From there on only reading back is demanded,
  // not the plain integer form.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    Require(IsPlainIntegerText(numeral), "a whole number is written as a plain integer", numeral);
  }
}

// Checked in both directions: an accepted text must be plain, and a plain text may be refused only
// for its size, as 2147483648 is with a 32-bit int.
void CheckPlainInteger(std::string_view text) {
  int value = 0;
  if (ParsePlainInteger(text, value)) {
    Require(IsPlainIntegerText(text), "ParsePlainInteger takes only plain integers", text);
    Require(PlainNumeral(static_cast<long long>(value)) == text, "a plain integer is its own numeral", text);
    Require(LeadingNumber(text) == value, "ParsePlainInteger and LeadingNumber agree", text);
  } else if (IsPlainIntegerText(text)) {
    const double number = LeadingNumber(text);
    Require(number > INT_MAX || number < INT_MIN, "ParsePlainInteger refuses only numbers beyond an int", text);
  }
}

// The check runs one way only: a text that ParseWholeDecimal refuses passes without further
// demands. The caller hands in the LeadingNumber result for the same text.
void CheckWholeDecimal(std::string_view text, double leading) {
  double value = 0;
  if (ParseWholeDecimal(text, value)) {
    Require(!std::isnan(value), "ParseWholeDecimal is never NaN", text);
    Require(value == leading, "a whole decimal text reads the same with LeadingNumber", text);
  }
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel;
  using namespace zandrel::fuzz;
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double number = LeadingNumber(text);
  Require(!std::isnan(number), "LeadingNumber is never NaN", text);

  std::string compact;
  for (const char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') {
      compact.push_back(c);
    }
  }
  // "1 2" must therefore read as 12, not as 1.
  Require(LeadingNumber(compact) == number, "blanks, tabs and line feeds do not count", text);
  // The added letter must also leave "0" at 0, although "0x" could look like the start of a
  // hexadecimal number.
  Require(LeadingNumber(std::string(text) + "x") == number, "a letter after the text cannot continue it", text);

  CheckRounding(number);
  CheckNumeral(number);
  // Rounding first brings inputs with a fraction to the whole number branch of CheckNumeral too:
  // 2.5 is checked again as 2.
  CheckNumeral(RoundHalfEven(number));
  CheckPlainInteger(text);
  CheckWholeDecimal(text, number);
  return 0;
}
