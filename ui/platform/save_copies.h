// SPDX-License-Identifier: MIT
// The files a save of ours leaves on the way: temporary files and copies of
// an old profile, named ".zandrel-PID-N" plus a suffix, so that the process
// that made one can be told; and for each copy a record in the user's state
// folder that names the file it belongs to, so that the next start can
// offer it back.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/interrupted_saves.h"
#include "ui/platform/file_system_calls.h"

namespace zandrel {

inline constexpr std::string_view kTemporarySuffix = ".tmp";
inline constexpr std::string_view kCopySuffix = ".bak";
inline constexpr std::string_view kRecordSuffix = ".record";

// A stem no other save uses, in any folder.
std::string NewSaveStem();

// The process that made the file of that name, when it is one of ours with
// that suffix.
std::optional<pid_t> WriterOf(std::string_view name, std::string_view suffix);

// Removes the temporary files in folder (a descriptor) that processes of
// ours left when they died before finishing them.
void RemoveDeadTemporaries(int folder);

// "Zandrel" in the user's state folder, which XDG_STATE_HOME moves; empty
// when neither it nor HOME names one.
std::string DefaultStateFolder();

// Writes and syncs the record that the copy at copyPath holds the old
// contents of target; false, with the reason in error, when it cannot.
bool WriteSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const std::string& target,
                     const std::string& copyPath, std::string& error);
// Removes the record of the copy at copyPath, if there is one.
void RemoveSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const std::string& copyPath);

// The records in one state folder.
class StateFolderInterruptedSaves : public InterruptedSaves {
 public:
  explicit StateFolderInterruptedSaves(std::string stateFolder) : stateFolder_(std::move(stateFolder)) {}

  // Records of dead processes whose copy is gone, or which were never
  // written whole, are removed on the way, and so are temporary files.
  std::vector<InterruptedSave> Find() override;
  void Forget(const InterruptedSave& save, bool removeCopy) override;

 private:
  std::string stateFolder_;
};

}  // namespace zandrel
