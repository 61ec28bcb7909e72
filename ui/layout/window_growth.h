// SPDX-License-Identifier: MIT
// How the controls follow a window larger than designed: each named here
// moves and grows by its shares of the extra width and height, the rest keep
// their design. The grids, Step 7's list and Step 4's comments take the
// room; the buttons keep to the bottom right.
#pragma once

#include <optional>
#include <string_view>

#include "ui/layout/layout_types.h"

namespace zandrel {

// Stands for every element of a control array.
inline constexpr int kEveryElement = -2;

struct Growth {
  const char* name;
  int index = kNotInArray;
  double moveX = 0;  // shares of the extra width and height
  double moveY = 0;
  double growX = 0;
  double growY = 0;
};

inline constexpr Growth kWindowGrowth[] = {
    // The window's own: the buttons at the bottom right, the name at the bottom.
    {.name = "previous", .moveX = 1, .moveY = 1},
    {.name = "cancel", .moveX = 1, .moveY = 1},
    {.name = "finished", .moveX = 1, .moveY = 1},
    {.name = "nexts", .moveX = 1, .moveY = 1},
    {.name = "Label8", .moveY = 1},
    {.name = "stepf", .index = kEveryElement, .growX = 1, .growY = 1},
    // Step 1: the complaint at the foot of the page.
    {.name = "errormessage", .index = 0, .moveY = 1, .growX = 1},
    // Step 3: the grid, and the complaint at its top right.
    {.name = "table", .growX = 1, .growY = 1},
    {.name = "errormessage", .index = 2, .moveX = 1},
    // Step 4: the comment box, and what lies below it.
    {.name = "morecomment", .growX = 1, .growY = 1},
    {.name = "Label26", .moveY = 1},
    {.name = "Label27", .moveY = 1},
    {.name = "goonrange", .moveY = 1},
    {.name = "goonpalettes", .moveY = 1},
    {.name = "goonmacros", .moveY = 1},
    // Step 7: the grid and the list share the width; the buttons between
    // them move with the grid's right edge.
    {.name = "range", .growX = 0.5, .growY = 1},
    {.name = "rpict", .growX = 0.5},
    {.name = "errormessage", .index = 6, .moveY = 1, .growX = 0.5},
    {.name = "librarynote", .moveX = 0.5},
    {.name = "Command2", .moveX = 0.5},
    {.name = "rmerge", .moveX = 0.5},
    {.name = "rclear", .moveX = 0.5},
    {.name = "Command3", .moveX = 0.5},
    {.name = "Command4", .moveX = 0.5},
    {.name = "Command5", .moveX = 0.5},
    {.name = "Command7", .moveX = 0.5},
    {.name = "Image1", .index = kEveryElement, .moveX = 0.5},
    {.name = "rangeslist", .moveX = 0.5, .growX = 0.5, .growY = 1},
};

// The rule for a control, if it follows the window.
constexpr std::optional<Growth> GrowthOf(std::string_view name, int index) {
  for (const Growth& growth : kWindowGrowth) {
    if (name == growth.name && (growth.index == index || growth.index == kEveryElement)) {
      return growth;
    }
  }
  return std::nullopt;
}

}  // namespace zandrel
