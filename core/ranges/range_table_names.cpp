// SPDX-License-Identifier: MIT
#include "core/ranges/range_table_names.h"

#include <algorithm>

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

// Checks and sorts the names of range tables, and turns a name into a file name and back.
// RangeTableFileName escapes single bytes. RangeTableNameOfFile undoes that, then puts the result
// through CheckRangeTableName and RangeTableFileName again, so a change to either also changes
// which files are recognised. Sorting is separate: CompareNaturally gives the order and
// NaturalLess settles its ties. No state is kept between calls.
constexpr std::string_view kFileExtension = ".txt";
constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// Besides control characters: what the common file systems reserve, and the
// escape character itself.
constexpr std::string_view kEscapedInFileNames = "%/\\:*?\"<>|";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char FoldCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Moves at past the whole run but returns it without leading zeros: "007" gives "7", and "000"
// keeps one "0". The caller must stand on a digit, or the run is empty.
std::string_view DigitRun(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && IsDigit(text[at])) {
    ++at;
  }
  std::string_view run = text.substr(start, at - start);
  while (run.size() > 1 && run.front() == '0') {
    run.remove_prefix(1);
  }
  return run;
}

int CompareNaturally(std::string_view a, std::string_view b) {
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsDigit(a[i]) && IsDigit(b[j])) {
      const std::string_view runA = DigitRun(a, i);
      const std::string_view runB = DigitRun(b, j);
      // Without leading zeros the longer run is the larger number, so "2" comes before "10". Runs
      // of equal length compare as text. Nothing is converted to an integer, so a long run cannot
      // overflow.
      if (runA.size() != runB.size()) {
        return runA.size() < runB.size() ? -1 : 1;
      }
      if (const int order = runA.compare(runB); order != 0) {
        return order;
      }
      continue;
    }
    // Compared as unsigned, so bytes of non-ASCII characters sort after ASCII whether or not char
    // is signed.
    const auto charA = static_cast<unsigned char>(FoldCase(a[i]));
    const auto charB = static_cast<unsigned char>(FoldCase(b[j]));
    if (charA != charB) {
      return charA < charB ? -1 : 1;
    }
    ++i;
    ++j;
  }
  // One name has run out, and the one with text left sorts later.
  if (i < a.size()) {
    return 1;
  }
  return j < b.size() ? -1 : 0;
}

bool EscapedInFileName(unsigned char byte, bool first) {
  return byte < 0x20 || byte == 0x7F || kEscapedInFileNames.find(static_cast<char>(byte)) != std::string_view::npos ||
         (first && byte == '.');
}

// Takes capitals only, as RangeTableFileName writes them, so a file name with "%2f" is refused.
int HexValue(char digit) {
  const std::size_t value = kHexDigits.find(digit);
  return value == std::string_view::npos ? -1 : static_cast<int>(value);
}

}  // namespace

CheckedName CheckRangeTableName(std::string_view typed) {
  // Only spaces are trimmed. A tab at either end stays and is reported as a control character.
  const std::size_t first = typed.find_first_not_of(' ');
  const std::string_view name = first == std::string_view::npos
                                    ? std::string_view()
                                    : typed.substr(first, typed.find_last_not_of(' ') - first + 1);
  CheckedName checked{std::string(name), NameProblem::None};
  if (name.empty()) {
    checked.problem = NameProblem::Empty;
    return checked;
  }
  std::size_t characters = 0;
  // The first bad character decides the problem, and the length is judged only after the whole
  // name has passed. An overlong name with a slash is therefore reported for the slash.
  for (std::string_view rest = name; !rest.empty(); ++characters) {
    const Utf8Character character = FirstUtf8Character(rest);
    rest.remove_prefix(character.length);
    if (character.codePoint == '/' || character.codePoint == '\\') {
      checked.problem = NameProblem::PathSeparator;
      return checked;
    }
    if (!character.wellFormed || character.codePoint < 0x20 ||
        (character.codePoint >= 0x7F && character.codePoint <= 0x9F)) {
      checked.problem = NameProblem::ControlCharacter;
      return checked;
    }
  }
  if (characters > kMaxRangeTableNameLength) {
    checked.problem = NameProblem::TooLong;
  }
  return checked;
}

bool NaturalLess(std::string_view a, std::string_view b) {
  const int order = CompareNaturally(a, b);
  // "Gobo 01" and "gobo 1" tie in the natural order, and their bytes then decide. Only identical
  // names stay equal, so the sorted order does not depend on the input order.
  return order != 0 ? order < 0 : a < b;
}

void SortNaturally(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return NaturalLess(a, b); });
}

std::string RangeTableFileName(std::string_view name) {
  std::string fileName;
  for (std::size_t at = 0; at < name.size(); ++at) {
    const auto byte = static_cast<unsigned char>(name[at]);
    // "a/b" becomes "a%2Fb.txt" and ".x" becomes "%2Ex.txt". The percent sign is escaped too, or a
    // name that really holds "%2F" would share a file with one that holds a slash.
    if (EscapedInFileName(byte, at == 0)) {
      fileName += '%';
      fileName += kHexDigits[static_cast<std::size_t>(byte >> 4)];
      fileName += kHexDigits[static_cast<std::size_t>(byte & 0x0F)];
    } else {
      fileName += name[at];
    }
  }
  fileName += kFileExtension;
  return fileName;
}

std::optional<std::string> RangeTableNameOfFile(std::string_view fileName) {
  // A file called just ".txt" is refused here, as nothing would be left for the name.
  if (fileName.size() <= kFileExtension.size() || !fileName.ends_with(kFileExtension)) {
    return std::nullopt;
  }
  const std::string_view encoded = fileName.substr(0, fileName.size() - kFileExtension.size());
  std::string name;
  for (std::size_t at = 0; at < encoded.size(); ++at) {
    if (encoded[at] != '%') {
      name += encoded[at];
      continue;
    }
    if (at + 2 >= encoded.size() || HexValue(encoded[at + 1]) < 0 || HexValue(encoded[at + 2]) < 0) {
      return std::nullopt;
    }
    name += static_cast<char>(HexValue(encoded[at + 1]) * 16 + HexValue(encoded[at + 2]));
    at += 2;
  }
  // Only the one spelling RangeTableFileName gives, so that every listed
  // name leads back to its own file.
  const CheckedName checked = CheckRangeTableName(name);
  // "%41.txt" decodes to "A", whose own file is "A.txt", so it is refused. A name with a space at
  // its end fails because the checked name comes back trimmed.
  if (checked.problem != NameProblem::None || checked.name != name || RangeTableFileName(name) != fileName) {
    return std::nullopt;
  }
  return name;
}

}  // namespace zandrel
