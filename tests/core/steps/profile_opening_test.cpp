// SPDX-License-Identifier: MIT
#include "core/steps/profile_opening.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/window_caption.h"
#include "core/grid/text_grid.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/steps/wizard_steps.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/sample_profile.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::StartsWith;

// Runs the opening of a profile file against an in-memory file input and scripted message boxes,
// so a result is judged by the profile returned, the loss report and the boxes recorded. The
// fixture puts a good sample file at one path, and a test that needs another file replaces that
// entry before it opens. The plain tests at the end cover decisions around an opening: whether the
// pages hold data worth a question, which kind button to select, and where the open dialog starts.
constexpr const char* kPath = "/shows/SPOT250.R20";

// Matches a whole warning box, not just its text. The expected default follows from the buttons: a
// YesNo box must default to No, the answer that opens nothing, and any other box to Ok. It also
// fits the loss report, which has the same fields.
MATCHER_P2(IsBox, text, buttons, "") {
  return arg.text == text && arg.title == kWindowCaption && arg.buttons == buttons &&
         arg.icon == MessageIcon::Warning &&
         arg.defaultAnswer == (buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok);
}

class OpenProfileFileTest : public testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so a test can overwrite or erase this entry
  // without affecting the others.
  OpenProfileFileTest() { input.files[kPath] = Spot250GoldenBytes(); }

  // The flag says whether the pages hold entered data; it decides if the loss question may appear.
  // Boxes land in messages, which keeps them across several calls in one test.
  ProfileOpening Open(bool holdsEnteredData) { return OpenProfileFile(kPath, holdsEnteredData, {input, messages}); }

  MemoryFileInput input;
  ScriptedMessageBoxes messages;
};

TEST_F(OpenProfileFileTest, AFileThatCannotBeOpenedGivesAWarningAndNothingElse) {
  const struct {
    const char* name;
    // An empty optional leaves the path without a file, while an empty string is a file of no
    // bytes. The two must give different reasons.
    std::optional<std::string> bytes;  // nothing: no such file
    std::string reason;
  } cases[] = {
      {"missing", std::nullopt, "No such file or directory"},
      {"empty", "", "the file is empty"},
      {"broken", Spot250GoldenBytes().substr(0, 200), "line 16: expected DAEND, found <end of file>"},
  };
  // The broken case cuts the good file after 200 bytes, so the reader meets the end of the file
  // while it still waits for DAEND.
  for (const auto& c : cases) {
    // The constructor or the case before has left a file here; without the erase the missing case
    // would open it.
    input.files.erase(kPath);
    if (c.bytes) {
      input.files[kPath] = *c.bytes;
    }
    // The matcher below accepts exactly one box, so those of the case before have to go.
    messages.shown.clear();
    // Data counts as entered, yet only the warning is expected: nobody is asked to give up their
    // data for a file that turns out to be unreadable.
    const ProfileOpening opening = Open(true);
    EXPECT_FALSE(opening.profile.has_value()) << c.name;
    EXPECT_THAT(messages.shown,
                ElementsAre(IsBox("File /shows/SPOT250.R20 could not be opened: " + c.reason, MessageButtons::Ok)))
        << c.name;
  }
}

// With nothing entered the file opens without a box; with entered data the answer decides. No
// gives no profile, Yes gives one.
TEST_F(OpenProfileFileTest, AsksFirstOnlyWhenDataWasEntered) {
  ProfileOpening opening = Open(false);
  ASSERT_TRUE(opening.profile.has_value());
  EXPECT_EQ(*opening.profile, Spot250ProfileAsRead());
  EXPECT_FALSE(opening.lossReport.has_value());
  EXPECT_TRUE(messages.shown.empty());
  // The reader passes its size limit down to the file input instead of reading without a bound.
  EXPECT_EQ(input.lastMaxBytes, kLargestProfileBytes);

  const auto question = IsBox("Are you sure you want to open /shows/SPOT250.R20? Any data collected will be lost!",
                              MessageButtons::YesNo);
  messages.answers = {MessageAnswer::No};
  EXPECT_FALSE(Open(true).profile.has_value());
  messages.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(Open(true).profile.has_value());
  // The record was never cleared, so it holds one question for each of the two calls with entered
  // data, and no further box after the Yes.
  EXPECT_THAT(messages.shown, ElementsAre(question, question));
}

// A report of many losses shows twenty and counts the rest; its details
// list them all, up to what the reader lists.
TEST_F(OpenProfileFileTest, LossesAreReportedByLine) {
  const auto withJunk = [](std::size_t junkLines) {
    std::string bytes = Spot250GoldenBytes();
    bytes.replace(bytes.find("MINDMX=1"), 8, "MINDMX=5");
    std::string junk;
    for (std::size_t line = 0; line < junkLines; ++line) {
      junk += "junk=" + std::to_string(line) + "\r\n";
    }
    return bytes.insert(bytes.find("DIVBY"), junk);
  };
  const std::string start =
      "File /shows/SPOT250.R20 has been opened, but not all of it could be taken:\n"
      "line 26: not kept: MINDMX=5\nline 28: not kept: junk=0\n";

  // 19 junk lines and the MINDMX line make 20 losses, exactly what the text shows, so there is no
  // line counting a rest and the details stay empty.
  input.files[kPath] = withJunk(19);
  ProfileOpening opening = Open(false);
  ASSERT_TRUE(opening.lossReport.has_value());
  EXPECT_THAT(opening.lossReport->text, StartsWith(start));
  EXPECT_THAT(opening.lossReport->text, testing::EndsWith("\nline 46: not kept: junk=18"));
  EXPECT_EQ(opening.lossReport->details, "");

  // This makes kListedLosses + 3 losses, which exceeds both the limit of the text and that of the
  // details.
  input.files[kPath] = withJunk(kListedLosses + 2);
  opening = Open(false);
  ASSERT_TRUE(opening.profile.has_value());
  ASSERT_TRUE(opening.lossReport.has_value());
  const std::string& text = opening.lossReport->text;
  EXPECT_THAT(text, StartsWith(start));
  // A heading, 20 losses and the closing count are 22 lines, hence 21 breaks between them.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
  EXPECT_THAT(
      text, testing::EndsWith("\nline 46: not kept: junk=18\nand " + std::to_string(kListedLosses + 3 - 20) + " more"));
  const std::string& details = opening.lossReport->details;
  EXPECT_THAT(details, StartsWith("line 26: not kept: MINDMX=5\nline 28: not kept: junk=0\n"));
  // One line for each listed loss and a last line for the 3 beyond them, so the breaks equal
  // kListedLosses.
  EXPECT_EQ(std::count(details.begin(), details.end(), '\n'), static_cast<long>(kListedLosses));
  EXPECT_THAT(details, testing::EndsWith("\nand 3 more"));
  EXPECT_THAT(*opening.lossReport, IsBox(text, MessageButtons::Ok));
  EXPECT_TRUE(messages.shown.empty());  // the window shows the report once the pages are filled
}

TEST_F(OpenProfileFileTest, RowsPastTheGridsLastAreLeftOutAndReported) {
  FixtureProfile profile = Spot250Profile();
  // A copy is needed: assign must not be given a reference to an element of the vector it is
  // replacing.
  const ChannelRow pan = profile.channels.front();
  profile.channels.assign(static_cast<std::size_t>(kMostDataRows) + 2, pan);
  StringSink sink;
  std::string error;
  // The oversized file comes from the real writer, so it is well formed and the row limit is the
  // reader's only reason to leave something out.
  WriteProfileLines(ProfileLines(profile, kPath, kSpot250SaveTime), sink, error);
  input.files[kPath] = sink.Bytes();

  const ProfileOpening opening = Open(false);
  ASSERT_TRUE(opening.profile.has_value());
  EXPECT_EQ(opening.profile->channels.size(), static_cast<std::size_t>(kMostDataRows));
  ASSERT_TRUE(opening.lossReport.has_value());
  EXPECT_THAT(opening.lossReport->text,
              testing::EndsWith("\n2 channel rows after the first 32767 left out: the grid holds no more"));
}

// Each case changes one thing in a fresh profile and asks both forms of HoldsEnteredData, one
// taking the rows from the profile and one from the grid. A creation note alone is no entered
// data, but text below it or in its place is.
TEST(ProfileOpening, EnteredDataIsAnyChangeButTheCreationNote) {
  const FixtureProfile fresh;
  const std::string note = CreationNote({2024, 12, 17, 9, 5, 3}, "", "");
  const struct {
    const char* name;
    // A plain function pointer takes only lambdas without captures, which is why the note is
    // passed in as an argument.
    void (*change)(FixtureProfile&, const std::string& note);
    bool entered;
  } cases[] = {
      {"nothing", [](FixtureProfile&, const std::string&) {}, false},
      {"Step 4 shown", [](FixtureProfile& p, const std::string& n) { p.morecomment = n; }, false},
      {"a comment under the note", [](FixtureProfile& p, const std::string& n) { p.morecomment = n + "\r\nTour rig"; },
       true},
      {"a comment without the note", [](FixtureProfile& p, const std::string&) { p.morecomment = "x"; }, true},
      {"a model", [](FixtureProfile& p, const std::string&) { p.model = "X"; }, true},
      {"a kind", [](FixtureProfile& p, const std::string&) { p.kind = FixtureKind::Mirror; }, true},
      {"a degree", [](FixtureProfile& p, const std::string&) { p.degreestilt = "90"; }, true},
      {"the patch text", [](FixtureProfile& p, const std::string&) { p.patchdisplay.clear(); }, true},
      {"a channel cell", [](FixtureProfile& p, const std::string&) { p.channels[0][kColLocate] = "1"; }, true},
      {"a channel row", [](FixtureProfile& p, const std::string&) { p.channels.emplace_back(); }, true},
      {"the channel count", [](FixtureProfile& p, const std::string&) { p.dmxchannels = "0"; }, true},
  };
  for (const auto& c : cases) {
    FixtureProfile shown = fresh;
    c.change(shown, note);
    EXPECT_EQ(HoldsEnteredData(shown, fresh), c.entered) << c.name;
    TextGrid grid(2, kChannelColumnCount);
    std::vector<std::vector<std::string>> rows;
    for (const ChannelRow& row : shown.channels) {
      rows.emplace_back(row.begin(), row.end());
    }
    grid.ReplaceDataRows(rows);
    // With the profile's own rows gone, the result can only be right if the grid's rows are
    // compared; otherwise the case without a change would count as entered.
    shown.channels.clear();  // the window compares the grid's rows, not a copy
    EXPECT_EQ(HoldsEnteredData(shown, grid, fresh), c.entered) << c.name << ", rows in the grid";
  }
  // The comparison also works from an opened profile: a note with a new time and new names above
  // the same typed line is no change.
  FixtureProfile opened = Spot250ProfileAsRead();
  opened.morecomment = note + "\r\nTour rig";
  FixtureProfile renewed = opened;
  renewed.morecomment = CreationNote({2025, 1, 1, 0, 0, 0}, "Acme", "Spot 250") + "\r\nTour rig";
  EXPECT_FALSE(HoldsEnteredData(renewed, opened));
}

// A moving head or a mirror keeps its button whatever the degrees, even 630 or an empty tilt. The
// other kind gets its button only when pan and tilt are both 0; with 0 and 90 no button fits and
// the result is empty.
TEST(ProfileOpening, KindButtonIsTheOneTheUserWouldHaveSelected) {
  const struct {
    FixtureKind kind;
    const char* pan;
    const char* tilt;
    std::optional<FixtureKind> button;
  } cases[] = {
      {FixtureKind::MovingHead, "540", "270", FixtureKind::MovingHead},
      {FixtureKind::MovingHead, "630", "", FixtureKind::MovingHead},
      {FixtureKind::Mirror, "180", "90", FixtureKind::Mirror},
      {FixtureKind::OtherKind, "0", "0", FixtureKind::OtherKind},
      {FixtureKind::OtherKind, "540", "270", std::nullopt},
      {FixtureKind::OtherKind, "0", "90", std::nullopt},
  };
  for (const auto& c : cases) {
    FixtureProfile profile;
    profile.kind = c.kind;
    profile.degreespan = c.pan;
    profile.degreestilt = c.tilt;
    EXPECT_EQ(KindButtonFor(profile), c.button) << static_cast<int>(c.kind) << ' ' << c.pan << ' ' << c.tilt;
  }
}

TEST(ProfileOpening, TheOpenDialogStartsInTheLastProfileFolder) {
  MemorySettings settings;
  LastProfileFolder lastFolder(settings);
  const OpenDialogRequest first = ProfileOpenRequest(lastFolder);
  EXPECT_EQ(first.title, "Quorvex - Zandrel");
  EXPECT_EQ(first.filter, "*.R20|*.R20");
  EXPECT_EQ(first.folder, "");

  // Only the folder part is kept, including the space in its name.
  lastFolder.RememberFileAt("/shows/tour 2024/SPOT250.R20");
  EXPECT_EQ(ProfileOpenRequest(lastFolder).folder, "/shows/tour 2024");
}

}  // namespace
}  // namespace zandrel
