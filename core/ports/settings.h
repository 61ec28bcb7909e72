// SPDX-License-Identifier: MIT
// Values kept between runs of the program, by key. The app wires in the
// desktop's settings store; tests keep them in memory, so that no test
// reaches the user's own settings.
#pragma once

#include <string>

namespace zandrel {

class Settings {
 public:
  virtual ~Settings() = default;
  // The text stored under key; empty when there is none.
  virtual std::string Value(const std::string& key) const = 0;
  virtual void SetValue(const std::string& key, const std::string& value) = 0;
};

}  // namespace zandrel
