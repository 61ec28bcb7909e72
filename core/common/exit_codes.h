// SPDX-License-Identifier: MIT
// The exit status of every command: one table, shown in --help and kept in
// the manual and the README. Where the files of a run fare differently, the
// highest status wins.
#pragma once

#include <algorithm>
#include <string_view>

namespace zandrel {

enum ExitCode : int {
  kAllDone = 0,      // every file ready, every mode written
  kDoneInPart = 1,   // a complaint, a mode skipped
  kUsageError = 2,   // the command line is not understood
  kNothingDone = 3,  // no file readable as a profile or definition, nothing written
};

struct ExitCodeMeaning {
  ExitCode code;
  std::string_view meaning;
};

inline constexpr ExitCodeMeaning kExitCodes[] = {
    {kAllDone, "all done: every file ready, every mode written"},
    {kDoneInPart, "done in part: a complaint about a file, a mode skipped"},
    {kUsageError, "a usage error"},
    {kNothingDone, "nothing could be done: no file readable as a profile or definition, nothing written"},
};

inline ExitCode Worse(ExitCode a, ExitCode b) { return std::max(a, b); }

}  // namespace zandrel
