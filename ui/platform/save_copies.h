// SPDX-License-Identifier: MIT
// The files a save of ours leaves on the way: temporary files and copies of
// an old profile, named ".zandrel-PID-N" plus a suffix, so that the process
// that made one can be told; and for each copy a record in the user's state
// folder that names the file it belongs to, so that the next start can
// offer it back.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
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

// FNV-1a, 64 bits: enough to tell a save's own bytes from a torn file, and
// no library to link.
std::uint64_t ContentDigest(std::string_view bytes);

// The file a save rewrote and the bytes it was writing into it.
struct RecordedWrite {
  dev_t device = 0;
  ino_t inode = 0;
  std::uint64_t size = 0;
  std::uint64_t digest = 0;
};

// One record: full paths of the target and of its copy, and what the save
// was writing (absent in records of earlier versions).
struct SaveRecord {
  std::string target;
  std::string copy;
  std::optional<RecordedWrite> writing;
};

// The record's text, and the record read back from it.
std::string RecordText(const SaveRecord& record);
std::optional<SaveRecord> ParseRecord(std::string_view text);

// Why a file in the state folder, or the folder itself, may have been put
// there by someone else; empty when it is the user's own.
std::string UntrustedReason(const struct stat& status);

// The state folder, made private to the user where it is missing, open as
// a descriptor; -1 with the reason in error when it cannot be made, opened
// or trusted.
int OpenStateFolder(const std::string& stateFolder, std::string& error);

// Writes and syncs the record; false, with the reason in error, when it
// cannot.
bool WriteSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const SaveRecord& record,
                     std::string& error);
// Removes the record of the copy at copyPath, if there is one.
void RemoveSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const std::string& copyPath);
// After a whole save of target (its full path; file is what it is now):
// every other record of that file goes, with its copy, so no older copy is
// offered over the newer bytes. The record of keptCopy stays.
void RemoveRecordsOf(FileSystemCalls& calls, const std::string& stateFolder, const std::string& target,
                     const struct stat& file, const std::string& keptCopy);

// The records in one state folder, trusted only where the folder, the
// record and the copy are the user's and nobody else may write them, and
// only for profiles and range tables (files in rangeTableFolder).
class StateFolderInterruptedSaves : public InterruptedSaves {
 public:
  explicit StateFolderInterruptedSaves(std::string stateFolder, std::string rangeTableFolder = DefaultTableFolder());

  // Records of dead processes whose copy is gone, which were never written
  // whole, or whose target holds the bytes its save was writing, are
  // removed on the way, and so are temporary files. A target that is
  // another file now is not offered.
  FoundInterruptedSaves Find() override;
  void Forget(const InterruptedSave& save, bool removeCopy) override;

 private:
  static std::string DefaultTableFolder();

  std::string stateFolder_;
  std::string rangeTableFolder_;
};

}  // namespace zandrel
