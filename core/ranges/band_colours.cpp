// SPDX-License-Identifier: MIT
#include "core/ranges/band_colours.h"
#include "core/ports/clock.h"
#include "core/ports/random_source.h"

#include <cmath>

namespace zandrel {
namespace {

constexpr std::uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ULL;

// One SplitMix64 step: a well-spread 64-bit value from any input.
std::uint64_t SplitMix64(std::uint64_t value) {
  value += kGoldenGamma;
  value = (value ^ (value >> 30)) * 0xBF58476D1CE4E5B9ULL;
  value = (value ^ (value >> 27)) * 0x94D049BB133111EBULL;
  return value ^ (value >> 31);
}

// 0 to 254 for a uniform in [0, 1).
PackedColour Component(double uniform) { return static_cast<PackedColour>(std::floor(255.0 * uniform)); }

}  // namespace

double SplitMixRandom::NextUniform() {
  const std::uint64_t bits = SplitMix64(state_);
  state_ += kGoldenGamma;
  // The top 53 bits fill a double's mantissa exactly: [0, 1) without rounding up to 1.
  return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

PackedColour BandColours::RandomBandColour() {
  random_.Reseed(SplitMix64(clock_.Ticks() ^ SplitMix64(calls_++)));
  PackedColour colour = DrawColour();
  while (colour > kBandSlabLow && colour < kBandSlabHigh) {
    colour = DrawColour();
  }
  return colour;
}

PackedColour BandColours::DrawColour() {
  const PackedColour red = Component(random_.NextUniform());
  const PackedColour green = Component(random_.NextUniform());
  const PackedColour blue = Component(random_.NextUniform());
  return red + 256 * green + 65536 * blue;
}

}  // namespace zandrel
