// SPDX-License-Identifier: MIT
#include "core/import/desk_names.h"

#include <algorithm>
#include <vector>

#include "core/profile/box_limits.h"

namespace zandrel {
namespace {

// Builds names that fit the desk's length from a model, a mode and a number. A model is reduced to
// upper case letters and digits; where a definition has several modes, ModeMarks gives each a
// distinct mark, and WithTail puts it at the end by shortening the front. The same tail step
// serves head marks and the numbers of DeskNameReservations, the one part that remembers anything
// between calls.
constexpr auto kDeskLength = static_cast<std::size_t>(kNameOnDeskMaxLength);

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The first letter of the mode's name that says more than its channel
// count: "16-bit Extended" gives E, "Standard 8" gives S.
char LetterOf(std::string_view name) {
  // True at the start and after anything but a letter or digit, so the "b" of "16bit" starts no
  // word while that of "16-bit" does.
  bool wordStart = true;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const char c = Upper(name[at]);
    const std::string_view rest = name.substr(at);
    const auto begins = [&](std::string_view word) {
      return rest.size() >= word.size() &&
             std::equal(word.begin(), word.end(), rest.begin(), [](char w, char r) { return w == Upper(r); });
    };
    // The test is on beginnings, so "Channels" and "Modes" are passed over too, as is any other
    // word that starts this way.
    if (wordStart && c >= 'A' && c <= 'Z' && !begins("CH") && !begins("MODE") && !begins("BIT")) {
      return c;
    }
    wordStart = !((c >= 'A' && c <= 'Z') || IsDigit(c));
  }
  // No letter found, as in "8 CH"; ModeMarks then hands out letters from A on.
  return 0;
}

std::vector<std::string> ModeMarks(const FixtureDefinition& definition) {
  std::vector<std::string> marks;
  for (const DefinitionMode& mode : definition.modes) {
    marks.push_back(std::to_string(mode.footprint));
  }
  for (std::size_t index = 0; index < marks.size(); ++index) {
    if (std::count(marks.begin(), marks.end(), marks[index]) > 1) {
      // A copy, because marks[index] itself is overwritten in the first round of the loop below.
      const std::string shared = marks[index];
      char next = 'A';
      for (std::size_t other = index; other < marks.size(); ++other) {
        if (marks[other] != shared) {
          continue;
        }
        const char letter = LetterOf(definition.modes[other].name);
        std::string mark = shared + (letter != 0 ? std::string(1, letter) : std::string(1, next++));
        // Two modes of 16 channels named "Basic" and "Bright" both ask for "16B"; the second one
        // moves on to "16A".
        while (std::find(marks.begin(), marks.end(), mark) != marks.end()) {
          mark = shared + std::string(1, next++);
        }
        marks[other] = mark;
      }
    }
  }
  return marks;
}

std::string WithTail(const std::string& name, const std::string& tail) {
  // A tail longer than the desk's length leaves no room for the name and is not cut itself.
  const std::size_t room = kDeskLength > tail.size() ? kDeskLength - tail.size() : 0;
  return name.substr(0, std::min(name.size(), room)) + tail;
}

}  // namespace

std::string ProposedNameOnDesk(std::string_view model) {
  std::string name;
  for (const char c : model) {
    if (name.size() == kDeskLength) {
      break;
    }
    if (IsDigit(c) || (c >= 'A' && c <= 'Z')) {
      name += c;
    } else if (c >= 'a' && c <= 'z') {
      name += Upper(c);
    }
  }
  // Never empty, which ModeNameOnDesk relies on when it looks at the last character.
  return name.empty() ? "FIXTURE" : name;
}

std::string ModeNameOnDesk(const FixtureDefinition& definition, const DefinitionMode& mode) {
  const std::string model = ProposedNameOnDesk(definition.model);
  const auto found = std::find_if(definition.modes.begin(), definition.modes.end(),
                                  [&](const DefinitionMode& m) { return &m == &mode || m.name == mode.name; });
  if (definition.modes.size() < 2 || found == definition.modes.end()) {
    return model;
  }
  const std::vector<std::string> marks = ModeMarks(definition);
  const std::string& mark = marks[static_cast<std::size_t>(found - definition.modes.begin())];
  // Digits of the model would run into the count: "PAR64" and mode 7 give "PAR64-7".
  std::string kept = model.substr(0, std::min(model.size(), kDeskLength - std::min(kDeskLength - 1, mark.size())));
  // Both ends exist: at least one character of the model was kept, and a mark starts with the
  // channel count.
  if (IsDigit(kept.back()) && IsDigit(mark.front())) {
    // Makes room for the hyphen as well: "ABCDEFGH123" with mark "16" is cut to "ABCDEFGH1", then
    // to "ABCDEFGH-", and ends as "ABCDEFGH-16".
    kept = kept.substr(0, std::min(kept.size(), kDeskLength - 1 - std::min(kDeskLength - 2, mark.size()))) + "-";
  }
  return WithTail(kept, mark);
}

std::string NameOnDeskWithMark(const std::string& name, std::string_view mark) {
  return WithTail(name, std::string(mark));
}

std::string DeskNameReservations::Reserve(const std::string& name) {
  std::string reserved = name;
  // Each try starts from the name asked for, not from the last try. A second "COLORBAND42" first
  // tries tail 2, which gives the same name again, and then gets "COLORBAND43".
  for (int number = 2; !taken_.insert(reserved).second; ++number) {
    reserved = WithTail(name, std::to_string(number));
  }
  return reserved;
}

}  // namespace zandrel
