// SPDX-License-Identifier: MIT
// A comma-decimal locale for the tests that prove numbers are read and
// written with "." whatever the process locale says. The test command
// generates it (scripts/setup.sh); a test that needs it fails without it.
#pragma once

#include <clocale>
#include <cstring>
#include <string>

namespace zandrel {

inline constexpr const char* kCommaDecimalLocale = "de_DE.UTF-8";
inline constexpr const char* kCommaLocaleMissing =
    "de_DE.UTF-8 is not installed or has no comma as its decimal mark; scripts/setup.sh generates it";

// Whether the process's C library now writes numbers with a decimal comma.
inline bool NumbersUseADecimalComma() { return std::strcmp(std::localeconv()->decimal_point, ",") == 0; }

// Sets LC_NUMERIC for the life of the object, then puts the earlier one back.
class ScopedNumericLocale {
 public:
  explicit ScopedNumericLocale(const char* name) {
    if (const char* earlier = std::setlocale(LC_NUMERIC, nullptr)) {
      earlier_ = earlier;
    }
    set_ = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~ScopedNumericLocale() { std::setlocale(LC_NUMERIC, earlier_.c_str()); }
  ScopedNumericLocale(const ScopedNumericLocale&) = delete;
  ScopedNumericLocale& operator=(const ScopedNumericLocale&) = delete;

  // True when the locale was set and reads "2,5" as two and a half.
  bool IsCommaDecimal() const { return set_ && NumbersUseADecimalComma(); }

 private:
  std::string earlier_ = "C";
  bool set_ = false;
};

}  // namespace zandrel
