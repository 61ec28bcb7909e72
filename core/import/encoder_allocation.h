// SPDX-License-Identifier: MIT
// Which key on which wheel each imported channel row takes, so that no two
// rows share an encoder while the desk has one free: the preset's own pair
// first, then a free pair of the row's family, then any free pair; only a
// mode of more rows than encoders shares them.
#pragma once

#include <cstddef>
#include <vector>

namespace zandrel {

// The desk's keys 1 to 20 on wheel A (1) and wheel B (61).
struct KeyWheel {
  int key = 0;
  int wheel = 0;

  bool operator==(const KeyWheel&) const = default;
};

inline constexpr int kWheelA = 1;
inline constexpr int kWheelB = 61;
inline constexpr int kDeskKeys = 20;
inline constexpr std::size_t kDeskEncoders = 2 * kDeskKeys;

// Channels that sit together on the desk.
enum class EncoderFamily { Position, Intensity, ColourMix, Colour, Gobo, Beam, Speed, Control };

struct EncoderRequest {
  KeyWheel own;  // the preset's pair; key 0 for none
  EncoderFamily family;
};

struct EncoderAllocation {
  std::vector<KeyWheel> pairs;  // one per request, in their order
  // Requests that share their pair with an earlier one, as there was no free
  // pair left.
  std::vector<std::size_t> shared;
};

// Requests are served in the order given, so the first of a kind keeps its
// preset's pair.
EncoderAllocation AllocateEncoders(const std::vector<EncoderRequest>& requests);

}  // namespace zandrel
