// SPDX-License-Identifier: MIT
// The surface the range usage picture is drawn on: a strip with a user scale
// of 0 to 255 across and 0 to 10 down. The window's picture box implements it;
// tests record the boxes.
#pragma once

#include <cstdint>

namespace zandrel {

// Colours are packed as red + 256 * green + 65536 * blue.
using PackedColour = std::uint32_t;

class UsageCanvas {
 public:
  virtual ~UsageCanvas() = default;
  virtual double ScaleHeight() const = 0;
  // A filled box with corners (x1, y1) and (x2, y2) in user units.
  virtual void FillBox(double x1, double y1, double x2, double y2, PackedColour colour) = 0;
};

}  // namespace zandrel
