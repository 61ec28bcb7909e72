// SPDX-License-Identifier: MIT
// The profiles opened or saved lately, newest first, kept in the settings
// between runs, which the open dialog offers.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/ports/settings.h"

namespace zandrel {

inline constexpr const char* kRecentProfilesKey = "profiles/recent";
inline constexpr std::size_t kRecentProfileCount = 8;

class RecentProfiles {
 public:
  explicit RecentProfiles(Settings& settings) : settings_(settings) {}

  // The file at path (absolute, UTF-8) goes first; the oldest beyond
  // kRecentProfileCount go. A path with a line end is not kept, as the
  // settings keep one path a line.
  void Remember(const std::string& path);
  // Those still there, as exists tells, newest first.
  std::vector<std::string> Offered(const std::function<bool(const std::string& path)>& exists) const;

 private:
  std::vector<std::string> Kept() const;

  Settings& settings_;
};

}  // namespace zandrel
