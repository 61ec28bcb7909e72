// SPDX-License-Identifier: MIT
// Stepping through UTF-8 text one character at a time, so that the label
// length and the file's code page count the same characters.
#pragma once

#include <cstddef>
#include <string>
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

// Whether every character of text is well-formed UTF-8.
bool IsWellFormedUtf8(std::string_view text);

// Appends the UTF-8 bytes of a code point (at most U+10FFFF, no surrogate).
void AppendUtf8(std::string& text, char32_t codePoint);

// The number of characters of text, a malformed byte counting as one.
std::size_t Utf8Length(std::string_view text);

// The first count characters of text (all of it when it has fewer).
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace zandrel
