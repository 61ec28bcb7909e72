// SPDX-License-Identifier: MIT
// The reader's DMX section: channel records read back as the writer writes
// them or as hand editing leaves them, and turned into the channel grid's
// rows, a 16-bit channel's two records into one row.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/profile/channel_row.h"
#include "core/profile/profile_file_lines.h"

namespace zandrel::profile_reading {

// The parts of a channel record before its label, in file order.
enum HeadPart : std::size_t { kKey, kWheel, kCode, kDmx, kRatio, kCurveInversion, kAttribute, kHeadParts };

// What a hand-edited record needed to be read.
enum RecordMend : std::size_t { kTabBetweenFields, kSeveralBlanks, kBlanksBeforeComment, kNoCommentPart, kRecordMends };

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

// False for a line that is no channel record.
bool ParseChannelRecord(const std::string& text, Record& record);
// Notes how a record is not in the writer's form.
void ReportRecordMends(const Record& record, ReadNotes& notes);
// One row per record, or per main record and its low-byte record; the row
// "new line" leaves where there is no record.
std::vector<ChannelRow> ChannelRowsOf(const std::vector<Record>& records, ReadNotes& notes);

}  // namespace zandrel::profile_reading
