// SPDX-License-Identifier: MIT
#include <QCloseEvent>

#include <filesystem>

#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

using NavigationTest = WindowTest;

// The window is already up when the body runs. Nothing is clicked or typed here, so every value
// below is what the window starts with.
TEST_F(NavigationTest, StartsOnTheFirstPageWithTheDesignValues) {
  EXPECT_EQ(window->State().CurrentStep, 0);
  // isVisible() is true only when every ancestor is shown too, so the check for page 0 also shows
  // that the window itself is on screen, and the others show that no second page lies over it.
  for (int page = 0; page < kPageCount; ++page) {
    EXPECT_EQ(Control<QGroupBox>("stepf", page)->isVisible(), page == 0) << "page " << page;
  }
  EXPECT_EQ(Control<QGroupBox>("stepf", 0)->pos(), QPoint(8, 8));  // 120, 120 twips
  EXPECT_FALSE(Control<QAbstractButton>("previous")->isEnabled());
  EXPECT_TRUE(Control<QAbstractButton>("nexts")->isEnabled());
  EXPECT_FALSE(Control<QAbstractButton>("finished")->isEnabled());
  EXPECT_TRUE(Control<QAbstractButton>("cancel")->isEnabled());
  // No kind is chosen at first, yet the degree boxes below already hold 540 and 270, the same pair
  // that choosing movinghead sets.
  const ControlName kinds[] = {"movinghead", "mirror", "otherkind"};
  for (const ControlName kind : kinds) {
    EXPECT_FALSE(Control<QRadioButton>(kind)->isChecked()) << kind;
  }
  EXPECT_EQ(Control<QLineEdit>("degreespan")->text(), QStringLiteral("540"));
  EXPECT_EQ(Control<QLineEdit>("degreestilt")->text(), QStringLiteral("270"));
  EXPECT_TRUE(Control<QLineEdit>("degreespan")->isEnabled());
  EXPECT_TRUE(Control<QLineEdit>("degreestilt")->isEnabled());
  EXPECT_TRUE(Control<QLabel>("errormessage", 0)->text().isEmpty());
}

TEST_F(NavigationTest, EveryPageHasItsButtons) {
  // Rows are indexed by step. Steps 3 and 6 are the two where Next is off and Finished is on, and
  // only step 0 has Previous off.
  const struct {
    bool previous, nexts, finished;
  } pages[kPageCount] = {{false, true, false}, {true, true, false}, {true, true, false}, {true, false, true},
                         {true, true, false},  {true, true, false}, {true, false, true}};
  for (int step = 0; step < kPageCount; ++step) {
    // An assertion, because the rest of the round reads the row and the page of this step; after a
    // click that did not advance, it would compare the wrong page.
    ASSERT_EQ(window->State().CurrentStep, step);
    EXPECT_TRUE(Control<QGroupBox>("stepf", step)->isVisible());
    EXPECT_EQ(Control<QGroupBox>("stepf", step)->pos(), QPoint(8, 8));
    EXPECT_EQ(Control<QAbstractButton>("previous")->isEnabled(), pages[step].previous) << "step " << step;
    EXPECT_EQ(Control<QAbstractButton>("nexts")->isEnabled(), pages[step].nexts) << "step " << step;
    EXPECT_EQ(Control<QAbstractButton>("finished")->isEnabled(), pages[step].finished) << "step " << step;
    EXPECT_TRUE(Control<QAbstractButton>("cancel")->isEnabled());
    // The tick has to come after the row is checked: it turns Next on and Finished off, the
    // reverse of row 3, and without it the click on nexts below would lead nowhere.
    if (step == kTextsPage) {
      Click("goonrange");  // the range tables lead on past the texts page
    }
    if (step + 1 < kPageCount) {
      Click("nexts");
    }
  }
}

TEST_F(NavigationTest, RangeTablesTickSwapsNextAndFinishedAndResetsOnReturn) {
  GoToStep(3);
  auto* nexts = Control<QAbstractButton>("nexts");
  auto* finished = Control<QAbstractButton>("finished");
  // Each click flips the box, which starts clear: the first turns Next on and Finished off, the
  // second swaps them back.
  Click("goonrange");
  EXPECT_TRUE(nexts->isEnabled());
  EXPECT_FALSE(finished->isEnabled());
  Click("goonrange");
  EXPECT_FALSE(nexts->isEnabled());
  EXPECT_TRUE(finished->isEnabled());

  // Ticked for the third time, the box lets Next lead to step 4. Coming back keeps the tick but
  // puts the buttons as on a first visit, so tick and buttons disagree until the box is cleared
  // and ticked once more.
  Click("goonrange");
  Click("nexts");
  Click("previous");
  EXPECT_TRUE(Control<QCheckBox>("goonrange")->isChecked());
  EXPECT_FALSE(nexts->isEnabled());
  EXPECT_TRUE(finished->isEnabled());
  Click("goonrange");  // clears the tick, keeps Finished
  EXPECT_FALSE(nexts->isEnabled());
  Click("goonrange");
  EXPECT_TRUE(nexts->isEnabled());
}

// The note is renewed on every visit; what was typed below it stays.
TEST_F(NavigationTest, TextsPageRenewsTheCreationNoteAndKeepsTheComments) {
  Type("manifacturer", QStringLiteral("ABC"));
  Type("model", QStringLiteral("X1"));
  GoToStep(3);
  auto* comment = Control<QPlainTextEdit>("morecomment");
  // The stamp is month-day-year with two digits each, followed by the maker and model typed on the
  // first page.
  EXPECT_EQ(comment->toPlainText(), QStringLiteral("12-17-2024 09:05:03 ABC X1- Created with Quorvex - Zandrel"));
  comment->setFocus();
  // The cursor goes to the end so that the typed lines land below the note; the note must stay the
  // first line for the next visits to replace it.
  comment->moveCursor(QTextCursor::End);
  QTest::keyClick(comment, Qt::Key_Return);
  QTest::keyClicks(comment, QStringLiteral("Tour rig"));
  QTest::keyClick(comment, Qt::Key_Return);
  QTest::keyClicks(comment, QStringLiteral("Check gobo wheel"));

  // The clock moves before the page is left and entered again, so a new stamp proves that the
  // visit rewrote the note. Month 1 and day 2 give 01-02.
  clock.now = {2025, 1, 2, 10, 11, 12};
  GoToStep(2);
  GoToStep(3);
  EXPECT_EQ(comment->toPlainText(), QStringLiteral("01-02-2025 10:11:12 ABC X1- Created with Quorvex - Zandrel\n"
                                                   "Tour rig\nCheck gobo wheel"));
  // The clock stands still this time, so only X1 turning into X2 can show the renewal. The old
  // note is replaced, not pushed down as a second one.
  GoToStep(0);
  Type("model", QStringLiteral("X2"));
  GoToStep(3);
  EXPECT_EQ(comment->toPlainText(), QStringLiteral("01-02-2025 10:11:12 ABC X2- Created with Quorvex - Zandrel\n"
                                                   "Tour rig\nCheck gobo wheel"));

  // With no note on the first line there is nothing to replace: the next visit puts a note above
  // and must not swallow the user's own first line.
  comment->setPlainText(QStringLiteral("note deleted"));
  GoToStep(2);
  GoToStep(3);
  EXPECT_EQ(comment->toPlainText(),
            QStringLiteral("01-02-2025 10:11:12 ABC X2- Created with Quorvex - Zandrel\nnote deleted"));
}

TEST_F(NavigationTest, FixtureKindSetsTheDegreeBoxesWhenItChanges) {
  // The order matters: movinghead sets the values the window starts with, so it comes last, after
  // otherkind has set both boxes to 0, and its row tests a real change.
  const struct {
    ControlName option;
    bool enabled;
    const char* pan;
    const char* tilt;
  } kinds[] = {{"mirror", true, "180", "90"}, {"otherkind", false, "0", "0"}, {"movinghead", true, "540", "270"}};
  for (const auto& kind : kinds) {
    Click(kind.option);
    EXPECT_EQ(Control<QLineEdit>("degreespan")->isEnabled(), kind.enabled) << kind.option;
    EXPECT_EQ(Control<QLineEdit>("degreespan")->text(), QString::fromUtf8(kind.pan)) << kind.option;
    EXPECT_EQ(Control<QLineEdit>("degreestilt")->text(), QString::fromUtf8(kind.tilt)) << kind.option;
  }
  // Degrees typed for an unusual fixture survive walking the pages.
  GoToStep(1);
  // 630 matches none of the three presets, so it would be lost if returning to the first page
  // applied the kind's values again.
  Type("degreespan", QStringLiteral("630"));
  GoToStep(3);
  GoToStep(0);
  EXPECT_EQ(Control<QLineEdit>("degreespan")->text(), QStringLiteral("630"));
}

TEST_F(NavigationTest, QuitQuestionNoKeepsEverythingYesEndsTheProgram) {
  // Typed data is what makes Cancel ask; with nothing entered the program ends at once. Each
  // answer is scripted before the action that raises the question.
  Type("manifacturer", QStringLiteral("Acme"));
  GoToStep(1);
  messages.answers = {MessageAnswer::No};
  Click("cancel");
  ASSERT_EQ(messages.shown.size(), 1U);
  const MessageBoxRequest& question = messages.shown.front();
  EXPECT_EQ(question.text, "Are you sure you want to quit? Any data collected will be lost!");
  EXPECT_EQ(question.title, "Quorvex - Zandrel");
  EXPECT_EQ(question.buttons, MessageButtons::YesNoSave);
  EXPECT_EQ(question.icon, MessageIcon::Warning);
  EXPECT_EQ(question.defaultAnswer, MessageAnswer::No);
  EXPECT_EQ(programEnded, 0);
  EXPECT_EQ(window->State().CurrentStep, 1);
  EXPECT_EQ(Control<QLineEdit>("manifacturer")->text(), QStringLiteral("Acme"));

  messages.answers = {MessageAnswer::No};
  // close() returns false when the window refuses the close event, so closing the window asks the
  // same question as Cancel and obeys the same No.
  EXPECT_FALSE(window->close());
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(programEnded, 0);

  messages.answers = {MessageAnswer::Yes};
  Click("cancel");
  EXPECT_EQ(programEnded, 1);
  // The end of the program is only counted here, so the window lives on and closing it asks again,
  // bringing the count from 1 to 2.
  messages.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(programEnded, 2);
  EXPECT_TRUE(dialog.calls.empty());  // nothing was written
}

TEST_F(NavigationTest, FinishedWritesTheFileFromTheTypedValues) {
  EnterSampleNames();
  GoToStep(3);
  // This replaces the whole text, creation note included, so the file is expected to open with the
  // two typed lines.
  Control<QPlainTextEdit>("morecomment")->setPlainText(QStringLiteral("Tour rig\nCheck gobo wheel"));
  dialog.chosenPath = FilePath("SPOT250.R20");
  Click("finished");

  const std::string bytes = ReadFileBytes(dialog.chosenPath);
  // rfind with position 0 can match only at the very start, which makes this a prefix test. The
  // two typed lines are followed by two empty comment lines before the file line.
  EXPECT_EQ(bytes.rfind("; Tour rig\r\n; Check gobo wheel\r\n; \r\n; \r\n; file ", 0), 0U) << bytes;
  // The leading line break in each pattern ties the match to the start of a line.
  EXPECT_NE(bytes.find("\r\nDEVICE SPOT250\r\nNAME \"Acme\" \"Spot 250\"\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nMIRROR 2 540 270\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nTYPE 1 99 M\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nTEXT\r\n\r\n\r\nINPUT fixture DMX No.\r\n"), std::string::npos);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().text, "File " + dialog.chosenPath + " has been created!");
  EXPECT_EQ(window->State().CurrentStep, 3);
  EXPECT_EQ(Control<QLineEdit>("nameondesk")->text(), QStringLiteral("SPOT250"));
}

// --- Stepping by keyboard -------------------------------------------------------

// The focus wherever typing left it: Alt with the underlined letter and
// Ctrl+PgDn / Ctrl+PgUp (and Alt+Right / Alt+Left) step from a text box, the grid and a comment box.
TEST_F(NavigationTest, AltLettersAndCtrlPageKeysStepFromAnyField) {
  // The focused widget is looked up at every press, since each step moves the focus; the key thus
  // starts from the field a user would be in.
  const auto press = [](QKeyCombination key) {
    QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers());
  };
  press(Qt::ALT | Qt::Key_N);
  EXPECT_EQ(window->State().CurrentStep, 1);
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("degreespan"));
  press(Qt::CTRL | Qt::Key_PageDown);
  EXPECT_EQ(window->State().CurrentStep, 2);
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("table"));
  press(Qt::ALT | Qt::Key_N);
  EXPECT_EQ(window->State().CurrentStep, 3);
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("patchdisplay"));
  press(Qt::ALT | Qt::Key_N);
  EXPECT_EQ(window->State().CurrentStep, 3) << "Next > is off on Step 4";
  press(Qt::CTRL | Qt::Key_PageUp);
  EXPECT_EQ(window->State().CurrentStep, 2);
  press(Qt::ALT | Qt::Key_P);
  press(Qt::ALT | Qt::Key_P);
  EXPECT_EQ(window->State().CurrentStep, 0);
  EXPECT_EQ(QApplication::focusWidget(), Control<QWidget>("manifacturer"));
  press(Qt::CTRL | Qt::Key_PageUp);
  EXPECT_EQ(window->State().CurrentStep, 0);
  EXPECT_EQ(Control<QLineEdit>("manifacturer")->text(), QString()) << "no key typed into the box";
  press(Qt::ALT | Qt::Key_Right);
  EXPECT_EQ(window->State().CurrentStep, 1);
  press(Qt::ALT | Qt::Key_Left);
  EXPECT_EQ(window->State().CurrentStep, 0);

  dialog.chosenPath = FilePath("keys.R20");
  // The same key is pressed on step 0 and on step 3, and the dialog's call list tells whether the
  // button acted.
  press(Qt::ALT | Qt::Key_F);
  EXPECT_TRUE(dialog.calls.empty()) << "Finished! is off on Step 1";
  GoToStep(3);
  messages.answers = {MessageAnswer::Yes};
  press(Qt::ALT | Qt::Key_F);
  EXPECT_FALSE(dialog.calls.empty());
  press(Qt::ALT | Qt::Key_C);
  EXPECT_EQ(programEnded, 1);
}

TEST_F(NavigationTest, TheCaptionsKeepTheirTextAndTabFollowsTheScreen) {
  // The texts hold no ampersand, which is how Qt normally marks an Alt letter in a caption,
  // although Alt with a letter does work these buttons.
  for (const auto& [name, caption] :
       {std::pair{ControlName("previous"), "< Previous"}, std::pair{ControlName("nexts"), "Next >"},
        std::pair{ControlName("finished"), "Finished!"}, std::pair{ControlName("cancel"), "Cancel"}}) {
    EXPECT_EQ(Control<QAbstractButton>(name)->text(), QString::fromUtf8(caption));
  }
  // Each list ends with the name it began with, so it also checks that Tab wraps round. Disabled
  // buttons take no focus: previous is missing on step 0 and finished on both pages. One Tab also
  // leaves the grid instead of moving to its next cell.
  const struct {
    int step;
    std::vector<const char*> order;
  } pages[] = {
      {0, {"manifacturer", "model", "nameondesk", "movinghead", "importlibrary", "cancel", "nexts", "manifacturer"}},
      {2, {"table", "add", "delete", "adddef", "previous", "cancel", "nexts", "table"}},
  };
  for (const auto& page : pages) {
    GoToStep(page.step);
    // The start is set by hand so that the walk does not depend on where the focus was. Comparing
    // through string_view compares the characters, where two plain pointers would compare
    // addresses.
    Control<QWidget>(page.order.front() == std::string_view("table") ? ControlName("table")
                                                                     : ControlName("manifacturer"))
        ->setFocus();
    // The name is checked before Tab is pressed, so the first round tests the starting control
    // itself.
    for (const char* expected : page.order) {
      ASSERT_NE(QApplication::focusWidget(), nullptr);
      EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(expected)) << page.step;
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
  }
}

}  // namespace
}  // namespace zandrel
