// SPDX-License-Identifier: MIT
#include "ui/platform/atomic_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

constexpr int kTemporaryNameAttempts = 100;
// As many links as the system itself follows in one path before it calls
// them a loop.
constexpr int kMostLinksFollowed = 40;
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kBackupMode = 0600;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kSetUserId = S_ISUID;
constexpr mode_t kSetGroupId = S_ISGID;
constexpr uid_t kOwnerUnchanged = static_cast<uid_t>(-1);
constexpr const char* kTemporarySuffix = ".tmp";
constexpr const char* kBackupSuffix = ".bak";

std::string ErrorText(int code) { return std::generic_category().message(code); }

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

// A name in the target's folder that no other save uses. Files are made
// and renamed relative to the folder, so however long the target's path,
// only this short name counts against the limits.
std::string TemporaryName(const char* suffix) {
  static std::atomic<unsigned> counter{0};
  return ".zandrel-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + suffix;
}

// Where a path leads: links are followed one by one, so that a dangling
// link gives the file it names, to be created.
struct Destination {
  std::string path;
  bool exists = false;
  struct stat status {};
};

bool FindDestination(const std::string& path, Destination& destination, std::string& error) {
  destination.path = path;
  for (int followed = 0;; ++followed) {
    if (::lstat(destination.path.c_str(), &destination.status) != 0) {
      if (errno == ENOENT) {
        return true;
      }
      error = ErrorText(errno);
      return false;
    }
    if (!S_ISLNK(destination.status.st_mode)) {
      destination.exists = true;
      return true;
    }
    if (followed == kMostLinksFollowed) {
      error = ErrorText(ELOOP);
      return false;
    }
    std::error_code code;
    const std::filesystem::path named = std::filesystem::read_symlink(destination.path, code);
    if (code) {
      error = code.message();
      return false;
    }
    destination.path = named.is_absolute() ? named.string() : FolderOf(destination.path) + "/" + named.string();
  }
}

class Descriptor {
 public:
  explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
  Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor& operator=(Descriptor&&) = delete;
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

// Makes a new or renamed name in the folder durable. The file is already in
// place then, so a failure is not worth reporting as a failed write.
void SyncFolder(const Descriptor& folder) { ::fsync(folder.Get()); }

// Writes all of bytes at offset, which moves on by what was written, even
// when a write fails part way.
bool WriteAt(int descriptor, off_t& offset, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = ErrorText(errno);
      return false;
    }
    offset += written;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool ReadAll(int descriptor, std::string& contents, std::string& error) {
  std::array<char, 16384> buffer{};
  off_t offset = 0;
  while (true) {
    const ssize_t read = ::pread(descriptor, buffer.data(), buffer.size(), offset);
    if (read < 0) {
      if (errno == EINTR) {
        continue;
      }
      error = ErrorText(errno);
      return false;
    }
    if (read == 0) {
      return true;
    }
    contents.append(buffer.data(), static_cast<std::size_t>(read));
    offset += read;
  }
}

// What this process may not set stays as it was; the caller reads back
// what came of it.
bool SetOwner(int descriptor, uid_t owner, gid_t group) { return ::fchown(descriptor, owner, group) == 0; }

// Writes into a temporary file and renames it over the target on Commit.
class AtomicFileSink : public FileSink {
 public:
  AtomicFileSink(Descriptor folder, std::string name, std::string temporary, Descriptor file)
      : folder_(std::move(folder)), name_(std::move(name)), temporary_(std::move(temporary)), file_(std::move(file)) {}

  AtomicFileSink(const AtomicFileSink&) = delete;
  AtomicFileSink& operator=(const AtomicFileSink&) = delete;

  // Gives the new file the old one's owner, group and permission bits as
  // far as this process may: where it may not give the file away it keeps
  // at least the group, and a set-id bit stays only with the owner or group
  // it belongs to.
  bool TakeIdentity(const struct stat& old, std::string& error) {
    if (!SetOwner(file_.Get(), old.st_uid, old.st_gid)) {
      SetOwner(file_.Get(), kOwnerUnchanged, old.st_gid);
    }
    struct stat now {};
    if (::fstat(file_.Get(), &now) != 0) {
      error = ErrorText(errno);
      return false;
    }
    mode_t mode = old.st_mode & kPermissionBits;
    if (now.st_uid != old.st_uid) {
      mode &= ~kSetUserId;
    }
    if (now.st_gid != old.st_gid) {
      mode &= ~kSetGroupId;
    }
    mode_ = mode;
    return SetMode(error);
  }

  ~AtomicFileSink() override {
    if (!committed_) {
      file_.Close();
      ::unlinkat(folder_.Get(), temporary_.c_str(), 0);
    }
  }

  bool Write(std::string_view bytes, std::string& error) override {
    return WriteAt(file_.Get(), written_, bytes, error);
  }

  bool Commit(std::string& error) override {
    if (!SetMode(error)) {
      return false;
    }
    if (::fsync(file_.Get()) != 0 || file_.Close() != 0) {
      error = ErrorText(errno);
      return false;
    }
    if (::renameat(folder_.Get(), temporary_.c_str(), folder_.Get(), name_.c_str()) != 0) {
      error = ErrorText(errno);
      return false;
    }
    committed_ = true;
    SyncFolder(folder_);
    return true;
  }

 private:
  // Set on making the file, so that no one may read it who may not read
  // the old one, and again once every byte is in: a write by a process
  // without the privilege to keep them clears the set-id bits.
  bool SetMode(std::string& error) const {
    if (mode_ && ::fchmod(file_.Get(), *mode_) != 0) {
      error = ErrorText(errno);
      return false;
    }
    return true;
  }

  Descriptor folder_;
  std::string name_;
  std::string temporary_;
  Descriptor file_;
  std::optional<mode_t> mode_;  // none for a new file
  off_t written_ = 0;
  bool committed_ = false;
};

// Rewrites the target itself, so that every name and every attribute of the
// file stay. The old contents are kept in memory and, where the folder
// takes a new file, in a backup beside it, for the case that the process
// dies half way; destroyed without a successful Commit, the sink writes the
// old contents back. New bytes go over the old ones from the start and the
// file is cut to length only on Commit, so that putting the old contents
// back needs no more room than they took.
class InPlaceSink : public FileSink {
 public:
  InPlaceSink(Descriptor folder, Descriptor file, mode_t mode, std::string old, std::string backup)
      : folder_(std::move(folder)),
        file_(std::move(file)),
        mode_(mode),
        old_(std::move(old)),
        backup_(std::move(backup)) {}

  InPlaceSink(const InPlaceSink&) = delete;
  InPlaceSink& operator=(const InPlaceSink&) = delete;

  ~InPlaceSink() override {
    // When the old contents cannot be put back, the backup is the one whole
    // copy left, so it stays.
    if (committed_ || Restore()) {
      RemoveBackup();
    }
  }

  bool Write(std::string_view bytes, std::string& error) override {
    return WriteAt(file_.Get(), written_, bytes, error);
  }

  // The descriptor stays open until the sink goes: after a successful fsync
  // the bytes are on disk, and a late close error could not be undone.
  bool Commit(std::string& error) override {
    if (::ftruncate(file_.Get(), written_) != 0) {
      error = ErrorText(errno);
      return false;
    }
    PutModeBack();
    if (::fsync(file_.Get()) != 0) {
      error = ErrorText(errno);
      return false;
    }
    committed_ = true;
    return true;
  }

 private:
  bool Restore() {
    std::string ignored;
    off_t offset = 0;
    if (!WriteAt(file_.Get(), offset, old_, ignored) || ::ftruncate(file_.Get(), offset) != 0) {
      return false;
    }
    PutModeBack();
    return ::fsync(file_.Get()) == 0;
  }

  // A write by a process without the privilege to keep them clears the
  // set-id bits. Only the file's owner may set them again; for anyone else
  // the system's rule stands.
  void PutModeBack() const { ::fchmod(file_.Get(), mode_); }

  void RemoveBackup() const {
    if (!backup_.empty()) {
      ::unlinkat(folder_.Get(), backup_.c_str(), 0);
    }
  }

  Descriptor folder_;
  Descriptor file_;
  mode_t mode_;
  std::string old_;
  std::string backup_;
  off_t written_ = 0;
  bool committed_ = false;
};

// The name of a durable copy of contents in the folder; empty where the
// folder takes no new file or the copy cannot be written whole.
std::string WriteBackup(const Descriptor& folder, const std::string& contents) {
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string name = TemporaryName(kBackupSuffix);
    Descriptor file(::openat(folder.Get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kBackupMode));
    if (!file.Valid()) {
      if (errno == EEXIST) {
        continue;
      }
      return {};
    }
    std::string ignored;
    off_t offset = 0;
    if (WriteAt(file.Get(), offset, contents, ignored) && ::fsync(file.Get()) == 0 && file.Close() == 0) {
      SyncFolder(folder);
      return name;
    }
    ::unlinkat(folder.Get(), name.c_str(), 0);
    return {};
  }
  return {};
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

std::unique_ptr<FileSink> CreateInPlace(Descriptor folder, const std::string& name, std::string& error) {
  Descriptor file(::openat(folder.Get(), name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
  struct stat status {};
  std::string old;
  if (!file.Valid() || ::fstat(file.Get(), &status) != 0) {
    error = ErrorText(errno);
    return nullptr;
  }
  if (!ReadAll(file.Get(), old, error)) {
    return nullptr;
  }
  std::string backup = WriteBackup(folder, old);
  return std::make_unique<InPlaceSink>(std::move(folder), std::move(file), status.st_mode & kPermissionBits,
                                       std::move(old), std::move(backup));
}

}  // namespace

std::unique_ptr<FileSink> AtomicFileOutput::Create(const std::string& targetPath, std::string& error) {
  if (!CheckPathCharacters(targetPath, error)) {
    return nullptr;
  }
  Destination destination;
  if (!FindDestination(targetPath, destination, error)) {
    return nullptr;
  }
  const struct stat& existing = destination.status;
  if (destination.exists) {
    if (S_ISDIR(existing.st_mode)) {
      error = ErrorText(EISDIR);
      return nullptr;
    }
    if (!S_ISREG(existing.st_mode)) {
      error = "Not a regular file";
      return nullptr;
    }
    // The write bits count even for a process that may ignore them: a file
    // marked read-only is not to be replaced.
    if ((existing.st_mode & kAnyWriteBit) == 0) {
      error = ErrorText(EACCES);
      return nullptr;
    }
    if (::access(destination.path.c_str(), W_OK) != 0) {
      error = ErrorText(errno);
      return nullptr;
    }
  }

  Descriptor folder = OpenFolder(FolderOf(destination.path));
  if (!folder.Valid()) {
    error = ErrorText(errno);
    return nullptr;
  }
  const std::string name = NameOf(destination.path);
  // A rename would leave the file's other names with the old profile, or
  // would not be allowed.
  if (destination.exists && (existing.st_nlink > 1 || !MayReplaceName(existing, folder))) {
    return CreateInPlace(std::move(folder), name, error);
  }
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string temporary = TemporaryName(kTemporarySuffix);
    Descriptor file(::openat(folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode));
    if (!file.Valid()) {
      const int reason = errno;
      if (reason == EEXIST) {
        continue;
      }
      // A file the user may write in a folder the user may not.
      if (destination.exists && (reason == EACCES || reason == EPERM)) {
        return CreateInPlace(std::move(folder), name, error);
      }
      error = ErrorText(reason);
      return nullptr;
    }
    auto sink = std::make_unique<AtomicFileSink>(std::move(folder), name, temporary, std::move(file));
    if (destination.exists && !sink->TakeIdentity(existing, error)) {
      return nullptr;
    }
    return sink;
  }
  error = ErrorText(EEXIST);
  return nullptr;
}

}  // namespace zandrel
