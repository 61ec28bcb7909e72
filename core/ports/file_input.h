// SPDX-License-Identifier: MIT
// Where a profile's bytes come from when one is opened. WholeFileInput is the
// real one; tests read real files or script the answer.
#pragma once

#include <cstddef>
#include <string>

namespace zandrel {

class FileInput {
 public:
  virtual ~FileInput() = default;
  // The whole file at path (UTF-8) into bytes. False, with the reason in
  // error, when it cannot be read or holds more than maxBytes.
  virtual bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) = 0;
};

}  // namespace zandrel
