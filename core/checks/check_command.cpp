// SPDX-License-Identifier: MIT
#include "core/checks/check_command.h"

#include <algorithm>
#include <string_view>

#include "core/checks/profile_check.h"
#include "core/common/wizard_pages.h"
#include "core/ports/file_input.h"
#include "core/profile/profile_format.h"
#include "core/profile/profile_reader.h"

namespace zandrel {
namespace {

// Where each page's fields and each channel's record stand in the file.
struct SectionLines {
  // The 1 does two jobs: it is the line reported when a section has no line of its own, and
  // FindSections reads it as "not found yet".
  int general = 1;
  int panTilt = 1;
  int channels = 1;
  int texts = 1;
  std::vector<int> records;  // by channel

  int Of(const Complaint& complaint) const {
    switch (complaint.page) {
      case kGeneralPage:
        return general;
      case kPanTiltPage:
        return panTilt;
      case kChannelPage:
        // Grid rows count from 1 and records from 0, so a complaint about row 3 takes records[2].
        // Row 0 means the page as a whole, and it, like a row beyond the records found, falls back
        // to the line of the section.
        return complaint.gridRow > 0 && static_cast<std::size_t>(complaint.gridRow) <= records.size()
                   ? records[static_cast<std::size_t>(complaint.gridRow - 1)]
                   : channels;
      case kTextsPage:
        return texts;
      default:
        return 1;
    }
  }
};

std::string_view Trimmed(std::string_view line) {
  // Lines are split at '\n' alone, so a CRLF file leaves a '\r' here that would spoil the
  // whole-line comparisons with the keywords.
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t' || line.back() == 0x1A)) {
    line.remove_suffix(1);
  }
  while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    line.remove_prefix(1);
  }
  return line;
}

bool Begins(std::string_view line, std::string_view keyword) {
  // The keyword must be a whole word, ended by a space or by the line's end; the size is compared
  // first so that the index stays in range.
  return line.starts_with(keyword) && (line.size() == keyword.size() || line[keyword.size()] == ' ');
}

// The reader has taken the file, so its items stand in order; the records
// are the lines of the DMX section that are neither blank nor comments.
SectionLines FindSections(std::string_view bytes) {
  SectionLines lines;
  bool inRecords = false;
  int number = 0;
  for (std::size_t start = 0; start < bytes.size(); ++number) {
    // Without a final newline, find returns npos and min turns it into the end of the text, so the
    // last line is still read.
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    std::string_view line = Trimmed(bytes.substr(start, end - start));
    start = end + 1;
    // A UTF-8 byte order mark would keep the first line from matching its keyword.
    if (number == 0 && line.starts_with("\xEF\xBB\xBF")) {
      line.remove_prefix(3);
    }
    const int at = number + 1;
    if (inRecords) {
      if (line == kEndKeyword) {
        inRecords = false;
      } else if (!line.empty() && line.front() != ';') {
        lines.records.push_back(at);
      }
    } else if (Begins(line, kDeviceKeyword) && lines.general == 1) {
      lines.general = at;
    } else if (Begins(line, kMirrorKeyword) && lines.panTilt == 1) {
      lines.panTilt = at;
    } else if (line == kDmxKeyword && lines.channels == 1) {
      lines.channels = at;
      inRecords = true;
    } else if (line == kTextKeyword && lines.texts == 1) {
      lines.texts = at;
    }
  }
  return lines;
}

// What is said about one file, each line "FILE:LINE: text" or "FILE: text".
ExitCode CheckOne(const std::string& file, FileInput& input, std::vector<std::string>& said) {
  std::string bytes;
  std::string error;
  if (!input.ReadAll(file, kLargestProfileBytes, bytes, error)) {
    said.push_back(file + ": " + error);
    return kNothingDone;
  }
  const ProfileReading reading = ReadProfile(bytes);
  const auto say = [&](int line, const std::string& text) {
    said.push_back(file + ":" + std::to_string(line) + ": " + text);
  };
  // Without a profile there is nothing to check, so the reader's failure is all that is said.
  if (!reading.profile) {
    say(reading.failure.line, reading.failure.text);
    return kNothingDone;
  }
  for (const ProfileReadNote& loss : reading.losses) {
    say(loss.line, loss.text);
  }
  if (reading.unlistedLosses > 0) {
    said.push_back(file + ": and " + std::to_string(reading.unlistedLosses) + " more changes of the file");
  }
  const SectionLines sections = FindSections(bytes);
  // The kind counts as selected here, so the complaint that asks for a type of fixture cannot
  // appear.
  for (const Complaint& complaint : CheckProfile(*reading.profile, true)) {
    say(sections.Of(complaint), complaint.text);
  }
  // Losses in reading count as well as complaints: either one makes the result kDoneInPart.
  return said.empty() ? kAllDone : kDoneInPart;
}

}  // namespace

ExitCode CheckProfiles(const std::vector<std::string>& files, bool quiet, FileInput& input, std::ostream& out) {
  ExitCode worst = kAllDone;
  for (const std::string& file : files) {
    std::vector<std::string> said;
    const ExitCode code = CheckOne(file, input, said);
    // A file that fails does not stop the loop; its code is merged and the next file is checked.
    worst = Worse(worst, code);
    if (quiet && code != kAllDone) {
      out << file << "\n";
    } else if (!quiet) {
      for (const std::string& line : said) {
        out << line << "\n";
      }
    }
  }
  return worst;
}

}  // namespace zandrel
