// SPDX-License-Identifier: MIT
// The folder a whole library's import writes its profiles into, one folder
// deep: <manufacturer>/<file>. FolderTree (core/files) is the real one;
// tests can fold names as a FAT stick does.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zandrel {

struct TreeFile {
  std::string folder;  // a single name, no "/"
  std::string name;
  std::string bytes;
};

class ProfileTree {
 public:
  virtual ~ProfileTree() = default;
  // Opens the folder to write under, making it where it is missing.
  virtual bool Open(const std::string& root, std::string& error) = 0;
  // Whether two names that differ only in case name one file here.
  virtual bool FoldsCase() = 0;
  // Writes every file, each whole or not at all, and durably; one entry per
  // file: empty where it was written, else why not. onEachWritten runs once
  // per file written, from any thread.
  virtual std::vector<std::string> WriteAll(const std::vector<TreeFile>& files,
                                            const std::function<void()>& onEachWritten) = 0;
};

}  // namespace zandrel
