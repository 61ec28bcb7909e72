// SPDX-License-Identifier: MIT
#include "core/steps/saving.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/common/window_caption.h"
#include "tests/support/clocks.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/sample_profile.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

constexpr const char* kPath = "/shows/spot.R20";

class SavingTest : public testing::Test {
 protected:
  SavingTest() { dialog.chosenPath = kPath; }

  SaveOutcome Save(const std::vector<Complaint>& complaints) {
    return SaveProfile(Spot250Profile(), complaints, {dialog, messages, clock, output, settings}, openedFile);
  }

  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock;
  MemoryFileOutput output;
  MemorySettings settings;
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
  EXPECT_EQ(messages.shown[0].defaultAnswer, MessageAnswer::Yes);

  messages.answers = {MessageAnswer::Yes};
  const SaveOutcome saved = Save(complaints);
  EXPECT_EQ(saved.result, WriteResult::Written);
  EXPECT_TRUE(output.files.contains(kPath));
}

TEST_F(SavingTest, AnOpenedFileIsProposedAndFollowsTheSave) {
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
    ASSERT_EQ(messages.shown.size(), c.unsavedWork ? 1U : 0U) << c.name;
    if (c.unsavedWork) {
      const MessageBoxRequest& asked = messages.shown[0];
      EXPECT_EQ(asked.text, "Are you sure you want to quit? Any data collected will be lost!");
      EXPECT_EQ(asked.title, kWindowCaption);
      EXPECT_EQ(asked.buttons, MessageButtons::YesNoSave);
      EXPECT_EQ(asked.defaultAnswer, MessageAnswer::No);
    }
  }
}

}  // namespace
}  // namespace zandrel
