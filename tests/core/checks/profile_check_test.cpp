// SPDX-License-Identifier: MIT
#include "core/checks/profile_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/steps/wizard_steps.h"
#include "tests/support/sample_profile.h"

namespace zandrel {

// Checks CheckProfile by starting from a sample profile without complaints, changing a value or
// two and comparing the whole list of complaints that comes back. The table-driven cases each
// carry a change as a function, built by the small helpers below, and one parameterized test
// applies it to a fresh profile; the tests at the end cover order, repeats and large grids.
// Because whole lists are compared, a surplus complaint or a different order fails as surely as an
// absent one. This printer makes such failures readable, and it stands outside the unnamed
// namespace so that other test files can link to it.
void PrintTo(const Complaint& complaint, std::ostream* out) {
  *out << '{' << complaint.page << ", " << complaint.gridRow << ", \"" << complaint.text << "\"}";
}

namespace {

// Channel types are compared as whole texts, case and blanks included ("fadeable ltp" is refused),
// so this has to match the grid's choice exactly. The cases use it to turn another row into an HTP
// row.
constexpr const char* kHtp = "HTP (usually dimmer)";

// The sample fixture: nothing to complain about.
FixtureProfile CleanProfile() { return Spot250Profile(); }

using Change = std::function<void(FixtureProfile&)>;

// Grid rows count from 1 because row 0 is the header, while the channels count from 0: grid row 3
// changes channels[2]. A gridRow of 0 would wrap to a huge index, so it must be at least 1. The
// lambda copies its arguments, since it runs long after the call that built it has returned.
Change SetCell(int gridRow, int column, std::string text) {
  return [=](FixtureProfile& profile) {
    profile.channels[static_cast<std::size_t>(gridRow - 1)][static_cast<std::size_t>(column)] = text;
  };
}

// Takes a pointer to a member, so one helper serves all the text fields of the profile. It fits
// std::string members only, which is why the kind has a helper of its own.
Change SetField(std::string FixtureProfile::*field, std::string text) {
  return [=](FixtureProfile& profile) { profile.*field = text; };
}

// Runs the changes in the order given, so where both touch the same cell the second wins.
Change Both(Change first, Change second) {
  return [=](FixtureProfile& profile) {
    first(profile);
    second(profile);
  };
}

// Sets the kind together with both degree texts because the kind decides whether they are checked:
// OtherKind, once selected, accepts "0" and "0", while MovingHead needs values in range.
Change SetKind(FixtureKind kind, std::string pan, std::string tilt) {
  return [=](FixtureProfile& profile) {
    profile.kind = kind;
    profile.degreespan = pan;
    profile.degreestilt = tilt;
  };
}

// One row of the tables. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores and must be unique within its suite. The expected complaints stand in the
// order CheckProfile gives them, and an empty list means the change must be accepted. kindSelected
// is passed to CheckProfile beside the profile, and a case leaves it out unless it tests a missing
// selection.
struct CheckCase {
  const char* name;
  Change change;
  std::vector<Complaint> expected;
  bool kindSelected = true;

  // GoogleTest finds this by the argument's type and prints the name. Without it the failure
  // output would show the raw bytes of the struct.
  friend void PrintTo(const CheckCase& c, std::ostream* out) { *out << c.name; }
};

// Replaces the running number GoogleTest would otherwise append, so a failing case can be found
// and filtered by name.
std::string CaseName(const testing::TestParamInfo<CheckCase>& row) { return row.param.name; }

class CheckProfileTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckProfileTest, ComplainsAboutExactlyTheChangedValue) {
  // Each case gets its own copy to change, so no case sees what another did.
  FixtureProfile profile = CleanProfile();
  GetParam().change(profile);
  EXPECT_EQ(CheckProfile(profile, GetParam().kindSelected), GetParam().expected);
}

Complaint AtRow(int gridRow, const std::string& message) {
  return {kChannelPage, gridRow, message + std::to_string(gridRow)};
}

// The messages are compared letter by letter, so their spelling here has to follow the one the
// checks use. Row 0 marks a complaint that belongs to the page and to no grid row.
const Complaint kManufacturerEmpty{kGeneralPage, 0, "Manifacturer cannot be empty!"};
const Complaint kModelEmpty{kGeneralPage, 0, "Model cannot be empty!"};
// One message covers an empty name and a blank at any place: "SPOT 250" and "SPOT250 " draw it
// alike. A tab counts as a blank too and draws the control character complaint on top.
const Complaint kNameOnDesk{kGeneralPage, 0, "Name on desk cannot contain spaces or be empty!"};
const Complaint kNoKind{kGeneralPage, 0, "Please choose type of fixture!"};
// Both ends of the range are allowed: 719 passes and 720 does not. For tilt the same holds at 359
// and 360.
const Complaint kPan{kPanTiltPage, 0, "Pan degrees must be 1 to 719!"};
const Complaint kTilt{kPanTiltPage, 0, "Tilt degrees must be 1 to 359!"};
// Control characters and characters the file cannot hold are checked separately, so one character
// can draw both complaints, control first. The bytes C2 85 are the control character U+0085, which
// the code page lacks as well.
const Complaint kManufacturerControl{kGeneralPage, 0, "Manifacturer cannot contain control characters!"};
const Complaint kModelControl{kGeneralPage, 0, "Model cannot contain control characters!"};
const Complaint kNameOnDeskControl{kGeneralPage, 0, "Name on desk cannot contain control characters!"};
const Complaint kManufacturerUnwritable{kGeneralPage, 0,
                                        "Manifacturer has a character the file cannot hold (written as ?)!"};
const Complaint kModelUnwritable{kGeneralPage, 0, "Model has a character the file cannot hold (written as ?)!"};

// The degree cases show that the text must be a plain whole number, not merely begin with one:
// "540deg", "540.5", " 540" and "0540" are refused although 540 is in range. A model of a blank
// and a tab counts as empty and also holds a control character, so it draws two complaints. With
// no kind selected the degrees are still checked, even though the profile's kind is OtherKind;
// only a selected OtherKind skips them.
INSTANTIATE_TEST_SUITE_P(
    General, CheckProfileTest,
    testing::Values(
        CheckCase{"Untouched", [](FixtureProfile&) {}, {}},
        CheckCase{"ManufacturerEmpty", SetField(&FixtureProfile::manifacturer, ""), {kManufacturerEmpty}},
        CheckCase{"ManufacturerBlanksOnly", SetField(&FixtureProfile::manifacturer, "   "), {kManufacturerEmpty}},
        CheckCase{"ModelEmpty", SetField(&FixtureProfile::model, ""), {kModelEmpty}},
        CheckCase{"ModelBlankAndTab", SetField(&FixtureProfile::model, " \t"), {kModelEmpty, kModelControl}},
        CheckCase{"NameOnDeskEmpty", SetField(&FixtureProfile::nameondesk, ""), {kNameOnDesk}},
        CheckCase{"NameOnDeskBlanksOnly", SetField(&FixtureProfile::nameondesk, "  "), {kNameOnDesk}},
        CheckCase{"NameOnDeskInnerBlank", SetField(&FixtureProfile::nameondesk, "SPOT 250"), {kNameOnDesk}},
        CheckCase{"NameOnDeskTrailingBlank", SetField(&FixtureProfile::nameondesk, "SPOT250 "), {kNameOnDesk}},
        CheckCase{"NameOnDeskInnerTab",
                  SetField(&FixtureProfile::nameondesk, "SPOT\t250"),
                  {kNameOnDesk, kNameOnDeskControl}},
        CheckCase{"NoKindSelected", SetKind(FixtureKind::OtherKind, "540", "270"), {kNoKind}, false},
        CheckCase{"NoKindSelectedStillChecksDegrees",
                  SetKind(FixtureKind::OtherKind, "0", "0"),
                  {kNoKind, kPan, kTilt},
                  false},
        CheckCase{"OtherKindSelectedSkipsItsZeroDegrees", SetKind(FixtureKind::OtherKind, "0", "0"), {}},
        CheckCase{"MirrorDefaults", SetKind(FixtureKind::Mirror, "180", "90"), {}},
        CheckCase{"DegreesAtTheirLowestBound", SetKind(FixtureKind::MovingHead, "1", "1"), {}},
        CheckCase{"DegreesAtTheirHighestBound", SetKind(FixtureKind::MovingHead, "719", "359"), {}},
        CheckCase{"PanZero", SetField(&FixtureProfile::degreespan, "0"), {kPan}},
        CheckCase{"PanAboveRange", SetField(&FixtureProfile::degreespan, "720"), {kPan}},
        CheckCase{"PanNegative", SetField(&FixtureProfile::degreespan, "-1"), {kPan}},
        CheckCase{"PanEmpty", SetField(&FixtureProfile::degreespan, ""), {kPan}},
        CheckCase{"PanNotANumber", SetField(&FixtureProfile::degreespan, "abc"), {kPan}},
        CheckCase{"PanTrailingText", SetField(&FixtureProfile::degreespan, "540deg"), {kPan}},
        CheckCase{"PanFraction", SetField(&FixtureProfile::degreespan, "540.5"), {kPan}},
        CheckCase{"PanLeadingBlank", SetField(&FixtureProfile::degreespan, " 540"), {kPan}},
        CheckCase{"PanLeadingZero", SetField(&FixtureProfile::degreespan, "0540"), {kPan}},
        CheckCase{"TiltZero", SetField(&FixtureProfile::degreestilt, "0"), {kTilt}},
        CheckCase{"TiltAboveRange", SetField(&FixtureProfile::degreestilt, "360"), {kTilt}},
        CheckCase{"TiltNotANumber", SetField(&FixtureProfile::degreestilt, "x"), {kTilt}}),
    CaseName);

// Characters that would reach the file as control characters or as "?".
INSTANTIATE_TEST_SUITE_P(
    Characters, CheckProfileTest,
    testing::Values(
        CheckCase{"ManufacturerNul",
                  SetField(&FixtureProfile::manifacturer, std::string("Ac\0me", 5)),
                  {kManufacturerControl}},
        CheckCase{"ModelEscapeSequence", SetField(&FixtureProfile::model, "Spot\x1b[0m250"), {kModelControl}},
        CheckCase{"ModelLineBreak", SetField(&FixtureProfile::model, "Spot\r\n250"), {kModelControl}},
        CheckCase{"NameOnDeskDelete", SetField(&FixtureProfile::nameondesk, "SPOT\x7f"), {kNameOnDeskControl}},
        CheckCase{"ModelC1ControlIsNoCodePageCharacterEither",
                  SetField(&FixtureProfile::model, "Spot\xC2\x85"),
                  {kModelControl, kModelUnwritable}},
        CheckCase{"ModelEmoji", SetField(&FixtureProfile::model, "Spot \xF0\x9F\x94\xA6"), {kModelUnwritable}},
        CheckCase{
            "ManufacturerInvalidUtf8", SetField(&FixtureProfile::manifacturer, "Ac\xFFme"), {kManufacturerUnwritable}},
        CheckCase{"ModelCodePageCharacters", SetField(&FixtureProfile::model, "Caf\xC3\xA9 \xE2\x82\xAC"), {}},
        CheckCase{"PatchTextBell",
                  SetField(&FixtureProfile::patchdisplay, "INPUT\x07\r\n"),
                  {{kTextsPage, 0, "Patch text cannot contain control characters!"}}},
        CheckCase{"PatchTextKeepsLineBreaksAndTabs", SetField(&FixtureProfile::patchdisplay, "a\tb\r\nc\nd\r"), {}},
        CheckCase{"CommentsFormFeed",
                  SetField(&FixtureProfile::morecomment, "Tour\x0crig"),
                  {{kTextsPage, 0, "Comments cannot contain control characters!"}}},
        CheckCase{"CommentsEmoji",
                  SetField(&FixtureProfile::morecomment, "Tour \xF0\x9F\x8E\xB8"),
                  {{kTextsPage, 0, "Comments has a character the file cannot hold (written as ?)!"}}},
        CheckCase{"LabelEscape",
                  SetCell(1, kColAttributeLabel, "Pan\x1b"),
                  {AtRow(1, "Control character in a cell at line ")}},
        CheckCase{
            "CommentCellTab", SetCell(2, kColComment, "de\tfault"), {AtRow(2, "Control character in a cell at line ")}},
        CheckCase{"LabelCjk",
                  SetCell(3, kColAttributeLabel, "\xE7\x81\xAF"),
                  {AtRow(3, "Character the file cannot hold (written as ?) at line ")}},
        CheckCase{
            "OneComplaintOfEachKindPerRow",
            Both(SetCell(1, kColAttributeLabel, "\x01\xF0\x9F\x94\xA6"), SetCell(1, kColComment, "\x02\xE7\x81\xAF")),
            {AtRow(1, "Control character in a cell at line "),
             AtRow(1, "Character the file cannot hold (written as ?) at line ")}}),
    CaseName);

// Drawn by any first offset that gives no positive integer: empty, "0", "-4", "x", and also
// 99999999999, which does not fit an int. The text names no line, so the row is told by the second
// value alone. Row 3 holds the highest offset of the sample, so losing it leaves no gap below and
// this complaint stands alone.
const Complaint kDimmerZero{kChannelPage, 3, "DMX cannot be zero! Maybe one unused row to delete?"};
// Offsets past 512 do not widen the range searched for gaps: 513 on row 3 draws this complaint but
// none about 4 to 512. The largest int, 2147483647, is still read as a number and lands here too.
constexpr const char* kAbove512 = "DMX channel above 512 at line ";
// An empty cell or "3 x" is no number and draws this, while "0.0" is read as zero and so means 8
// bit.
constexpr const char* kDmx2NotANumber = "dmx2 must be a number (0 for 8 bit) at line ";

// The sample's rows use offset 1, then 2 with 3 as its low byte, then 4 for the only HTP row.
// Moving row 3 to 5 therefore leaves 4 unused, and moving it to 3 collides with the low byte of
// row 2. Rows 1 and 2 share a key on different wheels, so putting row 2 on wheel 61 repeats an
// assignment. Locate, highlight and lowlight take -1 as no value, and locate reads just the
// leading number, so "7abc" passes as 7. Leading blanks do not count towards the 12 characters of
// a label, and "ö" counts as one.
INSTANTIATE_TEST_SUITE_P(
    Channels, CheckProfileTest,
    testing::Values(
        CheckCase{"DmxOneEmpty", SetCell(3, kColDmx1, ""), {kDimmerZero}},
        CheckCase{"DmxOneZero", SetCell(3, kColDmx1, "0"), {kDimmerZero}},
        CheckCase{"DmxOneNegative", SetCell(3, kColDmx1, "-4"), {kDimmerZero}},
        CheckCase{"DmxOneNotANumber", SetCell(3, kColDmx1, "x"), {kDimmerZero}},
        CheckCase{"DmxOneBeyondAnInteger", SetCell(3, kColDmx1, "99999999999"), {kDimmerZero}},
        CheckCase{"SecondHtpRow",
                  SetCell(1, kColChannelType, kHtp),
                  {AtRow(3, "There may be only 1 HTP channel! There is a second at line ")}},
        CheckCase{"SixteenBitHtpRow",
                  SetCell(3, kColDmx2, "5"),
                  {AtRow(3, "An HTP channel cannot be 16 bit i.e. a 16 bit channel cannot be HTP, line ")}},
        CheckCase{"WheelTwo", SetCell(1, kColWheel, "2"), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{"WheelZero", SetCell(1, kColWheel, "0"), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{"WheelEmpty", SetCell(1, kColWheel, ""), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{
            "WheelLeadingZero", SetCell(1, kColWheel, "061"), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{"WheelChoiceTextB", SetCell(1, kColWheel, "61> B (right)"), {}},
        CheckCase{"WheelChoiceTextA", SetCell(2, kColWheel, "1> A (left)"), {}},
        CheckCase{"KeyAboveRange", SetCell(3, kColKey, "21"), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyZero", SetCell(3, kColKey, "0"), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyEmpty", SetCell(3, kColKey, ""), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyNotANumber", SetCell(3, kColKey, "x"), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyHighest", SetCell(3, kColKey, "20"), {}}, CheckCase{"KeyLowest", SetCell(1, kColKey, "1"), {}},
        CheckCase{"UnusedOffsetBelowTheHighest",
                  SetCell(3, kColDmx1, "5"),
                  {{kChannelPage, 0, "Unused dmx channel (4) in range!"}}},
        CheckCase{
            "KeyAssignmentDuplicated", SetCell(2, kColWheel, "61"), {AtRow(2, "Key assignament duplicated at line ")}},
        CheckCase{"KeyAssignmentDuplicatedInChoiceText",
                  SetCell(2, kColWheel, "61> B (right)"),
                  {AtRow(2, "Key assignament duplicated at line ")}},
        CheckCase{"RatioZero", SetCell(1, kColRatio, "0"), {AtRow(1, "Ratio % value out of bounds (1-100) at line ")}},
        CheckCase{"RatioAboveRange",
                  SetCell(1, kColRatio, "101"),
                  {AtRow(1, "Ratio % value out of bounds (1-100) at line ")}},
        CheckCase{"RatioEmpty", SetCell(1, kColRatio, ""), {AtRow(1, "Ratio % value out of bounds (1-100) at line ")}},
        CheckCase{"RatioLowest", SetCell(1, kColRatio, "1"), {}},
        CheckCase{"LocateAboveRange",
                  SetCell(2, kColLocate, "256"),
                  {AtRow(2, "Locate value out of bounds (0-255) at line ")}},
        CheckCase{"LocateBelowNoValue",
                  SetCell(2, kColLocate, "-2"),
                  {AtRow(2, "Locate value out of bounds (0-255) at line ")}},
        CheckCase{"LocateFraction",
                  SetCell(2, kColLocate, "12.5"),
                  {AtRow(2, "Locate value out of bounds (0-255) at line ")}},
        CheckCase{"LocateNoValue", SetCell(2, kColLocate, "-1"), {}},
        CheckCase{"LocateHighest", SetCell(2, kColLocate, "255"), {}},
        CheckCase{"LocateEmptyReadsZero", SetCell(2, kColLocate, ""), {}},
        CheckCase{"LocateReadsTheLeadingNumber", SetCell(2, kColLocate, "7abc"), {}},
        CheckCase{"HighlightAboveRange",
                  SetCell(2, kColHighlight, "256"),
                  {AtRow(2, "Highligt value out of bounds (0-255) at line ")}},
        CheckCase{"HighlightNoValue", SetCell(2, kColHighlight, "-1"), {}},
        CheckCase{"LowlightBelowNoValue",
                  SetCell(2, kColLowlight, "-2"),
                  {AtRow(2, "Lolight value out of bounds (0-255) at line ")}},
        CheckCase{"LowlightNoValue", SetCell(2, kColLowlight, "-1"), {}},
        CheckCase{
            "LabelOfThirteenCharacters",
            SetCell(1, kColAttributeLabel, "Static Gobo C"),
            {{kChannelPage, 1, "Attribute label longer than 12 characters at line 1 (written as \"Static Gobo \")"}}},
        CheckCase{"LabelOfTwelveCharacters", SetCell(1, kColAttributeLabel, "Static Gobos"), {}},
        CheckCase{"LabelOfTwelveAfterLeadingBlanks", SetCell(1, kColAttributeLabel, "   Static Gobos"), {}},
        CheckCase{"LabelOfTwelveWideCharacters", SetCell(1, kColAttributeLabel, "Größe Farbe1"), {}},
        CheckCase{
            "LabelCutWithRatioOnTheSameRow",
            Both(SetCell(2, kColAttributeLabel, "Größe Farbe12"), SetCell(2, kColRatio, "0")),
            {{kChannelPage, 2, "Attribute label longer than 12 characters at line 2 (written as \"Größe Farbe1\")"},
             AtRow(2, "Ratio % value out of bounds (1-100) at line ")}},
        CheckCase{"ChannelTypeLowerCase",
                  SetCell(1, kColChannelType, "fadeable ltp"),
                  {AtRow(1, "Invalid Channel Type at line ")}},
        CheckCase{"ChannelTypeTrailingBlank",
                  SetCell(1, kColChannelType, "FADEABLE LTP "),
                  {AtRow(1, "Invalid Channel Type at line ")}},
        CheckCase{"ChannelTypeEmpty", SetCell(1, kColChannelType, ""), {AtRow(1, "Invalid Channel Type at line ")}},
        CheckCase{"ChannelTypeIndexed", SetCell(1, kColChannelType, "INDEXED LTP (not fadeable, such as gobo)"), {}},
        CheckCase{
            "DmxOneTakesAnEarlierLowByte", SetCell(3, kColDmx1, "3"), {AtRow(3, "DMX channel duplicated at line ")}},
        CheckCase{"DmxTwoNotANumber", SetCell(3, kColDmx2, "3 x"), {AtRow(3, kDmx2NotANumber)}},
        CheckCase{"DmxTwoEmpty", SetCell(1, kColDmx2, ""), {AtRow(1, kDmx2NotANumber)}},
        CheckCase{"DmxTwoFraction", SetCell(3, kColDmx2, "0.0"), {}},
        CheckCase{"DmxOneAbove512", SetCell(3, kColDmx1, "513"), {AtRow(3, kAbove512)}},
        CheckCase{"DmxOneFarAbove512", SetCell(3, kColDmx1, "2147483647"), {AtRow(3, kAbove512)}},
        CheckCase{"DmxOneFarAbove512Twice",
                  Both(SetCell(1, kColDmx1, "70000"), SetCell(3, kColDmx1, "70000")),
                  {{kChannelPage, 0, "Unused dmx channel (1) in range!"},
                   AtRow(1, kAbove512),
                   AtRow(3, kAbove512),
                   AtRow(3, "DMX channel duplicated at line ")}},
        CheckCase{"DmxOneAtTheLastChannel",
                  SetCell(3, kColDmx1, "512"),
                  {{kChannelPage, 0, "Unused dmx channels (4 to 511) in range!"}}},
        CheckCase{
            "LowByteAbove512", Both(SetCell(2, kColDmx2, "600"), SetCell(3, kColDmx1, "3")), {AtRow(2, kAbove512)}},
        CheckCase{"ChannelCountAbove512",
                  SetField(&FixtureProfile::dmxchannels, "513"),
                  {{kChannelPage, 0, "Total number of dmx channels cannot be above 512!"}}},
        CheckCase{"ChannelCountOfAWholeUniverse", SetField(&FixtureProfile::dmxchannels, "512"), {}},
        CheckCase{"MistypedOffsetGivesOneGap",
                  SetCell(3, kColDmx1, "500"),
                  {{kChannelPage, 0, "Unused dmx channels (4 to 499) in range!"}}}),
    CaseName);

TEST(CheckProfile, OrdersByPageThenRowThenMessage) {
  FixtureProfile profile = CleanProfile();
  profile.manifacturer = "";
  profile.nameondesk = "A B";
  profile.degreestilt = "360";
  // The startup row goes in front and moves the others down by one: pan is now grid row 2, tilt16
  // row 3 and the dimmer row 4. Left as it is, the new row draws five complaints of its own.
  profile.channels.insert(profile.channels.begin(), FixtureProfile::StartupChannelRow());
  // The first HTP row is accepted and the later one blamed, so the complaint falls on the dimmer
  // at row 4 and not here.
  profile.channels[1][kColChannelType] = kHtp;  // pan, now the first HTP row
  profile.channels[2][kColDmx1] = "1";          // tilt16 on pan's offset
  // The reference is taken after the insertion, which moves the rows and would leave an earlier
  // one on the wrong row or dangling.
  ChannelRow& dimmer = profile.channels[3];
  dimmer[kColDmx1] = "6";
  // The same offset for both bytes makes the row collide with itself, and a low byte on an HTP row
  // draws the 16 bit complaint besides.
  dimmer[kColDmx2] = "6";
  dimmer[kColKey] = "21";
  dimmer[kColLowlight] = "256";

  // Complaints on the grid as a whole carry row 0 and so come before those on single rows. The
  // offsets in use are 1, 3 and 6, which gives the gaps 2 and 4 to 5. Within a row the order is
  // that of the checks, not of the alphabet: the wheel comes before the key, and a duplicated
  // offset comes last.
  const std::vector<Complaint> expected = {
      kManufacturerEmpty,
      kNameOnDesk,
      kTilt,
      {kChannelPage, 0, "Unused dmx channel (2) in range!"},
      {kChannelPage, 0, "Unused dmx channels (4 to 5) in range!"},
      {kChannelPage, 1, "DMX cannot be zero! Maybe one unused row to delete?"},
      AtRow(1, "Wheel must be 1 (A) or 61 (B) at line "),
      AtRow(1, "Key ID out of bounds (1-20) at line "),
      AtRow(1, "Ratio % value out of bounds (1-100) at line "),
      AtRow(1, "Invalid Channel Type at line "),
      AtRow(3, "DMX channel duplicated at line "),
      AtRow(4, "There may be only 1 HTP channel! There is a second at line "),
      AtRow(4, "An HTP channel cannot be 16 bit i.e. a 16 bit channel cannot be HTP, line "),
      AtRow(4, "Key ID out of bounds (1-20) at line "),
      AtRow(4, "Lolight value out of bounds (0-255) at line "),
      AtRow(4, "DMX channel duplicated at line "),
  };
  EXPECT_EQ(CheckProfile(profile, true), expected);
}

TEST(CheckProfile, FlagsEveryRepeatAfterTheFirst) {
  FixtureProfile profile = CleanProfile();
  const ChannelRow dimmer = profile.channels[2];
  // Three equal rows share the HTP type and the pair of key and wheel, so the second and the third
  // each repeat both.
  profile.channels = {dimmer, dimmer, dimmer};
  for (std::size_t row = 0; row < profile.channels.size(); ++row) {
    // Offsets 1, 2 and 3 are distinct and leave no gap, which keeps complaints about offsets out
    // of the result.
    profile.channels[row][kColDmx1] = std::to_string(row + 1);
  }
  std::vector<Complaint> expected;
  // Row 1 holds the first use and is not blamed. The third row gets the same wording as the
  // second, although it speaks of "a second".
  for (const int gridRow : {2, 3}) {
    expected.push_back(AtRow(gridRow, "There may be only 1 HTP channel! There is a second at line "));
    expected.push_back(AtRow(gridRow, "Key assignament duplicated at line "));
  }
  EXPECT_EQ(CheckProfile(profile, true), expected);
}

// Thousands of rows with gaps between them: one complaint per gap, and the
// offsets past the universe each flagged on their own row only.
TEST(CheckProfile, ManyRowsGiveOneComplaintPerGap) {
  FixtureProfile profile = CleanProfile();
  // A copy, because clearing the channels below would leave a reference dangling.
  const ChannelRow pan = profile.channels[0];
  profile.channels.clear();
  for (int row = 0; row < 8192; ++row) {
    ChannelRow cells = pan;
    cells[kColDmx1] = std::to_string(3 * row + 1);  // 1, 4, 7, ...: gaps of two
    // Keeps the key within 1 to 20, so no row complains about its range.
    cells[kColKey] = std::to_string(row % 20 + 1);
    // The wheel changes after every 20 rows, which gives 40 different pairs of key and wheel. Row
    // index 40 has key 1 on wheel 1 again, like index 0, so from there on each row repeats an
    // assignment. The loop below lets those complaints pass without counting them.
    cells[kColWheel] = row % 40 < 20 ? "1" : "61";
    profile.channels.push_back(cells);
  }
  // 512 is the highest total accepted, so no complaint about the channel count can turn up among
  // the results.
  profile.dmxchannels = "512";
  std::size_t gaps = 0;
  std::size_t above = 0;
  for (const Complaint& complaint : CheckProfile(profile, true)) {
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // The plural "channels" matters: a gap of a single offset is worded differently and would end
    // in the failure branch.
    if (complaint.text.rfind("Unused dmx channels (", 0) == 0) {
      ++gaps;
    } else if (complaint.text.rfind("DMX channel above 512 at line ", 0) == 0) {
      ++above;
    } else if (complaint.text.rfind("Key assignament duplicated at line ", 0) != 0) {
      // Any other message fails the test, so an unforeseen complaint cannot hide among the
      // thousands.
      ADD_FAILURE() << complaint.text;
    }
  }
  // Row indexes 0 to 170 have the offsets 1 to 511, so 171 rows lie within the universe with 170
  // gaps between them. Offset 512 is unused too, but it lies above the highest one used there and
  // is no gap.
  EXPECT_EQ(gaps, 170u);           // 2 to 3, 5 to 6, ..., 509 to 510
  // Row index 171 is the first past the limit, at 3 * 171 + 1 = 514, which leaves 8192 - 171 =
  // 8021 complaints.
  EXPECT_EQ(above, 8192u - 171u);  // every row from offset 514 on
}

}  // namespace
}  // namespace zandrel
