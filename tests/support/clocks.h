// SPDX-License-Identifier: MIT
// A clock the caller sets: Now tells `now`, and every Ticks call first moves
// `ticks` on by `tickStep` (0 keeps it still).
#pragma once

#include <cstdint>

#include "core/common/date_time.h"
#include "core/ports/clock.h"

namespace zandrel {

class SettableClock : public Clock {
 public:
  SettableClock() = default;
  explicit SettableClock(LocalDateTime when) : now(when) {}

  LocalDateTime Now() const override { return now; }
  std::uint64_t Ticks() const override {
    ticks += tickStep;
    return ticks;
  }

  LocalDateTime now{2024, 12, 17, 9, 5, 3};
  mutable std::uint64_t ticks = 0;
  std::uint64_t tickStep = 1;
};

// Ticks stand still at 42, so what is reseeded from them depends on the call
// count alone.
inline SettableClock StillClock() {
  SettableClock clock;
  clock.ticks = 42;
  clock.tickStep = 0;
  return clock;
}

}  // namespace zandrel
