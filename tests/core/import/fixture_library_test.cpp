// SPDX-License-Identifier: MIT
// Every definition the fixture library installs: each mode converts or is
// skipped with a reason, and each converted profile comes back from our own
// reader as the profile it was written from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/import/fixture_import.h"
#include "core/import/qxf_reader.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/ranges/range_table_file.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/test_outputs.h"
#include "tests/support/test_parts.h"

namespace zandrel {
namespace {

// Takes each installed definition through reading, importing, writing and reading back, mode by
// mode, and compares the result with the profile it started from. The bytes are compared too, by
// writing the profile that was read back a second time. Both writings go through WrittenBytes with
// this one fixed time, so a clock cannot make them differ.
const LocalDateTime kWhen{2026, 12, 18, 23, 30, 0};

std::string WrittenBytes(const FixtureProfile& profile) {
  StringSink sink;
  std::string error;
  // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
  // returns void.
  EXPECT_TRUE(WriteProfileLines(ProfileLines(profile, "imported.R20", kWhen), sink, error)) << error;
  return sink.Bytes();
}

std::vector<std::filesystem::path> InstalledDefinitions() { return FilesUnder(ZANDREL_FIXTURE_LIBRARY_DIR, ".qxf"); }

TEST(InstalledFixtureLibrary, EveryModeConvertsOrIsSkippedAndReadsBackAsWritten) {
  const std::vector<std::filesystem::path> installed = InstalledDefinitions();
  ZANDREL_SKIP_UNLESS(!installed.empty(), "the fixture library of qlcplus-data in " ZANDREL_FIXTURE_LIBRARY_DIR);
  // The package's 1,358 definitions; fewer means the library was not found.
  ASSERT_GE(installed.size(), 1000u) << "install qlcplus-data";
  // Read in parts, one CTest test each.
  const std::vector<std::filesystem::path> files = ItemsOfThisPart(installed);
  std::size_t converted = 0;
  std::map<std::string, std::size_t> skipReasons;
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.string());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Stays empty: a QXF definition has to be readable from its own bytes, without opening further
    // files.
    MemoryFileInput noFiles;
    const DefinitionRead read = ReadQxf(bytes, {file.string(), noFiles});
    ASSERT_TRUE(read.definition) << ReadProblemText(read);
    for (const DefinitionMode& mode : read.definition->modes) {
      SCOPED_TRACE(mode.name);
      const ImportResult import = ImportMode(*read.definition, mode, file.filename().string());
      // A mode may be skipped as long as it says why. The reasons are counted for the summary at
      // the end and do not fail the test.
      if (!import.imported) {
        EXPECT_FALSE(import.skipReason.empty());
        ++skipReasons[import.skipReason];
        continue;
      }
      ++converted;
      const FixtureProfile& profile = import.imported->profile;
      const std::string written = WrittenBytes(profile);
      const ProfileReading reading = ReadProfile(written);
      ASSERT_TRUE(reading.profile) << NoteText(reading.failure);
      // The streamed text is evaluated only when the check fails, so front() is not called on an
      // empty list.
      EXPECT_TRUE(reading.losses.empty()) << NoteText(reading.losses.front());
      const FixtureProfile& back = *reading.profile;
      EXPECT_EQ(back.manifacturer, profile.manifacturer);
      EXPECT_EQ(back.model, profile.model);
      EXPECT_EQ(back.nameondesk, profile.nameondesk);
      EXPECT_EQ(back.kind, profile.kind);
      EXPECT_EQ(back.degreespan, profile.degreespan);
      EXPECT_EQ(back.degreestilt, profile.degreestilt);
      EXPECT_EQ(back.dmxchannels, profile.dmxchannels);
      EXPECT_EQ(back.morecomment, profile.morecomment);
      EXPECT_EQ(back.channels.size(), profile.channels.size());
      // The cells come back in the choice lists' words; the desk reads the same records.
      EXPECT_EQ(WrittenBytes(back), written);
      for (const NamedRangeTable& table : import.imported->rangeTables) {
        // Each table has to cover its values without a gap, and below it has to survive its own
        // file format unchanged.
        EXPECT_FALSE(FindGapProblem(table.ranges)) << table.name;
        EXPECT_EQ(ReadRangeTableFile(FormatRangeTableFile(table.ranges)).ranges, table.ranges) << table.name;
      }
    }
  }
  // Each part has to convert its share: with 4 parts, for example, at least 750 modes. It guards
  // against a run that passes because nearly everything was skipped.
  EXPECT_GE(converted, 3000u / CurrentTestPart().count);
  for (const auto& [reason, count] : skipReasons) {
    std::cout << "skipped " << count << ": " << reason << "\n";
  }
}

}  // namespace
}  // namespace zandrel
