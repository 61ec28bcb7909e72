// SPDX-License-Identifier: MIT
#include "core/profile/windows1252.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

constexpr char kUnmappable = '?';

// The characters of the bytes 0x80 to 0x9F; 0 where the code page defines
// none. Every other byte stands for the code point of the same number.
constexpr std::array<char32_t, 32> kHighControlBlock = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::optional<char> ByteFor(char32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    return static_cast<char>(static_cast<unsigned char>(codePoint));
  }
  for (std::size_t index = 0; index < kHighControlBlock.size(); ++index) {
    if (kHighControlBlock[index] == codePoint) {
      return static_cast<char>(static_cast<unsigned char>(0x80 + index));
    }
  }
  return std::nullopt;
}

// The byte of the character text begins with, or nothing; how many bytes
// of text it takes goes into length.
std::optional<char> FirstByte(std::string_view text, std::size_t& length) {
  const Utf8Character character = FirstUtf8Character(text);
  length = character.length;
  return character.wellFormed ? ByteFor(character.codePoint) : std::nullopt;
}

// The character of a byte; nothing for the bytes the code page leaves undefined.
std::optional<char32_t> CharacterOf(unsigned char byte) {
  if (byte < 0x80 || byte >= 0x80 + kHighControlBlock.size()) {
    return byte;
  }
  const char32_t character = kHighControlBlock[byte - 0x80u];
  if (character == 0) {
    return std::nullopt;
  }
  return character;
}

}  // namespace

std::string EncodeWindows1252(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  while (!utf8.empty()) {
    std::size_t length = 1;
    bytes.push_back(FirstByte(utf8, length).value_or(kUnmappable));
    utf8.remove_prefix(length);
  }
  return bytes;
}

bool FitsWindows1252(std::string_view utf8) {
  while (!utf8.empty()) {
    if (static_cast<unsigned char>(utf8.front()) < 0x80) {  // ASCII, the common case, keeps its byte
      utf8.remove_prefix(1);
      continue;
    }
    std::size_t length = 1;
    if (!FirstByte(utf8, length)) {
      return false;
    }
    utf8.remove_prefix(length);
  }
  return true;
}

std::string DecodeWindows1252(std::string_view bytes) {
  std::string utf8;
  utf8.reserve(bytes.size());
  for (const char c : bytes) {
    AppendUtf8(utf8, CharacterOf(static_cast<unsigned char>(c)).value_or(kUnmappable));
  }
  return utf8;
}

std::string ReadableBytes(std::string_view bytes) {
  std::string readable;
  readable.reserve(bytes.size());
  while (!bytes.empty()) {
    const Utf8Character character = FirstUtf8Character(bytes);
    if (character.wellFormed) {
      readable.append(bytes.substr(0, character.length));
    } else {
      readable.append(DecodeWindows1252(bytes.substr(0, 1)));
    }
    bytes.remove_prefix(character.length);
  }
  return readable;
}

bool IsDefinedWindows1252(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(),
                     [](char c) { return CharacterOf(static_cast<unsigned char>(c)).has_value(); });
}

}  // namespace zandrel
