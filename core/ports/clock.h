// SPDX-License-Identifier: MIT
// The local time, behind a port so tests can fix it.
#pragma once

#include <cstdint>

#include "core/common/date_time.h"

namespace zandrel {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time, for the save stamp and the creation note.
  virtual LocalDateTime Now() const = 0;
  // A fine-grained, ever-changing count to reseed random numbers from.
  virtual std::uint64_t Ticks() const = 0;
};

}  // namespace zandrel
