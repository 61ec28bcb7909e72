// SPDX-License-Identifier: MIT
// The fixture definitions of every format on this computer, as the import
// dialog lists them: found through the ports under the library folders, each
// with its manufacturer, model and modes, and filtered by what the user types.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ports/folder_listing.h"

namespace zandrel {

class FileInput;

struct LibraryMode {
  std::string name;
  int channels = 0;  // the DMX channels it takes, up to its highest

  bool operator==(const LibraryMode&) const = default;
};

struct LibraryEntry {
  std::string path;
  std::string manufacturer;
  std::string model;
  std::vector<LibraryMode> modes;

  bool operator==(const LibraryEntry&) const = default;
};

// Every definition under the folders that reads as one, sorted by
// manufacturer and model (letter case ignored); the same file found through
// two folders is listed once.
std::vector<LibraryEntry> ScanFixtureLibrary(const std::vector<std::string>& folders, FolderListing& listing,
                                             FileInput& files);

// The entries every typed word fits: a word fits a manufacturer or model
// that holds it (letter case ignored), and a number also a mode of that many
// channels. Nothing typed keeps every entry.
std::vector<const LibraryEntry*> FilterLibrary(const std::vector<LibraryEntry>& entries, std::string_view typed);

}  // namespace zandrel
