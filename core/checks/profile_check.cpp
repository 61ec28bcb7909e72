// SPDX-License-Identifier: MIT
#include "core/checks/profile_check.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "core/checks/profile_fields.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/common/wizard_pages.h"
#include "core/profile/channel_record.h"
#include "core/profile/profile_format.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// The number of a text that is a plain whole numeral within the bounds.
std::optional<int> NumeralWithin(std::string_view text, int lowest, int highest) {
  int value = 0;
  if (!ParsePlainInteger(text, value) || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> CodeWithin(const std::string& cell, int lowest, int highest) {
  return NumeralWithin(LeadingCode(cell), lowest, highest);
}

// Levels go into the file as the number the cell begins with.
bool LevelWithin(const std::string& cell) {
  const double value = LeadingNumber(cell);
  return value == std::floor(value) && value >= -1 && value <= 255;
}

// A DMX offset cell's number, or 0 when it holds no usable offset.
int DmxOffset(const std::string& cell) { return CodeWithin(cell, 1, std::numeric_limits<int>::max()).value_or(0); }

// The channel type's code in an 8-bit record; empty for an invalid type.
std::string_view TypeCode(const ChannelRow& row) { return ChannelCode(row[kColChannelType], false); }

std::optional<int> Wheel(const ChannelRow& row) {
  const std::string_view code = LeadingCode(row[kColWheel]);
  if (code == "1") {
    return 1;
  }
  if (code == "61") {
    return 61;
  }
  return std::nullopt;
}

// What the checks read of one row, each cell read once: the offsets it takes
// ("dmx1", and "dmx2" for a 16-bit row; 0 for none), whether "dmx2" reads as
// a number and its channel type's code.
struct RowOffsets {
  int high = 0;
  int low = 0;
  bool dmx2Read = false;
  bool sixteenBit = false;
  std::string_view typeCode;
};

RowOffsets OffsetsOf(const ChannelRow& row) {
  RowOffsets taken;
  taken.dmx2Read = ReadDmx2(row[kColDmx2], taken.sixteenBit);
  taken.sixteenBit = taken.dmx2Read && taken.sixteenBit;
  taken.high = DmxOffset(row[kColDmx1]);
  taken.low = taken.sixteenBit ? DmxOffset(row[kColDmx2]) : 0;
  taken.typeCode = TypeCode(row);
  return taken;
}

// One complaint per gap; a single offset keeps the design's own wording.
std::string UnusedSpanText(int first, int last) {
  if (first == last) {
    return "Unused dmx channel (" + std::to_string(first) + ") in range!";
  }
  return "Unused dmx channels (" + std::to_string(first) + " to " + std::to_string(last) + ") in range!";
}

// A row's complaint ends in its row number; made in one allocation, as a
// long grid may have thousands of them.
std::string WithRowNumber(std::string_view text, int row) {
  char digits[16];
  const auto length = static_cast<std::size_t>(std::to_chars(std::begin(digits), std::end(digits), row).ptr - digits);
  std::string message;
  message.reserve(text.size() + length);
  message.append(text).append(digits, length);
  return message;
}

// Printable ASCII is no control character and has its own byte in the file.
bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

bool HasControlInLine(std::string_view text) { return NeedsCleaning(text, TextBoxKind::SingleLine); }
bool HasUnwritable(std::string_view text) { return !FitsWindows1252(text); }

// Characters that would reach the file as control characters or as "?".
void CheckCharacters(const FixtureProfile& profile, int page, std::vector<Complaint>& complaints) {
  for (const ProfileField& field : kProfileFields) {
    if (field.page != page || !field.Typed()) {
      continue;
    }
    const std::string& text = profile.*field.value;
    if (NeedsCleaning(text, field.Box())) {
      complaints.push_back({page, 0, std::string(field.complaintName) + " cannot contain control characters!"});
    }
    if (!FitsWindows1252(text)) {
      complaints.push_back(
          {page, 0, std::string(field.complaintName) + " has a character the file cannot hold (written as ?)!"});
    }
  }
}

void CheckGeneral(const FixtureProfile& profile, bool kindSelected, std::vector<Complaint>& complaints) {
  const auto complain = [&complaints](const char* text) { complaints.push_back({kGeneralPage, 0, text}); };
  if (Trimmed(profile.manifacturer).empty()) {
    complain("Manifacturer cannot be empty!");
  }
  if (Trimmed(profile.model).empty()) {
    complain("Model cannot be empty!");
  }
  if (Trimmed(profile.nameondesk).empty() ||
      std::any_of(profile.nameondesk.begin(), profile.nameondesk.end(), IsBlank)) {
    complain("Name on desk cannot contain spaces or be empty!");
  }
  if (!kindSelected) {
    complain("Please choose type of fixture!");
  }
}

void CheckDegrees(const FixtureProfile& profile, bool kindSelected, std::vector<Complaint>& complaints) {
  if (kindSelected && profile.kind == FixtureKind::OtherKind) {
    return;
  }
  if (!NumeralWithin(profile.degreespan, 1, 719)) {
    complaints.push_back({kPanTiltPage, 0, "Pan degrees must be 1 to 719!"});
  }
  if (!NumeralWithin(profile.degreestilt, 1, 359)) {
    complaints.push_back({kPanTiltPage, 0, "Tilt degrees must be 1 to 359!"});
  }
}

void CheckChannels(const std::vector<ChannelRow>& channels, std::vector<Complaint>& complaints) {
  std::vector<RowOffsets> offsets;
  offsets.reserve(channels.size());
  std::vector<bool> used(kLastUniverseChannel + 1, false);  // by offset
  int highest = 0;
  for (const ChannelRow& row : channels) {
    const RowOffsets taken = OffsetsOf(row);
    offsets.push_back(taken);
    for (const int offset : {taken.high, taken.low}) {
      if (offset > 0 && offset <= kLastUniverseChannel) {
        used[static_cast<std::size_t>(offset)] = true;
        highest = std::max(highest, offset);
      }
    }
  }
  for (int offset = 1; offset <= highest; ++offset) {
    if (used[static_cast<std::size_t>(offset)]) {
      continue;
    }
    int last = offset;
    while (!used[static_cast<std::size_t>(last + 1)]) {
      ++last;  // stops at highest, which is in use
    }
    complaints.push_back({kChannelPage, 0, UnusedSpanText(offset, last)});
    offset = last;
  }

  bool htpSeen = false;
  // Flat tables rather than sets: a long grid is checked after every change.
  constexpr int kKeys = 21;                                  // keys 1 to 20
  std::vector<bool> assignments(2 * kKeys, false);           // wheel A or B, key
  constexpr int kTabledOffsets = 65535;                      // the rare larger ones go in a set
  std::vector<bool> offsetsSeen(kTabledOffsets + 1, false);  // by offset
  std::set<int> largeOffsetsSeen;
  for (std::size_t index = 0; index < channels.size(); ++index) {
    const ChannelRow& row = channels[index];
    const int gridRow = static_cast<int>(index) + 1;
    const auto complain = [&complaints, gridRow](std::string_view text) {
      complaints.push_back({kChannelPage, gridRow, WithRowNumber(text, gridRow)});
    };

    if (offsets[index].high == 0) {
      complaints.push_back({kChannelPage, gridRow, "DMX cannot be zero! Maybe one unused row to delete?"});
    }
    if (offsets[index].high > kLastUniverseChannel || offsets[index].low > kLastUniverseChannel) {
      complain("DMX channel above 512 at line ");
    }
    if (!offsets[index].dmx2Read) {
      complain("dmx2 must be a number (0 for 8 bit) at line ");
    }
    const bool htp = offsets[index].typeCode == "H";
    if (htp && htpSeen) {
      complain("There may be only 1 HTP channel! There is a second at line ");
    }
    htpSeen = htpSeen || htp;
    if (htp && offsets[index].sixteenBit) {
      complain("An HTP channel cannot be 16 bit i.e. a 16 bit channel cannot be HTP, line ");
    }
    const std::optional<int> wheel = Wheel(row);
    if (!wheel) {
      complain("Wheel must be 1 (A) or 61 (B) at line ");
    }
    const std::optional<int> key = CodeWithin(row[kColKey], 1, 20);
    if (!key) {
      complain("Key ID out of bounds (1-20) at line ");
    }
    if (wheel && key) {
      const auto assignment = static_cast<std::size_t>((*wheel == 1 ? 0 : kKeys) + *key);
      if (assignments[assignment]) {
        complain("Key assignament duplicated at line ");
      }
      assignments[assignment] = true;
    }
    if (!CodeWithin(row[kColRatio], 1, 100)) {
      complain("Ratio % value out of bounds (1-100) at line ");
    }
    if (!LevelWithin(row[kColLocate])) {
      complain("Locate value out of bounds (0-255) at line ");
    }
    if (!LevelWithin(row[kColHighlight])) {
      complain("Highligt value out of bounds (0-255) at line ");
    }
    if (!LevelWithin(row[kColLowlight])) {
      complain("Lolight value out of bounds (0-255) at line ");
    }
    if (offsets[index].typeCode.empty()) {
      complain("Invalid Channel Type at line ");
    }
    bool duplicated = false;
    for (const int offset : {offsets[index].high, offsets[index].low}) {
      if (offset > kTabledOffsets) {
        duplicated = !largeOffsetsSeen.insert(offset).second || duplicated;
      } else if (offset > 0) {
        duplicated = duplicated || offsetsSeen[static_cast<std::size_t>(offset)];
        offsetsSeen[static_cast<std::size_t>(offset)] = true;
      }
    }
    if (duplicated) {
      complain("DMX channel duplicated at line ");
    }
    if (std::all_of(row.begin(), row.end(), IsPrintableAscii)) {
      continue;  // the usual row: nothing for the character checks to find
    }
    const auto anyCell = [&row](bool (*faulty)(std::string_view)) {
      return std::any_of(row.begin(), row.end(), [faulty](const std::string& cell) { return faulty(cell); });
    };
    if (anyCell(HasControlInLine)) {
      complain("Control character in a cell at line ");
    }
    if (anyCell(HasUnwritable)) {
      complain("Character the file cannot hold (written as ?) at line ");
    }
  }
}

// The channel count goes into the file as 512 less it.
void CheckChannelCount(const std::string& count, std::vector<Complaint>& complaints) {
  double channels = 0;
  if (ParseWholeDecimal(count, channels) && channels > kLastUniverseChannel) {
    complaints.push_back({kChannelPage, 0, "Total number of dmx channels cannot be above 512!"});
  }
}

}  // namespace

std::vector<Complaint> CheckProfile(const FixtureProfile& profile, bool kindSelected) {
  std::vector<Complaint> complaints;
  CheckGeneral(profile, kindSelected, complaints);
  CheckCharacters(profile, kGeneralPage, complaints);
  CheckDegrees(profile, kindSelected, complaints);
  CheckCharacters(profile, kPanTiltPage, complaints);
  CheckChannelCount(profile.dmxchannels, complaints);
  CheckChannels(profile.channels, complaints);
  CheckCharacters(profile, kTextsPage, complaints);
  return complaints;
}

}  // namespace zandrel
