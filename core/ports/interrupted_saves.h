// SPDX-License-Identifier: MIT
// Copies of profiles as they were before a save began to rewrite them in
// place, left behind by saves that never finished: the program was killed,
// or the machine lost power, half way. The platform keeps them on disk;
// tests script them.
#pragma once

#include <string>
#include <vector>

namespace zandrel {

struct InterruptedSave {
  std::string target;  // the file the save was rewriting (UTF-8)
  std::string copy;    // the file that holds the target's old contents
};

struct FoundInterruptedSaves {
  // Copies that may hold the newest whole state of their target.
  std::vector<InterruptedSave> offers;
  // Files that look like records but are not the user's own, each with why.
  std::vector<std::string> ignored;
};

class InterruptedSaves {
 public:
  virtual ~InterruptedSaves() = default;
  // The copies left by saves whose process is no longer running.
  virtual FoundInterruptedSaves Find() = 0;
  // The copy is not offered again; removeCopy removes the copy itself too.
  virtual void Forget(const InterruptedSave& save, bool removeCopy) = 0;
};

}  // namespace zandrel
