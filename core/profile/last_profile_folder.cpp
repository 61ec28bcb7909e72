// SPDX-License-Identifier: MIT
#include "core/profile/last_profile_folder.h"

namespace zandrel {

void LastProfileFolder::RememberFileAt(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return;
  }
  // "/a/b.R20" gives "/a"; for "/b.R20" the cut would be empty, which Folder() reports as none
  // remembered.
  settings_.SetValue(kLastProfileFolderKey, slash == 0 ? "/" : path.substr(0, slash));
}

}  // namespace zandrel
