// SPDX-License-Identifier: MIT
#include "core/profile/profile_channel_records.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "core/common/numbers.h"
#include "core/profile/channel_choices.h"
#include "core/profile/channel_record.h"

namespace zandrel::profile_reading {
namespace {

constexpr std::size_t kNone = std::string_view::npos;

constexpr std::array<std::string_view, kRecordMends> kRecordMendWords = {
    "a tab between fields becomes a blank",
    "several blanks between fields become one",
    "the blanks before \";\" become two",
    "a record without \";\" gets an empty comment",
};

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

using LevelReader = bool (*)(std::string_view, std::size_t, bool, Record&);

// The head parts hold no blanks, so the first eight blanks end them (the
// eighth part is the constant 1); at is where the label's quote should be.
bool ReadHead(const std::string& line, Record& record, std::size_t& at, std::size_t& tailStart) {
  at = 0;
  tailStart = 0;
  for (std::size_t part = 0; part <= kHeadParts; ++part) {
    const std::size_t blank = line.find(' ', at);
    if (blank == kNone || (part == kHeadParts && line.compare(at, blank - at, "1") != 0)) {
      return false;
    }
    if (part < kHeadParts) {
      record.head[part] = line.substr(at, blank - at);
    }
    tailStart = part == kDmx ? blank : tailStart;
    at = blank + 1;
  }
  return at < line.size() && line[at] == '"';
}

// A label may hold quotes and blanks and a comment anything, so the label
// ends at the first quote that the levels and the comment mark can follow;
// where several could, any of them gives the record's bytes back.
bool ReadLabelAndLevels(std::string line, std::size_t labelStart, std::size_t tailStart, LevelReader readLevels,
                        bool headTabs, Record& record) {
  const bool edited = readLevels == &ReadEditedLevels;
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

struct ChoiceColumns {
  ChoiceColumn attributes{kColAttributeType};
  ChoiceColumn wheels{kColWheel};
  ChoiceColumn curves{kColCurve};
  ChoiceColumn inversions{kColInversion};
};

// The record writes the curve and inversion codes with nothing between
// them ("1N"); the split that makes the most known codes is taken, the
// whole to the curve when none does.
std::pair<std::string_view, std::string_view> SplitCurveInversion(std::string_view both, const ChoiceColumns& columns) {
  std::pair<std::string_view, std::string_view> best(both, std::string_view());
  int bestKnown = -1;
  for (std::size_t at = both.size() + 1; at-- > 0;) {
    if (at < both.size() && (static_cast<unsigned char>(both[at]) & 0xC0u) == 0x80u) {
      continue;  // inside a character
    }
    const std::string_view curve = both.substr(0, at);
    const std::string_view inversion = both.substr(at);
    const int known = (columns.curves.HasCode(curve) ? 1 : 0) + (columns.inversions.HasCode(inversion) ? 1 : 0);
    if (known > bestKnown) {
      best = {curve, inversion};
      bestKnown = known;
    }
  }
  return best;
}

ChannelRow RowOf(std::size_t number, const Record& main, const Record* low, const ChoiceColumns& columns) {
  ChannelRow row;
  row[kColNumber] = std::to_string(number);
  row[kColDmx1] = main.head[kDmx];
  row[kColDmx2] = low != nullptr ? low->head[kDmx] : "0";
  row[kColChannelType] =
      low != nullptr ? *SixteenBitType(main.head[kCode], low->head[kCode]) : EightBitType(main.head[kCode]);
  row[kColAttributeType] = columns.attributes.TextOf(main.head[kAttribute]);
  row[kColKey] = main.head[kKey];
  row[kColWheel] = columns.wheels.TextOf(main.head[kWheel]);
  row[kColAttributeLabel] = main.label;
  const auto [curve, inversion] = SplitCurveInversion(main.head[kCurveInversion], columns);
  row[kColCurve] = columns.curves.TextOf(curve);
  row[kColInversion] = columns.inversions.TextOf(inversion);
  row[kColRatio] = main.head[kRatio];
  row[kColLocate] = LevelCell(main.levels[0]);
  row[kColHighlight] = LevelCell(main.levels[1]);
  row[kColLowlight] = LevelCell(main.levels[2]);
  row[kColComment] = main.comment;
  return row;
}

// What the row would not write back as the file has it.
void CheckRowAgainstRecords(const ChannelRow& row, const Record& main, const Record* low, ReadNotes& notes) {
  const bool sixteenBitCode = main.head[kCode] == "s" || main.head[kCode] == "S";
  if (low == nullptr && sixteenBitCode) {
    notes.Lose(main.line, "a 16-bit channel without its low-byte record, read as 8-bit");
  } else if (EncodeChannelRecord(row, false) != main.text ||
             (low != nullptr && EncodeChannelRecord(row, true) != low->text)) {
    notes.Lose(main.line, "channel record taken in part: " + Excerpt(main.text));
  }
}

}  // namespace

// Only a record not in the writer's form is read as hand-edited, with tabs
// before its label read as blanks.
bool ParseChannelRecord(const std::string& text, Record& record) {
  for (const LevelReader readLevels : {&ReadLevels, &ReadEditedLevels}) {
    const bool edited = readLevels == &ReadEditedLevels;
    std::string line = text;
    const auto headEnd = static_cast<std::ptrdiff_t>(std::min(line.size(), line.find('"')));
    const bool headTabs = edited && std::find(line.begin(), line.begin() + headEnd, '\t') != line.begin() + headEnd;
    std::replace(line.begin(), line.begin() + (edited ? headEnd : 0), '\t', ' ');
    std::size_t at = 0;
    std::size_t tailStart = 0;
    if (ReadHead(line, record, at, tailStart) &&
        ReadLabelAndLevels(std::move(line), at + 1, tailStart, readLevels, headTabs, record)) {
      return true;
    }
  }
  return false;
}

void ReportRecordMends(const Record& record, ReadNotes& notes) {
  std::string words;
  for (std::size_t mend = 0; mend < kRecordMends; ++mend) {
    if (record.mends[mend]) {
      words += (words.empty() ? "" : ", ") + std::string(kRecordMendWords[mend]);
    }
  }
  if (!words.empty()) {
    notes.Lose(record.line, "channel record not in the usual form: " + words);
  }
}

std::vector<ChannelRow> ChannelRowsOf(const std::vector<Record>& records, ReadNotes& notes) {
  static const ChoiceColumns columns;
  std::vector<ChannelRow> rows;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const Record& main = records[index];
    const Record* low =
        index + 1 < records.size() && IsLowByteOf(records[index + 1], main) ? &records[++index] : nullptr;
    ChannelRow row = RowOf(rows.size() + 1, main, low, columns);
    CheckRowAgainstRecords(row, main, low, notes);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) {
    ChannelRow row;  // as "new line" leaves it: such a row has no record
    row[kColNumber] = "1";
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace zandrel::profile_reading
