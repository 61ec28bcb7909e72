// SPDX-License-Identifier: MIT
#include "core/import/fixture_import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/channels/presets.h"
#include "core/import/qxf_reader.h"
#include "core/profile/box_limits.h"
#include "core/ranges/range_table_names.h"
#include "tests/support/opening_fakes.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The pieces go in unescaped and in the order names, type, channels, modes, so callers write valid
// XML themselves, and text appended after the last mode lands directly under the root element. The
// default names matter to later expectations: the model "Spot 250" is what the range table name
// "Spot 250 Gobo" is built from.
std::string Definition(std::string_view type, std::string_view channels, std::string_view modes,
                       std::string_view names = "<Manufacturer>Acme</Manufacturer><Model>Spot 250</Model>") {
  return std::string(
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE FixtureDefinition>\n"
             "<FixtureDefinition xmlns=\"http://www.qlcplus.org/FixtureDefinition\">\n") +
         std::string(names) + "<Type>" + std::string(type) + "</Type>\n" + std::string(channels) + std::string(modes) +
         "</FixtureDefinition>\n";
}

// Hands back the raw result without any expectation, so tests of refused input can look at the
// problem and line. Tests that need a good definition go through Read instead.
DefinitionRead ReadBytes(std::string_view bytes) {
  MemoryFileInput noFiles;
  return ReadQxf(bytes, {"acme.qxf", noFiles});
}

// EXPECT is used because gtest's ASSERT macros work only in functions returning void. After a
// failed read the caller therefore carries on with an empty definition, and the problem text is
// already in the test output.
FixtureDefinition Read(const std::string& bytes) {
  DefinitionRead read = ReadBytes(bytes);
  EXPECT_TRUE(read.definition) << ReadProblemText(read);
  return read.definition.value_or(FixtureDefinition{});
}

ImportedProfile ImportFirstMode(const std::string& bytes) {
  const FixtureDefinition definition = Read(bytes);
  EXPECT_FALSE(definition.modes.empty());
  // A failed expectation does not stop the function, so at(0) matters: on a definition without
  // modes it throws std::out_of_range, where operator[] would be undefined behaviour.
  ImportResult import = ImportMode(definition, definition.modes.at(0), "acme.qxf");
  EXPECT_TRUE(import.imported) << import.skipReason;
  return import.imported.value_or(ImportedProfile{});
}

// The row the preset button appends at dmx, with the import's own cells.
ChannelRow PresetRowWith(std::size_t preset, std::size_t presetRow, int dmx, std::string dmx2, std::string name) {
  // The expected row starts from the preset's own text, so a change to a preset's cells moves
  // expectation and import together; only the cells set below are fixed by the tests.
  const std::string text = SemicolonsToTabs(PresetRowText(ChannelPresets()[preset].rows[presetRow], dmx));
  ChannelRow row;
  std::size_t cell = 0;
  // Splits the text on tabs into the row's cells. Two tabs in a row leave a cell empty: "a\t\tb"
  // fills cells 0 and 2 and keeps cell 1 blank. The text must not hold more cells than the row
  // has.
  for (const char c : text) {
    c == '\t' ? static_cast<void>(++cell) : static_cast<void>(row[cell] += c);
  }
  row[kColDmx2] = std::move(dmx2);
  // The name is copied here and moved on the next line; in the other order the label would be
  // taken from a moved-from string.
  row[kColAttributeLabel] = name;
  row[kColComment] = std::move(name);
  return row;
}

// Positions in ChannelPresets(), not identifiers: inserting or reordering presets there shifts
// them, and these numbers have to follow.
constexpr std::size_t kPan = 0, kTilt = 2, kRgb = 7, kDimmer = 12, kGobo1 = 14, kControl = 20, kZoom = 11;

// Declares channels in both forms, by Preset attribute and by Group with a Byte. "Tilt
// Feinjustage" can be known as the fine channel only by Byte="1" in the group Tilt, since its name
// lacks "fine". The Gobo ranges hold a gap (10-19), an overlap (25 against 29), one range beyond
// 255 and one that runs backwards.
const std::string kMovingHeadChannels =
    "<Channel Name=\"Pan\" Preset=\"PositionPan\"/>\n"
    "<Channel Name=\"Pan fine\" Preset=\"PositionPanFine\"/>\n"
    "<Channel Name=\"Tilt\"><Group Byte=\"0\">Tilt</Group></Channel>\n"
    "<Channel Name=\"Tilt Feinjustage\"><Group Byte=\"1\">Tilt</Group></Channel>\n"
    "<Channel Name=\"Dimmer\"><Group Byte=\"0\">Intensity</Group></Channel>\n"
    "<Channel Name=\"Gobo\"><Group Byte=\"0\">Gobo</Group>\n"
    " <Capability Min=\"0\" Max=\"9\">Open</Capability>\n"
    " <Capability Min=\"20\" Max=\"29\">Star &amp; dots</Capability>\n"
    " <Capability Min=\"25\" Max=\"40\">Overlapping</Capability>\n"
    " <Capability Min=\"300\" Max=\"400\">Above the values</Capability>\n"
    " <Capability Min=\"50\" Max=\"45\">Backwards</Capability>\n"
    "</Channel>\n";

TEST(FixtureImport, FineChannelsBecomeTheLowByteOfTheirCoarseRowWhereverTheyStand) {
  const std::string bytes = Definition("Moving Head", kMovingHeadChannels,
                                       "<Mode Name=\"Standard\">"
                                       "<Channel Number=\"0\">Pan fine</Channel>"
                                       "<Channel Number=\"1\">Tilt</Channel>"
                                       "<Channel Number=\"2\">Pan</Channel>"
                                       "<Channel Number=\"3\">Dimmer</Channel>"
                                       "<Channel Number=\"4\">Gobo</Channel>"
                                       "<Channel Number=\"5\">Tilt Feinjustage</Channel>"
                                       "</Mode>");
  const ImportedProfile imported = ImportFirstMode(bytes);
  const FixtureProfile& profile = imported.profile;
  // Mode offsets count from 0 and rows from 1, and rows follow the coarse channels. Pan stands at
  // offset 2 and Pan fine at 0, giving row 3 with "1" as its second address; Tilt at 1 and its
  // fine channel at 5 give 2 and "6". A "0" there means no fine channel.
  EXPECT_THAT(profile.channels,
              ElementsAre(PresetRowWith(kTilt, 0, 2, "6", "Tilt"), PresetRowWith(kPan, 0, 3, "1", "Pan"),
                          PresetRowWith(kDimmer, 0, 4, "0", "Dimmer"), PresetRowWith(kGobo1, 0, 5, "0", "Gobo")));
  // Counts addresses, not rows: the two fine channels have no row of their own but still take up a
  // slot, so four rows cover six channels.
  EXPECT_EQ(profile.dmxchannels, "6");
  EXPECT_THAT(imported.unmatchedChannels, IsEmpty());
  EXPECT_EQ(profile.morecomment, "Mode: Standard\r\nImported from acme.qxf");
}

TEST(FixtureImport, KindAndDegreesComeFromTheTypeAndThePhysicalData) {
  struct Case {
    std::string type;
    std::string physical;  // in the mode, then for the fixture
    FixtureKind kind;
    std::string pan;
    std::string tilt;
  };
  // The Focus type says "Head" on purpose: the Scanner cases still expect Mirror, so the kind has
  // to come from the Type element.
  const std::string focus = "<Physical><Focus Type=\"Head\" PanMax=\"630\" TiltMax=\"265\"/></Physical>";
  // Without physical data a moving head gets 540 and 270, a scanner 180 and 90. A PanMax of 0
  // counts as not given and falls back to 540. Larger values are capped at 719 and 359, so 900
  // becomes 719 and both 360 and 400 become 359. Other kinds get "0" for both, even when a Focus
  // is present.
  const std::vector<Case> cases = {
      {"Moving Head", "", FixtureKind::MovingHead, "540", "270"},
      {"Moving Head", focus, FixtureKind::MovingHead, "630", "265"},
      {"Moving Head", "<Physical><Focus PanMax=\"0\" TiltMax=\"400\"/></Physical>", FixtureKind::MovingHead, "540",
       "359"},
      {"Moving Head", "<Physical><Focus PanMax=\"900\" TiltMax=\"360\"/></Physical>", FixtureKind::MovingHead, "719",
       "359"},
      {"Scanner", "", FixtureKind::Mirror, "180", "90"},
      {"Scanner", focus, FixtureKind::Mirror, "630", "265"},
      {"Color Changer", focus, FixtureKind::OtherKind, "0", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type + " " + c.physical);
    const std::string channel = "<Channel Name=\"Dimmer\"><Group Byte=\"0\">Intensity</Group></Channel>";
    // Each case runs twice, with the physical data inside the mode and then behind its closing tag
    // as a child of the root, and both places must give the same result.
    for (const bool inMode : {true, false}) {
      const std::string mode = "<Mode Name=\"1ch\">" + (inMode ? c.physical : "") +
                               "<Channel Number=\"0\">Dimmer</Channel></Mode>" + (inMode ? "" : c.physical);
      const FixtureProfile profile = ImportFirstMode(Definition(c.type, channel, mode)).profile;
      EXPECT_EQ(profile.kind, c.kind);
      EXPECT_EQ(profile.degreespan, c.pan);
      EXPECT_EQ(profile.degreestilt, c.tilt);
    }
  }
}

TEST(FixtureImport, EveryModeOfADefinitionConvertsOnItsOwn) {
  const std::string bytes = Definition(
      "Color Changer",
      "<Channel Name=\"Red\" Preset=\"IntensityRed\"/><Channel Name=\"Green\" Preset=\"IntensityGreen\"/>"
      "<Channel Name=\"Blue\" Preset=\"IntensityBlue\"/><Channel Name=\"Zoom\"><Group Byte=\"0\">Beam</Group></Channel>"
      "<Channel Name=\"Master\" Preset=\"IntensityMasterDimmer\"/>",
      "<Mode Name=\"3 channel\"><Channel Number=\"0\">Red</Channel><Channel Number=\"1\">Green</Channel>"
      "<Channel Number=\"2\">Blue</Channel></Mode>"
      "<Mode Name=\"5 channel\"><Channel Number=\"0\">Master</Channel><Channel Number=\"1\">Red</Channel>"
      "<Channel Number=\"2\">Green</Channel><Channel Number=\"3\">Blue</Channel>"
      "<Channel Number=\"4\">Zoom</Channel></Mode>");
  const FixtureDefinition definition = Read(bytes);
  // ASSERT stops the test here, because the lines below dereference the found modes and index into
  // the list.
  ASSERT_EQ(definition.modes.size(), 2u);
  ASSERT_NE(FindMode(definition, "5 channel"), nullptr);
  EXPECT_EQ(FindMode(definition, "7 channel"), nullptr);
  const ImportResult three = ImportMode(definition, *FindMode(definition, "3 channel"), "rgb.qxf");
  const ImportResult five = ImportMode(definition, *FindMode(definition, "5 channel"), "rgb.qxf");
  ASSERT_TRUE(three.imported && five.imported);
  EXPECT_THAT(three.imported->profile.channels,
              ElementsAre(PresetRowWith(kRgb, 0, 1, "0", "Red"), PresetRowWith(kRgb, 1, 2, "0", "Green"),
                          PresetRowWith(kRgb, 2, 3, "0", "Blue")));
  // The same colour channels as in the first mode, one address later because Master comes first.
  // Converting one mode must leave nothing behind that shifts the rows of the next.
  EXPECT_THAT(five.imported->profile.channels,
              ElementsAre(PresetRowWith(kDimmer, 0, 1, "0", "Master"), PresetRowWith(kRgb, 0, 2, "0", "Red"),
                          PresetRowWith(kRgb, 1, 3, "0", "Green"), PresetRowWith(kRgb, 2, 4, "0", "Blue"),
                          PresetRowWith(kZoom, 0, 5, "0", "Zoom")));
  EXPECT_EQ(five.imported->profile.morecomment, "Mode: 5 channel\r\nImported from rgb.qxf");
  DefinitionMode spaced = definition.modes[0];
  // The literal is split because a hex escape takes in every hex digit that follows: written in
  // one piece, the "c" of "channel" would become part of \xA0.
  spaced.name =
      "3\xC2\xA0"
      "channel";  // a no-break space, which the comment box gives back as a blank
  EXPECT_EQ(ImportMode(definition, spaced, "rgb.qxf").imported->profile.morecomment,
            "Mode: 3 channel\r\nImported from rgb.qxf");
}

TEST(FixtureImport, AChannelThatMatchesNothingIsControlAndListed) {
  const ImportedProfile imported = ImportFirstMode(
      Definition("Other",
                 "<Channel Name=\"Wind\"><Group Byte=\"0\">Weather</Group></Channel>"
                 "<Channel Name=\"Hue\" Preset=\"IntensityHue\"/>",
                 "<Mode Name=\"m\"><Channel Number=\"0\">Wind</Channel><Channel Number=\"2\">Hue</Channel></Mode>"));
  // Offset 2 becomes address 3. Hue carries key 18 and the filler row before it 19, so keys do not
  // simply rise with the address: the filler's number comes after those of the mode's own
  // channels.
  ChannelRow hue = PresetRowWith(kControl, 0, 3, "0", "Hue");
  hue[kColKey] = "18";
  hue[kColWheel] = "1";
  // The offset the mode skips is a row of its own, so the desk sees no gap.
  ChannelRow unused = PresetRowWith(kControl, 0, 2, "0", "Unused");
  unused[kColKey] = "19";
  EXPECT_THAT(imported.profile.channels, ElementsAre(PresetRowWith(kControl, 0, 1, "0", "Wind"), unused, hue));
  // Only channels the mode names are listed; the "Unused" filler is not reported as unmatched.
  EXPECT_THAT(imported.unmatchedChannels, ElementsAre("Wind", "Hue"));
  // Follows the highest offset, 2 + 1 = 3, although the mode lists just two channels.
  EXPECT_EQ(imported.profile.dmxchannels, "3");
  EXPECT_THAT(imported.profile.morecomment, HasSubstr("\r\nNo preset fits, set as control: Wind, Hue"));
  EXPECT_THAT(imported.notes, ElementsAre("No preset fits these channels, set as control: Wind, Hue"));
}

TEST(FixtureImport, NamesAreCutToTheBoxesAndHoldWhatTheFileCanHold) {
  struct Case {
    std::string manufacturer;
    std::string model;
    std::string shownManufacturer;
    std::string shownModel;
    std::string nameOnDesk;
  };
  // Manufacturer and model are cut at 30 characters, not bytes: "Lichttechnik und Bühnenbau Köl"
  // is 30 characters but 32 bytes in UTF-8, and the cut model keeps its trailing blank. Tabs and
  // line breaks turn into blanks, and 光 becomes "?" while the em dash survives. The desk name is
  // upper case without blanks, hyphens or accented letters; when nothing is left, as with "— ---",
  // it is "FIXTURE".
  const std::vector<Case> cases = {
      {"Acme", "Spot 250", "Acme", "Spot 250", "SPOT250"},
      {"Lichttechnik und Bühnenbau Köln GmbH", "Super-Lumière 2000 Pro Wash & Beam Hybrid",
       "Lichttechnik und Bühnenbau Köl", "Super-Lumière 2000 Pro Wash & ", "SUPERLUMIRE"},
      {"光 Lighting", "\xE2\x80\x94 ---", "? Lighting", "\xE2\x80\x94 ---", "FIXTURE"},
      {"Tab\tand\nbreak", "Model", "Tab and break", "Model", "MODEL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    std::string names = "<Manufacturer>" + c.manufacturer + "</Manufacturer><Model>" + c.model + "</Model>";
    // Escapes ampersands for the XML. Stepping on by 5, the length of "&amp;", skips the ampersand
    // just written; otherwise the loop would find it again and never end. Nothing else is escaped,
    // so the cases must not contain "<".
    for (std::size_t at = 0; (at = names.find('&', at)) != std::string::npos; at += 5) {
      names.replace(at, 1, "&amp;");
    }
    const FixtureProfile profile =
        ImportFirstMode(Definition("Other", "<Channel Name=\"D\"/>",
                                   "<Mode Name=\"m\"><Channel Number=\"0\">D</Channel></Mode>", names))
            .profile;
    EXPECT_EQ(profile.manifacturer, c.shownManufacturer);
    EXPECT_EQ(profile.model, c.shownModel);
    EXPECT_EQ(profile.nameondesk, c.nameOnDesk);
    EXPECT_LE(profile.nameondesk.size(), static_cast<std::size_t>(kNameOnDeskMaxLength));
  }
}

TEST(FixtureImport, CapabilitiesBecomeAGaplessRangeTableNamedAfterModelAndChannel) {
  const ImportedProfile imported = ImportFirstMode(
      Definition("Moving Head", kMovingHeadChannels,
                 "<Mode Name=\"m\"><Channel Number=\"0\">Gobo</Channel><Channel Number=\"1\">Dimmer</Channel></Mode>"));
  // Two channels but one table: Dimmer declares no capabilities and so gets none.
  ASSERT_EQ(imported.rangeTables.size(), 1u);
  const NamedRangeTable& table = imported.rangeTables[0];
  EXPECT_EQ(table.name, "Spot 250 Gobo");
  EXPECT_EQ(CheckRangeTableName(table.name).problem, NameProblem::None);
  // Traced from the declared ranges: 10-19 is filled with an unnamed range, 25-40 starts at 30
  // because 29 is already taken, 300-400 and 50-45 drop out, and 41-255 is filled up to the last
  // value.
  EXPECT_EQ(
      table.ranges,
      (SavedRangeTable{{0, 9, "Open"}, {10, 19, ""}, {20, 29, "Star & dots"}, {30, 40, "Overlapping"}, {41, 255, ""}}));
  EXPECT_FALSE(FindGapProblem(table.ranges));
}

TEST(FixtureImport, ModesThatCannotBeImportedAreSkippedWithTheirReason) {
  const std::string channels = "<Channel Name=\"D\"/>";
  // 512 is the first number past the 512 slots counted from 0. The reasons quote the file's own
  // text, which is why "x" appears as written.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"<Mode Name=\"m\"></Mode>", "the mode has no channels"},
      {"<Mode Name=\"m\"><Channel Number=\"0\">Nope</Channel></Mode>", "the mode's channel 'Nope' is not defined"},
      {"<Mode Name=\"m\"><Channel Number=\"512\">D</Channel></Mode>", "channel number '512' is not one of 0 to 511"},
      {"<Mode Name=\"m\"><Channel Number=\"x\">D</Channel></Mode>", "channel number 'x' is not one of 0 to 511"},
      {"<Mode Name=\"m\"><Channel Number=\"3\">D</Channel><Channel Number=\"3\">D</Channel></Mode>",
       "channel number 3 is given twice"},
  };
  for (const auto& [mode, reason] : cases) {
    // Reading still succeeds for these modes; the refusal comes only from ImportMode, so one bad
    // mode does not cost the definition its other modes.
    const FixtureDefinition definition = Read(Definition("Other", channels, mode));
    ASSERT_EQ(definition.modes.size(), 1u);
    const ImportResult import = ImportMode(definition, definition.modes[0], "x.qxf");
    EXPECT_FALSE(import.imported);
    EXPECT_EQ(import.skipReason, reason);
  }
}

TEST(FixtureDefinitionReading, MalformedAndHostileXmlIsRefusedWithItsLine) {
  // Nested entities that would multiply when expanded: lol2 alone stands for ten copies of lol.
  // The reader refuses the document type itself, so nothing is ever expanded.
  const std::string laughs =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol \"lol\">\n"
      " <!ENTITY lol2 \"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">\n]>\n"
      "<FixtureDefinition><Model>&lol2;</Model></FixtureDefinition>\n";
  const std::string external =
      "<?xml version=\"1.0\"?>\n\n<!DOCTYPE FixtureDefinition SYSTEM \"file:///etc/passwd\">\n"
      "<FixtureDefinition><Model>x</Model></FixtureDefinition>\n";
  struct Case {
    std::string bytes;
    int line;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {"<FixtureDefinition>\n<Model>x</Model>\n<Mode Name=\"a\">\n</FixtureDefinition>\n", 4,
       "the XML breaks here: Start-end tags mismatch"},
      {"<FixtureDefinition>\n<Model Name=\"x>\n", 2, "the XML breaks here: Error parsing element attribute"},
      {"", 1, "the XML breaks here: No document element found"},
      {"\x89PNG\r\n\x1a\n", 3, "the XML breaks here: No document element found"},
      {laughs, 2, "the document type declares more than its name, which is not read"},
      {external, 3, "the document type declares more than its name, which is not read"},
      {"<Workspace><Model>x</Model></Workspace>", 0, "this is no fixture definition: its root element is 'Workspace'"},
      {"<FixtureDefinition><Manufacturer>x</Manufacturer></FixtureDefinition>", 0, "the definition names no model"},
      {std::string(kMaxDefinitionBytes + 1, ' '), 0,
       "the file holds more than 4 MB, far more than any fixture definition"},
  };
  for (const Case& c : cases) {
    // Cut to 60 bytes so that a failure does not print the case of over 4 MB.
    SCOPED_TRACE(c.bytes.substr(0, 60));
    const DefinitionRead read = ReadBytes(c.bytes);
    EXPECT_FALSE(read.definition);
    EXPECT_EQ(read.line, c.line);
    EXPECT_EQ(read.problem, c.problem);
  }
  EXPECT_EQ(ReadProblemText(ReadBytes(cases[0].bytes)), "line 4: the XML breaks here: Start-end tags mismatch");
}

TEST(FixtureDefinitionReading, OnlyThePredefinedEntitiesAreReplaced) {
  // Numeric references are resolved too: &#233; becomes é, the bytes C3 A9. An unknown entity is
  // neither an error nor dropped but stays in the text as written.
  const DefinitionRead read =
      ReadBytes("<FixtureDefinition><Model>&lt;A&amp;B&gt; &#233; &unknown; &quot;</Model></FixtureDefinition>");
  ASSERT_TRUE(read.definition);
  EXPECT_EQ(read.definition->model, "<A&B> \xC3\xA9 &unknown; \"");
}

TEST(FixtureDefinitionReading, DeepNestingIsReadWithoutRecursion) {
  std::string bytes = "<FixtureDefinition><Model>deep</Model>";
  // At 200000 levels, code that calls itself once per level could run out of stack, be it while
  // parsing, walking or freeing the tree. The unknown elements are otherwise ignored, and the
  // model is still found.
  for (int depth = 0; depth < 200000; ++depth) {
    bytes += "<a>";
  }
  for (int depth = 0; depth < 200000; ++depth) {
    bytes += "</a>";
  }
  bytes += "</FixtureDefinition>";
  const DefinitionRead read = ReadBytes(bytes);
  ASSERT_TRUE(read.definition);
  EXPECT_EQ(read.definition->model, "deep");
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

TEST(FixtureDefinitionReading, TheDeclaredEncodingIsHonoured) {
  struct Case {
    std::string declaration;
    std::string model;  // as the file's bytes hold it
    std::string read;   // UTF-8
  };
  // Byte 80 tells the two single-byte encodings apart: in windows-1252 it is the euro sign, E2 82
  // AC in UTF-8, while in ISO-8859-1 it is the control character U+0080, C2 80. Single quotes in
  // the declaration work as well, and without a declaration the bytes are taken as UTF-8.
  const std::vector<Case> cases = {
      {"<?xml version=\"1.0\" encoding=\"windows-1252\"?>", "Acm\xE9 \x80", "Acm\xC3\xA9 \xE2\x82\xAC"},
      {"<?xml version='1.0' encoding='ISO-8859-1'?>", "Acm\xE9 \x80", "Acm\xC3\xA9 \xC2\x80"},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Acm\xC3\xA9", "Acm\xC3\xA9"},
      {"", "Acm\xC3\xA9", "Acm\xC3\xA9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declaration);
    const DefinitionRead read =
        ReadBytes(c.declaration + "\n<FixtureDefinition><Model>" + c.model + "</Model></FixtureDefinition>");
    ASSERT_TRUE(read.definition) << ReadProblemText(read);
    EXPECT_EQ(read.definition->model, c.read);
  }
  // This definition has no model either, yet the encoding is what gets reported, so that check
  // comes first.
  const DefinitionRead shiftJis = ReadBytes("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n<FixtureDefinition/>");
  EXPECT_FALSE(shiftJis.definition);
  EXPECT_EQ(ReadProblemText(shiftJis), "line 1: the file declares the encoding 'Shift_JIS', which is not read");
}

TEST(FixtureDefinitionReading, RepeatedChannelsAndFaultyRangesAreNotedNotDroppedSilently) {
  const FixtureDefinition definition = Read(Definition(
      "Other",
      "<Channel Name=\"Gobo\"><Group Byte=\"0\">Gobo</Group>"
      "<Capability Min=\"0\" Max=\"9\">Open</Capability>"
      "<Capability Min=\"5\" Max=\"20\">Star</Capability>"
      "<Capability Min=\"12\" Max=\"15\">Inside</Capability>"
      "<Capability Min=\"50\" Max=\"45\">Backwards</Capability>"
      "<Capability Min=\"200\" Max=\"300\">Above</Capability></Channel>"
      "<Channel Name=\"Gobo\"><Group Byte=\"0\">Colour</Group></Channel><Channel Name=\"D\"/>",
      "<Mode Name=\"m\"><Channel Number=\"0\">Gobo</Channel></Mode><Mode Name=\"n\"><Channel Number=\"0\">D</Channel>"
      "</Mode>"));
  ASSERT_EQ(definition.modes.size(), 2u);
  const DefinitionMode& mode = definition.modes[0];
  // The second "Gobo" is in the group Colour, so this function shows that the first declaration
  // won.
  EXPECT_EQ(mode.channels.at(0).function, ChannelFunction::GoboWheel);
  // The reader clips overlaps but leaves the ranges ending at 20; filling up to 255 belongs to the
  // import. "Above" is dropped whole, not shortened to 200-255.
  EXPECT_EQ(mode.channels[0].ranges,
            (std::vector<DefinitionRange>{{0, 9, "Open", RangeMeaning::Open}, {10, 20, "Star", RangeMeaning::Other}}));
  // Range notes come first, in the order of the file, followed by the note on the repeated name.
  EXPECT_THAT(mode.notes,
              ElementsAre("channel 'Gobo': the range 'Star' (5-20) overlaps the one before; it starts at 10",
                          "channel 'Gobo': the range 'Inside' (12-15) lies within an earlier one and is left out",
                          "channel 'Gobo': the range 'Backwards' (50-45) ends before it starts and is left out",
                          "channel 'Gobo': the range 'Above' (200-300) lies outside 0-255 and is left out",
                          "the definition has more than one channel named 'Gobo'; the first is read"));
  // The second mode uses only "D", so notes go to the modes whose channels they concern and not to
  // the whole definition.
  EXPECT_THAT(definition.modes[1].notes, IsEmpty());
  const ImportResult import = ImportMode(definition, mode, "acme.qxf");
  ASSERT_TRUE(import.imported);
  // The import passes the reader's notes on unchanged, and adds none here because the channel fits
  // a preset.
  EXPECT_EQ(import.imported->notes, mode.notes);
}

}  // namespace
}  // namespace zandrel
