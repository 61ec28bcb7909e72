// SPDX-License-Identifier: MIT
#include "ui/platform/save_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Names the files a save leaves behind, finds those whose process has died, and keeps the records
// that tie a copy to its target. A save takes a stem from NewSaveStem, and WriteSaveRecord files a
// record under the copy's own stem. At a later start Find reads the process number back out of the
// names, clears dead temporaries in the state folder and returns the saves whose copy is still
// there. Forget then ends such a save. File names are the only link between these steps, so their
// form must stay the same everywhere.
constexpr std::string_view kStemPrefix = ".zandrel-";
constexpr const char* kStateFolderName = "Zandrel";
constexpr mode_t kRecordMode = 0600;

bool EndsWith(std::string_view text, std::string_view end) {
  // The size is compared first, since otherwise the subtraction would wrap round.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A process of another user still counts as running.
bool IsRunning(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

// Empty without a state folder or for a name not of a copy.
std::string RecordPath(const std::string& stateFolder, const std::string& copyPath) {
  std::string name = fs::path(copyPath).filename().string();
  if (stateFolder.empty() || !EndsWith(name, kCopySuffix)) {
    return {};
  }
  // Swaps the suffix: "/media/.zandrel-42-0.bak" has its record in ".zandrel-42-0.record" in the
  // state folder.
  name.resize(name.size() - kCopySuffix.size());
  return stateFolder + "/" + name + std::string(kRecordSuffix);
}

// A record holds the target's path and the copy's, each ending in a line
// feed; paths with a control character are never saved to.
std::optional<InterruptedSave> ReadRecord(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::size_t first = text.find('\n');
  if (first == std::string::npos || first == 0) {
    return std::nullopt;
  }
  const std::size_t second = text.find('\n', first + 1);
  // The second line feed must be the last character, so a record cut short is refused. In
  // "/a\n/b\n" the feeds are at 2 and 5 and the size is 6; an empty second path is refused too.
  if (second != text.size() - 1 || second == first + 1) {
    return std::nullopt;
  }
  return InterruptedSave{text.substr(0, first), text.substr(first + 1, second - first - 1)};
}

}  // namespace

std::string NewSaveStem() {
  // The process number separates running processes, the atomic counter the saves and threads
  // within one.
  static std::atomic<unsigned> counter{0};
  return std::string(kStemPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::optional<pid_t> WriterOf(std::string_view name, std::string_view suffix) {
  if (name.substr(0, kStemPrefix.size()) != kStemPrefix || !EndsWith(name, suffix)) {
    return std::nullopt;
  }
  // The prefix ends in "-" and our suffixes begin with ".", so the two cannot overlap and the
  // length cannot drop below zero. ".zandrel-42-7.tmp" leaves "42-7".
  const std::string_view numbers = name.substr(kStemPrefix.size(), name.size() - kStemPrefix.size() - suffix.size());
  pid_t process = 0;
  const auto [end, failure] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), process);
  // With no "-" after the digits, end points at the suffix, which is still inside name. Zero and
  // negative numbers are refused because kill would take them for process groups; a number too
  // large for pid_t sets failure.
  if (failure != std::errc() || end == numbers.data() || *end != '-' || process <= 0) {
    return std::nullopt;
  }
  return process;
}

void RemoveDeadTemporaries(int folder) {
  // Opens the folder anew because closedir closes the descriptor it was given; the caller's own
  // stays open.
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    if (listing >= 0) {
      ::close(listing);
    }
    return;  // a folder this process may not list keeps what it holds
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name, kTemporarySuffix);
    struct stat status {};
    // The file is looked at without following links, and only a regular file is removed, so a link
    // or folder of such a name stays.
    if (writer && !IsRunning(*writer) && ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(status.st_mode)) {
      ::unlinkat(folder, entry->d_name, 0);
    }
  }
  ::closedir(entries);
}

std::string DefaultStateFolder() {
  // Relative paths in these variables are to be ignored.
  const char* state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') {
    return std::string(state) + "/" + kStateFolderName;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/state/" + kStateFolderName;
  }
  return {};
}

bool WriteSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const std::string& target,
                     const std::string& copyPath, std::string& error) {
  std::error_code folderError;
  // The error is not looked at here: if the folder could not be made, opening the record below
  // fails and gives the reason.
  fs::create_directories(stateFolder, folderError);
  const std::string path = RecordPath(stateFolder, copyPath);
  // O_EXCL makes an existing record of that name a failure instead of overwriting it.
  const int record = path.empty() ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kRecordMode);
  if (record < 0) {
    error = path.empty() ? "no state folder" : std::generic_category().message(errno);
    return false;
  }
  off_t offset = 0;
  bool written = WriteAt(calls, record, offset, target + "\n" + copyPath + "\n", error);
  // Synced before success is reported, so that the caller does not go on while the contents are
  // only in memory.
  if (written && calls.Fsync(record) != 0) {
    error = std::generic_category().message(errno);
    written = false;
  }
  ::close(record);
  // A record that was not fully written and synced is taken away again.
  if (!written) {
    ::unlink(path.c_str());
  }
  return written;
}

void RemoveSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const std::string& copyPath) {
  const std::string path = RecordPath(stateFolder, copyPath);
  if (!path.empty()) {
    calls.Unlinkat(AT_FDCWD, path.c_str());
  }
}

std::vector<InterruptedSave> StateFolderInterruptedSaves::Find() {
  std::vector<InterruptedSave> found;
  const int folder = ::open(stateFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    RemoveDeadTemporaries(folder);
    ::close(folder);
  }
  std::error_code error;
  // A state folder that does not exist sets error at once, which ends the loop and gives an empty
  // list.
  for (fs::directory_iterator entry(stateFolder_, error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    const std::optional<pid_t> writer = WriterOf(name, kRecordSuffix);
    // A running process may still be in the middle of its save, so its record is left alone.
    if (!writer || IsRunning(*writer)) {
      continue;
    }
    const std::optional<InterruptedSave> save = ReadRecord(entry->path().string());
    struct stat copy {};
    // The record must bear the name its copy would give it, and the copy must be a regular file
    // itself, not a link to one.
    if (save && RecordPath(stateFolder_, save->copy) == entry->path().string() &&
        ::lstat(save->copy.c_str(), &copy) == 0 && S_ISREG(copy.st_mode)) {
      found.push_back(*save);
      continue;
    }
    // Killed before the copy was in place, so the target was not touched
    // yet. A copy on a stick that is not plugged in now is still to come.
    struct stat copyFolder {};
    if (!save || ::stat(fs::path(save->copy).parent_path().c_str(), &copyFolder) == 0) {
      ::unlink(entry->path().c_str());
    }
  }
  return found;
}

void StateFolderInterruptedSaves::Forget(const InterruptedSave& save, bool removeCopy) {
  // The copy goes before its record: if the process dies in between, the next Find drops the
  // leftover record, whereas the other order would leave a copy that no record names.
  if (removeCopy) {
    ::unlink(save.copy.c_str());
  }
  RemoveSaveRecord(FileSystemCalls::System(), stateFolder_, save.copy);
}

}  // namespace zandrel
