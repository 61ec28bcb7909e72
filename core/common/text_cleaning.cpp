// SPDX-License-Identifier: MIT
#include "core/common/text_cleaning.h"

#include <algorithm>
#include <array>

namespace zandrel {
namespace {

// What a box does with one character of its text.
enum class Keep { Character, Blank, Nothing, LineBreak };

// Why, for the words that report it.
enum class Change {
  None,
  NulDropped,
  ControlDropped,
  ControlToBlank,
  TabToBlank,
  LineBreakToBlank,
  NoBreakSpace,
  LoneLineEnd,
  UnicodeLineBreak
};

// Indexed by the value of Change, so the order here must follow the enumerators; the empty first
// entry belongs to None and is not reported.
constexpr std::array<std::string_view, 9> kChangeWords = {
    "",
    "a NUL character is dropped",
    "a control character is dropped",
    "a control character becomes a blank",
    "a tab becomes a blank",
    "a line break becomes a blank",
    "a no-break space becomes a plain blank",
    "a lone CR or LF becomes a line break (CR LF)",
    "a Unicode line or paragraph separator becomes a line break (CR LF)",
};

// One decision of a scan: what becomes of the character at a position, and how far to move on.
// Every length made here is at least 1, which is what brings the scanning loops to their end.
struct Step {
  Keep keep;
  std::size_t length;  // bytes the character (or the CR LF pair) takes
  Change change = Change::None;
};

// UTF-8 writes U+0080 to U+009F as C2 and a byte from 80 to 9F: C2 85 is a control, C2 A0 (the
// no-break space) is not, nor is a C2 that ends the text.
bool IsC1Control(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]) == 0xC2 && at + 1 < text.size() &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 && static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

// U+2028 LINE SEPARATOR and U+2029 PARAGRAPH SEPARATOR.
bool IsUnicodeLineBreak(std::string_view text, std::size_t at) {
  // substr stops at the end of the text, so a sequence cut short just compares unequal.
  return text.substr(at, 3) == "\xE2\x80\xA8" || text.substr(at, 3) == "\xE2\x80\xA9";
}

Step StepAt(std::string_view text, std::size_t at, TextBoxKind kind) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (kind == TextBoxKind::MultiLine) {
    if (byte == '\r' || byte == '\n' || byte == '\t') {
      return {Keep::Character, 1};
    }
    if (byte < 0x20 || byte == 0x7F) {
      return {Keep::Nothing, 1, Change::ControlDropped};
    }
    // Other characters pass byte by byte, so U+2028 stays in a multi-line box as three steps of
    // one byte.
    return IsC1Control(text, at) ? Step{Keep::Nothing, 2, Change::ControlDropped} : Step{Keep::Character, 1};
  }
  if (byte == 0) {
    return {Keep::Nothing, 1, Change::NulDropped};
  }
  // The pair comes before the lone CR, or it would give two blanks: "a", CR LF, "b" becomes "a b".
  if (byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
    return {Keep::Blank, 2, Change::LineBreakToBlank};
  }
  if (byte == '\r' || byte == '\n') {
    return {Keep::Blank, 1, Change::LineBreakToBlank};
  }
  if (byte == '\t') {
    return {Keep::Blank, 1, Change::TabToBlank};
  }
  if (byte < 0x20 || byte == 0x7F) {
    return {Keep::Blank, 1, Change::ControlToBlank};
  }
  if (IsC1Control(text, at)) {
    return {Keep::Blank, 2, Change::ControlToBlank};
  }
  return IsUnicodeLineBreak(text, at) ? Step{Keep::Blank, 3, Change::LineBreakToBlank} : Step{Keep::Character, 1};
}

// What a multi-line box's document does with a character set in it.
Step SetStepAt(std::string_view text, std::size_t at) {
  // The pair is kept whole first; otherwise its CR and its LF would each turn into a CR LF of
  // their own.
  if (text.substr(at, 2) == "\r\n") {
    return {Keep::Character, 2};
  }
  if (text[at] == '\r' || text[at] == '\n') {
    return {Keep::LineBreak, 1, Change::LoneLineEnd};
  }
  if (text.substr(at, 2) == "\xC2\xA0") {
    return {Keep::Blank, 2, Change::NoBreakSpace};
  }
  return IsUnicodeLineBreak(text, at) ? Step{Keep::LineBreak, 3, Change::UnicodeLineBreak} : Step{Keep::Character, 1};
}

void Apply(const Step& step, std::string_view text, std::size_t at, std::string& kept) {
  if (step.keep == Keep::Character) {
    kept.append(text.substr(at, step.length));
  } else if (step.keep == Keep::Blank) {
    kept.push_back(' ');
  } else if (step.keep == Keep::LineBreak) {
    kept.append("\r\n");
  }
}

// The reserved size suffices: a blank replaces at least one byte, and StepAt never asks for a
// LineBreak, the one step that can lengthen a text.
std::string Clean(std::string_view text, TextBoxKind kind) {
  std::string kept;
  kept.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    const Step step = StepAt(text, at, kind);
    Apply(step, text, at, kept);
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
    // DEL (0x7F) is left out of this shortcut, since StepAt removes or replaces it.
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

KeptText KeptWhenSet(std::string_view text, TextBoxKind kind) {
  KeptText kept;
  kept.text.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    // A single-line box treats set text as typed text; only the multi-line box has rules of its
    // own here. There "a", LF, "b", LF gains two bytes but reports its one kind of change once.
    const Step step = kind == TextBoxKind::SingleLine ? StepAt(text, at, kind) : SetStepAt(text, at);
    Apply(step, text, at, kept.text);
    const std::string_view words = kChangeWords[static_cast<std::size_t>(step.change)];
    if (step.change != Change::None &&
        std::find(kept.changes.begin(), kept.changes.end(), words) == kept.changes.end()) {
      kept.changes.emplace_back(words);
    }
    at += step.length;
  }
  return kept;
}

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  // A character outside kBlanks was found above, so find_last_not_of finds one too, at first or
  // later.
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace zandrel
