#include "ui/platform/atomic_file_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "core/profile/profile_writer.h"
#include "tests/support/memory_settings.h"
#include "tests/support/test_outputs.h"
#include "tests/support/writer_fakes.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

constexpr const char* kOldBytes = "an older profile that must survive\r\n";

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

std::set<std::string> Entries(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

class AtomicFileOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zandrel-output-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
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
  static std::string Expected(const fs::path& path) {
    std::string bytes = Spot250GoldenBytes();
    const std::string sample = kSpot250Path;
    return bytes.replace(bytes.find(sample), sample.size(), path.string());
  }

  void ExpectWarning(const std::string& path, const std::string& reason) {
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "File " + path + " could not be written: " + reason);
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(messages.shown[0].title, kWindowCaption);
  }

  fs::path folder_;
  ScriptedSaveDialog dialog;
  RecordingMessageBoxes messages;
  FixedClock clock{kSpot250SaveTime};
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

TEST_F(AtomicFileOutputTest, ReplacesAnExistingFileKeepingItsMode) {
  const fs::path path = folder_ / "SPOT250.R20";
  WriteBytes(path, std::string(5000, 'x'));
  fs::permissions(path, static_cast<fs::perms>(0640));

  EXPECT_EQ(Write(path), WriteResult::Written);

  EXPECT_EQ(ReadFileBytes(path), Expected(path));
  EXPECT_EQ(Mode(path), static_cast<fs::perms>(0640));
  EXPECT_THAT(Entries(folder_), testing::ElementsAre("SPOT250.R20"));
}

TEST_F(AtomicFileOutputTest, ReplacesTheFileALinkNames) {
  const fs::path real = folder_ / "real.R20";
  const fs::path link = folder_ / "link.R20";
  WriteBytes(real, kOldBytes);
  fs::create_symlink(real, link);

  EXPECT_EQ(Write(link), WriteResult::Written);

  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadFileBytes(real), Expected(link));
}

TEST_F(AtomicFileOutputTest, RefusedTargetStaysAsItWas) {
  const struct {
    const char* name;
    const char* relativePath;
    const char* reason;
    void (*prepare)(const fs::path& path);
  } cases[] = {
      {"read-only file", "SPOT250.R20", "Permission denied",
       [](const fs::path& path) {
         WriteBytes(path, kOldBytes);
         fs::permissions(path, static_cast<fs::perms>(0444));
       }},
      {"missing folder", "missing/SPOT250.R20", "No such file or directory", [](const fs::path&) {}},
      {"folder in the way", "SPOT250.R20", "Is a directory",
       [](const fs::path& path) { fs::create_directory(path); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path caseFolder = folder_ / c.name;
    fs::create_directory(caseFolder);
    const fs::path path = caseFolder / c.relativePath;
    c.prepare(path);
    const std::set<std::string> before = Entries(caseFolder);
    const std::string bytesBefore = fs::is_regular_file(path) ? ReadFileBytes(path) : "";

    EXPECT_EQ(Write(path), WriteResult::Failed);

    ExpectWarning(path, c.reason);
    EXPECT_EQ(Entries(caseFolder), before);
    if (fs::is_regular_file(path)) {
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
      {"escape", "SPOT\x1b" "250.R20", "Path holds control character U+001B"},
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
  const fs::path path = folder_ / "SPOT250.R20";
  const std::size_t fullSize = Expected(path).size();
  // Every point of the file at which the disk could fill up.
  for (std::size_t budget = 0; budget < fullSize; ++budget) {
    SCOPED_TRACE(budget);
    WriteBytes(path, kOldBytes);
    FailAfterBytesOutput failing(output, budget);

    EXPECT_EQ(Write(path, failing), WriteResult::Failed);

    ExpectWarning(path, FailAfterBytesOutput::kReason);
    EXPECT_EQ(ReadFileBytes(path), kOldBytes);
    EXPECT_THAT(Entries(folder_), testing::ElementsAre("SPOT250.R20"));
  }
  FailAfterBytesOutput enough(output, fullSize);
  EXPECT_EQ(Write(path, enough), WriteResult::Written);
  EXPECT_EQ(ReadFileBytes(path), Expected(path));
}

}  // namespace
}  // namespace zandrel
