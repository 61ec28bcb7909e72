// SPDX-License-Identifier: MIT
// GDTF's attribute names ("Gobo2PosRotate", "ColorAdd_R") in our own
// functions, through one table.
#pragma once

#include <string_view>

#include "core/import/definition.h"

namespace zandrel {

struct GdtfAttributeFunction {
  ChannelFunction function = ChannelFunction::None;
  int instance = 0;  // the attribute's first number: 2 for Gobo2; 0 for none
};

GdtfAttributeFunction FunctionOfGdtfAttribute(std::string_view attribute);

}  // namespace zandrel
