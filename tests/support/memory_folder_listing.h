// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/folder_listing.h"

namespace zandrel {

// Files by folder, each listed as given; a folder not in the map is missing.
class MemoryFolderListing : public FolderListing {
 public:
  std::vector<std::string> FilesUnder(const std::string& folder, std::string_view suffix) override {
    std::vector<std::string> listed;
    for (const std::string& file : folders[folder]) {
      if (file.ends_with(suffix)) {
        listed.push_back(file);
      }
    }
    return listed;
  }

  std::map<std::string, std::vector<std::string>> folders;
};

}  // namespace zandrel
