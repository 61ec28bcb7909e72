// SPDX-License-Identifier: MIT
// Reads a fuzzer's input as a stream of small decisions and texts, the same
// way in every target. Past the end every byte reads as 0 and every text as
// empty, so any input, however short, decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zandrel::fuzz {

class ByteReader {
 public:
  ByteReader(const std::uint8_t* data, std::size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

  bool Empty() const { return bytes_.empty(); }

  std::uint8_t Byte() {
    if (bytes_.empty()) {
      return 0;
    }
    const auto byte = static_cast<std::uint8_t>(bytes_.front());
    bytes_.remove_prefix(1);
    return byte;
  }

  // 0 to count - 1 (count up to 65536); two bytes are taken when one cannot
  // reach every value.
  int Below(int count) {
    int value = Byte();
    if (count > 256) {
      value = value * 256 + Byte();
    }
    return value % count;
  }

  // A length byte, then that many bytes (fewer when the input ends first).
  std::string_view Text() {
    const std::size_t length = Byte();
    const std::string_view text = bytes_.substr(0, length);
    bytes_.remove_prefix(text.size());
    return text;
  }

 private:
  std::string_view bytes_;
};

}  // namespace zandrel::fuzz
