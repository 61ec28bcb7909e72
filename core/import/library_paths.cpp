// SPDX-License-Identifier: MIT
#include "core/import/library_paths.h"

#include <algorithm>
#include <array>

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

// Builds the folder and file name of each profile in a library tree from free text. Every text is
// shortened and has refused characters replaced, then the manufacturer becomes the folder, and the
// model with the mode in brackets the file. LibraryNames remembers what it has given out, compared
// through a key that can ignore case, and numbers a name already taken. The result therefore
// depends on the order of the calls.
constexpr std::string_view kProfileSuffix = ".R20";
// Both slashes are in here, so no text can add a folder level of its own.
constexpr std::string_view kReserved = "/\\:*?\"<>|";
// Characters of UTF-8, at most 4 bytes each: a model and a mode stay below
// the 255 bytes a file name may take.
constexpr std::size_t kMaxPartCharacters = 30;
// Names FAT and NTFS give to devices, with or without an extension.
constexpr std::array<std::string_view, 22> kDeviceNames = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",
    "COM8", "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool IsDeviceName(std::string_view part) {
  // Up to the first dot, or the whole part without one: "com1.x.y" is compared as "com1" and
  // matches, while "COM10" differs in length and does not.
  const std::string_view stem = part.substr(0, part.find('.'));
  return std::any_of(kDeviceNames.begin(), kDeviceNames.end(), [stem](std::string_view device) {
    return stem.size() == device.size() &&
           std::equal(stem.begin(), stem.end(), device.begin(), [](char a, char b) { return UpperAscii(a) == b; });
  });
}

// Closes the brackets left open, innermost first.
void CloseBrackets(std::string& part) {
  // A closing bracket with none open is passed over, so it cannot cancel a later opening one. "A
  // (B (C" gets two.
  int open = 0;
  for (const char c : part) {
    open += c == '(' ? 1 : c == ')' && open > 0 ? -1 : 0;
  }
  part.append(static_cast<std::size_t>(open), ')');
}

// Never returns an empty part. The ends are repaired after the cut, since cutting may leave a
// space or a dot last.
std::string SafePart(std::string_view text) {
  std::string part;
  std::string_view rest = text;
  // Counts whole characters, so none is cut in two. Two parts of 30 characters take at most 240
  // bytes; brackets, space and suffix make 247, which leaves 8 for a number.
  for (std::size_t characters = 0; !rest.empty() && characters < kMaxPartCharacters; ++characters) {
    const Utf8Character character = FirstUtf8Character(rest);
    const std::string_view bytes = rest.substr(0, character.length);
    rest.remove_prefix(character.length);
    const bool refused = !character.wellFormed || character.codePoint < 0x20 || character.codePoint == 0x7F ||
                         (bytes.size() == 1 && kReserved.find(bytes.front()) != std::string_view::npos);
    part += refused ? std::string_view("_") : bytes;
  }
  // Only a shortened text can have lost its closing brackets to the cut; one that fits keeps its
  // brackets as they came.
  if (!rest.empty()) {
    CloseBrackets(part);
  }
  if (part.empty()) {
    return "_";
  }
  // A leading dot hides a file on Unix, and Windows drops dots and spaces at the end. With both
  // ends replaced, ".." becomes "__" and cannot lead to the parent folder.
  if (part.front() == '.' || part.front() == ' ') {
    part.front() = '_';
  }
  if (part.back() == ' ' || part.back() == '.') {
    part.back() = '_';
  }
  return IsDeviceName(part) ? "_" + part : part;
}

// "Spot (8ch).R20" with 2 gives "Spot (8ch) 2.R20". The name must end in the suffix, as its length
// is taken off unchecked.
std::string NumberedName(std::string_view name, int number) {
  const std::string_view stem = name.substr(0, name.size() - kProfileSuffix.size());
  return std::string(stem) + " " + std::to_string(number) + std::string(kProfileSuffix);
}

}  // namespace

std::string LibraryProfilePath(std::string_view manufacturer, std::string_view model, std::string_view mode) {
  return SafePart(manufacturer) + "/" + SafePart(model) + " (" + SafePart(mode) + ")" + std::string(kProfileSuffix);
}

// Case as FAT and exFAT fold it: ASCII, Latin-1 and Latin Extended-A
// letters; other scripts are compared as they are.
std::string LibraryNames::Key(std::string_view name) const {
  if (!foldsCase_) {
    return std::string(name);
  }
  std::string key;
  for (std::string_view rest = name; !rest.empty();) {
    const Utf8Character character = FirstUtf8Character(rest);
    char32_t folded = character.codePoint;
    // A malformed byte goes into the key unchanged and alone, so reading resumes at the very next
    // byte.
    if (!character.wellFormed) {
      key += rest.front();
      rest.remove_prefix(1);
      continue;
    }
    if (folded >= U'a' && folded <= U'z') {
      folded -= 0x20;
    } else if (folded >= 0xE0 && folded <= 0xFE && folded != 0xF7) {
      folded -= 0x20;
    } else if (folded >= 0x100 && folded <= 0x17F && folded != 0x130 && folded != 0x131 && folded != 0x138 &&
               folded != 0x149 && folded != 0x17F) {
      // Pairs, upper case first, except for the stretch whose pairs start odd.
      const bool oddPairs = (folded >= 0x139 && folded <= 0x148) || (folded >= 0x179 && folded <= 0x17E);
      // Normally the even code is upper case, so 0x101 becomes 0x100. In the odd stretches 0x13A
      // becomes 0x139. The codes left out above have no partner beside them.
      folded = oddPairs ? (folded % 2 == 0 ? folded - 1 : folded) : folded & ~char32_t{1};
    }
    AppendUtf8(key, folded);
    rest.remove_prefix(character.length);
  }
  return key;
}

LibraryName LibraryNames::Reserve(std::string_view manufacturer, std::string_view model, std::string_view mode) {
  const std::string path = LibraryProfilePath(manufacturer, model, mode);
  // The only slash in the path, as SafePart replaces those in the texts.
  const std::size_t slash = path.find('/');
  const std::string folder = path.substr(0, slash);
  const std::string file = path.substr(slash + 1);
  // The first spelling of a folder wins: where case is folded, "FOO" after "Foo" goes into "Foo"
  // instead of naming the same folder twice.
  const std::string& spelt = folders_.emplace(Key(folder), folder).first->second;
  LibraryName name{spelt, file};
  // Insertion is both the test and the reservation, so numbered names are taken too. Each try
  // starts from the original file name, giving " 2" and then " 3", not " 2 3".
  for (int number = 2; !files_.insert(Key(spelt + "/" + name.file)).second; ++number) {
    name.file = NumberedName(file, number);
  }
  return name;
}

}  // namespace zandrel
