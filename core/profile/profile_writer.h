// SPDX-License-Identifier: MIT
// The writer of the .R20 profile: asks the save dialog for a path, lays out
// the lines (comments, device and type lines, the fixed address block, the
// channel records of channel_record.h, the patch text) and hands the
// Windows-1252 bytes to a FileOutput, which replaces the target only whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/common/date_time.h"
#include "core/ports/save_dialog.h"

namespace zandrel {

class Clock;
class FileOutput;
class FileSink;
class MessageBoxes;
class Settings;
struct FixtureProfile;
struct MessageBoxRequest;

inline constexpr const char* kProfileFilter = "*.R20|*.R20";
inline constexpr int kProfileDialogFlags =
    kSaveFlagOverwritePrompt | kSaveFlagHideReadOnly | kSaveFlagNoChangeDir | kSaveFlagPathMustExist;
static_assert(kProfileDialogFlags == 2062);

// Everything WriteProfile needs from outside the process.
struct ProfileWriterPorts {
  SaveFileDialog& dialog;
  MessageBoxes& messages;
  const Clock& clock;
  FileOutput& output;
  // Where the last profile was opened or saved.
  Settings& settings;
};

enum class WriteResult { Cancelled, Written, Failed };

// The file's lines, UTF-8, without line ends, for a profile saved at path
// at the time when. Lines of the patch text may hold a lone CR or LF as
// typed; no other line holds either.
std::vector<std::string> ProfileLines(const FixtureProfile& profile, std::string_view path, const LocalDateTime& when);

// The display lines between DEVICEADDRESS and DAEND for a channel count: the
// desk's default patching information, fixed but for the count.
std::vector<std::string> AddressBlockLines(std::string_view count);

// The address limits between DAEND and DMX; MAXDMX (kLastUniverseChannel
// less the count) only for a count that converts to a number.
std::vector<std::string> AddressLimitLines(std::string_view count);

// The one line of the ATTR section.
inline constexpr std::string_view kAttributeSectionBody = "obsolete";

// Writes each line as Windows-1252 followed by CR LF; stops at the first
// failure, with its reason in error.
bool WriteProfileLines(const std::vector<std::string>& lines, FileSink& sink, std::string& error);

// Writes the profile's file at path, saved at the time when, through output;
// false, with the reason in error, when it could not be written.
bool SaveProfileFile(const FixtureProfile& profile, const std::string& path, const LocalDateTime& when,
                     FileOutput& output, std::string& error);

// The warning when the profile could not be written at path.
MessageBoxRequest WriteFailedWarning(const std::string& path, const std::string& error);

// Asks for a path, in the folder of the last profile opened or saved, and
// writes the profile there. Cancelled: the dialog was cancelled or gave no
// name, nothing is touched or shown. Written: the file is in place, its
// folder remembered, and the completion message was shown. Failed: the
// target is as it was and a warning names the path and the reason.
WriteResult WriteProfile(const FixtureProfile& profile, const ProfileWriterPorts& ports);

// The same for a profile opened from openedFile: the dialog proposes that
// file itself rather than the name on desk, so that saving again replaces
// it after the overwrite question; written elsewhere, the profile's file is
// the one written. An empty openedFile is a profile begun in the window.
WriteResult WriteProfile(const FixtureProfile& profile, const ProfileWriterPorts& ports, std::string& openedFile);

}  // namespace zandrel
