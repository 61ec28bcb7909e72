// SPDX-License-Identifier: MIT
#include "core/profile/profile_reader.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/common/numbers.h"
#include "core/profile/box_limits.h"
#include "core/profile/profile_channel_records.h"
#include "core/profile/profile_cross_checks.h"
#include "core/profile/profile_file_lines.h"
#include "core/profile/profile_format.h"
#include "core/profile/profile_writer.h"
#include "core/profile/utf8.h"

namespace zandrel {
namespace {

using namespace profile_reading;

constexpr std::size_t kNone = std::string_view::npos;
constexpr std::array<std::string_view, 5> kSectionKeywords = {kAddressKeyword, kAddressEndKeyword, kDmxKeyword,
                                                              kTextKeyword, kAttributeKeyword};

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

bool IsSectionKeyword(const Line& line) {
  return std::any_of(kSectionKeywords.begin(), kSectionKeywords.end(),
                     [&line](std::string_view keyword) { return IsKeyword(line, keyword); });
}

// The first blank of degrees that leaves two whole numbers.
std::size_t WholeNumbersSplit(std::string_view degrees) {
  for (std::size_t blank = degrees.find(' '); blank != kNone; blank = degrees.find(' ', blank + 1)) {
    int pan = 0;
    int tilt = 0;
    if (ParsePlainInteger(degrees.substr(0, blank), pan) && ParsePlainInteger(degrees.substr(blank + 1), tilt)) {
      return blank;
    }
  }
  return kNone;
}

using Names = std::pair<std::string, std::string>;

// "manufacturer" "model", either of which may hold '" "' itself: the first
// split that both boxes can hold, else the first split.
std::optional<Names> SplitNames(const std::string& value) {
  constexpr std::string_view kBetween = R"(" ")";
  std::optional<Names> names;
  if (value.size() < kBetween.size() + 2 || value.front() != '"' || value.back() != '"') {
    return names;
  }
  for (std::size_t at = value.find(kBetween, 1); at != kNone && at + kBetween.size() < value.size();
       at = value.find(kBetween, at + 1)) {
    Names split(value.substr(1, at - 1), value.substr(at + kBetween.size(), value.size() - at - 4));
    const bool fits = Utf8Length(split.first) <= static_cast<std::size_t>(kManifacturerMaxLength) &&
                      Utf8Length(split.second) <= static_cast<std::size_t>(kModelMaxLength);
    if (!names || fits) {
      names = std::move(split);
    }
    if (fits) {
      break;
    }
  }
  return names;
}

// The file's sections in order, each read into the profile; what the file
// holds that the profile does not goes into the notes.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : lines_(SplitFileLines(bytes, notes_)) {}

  ProfileReading Read() {
    if (lines_.empty()) {
      notes_.Reading().failure = {0, "the file is empty"};
      return std::move(notes_.Reading());
    }
    if (ReadHeader() && ReadNames() && ReadAddressBlock() && ReadAddressLimits() && ReadChannels() &&
        ReadTextAndAttributes()) {
      CheckFixedLines(address_, profile_.dmxchannels, notes_);
      notes_.ReportLineMends(lines_);
      notes_.Reading().profile = std::move(profile_);
    }
    return std::move(notes_.Reading());
  }

 private:
  bool Fail(const Line* found, const std::string& expected) { return notes_.Fail(found, lines_.size(), expected); }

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
        notes_.LoseLine(line);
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
      notes_.Use(*line);
    }
    ++at_;
    return line;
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
    const bool stamped = stamp != comments.rend();
    TakeComments(comments, stamped ? stamp.base() - 1 : comments.end(), stamped ? 2 : 4);
    if (stamped) {
      for (auto line = stamp.base(); line != comments.end(); ++line) {
        if (!SaysNothing((*line)->text)) {
          notes_.LoseLine(**line);
        }
      }
    }
    if (at_ == lines_.size() || !IsItem(lines_[at_].item, kDeviceKeyword)) {
      return Fail(at_ == lines_.size() ? nullptr : &lines_[at_], "a comment line or DEVICE");
    }
    return true;
  }

  // The comments up to end, less up to blankLines blank ones before it.
  void TakeComments(const std::vector<const Line*>& comments, std::vector<const Line*>::const_iterator end,
                    int blankLines) {
    for (int blank = 0; blank < blankLines && end != comments.begin() && SaysNothing((*(end - 1))->text); ++blank) {
      --end;
    }
    std::string text;
    for (auto line = comments.begin(); line != end; ++line) {
      if (line != comments.begin()) {
        text += kProfileLineBreak;
      }
      const int number = (*line)->number;
      text += notes_.AsBoxKeeps(number, "comment",
                                std::string(CommentText(notes_.WithoutCarriageReturns(number, (*line)->text))),
                                TextBoxKind::MultiLine);
    }
    profile_.morecomment = std::move(text);
  }

  bool ReadNames() {
    const Line* device = Expect(kDeviceKeyword, true);
    if (device == nullptr) {
      return false;
    }
    ReadDeviceLine(*device);
    const Line* name = Expect(kNameKeyword, true);
    if (name == nullptr) {
      return false;
    }
    ReadNameLine(*name);
    const Line* type = Expect(kTypeKeyword, true);
    if (type == nullptr) {
      return false;
    }
    ReadTypeLine(*type);
    const Line* mirror = Expect(kMirrorKeyword, true);
    if (mirror == nullptr) {
      return false;
    }
    ReadMirrorLine(*mirror);
    return true;
  }

  void ReadDeviceLine(const Line& line) {
    const int number = line.number;
    const std::string value = ItemValue(notes_.ValueLine(line), kDeviceKeyword);
    const std::string cut = notes_.CutTo(value, kNameOnDeskMaxLength, number, "name on desk");
    profile_.nameondesk = notes_.WithoutBlanksAtEnd(
        number, "name on desk", notes_.AsBoxKeeps(number, "name on desk", cut, TextBoxKind::SingleLine));
  }

  // NAME "manufacturer" "model", cleaned whole, so that the names split as
  // they will be written.
  void ReadNameLine(const Line& line) {
    const std::string value = ItemValue(
        notes_.LineEnd(line.number,
                       notes_.AsBoxKeeps(line.number, "names", notes_.ValueLine(line), TextBoxKind::SingleLine)),
        kNameKeyword);
    std::optional<Names> names = SplitNames(value);
    if (!names) {
      notes_.Lose(line.number, R"(not in the form NAME "manufacturer" "model", taken as the manufacturer)");
      names.emplace(value, std::string());
    }
    profile_.manifacturer = notes_.CutTo(std::move(names->first), kManifacturerMaxLength, line.number, "manufacturer");
    profile_.model = notes_.CutTo(std::move(names->second), kModelMaxLength, line.number, "model");
  }

  void ReadTypeLine(const Line& line) {
    address_.typeLine = line.number;
    const std::string typeLine = notes_.LineEnd(line.number, notes_.ValueLine(line));
    if (StartsWith(typeLine, kTypeLineStart) && EndsWith(typeLine, kTypeLineEnd) &&
        typeLine.size() >= kTypeLineStart.size() + kTypeLineEnd.size()) {
      profile_.dmxchannels =
          typeLine.substr(kTypeLineStart.size(), typeLine.size() - kTypeLineStart.size() - kTypeLineEnd.size());
    } else {
      notes_.Lose(line.number, "not in the form TYPE 1 <count> M, the channel count stays " + profile_.dmxchannels);
    }
  }

  // MIRROR <kind> <pan> <tilt>. The degrees are texts as typed, cleaned
  // whole, so that they split as they will be written.
  void ReadMirrorLine(const Line& line) {
    const std::string value = ItemValue(notes_.ValueLine(line), kMirrorKeyword);
    if (value.size() < 2 || value[0] < '0' || value[0] > '2' || value[1] != ' ') {
      notes_.Lose(line.number, "no fixture kind 0, 1 or 2 in the MIRROR line, kind and degrees are not taken");
      return;
    }
    profile_.kind = static_cast<FixtureKind>(value[0] - '0');
    const std::string cleaned = notes_.AsBoxKeeps(line.number, "degrees", value.substr(2), TextBoxKind::SingleLine);
    ReadDegrees(line.number, cleaned);
  }

  // Of the blanks between the degrees the first that leaves two whole
  // numbers is taken, blanks at the end of the line left out where that
  // makes them so.
  void ReadDegrees(int line, std::string_view written) {
    const std::string_view trimmed = WithoutTrailingBlanks(written);
    std::string_view degrees = written;
    std::size_t split = WholeNumbersSplit(written);
    if (split == kNone && trimmed.size() != written.size() && WholeNumbersSplit(trimmed) != kNone) {
      degrees = trimmed;
      split = WholeNumbersSplit(trimmed);
      notes_.Lose(line, "tilt degrees: blanks or tabs at their end are left out");
    }
    if (split == kNone) {
      split = written.find(' ');
    }
    if (split == kNone) {
      notes_.Lose(line, "no tilt degrees in the MIRROR line, the degrees are not taken");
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
    return ReadLinesUpTo(kAddressEndKeyword, address_.display,
                         [](const Line& line) { return line.item.front() == '"'; });
  }

  // The address limits, each a KEY=value line, up to DMX.
  bool ReadAddressLimits() {
    return ReadLinesUpTo(kDmxKeyword, address_.limits, [](const Line& line) { return line.item.find('=') != kNone; });
  }

  // The items up to the keyword's line, each of the form that fits tells.
  template <typename Fits>
  bool ReadLinesUpTo(std::string_view keyword, std::vector<Line>& lines, Fits fits) {
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(*line, keyword)) {
        notes_.Use(*line);
        ++at_;
        return true;
      }
      if (line == nullptr || !fits(*line)) {
        return Fail(line, std::string(keyword));
      }
      lines.push_back(*line);
      ++at_;
    }
  }

  // The channel records up to END. A line that is no record is left out; a
  // keyword of another section means the END is missing.
  bool ReadChannels() {
    std::vector<Record> records;
    for (const Line* line = NextItem();; line = NextItem()) {
      if (line != nullptr && IsKeyword(*line, kEndKeyword)) {
        notes_.Use(*line);
        ++at_;
        break;
      }
      if (line == nullptr || IsSectionKeyword(*line)) {
        return Fail(line, "END to close the DMX section");
      }
      Record record;
      if (ParseChannelRecord(notes_.WithoutCarriageReturns(line->number, line->text), record)) {
        record.line = line->number;
        ReportRecordMends(record, notes_);
        records.push_back(std::move(record));
      } else {
        notes_.Lose(line->number, "not a channel record, left out: " + Excerpt(line->text));
      }
      ++at_;
    }
    profile_.channels = ChannelRowsOf(records, notes_);
    return true;
  }

  // The last line of the keyword in [first, before).
  std::size_t LastKeyword(std::size_t first, std::size_t before, std::string_view keyword) const {
    for (std::size_t index = before; index-- > first;) {
      if (IsKeyword(lines_[index], keyword)) {
        return index;
      }
    }
    return kNone;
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
    const std::size_t attributesEnd = LastKeyword(first, lines_.size(), kEndKeyword);
    if (attributesEnd == kNone) {
      return Fail(nullptr, "END to close the TEXT section");
    }
    const std::size_t attributes = LastKeyword(first, attributesEnd, kAttributeKeyword);
    if (attributes == kNone) {
      return FailWithoutAttributes(attributesEnd);
    }
    if (attributes == first || !IsKeyword(lines_[attributes - 1], kEndKeyword)) {
      return Fail(&lines_[attributes], "END to close the TEXT section");
    }
    for (const std::size_t index : {attributes - 1, attributes, attributesEnd}) {
      notes_.Use(lines_[index]);
    }
    ReadPatchText(first, attributes - 1);
    ReadAttributeSection(attributes, attributesEnd);
    at_ = lines_.size();
    return true;
  }

  // The END closes the TEXT section; what follows it is not the ATTR section.
  bool FailWithoutAttributes(std::size_t textEnd) {
    at_ = textEnd + 1;
    const Line* next = NextItem();
    if (next != nullptr && IsKeyword(*next, kAttributeKeyword)) {
      return Fail(nullptr, "END to close the ATTR section");
    }
    return Fail(next, std::string(kAttributeKeyword));
  }

  void ReadPatchText(std::size_t first, std::size_t end) {
    std::string text;
    for (std::size_t index = first; index < end; ++index) {
      if (index != first) {
        text += kProfileLineBreak;
      }
      text += notes_.AsBoxKeeps(lines_[index].number, "patch text", lines_[index].text, TextBoxKind::MultiLine);
    }
    profile_.patchdisplay = std::move(text);
  }

  // The writer's one body line is used; anything else that says something
  // is not kept.
  void ReadAttributeSection(std::size_t attributes, std::size_t attributesEnd) {
    bool bodySeen = false;
    for (std::size_t index = attributes + 1; index < lines_.size(); ++index) {
      const Line& line = lines_[index];
      const bool body = index < attributesEnd && !bodySeen && line.item == kAttributeSectionBody;
      if (body) {
        notes_.Use(line);
      }
      bodySeen = bodySeen || body;
      if (!body && index != attributesEnd && !SaysNothing(line.text)) {
        notes_.LoseLine(line);
      }
    }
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
        CutAfter(end);
        return;
      }
      index = end - 1;  // that END may open the next pair
    }
  }

  // Leaves out every line after end, the start of a second profile.
  void CutAfter(std::size_t end) {
    std::size_t second = end + 1;
    while (SaysNothing(lines_[second].text)) {
      ++second;
    }
    notes_.Lose(lines_[second].number, "a second profile follows the END of this one and is left out");
    lines_.resize(end + 1);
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

  ReadNotes notes_;
  std::vector<Line> lines_;
  std::size_t at_ = 0;
  FixtureProfile profile_;
  AddressLines address_;
};

}  // namespace

std::string NoteText(const ProfileReadNote& note) {
  return note.line > 0 ? "line " + std::to_string(note.line) + ": " + note.text : note.text;
}

ProfileReading ReadProfile(std::string_view bytes) { return Reader(bytes).Read(); }

}  // namespace zandrel
