// SPDX-License-Identifier: MIT
// Every GDTF file and Open Fixture Library fixture of the shared data: each
// mode converts or is skipped with a reason, and the share of profiles the
// checks do not complain about is printed for the record.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/checks/profile_check.h"
#include "core/import/definition_formats.h"
#include "core/import/fixture_import.h"
#include "tests/support/disk_file_input.h"
#include "tests/support/test_parts.h"

namespace zandrel {
namespace {

namespace fs = std::filesystem;

const fs::path kShared = ZANDREL_SHARED_FIXTURES_DIR;

// The definitions under folder, without the makers' list and the schemas.
std::vector<fs::path> DefinitionsUnder(const fs::path& folder, std::string_view suffix) {
  std::vector<fs::path> files = FilesUnder(folder, suffix);
  std::erase_if(files, [](const fs::path& file) {
    const DefinitionFormat* format = FormatOfPath(file.string());
    return format == nullptr || !format->mayBeDefinition(file.string());
  });
  return files;
}

struct Tally {
  std::size_t files = 0;
  std::size_t refused = 0;
  std::size_t modes = 0;
  std::size_t converted = 0;
  std::size_t clean = 0;           // converted, and no check complains
  std::size_t withinEncoders = 0;  // converted, with at most the desk's 40 rows
  std::size_t cleanWithinEncoders = 0;
  std::map<std::string, std::size_t> reasons;
  std::map<std::string, std::size_t> complaints;  // modes per complaint, its text up to the first digit
};

void ImportEvery(const std::vector<fs::path>& files, Tally& tally) {
  DiskFileInput disk;
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.string());
    ++tally.files;
    const DefinitionRead read = ReadDefinitionFile(file.string(), disk);
    if (!read.definition) {
      EXPECT_FALSE(read.problem.empty());
      ++tally.refused;
      ++tally.reasons["file: " + read.problem.substr(0, 60)];
      continue;
    }
    for (const DefinitionMode& mode : read.definition->modes) {
      SCOPED_TRACE(mode.name);
      ++tally.modes;
      const ImportResult import = ImportMode(*read.definition, mode, file.filename().string());
      if (!import.imported) {
        EXPECT_FALSE(import.skipReason.empty());
        ++tally.reasons[import.skipReason.substr(0, 60)];
        continue;
      }
      ++tally.converted;
      const bool within = import.imported->profile.channels.size() <= 40;
      tally.withinEncoders += within ? 1 : 0;
      const std::vector<Complaint> complaints = CheckProfile(import.imported->profile, true);
      if (complaints.empty()) {
        ++tally.clean;
        tally.cleanWithinEncoders += within ? 1 : 0;
      }
      std::set<std::string> kinds;
      for (const Complaint& complaint : complaints) {
        kinds.insert(complaint.text.substr(0, complaint.text.find_first_of("0123456789")));
      }
      for (const std::string& kind : kinds) {
        ++tally.complaints[kind];
      }
    }
  }
}

void Print(const char* what, const Tally& tally) {
  std::cout << what << ": " << tally.files << " files, " << tally.refused << " refused; " << tally.modes << " modes, "
            << tally.converted << " converted, " << tally.clean << " drawing no complaint ("
            << (tally.converted == 0 ? 0 : 100 * tally.clean / tally.converted) << "%)\n";
  std::cout << "  within the desk's 40 encoders: " << tally.cleanWithinEncoders << " of " << tally.withinEncoders
            << " drawing no complaint\n";
  for (const auto& [reason, count] : tally.reasons) {
    std::cout << "  skipped " << count << ": " << reason << "\n";
  }
  for (const auto& [complaint, count] : tally.complaints) {
    std::cout << "  " << count << " modes: " << complaint << "\n";
  }
}

TEST(SharedFixtureData, EveryOpenFixtureLibraryModeConvertsOrIsSkippedWithAReason) {
  ZANDREL_SKIP_UNLESS_SHARED(fs::is_directory(kShared / "ofl" / "fixtures"),
                             "the shared fixture data at " + kShared.string() + " (a clone elsewhere has none)");
  const std::vector<fs::path> files = DefinitionsUnder(kShared / "ofl" / "fixtures", ".json");
  ASSERT_GE(files.size(), 500u);
  Tally tally;
  ImportEvery(files, tally);
  Print("Open Fixture Library", tally);
  // The fixtures here all resolve, so no file is refused.
  EXPECT_EQ(tally.refused, 0u);
  EXPECT_GE(tally.converted, tally.modes * 9 / 10);
}

TEST(SharedFixtureData, EveryGdtfModeConvertsOrIsSkippedWithAReason) {
  ZANDREL_SKIP_UNLESS_SHARED(fs::is_directory(kShared / "gdtf"),
                             "the shared fixture data at " + kShared.string() + " (a clone elsewhere has none)");
  const std::vector<fs::path> files = DefinitionsUnder(kShared / "gdtf", ".gdtf");
  ASSERT_GE(files.size(), 10u);
  Tally tally;
  ImportEvery(files, tally);
  Print("GDTF", tally);
  // Not well-formed, and an empty zip.
  EXPECT_EQ(tally.refused, 2u);
}

}  // namespace
}  // namespace zandrel
