// SPDX-License-Identifier: MIT
#include "ui/platform/atomic_file_output.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/common/window_caption.h"
#include "core/files/whole_file_input.h"
#include "core/profile/interrupted_save_offer.h"
#include "core/profile/profile_writer.h"
#include "tests/support/clocks.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/sample_profile.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/test_outputs.h"
#include "ui/platform/save_copies.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* kOldBytes = "an older profile that must survive\r\n";

// Users and groups that exist only as numbers, for the tests run as root.
constexpr uid_t kOwner = 12345;
constexpr gid_t kOwnersGroup = 23456;
constexpr uid_t kColleague = 34567;
constexpr gid_t kColleaguesGroup = 45678;

void WriteBytes(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

struct stat Status(const fs::path& path) {
  struct stat status {};
  EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
  return status;
}

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

bool IsRoot() { return ::geteuid() == 0; }

enum class ChildRun { Passed, Failed, CannotSwitchUser };

constexpr int kCannotSwitch = 77;

// Runs body in a child process, which ends with _exit whatever body does,
// so that it never runs on as a second copy of the tests; what waitpid
// reports of it.
int RunInChild(const std::function<int()>& body) {
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    int code = 1;
    try {
      code = body();
    } catch (...) {
      code = 1;
    }
    std::fflush(nullptr);
    ::_exit(code);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) {
    return -1;
  }
  return status;
}

bool SwitchUser(uid_t user, gid_t group, const std::vector<gid_t>& otherGroups) {
  return ::setgroups(otherGroups.size(), otherGroups.data()) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0;
}

// Runs body in a child process as user, with group as its own and
// otherGroups beside it. The child reports its own test failures; its exit
// code says whether there were any. Whatever body reads must be readable
// by user, so golden bytes are read before.
ChildRun RunAsUser(uid_t user, gid_t group, const std::vector<gid_t>& otherGroups, const std::function<void()>& body) {
  const int status = RunInChild([&] {
    if (!SwitchUser(user, group, otherGroups)) {
      return kCannotSwitch;
    }
    body();
    return testing::Test::HasFailure() ? 1 : 0;
  });
  if (status < 0 || !WIFEXITED(status)) {
    return ChildRun::Failed;
  }
  const int code = WEXITSTATUS(status);
  return code == 0 ? ChildRun::Passed : code == kCannotSwitch ? ChildRun::CannotSwitchUser : ChildRun::Failed;
}

fs::path MakeTemporaryFolder(const char* name) {
  std::string pattern = (fs::temp_directory_path() / name).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    return {};
  }
  return pattern;
}

// Runs beforeWrite with the descriptor of every write a save makes.
class WatchingCalls : public FileSystemCalls {
 public:
  explicit WatchingCalls(std::function<void(int)> beforeWrite) : beforeWrite_(std::move(beforeWrite)) {}
  ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) override {
    beforeWrite_(descriptor);
    return FileSystemCalls::Pwrite(descriptor, bytes, size, offset);
  }

 private:
  std::function<void(int)> beforeWrite_;
};

// Runs observe before and after every call a save makes that changes a
// file, with the call's name.
class ObservedCalls : public FileSystemCalls {
 public:
  explicit ObservedCalls(std::function<void(const char*)> observe) : observe_(std::move(observe)) {}

 private:
  template <typename Call>
  auto Observed(const char* name, Call call) {
    observe_(name);
    const auto result = call();
    const int reason = errno;
    observe_(name);
    errno = reason;
    return result;
  }

 public:
  ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) override {
    return Observed("pwrite", [&] { return FileSystemCalls::Pwrite(descriptor, bytes, size, offset); });
  }
  int Fsync(int descriptor) override {
    return Observed("fsync", [&] { return FileSystemCalls::Fsync(descriptor); });
  }
  int Ftruncate(int descriptor, off_t length) override {
    return Observed("ftruncate", [&] { return FileSystemCalls::Ftruncate(descriptor, length); });
  }
  int Fchmod(int descriptor, mode_t mode) override {
    return Observed("fchmod", [&] { return FileSystemCalls::Fchmod(descriptor, mode); });
  }
  int Fchown(int descriptor, uid_t owner, gid_t group) override {
    return Observed("fchown", [&] { return FileSystemCalls::Fchown(descriptor, owner, group); });
  }
  int Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) override {
    return Observed("rename", [&] { return FileSystemCalls::Rename(fromFolder, from, toFolder, to, flags); });
  }
  int Unlinkat(int folder, const char* name) override {
    return Observed("unlink", [&] { return FileSystemCalls::Unlinkat(folder, name); });
  }

 private:
  std::function<void(const char*)> observe_;
};

// Ends the process with SIGKILL at the killAt-th point of a save: before
// each call that changes a file and, as writes go through in halves here,
// after each half written.
class KillingCalls : public FileSystemCalls {
 public:
  explicit KillingCalls(int killAt) : killAt_(killAt) {}
  ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) override {
    Point();
    const ssize_t written = FileSystemCalls::Pwrite(descriptor, bytes, size > 1 ? size / 2 : size, offset);
    Point();
    return written;
  }
  int Fsync(int descriptor) override { return Point(), FileSystemCalls::Fsync(descriptor); }
  int Ftruncate(int descriptor, off_t length) override {
    return Point(), FileSystemCalls::Ftruncate(descriptor, length);
  }
  int Fchmod(int descriptor, mode_t mode) override { return Point(), FileSystemCalls::Fchmod(descriptor, mode); }
  int Fchown(int descriptor, uid_t owner, gid_t group) override {
    return Point(), FileSystemCalls::Fchown(descriptor, owner, group);
  }
  int Rename(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) override {
    return Point(), FileSystemCalls::Rename(fromFolder, from, toFolder, to, flags);
  }
  int Unlinkat(int folder, const char* name) override { return Point(), FileSystemCalls::Unlinkat(folder, name); }

 private:
  void Point() {
    if (++passed_ == killAt_) {
      ::raise(SIGKILL);
    }
  }

  int killAt_;
  int passed_ = 0;
};

// Counts the calls that set a file's owner or mode and the writes, and
// refuses the first two with refusal unless it is 0: a FAT file system
// through FUSE has no such calls (ENOSYS), a stick mounted for another user
// lets nobody make them (EPERM).
class IdentityCalls : public FileSystemCalls {
 public:
  explicit IdentityCalls(int refusal) : refusal_(refusal) {}
  ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) override {
    ++writes;
    return FileSystemCalls::Pwrite(descriptor, bytes, size, offset);
  }
  int Fchmod(int descriptor, mode_t mode) override {
    ++modeCalls;
    return refusal_ != 0 ? Refuse() : FileSystemCalls::Fchmod(descriptor, mode);
  }
  int Fchown(int descriptor, uid_t owner, gid_t group) override {
    ++ownerCalls;
    return refusal_ != 0 ? Refuse() : FileSystemCalls::Fchown(descriptor, owner, group);
  }

  int writes = 0;
  int modeCalls = 0;
  int ownerCalls = 0;

 private:
  int Refuse() const {
    errno = refusal_;
    return -1;
  }

  int refusal_;
};

class AtomicFileOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(folder_.empty());
    ASSERT_FALSE(state_.empty());
    // Open to the other users that tests run as root switch to; the state
    // folder is trusted only while it is the user's alone.
    fs::permissions(folder_, static_cast<fs::perms>(0755));
    fs::permissions(state_, static_cast<fs::perms>(0700));
  }
  void TearDown() override {
    for (const fs::path& folder : {folder_, state_}) {
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_symlink()) {
          fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
        }
      }
      fs::remove_all(folder);
    }
  }

  WriteResult Write(const std::string& path, FileOutput& to) {
    dialog.chosenPath = path;
    messages.shown.clear();
    return WriteProfile(Spot250Profile(), {dialog, messages, clock, to, settings});
  }
  WriteResult Write(const std::string& path) { return Write(path, output); }

  // The sample file as saved at path: only the save stamp differs.
  std::string Expected(const std::string& path) const {
    std::string bytes = golden_;
    const std::string sample = kSpot250Path;
    return bytes.replace(bytes.find(sample), sample.size(), path);
  }

  void ExpectWarning(const std::string& path, const std::string& reason) {
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "File " + path + " could not be written: " + reason);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].title, kWindowCaption);
  }

  // Fails the write at every point of the file: each time every name of the
  // file keeps the old profile and the folder holds what it held before.
  void ExpectEveryFailedWriteLeavesTheOldFile(const std::vector<fs::path>& names) {
    const fs::path& path = names.front();
    const fs::path folder = path.parent_path();
    const std::size_t fullSize = Expected(path).size();
    WriteBytes(path, kOldBytes);
    const std::set<std::string> before = Entries(folder);
    for (std::size_t budget = 0; budget < fullSize; ++budget) {
      SCOPED_TRACE(budget);
      WriteBytes(path, kOldBytes);
      FailAfterBytesOutput failing(output, budget);

      EXPECT_EQ(Write(path, failing), WriteResult::Failed);

      ExpectWarning(path, FailAfterBytesOutput::kReason);
      for (const fs::path& name : names) {
        EXPECT_EQ(ReadFileBytes(name), kOldBytes) << name;
      }
      EXPECT_EQ(Entries(folder), before);
    }
    FailAfterBytesOutput enough(output, fullSize);
    EXPECT_EQ(Write(path, enough), WriteResult::Written);
    for (const fs::path& name : names) {
      EXPECT_EQ(ReadFileBytes(name), Expected(path)) << name;
    }
  }

  // Runs body as a user without root's privileges: for root, in a child
  // process of another user, who then owns the test's folder.
  ChildRun AsPlainUser(const std::function<void()>& body) {
    if (!IsRoot()) {
      body();
      return testing::Test::HasFailure() ? ChildRun::Failed : ChildRun::Passed;
    }
    EXPECT_EQ(::chown(folder_.c_str(), kOwner, kOwnersGroup), 0);
    EXPECT_EQ(::chown(state_.c_str(), kOwner, kOwnersGroup), 0);
    return RunAsUser(kOwner, kOwnersGroup, {}, body);
  }

  // Runs body where the file at path may be written but its folder may not:
  // for root, who may write any folder, as another user who owns the file;
  // otherwise with the folder made read-only.
  ChildRun WithFolderLocked(const fs::path& path, const std::function<void()>& body) {
    const fs::path folder = path.parent_path();
    if (!IsRoot()) {
      fs::permissions(folder, static_cast<fs::perms>(0555));
      body();
      fs::permissions(folder, static_cast<fs::perms>(0755));
      return testing::Test::HasFailure() ? ChildRun::Failed : ChildRun::Passed;
    }
    EXPECT_EQ(::chown(path.c_str(), kOwner, kOwnersGroup), 0);
    EXPECT_EQ(::chown(state_.c_str(), kOwner, kOwnersGroup), 0);
    return RunAsUser(kOwner, kOwnersGroup, {}, body);
  }

  // What the records in the state folder hold.
  std::vector<std::string> Records() const {
    std::vector<std::string> records;
    for (const std::string& name : Entries(state_)) {
      if (name.size() > 7 && name.substr(name.size() - 7) == ".record") {
        records.push_back(ReadFileBytes(state_ / name));
      }
    }
    return records;
  }

  // The record of an in-place save of the sample profile at path: the
  // file, and the size and digest of the bytes that save was writing.
  void ExpectRecordOfSave(const SaveRecord& record, const fs::path& path) const {
    EXPECT_EQ(record.target, path);
    ASSERT_TRUE(record.writing.has_value());
    EXPECT_EQ(record.writing->device, Status(path).st_dev);
    EXPECT_EQ(record.writing->inode, Status(path).st_ino);
    EXPECT_EQ(record.writing->size, Expected(path).size());
    EXPECT_EQ(record.writing->digest, ContentDigest(Expected(path)));
  }

  // Read before any test becomes another user, who may not read the
  // clone's folders.
  const std::string golden_ = Spot250GoldenBytes();
  const fs::path folder_ = MakeTemporaryFolder("zandrel-output-XXXXXX");
  const fs::path state_ = MakeTemporaryFolder("zandrel-state-XXXXXX");
  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock{kSpot250SaveTime};
  MemorySettings settings;
  AtomicFileOutput output{state_, FileSystemCalls::System()};
};

TEST_F(AtomicFileOutputTest, WritesANewFileWithTheDefaultMode) {
  const fs::path path = folder_ / "SPOT250.R20";
  EXPECT_EQ(Write(path), WriteResult::Written);

  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(Mode(path), static_cast<fs::perms>(0644 & ~mask));
  EXPECT_THAT(Entries(folder_), testing::ElementsAre("SPOT250.R20"));
  EXPECT_EQ(messages.shown.at(0).text, "File " + path.string() + " has been created!");
}

// Run as a user without root's privileges, for whom the system clears the
// set-id bits of a file written to; both by rename and in place.
TEST_F(AtomicFileOutputTest, ReplacesAnExistingFileKeepingItsMode) {
  const ChildRun run = AsPlainUser([this] {
    const fs::path path = folder_ / "SPOT250.R20";
    const fs::path otherName = folder_ / "spot.R20";
    const mode_t modes[] = {0640, 02664, 06754};
    for (const bool inPlace : {false, true}) {
      for (const mode_t mode : modes) {
        SCOPED_TRACE((std::ostringstream() << std::oct << mode << (inPlace ? " in place" : "")).str());
        fs::remove(path);
        fs::remove(otherName);
        WriteBytes(path, std::string(5000, 'x'));
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        if (inPlace) {
          fs::create_hard_link(path, otherName);
        }

        EXPECT_EQ(Write(path), WriteResult::Written);

        EXPECT_EQ(ReadFileBytes(path), Expected(path));
        EXPECT_EQ(Status(path).st_mode & 07777, mode);
        EXPECT_EQ(Entries(folder_).size(), inPlace ? 2u : 1u);
      }
    }
  });
  ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
  EXPECT_EQ(run, ChildRun::Passed);
}

TEST_F(AtomicFileOutputTest, ReplacedFileKeepsItsOwnerAndGroup) {
  if (!IsRoot()) {
    GTEST_SKIP() << "giving the file to another user and group needs root";
  }
  const fs::path path = folder_ / "SPOT250.R20";
  WriteBytes(path, kOldBytes);
  ASSERT_EQ(::chown(path.c_str(), kOwner, kOwnersGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 06664), 0);

  EXPECT_EQ(Write(path), WriteResult::Written);

  const struct stat status = Status(path);
  EXPECT_EQ(status.st_uid, kOwner);
  EXPECT_EQ(status.st_gid, kOwnersGroup);
  EXPECT_EQ(status.st_mode & 07777, 06664u);
  EXPECT_EQ(ReadFileBytes(path), Expected(path));
}

// A colleague in the owner's group saves over the owner's file: the file
// becomes the colleague's, but the group, its write bit and its
// set-group-id bit stay, so the rest of the group can still write it.
TEST_F(AtomicFileOutputTest, ColleagueSavingOverAFileKeepsItsGroup) {
  if (!IsRoot()) {
    GTEST_SKIP() << "needs a second user in a shared group, which only root can switch to";
  }
  const fs::path shared = folder_ / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  const fs::path path = shared / "SPOT250.R20";
  WriteBytes(path, kOldBytes);
  ASSERT_EQ(::chown(path.c_str(), kOwner, kOwnersGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 06664), 0);

  const ChildRun run =
      RunAsUser(kColleague, kColleaguesGroup, {kOwnersGroup}, [&] { EXPECT_EQ(Write(path), WriteResult::Written); });
  ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
  EXPECT_EQ(run, ChildRun::Passed);

  const struct stat status = Status(path);
  EXPECT_EQ(status.st_uid, kColleague);
  EXPECT_EQ(status.st_gid, kOwnersGroup);
  EXPECT_EQ(status.st_mode & 07777, 02664u);  // set-user-id goes with the owner
  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  EXPECT_THAT(Entries(shared), testing::ElementsAre("SPOT250.R20"));
}

TEST_F(AtomicFileOutputTest, BothNamesOfAHardLinkedFileSeeTheNewProfile) {
  const fs::path path = folder_ / "SPOT250.R20";
  const fs::path otherName = folder_ / "rig" / "spot.R20";
  fs::create_directory(otherName.parent_path());
  WriteBytes(path, kOldBytes);
  fs::create_hard_link(path, otherName);
  const ino_t file = Status(path).st_ino;
  // While the file is rewritten, a copy of the old profile waits beside it,
  // and the state folder records where it belongs.
  std::set<std::string> whileWriting;
  std::set<std::string> copiesWhileWriting;
  std::vector<std::string> recordedWhileWriting;
  WatchingCalls watching([&](int descriptor) {
    struct stat written {};
    if (::fstat(descriptor, &written) != 0 || written.st_ino != file) {
      return;
    }
    whileWriting = Entries(folder_);
    for (const std::string& name : whileWriting) {
      if (name != "SPOT250.R20" && fs::is_regular_file(folder_ / name)) {
        copiesWhileWriting.insert(ReadFileBytes(folder_ / name));
      }
    }
    recordedWhileWriting = Records();
  });
  AtomicFileOutput watched(state_, watching);

  EXPECT_EQ(Write(path, watched), WriteResult::Written);

  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  EXPECT_EQ(ReadFileBytes(otherName), Expected(path));
  EXPECT_EQ(Status(path).st_ino, file);
  EXPECT_EQ(fs::hard_link_count(path), 2u);
  EXPECT_EQ(whileWriting.size(), 3u);
  EXPECT_THAT(copiesWhileWriting, testing::ElementsAre(kOldBytes));
  ASSERT_EQ(recordedWhileWriting.size(), 1u);
  const std::optional<SaveRecord> record = ParseRecord(recordedWhileWriting[0]);
  ASSERT_TRUE(record.has_value()) << recordedWhileWriting[0];
  ExpectRecordOfSave(*record, path);
  const fs::path copy = record->copy;
  EXPECT_EQ(copy.parent_path(), folder_);
  EXPECT_EQ(whileWriting.count(copy.filename().string()), 1u);
  EXPECT_THAT(Entries(folder_), testing::ElementsAre("SPOT250.R20", "rig"));
  EXPECT_TRUE(Entries(state_).empty());
}

TEST_F(AtomicFileOutputTest, WritableFileInAFolderTheUserCannotWriteIsSavedInPlace) {
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  const fs::path path = locked / "SPOT250.R20";
  WriteBytes(path, kOldBytes);
  const ino_t file = Status(path).st_ino;

  const ChildRun run = WithFolderLocked(path, [&] {
    EXPECT_EQ(Write(path), WriteResult::Written);
    EXPECT_EQ(ReadFileBytes(path), Expected(path));
  });
  ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
  EXPECT_EQ(run, ChildRun::Passed);

  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  EXPECT_EQ(Status(path).st_ino, file);
  EXPECT_THAT(Entries(locked), testing::ElementsAre("SPOT250.R20"));
}

// Anyone may write the file, but in a sticky folder only its owner may
// replace it.
TEST_F(AtomicFileOutputTest, FileOfAnotherUserInAStickyFolderIsSavedInPlace) {
  if (!IsRoot()) {
    GTEST_SKIP() << "needs a second user, which only root can switch to";
  }
  const fs::path sticky = folder_ / "sticky";
  fs::create_directory(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  const fs::path path = sticky / "SPOT250.R20";
  WriteBytes(path, kOldBytes);
  ASSERT_EQ(::chown(path.c_str(), kOwner, kOwnersGroup), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
  const ino_t file = Status(path).st_ino;

  const ChildRun run =
      RunAsUser(kColleague, kColleaguesGroup, {}, [&] { EXPECT_EQ(Write(path), WriteResult::Written); });
  ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
  EXPECT_EQ(run, ChildRun::Passed);

  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  const struct stat status = Status(path);
  EXPECT_EQ(status.st_ino, file);
  EXPECT_EQ(status.st_uid, kOwner);
  EXPECT_THAT(Entries(sticky), testing::ElementsAre("SPOT250.R20"));
}

TEST_F(AtomicFileOutputTest, SavingThroughALinkKeepsTheLink) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // name, what it names
    bool absolute;                                           // the first link names a full path
    const char* file;                                        // the file the links lead to
    bool fileExists;
  } cases[] = {
      {"to a profile", {{"link.R20", "real.R20"}}, false, "real.R20", true},
      {"dangling", {{"link.R20", "new.R20"}}, false, "new.R20", false},
      {"dangling, full path", {{"link.R20", "new.R20"}}, true, "new.R20", false},
      {"dangling, into a folder", {{"link.R20", "profiles/new.R20"}}, false, "profiles/new.R20", false},
      {"chain, dangling", {{"link.R20", "mid.R20"}, {"mid.R20", "new.R20"}}, false, "new.R20", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path caseFolder = folder_ / c.name;
    fs::create_directories(caseFolder / "profiles");
    for (std::size_t index = 0; index < c.links.size(); ++index) {
      const auto& [name, named] = c.links[index];
      fs::create_symlink(index == 0 && c.absolute ? caseFolder / named : fs::path(named), caseFolder / name);
    }
    if (c.fileExists) {
      WriteBytes(caseFolder / c.file, kOldBytes);
    }
    const fs::path link = caseFolder / "link.R20";

    EXPECT_EQ(Write(link), WriteResult::Written);

    for (const auto& [name, named] : c.links) {
      EXPECT_TRUE(fs::is_symlink(caseFolder / name)) << name;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(caseFolder / c.file)));
    EXPECT_EQ(ReadFileBytes(caseFolder / c.file), Expected(link));
  }
}

TEST_F(AtomicFileOutputTest, SavesAtAPathJustWithinTheLengthLimit) {
  const std::string name = "SPOT250.R20";
  // PATH_MAX counts the NUL that ends the path.
  const std::size_t folderLength = PATH_MAX - 1 - 1 - name.size();
  std::string folder = folder_.string();
  while (folder.size() < folderLength) {
    const std::size_t left = folderLength - folder.size() - 1;
    const std::size_t part = left > 200 && left - 200 < 2 ? 150 : std::min<std::size_t>(left, 200);
    folder += "/" + std::string(part, 'd');
  }
  fs::create_directories(folder);
  const std::string path = folder + "/" + name;
  ASSERT_EQ(path.size(), static_cast<std::size_t>(PATH_MAX - 1));

  for (const char* step : {"new", "replaced"}) {
    SCOPED_TRACE(step);
    EXPECT_EQ(Write(path), WriteResult::Written);
    EXPECT_EQ(ReadFileBytes(path), Expected(path));
    EXPECT_THAT(Entries(folder), testing::ElementsAre(name));
  }
}

TEST_F(AtomicFileOutputTest, RefusedTargetStaysAsItWas) {
  const struct {
    const char* name;
    const char* relativePath;
    int reason;  // an errno, whose text follows the process locale
    void (*prepare)(const fs::path& path);
  } cases[] = {
      {"read-only file", "SPOT250.R20", EACCES,
       [](const fs::path& path) {
         WriteBytes(path, kOldBytes);
         fs::permissions(path, static_cast<fs::perms>(0444));
       }},
      {"missing folder", "missing/SPOT250.R20", ENOENT, [](const fs::path&) {}},
      {"folder in the way", "SPOT250.R20", EISDIR, [](const fs::path& path) { fs::create_directory(path); }},
      {"link to itself", "SPOT250.R20", ELOOP, [](const fs::path& path) { fs::create_symlink(path.filename(), path); }},
      {"links in a ring", "SPOT250.R20", ELOOP,
       [](const fs::path& path) {
         fs::create_symlink("other.R20", path);
         fs::create_symlink(path.filename(), path.parent_path() / "other.R20");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path caseFolder = folder_ / c.name;
    fs::create_directory(caseFolder);
    const fs::path path = caseFolder / c.relativePath;
    c.prepare(path);
    const std::set<std::string> before = Entries(caseFolder);
    std::error_code noFile;  // a link loop has no status
    const bool isFile = fs::is_regular_file(path, noFile);
    const std::string bytesBefore = isFile ? ReadFileBytes(path) : "";

    EXPECT_EQ(Write(path), WriteResult::Failed);

    ExpectWarning(path, std::generic_category().message(c.reason));
    EXPECT_EQ(Entries(caseFolder), before);
    if (isFile) {
      EXPECT_EQ(ReadFileBytes(path), bytesBefore);
    }
  }
}

// The system would cut the path short at a NUL and write over the file of
// the shorter name.
TEST_F(AtomicFileOutputTest, RefusesAPathHoldingAControlCharacter) {
  const fs::path cutShort = folder_ / "SPOT250.R20";
  WriteBytes(cutShort, kOldBytes);
  const struct {
    const char* name;
    std::string fileName;
    const char* reason;
  } cases[] = {
      {"NUL", "SPOT250.R20\0.R20"s, "Path holds a NUL character"},
      {"escape",
       "SPOT\x1b"
       "250.R20",
       "Path holds control character U+001B"},
      {"line feed", "SPOT250.R20\n", "Path holds control character U+000A"},
      {"delete", "SPOT250\x7f.R20", "Path holds control character U+007F"},
      {"next line", "SPOT250\xC2\x85.R20", "Path holds control character U+0085"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.string() + "/" + c.fileName;

    EXPECT_EQ(Write(path), WriteResult::Failed);

    ExpectWarning(path, c.reason);
    EXPECT_EQ(ReadFileBytes(cutShort), kOldBytes);
    EXPECT_THAT(Entries(folder_), testing::ElementsAre("SPOT250.R20"));
  }
}

TEST_F(AtomicFileOutputTest, WriteFailingPartWayLeavesTheOldFile) {
  ExpectEveryFailedWriteLeavesTheOldFile({folder_ / "SPOT250.R20"});
}

TEST_F(AtomicFileOutputTest, WriteFailingPartWayThroughAnInPlaceSaveLeavesTheOldFile) {
  const fs::path path = folder_ / "SPOT250.R20";
  const fs::path otherName = folder_ / "spot.R20";
  WriteBytes(path, kOldBytes);
  fs::create_hard_link(path, otherName);
  {
    SCOPED_TRACE("second name");
    ExpectEveryFailedWriteLeavesTheOldFile({path, otherName});
  }

  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  const fs::path lockedPath = locked / "SPOT250.R20";
  WriteBytes(lockedPath, kOldBytes);
  const ChildRun run = WithFolderLocked(lockedPath, [&] {
    SCOPED_TRACE("folder the user cannot write");
    ExpectEveryFailedWriteLeavesTheOldFile({lockedPath});
  });
  ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
  EXPECT_EQ(run, ChildRun::Passed);
}

// A profile of many lines, as a save writes it.
std::string LargeProfileBytes(const std::string& comment) {
  FixtureProfile profile = Spot250Profile();
  for (int line = 0; line < 750; ++line) {
    profile.morecomment += "\r\n" + comment + " " + std::to_string(line);
  }
  StringSink sink;
  std::string error;
  EXPECT_TRUE(WriteProfileLines(ProfileLines(profile, "/shows/big.R20", kSpot250SaveTime), sink, error));
  return sink.Bytes();
}

// Kills a save at each of its points in turn, in a child process (as
// another user where the case needs one), until one runs through. After
// each kill the file holds the old or the new profile whole, or the next
// start offers a copy of the old one and puts it back; and the next save
// leaves nothing of the killed one behind. Killed again at the same point
// and then saved whole, the next start offers nothing.
TEST_F(AtomicFileOutputTest, KilledSaveLeavesTheFileWholeOrItsOldCopyOnOffer) {
  const std::string old = LargeProfileBytes("the old profile");
  const std::string fresh = LargeProfileBytes("the new profile");
  const struct {
    const char* name;
    bool hardLinked;
    bool folderLocked;
  } cases[] = {
      {"replaced by rename", false, false},
      {"hard-linked, in place", true, false},
      {"in a folder the user cannot write, in place", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path caseFolder = folder_ / (c.folderLocked ? "locked" : c.hardLinked ? "linked" : "plain");
    fs::create_directory(caseFolder);
    const fs::path path = caseFolder / "BIG.R20";
    const fs::path otherName = caseFolder / "big.R20";
    WriteBytes(path, old);
    if (c.hardLinked) {
      fs::create_hard_link(path, otherName);
    }
    const bool switchUser = c.folderLocked && IsRoot();
    if (switchUser) {
      ASSERT_EQ(::chown(path.c_str(), kOwner, kOwnersGroup), 0);
    } else if (c.folderLocked) {
      fs::permissions(caseFolder, static_cast<fs::perms>(0555));
    }
    if (switchUser) {
      ASSERT_EQ(::chown(state_.c_str(), kOwner, kOwnersGroup), 0);
    }
    // Runs body as the user whose save was killed: records of anyone else
    // are not trusted.
    const auto asSaver = [&](const std::function<void()>& body) {
      if (!switchUser) {
        body();
        return;
      }
      const ChildRun run = RunAsUser(kOwner, kOwnersGroup, {}, body);
      ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
      EXPECT_EQ(run, ChildRun::Passed);
    };
    const std::set<std::string> entries = Entries(caseFolder);
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
      SCOPED_TRACE(killAt);
      const auto killSave = [&] {
        WriteBytes(path, old);
        return RunInChild([&] {
          if (switchUser && !SwitchUser(kOwner, kOwnersGroup, {})) {
            return kCannotSwitch;
          }
          KillingCalls calls(killAt);
          AtomicFileOutput killed(state_, calls);
          std::string error;
          const std::unique_ptr<FileSink> sink = killed.Create(path, error);
          return sink != nullptr && sink->Write(fresh, error) && sink->Commit(error) ? 0 : 1;
        });
      };
      const int status = killSave();
      if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(ReadFileBytes(path), fresh);
        break;
      }
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      ++kills;
      asSaver([&] {
        SCOPED_TRACE("started next");
        const std::string left = ReadFileBytes(path);
        if (c.hardLinked) {
          EXPECT_EQ(ReadFileBytes(otherName), left);
        }
        StateFolderInterruptedSaves saves(state_);
        const FoundInterruptedSaves found = saves.Find();
        EXPECT_TRUE(found.ignored.empty());
        const std::vector<InterruptedSave>& offered = found.offers;
        EXPECT_LE(offered.size(), 1u);
        if (left != old && left != fresh) {
          ASSERT_EQ(offered.size(), 1u) << "a torn file without a copy on offer";
        }
        if (left == fresh) {
          EXPECT_TRUE(offered.empty()) << "a copy offered over the new bytes, which are whole";
        }
        for (const InterruptedSave& save : offered) {
          EXPECT_EQ(save.target, path);
          EXPECT_EQ(ReadFileBytes(save.copy), old);
        }
        WholeFileInput input;
        ScriptedMessageBoxes answers;
        answers.answers = {MessageAnswer::Yes};
        OfferInterruptedSaves({saves, input, output, answers});
        if (!offered.empty()) {
          EXPECT_EQ(ReadFileBytes(path), old);
        }

        EXPECT_EQ(Write(path), WriteResult::Written);
        EXPECT_EQ(Entries(caseFolder), entries);
        EXPECT_TRUE(Entries(state_).empty());
      });
      ASSERT_TRUE(WIFSIGNALED(killSave()));
      asSaver([&] {
        SCOPED_TRACE("saved again, then started");
        EXPECT_EQ(Write(path), WriteResult::Written);
        StateFolderInterruptedSaves saves(state_);
        WholeFileInput input;
        ScriptedMessageBoxes answers;
        OfferInterruptedSaves({saves, input, output, answers});

        EXPECT_TRUE(answers.shown.empty()) << answers.shown.front().text;
        EXPECT_EQ(ReadFileBytes(path), Expected(path));
        EXPECT_EQ(Entries(caseFolder), entries);
        EXPECT_TRUE(Entries(state_).empty());
      });
    }
    EXPECT_GT(kills, c.hardLinked || c.folderLocked ? 20 : 10);
    fs::permissions(caseFolder, static_cast<fs::perms>(0755));
  }
}

// Pauses a save at its first write until told to go on, so that another
// process may try to save the same file meanwhile.
class PausingCalls : public FileSystemCalls {
 public:
  PausingCalls(int paused, int goOn) : paused_(paused), goOn_(goOn) {}
  ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) override {
    if (!waited_) {
      waited_ = true;
      char signal = 'p';
      char answer = 0;
      if (::write(paused_, &signal, 1) != 1 || ::read(goOn_, &answer, 1) != 1) {
        return -1;
      }
    }
    return FileSystemCalls::Pwrite(descriptor, bytes, size, offset);
  }

 private:
  int paused_;
  int goOn_;
  bool waited_ = false;
};

// The text of the one message a child's save showed, sent through a pipe.
std::string ReadAllFrom(int descriptor) {
  std::string text;
  std::array<char, 4096> buffer{};
  ssize_t read = 0;
  while ((read = ::read(descriptor, buffer.data(), buffer.size())) > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(read));
  }
  return text;
}

TEST_F(AtomicFileOutputTest, SecondProcessSavingTheSameFileIsToldAndTheFileStaysWhole) {
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "in place" : "by rename");
    const fs::path caseFolder = folder_ / (hardLinked ? "linked" : "plain");
    fs::create_directory(caseFolder);
    const fs::path path = caseFolder / "SPOT250.R20";
    WriteBytes(path, kOldBytes);
    if (hardLinked) {
      fs::create_hard_link(path, caseFolder / "spot.R20");
    }
    std::array<int, 2> paused{};
    std::array<int, 2> goOn{};
    std::array<int, 2> firstSaid{};
    std::array<int, 2> secondSaid{};
    ASSERT_EQ(::pipe(paused.data()) | ::pipe(goOn.data()) | ::pipe(firstSaid.data()) | ::pipe(secondSaid.data()), 0);
    const auto saveAndSay = [&](FileOutput& to, int said) {
      Write(path, to);
      const std::string text = messages.shown.empty() ? "" : messages.shown[0].text;
      return ::write(said, text.data(), text.size()) == static_cast<ssize_t>(text.size()) ? 0 : 1;
    };

    std::fflush(nullptr);
    const pid_t first = ::fork();
    if (first == 0) {
      PausingCalls pausing(paused[1], goOn[0]);
      AtomicFileOutput slow(state_, pausing);
      ::_exit(saveAndSay(slow, firstSaid[1]));
    }
    char signal = 0;
    ASSERT_EQ(::read(paused[0], &signal, 1), 1);
    const int second = RunInChild([&] {
      clock.now = {2004, 3, 14, 18, 6, 0};
      return saveAndSay(output, secondSaid[1]);
    });
    ASSERT_EQ(::write(goOn[1], "g", 1), 1);
    int firstStatus = 0;
    ASSERT_EQ(::waitpid(first, &firstStatus, 0), first);
    for (const int end : {paused[0], paused[1], goOn[0], goOn[1], firstSaid[1], secondSaid[1]}) {
      ::close(end);
    }

    EXPECT_TRUE(WIFEXITED(firstStatus) && WEXITSTATUS(firstStatus) == 0);
    EXPECT_TRUE(WIFEXITED(second) && WEXITSTATUS(second) == 0);
    EXPECT_EQ(ReadAllFrom(firstSaid[0]), "File " + path.string() + " has been created!");
    EXPECT_EQ(ReadAllFrom(secondSaid[0]),
              "File " + path.string() + " could not be written: another program is saving this file");
    EXPECT_EQ(ReadFileBytes(path), Expected(path));
    ::close(firstSaid[0]);
    ::close(secondSaid[0]);
  }
}

// Plants the link as another user while the save dialog is open, as after
// the question whether to replace the file.
class PlantingSaveDialog : public ScriptedSaveDialog {
 public:
  explicit PlantingSaveDialog(std::function<void()> plant) : plant_(std::move(plant)) {}
  bool ShowSave() override {
    plant_();
    return ScriptedSaveDialog::ShowSave();
  }

 private:
  std::function<void()> plant_;
};

TEST_F(AtomicFileOutputTest, LinkPlantedInASharedStickyFolderIsRefusedAsARedirectIs) {
  if (!IsRoot()) {
    GTEST_SKIP() << "needs a second user, which only root can switch to";
  }
  if (ReadFileBytes("/proc/sys/fs/protected_symlinks") != "1\n") {
    GTEST_SKIP() << "the system follows links in shared folders (fs.protected_symlinks is not 1)";
  }
  const fs::path shared = folder_ / "shared";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const fs::path rootsFile = folder_ / "roots-file";
  const fs::path path = shared / "SPOT250.R20";
  const auto plant = [&] {
    const ChildRun run = RunAsUser(kColleague, kColleaguesGroup, {}, [&] { fs::create_symlink(rootsFile, path); });
    ASSERT_EQ(run, ChildRun::Passed);
  };
  for (const bool duringQuestion : {false, true}) {
    SCOPED_TRACE(duringQuestion ? "planted while the dialog was open" : "planted before");
    fs::remove(path);
    WriteBytes(rootsFile, kOldBytes);
    if (!duringQuestion) {
      plant();
    }
    PlantingSaveDialog planting([&] {
      if (duringQuestion) {
        plant();
      }
    });
    planting.chosenPath = path;
    messages.shown.clear();

    EXPECT_EQ(WriteProfile(Spot250Profile(), {planting, messages, clock, output, settings}), WriteResult::Failed);

    ExpectWarning(path, std::generic_category().message(EACCES));
    EXPECT_EQ(ReadFileBytes(rootsFile), kOldBytes);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_NE(std::system(("echo redirected 2>/dev/null >'" + path.string() + "'").c_str()), 0);
    EXPECT_EQ(ReadFileBytes(rootsFile), kOldBytes);
  }
}

// The temporary file is looked at before and after every call of the save:
// it is readable by its owner only until every byte is in, then it takes
// the old file's mode.
TEST_F(AtomicFileOutputTest, TemporaryFileIsPrivateUntilItIsWritten) {
  const fs::path path = folder_ / "SPOT250.R20";
  for (const mode_t mode : {0600u, 0640u, 0604u, 0666u}) {
    SCOPED_TRACE((std::ostringstream() << std::oct << mode).str());
    WriteBytes(path, kOldBytes);
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    std::set<mode_t> modes;
    bool writtenOnceOpen = false;
    ObservedCalls observed([&](const char* call) {
      for (const std::string& name : Entries(folder_)) {
        struct stat status {};
        if (WriterOf(name, kTemporarySuffix) && ::lstat((folder_ / name).c_str(), &status) == 0) {
          modes.insert(status.st_mode & 07777);
          writtenOnceOpen = writtenOnceOpen || ((status.st_mode & 07777) != 0600 && std::string(call) == "pwrite");
        }
      }
    });
    AtomicFileOutput watched(state_, observed);

    EXPECT_EQ(Write(path, watched), WriteResult::Written);

    EXPECT_EQ(modes, (mode == 0600 ? std::set<mode_t>{0600} : std::set<mode_t>{0600, mode}));
    EXPECT_FALSE(writtenOnceOpen);
    EXPECT_EQ(Status(path).st_mode & 07777, mode);
  }
}

// An access ACL in the binary form the system keeps it in: the owner rw,
// a named user rw, the owning group r, the mask rw, others nothing.
std::string AccessAcl(uid_t namedUser) {
  constexpr std::uint32_t kVersion = 2;
  constexpr std::uint32_t kNoId = static_cast<std::uint32_t>(-1);
  const struct {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
  } entries[] = {{0x01, 6, kNoId}, {0x02, 6, namedUser}, {0x04, 4, kNoId}, {0x10, 6, kNoId}, {0x20, 0, kNoId}};
  std::string bytes(reinterpret_cast<const char*>(&kVersion), sizeof kVersion);
  for (const auto& entry : entries) {
    bytes.append(reinterpret_cast<const char*>(&entry), sizeof entry);
  }
  return bytes;
}

std::string Attribute(const fs::path& path, const char* name) {
  std::array<char, 256> value{};
  const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
  return size < 0 ? "" : std::string(value.data(), static_cast<std::size_t>(size));
}

// The ACL's mask shows in the group bits; the owning group keeps read only.
TEST_F(AtomicFileOutputTest, ReplacedFileKeepsItsAclAndExtendedAttributes) {
  const fs::path path = folder_ / "SPOT250.R20";
  WriteBytes(path, kOldBytes);
  const std::string acl = AccessAcl(kColleague);
  const std::string note = "rig 3, stage left";
  if (::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      ::setxattr(path.c_str(), "user.zandrel-note", note.data(), note.size(), 0) != 0) {
    GTEST_SKIP() << "this file system keeps no ACL or user attribute: " << std::generic_category().message(errno);
  }
  ASSERT_EQ(Status(path).st_mode & 0777, 0660u);
  const ino_t file = Status(path).st_ino;

  EXPECT_EQ(Write(path), WriteResult::Written);

  EXPECT_NE(Status(path).st_ino, file) << "saved by rename";
  EXPECT_EQ(Attribute(path, "system.posix_acl_access"), acl);
  EXPECT_EQ(Attribute(path, "user.zandrel-note"), note);
  EXPECT_EQ(Status(path).st_mode & 0777, 0660u);
  EXPECT_EQ(ReadFileBytes(path), Expected(path));
}

// Calls that set owner or mode are made only where they change something,
// and a file system that refuses them still takes the save.
TEST_F(AtomicFileOutputTest, SavesWhereTheFileSystemKeepsOwnerAndModeToItself) {
  const fs::path path = folder_ / "SPOT250.R20";
  const fs::path otherName = folder_ / "spot.R20";
  const struct {
    const char* name;
    int refusal;
    mode_t mode;
    bool inPlace;
    int modeCalls;
  } cases[] = {
      {"mode as the new file's", 0, 0600, false, 0},
      {"mode to set", 0, 0644, false, 1},
      {"in place", 0, 0644, true, 0},
      {"no such call (FAT through FUSE)", ENOSYS, 0644, false, 1},
      {"not permitted (stick of another user)", EPERM, 0644, false, 1},
      {"not permitted, in place", EPERM, 0644, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(otherName);
    WriteBytes(path, kOldBytes);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    if (c.inPlace) {
      fs::create_hard_link(path, otherName);
    }
    IdentityCalls calls(c.refusal);
    AtomicFileOutput refusing(state_, calls);

    EXPECT_EQ(Write(path, refusing), WriteResult::Written);

    EXPECT_EQ(ReadFileBytes(path), Expected(path));
    EXPECT_EQ(calls.modeCalls, c.modeCalls);
    EXPECT_EQ(calls.ownerCalls, 0);
    // The whole file in one write; in place after a copy and its record.
    EXPECT_EQ(calls.writes, c.inPlace ? 3 : 1);
  }
}

// Fails every write to one file, as a disk that has just filled up.
class FullDiskForCalls : public FileSystemCalls {
 public:
  explicit FullDiskForCalls(ino_t file) : file_(file) {}
  ssize_t Pwrite(int descriptor, const void* bytes, std::size_t size, off_t offset) override {
    struct stat status {};
    if (::fstat(descriptor, &status) == 0 && status.st_ino == file_) {
      errno = ENOSPC;
      return -1;
    }
    return FileSystemCalls::Pwrite(descriptor, bytes, size, offset);
  }

 private:
  ino_t file_;
};

// Where the old contents cannot be put back either, the warning names the
// copy that holds them, and the copy stays on record for the next start.
TEST_F(AtomicFileOutputTest, FailedInPlaceSaveNamesTheCopyOfTheOldFile) {
  const fs::path path = folder_ / "SPOT250.R20";
  WriteBytes(path, kOldBytes);
  fs::create_hard_link(path, folder_ / "spot.R20");
  FullDiskForCalls calls(Status(path).st_ino);
  AtomicFileOutput full(state_, calls);

  EXPECT_EQ(Write(path, full), WriteResult::Failed);

  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string prefix = "File " + path.string() +
                             " could not be written: " + std::generic_category().message(ENOSPC) +
                             "; the old contents are kept in ";
  const std::string& text = messages.shown[0].text;
  ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
  const fs::path copy = text.substr(prefix.size());
  EXPECT_EQ(copy.parent_path(), folder_);
  EXPECT_EQ(ReadFileBytes(copy), kOldBytes);
  ASSERT_EQ(Records().size(), 1u);
  const std::optional<SaveRecord> record = ParseRecord(Records()[0]);
  ASSERT_TRUE(record.has_value()) << Records()[0];
  EXPECT_EQ(record->copy, copy);
  ExpectRecordOfSave(*record, path);
}

// The copy of a file in a folder the user may not write goes into the state
// folder; a state folder that cannot be made says why.
TEST_F(AtomicFileOutputTest, StateFolderThatCannotBeMadeIsReportedWithItsCause) {
  const ChildRun run = AsPlainUser([this] {
    const fs::path locked = folder_ / "locked";
    const fs::path readOnly = folder_ / "read-only";
    fs::create_directory(locked);
    fs::create_directory(readOnly);
    const fs::path path = locked / "SPOT250.R20";
    WriteBytes(path, kOldBytes);
    fs::permissions(locked, static_cast<fs::perms>(0555));
    fs::permissions(readOnly, static_cast<fs::perms>(0555));
    AtomicFileOutput unmade((readOnly / "state" / "Zandrel").string(), FileSystemCalls::System());

    EXPECT_EQ(Write(path, unmade), WriteResult::Failed);

    ExpectWarning(path, "no copy of the old file could be kept (" + std::generic_category().message(EACCES) + ")");
    EXPECT_EQ(ReadFileBytes(path), kOldBytes);
    fs::permissions(locked, static_cast<fs::perms>(0755));
    fs::permissions(readOnly, static_cast<fs::perms>(0755));
  });
  ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
  EXPECT_EQ(run, ChildRun::Passed);
}

// A process that has ended, for files named as those of a save it left.
pid_t EndedProcess() {
  std::fflush(nullptr);
  const pid_t ended = ::fork();
  if (ended == 0) {
    ::_exit(0);
  }
  ::waitpid(ended, nullptr, 0);
  return ended;
}

TEST_F(AtomicFileOutputTest, StartFindsTheCopiesOfSavesWhoseProcessEnded) {
  const std::string ended = ".zandrel-" + std::to_string(EndedProcess());
  const std::string running = ".zandrel-" + std::to_string(::getpid());
  const fs::path target = folder_ / "SPOT250.R20";
  const auto copy = [&](const std::string& stem) { return (folder_ / (stem + ".bak")).string(); };
  const auto record = [&](const std::string& stem, const std::string& text) {
    WriteBytes(state_ / (stem + ".record"), text);
  };
  WriteBytes(copy(ended + "-1"), kOldBytes);
  WriteBytes(copy(running + "-1"), kOldBytes);
  record(ended + "-1", target.string() + "\n" + copy(ended + "-1") + "\n");
  record(running + "-1", target.string() + "\n" + copy(running + "-1") + "\n");
  record(ended + "-2", target.string() + "\n" + copy(ended + "-2") + "\n");  // killed before the copy was in place
  record(ended + "-3", target.string() + "\n" + copy(ended + "-1"));         // killed while writing the record
  const std::string onStick = "/media/not-plugged-in/" + ended + "-4.bak";
  record(ended + "-4", "/media/not-plugged-in/SPOT250.R20\n" + onStick + "\n");
  WriteBytes(state_ / (ended + "-5.tmp"), kOldBytes);

  StateFolderInterruptedSaves saves(state_);
  const std::vector<InterruptedSave> found = saves.Find().offers;

  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].target, target);
  EXPECT_EQ(found[0].copy, copy(ended + "-1"));
  EXPECT_EQ(Entries(state_), (std::set<std::string>{ended + "-1.record", ended + "-4.record", running + "-1.record"}));

  saves.Forget(found[0], false);
  EXPECT_TRUE(fs::exists(copy(ended + "-1")));
  EXPECT_TRUE(saves.Find().offers.empty());
}

// Records as this version writes them: the copy is offered only while the
// target is the file its save rewrote and holds neither the bytes that save
// was writing nor, by another record of it, those of a later one.
TEST_F(AtomicFileOutputTest, StartOffersACopyOnlyWhileItMayBeTheNewestWholeState) {
  const std::string stem = ".zandrel-" + std::to_string(EndedProcess()) + "-";
  const std::string fresh = "the newer profile\r\n";
  const struct {
    const char* name;
    std::string targetHolds;
    bool anotherFile;
    bool secondWholeRecord;
    bool offered;
    bool kept;  // record and copy stay
  } cases[] = {
      {"torn", "the newer pro", false, false, true, true},
      {"holds the bytes of its save", fresh, false, false, false, false},
      {"another file now", "the newer pro", true, false, false, true},
      {"a later save of it holds its bytes", "the latest profile\r\n", false, true, false, false},
  };
  int number = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = folder_ / "SPOT250.R20";
    WriteBytes(target, c.targetHolds);
    const struct stat file = Status(target);
    const auto plant = [&](const std::string& bytes) {
      const std::string name = stem + std::to_string(number++);
      const std::string copy = (folder_ / (name + ".bak")).string();
      WriteBytes(copy, kOldBytes);
      const RecordedWrite writing{file.st_dev, file.st_ino + (c.anotherFile ? 1 : 0), bytes.size(),
                                  ContentDigest(bytes)};
      WriteBytes(state_ / (name + ".record"), RecordText({target.string(), copy, writing}));
      return copy;
    };
    const std::string copy = plant(fresh);
    if (c.secondWholeRecord) {
      plant(c.targetHolds);
    }

    StateFolderInterruptedSaves saves(state_);
    const FoundInterruptedSaves found = saves.Find();

    EXPECT_TRUE(found.ignored.empty());
    EXPECT_EQ(found.offers.size(), c.offered ? 1u : 0u);
    EXPECT_EQ(fs::exists(copy), c.kept);
    EXPECT_EQ(Entries(state_).size(), c.kept ? 1u : 0u);
    EXPECT_EQ(ReadFileBytes(target), c.targetHolds);
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
      if (entry.path() != target) {
        fs::remove(entry.path());
      }
    }
    for (const std::string& name : Entries(state_)) {
      fs::remove(state_ / name);
    }
  }
}

// Planted in a state folder the user does not keep to himself, or naming a
// file of another kind, a record is named and nothing is put back.
TEST_F(AtomicFileOutputTest, StartIgnoresRecordsThatAreNotTheUsersOwn) {
  const std::string name = ".zandrel-" + std::to_string(EndedProcess()) + "-0";
  const fs::path record = state_ / (name + ".record");
  const fs::path profile = folder_ / "SPOT250.R20";
  const fs::path script = folder_ / ".bashrc_test";
  const struct {
    const char* name;
    fs::path target;
    fs::path copyFolder;
    void (*prepare)(const fs::path& state, const fs::path& recordPath);
    std::string ignoredEntry;  // what the message says after the path
    bool namesTheFolder;
  } cases[] = {
      {"state folder writable by the group", profile, folder_,
       [](const fs::path& state, const fs::path&) { fs::permissions(state, static_cast<fs::perms>(0770)); },
       "may be written by other users", true},
      {"record writable by others", profile, folder_,
       [](const fs::path&, const fs::path& recordPath) { fs::permissions(recordPath, static_cast<fs::perms>(0666)); },
       "may be written by other users", false},
      {"record is a link", profile, folder_,
       [](const fs::path& state, const fs::path& recordPath) {
         fs::rename(recordPath, state / "elsewhere");
         fs::create_symlink(state / "elsewhere", recordPath);
       },
       "is a link", false},
      {"record names another kind of file", script, folder_, [](const fs::path&, const fs::path&) {},
       "names " + script.string() + ", which is neither a profile nor a range table", false},
      {"copy outside the folders of target and state", profile, folder_ / "elsewhere",
       [](const fs::path&, const fs::path&) {}, "keeps its copy outside the folders of the target and of the state",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(c.copyFolder);
    const fs::path copy = c.copyFolder / (name + ".bak");
    WriteBytes(c.target, "the file as it is now\n");
    WriteBytes(copy, "planted bytes\n");
    WriteBytes(record, RecordText({c.target.string(), copy.string(), std::nullopt}));
    c.prepare(state_, record);
    StateFolderInterruptedSaves saves(state_);
    WholeFileInput input;
    ScriptedMessageBoxes answers;
    answers.answers = {MessageAnswer::Yes, MessageAnswer::Yes};

    OfferInterruptedSaves({saves, input, output, answers});

    ASSERT_EQ(answers.shown.size(), 1u);
    const std::string named = (c.namesTheFolder ? state_.string() : record.string()) + ": " + c.ignoredEntry;
    EXPECT_THAT(answers.shown[0].text, testing::EndsWith("\n" + named));
    EXPECT_EQ(ReadFileBytes(c.target), "the file as it is now\n");
    EXPECT_TRUE(fs::exists(copy));
    fs::permissions(state_, static_cast<fs::perms>(0700));
    for (const std::string& entry : Entries(state_)) {
      fs::remove(state_ / entry);
    }
    fs::remove(copy);
  }
}

// A record, or the copy it names, made by another user: as root, by a
// child process that becomes a user of its own.
TEST_F(AtomicFileOutputTest, StartIgnoresRecordsAndCopiesOfAnotherUser) {
  if (!IsRoot()) {
    GTEST_SKIP() << "files of another user can be made only by root, who may switch to one";
  }
  const std::string name = ".zandrel-" + std::to_string(EndedProcess()) + "-0";
  const fs::path shared = folder_ / "shared";
  fs::create_directory(shared);
  fs::permissions(shared, fs::perms::all);
  const fs::path target = shared / "SPOT250.R20";
  const fs::path copy = shared / (name + ".bak");
  const fs::path record = state_ / (name + ".record");
  const std::string recordText = RecordText({target.string(), copy.string(), std::nullopt});
  for (const bool recordOfColleague : {true, false}) {
    SCOPED_TRACE(recordOfColleague ? "record of another user" : "copy of another user");
    WriteBytes(target, "the file as it is now\n");
    const fs::path made = recordOfColleague ? shared / "planted.record" : copy;
    const ChildRun run = RunAsUser(kColleague, kColleaguesGroup, {}, [&] {
      WriteBytes(made, recordOfColleague ? recordText : "planted bytes\n");
      fs::permissions(made, static_cast<fs::perms>(0600));
    });
    ASSERT_NE(run, ChildRun::CannotSwitchUser) << "this system does not let root become another user";
    ASSERT_EQ(run, ChildRun::Passed);
    if (recordOfColleague) {
      WriteBytes(copy, "planted bytes\n");
      fs::rename(made, record);
    } else {
      WriteBytes(record, recordText);
    }
    StateFolderInterruptedSaves saves(state_);
    WholeFileInput input;
    ScriptedMessageBoxes answers;
    answers.answers = {MessageAnswer::Yes, MessageAnswer::Yes};

    OfferInterruptedSaves({saves, input, output, answers});

    ASSERT_EQ(answers.shown.size(), 1u);
    const fs::path named = recordOfColleague ? record : copy;
    EXPECT_THAT(answers.shown[0].text, testing::EndsWith("\n" + named.string() + ": belongs to another user"));
    EXPECT_EQ(ReadFileBytes(target), "the file as it is now\n");
    fs::remove(record);
    fs::remove(copy);
  }
}

TEST_F(AtomicFileOutputTest, NextSaveRemovesTemporaryFilesOfProcessesThatAreGone) {
  const std::string deadStem = ".zandrel-" + std::to_string(EndedProcess());
  const std::string runningStem = ".zandrel-" + std::to_string(::getpid());
  const std::set<std::string> kept = {deadStem + "-4.bak", runningStem + "-999.tmp", ".zandrel-x-1.tmp", "notes.tmp",
                                      "SPOT250.R20"};
  for (const std::string& name : kept) {
    WriteBytes(folder_ / name, kOldBytes);
  }
  WriteBytes(folder_ / (deadStem + "-3.tmp"), kOldBytes);

  EXPECT_EQ(Write(folder_ / "SPOT250.R20"), WriteResult::Written);

  EXPECT_EQ(Entries(folder_), kept);
}

TEST_F(AtomicFileOutputTest, NewFileRefusesANameTakenMeanwhile) {
  const fs::path path = folder_ / "table.txt";
  std::string error;
  const std::unique_ptr<FileSink> sink = output.CreateNew(path, error);
  ASSERT_NE(sink, nullptr) << error;
  WriteBytes(path, kOldBytes);

  EXPECT_TRUE(sink->Write("a new table\n", error));
  EXPECT_FALSE(sink->Commit(error));

  EXPECT_EQ(error, std::generic_category().message(EEXIST));
  EXPECT_EQ(ReadFileBytes(path), kOldBytes);
  EXPECT_THAT(Entries(folder_), testing::ElementsAre("table.txt"));
  EXPECT_EQ(output.CreateNew(path, error), nullptr);
  EXPECT_EQ(error, std::generic_category().message(EEXIST));
}

}  // namespace
}  // namespace zandrel
