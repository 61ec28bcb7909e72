// SPDX-License-Identifier: MIT
// Colours for the bands of the usage picture, and the pseudo-random source
// the app draws them from.
#pragma once

#include <cstdint>

#include "core/ports/random_source.h"
#include "core/ranges/usage_canvas.h"

namespace zandrel {

class Clock;

// SplitMix64: a 64-bit state and one mixing step per number, so reseeding
// costs next to nothing; a split into 256 ranges reseeds for ~33,000 bands.
class SplitMixRandom : public RandomSource {
 public:
  void Reseed(std::uint64_t seed) override { state_ = seed; }
  double NextUniform() override;

 private:
  std::uint64_t state_ = 0;
};

// The background grey of the picture lies in this slab of packed values
// (both bounds excluded), so no band is drawn in it.
inline constexpr PackedColour kBandSlabLow = 0xDCDCDC;
inline constexpr PackedColour kBandSlabHigh = 0xE6E6E6;

class BandColours {
 public:
  BandColours(const Clock& clock, RandomSource& random) : clock_(clock), random_(random) {}

  // A fresh colour on every call: the source is reseeded from the clock each
  // time, mixed with a call count so that calls within one clock tick differ.
  // Components are floor(255 * u) (0 to 254) drawn red, green, blue; a colour
  // in the grey slab is drawn again without reseeding.
  PackedColour RandomBandColour();

 private:
  PackedColour DrawColour();

  const Clock& clock_;
  RandomSource& random_;
  std::uint64_t calls_ = 0;
};

}  // namespace zandrel
