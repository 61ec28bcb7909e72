// SPDX-License-Identifier: MIT
// The folders of the fixture library on this computer, and their files
// listed with Qt.
#pragma once

#include <string>
#include <vector>

#include "core/ports/folder_listing.h"

namespace zandrel {

// qlcplus/fixtures under every XDG data folder, then ~/.qlcplus/fixtures.
std::vector<std::string> FixtureLibraryFolders();

class QtFolderListing : public FolderListing {
 public:
  std::vector<std::string> FilesUnder(const std::string& folder, std::string_view suffix) override;
};

}  // namespace zandrel
