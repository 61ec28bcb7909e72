// SPDX-License-Identifier: MIT
// The folder where the last profile was opened or saved, kept in the
// settings between runs, so that the next file dialog opens there. Every
// dialog for profiles asks this one place.
#pragma once

#include <string>

#include "core/ports/settings.h"

namespace zandrel {

inline constexpr const char* kLastProfileFolderKey = "profiles/lastFolder";

class LastProfileFolder {
 public:
  explicit LastProfileFolder(Settings& settings) : settings_(settings) {}

  // Empty until a profile has been opened or saved.
  std::string Folder() const { return settings_.Value(kLastProfileFolderKey); }
  // Remembers the folder of the file at path (a path as the file dialogs
  // give it, with "/" between names). A bare name, with no folder, leaves
  // the folder remembered before.
  void RememberFileAt(const std::string& path);

 private:
  Settings& settings_;
};

}  // namespace zandrel
