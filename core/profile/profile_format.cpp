// SPDX-License-Identifier: MIT
#include "core/profile/profile_format.h"

namespace zandrel {

bool StartsWithDateTime(std::string_view text) {
  if (text.size() < kDateTimeMask.size()) {
    return false;
  }
  // Checks form, not range: "99-99-9999 99:99:99" passes. Text after the mask's 19 characters is
  // ignored; the size check above keeps text[at] in bounds.
  for (std::size_t at = 0; at < kDateTimeMask.size(); ++at) {
    const bool digit = text[at] >= '0' && text[at] <= '9';
    if (kDateTimeMask[at] == '0' ? !digit : text[at] != kDateTimeMask[at]) {
      return false;
    }
  }
  return true;
}

}  // namespace zandrel
