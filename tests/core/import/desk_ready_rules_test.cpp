// SPDX-License-Identifier: MIT
// The rules that make an imported mode ready for the desk, each on a small
// hand-made definition: what the rows hold, and that the project's own
// checks find nothing to complain of.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "core/checks/profile_check.h"
#include "core/import/channel_labels.h"
#include "core/import/fixture_import.h"
#include "core/import/head_profiles.h"
#include "core/import/qxf_reader.h"
#include "core/profile/channel_record.h"
#include "tests/support/opening_fakes.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;

// Wraps channel and mode fragments in a .qxf document with a fixed maker and model. The helpers
// below work as a chain: Channel and Mode write the fragments, Read parses the document, Imported
// turns one of its modes into a profile, and Summaries and ExpectNoComplaint inspect the rows.
// Fragments are pasted in as they are, so a test can add other elements to them, but names must
// not contain characters that XML reserves.
std::string Definition(std::string_view channels, std::string_view modes, std::string_view type = "Other") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<FixtureDefinition>"
         "<Manufacturer>Acme</Manufacturer><Model>Test Light</Model><Type>" +
         std::string(type) + "</Type>" + std::string(channels) + std::string(modes) + "</FixtureDefinition>";
}

// A channel of a preset ("IntensityRed"), or of a group ("Speed") and byte.
std::string Channel(std::string_view name, std::string_view presetOrGroup, int byte = 0) {
  constexpr std::string_view kGroups[] = {"Pan",   "Tilt",  "Intensity", "Colour", "Gobo",        "Shutter",
                                          "Speed", "Prism", "Beam",      "Effect", "Maintenance", "Nothing"};
  // A text that is not one of the group names is written as a preset. The byte is then left out,
  // since the preset's own name already tells a fine channel, as in "PositionPanFine".
  if (std::find(std::begin(kGroups), std::end(kGroups), presetOrGroup) == std::end(kGroups)) {
    return "<Channel Name=\"" + std::string(name) + "\" Preset=\"" + std::string(presetOrGroup) + "\"/>";
  }
  return "<Channel Name=\"" + std::string(name) + "\"><Group Byte=\"" + std::to_string(byte) + "\">" +
         std::string(presetOrGroup) + "</Group></Channel>";
}

// A mode of the channels in this order, each at the next offset.
std::string Mode(std::string_view name, const std::vector<std::string>& channels, std::string_view heads = "") {
  std::string mode = "<Mode Name=\"" + std::string(name) + "\">";
  // The number is the zero-based offset, and the text refers to a channel by name. The names must
  // therefore be spelled as they were given to Channel.
  for (std::size_t at = 0; at < channels.size(); ++at) {
    mode += "<Channel Number=\"" + std::to_string(at) + "\">" + channels[at] + "</Channel>";
  }
  return mode + std::string(heads) + "</Mode>";
}

FixtureDefinition Read(const std::string& bytes) {
  MemoryFileInput noFiles;
  DefinitionRead read = ReadQxf(bytes, {"test.qxf", noFiles});
  // The check does not stop the test. An unreadable document gives an empty definition, and
  // Imported then throws at modes.at() instead of reading past the end.
  EXPECT_TRUE(read.definition) << ReadProblemText(read);
  return read.definition.value_or(FixtureDefinition{});
}

ImportedProfile Imported(const std::string& bytes, std::size_t mode = 0) {
  const FixtureDefinition definition = Read(bytes);
  ImportResult import = ImportMode(definition, definition.modes.at(mode), "test.qxf");
  EXPECT_TRUE(import.imported) << import.skipReason;
  // After a failed import an empty profile is returned, so the caller's comparison of rows fails
  // too and no empty optional is read.
  return import.imported.value_or(ImportedProfile{});
}

// A row as a technician reads it: "Dimmer 1/1 HTP H dmx 2".
std::string Summary(const ChannelRow& row) {
  // A type that is neither HTP nor fadeable is shown as "index", whatever its text is.
  std::string type = row[kColChannelType] == kHtpChannelType        ? "HTP"
                     : row[kColChannelType] == kFadeableChannelType ? "fade"
                                                                    : "index";
  // The parts are label, key/wheel, type, attribute code and DMX number. A second DMX number is
  // added after a plus sign unless it is 0, so "Pan 3/61 fade E 2+1" has its coarse byte at 2 and
  // its fine byte at 1.
  return row[kColAttributeLabel] + " " + row[kColKey] + "/" + row[kColWheel] + " " + type + " " +
         std::string(LeadingCode(row[kColAttributeType])) + " " + row[kColDmx1] +
         (row[kColDmx2] == "0" ? "" : "+" + row[kColDmx2]);
}

std::vector<std::string> Summaries(const ImportedProfile& imported) {
  std::vector<std::string> rows;
  for (const ChannelRow& row : imported.profile.channels) {
    rows.push_back(Summary(row));
  }
  return rows;
}

void ExpectNoComplaint(const ImportedProfile& imported) {
  // Each complaint is a failure of its own, so one run lists them together.
  for (const Complaint& complaint : CheckProfile(imported.profile, true)) {
    ADD_FAILURE() << complaint.text;
  }
}

// One rule as a small fixture: its channel elements, the channels one mode uses, and the rows
// expected from them in the form Summary writes.
struct RuleCase {
  std::string rule;
  std::string channels;
  // Channel names in offset order; the first one lands on DMX number 1.
  std::vector<std::string> mode;
  std::vector<std::string> rows;
  // The fixture type of the definition, set just where a case needs another one.
  std::string type = "Other";
};

TEST(DeskReadyRules, EachDefinitionGivesTheRowsATechnicianWouldSet) {
  // The numbers at the end of each row count from 1. In the second case eight channels become five
  // rows, because three fine bytes join their coarse rows: the focus at 4 takes its fine byte from
  // 7, giving 4+7, and the tilt at 5 takes 8. The 16-bit dimmer in the first case is not joined
  // that way, since the profile checks refuse a 16-bit HTP row; its fine byte stays a fadeable row
  // on the same key and the other wheel.
  const std::vector<RuleCase> cases = {
      {"a 16-bit dimmer: an 8-bit HTP row and its fine byte fadeable beside it",
       Channel("Dimmer", "IntensityDimmer") + Channel("Dimmer fine", "IntensityDimmerFine") +
           Channel("Red", "IntensityRed"),
       {"Dimmer", "Dimmer fine", "Red"},
       {"Dimmer 1/1 HTP H 1", "Dimmer fine 1/61 fade 0 2", "Red 10/1 fade T 3"}},
      {"fine bytes before and far after their coarse one, never across kinds",
       Channel("Pan fine", "PositionPanFine") + Channel("Pan", "PositionPan") + Channel("Iris", "Shutter") +
           Channel("Focus", "Beam") + Channel("Tilt", "PositionTilt") + Channel("Zoom", "Beam") +
           Channel("Focus, fine (LSB)", "Beam", 1) + Channel("Tilt fine", "PositionTiltFine"),
       {"Pan fine", "Pan", "Iris", "Focus", "Tilt", "Zoom", "Focus, fine (LSB)", "Tilt fine"},
       {"Pan 3/61 fade E 2+1", "Iris 2/1 fade G 3", "Focus 5/61 fade L 4+7", "Tilt 3/1 fade F 5+8",
        "Zoom 5/1 fade Q 6"},
       "Moving Head"},
      {"the group decides: Dimmer Speed is a speed, the dimmer stays the one HTP",
       Channel("Dimmer", "IntensityDimmer") + Channel("Dimmer Speed", "Speed") + Channel("Pan - Tilt time", "Speed") +
           Channel("Macro Speed", "Speed") + Channel("Rate", "Shutter"),
       {"Dimmer", "Dimmer Speed", "Pan - Tilt time", "Macro Speed", "Rate"},
       {"Dimmer 1/1 HTP H 1", "Dimmer Speed 8/61 fade 0 2", "Pan Tilt 8/1 fade 0 3", "Macro Speed 19/1 fade 0 4",
        "Rate 2/61 fade O 5"}},
      {"an RGBW+A+UV par: emitters fadeable on OTHER beside the colour mixing keys",
       Channel("Master dimmer", "IntensityMasterDimmer") + Channel("Red", "IntensityRed") +
           Channel("Green", "IntensityGreen") + Channel("Blue", "IntensityBlue") + Channel("White", "IntensityWhite") +
           Channel("Amber", "IntensityAmber") + Channel("UV", "IntensityUV"),
       {"Master dimmer", "Red", "Green", "Blue", "White", "Amber", "UV"},
       {"Master Dim 1/1 HTP H 1", "Red 10/1 fade T 2", "Green 10/61 fade U 3", "Blue 9/61 fade V 4",
        "White 11/1 fade 0 5", "Amber 11/61 fade 0 6", "UV 12/1 fade 0 7"}},
      {"an LED's cyan, magenta and yellow on C/M/Y, a CTO mixer fadeable",
       Channel("Cyan", "IntensityCyan") + Channel("Magenta", "IntensityMagenta") +
           Channel("Yellow", "IntensityYellow") + Channel("CTO", "ColorCTOMixer"),
       {"Cyan", "Magenta", "Yellow", "CTO"},
       {"Cyan 10/1 fade B 1", "Magenta 10/61 fade C 2", "Yellow 9/61 fade D 3", "CTO 9/1 fade 0 4"}},
      {"two colour wheels and two gobo wheels, each its own attribute and encoder",
       Channel("Colour Wheel 1", "Colour") + Channel("Colour Wheel 2", "Colour") + Channel("Gobo", "Gobo") +
           Channel("Rotating Gobos", "Gobo") + Channel("Gobo Rotation", "Gobo"),
       {"Colour Wheel 1", "Colour Wheel 2", "Gobo", "Rotating Gobos", "Gobo Rotation"},
       {"Colour Whl 1 4/1 index A 1", "Colour Whl 2 4/61 index A 2", "Gobo 6/61 index I 3", "Rot Gobos 6/1 index J 4",
        "Gobo Rot 7/61 fade K 5"}},
      {"a six-channel dimmer pack: the first HTP, the others fadeable",
       Channel("Ch 1", "IntensityDimmer") + Channel("Ch 2", "IntensityDimmer") + Channel("Ch 3", "IntensityDimmer") +
           Channel("Ch 4", "IntensityDimmer") + Channel("Ch 5", "IntensityDimmer") + Channel("Ch 6", "IntensityDimmer"),
       {"Ch 1", "Ch 2", "Ch 3", "Ch 4", "Ch 5", "Ch 6"},
       {"Ch 1 1/1 HTP H 1", "Ch 2 1/61 fade H 2", "Ch 3 11/1 fade H 3", "Ch 4 11/61 fade H 4", "Ch 5 12/1 fade H 5",
        "Ch 6 12/61 fade H 6"}},
      {"a fogger: the output fadeable, the fan beside it",
       Channel("Fog output", "Effect") + Channel("Fan speed", "Maintenance"),
       {"Fog output", "Fan speed"},
       {"Fog output 18/61 fade 0 1", "Fan speed 18/1 fade 0 2"}},
  };
  for (const RuleCase& c : cases) {
    // The rule's text is added to failures below, including those raised inside the helpers.
    SCOPED_TRACE(c.rule);
    const ImportedProfile imported = Imported(Definition(c.channels, Mode("m", c.mode), c.type));
    EXPECT_THAT(Summaries(imported), ElementsAreArray(c.rows));
    ExpectNoComplaint(imported);
    // A fixture that fits the desk must not bother the user with notes either.
    EXPECT_THAT(imported.notes, IsEmpty());
  }
}

TEST(DeskReadyRules, AnUnusedOffsetIsARowOfItsOwnThatTakesNoPairAChannelWants) {
  // The definition is filled in directly instead of being parsed, which gives control over
  // offsets, functions and fine bytes.
  FixtureDefinition definition;
  definition.manufacturer = "Acme";
  definition.model = "Par";
  DefinitionMode mode;
  mode.name = "m";
  // The footprint says how many DMX numbers the mode takes. With the shorter channel lists below,
  // it is what shows that offsets are missing, the one after the last channel included.
  mode.footprint = 4;
  const auto channel = [](std::string name, ChannelFunction function, int offset) {
    DefinitionChannel made;
    made.name = std::move(name);
    made.function = function;
    // Offsets start at 0, while the rows count from 1: the dimmer at offset 3 shows as 4.
    made.offset = offset;
    return made;
  };
  mode.channels = {channel("Unused", ChannelFunction::Unused, 0), channel("Reset", ChannelFunction::Maintenance, 1),
                   channel("Unused", ChannelFunction::Unused, 2), channel("Dimmer", ChannelFunction::Dimmer, 3)};
  const ImportResult import = ImportMode(definition, mode, "par.json");
  ASSERT_TRUE(import.imported) << import.skipReason;
  // The first unused row shares key 18 with the reset channel, on the other wheel, and the second
  // moves on to key 19. Its label becomes "Unused 2", because two rows may not carry the same one.
  EXPECT_THAT(Summaries(*import.imported), ElementsAre("Unused 18/1 index 0 1", "Reset 18/61 index 0 2",
                                                       "Unused 2 19/61 index 0 3", "Dimmer 1/1 HTP H 4"));
  ExpectNoComplaint(*import.imported);
  EXPECT_THAT(import.imported->notes, IsEmpty());

  // Offsets no channel takes, as a GDTF or .qxf mode may leave them, give the same rows.
  DefinitionMode gaps = mode;
  // Just the reset channel at offset 1 and the dimmer at offset 3 are left. Offsets 0 and 2 have
  // to be filled in from the footprint of 4.
  gaps.channels = {mode.channels[1], mode.channels[3]};
  const ImportResult filled = ImportMode(definition, gaps, "par.gdtf");
  ASSERT_TRUE(filled.imported) << filled.skipReason;
  EXPECT_EQ(Summaries(*filled.imported), Summaries(*import.imported));
  // A fine byte keeps its coarse channel across the rows put in.
  DefinitionMode fine = mode;
  // The coarse byte sits at offset 0 and the fine one at offset 2, so a filler row falls between
  // them and another comes after at offset 3.
  fine.channels = {channel("Pan", ChannelFunction::Pan, 0), channel("Pan fine", ChannelFunction::Pan, 2)};
  // This points the second channel at the pan, and the byte number below marks it as the less
  // significant half.
  fine.channels[1].coarse = 0;
  fine.channels[1].byte = 1;
  const ImportResult panned = ImportMode(definition, fine, "scan.gdtf");
  ASSERT_TRUE(panned.imported) << panned.skipReason;
  // Four offsets make three rows: the pan with both of its bytes, and one row for each of the two
  // unused offsets.
  ASSERT_EQ(panned.imported->profile.channels.size(), 3u);
  // Offset 2 counted from 1. Filling in the row at offset 1 must not make the pan point at that
  // row instead.
  EXPECT_EQ(panned.imported->profile.channels[0][kColDmx2], "3");
  ExpectNoComplaint(*panned.imported);
}

TEST(DeskReadyRules, LongNamesCutToWholeWordsAndStayDistinct) {
  // The first two names differ in their last word alone, and one name comes twice. Cutting them
  // simply at twelve characters would make several labels equal.
  const std::vector<std::string> names = {"Colour Wheel Rotation Speed",
                                          "Colour Wheel Rotation Mode",
                                          "Shutter, Strobe, Functions",
                                          "Magenta (MSB)",
                                          "Pan/tilt speed",
                                          "Effect Macro Selection 16 bit",
                                          "Prism Rotation Speed",
                                          "Prism Rotation Speed"};
  std::string channels;
  // The loop stops before the last name, which repeats the one before it, so each channel is
  // defined once.
  for (std::size_t at = 0; at + 1 < names.size(); ++at) {
    channels += Channel(names[at], "Effect");
  }
  const ImportedProfile imported =
      Imported(Definition(channels, Mode("m", {names[0], names[1], names[2], names[3], names[4], names[5], names[6]})));
  std::vector<std::string> labels;
  for (const ChannelRow& row : imported.profile.channels) {
    labels.push_back(row[kColAttributeLabel]);
    // size() counts bytes, which for these plain ASCII names is the same as characters.
    EXPECT_LE(row[kColAttributeLabel].size(), kLabelLength);
    EXPECT_TRUE(IsWholeWordsLabel(row[kColAttributeLabel], row[kColComment])) << row[kColAttributeLabel];
  }
  // Words are shortened or dropped, not broken off: "Colour Wheel Rotation Speed" becomes "Col Whl
  // Rot" with eleven characters. The second name keeps "Mode" in place of "Rot", which tells the
  // two apart in exactly twelve. Notes in brackets, such as "(MSB)", go away.
  EXPECT_THAT(labels, ElementsAre("Col Whl Rot", "Col Whl Mode", "Shutter Str", "Magenta", "Pan/tilt Spd",
                                  "Eff Mac Sel", "Prism Rot"));
  // The full name is kept in the comment cell, so shortening a label loses nothing.
  EXPECT_EQ(imported.profile.channels[0][kColComment], "Colour Wheel Rotation Speed");
  ExpectNoComplaint(imported);

  // The second label differs in its capital letter alone and still counts as a repeat. "Colour
  // Wheel" already fills twelve characters, so "Wheel" shrinks to "Whl" to make room for the
  // number: "colour Whl 2" is twelve again.
  std::vector<std::string> repeated = {"Colour Wheel", "colour wheel", "Colour Wheel"};
  MakeLabelsDistinct(repeated, {"Colour Wheel", "colour wheel", "Colour Wheel"});
  EXPECT_THAT(repeated, ElementsAre("Colour Wheel", "colour Whl 2", "Colour Whl 3"));
  // "spe" is a broken-off word and is refused, while "Spd" above was accepted as a short form of
  // "speed".
  EXPECT_FALSE(IsWholeWordsLabel("Pan/tilt spe", "Pan/tilt speed"));
  EXPECT_FALSE(IsWholeWordsLabel("Shutter, Stri", "Shutter, Strike"));
}

// A bar of cells of red, green and blue after a master dimmer and a strobe.
std::string CellBar(int cells = 12) {
  std::string channels = Channel("Dimmer", "IntensityMasterDimmer") + Channel("Strobe", "Shutter");
  // The dimmer and the strobe take offsets 0 and 1 and belong to no head, so the first cell starts
  // at offset 2.
  std::vector<std::string> mode = {"Dimmer", "Strobe"};
  std::string heads;
  for (int cell = 1; cell <= cells; ++cell) {
    heads += "<Head>";
    for (const std::string colour : {"Red", "Green", "Blue"}) {
      const std::string name = colour + " " + std::to_string(cell);
      channels += Channel(name, "Intensity" + colour);
      // The size of the list before the name is added is the offset this channel will get, so this
      // line has to stay ahead of push_back.
      heads += "<Channel>" + std::to_string(mode.size()) + "</Channel>";
      mode.push_back(name);
    }
    heads += "</Head>";
  }
  return Definition(channels, Mode("38 Channel", mode, heads));
}

TEST(DeskReadyRules, HeadsAreMarkedAndSplitIntoAHeadAndAMasterProfile) {
  const ImportedProfile whole = Imported(CellBar());
  // Two common channels and twelve cells of three make 2 + 36 = 38 rows.
  ASSERT_EQ(whole.profile.channels.size(), 38u);
  // Row 2 is the first cell's red and row 37 the last cell's blue. The colour shrinks to a letter
  // and the cell's number stays.
  EXPECT_EQ(whole.profile.channels[2][kColAttributeLabel], "R 1");
  EXPECT_EQ(whole.profile.channels[37][kColAttributeLabel], "B 12");
  std::set<std::string> pairs;
  for (const ChannelRow& row : whole.profile.channels) {
    pairs.insert(row[kColKey] + "/" + row[kColWheel]);
  }
  // A set drops repeats, so 38 entries mean that no two rows share a key and wheel.
  EXPECT_EQ(pairs.size(), 38u);
  ExpectNoComplaint(whole);

  const FixtureDefinition definition = Read(CellBar());
  const HeadProfiles split = SplitHeads(definition, definition.modes[0], "bar.qxf");
  // The reason for a failed split is empty on success. It is checked first, since the two profiles
  // are read through their optionals below.
  ASSERT_TRUE(split.problem.empty()) << split.problem;
  EXPECT_EQ(split.heads, 12);
  ASSERT_TRUE(split.head && split.master);
  // A head is patched by itself, so its rows count from 1 again and their labels lose the cell
  // number: "Red" instead of "R 1".
  EXPECT_THAT(Summaries(*split.head), ElementsAre("Red 10/1 fade T 1", "Green 10/61 fade U 2", "Blue 9/61 fade V 3"));
  // The master keeps the two channels outside the heads, at the same DMX numbers as in the whole
  // mode.
  EXPECT_THAT(Summaries(*split.master), ElementsAre("Dimmer 1/1 HTP H 1", "Strobe 2/61 fade O 2"));
  EXPECT_EQ(split.head->profile.dmxchannels, "3");
  // Both profiles go to the same desk, so their names there must not be equal.
  EXPECT_NE(split.head->profile.nameondesk, split.master->profile.nameondesk);
  ExpectNoComplaint(*split.head);
  ExpectNoComplaint(*split.master);

  const ImportedProfile fourteen = Imported(CellBar(14));
  // Fourteen cells make 2 + 42 = 44 rows, four more than the 40 encoders. They are still written,
  // and the first note names the four that had to share: B 13 and the three of cell 14.
  EXPECT_EQ(fourteen.profile.channels.size(), 44u);
  // The size is asserted because both notes are read by index next. The second one exists because
  // this mode has heads and could be split.
  ASSERT_EQ(fourteen.notes.size(), 2u);
  EXPECT_THAT(fourteen.notes[0], HasSubstr("these share one with an earlier row: B 13, R 14, G 14, B 14"));
  EXPECT_EQ(fourteen.notes[1],
            "Its 14 heads fit the desk as a profile of 3 channels patched once per head, with one for the rest of "
            "the fixture.");
}

TEST(DeskReadyRules, ADimmerPackSplitsIntoOneChannelPerHeadAndOtherModesSayWhyNot) {
  std::string channels;
  std::vector<std::string> mode;
  // These channels are not grouped by head elements; six dimmers in a row have to be recognised as
  // six heads without them.
  for (int channel = 1; channel <= 6; ++channel) {
    channels += Channel("Channel " + std::to_string(channel), "IntensityDimmer");
    mode.push_back("Channel " + std::to_string(channel));
  }
  const FixtureDefinition pack = Read(Definition(channels, Mode("6ch", mode)));
  const HeadProfiles split = SplitHeads(pack, pack.modes[0], "pack.qxf");
  ASSERT_TRUE(split.head) << split.problem;
  EXPECT_EQ(split.heads, 6);
  // The label is "Channel", without its number; the 1/1 after it is the key and wheel.
  EXPECT_THAT(Summaries(*split.head), ElementsAre("Channel 1/1 HTP H 1"));
  // Each channel belongs to a head, so nothing is left for a master profile.
  EXPECT_FALSE(split.master);

  const FixtureDefinition spot = Read(
      Definition(Channel("Dimmer", "IntensityDimmer") + Channel("Pan", "PositionPan"), Mode("2ch", {"Dimmer", "Pan"})));
  // One dimmer next to a pan is a single light. The split then returns a reason instead of
  // profiles.
  EXPECT_EQ(SplitHeads(spot, spot.modes[0], "spot.qxf").problem, "the mode has no heads to patch one by one");
}

TEST(DeskReadyRules, AModeBeyondTheDesksEncodersIsWrittenWholeAndSaysWhichShare) {
  std::string channels;
  std::vector<std::string> mode;
  // Two channels more than there are encoders, with names that already fit and differ, so the
  // labels in the note are the names themselves.
  for (int channel = 1; channel <= 42; ++channel) {
    channels += Channel("Effect " + std::to_string(channel), "Effect");
    mode.push_back("Effect " + std::to_string(channel));
  }
  const ImportedProfile imported = Imported(Definition(channels, Mode("42", mode)));
  EXPECT_EQ(imported.profile.channels.size(), 42u);
  // There is one note here and not two: these channels form no heads, so no split is suggested.
  ASSERT_EQ(imported.notes.size(), 1u);
  EXPECT_THAT(imported.notes[0], HasSubstr("42 rows for the desk's 40 encoders; these share one with an earlier row: "
                                           "Effect 41, Effect 42"));
}

TEST(DeskReadyRules, PanAndTiltMakeAMovingHeadAndTheShutterLocatesOpen) {
  // The ranges are chosen so that their middles differ: closed is 0 to 9, strobe 10 to 99, open
  // 100 to 200. The last range carries no preset, just a text.
  const std::string shutter =
      "<Channel Name=\"Shutter\"><Group Byte=\"0\">Shutter</Group>"
      "<Capability Min=\"0\" Max=\"9\" Preset=\"ShutterClose\">Closed</Capability>"
      "<Capability Min=\"10\" Max=\"99\" Preset=\"StrobeSlowToFast\">Strobe</Capability>"
      "<Capability Min=\"100\" Max=\"200\" Preset=\"ShutterOpen\">Open</Capability>"
      "<Capability Min=\"201\" Max=\"255\">Random strobe</Capability></Channel>";
  const ImportedProfile imported =
      Imported(Definition(Channel("Pan", "PositionPan") + Channel("Tilt", "PositionTilt") + shutter +
                              "<Physical><Focus PanMax=\"900\" TiltMax=\"0\"/></Physical>",
                          Mode("m", {"Pan", "Tilt", "Shutter"}), "Color Changer"));
  // The document calls the fixture a colour changer; having both pan and tilt outweighs that.
  EXPECT_EQ(imported.profile.kind, FixtureKind::MovingHead);
  // The pan range of 900 degrees is limited to 719.
  EXPECT_EQ(imported.profile.degreespan, "719");
  // A tilt range of 0 says nothing usable, so 270 takes its place.
  EXPECT_EQ(imported.profile.degreestilt, "270");
  const ChannelRow& row = imported.profile.channels[2];
  // The middle of the open range: (100 + 200) / 2 = 150. The highlight takes the same value.
  EXPECT_EQ(row[kColLocate], "150");
  EXPECT_EQ(row[kColHighlight], "150");
  // Lowlight goes to the middle of the closed range, 0 to 9, rounded down from 4.5.
  EXPECT_EQ(row[kColLowlight], "4");
  // A pan without ranges of its own is located at its centre.
  EXPECT_EQ(imported.profile.channels[0][kColLocate], "128");
  ExpectNoComplaint(imported);

  // A strobe's rate has no open range: its locate does not strobe.
  const ImportedProfile strobe = Imported(
      Definition("<Channel Name=\"Rate\"><Group Byte=\"0\">Shutter</Group>"
                 "<Capability Min=\"0\" Max=\"5\" Preset=\"ShutterClose\">Light off</Capability>"
                 "<Capability Min=\"6\" Max=\"255\" Preset=\"StrobeSlowToFast\">Slow to fast</Capability></Channel>",
                 Mode("m", {"Rate"})));
  // The middle of 0 to 5, rounded down from 2.5; any value from 6 up would strobe.
  EXPECT_EQ(strobe.profile.channels.at(0)[kColLocate], "2");
}

TEST(DeskReadyRules, NamesOnTheDeskTellTheModesAndTheModelsOfARunApart) {
  const FixtureDefinition definition =
      Read(Definition(Channel("Dimmer", "IntensityDimmer") + Channel("Red", "IntensityRed"),
                      Mode("Standard", {"Dimmer"}) + Mode("Extended", {"Dimmer", "Red"}) + Mode("Basic", {"Dimmer"})));
  std::vector<std::string> names;
  for (const DefinitionMode& mode : definition.modes) {
    names.push_back(ModeNameOnDesk(definition, mode));
  }
  // The name is the model in capitals without its blank, then the number of channels. Two modes
  // have one channel each, so the first letter of the mode's name is added to both; the mode with
  // two channels is already distinct and needs none.
  EXPECT_THAT(names, ElementsAre("TESTLIGHT1S", "TESTLIGHT2", "TESTLIGHT1B"));
  FixtureDefinition single = definition;
  // With one mode left there is nothing to tell apart, and the name stays without a suffix.
  single.modes.resize(1);
  EXPECT_EQ(ModeNameOnDesk(single, single.modes[0]), "TESTLIGHT");
  single.model = "Par 64";
  EXPECT_EQ(ModeNameOnDesk(definition, definition.modes[1]).size(), 10u);

  // One object lives through a whole run and remembers the names given out, so the order of the
  // calls decides which fixture keeps the plain name.
  DeskNameReservations run;
  EXPECT_EQ(run.Reserve("INTIMIDATOR"), "INTIMIDATOR");
  // The name already has eleven characters, so the number replaces its last letter instead of
  // making it longer.
  EXPECT_EQ(run.Reserve("INTIMIDATOR"), "INTIMIDATO2");
  EXPECT_EQ(run.Reserve("INTIMIDATOR"), "INTIMIDATO3");
  // A name not given out before comes back unchanged; the counting belongs to the name and not to
  // the run.
  EXPECT_EQ(run.Reserve("SPOT"), "SPOT");
}

}  // namespace
}  // namespace zandrel

namespace zandrel {
namespace {

TEST(DeskReadyRules, RangeTablesSayTheModeWhereTheModesRangesDiffer) {
  // Builds the one channel that each mode has, so the modes differ in nothing but their ranges.
  const auto gobo = [](std::vector<DefinitionRange> ranges) {
    DefinitionChannel channel;
    channel.name = "Gobo";
    channel.function = ChannelFunction::GoboWheel;
    channel.offset = 0;
    channel.ranges = std::move(ranges);
    return channel;
  };
  FixtureDefinition definition;
  definition.manufacturer = "Acme";
  definition.model = "Beam 7";
  const auto mode = [](std::string name, DefinitionChannel channel) {
    DefinitionMode defined;
    defined.name = std::move(name);
    defined.channels = {std::move(channel)};
    defined.footprint = 1;
    return defined;
  };
  // The first and third modes have equal ranges and the second does not. That one difference is
  // enough to make a table named after model and channel alone ambiguous.
  definition.modes = {mode("Basic", gobo({{0, 127, "Open"}, {128, 255, "Star"}})),
                      mode("Extended", gobo({{0, 63, "Open"}, {64, 255, "Dots"}})),
                      mode("Same", gobo({{0, 127, "Open"}, {128, 255, "Star"}}))};
  std::vector<std::string> names;
  for (const DefinitionMode& defined : definition.modes) {
    const ImportResult import = ImportMode(definition, defined, "beam.gdtf");
    ASSERT_TRUE(import.imported);
    // The size is asserted before the table's name is read by index.
    ASSERT_EQ(import.imported->rangeTables.size(), 1u);
    names.push_back(import.imported->rangeTables[0].name);
  }
  // The mode's name goes into all three tables, even though the first and the last hold the same
  // ranges.
  EXPECT_THAT(names, ElementsAre("Beam 7 Basic Gobo", "Beam 7 Extended Gobo", "Beam 7 Same Gobo"));
  // Once the other modes are gone nothing differs any more, and the table's name is shortened to
  // model and channel.
  definition.modes.resize(1);
  EXPECT_EQ(ImportMode(definition, definition.modes[0], "beam.gdtf").imported->rangeTables.at(0).name, "Beam 7 Gobo");
}

}  // namespace
}  // namespace zandrel
