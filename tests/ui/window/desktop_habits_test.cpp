// SPDX-License-Identifier: MIT
// The desktop's habits on the real window: where the focus lands, undo on
// the grid in view, Ctrl+S, the title, the questions before saving and
// quitting, and typing into the in-cell editors.
#include <QApplication>
#include <QListWidget>
#include <QStyleOptionComboBox>
#include <QToolTip>
#include <QWindow>

#include <fstream>
#include <functional>
#include <string>

#include "core/channels/presets.h"
#include "core/steps/saving.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/window/grid_undo.h"

namespace zandrel {
namespace {

// Sends clicks and shortcuts to the window and then reads back the focused widget, the grids, the
// title and the saved files. File dialogs and message boxes are scripted: a test sets the chosen
// path and the answers before the action that needs them, and afterwards inspects what was asked.
// Ending the program is only counted, so a test can go on past it. The ranges page opens only with
// "goonrange" ticked, so it is reached by way of the page with that box. Each grid has an undo
// history of its own, which several tests rely on.
class DesktopHabitsTest : public WindowTest {
 protected:
  void Redo() { Press(Qt::CTRL | Qt::Key_Y); }

  void Preset(int index) {
    // The panel closes after each preset, so it is opened anew every time.
    Click("adddef");
    Click("Command6", index);
  }

  // Back on Step 4 the box stays ticked but "Next >" is off until it is ticked again.
  void GoToRanges() {
    GoToStep(3);
    // A tick left from an earlier visit is removed first; one click on a ticked box would only
    // turn it off.
    if (Control<QCheckBox>("goonrange")->isChecked()) {
      Click("goonrange");
    }
    Click("goonrange");
    GoToStep(6);
  }

  // Auto split of the current range into ten, with Enter in the count box.
  void SplitIntoTen() {
    Click("Command2");
    // ASSERT leaves only this helper, not the calling test, which goes on after a failure here.
    ASSERT_TRUE(Control<QLineEdit>("arno")->hasFocus());
    QTest::keyClicks(Control<QLineEdit>("arno"), QStringLiteral("10"));
    PressEnter(Control<QLineEdit>("arno"));
    ASSERT_EQ(DataRows("range"), 10);
  }

  QString Focused() const {
    const QWidget* focus = QApplication::focusWidget();
    return focus == nullptr ? QString() : focus->objectName();
  }

  // The title as the desktop shows it, the mark of unsaved work in place.
  QString ShownTitle() const { return window->windowHandle()->title(); }
};

// --- Focus -------------------------------------------------------------------

TEST_F(DesktopHabitsTest, SpaceAfterAutoSplitAndEnterClearsNothing) {
  GoToRanges();
  SplitIntoTen();
  EXPECT_EQ(Focused(), QStringLiteral("range"));
  // Space presses whichever button has the focus; on "rclear" it would cut the ten rows down to
  // one.
  Press(Qt::Key_Space);
  EXPECT_EQ(DataRows("range"), 10);
  // 256 values in ten parts are 25.6 each; the fraction is dropped, so the first part is 0-24 and
  // the second starts at 25.
  EXPECT_EQ(Cell("range", 2, kRangeFrom), QStringLiteral("25"));
}

// The operations run in this order on one grid, and each row count builds on the one before: 1
// row, split to 10, merged to 8, cleared to 1, loaded as 2, and still 2 after the split panel is
// closed unused.
TEST_F(DesktopHabitsTest, EveryRangeOperationLeavesTheFocusOnTheTable) {
  ASSERT_TRUE(rangeTables->SaveNew("two", {{0, 127, "open"}, {128, 255, "closed"}}).Ok());
  GoToRanges();
  const struct {
    const char* name;
    std::function<void()> act;
    int rows;
  } operations[] = {
      {"split", [this] { SplitIntoTen(); }, 10},
      {"merge",
       [this] {
         ClickCell("range", 1, kRangeFrom);
         // Shift extends the selection from row 1 to row 3. Three rows become one, which leaves 10
         // - 2 = 8.
         QTest::mouseClick(Control<GridWidget>("range")->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                           CellCentre("range", 3, kRangeFrom));
         Click("rmerge");
       },
       8},
      {"clear", [this] { Click("rclear"); }, 1},
      {"load",
       [this] {
         Control<QListWidget>("rangeslist")->setCurrentRow(0);
         Click("Command3");
       },
       2},
      {"close the split panel",
       [this] {
         Click("Command2");
         Click("Command1");
       },
       2},
  };
  for (const auto& operation : operations) {
    // The focus is parked on a button first; otherwise the table might just have kept it from the
    // pass before.
    Control<QAbstractButton>("rclear")->setFocus();
    operation.act();
    EXPECT_EQ(DataRows("range"), operation.rows) << operation.name;
    EXPECT_EQ(Focused(), QStringLiteral("range")) << operation.name;
  }
}

TEST_F(DesktopHabitsTest, EachPageShownHasItsFirstBoxOrGridInFocus) {
  const struct {
    int step;
    const char* focused;
  } pages[] = {{1, "degreespan"}, {2, "table"}, {3, "patchdisplay"}, {6, "range"}, {0, "manifacturer"}};
  for (const auto& page : pages) {
    if (page.step == 6) {
      Click("goonrange");
    }
    (page.step == 0 ? Control<QAbstractButton>("previous") : Control<QAbstractButton>("nexts"))->setFocus();
    // The navigation button holds the focus up to here, so the page itself must take it.
    GoToStep(page.step);
    EXPECT_EQ(Focused(), QString::fromUtf8(page.focused)) << page.step;
  }
  // Typing straight after Next goes into the page.
  GoToStep(1);
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
  // The box held 540 and the 1 lands after it: taking the focus does not select the text, or
  // typing would have replaced it.
  EXPECT_EQ(Control<QLineEdit>("degreespan")->text(), QStringLiteral("5401"));
}

// --- Undo --------------------------------------------------------------------

TEST_F(DesktopHabitsTest, UndoActsOnlyOnTheGridInView) {
  GoToStep(2);
  Preset(PresetNamed("pan"));
  ASSERT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Pan"));
  GoToStep(0);
  // A focused line edit uses Ctrl+Z for its own text, so a button gets the focus to let the key go
  // past.
  Control<QAbstractButton>("nexts")->setFocus();
  Undo();
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Pan")) << "Ctrl+Z on Step 1 changes nothing";

  GoToRanges();
  SplitIntoTen();
  GoToStep(2);
  // The split was the later action, yet this undoes the preset, since that is this grid's own last
  // step.
  Undo();
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QString());
  // One undo more than this grid has steps; it must not spill over to the ranges.
  Undo();
  GoToRanges();
  EXPECT_EQ(DataRows("range"), 10) << "Step 3's undo left Step 7's split alone";
  Undo();
  EXPECT_EQ(DataRows("range"), 1);
}

TEST_F(DesktopHabitsTest, AnEditorCommittedUnchangedKeepsTheRedoHistory) {
  GoToStep(2);
  Preset(PresetNamed("pan"));
  Preset(PresetNamed("dimmer"));
  Undo(2);
  ASSERT_EQ(DataRows("table"), 1);
  DoubleClickCell("table", 1, kColDmx2);
  ASSERT_TRUE(EditCombo()->isVisible());
  // Enter writes back the same "0". If that were recorded as a step, the two undone presets could
  // no longer be redone.
  PressEnter(EditCombo()->lineEdit());
  ASSERT_FALSE(EditCombo()->isVisible());
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("99"));
  Redo();
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Pan"));
  Redo();
  EXPECT_EQ(DataRows("table"), 2);
}

TEST_F(DesktopHabitsTest, TheHistoryKeepsItsLastStepsOnly) {
  GoToStep(2);
  const int steps = kUndoSteps + 5;
  for (int i = 0; i < steps; ++i) {
    Click("add");
  }
  ASSERT_EQ(DataRows("table"), 1 + steps);
  Control<GridWidget>("table")->setFocus();
  // With five steps more than the limit, the last five undos find nothing: 1 + (kUndoSteps + 5) -
  // kUndoSteps leaves 6 rows.
  Undo(steps);
  EXPECT_EQ(DataRows("table"), 1 + steps - kUndoSteps) << "the oldest steps were dropped";
}

TEST_F(DesktopHabitsTest, UndoBackToTheStartupGridShowsTheStartupLabels) {
  GoToStep(2);
  auto* complaint = Control<QLabel>("errormessage", 2);
  ASSERT_EQ(complaint->text(), QString());
  Click("add");  // a row beside the start-up row, whose dmx1 is empty
  ASSERT_NE(complaint->text(), QString());
  Control<GridWidget>("table")->setFocus();
  // The undo has to bring back the untouched state as well as the cells: an untouched start-up row
  // raises no complaint and shows 99.
  Undo();
  EXPECT_EQ(complaint->text(), QString());
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("99"));
}

// --- Saving, the title and quitting ---------------------------------------------

TEST_F(DesktopHabitsTest, CtrlSOnStep1WritesTheFileAndTheTitleNamesIt) {
  EXPECT_EQ(ShownTitle(), QStringLiteral("Quorvex - Zandrel"));
  EnterSampleNames();
  EXPECT_TRUE(window->isWindowModified());
  EXPECT_EQ(ShownTitle(), QStringLiteral("Quorvex - Zandrel*"));

  dialog.chosenPath = FilePath("SPOT250.R20");
  Control<QLineEdit>("model")->setFocus();
  Press(Qt::CTRL | Qt::Key_S);
  // The line breaks on both sides make this match a whole line, CR LF included.
  EXPECT_NE(ReadFileBytes(dialog.chosenPath).find("\r\nDEVICE SPOT250\r\n"), std::string::npos);
  EXPECT_EQ(window->State().CurrentStep, 0);
  EXPECT_EQ(window->windowFilePath().toStdString(), dialog.chosenPath);
  EXPECT_FALSE(window->isWindowModified());
  EXPECT_EQ(ShownTitle(), QStringLiteral("SPOT250.R20 - Quorvex - Zandrel"));

  QTest::keyClicks(Control<QLineEdit>("model"), QStringLiteral("X"));
  EXPECT_EQ(ShownTitle(), QStringLiteral("SPOT250.R20* - Quorvex - Zandrel"));
  // Taking the X out again clears the mark, so what counts is a difference from the saved content,
  // not the fact of an edit.
  QTest::keyClick(Control<QLineEdit>("model"), Qt::Key_Backspace);
  EXPECT_EQ(ShownTitle(), QStringLiteral("SPOT250.R20 - Quorvex - Zandrel")) << "back as saved";
}

TEST_F(DesktopHabitsTest, CtrlSWritesTheOpenedFileAgainWithoutADialog) {
  const std::string path = FilePath("MAC250.R20");
  std::ofstream(path, std::ios::binary) << Spot250GoldenBytes();
  ASSERT_TRUE(window->OpenProfile(path));
  Type("nameondesk", QStringLiteral("MAC250"));
  EXPECT_EQ(ShownTitle(), QStringLiteral("MAC250.R20* - Quorvex - Zandrel"));
  Press(Qt::CTRL | Qt::Key_S);
  EXPECT_NE(ReadFileBytes(path).find("\r\nDEVICE MAC250\r\n"), std::string::npos);
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_TRUE(messages.shown.empty()) << "no box to dismiss";
  EXPECT_EQ(ShownTitle(), QStringLiteral("MAC250.R20 - Quorvex - Zandrel"));
  const auto* status = window->findChild<QLabel*>(QStringLiteral("statusline"));
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->isVisible());
  EXPECT_TRUE(status->text().startsWith(QStringLiteral("Saved MAC250.R20 at "))) << status->text().toStdString();

  // Save As asks for a name, and Ctrl+S then follows the new file.
  Type("nameondesk", QStringLiteral("MAC251"));
  EXPECT_TRUE(status->text().isEmpty()) << "the note goes with the next change";
  dialog.chosenPath = FilePath("MAC251.R20");
  Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  ASSERT_EQ(dialog.proposed, path);
  EXPECT_NE(ReadFileBytes(dialog.chosenPath).find("DEVICE MAC251"), std::string::npos);
  dialog.calls.clear();
  Type("nameondesk", QStringLiteral("MAC252"));
  Press(Qt::CTRL | Qt::Key_S);
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_NE(ReadFileBytes(dialog.chosenPath).find("DEVICE MAC252"), std::string::npos);
  // The first file stays as it was when Save As moved on: neither MAC251 nor MAC252 reached it.
  EXPECT_NE(ReadFileBytes(path).find("DEVICE MAC250"), std::string::npos);

  // The quit question's Save writes the same way.
  Type("nameondesk", QStringLiteral("MAC253"));
  messages.answers = {MessageAnswer::Save};
  Click("cancel");
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_NE(ReadFileBytes(dialog.chosenPath).find("DEVICE MAC253"), std::string::npos);
  EXPECT_EQ(programEnded, 1);
}

TEST_F(DesktopHabitsTest, CtrlSOverAFileWithReaderNotesAsksOnce) {
  std::string bytes = Spot250GoldenBytes();
  // Both texts are 8 characters long. The changed value is one the reader takes note of, and it is
  // lost when the file is written again.
  bytes.replace(bytes.find("MINDMX=1"), 8, "MINDMX=5");
  const std::string path = FilePath("odd.R20");
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(window->OpenProfile(path));
  // Messages from opening are dropped, so the counts below are for saving alone.
  messages.shown.clear();
  messages.answers = {MessageAnswer::No};
  Press(Qt::CTRL | Qt::Key_S);
  ASSERT_EQ(messages.shown.size(), 1U);
  EXPECT_EQ(messages.shown[0].text, DropReaderNotesQuestion(path).text);
  EXPECT_EQ(ReadFileBytes(path), bytes);
  messages.answers = {MessageAnswer::Yes};
  Press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(ReadFileBytes(path).find("MINDMX=5"), std::string::npos);
  // After the Yes the question is not put again, so a third save leaves the count at 2.
  Press(Qt::CTRL | Qt::Key_S);
  EXPECT_EQ(messages.shown.size(), 2U);
  EXPECT_TRUE(dialog.calls.empty());
}

TEST_F(DesktopHabitsTest, OpeningAFileNamesItInTheTitle) {
  const std::string path = FilePath("opened.R20");
  std::ofstream(path, std::ios::binary) << Spot250GoldenBytes();
  ASSERT_TRUE(window->OpenProfile(path));
  EXPECT_EQ(ShownTitle(), QStringLiteral("opened.R20 - Quorvex - Zandrel"));
  EXPECT_FALSE(window->isWindowModified());
}

TEST_F(DesktopHabitsTest, FinishedWithComplaintsAsksFirstNamingThePages) {
  GoToStep(3);  // the start-up channel row and the empty names complain
  dialog.chosenPath = FilePath("flawed.R20");
  messages.answers = {MessageAnswer::No};
  Click("finished");
  ASSERT_EQ(messages.shown.size(), 1U);
  EXPECT_EQ(messages.shown[0].text,
            "Step 1 and Step 3 still have complaints (in red on the page). Save the profile anyway?");
  EXPECT_TRUE(dialog.calls.empty());
  EXPECT_EQ(ReadFileBytes(dialog.chosenPath), "");

  messages.answers = {MessageAnswer::Yes};
  Click("finished");
  EXPECT_NE(ReadFileBytes(dialog.chosenPath), "");
  // back() is needed because the question comes first; the note about the created file is the last
  // box.
  EXPECT_EQ(messages.shown.back().text, "File " + dialog.chosenPath + " has been created!");
}

TEST_F(DesktopHabitsTest, TheQuitQuestionComesOnlyWithUnsavedWork) {
  Click("cancel");
  EXPECT_TRUE(messages.shown.empty()) << "nothing entered";
  EXPECT_EQ(programEnded, 1);

  EnterSampleNames();
  messages.answers = {MessageAnswer::No};
  // close() returns false when the window refuses to close, which is what No means here.
  EXPECT_FALSE(window->close());
  ASSERT_EQ(messages.shown.size(), 1U);
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNoSave);

  // Save: the file first, then the end; a cancelled save keeps the window.
  dialog.confirms = false;
  messages.answers = {MessageAnswer::Save};
  Click("cancel");
  // Still 1 from the first click: the dialog was cancelled, so nothing was saved and the program
  // goes on.
  EXPECT_EQ(programEnded, 1);
  dialog.confirms = true;
  dialog.chosenPath = FilePath("SPOT250.R20");
  messages.answers = {MessageAnswer::Save};
  Click("cancel");
  EXPECT_NE(ReadFileBytes(dialog.chosenPath), "");
  EXPECT_EQ(programEnded, 2);

  const std::size_t asked = messages.shown.size();
  EXPECT_TRUE(window->close()) << "right after saving";
  EXPECT_EQ(messages.shown.size(), asked);
  EXPECT_EQ(programEnded, 3);
}

// --- Typing into the editors -----------------------------------------------------

TEST_F(DesktopHabitsTest, TypingInAChoiceCellPicksItsEntryOrSaysNone) {
  GoToStep(2);
  // The typed word matches without regard to case and without the leading code: "tilt" finds "F>
  // Tilt".
  TypeIntoChannelCell(1, kColAttributeType, QStringLiteral("tilt"));
  EXPECT_EQ(Cell("table", 1, kColAttributeType), QStringLiteral("F> Tilt"));
  EXPECT_FALSE(QToolTip::isVisible());

  TypeIntoChannelCell(1, kColAttributeType, QStringLiteral("spin"));
  EXPECT_EQ(Cell("table", 1, kColAttributeType), QStringLiteral("F> Tilt"));
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), QStringLiteral("No entry matches \"spin\"; the cell keeps its text."));
  // The tooltip is shared by the whole application and could otherwise still be up in the next
  // test.
  QToolTip::hideText();
}

TEST_F(DesktopHabitsTest, OnlyChoiceCellsShowADropDownArrow) {
  GoToStep(2);
  const auto arrowWidth = [this] {
    QStyleOptionComboBox option;
    option.initFrom(EditCombo());
    // initFrom() copies only general widget state, so the editable flag is set by hand; the
    // style's layout can depend on it.
    option.editable = true;
    return EditCombo()
        ->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, EditCombo())
        .width();
  };
  for (const auto& [col, arrow] : {std::pair{kColAttributeLabel, false}, std::pair{kColChannelType, true},
                                   std::pair{kColDmx1, false}, std::pair{kColCurve, true}}) {
    DoubleClickCell("table", 1, col);
    ASSERT_TRUE(EditCombo()->isVisible());
    EXPECT_EQ(arrowWidth() > 0, arrow) << col;
    // And as drawn: the arrow's glyph in the right end, or the plain field there.
    const QImage drawn = EditCombo()->grab().toImage();
    // Ten pixels of the middle row are sampled near the right edge. A plain field gives one colour
    // there and a glyph gives more.
    QSet<QRgb> colours;
    for (int x = drawn.width() - 14; x < drawn.width() - 4; ++x) {
      colours.insert(drawn.pixel(x, drawn.height() / 2));
    }
    EXPECT_EQ(colours.size() > 1, arrow) << col;
    // The typed text has the arrow's room too.
    EXPECT_EQ(EditCombo()->lineEdit()->width() > EditCombo()->width() - 12, !arrow) << col;
    PressEnter(EditCombo()->lineEdit());
  }
}

TEST_F(DesktopHabitsTest, RangeNumbersOpenSelectedAndTheLabelAtItsEnd) {
  GoToRanges();
  auto* text = Control<QLineEdit>("redittext");
  DoubleClickCell("range", 1, kRangeTo);
  // The number is selected, so typing 99 replaces 255 instead of making 25599.
  EXPECT_EQ(text->selectedText(), QStringLiteral("255"));
  QTest::keyClicks(text, QStringLiteral("99"));
  PressEnter(text);
  EXPECT_EQ(Cell("range", 1, kRangeTo), QStringLiteral("99"));

  DoubleClickCell("range", 1, kRangeLabel);
  EXPECT_EQ(text->selectedText(), QString());
  // Nothing selected and the cursor last: typing adds to a label rather than replacing it.
  EXPECT_EQ(text->cursorPosition(), text->text().size());
}

}  // namespace
}  // namespace zandrel
