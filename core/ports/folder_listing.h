// SPDX-License-Identifier: MIT
// The files a folder holds, for the scan of the fixture library. The app
// lists the real folders; tests list a map or a temporary folder.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

class FolderListing {
 public:
  virtual ~FolderListing() = default;
  // Every file under folder (UTF-8), in its subfolders too, whose name ends
  // with suffix; none for a folder that is missing or cannot be read.
  virtual std::vector<std::string> FilesUnder(const std::string& folder, std::string_view suffix) = 0;
};

}  // namespace zandrel
