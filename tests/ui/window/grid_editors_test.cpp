// SPDX-License-Identifier: MIT
// The in-cell editors of both grids in the real window: where every press on
// a grid commits, how an editor stays on its cell while the grid scrolls or
// its columns are resized, Enter and Esc in the editors, the range selection
// that merge uses, and the presets near the highest DMX number.
#include <QHeaderView>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <string>

#include "core/channels/presets.h"
#include "core/grid/text_grid.h"
#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

// Drives the real window with simulated mouse, wheel and key events, then reads back cell texts,
// focus and the place of the editor's frame. A test first brings the window to a page, through
// ChannelRows or FourRanges where it needs more rows, opens an editor on a cell and checks what a
// press, a scroll or a key does to it. ExpectOnCell is the shared measure: it compares the frame
// with the cell's rectangle in their common parent's coordinates. Grid rows and columns count from
// 1, while the steps passed to GoToStep count from 0.
class GridEditorsTest : public WindowTest {
 protected:
  GridWidget* Grid(ControlName name) const { return Control<GridWidget>(name); }

  // Where the frame must stand: its top-left corner on the cell's, in the
  // page that holds both.
  static QPoint CellCorner(const GridWidget& grid, const QWidget& frame, int row, int col) {
    // CellRect is in viewport coordinates but a child's pos() is in its parent's, so the corner is
    // mapped before the two are compared. mapTo needs the frame's parent to be an ancestor of the
    // viewport.
    return grid.viewport()->mapTo(frame.parentWidget(), grid.CellRect(row, col).topLeft());
  }

  // The frame is shown on the cell, and what it shows lies within the viewport.
  static void ExpectOnCell(const GridWidget& grid, const QWidget& frame, int row, int col, const char* when) {
    // A failed ASSERT leaves this helper, not the test that called it, so the text in when is what
    // tells which stage went wrong.
    ASSERT_TRUE(frame.isVisible()) << when;
    EXPECT_EQ(frame.pos(), CellCorner(grid, frame, row, col)) << when;
    const QRect viewport(grid.viewport()->mapTo(frame.parentWidget(), QPoint(0, 0)), grid.viewport()->size());
    // An empty mask means that none is set and the whole frame shows. A set mask is in the frame's
    // own coordinates, so it is moved by the frame's position: a mask from x 0 to 30 on a frame at
    // x 100 shows 100 to 130.
    const QRect shown = (frame.mask().isEmpty() ? QRegion(frame.rect()) : frame.mask()).boundingRect();
    EXPECT_TRUE(viewport.contains(shown.translated(frame.pos()))) << when;
  }

  // A cell that an edge cuts counts as out of view, since contains needs the whole rectangle, and
  // so does one without an area.
  static bool FullyInView(const GridWidget& grid, int row, int col) {
    const QRect cell = grid.CellRect(row, col);
    return !cell.isEmpty() && grid.viewport()->rect().contains(cell);
  }

  static void Wheel(GridWidget& grid, int notches) {
    const QPointF at = QPointF(grid.viewport()->rect().center());
    // One notch is 120 units, and a negative y turns the wheel towards the user: 2 notches give
    // -240 and scroll down, -2 scroll back up. sendEvent delivers at once, so the caller can check
    // positions on the next line.
    QWheelEvent wheel(at, grid.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &wheel);
  }

  // Drags the slider of a scroll bar by pixels along it.
  static void DragSlider(QScrollBar& bar, int pixels) {
    // initStyleOption of a scroll bar is protected, so the option is filled by hand. The style
    // works out the slider's rectangle from the range, page step and position; with one of these
    // left out the press could miss the slider and page the grid instead.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    if (bar.orientation() == Qt::Horizontal) {
      option.state |= QStyle::State_Horizontal;
    }
    const QPoint from =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar).center();
    // The distance is in pixels of the bar, not in scroll steps, so how far the grid moves depends
    // on its length. A negative distance drags up or left, and one beyond the end stops at the
    // end.
    const QPoint to = from + (bar.orientation() == Qt::Vertical ? QPoint(0, pixels) : QPoint(pixels, 0));
    QTest::mousePress(&bar, Qt::LeftButton, {}, from);
    QTest::mouseMove(&bar, (from + to) / 2);
    QTest::mouseMove(&bar, to);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, to);
  }

  // Step 3 with this many data rows, from "new line".
  void ChannelRows(int rows) {
    GoToStep(2);
    // Rows already there are counted, and a grid that has enough is left alone. The loop relies on
    // "add" giving a new row at each press.
    while (DataRows("table") < rows) {
      Click("add");
    }
  }

  // Step 7 with the single range split into four.
  void FourRanges() {
    Click("nexts");
    Click("nexts");
    Click("nexts");
    Click("goonrange");
    GoToStep(6);
    ClickCell("range", 1, 1);
    Click("Command2");
    // Four parts of the 256 values are 64 wide: 0-63, 64-127, 128-191 and 192-255, labelled
    // "splitted 0" to "splitted 3". The tests below count on these bounds and labels.
    Control<QLineEdit>("arno")->setText(QStringLiteral("4"));
    Click("rgo");
    ASSERT_EQ(DataRows("range"), 4);
  }

  // Joins a row's bounds and label for one comparison, as in "64-127 splitted 1".
  QString Range(int row) const {
    return Cell("range", row, 1) + QLatin1Char('-') + Cell("range", row, 2) + QLatin1Char(' ') + Cell("range", row, 3);
  }
};

// The two headers have viewports of their own, so a press there does not reach the grid's
// viewport. A press below the rows does reach it but hits no cell.
enum class Outside { HeaderRow, NumberColumn, BelowTheRows };

struct OutsideCase {
  const char* name;
  Outside where;
  // GoogleTest finds this by argument lookup and prints the name in place of the struct's bytes.
  friend void PrintTo(const OutsideCase& c, std::ostream* out) { *out << c.name; }
};

class ClickOutsideTheCells : public GridEditorsTest, public testing::WithParamInterface<OutsideCase> {};

TEST_P(ClickOutsideTheCells, CommitsTheTypedTextAndHidesThePresetPanel) {
  GoToStep(2);
  DoubleClickCell("table", 1, kColAttributeLabel);
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("Gobo"));
  // The preset panel opens while the typed text is still uncommitted. It has to be seen open
  // first, or the check that the press hides it would prove nothing.
  Click("adddef");
  ASSERT_TRUE(Control<QGroupBox>("defaultsframe")->isVisible());

  GridWidget* table = Grid("table");
  // The cell's rectangle gives the x for the column header and the y for the row header, so those
  // presses land beside the edited cell, in its own column and row.
  const QRect label = table->CellRect(1, kColAttributeLabel);
  switch (GetParam().where) {
    case Outside::HeaderRow:
      QTest::mouseClick(table->horizontalHeader()->viewport(), Qt::LeftButton, {},
                        QPoint(label.center().x(), table->horizontalHeader()->height() / 2));
      break;
    case Outside::NumberColumn:
      QTest::mouseClick(table->verticalHeader()->viewport(), Qt::LeftButton, {},
                        QPoint(table->verticalHeader()->width() / 2, label.center().y()));
      break;
    case Outside::BelowTheRows:
      // The grid has one data row here, so 40 pixels below its bottom edge is empty viewport.
      QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, QPoint(label.center().x(), label.bottom() + 40));
      break;
  }
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Gobo"));
  EXPECT_FALSE(Control<QGroupBox>("editframe")->isVisible());
  // A hidden frame alone does not show that the edit has ended, because it also hides while its
  // cell is scrolled out of view. The tag back at "0" is checked for that reason.
  EXPECT_EQ(Control<QGroupBox>("editframe")->property("tag").toString(), QStringLiteral("0"));
  EXPECT_FALSE(Control<QGroupBox>("defaultsframe")->isVisible());
  // Unlike a press on another cell, one outside the cells leaves the selection where the edit was.
  EXPECT_EQ(table->Grid().Row(), 1);
  EXPECT_EQ(table->Grid().Col(), kColAttributeLabel);
  // Enter now opens the editor afresh on the written text.
  QTest::keyClick(table, Qt::Key_Return);
  EXPECT_EQ(EditCombo()->currentText(), QStringLiteral("Gobo"));
}

INSTANTIATE_TEST_SUITE_P(Places, ClickOutsideTheCells,
                         testing::Values(OutsideCase{"HeaderRow", Outside::HeaderRow},
                                         OutsideCase{"NumberColumn", Outside::NumberColumn},
                                         OutsideCase{"BelowTheRows", Outside::BelowTheRows}),
                         [](const testing::TestParamInfo<OutsideCase>& test) { return std::string(test.param.name); });

TEST_F(GridEditorsTest, ChannelEditorFollowsItsCellThroughWheelScrollBarAndColumnResize) {
  ChannelRows(40);
  GridWidget* table = Grid("table");
  auto* frame = Control<QGroupBox>("editframe");
  DoubleClickCell("table", 3, kColAttributeLabel);
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("kept"));
  ExpectOnCell(*table, *frame, 3, kColAttributeLabel, "opened");

  // Two notches move six rows, which takes row 3 off the top. The ASSERT that follows tells a grid
  // that did not scroll from an editor that did not hide.
  Wheel(*table, 2);  // three rows a notch
  ASSERT_FALSE(table->CellRect(3, kColAttributeLabel).intersects(table->viewport()->rect()));
  EXPECT_FALSE(frame->isVisible()) << "cell wheeled out of view";
  Wheel(*table, -2);
  ExpectOnCell(*table, *frame, 3, kColAttributeLabel, "wheeled back");

  DragSlider(*table->verticalScrollBar(), table->viewport()->height());
  ASSERT_GT(table->verticalScrollBar()->value(), 5);
  EXPECT_FALSE(frame->isVisible()) << "cell scrolled out of view";
  // Twice the height is more than the way down, so the bar stops at its top and row 3 is back
  // where the edit began.
  DragSlider(*table->verticalScrollBar(), -table->viewport()->height() * 2);
  ExpectOnCell(*table, *frame, 3, kColAttributeLabel, "scroll bar back");

  DragSlider(*table->horizontalScrollBar(), 40);
  ASSERT_GT(table->horizontalScrollBar()->value(), 0);
  // How far 40 pixels of slider move the columns depends on the layout, so the frame is checked
  // only if some of the cell is still in view.
  if (table->CellRect(3, kColAttributeLabel).intersects(table->viewport()->rect())) {
    ExpectOnCell(*table, *frame, 3, kColAttributeLabel, "scrolled sideways");
  }
  // Goes back to the left end, so that the column border below is measured and pressed in view.
  DragSlider(*table->horizontalScrollBar(), -400);

  QHeaderView& header = *table->horizontalHeader();
  const int dmx1 = kColDmx1 - 1;
  // Header sections count from 0, grid columns from 1. The grip is at the section's last pixel:
  // one at 50 that is 60 wide ends at 109. Widening this column by 25 pushes the label column, and
  // the frame on it, 25 to the right.
  const QPoint border(header.sectionViewportPosition(dmx1) + header.sectionSize(dmx1) - 1, header.height() / 2);
  const QPoint before = frame->pos();
  QTest::mousePress(header.viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(header.viewport(), border + QPoint(25, 0));
  QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, border + QPoint(25, 0));
  ExpectOnCell(*table, *frame, 3, kColAttributeLabel, "column resized");
  EXPECT_EQ(frame->pos(), before + QPoint(25, 0));

  PressEnter(EditCombo()->lineEdit());  // the edit survived all of it
  EXPECT_EQ(Cell("table", 3, kColAttributeLabel), QStringLiteral("kept"));
}

TEST_F(GridEditorsTest, AKeyOnACellScrolledOutOfViewBringsItBackAndOpensThere) {
  ChannelRows(40);
  GridWidget* table = Grid("table");
  ClickCell("table", 2, kColComment);
  DragSlider(*table->verticalScrollBar(), table->viewport()->height());
  ASSERT_FALSE(FullyInView(*table, 2, kColComment));
  QTest::keyClick(table, Qt::Key_X);
  // The scroll has to come before the frame is placed, or the frame would stand at the cell's old
  // position out of view.
  EXPECT_TRUE(FullyInView(*table, 2, kColComment));
  ExpectOnCell(*table, *Control<QGroupBox>("editframe"), 2, kColComment, "opened by a key");
}

TEST_F(GridEditorsTest, EditorOnAPartlyVisibleCellAtTheRightEdgeStaysOnIt) {
  GoToStep(2);
  GridWidget* table = Grid("table");
  int col = 1;
  // Stops at the last column that fits whole: with columns 1 to 5 in view it ends at 5, and the
  // step after the loop makes it 6.
  while (col < kChannelColumnCount - 1 && FullyInView(*table, 1, col + 1)) {
    ++col;
  }
  ++col;  // the first column that the right edge cuts
  ASSERT_FALSE(FullyInView(*table, 1, col));
  DoubleClickCell("table", 1, col);
  EXPECT_TRUE(FullyInView(*table, 1, col));
  // Qt holds this scroll back until a double click can no longer follow, so without the wait the
  // check would run before the grid could move under the editor.
  QTest::qWait(QApplication::doubleClickInterval() + 200);  // Qt's delayed scroll to a clicked cell
  ExpectOnCell(*table, *Control<QGroupBox>("editframe"), 1, col, "after the delayed scroll");
}

TEST_F(GridEditorsTest, NewRowsAndTheRowACommitLandsOnComeIntoView) {
  ChannelRows(60);
  GridWidget* table = Grid("table");
  EXPECT_TRUE(FullyInView(*table, 60, 1)) << "new line";
  Click("adddef");
  Click("Command6", PresetNamed("CMY"));
  // CMY appends three rows to the 60, and the last of them, 63, must be the one in view.
  EXPECT_TRUE(FullyInView(*table, 63, 1)) << "preset";
}

TEST_F(GridEditorsTest, PresetPanelStaysInFrontOfTheOpenEditor) {
  GoToStep(2);
  DoubleClickCell("table", 1, kColChannelType);
  Click("adddef");
  auto* frame = Control<QGroupBox>("editframe");
  auto* panel = Control<QGroupBox>("defaultsframe");
  const QRect overlap = frame->geometry() & panel->geometry();
  ASSERT_FALSE(overlap.isEmpty());
  // childAt gives the innermost widget at the point, which may be a control inside the panel, so
  // an ancestor check stands beside the plain comparison.
  QWidget* top = frame->parentWidget()->childAt(overlap.center());
  EXPECT_TRUE(top == panel || panel->isAncestorOf(top));
}

TEST_F(GridEditorsTest, EnterOnAnEntryOfTheDropDownPicksAndCommitsInOnePress) {
  GoToStep(2);
  DoubleClickCell("table", 1, kColWheel);
  QComboBox* combo = EditCombo();
  combo->showPopup();
  // Set after showPopup, which marks the combo's own current entry. Enter then goes to the list,
  // not to the line edit, and that one press must pick, write the cell and close the editor.
  combo->view()->setCurrentIndex(combo->model()->index(1, 0));
  PressEnter(combo->view());
  EXPECT_EQ(Cell("table", 1, kColWheel), QStringLiteral("61> B (right)"));
  EXPECT_FALSE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_TRUE(Grid("table")->hasFocus());
}

TEST_F(GridEditorsTest, StoredChoiceTextsAreReadableInFull) {
  GoToStep(2);
  for (const auto& [col, entry] :
       {std::pair{kColChannelType, 2}, std::pair{kColInversion, 1}, std::pair{kColWheel, 1}}) {
    DoubleClickCell("table", 1, col);
    EditCombo()->setCurrentIndex(entry);
    PressEnter(EditCombo()->lineEdit());
    const QString text = Cell("table", 1, col);
    // The column must be at least as wide as the text in the grid's font, or the stored choice
    // would be cut off.
    EXPECT_GE(Grid("table")->CellRect(1, col).width(), Grid("table")->fontMetrics().horizontalAdvance(text))
        << text.toStdString();
  }
}

TEST_F(GridEditorsTest, EscapeAbandonsTheChannelEdit) {
  GoToStep(2);
  Click("adddef");
  DoubleClickCell("table", 1, kColDmx1);
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("7"));
  QTest::keyClick(EditCombo()->lineEdit(), Qt::Key_Escape);
  EXPECT_FALSE(Control<QGroupBox>("editframe")->isVisible());
  EXPECT_EQ(Control<QGroupBox>("editframe")->property("tag").toString(), QStringLiteral("0"));
  EXPECT_TRUE(Grid("table")->hasFocus());
  ClickCell("table", 1, kColDmx2);  // nothing pending to write
  EXPECT_EQ(Cell("table", 1, kColDmx1), QString());
  // The cell's DMX number is still empty and the count reads 99, so the abandoned 7 has not
  // reached the label either.
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("99"));
}

TEST_F(GridEditorsTest, EscapeAbandonsTheRangeEdit) {
  FourRanges();
  DoubleClickCell("range", 2, 3);
  auto* text = Control<QLineEdit>("redittext");
  text->selectAll();
  QTest::keyClicks(text, QStringLiteral("strobe"));
  QTest::keyClick(text, Qt::Key_Escape);
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_EQ(Control<QGroupBox>("reditframe")->property("tag").toString(), QStringLiteral("0"));
  EXPECT_TRUE(Grid("range")->hasFocus());
  ClickCell("range", 1, 1);
  EXPECT_EQ(Range(2), QStringLiteral("64-127 splitted 1"));
}

// --- Keys as in a spreadsheet, on both grids ---------------------------------------

struct TypedCell {
  const char* name;
  bool ranges;  // Step 7's grid, else Step 3's
  int col;
};

class SpreadsheetKeysTest : public GridEditorsTest, public testing::WithParamInterface<TypedCell> {
 protected:
  // Both grids with two rows, labelled "Pan" and "Tilt", the first label selected.
  void SetUp() override {
    GridEditorsTest::SetUp();
    if (GetParam().ranges) {
      FourRanges();
    } else {
      GoToStep(2);
      Click("add");
    }
    for (const auto& [row, text] : {std::pair{1, "Pan"}, std::pair{2, "Tilt"}}) {
      ClickCell(GridName(), row, GetParam().col);
      TypeKeys(QString::fromUtf8(text));
      // Typing on a cell moves the focus into its editor, so Enter is sent to whatever holds the
      // focus. The grid itself would take it as a request to open an editor.
      PressEnter(QApplication::focusWidget());
    }
    // A commit leaves the selection on its own cell, here row 2, so the first label has to be
    // selected again.
    ClickCell(GridName(), 1, GetParam().col);
  }

  static ControlName GridName() { return GetParam().ranges ? ControlName("range") : ControlName("table"); }
  QString Label(int row) const { return Cell(GridName(), row, GetParam().col); }
  QWidget* EditorFrame() const {
    return Control<QWidget>(GetParam().ranges ? ControlName("reditframe") : ControlName("editframe"));
  }
  QLineEdit* EditorLine() const {
    return GetParam().ranges ? Control<QLineEdit>("redittext") : EditCombo()->lineEdit();
  }
  // Sends to the widget with the focus, as a keyboard does: the same Escape reaches the editor
  // while it is open and the grid once it is closed.
  void Key(QKeyCombination key) { QTest::keyClick(QApplication::focusWidget(), key.key(), key.keyboardModifiers()); }
};

TEST_P(SpreadsheetKeysTest, TypingReplacesTheTextF2AndEnterKeepIt) {
  EXPECT_EQ(Label(1), QStringLiteral("Pan")) << "typed over the cells in setting up";
  EXPECT_EQ(Label(2), QStringLiteral("Tilt"));
  TypeKeys(QStringLiteral("Spin"));
  PressEnter(EditorLine());
  EXPECT_EQ(Label(1), QStringLiteral("Spin"));
  EXPECT_TRUE(Grid(GridName())->hasFocus());

  for (const Qt::Key edit : {Qt::Key_F2, Qt::Key_Return}) {
    Key(edit);
    ASSERT_TRUE(EditorFrame()->isVisible());
    EXPECT_EQ(EditorLine()->text(), QStringLiteral("Spin"));
    // Position 4 is the end of "Spin", so further typing adds to the text where a plain key on the
    // cell would have replaced it.
    EXPECT_EQ(EditorLine()->cursorPosition(), 4) << "ready to add to it";
    Key(Qt::Key_Escape);
    EXPECT_FALSE(EditorFrame()->isVisible());
    EXPECT_TRUE(Grid(GridName())->hasFocus());
  }
  Key(Qt::Key_Escape);
  EXPECT_FALSE(EditorFrame()->isVisible()) << "Escape on a cell opens nothing";

  // Backspace opens the editor empty but writes nothing by itself, so Escape still brings "Spin"
  // back.
  Key(Qt::Key_Backspace);
  EXPECT_EQ(EditorLine()->text(), QString());
  Key(Qt::Key_Escape);
  EXPECT_EQ(Label(1), QStringLiteral("Spin"));
}

TEST_P(SpreadsheetKeysTest, DeleteClearsTheSelectedCellsAsOneStep) {
  Key(Qt::Key_Down | Qt::ShiftModifier);
  Key(Qt::Key_Delete);
  EXPECT_EQ(Label(1), QString());
  EXPECT_EQ(Label(2), QString());
  EXPECT_FALSE(EditorFrame()->isVisible());
  // One undo must restore both rows; a step for each cell would bring back just one of them.
  Undo();
  EXPECT_EQ(Label(1), QStringLiteral("Pan"));
  EXPECT_EQ(Label(2), QStringLiteral("Tilt"));
}

INSTANTIATE_TEST_SUITE_P(BothGrids, SpreadsheetKeysTest,
                         testing::Values(TypedCell{"ChannelLabel", false, kColAttributeLabel},
                                         TypedCell{"RangeLabel", true, kRangeLabel}),
                         [](const testing::TestParamInfo<TypedCell>& test) { return test.param.name; });

TEST_F(GridEditorsTest, AKeyInAChoiceCellStartsItsTypeAhead) {
  GoToStep(2);
  ClickCell("table", 1, kColAttributeType);
  // The first letter opens the editor and the rest narrow the choice. The match ignores case and
  // the "F> " in front of the name.
  TypeKeys(QStringLiteral("tilt"));
  PressEnter(EditCombo()->lineEdit());
  EXPECT_EQ(Cell("table", 1, kColAttributeType), QStringLiteral("F> Tilt"));
}

TEST_F(GridEditorsTest, DeleteLeavesTheRangeBounds) {
  FourRanges();
  const QString before = Range(2);
  // Both bounds are tried, as an emptied one would leave the range without a start or an end.
  for (const int col : {kRangeFrom, kRangeTo}) {
    ClickCell("range", 2, col);
    QTest::keyClick(Grid("range"), Qt::Key_Delete);
  }
  EXPECT_EQ(Range(2), before);
}

TEST_F(GridEditorsTest, CtrlAThenMergeGivesOneRange) {
  FourRanges();
  ClickCell("range", 3, 3);
  QTest::keyClick(Grid("range"), Qt::Key_A, Qt::ControlModifier);
  Click("rmerge");
  ASSERT_EQ(DataRows("range"), 1);
  // The merged range runs from the lowest start to the highest end and keeps the first label,
  // though the click before Ctrl+A was on row 3.
  EXPECT_EQ(Range(1), QStringLiteral("0-255 splitted 0"));
}

TEST_F(GridEditorsTest, ASecondMergeAfterAMergeChangesNothing) {
  FourRanges();
  ClickCell("range", 2, 1);
  QTest::keyClick(Grid("range"), Qt::Key_Down, Qt::ShiftModifier);
  Click("rmerge");
  ASSERT_EQ(DataRows("range"), 3);
  EXPECT_EQ(Range(2), QStringLiteral("64-191 splitted 1"));
  // The merge must shrink the selection to one cell. If rows 2 and 3 stayed selected, the second
  // press would join 64-191 with 192-255.
  EXPECT_EQ(Grid("range")->selectionModel()->selectedIndexes().size(), 1);
  Click("rmerge");
  ASSERT_EQ(DataRows("range"), 3);
  EXPECT_EQ(Range(3), QStringLiteral("192-255 splitted 3"));
}

TEST_F(GridEditorsTest, RangeEditorFollowsItsCellAndHidesOutOfView) {
  Click("nexts");
  Click("nexts");
  Click("nexts");
  Click("goonrange");
  GoToStep(6);
  ClickCell("range", 1, 1);
  Click("Command2");
  Click("rgo");  // 256 ranges
  GridWidget* range = Grid("range");
  // Puts row 4 in view at a known place, so that two notches, six rows, are enough to take it off
  // the top.
  range->scrollToTop();
  DoubleClickCell("range", 4, 3);
  auto* frame = Control<QGroupBox>("reditframe");
  ExpectOnCell(*range, *frame, 4, 3, "opened");
  Wheel(*range, 2);
  EXPECT_FALSE(frame->isVisible());
  Wheel(*range, -2);
  ExpectOnCell(*range, *frame, 4, 3, "back in view");
}

TEST_F(GridEditorsTest, CmyPresetAt32765AppendsNothingAndPanStillFits) {
  GoToStep(2);
  Grid("table")->Grid().SetTextMatrix(1, kColDmx1, "32765");
  Click("adddef");
  // The preset goes in whole or not at all: 32766 and 32767 would still fit, but no row is added
  // for them. Pan later starts at 32765 + 1 = 32766.
  Click("Command6", PresetNamed("CMY"));  // Yellow would take 32768
  EXPECT_EQ(DataRows("table"), 1);
  EXPECT_FALSE(Control<QGroupBox>("defaultsframe")->isVisible());
  Click("adddef");
  Click("Command6", PresetNamed("pan"));
  ASSERT_EQ(DataRows("table"), 2);
  EXPECT_EQ(Cell("table", 2, kColDmx1), QStringLiteral("32766"));
}

}  // namespace
}  // namespace zandrel
