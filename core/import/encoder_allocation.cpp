// SPDX-License-Identifier: MIT
#include "core/import/encoder_allocation.h"

#include <algorithm>
#include <array>
#include <span>

namespace zandrel {
namespace {

// Gives each request a key and wheel in two rounds, followed by a last pass for those left over.
// The first round hands out the presets' own pairs; the second serves the rest from their family's
// list, then the general list, then whatever is still free. All rounds share the taken and served
// flags, which the take helper updates together with the result. Only when every encoder is taken
// does the last pass double up pairs and report them as shared.
constexpr KeyWheel A(int key) { return {key, kWheelA}; }
constexpr KeyWheel B(int key) { return {key, kWheelB}; }

// Beyond the presets' own pairs, where each family goes next: a second
// colour wheel and CTO beside the colour wheel, emitters beside the colour
// mixing keys 9 and 10, further speeds beside the speed key.
struct FamilyPairs {
  EncoderFamily family;
  std::span<const KeyWheel> pairs;
};
// The order within a list is the order of preference. Lists overlap, B(1) being in three of them,
// so an earlier request can use up a pair another family would also take.
constexpr std::array kPositionPairs = {B(1), A(20), B(20)};
constexpr std::array kIntensityPairs = {B(1), A(11), B(11), A(12), B(12)};
constexpr std::array kColourMixPairs = {A(11), B(11), A(12), B(12), A(13), B(13), A(14), B(14), A(15), B(15)};
constexpr std::array kColourPairs = {B(4), A(9), A(4), A(16), A(18), A(19)};
constexpr std::array kGoboPairs = {B(6), A(6), B(7), A(7), A(16), A(18), A(19)};
constexpr std::array kBeamPairs = {A(16), B(16), B(1), A(19)};
constexpr std::array kSpeedPairs = {B(8), A(8), A(19), A(20), B(20)};
constexpr std::array kControlPairs = {B(18), A(18), B(19), A(19), A(20), B(20)};
// Needs a row for each EncoderFamily, as AllocateEncoders uses the row it finds without checking
// that there is one.
constexpr std::array<FamilyPairs, 8> kFamilyPairs = {{
    {EncoderFamily::Position, kPositionPairs},
    {EncoderFamily::Intensity, kIntensityPairs},
    {EncoderFamily::ColourMix, kColourMixPairs},
    {EncoderFamily::Colour, kColourPairs},
    {EncoderFamily::Gobo, kGoboPairs},
    {EncoderFamily::Beam, kBeamPairs},
    {EncoderFamily::Speed, kSpeedPairs},
    {EncoderFamily::Control, kControlPairs},
}};

// Keys 11 to 15 and 20 are no preset's, then the presets' spare halves.
constexpr std::array kAnyPairs = {A(11), B(11), A(12), B(12), A(13), B(13), A(14), B(14),
                                  A(15), B(15), A(20), B(20), A(16), A(18), A(19), B(1)};

// Wheel A fills 0 to 19 and wheel B 20 to 39, so B(4) is 23. The key must be at least 1: key 0
// would wrap round, which is why callers test it first.
std::size_t IndexOf(KeyWheel pair) {
  return static_cast<std::size_t>(pair.key - 1) + (pair.wheel == kWheelB ? kDeskKeys : 0);
}

}  // namespace

EncoderAllocation AllocateEncoders(const std::vector<EncoderRequest>& requests) {
  EncoderAllocation allocation;
  allocation.pairs.resize(requests.size());
  std::array<bool, kDeskEncoders> taken{};
  std::vector<bool> served(requests.size(), false);
  const auto take = [&](std::size_t request, KeyWheel pair) {
    allocation.pairs[request] = pair;
    taken[IndexOf(pair)] = true;
    served[request] = true;
  };
  // A round of its own over all requests, so that no fallback takes a pair which a later request
  // has as its preset's. Of two requests with the same pair the first gets it and the other waits
  // for the next round.
  for (std::size_t request = 0; request < requests.size(); ++request) {
    const KeyWheel own = requests[request].own;
    if (own.key > 0 && !taken[IndexOf(own)]) {
      take(request, own);
    }
  }
  // The first free pair of the list, or null.
  const auto firstFree = [&](std::span<const KeyWheel> pairs) -> const KeyWheel* {
    const auto found = std::find_if(pairs.begin(), pairs.end(), [&](KeyWheel pair) { return !taken[IndexOf(pair)]; });
    // Points into one of the constant lists, so it stays valid after the call; null means the
    // whole list is taken.
    return found == pairs.end() ? nullptr : &*found;
  };
  for (std::size_t request = 0; request < requests.size(); ++request) {
    if (served[request]) {
      continue;
    }
    const auto family = std::find_if(kFamilyPairs.begin(), kFamilyPairs.end(),
                                     [&](const FamilyPairs& f) { return f.family == requests[request].family; });
    if (const KeyWheel* pair = firstFree(family->pairs)) {
      take(request, *pair);
    } else if (const KeyWheel* any = firstFree(kAnyPairs)) {
      take(request, *any);
    } else if (const auto found = std::find(taken.begin(), taken.end(), false); found != taken.end()) {
      // Reached when both lists are used up but a pair outside them is free. This turns IndexOf
      // round: 0 is key 1 on wheel A, 23 is key 4 on wheel B.
      const auto index = static_cast<int>(found - taken.begin());
      take(request, index < kDeskKeys ? A(index + 1) : B(index - kDeskKeys + 1));
    }
  }
  for (std::size_t request = 0; request < requests.size(); ++request) {
    if (!served[request]) {
      const KeyWheel own = requests[request].own;
      // All encoders are taken here, so this pair already belongs to another request; one without
      // a pair of its own lands on key 20 of wheel A.
      allocation.pairs[request] = own.key > 0 ? own : A(kDeskKeys);
      allocation.shared.push_back(request);
    }
  }
  return allocation;
}

}  // namespace zandrel
