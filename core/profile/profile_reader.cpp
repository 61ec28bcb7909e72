// SPDX-License-Identifier: MIT
#include "core/profile/profile_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "core/channels/cell_editor.h"
#include "core/common/numbers.h"
#include "core/profile/channel_record.h"
#include "core/profile/profile_writer.h"
#include "core/profile/utf8.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

constexpr std::string_view kBlankComment = "; ";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::size_t kExcerptCharacters = 40;
constexpr std::size_t kNone = std::string_view::npos;

// One line of the file, as bytes, without its line end.
struct Line {
  int number = 0;
  std::string_view bytes;
};

// A line ends at LF; a CR right before it belongs to the line end.
std::vector<Line> SplitLines(std::string_view bytes) {
  std::vector<Line> lines;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    std::string_view line = bytes.substr(0, end);
    if (!line.empty() && line.back() == '\r') {
      line.remove_suffix(1);
    }
    lines.push_back({static_cast<int>(lines.size()) + 1, line});
    if (end == kNone) {
      break;
    }
    bytes.remove_prefix(end + 1);
  }
  return lines;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == kNone; }
bool IsComment(std::string_view line) { return !line.empty() && line.front() == ';'; }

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

// A line of its own such as DMX or END; blanks after it are forgiven.
bool IsKeyword(std::string_view line, std::string_view keyword) {
  return StartsWith(line, keyword) && IsBlank(line.substr(keyword.size()));
}

// A line such as DEVICE SPOT250: the keyword, then a blank and its value.
bool IsItem(std::string_view line, std::string_view keyword) {
  return StartsWith(line, keyword) && (line.size() == keyword.size() || line[keyword.size()] == ' ');
}

std::string ItemValue(std::string_view line, std::string_view keyword) {
  return std::string(line.substr(std::min(line.size(), keyword.size() + 1)));
}

// "; file <path> saved mm-dd-yyyy hh:mm:ss"
bool IsSaveStamp(std::string_view line) {
  constexpr std::string_view kStart = "; file ";
  constexpr std::string_view kSaved = " saved ";
  constexpr std::string_view kWhen = "00-00-0000 00:00:00";  // 0 for any digit
  if (!StartsWith(line, kStart) || line.size() < kStart.size() + kSaved.size() + kWhen.size()) {
    return false;
  }
  const std::string_view tail = line.substr(line.size() - kSaved.size() - kWhen.size());
  if (!StartsWith(tail, kSaved)) {
    return false;
  }
  const std::string_view when = tail.substr(kSaved.size());
  for (std::size_t at = 0; at < kWhen.size(); ++at) {
    const bool digit = when[at] >= '0' && when[at] <= '9';
    if (kWhen[at] == '0' ? !digit : when[at] != kWhen[at]) {
      return false;
    }
  }
  return true;
}

// The start of a line for a message: control characters shown as "?", and
// cut short, so that a line of binary junk or a huge line stays readable.
std::string Excerpt(std::string_view bytes) {
  std::string text = DecodeWindows1252(bytes);
  const std::size_t characters = Utf8Length(text);
  text = std::string(Utf8Prefix(text, kExcerptCharacters));
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; }, '?');
  return characters > kExcerptCharacters ? text + "..." : text;
}

std::string Found(const Line* line) {
  if (line == nullptr) {
    return "the end of the file";
  }
  return IsBlank(line->bytes) ? "an empty line" : Excerpt(line->bytes);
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

struct Record {
  int line = 0;
  std::string text;
  std::array<std::string, kHeadParts> head;
  std::string label;
  std::array<std::string, 3> levels;  // locate, highlight, lowlight
  std::string comment;
  // From the blank after the DMX offset on: the same in both records of a
  // 16-bit channel.
  std::string tail;
};

// After the label's closing quote: a blank and three numbers, each after a
// blank, then two blanks and ";". Strict takes only numbers the writer writes.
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

// The head parts hold no blanks, so the first eight blanks end them (the
// eighth part is the constant 1). A label may hold quotes and blanks and a
// comment anything, so the label ends at the first quote that the levels
// and the comment mark can follow; where several could, any of them gives
// the record's bytes back.
bool ParseRecord(std::string text, Record& record) {
  std::size_t at = 0;
  std::size_t tailStart = 0;
  for (std::size_t part = 0; part <= kHeadParts; ++part) {
    const std::size_t blank = text.find(' ', at);
    if (blank == kNone) {
      return false;
    }
    if (part < kHeadParts) {
      record.head[part] = text.substr(at, blank - at);
    } else if (text.compare(at, blank - at, "1") != 0) {
      return false;
    }
    if (part == kDmx) {
      tailStart = blank;
    }
    at = blank + 1;
  }
  if (at >= text.size() || text[at] != '"') {
    return false;
  }
  const std::size_t labelStart = at + 1;
  for (const bool strict : {true, false}) {
    for (std::size_t quote = text.find('"', labelStart); quote != kNone; quote = text.find('"', quote + 1)) {
      if (ReadLevels(text, quote, strict, record)) {
        record.label = text.substr(labelStart, quote - labelStart);
        record.tail = text.substr(tailStart);
        record.text = std::move(text);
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
  explicit ChoiceColumn(int col) {
    CellEditor editor;
    FillChoiceList(editor, EditingOfColumn(col).choices);
    entries_ = std::move(editor.list);
  }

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

class Reader {
 public:
  explicit Reader(std::string_view bytes) : lines_(SplitLines(bytes)) {}

  ProfileReading Read() {
    if (lines_.empty()) {
      reading_.failure = {0, "the file is empty"};
      return std::move(reading_);
    }
    if (ReadHeader() && ReadNames() && ReadAddressBlock() && ReadAddressLimits() && ReadChannels() &&
        ReadTextAndAttributes()) {
      CheckFixedLines();
      reading_.profile = std::move(profile_);
    }
    return std::move(reading_);
  }

 private:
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

  void LoseLine(const Line& line) { Lose(line.number, "not kept: " + Excerpt(line.bytes)); }

  // The line as UTF-8. Only the patch text may keep a CR of its own: the
  // writer puts none on any other line.
  std::string Take(const Line& line, bool patchText = false) {
    if (!IsDefinedWindows1252(line.bytes)) {
      Lose(line.number, "a byte that is no character of Windows-1252 is read as ?");
    }
    std::string text = DecodeWindows1252(line.bytes);
    if (!patchText && text.find('\r') != kNone) {
      Lose(line.number, "a carriage return inside the line is read as a blank");
      std::replace(text.begin(), text.end(), '\r', ' ');
    }
    return text;
  }

  // The next line that is neither empty nor a comment; comments with text
  // on the way are losses, only those above the save stamp are kept. Null at
  // the end of the file.
  const Line* NextItem() {
    for (; at_ < lines_.size(); ++at_) {
      const Line& line = lines_[at_];
      if (!IsComment(line.bytes) && !IsBlank(line.bytes)) {
        return &line;
      }
      if (!SaysNothing(line.bytes)) {
        LoseLine(line);
      }
    }
    return nullptr;
  }

  // The next item, which must be the keyword's line.
  const Line* Expect(std::string_view keyword, bool withValue) {
    const Line* line = NextItem();
    if (line == nullptr || !(withValue ? IsItem(line->bytes, keyword) : IsKeyword(line->bytes, keyword))) {
      Fail(line, std::string(keyword));
      return nullptr;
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
  // writer's two blank ones, are the comments; the stamp goes.
  bool ReadHeader() {
    std::vector<const Line*> comments;
    for (; at_ < lines_.size() && (IsComment(lines_[at_].bytes) || IsBlank(lines_[at_].bytes)); ++at_) {
      if (IsComment(lines_[at_].bytes)) {
        comments.push_back(&lines_[at_]);
      }
    }
    const auto stamp =
        std::find_if(comments.rbegin(), comments.rend(), [](const Line* line) { return IsSaveStamp(line->bytes); });
    auto end = stamp == comments.rend() ? comments.end() : stamp.base() - 1;
    for (int blank = 0; blank < 2 && end != comments.begin() && (*(end - 1))->bytes == kBlankComment; ++blank) {
      --end;
    }
    std::string text;
    for (auto line = comments.begin(); line != end; ++line) {
      if (line != comments.begin()) {
        text += kLineBreak;
      }
      text += CommentText(Take(**line));
    }
    profile_.morecomment = std::move(text);
    if (stamp != comments.rend()) {
      for (auto line = stamp.base(); line != comments.end(); ++line) {
        if (!SaysNothing((*line)->bytes)) {
          LoseLine(**line);
        }
      }
    }
    if (at_ == lines_.size() || !IsItem(lines_[at_].bytes, "DEVICE")) {
      return Fail(at_ == lines_.size() ? nullptr : &lines_[at_], "a comment line or DEVICE");
    }
    return true;
  }

  bool ReadNames() {
    const Line* device = Expect("DEVICE", true);
    if (device == nullptr) {
      return false;
    }
    profile_.nameondesk =
        CutTo(ItemValue(Take(*device), "DEVICE"), kNameOnDeskMaxLength, device->number, "name on desk");

    const Line* name = Expect("NAME", true);
    if (name == nullptr) {
      return false;
    }
    ReadNameLine(*name);

    const Line* type = Expect("TYPE", true);
    if (type == nullptr) {
      return false;
    }
    constexpr std::string_view kTypeStart = "TYPE 1 ";
    constexpr std::string_view kTypeEnd = " M";
    const std::string typeLine = Take(*type);
    if (StartsWith(typeLine, kTypeStart) && EndsWith(typeLine, kTypeEnd) &&
        typeLine.size() >= kTypeStart.size() + kTypeEnd.size()) {
      profile_.dmxchannels = typeLine.substr(kTypeStart.size(), typeLine.size() - kTypeStart.size() - kTypeEnd.size());
    } else {
      Lose(type->number, "not in the form TYPE 1 <count> M, the channel count stays " + profile_.dmxchannels);
    }

    const Line* mirror = Expect("MIRROR", true);
    if (mirror == nullptr) {
      return false;
    }
    ReadMirrorLine(*mirror);
    return true;
  }

  // NAME "manufacturer" "model". Either text may hold '" "' itself; the
  // first split that both boxes can hold is taken.
  void ReadNameLine(const Line& line) {
    const std::string value = ItemValue(Take(line), "NAME");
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
  // blanks between them the first that leaves two whole numbers is taken.
  void ReadMirrorLine(const Line& line) {
    const std::string value = ItemValue(Take(line), "MIRROR");
    if (value.size() < 2 || value[0] < '0' || value[0] > '2' || value[1] != ' ') {
      Lose(line.number, "no fixture kind 0, 1 or 2 in the MIRROR line, kind and degrees are not taken");
      return;
    }
    profile_.kind = static_cast<FixtureKind>(value[0] - '0');
    const std::string_view degrees = std::string_view(value).substr(2);
    std::size_t split = degrees.find(' ');
    for (std::size_t blank = split; blank != kNone; blank = degrees.find(' ', blank + 1)) {
      int pan = 0;
      int tilt = 0;
      if (ParsePlainInteger(degrees.substr(0, blank), pan) && ParsePlainInteger(degrees.substr(blank + 1), tilt)) {
        split = blank;
        break;
      }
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
    if (Expect("DEVICEADDRESS", false) == nullptr) {
      return false;
    }
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(line->bytes, "DAEND")) {
        ++at_;
        return true;
      }
      if (line == nullptr || line->bytes.front() != '"') {
        return Fail(line, "DAEND");
      }
      displayLines_.push_back(*line);
      ++at_;
    }
  }

  // The address limits, each a KEY=value line, up to DMX.
  bool ReadAddressLimits() {
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(line->bytes, "DMX")) {
        ++at_;
        return true;
      }
      if (line == nullptr || line->bytes.find('=') == kNone) {
        return Fail(line, "DMX");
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
      if (line != nullptr && IsKeyword(line->bytes, "END")) {
        ++at_;
        break;
      }
      const bool otherSection =
          line != nullptr && std::any_of(kSectionKeywords.begin(), kSectionKeywords.end(),
                                         [line](std::string_view keyword) { return IsKeyword(line->bytes, keyword); });
      if (line == nullptr || otherSection) {
        return Fail(line, "END to close the DMX section");
      }
      Record record;
      if (ParseRecord(Take(*line), record)) {
        record.line = line->number;
        records.push_back(std::move(record));
      } else {
        Lose(line->number, "not a channel record, left out: " + Excerpt(line->bytes));
      }
      ++at_;
    }
    TakeRows(records);
    return true;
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
    if (Expect("TEXT", false) == nullptr) {
      return false;
    }
    const std::size_t first = at_;
    const auto lastKeyword = [this, first](std::size_t before, std::string_view keyword) {
      for (std::size_t index = before; index-- > first;) {
        if (IsKeyword(lines_[index].bytes, keyword)) {
          return index;
        }
      }
      return kNone;
    };
    const std::size_t attributesEnd = lastKeyword(lines_.size(), "END");
    if (attributesEnd == kNone) {
      return Fail(nullptr, "END to close the TEXT section");
    }
    const std::size_t attributes = lastKeyword(attributesEnd, "ATTR");
    if (attributes == kNone) {
      // The END closes the TEXT section; what follows it is not the ATTR section.
      at_ = attributesEnd + 1;
      const Line* next = NextItem();
      if (next != nullptr && IsKeyword(next->bytes, "ATTR")) {
        return Fail(nullptr, "END to close the ATTR section");
      }
      return Fail(next, "ATTR");
    }
    if (attributes == first || !IsKeyword(lines_[attributes - 1].bytes, "END")) {
      return Fail(&lines_[attributes], "END to close the TEXT section");
    }

    std::string text;
    for (std::size_t index = first; index + 1 < attributes; ++index) {
      if (index != first) {
        text += kLineBreak;
      }
      text += Take(lines_[index], true);
    }
    profile_.patchdisplay = std::move(text);

    bool bodySeen = false;
    for (std::size_t index = attributes + 1; index < lines_.size(); ++index) {
      const Line& line = lines_[index];
      const bool body = index < attributesEnd && !bodySeen && line.bytes == kAttributeSectionBody;
      bodySeen = bodySeen || body;
      if (!body && index != attributesEnd && !SaysNothing(line.bytes)) {
        LoseLine(line);
      }
    }
    at_ = lines_.size();
    return true;
  }

  // The writer's fixed lines for the channel count now known: any other
  // display or limit line is not kept.
  void CheckFixedLines() {
    const std::vector<std::string> display = AddressBlockLines(profile_.dmxchannels);
    for (std::size_t index = 0; index < displayLines_.size(); ++index) {
      if (index >= display.size() || DecodeWindows1252(displayLines_[index].bytes) != display[index]) {
        LoseLine(displayLines_[index]);
      }
    }
    const std::vector<std::string> limits = AddressLimitLines(profile_.dmxchannels);
    for (const Line& line : limitLines_) {
      if (std::find(limits.begin(), limits.end(), DecodeWindows1252(line.bytes)) == limits.end()) {
        LoseLine(line);
      }
    }
  }

  static constexpr std::array<std::string_view, 5> kSectionKeywords = {"DEVICEADDRESS", "DAEND", "DMX", "TEXT", "ATTR"};

  std::vector<Line> lines_;
  std::size_t at_ = 0;
  FixtureProfile profile_;
  ProfileReading reading_;
  std::vector<Line> displayLines_;
  std::vector<Line> limitLines_;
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
