#include "core/checks/profile_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/sample_profile.h"

namespace zandrel {

void PrintTo(const Complaint& complaint, std::ostream* out) {
  *out << '{' << complaint.page << ", " << complaint.gridRow << ", \"" << complaint.text << "\"}";
}

namespace {

constexpr const char* kHtp = "HTP (usually dimmer)";

// The sample fixture: nothing to complain about.
FixtureProfile CleanProfile() { return Spot250Profile(); }

using Change = std::function<void(FixtureProfile&)>;

Change SetCell(int gridRow, int column, std::string text) {
  return [=](FixtureProfile& profile) {
    profile.channels[static_cast<std::size_t>(gridRow - 1)][static_cast<std::size_t>(column)] = text;
  };
}

Change SetField(std::string FixtureProfile::*field, std::string text) {
  return [=](FixtureProfile& profile) { profile.*field = text; };
}

Change SetKind(FixtureKind kind, std::string pan, std::string tilt) {
  return [=](FixtureProfile& profile) {
    profile.kind = kind;
    profile.degreespan = pan;
    profile.degreestilt = tilt;
  };
}

struct CheckCase {
  const char* name;
  Change change;
  std::vector<Complaint> expected;
  bool kindSelected = true;
};

std::string CaseName(const testing::TestParamInfo<CheckCase>& row) { return row.param.name; }

class CheckProfileTest : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckProfileTest, ComplainsAboutExactlyTheChangedValue) {
  FixtureProfile profile = CleanProfile();
  GetParam().change(profile);
  EXPECT_EQ(CheckProfile(profile, GetParam().kindSelected), GetParam().expected);
}

const Complaint kManufacturerEmpty{kGeneralPage, 0, "Manifacturer cannot be empty!"};
const Complaint kModelEmpty{kGeneralPage, 0, "Model cannot be empty!"};
const Complaint kNameOnDesk{kGeneralPage, 0, "Name on desk cannot contain spaces or be empty!"};
const Complaint kNoKind{kGeneralPage, 0, "Please choose type of fixture!"};
const Complaint kPan{kPanTiltPage, 0, "Pan degrees must be 1 to 719!"};
const Complaint kTilt{kPanTiltPage, 0, "Tilt degrees must be 1 to 359!"};

INSTANTIATE_TEST_SUITE_P(
    General, CheckProfileTest,
    testing::Values(
        CheckCase{"Untouched", [](FixtureProfile&) {}, {}},
        CheckCase{"ManufacturerEmpty", SetField(&FixtureProfile::manifacturer, ""), {kManufacturerEmpty}},
        CheckCase{
            "ManufacturerBlanksOnly", SetField(&FixtureProfile::manifacturer, "   "), {kManufacturerEmpty}},
        CheckCase{"ModelEmpty", SetField(&FixtureProfile::model, ""), {kModelEmpty}},
        CheckCase{"ModelBlankAndTab", SetField(&FixtureProfile::model, " \t"), {kModelEmpty}},
        CheckCase{"NameOnDeskEmpty", SetField(&FixtureProfile::nameondesk, ""), {kNameOnDesk}},
        CheckCase{"NameOnDeskBlanksOnly", SetField(&FixtureProfile::nameondesk, "  "), {kNameOnDesk}},
        CheckCase{"NameOnDeskInnerBlank", SetField(&FixtureProfile::nameondesk, "SPOT 250"), {kNameOnDesk}},
        CheckCase{
            "NameOnDeskTrailingBlank", SetField(&FixtureProfile::nameondesk, "SPOT250 "), {kNameOnDesk}},
        CheckCase{"NameOnDeskInnerTab", SetField(&FixtureProfile::nameondesk, "SPOT\t250"), {kNameOnDesk}},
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

Complaint AtRow(int gridRow, const std::string& message) {
  return {kChannelPage, gridRow, message + std::to_string(gridRow)};
}

const Complaint kDimmerZero{kChannelPage, 3, "DMX cannot be zero! Maybe one unused row to delete?"};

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
        CheckCase{
            "WheelTwo", SetCell(1, kColWheel, "2"), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{
            "WheelZero", SetCell(1, kColWheel, "0"), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{
            "WheelEmpty", SetCell(1, kColWheel, ""), {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{"WheelLeadingZero",
                  SetCell(1, kColWheel, "061"),
                  {AtRow(1, "Wheel must be 1 (A) or 61 (B) at line ")}},
        CheckCase{"WheelChoiceTextB", SetCell(1, kColWheel, "61> B (right)"), {}},
        CheckCase{"WheelChoiceTextA", SetCell(2, kColWheel, "1> A (left)"), {}},
        CheckCase{
            "KeyAboveRange", SetCell(3, kColKey, "21"), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyZero", SetCell(3, kColKey, "0"), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyEmpty", SetCell(3, kColKey, ""), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{
            "KeyNotANumber", SetCell(3, kColKey, "x"), {AtRow(3, "Key ID out of bounds (1-20) at line ")}},
        CheckCase{"KeyHighest", SetCell(3, kColKey, "20"), {}},
        CheckCase{"KeyLowest", SetCell(1, kColKey, "1"), {}},
        CheckCase{"UnusedOffsetBelowTheHighest",
                  SetCell(3, kColDmx1, "5"),
                  {{kChannelPage, 0, "Unused dmx channel (4) in range!"}}},
        CheckCase{"KeyAssignmentDuplicated",
                  SetCell(2, kColWheel, "61"),
                  {AtRow(2, "Key assignament duplicated at line ")}},
        CheckCase{"KeyAssignmentDuplicatedInChoiceText",
                  SetCell(2, kColWheel, "61> B (right)"),
                  {AtRow(2, "Key assignament duplicated at line ")}},
        CheckCase{"RatioZero",
                  SetCell(1, kColRatio, "0"),
                  {AtRow(1, "Ratio % value out of bounds (1-100) at line ")}},
        CheckCase{"RatioAboveRange",
                  SetCell(1, kColRatio, "101"),
                  {AtRow(1, "Ratio % value out of bounds (1-100) at line ")}},
        CheckCase{"RatioEmpty",
                  SetCell(1, kColRatio, ""),
                  {AtRow(1, "Ratio % value out of bounds (1-100) at line ")}},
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
        CheckCase{"ChannelTypeLowerCase",
                  SetCell(1, kColChannelType, "fadeable ltp"),
                  {AtRow(1, "Invalid Channel Type at line ")}},
        CheckCase{"ChannelTypeTrailingBlank",
                  SetCell(1, kColChannelType, "FADEABLE LTP "),
                  {AtRow(1, "Invalid Channel Type at line ")}},
        CheckCase{
            "ChannelTypeEmpty", SetCell(1, kColChannelType, ""), {AtRow(1, "Invalid Channel Type at line ")}},
        CheckCase{"ChannelTypeIndexed",
                  SetCell(1, kColChannelType, "INDEXED LTP (not fadeable, such as gobo)"),
                  {}},
        CheckCase{"DmxOneTakesAnEarlierLowByte",
                  SetCell(3, kColDmx1, "3"),
                  {AtRow(3, "DMX channel duplicated at line ")}},
        CheckCase{"DmxTwoThatDoesNotConvertTakesNoOffset", SetCell(3, kColDmx2, "3 x"), {}}),
    CaseName);

TEST(CheckProfile, OrdersByPageThenRowThenMessage) {
  FixtureProfile profile = CleanProfile();
  profile.manifacturer = "";
  profile.nameondesk = "A B";
  profile.degreestilt = "360";
  profile.channels.insert(profile.channels.begin(), FixtureProfile::StartupChannelRow());
  profile.channels[1][kColChannelType] = kHtp;  // pan, now the first HTP row
  profile.channels[2][kColDmx1] = "1";          // tilt16 on pan's offset
  ChannelRow& dimmer = profile.channels[3];
  dimmer[kColDmx1] = "6";
  dimmer[kColDmx2] = "6";
  dimmer[kColKey] = "21";
  dimmer[kColLowlight] = "256";

  const std::vector<Complaint> expected = {
      kManufacturerEmpty,
      kNameOnDesk,
      kTilt,
      {kChannelPage, 0, "Unused dmx channel (2) in range!"},
      {kChannelPage, 0, "Unused dmx channel (4) in range!"},
      {kChannelPage, 0, "Unused dmx channel (5) in range!"},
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
  profile.channels = {dimmer, dimmer, dimmer};
  for (std::size_t row = 0; row < profile.channels.size(); ++row) {
    profile.channels[row][kColDmx1] = std::to_string(row + 1);
  }
  std::vector<Complaint> expected;
  for (const int gridRow : {2, 3}) {
    expected.push_back(AtRow(gridRow, "There may be only 1 HTP channel! There is a second at line "));
    expected.push_back(AtRow(gridRow, "Key assignament duplicated at line "));
  }
  EXPECT_EQ(CheckProfile(profile, true), expected);
}

TEST(CheckProfile, UnusedOffsetsStopAtTheEndOfTheUniverse) {
  for (const char* farOffset : {"600", "2147483647"}) {
    FixtureProfile profile = CleanProfile();
    profile.channels[2][kColDmx1] = farOffset;
    const std::vector<Complaint> complaints = CheckProfile(profile, true);
    ASSERT_EQ(complaints.size(), 509u) << farOffset;  // offsets 4 to 512
    EXPECT_EQ(complaints.front(), (Complaint{kChannelPage, 0, "Unused dmx channel (4) in range!"}))
        << farOffset;
    EXPECT_EQ(complaints.back(), (Complaint{kChannelPage, 0, "Unused dmx channel (512) in range!"}))
        << farOffset;
  }
}

}  // namespace
}  // namespace zandrel
