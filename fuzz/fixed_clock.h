// A clock that always tells the same time, for targets whose output must
// depend on their input alone.
#pragma once

#include <cstdint>

#include "core/ports/ports.h"

namespace zandrel::fuzz {

class FixedClock : public Clock {
 public:
  LocalDateTime Now() const override { return {2004, 3, 14, 18, 5, 9}; }
  std::uint64_t Ticks() const override { return 42; }
};

}  // namespace zandrel::fuzz
