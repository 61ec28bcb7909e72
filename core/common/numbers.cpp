// SPDX-License-Identifier: MIT
#include "core/common/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace zandrel {
namespace {

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  int value = -1;
  if (IsDigit(c)) {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value < base ? value : -1;
}

double ReadRadixWhole(std::string_view digits, int base) {
  double value = 0;
  for (char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      break;
    }
    value = value * base + digit;
  }
  return value;
}

// Where the first significant digit of a decimal mantissa stands: 1 for the
// units, 2 for the tens, 0 for the tenths, -1 for the hundredths. 0 also for
// a mantissa without one, whose number is 0 and never out of range.
long long FirstDigitPlace(std::string_view mantissa) {
  const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
  const std::size_t first = mantissa.find_first_of("123456789");
  if (first == std::string_view::npos) {
    return 0;
  }
  return first < point ? static_cast<long long>(point - first) : -static_cast<long long>(first - point - 1);
}

// The exponent's value, held within a bound far beyond any double's.
long long SaturatedExponent(std::string_view exponent) {
  constexpr long long kBound = 100000;
  const bool negative = !exponent.empty() && exponent.front() == '-';
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
    exponent.remove_prefix(1);
  }
  long long value = 0;
  for (char c : exponent) {
    value = std::min(value * 10 + (c - '0'), kBound);
  }
  return negative ? -value : value;
}

// A checked decimal number (sign, digits, one point, exponent), read without
// the C library, whose decimal mark follows the locale. Beyond a double it
// reads as the C reader would: infinity, or 0.
double ReadDecimal(std::string_view number) {
  const bool negative = number.front() == '-';
  if (number.front() == '+' || negative) {
    number.remove_prefix(1);
  }
  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    const std::size_t exponentAt = std::min(number.find_first_of("eE"), number.size());
    const std::string_view exponent = number.substr(std::min(exponentAt + 1, number.size()));
    const bool tooLarge = FirstDigitPlace(number.substr(0, exponentAt)) + SaturatedExponent(exponent) > 0;
    value = tooLarge ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::string WithoutSkipped(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c)) {
      compact.push_back(c);
    }
  }
  return compact;
}

// After "&": "H" and hex digits, or "O" and octal digits; anything else is 0.
double ReadRadixNumber(std::string_view number) {
  const char radix = number.front();
  if (radix == 'H' || radix == 'h') {
    return ReadRadixWhole(number.substr(1), 16);
  }
  if (radix == 'O' || radix == 'o') {
    return ReadRadixWhole(number.substr(1), 8);
  }
  return 0;
}

// The longest prefix that forms a decimal number; 0 when it has no digit.
std::size_t DecimalPrefixLength(std::string_view text) {
  std::size_t end = 0;
  if (end < text.size() && (text[end] == '+' || text[end] == '-')) {
    ++end;
  }
  bool digits = false;
  bool point = false;
  while (end < text.size()) {
    const char c = text[end];
    if (IsDigit(c)) {
      digits = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    ++end;
  }
  if (!digits) {
    return 0;
  }
  if (end < text.size() && (text[end] == 'E' || text[end] == 'e')) {
    std::size_t exponent = end + 1;
    if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
      ++exponent;
    }
    if (exponent < text.size() && IsDigit(text[exponent])) {
      while (exponent < text.size() && IsDigit(text[exponent])) {
        ++exponent;
      }
      end = exponent;
    }
  }
  return end;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  // Most cells hold a plain whole number: read it at once. Nine digits at
  // the most, so the value is exact and what the full reading would give.
  if (!text.empty() && text.size() <= 9 && std::all_of(text.begin(), text.end(), IsDigit)) {
    int whole = 0;
    std::from_chars(text.data(), text.data() + text.size(), whole);
    return whole;
  }
  const std::string compact = WithoutSkipped(text);
  if (compact.size() >= 2 && compact[0] == '&') {
    return ReadRadixNumber(std::string_view(compact).substr(1));
  }
  const std::size_t length = DecimalPrefixLength(compact);
  return length == 0 ? 0 : ReadDecimal(std::string_view(compact).substr(0, length));
}

double RoundHalfEven(double value) {
  if (!std::isfinite(value)) {
    return value;
  }
  const double floor = std::floor(value);
  const double fraction = value - floor;
  if (fraction > 0.5) {
    return floor + 1;
  }
  if (fraction < 0.5) {
    return floor;
  }
  return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1;
}

std::string PlainNumeral(double value) {
  if (value == 0) {
    return "0";  // also for -0
  }
  if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
    return PlainNumeral(static_cast<long long>(value));
  }
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string PlainNumeral(long long value) { return std::to_string(value); }

bool ParsePlainInteger(std::string_view text, int& value) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (negative) {
    digits.remove_prefix(1);
  }
  if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) {
    return false;
  }
  if (negative && digits == "0") {
    return false;
  }
  for (char c : digits) {
    if (!IsDigit(c)) {
      return false;
    }
  }
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseWholeDecimal(std::string_view text, double& value) {
  while (!text.empty() && text.front() == ' ') {
    text.remove_prefix(1);
  }
  while (!text.empty() && text.back() == ' ') {
    text.remove_suffix(1);
  }
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    ++at;
  }
  bool digits = false;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (IsDigit(text[at])) {
      digits = true;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) {
    return false;
  }
  value = ReadDecimal(text);
  return true;
}

}  // namespace zandrel
