// SPDX-License-Identifier: MIT
#include "core/profile/profile_file_lines.h"

#include <algorithm>
#include <utility>

#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"

namespace zandrel::profile_reading {
namespace {

// Turns a profile file's bytes into numbered UTF-8 lines and keeps the notes on whatever saving
// would change. SplitFileLines lets FormOf strip the end and start marks and settle encoding and
// line end, then decodes line by line and reports on the file as a whole. ReadNotes takes losses
// in two ways: Lose files a note at once at its place by line number, while Use, ValueLine and
// LineEnd only collect line numbers in lineMends_. ReportLineMends turns those sets into notes, so
// it has to run after the last line is read.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kExcerptCharacters = 40;
constexpr std::size_t kNone = std::string_view::npos;

constexpr std::string_view kBlanksAtEndWords = "blanks or tabs at the end of the line are left out";
constexpr std::string_view kTabInValueWords = "a tab becomes a blank";
constexpr std::string_view kDoubleCarriageReturnWords = "a CR CR LF line end is read as CR LF";

bool IsAscii(std::string_view bytes) {
  // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass as
  // below 0x80.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A character that does not show in a message, named so that it does.
std::string Readable(char32_t character) {
  static constexpr std::array<std::string_view, 4> kNamed = {"<NUL>", "\\t", "<LF>", "<CR>"};
  // Pairs with kNamed by index, so both tables must change together.
  static constexpr std::array<char32_t, 4> kNamedCharacters = {0x00, 0x09, 0x0A, 0x0D};
  for (std::size_t index = 0; index < kNamed.size(); ++index) {
    if (kNamedCharacters[index] == character) {
      return std::string(kNamed[index]);
    }
  }
  // NUL was named above, so this covers 0x01 to 0x1A: 0x01 gives <Ctrl-A> and 0x1A gives <Ctrl-Z>.
  if (character <= 0x1A) {
    return "<Ctrl-" + std::string(1, static_cast<char>('A' + character - 1)) + ">";
  }
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  // Digits are put in front, lowest first: 0x85 gives "5", then "85", and comes out as <U+85>,
  // while 0x1B comes out as <0x1B>.
  for (char32_t rest = character; hex.size() < 2 || rest != 0; rest >>= 4) {
    hex.insert(hex.begin(), kDigits[rest & 0xFu]);
  }
  return (character < 0x80 ? "<0x" : "<U+") + hex + ">";
}

bool IsControl(char32_t character) {
  // The last range is the control block U+0080 to U+009F, which arises only from code points, not
  // raw bytes.
  return character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0);
}

std::string Found(const Line* line) {
  if (line == nullptr) {
    return "<end of file>";
  }
  return IsBlank(line->text) ? "an empty line" : Excerpt(line->text);
}

// What the bytes around the lines say of the file.
struct FileForm {
  bool ctrlZ = false;
  bool byteOrderMark = false;
  bool utf8 = false;
  bool carriageReturnsOnly = false;
  char lineEnd = '\n';
  bool endsWithLineEnd = false;
};

// Takes the Ctrl-Z marks at the end and the byte-order mark off bytes.
FileForm FormOf(std::string_view& bytes) {
  FileForm form;
  const std::size_t size = bytes.size();
  // Only marks at the very end go; a Ctrl-Z elsewhere stays in its line. They go first so that the
  // last byte tested below is that of the text.
  while (!bytes.empty() && bytes.back() == kCtrlZ) {
    bytes.remove_suffix(1);
  }
  form.ctrlZ = bytes.size() != size;
  form.byteOrderMark = StartsWith(bytes, kByteOrderMark);
  if (form.byteOrderMark) {
    bytes.remove_prefix(kByteOrderMark.size());
  }
  // Bytes after a byte-order mark must still be well-formed, or they are decoded as Windows-1252.
  // Plain ASCII without a mark counts as not UTF-8.
  form.utf8 = IsWellFormedUtf8(bytes) && (form.byteOrderMark || !IsAscii(bytes));
  form.carriageReturnsOnly = bytes.find('\n') == kNone && bytes.find('\r') != kNone;
  form.lineEnd = form.carriageReturnsOnly ? '\r' : '\n';
  form.endsWithLineEnd = !bytes.empty() && bytes.back() == form.lineEnd;
  return form;
}

// One line's bytes, without the CRs at its end, decoded.
Line DecodeLine(std::string_view text, int number, bool utf8, ReadNotes& notes) {
  std::size_t carriageReturns = 0;
  // One CR is the normal CR LF end and two or more are marked. A CR with text after it stays in
  // the line for WithoutCarriageReturns.
  for (; !text.empty() && text.back() == '\r'; ++carriageReturns) {
    text.remove_suffix(1);
  }
  if (carriageReturns > 1) {
    notes.MarkDoubleCarriageReturn(number);
  }
  if (!utf8 && !IsDefinedWindows1252(text)) {
    notes.Lose(number, "a byte that is no character of Windows-1252 is read as ?");
  }
  std::string decoded = utf8 ? std::string(text) : DecodeWindows1252(text);
  // Copied out before decoded is moved into the result.
  std::string item(WithoutTrailingBlanks(decoded));
  return {number, std::move(decoded), std::move(item)};
}

void ReportFileForm(const FileForm& form, std::size_t lineCount, int firstNonAscii, ReadNotes& notes) {
  if (form.byteOrderMark) {
    notes.Lose(1, "the UTF-8 byte-order mark at the start is left out");
  }
  // A file with a byte-order mark but only ASCII text has no line to point at, so it gets the
  // mark's note alone.
  if (form.utf8 && firstNonAscii > 0) {
    notes.Lose(firstNonAscii, "the file is read as UTF-8; saving writes Windows-1252, the desk's code page");
  }
  if (form.carriageReturnsOnly) {
    notes.Lose(1, "lines end with CR alone; saving ends them with CR LF");
  }
  if (form.ctrlZ) {
    notes.Lose(static_cast<int>(lineCount) + (form.endsWithLineEnd ? 1 : 0), "the Ctrl-Z end-of-file mark is left out");
  }
}

}  // namespace

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == kNone; }

bool IsComment(std::string_view line) { return !line.empty() && line.front() == ';'; }

std::string_view WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(" \t");
  return text.substr(0, last == kNone ? 0 : last + 1);
}

std::string_view WithoutBlanksAround(std::string_view text) {
  text = WithoutTrailingBlanks(text);
  // find_first_not_of gives npos for an empty text, and substr would throw on that, hence the min.
  return text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
}

std::string_view CommentText(std::string_view line) {
  // The line must not be empty; SaysNothing makes sure of that by asking IsComment first.
  line.remove_prefix(1);
  if (!line.empty() && line.front() == ' ') {
    line.remove_prefix(1);
  }
  return line;
}

bool SaysNothing(std::string_view line) { return IsBlank(line) || (IsComment(line) && IsBlank(CommentText(line))); }

bool IsKeyword(const Line& line, std::string_view keyword) { return line.item == keyword; }

bool IsItem(std::string_view line, std::string_view keyword) {
  // The character after the keyword is tested so that DEVICES is not taken for DEVICE.
  return StartsWith(line, keyword) &&
         (line.size() == keyword.size() || line[keyword.size()] == ' ' || line[keyword.size()] == '\t');
}

std::string ItemValue(std::string_view line, std::string_view keyword) {
  // Exactly one separator is skipped, so a second blank becomes part of the value; a bare keyword
  // gives an empty value. The caller must have matched the keyword already.
  return std::string(line.substr(std::min(line.size(), keyword.size() + 1)));
}

std::string Excerpt(std::string_view text) {
  std::string excerpt;
  std::size_t characters = 0;
  // The limit counts characters of the source: a control character counts once, though its name
  // takes several. Bytes that are not well-formed are copied as they are.
  for (; !text.empty() && characters < kExcerptCharacters; ++characters) {
    const Utf8Character character = FirstUtf8Character(text);
    if (character.wellFormed && IsControl(character.codePoint)) {
      excerpt += Readable(character.codePoint);
    } else {
      excerpt.append(text.substr(0, character.length));
    }
    text.remove_prefix(character.length);
  }
  return text.empty() ? excerpt : excerpt + "...";
}

void ReadNotes::Lose(int line, std::string text) {
  std::vector<ProfileReadNote>& losses = reading_.losses;
  // upper_bound puts a new note after those already on the same line, so notes on one line keep
  // the order they were found in.
  const auto at = std::upper_bound(losses.begin(), losses.end(), line,
                                   [](int number, const ProfileReadNote& loss) { return number < loss.line; }) -
                  losses.begin();
  if (losses.size() == kListedLosses) {
    ++reading_.unlistedLosses;
    if (static_cast<std::size_t>(at) == losses.size()) {
      return;
    }
    losses.pop_back();
  }
  losses.insert(losses.begin() + at, {line, std::move(text)});
}

void ReadNotes::LoseLine(const Line& line) { Lose(line.number, "not kept: " + Excerpt(line.text)); }

bool ReadNotes::Fail(const Line* found, std::size_t lineCount, const std::string& expected) {
  const int line = found != nullptr ? found->number : static_cast<int>(lineCount) + 1;
  reading_.failure = {line, "expected " + expected + ", found " + Found(found)};
  return false;
}

void ReadNotes::Use(const Line& line) {
  // item is text less its trailing blanks, so differing sizes mean there were some. The set counts
  // a line once, however often it is used.
  if (line.item.size() != line.text.size()) {
    lineMends_[kBlanksAtEnd].insert(line.number);
  }
}

std::string ReadNotes::WithoutCarriageReturns(int line, std::string text) {
  if (text.find('\r') != kNone) {
    Lose(line, "a carriage return inside the line is read as a blank");
    std::replace(text.begin(), text.end(), '\r', ' ');
  }
  return text;
}

std::string ReadNotes::ValueLine(const Line& line) {
  // Starts from text, not item, so blanks at the end are still there for the caller to deal with.
  std::string text = WithoutCarriageReturns(line.number, line.text);
  if (text.find('\t') != kNone) {
    lineMends_[kTabInValue].insert(line.number);
    std::replace(text.begin(), text.end(), '\t', ' ');
  }
  return text;
}

std::string ReadNotes::LineEnd(int line, std::string text) {
  const std::size_t kept = WithoutTrailingBlanks(text).size();
  if (kept != text.size()) {
    // Only collected for the joint note, whereas WithoutBlanksAtEnd files a loss of its own that
    // names the value.
    lineMends_[kBlanksAtEnd].insert(line);
    text.resize(kept);
  }
  return text;
}

std::string ReadNotes::WithoutBlanksAtEnd(int line, const char* what, std::string text) {
  const std::size_t kept = WithoutTrailingBlanks(text).size();
  if (kept != text.size()) {
    Lose(line, std::string(what) + ": blanks or tabs at its end are left out");
    text.resize(kept);
  }
  return text;
}

std::string ReadNotes::AsBoxKeeps(int line, const char* what, const std::string& text, TextBoxKind kind) {
  KeptText kept = KeptWhenSet(text, kind);
  for (const std::string& change : kept.changes) {
    Lose(line, std::string(what) + ": " + change);
  }
  // A member is not moved on return by itself, so the move is spelled out to spare a copy.
  return std::move(kept.text);
}

std::string ReadNotes::CutTo(std::string text, int characters, int line, const char* what) {
  const auto most = static_cast<std::size_t>(characters);
  // characters must not be negative: converted to an unsigned size it would become huge and
  // nothing would be cut.
  if (Utf8Length(text) <= most) {
    return text;
  }
  Lose(line, std::string(what) + " cut to " + std::to_string(characters) + " characters");
  return std::string(Utf8Prefix(text, most));
}

void ReadNotes::MarkDoubleCarriageReturn(int line) { lineMends_[kDoubleCarriageReturn].insert(line); }

// A file whose every line ends with CR CR LF has one note for all.
void ReadNotes::ReportLineMends(const std::vector<Line>& lines) {
  ReportBlanksAtEnd();
  std::set<int>& doubled = lineMends_[kDoubleCarriageReturn];
  if (doubled.size() == lines.size() ||
      (doubled.size() + 1 == lines.size() && doubled.count(lines.back().number) == 0)) {
    Lose(1, "every line ends with CR CR LF, read as CR LF");
    // Emptied so that ReportMendsByLine, which runs next, does not repeat the mend for each line.
    doubled.clear();
  }
  ReportMendsByLine();
}

void ReadNotes::ReportBlanksAtEnd() {
  const std::set<int>& blanks = lineMends_[kBlanksAtEnd];
  if (!blanks.empty()) {
    const std::string more = blanks.size() > 1 ? " (and on " + std::to_string(blanks.size() - 1) + " more lines)" : "";
    Lose(*blanks.begin(), std::string(kBlanksAtEndWords) + more);
  }
}

void ReadNotes::ReportMendsByLine() {
  const std::set<int>& doubled = lineMends_[kDoubleCarriageReturn];
  const std::set<int>& tabs = lineMends_[kTabInValue];
  // The union of both sets, so a line with a tab and a doubled CR gets one note with both phrases,
  // the tab first.
  std::set<int> marked(doubled);
  marked.insert(tabs.begin(), tabs.end());
  for (const int line : marked) {
    std::string words;
    if (tabs.count(line) > 0) {
      words = kTabInValueWords;
    }
    if (doubled.count(line) > 0) {
      words += (words.empty() ? "" : "; ") + std::string(kDoubleCarriageReturnWords);
    }
    Lose(line, std::move(words));
  }
}

std::vector<Line> SplitFileLines(std::string_view bytes, ReadNotes& notes) {
  // FormOf shortens bytes itself, so the loop below sees neither the byte-order mark nor the
  // closing Ctrl-Z.
  const FileForm form = FormOf(bytes);
  std::vector<Line> lines;
  int firstNonAscii = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find(form.lineEnd);
    const std::string_view text = bytes.substr(0, end);
    const int number = static_cast<int>(lines.size()) + 1;
    lines.push_back(DecodeLine(text, number, form.utf8, notes));
    // The CRs at the end of a line are ASCII, so the raw text tells.
    if (firstNonAscii == 0 && !IsAscii(text)) {
      firstNonAscii = number;
    }
    // The last line has no line end. When the file does end with one, bytes runs empty instead and
    // no extra empty line is added: "a", LF, "b", LF gives two lines.
    if (end == kNone) {
      break;
    }
    bytes.remove_prefix(end + 1);
  }
  if (!lines.empty()) {  // nothing to say of a file that is empty
    // Waits until after the loop, as it needs the line count and the first line that is not ASCII;
    // Lose still files its notes by line.
    ReportFileForm(form, lines.size(), firstNonAscii, notes);
  }
  return lines;
}

}  // namespace zandrel::profile_reading
