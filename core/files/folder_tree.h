// SPDX-License-Identifier: MIT
// The real folder a whole library's import writes into. Below the output
// folder (which may itself be a link) nothing is opened through a link, so a
// link planted in a shared folder is never written through. Profiles go to
// temporary names, synced, renamed into place, synced again: a killed run
// leaves each profile whole, old or new, and temporary files the next run
// clears.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ports/profile_tree.h"

namespace zandrel {

class FolderTree : public ProfileTree {
 public:
  // beforeEachStep runs before each call that changes the disk, for tests
  // that end the process there.
  explicit FolderTree(std::function<void()> beforeEachStep = {});
  ~FolderTree() override;
  FolderTree(const FolderTree&) = delete;
  FolderTree& operator=(const FolderTree&) = delete;

  bool Open(const std::string& root, std::string& error) override;
  bool FoldsCase() override;
  std::vector<std::string> WriteAll(const std::vector<TreeFile>& files,
                                    const std::function<void()>& onEachWritten) override;

 private:
  std::function<void()> beforeEachStep_;
  int root_ = -1;
};

// Whether name is one of the temporary files FolderTree writes.
bool IsTreeTemporaryName(const std::string& name);

}  // namespace zandrel
