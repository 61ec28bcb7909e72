// SPDX-License-Identifier: MIT
#include "core/steps/saving.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/common/window_caption.h"
#include "core/profile/last_profile_folder.h"
#include "tests/support/clocks.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/sample_profile.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

// Saves a sample profile through two routes, with dialog, message boxes, clock, output and
// settings all replaced by fakes. One route goes through the save dialog; the other writes
// straight to a file already known and falls back on the dialog when there is none. Both ask
// before they write a profile with complaints, and both take state by reference that later saves
// depend on. The remaining tests cover the note after a save, the wording of the complaints
// question and the question on quitting.
constexpr const char* kPath = "/shows/spot.R20";

class SavingTest : public testing::Test {
 protected:
  // The dialog confirms this path unless a test says otherwise, whatever path was proposed to it.
  SavingTest() { dialog.chosenPath = kPath; }

  SaveOutcome Save(const std::vector<Complaint>& complaints) {
    return SaveProfile(Spot250Profile(), complaints, {dialog, messages, clock, output, settings}, openedFile);
  }

  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock;
  MemoryFileOutput output;
  MemorySettings settings;
  // Goes in as the path the dialog proposes and comes back as the path written.
  std::string openedFile;
};

TEST_F(SavingTest, WithoutComplaintsWritesAtOnceAndGivesThePath) {
  const SaveOutcome outcome = Save({});
  EXPECT_EQ(outcome.result, WriteResult::Written);
  EXPECT_EQ(outcome.path, kPath);
  EXPECT_TRUE(output.files.contains(kPath));
  ASSERT_EQ(messages.shown.size(), 1U);  // only the completion message
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::Ok);
}

TEST_F(SavingTest, ComplaintsAskFirstAndANoWritesNothing) {
  // One page appears twice and the pages are not in order, but the question names each page once,
  // in ascending order.
  const std::vector<Complaint> complaints = {{kChannelPage, 3, "a"}, {kGeneralPage, 0, "b"}, {kChannelPage, 4, "c"}};
  messages.answers = {MessageAnswer::No};
  const SaveOutcome refused = Save(complaints);
  EXPECT_EQ(refused.result, WriteResult::Cancelled);
  EXPECT_EQ(refused.path, "");
  EXPECT_TRUE(output.files.empty());
  EXPECT_TRUE(dialog.calls.empty()) << "no save dialog after a No";
  ASSERT_EQ(messages.shown.size(), 1U);
  EXPECT_EQ(messages.shown[0].text,
            "Step 1 and Step 3 still have complaints (in red on the page). Save the profile anyway?");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  // Complaints don't make the file unwritable, so Yes is the default here, unlike the questions
  // that default to No because work would be lost.
  EXPECT_EQ(messages.shown[0].defaultAnswer, MessageAnswer::Yes);

  // The earlier No left nothing behind: the same complaints ask again, and this time the Yes leads
  // on to the dialog and the write.
  messages.answers = {MessageAnswer::Yes};
  const SaveOutcome saved = Save(complaints);
  EXPECT_EQ(saved.result, WriteResult::Written);
  EXPECT_TRUE(output.files.contains(kPath));
}

TEST_F(SavingTest, AnOpenedFileIsProposedAndFollowsTheSave) {
  // Differs from the path the dialog returns, so the test can tell the proposal from the result.
  openedFile = "/shows/opened.R20";
  const SaveOutcome outcome = Save({});
  EXPECT_EQ(dialog.proposed, "/shows/opened.R20");
  EXPECT_EQ(outcome.path, kPath);
  EXPECT_EQ(openedFile, kPath);
}

TEST_F(SavingTest, ACancelledDialogGivesNoPath) {
  dialog.confirms = false;
  const SaveOutcome outcome = Save({});
  EXPECT_EQ(outcome.result, WriteResult::Cancelled);
  EXPECT_EQ(outcome.path, "");
}

// Covers saving again to the same file. The dialog is only a fallback here, and the ProfileFile
// member carries what was learnt from one save to the next.
class SaveToProfileFileTest : public SavingTest {
 protected:
  SaveOutcome SaveAgain(const std::vector<Complaint>& complaints = {}) {
    return SaveToProfileFile(Spot250Profile(), complaints, {dialog, messages, clock, output, settings}, openedFile,
                             file);
  }

  // Empty path means no file is known yet. SaveToProfileFile updates it, so calls within a test
  // build on each other.
  ProfileFile file;
};

TEST_F(SaveToProfileFileTest, AKnownFileIsWrittenWithoutDialogOrMessage) {
  file.path = "/shows/known.R20";
  const SaveOutcome outcome = SaveAgain();
  EXPECT_EQ(outcome.result, WriteResult::Written);
  EXPECT_EQ(outcome.path, "/shows/known.R20");
  EXPECT_TRUE(output.files.contains("/shows/known.R20"));
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_TRUE(messages.shown.empty());
  // The folder is remembered on this route too, although no dialog was involved.
  EXPECT_EQ(LastProfileFolder(settings).Folder(), "/shows");
}

TEST_F(SaveToProfileFileTest, WithoutAFileTheDialogAsksAndItsFileIsKept) {
  EXPECT_EQ(SaveAgain().path, kPath);
  EXPECT_FALSE(dialog.calls.empty());
  EXPECT_EQ(file.path, kPath);
  // Emptying both records lets the checks below see only what the second save did.
  dialog.calls.clear();
  messages.shown.clear();
  EXPECT_EQ(SaveAgain().result, WriteResult::Written);
  EXPECT_TRUE(dialog.calls.empty()) << "the second time goes to the same file";
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(SaveToProfileFileTest, ComplaintsAndReaderNotesAskFirst) {
  // The flag makes a save ask first whether the reader notes in the file may be dropped.
  file = {"/shows/hand-edited.R20", true};
  // Answers are used up in order: Yes to the complaints, then No to dropping the notes. Either No
  // stops the save before anything is written.
  messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
  EXPECT_EQ(SaveAgain({{kChannelPage, 1, "a"}}).result, WriteResult::Cancelled);
  ASSERT_EQ(messages.shown.size(), 2U);
  EXPECT_EQ(messages.shown[0].text, SaveAnywayQuestion({{kChannelPage, 1, "a"}}).text);
  EXPECT_EQ(messages.shown[1].text, DropReaderNotesQuestion(file.path).text);
  EXPECT_EQ(messages.shown[1].defaultAnswer, MessageAnswer::No);
  EXPECT_TRUE(output.files.empty());

  // The No left the flag set, so the question returns and brings the count to 3. After the Yes and
  // a successful write it is settled, and the next save adds no box.
  messages.answers = {MessageAnswer::Yes};
  EXPECT_EQ(SaveAgain().result, WriteResult::Written) << "asked again after the No";
  EXPECT_EQ(messages.shown.size(), 3U);
  EXPECT_EQ(SaveAgain().result, WriteResult::Written);
  EXPECT_EQ(messages.shown.size(), 3U) << "asked once only";
}

TEST_F(SaveToProfileFileTest, AFailureWarnsAndGivesNoPath) {
  file.path = "/shows/known.R20";
  // Makes the fake output refuse to create the file, with this text as the reason shown.
  output.createError = "Permission denied";
  const SaveOutcome outcome = SaveAgain();
  EXPECT_EQ(outcome.result, WriteResult::Failed);
  EXPECT_EQ(outcome.path, "");
  ASSERT_EQ(messages.shown.size(), 1U);
  EXPECT_EQ(messages.shown[0].text, "File /shows/known.R20 could not be written: Permission denied");
  // The path survives the failure, so the next save tries the same file again.
  EXPECT_EQ(file.path, "/shows/known.R20");
}

// The note has the bare file name without its folder, and the time in two digits each, without the
// date.
TEST(SavedNote, NamesTheFileAndTheTime) {
  EXPECT_EQ(SavedNote("/shows/MAC250.R20", {2026, 5, 4, 21, 7, 9}), "Saved MAC250.R20 at 21:07:09");
}

// Pages count from 0 but steps from 1, so page 2 is Step 3. Pages 6, 1, 0, 3 are sorted and joined
// with commas and a final "and"; a single page takes "has" instead of "have".
TEST(SaveAnywayQuestion, NamesEveryPageOnceInOrder) {
  const struct {
    std::vector<int> pages;
    const char* named;
  } cases[] = {
      {{2}, "Step 3 still has complaints"},
      {{2, 2, 0}, "Step 1 and Step 3 still have complaints"},
      {{6, 1, 0, 3}, "Step 1, Step 2, Step 4 and Step 7 still have complaints"},
  };
  for (const auto& c : cases) {
    std::vector<Complaint> complaints;
    for (const int page : c.pages) {
      complaints.push_back({page, 0, "x"});
    }
    EXPECT_EQ(SaveAnywayQuestion(complaints).text,
              std::string(c.named) + " (in red on the page). Save the profile anyway?");
  }
}

TEST(AskToQuit, AsksOnlyWithUnsavedWorkAndFollowsTheAnswer) {
  const struct {
    const char* name;
    bool unsavedWork;
    std::deque<MessageAnswer> answers;
    QuitChoice choice;
  } cases[] = {
      {"nothing to lose", false, {}, QuitChoice::Quit},
      {"yes", true, {MessageAnswer::Yes}, QuitChoice::Quit},
      {"no", true, {MessageAnswer::No}, QuitChoice::Stay},
      {"save", true, {MessageAnswer::Save}, QuitChoice::SaveThenQuit},
  };
  for (const auto& c : cases) {
    ScriptedMessageBoxes messages;
    messages.answers = c.answers;
    EXPECT_EQ(AskToQuit(c.unsavedWork, messages), c.choice) << c.name;
    // This has to be an ASSERT: the lines below read the first box, which must exist.
    ASSERT_EQ(messages.shown.size(), c.unsavedWork ? 1U : 0U) << c.name;
    if (c.unsavedWork) {
      const MessageBoxRequest& asked = messages.shown[0];
      EXPECT_EQ(asked.text, "Are you sure you want to quit? Any data collected will be lost!");
      EXPECT_EQ(asked.title, kWindowCaption);
      EXPECT_EQ(asked.buttons, MessageButtons::YesNoSave);
      // The default keeps the window open and so the unsaved work.
      EXPECT_EQ(asked.defaultAnswer, MessageAnswer::No);
    }
  }
}

}  // namespace
}  // namespace zandrel
