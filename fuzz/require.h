// SPDX-License-Identifier: MIT
// A broken invariant in a fuzz target: say which and abort, so that the
// fuzzer keeps the input that broke it.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zandrel::fuzz {

// detail is printed as escaped bytes, so texts with control characters stay readable.
inline void Require(bool holds, std::string_view what, std::string_view detail = {}) {
  if (holds) {
    return;
  }
  std::fprintf(stderr, "invariant broken: %.*s", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) {
    std::fputs(" [", stderr);
    for (const char c : detail) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
        std::fputc(byte, stderr);
      } else {
        std::fprintf(stderr, "\\x%02X", byte);
      }
    }
    std::fputs("]", stderr);
  }
  std::fputs("\n", stderr);
  std::abort();
}

}  // namespace zandrel::fuzz
