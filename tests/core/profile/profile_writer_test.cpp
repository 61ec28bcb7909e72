// SPDX-License-Identifier: MIT
#include "core/profile/profile_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/common/window_caption.h"
#include "core/profile/last_profile_folder.h"
#include "tests/support/clocks.h"
#include "tests/support/comma_locale.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/sample_profile.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

// Fixes the path and save time for the tests that vary just the profile, so the "; file ... saved
// ..." line stays the same from one call to the next.
std::vector<std::string> Lines(const FixtureProfile& profile) {
  return ProfileLines(profile, kSpot250Path, kSpot250SaveTime);
}

// The lines strictly between the first line equal to open and the next one
// equal to close.
std::vector<std::string> Section(const std::vector<std::string>& lines, const std::string& open,
                                 const std::string& close) {
  // The search for close starts one past open, so a section whose two markers are equal would
  // still work. A missing open gives an empty result, the same as an empty section, while a
  // missing close gives every line up to the end of the file.
  const auto begin = std::find(lines.begin(), lines.end(), open);
  const auto end = std::find(begin == lines.end() ? begin : begin + 1, lines.end(), close);
  return begin == lines.end() ? std::vector<std::string>{} : std::vector<std::string>(begin + 1, end);
}

// Builds the complete request, title, buttons and default answer included, so a test that compares
// it through IsRequest pins the whole box and not just its text.
MessageBoxRequest Warning(const std::string& text) {
  return {text, kWindowCaption, MessageButtons::Ok, MessageIcon::Warning, MessageAnswer::Ok};
}

MessageBoxRequest Information(const std::string& text) {
  return {text, kWindowCaption, MessageButtons::Ok, MessageIcon::Information, MessageAnswer::Ok};
}

// Compares field by field, so a failed match on any one of the five fails the request. With the
// empty description, gMock builds the failure text from the matcher's name and its parameter.
MATCHER_P(IsRequest, expected, "") {
  return arg.text == expected.text && arg.title == expected.title && arg.buttons == expected.buttons &&
         arg.icon == expected.icon && arg.defaultAnswer == expected.defaultAnswer;
}

class WriteProfileTest : public testing::Test {
 protected:
  WriteProfileTest() { dialog.chosenPath = kSpot250Path; }

  WriteResult Write(const FixtureProfile& profile) { return Write(profile, output); }
  // Takes the output as a parameter so that a failing one can replace the fixture's own. The
  // braced list is positional, so its order has to follow the parameter type.
  WriteResult Write(const FixtureProfile& profile, FileOutput& to) {
    return WriteProfile(profile, {dialog, messages, clock, to, settings});
  }

  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  // The save time ends up in the written bytes, so the golden comparison holds only with the clock
  // set to this value.
  SettableClock clock{kSpot250SaveTime};
  MemoryFileOutput output;
  MemorySettings settings;
};

TEST_F(WriteProfileTest, WritesTheSampleProfileByteForByte) {
  const std::string golden = Spot250GoldenBytes();
  // Pins the golden data itself first. A fixture whose line endings were converted, or that was
  // cut short, stops the test here instead of showing up as a writer error.
  ASSERT_EQ(golden.size(), 663u);

  EXPECT_EQ(Write(Spot250Profile()), WriteResult::Written);

  EXPECT_EQ(output.files[kSpot250Path], golden);
  EXPECT_THAT(messages.shown, ElementsAre(IsRequest(Information(R"(File C:\Shows\SPOT250.R20 has been created!)"))));
}

// Numbers with a decimal point in every place the writer reads or writes
// one: a fractional count, a "dmx2" of 0.5 (a 16-bit row), fractional levels.
TEST_F(WriteProfileTest, WritesTheSameBytesUnderACommaDecimalLocale) {
  // The count is subtracted from 512, so "2.5" gives MAXDMX=509.5. The exponent form "-0.25e1" has
  // to come out as -2.5, which shows that numbers are parsed and formatted again rather than
  // copied.
  FixtureProfile profile = Spot250Profile();
  profile.dmxchannels = "2.5";
  profile.channels[0][kColDmx2] = "0.5";
  profile.channels[0][kColLocate] = "12.5";
  profile.channels[0][kColLowlight] = "-0.25e1";
  Write(profile);
  const std::string underC = output.files[kSpot250Path];
  // Checks the actual numbers before the locale changes. Otherwise two runs that were wrong in the
  // same way would compare equal.
  EXPECT_NE(underC.find("MAXDMX=509.5\r\n"), std::string::npos);
  EXPECT_NE(underC.find("3 61 s 1 100 1N E 1 \"Pan\" 12.5 0 -2.5  ;default\r\n"
                        "0 0 L 0.5 100 1N E 1 \"Pan\" 12.5 0 -2.5  ;default\r\n"),
            std::string::npos);

  const ScopedNumericLocale comma(kCommaDecimalLocale);
  // Without this stop, a machine that lacks the locale would compare two runs made under the same
  // decimal point and pass without testing anything.
  ASSERT_TRUE(comma.IsCommaDecimal()) << kCommaLocaleMissing;
  // Removes the first result, so the comparison below cannot be met by bytes left over from the
  // earlier write.
  output.files.clear();
  Write(profile);
  EXPECT_EQ(output.files[kSpot250Path], underC);
  output.files.clear();
  Write(Spot250Profile());
  EXPECT_EQ(output.files[kSpot250Path], Spot250GoldenBytes());
}

TEST_F(WriteProfileTest, SetsTheDialogMembersInOrder) {
  Write(Spot250Profile());
  // ElementsAre fixes the order and also rules out extra calls: every property is set before
  // ShowSave, and the last entry comes after it. InitialFolder is empty because the settings hold
  // no folder yet.
  EXPECT_THAT(dialog.calls,
              ElementsAre("DialogTitle=Quorvex - Zandrel", "Filter=*.R20|*.R20", "Flags=2062", "CancelError=true",
                          "FileName=SPOT250.R20", "InitialFolder=", "ShowSave", "FileName?"));
}

// The presses share one settings store, so each row's openedIn is the result of the rows before
// it. The first save stores /shows/tour. The failed save and the cancel both point at /shows/other
// but leave the stored folder alone, so the fourth press still opens in /shows/tour. That press
// succeeds, and the fifth opens in /shows/other.
TEST_F(WriteProfileTest, OpensTheDialogWhereTheLastProfileWasSaved) {
  const struct {
    const char* name;
    const char* openedIn;
    bool confirms;
    const char* path;
    const char* createError;
  } presses[] = {
      {"first press", "", true, "/shows/tour/SPOT250.R20", ""},
      {"after a save", "/shows/tour", true, "/shows/other/SPOT250.R20", "Permission denied"},
      {"after a failed save", "/shows/tour", false, "/shows/other/SPOT250.R20", ""},
      {"after a cancel", "/shows/tour", true, "/shows/other/SPOT250.R20", ""},
      {"after the second save", "/shows/other", true, "/shows/other/SPOT250.R20", ""},
  };
  for (const auto& press : presses) {
    // Contains looks through all recorded calls, so an entry from an earlier press could otherwise
    // satisfy the check.
    dialog.calls.clear();
    dialog.confirms = press.confirms;
    dialog.chosenPath = press.path;
    output.createError = press.createError;
    Write(Spot250Profile());
    EXPECT_THAT(dialog.calls, testing::Contains(std::string("InitialFolder=") + press.openedIn)) << press.name;
  }
}

TEST(LastProfileFolder, RemembersTheFolderOfAPath) {
  const struct {
    const char* path;
    const char* folder;
  } cases[] = {{"/shows/tour/SPOT250.R20", "/shows/tour"},
               {"/SPOT250.R20", "/"},
               {"/shows/tour/", "/shows/tour"},
               {"SPOT250.R20", "/before"}};
  for (const auto& c : cases) {
    MemorySettings settings;
    LastProfileFolder lastFolder(settings);
    EXPECT_EQ(lastFolder.Folder(), "");
    // Seeds a known folder so that the last case can tell "left unchanged" from "cleared": a bare
    // file name has no folder part and must keep /before.
    settings.values[kLastProfileFolderKey] = "/before";
    lastFolder.RememberFileAt(c.path);
    EXPECT_EQ(lastFolder.Folder(), c.folder) << c.path;
  }
}

TEST_F(WriteProfileTest, ProposesTheNameOnDeskOrADefault) {
  // A name that holds control characters is proposed as the name box would
  // keep it: a blank for each, none for a NUL.
  const struct {
    // A std::string with an explicit length, since a const char* would end at the NUL: 4 letters,
    // the NUL and 3 digits make 8. The literal is split in two because "\0250" would be read as
    // the octal escape \025 followed by 0.
    std::string nameondesk;
    const char* proposed;
  } cases[] = {{"", "MyFixture.R20"},
               {"   ", "MyFixture.R20"},
               {" SPOT 250 ", " SPOT 250 .R20"},
               {"\t", "MyFixture.R20"},
               {std::string("SPOT\0"
                            "250",
                            8),
                "SPOT250.R20"},
               {"SPOT\r\n250", "SPOT 250.R20"},
               {"SP\x1b[2JOT", "SP [2JOT.R20"},
               {"A\tB\nC\x7f", "A B C .R20"}};
  // Names that are blank once control characters are replaced, such as a single tab, fall back to
  // the default, yet blanks around real text are kept. A CR LF pair gives one blank here, unlike
  // in the DEVICE line, where it gives two.
  for (const auto& c : cases) {
    dialog.calls.clear();
    FixtureProfile profile;
    profile.nameondesk = c.nameondesk;
    Write(profile);
    EXPECT_THAT(dialog.calls, testing::Contains(std::string("FileName=") + c.proposed)) << '"' << c.nameondesk << '"';
  }
}

TEST_F(WriteProfileTest, CancelOrEmptyNameTouchesNothing) {
  // A Create would fail and show a warning, so a silent Cancelled also
  // proves no file was attempted.
  output.createError = "must not be reached";
  const struct {
    const char* name;
    bool confirms;
    const char* path;
  } cases[] = {{"cancelled", false, kSpot250Path}, {"empty name", true, ""}};
  // Covers both ways of ending without a path: a dialog that was not confirmed although it holds a
  // usable path, and a confirmed one with an empty path.
  for (const auto& c : cases) {
    dialog.confirms = c.confirms;
    dialog.chosenPath = c.path;
    EXPECT_EQ(Write(Spot250Profile()), WriteResult::Cancelled) << c.name;
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WriteProfileTest, FailureKeepsTheTargetAndWarns) {
  const std::string path = kSpot250Path;
  const std::size_t fileSize = Spot250GoldenBytes().size();
  struct Case {
    std::string name;
    std::string createError;
    std::string commitError;
    std::size_t budget;
    std::string reason;
  };
  // A budget of the full file size lets every byte through, so in these two cases the create or
  // commit error is the sole cause of failure.
  std::vector<Case> cases = {{"create fails", "Permission denied", "", fileSize, "Permission denied"},
                             {"commit fails", "", "Input/output error", fileSize, "Input/output error"}};
  // Tries every cut point from 0 to 662 bytes of the 663-byte file. The loop stops below fileSize
  // because a budget of that size would let the write succeed.
  for (std::size_t budget = 0; budget < fileSize; ++budget) {
    cases.push_back({"write fails after " + std::to_string(budget), "", "", budget, FailAfterBytesOutput::kReason});
  }
  for (const Case& c : cases) {
    // Built anew for each case, so neither errors nor files carry over. It is declared before the
    // failing output that wraps it and so outlives it.
    MemoryFileOutput memory;
    memory.createError = c.createError;
    memory.commitError = c.commitError;
    FailAfterBytesOutput failing(memory, c.budget);
    messages.shown.clear();

    EXPECT_EQ(Write(Spot250Profile(), failing), WriteResult::Failed) << c.name;
    // The memory output starts empty, so any entry here would mean that a partly written or
    // uncommitted file had become visible.
    EXPECT_TRUE(memory.files.empty()) << c.name;
    EXPECT_THAT(messages.shown, ElementsAre(IsRequest(Warning("File " + path + " could not be written: " + c.reason))))
        << c.name;
  }
}

TEST_F(WriteProfileTest, SecondPressReplacesTheFile) {
  Write(Spot250Profile());
  FixtureProfile changed = Spot250Profile();
  changed.model = "Spot 300";
  EXPECT_EQ(Write(changed), WriteResult::Written);
  EXPECT_NE(output.files[kSpot250Path].find("NAME \"Acme\" \"Spot 300\"\r\n"), std::string::npos);
  // One box per save: replacing an existing file brings up no additional question.
  EXPECT_EQ(messages.shown.size(), 2u);
}

TEST_F(WriteProfileTest, WritesWindows1252) {
  FixtureProfile profile = Spot250Profile();
  // The input is UTF-8 and the output has one byte per character. The two bytes of é become E9,
  // and the three bytes of the CJK character, which Windows-1252 lacks, become a single question
  // mark.
  profile.model = "Caf\xC3\xA9 \xE7\x81\xAF";  // é and a CJK character
  Write(profile);
  EXPECT_NE(output.files[kSpot250Path].find("NAME \"Acme\" \"Caf\xE9 ?\"\r\n"), std::string::npos);
}

// The default count of 99 gives MAXDMX = 512 - 99 = 413. In the channel record, empty columns keep
// their separators, hence the seven blanks before the 1.
TEST(ProfileLines, FreshProfileWritesTheDefaults) {
  const std::vector<std::string> lines = Lines(FixtureProfile());
  EXPECT_THAT(lines, testing::Contains("TYPE 1 99 M"));
  EXPECT_THAT(lines, testing::Contains("\"Set to 99 DMX, 8bit\""));
  EXPECT_THAT(lines, testing::Contains("MAXDMX=413"));
  EXPECT_THAT(lines, testing::Contains("MIRROR 0 540 270"));
  EXPECT_THAT(Section(lines, "DMX", "END"), ElementsAre(R"(       1 "" 0 0 0  ;)"));
}

// CR LF counts as one break, and a lone CR or LF as one each. A break at the end opens another,
// empty comment line, so "\r" alone gives two. Two blank comment lines and the file line follow in
// every case.
TEST(ProfileLines, CommentLinesFollowTheLinesOfMoreComment) {
  const struct {
    const char* name;
    const char* morecomment;
    std::vector<std::string> comments;
  } cases[] = {
      {"empty", "", {"; "}},
      {"two lines", "Tour rig\r\nCheck", {"; Tour rig", "; Check"}},
      {"ends with a break", "a\r\n", {"; a", "; "}},
      {"empty line inside", "a\r\n\r\nb", {"; a", "; ", "; b"}},
      {"lone CR", "a\rb", {"; a", "; b"}},
      {"lone LF", "a\nb", {"; a", "; b"}},
      {"only CR", "\r", {"; ", "; "}},
  };
  for (const auto& c : cases) {
    FixtureProfile profile;
    profile.morecomment = c.morecomment;
    const std::vector<std::string> lines = Lines(profile);
    std::vector<std::string> expected = c.comments;
    expected.insert(expected.end(), {"; ", "; ", R"(; file C:\Shows\SPOT250.R20 saved 03-14-2004 18:05:09)"});
    // The min keeps the range inside a result that is too short. ElementsAreArray then reports the
    // missing lines instead of the test reading past the end.
    EXPECT_THAT(std::vector<std::string>(lines.begin(),
                                         lines.begin() + static_cast<long>(std::min(expected.size(), lines.size()))),
                ElementsAreArray(expected))
        << c.name;
  }
}

// MAXDMX is 512 minus the count and is not clamped, so 600 gives -88. Blanks around the number are
// accepted, but a trailing line break, hex, and a 1 with 400 zeros, which is beyond the range of a
// double, do not convert. The TYPE and "Set to" lines still carry the count as text.
TEST(ProfileLines, CountThatDoesNotConvertDropsOnlyMaxDmx) {
  FixtureProfile profile = Spot250Profile();
  const std::vector<std::string> withFour = Lines(profile);
  const struct {
    std::string count;
    const char* maxdmx;  // nullptr: no MAXDMX line
  } cases[] = {
      {" 4 ", "MAXDMX=508"}, {"600", "MAXDMX=-88"}, {"4.5", "MAXDMX=507.5"}, {"abc", nullptr},
      {"", nullptr},         {"4\r\n", nullptr},    {"0x4", nullptr},        {"1" + std::string(400, '0'), nullptr}};
  for (const auto& c : cases) {
    profile.dmxchannels = c.count;
    // Starts from the complete output for a count of 4 and edits the affected lines, so a change
    // in any other line fails the case too.
    std::vector<std::string> expected = withFour;
    std::string oneLineCount = c.count;
    std::replace_if(
        oneLineCount.begin(), oneLineCount.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
    *std::find(expected.begin(), expected.end(), "TYPE 1 4 M") = "TYPE 1 " + oneLineCount + " M";
    *std::find(expected.begin(), expected.end(), "\"Set to 4 DMX, 8bit\"") =
        "\"Set to " + oneLineCount + " DMX, 8bit\"";
    const auto maxdmx = std::find(expected.begin(), expected.end(), "MAXDMX=508");
    if (c.maxdmx == nullptr) {
      expected.erase(maxdmx);
    } else {
      *maxdmx = c.maxdmx;
    }
    EXPECT_THAT(Lines(profile), ElementsAreArray(expected)) << '"' << c.count << '"';
  }
}

TEST(ProfileLines, RowsGiveOneTwoOrNoRecords) {
  FixtureProfile profile = Spot250Profile();
  ChannelRow newLine;
  newLine[kColNumber] = "2";
  ChannelRow letter = profile.channels[0];
  // This row is a copy of the valid first row, so the non-numeric dmx2 alone accounts for its
  // missing record. Neither it nor the nearly empty row disturbs the rows around it, of which
  // "Tilt" gives two records.
  letter[kColDmx2] = "x";
  profile.channels.insert(profile.channels.begin() + 1, newLine);
  profile.channels.insert(profile.channels.begin() + 2, letter);
  EXPECT_THAT(Section(Lines(profile), "DMX", "END"), ElementsAre(R"(3 61 L 1 100 1N E 1 "Pan" 128 0 0  ;default)",
                                                                 R"(3 1 s 2 100 1N F 1 "Tilt" 128 0 0  ;default)",
                                                                 R"(0 0 L 3 100 1N F 1 "Tilt" 128 0 0  ;default)",
                                                                 R"(1 1 H 4 100 1N H 1 "Dimmer" 128 0 0  ;default)"));

  profile.channels = {newLine};
  const std::vector<std::string> lines = Lines(profile);
  // Looks at the lines directly because Section returns an empty list both for an empty block and
  // for a missing DMX line.
  const auto dmx = std::find(lines.begin(), lines.end(), "DMX");
  ASSERT_NE(dmx, lines.end());
  EXPECT_EQ(*(dmx + 1), "END");
}

// Unlike the comment text, this text is split at CR LF only: a lone LF stays inside its line.
// Empty text still gives one empty line.
TEST(ProfileLines, PatchTextIsWrittenAsTyped) {
  const struct {
    const char* name;
    const char* patchdisplay;
    std::vector<std::string> lines;
  } cases[] = {
      {"empty", "", {""}},
      {"two lines", "a\r\nb", {"a", "b"}},
      {"ends with a break", "a\r\n", {"a", ""}},
      {"lone LF kept", "a\nb", {"a\nb"}},
  };
  for (const auto& c : cases) {
    FixtureProfile profile;
    profile.patchdisplay = c.patchdisplay;
    EXPECT_THAT(Section(Lines(profile), "TEXT", "END"), ElementsAreArray(c.lines)) << c.name;
  }
}

TEST(ProfileLines, LineBreaksInSingleLineValuesBecomeBlanks) {
  FixtureProfile profile = Spot250Profile();
  profile.nameondesk = "SPOT\r\n250";
  profile.manifacturer = "Ac\nme";
  profile.model = "Spot\r250";
  profile.degreespan = "5\n40";
  profile.channels[0][kColComment] = "de\r\nfault";
  profile.channels[0][kColAttributeLabel] = "P\na\rn";
  // Calls ProfileLines directly because the path needs a line break of its own, which the Lines
  // helper cannot supply.
  const std::vector<std::string> lines = ProfileLines(profile, "C:\\a\nb.R20", kSpot250SaveTime);

  EXPECT_THAT(lines, testing::Contains("; file C:\\a b.R20 saved 03-14-2004 18:05:09"));
  // Each CR and each LF is replaced by its own blank, so the pair in "SPOT\r\n250" leaves two.
  EXPECT_THAT(lines, testing::Contains("DEVICE SPOT  250"));
  EXPECT_THAT(lines, testing::Contains(R"(NAME "Ac me" "Spot 250")"));
  EXPECT_THAT(lines, testing::Contains("MIRROR 2 5 40 270"));
  EXPECT_THAT(lines, testing::Contains(R"(3 61 L 1 100 1N E 1 "P a n" 128 0 0  ;de  fault)"));
  // An equal line count shows that no value has spilled over into an extra line, which would shift
  // the records after it.
  EXPECT_EQ(lines.size(), Lines(Spot250Profile()).size());
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace zandrel
