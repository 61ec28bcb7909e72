// SPDX-License-Identifier: MIT
#include "core/steps/recent_profiles.h"

#include <algorithm>
#include <sstream>

namespace zandrel {

// Keeps a list of file paths in a single settings value, one path a line. Remember reads the list
// through Kept, puts the new path in front and writes everything back. Offered only filters its
// copy, so a path whose file is missing now stays stored and is offered again once the file is
// back.
std::vector<std::string> RecentProfiles::Kept() const {
  std::vector<std::string> paths;
  std::istringstream lines(settings_.Value(kRecentProfilesKey));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      paths.push_back(line);
    }
  }
  return paths;
}

void RecentProfiles::Remember(const std::string& path) {
  if (path.empty() || path.find_first_of("\r\n") != std::string::npos) {
    return;
  }
  std::vector<std::string> paths = Kept();
  // Without this, a path remembered again would take up two places.
  std::erase(paths, path);
  paths.insert(paths.begin(), path);
  if (paths.size() > kRecentProfileCount) {
    paths.resize(kRecentProfileCount);
  }
  std::string text;
  for (const std::string& kept : paths) {
    text += kept + "\n";
  }
  settings_.SetValue(kRecentProfilesKey, text);
}

std::vector<std::string> RecentProfiles::Offered(const std::function<bool(const std::string&)>& exists) const {
  std::vector<std::string> paths = Kept();
  std::erase_if(paths, [&exists](const std::string& path) { return !exists(path); });
  return paths;
}

}  // namespace zandrel
