// SPDX-License-Identifier: MIT
#include "core/profile/utf8.h"

namespace zandrel {
namespace {

// LeadOf fills this from a first byte. length counts the whole sequence, lead byte included, and
// bits holds the lead byte's share of the code point.
struct LeadByte {
  std::size_t length;
  char32_t bits;
  // Allowed range of the second byte; it rules out overlong forms,
  // surrogates and code points beyond U+10FFFF.
  unsigned char secondLow;
  unsigned char secondHigh;
};

// Gives false for 0x80 to 0xC1 and for 0xF5 upwards, leaving lead untouched. 0xED must be tested
// before the range 0xE1 to 0xEF, which contains it and would let surrogates through.
bool LeadOf(unsigned char byte, LeadByte& lead) {
  if (byte >= 0xC2 && byte <= 0xDF) {
    lead = {2, byte & 0x1Fu, 0x80, 0xBF};
  } else if (byte == 0xE0) {
    lead = {3, byte & 0x0Fu, 0xA0, 0xBF};
  } else if (byte == 0xED) {
    lead = {3, byte & 0x0Fu, 0x80, 0x9F};
  } else if (byte >= 0xE1 && byte <= 0xEF) {
    lead = {3, byte & 0x0Fu, 0x80, 0xBF};
  } else if (byte == 0xF0) {
    lead = {4, byte & 0x07u, 0x90, 0xBF};
  } else if (byte >= 0xF1 && byte <= 0xF3) {
    lead = {4, byte & 0x07u, 0x80, 0xBF};
  } else if (byte == 0xF4) {
    lead = {4, byte & 0x07u, 0x80, 0x8F};
  } else {
    return false;
  }
  return true;
}

}  // namespace

Utf8Character FirstUtf8Character(std::string_view text) {
  const auto first = static_cast<unsigned char>(text.front());
  if (first < 0x80) {
    return {first, 1, true};
  }
  LeadByte lead{};
  // The size test must come before the loop, which indexes text up to length - 1.
  if (!LeadOf(first, lead) || text.size() < lead.length) {
    return {};
  }
  char32_t codePoint = lead.bits;
  for (std::size_t at = 1; at < lead.length; ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const unsigned char low = at == 1 ? lead.secondLow : 0x80;
    const unsigned char high = at == 1 ? lead.secondHigh : 0xBF;
    if (byte < low || byte > high) {
      // The default result has length 1, so a caller skips just the lead byte and tries the next
      // one as a fresh start: E2 41 gives one malformed character, then "A".
      return {};
    }
    // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
    codePoint = (codePoint << 6) | (byte & 0x3Fu);
  }
  return {codePoint, lead.length, true};
}

bool IsWellFormedUtf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character character = FirstUtf8Character(text);
    if (!character.wellFormed) {
      return false;
    }
    text.remove_prefix(character.length);
  }
  return true;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
  const auto byte = [&text](char32_t bits) { text.push_back(static_cast<char>(static_cast<unsigned char>(bits))); };
  if (codePoint < 0x80) {
    byte(codePoint);
  } else if (codePoint < 0x800) {
    byte(0xC0 | (codePoint >> 6));
    byte(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    // U+20AC splits into 2, 0x02 and 0x2C, written as E2 82 AC.
    byte(0xE0 | (codePoint >> 12));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  } else {
    byte(0xF0 | (codePoint >> 18));
    byte(0x80 | ((codePoint >> 12) & 0x3F));
    byte(0x80 | ((codePoint >> 6) & 0x3F));
    byte(0x80 | (codePoint & 0x3F));
  }
}

std::size_t Utf8Length(std::string_view text) {
  std::size_t characters = 0;
  // A malformed byte still advances by 1, so the loop ends; a cut-off E2 82 counts as two.
  for (std::size_t at = 0; at < text.size(); at += FirstUtf8Character(text.substr(at)).length) {
    ++characters;
  }
  return characters;
}

std::string_view Utf8Prefix(std::string_view text, std::size_t count) {
  std::size_t bytes = 0;
  for (std::size_t characters = 0; characters < count && bytes < text.size(); ++characters) {
    // The cut falls between characters: a count of 1 on the bytes E2 82 AC 41 keeps three bytes.
    bytes += FirstUtf8Character(text.substr(bytes)).length;
  }
  return text.substr(0, bytes);
}

}  // namespace zandrel
