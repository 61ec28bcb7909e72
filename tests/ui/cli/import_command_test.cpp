// SPDX-License-Identifier: MIT
#include "core/import/import_command.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/files/folder_tree.h"
#include "core/files/whole_file_input.h"
#include "core/profile/profile_reader.h"
#include "tests/support/clocks.h"
#include "ui/platform/atomic_file_output.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::Not;

// Drives RunImport on real folders below the system's temporary directory, with FolderTree or a
// variation of it as the output. A test puts fixture definitions built by Definition into a
// library folder, runs the import through Run, RunWith or RunAll, and then compares the exit
// status, the two captured streams and the files on disk. SetUp and TearDown give each test a
// folder of its own. One test calls FolderTree::WriteAll directly, and two fork a child process to
// act out a killed run and a second user.
std::string Definition(std::string_view manufacturer, std::string_view model, std::string_view modes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE FixtureDefinition>\n<FixtureDefinition>"
         "<Manufacturer>" +
         std::string(manufacturer) + "</Manufacturer><Model>" + std::string(model) +
         "</Model><Type>Moving Head</Type>"
         "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
         "<Channel Name=\"Haze\"><Group Byte=\"0\">Fog</Group></Channel>" +
         std::string(modes) + "</FixtureDefinition>\n";
}

// Definition declares Pan, Dimmer and Haze whatever the modes use, and a mode picks among them by
// name. Basic takes one channel and Full takes three. Of these only Haze, a Fog group without a
// preset, ends up as control, so Full reports one unmatched channel and Basic none.
const std::string kTwoModes =
    Definition("Acme", "Spot 250",
               "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
               "<Mode Name=\"Full\"><Channel Number=\"0\">Pan</Channel>"
               "<Channel Number=\"1\">Dimmer</Channel><Channel Number=\"2\">Haze</Channel></Mode>");

// Holds the real file input and output and two string streams that stand in for the console, so a
// test can compare what the user would read.
class ImportCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run side by side apart. The folder is
    // removed first in case an aborted process with the same id left one.
    dir_ = fs::temp_directory_path() / ("zandrel-import-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    // The FIFO test places an entry in library before it calls Put, so the folder has to exist
    // from the start.
    fs::create_directories(dir_ / "library");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The parent folders are made first because an ofstream does not create them. The stream is a
  // temporary, so the file is flushed and closed before the path is returned and an import reads
  // it.
  fs::path Put(const std::string& relative, const std::string& bytes) {
    const fs::path path = dir_ / "library" / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  // Reads the bytes unchanged, CR LF line ends included. A missing file gives an empty string.
  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  // By position a request holds the definition file, the mode, the output file, the library folder
  // and the output folder. A single import fills the first three, a library import the last two.
  // Each call gets a new FolderTree, so no opened root carries over from one run to the next.
  int Run(const ImportRequest& request, bool terminal = false) {
    FolderTree tree;
    return RunWith(tree, request, terminal);
  }
  // Empties both streams first, so a test with several runs sees only what the latest one printed.
  // With terminal set, the progress line is written to err_.
  int RunWith(ProfileTree& tree, const ImportRequest& request, bool terminal = false) {
    out_.str({});
    err_.str({});
    ImportConsole console{out_, err_, terminal};
    return RunImport(request, {input_, output_, tree, clock_}, console);
  }
  int RunAll(const fs::path& out) { return Run({{}, {}, {}, (dir_ / "library").string(), out.string()}); }

  fs::path dir_;
  WholeFileInput input_;
  AtomicFileOutput output_;
  SettableClock clock_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(ImportCommandTest, OneModeBecomesOneProfileThatOurReaderReads) {
  const fs::path file = Put("acme/spot.qxf", kTwoModes);
  const fs::path profile = dir_ / "spot.R20";
  EXPECT_EQ(Run({file.string(), "Full", profile.string(), {}, {}}), 0);
  EXPECT_THAT(out_.str(), HasSubstr("Wrote " + profile.string() + " (mode Full, 3 channel rows)"));
  // A channel without a matching preset is a notice, not a failure: the status is 0 and Haze still
  // counts among the three rows.
  EXPECT_EQ(err_.str(), "zandrel: no preset fits these channels, set as control: Haze\n");
  const ProfileReading reading = ReadProfile(Contents(profile));
  ASSERT_TRUE(reading.profile) << NoteText(reading.failure);
  EXPECT_EQ(reading.profile->model, "Spot 250");
  EXPECT_EQ(reading.profile->channels.size(), 3u);
  // The source is given by its file name alone, although the definition lies in the folder acme.
  EXPECT_THAT(reading.profile->morecomment, HasSubstr("Mode: Full\r\nImported from spot.qxf"));
}

TEST_F(ImportCommandTest, AModeMustBeNamedWhereThereAreSeveral) {
  const fs::path file = Put("spot.qxf", kTwoModes);
  const fs::path profile = dir_ / "spot.R20";
  // A missing mode name and an unknown one are treated alike: a usage error that lists the modes
  // to choose from, with no profile written.
  for (const std::string mode : {"", "Nope"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Run({file.string(), mode, profile.string(), {}, {}}), kUsageError);
    EXPECT_THAT(err_.str(), HasSubstr("\n  Basic\n  Full\n"));
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(profile));
  }
  const fs::path single =
      Put("single.qxf", Definition("Acme", "Par", "<Mode Name=\"Only\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  // With a single mode there is nothing to choose, so an empty mode name is accepted. The checks
  // above showed that the profile did not exist before this run.
  EXPECT_EQ(Run({single.string(), {}, profile.string(), {}, {}}), 0);
  EXPECT_TRUE(fs::exists(profile));
}

TEST_F(ImportCommandTest, AFailedImportSaysWhyAndWritesNothing) {
  const fs::path broken = Put("broken.qxf", "<FixtureDefinition>\n<Model>x\n</FixtureDefinition>");
  const fs::path profile = dir_ / "out.R20";
  EXPECT_EQ(Run({broken.string(), {}, profile.string(), {}, {}}), kNothingDone);
  EXPECT_EQ(err_.str(), "zandrel: " + broken.string() + ": line 3: the XML breaks here: Start-end tags mismatch\n");
  EXPECT_EQ(Run({(dir_ / "missing.qxf").string(), {}, profile.string(), {}, {}}), kNothingDone);
  // The system's reason, in the process locale.
  EXPECT_THAT(err_.str(), HasSubstr(std::string("missing.qxf: ") + std::strerror(ENOENT)));
  const fs::path good = Put("good.qxf", kTwoModes);
  // A single import does not create a missing output folder; the definition and its mode are fine
  // here, and only the write fails.
  EXPECT_EQ(Run({good.string(), "Basic", (dir_ / "no-such-folder" / "out.R20").string(), {}, {}}), kNothingDone);
  EXPECT_THAT(err_.str(), HasSubstr("out.R20 could not be written: "));
  EXPECT_FALSE(fs::exists(profile));
}

TEST_F(ImportCommandTest, AWholeLibraryGivesOneProfilePerModeAndSumsUpWhatWasSkipped) {
  Put("acme/spot.qxf", kTwoModes);
  // Same manufacturer, model and mode as in spot.qxf, so both ask for Acme/Spot 250 (Basic).R20.
  // One of them gets the number 2 before the extension instead of replacing the other.
  Put("acme/spot-copy.qxf",
      Definition("Acme", "Spot 250", "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  // Names that cannot serve as file names as they stand. Slash, colon, quotes and bar each become
  // an underscore, as does a leading dot: A/B: "C" gives A_B_ _C_, .hidden gives _hidden and x|y
  // gives x_y.
  Put("odd/odd.qxf", Definition("A/B: \"C\"", ".hidden",
                                "<Mode Name=\"x|y\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
                                "<Mode Name=\"bad\"><Channel Number=\"0\">Nope</Channel></Mode>"));
  Put("odd/broken.qxf", "<FixtureDefinition>");
  Put("odd/notes.txt", "not a definition");
  const fs::path out = dir_ / "out";
  EXPECT_EQ(Run({{}, {}, {}, (dir_ / "library").string(), out.string()}), kDoneInPart);
  for (const char* path : {"Acme/Spot 250 (Basic).R20", "Acme/Spot 250 (Full).R20", "Acme/Spot 250 (Basic) 2.R20",
                           "A_B_ _C_/_hidden (x_y).R20"}) {
    SCOPED_TRACE(path);
    ASSERT_TRUE(fs::is_regular_file(out / path));
    EXPECT_TRUE(ReadProfile(Contents(out / path)).profile);
  }
  // Four profiles and their two folders make six entries, so a stray temporary file would be
  // noticed.
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(out), fs::recursive_directory_iterator()), 6);
  const std::string summary = out_.str();
  // The four definitions are spot, spot-copy, odd and broken; notes.txt is not counted. The
  // profiles are two from spot, one from spot-copy and one from odd.
  EXPECT_THAT(summary, HasSubstr("Wrote 4 profiles from 4 fixture definitions under " + out.string() + "\n"));
  EXPECT_THAT(summary, HasSubstr("1 channels matched no preset and were set as control\n"));
  EXPECT_THAT(summary, HasSubstr("Skipped 2:\n"));
  EXPECT_THAT(summary, HasSubstr("  odd/broken.qxf: line 1: the XML breaks here: "));
  // A mode that names an undeclared channel is dropped by itself; the other mode of the same file
  // is still written.
  EXPECT_THAT(summary, HasSubstr("  odd/odd.qxf, mode 'bad': the mode's channel 'Nope' is not defined\n"));
  EXPECT_EQ(err_.str(), "");  // no terminal, no progress line
}

TEST_F(ImportCommandTest, AWholeLibraryWrittenCompletelyExitsWithZeroAndShowsProgressOnATerminal) {
  Put("a.qxf", kTwoModes);
  const fs::path out = dir_ / "out";
  EXPECT_EQ(Run({{}, {}, {}, (dir_ / "library").string(), out.string()}, true), kAllDone);
  // The carriage return goes back to the start of the line, so on a terminal each count overwrites
  // the one before it.
  EXPECT_THAT(err_.str(), HasSubstr("\rReading definitions 1 of 1"));
  EXPECT_THAT(err_.str(), HasSubstr("\rWriting profiles 2 of 2"));
  EXPECT_THAT(out_.str(), Not(HasSubstr("Skipped")));
  // A library folder that does not exist is a usage error, not an empty library that was imported
  // completely.
  EXPECT_EQ(Run({{}, {}, {}, (dir_ / "nowhere").string(), out.string()}), kUsageError);
  EXPECT_THAT(err_.str(), HasSubstr("nowhere is no folder"));
}

TEST_F(ImportCommandTest, AProfileThatCannotBeWrittenIsSkippedWithTheReason) {
  Put("a.qxf", kTwoModes);
  const fs::path out = dir_ / "out";
  // A folder where the profile should go: no file can replace it.
  fs::create_directories(out / "Acme" / "Spot 250 (Full).R20");
  EXPECT_EQ(Run({{}, {}, {}, (dir_ / "library").string(), out.string()}), kDoneInPart);
  EXPECT_THAT(out_.str(), HasSubstr("Wrote 1 profiles"));
  EXPECT_THAT(out_.str(), HasSubstr("  a.qxf, mode 'Full': Acme/Spot 250 (Full).R20 is not a regular file\n"));
  // One refused profile does not stop the other mode of the same definition.
  EXPECT_TRUE(fs::is_regular_file(out / "Acme" / "Spot 250 (Basic).R20"));
}

TEST_F(ImportCommandTest, AFifoOrDeviceIsRefusedAtOnceAndNamedInTheSummary) {
  const fs::path fifo = dir_ / "library" / "fifo.qxf";
  // Opening a FIFO for reading normally blocks until a writer comes, so an import that did so
  // would hang here.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(Run({fifo.string(), {}, (dir_ / "out.R20").string(), {}, {}}), kNothingDone);
  EXPECT_EQ(err_.str(), "zandrel: " + fifo.string() + ": it is not a regular file\n");
  // Reading /dev/zero has no end. The entry is a link with a proper definition name, so it must be
  // judged by what it leads to.
  ASSERT_EQ(::symlink("/dev/zero", (dir_ / "library" / "zero.qxf").c_str()), 0);
  Put("a.qxf", kTwoModes);
  EXPECT_EQ(RunAll(dir_ / "out"), kDoneInPart);
  EXPECT_THAT(out_.str(), HasSubstr("Skipped 2:\n  fifo.qxf: it is not a regular file\n  zero.qxf: it is not a "
                                    "regular file\n"));
  // Neither waited for a writer.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST_F(ImportCommandTest, ALinkBelowTheOutputFolderIsNeverWrittenThrough) {
  Put("acme/spot.qxf", kTwoModes);
  Put("other/par.qxf",
      Definition("Beam Co", "Par", "<Mode Name=\"Only\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  Put("third/wash.qxf",
      Definition("Wash Co", "Wash", "<Mode Name=\"Only\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  // This folder lies outside the output folder, and the links planted below lead into it, so a
  // write that followed one of them would show up here.
  const fs::path victim = dir_ / "victim";
  fs::create_directories(victim);
  std::ofstream(victim / ".profile", std::ios::binary) << "the victim's own";
  // The output folder may itself be a link, as the user named it.
  fs::create_directories(dir_ / "real-out" / "Acme");
  fs::create_directory_symlink(dir_ / "real-out", dir_ / "out");
  const fs::path out = dir_ / "out";
  fs::create_symlink(victim / ".profile", out / "Acme" / "Spot 250 (Full).R20");   // the final name
  fs::create_symlink(victim / "new-file", out / "Acme" / "Spot 250 (Basic).R20");  // dangling
  fs::create_directory_symlink(victim, out / "Beam Co");                           // a folder part
  EXPECT_EQ(RunAll(out), kDoneInPart);
  const std::string summary = out_.str();
  // Four profiles are wanted: two of Spot 250, one of Par and one of Wash. Three meet a link, and
  // only Wash is written.
  EXPECT_THAT(summary, HasSubstr("Wrote 1 profiles"));
  EXPECT_THAT(summary, HasSubstr("acme/spot.qxf, mode 'Full': Acme/Spot 250 (Full).R20 is a symbolic link\n"));
  EXPECT_THAT(summary, HasSubstr("acme/spot.qxf, mode 'Basic': Acme/Spot 250 (Basic).R20 is a symbolic link\n"));
  EXPECT_THAT(summary, HasSubstr("other/par.qxf, mode 'Only': its folder Beam Co is a symbolic link\n"));
  EXPECT_EQ(Contents(victim / ".profile"), "the victim's own");
  // Opening a dangling link for creation would have made this file.
  EXPECT_FALSE(fs::exists(victim / "new-file"));
  // Still .profile alone: neither the Par profile nor a temporary file went through the Beam Co
  // link.
  EXPECT_EQ(std::distance(fs::directory_iterator(victim), fs::directory_iterator()), 1);
  // The link is left as it was, not replaced by a regular file.
  EXPECT_TRUE(fs::is_symlink(out / "Acme" / "Spot 250 (Full).R20"));
  EXPECT_TRUE(fs::is_regular_file(out / "Wash Co" / "Wash (Only).R20"));
}

// Folds names as a FAT stick does: both spellings land on one file.
class CaseFoldingTree : public ProfileTree {
 public:
  bool Open(const std::string& root, std::string& error) override { return inner_.Open(root, error); }
  // With true, names that differ only in case count as taken and get a number. Otherwise Acme/Box
  // (M1).R20 and ACME/BOX (m1).R20 would both keep their names and fold to one path in WriteAll.
  bool FoldsCase() override { return true; }
  std::vector<std::string> WriteAll(const std::vector<TreeFile>& files,
                                    const std::function<void()>& onEachWritten) override {
    // The names are folded in a copy because files is const. The order stays the same, so the
    // returned texts still belong to the caller's files by position.
    std::vector<TreeFile> folded = files;
    for (TreeFile& file : folded) {
      for (std::string* name : {&file.folder, &file.name}) {
        // tolower is undefined for negative values other than EOF, and a char outside ASCII may be
        // negative, hence the cast to unsigned char first.
        std::transform(name->begin(), name->end(), name->begin(),
                       [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
      }
    }
    return inner_.WriteAll(folded, onEachWritten);
  }

 private:
  FolderTree inner_;
};

TEST_F(ImportCommandTest, NamesThatACaseFoldingFolderTakesForOneAreTwoFiles) {
  Put("a.qxf", Definition("Acme", "Box", "<Mode Name=\"M1\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  Put("b.qxf", Definition("ACME", "BOX", "<Mode Name=\"m1\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  const fs::path out = dir_ / "out";
  CaseFoldingTree tree;
  EXPECT_EQ(RunWith(tree, {{}, {}, {}, (dir_ / "library").string(), out.string()}), kAllDone);
  EXPECT_THAT(out_.str(), HasSubstr("Wrote 2 profiles"));
  EXPECT_TRUE(fs::is_regular_file(out / "acme" / "box (m1).r20"));
  EXPECT_TRUE(fs::is_regular_file(out / "acme" / "box (m1) 2.r20"));
  EXPECT_EQ(std::distance(fs::directory_iterator(out / "acme"), fs::directory_iterator()), 2);
}

// Folders are written at once on several threads; each file's flag that it
// waits to be put in place is its own, so none is lost to another folder's.
TEST_F(ImportCommandTest, FilesOfManyFoldersWrittenAtOnceAreAllPutInPlace) {
  std::vector<TreeFile> files;
  // 64 folders with 8 files each make 512 entries.
  for (int folder = 0; folder < 64; ++folder) {
    for (int file = 0; file < 8; ++file) {
      files.push_back({"f" + std::to_string(folder), std::to_string(file) + ".R20", "x"});
    }
  }
  // A race between the writing threads shows only now and then, so the whole write is repeated,
  // each time into a new folder.
  for (int round = 0; round < 20; ++round) {
    const fs::path out = dir_ / ("out" + std::to_string(round));
    FolderTree tree;
    std::string error;
    ASSERT_TRUE(tree.Open(out.string(), error)) << error;
    // Atomic because the callback may be called from several writing threads at once.
    std::atomic<int> written = 0;
    const std::vector<std::string> problems = tree.WriteAll(files, [&written] { ++written; });
    // WriteAll returns one text per file, empty where the file was written, so success is a list
    // of empty strings.
    ASSERT_EQ(problems, std::vector<std::string>(files.size()));
    ASSERT_EQ(written, static_cast<int>(files.size()));
    for (const TreeFile& file : files) {
      ASSERT_TRUE(fs::is_regular_file(out / file.folder / file.name)) << "round " << round << ": " << file.folder;
      ASSERT_EQ(std::distance(fs::directory_iterator(out / file.folder), fs::directory_iterator()), 8)
          << "round " << round << ": a temporary file left in " << file.folder;
    }
  }
}

// Kills --import-all at each of its steps in turn, in a child process; after
// each kill every profile is the old one or the new one, whole, and the next
// run leaves no temporary file behind.
TEST_F(ImportCommandTest, AKilledRunLeavesEveryProfileOldOrNewAndWholeAndNoTemporaryFile) {
  Put("a.qxf", kTwoModes);
  Put("b.qxf", Definition("Beam Co", "Par", "<Mode Name=\"Only\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  const fs::path out = dir_ / "out";
  const char* names[] = {"Acme/Spot 250 (Basic).R20", "Acme/Spot 250 (Full).R20", "Beam Co/Par (Only).R20"};
  // The two Acme profiles exist beforehand and the Beam Co one does not, so the kills strike both
  // the replacing of a file and the creating of one.
  fs::create_directories(out / "Acme");
  for (const char* name : {names[0], names[1]}) {
    std::ofstream(out / name, std::ios::binary) << "old";
  }
  // An undisturbed run into another folder supplies the bytes that a completed profile must hold.
  ASSERT_EQ(RunAll(dir_ / "fresh"), kAllDone);
  int kills = 0;
  // The loop has no end condition of its own. Each round lets the child get one step further,
  // until killAt lies beyond its last step and it exits by itself.
  for (int killAt = 1;; ++killAt) {
    SCOPED_TRACE(killAt);
    // out is not reset between rounds, so a later run also meets the finished profiles and
    // leftovers of earlier kills.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit. Returning would carry on with the tests in a second
    // process, and exit would flush stream buffers copied from the parent.
    if (child == 0) {
      int step = 0;
      // FolderTree calls this function at its steps. SIGKILL cannot be caught, so no destructor
      // gets to tidy up, much as with a power cut to the process.
      FolderTree killing([&step, killAt] {
        if (++step == killAt) {
          ::kill(::getpid(), SIGKILL);
        }
      });
      ::_exit(RunWith(killing, {{}, {}, {}, (dir_ / "library").string(), out.string()}));
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    for (const char* name : names) {
      SCOPED_TRACE(name);
      // The Beam Co profile has no old version, so after an early kill it may not be there yet.
      if (!fs::exists(out / name)) {
        continue;
      }
      // Old, or new whole: the same bytes as a run that was not killed from the stamp's path on.
      const std::string now = Contents(out / name);
      const std::string fresh = Contents(dir_ / "fresh" / name);
      if (now != "old") {
        // Whatever is not old must carry the stamp; an empty or cut file fails here or in the
        // comparison that follows.
        ASSERT_NE(now.find(" saved "), std::string::npos);
        EXPECT_EQ(now.substr(now.find(" saved ")), fresh.substr(fresh.find(" saved ")));
      }
    }
    if (!WIFSIGNALED(status)) {
      EXPECT_EQ(WEXITSTATUS(status), kAllDone);
      break;
    }
    ++kills;
  }
  // Guards the test itself: if the step function were hardly called, the loop would end early and
  // prove little.
  EXPECT_GE(kills, 6);
  // The child wrote its temporary files as this process would; the next run clears them.
  EXPECT_EQ(RunAll(out), kAllDone);
  for (const fs::path& folder : {out, out / "Acme", out / "Beam Co"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      EXPECT_FALSE(IsTreeTemporaryName(entry.path().filename().string())) << entry.path();
    }
  }
}

// A folder shared with another user: what that user planted there is never
// followed, and what is not ours is not cleared as a leftover.
TEST_F(ImportCommandTest, ASharedOutputFolderWrittenByAnotherUserIsNotFollowedOrCleared) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs a second user, which only root can switch to";
  }
  Put("a.qxf", kTwoModes);
  const fs::path out = dir_ / "shared";
  fs::create_directories(out);
  // The second user has to pass through dir_ to reach the shared folder. Mode 01777 lets anyone
  // create entries there, while the sticky bit keeps users from removing each other's. chmod is
  // used because the umask does not cut its mode.
  ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(out.c_str(), 01777), 0);
  const fs::path victim = dir_ / "victim.txt";
  std::ofstream(victim, std::ios::binary) << "root's own";
  const uid_t other = 64123;
  const pid_t planter = ::fork();
  ASSERT_GE(planter, 0);
  if (planter == 0) {
    // The group is changed first, because after setuid has given up root the process may no longer
    // change it.
    if (::setgid(other) != 0 || ::setuid(other) != 0) {
      ::_exit(2);
    }
    // The folder Acme belongs to the second user as well. Status 1 means the planting failed, 2
    // that the switch of user did.
    const bool planted = ::mkdir((out / "Acme").c_str(), 0777) == 0 && ::chmod((out / "Acme").c_str(), 0777) == 0 &&
                         ::symlink(victim.c_str(), (out / "Acme" / "Spot 250 (Full).R20").c_str()) == 0 &&
                         ::close(::open((out / "Acme" / ".zandrel-1-1.tmp").c_str(), O_CREAT | O_WRONLY, 0644)) == 0;
    ::_exit(planted ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(planter, &status, 0), planter);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Full is refused because of the planted link, while Basic goes into the same folder, so the run
  // is done in part.
  EXPECT_EQ(RunAll(out), kDoneInPart);
  EXPECT_THAT(out_.str(), HasSubstr("Acme/Spot 250 (Full).R20 is a symbolic link"));
  EXPECT_EQ(Contents(victim), "root's own");
  // The planted file is named like a leftover, but the other user owns it, so the clearing passes
  // it by.
  EXPECT_TRUE(fs::exists(out / "Acme" / ".zandrel-1-1.tmp"));
  EXPECT_TRUE(fs::is_regular_file(out / "Acme" / "Spot 250 (Basic).R20"));
}

}  // namespace
}  // namespace zandrel
