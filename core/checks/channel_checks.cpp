// SPDX-License-Identifier: MIT
#include "core/checks/channel_checks.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string_view>

#include "core/checks/profile_check.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/common/wizard_pages.h"
#include "core/profile/channel_record.h"
#include "core/profile/profile_format.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

constexpr int kKeys = 21;  // keys 1 to 20, by number
// Offsets up to this are counted in flat tables; the rare larger ones in a map.
constexpr int kTabledOffsets = 65535;

// A row's complaints in the order they are listed. The ones marked "across"
// depend on the rows above and are found while listing; the others are the
// row's own and are kept as bits of RowCheck::faults.
enum RowFault : int {
  kZeroDmx,
  kAboveUniverse,
  kDmx2NotNumber,
  kSecondHtp,  // across
  kSixteenBitHtp,
  kBadWheel,
  kBadKey,
  kRepeatedAssignment,  // across
  kLabelCut,
  kBadRatio,
  kBadLocate,
  kBadHighlight,
  kBadLowlight,
  kBadChannelType,
  kDuplicatedOffset,  // across
  kControlCharacter,
  kUnwritableCharacter,
  kRowFaultCount,
};

// Each complaint's text; the row number follows it.
constexpr const char* kFaultTexts[kRowFaultCount] = {
    "DMX cannot be zero! Maybe one unused row to delete?",  // no row number
    "DMX channel above 512 at line ",
    "dmx2 must be a number (0 for 8 bit) at line ",
    "There may be only 1 HTP channel! There is a second at line ",
    "An HTP channel cannot be 16 bit i.e. a 16 bit channel cannot be HTP, line ",
    "Wheel must be 1 (A) or 61 (B) at line ",
    "Key ID out of bounds (1-20) at line ",
    "Key assignament duplicated at line ",
    "Attribute label longer than 12 characters at line ",  // then what is written
    "Ratio % value out of bounds (1-100) at line ",
    "Locate value out of bounds (0-255) at line ",
    "Highligt value out of bounds (0-255) at line ",
    "Lolight value out of bounds (0-255) at line ",
    "Invalid Channel Type at line ",
    "DMX channel duplicated at line ",
    "Control character in a cell at line ",
    "Character the file cannot hold (written as ?) at line ",
};

constexpr std::uint32_t Bit(RowFault fault) { return std::uint32_t{1} << fault; }

// The number of a text that is a plain whole numeral within the bounds.
std::optional<int> CodeWithin(const std::string& cell, int lowest, int highest) {
  int value = 0;
  if (!ParsePlainInteger(LeadingCode(cell), value) || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

// Levels go into the file as the number the cell begins with.
bool LevelWithin(const std::string& cell) {
  const double value = LeadingNumber(cell);
  return value == std::floor(value) && value >= -1 && value <= 255;
}

// A DMX offset cell's number, or 0 when it holds no usable offset.
int DmxOffset(const std::string& cell) { return CodeWithin(cell, 1, std::numeric_limits<int>::max()).value_or(0); }

std::optional<int> Wheel(const std::string& cell) {
  const std::string_view code = LeadingCode(cell);
  if (code == "1") {
    return 1;
  }
  if (code == "61") {
    return 61;
  }
  return std::nullopt;
}

// Printable ASCII is no control character and has its own byte in the file.
bool IsPrintableAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
}

// Whether the writer keeps less of the label than it holds.
bool LabelCut(const std::string& label) {
  const std::size_t start = std::min(label.find_first_not_of(' '), label.size());
  return QuoteLabel(label).size() - 2 < label.size() - start;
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
std::string WithRowNumber(std::string_view text, int row, std::string_view after = {}) {
  char digits[16];
  const auto length = static_cast<std::size_t>(std::to_chars(std::begin(digits), std::end(digits), row).ptr - digits);
  std::string message;
  message.reserve(text.size() + length + after.size());
  message.append(text).append(digits, length).append(after);
  return message;
}

// Which offsets the rows above have taken, while listing.
class OffsetsSeen {
 public:
  // Marks the row's offsets as taken; true when one was taken before.
  bool Take(const RowCheck& row) {
    bool duplicated = false;
    for (const int offset : {row.high, row.low}) {
      if (offset > kTabledOffsets) {
        duplicated = !large_.insert(offset).second || duplicated;
      } else if (offset > 0) {
        duplicated = duplicated || seen_[static_cast<std::size_t>(offset)];
        seen_[static_cast<std::size_t>(offset)] = true;
      }
    }
    return duplicated;
  }

 private:
  std::vector<bool> seen_ = std::vector<bool>(kTabledOffsets + 1, false);
  std::set<int> large_;
};

}  // namespace

std::string LabelCutNote(const std::string& label) {
  return LabelCut(label) ? "The file keeps 12 characters: " + QuoteLabel(label) : std::string();
}

ChannelChecks::ChannelChecks(const std::vector<ChannelRow>& rows) : rows_(&rows) { CheckAllRows(); }

ChannelChecks::ChannelChecks(TextGrid& grid) : grid_(&grid) {
  CheckAllRows();
  grid.AddObserver(*this);
}

ChannelChecks::~ChannelChecks() {
  if (grid_ != nullptr) {
    grid_->RemoveObserver(*this);
  }
}

const std::string& ChannelChecks::Cell(std::size_t index, int col) const {
  if (grid_ != nullptr) {
    return grid_->TextMatrix(static_cast<int>(index) + 1, col);
  }
  return (*rows_)[index][static_cast<std::size_t>(col)];
}

// Each cell is read once.
RowCheck ChannelChecks::Examine(std::size_t index) const {
  RowCheck check;
  std::uint32_t faults = 0;
  const auto fault = [&faults](RowFault which, bool holds) {
    if (holds) {
      faults |= Bit(which);
    }
  };
  bool sixteenBit = false;
  const bool dmx2Read = ReadDmx2(Cell(index, kColDmx2), sixteenBit);
  sixteenBit = dmx2Read && sixteenBit;
  check.high = DmxOffset(Cell(index, kColDmx1));
  check.low = sixteenBit ? DmxOffset(Cell(index, kColDmx2)) : 0;
  const std::string_view typeCode = ChannelCode(Cell(index, kColChannelType), false);
  check.htp = typeCode == "H";
  fault(kZeroDmx, check.high == 0);
  fault(kAboveUniverse, check.high > kLastUniverseChannel || check.low > kLastUniverseChannel);
  fault(kDmx2NotNumber, !dmx2Read);
  fault(kSixteenBitHtp, check.htp && sixteenBit);
  const std::optional<int> wheel = Wheel(Cell(index, kColWheel));
  fault(kBadWheel, !wheel);
  const std::optional<int> key = CodeWithin(Cell(index, kColKey), 1, 20);
  fault(kBadKey, !key);
  if (wheel && key) {
    check.assignment = (*wheel == 1 ? 0 : kKeys) + *key;
  }
  fault(kLabelCut, LabelCut(Cell(index, kColAttributeLabel)));
  fault(kBadRatio, !CodeWithin(Cell(index, kColRatio), 1, 100));
  fault(kBadLocate, !LevelWithin(Cell(index, kColLocate)));
  fault(kBadHighlight, !LevelWithin(Cell(index, kColHighlight)));
  fault(kBadLowlight, !LevelWithin(Cell(index, kColLowlight)));
  fault(kBadChannelType, typeCode.empty());
  bool plain = true;  // the usual row: nothing for the character checks to find
  for (int col = 0; col < kChannelColumnCount && plain; ++col) {
    plain = IsPrintableAscii(Cell(index, col));
  }
  for (int col = 0; col < kChannelColumnCount && !plain; ++col) {
    const std::string& text = Cell(index, col);
    fault(kControlCharacter, NeedsCleaning(text, TextBoxKind::SingleLine));
    fault(kUnwritableCharacter, !FitsWindows1252(text));
  }
  check.faults = faults;
  return check;
}

void ChannelChecks::CheckAllRows() {
  offsetUses_.assign(kLastUniverseChannel + 1, 0);
  largeOffsetUses_.clear();
  sharedOffsets_ = 0;
  assignmentUses_.fill(0);
  repeatedAssignments_ = 0;
  htpRows_ = 0;
  ownFaults_ = 0;
  const std::size_t rows = grid_ != nullptr ? static_cast<std::size_t>(grid_->Rows() - 1) : rows_->size();
  checks_.clear();
  checks_.reserve(rows);
  for (std::size_t index = 0; index < rows; ++index) {
    checks_.push_back(Examine(index));
    Tally(checks_.back(), 1);
  }
}

void ChannelChecks::TallyOffset(int offset, int sign) {
  if (offset <= 0) {
    return;
  }
  if (offset <= kTabledOffsets && static_cast<std::size_t>(offset) >= offsetUses_.size()) {
    offsetUses_.resize(static_cast<std::size_t>(offset) + 1, 0);
  }
  int& uses = offset > kTabledOffsets ? largeOffsetUses_[offset] : offsetUses_[static_cast<std::size_t>(offset)];
  const bool sharedBefore = uses > 1;
  uses += sign;
  sharedOffsets_ += (uses > 1 ? 1 : 0) - (sharedBefore ? 1 : 0);
  if (uses == 0 && offset > kTabledOffsets) {
    largeOffsetUses_.erase(offset);
  }
}

void ChannelChecks::Tally(const RowCheck& row, int sign) {
  TallyOffset(row.high, sign);
  TallyOffset(row.low, sign);
  if (row.assignment >= 0) {
    int& uses = assignmentUses_[static_cast<std::size_t>(row.assignment)];
    repeatedAssignments_ -= std::max(uses - 1, 0);
    uses += sign;
    repeatedAssignments_ += std::max(uses - 1, 0);
  }
  htpRows_ += row.htp ? sign : 0;
  ownFaults_ += sign * std::popcount(row.faults);
}

void ChannelChecks::RowsInserted(RowSpan rows) {
  std::vector<RowCheck> inserted;
  inserted.reserve(static_cast<std::size_t>(rows.count));
  for (int row = rows.first; row <= rows.Last(); ++row) {
    inserted.push_back(Examine(static_cast<std::size_t>(row - 1)));
    Tally(inserted.back(), 1);
  }
  checks_.insert(checks_.begin() + (rows.first - 1), inserted.begin(), inserted.end());
}

void ChannelChecks::RowsAboutToBeRemoved(RowSpan rows) {
  for (int row = rows.first; row <= rows.Last(); ++row) {
    Tally(checks_[static_cast<std::size_t>(row - 1)], -1);
  }
}

void ChannelChecks::RowsRemoved(RowSpan rows) {
  checks_.erase(checks_.begin() + (rows.first - 1), checks_.begin() + rows.Last());
}

void ChannelChecks::CellsAboutToChange(RowSpan rows, int /*firstCol*/, int /*lastCol*/) {
  for (int row = std::max(rows.first, 1); row <= rows.Last(); ++row) {
    Tally(checks_[static_cast<std::size_t>(row - 1)], -1);
  }
}

void ChannelChecks::CellsChanged(RowSpan rows, int /*firstCol*/, int /*lastCol*/) {
  for (int row = std::max(rows.first, 1); row <= rows.Last(); ++row) {
    RowCheck& check = checks_[static_cast<std::size_t>(row - 1)];
    check = Examine(static_cast<std::size_t>(row - 1));
    Tally(check, 1);
  }
}

void ChannelChecks::RowsAboutToBeReplaced() {}

void ChannelChecks::RowsReplaced() { CheckAllRows(); }

// Rows with an offset that a row above, or the row itself, takes too.
int ChannelChecks::DuplicatedOffsetRows() const {
  if (sharedOffsets_ == 0) {
    return 0;
  }
  OffsetsSeen seen;
  return static_cast<int>(
      std::count_if(checks_.begin(), checks_.end(), [&seen](const RowCheck& row) { return seen.Take(row); }));
}

ListedComplaints ChannelChecks::Complaints(const std::string& channelCount, std::size_t most) const {
  ListedComplaints complaints;
  const auto add = [&complaints, most](int gridRow, std::string text) {
    ++complaints.count;
    if (complaints.listed.size() < most) {
      complaints.listed.push_back({kChannelPage, gridRow, std::move(text)});
    }
  };
  // The channel count goes into the file as 512 less it.
  double channels = 0;
  if (ParseWholeDecimal(channelCount, channels) && channels > kLastUniverseChannel) {
    add(0, "Total number of dmx channels cannot be above 512!");
  }
  // Every gap from 1 up to the highest offset in use is one complaint.
  int highest = kLastUniverseChannel;
  while (highest > 0 && offsetUses_[static_cast<std::size_t>(highest)] == 0) {
    --highest;
  }
  for (int offset = 1; offset <= highest; ++offset) {
    if (offsetUses_[static_cast<std::size_t>(offset)] > 0) {
      continue;
    }
    int last = offset;
    while (offsetUses_[static_cast<std::size_t>(last + 1)] == 0) {
      ++last;  // stops at highest, which is in use
    }
    add(0, UnusedSpanText(offset, last));
    offset = last;
  }

  complaints.count += ownFaults_ + std::max(htpRows_ - 1, 0) + repeatedAssignments_ + DuplicatedOffsetRows();
  // Rows are walked only until the shown complaints are made.
  bool htpSeen = false;
  std::array<bool, 42> assignmentsSeen{};
  OffsetsSeen offsetsSeen;
  for (std::size_t index = 0; index < checks_.size() && complaints.listed.size() < most; ++index) {
    const RowCheck& row = checks_[index];
    std::uint32_t faults = row.faults;
    if (row.htp && htpSeen) {
      faults |= Bit(kSecondHtp);
    }
    htpSeen = htpSeen || row.htp;
    if (row.assignment >= 0) {
      bool& seen = assignmentsSeen[static_cast<std::size_t>(row.assignment)];
      if (seen) {
        faults |= Bit(kRepeatedAssignment);
      }
      seen = true;
    }
    if (offsetsSeen.Take(row)) {
      faults |= Bit(kDuplicatedOffset);
    }
    const int gridRow = static_cast<int>(index) + 1;
    for (int fault = 0; fault < kRowFaultCount && faults != 0 && complaints.listed.size() < most; ++fault) {
      if ((faults & Bit(static_cast<RowFault>(fault))) == 0) {
        continue;
      }
      faults &= ~Bit(static_cast<RowFault>(fault));
      const char* text = kFaultTexts[fault];
      if (fault == kZeroDmx) {
        complaints.listed.push_back({kChannelPage, gridRow, text});
      } else if (fault == kLabelCut) {
        const std::string written = " (written as " + QuoteLabel(Cell(index, kColAttributeLabel)) + ")";
        complaints.listed.push_back({kChannelPage, gridRow, WithRowNumber(text, gridRow, written)});
      } else {
        complaints.listed.push_back({kChannelPage, gridRow, WithRowNumber(text, gridRow)});
      }
    }
  }
  return complaints;
}

}  // namespace zandrel
