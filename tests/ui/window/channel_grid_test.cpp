// SPDX-License-Identifier: MIT
#include <string>

#include "core/channels/presets.h"
#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

// Drives the channel table through the window's own widgets, with mouse and key events, and reads
// back cell texts, labels and focus. Every test starts with the table's page in view. Cells are
// edited in one combo box inside "editframe": a double click or a key opens it, and Enter, a click
// on another cell or "nexts" writes its text back. Presets add rows through the "defaultsframe"
// panel instead. The last test follows a fixture from presets to the saved file.
class ChannelGridWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Steps count from 0 here and from 1 in the texts the user sees, so this is the page called
    // Step 3.
    GoToStep(2);
  }

  // Types into the open editor and presses Enter there.
  void TypeIntoEditorAndEnter(const QString& text) {
    QLineEdit* field = EditCombo()->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, text);
    PressEnter(field);
  }
};

TEST_F(ChannelGridWindowTest, WheelChoiceIsStoredWhole) {
  DoubleClickCell("table", 1, kColWheel);
  ASSERT_TRUE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_EQ(Control<QGroupBox>("editframe")->title(), QStringLiteral("wheel"));
  QComboBox* combo = EditCombo();
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("1> A (left)"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("61> B (right)"));
  combo->setCurrentIndex(1);
  PressEnter(combo->lineEdit());
  EXPECT_EQ(Cell("table", 1, kColWheel), QStringLiteral("61> B (right)"));
  EXPECT_FALSE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_TRUE(Control<GridWidget>("table")->hasFocus());
  EXPECT_EQ(combo->count(), 2);  // Enter adds nothing to the list
}

TEST_F(ChannelGridWindowTest, EditorLiesOverTheCellItEdits) {
  DoubleClickCell("table", 1, kColDmx2);
  const auto* table = Control<GridWidget>("table");
  // pos() is relative to the parent widget, so the cell's offset within the grid is added to the
  // grid's own offset, both brought from twips to pixels.
  const QPoint expected(table->Left() / kTwipsPerPixel + table->ColPos(kColDmx2) / kTwipsPerPixel,
                        table->Top() / kTwipsPerPixel + table->RowPos(1) / kTwipsPerPixel);
  EXPECT_EQ(Control<QGroupBox>("editframe")->pos(), expected);
  EXPECT_EQ(EditCombo()->currentText(), QStringLiteral("0"));
}

TEST_F(ChannelGridWindowTest, AKeyOpensTheEditorWithTheKeyInPlaceOfTheText) {
  ClickCell("table", 1, kColDmx2);
  // The key goes to the grid, not to an editor. The cell held "0", so "07" or "70" would mean the
  // old text was kept.
  QTest::keyClick(Control<GridWidget>("table"), Qt::Key_7);
  ASSERT_TRUE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_EQ(EditCombo()->currentText(), QStringLiteral("7"));
  EXPECT_TRUE(EditCombo()->hasFocus());
}

TEST_F(ChannelGridWindowTest, NextCommitsAPendingEditFromAnyPagePreviousLeavesItPending) {
  DoubleClickCell("table", 1, kColDmx1);
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("7"));
  Click("previous");
  EXPECT_EQ(Cell("table", 1, kColDmx1), QString());
  Click("nexts");  // from page 1: commits, back on page 2
  EXPECT_EQ(Cell("table", 1, kColDmx1), QStringLiteral("7"));
  EXPECT_FALSE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("7"));
}

TEST_F(ChannelGridWindowTest, ClickOnAnotherCellWritesWhereTheEditorWasOpened) {
  DoubleClickCell("table", 1, kColAttributeLabel);
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("Gobo"));
  // The text belongs to the cell the editor was opened on; writing to the one just clicked would
  // put "Gobo" in the comment column.
  ClickCell("table", 1, kColComment);
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Gobo"));
  EXPECT_EQ(Cell("table", 1, kColComment), QString());
}

TEST_F(ChannelGridWindowTest, PresetsAppendRowsAndCloseThePanel) {
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("99"));
  Click("adddef");
  EXPECT_TRUE(Control<QGroupBox>("defaultsframe")->isVisible());
  Click("Command6", PresetNamed("dimmer"));
  EXPECT_FALSE(Control<QGroupBox>("defaultsframe")->isVisible());
  ASSERT_EQ(DataRows("table"), 1) << "in place of the untouched start-up row";
  EXPECT_EQ(Cell("table", 1, kColDmx1), QStringLiteral("1"));
  EXPECT_EQ(Cell("table", 1, kColChannelType), QStringLiteral("HTP (usually dimmer)"));
  EXPECT_EQ(Control<QLabel>("errormessage", 2)->text(), QString()) << "no row left to complain of";
  Click("adddef");
  // The dimmer holds channel 1, so this two-channel preset takes the next free ones, 2 and 3.
  Click("Command6", PresetNamed("pan16"));
  EXPECT_EQ(Cell("table", 2, kColDmx1), QStringLiteral("2"));
  EXPECT_EQ(Cell("table", 2, kColDmx2), QStringLiteral("3"));
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("3"));
  Undo();
  Undo();
  // One row is also what the dimmer alone would leave after a single undo, so the cell check that
  // follows is needed too.
  EXPECT_EQ(DataRows("table"), 1);
  EXPECT_EQ(Cell("table", 1, kColDmx2), QStringLiteral("0")) << "the start-up row back in one step";
}

TEST_F(ChannelGridWindowTest, AddDefaultAgainEscapeAndAClickOnTheGridCloseThePanel) {
  auto* panel = Control<QGroupBox>("defaultsframe");
  Click("adddef");
  Click("adddef");
  EXPECT_FALSE(panel->isVisible());
  for (QWidget* focus :
       {Control<QWidget>("table"), Control<QWidget>("Command6", PresetNamed("tilt16")), Control<QWidget>("adddef")}) {
    // The previous pass closed the panel, so it is opened afresh for each place Escape must work
    // from: the grid, a button inside the panel and the button that opens it.
    Click("adddef");
    ASSERT_TRUE(panel->isVisible());
    focus->setFocus();
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible()) << focus->objectName().toStdString();
  }
  Click("adddef");
  ClickCell("table", 1, kColDmx1);  // every click on the grid closes the panel
  EXPECT_FALSE(panel->isVisible());
  EXPECT_EQ(DataRows("table"), 1);
}

TEST_F(ChannelGridWindowTest, NewAndDeleteLine) {
  Click("add");
  Click("add");
  ASSERT_EQ(DataRows("table"), 3);
  ClickCell("table", 2, kColDmx1);
  Click("delete");
  ASSERT_EQ(DataRows("table"), 2);
  // Model sections count from 0, so section 1 is grid row 2. Deleting the second of rows 1, 2, 3
  // leaves the labels 1 and 3, not renumbered.
  EXPECT_EQ(Control<GridWidget>("table")->model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("3"));
  Click("add");  // labelled with its index, so a second 3
  EXPECT_EQ(Control<GridWidget>("table")->model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("3"));
}

TEST_F(ChannelGridWindowTest, ExampleFixtureBuiltInTheWindowWritesTheExampleFile) {
  for (const int preset : {PresetNamed("pan"), PresetNamed("tilt16"), PresetNamed("dimmer")}) {
    Click("adddef");
    Click("Command6", preset);
  }
  EnterSampleNames();
  GoToStep(3);
  Control<QPlainTextEdit>("morecomment")->setPlainText(QStringLiteral("Tour rig\nCheck gobo wheel"));
  // The save time goes into the file, so the clock is set before saving.
  clock.now = kSpot250SaveTime;
  dialog.chosenPath = FilePath("SPOT250.R20");
  Click("finished");

  std::string expected = Spot250GoldenBytes();
  // The golden bytes name their own path and the saved file names the one chosen here. Only that
  // text is swapped; the rest must match byte for byte.
  expected.replace(expected.find(kSpot250Path), std::string(kSpot250Path).size(), dialog.chosenPath);
  EXPECT_EQ(ReadFileBytes(dialog.chosenPath), expected);
  EXPECT_EQ(Control<QLabel>("errormessage", 3)->text(), QString());  // the example has no complaint
}

}  // namespace
}  // namespace zandrel
