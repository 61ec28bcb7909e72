// SPDX-License-Identifier: MIT
#include "ui/platform/save_copies.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>

#include "ui/platform/file_range_table_store.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// The process number follows this prefix directly, and WriterOf reads it back from there, so
// changing the prefix orphans the files already on disk.
constexpr std::string_view kStemPrefix = ".zandrel-";
constexpr const char* kStateFolderName = "Zandrel";
constexpr mode_t kRecordMode = 0600;
constexpr mode_t kStateFolderMode = 0700;
// UntrustedReason refuses a file or folder with either bit set: mode 0664 fails on the group bit,
// 0644 passes.
constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;
// Two paths within PATH_MAX and two lines of numbers.
constexpr std::size_t kLargestRecordBytes = 16384;
// The blank at the end belongs to the key. ReadNumber skips no blanks, so the digits must start
// right after it.
constexpr std::string_view kFileKey = "file ";
constexpr std::string_view kWritingKey = "writing ";
// Must stay in lower case, since it is passed as lowerEnd; the suffix below is compared exactly.
constexpr std::string_view kProfileSuffix = ".r20";
constexpr std::string_view kRangeTableSuffix = ".txt";
// The standard FNV-1a parameters for 64 bits. Digests in existing records match only while both
// stay as they are.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;

std::string ErrorText(int code) { return std::generic_category().message(code); }

bool EndsWith(std::string_view text, std::string_view end) {
  // The size test comes first, because the subtraction would wrap around for a text shorter than
  // end.
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// Folds only the ASCII letters of text, whatever the locale; lowerEnd must already be in lower
// case. "SPOT.R20" ends with ".r20" here.
bool EndsWithIgnoringCase(std::string_view text, std::string_view lowerEnd) {
  if (text.size() < lowerEnd.size()) {
    return false;
  }
  const std::string_view end = text.substr(text.size() - lowerEnd.size());
  return std::equal(end.begin(), end.end(), lowerEnd.begin(), [](char one, char other) {
    return (one >= 'A' && one <= 'Z' ? static_cast<char>(one - 'A' + 'a') : one) == other;
  });
}

// A process of another user still counts as running.
bool IsRunning(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

// Records join folder and name as they were given ("/show/./SPOT.R20").
std::string FolderOf(const std::string& path) { return fs::path(path).lexically_normal().parent_path().string(); }

// Takes a relative path from the current directory. A failure gives an empty string instead of an
// exception.
std::string Absolute(const std::string& path) {
  std::error_code ignored;
  return fs::absolute(path, ignored).string();
}

// The name of the record of the copy at copyPath; empty for a name not of
// a copy.
std::string RecordName(const std::string& copyPath) {
  // Only the file name counts, not the folder: "/show/.zandrel-412-0.bak" gives
  // ".zandrel-412-0.record". This ties a copy to its record without any lookup.
  std::string name = fs::path(copyPath).filename().string();
  if (!EndsWith(name, kCopySuffix)) {
    return {};
  }
  name.resize(name.size() - kCopySuffix.size());
  return name + std::string(kRecordSuffix);
}

// Owns one descriptor and closes it at the end of its scope; -1 stands for none. It can't be
// copied, since two owners would close the same number twice, so functions return it as a fresh
// temporary.
class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  int Get() const { return descriptor_; }
  bool Valid() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// Opens the state folder if it is there and the user's own; ignored names
// it when it is not.
Descriptor OpenTrustedFolder(const std::string& stateFolder, std::vector<std::string>& ignored) {
  // An empty folder name is not opened at all and ends up like a missing folder: invalid, with
  // nothing added to ignored.
  Descriptor folder(stateFolder.empty() ? -1 : ::open(stateFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat status {};
  if (!folder.Valid() || ::fstat(folder.Get(), &status) != 0) {
    return Descriptor(-1);
  }
  // The status comes from the open descriptor, not from the path, so the folder judged is the one
  // the caller then works in, even if the path is renamed meanwhile.
  if (const std::string reason = UntrustedReason(status); !reason.empty()) {
    ignored.push_back(stateFolder + ": " + reason);
    return Descriptor(-1);
  }
  // The local object closes its own descriptor on return, so the caller gets a duplicate.
  return Descriptor(::dup(folder.Get()));
}

// The names of the records in folder whose process is gone, or is this one
// where ownToo.
std::vector<std::string> RecordNames(int folder, bool ownToo) {
  std::vector<std::string> names;
  // A listing needs a descriptor of its own: closedir closes the one given to fdopendir, and
  // folder still belongs to the caller.
  const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    // When fdopendir fails it has not taken the descriptor over, so it is closed here.
    if (listing >= 0) {
      ::close(listing);
    }
    return names;
  }
  while (const dirent* entry = ::readdir(entries)) {
    const std::optional<pid_t> writer = WriterOf(entry->d_name, kRecordSuffix);
    // This process is itself running, so without ownToo its records are left out. Those of other
    // running processes are left out either way, as their saves may be under way.
    if (writer && ((ownToo && *writer == ::getpid()) || !IsRunning(*writer))) {
      names.emplace_back(entry->d_name);
    }
  }
  ::closedir(entries);
  // readdir gives no fixed order; sorting makes the results come out alike on each run.
  std::sort(names.begin(), names.end());
  return names;
}

// Appends to bytes up to the end of the file and returns true only if that end was reached within
// maxBytes. With a limit of 10, a file of 10 bytes takes one more read, which returns 0 and
// succeeds; one of 11 leaves the loop and fails.
bool ReadAll(int descriptor, std::size_t maxBytes, std::string& bytes) {
  std::array<char, 4096> buffer{};
  while (bytes.size() <= maxBytes) {
    const ssize_t read = ::read(descriptor, buffer.data(), buffer.size());
    // A signal interrupted the read before it delivered anything, so it is simply tried again.
    if (read < 0 && errno == EINTR) {
      continue;
    }
    if (read <= 0) {
      return read == 0;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(read));
  }
  return false;
}

// Find treats these differently: a Malformed record is deleted, an Untrusted one is reported in
// ignored, and an Unreadable one is passed over and stays.
enum class RecordRead { Read, Malformed, Untrusted, Unreadable };

// Reads the record of that name without following a link; why, in
// reason, when it is not the user's own.
RecordRead ReadRecordAt(int folder, const std::string& name, SaveRecord& record, std::string& reason) {
  // O_NOFOLLOW makes the open of a link fail with ELOOP, and O_NONBLOCK keeps a FIFO of that name
  // from blocking the start.
  const Descriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (!file.Valid()) {
    // errno is read before reason is assigned, as the assignment may allocate memory and change
    // it.
    const bool link = errno == ELOOP;
    reason = "is a link";
    return link ? RecordRead::Untrusted : RecordRead::Unreadable;
  }
  struct stat status {};
  if (::fstat(file.Get(), &status) != 0) {
    return RecordRead::Unreadable;
  }
  // The type is judged first, as the owner and mode checks alone would let a FIFO or a folder
  // through. For a regular file of the user's own, reason becomes empty again.
  reason = S_ISREG(status.st_mode) ? UntrustedReason(status) : "is not a regular file";
  if (!reason.empty()) {
    return RecordRead::Untrusted;
  }
  std::string text;
  if (!ReadAll(file.Get(), kLargestRecordBytes, text)) {
    return RecordRead::Unreadable;
  }
  std::optional<SaveRecord> read = ParseRecord(text);
  // The record must bear the name that its copy leads to, because RemoveSaveRecord finds a record
  // from the copy's path alone.
  if (!read || RecordName(read->copy) != name) {
    return RecordRead::Malformed;
  }
  record = std::move(*read);
  return RecordRead::Read;
}

// lstat looks at the name itself, so a link put in the copy's place is refused and not followed. A
// missing copy gives false too.
bool IsOwnCopy(const std::string& copy) {
  struct stat status {};
  return ::lstat(copy.c_str(), &status) == 0 && S_ISREG(status.st_mode) && UntrustedReason(status).empty();
}

// Device and inode identify the file itself, whatever path leads to it, so a renamed file or a
// second hard link still matches.
bool SameFile(const RecordedWrite& writing, const struct stat& file) {
  return writing.device == file.st_dev && writing.inode == file.st_ino;
}

// Takes a number off the front of text and leaves the rest to the caller: "42 7" gives 42 and
// leaves " 7". A leading blank, no digits or a value too large for Number fails and leaves text as
// it was.
template <typename Number>
bool ReadNumber(std::string_view& text, Number& number, int base = 10) {
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  if (failure != std::errc() || end == text.data()) {
    return false;
  }
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

// A text shorter than the prefix just compares unequal, and text changes only on a match.
bool SkipPrefix(std::string_view& text, std::string_view prefix) {
  if (text.substr(0, prefix.size()) != prefix) {
    return false;
  }
  text.remove_prefix(prefix.size());
  return true;
}

// "file DEVICE INODE" and "writing SIZE DIGEST", the digest in hex.
std::optional<RecordedWrite> ParseWriting(std::string_view file, std::string_view writing) {
  // The parts are taken off in order, and both lines must be used up at the end. "file 2049 131"
  // and "writing 10 ff" give device 2049, inode 131, size 10 and digest 255; one more character on
  // either line refuses both.
  RecordedWrite parsed;
  if (SkipPrefix(file, kFileKey) && ReadNumber(file, parsed.device) && SkipPrefix(file, " ") &&
      ReadNumber(file, parsed.inode) && file.empty() && SkipPrefix(writing, kWritingKey) &&
      ReadNumber(writing, parsed.size) && SkipPrefix(writing, " ") && ReadNumber(writing, parsed.digest, 16) &&
      writing.empty()) {
    return parsed;
  }
  return std::nullopt;
}

// What the target holds now, against what its save was writing.
enum class TargetNow { Whole, Torn, AnotherFile };

TargetNow LookAtTarget(const SaveRecord& record) {
  if (!record.writing) {
    return TargetNow::Torn;  // an earlier version's record tells no more
  }
  const Descriptor file(::open(record.target.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat status {};
  // A target that can't be opened counts as another file as well, so it is not offered. SameFile
  // comes last because status is filled only once fstat has succeeded.
  if (!file.Valid() || ::fstat(file.Get(), &status) != 0 || !SameFile(*record.writing, status)) {
    return TargetNow::AnotherFile;
  }
  std::string bytes;
  // A different size settles it without reading. The recorded size is also the limit for ReadAll,
  // so a file that grows meanwhile is not read without end.
  if (static_cast<std::uint64_t>(status.st_size) != record.writing->size ||
      !ReadAll(file.Get(), record.writing->size, bytes)) {
    return TargetNow::Torn;
  }
  // The size is compared again because the file may have shrunk between fstat and the read.
  return bytes.size() == record.writing->size && ContentDigest(bytes) == record.writing->digest ? TargetNow::Whole
                                                                                                : TargetNow::Torn;
}

// Equal paths suffice; otherwise both records need a recorded write on the same device and inode,
// which catches one file saved under two paths.
bool SameTarget(const SaveRecord& one, const SaveRecord& other) {
  return one.target == other.target || (one.writing && other.writing && one.writing->device == other.writing->device &&
                                        one.writing->inode == other.writing->inode);
}

// A record that passed the checks in Find, kept with its file name so that it can be removed after
// all targets have been looked at.
struct FoundRecord {
  std::string name;
  SaveRecord record;
  TargetNow target = TargetNow::Torn;
};

}  // namespace

std::string NewSaveStem() {
  static std::atomic<unsigned> counter{0};
  // Process 412 gets ".zandrel-412-0", then ".zandrel-412-1". The process number keeps running
  // processes apart, and the atomic counter keeps threads of one process apart.
  return std::string(kStemPrefix) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

std::optional<pid_t> WriterOf(std::string_view name, std::string_view suffix) {
  if (name.substr(0, kStemPrefix.size()) != kStemPrefix || !EndsWith(name, suffix)) {
    return std::nullopt;
  }
  // For ".zandrel-412-0.tmp" this is "412-0". The prefix ends in "-" and our suffixes start with
  // ".", so the two can't overlap in a name and the length doesn't wrap.
  const std::string_view numbers = name.substr(kStemPrefix.size(), name.size() - kStemPrefix.size() - suffix.size());
  pid_t process = 0;
  const auto [end, failure] = std::from_chars(numbers.data(), numbers.data() + numbers.size(), process);
  // For a name without the second "-", end points at the suffix, which still lies within name, so
  // reading it is fine. Zero and negative numbers are refused because kill takes them for process
  // groups instead of one process.
  if (failure != std::errc() || end == numbers.data() || *end != '-' || process <= 0) {
    return std::nullopt;
  }
  return process;
}

void RemoveDeadTemporaries(int folder) {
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
    // If the number of a dead writer has since gone to another process, the file counts as in use
    // and merely stays longer. Links and folders with such a name are left alone.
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
  // Unset, empty and relative values all fall through to HOME. With HOME at "/home/u" the result
  // is "/home/u/.local/state/Zandrel".
  if (state != nullptr && state[0] == '/') {
    return std::string(state) + "/" + kStateFolderName;
  }
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') {
    return std::string(home) + "/.local/state/" + kStateFolderName;
  }
  return {};
}

std::uint64_t ContentDigest(std::string_view bytes) {
  std::uint64_t digest = kFnvOffset;
  for (const char byte : bytes) {
    // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
    // sign-extended and flip the upper bits too. The product wraps at 64 bits, as the digest
    // requires.
    digest = (digest ^ static_cast<unsigned char>(byte)) * kFnvPrime;
  }
  return digest;
}

std::string RecordText(const SaveRecord& record) {
  std::string text = record.target + "\n" + record.copy + "\n";
  if (record.writing) {
    // 64 bits take at most 16 hex digits. to_chars writes no terminating NUL, so the text is built
    // from the range up to end.
    std::array<char, 17> digest{};
    const auto end = std::to_chars(digest.data(), digest.data() + digest.size(), record.writing->digest, 16).ptr;
    text += std::string(kFileKey) + std::to_string(record.writing->device) + " " +
            std::to_string(record.writing->inode) + "\n" + std::string(kWritingKey) +
            std::to_string(record.writing->size) + " " + std::string(digest.data(), end) + "\n";
  }
  return text;
}

// Each part ends in a line feed; paths with a control character are never
// saved to. Two lines are a record of an earlier version.
std::optional<SaveRecord> ParseRecord(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    // A last line without its line feed means the text was cut off inside that line; an empty line
    // would be an empty path or entry. Both refuse the whole record.
    if (end == std::string_view::npos || end == 0) {
      return std::nullopt;
    }
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  // This also refuses an empty text, before lines[0] and lines[1] are used.
  if (lines.size() != 2 && lines.size() != 4) {
    return std::nullopt;
  }
  SaveRecord record{std::string(lines[0]), std::string(lines[1]), std::nullopt};
  // The assignment is intended: it stores the parsed write and tests it, so four lines with an
  // unreadable pair are refused and not taken for a record of two.
  if (lines.size() == 4 && !(record.writing = ParseWriting(lines[2], lines[3]))) {
    return std::nullopt;
  }
  return record;
}

std::string UntrustedReason(const struct stat& status) {
  if (S_ISLNK(status.st_mode)) {
    return "is a link";
  }
  // The effective user counts, as that is whom new files belong to.
  if (status.st_uid != ::geteuid()) {
    return "belongs to another user";
  }
  if ((status.st_mode & kWritableByOthers) != 0) {
    return "may be written by other users";
  }
  return {};
}

int OpenStateFolder(const std::string& stateFolder, std::string& error) {
  if (stateFolder.empty()) {
    error = "no state folder";
    return -1;
  }
  // The reason a missing parent could not be made is the one to report.
  std::error_code parentError;
  fs::create_directories(fs::path(stateFolder).parent_path(), parentError);
  // The mode applies only to a folder made here. One that exists keeps its own and is judged
  // below; anything else of that name passes as EEXIST and then fails the open with O_DIRECTORY.
  if (::mkdir(stateFolder.c_str(), kStateFolderMode) != 0 && errno != EEXIST) {
    error = errno == ENOENT && parentError ? parentError.message() : ErrorText(errno);
    return -1;
  }
  const int folder = ::open(stateFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat status {};
  if (folder < 0 || ::fstat(folder, &status) != 0) {
    // The text is taken before close, which may change errno.
    error = ErrorText(errno);
    if (folder >= 0) {
      ::close(folder);
    }
    return -1;
  }
  if (const std::string reason = UntrustedReason(status); !reason.empty()) {
    error = "the state folder " + stateFolder + " " + reason;
    ::close(folder);
    return -1;
  }
  // The caller owns this descriptor and must close it; WriteSaveRecord hands it to a Descriptor.
  return folder;
}

bool WriteSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const SaveRecord& record,
                     std::string& error) {
  const std::string name = RecordName(record.copy);
  const Descriptor folder(name.empty() ? -1 : OpenStateFolder(stateFolder, error));
  if (!folder.Valid()) {
    return false;
  }
  // With O_EXCL a record that already has this name makes the save of the record fail instead of
  // being overwritten.
  const int file =
      ::openat(folder.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kRecordMode);
  if (file < 0) {
    error = ErrorText(errno);
    return false;
  }
  off_t offset = 0;
  bool written = WriteAt(calls, file, offset, RecordText(record), error);
  if (written && calls.Fsync(file) != 0) {
    error = ErrorText(errno);
    written = false;
  }
  ::close(file);
  // A record that was not written and synced in full is taken away again, so that no later start
  // reads a part of it.
  if (!written) {
    ::unlinkat(folder.Get(), name.c_str(), 0);
    return false;
  }
  // Syncing the file does not cover its entry in the folder, so the folder is synced as well. The
  // result is not checked: the record itself is already written.
  calls.Fsync(folder.Get());
  return true;
}

void RemoveSaveRecord(FileSystemCalls& calls, const std::string& stateFolder, const std::string& copyPath) {
  const std::string name = RecordName(copyPath);
  // An empty state folder would turn the path below into one in the root folder.
  if (!stateFolder.empty() && !name.empty()) {
    calls.Unlinkat(AT_FDCWD, (stateFolder + "/" + name).c_str());
  }
}

void RemoveRecordsOf(FileSystemCalls& calls, const std::string& stateFolder, const std::string& target,
                     const struct stat& file, const std::string& keptCopy) {
  // Needed only for the call: a folder that isn't trusted ends the work here without a report.
  std::vector<std::string> ignored;
  const Descriptor folder = OpenTrustedFolder(stateFolder, ignored);
  if (!folder.Valid()) {
    return;
  }
  // Own records are included, because earlier saves of the same run may have left some for this
  // target.
  for (const std::string& name : RecordNames(folder.Get(), true)) {
    SaveRecord record;
    std::string untrusted;
    // The target matches by path or, if the record has a write, by the identity of the file as it
    // is now. A record of the same file under another path therefore goes too.
    if (ReadRecordAt(folder.Get(), name, record, untrusted) != RecordRead::Read || record.copy == keptCopy ||
        !(record.target == target || (record.writing && SameFile(*record.writing, file)))) {
      continue;
    }
    // The copy first: a record without its copy goes at the next start.
    if (IsOwnCopy(record.copy)) {
      calls.Unlinkat(AT_FDCWD, record.copy.c_str());
    }
    calls.Unlinkat(folder.Get(), name.c_str());
  }
}

StateFolderInterruptedSaves::StateFolderInterruptedSaves(std::string stateFolder, std::string rangeTableFolder)
    : stateFolder_(std::move(stateFolder)), rangeTableFolder_(std::move(rangeTableFolder)) {}

std::string StateFolderInterruptedSaves::DefaultTableFolder() { return FileRangeTableStore::DefaultFolder(); }

// Works in two passes: the first checks each record and looks at its target, the second decides. A
// decision needs the whole list, since a record later in the order can settle an earlier one.
FoundInterruptedSaves StateFolderInterruptedSaves::Find() {
  FoundInterruptedSaves found;
  const Descriptor folder = OpenTrustedFolder(stateFolder_, found.ignored);
  if (!folder.Valid()) {
    return found;
  }
  RemoveDeadTemporaries(folder.Get());
  // Compared below with the folder of a record's copy, which is a full path, so a relative state
  // folder must be made full first.
  const std::string stateFolder = Absolute(stateFolder_);
  std::vector<FoundRecord> records;
  for (const std::string& name : RecordNames(folder.Get(), false)) {
    const std::string path = stateFolder_ + "/" + name;
    FoundRecord entry{name, {}, TargetNow::Torn};
    std::string untrusted;
    const RecordRead read = ReadRecordAt(folder.Get(), name, entry.record, untrusted);
    if (read == RecordRead::Untrusted) {
      found.ignored.push_back(path + ": " + untrusted);
      continue;
    }
    if (read == RecordRead::Malformed) {
      ::unlinkat(folder.Get(), name.c_str(), 0);  // killed while it was written
    }
    if (read != RecordRead::Read) {
      continue;
    }
    const SaveRecord& record = entry.record;
    const std::string copyFolder = FolderOf(record.copy);
    // The target must lie directly in the table folder; one in a folder below it does not count.
    // An empty rangeTableFolder_ switches range tables off.
    const bool tableFolder = !rangeTableFolder_.empty() && FolderOf(record.target) == Absolute(rangeTableFolder_);
    if (!EndsWithIgnoringCase(record.target, kProfileSuffix) &&
        !(tableFolder && EndsWith(record.target, kRangeTableSuffix))) {
      found.ignored.push_back(path + ": names " + record.target + ", which is neither a profile nor a range table");
      continue;
    }
    // For the target "/show/SPOT.R20" a copy in "/show" or in the state folder is accepted; one in
    // "/tmp" is reported and left untouched.
    if (copyFolder != FolderOf(record.target) && copyFolder != stateFolder) {
      found.ignored.push_back(path + ": keeps its copy outside the folders of the target and of the state");
      continue;
    }
    struct stat copy {};
    if (::lstat(record.copy.c_str(), &copy) != 0) {
      // Killed before the copy was in place, so the target was not touched
      // yet. A copy on a stick that is not plugged in now is still to come.
      struct stat copyFolderStatus {};
      if (::stat(copyFolder.c_str(), &copyFolderStatus) == 0) {
        ::unlinkat(folder.Get(), name.c_str(), 0);
      }
      continue;
    }
    // Taken from lstat, so a link in the copy's place is reported as not being a regular file.
    if (const std::string reason = S_ISREG(copy.st_mode) ? UntrustedReason(copy) : "is not a regular file";
        !reason.empty()) {
      found.ignored.push_back(record.copy + ": " + reason);
      continue;
    }
    // Comes after the checks on the record and the copy, so the target of a refused record is
    // never opened.
    entry.target = LookAtTarget(record);
    records.push_back(std::move(entry));
  }
  // Once a target holds the bytes of one of its saves, every copy of it on
  // record is older than what it holds.
  for (const FoundRecord& entry : records) {
    // The search includes the entry itself, so a record whose own target is whole settles itself
    // as well as its older siblings.
    const bool settled = std::any_of(records.begin(), records.end(), [&](const FoundRecord& other) {
      return other.target == TargetNow::Whole && SameTarget(entry.record, other.record);
    });
    if (settled) {
      ::unlink(entry.record.copy.c_str());
      ::unlinkat(folder.Get(), entry.name.c_str(), 0);
    } else if (entry.target == TargetNow::Torn) {
      // Only a torn target is offered, once for each copy on record. A record whose target is
      // another file now is neither offered nor removed here.
      found.offers.push_back({entry.record.target, entry.record.copy});
    }
  }
  return found;
}

void StateFolderInterruptedSaves::Forget(const InterruptedSave& save, bool removeCopy) {
  if (removeCopy) {
    ::unlink(save.copy.c_str());
  }
  // The record goes even when the copy is kept, so a later Find does not offer that copy again.
  RemoveSaveRecord(FileSystemCalls::System(), stateFolder_, save.copy);
}

}  // namespace zandrel
