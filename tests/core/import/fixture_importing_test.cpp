// SPDX-License-Identifier: MIT
#include "core/import/fixture_importing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_folder_listing.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/scripted_import_dialog.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kLibrary = "/usr/share/qlcplus/fixtures";
constexpr const char* kSpot = "/usr/share/qlcplus/fixtures/acme/spot.qxf";

const std::string kSpotDefinition =
    "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Spot 250</Model><Type>Moving Head</Type>"
    "<Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/><Channel Name=\"Sparkle\"/>"
    "<Channel Name=\"Gobo\"><Group Byte=\"0\">Gobo</Group><Capability Min=\"0\" Max=\"127\">Open</Capability>"
    "<Capability Min=\"128\" Max=\"255\">Star</Capability></Channel>"
    "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
    "<Mode Name=\"Full\"><Channel Number=\"0\">Dimmer</Channel><Channel Number=\"1\">Gobo</Channel>"
    "<Channel Number=\"2\">Sparkle</Channel></Mode></FixtureDefinition>";

class FixtureImportingTest : public testing::Test {
 protected:
  void SetUp() override {
    listing_.folders[kLibrary] = {kSpot};
    files_.files[kSpot] = kSpotDefinition;
  }

  FixtureImportPorts Ports() { return {listing_, files_, messages_, openDialog_, dialog_, store_}; }

  MemoryFolderListing listing_;
  MemoryFileInput files_;
  ScriptedMessageBoxes messages_;
  ScriptedOpenDialog openDialog_;
  ScriptedImportDialog dialog_;
  MemoryRangeTableStore store_;
};

TEST_F(FixtureImportingTest, TheChosenModeOfTheLibraryFillsThePagesAndItsRangeTablesAreKept) {
  dialog_.choice = DefinitionChoice{kSpot, "Full"};
  const FixtureImporting importing = ImportFromLibrary({kLibrary}, false, Ports());
  ASSERT_EQ(dialog_.libraries.size(), 1u);
  EXPECT_EQ(dialog_.libraries[0].at(0).model, "Spot 250");
  ASSERT_TRUE(importing.profile);
  EXPECT_EQ(importing.profile->model, "Spot 250");
  EXPECT_EQ(importing.profile->channels.size(), 3u);
  EXPECT_EQ(importing.profile->morecomment.substr(0, 10), "Mode: Full");
  ASSERT_TRUE(importing.report);
  EXPECT_EQ(importing.report->text, "No preset fits these channels; they are set as control:\nSparkle");
  EXPECT_THAT(store_.List().names, ElementsAre("Spot 250 Gobo"));
  EXPECT_EQ(store_.Load("Spot 250 Gobo").ranges, (SavedRangeTable{{0, 127, "Open"}, {128, 255, "Star"}}));
  EXPECT_THAT(messages_.shown, IsEmpty());
}

TEST_F(FixtureImportingTest, CancellingChangesNothing) {
  EXPECT_FALSE(ImportFromLibrary({kLibrary}, false, Ports()).profile);
  dialog_.choice = DefinitionChoice{kSpot, "Full"};
  messages_.answers = {MessageAnswer::No};
  EXPECT_FALSE(ImportFromLibrary({kLibrary}, true, Ports()).profile);  // entered data kept
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "Are you sure you want to import " + std::string(kSpot) + "? Any data collected will be lost!");
  EXPECT_THAT(store_.List().names, IsEmpty());
  messages_.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(ImportFromLibrary({kLibrary}, true, Ports()).profile);
}

TEST_F(FixtureImportingTest, WithoutALibraryItSaysHowToGetOneAndOffersAFile) {
  const std::string picked = "/home/u/Downloads/spot.qxf";
  files_.files[picked] = kSpotDefinition;
  openDialog_.chosenPath = picked;
  dialog_.mode = "Basic";
  messages_.answers = {MessageAnswer::No, MessageAnswer::Yes};
  EXPECT_FALSE(ImportFromLibrary({"/nowhere"}, false, Ports()).profile);
  EXPECT_THAT(openDialog_.requests, IsEmpty());
  const FixtureImporting importing = ImportFromLibrary({"/nowhere"}, false, Ports());
  ASSERT_EQ(messages_.shown.size(), 2u);
  EXPECT_THAT(messages_.shown[0].text, HasSubstr("qlcplus-data"));
  EXPECT_EQ(messages_.shown[0].buttons, MessageButtons::YesNo);
  ASSERT_EQ(openDialog_.requests.size(), 1u);
  EXPECT_THAT(openDialog_.requests[0].filter, HasSubstr("*.qxf"));
  ASSERT_EQ(dialog_.modeQuestions.size(), 1u);
  EXPECT_EQ(dialog_.modeQuestions[0].fixture, "Acme Spot 250");
  EXPECT_THAT(dialog_.modeQuestions[0].modes, ElementsAre("Basic", "Full"));
  ASSERT_TRUE(importing.profile);
  EXPECT_EQ(importing.profile->channels.size(), 1u);
  EXPECT_FALSE(importing.report);
}

TEST_F(FixtureImportingTest, AFileThatCannotBeImportedGivesAWarningAndNothingElse) {
  files_.files["/defs/broken.qxf"] = "<FixtureDefinition>\n<Model>x</Mode>";
  files_.files["/defs/empty.qxf"] = "<FixtureDefinition><Model>x</Model></FixtureDefinition>";
  const struct {
    std::string path;
    std::string mode;
    std::string warning;
  } cases[] = {
      {"/defs/missing.qxf", "", "File /defs/missing.qxf could not be imported: No such file or directory"},
      {"/defs/broken.qxf", "",
       "File /defs/broken.qxf could not be imported: line 2: the XML breaks here: "
       "Start-end tags mismatch"},
      {"/defs/empty.qxf", "", "File /defs/empty.qxf could not be imported: it defines no mode"},
      {kSpot, "Nope", "File " + std::string(kSpot) + " has no mode Nope"},
  };
  for (const auto& c : cases) {
    messages_.shown.clear();
    EXPECT_FALSE(ImportDefinitionFile(c.path, c.mode, false, Ports()).profile);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.warning);
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Warning);
  }
  EXPECT_FALSE(ImportDefinitionFile(kSpot, "", false, Ports()).profile);  // the mode question cancelled
  EXPECT_THAT(store_.List().names, IsEmpty());
}

}  // namespace
}  // namespace zandrel
