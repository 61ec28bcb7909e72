// What the program keeps between runs, as texts by key. QtSettings is the
// real one; tests keep them in memory.
#pragma once

#include <optional>
#include <string>

namespace zandrel {

class Settings {
 public:
  virtual ~Settings() = default;
  // Nothing when the key was never set.
  virtual std::optional<std::string> Value(const std::string& key) const = 0;
  virtual void SetValue(const std::string& key, const std::string& value) = 0;
};

}  // namespace zandrel
