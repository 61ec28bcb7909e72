// SPDX-License-Identifier: MIT
// What the wizard's text boxes keep of typed or pasted text, so that no
// control character reaches a line of the profile or a file name unseen.
// Texts are UTF-8. A control character is one of C0 (below U+0020), DEL
// (U+007F) or C1 (U+0080 to U+009F); bytes that are not well-formed UTF-8
// are no control characters and pass unchanged.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

enum class TextBoxKind { SingleLine, MultiLine };

// A single-line box: every line break (CR LF, CR, LF, U+2028, U+2029) and
// every other control character becomes one blank; a NUL is dropped.
std::string CleanSingleLine(std::string_view text);

// A multi-line box: CR, LF and tab stay; every other control character is
// dropped.
std::string CleanMultiLine(std::string_view text);

// Whether text holds something the box of that kind would not keep.
bool NeedsCleaning(std::string_view text, TextBoxKind kind);

// What a box gives back of a text the program sets in it, as when a profile
// is opened, and what it changed, in plain words ("a tab becomes a blank"),
// each kind of change once, in the order first met. A single-line box
// cleans the text as if typed. A multi-line box keeps control characters
// but gives every line break (CR LF, CR, LF, U+2028, U+2029) back as CR LF
// and a no-break space (U+00A0) as a plain blank.
struct KeptText {
  std::string text;
  std::vector<std::string> changes;
};
KeptText KeptWhenSet(std::string_view text, TextBoxKind kind);

// text without the blanks, tabs, CRs and LFs at either end.
std::string_view Trimmed(std::string_view text);

}  // namespace zandrel
