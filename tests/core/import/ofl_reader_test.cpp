// SPDX-License-Identifier: MIT
#include "core/import/ofl/ofl_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/import/definition_formats.h"
#include "tests/support/comma_locale.h"
#include "tests/support/opening_fakes.h"

namespace zandrel {
namespace {

using testing::HasSubstr;
using F = ChannelFunction;

// Reads Open Fixture Library JSON from files held in memory and checks the definitions that
// result. The OflReader fixture sets up a makers' list, and its Read stores a text under a path
// and sends it through ReadDefinitionFile, so format lookup, maker's name and redirects are all
// exercised. Tests then compare channels, ranges and angles, or the problem reported. Faults of
// the whole file leave no definition, while those of one mode are set on that mode. The last two
// tests need no fixture and check which paths count as definitions.
constexpr const char* kPath = "/lib/fixtures/acme/spot.json";

class OflReader : public testing::Test {
 protected:
  // The key must match the folder in kPath, since the fixture's JSON does not name its maker: acme
  // there becomes "Acme Lighting".
  void SetUp() override { files_.files["/lib/fixtures/manufacturers.json"] = R"({"acme": {"name": "Acme Lighting"}})"; }

  // A second call with the same path replaces the text, so one test can read many fixtures. Files
  // that a redirect points to have to be stored before the call.
  DefinitionRead Read(const std::string& json, const std::string& path = kPath) {
    files_.files[path] = json;
    return ReadDefinitionFile(path, files_);
  }

  MemoryFileInput files_;
};

// What a mode's list of channels decides for each entry; ranges and defaults are compared in tests
// of their own.
struct Row {
  std::string name;
  int offset;
  // An index into the mode's channels: "Dimmer fine" says 3 because an unused channel and both Pan
  // bytes come before Dimmer.
  int coarse;
  int byte;
  // The pixel's number in the order of the matrix, from 1, or 0 outside a matrix. Right stays 2
  // even where an insert lists it first.
  int head;
  F function;

  bool operator==(const Row&) const = default;
};

std::vector<Row> RowsOf(const DefinitionMode& mode) {
  std::vector<Row> rows;
  for (const DefinitionChannel& c : mode.channels) {
    rows.push_back({c.name, c.offset, c.coarse, c.byte, c.head, c.function});
  }
  return rows;
}

TEST_F(OflReader, ModesGiveChannelsWithFineAliasesMatrixPixelsAndSwitchedChannels) {
  // Ends in a comma, so that each case can append its modes as the next member. All cases share
  // these channels, and a mode uses only those it lists.
  const std::string channels = R"(
    "availableChannels": {
      "Dimmer": {"fineChannelAliases": ["Dimmer fine", "Dimmer fine^2"],
                 "capability": {"type": "Intensity"}},
      "Pan": {"fineChannelAliases": ["Pan fine"], "capability": {"type": "Pan", "angleStart": "0deg", "angleEnd": "540deg"}},
      "Mode": {"defaultValue": 200, "capabilities": [
        {"dmxRange": [0, 127], "type": "Generic", "switchChannels": {"Speed / Sound": "Speed"}},
        {"dmxRange": [128, 255], "type": "Generic", "switchChannels": {"Speed / Sound": "Sound"}}]},
      "Speed": {"capability": {"type": "Speed"}},
      "Sound": {"capability": {"type": "SoundSensitivity"}}
    },
    "matrix": {"pixelKeys": [[["Left", "Right"]]]},
    "templateChannels": {
      "Red $pixelKey": {"name": "Red of $pixelKey", "capability": {"type": "ColorIntensity", "color": "Red"}},
      "Blue $pixelKey": {"capability": {"type": "ColorIntensity", "color": "Blue"}}
    },)";
  struct Case {
    const char* what;
    std::string mode;
    std::vector<Row> rows;
    int footprint;
  };
  // A null still takes an address and becomes an Unused row, and inside an insert it also keeps
  // the head of its pixel. In the last case the switch's default of 200 lies in 128 to 255, so the
  // switched channel is Sound and not Speed.
  const std::vector<Case> cases = {
      {"16 and 24 bit",
       R"(["Pan", "Pan fine", null, "Dimmer", "Dimmer fine", "Dimmer fine^2"])",
       {{"Pan", 0, kNoChannel, 0, 0, F::Pan},
        {"Pan fine", 1, 0, 1, 0, F::Pan},
        {"Unused", 2, kNoChannel, 0, 0, F::Unused},
        {"Dimmer", 3, kNoChannel, 0, 0, F::Dimmer},
        {"Dimmer fine", 4, 3, 1, 0, F::Dimmer},
        {"Dimmer fine^2", 5, 3, 2, 0, F::Dimmer}},
       6},
      {"unused offsets, also of a pixel",
       R"([null, {"insert": "matrixChannels", "repeatFor": ["Right", "Left"], "channelOrder": "perPixel",
                  "templateChannels": ["Blue $pixelKey", null]}, null])",
       {{"Unused", 0, kNoChannel, 0, 0, F::Unused},
        {"Blue Right", 1, kNoChannel, 0, 2, F::Blue},
        {"Unused", 2, kNoChannel, 0, 2, F::Unused},
        {"Blue Left", 3, kNoChannel, 0, 1, F::Blue},
        {"Unused", 4, kNoChannel, 0, 1, F::Unused},
        {"Unused", 5, kNoChannel, 0, 0, F::Unused}},
       6},
      {"a matrix insert per pixel, then per channel",
       R"([{"insert": "matrixChannels", "repeatFor": "eachPixelABC", "channelOrder": "perPixel",
            "templateChannels": ["Red $pixelKey", "Blue $pixelKey"]},
           {"insert": "matrixChannels", "repeatFor": ["Right", "Left"], "channelOrder": "perChannel",
            "templateChannels": ["Red $pixelKey"]}])",
       {{"Red of Left", 0, kNoChannel, 0, 1, F::Red},
        {"Blue Left", 1, kNoChannel, 0, 1, F::Blue},
        {"Red of Right", 2, kNoChannel, 0, 2, F::Red},
        {"Blue Right", 3, kNoChannel, 0, 2, F::Blue},
        {"Red of Right", 4, kNoChannel, 0, 2, F::Red},
        {"Red of Left", 5, kNoChannel, 0, 1, F::Red}},
       6},
      {"a switched channel is what its switch's default makes it",
       R"(["Mode", "Speed / Sound"])",
       {{"Mode", 0, kNoChannel, 0, 0, F::Control}, {"Sound", 1, kNoChannel, 0, 0, F::Control}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DefinitionRead read = Read(R"({"name": "Spot 1", "categories": ["Moving Head"],)" + channels +
                                     R"("modes": [{"name": "M", "channels": )" + c.mode + "}]}");
    ASSERT_TRUE(read.definition) << ReadProblemText(read);
    EXPECT_EQ(read.definition->manufacturer, "Acme Lighting");
    EXPECT_EQ(read.definition->kind, DefinitionKind::MovingHead);
    const DefinitionMode& mode = read.definition->modes[0];
    EXPECT_EQ(mode.problem, "");
    EXPECT_EQ(RowsOf(mode), c.rows);
    EXPECT_EQ(mode.footprint, c.footprint);
  }
  // The mode's pan comes from the capability's own angles, 0 to 540 degrees, as this fixture has
  // no physical section.
  const DefinitionRead pan = Read(R"({"name": "P",)" + channels + R"("modes": [{"name": "M", "channels": ["Pan"]}]})");
  EXPECT_EQ(pan.definition->modes[0].panDegrees, 540);
}

TEST_F(OflReader, CapabilitiesBecomeRangesOfTheCoarseByte) {
  // The shutter's values are 16 bit and only the coarse byte is kept: 8191 / 256 gives 31, 8192
  // gives 32, 65279 gives 254 and 65280 gives 255. The gobo channel has one byte, so its 400
  // cannot be reached.
  const DefinitionRead read = Read(R"({"name": "Spot", "availableChannels": {
      "Shutter": {"fineChannelAliases": ["Shutter fine"], "dmxValueResolution": "16bit", "defaultValue": "100%",
        "capabilities": [
          {"dmxRange": [0, 8191], "type": "ShutterStrobe", "shutterEffect": "Closed"},
          {"dmxRange": [8192, 65279], "type": "ShutterStrobe", "shutterEffect": "Strobe", "comment": "Strobe slow to fast"},
          {"dmxRange": [65280, 65535], "type": "ShutterStrobe", "shutterEffect": "Open"}]},
      "Gobo": {"capabilities": [
          {"dmxRange": [0, 9], "type": "WheelSlot", "slotNumber": 1},
          {"dmxRange": [10, 400], "type": "WheelSlot", "slotNumber": 2}]}},
    "wheels": {"Gobo": {"slots": [{"type": "Open"}, {"type": "Gobo", "name": "Star"}]}},
    "modes": [{"name": "M", "channels": ["Shutter", "Shutter fine", "Gobo"]}]})");
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  const DefinitionMode& mode = read.definition->modes[0];
  EXPECT_EQ(mode.channels[0].ranges,
            (std::vector<DefinitionRange>{{0, 31, "Closed", RangeMeaning::Closed},
                                          {32, 254, "Strobe slow to fast", RangeMeaning::Strobe},
                                          {255, 255, "Open", RangeMeaning::Open}}));
  // 100% of the 16 bit range is 65535, whose coarse byte is 255.
  EXPECT_EQ(mode.channels[0].defaultValue, 255);
  EXPECT_EQ(mode.channels[2].function, F::GoboWheel);
  // A range past 8 bits on a channel without finer bytes is left out, said.
  EXPECT_EQ(mode.channels[2].ranges, (std::vector<DefinitionRange>{{0, 9, "Open"}}));
  EXPECT_THAT(mode.notes, testing::ElementsAre(HasSubstr("Channel 'Gobo' has a capability whose dmxRange")));
}

TEST_F(OflReader, AnglesAndPercentagesReadTheSameInACommaDecimalLocale) {
  const ScopedNumericLocale comma(kCommaDecimalLocale);
  ASSERT_TRUE(comma.IsCommaDecimal()) << kCommaLocaleMissing;
  // All fractions here would lose their decimals in a parser that follows the locale: the tilt
  // would span 264 degrees instead of 132.5 + 132.5 = 265.
  const DefinitionRead read = Read(R"({"name": "Head", "physical": {"focus": {"panMax": 540.0, "tiltMax": 265.4}},
    "availableChannels": {"Tilt": {"defaultValue": "50.5%", "capability": {"type": "Tilt", "angleStart": "-132.5deg",
      "angleEnd": "132.5deg"}}}, "modes": [{"name": "M", "channels": ["Tilt"]}]})");
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  EXPECT_EQ(read.definition->panDegrees, 540);
  EXPECT_EQ(read.definition->tiltDegrees, 265);
  EXPECT_EQ(read.definition->modes[0].tiltDegrees, 265);
  // 50.5% of 255 is 128.775, rounded to 129. Read as 50% it would be 127.5, which cannot round to
  // 129.
  EXPECT_EQ(read.definition->modes[0].channels[0].defaultValue, 129);
}

TEST_F(OflReader, ARedirectIsFollowedAndAMissingTargetSaidPlainly) {
  // A redirect names maker and fixture without a suffix, so acme/spot-2 has to be found at this
  // path.
  files_.files["/lib/fixtures/acme/spot-2.json"] =
      R"({"name": "Spot 2", "availableChannels": {"D": {"capability": {"type": "Intensity"}}},
          "modes": [{"name": "1ch", "channels": ["D"]}]})";
  const std::string redirect = R"({"name": "Spot", "redirectTo": "acme/spot-2", "reason": "SameAsDifferentBrand"})";
  const DefinitionRead read = Read(redirect);
  ASSERT_TRUE(read.definition) << ReadProblemText(read);
  // The model is the target's, not the name in the redirecting file, and a note tells the user of
  // the change.
  EXPECT_EQ(read.definition->model, "Spot 2");
  EXPECT_THAT(read.definition->notes, testing::ElementsAre(HasSubstr("redirects to 'acme/spot-2'")));
  EXPECT_TRUE(IsOflRedirect(redirect));

  // The target was never stored, so the message joins the redirect's name with the reason the file
  // input gave.
  const DefinitionRead missing = Read(R"({"name": "Spot", "redirectTo": "acme/gone"})");
  EXPECT_FALSE(missing.definition);
  EXPECT_EQ(missing.problem, "it redirects to 'acme/gone', which cannot be read: No such file or directory");
}

TEST_F(OflReader, BadInputIsRefusedWithTheLineOrSkipsTheModeWithTheReason) {
  EXPECT_EQ(ReadProblemText(Read("{\n  \"name\": \"Spot\",\n  \"modes\": [}\n")),
            "line 3: the JSON breaks here: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
            "literal");
  EXPECT_THAT(Read("[1, 2]").problem, HasSubstr("holds no JSON object"));
  EXPECT_THAT(Read(R"({"modes": []})").problem, HasSubstr("it has no name"));
  EXPECT_THAT(Read(R"({"name": "x", "modes": "none"})").problem, HasSubstr("defines no mode"));
  // The mode lists two bad entries, and the problem names the first. The file itself still reads,
  // so its other modes would stay usable.
  const DefinitionRead unknown = Read(R"({"name": "x", "modes": [{"name": "M", "channels": ["Nowhere", 5]}]})");
  ASSERT_TRUE(unknown.definition);
  EXPECT_EQ(unknown.definition->modes[0].problem, "its channel 'Nowhere' is defined nowhere in the fixture");
  // Unused channels alone make no mode, although among real channels a null is kept as a row.
  const DefinitionRead unused = Read(R"({"name": "x", "modes": [{"name": "M", "channels": [null, null]}]})");
  ASSERT_TRUE(unused.definition);
  EXPECT_EQ(unused.definition->modes[0].problem, "it holds no channel");
}

TEST_F(OflReader, AMatrixTooLargeForAUniverseIsRefusedBeforeItIsLaidOut) {
  const std::string templates = R"("templateChannels": {"Red $pixelKey": {"capability": {"type": "Intensity"}},
                                   "Blue $pixelKey": {"capability": {"type": "Intensity"}}},)";
  const std::string insert = R"([{"insert": "matrixChannels", "repeatFor": "eachPixelXYZ", "channelOrder": "perPixel",
                                  "templateChannels": ["Red $pixelKey", "Blue $pixelKey"]}])";
  // 300 pixels with two channels each would take 600 addresses, over the 512 of a universe. The
  // fixture still reads and only the mode is refused.
  const DefinitionRead wide = Read(R"({"name": "Bar", "matrix": {"pixelCount": [300, 1, 1]},)" + templates +
                                   R"("modes": [{"name": "M", "channels": )" + insert + "}]}");
  ASSERT_TRUE(wide.definition) << ReadProblemText(wide);
  EXPECT_EQ(wide.definition->modes[0].problem, "a matrix insert makes more than 512 DMX channels");

  std::string keys;
  for (int i = 0; i < 40000; ++i) {
    // The first key has no comma in front, so the list comes out as "0","1" and so on.
    keys += (i > 0 ? ",\"" : "\"") + std::to_string(i) + "\"";
  }
  // 40000 pixels times two template channels make 80000, over the limit of 65536. The list of
  // modes is empty, so the limit must act on the matrix itself and refuse the whole file.
  const DefinitionRead huge =
      Read(R"({"name": "Wall", "matrix": {"pixelKeys": [[[)" + keys + "]]]}," + templates + R"("modes": []})");
  EXPECT_EQ(huge.problem, "its matrix repeats template channels more than 65536 times, far more than any fixture");
}

TEST(OflLibraryFiles, TheMakersListAndTheSchemasAreNoFixtures) {
  // Suffixes cannot tell these files apart, as all three end in .json; the name of the makers'
  // list and the folder of the schemas decide.
  EXPECT_TRUE(MayBeOflFixture("/lib/fixtures/acme/spot.json"));
  EXPECT_FALSE(MayBeOflFixture("/lib/fixtures/manufacturers.json"));
  EXPECT_FALSE(MayBeOflFixture("/lib/schemas/fixture.json"));
}

TEST(DefinitionFormats, EverySuffixFindsItsFormatInAnyCase) {
  EXPECT_EQ(FormatOfPath("a/b.QXF")->suffix, ".qxf");
  EXPECT_EQ(FormatOfPath("a/b.gdtf")->suffix, ".gdtf");
  EXPECT_EQ(FormatOfPath("a/b.Json")->suffix, ".json");
  // A profile of the desk's own is no definition to import, so its suffix finds no format and the
  // result is null.
  EXPECT_EQ(FormatOfPath("a/b.R20"), nullptr);
  EXPECT_EQ(DefinitionFilePatterns(), "*.qxf *.gdtf *.json");
  EXPECT_EQ(DefinitionFileFilter(),
            "Every fixture definition|*.qxf;*.gdtf;*.json|XML fixture definitions|*.qxf|GDTF fixture types|*.gdtf|"
            "Open Fixture Library fixtures|*.json");
  // Holds no file at all. An unknown suffix is reported as such, while a known one gets as far as
  // opening the file and reports the system's reason.
  MemoryFileInput none;
  EXPECT_EQ(ReadDefinitionFile("spot.txt", none).problem,
            "its name ends in none of *.qxf *.gdtf *.json, the fixture definitions read");
  EXPECT_EQ(ReadDefinitionFile("spot.gdtf", none).problem, "No such file or directory");
}

}  // namespace
}  // namespace zandrel
