// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QSet>

#include "core/channels/presets.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/widgets/usage_picture.h"

namespace zandrel {
namespace {

// Drives the window's undo and redo with key presses and compares what the grids, labels and text
// boxes show afterwards. Press sends a key to whichever widget has the focus, so the focus decides
// whether it undoes typing or a grid step, and the tests place it before they press. Each test
// starts on a fresh window from the fixture, so its undo steps count from the start-up grid, and
// every later expectation depends on the exact order of edits before it.
class UndoWindowTest : public WindowTest {
 protected:
  void Redo(int times = 1) {
    for (int i = 0; i < times; ++i) {
      Press(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    }
  }

  void Preset(int index) {
    Click("adddef");
    Click("Command6", index);
  }

  // The "#" cell, which the view shows as the row's header.
  QString RowLabel(ControlName gridName, int row) const {
    // Callers count rows from 1 below the header, the model from 0, so row 3 is section 2.
    return Control<GridWidget>(gridName)->model()->headerData(row - 1, Qt::Vertical).toString();
  }

  // "#", "dmx1" and "dmx2" of every row.
  QStringList Offsets() const {
    QStringList rows;
    for (int row = 1; row <= DataRows("table"); ++row) {
      // Tilt on channels 2 and 3 gives "# 2 3"; a row with one channel shows 0 as its second, as
      // in "# 1 0".
      rows.append(RowLabel("table", row) + QLatin1Char(' ') + Cell("table", row, kColDmx1) + QLatin1Char(' ') +
                  Cell("table", row, kColDmx2));
    }
    return rows;
  }

  QString DmxChannels() const { return Control<QLabel>("dmxchannels")->text(); }

  void GoToRanges() {
    GoToStep(3);
    // Click fails on a hidden or disabled button, so the window has to be on step 3 before this
    // press.
    Click("goonrange");
    GoToStep(6);
  }
};

TEST_F(UndoWindowTest, PresetsUndoneToTheStartupGridAndRedoneWithTheirOffsets) {
  GoToStep(2);
  const QStringList startup = Offsets();
  // Pan takes channel 1, the 16 bit tilt 2 and 3, and the dimmer 4, which is why the channel label
  // reads 4 below, and 3 once the dimmer is undone.
  Preset(PresetNamed("pan"));
  Preset(PresetNamed("tilt16"));
  Preset(PresetNamed("dimmer"));
  // The first in place of the untouched start-up row.
  const QStringList presets = {QStringLiteral("# 1 0"), QStringLiteral("# 2 3"), QStringLiteral("# 4 0")};
  ASSERT_EQ(Offsets(), presets);
  ASSERT_EQ(DmxChannels(), QStringLiteral("4"));

  Undo();
  EXPECT_EQ(Offsets(), presets.mid(0, 2));
  EXPECT_EQ(DmxChannels(), QStringLiteral("3"));
  Undo(3);  // the last one finds nothing before the start-up grid
  EXPECT_EQ(Offsets(), startup);
  EXPECT_EQ(Cell("table", 1, kColChannelType), QString());
  EXPECT_EQ(DmxChannels(), QStringLiteral("99"));

  Redo(3);
  EXPECT_EQ(Offsets(), presets);
  EXPECT_EQ(Cell("table", 2, kColAttributeLabel), QStringLiteral("Tilt"));
  EXPECT_EQ(DmxChannels(), QStringLiteral("4"));
  // One step back gives Ctrl+Y something to redo, so both redo keys are covered.
  Undo();
  Press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(Offsets(), presets);
  Redo();  // nothing left to redo
  EXPECT_EQ(Offsets(), presets);
}

TEST_F(UndoWindowTest, SplitIntoTenIsUndoneToOneBandInOneStep) {
  GoToRanges();
  Click("Command2");
  Type("arno", QStringLiteral("10"));
  Click("rgo");
  ASSERT_EQ(DataRows("range"), 10);
  ASSERT_GE(BandColourCount(), 10);  // and a few of the passes' between them

  Undo();
  // The split added nine rows, and a single undo has to take them all back.
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(Cell("range", 1, kRangeTo), QStringLiteral("255"));
  EXPECT_EQ(Cell("range", 1, kRangeLabel), QStringLiteral("label here"));
  EXPECT_EQ(BandColourCount(), 1);
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());

  Redo();
  ASSERT_EQ(DataRows("range"), 10);
  // The tenth band carries the number 9.
  EXPECT_EQ(Cell("range", 10, kRangeLabel), QStringLiteral("splitted 9"));
  EXPECT_GE(BandColourCount(), 10);
}

// The undo and redo keys while an editor or a text box has the focus belong
// to its typing; the grids' steps stay as they were.
TEST_F(UndoWindowTest, UndoKeysInAnOpenEditorOrATextBoxUndoTypingOnly) {
  GoToStep(2);
  Preset(PresetNamed("pan"));
  Preset(PresetNamed("dimmer"));
  Undo();  // leaves the dimmer to redo
  ASSERT_EQ(DataRows("table"), 1);

  GoToStep(0);
  Type("model", QStringLiteral("Spot"));
  Undo();
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QString());
  // The dimmer is still waiting to be redone, so a key that slipped through to the channel grid
  // would make two rows here.
  Press(Qt::CTRL | Qt::Key_Y);
  EXPECT_EQ(DataRows("table"), 1);

  GoToStep(2);
  DoubleClickCell("table", 1, kColAttributeLabel);
  ASSERT_TRUE(EditCombo()->hasFocus());
  EditCombo()->lineEdit()->selectAll();
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("Spin"));
  Undo();
  EXPECT_EQ(EditCombo()->currentText(), QStringLiteral("Pan"));
  EXPECT_TRUE(Control<QGroupBox>("editframe")->isVisible());
  Press(Qt::CTRL | Qt::Key_Y);
  Redo();
  EXPECT_EQ(EditCombo()->currentText(), QStringLiteral("Spin"));
  EXPECT_EQ(DataRows("table"), 1);
  // Enter turns the typed label into a grid step of its own, on top of the pan preset; the two
  // undos at the end of the test take back first one, then the other.
  PressEnter(EditCombo()->lineEdit());
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Spin"));

  GoToRanges();
  DoubleClickCell("range", 1, kRangeLabel);
  QTest::keyClicks(Control<QLineEdit>("redittext"), QStringLiteral("x"));
  Undo();
  EXPECT_EQ(Control<QLineEdit>("redittext")->text(), QStringLiteral("label here"));

  // With the focus off the text box, the next Ctrl+Z is no longer undoing typing.
  Control<GridWidget>("range")->setFocus();
  Undo();  // first commits the range editor, which writes nothing; the range table has no step
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_EQ(Cell("range", 1, kRangeLabel), QStringLiteral("label here"));
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Spin")) << "the channel grid is not shown";

  GoToStep(2);
  Undo();
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Pan"));
  Undo();
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QString()) << "the start-up row back";
}

TEST_F(UndoWindowTest, AnEditorLeftOpenIsCommittedAndTheCommitUndone) {
  GoToStep(2);
  Preset(PresetNamed("pan"));     // on 1
  Preset(PresetNamed("tilt16"));  // on 2 and 3
  auto* complaint = Control<QLabel>("errormessage", 2);
  ASSERT_EQ(complaint->text(), QString());
  DoubleClickCell("table", 2, kColDmx2);
  QLineEdit* field = EditCombo()->lineEdit();
  field->selectAll();
  // Moves tilt's second channel from 3 to 1, which pan already uses.
  QTest::keyClicks(field, QStringLiteral("1"));
  Control<GridWidget>("table")->setFocus();  // the edit stays pending

  Undo();
  EXPECT_FALSE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_EQ(Cell("table", 2, kColDmx2), QStringLiteral("3"));
  EXPECT_EQ(DmxChannels(), QStringLiteral("3"));
  // Redo brings back the 1, which shows that the pending edit was committed as a step before it
  // was undone. Channels 1, 2 and 1 are now in use, so the label drops from 3 to 2.
  Redo();
  EXPECT_EQ(Cell("table", 2, kColDmx2), QStringLiteral("1"));
  EXPECT_EQ(DmxChannels(), QStringLiteral("2"));
  EXPECT_EQ(complaint->text(), QStringLiteral("DMX channel duplicated at line 2"));
  // The first undo takes back the edit, the second the tilt preset, leaving pan alone and no
  // duplicate to complain about.
  Undo(2);
  EXPECT_EQ(DataRows("table"), 1);
  EXPECT_EQ(complaint->text(), QString());
}

TEST_F(UndoWindowTest, TheChangedRowBecomesCurrentAndIsScrolledIntoView) {
  GoToStep(2);
  // The grid starts with one row, so 59 clicks make 60, enough to need scrolling.
  for (int row = 2; row <= 60; ++row) {
    Click("add");
  }
  auto* table = Control<GridWidget>("table");
  table->scrollToTop();
  ClickCell("table", 3, kColDmx1);
  Click("delete");
  table->scrollToBottom();
  // Row 3 must be out of sight first, or the check after the undo would pass without any
  // scrolling.
  ASSERT_FALSE(table->viewport()->rect().intersects(table->visualRect(table->model()->index(2, 0))));

  Undo();
  EXPECT_EQ(RowLabel("table", 3), QStringLiteral("3"));
  EXPECT_EQ(table->currentIndex().row(), 2);
  EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(table->currentIndex())));

  Undo();  // the last "new line"
  EXPECT_EQ(DataRows("table"), 59);
  // Row 60 is gone, so the last remaining row, index 58, becomes current.
  EXPECT_EQ(table->currentIndex().row(), 58);
  EXPECT_TRUE(table->viewport()->rect().contains(table->visualRect(table->currentIndex())));
}

}  // namespace
}  // namespace zandrel
