// SPDX-License-Identifier: MIT
// The reader's checks across sections: the address block and limits hold
// the writer's fixed lines for the channel count that the TYPE line gives.
#pragma once

#include <string>
#include <vector>

#include "core/profile/profile_file_lines.h"

namespace zandrel::profile_reading {

// The lines of the address block and of the limits as the file has them,
// and the TYPE line's number.
struct AddressLines {
  std::vector<Line> display;
  std::vector<Line> limits;
  int typeLine = 0;
};

// Any display or limit line other than the writer's is not kept. A count
// that the TYPE line holds with blanks around it, and the display line
// without, is taken without.
void CheckFixedLines(const AddressLines& lines, std::string& channelCount, ReadNotes& notes);

}  // namespace zandrel::profile_reading
