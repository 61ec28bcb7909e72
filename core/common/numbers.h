// SPDX-License-Identifier: MIT
// Number reading and writing shared by every part of the core: the tolerant
// reader that cells and fields go through, the rounding rule, and the one way
// a number is written back into a cell or the file.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// The number a text begins with. Blanks, tabs and line feeds are skipped
// wherever they stand; then a sign, digits with at most one decimal point and
// an optional exponent are read, or &H / &O whole numbers. No number gives 0.
// A number too large for a double reads as an infinity, which every bound
// check rejects.
double LeadingNumber(std::string_view text);

// Round to the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double value);

// Plain decimal numeral: minus sign when negative, no leading zeros, no plus
// sign, no decimal point for a whole number ("-1", "0", "128", "12.5").
std::string PlainNumeral(double value);
std::string PlainNumeral(long long value);

// Parses a whole text that is exactly a plain decimal numeral of a whole
// number ("0", "12", "-7"; not "012", "+1", "-0", "1.0"). False otherwise, or
// when the number does not fit an int.
bool ParsePlainInteger(std::string_view text, int& value);

// A text that is as a whole a decimal number: blanks at either end allowed,
// an optional sign, digits with at most one decimal point. False otherwise.
bool ParseWholeDecimal(std::string_view text, double& value);

}  // namespace zandrel
