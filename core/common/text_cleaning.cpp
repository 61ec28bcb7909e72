// SPDX-License-Identifier: MIT
#include "core/common/text_cleaning.h"

namespace zandrel {
namespace {

// What a box does with one character of its text.
enum class Keep { Character, Blank, Nothing };

struct Step {
  Keep keep;
  std::size_t length;  // bytes the character (or the CR LF pair) takes
};

bool IsC1Control(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR.
bool IsUnicodeLineBreak(std::string_view text, std::size_t at) {
  return text.substr(at, 3) == "\xE2\x80\xA8" || text.substr(at, 3) == "\xE2\x80\xA9";
}

Step StepAt(std::string_view text, std::size_t at, TextBoxKind kind) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (kind == TextBoxKind::MultiLine) {
    if (byte == '\r' || byte == '\n' || byte == '\t') {
      return {Keep::Character, 1};
    }
    if (byte < 0x20 || byte == 0x7F) {
      return {Keep::Nothing, 1};
    }
    return IsC1Control(text, at) ? Step{Keep::Nothing, 2} : Step{Keep::Character, 1};
  }
  if (byte == 0) {
    return {Keep::Nothing, 1};
  }
  if (byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
    return {Keep::Blank, 2};
  }
  if (byte < 0x20 || byte == 0x7F) {
    return {Keep::Blank, 1};
  }
  if (IsC1Control(text, at)) {
    return {Keep::Blank, 2};
  }
  return IsUnicodeLineBreak(text, at) ? Step{Keep::Blank, 3} : Step{Keep::Character, 1};
}

std::string Clean(std::string_view text, TextBoxKind kind) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Step step = StepAt(text, at, kind);
    if (step.keep == Keep::Character) {
      kept.append(text.substr(at, step.length));
    } else if (step.keep == Keep::Blank) {
      kept.push_back(' ');
    }
    at += step.length;
  }
  return kept;
}

}  // namespace

std::string CleanSingleLine(std::string_view text) { return Clean(text, TextBoxKind::SingleLine); }

std::string CleanMultiLine(std::string_view text) { return Clean(text, TextBoxKind::MultiLine); }

bool NeedsCleaning(std::string_view text, TextBoxKind kind) {
  for (std::size_t at = 0; at < text.size();) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte < 0x7F) {  // printable ASCII, the common case, stays in every box
      ++at;
      continue;
    }
    const Step step = StepAt(text, at, kind);
    if (step.keep != Keep::Character) {
      return true;
    }
    at += step.length;
  }
  return false;
}

}  // namespace zandrel
