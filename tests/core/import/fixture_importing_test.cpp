// SPDX-License-Identifier: MIT
#include "core/import/fixture_importing.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/profile/channel_row.h"

#include "tests/support/memory_folder_listing.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/scripted_import_dialog.h"

namespace zandrel {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr const char* kLibrary = "/usr/share/qlcplus/fixtures";
constexpr const char* kSpot = "/usr/share/qlcplus/fixtures/acme/spot.qxf";

// Full is the mode that uses Gobo and Sparkle. Gobo's two capabilities, 0 to 127 and 128 to 255,
// make the single range table the import offers to keep, and Sparkle has neither preset nor group,
// which earns it the "No preset fits" note. Basic holds Dimmer alone and so raises neither.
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
  // GoogleTest builds a new fixture object for each TEST_F, so the library starts with exactly
  // this one definition whatever an earlier test stored.
  void SetUp() override {
    listing_.folders[kLibrary] = {kSpot};
    files_.files[kSpot] = kSpotDefinition;
  }

  // The initialiser follows the field order of FixtureImportPorts. Bundles made by separate calls
  // still reach the same members, which is how a second import or a second browser sees what the
  // first one left.
  FixtureImportPorts Ports() { return {listing_, files_, messages_, openDialog_, dialog_, store_, settings_}; }

  MemoryFolderListing listing_;
  MemoryFileInput files_;
  // Answers are scripted in the order the boxes will appear; shown gathers the boxes until a test
  // clears it.
  ScriptedMessageBoxes messages_;
  // An empty chosenPath stands for a cancelled file picker.
  ScriptedOpenDialog openDialog_;
  // With choice unset the library dialog counts as cancelled, and with mode unset so does the
  // question about a file's mode.
  ScriptedImportDialog dialog_;
  MemoryRangeTableStore store_;
  MemorySettings settings_;
};

TEST_F(FixtureImportingTest, TheChosenModeFillsThePagesAndWhatNeedsAttentionIsListed) {
  dialog_.choice = DefinitionChoice{kSpot, "Full"};
  messages_.answers = {MessageAnswer::No};  // no range tables
  // The false says that no data has been entered, so no question about losing it comes before the
  // one about range tables. With true the answers would have to start with one for that box.
  const ImportForPages importing = ImportFromLibrary({kLibrary}, false, Ports());
  ASSERT_EQ(dialog_.libraries.size(), 1u);
  EXPECT_EQ(dialog_.libraries[0].at(0).model, "Spot 250");
  ASSERT_TRUE(importing.profile);
  EXPECT_EQ(importing.profile->model, "Spot 250");
  EXPECT_EQ(importing.profile->channels.size(), 3u);
  // The ten characters compared are exactly "Mode: Full"; whatever follows in the comment is left
  // open.
  EXPECT_EQ(importing.profile->morecomment.substr(0, 10), "Mode: Full");
  EXPECT_THAT(importing.notes, ElementsAre("No preset fits these channels, set as control: Sparkle"));
  // The preview the dialog showed says the same before importing.
  ASSERT_EQ(dialog_.previews.size(), 1u);
  EXPECT_EQ(dialog_.previews[0].notes,
            (std::vector<std::string>{"No preset fits these channels, set as control: Sparkle"}));

  // Dimmer is the one channel of Basic and its preset fits, so there is no note and no page has a
  // complaint either.
  dialog_.choice = DefinitionChoice{kSpot, "Basic"};
  const ImportForPages basic = ImportFromLibrary({kLibrary}, false, Ports());
  ASSERT_TRUE(basic.profile);
  EXPECT_THAT(ImportAttention(basic.notes, *basic.profile), IsEmpty());  // ready as it is

  // A complaint waiting on a page is named with its step, as its label says
  // it, after the import's notes.
  // Step 1's own complaints are left to its label.
  files_.files["/defs/gap.qxf"] =
      "<FixtureDefinition><Model>Par</Model><Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
      "<Channel Name=\"Strobe\" Preset=\"ShutterStrobeSlowFast\"/><Mode Name=\"3ch\">"
      "<Channel Number=\"0\">Dimmer</Channel><Channel Number=\"2\">Strobe</Channel></Mode></FixtureDefinition>";
  // No mode is named and dialog_.mode is unset, which would count as a cancelled question. Getting
  // a profile therefore also shows that a file's only mode is taken without asking. The file uses
  // channel numbers 0 and 2, so the import fills number 1 with a row of its own and returns three.
  const ImportForPages gap = ImportDefinitionFile("/defs/gap.qxf", {}, false, Ports());
  ASSERT_TRUE(gap.profile);
  // Without the row the import puts in the gap, Step 3 finds the offset unused.
  FixtureProfile withGap = *gap.profile;
  // Must stop the test on failure, because the erase below needs a second row to exist.
  ASSERT_EQ(withGap.channels.size(), 3u);
  withGap.channels.erase(withGap.channels.begin() + 1);
  const std::vector<std::string> attention = ImportAttention({"a note"}, withGap);
  ASSERT_EQ(attention.size(), 2u);
  EXPECT_EQ(attention[0], "a note");
  // Only the start is compared, so the wording of the page's label can change without breaking
  // this.
  EXPECT_THAT(attention[1], testing::StartsWith("Step 3: "));
}

TEST_F(FixtureImportingTest, APreviewShowsTheRowsTheDeskWillGetAndWhyAModeCannotBeImported) {
  files_.files["/defs/pan.qxf"] =
      "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Scan</Model><Type>Scanner</Type>"
      "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Pan fine\" Preset=\"PositionPanFine\"/>"
      "<Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
      "<Mode Name=\"16\"><Channel Number=\"0\">Pan</Channel><Channel Number=\"1\">Pan fine</Channel>"
      "<Channel Number=\"2\">Dimmer</Channel></Mode></FixtureDefinition>";
  // Given files_ alone, the previews have no way to open a box, so failures have to come back as
  // notes.
  ModePreviews previews(files_);
  const ModePreview preview = previews.Preview("/defs/pan.qxf", {"16"});
  // Channel numbers in the file count from 0 and offsets in the preview from 1. Pan at 0 and Pan
  // fine at 1 become the single row "1+2", and Dimmer at 2 becomes "3".
  EXPECT_THAT(preview.rows, ElementsAre(PreviewRow{"1+2", "Pan", "E> Pan", "3 B", true},
                                        PreviewRow{"3", "Dimmer", "H> Dimmer", "1 A", false}));
  EXPECT_THAT(preview.notes, IsEmpty());

  files_.files["/defs/broken.qxf"] = "<FixtureDefinition>\n<Model>x</Mode>";
  const struct {
    std::string path;
    std::string mode;
    std::string note;
  } cases[] = {
      {"/defs/pan.qxf", "8", "The file has no mode 8."},
      {"/defs/missing.qxf", "8", "The file cannot be imported: No such file or directory"},
      {"/defs/broken.qxf", "8", "The file cannot be imported: line 2: the XML breaks here: Start-end tags mismatch"},
  };
  for (const auto& c : cases) {
    // For the missing and the broken file the mode "8" plays no part: reading fails before any
    // mode is looked up.
    const ModePreview failed = previews.Preview(c.path, {c.mode});
    EXPECT_THAT(failed.rows, IsEmpty()) << c.path;
    EXPECT_THAT(failed.notes, ElementsAre(c.note));
  }
}

TEST_F(FixtureImportingTest, RangeTablesAreKeptOnlyAfterAYesAndReplacedOnlyAfterASecondOne) {
  dialog_.choice = DefinitionChoice{kSpot, "Full"};
  messages_.answers = {MessageAnswer::No};
  EXPECT_TRUE(ImportFromLibrary({kLibrary}, false, Ports()).profile);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_THAT(messages_.shown[0].text, HasSubstr("Keep the 1 range table of this mode"));
  // A table is named after the model and the channel, and each name starts a line of its own.
  EXPECT_THAT(messages_.shown[0].text, HasSubstr("\nSpot 250 Gobo"));
  EXPECT_THAT(store_.List().names, IsEmpty());

  messages_.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(ImportFromLibrary({kLibrary}, false, Ports()).profile);
  EXPECT_EQ(store_.Load("Spot 250 Gobo").ranges, (SavedRangeTable{{0, 127, "Open"}, {128, 255, "Star"}}));

  // The same table again asks nothing more; one the user changed is kept
  // unless the user says Yes to replacing it.
  messages_.shown.clear();
  messages_.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(ImportFromLibrary({kLibrary}, false, Ports()).profile);
  EXPECT_EQ(messages_.shown.size(), 1u);
  // Has to differ from the table the import brings, or the replace question would not come up.
  const SavedRangeTable mine{{0, 255, "mine"}};
  ASSERT_TRUE(store_.Overwrite("Spot 250 Gobo", mine).Ok());
  // No has to come first. It leaves the user's table in place, so the second round meets a
  // difference again; after a Yes the store would hold the imported table and only one box would
  // appear.
  for (const MessageAnswer replace : {MessageAnswer::No, MessageAnswer::Yes}) {
    messages_.shown.clear();
    messages_.answers = {MessageAnswer::Yes, replace};
    EXPECT_TRUE(ImportFromLibrary({kLibrary}, false, Ports()).profile);
    ASSERT_EQ(messages_.shown.size(), 2u);
    EXPECT_THAT(messages_.shown[1].text, HasSubstr("Replace them"));
    // With No as the default, replacing the user's table takes a deliberate Yes.
    EXPECT_EQ(messages_.shown[1].defaultAnswer, MessageAnswer::No);
    // Both sides are true or both false: after No the store still holds mine, after Yes it no
    // longer does.
    EXPECT_EQ(store_.Load("Spot 250 Gobo").ranges == mine, replace == MessageAnswer::No);
  }

  // A long list stays on the screen: the first names said, every one in the details.
  std::string wide = "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Bar</Model>";
  // Built next to wide in one loop and appended after it, so that the mode follows the channels it
  // refers to.
  std::string mode = "<Mode Name=\"14ch\">";
  for (int channel = 1; channel <= 14; ++channel) {
    const std::string name = "Cell " + std::to_string(channel);
    // Two capabilities per channel give each one a range table, 14 in all. The box names 12 of
    // them and sums up the other 14 - 12 = 2.
    wide += "<Channel Name=\"" + name +
            "\"><Capability Min=\"0\" Max=\"9\">Off</Capability><Capability Min=\"10\" "
            "Max=\"255\">On</Capability></Channel>";
    mode += "<Channel Number=\"" + std::to_string(channel - 1) + "\">" + name + "</Channel>";
  }
  files_.files["/defs/bar.qxf"] = wide + mode + "</Mode></FixtureDefinition>";
  messages_.shown.clear();
  messages_.answers = {MessageAnswer::No};
  EXPECT_TRUE(ImportDefinitionFile("/defs/bar.qxf", {}, false, Ports()).profile);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_THAT(messages_.shown[0].text, HasSubstr("\nBar Cell 12\nand 2 more"));
  EXPECT_THAT(messages_.shown[0].details, HasSubstr("\nBar Cell 14"));

  // The last round left the imported table in the store. Deleting it makes the next import a fresh
  // save, which then runs into the failure.
  store_.Delete("Spot 250 Gobo");
  store_.failure = "disk full";
  messages_.answers = {MessageAnswer::Yes};
  // A store that fails is reported in the import's notes, together with those about channels.
  EXPECT_THAT(ImportFromLibrary({kLibrary}, false, Ports()).notes, Contains(HasSubstr("could not be kept: ")));
}

TEST_F(FixtureImportingTest, AFolderTheUserAddsIsListedAndRememberedForTheNextRun) {
  const std::string added = "/home/u/ofl/fixtures";
  const std::string wash = added + "/bright/wash.qxf";
  listing_.folders[added] = {wash};
  files_.files[wash] =
      "<FixtureDefinition><Manufacturer>Brightline</Manufacturer><Model>Wash 7</Model><Channel Name=\"D\"/>"
      "<Mode Name=\"7ch\"><Channel Number=\"6\">D</Channel></Mode></FixtureDefinition>";
  // A folder that exists but holds nothing, as opposed to one the listing does not know.
  listing_.folders["/home/u/empty"] = {};
  FixtureLibraryBrowser library({kLibrary}, Ports());
  EXPECT_EQ(library.Entries().size(), 1u);
  // AddFolder returns the message to show, or an empty string once the folder is listed. Library
  // folders passed to the constructor count as listed already, just like those added later.
  EXPECT_EQ(library.AddFolder("/home/u/empty"), "No fixture definition was found in /home/u/empty.");
  EXPECT_EQ(library.AddFolder(kLibrary), std::string("The folder ") + kLibrary + " is listed already.");
  EXPECT_EQ(library.AddFolder(added), "");
  EXPECT_EQ(library.Entries().size(), 2u);
  EXPECT_EQ(library.AddFolder(added), "The folder " + added + " is listed already.");

  // Nothing is saved by hand between the two browsers: the second finds the folder through the
  // settings they share, so AddFolder has to store it itself. The refused empty folder and the
  // built-in library are not among the added ones.
  const FixtureLibraryBrowser nextRun({kLibrary}, Ports());
  EXPECT_THAT(nextRun.AddedFolders(), ElementsAre(added));
  ASSERT_EQ(nextRun.Entries().size(), 2u);
  // Entries are sorted across folders, which puts Brightline after Acme.
  EXPECT_EQ(nextRun.Entries()[1].model, "Wash 7");
}

TEST_F(FixtureImportingTest, CancellingChangesNothing) {
  // No choice has been scripted yet, so this is the library dialog being cancelled.
  EXPECT_FALSE(ImportFromLibrary({kLibrary}, false, Ports()).profile);
  dialog_.choice = DefinitionChoice{kSpot, "Full"};
  messages_.answers = {MessageAnswer::No};
  EXPECT_FALSE(ImportFromLibrary({kLibrary}, true, Ports()).profile);  // entered data kept
  // Exactly one box: after the No, the import stops before it asks about range tables.
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            "Are you sure you want to import " + std::string(kSpot) + "? Any data collected will be lost!");
  EXPECT_THAT(store_.List().names, IsEmpty());
  // The first answer gives up the entered data, the second declines the range tables.
  messages_.answers = {MessageAnswer::Yes, MessageAnswer::No};
  EXPECT_TRUE(ImportFromLibrary({kLibrary}, true, Ports()).profile);
}

TEST_F(FixtureImportingTest, WithoutALibraryTheDialogSaysHowToGetOneAndOffersAFolderOrAFile) {
  // Lies outside any listed folder, so only the file picker can reach it.
  const std::string picked = "/home/u/Downloads/spot.qxf";
  files_.files[picked] = kSpotDefinition;
  openDialog_.chosenPath = picked;
  // Used once a picked file has several modes. The first import below still ends as cancelled,
  // because choice is unset.
  dialog_.mode = ModeChoice{"Basic"};
  EXPECT_FALSE(ImportFromLibrary({"/nowhere"}, false, Ports()).profile);  // cancelled
  ASSERT_EQ(dialog_.libraries.size(), 1u);
  EXPECT_THAT(dialog_.libraries[0], IsEmpty());
  EXPECT_THAT(dialog_.hints[0], testing::StartsWith("No fixture library was found."));
  EXPECT_THAT(dialog_.hints[0], HasSubstr("qlcplus-data"));
  EXPECT_THAT(dialog_.hints[0], HasSubstr("(*.qxf *.gdtf *.json)"));
  // The hint alone must not open the file picker; that waits for the user to ask for it.
  EXPECT_THAT(openDialog_.requests, IsEmpty());
  EXPECT_THAT(messages_.shown, IsEmpty());  // a hint in the dialog, no box to dismiss

  // The true in third place asks for a file instead of a library entry, so path and mode stay
  // empty and the picker supplies the path.
  dialog_.choice = DefinitionChoice{{}, {}, true};
  const ImportForPages importing = ImportFromLibrary({"/nowhere"}, false, Ports());
  ASSERT_EQ(openDialog_.requests.size(), 1u);
  EXPECT_THAT(openDialog_.requests[0].filter, HasSubstr("*.qxf"));
  ASSERT_EQ(dialog_.modeQuestions.size(), 1u);
  EXPECT_EQ(dialog_.modeQuestions[0].fixture, "Acme Spot 250");
  // The number beside each mode is its channel count: Basic uses one, Full three.
  EXPECT_THAT(dialog_.modeQuestions[0].modes, ElementsAre(LibraryMode{"Basic", 1}, LibraryMode{"Full", 3}));
  EXPECT_EQ(dialog_.modeQuestions[0].path, picked);
  ASSERT_EQ(dialog_.previews.size(), 1u);  // of the mode chosen
  EXPECT_THAT(dialog_.previews[0].rows, ElementsAre(PreviewRow{"1", "Dimmer", "H> Dimmer", "1 A", false}));
  ASSERT_TRUE(importing.profile);
  EXPECT_EQ(importing.profile->channels.size(), 1u);
  EXPECT_THAT(importing.notes, IsEmpty());
  openDialog_.chosenPath.reset();
  EXPECT_FALSE(ImportFromLibrary({"/nowhere"}, false, Ports()).profile);  // the file picker cancelled

  // A folder added to the empty dialog is listed, the hint gone, from then on.
  dialog_.choice.reset();
  dialog_.foldersToAdd = {kLibrary};
  ImportFromLibrary({"/nowhere"}, false, Ports());
  EXPECT_THAT(dialog_.folderAnswers, ElementsAre(""));
  EXPECT_EQ(dialog_.libraries.back().size(), 1u);
  EXPECT_EQ(dialog_.hints.back(), "");
  // Emptied so that the next run cannot add the folder again: its one entry can then come only
  // from the remembered folder.
  dialog_.foldersToAdd.clear();
  ImportFromLibrary({"/nowhere"}, false, Ports());
  EXPECT_EQ(dialog_.libraries.back().size(), 1u);
  EXPECT_EQ(dialog_.hints.back(), "");
}

TEST_F(FixtureImportingTest, AFileThatCannotBeImportedGivesAWarningAndNothingElse) {
  files_.files["/defs/broken.qxf"] = "<FixtureDefinition>\n<Model>x</Mode>";
  // Well-formed XML that lacks a mode, so it passes the parser and is refused afterwards.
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
  // Each case has to give exactly one warning box and no profile, whether reading, parsing or
  // finding the mode is what fails.
  for (const auto& c : cases) {
    messages_.shown.clear();
    EXPECT_FALSE(ImportDefinitionFile(c.path, {c.mode}, false, Ports()).profile);
    ASSERT_EQ(messages_.shown.size(), 1u);
    EXPECT_EQ(messages_.shown[0].text, c.warning);
    EXPECT_EQ(messages_.shown[0].icon, MessageIcon::Warning);
  }
  // The file has two modes and none is named, so the question is asked, and dialog_.mode is unset.
  EXPECT_FALSE(ImportDefinitionFile(kSpot, {}, false, Ports()).profile);  // the mode question cancelled
  EXPECT_THAT(store_.List().names, IsEmpty());
}

// A bar of three red, green and blue cells after its master dimmer.
std::string CellBar() {
  std::string channels = "<Channel Name=\"Dimmer\" Preset=\"IntensityMasterDimmer\"/>";
  std::string mode = "<Mode Name=\"10 Channel\"><Channel Number=\"0\">Dimmer</Channel>";
  std::string heads;
  // Number 0 belongs to the master dimmer, so the cells take 1 to 9. Red 2, for example, is
  // channel number 4.
  int number = 1;
  for (int cell = 1; cell <= 3; ++cell) {
    heads += "<Head>";
    for (const std::string colour : {"Red", "Green", "Blue"}) {
      const std::string name = colour + " " + std::to_string(cell);
      channels += "<Channel Name=\"" + name + "\" Preset=\"Intensity" + colour + "\"/>";
      mode += "<Channel Number=\"" + std::to_string(number) + "\">" + name + "</Channel>";
      // The increment belongs in this last use: the mode line above and the head have to carry the
      // same number for the same channel.
      heads += "<Channel>" + std::to_string(number++) + "</Channel>";
    }
    heads += "</Head>";
  }
  // The heads go in before the closing Mode tag because they belong to the mode, not to the
  // fixture.
  return "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Cell Bar</Model><Type>LED Bar (Pixels)</Type>" +
         channels + mode + heads + "</Mode></FixtureDefinition>";
}

TEST_F(FixtureImportingTest, AModeThatSplitsByHeadsOffersOneHeadAndItsMasterChannels) {
  const std::string bar = "/defs/bar.qxf";
  files_.files[bar] = CellBar();
  ModePreviews previews(files_);
  std::vector<std::string> texts;
  // One mode turns into three options: the whole with 1 + 3 * 3 = 10 channels, one head with 3,
  // and the master channels with 1.
  for (const ModeOption& option : previews.Options(bar, {{"10 Channel", 10}})) {
    texts.push_back(option.text);
  }
  EXPECT_THAT(texts, ElementsAre("10 Channel (10 channels)", "10 Channel \u2014 one head (3 heads, 3 channels)",
                                 "10 Channel \u2014 master channels (1 channel)"));
  EXPECT_EQ(previews.Options(kSpot, {{"Basic", 1}, {"Full", 3}}).size(), 2u);  // no heads: the modes alone

  struct Case {
    ModePart part;
    std::vector<std::string> labels;
  };
  // The labels carry no cell number: the head's first channel is "Red 1" in the file but "Red" in
  // the profile, so one profile serves each of the three heads.
  for (const Case& c : {Case{ModePart::Head, {"Red", "Green", "Blue"}}, Case{ModePart::Master, {"Dimmer"}}}) {
    // A single mode is asked about once it splits, previewed as chosen.
    dialog_.mode = ModeChoice{"10 Channel", c.part};
    // Cleared on each round, so that the single preview counted below belongs to the part just
    // chosen.
    dialog_.previews.clear();
    const ImportForPages importing = ImportDefinitionFile(bar, {}, false, Ports());
    ASSERT_TRUE(importing.profile);
    std::vector<std::string> labels;
    for (const ChannelRow& row : importing.profile->channels) {
      labels.push_back(row[kColAttributeLabel]);
    }
    EXPECT_EQ(labels, c.labels);
    // The profile keeps its channel count as text, and it has to follow the part: "3" for a head
    // and "1" for the master, not the mode's 10.
    EXPECT_EQ(importing.profile->dmxchannels, std::to_string(c.labels.size()));
    ASSERT_EQ(dialog_.previews.size(), 1u);
    EXPECT_EQ(dialog_.previews[0].rows.size(), c.labels.size());
  }
  // The whole mode as before, and the parts of a mode that does not split
  // say why.
  EXPECT_EQ(ImportDefinitionFile(bar, {"10 Channel"}, false, Ports()).profile->channels.size(), 10u);
  EXPECT_THAT(previews.Preview(kSpot, {"Full", ModePart::Head}).notes,
              ElementsAre("This mode cannot be imported: the mode has no heads to patch one by one"));
  messages_.shown.clear();
  // Asking for the master channels fails for the same reason as asking for a head. An import puts
  // that reason in a box, where the preview above puts it in its notes.
  EXPECT_FALSE(ImportDefinitionFile(kSpot, {"Full", ModePart::Master}, false, Ports()).profile);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].text,
            std::string("Mode Full of ") + kSpot + " could not be imported: the mode has no heads to patch one by one");
}

}  // namespace
}  // namespace zandrel
