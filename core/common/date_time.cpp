// SPDX-License-Identifier: MIT
#include "core/common/date_time.h"

#include <cstdio>

namespace zandrel {

// Formats the fields as zero-padded numbers, so hour 9, minute 5, second 3 gives "09:05:03";
// snprintf keeps each text within its buffer.
std::string DateText(const LocalDateTime& when) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%04d", when.month, when.day, when.year);
  return buffer;
}

std::string TimeText(const LocalDateTime& when) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", when.hour, when.minute, when.second);
  return buffer;
}

}  // namespace zandrel
