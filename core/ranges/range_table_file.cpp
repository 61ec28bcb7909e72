// SPDX-License-Identifier: MIT
#include "core/ranges/range_table_file.h"

#include <array>

#include "core/common/numbers.h"
#include "core/profile/utf8.h"

namespace zandrel {
namespace {

// Writes a table of labelled ranges as text, reads such text back, and checks that the ranges
// cover 0 to 255 without a gap or overlap. Reading cuts the bytes into lines, hands each range
// line to ReadRangeLine and runs FindGapProblem once all lines are in. The helpers give a reason
// without a line number, and ReadRangeTableFile puts the number in front. Both directions share
// kShortEscapes, so an entry added there is written and read alike. FormatRangeTableFile does not
// check its ranges, so a caller that needs a file that reads back must have them checked first.
constexpr std::string_view kFormatName = "Zandrel range table ";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kLowestValue = 0;
constexpr int kHighestValue = 255;
constexpr std::size_t kQuotedLineLength = 40;  // of a first line quoted in a problem
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// The short escapes, both ways.
struct ShortEscape {
  char byte;
  char letter;
};
constexpr std::array<ShortEscape, 5> kShortEscapes = {
    {{'\\', '\\'}, {'"', '"'}, {'\t', 't'}, {'\n', 'n'}, {'\r', 'r'}}};

const ShortEscape* EscapeOfByte(char byte) {
  for (const ShortEscape& escape : kShortEscapes) {
    if (escape.byte == byte) {
      return &escape;
    }
  }
  return nullptr;
}

const ShortEscape* EscapeOfLetter(char letter) {
  for (const ShortEscape& escape : kShortEscapes) {
    if (escape.letter == letter) {
      return &escape;
    }
  }
  return nullptr;
}

// The upper block counts as well: U+0085 is well-formed UTF-8 but is still written as its two
// bytes, \xC2\x85.
bool IsControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

void AppendHexEscape(std::string& out, unsigned char byte) {
  out += "\\x";
  out += kHexDigits[static_cast<std::size_t>(byte >> 4)];
  out += kHexDigits[static_cast<std::size_t>(byte & 0x0F)];
}

// Takes both cases by folding a to f into capitals first: 'f' becomes 'F' and gives 15. Anything
// else gives -1, which callers must test before doing arithmetic with it.
int HexValue(char digit) {
  if (digit >= 'a' && digit <= 'f') {
    digit = static_cast<char>(digit - 'a' + 'A');
  }
  const std::size_t value = kHexDigits.find(digit);
  return value == std::string_view::npos ? -1 : static_cast<int>(value);
}

// Works by whole characters, because only a complete sequence shows whether its bytes are well
// formed. Each character must have a length of at least 1, or the loop would not end.
void AppendQuotedLabel(std::string& out, std::string_view label) {
  out += '"';
  while (!label.empty()) {
    const Utf8Character character = FirstUtf8Character(label);
    const std::string_view bytes = label.substr(0, character.length);
    label.remove_prefix(character.length);
    // The short forms come first: tab, LF and CR are control characters too and would otherwise be
    // written as \x09, \x0A and \x0D.
    if (const ShortEscape* escape = bytes.size() == 1 ? EscapeOfByte(bytes.front()) : nullptr) {
      out += '\\';
      out += escape->letter;
    } else if (!character.wellFormed || IsControl(character.codePoint)) {
      for (char byte : bytes) {
        AppendHexEscape(out, static_cast<unsigned char>(byte));
      }
    } else {
      out += bytes;
    }
  }
  out += '"';
}

std::string LinePrefix(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// The text between the quotes, unescaped; false with the reason otherwise.
bool UnquoteLabel(std::string_view field, std::string& label, std::string& reason) {
  // The size test matters for a field that is one lone quote. It is both front and back, and size
  // - 2 would wrap around, so it would pass as an empty label.
  if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
    reason = "the label must stand in double quotes";
    return false;
  }
  const std::string_view inner = field.substr(1, field.size() - 2);
  for (std::size_t at = 0; at < inner.size(); ++at) {
    const char byte = inner[at];
    // An escaped quote does not get here, since the backslash branch below consumes the character
    // after it.
    if (byte == '"') {
      reason = "a double quote inside the label must be written \\\"";
      return false;
    }
    // The cast keeps bytes from 0x80 up out of this test. Where char is signed they are negative
    // and would count as control characters.
    if (static_cast<unsigned char>(byte) < 0x20 || byte == 0x7F) {
      reason = "the label holds a control character that is not written as an escape";
      return false;
    }
    if (byte != '\\') {
      label += byte;
      continue;
    }
    // Happens when the field's closing quote follows a single backslash: the backslash is then the
    // last byte of inner and has nothing to escape.
    if (++at == inner.size()) {
      reason = "the label ends in a lone backslash";
      return false;
    }
    if (const ShortEscape* escape = EscapeOfLetter(inner[at])) {
      label += escape->byte;
      continue;
    }
    // Both digits must lie inside the quotes, so \x4 at the very end falls through to the unknown
    // escape. With \x41 the byte is 4 * 16 + 1 = 65, and at moves on to the last digit.
    if (inner[at] == 'x' && at + 2 < inner.size() && HexValue(inner[at + 1]) >= 0 && HexValue(inner[at + 2]) >= 0) {
      label += static_cast<char>(HexValue(inner[at + 1]) * 16 + HexValue(inner[at + 2]));
      at += 2;
      continue;
    }
    reason = "the label holds an unknown escape \\" + std::string(1, inner[at]);
    return false;
  }
  return true;
}

bool ReadBound(std::string_view field, const char* which, int& value, std::string& reason) {
  if (ParsePlainInteger(field, value) && value >= kLowestValue && value <= kHighestValue) {
    return true;
  }
  reason = std::string("the ") + which + " \"" + std::string(field.substr(0, kQuotedLineLength)) +
           "\" is not a whole number from 0 to 255";
  return false;
}

// A range line: from TAB to TAB "label".
bool ReadRangeLine(std::string_view line, SavedRange& range, std::string& reason) {
  const std::size_t firstTab = line.find('\t');
  // A missing first tab is passed on as npos. Searching from npos + 1 would wrap to 0 and start
  // again at the front of the line.
  const std::size_t secondTab = firstTab == std::string_view::npos ? firstTab : line.find('\t', firstTab + 1);
  if (secondTab == std::string_view::npos) {
    reason = "from, to and the quoted label must be separated by tabs";
    return false;
  }
  // Evaluation stops at the first field that fails, so reason belongs to the leftmost bad one. A
  // third tab stays in the label field, where UnquoteLabel refuses it as a raw control character.
  return ReadBound(line.substr(0, firstTab), "from", range.from, reason) &&
         ReadBound(line.substr(firstTab + 1, secondTab - firstTab - 1), "to", range.to, reason) &&
         UnquoteLabel(line.substr(secondTab + 1), range.label, reason);
}

std::string FirstLineProblem(std::string_view line) {
  const bool quotable = line.size() <= kQuotedLineLength && IsWellFormedUtf8(line);
  // The caller has already ruled out the exact format line, so a line with this beginning differs
  // only in what follows it, as "Zandrel range table 2" does.
  if (line.substr(0, kFormatName.size()) == kFormatName) {
    return quotable ? "its format version is not known (first line \"" + std::string(line) + "\")"
                    : "its format version is not known";
  }
  return "it is not a range table: the first line is not \"" + std::string(kRangeTableFormatLine) + "\"";
}

}  // namespace

std::optional<GapProblem> FindGapProblem(const SavedRangeTable& ranges) {
  if (ranges.empty()) {
    return GapProblem{0, "it holds no ranges"};
  }
  for (std::size_t index = 0; index < ranges.size(); ++index) {
    const SavedRange& range = ranges[index];
    // Each range must start right after the one before it. After 0 to 24 the next must begin at
    // 25, so 26 is a gap and 24 an overlap, and both are reported at the second range.
    const int expectedFrom = index == 0 ? kLowestValue : ranges[index - 1].to + 1;
    if (range.from != expectedFrom) {
      return GapProblem{index, index == 0
                                   ? "the first range begins at " + std::to_string(range.from) + ", not at 0"
                                   : "the range begins at " + std::to_string(range.from) +
                                         " but the range before it ends at " + std::to_string(ranges[index - 1].to)};
    }
    if (range.to < range.from) {
      return GapProblem{
          index, "the range ends at " + std::to_string(range.to) + ", below its start " + std::to_string(range.from)};
    }
  }
  // This also catches values above 255 earlier in the table. The loop has shown that the ends
  // never fall, so once one range ends at 300 the last cannot end at 255.
  if (ranges.back().to != kHighestValue) {
    return GapProblem{ranges.size() - 1, "the last range ends at " + std::to_string(ranges.back().to) + ", not at 255"};
  }
  return std::nullopt;
}

std::string FormatRangeTableFile(const SavedRangeTable& ranges) {
  std::string out(kRangeTableFormatLine);
  out += '\n';
  for (const SavedRange& range : ranges) {
    out += std::to_string(range.from);
    out += '\t';
    out += std::to_string(range.to);
    out += '\t';
    AppendQuotedLabel(out, range.label);
    out += '\n';
  }
  return out;
}

RangeTableFileRead ReadRangeTableFile(std::string_view bytes) {
  RangeTableFileRead read;
  if (bytes.size() > kMaxRangeTableFileBytes) {
    read.problem = "it is larger than any range table";
    return read;
  }
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  std::vector<std::size_t> lineNumbers;  // of the ranges read
  std::size_t lineNumber = 0;
  while (!bytes.empty() && read.problem.empty()) {
    const std::size_t end = bytes.find('\n');
    // Without a final LF, end is npos and substr takes the rest, so an unfinished last line is
    // read like the others.
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    // The first line must match exactly. An empty one is refused here, before the rule that skips
    // empty lines applies.
    if (lineNumber == 1) {
      if (line != kRangeTableFormatLine) {
        read.problem = FirstLineProblem(line);
      }
      continue;
    }
    if (line.empty()) {
      continue;
    }
    SavedRange range;
    std::string reason;
    if (!IsWellFormedUtf8(line)) {
      read.problem = LinePrefix(lineNumber) + "it is not UTF-8 text";
    } else if (!ReadRangeLine(line, range, reason)) {
      read.problem = LinePrefix(lineNumber) + reason;
    } else {
      read.ranges.push_back(std::move(range));
      lineNumbers.push_back(lineNumber);
    }
  }
  // True as well for a file that holds nothing but a byte order mark.
  if (lineNumber == 0) {
    read.problem = "the file is empty";
  }
  if (read.problem.empty()) {
    if (const std::optional<GapProblem> gap = FindGapProblem(read.ranges)) {
      // With no ranges, lineNumbers is empty too and index 0 would read past its end, so the
      // reason goes out without a line.
      read.problem = read.ranges.empty() ? gap->reason : LinePrefix(lineNumbers[gap->index]) + gap->reason;
    }
  }
  if (!read.problem.empty()) {
    // Ranges read before the problem turned up are dropped, so a caller does not get part of a
    // table.
    read.ranges.clear();
  }
  return read;
}

}  // namespace zandrel
