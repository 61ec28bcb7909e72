// SPDX-License-Identifier: MIT
// Settings kept in a map for the life of the object: what tests, tools and
// benchmarks store instead of the user's own settings. A test that keeps one
// object across two windows sees what a second run of the program would.
#pragma once

#include <map>
#include <string>

#include "core/ports/settings.h"

namespace zandrel {

class MemorySettings : public Settings {
 public:
  std::string Value(const std::string& key) const override {
    const auto found = values.find(key);
    return found == values.end() ? std::string() : found->second;
  }
  void SetValue(const std::string& key, const std::string& value) override { values[key] = value; }

  std::map<std::string, std::string> values;
};

}  // namespace zandrel
