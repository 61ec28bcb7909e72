// SPDX-License-Identifier: MIT
#include "core/profile/profile_cross_checks.h"

#include <algorithm>
#include <utility>

#include "core/profile/profile_writer.h"

namespace zandrel::profile_reading {
namespace {

// The display line "Set to <count> DMX, 8bit".
constexpr std::size_t kCountDisplayLine = 5;

// The writer's display lines for the count, the count without its blanks
// where the file's display line shows it so.
std::vector<std::string> DisplayLinesFor(const AddressLines& lines, std::string& channelCount, ReadNotes& notes) {
  // AddressBlockLines must give at least six lines, since its result is indexed at the count line
  // below without a size check.
  std::vector<std::string> display = AddressBlockLines(channelCount);
  const std::string count(WithoutBlanksAround(channelCount));
  // The size test comes first because the file's block may hold fewer than six lines. Without
  // blanks around the count, or when the file shows it with them, there is nothing to decide.
  if (kCountDisplayLine >= lines.display.size() || count == channelCount ||
      lines.display[kCountDisplayLine].item == display[kCountDisplayLine]) {
    return display;
  }
  std::vector<std::string> trimmed = AddressBlockLines(count);
  if (lines.display[kCountDisplayLine].item != trimmed[kCountDisplayLine]) {
    return display;
  }
  notes.Lose(lines.typeLine, "the blanks around the channel count are left out, as line " +
                                 std::to_string(lines.display[kCountDisplayLine].number) + " shows it without them");
  // channelCount belongs to the caller: with " 12 " on the TYPE line and "Set to 12 DMX, 8bit" in
  // the block, it leaves here as "12".
  channelCount = count;
  return trimmed;
}

}  // namespace

void CheckFixedLines(const AddressLines& lines, std::string& channelCount, ReadNotes& notes) {
  // Runs before the limits are built, since it may trim channelCount, and the limit lines must be
  // for the trimmed count.
  const std::vector<std::string> display = DisplayLinesFor(lines, channelCount, notes);
  for (std::size_t index = 0; index < lines.display.size(); ++index) {
    const Line& line = lines.display[index];
    // Display lines must match at their own position; a line missing at the end gets no note.
    if (index < display.size() && line.item == display[index]) {
      notes.Use(line);
    } else if (index == kCountDisplayLine) {
      notes.Lose(line.number,
                 "not kept: " + Excerpt(line.text) + ", which does not match the channel count " + channelCount);
    } else {
      notes.LoseLine(line);
    }
  }
  const std::vector<std::string> limits = AddressLimitLines(channelCount);
  for (const Line& line : lines.limits) {
    // Limit lines match in any order, and a repeated one is accepted again.
    if (std::find(limits.begin(), limits.end(), line.item) != limits.end()) {
      notes.Use(line);
    } else {
      notes.LoseLine(line);
    }
  }
}

}  // namespace zandrel::profile_reading
