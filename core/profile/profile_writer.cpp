// SPDX-License-Identifier: MIT
#include "core/profile/profile_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/common/window_caption.h"
#include "core/ports/clock.h"
#include "core/ports/file_output.h"
#include "core/ports/message_boxes.h"
#include "core/profile/channel_record.h"
#include "core/profile/fixture_profile.h"
#include "core/profile/last_profile_folder.h"
#include "core/profile/profile_format.h"
#include "core/profile/windows1252.h"

namespace zandrel {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kDefaultFileName = "MyFixture.R20";
constexpr std::string_view kProfileExtension = ".R20";

// The address block's display lines before and after the one that carries
// the channel count: the desk's default patching information.
constexpr std::array<std::string_view, 5> kDisplayLinesBeforeCount = {R"("Handle %2d"h)", R"("Fixture %11s"n)",
                                                                      R"("DMX %03d"d)", R"("")", R"("")"};
constexpr std::array<std::string_view, 2> kDisplayLinesAfterCount = {R"("")", R"("")"};

class LineList {
 public:
  // A line that must stay one line: a stray CR or LF in a value becomes a
  // blank, so it cannot split a record or the name and device lines.
  void Add(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    lines_.push_back(std::move(line));
  }
  void AddBlankComments(int count) {
    for (int index = 0; index < count; ++index) {
      Add(kBlankComment);
    }
  }

  // One comment line per line of text. A CR ends a line and takes the LF
  // after it along; a lone LF ends a line too, so that no part of the text
  // can reach the desk as a line without its "; ".
  void AddCommentLines(std::string_view text) {
    while (true) {
      const std::size_t end = text.find_first_of("\r\n");
      lines_.push_back(std::string(kBlankComment).append(text.substr(0, end)));
      if (end == std::string_view::npos) {
        return;
      }
      std::size_t next = end + 1;
      if (text[end] == '\r' && next < text.size() && text[next] == '\n') {
        ++next;
      }
      text.remove_prefix(next);
    }
  }

  // The patch text as typed: its CR LF breaks end lines, anything else stays.
  void AddTextLines(std::string_view text) {
    while (true) {
      const std::size_t end = text.find(kLineEnd);
      lines_.emplace_back(text.substr(0, end));
      if (end == std::string_view::npos) {
        return;
      }
      text.remove_prefix(end + kLineEnd.size());
    }
  }

  std::vector<std::string> Take() { return std::move(lines_); }

 private:
  std::vector<std::string> lines_;
};

// A line such as DEVICE SPOT250: the keyword, a blank and the value.
std::string Item(std::string_view keyword, std::string_view value) {
  return std::string(keyword).append(" ").append(value);
}

std::optional<std::string> HighestAddressLine(std::string_view count) {
  double channels = 0;
  if (!ParseWholeDecimal(count, channels)) {
    return std::nullopt;
  }
  const double highest = kLastUniverseChannel - channels;
  if (!std::isfinite(highest)) {
    return std::nullopt;  // a count too long for a double is as good as none
  }
  return "MAXDMX=" + PlainNumeral(highest);
}

// The name box keeps no control character, but a profile filled in code may
// hold one; it reaches the dialog's name field as the box would keep it.
std::string ProposedFileName(const std::string& nameondesk) {
  const std::string name = CleanSingleLine(nameondesk);
  if (name.find_first_not_of(' ') == std::string::npos) {
    return std::string(kDefaultFileName);
  }
  return name + std::string(kProfileExtension);
}

void ShowMessage(MessageBoxes& messages, std::string text, MessageIcon icon) {
  messages.Show({std::move(text), kWindowCaption, MessageButtons::Ok, icon, MessageAnswer::Ok});
}

}  // namespace

MessageBoxRequest WriteFailedWarning(const std::string& path, const std::string& error) {
  return {"File " + path + " could not be written: " + error, kWindowCaption, MessageButtons::Ok, MessageIcon::Warning,
          MessageAnswer::Ok};
}

bool SaveProfileFile(const FixtureProfile& profile, const std::string& path, const LocalDateTime& when,
                     FileOutput& output, std::string& error) {
  const std::unique_ptr<FileSink> sink = output.Create(path, error);
  return sink != nullptr && WriteProfileLines(ProfileLines(profile, path, when), *sink, error) && sink->Commit(error);
}

std::vector<std::string> ProfileLines(const FixtureProfile& profile, std::string_view path, const LocalDateTime& when) {
  LineList lines;
  lines.AddCommentLines(profile.morecomment);
  lines.AddBlankComments(2);
  lines.Add(std::string(kSaveStampStart).append(path).append(kSaveStampSaved) + DateText(when) + " " + TimeText(when));
  lines.AddBlankComments(2);
  lines.Add(Item(kDeviceKeyword, profile.nameondesk));
  lines.Add(Item(kNameKeyword, "\"" + profile.manifacturer + "\" \"" + profile.model + "\""));
  lines.AddBlankComments(1);
  lines.Add(std::string(kTypeLineStart).append(profile.dmxchannels).append(kTypeLineEnd));
  lines.AddBlankComments(1);
  lines.Add(Item(kMirrorKeyword, std::to_string(static_cast<int>(profile.kind)) + " " + profile.degreespan + " " +
                                     profile.degreestilt));
  lines.AddBlankComments(1);

  lines.Add(kAddressKeyword);
  for (const std::string& line : AddressBlockLines(profile.dmxchannels)) {
    lines.Add(line);
  }
  lines.Add(kAddressEndKeyword);
  lines.AddBlankComments(1);

  for (const std::string& line : AddressLimitLines(profile.dmxchannels)) {
    lines.Add(line);
  }
  lines.AddBlankComments(2);

  lines.Add(kDmxKeyword);
  for (const ChannelRow& row : profile.channels) {
    bool sixteenBit = false;
    if (!ReadDmx2(row[kColDmx2], sixteenBit)) {
      continue;  // such a row has no record
    }
    lines.Add(*EncodeChannelRecord(row, false));
    if (sixteenBit) {
      lines.Add(*EncodeChannelRecord(row, true));
    }
  }
  lines.Add(kEndKeyword);
  lines.AddBlankComments(2);

  lines.Add(kTextKeyword);
  lines.AddTextLines(profile.patchdisplay);
  lines.Add(kEndKeyword);
  lines.Add(kAttributeKeyword);
  lines.Add(kAttributeSectionBody);
  lines.Add(kEndKeyword);
  lines.AddBlankComments(2);
  return lines.Take();
}

std::vector<std::string> AddressBlockLines(std::string_view count) {
  std::vector<std::string> lines(kDisplayLinesBeforeCount.begin(), kDisplayLinesBeforeCount.end());
  lines.push_back("\"Set to " + std::string(count) + " DMX, 8bit\"");
  lines.insert(lines.end(), kDisplayLinesAfterCount.begin(), kDisplayLinesAfterCount.end());
  return lines;
}

std::vector<std::string> AddressLimitLines(std::string_view count) {
  std::vector<std::string> lines = {"MINDMX=1"};
  if (std::optional<std::string> highest = HighestAddressLine(count)) {
    lines.push_back(std::move(*highest));
  }
  lines.emplace_back("DIVBY=1");
  return lines;
}

bool WriteProfileLines(const std::vector<std::string>& lines, FileSink& sink, std::string& error) {
  return std::all_of(lines.begin(), lines.end(), [&](const std::string& line) {
    return sink.Write(EncodeWindows1252(line).append(kLineEnd), error);
  });
}

WriteResult WriteProfile(const FixtureProfile& profile, const ProfileWriterPorts& ports) {
  std::string begunInTheWindow;
  return WriteProfile(profile, ports, begunInTheWindow);
}

WriteResult WriteProfile(const FixtureProfile& profile, const ProfileWriterPorts& ports, std::string& openedFile) {
  SaveFileDialog& dialog = ports.dialog;
  dialog.SetDialogTitle(kWindowCaption);
  dialog.SetFilter(kProfileFilter);
  dialog.SetFlags(kProfileDialogFlags);
  dialog.SetCancelError(true);
  dialog.SetFileName(openedFile.empty() ? ProposedFileName(profile.nameondesk) : openedFile);
  LastProfileFolder lastFolder(ports.settings);
  dialog.SetInitialFolder(lastFolder.Folder());
  if (!dialog.ShowSave()) {
    return WriteResult::Cancelled;
  }
  const std::string path = dialog.FileName();
  if (path.empty()) {
    return WriteResult::Cancelled;
  }

  std::string error;
  if (!SaveProfileFile(profile, path, ports.clock.Now(), ports.output, error)) {
    ports.messages.Show(WriteFailedWarning(path, error));
    return WriteResult::Failed;
  }
  lastFolder.RememberFileAt(path);
  if (!openedFile.empty()) {
    openedFile = path;
  }
  ShowMessage(ports.messages, "File " + path + " has been created!", MessageIcon::Information);
  return WriteResult::Written;
}

}  // namespace zandrel
