// SPDX-License-Identifier: MIT
#include "core/import/gdtf/gdtf_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/import/definition_formats.h"
#include "core/import/fixture_import.h"
#include "core/import/gdtf/gdtf_archive.h"
#include "core/import/gdtf/gdtf_attributes.h"
#include "tests/support/comma_locale.h"
#include "tests/support/disk_file_input.h"

namespace zandrel {
namespace {

using testing::HasSubstr;

// Feeds GDTF input to the importer by three routes and compares the definitions that come out.
// Channel and Description build small XML texts for ReadGdtfDescriptionXml, ReadData opens files
// of the test data by name, and Zip packs entries in memory for the archive functions. Whatever
// the route, a DefinitionRead comes back holding either a definition or a problem, so a test
// asserts the definition before it looks into the modes. A problem of a single mode sits on that
// mode and leaves the rest of the file readable.
const std::string kData = std::string(ZANDREL_TEST_DATA_DIR) + "/gdtf/";

// A file that cannot be opened gives an empty string, since the first iterator then equals the end
// at once. ExpectedPlacements would turn that into an empty list, which shows up as a failed
// comparison.
std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The path goes through ReadDefinitionFile, so the format is found by the name's suffix as it is
// for a user's file.
DefinitionRead ReadData(const std::string& name) {
  DiskFileInput disk;
  return ReadDefinitionFile(kData + name, disk);
}

// A description of one mode holding the given DMX channels.
std::string Description(const std::string& channels, const std::string& version = "1.2",
                        const std::string& geometries = "<Geometry Name=\"Body\"/>") {
  return "<?xml version=\"1.0\"?><GDTF DataVersion=\"" + version +
         "\"><FixtureType Manufacturer=\"Acme\" Name=\"Spot\" ShortName=\"SP\">"
         "<Wheels><Wheel Name=\"Colors\"><Slot Name=\"Open\"/><Slot Name=\"Deep Red\"/></Wheel></Wheels>"
         "<Geometries>" +
         geometries + "</Geometries><DMXModes><DMXMode Name=\"Standard\" Geometry=\"Body\"><DMXChannels>" + channels +
         "</DMXChannels></DMXMode></DMXModes></FixtureType></GDTF>";
}

// The offset is the attribute's raw text: one address, a list with the coarse byte first, or
// "None" or nothing for a virtual channel. The functions go inside the logical channel unescaped,
// so they must be well-formed XML.
std::string Channel(const std::string& offset, const std::string& attribute, const std::string& functions = "",
                    const std::string& geometry = "Body") {
  return "<DMXChannel DMXBreak=\"1\" Geometry=\"" + geometry + "\" Offset=\"" + offset +
         "\"><LogicalChannel Attribute=\"" + attribute + "\">" + functions + "</LogicalChannel></DMXChannel>";
}

// Holds what the placing of a channel decides. Ranges and default values are left out and have
// tests of their own, so a change there does not disturb these comparisons.
struct Layout {
  std::string name;
  // Counts from 0 while the file counts from 1: Offset="3,4" gives 2 and 3.
  int offset;
  // An index into the mode's channel list, not an address. The fine byte of a Pan at offset 2 says
  // 0 because that Pan is the first channel listed.
  int coarse;
  int byte;
  ChannelFunction function;
  // The number inside the attribute's name, as 2 for Gobo2PosRotate, or 0 where the name has none.
  int instance;

  bool operator==(const Layout&) const = default;
};

// Keeps the order of the mode's channels, so comparing two layouts checks the order too: by
// address, with the virtual channels last.
std::vector<Layout> LayoutOf(const DefinitionMode& mode) {
  std::vector<Layout> layout;
  for (const DefinitionChannel& c : mode.channels) {
    layout.push_back({c.name, c.offset, c.coarse, c.byte, c.function, c.instance});
  }
  return layout;
}

TEST(GdtfReader, OffsetsGiveChannelsFineBytesAndVirtualChannels) {
  using F = ChannelFunction;
  struct Case {
    const char* what;
    std::string channels;
    std::vector<Layout> layout;
    int footprint;
  };
  // The footprint is the highest address taken, not the count of channels: "3,4" holds two
  // channels and gives 4. A virtual channel adds nothing to it. A geometry's name goes in front of
  // the attribute only where two geometries would otherwise give the same name.
  const std::vector<Case> cases = {
      {"8 bit", Channel("1", "Dimmer"), {{"Dimmer", 0, kNoChannel, 0, F::Dimmer, 0}}, 1},
      {"16 bit", Channel("3,4", "Pan"), {{"Pan", 2, kNoChannel, 0, F::Pan, 0}, {"Pan fine", 3, 0, 1, F::Pan, 0}}, 4},
      {"24 bit, bytes out of order",
       Channel("2,1,3", "Gobo2PosRotate"),
       // The first byte named is the coarse one, wherever it lies.
       {{"Gobo2PosRotate fine", 0, 1, 1, F::GoboRotation, 2},
        {"Gobo2PosRotate", 1, kNoChannel, 0, F::GoboRotation, 2},
        {"Gobo2PosRotate fine 2", 2, 1, 2, F::GoboRotation, 2}},
       3},
      {"one attribute on two geometries",
       Channel("1", "Dimmer", "", "Beam1") + Channel("2", "Dimmer", "", "Beam2"),
       {{"Beam1 Dimmer", 0, kNoChannel, 0, F::Dimmer, 0}, {"Beam2 Dimmer", 1, kNoChannel, 0, F::Dimmer, 0}},
       2},
      {"virtual channels have no address and take none",
       Channel("None", "Dimmer") + Channel("", "Zoom") + Channel("1", "ColorAdd_R"),
       {{"ColorAdd_R", 0, kNoChannel, 0, F::Red, 0},
        {"Dimmer", kNoOffset, kNoChannel, 0, F::Dimmer, 0},
        {"Zoom", kNoOffset, kNoChannel, 0, F::Zoom, 0}},
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DefinitionRead read = ReadGdtfDescriptionXml(Description(c.channels));
    // Stops the whole test, not just this case, because the lines below dereference the
    // definition.
    ASSERT_TRUE(read.definition) << ReadProblemText(read);
    ASSERT_EQ(read.definition->modes.size(), 1u);
    EXPECT_EQ(LayoutOf(read.definition->modes[0]), c.layout);
    EXPECT_EQ(read.definition->modes[0].footprint, c.footprint);
    EXPECT_EQ(read.definition->modes[0].problem, "");
  }
}

TEST(GdtfAttributes, StandardNamesGiveOurFunctionsWithTheirNumber) {
  using F = ChannelFunction;
  // The number comes from within the name, wherever it stands, and is 0 where there is none. An
  // attribute with no counterpart, such as Video, gives F::None rather than an error.
  const std::vector<std::tuple<const char*, F, int>> cases = {
      {"ColorAdd_RY", F::Amber, 0},
      {"Color2WheelSpin", F::ColourWheel, 2},
      {"Gobo1Pos", F::GoboIndex, 1},
      {"Shutter1StrobeRandom", F::Shutter, 1},
      {"Prism3PosRotate", F::PrismRotation, 3},
      {"FixtureGlobalReset", F::Maintenance, 0},
      {"PositionMSpeed", F::Speed, 0},
      {"ColorMixMode", F::Control, 0},
      {"Video", F::None, 0},
  };
  for (const auto& [attribute, function, instance] : cases) {
    SCOPED_TRACE(attribute);
    EXPECT_EQ(FunctionOfGdtfAttribute(attribute).function, function);
    EXPECT_EQ(FunctionOfGdtfAttribute(attribute).instance, instance);
  }
}

TEST(GdtfReader, FunctionsAndSetsBecomeRangesEndingBelowTheNext) {
  // Sets without a name take the name of the wheel slot they point to, and a function without sets
  // gives one range under its own name. The value after the slash is the number of bytes, so
  // 32768/2 is a 16 bit value whose coarse byte is 32768 / 256 = 128.
  const std::string functions =
      "<ChannelFunction Attribute=\"Color1\" DMXFrom=\"0/1\" Wheel=\"Colors\" Default=\"0/1\" Name=\"Wheel\">"
      "<ChannelSet DMXFrom=\"0/1\" WheelSlotIndex=\"1\"/><ChannelSet DMXFrom=\"10/1\" WheelSlotIndex=\"2\"/>"
      "<ChannelSet DMXFrom=\"asdasd0asd/2\" Name=\"Broken\"/></ChannelFunction>"
      "<ChannelFunction Attribute=\"Color1WheelSpin\" DMXFrom=\"32768/2\" Name=\"Spin\"/>"
      "<ChannelFunction Attribute=\"Color1WheelSpin\" DMXFrom=\"6D6D6D\" Name=\"Damaged\"/>";
  const DefinitionRead read = ReadGdtfDescriptionXml(Description(Channel("1", "Color1", functions)));
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  const DefinitionMode& mode = read.definition->modes[0];
  EXPECT_EQ(mode.channels[0].function, ChannelFunction::ColourWheel);
  // Each end is one below the next start: the set at 10 ends the first at 9, and the function at
  // 128 ends the second set at 127. Only the last range runs on to 255, so a damaged start that
  // was kept would move the end of its neighbour.
  EXPECT_EQ(mode.channels[0].ranges,
            (std::vector<DefinitionRange>{{0, 9, "Open"}, {10, 127, "Deep Red"}, {128, 255, "Spin"}}));
  // Each damaged value drops its range, and says so with its line.
  ASSERT_EQ(mode.notes.size(), 2u);
  EXPECT_THAT(mode.notes[0], HasSubstr("'asdasd0asd/2' of set 'Broken' (line 1)"));
  EXPECT_THAT(mode.notes[1], HasSubstr("'6D6D6D'"));
}

TEST(GdtfReader, DefaultsStrobeAndPanDegreesComeFromTheFunctions) {
  // The strobe function starts at 32 and the open one at 224, so the ranges expected below end at
  // 31, 223 and 255. Their meanings must tell Closed from Open although both have the attribute
  // Shutter1.
  const std::string shutter =
      "<ChannelFunction Attribute=\"Shutter1\" DMXFrom=\"0/1\" Name=\"Closed\"/>"
      "<ChannelFunction Attribute=\"Shutter1Strobe\" DMXFrom=\"32/1\" Name=\"Strobe\"/>"
      "<ChannelFunction Attribute=\"Shutter1\" DMXFrom=\"224/1\" Name=\"Open\" Default=\"255/1\"/>";
  const std::string pan =
      "<ChannelFunction Attribute=\"Pan\" DMXFrom=\"0/2\" Name=\"Pan\" PhysicalFrom=\"-270\" PhysicalTo=\"270\"/>";
  const std::string tilt =
      "<ChannelFunction Attribute=\"Tilt\" DMXFrom=\"0/1\" Name=\"Tilt\" PhysicalFrom=\"-135.0\" "
      "PhysicalTo=\"135.0\"/>";
  std::string channels = Channel("1", "Shutter1", shutter) + Channel("2,3", "Pan", pan) + Channel("4", "Tilt", tilt);
  // The text replaced, Offset="1", is 10 characters long and is first found in the shutter
  // channel, which therefore has to come first. The added attribute names the function whose
  // Default of 255 becomes the channel's default.
  channels.replace(channels.find("Offset=\"1\""), 10, "Offset=\"1\" InitialFunction=\"Body_Shutter1.Shutter1.Open\"");
  const DefinitionRead read = ReadGdtfDescriptionXml(Description(channels));
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  const DefinitionMode& mode = read.definition->modes[0];
  EXPECT_EQ(mode.channels[0].ranges, (std::vector<DefinitionRange>{{0, 31, "Closed", RangeMeaning::Closed},
                                                                   {32, 223, "Strobe", RangeMeaning::Strobe},
                                                                   {224, 255, "Open", RangeMeaning::Open}}));
  EXPECT_EQ(mode.channels[0].defaultValue, 255);
  // The span from end to end: 270 - (-270) = 540, and 135 - (-135) = 270 for tilt.
  EXPECT_EQ(mode.panDegrees, 540);
  EXPECT_EQ(mode.tiltDegrees, 270);
  // The description has no entry for a kind, so the reader must infer it from the rest.
  EXPECT_EQ(read.definition->kind, DefinitionKind::MovingHead);
}

TEST(GdtfReader, PhysicalRangesReadTheSameInACommaDecimalLocale) {
  const ScopedNumericLocale comma(kCommaDecimalLocale);
  // Without such a locale the test would pass and prove nothing, so it fails here instead.
  ASSERT_TRUE(comma.IsCommaDecimal()) << kCommaLocaleMissing;
  const DefinitionRead read = ReadGdtfDescriptionXml(Description(
      Channel("1", "Pan",
              "<ChannelFunction Attribute=\"Pan\" DMXFrom=\"0/1\" PhysicalFrom=\"-270.5\" PhysicalTo=\"270.5\"/>")));
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  // 270.5 - (-270.5) = 541. A parser that follows the locale would stop at the point and read 270
  // on both sides, which gives 540.
  EXPECT_EQ(read.definition->modes[0].panDegrees, 541);
}

TEST(GdtfReader, ALaterDataVersionIsReadAsTheLatestWithANote) {
  const DefinitionRead read = ReadGdtfDescriptionXml(Description(Channel("1", "Dimmer"), "1.3"));
  ASSERT_TRUE(read.definition);
  EXPECT_THAT(read.definition->notes, testing::ElementsAre(HasSubstr("1.3 is later than GDTF 1.2")));
  // An older version is read without a note; only one later than the latest known draws it.
  EXPECT_TRUE(ReadGdtfDescriptionXml(Description(Channel("1", "Dimmer"), "0.88")).definition->notes.empty());
}

TEST(GdtfReader, LargeInputsReadWithoutRecursionAndStopAtAUniverse) {
  // A geometry tree as deep as the file is long.
  std::string deep;
  // A reader that called itself once per level would run out of stack at this depth.
  for (int i = 0; i < 100000; ++i) {
    deep += "<Geometry Name=\"g" + std::to_string(i) + "\">";
  }
  for (int i = 0; i < 100000; ++i) {
    deep += "</Geometry>";
  }
  // The tree takes the place of the Body geometry that the mode and channel name, so only the
  // reading itself is asserted, not the layout of the mode.
  const DefinitionRead nested = ReadGdtfDescriptionXml(Description(Channel("1", "Dimmer"), "1.2", deep));
  ASSERT_TRUE(nested.definition) << ReadProblemText(nested);

  // One channel repeated by thousands of references.
  std::string references = "<Geometry Name=\"Cell\"/><Geometry Name=\"Body\">";
  // Every reference repeats the one channel of Cell, so 5000 of them ask for about ten times the
  // 512 channels of a universe.
  for (int i = 0; i < 5000; ++i) {
    references += "<GeometryReference Geometry=\"Cell\" Name=\"C" + std::to_string(i) +
                  "\"><Break DMXBreak=\"1\" DMXOffset=\"1\"/></GeometryReference>";
  }
  references += "</Geometry>";
  const DefinitionRead repeated =
      ReadGdtfDescriptionXml(Description(Channel("1", "Dimmer", "", "Cell"), "1.2", references));
  ASSERT_TRUE(repeated.definition) << ReadProblemText(repeated);
  // The excess is a problem of the mode, not of the file: the definition above is still there.
  EXPECT_THAT(repeated.definition->modes[0].problem, HasSubstr("far more than a DMX universe"));
}

// "1.3 Element 1 -> AbstractElement_Pan" as break, offset, head, attribute, byte.
using Placement = std::tuple<int, int, int, std::string, int>;

// Reads the expected layout from the fenced blocks of a Markdown file, in the order written there.
// The example above becomes break 1, offset 3, head 1, "Pan", byte 0. Numbers stay as the file
// counts them, from 1, except the byte, which counts from 0.
std::vector<Placement> ExpectedPlacements() {
  std::istringstream text(FileBytes(kData + "opengdtf/expected_channel_layout.md"));
  std::vector<Placement> placements;
  std::string line;
  bool inBlock = false;
  while (std::getline(text, line)) {
    // A fence both opens and closes a block and is never an entry itself, so it is handled before
    // the lines are parsed.
    if (line.starts_with("```")) {
      inBlock = !inBlock;
      continue;
    }
    const std::size_t space = line.find(' ');
    if (!inBlock || space == std::string::npos) {
      continue;
    }
    const int dmxBreak = std::stoi(line.substr(0, line.find('.')));
    // The conversion stops at the first character that is no digit, so the rest of the line may
    // stay attached.
    const int offset = std::stoi(line.substr(line.find('.') + 1));
    std::string name = line.substr(space + 1);
    int head = 0;
    if (name.starts_with("Element ")) {
      // "Element " is 8 characters long, so the digit is at index 8. Only one digit is read, which
      // limits the layout to heads up to 9.
      head = name[8] - '0';
      name = name.substr(name.find("-> ") + 3);
    }
    int byte = 0;
    // A channel of several bytes names its part in brackets: a 2 after the bracket gives byte 1.
    // The bracket is cut off here so that it does not end up in the attribute.
    if (const std::size_t part = name.find(" ("); part != std::string::npos) {
      byte = name[part + 2] - '1';
      name = name.substr(0, part);
    }
    // Only the text up to the first underscore goes, so ColorAdd_R behind a geometry's name stays
    // whole. Without an underscore, npos + 1 wraps to 0 and the full name is kept.
    placements.emplace_back(dmxBreak, offset, head, name.substr(name.find('_') + 1), byte);
  }
  return placements;
}

TEST(GdtfReader, GeometryReferencesAndBreaksLayOutAsTheirAuthorsExpect) {
  const DefinitionRead read = ReadData("opengdtf/channel_layout_test.gdtf");
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  // The second break becomes a mode of its own, since its addresses start again at 1, and a note
  // on the first mode points to it.
  ASSERT_EQ(read.definition->modes.size(), 2u);
  EXPECT_EQ(read.definition->modes[1].name, "Mode 1, DMX break 2");
  EXPECT_THAT(read.definition->modes[0].notes, testing::ElementsAre(HasSubstr("'Mode 1, DMX break 2'")));
  std::vector<Placement> placements;
  for (std::size_t m = 0; m < 2; ++m) {
    const DefinitionMode& mode = read.definition->modes[m];
    EXPECT_EQ(mode.problem, "");
    for (const DefinitionChannel& c : mode.channels) {
      // Fine bytes carry "fine" in their names while the expected list repeats the attribute, so
      // the name is taken from the coarse channel.
      const DefinitionChannel& coarse = c.coarse == kNoChannel ? c : mode.channels[static_cast<std::size_t>(c.coarse)];
      // A head's channel is named like "Element 1 Pan". The search starts at index 8, past the
      // first blank, finds the one at 9 and leaves "Pan".
      const std::string attribute = coarse.name.substr(coarse.head > 0 ? coarse.name.find(' ', 8) + 1 : 0);
      placements.emplace_back(static_cast<int>(m) + 1, c.offset + 1, c.head, attribute, c.byte);
    }
    EXPECT_EQ(mode.footprint, m == 0 ? 11 : 9);
  }
  // Compares the order as well: break 1 before break 2, and within each the order of the mode's
  // channels.
  EXPECT_EQ(placements, ExpectedPlacements());
}

TEST(GdtfReader, TheSharedFilesGiveTheirChannels) {
  const DefinitionRead dimmer = ReadData("cueglow-glowdtf/dimmer_16bit.gdtf");
  ASSERT_TRUE(dimmer.definition) << ReadProblemText(dimmer);
  EXPECT_EQ(dimmer.definition->manufacturer, "Test");
  ASSERT_EQ(dimmer.definition->modes[0].channels.size(), 2u);
  EXPECT_EQ(dimmer.definition->modes[0].channels[1].coarse, 0);
  EXPECT_EQ(dimmer.definition->modes[0].channels[1].byte, 1);
}

TEST(GdtfReader, DamagedFilesAreRefusedOrTheirModesSkippedWithWhereItBreaks) {
  struct Case {
    const char* file;
    std::string fileProblem;  // empty: the file reads, the mode of that index does not
    std::string modeProblem;
    // Picks the mode expected to fail. Where breaks are split into modes, index 1 is the second
    // break.
    std::size_t mode = 0;
  };
  const std::vector<Case> cases = {
      {"opengdtf/empty.gdtf", "the archive holds no description.xml", ""},
      {"opengdtf/channel_clash.gdtf", "", "channels 'Dimmer' and 'Element 1 Pan' both take DMX channel 3 (line"},
      {"opengdtf/missing_break_in_geometry_reference.gdtf", "",
       "the geometry reference 'Element 2' gives no offset for DMX break 2 of channel 'XYZ_Z' (line 100)", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const DefinitionRead read = ReadData(c.file);
    if (!c.fileProblem.empty()) {
      EXPECT_FALSE(read.definition);
      EXPECT_THAT(ReadProblemText(read), HasSubstr(c.fileProblem));
      continue;
    }
    ASSERT_TRUE(read.definition) << ReadProblemText(read);
    const DefinitionMode& mode = read.definition->modes.at(c.mode);
    EXPECT_THAT(mode.problem, HasSubstr(c.modeProblem));
    // A mode with a problem must not import, even though its definition was read.
    EXPECT_FALSE(ImportMode(*read.definition, mode, c.file).imported);
  }
  // A break a reference misses keeps the other breaks' footprints.
  const DefinitionRead missing = ReadData("opengdtf/missing_break_in_geometry_reference.gdtf");
  EXPECT_EQ(missing.definition->modes.front().problem, "");
}

// A zip made here, with the entries given.
std::string Zip(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  // Closing the archive releases one reference to the buffer. This second one keeps the finished
  // bytes readable until zip_source_free below.
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& [name, bytes] : entries) {
    // The 0 leaves the bytes with the caller and libzip makes no copy, so the entries must outlive
    // zip_close.
    zip_source_t* entry = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_file_add(archive, name.c_str(), entry, ZIP_FL_ENC_UTF_8);
  }
  // Only closing writes the archive into the buffer, so its size and bytes can be read from here
  // on, not before.
  zip_close(archive);
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  return bytes;
}

TEST(GdtfArchive, AWholeFileGivesItsModeOrSaysWhereItsDescriptionBreaks) {
  DiskFileInput disk;
  // A virtual channel takes no address on the desk.
  const DefinitionRead read = ReadGdtfFile(
      Zip({{"description.xml", Description(Channel("1", "Dimmer") + Channel("2", "Pan") + Channel("", "Zoom"))}}),
      {"virtual.gdtf", disk});
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  const DefinitionMode& mode = read.definition->modes[0];
  EXPECT_EQ(mode.footprint, 2);
  EXPECT_EQ(mode.channels.back().offset, kNoOffset);
  const ImportResult import = ImportMode(*read.definition, mode, "virtual.gdtf");
  ASSERT_TRUE(import.imported) << import.skipReason;
  EXPECT_EQ(import.imported->profile.dmxchannels, "2");

  // The third line closes GDTF while FixtureType is still open, which is the line the message must
  // name.
  const DefinitionRead broken =
      ReadGdtfFile(Zip({{"description.xml", "<GDTF>\n<FixtureType Name=\"x\">\n</GDTF>"}}), {"broken.gdtf", disk});
  EXPECT_FALSE(broken.definition);
  EXPECT_THAT(ReadProblemText(broken), HasSubstr("description.xml: line 3: the XML breaks here"));
}

TEST(GdtfArchive, OnlyTheDescriptionIsReadAndItsSizeIsCapped) {
  const std::string description = Description(Channel("1", "Dimmer"));
  // A path in an entry's name is never a path here: only the description is read.
  const std::string withPaths = Zip({{"../../evil.xml", "x"}, {"/etc/passwd", "x"}, {"description.xml", description}});
  EXPECT_EQ(ReadGdtfDescription(withPaths).xml, description);
  // Zeros pack to almost nothing and would unpack past the cap.
  const GdtfDescription bomb =
      ReadGdtfDescription(Zip({{"description.xml", std::string(kMaxGdtfDescriptionBytes + 1, '\0')}}));
  EXPECT_FALSE(bomb.xml);
  EXPECT_THAT(bomb.problem, HasSubstr("unpacks to more than 8 MB"));
  // The text starts with the signature of a zip entry but has no directory at its end, so a check
  // of the first bytes alone would let it through.
  EXPECT_THAT(ReadGdtfDescription("PK\x03\x04 not a zip").problem, HasSubstr("it is no GDTF file"));
  // One entry over the limit. Each gets a different name below, because a zip made with libzip
  // takes a name only once.
  std::vector<std::pair<std::string, std::string>> many(kMaxGdtfEntries + 1);
  for (std::size_t i = 0; i < many.size(); ++i) {
    many[i].first = std::to_string(i);
  }
  EXPECT_EQ(ReadGdtfDescription(Zip(many)).problem,
            "the archive holds 10001 entries, more than the 10000 a GDTF file is read with");
  // The declarations in the brackets are what is refused; the element after them is well-formed.
  const DefinitionRead doctype =
      ReadGdtfDescriptionXml("<!DOCTYPE GDTF [<!ENTITY a \"b\">]>\n<GDTF><FixtureType Name=\"x\"/></GDTF>");
  EXPECT_THAT(ReadProblemText(doctype), HasSubstr("line 1: the document type declares more than its name"));
}

}  // namespace
}  // namespace zandrel
