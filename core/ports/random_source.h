// SPDX-License-Identifier: MIT
// Uniform pseudo-random numbers that can be reseeded, for the range colours.
#pragma once

#include <cstdint>

namespace zandrel {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Reseed(std::uint64_t seed) = 0;
  // A number in [0, 1).
  virtual double NextUniform() = 0;
};

}  // namespace zandrel
