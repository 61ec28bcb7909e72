#include "ui/platform/atomic_file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

constexpr int kTemporaryNameAttempts = 100;
constexpr mode_t kNewFileMode = 0644;
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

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

// The file a symbolic link names, so that replacing it keeps the link.
std::string FollowLink(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
    return path;
  }
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) {
    return path;  // a dangling link is replaced by the file itself
  }
  std::string target(resolved);
  std::free(resolved);
  return target;
}

std::string TemporaryName(const std::string& folder) {
  static std::atomic<unsigned> counter{0};
  return folder + "/.zandrel-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp";
}

class AtomicFileSink : public FileSink {
 public:
  AtomicFileSink(std::string target, std::string temporary, int descriptor)
      : target_(std::move(target)), temporary_(std::move(temporary)), descriptor_(descriptor) {}

  AtomicFileSink(const AtomicFileSink&) = delete;
  AtomicFileSink& operator=(const AtomicFileSink&) = delete;

  ~AtomicFileSink() override {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
    if (!committed_) {
      ::unlink(temporary_.c_str());
    }
  }

  bool Write(std::string_view bytes, std::string& error) override {
    while (!bytes.empty()) {
      const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
      if (written < 0) {
        if (errno == EINTR) {
          continue;
        }
        error = ErrorText(errno);
        return false;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
  }

  bool Commit(std::string& error) override {
    if (::fsync(descriptor_) != 0) {
      error = ErrorText(errno);
      return false;
    }
    const int closed = ::close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
      error = ErrorText(errno);
      return false;
    }
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
      error = ErrorText(errno);
      return false;
    }
    committed_ = true;
    SyncFolder();
    return true;
  }

 private:
  // Makes the rename itself durable. The new file is already in place, so a
  // failure here is not worth reporting as a failed write.
  void SyncFolder() const {
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      ::fsync(folder);
      ::close(folder);
    }
  }

  std::string target_;
  std::string temporary_;
  int descriptor_;
  bool committed_ = false;
};

}  // namespace

std::unique_ptr<FileSink> AtomicFileOutput::Create(const std::string& targetPath, std::string& error) {
  if (!CheckPathCharacters(targetPath, error)) {
    return nullptr;
  }
  const std::string target = FollowLink(targetPath);
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists) {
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
    if (::access(target.c_str(), W_OK) != 0) {
      error = ErrorText(errno);
      return nullptr;
    }
  }

  const std::string folder = FolderOf(target);
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    const std::string temporary = TemporaryName(folder);
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (descriptor < 0) {
      if (errno == EEXIST) {
        continue;
      }
      error = ErrorText(errno);
      return nullptr;
    }
    auto sink = std::make_unique<AtomicFileSink>(target, temporary, descriptor);
    if (exists && ::fchmod(descriptor, existing.st_mode & 0777) != 0) {
      error = ErrorText(errno);
      return nullptr;
    }
    return sink;
  }
  error = ErrorText(EEXIST);
  return nullptr;
}

}  // namespace zandrel
