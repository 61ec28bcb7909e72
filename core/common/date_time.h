// SPDX-License-Identifier: MIT
// The local date and time as the program shows and writes them.
#pragma once

#include <string>

namespace zandrel {

struct LocalDateTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// mm-dd-yyyy, whatever the user's regional settings say.
std::string DateText(const LocalDateTime& when);
// hh:mm:ss on the 24-hour clock.
std::string TimeText(const LocalDateTime& when);

}  // namespace zandrel
