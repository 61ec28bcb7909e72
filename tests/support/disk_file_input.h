// SPDX-License-Identifier: MIT
// Whole files from the real file system, for tests that read real data.
#pragma once

#include <cstddef>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ports/file_input.h"

namespace zandrel {

class DiskFileInput : public FileInput {
 public:
  bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) override {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      error = "No such file or directory";
      return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.size() > maxBytes) {
      error = "too large";
      return false;
    }
    return true;
  }
};

}  // namespace zandrel
