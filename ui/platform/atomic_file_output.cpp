// SPDX-License-Identifier: MIT
#include "ui/platform/atomic_file_output.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/files/whole_file_input.h"
#include "core/profile/utf8.h"
#include "ui/platform/save_copies.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

// Names taken and files swapped while a save looked are tried again this
// many times.
constexpr int kAttempts = 100;
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kPrivateMode = 0600;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
constexpr uid_t kOwnerUnchanged = static_cast<uid_t>(-1);
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kBusy = "another program is saving this file";
constexpr const char* kNotRegular = "Not a regular file";

std::string ErrorText(int code) { return std::generic_category().message(code); }

// Sets error to the text of errno, for the calls that report through it.
bool Failed(std::string& error) {
  error = ErrorText(errno);
  return false;
}

bool IsControlCharacter(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7f && codePoint <= 0x9f); }

// The system ends a path at a NUL, so such a path would write a file of a
// shorter name; no other control character belongs in a name either.
bool CheckPathCharacters(std::string_view path, std::string& error) {
  while (!path.empty()) {
    const Utf8Character character = FirstUtf8Character(path);
    if (character.wellFormed && character.codePoint == 0) {
      error = "Path holds a NUL character";
      return false;
    }
    if (character.wellFormed && IsControlCharacter(character.codePoint)) {
      std::array<char, 7> code{};
      std::snprintf(code.data(), code.size(), "U+%04X", static_cast<unsigned>(character.codePoint));
      error = std::string("Path holds control character ") + code.data();
      return false;
    }
    path.remove_prefix(character.length);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return ".";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Joined to the working folder as it is, without resolving anything, for
// the record a later start reads.
std::string Absolute(const std::string& path) {
  std::error_code ignored;
  return fs::absolute(path, ignored).string();
}

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&& other) noexcept {
    Close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    return *this;
  }
  ~Descriptor() { Close(); }

  int Get() const { return descriptor_; }
  bool Valid() const { return descriptor_ >= 0; }
  // The result of close(2); 0 when already closed.
  int Close() { return Valid() ? ::close(std::exchange(descriptor_, -1)) : 0; }

 private:
  int descriptor_;
};

// A folder this process may not list may still be one it may write in.
Descriptor OpenFolder(const std::string& path) {
  const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0 || errno != EACCES) {
    return Descriptor(folder);
  }
  return Descriptor(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// A call the file system does not offer (FAT through FUSE), or that only
// the file's owner may make (a stick mounted for another user): the file
// stays the user's to replace, so the save goes on without it.
bool IsRefusedIdentityCall(int code) { return code == ENOSYS || code == EPERM || code == EOPNOTSUPP; }

// Sets the permission bits unless the file has them already.
bool SetMode(FileSystemCalls& calls, int file, mode_t mode, std::string& error) {
  struct stat now {};
  if (::fstat(file, &now) != 0) {
    return Failed(error);
  }
  if ((now.st_mode & kPermissionBits) == mode || calls.Fchmod(file, mode) == 0 || IsRefusedIdentityCall(errno)) {
    return true;
  }
  return Failed(error);
}

std::vector<char> AttributeNames(int file) {
  std::vector<char> names;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const ssize_t size = ::flistxattr(file, nullptr, 0);
    if (size <= 0) {
      return {};
    }
    names.resize(static_cast<std::size_t>(size));
    const ssize_t listed = ::flistxattr(file, names.data(), names.size());
    if (listed >= 0) {
      names.resize(static_cast<std::size_t>(listed));
      return names;
    }
    if (errno != ERANGE) {
      return {};
    }
  }
  return {};
}

std::optional<std::vector<char>> AttributeValue(int file, const char* name) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const ssize_t size = ::fgetxattr(file, name, nullptr, 0);
    if (size < 0) {
      return std::nullopt;
    }
    std::vector<char> value(static_cast<std::size_t>(size));
    const ssize_t read = ::fgetxattr(file, name, value.data(), value.size());
    if (read >= 0) {
      value.resize(static_cast<std::size_t>(read));
      return value;
    }
    if (errno != ERANGE) {
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// As cp -a does: every extended attribute this process may read and set,
// the access ACL among them, which also sets the group bits to its mask.
// An ACL the folder's default gave the new file goes when the old file had
// none.
void CopyExtendedAttributes(int from, int to) {
  const std::vector<char> names = AttributeNames(from);
  bool hadAcl = false;
  for (std::size_t at = 0; at < names.size();) {
    const char* name = names.data() + at;
    at += std::char_traits<char>::length(name) + 1;
    hadAcl = hadAcl || std::string_view(name) == kAccessAcl;
    if (const std::optional<std::vector<char>> value = AttributeValue(from, name)) {
      ::fsetxattr(to, name, value->data(), value->size(), 0);
    }
  }
  if (!hadAcl) {
    ::fremovexattr(to, kAccessAcl);
  }
}

// Gives the fresh file old's identity as far as allowed: owner and group (or
// the group alone), extended attributes, then the permission bits, a set-id
// bit only with its owner or group. Calls that change nothing are not made.
bool TakeIdentity(FileSystemCalls& calls, int oldFile, const struct stat& old, int file, std::string& error) {
  struct stat now {};
  if (::fstat(file, &now) != 0) {
    return Failed(error);
  }
  if ((now.st_uid != old.st_uid || now.st_gid != old.st_gid) && calls.Fchown(file, old.st_uid, old.st_gid) != 0 &&
      now.st_gid != old.st_gid) {
    calls.Fchown(file, kOwnerUnchanged, old.st_gid);
  }
  CopyExtendedAttributes(oldFile, file);
  if (::fstat(file, &now) != 0) {
    return Failed(error);
  }
  mode_t mode = old.st_mode & kPermissionBits;
  if (now.st_uid != old.st_uid) {
    mode &= ~static_cast<mode_t>(S_ISUID);
  }
  if (now.st_gid != old.st_gid) {
    mode &= ~static_cast<mode_t>(S_ISGID);
  }
  return SetMode(calls, file, mode, error);
}

// In a folder with the sticky bit only the owner of the file or of the
// folder may put another file in the file's place.
bool MayReplaceName(const struct stat& file, const Descriptor& folder) {
  struct stat status {};
  if (::fstat(folder.Get(), &status) != 0 || (status.st_mode & S_ISVTX) == 0) {
    return true;
  }
  const uid_t self = ::geteuid();
  return self == 0 || self == file.st_uid || self == status.st_uid;
}

// The existing file a save replaces, open and locked for as long as the
// save runs.
struct Target {
  Descriptor file{-1};
  struct stat status {};
};

enum class Opening { Opened, Refused, Changed, Missing };

// Opens the target with flags and takes the lock; Changed when what the
// name holds changed on the way, Missing when a link names no file.
Opening OpenTarget(const Descriptor& folder, const std::string& name, int flags, Target& target, std::string& error) {
  target.file = Descriptor(::openat(folder.Get(), name.c_str(), flags | O_RDWR | O_NONBLOCK | O_CLOEXEC, kNewFileMode));
  if (!target.file.Valid()) {
    const int reason = errno;
    error = ErrorText(reason);
    // A link put in the file's place, or the file gone, since it was looked at.
    if ((flags & O_NOFOLLOW) != 0 && (reason == ELOOP || reason == ENOENT)) {
      return Opening::Changed;
    }
    return reason == ENOENT ? Opening::Missing : Opening::Refused;
  }
  if (::fstat(target.file.Get(), &target.status) != 0) {
    Failed(error);
    return Opening::Refused;
  }
  if (!S_ISREG(target.status.st_mode)) {
    error = kNotRegular;
    return Opening::Refused;
  }
  // The write bits count even for a process that may ignore them: a file
  // marked read-only is not to be replaced.
  if ((target.status.st_mode & kAnyWriteBit) == 0) {
    error = ErrorText(EACCES);
    return Opening::Refused;
  }
  // A file system without locks lets every save through.
  if (::flock(target.file.Get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
    error = kBusy;
    return Opening::Refused;
  }
  return Opening::Opened;
}

bool SameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Names what a save needs besides the folder it writes into.
struct SaveSetting {
  FileSystemCalls& calls;
  std::string stateFolder;
  std::string path;  // the target as the caller named it
  bool mayReplace;   // false for a file that must be new
};

// Collects the bytes and writes them on Commit: by rename, or in place for
// a link (target_ set once it is opened), a file of several names, or a
// folder that takes no new file or whose sticky bit keeps the name.
class SaveSink : public FileSink {
 public:
  SaveSink(SaveSetting setting, Descriptor folder, std::string name, std::optional<Target> target, bool throughLink)
      : setting_(std::move(setting)),
        folder_(std::move(folder)),
        name_(std::move(name)),
        target_(std::move(target)),
        throughLink_(throughLink) {}

  bool Write(std::string_view bytes, std::string&) override {
    bytes_.append(bytes);
    return true;
  }

  bool Commit(std::string& error) override {
    if (throughLink_) {
      return (target_ || OpenDanglingLink(error)) && CommitInPlace(error);
    }
    if (target_ && (target_->status.st_nlink > 1 || !MayReplaceName(target_->status, folder_))) {
      return CommitInPlace(error);
    }
    bool folderRefused = false;
    if (CommitByRename(folderRefused, error)) {
      return true;
    }
    // A file the user may write in a folder the user may not.
    return folderRefused && target_ && CommitInPlace(error);
  }

 private:
  // The system creates the file a dangling link names.
  bool OpenDanglingLink(std::string& error) {
    target_.emplace();
    if (OpenTarget(folder_, name_, O_CREAT, *target_, error) != Opening::Opened) {
      target_.reset();
      return false;
    }
    return true;
  }

  bool CommitByRename(bool& folderRefused, std::string& error) {
    FileSystemCalls& calls = setting_.calls;
    RemoveDeadTemporaries(folder_.Get());
    const std::string temporary = NewSaveStem() + std::string(kTemporarySuffix);
    // The old file's contents only for its owner until it has the old
    // file's mode; a new file's for whoever may read it once finished.
    Descriptor file(::openat(folder_.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                             target_ ? kPrivateMode : kNewFileMode));
    if (!file.Valid()) {
      folderRefused = errno == EACCES || errno == EPERM;
      return Failed(error);
    }
    off_t offset = 0;
    const bool done = WriteAt(calls, file.Get(), offset, bytes_, error) &&
                      (!target_ || TakeIdentity(calls, target_->file.Get(), target_->status, file.Get(), error)) &&
                      (calls.Fsync(file.Get()) == 0 || Failed(error)) && (file.Close() == 0 || Failed(error)) &&
                      PutInPlace(temporary, error);
    if (!done) {
      calls.Unlinkat(folder_.Get(), temporary.c_str());
      return false;
    }
    // The file is in place; a failure to make that durable is not worth
    // reporting as a failed save.
    calls.Fsync(folder_.Get());
    struct stat now {};
    if (::fstatat(folder_.Get(), name_.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0) {
      ForgetOlderCopies(now, {});
    }
    return true;
  }

  // Copies of interrupted saves of this file are older than what it holds
  // now; only the copy this save keeps until the end stays.
  void ForgetOlderCopies(const struct stat& file, const std::string& keptCopy) {
    if (!setting_.stateFolder.empty()) {
      RemoveRecordsOf(setting_.calls, setting_.stateFolder, Absolute(setting_.path), file, keptCopy);
    }
  }

  bool PutInPlace(const std::string& temporary, std::string& error) {
    FileSystemCalls& calls = setting_.calls;
    const int folder = folder_.Get();
    if (setting_.mayReplace) {
      return calls.Rename(folder, temporary.c_str(), folder, name_.c_str(), 0) == 0 || Failed(error);
    }
    if (calls.Rename(folder, temporary.c_str(), folder, name_.c_str(), RENAME_NOREPLACE) == 0) {
      return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
      return Failed(error);
    }
    // A file system without that rename: a second name is made only where
    // there is none.
    if (::linkat(folder, temporary.c_str(), folder, name_.c_str(), 0) != 0) {
      return Failed(error);
    }
    calls.Unlinkat(folder, temporary.c_str());
    return true;
  }

  // New bytes go over the old ones from the start and the file is cut to
  // length only then, so that putting the old contents back needs no more
  // room than they took.
  bool CommitInPlace(std::string& error) {
    FileSystemCalls& calls = setting_.calls;
    const int file = target_->file.Get();
    std::string old;
    if (!ReadOpenFile(file, SIZE_MAX, old, error)) {
      return false;
    }
    std::string copy;
    if (!old.empty() && !KeepCopy(old, copy, error)) {
      error = "no copy of the old file could be kept (" + error + ")";
      return false;
    }
    off_t offset = 0;
    if (WriteAt(calls, file, offset, bytes_, error) && (calls.Ftruncate(file, offset) == 0 || Failed(error)) &&
        PutModeBack() && (calls.Fsync(file) == 0 || Failed(error))) {
      ForgetOlderCopies(target_->status, copy);
      RemoveCopy(copy);
      return true;
    }
    if (Restore(old)) {
      RemoveCopy(copy);
    } else if (!copy.empty()) {
      error += "; the old contents are kept in " + copy;
    }
    return false;
  }

  bool Restore(const std::string& old) {
    FileSystemCalls& calls = setting_.calls;
    const int file = target_->file.Get();
    std::string ignored;
    off_t offset = 0;
    return WriteAt(calls, file, offset, old, ignored) && calls.Ftruncate(file, offset) == 0 && PutModeBack() &&
           calls.Fsync(file) == 0;
  }

  // A write by a process without the privilege to keep them clears the
  // set-id bits. Only the file's owner may set them again; for anyone else
  // the system's rule stands.
  bool PutModeBack() {
    std::string ignored;
    SetMode(setting_.calls, target_->file.Get(), target_->status.st_mode & kPermissionBits, ignored);
    return true;
  }

  // A durable copy of old, beside the target where its folder takes a new
  // file, otherwise in the state folder; copy is its full path.
  bool KeepCopy(const std::string& old, std::string& copy, std::string& error) {
    if (WriteCopy(folder_, FolderOf(setting_.path), old, copy, error) || setting_.stateFolder.empty()) {
      return !copy.empty();
    }
    const Descriptor state(OpenStateFolder(setting_.stateFolder, error));
    return state.Valid() && WriteCopy(state, setting_.stateFolder, old, copy, error);
  }

  // Written under a temporary name and renamed once whole, so that a copy
  // under its final name always holds every byte; the record of where it
  // belongs is written before that.
  bool WriteCopy(const Descriptor& folder, const std::string& folderPath, const std::string& old, std::string& copy,
                 std::string& error) {
    FileSystemCalls& calls = setting_.calls;
    RemoveDeadTemporaries(folder.Get());
    const std::string stem = NewSaveStem();
    const std::string temporary = stem + std::string(kTemporarySuffix);
    const std::string name = stem + std::string(kCopySuffix);
    Descriptor file(::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kPrivateMode));
    if (!file.Valid()) {
      return Failed(error);
    }
    const std::string path = Absolute(folderPath + "/" + name);
    off_t offset = 0;
    std::string notRecorded;
    const bool written = WriteAt(calls, file.Get(), offset, old, error) &&
                         (calls.Fsync(file.Get()) == 0 || Failed(error)) && (file.Close() == 0 || Failed(error));
    // Without a record the copy still is one, and a failure names it.
    const RecordedWrite writing{target_->status.st_dev, target_->status.st_ino, bytes_.size(), ContentDigest(bytes_)};
    const bool recorded =
        written && WriteSaveRecord(calls, setting_.stateFolder, {Absolute(setting_.path), path, writing}, notRecorded);
    if (!written || calls.Rename(folder.Get(), temporary.c_str(), folder.Get(), name.c_str(), 0) != 0) {
      if (written) {
        Failed(error);
      }
      if (recorded) {
        RemoveSaveRecord(calls, setting_.stateFolder, path);
      }
      calls.Unlinkat(folder.Get(), temporary.c_str());
      return false;
    }
    calls.Fsync(folder.Get());
    copy = path;
    return true;
  }

  void RemoveCopy(const std::string& copy) {
    if (!copy.empty()) {
      setting_.calls.Unlinkat(AT_FDCWD, copy.c_str());
      RemoveSaveRecord(setting_.calls, setting_.stateFolder, copy);
    }
  }

  SaveSetting setting_;
  Descriptor folder_;
  std::string name_;
  std::optional<Target> target_;
  bool throughLink_;
  std::string bytes_;
};

}  // namespace

AtomicFileOutput::AtomicFileOutput() : AtomicFileOutput(DefaultStateFolder(), FileSystemCalls::System()) {}

AtomicFileOutput::AtomicFileOutput(std::string stateFolder, FileSystemCalls& calls)
    : stateFolder_(std::move(stateFolder)), calls_(calls) {}

std::unique_ptr<FileSink> AtomicFileOutput::Create(const std::string& targetPath, std::string& error) {
  return Open(targetPath, true, error);
}

std::unique_ptr<FileSink> AtomicFileOutput::CreateNew(const std::string& targetPath, std::string& error) {
  return Open(targetPath, false, error);
}

std::unique_ptr<FileSink> AtomicFileOutput::Open(const std::string& targetPath, bool mayReplace, std::string& error) {
  if (!CheckPathCharacters(targetPath, error)) {
    return nullptr;
  }
  Descriptor folder = OpenFolder(FolderOf(targetPath));
  if (!folder.Valid()) {
    Failed(error);
    return nullptr;
  }
  const std::string name = NameOf(targetPath);
  const SaveSetting setting{calls_, stateFolder_, targetPath, mayReplace};
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    struct stat status {};
    if (::fstatat(folder.Get(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) {
        Failed(error);
        return nullptr;
      }
      return std::make_unique<SaveSink>(setting, std::move(folder), name, std::nullopt, false);
    }
    if (!mayReplace) {
      error = ErrorText(EEXIST);
      return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
      error = ErrorText(EISDIR);
      return nullptr;
    }
    if (!S_ISLNK(status.st_mode) && !S_ISREG(status.st_mode)) {
      error = kNotRegular;
      return nullptr;
    }
    // The system follows the link, as it does for any program: a dangling
    // one is followed when the file is made on Commit.
    const bool link = S_ISLNK(status.st_mode);
    Target target;
    const Opening opening = OpenTarget(folder, name, link ? 0 : O_NOFOLLOW, target, error);
    if (opening == Opening::Missing) {
      return std::make_unique<SaveSink>(setting, std::move(folder), name, std::nullopt, true);
    }
    if (opening == Opening::Refused) {
      return nullptr;
    }
    // The lock is on the file the name held when it was opened.
    struct stat now {};
    if (opening == Opening::Opened && (link || (::fstatat(folder.Get(), name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
                                                SameFile(now, target.status)))) {
      return std::make_unique<SaveSink>(setting, std::move(folder), name, std::move(target), link);
    }
  }
  error = ErrorText(EAGAIN);
  return nullptr;
}

}  // namespace zandrel
