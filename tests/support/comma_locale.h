// Switches the process to a locale whose decimal separator is a comma, as
// Qt does with the user's locale at start-up, and back when it goes.
#pragma once

#include <clocale>
#include <string>

namespace zandrel {

inline constexpr const char* kCommaDecimalLocale = "de_DE.UTF-8";

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() : previous_(std::setlocale(LC_ALL, nullptr)) {
    active_ = std::setlocale(LC_ALL, kCommaDecimalLocale) != nullptr;
  }
  ~CommaDecimalLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // False when the machine lacks the locale (scripts/setup.sh makes it).
  bool Active() const { return active_; }

 private:
  std::string previous_;
  bool active_ = false;
};

}  // namespace zandrel
