// SPDX-License-Identifier: MIT
// The file's code page: every character of the profile becomes one byte of
// Windows-1252, the 8-bit code page the desk's files are written in.
#pragma once

#include <string>
#include <string_view>

namespace zandrel {

// UTF-8 in, one byte per character out, no byte-order mark. A character the
// code page has no byte for, and every malformed UTF-8 byte, becomes "?".
std::string EncodeWindows1252(std::string_view utf8);

// Whether every character of utf8 has its own byte, so that none is written
// as "?".
bool FitsWindows1252(std::string_view utf8);

// The way back: each byte becomes its character in UTF-8. The five bytes the
// code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) become "?", as
// the encoder writes any character it has no byte for.
std::string DecodeWindows1252(std::string_view bytes);

// Whether every byte is one the code page defines.
bool IsDefinedWindows1252(std::string_view bytes);

// Bytes that are mostly text of unknown encoding, such as a file name, made
// readable: each well-formed UTF-8 character stays, each other byte becomes
// its Windows-1252 character, so a Latin-1 name shows its letters.
std::string ReadableBytes(std::string_view bytes);

}  // namespace zandrel
