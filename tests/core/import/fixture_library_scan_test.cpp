// SPDX-License-Identifier: MIT
#include "core/import/fixture_library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/import/qxf_reader.h"
#include "tests/support/memory_folder_listing.h"
#include "tests/support/opening_fakes.h"

namespace zandrel {
namespace {

using testing::ElementsAre;

// Checks how ScanFixtureLibrary turns folders of definition files into a sorted list of entries,
// and how FilterLibrary narrows that list to what is typed. Definition writes a small QXF file
// with two channels, D and E, around the modes a test passes in. The fixture spreads such files
// over two folders, mixed with some that must not be listed, and each test scans them afresh. A
// separate test does the same for GDTF and Open Fixture Library files, whose entries come out in
// the same form.
std::string Definition(std::string_view manufacturer, std::string_view model, std::string_view modes) {
  return "<FixtureDefinition><Manufacturer>" + std::string(manufacturer) + "</Manufacturer><Model>" +
         std::string(model) + "</Model><Channel Name=\"D\"/><Channel Name=\"E\"/>" + std::string(modes) +
         "</FixtureDefinition>";
}

class FixtureLibraryScan : public testing::Test {
 protected:
  void SetUp() override {
    // Listed with b before a, so the expected order can only come from sorting. The text file and
    // the broken definition have to be left out without ending the scan.
    listing_.folders["/usr/share/qlcplus/fixtures"] = {
        "/usr/share/qlcplus/fixtures/b/wash.qxf", "/usr/share/qlcplus/fixtures/a/spot.qxf",
        "/usr/share/qlcplus/fixtures/a/readme.txt", "/usr/share/qlcplus/fixtures/a/broken.qxf"};
    // The second path repeats one from the first folder, to show that a file found twice is listed
    // once.
    listing_.folders["/home/u/.qlcplus/fixtures"] = {"/home/u/.qlcplus/fixtures/mine.qxf",
                                                     "/usr/share/qlcplus/fixtures/a/spot.qxf"};
    files_.files["/usr/share/qlcplus/fixtures/b/wash.qxf"] =
        Definition("Brightline", "Wash 7", "<Mode Name=\"7ch\"><Channel Number=\"6\">D</Channel></Mode>");
    files_.files["/usr/share/qlcplus/fixtures/a/spot.qxf"] =
        Definition("acme", "Spot 250",
                   "<Mode Name=\"Basic\"><Channel Number=\"0\">D</Channel></Mode>"
                   "<Mode Name=\"Full\"><Channel Number=\"0\">D</Channel><Channel Number=\"1\">E</Channel></Mode>");
    files_.files["/usr/share/qlcplus/fixtures/a/broken.qxf"] = "<FixtureDefinition>";
    files_.files["/home/u/.qlcplus/fixtures/mine.qxf"] =
        Definition("Acme", "Beam 16", "<Mode Name=\"16\"><Channel Number=\"0\">D</Channel></Mode>");
  }

  std::vector<LibraryEntry> Scan() {
    // The last folder is unknown to the listing and must simply add nothing.
    return ScanFixtureLibrary({"/usr/share/qlcplus/fixtures", "/home/u/.qlcplus/fixtures", "/nowhere"}, listing_,
                              files_);
  }

  MemoryFolderListing listing_;
  MemoryFileInput files_;
};

TEST_F(FixtureLibraryScan, ListsEveryReadableDefinitionOnceBySortedNames) {
  const std::vector<LibraryEntry> entries = Scan();
  // Six paths are listed; the repeated one, the text file and the broken definition drop out,
  // which leaves three.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0], (LibraryEntry{"/home/u/.qlcplus/fixtures/mine.qxf", "Acme", "Beam 16", {{"16", 1}}}));
  // Sorting ignores case: compared byte by byte, "acme" would land behind "Brightline".
  EXPECT_EQ(entries[1],
            (LibraryEntry{"/usr/share/qlcplus/fixtures/a/spot.qxf", "acme", "Spot 250", {{"Basic", 1}, {"Full", 2}}}));
  EXPECT_EQ(entries[2].model, "Wash 7");
  // The scan has to hand the size limit for definitions to the file input, so that a huge file is
  // not read whole.
  EXPECT_EQ(files_.lastMaxBytes, kMaxDefinitionBytes);
}

TEST_F(FixtureLibraryScan, WhatIsTypedFiltersByManufacturerModelAndChannelCount) {
  const std::vector<LibraryEntry> entries = Scan();
  const auto models = [&](std::string_view typed) {
    std::vector<std::string> kept;
    // FilterLibrary returns pointers to the entries, so the scanned vector has to outlive the
    // result; the models are copied out for comparing.
    for (const LibraryEntry* entry : FilterLibrary(entries, typed)) {
      kept.push_back(entry->model);
    }
    return kept;
  };
  EXPECT_THAT(models(""), ElementsAre("Beam 16", "Spot 250", "Wash 7"));
  // Spaces around the text and the case of its letters make no difference.
  EXPECT_THAT(models("  ACME "), ElementsAre("Beam 16", "Spot 250"));
  // Each word has to match, but they may match in different places: acme in the manufacturer, spot
  // in the model.
  EXPECT_THAT(models("acme spot"), ElementsAre("Spot 250"));
  EXPECT_THAT(models("2"), ElementsAre("Spot 250"));  // "Spot 250" holds it, and so does a mode of 2 channels
  // Spot 250 has no 1 in its names and is kept because its mode Basic has one channel.
  EXPECT_THAT(models("1"), ElementsAre("Beam 16", "Spot 250"));
  EXPECT_THAT(models("7"), ElementsAre("Wash 7"));
  // Wash 7 is not by Acme and nothing by Acme matches 7, so no entry satisfies both words.
  EXPECT_THAT(models("acme 7"), ElementsAre());
}

TEST(FixtureLibraryScanOfEveryFormat, ListsGdtfFilesAndOpenFixtureLibraryFixturesButNotItsOtherFiles) {
  MemoryFolderListing listing;
  MemoryFileInput files;
  const std::string ofl = "/home/u/ofl/fixtures";
  // Four JSON files, of which only par.json is a fixture of its own: the others are the
  // manufacturer list, a redirect and a schema outside the fixtures folder.
  listing.folders["/home/u/ofl"] = {ofl + "/manufacturers.json", ofl + "/acme/par.json", ofl + "/acme/old-par.json",
                                    "/home/u/ofl/schemas/fixture.json"};
  listing.folders["/home/u/gdtf"] = {"/home/u/gdtf/dimmer.gdtf", "/home/u/gdtf/broken.gdtf"};
  files.files[ofl + "/manufacturers.json"] = R"({"acme": {"name": "Acme Lighting"}})";
  // The empty first slot counts as a channel, so this mode has two. The manufacturer's full name
  // is not in this file; it is looked up in manufacturers.json under the folder name acme.
  files.files[ofl + "/acme/par.json"] =
      R"({"name": "Par 4", "availableChannels": {"Red": {"capability": {"type": "ColorIntensity", "color": "Red"}}},
          "modes": [{"name": "1ch", "channels": [null, "Red"]}]})";
  files.files[ofl + "/acme/old-par.json"] = R"({"name": "Old Par", "redirectTo": "acme/par"})";
  files.files["/home/u/ofl/schemas/fixture.json"] = R"({"name": "not a fixture", "modes": []})";
  // A real file from the test data, since GDTF is a ZIP archive and cannot be written out as a
  // string here. If it failed to open, its bytes would be empty and the count below would be off.
  std::ifstream gdtf(std::string(ZANDREL_TEST_DATA_DIR) + "/gdtf/cueglow-glowdtf/dimmer_16bit.gdtf", std::ios::binary);
  files.files["/home/u/gdtf/dimmer.gdtf"] = {std::istreambuf_iterator<char>(gdtf), std::istreambuf_iterator<char>()};
  // Too short to be an archive, so it has to be passed over.
  files.files["/home/u/gdtf/broken.gdtf"] = "PK";

  const std::vector<LibraryEntry> entries = ScanFixtureLibrary({"/home/u/ofl", "/home/u/gdtf"}, listing, files);
  ASSERT_EQ(entries.size(), 2u);
  // The redirect is listed once, as the fixture it points at.
  EXPECT_EQ(entries[0], (LibraryEntry{ofl + "/acme/par.json", "Acme Lighting", "Par 4", {{"1ch", 2}}}));
  EXPECT_EQ(entries[1].path, "/home/u/gdtf/dimmer.gdtf");
  EXPECT_EQ(entries[1].manufacturer, "Test");
}

}  // namespace
}  // namespace zandrel
