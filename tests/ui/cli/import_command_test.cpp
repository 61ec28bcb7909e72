// SPDX-License-Identifier: MIT
#include "core/import/import_command.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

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

std::string Definition(std::string_view manufacturer, std::string_view model, std::string_view modes) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE FixtureDefinition>\n<FixtureDefinition>"
         "<Manufacturer>" +
         std::string(manufacturer) + "</Manufacturer><Model>" + std::string(model) +
         "</Model><Type>Moving Head</Type>"
         "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
         "<Channel Name=\"Haze\"><Group Byte=\"0\">Fog</Group></Channel>" +
         std::string(modes) + "</FixtureDefinition>\n";
}

const std::string kTwoModes =
    Definition("Acme", "Spot 250",
               "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
               "<Mode Name=\"Full\"><Channel Number=\"0\">Pan</Channel>"
               "<Channel Number=\"1\">Dimmer</Channel><Channel Number=\"2\">Haze</Channel></Mode>");

class ImportCommandTest : public testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zandrel-import-" + std::to_string(::getpid()) + "-" +
                                        testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "library");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path Put(const std::string& relative, const std::string& bytes) {
    const fs::path path = dir_ / "library" / relative;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  static std::string Contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  int Run(const ImportRequest& request, bool terminal = false) {
    out_.str({});
    err_.str({});
    ImportConsole console{out_, err_, terminal};
    FolderTree tree;
    return RunImport(request, {input_, output_, tree, clock_}, console);
  }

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
  EXPECT_EQ(err_.str(), "zandrel: no preset fits these channels, set as control: Haze\n");
  const ProfileReading reading = ReadProfile(Contents(profile));
  ASSERT_TRUE(reading.profile) << NoteText(reading.failure);
  EXPECT_EQ(reading.profile->model, "Spot 250");
  EXPECT_EQ(reading.profile->channels.size(), 3u);
  EXPECT_THAT(reading.profile->morecomment, HasSubstr("Mode: Full\r\nImported from spot.qxf"));
}

TEST_F(ImportCommandTest, AModeMustBeNamedWhereThereAreSeveral) {
  const fs::path file = Put("spot.qxf", kTwoModes);
  const fs::path profile = dir_ / "spot.R20";
  for (const std::string mode : {"", "Nope"}) {
    SCOPED_TRACE(mode);
    EXPECT_EQ(Run({file.string(), mode, profile.string(), {}, {}}), kUsageError);
    EXPECT_THAT(err_.str(), HasSubstr("\n  Basic\n  Full\n"));
    EXPECT_EQ(out_.str(), "");
    EXPECT_FALSE(fs::exists(profile));
  }
  const fs::path single =
      Put("single.qxf", Definition("Acme", "Par", "<Mode Name=\"Only\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
  EXPECT_EQ(Run({single.string(), {}, profile.string(), {}, {}}), 0);
  EXPECT_TRUE(fs::exists(profile));
}

TEST_F(ImportCommandTest, AFailedImportSaysWhyAndWritesNothing) {
  const fs::path broken = Put("broken.qxf", "<FixtureDefinition>\n<Model>x\n</FixtureDefinition>");
  const fs::path profile = dir_ / "out.R20";
  EXPECT_EQ(Run({broken.string(), {}, profile.string(), {}, {}}), kNothingDone);
  EXPECT_EQ(err_.str(), "zandrel: " + broken.string() + ": line 3: the XML breaks here: Start-end tags mismatch\n");
  EXPECT_EQ(Run({(dir_ / "missing.qxf").string(), {}, profile.string(), {}, {}}), kNothingDone);
  EXPECT_THAT(err_.str(), HasSubstr("missing.qxf: No such file or directory"));
  const fs::path good = Put("good.qxf", kTwoModes);
  EXPECT_EQ(Run({good.string(), "Basic", (dir_ / "no-such-folder" / "out.R20").string(), {}, {}}), kNothingDone);
  EXPECT_THAT(err_.str(), HasSubstr("out.R20 could not be written: "));
  EXPECT_FALSE(fs::exists(profile));
}

TEST_F(ImportCommandTest, AWholeLibraryGivesOneProfilePerModeAndSumsUpWhatWasSkipped) {
  Put("acme/spot.qxf", kTwoModes);
  Put("acme/spot-copy.qxf",
      Definition("Acme", "Spot 250", "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"));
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
  EXPECT_EQ(std::distance(fs::recursive_directory_iterator(out), fs::recursive_directory_iterator()), 6);
  const std::string summary = out_.str();
  EXPECT_THAT(summary, HasSubstr("Wrote 4 profiles from 4 fixture definitions under " + out.string() + "\n"));
  EXPECT_THAT(summary, HasSubstr("1 channels matched no preset and were set as control\n"));
  EXPECT_THAT(summary, HasSubstr("Skipped 2:\n"));
  EXPECT_THAT(summary, HasSubstr("  odd/broken.qxf: line 1: the XML breaks here: "));
  EXPECT_THAT(summary, HasSubstr("  odd/odd.qxf, mode 'bad': the mode's channel 'Nope' is not defined\n"));
  EXPECT_EQ(err_.str(), "");  // no terminal, no progress line
}

TEST_F(ImportCommandTest, AWholeLibraryWrittenCompletelyExitsWithZeroAndShowsProgressOnATerminal) {
  Put("a.qxf", kTwoModes);
  const fs::path out = dir_ / "out";
  EXPECT_EQ(Run({{}, {}, {}, (dir_ / "library").string(), out.string()}, true), kAllDone);
  EXPECT_THAT(err_.str(), HasSubstr("\rReading definitions 1 of 1"));
  EXPECT_THAT(err_.str(), HasSubstr("\rWriting profiles 2 of 2"));
  EXPECT_THAT(out_.str(), Not(HasSubstr("Skipped")));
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
  EXPECT_TRUE(fs::is_regular_file(out / "Acme" / "Spot 250 (Basic).R20"));
}

}  // namespace
}  // namespace zandrel
