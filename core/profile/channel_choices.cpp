// SPDX-License-Identifier: MIT
#include "core/profile/channel_choices.h"

#include "core/profile/channel_row.h"

namespace zandrel {

// Gives a grid column its choice list and cuts such a list into entries; the lists are
// compile-time constants, so the views handed out stay valid for the whole run.
std::string_view ChoicesOfColumn(int col) {
  switch (col) {
    case kColChannelType:
      return kChannelTypeList;
    case kColAttributeType:
      return kAttributeTypeList;
    case kColWheel:
      return kWheelList;
    case kColCurve:
      return kCurveList;
    case kColInversion:
      return kInversionList;
    default:
      return {};
  }
}

std::vector<std::string> ChoiceEntries(std::string_view list) {
  std::vector<std::string> entries;
  if (list.empty()) {
    return entries;
  }
  std::size_t start = 0;
  while (true) {
    const std::size_t separator = list.find(';', start);
    if (separator == std::string_view::npos) {
      entries.emplace_back(list.substr(start));
      return entries;
    }
    entries.emplace_back(list.substr(start, separator - start));
    // With "a;" start ends up equal to the size, so the next round finds no separator and adds an
    // empty last entry.
    start = separator + 1;
  }
}

}  // namespace zandrel
