// SPDX-License-Identifier: MIT
#include "ui/platform/atomic_file_output.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/profile/profile_writer.h"
#include "tests/support/clocks.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/sample_profile.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/test_outputs.h"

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

// Runs body in a child process as user, with group as its own and
// otherGroups beside it. The child reports its own test failures; its exit
// code says whether there were any.
ChildRun RunAsUser(uid_t user, gid_t group, const std::vector<gid_t>& otherGroups, const std::function<void()>& body) {
  constexpr int kCannotSwitch = 77;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgroups(otherGroups.size(), otherGroups.data()) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0) {
      ::_exit(kCannotSwitch);
    }
    body();
    std::fflush(nullptr);
    ::_exit(testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    return ChildRun::Failed;
  }
  const int code = WEXITSTATUS(status);
  return code == 0 ? ChildRun::Passed : code == kCannotSwitch ? ChildRun::CannotSwitchUser : ChildRun::Failed;
}

class AtomicFileOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zandrel-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    // Open to the other users that tests run as root switch to.
    fs::permissions(folder_, static_cast<fs::perms>(0755));
  }
  void TearDown() override {
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_)) {
      if (!entry.is_symlink()) {
        fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
      }
    }
    fs::remove_all(folder_);
  }

  WriteResult Write(const std::string& path, FileOutput& to) {
    dialog.chosenPath = path;
    messages.shown.clear();
    return WriteProfile(Spot250Profile(), {dialog, messages, clock, to, settings});
  }
  WriteResult Write(const std::string& path) { return Write(path, output); }

  // The sample file as saved at path: only the save stamp differs.
  static std::string Expected(const std::string& path) {
    std::string bytes = Spot250GoldenBytes();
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
    return RunAsUser(kOwner, kOwnersGroup, {}, body);
  }

  fs::path folder_;
  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock{kSpot250SaveTime};
  MemorySettings settings;
  AtomicFileOutput output;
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
  // While the file is rewritten, a copy of the old profile waits beside it.
  std::set<std::string> whileWriting;
  std::set<std::string> copiesWhileWriting;
  WatchedOutput watched(output, [&] {
    whileWriting = Entries(folder_);
    for (const std::string& name : whileWriting) {
      if (name != "SPOT250.R20" && fs::is_regular_file(folder_ / name)) {
        copiesWhileWriting.insert(ReadFileBytes(folder_ / name));
      }
    }
  });

  EXPECT_EQ(Write(path, watched), WriteResult::Written);

  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  EXPECT_EQ(ReadFileBytes(otherName), Expected(path));
  EXPECT_EQ(Status(path).st_ino, file);
  EXPECT_EQ(fs::hard_link_count(path), 2u);
  EXPECT_EQ(whileWriting.size(), 3u);
  EXPECT_THAT(copiesWhileWriting, testing::ElementsAre(kOldBytes));
  EXPECT_THAT(Entries(folder_), testing::ElementsAre("SPOT250.R20", "rig"));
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

}  // namespace
}  // namespace zandrel
