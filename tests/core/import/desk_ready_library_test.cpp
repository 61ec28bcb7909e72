// SPDX-License-Identifier: MIT
// Every mode of the installed fixture library, imported and checked as the
// wizard's red labels check it: how many are ready for the desk, and what
// the rest complain of.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/checks/profile_check.h"
#include "core/import/channel_labels.h"
#include "core/import/fixture_import.h"
#include "core/import/qxf_reader.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/test_parts.h"

namespace zandrel {
namespace {

// The desk's encoders: keys 1 to 20 on two wheels.
constexpr std::size_t kEncoders = 40;

// A complaint without the row it names: "Key assignament duplicated".
std::string KindOfComplaint(const std::string& text) {
  // Each cut keeps the text before its marker. When the marker is missing, find returns npos and
  // substr keeps the whole text, so the three cuts can run one after the other on any complaint.
  std::string kind = text.substr(0, text.find(" at line"));
  kind = kind.substr(0, kind.find(", line"));
  kind = kind.substr(0, kind.find(" There is a second"));
  return kind;
}

// The totals over the whole library, filled by one call of Count for each file. Modes that could
// not be imported are in none of the mode counts.
struct Tally {
  std::size_t modes = 0;
  std::size_t ready = 0;
  // Modes with no more rows than the desk has encoders. The test's 99 percent is measured against
  // these.
  std::size_t withinEncoders = 0;
  std::size_t readyWithinEncoders = 0;
  std::size_t withNotes = 0;
  // Counts modes, not complaints: a mode that draws the same kind ten times adds one.
  std::map<std::string, std::size_t> modesByComplaint;
  std::map<std::string, std::size_t> modesWithinByComplaint;
  std::vector<std::string> examples;
  std::vector<std::string> cutLabels;          // "label <- name"
  std::vector<std::string> sharedNamesOnDesk;  // "file: name"
};

void Count(const std::filesystem::path& file, Tally& tally) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The reader gets a source without files, so the result depends on the bytes of this definition
  // alone.
  MemoryFileInput noFiles;
  const DefinitionRead read = ReadQxf(bytes, {file.string(), noFiles});
  if (!read.definition) {
    // A definition that cannot be read is left out of the tally and does not fail the test.
    return;
  }
  // The set starts afresh for each file, so names are compared among the modes of one fixture and
  // not across fixtures.
  std::set<std::string> namesOnDesk;
  for (const DefinitionMode& mode : read.definition->modes) {
    // The second part of insert's result is false when the name was there already. This loop takes
    // in modes that the import below may skip.
    if (!namesOnDesk.insert(ModeNameOnDesk(*read.definition, mode)).second) {
      tally.sharedNamesOnDesk.push_back(file.filename().string() + ": " + ModeNameOnDesk(*read.definition, mode));
    }
  }
  for (const DefinitionMode& mode : read.definition->modes) {
    const ImportResult import = ImportMode(*read.definition, mode, file.filename().string());
    if (!import.imported) {
      continue;
    }
    const FixtureProfile& profile = import.imported->profile;
    const bool within = profile.channels.size() <= kEncoders;
    ++tally.modes;
    tally.withNotes += import.imported->notes.empty() ? 0U : 1U;
    tally.withinEncoders += within ? 1 : 0;
    for (const ChannelRow& row : profile.channels) {
      // The comment cell holds the channel's full name, which makes it possible to tell a
      // shortened label from one cut in the middle of a word.
      if (!IsWholeWordsLabel(row[kColAttributeLabel], row[kColComment])) {
        tally.cutLabels.push_back(row[kColAttributeLabel] + " <- " + row[kColComment]);
      }
    }
    // The keys serve as a sorted set, so repeated complaints of one kind collapse into one.
    std::map<std::string, bool> kinds;
    for (const Complaint& complaint : CheckProfile(profile, true)) {
      kinds[KindOfComplaint(complaint.text)] = true;
    }
    if (kinds.empty()) {
      ++tally.ready;
      tally.readyWithinEncoders += within ? 1 : 0;
      continue;
    }
    // Up to 40 examples are kept, each with the kind that sorts first, to keep the printed report
    // short.
    if (within && tally.examples.size() < 40) {
      tally.examples.push_back(file.filename().string() + " [" + mode.name + "]: " + kinds.begin()->first);
    }
    for (const auto& [kind, _] : kinds) {
      ++tally.modesByComplaint[kind];
      if (within) {
        ++tally.modesWithinByComplaint[kind];
      }
    }
  }
}

std::vector<std::filesystem::path> InstalledDefinitions() { return FilesUnder(ZANDREL_FIXTURE_LIBRARY_DIR, ".qxf"); }

TEST(DeskReadyLibrary, ModesNeedingAtMostFortyEncodersDrawNoComplaint) {
  const std::vector<std::filesystem::path> files = InstalledDefinitions();
  // The library is not part of the sources, so a machine without it skips the test instead of
  // failing it.
  ZANDREL_SKIP_UNLESS(!files.empty(), "the fixture library of qlcplus-data in " ZANDREL_FIXTURE_LIBRARY_DIR);
  Tally tally;
  for (const std::filesystem::path& file : files) {
    Count(file, tally);
  }
  const auto share = [](std::size_t part, std::size_t whole) {
    // The divisor is at least 1, so an empty tally gives 0 percent rather than a division by zero,
    // and then misses the 99 percent below.
    return 100.0 * static_cast<double>(part) / static_cast<double>(std::max<std::size_t>(whole, 1));
  };
  std::cout << "complaint-free: " << tally.ready << " of " << tally.modes << " modes ("
            << share(tally.ready, tally.modes) << " %); within " << kEncoders
            << " encoders: " << tally.readyWithinEncoders << " of " << tally.withinEncoders << " ("
            << share(tally.readyWithinEncoders, tally.withinEncoders) << " %); " << tally.withNotes
            << " modes carry notes for the user\n";
  for (const auto& [kind, modes] : tally.modesByComplaint) {
    // A kind found just in larger modes has no entry in the second map; operator[] adds one with
    // 0.
    std::cout << "  " << modes << " modes (" << tally.modesWithinByComplaint[kind] << " within " << kEncoders
              << "): " << kind << "\n";
  }
  for (const std::string& example : tally.examples) {
    std::cout << "    " << example << "\n";
  }
  EXPECT_GE(share(tally.readyWithinEncoders, tally.withinEncoders), 99.0);
  // operator[] gives 0 for a kind that never came up. The key has to match the text
  // KindOfComplaint leaves, letter for letter, or the check would pass without testing anything.
  EXPECT_EQ(tally.modesByComplaint["An HTP channel cannot be 16 bit i.e. a 16 bit channel cannot be HTP"], 0u);
  // Checked for the modes within the encoders alone: with more than 40 rows, some have to share a
  // key and wheel.
  EXPECT_EQ(tally.modesWithinByComplaint["Key assignament duplicated"], 0u);
  EXPECT_EQ(tally.modesByComplaint["Attribute label longer than 12 characters"], 0u);
  // The message is evaluated only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(tally.sharedNamesOnDesk.empty()) << tally.sharedNamesOnDesk.front();
  EXPECT_TRUE(tally.cutLabels.empty()) << tally.cutLabels.size() << " labels cut mid-word, the first: "
                                       << (tally.cutLabels.empty() ? "" : tally.cutLabels.front());
  for (std::size_t at = 0; at < std::min<std::size_t>(tally.cutLabels.size(), 30); ++at) {
    std::cout << "    cut: " << tally.cutLabels[at] << "\n";
  }
}

}  // namespace
}  // namespace zandrel
