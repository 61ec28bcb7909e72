// SPDX-License-Identifier: MIT
#include "ui/platform/system_clock.h"

#include <QDateTime>
#include <chrono>

namespace zandrel {

// Gives calendar time for display and a steady count for measuring; Now splits a single reading,
// so date and time agree even at midnight.
LocalDateTime SystemClock::Now() const {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

std::uint64_t SystemClock::Ticks() const {
  const auto since = std::chrono::steady_clock::now().time_since_epoch();
  // Only differences between ticks have meaning.
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(since).count());
}

}  // namespace zandrel
