#include "core/common/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include <locale.h>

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

// strtod in the C locale: the program's numbers always have a decimal point,
// whatever the user's locale (which Qt switches the process to) says.
double ReadDecimal(const std::string& number) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t{});
  return strtod_l(number.c_str(), nullptr, c);
}

}  // namespace

double LeadingNumber(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (!IsSkipped(c)) {
      compact.push_back(c);
    }
  }

  if (compact.size() >= 2 && compact[0] == '&') {
    const char radix = compact[1];
    if (radix == 'H' || radix == 'h') {
      return ReadRadixWhole(std::string_view(compact).substr(2), 16);
    }
    if (radix == 'O' || radix == 'o') {
      return ReadRadixWhole(std::string_view(compact).substr(2), 8);
    }
    return 0;
  }

  // Collect the longest prefix that forms a number, then let strtod read it.
  std::size_t end = 0;
  if (end < compact.size() && (compact[end] == '+' || compact[end] == '-')) {
    ++end;
  }
  bool digits = false;
  bool point = false;
  while (end < compact.size()) {
    const char c = compact[end];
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
  if (end < compact.size() && (compact[end] == 'E' || compact[end] == 'e')) {
    std::size_t exponent = end + 1;
    if (exponent < compact.size() && (compact[exponent] == '+' || compact[exponent] == '-')) {
      ++exponent;
    }
    if (exponent < compact.size() && IsDigit(compact[exponent])) {
      while (exponent < compact.size() && IsDigit(compact[exponent])) {
        ++exponent;
      }
      end = exponent;
    }
  }
  return ReadDecimal(compact.substr(0, end));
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
  value = ReadDecimal(std::string(text));
  return true;
}

}  // namespace zandrel
