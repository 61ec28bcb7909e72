// SPDX-License-Identifier: MIT
#include "core/files/folder_tree.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>

#include "core/common/run_in_parallel.h"

namespace zandrel {
namespace {

// ".zandrel-<process>-<number>.tmp": short, so any profile name fits beside it.
constexpr std::string_view kTemporaryStart = ".zandrel-";
constexpr std::string_view kTemporaryEnd = ".tmp";

std::string ErrorText(int error) { return std::generic_category().message(error); }

// The process id keeps two running programs apart, the number the files of one run: process 4711
// writes number 3 to ".zandrel-4711-3.tmp". WriterOf reads this form back, so the two must change
// together.
std::string TemporaryName(std::size_t number) {
  return std::string(kTemporaryStart) + std::to_string(::getpid()) + "-" + std::to_string(number) +
         std::string(kTemporaryEnd);
}

// The process that wrote a temporary name, or 0 for a name of no such form.
pid_t WriterOf(std::string_view name) {
  if (!name.starts_with(kTemporaryStart) || !name.ends_with(kTemporaryEnd)) {
    return 0;
  }
  // The start ends in a dash and the end holds none, so they cannot overlap and both removals stay
  // within the name.
  name.remove_prefix(kTemporaryStart.size());
  name.remove_suffix(kTemporaryEnd.size());
  const std::size_t dash = name.find('-');
  // Empty parts are refused here because digits accepts an empty text, on which stol would throw.
  if (dash == 0 || dash == std::string_view::npos || dash + 1 == name.size()) {
    return 0;
  }
  const auto digits = [](std::string_view text) {
    // Nine digits at most keep the number within an int. A second dash fails here too: "12-3-4"
    // leaves "3-4" as its number.
    return text.size() <= 9 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!digits(name.substr(0, dash)) || !digits(name.substr(dash + 1))) {
    return 0;
  }
  return static_cast<pid_t>(std::stol(std::string(name.substr(0, dash))));
}

// Owns one open folder descriptor and closes it at the end of its life; -1 stands for none. It can
// be moved but not copied, so no descriptor is closed twice.
class Folder {
 public:
  explicit Folder(int descriptor = -1) : descriptor_(descriptor) {}
  ~Folder() {
    if (descriptor_ >= 0) {
      ::close(descriptor_);
    }
  }
  Folder(Folder&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
  Folder& operator=(Folder&& other) noexcept {
    // The descriptor held before goes to other, whose destructor closes it.
    std::swap(descriptor_, other.descriptor_);
    return *this;
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  int Get() const { return descriptor_; }

 private:
  int descriptor_;
};

// The folder name below root, made where it is missing, opened without
// following a link; why not otherwise.
Folder OpenBelow(int root, const std::string& name, std::string& error) {
  // EEXIST may also mean a file or a link of that name; the open below sorts those out.
  if (::mkdirat(root, name.c_str(), 0777) != 0 && errno != EEXIST) {
    error = "its folder " + name + " cannot be made: " + ErrorText(errno);
    return Folder();
  }
  const int folder = ::openat(root, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    return Folder(folder);
  }
  // Saved because fstatat may overwrite errno.
  const int openError = errno;
  struct stat status {};
  // The link is looked for before ENOTDIR is judged, since opening a link with these flags can
  // fail with ENOTDIR as well.
  if (::fstatat(root, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)) {
    error = "its folder " + name + " is a symbolic link";
  } else if (openError == ENOTDIR) {
    error = "its folder " + name + " is not a folder";
  } else {
    error = "its folder " + name + " cannot be opened: " + ErrorText(openError);
  }
  return Folder();
}

// Removes the temporary files a killed run left in folder: only names of
// our form, regular files of this user, of a process that is gone.
void ClearLeftovers(int folder) {
  // closedir also closes the descriptor the listing was made from, so it gets a duplicate and
  // folder stays open for the caller. Both share one read position, hence the rewind.
  const int listing = ::dup(folder);
  DIR* entries = listing >= 0 ? ::fdopendir(listing) : nullptr;
  if (entries == nullptr) {
    if (listing >= 0) {
      ::close(listing);
    }
    return;
  }
  ::rewinddir(entries);
  // Names are gathered first and removed after the listing is closed, as readdir need not give a
  // steady view of a folder that changes meanwhile.
  std::vector<std::string> leftovers;
  while (const dirent* entry = ::readdir(entries)) {
    const pid_t writer = WriterOf(entry->d_name);
    struct stat status {};
    // Signal 0 sends nothing and only asks whether the process exists. ESRCH means it is gone;
    // EPERM means it lives under another user, so its file stays. The test for a positive writer
    // comes first because kill treats 0 as the caller's whole process group.
    if (writer > 0 && writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH &&
        ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(status.st_mode) &&
        status.st_uid == ::geteuid()) {
      leftovers.emplace_back(entry->d_name);
    }
  }
  ::closedir(entries);
  for (const std::string& name : leftovers) {
    ::unlinkat(folder, name.c_str(), 0);
  }
}

// write may take only part of the bytes, so the loop goes on with the rest; an interrupted call is
// repeated.
bool WriteWhole(int file, std::string_view bytes, std::string& error) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(file, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      // A write that returns 0 sets no errno, so it is reported as a full disk.
      error = "it could not be written: " + ErrorText(written < 0 ? errno : ENOSPC);
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// One folder's share of a run: its files by index into the run's list.
struct FolderWork {
  std::string name;
  std::vector<std::size_t> files;
  Folder folder;
  // Taken from the opened folder, so that syncAll can sync each file system once, however many
  // folders lie on it.
  dev_t device = 0;
};

}  // namespace

bool IsTreeTemporaryName(const std::string& name) { return WriterOf(name) > 0; }

FolderTree::FolderTree(std::function<void()> beforeEachStep) : beforeEachStep_(std::move(beforeEachStep)) {}

FolderTree::~FolderTree() {
  if (root_ >= 0) {
    ::close(root_);
  }
}

bool FolderTree::Open(const std::string& root, std::string& error) {
  std::error_code made;
  std::filesystem::create_directories(root, made);
  // The open decides, not the creation, whose error only serves as the better reason. A root that
  // is itself a link is followed, unlike the folders below it.
  const int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) {
    error = made ? made.message() : ErrorText(errno);
    return false;
  }
  if (root_ >= 0) {
    ::close(root_);
  }
  // Replaced only after the new folder has opened, so a failed call leaves the former root in use.
  root_ = folder;
  return true;
}

// Creates a probe file and looks it up with its z in upper case, ".zandrel-4711-0.tmp" as
// ".Zandrel-4711-0.tmp". Inode and device must match, so a different file of that name does not
// count. If the probe cannot be made, the answer is false.
bool FolderTree::FoldsCase() {
  const std::string lower = TemporaryName(0);
  std::string upper = lower;
  std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c == 'z' ? 'Z' : c; });
  const int probe = ::openat(root_, lower.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (probe < 0) {
    return false;
  }
  struct stat made {};
  struct stat other {};
  const bool folds = ::fstat(probe, &made) == 0 && ::fstatat(root_, upper.c_str(), &other, AT_SYMLINK_NOFOLLOW) == 0 &&
                     made.st_ino == other.st_ino && made.st_dev == other.st_dev;
  ::close(probe);
  ::unlinkat(root_, lower.c_str(), 0);
  return folds;
}

// Writes in two passes with a sync between them: first every file under a temporary name in its
// own folder, then each renamed to its real name. The result has one text per file, in the order
// of files, empty where the file was put in place. Both passes run one thread per folder at a
// time, so beforeEachStep_ and onEachWritten must bear calls from several threads at once.
std::vector<std::string> FolderTree::WriteAll(const std::vector<TreeFile>& files,
                                              const std::function<void()>& onEachWritten) {
  std::vector<std::string> problems(files.size());
  const auto step = [this] {
    if (beforeEachStep_) {
      beforeEachStep_();
    }
  };
  std::map<std::string, std::size_t> byName;
  std::vector<FolderWork> folders;
  for (std::size_t index = 0; index < files.size(); ++index) {
    // emplace leaves a known folder's entry alone and returns it: files in A, B, A give A the
    // indices 0 and 2, and B the index 1.
    const auto [at, added] = byName.emplace(files[index].folder, folders.size());
    if (added) {
      folders.push_back({files[index].folder, {}, Folder(), 0});
    }
    folders[at->second].files.push_back(index);
  }
  // Not vector<bool>: folders set their files' flags at once, and packed
  // bits share a word, so one thread's write could undo another's.
  std::vector<char> pending(files.size(), 0);

  // Every profile into its temporary file, folder by folder in parallel.
  RunInParallel(folders.size(), [&](std::size_t at) {
    FolderWork& work = folders[at];
    std::string error;
    work.folder = OpenBelow(root_, work.name, error);
    struct stat status {};
    if (work.folder.Get() < 0 || ::fstat(work.folder.Get(), &status) != 0) {
      for (const std::size_t index : work.files) {
        problems[index] = error.empty() ? "its folder cannot be opened" : error;
      }
      return;
    }
    work.device = status.st_dev;
    ClearLeftovers(work.folder.Get());
    for (const std::size_t index : work.files) {
      const TreeFile& file = files[index];
      struct stat existing {};
      if (::fstatat(work.folder.Get(), file.name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(existing.st_mode)) {
          problems[index] = work.name + "/" + file.name + " is a symbolic link";
          continue;
        }
        if (!S_ISREG(existing.st_mode)) {
          problems[index] = work.name + "/" + file.name + " is not a regular file";
          continue;
        }
      }
      // The index counts over the whole run, and 0 is left to the probe of FoldsCase. The second
      // pass rebuilds the same name from it.
      const std::string temporary = TemporaryName(index + 1);
      step();
      const int out =
          ::openat(work.folder.Get(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
      if (out < 0) {
        problems[index] = "it could not be written: " + ErrorText(errno);
        continue;
      }
      const bool written = WriteWhole(out, file.bytes, problems[index]);
      // close can report a write error that came late; it counts only if no earlier reason is
      // already recorded.
      if (::close(out) != 0 && written) {
        problems[index] = "it could not be written: " + ErrorText(errno);
      }
      if (problems[index].empty()) {
        pending[index] = 1;
      } else {
        ::unlinkat(work.folder.Get(), temporary.c_str(), 0);
      }
    }
  });

  // Once for all: the new bytes on disk before any name points at them.
  const auto syncAll = [&] {
    std::set<dev_t> synced;
    std::string failure;
    for (const FolderWork& work : folders) {
      // insert tells whether the device is new, so a second folder on the same file system is
      // passed over.
      if (work.folder.Get() >= 0 && synced.insert(work.device).second && ::syncfs(work.folder.Get()) != 0) {
        failure = ErrorText(errno);
      }
    }
    return failure;
  };
  step();
  // One failure here fails every pending file: none is renamed, and the second pass removes their
  // temporary files.
  const std::string syncFailure = syncAll();
  RunInParallel(folders.size(), [&](std::size_t at) {
    const FolderWork& work = folders[at];
    for (const std::size_t index : work.files) {
      if (pending[index] == 0) {
        continue;
      }
      const std::string temporary = TemporaryName(index + 1);
      if (!syncFailure.empty()) {
        problems[index] = "it could not be synced to disk: " + syncFailure;
      } else {
        step();
        // Both names lie in one folder, so the rename replaces an existing file in a single step:
        // a reader finds the old file or the new one, never a part.
        if (::renameat(work.folder.Get(), temporary.c_str(), work.folder.Get(), files[index].name.c_str()) != 0) {
          problems[index] = "it could not be put in place: " + ErrorText(errno);
        }
      }
      if (problems[index].empty()) {
        onEachWritten();
      } else {
        ::unlinkat(work.folder.Get(), temporary.c_str(), 0);
      }
    }
  });
  // And the new names.
  step();
  syncAll();
  return problems;
}

}  // namespace zandrel
