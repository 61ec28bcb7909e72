// SPDX-License-Identifier: MIT
// Reading written files back, and the golden file of the sample fixture.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/sample_profile.h"

namespace zandrel {

inline std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string Spot250GoldenBytes() { return ReadFileBytes(ZANDREL_TEST_DATA_DIR "/spot250.R20"); }

}  // namespace zandrel
