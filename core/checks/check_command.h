// SPDX-License-Identifier: MIT
// The command line's check of profiles: each file read as the window opens
// it, and what the red labels and the reader's notes would say printed as
// "FILE:LINE: text" (a row's record, or the first line of a page's section).
// A profile that is ready prints nothing.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "core/common/exit_codes.h"

namespace zandrel {

class FileInput;

// quiet: only the names of the files that are not ready, one a line.
ExitCode CheckProfiles(const std::vector<std::string>& files, bool quiet, FileInput& input, std::ostream& out);

}  // namespace zandrel
