// SPDX-License-Identifier: MIT
#include "core/checks/check_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/files/whole_file_input.h"
#include "tests/support/golden_files.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::StartsWith;

// Runs CheckProfiles on files written to a folder of the test's own and collects what it says in a
// string stream. Tests take the example profile, damage one text in it with Changed, write the
// result with Put and compare both the exit code and the exact output of Check.
class CheckCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time out of each other's
    // folders.
    folder_ = fs::temp_directory_path() / ("zandrel-check-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that was cut short may have left a folder of the same name, since process ids are
    // reused.
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    example_ = Spot250GoldenBytes();
  }
  void TearDown() override { fs::remove_all(folder_); }

  std::string Put(const std::string& name, const std::string& bytes) {
    const fs::path path = folder_ / name;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the check reads it. Binary mode keeps the CR LF line ends as they are.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // The example with one text replaced.
  std::string Changed(const std::string& from, const std::string& to) const {
    std::string bytes = example_;
    const std::size_t at = bytes.find(from);
    // If the text is not in the example, this names it, and replace() below then throws
    // std::out_of_range, which ends the test.
    EXPECT_NE(at, std::string::npos) << from;
    return bytes.replace(at, from.size(), to);
  }
  ExitCode Check(const std::vector<std::string>& files, bool quiet = false) {
    // The stream is emptied first, so said_ holds the output of the latest call alone.
    said_.str({});
    return CheckProfiles(files, quiet, input_, said_);
  }

  fs::path folder_;
  std::string example_;
  WholeFileInput input_;
  std::ostringstream said_;
};

TEST_F(CheckCommandTest, AReadyProfileSaysNothing) {
  EXPECT_EQ(Check({Put("SPOT250.R20", example_)}), kAllDone);
  EXPECT_EQ(said_.str(), "");
}

TEST_F(CheckCommandTest, EachKindOfComplaintNamesTheLineItIsAbout) {
  const struct {
    const char* kind;
    std::string bytes;
    // The line in the file, counted from 1, that the message has to name.
    int line;
  } faulty[] = {
      {"a name on desk with a blank (Step 1)", Changed("DEVICE SPOT250", "DEVICE SPOT 250"), 8},
      {"pan out of range (Step 2)", Changed("MIRROR 2 540 270", "MIRROR 2 900 270"), 13},
      {"an offset above 512 on the second row (Step 3)",
       Changed("3 1 s 2 100 1N F 1 \"Tilt\"", "3 1 s 600 100 1N F 1 \"Tilt\""), 33},
      {"a control character in the patch text (Step 4)", Changed("Press a Fixture", "Press a \x01 Fixture"), 39},
      {"a hand edit the reader notes", Changed("DMX\r\n3 61 L 1", "DMX\r\n3\t61 L 1"), 32},
  };
  for (const auto& c : faulty) {
    SCOPED_TRACE(c.kind);
    const std::string file = Put("faulty.R20", c.bytes);
    EXPECT_EQ(Check({file}), kDoneInPart);
    EXPECT_THAT(said_.str(), HasSubstr(file + ":" + std::to_string(c.line) + ": ")) << said_.str();
    // The quiet run reports the same status but prints just the path, once and without a line
    // number.
    EXPECT_EQ(Check({file}, true), kDoneInPart);
    EXPECT_EQ(said_.str(), file + "\n");
  }
}

TEST_F(CheckCommandTest, AFileThatIsNoProfileIsNamedWithWhyAndTheHighestStatusWins) {
  const std::string ready = Put("ready.R20", example_);
  const std::string complaint = Put("pan.R20", Changed("MIRROR 2 540 270", "MIRROR 2 900 270"));
  const std::string definition = Put("spot.qxf", "<?xml version=\"1.0\"?>\n<FixtureDefinition/>\n");
  const std::string empty = Put("empty.R20", "");
  const std::string missing = (folder_ / "missing.R20").string();
  // The folder itself is passed as a file too, next to a file of another format, an empty one and
  // one that does not exist.
  for (const std::string& file : {definition, empty, missing, folder_.string()}) {
    SCOPED_TRACE(file);
    EXPECT_EQ(Check({file}), kNothingDone);
    EXPECT_THAT(said_.str(), StartsWith(file + ":"));
  }
  EXPECT_EQ(Check({ready, complaint}), kDoneInPart);
  // The ready file and the one with a complaint come first, yet the unreadable one decides the
  // status.
  EXPECT_EQ(Check({ready, complaint, missing}), kNothingDone);
  EXPECT_EQ(Check({ready, complaint, missing}, true), kNothingDone);
  // The quiet list keeps the order of the arguments and leaves out the ready file.
  EXPECT_EQ(said_.str(), complaint + "\n" + missing + "\n");
}

}  // namespace
}  // namespace zandrel
