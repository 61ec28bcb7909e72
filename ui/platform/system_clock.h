// SPDX-License-Identifier: MIT
// The clock of the running system: local wall-clock time from Qt, ticks from
// the monotonic clock.
#pragma once

#include "core/ports/clock.h"

namespace zandrel {

class SystemClock : public Clock {
 public:
  LocalDateTime Now() const override;
  // Nanoseconds of the steady clock.
  std::uint64_t Ticks() const override;
};

}  // namespace zandrel
