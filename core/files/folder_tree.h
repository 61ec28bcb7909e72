// SPDX-License-Identifier: MIT
// The real folder a whole library's import writes into. Every folder below
// the output folder and every file name is opened relative to it without
// following a link, so a link planted there (by another user of a shared
// folder, say) is never written through; the output folder itself may be a
// link, as the user named it. Every profile goes to a temporary name first;
// once all are written the file system is synced, the names are renamed
// into place and it is synced again: a run killed at any point leaves each
// profile old or new and whole, and temporary files the next run clears.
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
