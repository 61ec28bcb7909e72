// SPDX-License-Identifier: MIT
#include "core/profile/interrupted_save_offer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/common/window_caption.h"
#include "core/ports/interrupted_saves.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/test_outputs.h"

namespace zandrel {
namespace {

// Runs the offer to put back files whose save was interrupted, against fakes for the list of
// saves, the files and the message boxes. The fixture starts with one listed save whose target
// differs from its kept copy. A test changes that state or scripts answers, calls Offer once per
// scenario, then checks the boxes shown, the bytes written and which saves were forgotten. Files
// are read from one fake and written to another, so an empty output proves that nothing was
// written.
constexpr const char* kTarget = "/shows/SPOT250.R20";
constexpr const char* kCopy = "/shows/.zandrel-41-0.bak";

class ListedInterruptedSaves : public InterruptedSaves {
 public:
  FoundInterruptedSaves Find() override { return {listed, ignored}; }
  // Just records the call and leaves the list as it was, so tests can tell a copy that was removed
  // from one that was only dropped from the offer.
  void Forget(const InterruptedSave& save, bool removeCopy) override { forgotten.emplace_back(save.copy, removeCopy); }

  std::vector<InterruptedSave> listed{{kTarget, kCopy}};
  std::vector<std::string> ignored;
  std::vector<std::pair<std::string, bool>> forgotten;  // copy, whether removed
};

class InterruptedSaveOfferTest : public testing::Test {
 protected:
  // The two contents must differ, as equal ones are settled without a question. One test also
  // calls this by hand to restore both files between its cases.
  void SetUp() override {
    files.files[kCopy] = "old profile\r\n";
    files.files[kTarget] = "new pro";  // torn half way
  }
  void Offer() { OfferInterruptedSaves({saves, files, output, messages}); }

  ListedInterruptedSaves saves;
  MemoryFileInput files;
  MemoryFileOutput output;
  ScriptedMessageBoxes messages;
};

TEST_F(InterruptedSaveOfferTest, YesPutsTheCopyBackAndRemovesIt) {
  messages.answers = {MessageAnswer::Yes};
  Offer();

  // Stops the test here on a wrong count, since the indexing below would otherwise run past the
  // end.
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].text,
            "A save of /shows/SPOT250.R20 was interrupted before it was finished. The file as it was before that save "
            "is kept in /shows/.zandrel-41-0.bak.\n\nPut that copy back in place of /shows/SPOT250.R20? No leaves "
            "the file as it is now, and the copy where it is.");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(messages.shown[0].defaultAnswer, MessageAnswer::No);
  EXPECT_EQ(messages.shown[0].title, kWindowCaption);
  EXPECT_EQ(messages.shown[1].text, "File /shows/SPOT250.R20 has been put back as it was.");
  EXPECT_EQ(output.files[kTarget], "old profile\r\n");
  // True means the copy goes as well, which is right only once its bytes are back in the target.
  EXPECT_EQ(saves.forgotten, (std::vector<std::pair<std::string, bool>>{{kCopy, true}}));
}

TEST_F(InterruptedSaveOfferTest, NoKeepsBothAndDoesNotAskAgain) {
  messages.answers = {MessageAnswer::No};
  Offer();

  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(output.files.empty());
  // The save is forgotten, so the question does not come again, but false leaves the copy on disk
  // as the text of the question promises.
  EXPECT_EQ(saves.forgotten, (std::vector<std::pair<std::string, bool>>{{kCopy, false}}));
}

// Return on the question keeps the file as it is.
TEST_F(InterruptedSaveOfferTest, DefaultAnswerKeepsTheFile) {
  // No answer is scripted, and the outcome must equal that of No.
  Offer();

  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(output.files.empty());
  EXPECT_EQ(saves.forgotten, (std::vector<std::pair<std::string, bool>>{{kCopy, false}}));
}

// Once one copy is back, the other copies of that file are older than it.
TEST_F(InterruptedSaveOfferTest, OnlyOneCopyOfAFileIsPutBack) {
  constexpr const char* kOlderCopy = "/shows/.zandrel-40-0.bak";
  files.files[kOlderCopy] = "older profile\r\n";
  // Listed after the newer copy, so the newer one is offered first.
  saves.listed.push_back({kTarget, kOlderCopy});
  // The second Yes is a trap: if the older copy were offered too, it would be accepted and
  // overwrite the restored file.
  messages.answers = {MessageAnswer::Yes, MessageAnswer::Yes};
  Offer();

  // One question and one confirmation; a question about the older copy would make more.
  EXPECT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(output.files[kTarget], "old profile\r\n");
  EXPECT_EQ(saves.forgotten, (std::vector<std::pair<std::string, bool>>{{kCopy, true}}));
}

TEST_F(InterruptedSaveOfferTest, IgnoredFilesAreNamedBeforeAnyQuestion) {
  // Without a listed save, the warning is the single box expected.
  saves.listed.clear();
  saves.ignored = {"/state/.zandrel-9-0.record: belongs to another user",
                   "/state/.zandrel-9-1.record: names /home/me/.bashrc, which is neither a profile nor a range table"};
  Offer();

  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "These records of interrupted saves were ignored, as someone else may have planted them:\n"
            "/state/.zandrel-9-0.record: belongs to another user\n"
            "/state/.zandrel-9-1.record: names /home/me/.bashrc, which is neither a profile nor a range table");
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  EXPECT_TRUE(output.files.empty());
  EXPECT_TRUE(saves.forgotten.empty());
}

TEST_F(InterruptedSaveOfferTest, CopyOfWhatTheFileHoldsGoesWithoutAQuestion) {
  // With equal contents there is nothing to restore, so the copy is removed without asking.
  files.files[kTarget] = files.files[kCopy];
  Offer();

  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(saves.forgotten, (std::vector<std::pair<std::string, bool>>{{kCopy, true}}));
}

TEST_F(InterruptedSaveOfferTest, FailureToPutItBackKeepsTheCopyOnOffer) {
  const struct {
    const char* name;
    bool copyReadable;
    std::string warning;
  } cases[] = {
      {"copy unreadable", false,
       "The copy /shows/.zandrel-41-0.bak that an interrupted save left of /shows/SPOT250.R20 could not be read: No "
       "such file or directory"},
      {"target unwritable", true,
       "File /shows/SPOT250.R20 could not be written: disk full. The copy stays in /shows/.zandrel-41-0.bak."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Brings back the copy that the first case erased.
    SetUp();
    if (!c.copyReadable) {
      files.files.erase(kCopy);
    }
    // Set in both cases, so the first also shows that the copy is read before the target is
    // created: its warning is about reading.
    output.createError = "disk full";
    messages.shown.clear();
    messages.answers = {MessageAnswer::Yes};
    Offer();

    ASSERT_FALSE(messages.shown.empty());
    // Looks at the last box, as a question may come before the warning.
    EXPECT_EQ(messages.shown.back().text, c.warning);
    EXPECT_EQ(messages.shown.back().icon, MessageIcon::Warning);
    // Not cleared between cases because it must stay empty throughout; a forgotten save could not
    // be offered again.
    EXPECT_TRUE(saves.forgotten.empty());
  }
}

}  // namespace
}  // namespace zandrel
