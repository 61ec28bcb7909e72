// Stepping through UTF-8 text one character at a time, so that the label
// length and the file's code page count the same characters.
#pragma once

#include <cstddef>
#include <string_view>

namespace zandrel {

struct Utf8Character {
  char32_t codePoint = 0;
  // Bytes the character takes; 1 for a malformed byte.
  std::size_t length = 1;
  bool wellFormed = false;
};

// The character text begins with; text must not be empty. A byte that does
// not begin a well-formed sequence (stray continuation, overlong form,
// surrogate, beyond U+10FFFF, cut short) is one malformed character.
Utf8Character FirstUtf8Character(std::string_view text);

}  // namespace zandrel
