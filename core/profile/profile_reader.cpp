// SPDX-License-Identifier: MIT
#include "core/profile/profile_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/profile/channel_choices.h"
#include "core/profile/channel_record.h"
#include "core/profile/profile_format.h"
#include "core/profile/profile_writer.h"
#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kExcerptCharacters = 40;
constexpr std::size_t kNone = std::string_view::npos;

// One line of the file without its line end, as UTF-8 text, and the same
// with the blanks and tabs at its end left out, as an item line is read.
struct Line {
  int number = 0;
  std::string text;
  std::string item;
};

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

bool IsAscii(std::string_view bytes) {
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// What a comment line says: the text after the ";" and one blank.
std::string_view CommentText(std::string_view line) {
  line.remove_prefix(1);
  if (!line.empty() && line.front() == ' ') {
    line.remove_prefix(1);
  }
  return line;
}

// An empty line, or a comment that says nothing, like the writer's "; ".
bool SaysNothing(std::string_view line) { return IsBlank(line) || (IsComment(line) && IsBlank(CommentText(line))); }

// A line of its own such as DMX or END.
bool IsKeyword(const Line& line, std::string_view keyword) { return line.item == keyword; }

// A line such as DEVICE SPOT250: the keyword, then a blank or tab and its value.
bool IsItem(std::string_view line, std::string_view keyword) {
  return StartsWith(line, keyword) &&
         (line.size() == keyword.size() || line[keyword.size()] == ' ' || line[keyword.size()] == '\t');
}

std::string ItemValue(std::string_view line, std::string_view keyword) {
  return std::string(line.substr(std::min(line.size(), keyword.size() + 1)));
}

// "; file <path> saved mm-dd-yyyy hh:mm:ss"
bool IsSaveStamp(std::string_view line) {
  if (!StartsWith(line, kSaveStampStart) ||
      line.size() < kSaveStampStart.size() + kSaveStampSaved.size() + kDateTimeMask.size()) {
    return false;
  }
  const std::string_view tail = line.substr(line.size() - kSaveStampSaved.size() - kDateTimeMask.size());
  return StartsWith(tail, kSaveStampSaved) && StartsWithDateTime(tail.substr(kSaveStampSaved.size()));
}

// A stamp written another way, say by hand or with another date form.
bool IsOtherSaveStamp(std::string_view line) {
  return StartsWith(line, kSaveStampStart) && line.find(kSaveStampSaved, kSaveStampStart.size()) != kNone;
}

// A character that does not show in a message, named so that it does.
std::string Readable(char32_t character) {
  static constexpr std::array<std::string_view, 4> kNamed = {"<NUL>", "\\t", "<LF>", "<CR>"};
  static constexpr std::array<char32_t, 4> kNamedCharacters = {0x00, 0x09, 0x0A, 0x0D};
  for (std::size_t index = 0; index < kNamed.size(); ++index) {
    if (kNamedCharacters[index] == character) {
      return std::string(kNamed[index]);
    }
  }
  if (character <= 0x1A) {
    return "<Ctrl-" + std::string(1, static_cast<char>('A' + character - 1)) + ">";
  }
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string hex;
  for (char32_t rest = character; hex.size() < 2 || rest != 0; rest >>= 4) {
    hex.insert(hex.begin(), kDigits[rest & 0xFu]);
  }
  return (character < 0x80 ? "<0x" : "<U+") + hex + ">";
}

bool IsControl(char32_t character) {
  return character < 0x20 || character == 0x7F || (character >= 0x80 && character < 0xA0);
}

// The start of a line for a message, cut short so that a line of binary
// junk or a huge line stays readable; control characters are named.
std::string Excerpt(std::string_view text) {
  std::string excerpt;
  std::size_t characters = 0;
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

std::string Found(const Line* line) {
  if (line == nullptr) {
    return "<end of file>";
  }
  return IsBlank(line->text) ? "an empty line" : Excerpt(line->text);
}

// A level as the writer writes it, so that it is written back the same.
bool IsWrittenLevel(std::string_view text) { return PlainNumeral(LeadingNumber(text)) == text; }

// Any other level becomes the number it reads as, as the writer would
// write it; one too large for a number reads as none.
std::string LevelCell(const std::string& text) {
  if (IsWrittenLevel(text)) {
    return text;
  }
  const double level = LeadingNumber(text);
  return std::isfinite(level) ? PlainNumeral(level) : "0";
}

// The parts of a channel record before its label, in file order.
enum HeadPart : std::size_t { kKey, kWheel, kCode, kDmx, kRatio, kCurveInversion, kAttribute, kHeadParts };

// What a hand-edited record needed to be read, in the words that report it.
enum RecordMend : std::size_t { kTabBetweenFields, kSeveralBlanks, kBlanksBeforeComment, kNoCommentPart, kRecordMends };
constexpr std::array<std::string_view, kRecordMends> kRecordMendWords = {
    "a tab between fields becomes a blank",
    "several blanks between fields become one",
    "the blanks before \";\" become two",
    "a record without \";\" gets an empty comment",
};

struct Record {
  int line = 0;
  // The record as the writer would write what was read.
  std::string text;
  std::array<std::string, kHeadParts> head;
  std::string label;
  std::array<std::string, 3> levels;  // locate, highlight, lowlight
  std::string comment;
  // From the blank after the DMX offset on: the same in both records of a
  // 16-bit channel.
  std::string tail;
  std::array<bool, kRecordMends> mends{};
};

// The writer's form: after the label's closing quote a blank and three
// numbers, each after a blank, then two blanks and ";". Strict takes only
// numbers the writer writes.
bool ReadLevels(std::string_view text, std::size_t quote, bool strict, Record& record) {
  std::size_t at = quote + 1;
  for (std::string& level : record.levels) {
    if (at >= text.size() || text[at] != ' ') {
      return false;
    }
    ++at;
    const std::size_t end = text.find(' ', at);
    if (end == kNone || end == at || (strict && !IsWrittenLevel(text.substr(at, end - at)))) {
      return false;
    }
    level = std::string(text.substr(at, end - at));
    at = end;
  }
  if (text.substr(at, 3) != "  ;") {
    return false;
  }
  record.comment = std::string(text.substr(at + 3));
  return true;
}

// A hand edit's form: blanks or tabs between the levels, any blanks before
// ";", or no ";" and comment at all.
bool ReadEditedLevels(std::string_view text, std::size_t quote, bool strict, Record& record) {
  std::size_t at = quote + 1;
  std::array<bool, kRecordMends> mends{};
  const auto skipBlanks = [&text, &at] {
    const std::size_t start = at;
    at = std::min(text.size(), text.find_first_not_of(" \t", at));
    return text.substr(start, at - start);
  };
  for (std::string& level : record.levels) {
    const std::string_view separator = skipBlanks();
    if (separator.empty() || at == text.size()) {
      return false;
    }
    mends[kTabBetweenFields] = mends[kTabBetweenFields] || separator.find('\t') != kNone;
    mends[kSeveralBlanks] = mends[kSeveralBlanks] || separator.size() > 1;
    const std::size_t end = std::min(text.size(), text.find_first_of(" \t", at));
    if (strict && !IsWrittenLevel(text.substr(at, end - at))) {
      return false;
    }
    level = std::string(text.substr(at, end - at));
    at = end;
  }
  const std::string_view beforeComment = skipBlanks();
  if (at == text.size()) {
    mends[kNoCommentPart] = true;
    record.comment.clear();
  } else if (text[at] == ';') {
    mends[kBlanksBeforeComment] = beforeComment != "  ";
    record.comment = std::string(text.substr(at + 1));
  } else {
    return false;
  }
  record.mends = mends;
  return true;
}

using LevelReader = bool (*)(std::string_view, std::size_t, bool, Record&);

// The head parts hold no blanks, so the first eight blanks end them (the
// eighth part is the constant 1). A label may hold quotes and blanks and a
// comment anything, so the label ends at the first quote that the levels
// and the comment mark can follow; where several could, any of them gives
// the record's bytes back. Only a record not in the writer's form is read
// as hand-edited, with tabs before its label read as blanks.
bool ParseRecord(const std::string& text, Record& record) {
  for (const LevelReader readLevels : {&ReadLevels, &ReadEditedLevels}) {
    const bool edited = readLevels == &ReadEditedLevels;
    std::string line = text;
    const auto headEnd = static_cast<std::ptrdiff_t>(std::min(line.size(), line.find('"')));
    const bool headTabs = edited && std::find(line.begin(), line.begin() + headEnd, '\t') != line.begin() + headEnd;
    std::replace(line.begin(), line.begin() + (edited ? headEnd : 0), '\t', ' ');
    std::size_t at = 0;
    std::size_t tailStart = 0;
    bool headRead = true;
    for (std::size_t part = 0; part <= kHeadParts && headRead; ++part) {
      const std::size_t blank = line.find(' ', at);
      headRead = blank != kNone && (part < kHeadParts || line.compare(at, blank - at, "1") == 0);
      if (headRead && part < kHeadParts) {
        record.head[part] = line.substr(at, blank - at);
      }
      tailStart = part == kDmx ? blank : tailStart;
      at = blank + 1;
    }
    if (!headRead || at >= line.size() || line[at] != '"') {
      continue;
    }
    const std::size_t labelStart = at + 1;
    for (const bool strict : {true, false}) {
      for (std::size_t quote = line.find('"', labelStart); quote != kNone; quote = line.find('"', quote + 1)) {
        if (!readLevels(line, quote, strict, record)) {
          continue;
        }
        record.label = line.substr(labelStart, quote - labelStart);
        if (edited) {
          record.mends[kTabBetweenFields] = record.mends[kTabBetweenFields] || headTabs;
          line = line.substr(0, quote + 1) + " " + record.levels[0] + " " + record.levels[1] + " " + record.levels[2] +
                 "  ;" + record.comment;
        }
        record.tail = line.substr(tailStart);
        record.text = std::move(line);
        return true;
      }
    }
  }
  return false;
}

// The "channel type" text of an 8-bit record's code; a 16-bit main code
// read alone gives its type too.
std::string_view EightBitType(std::string_view code) {
  for (const ChannelCodeEntry& entry : kChannelCodes) {
    if (!code.empty() && (entry.eightBit == code || entry.sixteenBitMain == code)) {
      return entry.channelType;
    }
  }
  return {};
}

// The type of a 16-bit channel from the codes of its two records; nothing
// when they cannot belong together. Both empty: a type the writer has no
// code for.
std::optional<std::string_view> SixteenBitType(std::string_view mainCode, std::string_view lowCode) {
  if (mainCode.empty() && lowCode.empty()) {
    return std::string_view();
  }
  for (const ChannelCodeEntry& entry : kChannelCodes) {
    if (entry.sixteenBitMain == mainCode && entry.eightBit == lowCode) {
      return entry.channelType;
    }
  }
  return std::nullopt;
}

// Whether low is the low-byte record the writer puts after main: key and
// wheel 0, a code that goes with main's, an offset above 0, the same tail.
bool IsLowByteOf(const Record& low, const Record& main) {
  bool sixteenBit = false;
  return low.head[kKey] == "0" && low.head[kWheel] == "0" && low.tail == main.tail &&
         SixteenBitType(main.head[kCode], low.head[kCode]).has_value() && ReadDmx2(low.head[kDmx], sixteenBit) &&
         sixteenBit;
}

// A choice column's entries, to give a code back its whole entry.
class ChoiceColumn {
 public:
  explicit ChoiceColumn(int col) : entries_(ChoiceEntries(ChoicesOfColumn(col))) {}

  bool HasCode(std::string_view code) const { return !code.empty() && Entry(code) != nullptr; }

  // The entry whose code this is ("E" gives "E> Pan"); a code without an
  // entry stays as it is, as the presets store codes.
  std::string TextOf(std::string_view code) const {
    const std::string* entry = code.empty() ? nullptr : Entry(code);
    return entry != nullptr ? *entry : std::string(code);
  }

 private:
  const std::string* Entry(std::string_view code) const {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [code](const std::string& entry) { return LeadingCode(entry) == code; });
    return found == entries_.end() ? nullptr : &*found;
  }

  std::vector<std::string> entries_;
};

// What hand editing does to the lines that the reader reads past, in the
// words that report it: blanks at the end of item lines, which change
// nothing that is read, once for all of them; the others once a line.
enum LineMend : std::size_t { kBlanksAtEnd, kTabInValue, kDoubleCarriageReturn, kLineMends };
constexpr std::array<std::string_view, kLineMends> kLineMendWords = {
    "blanks or tabs at the end of the line are left out",
    "a tab becomes a blank",
    "a CR CR LF line end is read as CR LF",
};

class Reader {
 public:
  explicit Reader(std::string_view bytes) { SplitLines(bytes); }

  ProfileReading Read() {
    if (lines_.empty()) {
      reading_.failure = {0, "the file is empty"};
      return std::move(reading_);
    }
    if (ReadHeader() && ReadNames() && ReadAddressBlock() && ReadAddressLimits() && ReadChannels() &&
        ReadTextAndAttributes()) {
      CheckFixedLines();
      ReportLineMends();
      reading_.profile = std::move(profile_);
    }
    return std::move(reading_);
  }

 private:
  // Lines end at LF, with any CRs before it, or at CR in a file without LF.
  // The file is UTF-8 when its bytes are and some are not ASCII, or when it
  // starts with the UTF-8 byte-order mark; otherwise it is Windows-1252.
  void SplitLines(std::string_view bytes) {
    const std::size_t size = bytes.size();
    while (!bytes.empty() && bytes.back() == kCtrlZ) {
      bytes.remove_suffix(1);
    }
    const bool ctrlZ = bytes.size() != size;
    const bool byteOrderMark = StartsWith(bytes, kByteOrderMark);
    if (byteOrderMark) {
      bytes.remove_prefix(kByteOrderMark.size());
    }
    utf8_ = IsWellFormedUtf8(bytes) && (byteOrderMark || !IsAscii(bytes));
    const bool carriageReturnsOnly = bytes.find('\n') == kNone && bytes.find('\r') != kNone;
    const char lineEnd = carriageReturnsOnly ? '\r' : '\n';
    const bool endsWithLineEnd = !bytes.empty() && bytes.back() == lineEnd;
    int firstNonAscii = 0;
    while (!bytes.empty()) {
      const std::size_t end = bytes.find(lineEnd);
      std::string_view text = bytes.substr(0, end);
      std::size_t carriageReturns = 0;
      for (; !text.empty() && text.back() == '\r'; ++carriageReturns) {
        text.remove_suffix(1);
      }
      const int number = static_cast<int>(lines_.size()) + 1;
      if (carriageReturns > 1) {
        lineMends_[kDoubleCarriageReturn].insert(number);
      }
      if (!utf8_ && !IsDefinedWindows1252(text)) {
        Lose(number, "a byte that is no character of Windows-1252 is read as ?");
      }
      if (firstNonAscii == 0 && !IsAscii(text)) {
        firstNonAscii = number;
      }
      std::string decoded = utf8_ ? std::string(text) : DecodeWindows1252(text);
      std::string item(WithoutTrailingBlanks(decoded));
      lines_.push_back({number, std::move(decoded), std::move(item)});
      if (end == kNone) {
        break;
      }
      bytes.remove_prefix(end + 1);
    }
    if (lines_.empty()) {
      return;  // nothing to say of a file that is empty
    }
    if (byteOrderMark) {
      Lose(1, "the UTF-8 byte-order mark at the start is left out");
    }
    if (utf8_ && firstNonAscii > 0) {
      Lose(firstNonAscii, "the file is read as UTF-8; saving writes Windows-1252, the desk's code page");
    }
    if (carriageReturnsOnly) {
      Lose(1, "lines end with CR alone; saving ends them with CR LF");
    }
    if (ctrlZ) {
      Lose(static_cast<int>(lines_.size()) + (endsWithLineEnd ? 1 : 0), "the Ctrl-Z end-of-file mark is left out");
    }
  }

  bool Fail(const Line* found, const std::string& expected) {
    const int line = found != nullptr ? found->number : static_cast<int>(lines_.size()) + 1;
    reading_.failure = {line, "expected " + expected + ", found " + Found(found)};
    return false;
  }

  // Kept in file order, whenever they are found: the first kListedLosses
  // by line are listed.
  void Lose(int line, std::string text) {
    std::vector<ProfileReadNote>& losses = reading_.losses;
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

  void LoseLine(const Line& line) { Lose(line.number, "not kept: " + Excerpt(line.text)); }

  // A file whose every line ends with CR CR LF has one note for all.
  void ReportLineMends() {
    const std::set<int>& blanks = lineMends_[kBlanksAtEnd];
    if (!blanks.empty()) {
      const std::string more =
          blanks.size() > 1 ? " (and on " + std::to_string(blanks.size() - 1) + " more lines)" : "";
      Lose(*blanks.begin(), std::string(kLineMendWords[kBlanksAtEnd]) + more);
    }
    std::set<int>& doubled = lineMends_[kDoubleCarriageReturn];
    if (doubled.size() == lines_.size() ||
        (doubled.size() + 1 == lines_.size() && doubled.count(lines_.back().number) == 0)) {
      Lose(1, "every line ends with CR CR LF, read as CR LF");
      doubled.clear();
    }
    std::set<int> lines(doubled);
    lines.insert(lineMends_[kTabInValue].begin(), lineMends_[kTabInValue].end());
    for (const int line : lines) {
      std::string words;
      for (const LineMend mend : {kTabInValue, kDoubleCarriageReturn}) {
        if (lineMends_[mend].count(line) > 0) {
          words += (words.empty() ? "" : "; ") + std::string(kLineMendWords[mend]);
        }
      }
      Lose(line, std::move(words));
    }
  }

  // A value at the end of its line: blanks or tabs after it are left out.
  std::string WithoutBlanksAtEnd(int line, const char* what, std::string text) {
    const std::size_t kept = WithoutTrailingBlanks(text).size();
    if (kept != text.size()) {
      Lose(line, std::string(what) + ": blanks or tabs at its end are left out");
      text.resize(kept);
    }
    return text;
  }

  // An item line taken as such: blanks and tabs at its end do not count.
  void Use(const Line& line) {
    if (line.item.size() != line.text.size()) {
      lineMends_[kBlanksAtEnd].insert(line.number);
    }
  }

  // Only the patch text may keep a CR of its own: the writer puts none on
  // any other line.
  std::string WithoutCarriageReturns(int line, std::string text) {
    if (text.find('\r') != kNone) {
      Lose(line, "a carriage return inside the line is read as a blank");
      std::replace(text.begin(), text.end(), '\r', ' ');
    }
    return text;
  }

  // The text of an item line with a value (DEVICE, NAME, TYPE, MIRROR);
  // a tab in it is a blank, as the boxes would keep it.
  std::string ValueLine(const Line& line) {
    std::string text = WithoutCarriageReturns(line.number, line.text);
    if (text.find('\t') != kNone) {
      lineMends_[kTabInValue].insert(line.number);
      std::replace(text.begin(), text.end(), '\t', ' ');
    }
    return text;
  }

  // The end of a line, without the blanks after it; the writer writes none
  // after a value, only the blank before an empty one.
  std::string LineEnd(int line, std::string text) {
    const std::size_t kept = WithoutTrailingBlanks(text).size();
    if (kept != text.size()) {
      lineMends_[kBlanksAtEnd].insert(line);
      text.resize(kept);
    }
    return text;
  }

  // What the page's box holds of text once the window is filled with it.
  std::string AsBoxKeeps(int line, const char* what, const std::string& text, TextBoxKind kind) {
    KeptText kept = KeptWhenSet(text, kind);
    for (const std::string& change : kept.changes) {
      Lose(line, std::string(what) + ": " + change);
    }
    return std::move(kept.text);
  }

  // The next line that is neither empty nor a comment; comments with text
  // on the way are losses, only those above the save stamp are kept. Null at
  // the end of the file.
  const Line* NextItem() {
    for (; at_ < lines_.size(); ++at_) {
      const Line& line = lines_[at_];
      if (!IsComment(line.text) && !IsBlank(line.text)) {
        return &line;
      }
      if (!SaysNothing(line.text)) {
        LoseLine(line);
      }
    }
    return nullptr;
  }

  // The next item, which must be the keyword's line.
  const Line* Expect(std::string_view keyword, bool withValue) {
    const Line* line = NextItem();
    if (line == nullptr || !(withValue ? IsItem(line->item, keyword) : IsKeyword(*line, keyword))) {
      Fail(line, std::string(keyword));
      return nullptr;
    }
    if (!withValue) {
      Use(*line);
    }
    ++at_;
    return line;
  }

  std::string CutTo(std::string text, int characters, int line, const char* what) {
    const auto most = static_cast<std::size_t>(characters);
    if (Utf8Length(text) <= most) {
      return text;
    }
    Lose(line, std::string(what) + " cut to " + std::to_string(characters) + " characters");
    return std::string(Utf8Prefix(text, most));
  }

  // The comment lines before DEVICE: those above the save stamp, less the
  // writer's two blank ones, are the comments; the stamp goes. Without a
  // stamp in the writer's form, one in another form goes; without any, the
  // blank comments at the end go, where the writer puts them around it.
  bool ReadHeader() {
    std::vector<const Line*> comments;
    for (; at_ < lines_.size() && (IsComment(lines_[at_].text) || IsBlank(lines_[at_].text)); ++at_) {
      if (IsComment(lines_[at_].text)) {
        comments.push_back(&lines_[at_]);
      }
    }
    auto stamp =
        std::find_if(comments.rbegin(), comments.rend(), [](const Line* line) { return IsSaveStamp(line->item); });
    if (stamp == comments.rend()) {
      stamp = std::find_if(comments.rbegin(), comments.rend(),
                           [](const Line* line) { return IsOtherSaveStamp(line->item); });
    }
    auto end = stamp == comments.rend() ? comments.end() : stamp.base() - 1;
    const int blankLines = stamp == comments.rend() ? 4 : 2;
    for (int blank = 0; blank < blankLines && end != comments.begin() && SaysNothing((*(end - 1))->text); ++blank) {
      --end;
    }
    std::string text;
    for (auto line = comments.begin(); line != end; ++line) {
      if (line != comments.begin()) {
        text += kLineBreak;
      }
      const int number = (*line)->number;
      text += AsBoxKeeps(number, "comment", std::string(CommentText(WithoutCarriageReturns(number, (*line)->text))),
                         TextBoxKind::MultiLine);
    }
    profile_.morecomment = std::move(text);
    if (stamp != comments.rend()) {
      for (auto line = stamp.base(); line != comments.end(); ++line) {
        if (!SaysNothing((*line)->text)) {
          LoseLine(**line);
        }
      }
    }
    if (at_ == lines_.size() || !IsItem(lines_[at_].item, kDeviceKeyword)) {
      return Fail(at_ == lines_.size() ? nullptr : &lines_[at_], "a comment line or DEVICE");
    }
    return true;
  }

  bool ReadNames() {
    const Line* device = Expect(kDeviceKeyword, true);
    if (device == nullptr) {
      return false;
    }
    const int number = device->number;
    profile_.nameondesk = WithoutBlanksAtEnd(
        number, "name on desk",
        AsBoxKeeps(number, "name on desk",
                   CutTo(ItemValue(ValueLine(*device), kDeviceKeyword), kNameOnDeskMaxLength, number, "name on desk"),
                   TextBoxKind::SingleLine));

    const Line* name = Expect(kNameKeyword, true);
    if (name == nullptr) {
      return false;
    }
    ReadNameLine(*name);

    const Line* type = Expect(kTypeKeyword, true);
    if (type == nullptr) {
      return false;
    }
    typeLine_ = type->number;
    const std::string typeLine = LineEnd(type->number, ValueLine(*type));
    if (StartsWith(typeLine, kTypeLineStart) && EndsWith(typeLine, kTypeLineEnd) &&
        typeLine.size() >= kTypeLineStart.size() + kTypeLineEnd.size()) {
      profile_.dmxchannels =
          typeLine.substr(kTypeLineStart.size(), typeLine.size() - kTypeLineStart.size() - kTypeLineEnd.size());
    } else {
      Lose(type->number, "not in the form TYPE 1 <count> M, the channel count stays " + profile_.dmxchannels);
    }

    const Line* mirror = Expect(kMirrorKeyword, true);
    if (mirror == nullptr) {
      return false;
    }
    ReadMirrorLine(*mirror);
    return true;
  }

  // NAME "manufacturer" "model". Either text may hold '" "' itself; the
  // first split that both boxes can hold is taken.
  void ReadNameLine(const Line& line) {
    // Cleaned whole, so that the names split as they will be written.
    const std::string value = ItemValue(
        LineEnd(line.number, AsBoxKeeps(line.number, "names", ValueLine(line), TextBoxKind::SingleLine)), kNameKeyword);
    constexpr std::string_view kBetween = R"(" ")";
    std::optional<std::pair<std::string, std::string>> names;
    if (value.size() >= kBetween.size() + 2 && value.front() == '"' && value.back() == '"') {
      for (std::size_t at = value.find(kBetween, 1); at != kNone && at + kBetween.size() < value.size();
           at = value.find(kBetween, at + 1)) {
        std::pair<std::string, std::string> split(value.substr(1, at - 1),
                                                  value.substr(at + kBetween.size(), value.size() - at - 4));
        const bool fits = Utf8Length(split.first) <= static_cast<std::size_t>(kManifacturerMaxLength) &&
                          Utf8Length(split.second) <= static_cast<std::size_t>(kModelMaxLength);
        if (!names || fits) {
          names = std::move(split);
        }
        if (fits) {
          break;
        }
      }
    }
    if (!names) {
      Lose(line.number, R"(not in the form NAME "manufacturer" "model", taken as the manufacturer)");
      names.emplace(value, std::string());
    }
    profile_.manifacturer = CutTo(std::move(names->first), kManifacturerMaxLength, line.number, "manufacturer");
    profile_.model = CutTo(std::move(names->second), kModelMaxLength, line.number, "model");
  }

  // MIRROR <kind> <pan> <tilt>. The degrees are texts as typed; of the
  // blanks between them the first that leaves two whole numbers is taken,
  // blanks at the end of the line left out where that makes them so.
  void ReadMirrorLine(const Line& line) {
    const std::string value = ItemValue(ValueLine(line), kMirrorKeyword);
    if (value.size() < 2 || value[0] < '0' || value[0] > '2' || value[1] != ' ') {
      Lose(line.number, "no fixture kind 0, 1 or 2 in the MIRROR line, kind and degrees are not taken");
      return;
    }
    profile_.kind = static_cast<FixtureKind>(value[0] - '0');
    // Cleaned whole, so that the degrees split as they will be written.
    const std::string cleaned = AsBoxKeeps(line.number, "degrees", value.substr(2), TextBoxKind::SingleLine);
    const std::string_view written = cleaned;
    const std::string_view trimmed = WithoutTrailingBlanks(written);
    const auto wholeNumbersSplit = [](std::string_view degrees) {
      for (std::size_t blank = degrees.find(' '); blank != kNone; blank = degrees.find(' ', blank + 1)) {
        int pan = 0;
        int tilt = 0;
        if (ParsePlainInteger(degrees.substr(0, blank), pan) && ParsePlainInteger(degrees.substr(blank + 1), tilt)) {
          return blank;
        }
      }
      return kNone;
    };
    std::string_view degrees = written;
    std::size_t split = wholeNumbersSplit(written);
    if (split == kNone && trimmed.size() != written.size() && wholeNumbersSplit(trimmed) != kNone) {
      degrees = trimmed;
      split = wholeNumbersSplit(trimmed);
      Lose(line.number, "tilt degrees: blanks or tabs at their end are left out");
    }
    if (split == kNone) {
      split = written.find(' ');
    }
    if (split == kNone) {
      Lose(line.number, "no tilt degrees in the MIRROR line, the degrees are not taken");
      return;
    }
    profile_.degreespan = std::string(degrees.substr(0, split));
    profile_.degreestilt = std::string(degrees.substr(split + 1));
  }

  // The display lines, each in double quotes, up to DAEND.
  bool ReadAddressBlock() {
    if (Expect(kAddressKeyword, false) == nullptr) {
      return false;
    }
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(*line, kAddressEndKeyword)) {
        Use(*line);
        ++at_;
        return true;
      }
      if (line == nullptr || line->item.front() != '"') {
        return Fail(line, std::string(kAddressEndKeyword));
      }
      displayLines_.push_back(*line);
      ++at_;
    }
  }

  // The address limits, each a KEY=value line, up to DMX.
  bool ReadAddressLimits() {
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(*line, kDmxKeyword)) {
        Use(*line);
        ++at_;
        return true;
      }
      if (line == nullptr || line->item.find('=') == kNone) {
        return Fail(line, std::string(kDmxKeyword));
      }
      limitLines_.push_back(*line);
      ++at_;
    }
  }

  // The channel records up to END. A line that is no record is left out; a
  // keyword of another section means the END is missing.
  bool ReadChannels() {
    std::vector<Record> records;
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(*line, kEndKeyword)) {
        Use(*line);
        ++at_;
        break;
      }
      const bool otherSection =
          line != nullptr && std::any_of(kSectionKeywords.begin(), kSectionKeywords.end(),
                                         [line](std::string_view keyword) { return IsKeyword(*line, keyword); });
      if (line == nullptr || otherSection) {
        return Fail(line, "END to close the DMX section");
      }
      Record record;
      if (ParseRecord(WithoutCarriageReturns(line->number, line->text), record)) {
        record.line = line->number;
        ReportRecordMends(record);
        records.push_back(std::move(record));
      } else {
        Lose(line->number, "not a channel record, left out: " + Excerpt(line->text));
      }
      ++at_;
    }
    TakeRows(records);
    return true;
  }

  void ReportRecordMends(const Record& record) {
    std::string words;
    for (std::size_t mend = 0; mend < kRecordMends; ++mend) {
      if (record.mends[mend]) {
        words += (words.empty() ? "" : ", ") + std::string(kRecordMendWords[mend]);
      }
    }
    if (!words.empty()) {
      Lose(record.line, "channel record not in the usual form: " + words);
    }
  }

  // One row per record, or per main record and its low-byte record.
  void TakeRows(const std::vector<Record>& records) {
    profile_.channels.clear();
    for (std::size_t index = 0; index < records.size(); ++index) {
      const Record& main = records[index];
      const Record* low =
          index + 1 < records.size() && IsLowByteOf(records[index + 1], main) ? &records[++index] : nullptr;
      ChannelRow row = RowOf(main, low);
      const bool sixteenBitCode = main.head[kCode] == "s" || main.head[kCode] == "S";
      if (low == nullptr && sixteenBitCode) {
        Lose(main.line, "a 16-bit channel without its low-byte record, read as 8-bit");
      } else if (EncodeChannelRecord(row, false) != main.text ||
                 (low != nullptr && EncodeChannelRecord(row, true) != low->text)) {
        Lose(main.line, "channel record taken in part: " + Excerpt(main.text));
      }
      profile_.channels.push_back(std::move(row));
    }
    if (profile_.channels.empty()) {
      ChannelRow row;  // as "new line" leaves it: such a row has no record
      row[kColNumber] = "1";
      profile_.channels.push_back(std::move(row));
    }
  }

  ChannelRow RowOf(const Record& main, const Record* low) const {
    ChannelRow row;
    row[kColNumber] = std::to_string(profile_.channels.size() + 1);
    row[kColDmx1] = main.head[kDmx];
    row[kColDmx2] = low != nullptr ? low->head[kDmx] : "0";
    row[kColChannelType] =
        low != nullptr ? *SixteenBitType(main.head[kCode], low->head[kCode]) : EightBitType(main.head[kCode]);
    row[kColAttributeType] = attributes_.TextOf(main.head[kAttribute]);
    row[kColKey] = main.head[kKey];
    row[kColWheel] = wheels_.TextOf(main.head[kWheel]);
    row[kColAttributeLabel] = main.label;
    const auto [curve, inversion] = SplitCurveInversion(main.head[kCurveInversion]);
    row[kColCurve] = curves_.TextOf(curve);
    row[kColInversion] = inversions_.TextOf(inversion);
    row[kColRatio] = main.head[kRatio];
    row[kColLocate] = LevelCell(main.levels[0]);
    row[kColHighlight] = LevelCell(main.levels[1]);
    row[kColLowlight] = LevelCell(main.levels[2]);
    row[kColComment] = main.comment;
    return row;
  }

  // The record writes the curve and inversion codes with nothing between
  // them ("1N"); the split that makes the most known codes is taken, the
  // whole to the curve when none does.
  std::pair<std::string_view, std::string_view> SplitCurveInversion(std::string_view both) const {
    std::pair<std::string_view, std::string_view> best(both, std::string_view());
    int bestKnown = -1;
    for (std::size_t at = both.size() + 1; at-- > 0;) {
      if (at < both.size() && (static_cast<unsigned char>(both[at]) & 0xC0u) == 0x80u) {
        continue;  // inside a character
      }
      const std::string_view curve = both.substr(0, at);
      const std::string_view inversion = both.substr(at);
      const int known = (curves_.HasCode(curve) ? 1 : 0) + (inversions_.HasCode(inversion) ? 1 : 0);
      if (known > bestKnown) {
        best = {curve, inversion};
        bestKnown = known;
      }
    }
    return best;
  }

  // The patch text runs from TEXT to the END right above the last ATTR, so
  // that it may hold any line, END and ATTR included; found from the end of
  // the file: the ATTR section's END, the ATTR above it, the END above that.
  bool ReadTextAndAttributes() {
    if (Expect(kTextKeyword, false) == nullptr) {
      return false;
    }
    const std::size_t first = at_;
    LeaveOutSecondProfile(first);
    const auto lastKeyword = [this, first](std::size_t before, std::string_view keyword) {
      for (std::size_t index = before; index-- > first;) {
        if (IsKeyword(lines_[index], keyword)) {
          return index;
        }
      }
      return kNone;
    };
    const std::size_t attributesEnd = lastKeyword(lines_.size(), kEndKeyword);
    if (attributesEnd == kNone) {
      return Fail(nullptr, "END to close the TEXT section");
    }
    const std::size_t attributes = lastKeyword(attributesEnd, kAttributeKeyword);
    if (attributes == kNone) {
      // The END closes the TEXT section; what follows it is not the ATTR section.
      at_ = attributesEnd + 1;
      const Line* next = NextItem();
      if (next != nullptr && IsKeyword(*next, kAttributeKeyword)) {
        return Fail(nullptr, "END to close the ATTR section");
      }
      return Fail(next, std::string(kAttributeKeyword));
    }
    if (attributes == first || !IsKeyword(lines_[attributes - 1], kEndKeyword)) {
      return Fail(&lines_[attributes], "END to close the TEXT section");
    }
    for (const std::size_t index : {attributes - 1, attributes, attributesEnd}) {
      Use(lines_[index]);
    }

    std::string text;
    for (std::size_t index = first; index + 1 < attributes; ++index) {
      if (index != first) {
        text += kLineBreak;
      }
      text += AsBoxKeeps(lines_[index].number, "patch text", lines_[index].text, TextBoxKind::MultiLine);
    }
    profile_.patchdisplay = std::move(text);

    bool bodySeen = false;
    for (std::size_t index = attributes + 1; index < lines_.size(); ++index) {
      const Line& line = lines_[index];
      const bool body = index < attributesEnd && !bodySeen && line.item == kAttributeSectionBody;
      if (body) {
        Use(line);
      }
      bodySeen = bodySeen || body;
      if (!body && index != attributesEnd && !SaysNothing(line.text)) {
        LoseLine(line);
      }
    }
    at_ = lines_.size();
    return true;
  }

  // Two profiles back to back: the first ends at the END of an ATTR section
  // that the next profile's DEVICE, NAME and TYPE lines follow.
  void LeaveOutSecondProfile(std::size_t first) {
    for (std::size_t index = first; index + 1 < lines_.size(); ++index) {
      if (!IsKeyword(lines_[index], kEndKeyword) || !IsKeyword(lines_[index + 1], kAttributeKeyword)) {
        continue;
      }
      std::size_t end = index + 2;
      while (end < lines_.size() && !IsKeyword(lines_[end], kEndKeyword)) {
        ++end;
      }
      if (end == lines_.size()) {
        return;
      }
      if (StartsProfile(end + 1)) {
        std::size_t second = end + 1;
        while (SaysNothing(lines_[second].text)) {
          ++second;
        }
        Lose(lines_[second].number, "a second profile follows the END of this one and is left out");
        lines_.resize(end + 1);
        return;
      }
      index = end - 1;  // that END may open the next pair
    }
  }

  bool StartsProfile(std::size_t from) const {
    constexpr std::array<std::string_view, 3> kFirstItems = {kDeviceKeyword, kNameKeyword, kTypeKeyword};
    std::size_t found = 0;
    for (std::size_t index = from; index < lines_.size() && found < kFirstItems.size(); ++index) {
      const Line& line = lines_[index];
      if (IsComment(line.text) || IsBlank(line.text)) {
        continue;
      }
      if (!IsItem(line.item, kFirstItems[found])) {
        return false;
      }
      ++found;
    }
    return found == kFirstItems.size();
  }

  // The writer's fixed lines for the channel count now known: any other
  // display or limit line is not kept. A count that the TYPE line holds
  // with blanks around it, and the display line without, is taken without.
  void CheckFixedLines() {
    std::vector<std::string> display = AddressBlockLines(profile_.dmxchannels);
    const std::string count(WithoutBlanksAround(profile_.dmxchannels));
    if (kCountDisplayLine < displayLines_.size() && count != profile_.dmxchannels &&
        displayLines_[kCountDisplayLine].item != display[kCountDisplayLine]) {
      std::vector<std::string> trimmed = AddressBlockLines(count);
      if (displayLines_[kCountDisplayLine].item == trimmed[kCountDisplayLine]) {
        Lose(typeLine_, "the blanks around the channel count are left out, as line " +
                            std::to_string(displayLines_[kCountDisplayLine].number) + " shows it without them");
        profile_.dmxchannels = count;
        display = std::move(trimmed);
      }
    }
    for (std::size_t index = 0; index < displayLines_.size(); ++index) {
      const Line& line = displayLines_[index];
      if (index < display.size() && line.item == display[index]) {
        Use(line);
      } else if (index == kCountDisplayLine) {
        Lose(line.number,
             "not kept: " + Excerpt(line.text) + ", which does not match the channel count " + profile_.dmxchannels);
      } else {
        LoseLine(line);
      }
    }
    const std::vector<std::string> limits = AddressLimitLines(profile_.dmxchannels);
    for (const Line& line : limitLines_) {
      if (std::find(limits.begin(), limits.end(), line.item) != limits.end()) {
        Use(line);
      } else {
        LoseLine(line);
      }
    }
  }

  static std::string_view WithoutBlanksAround(std::string_view text) {
    text = WithoutTrailingBlanks(text);
    return text.substr(std::min(text.size(), text.find_first_not_of(" \t")));
  }

  static constexpr std::array<std::string_view, 5> kSectionKeywords = {kAddressKeyword, kAddressEndKeyword, kDmxKeyword,
                                                                       kTextKeyword, kAttributeKeyword};
  // The display line "Set to <count> DMX, 8bit".
  static constexpr std::size_t kCountDisplayLine = 5;

  std::vector<Line> lines_;
  bool utf8_ = false;
  std::size_t at_ = 0;
  int typeLine_ = 0;
  FixtureProfile profile_;
  ProfileReading reading_;
  std::vector<Line> displayLines_;
  std::vector<Line> limitLines_;
  std::array<std::set<int>, kLineMends> lineMends_;
  ChoiceColumn attributes_{kColAttributeType};
  ChoiceColumn wheels_{kColWheel};
  ChoiceColumn curves_{kColCurve};
  ChoiceColumn inversions_{kColInversion};
};

}  // namespace

std::string NoteText(const ProfileReadNote& note) {
  return note.line > 0 ? "line " + std::to_string(note.line) + ": " + note.text : note.text;
}

ProfileReading ReadProfile(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace zandrel
