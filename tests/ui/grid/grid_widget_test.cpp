// SPDX-License-Identifier: MIT
#include "ui/grid/grid_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <ostream>
#include <string>
#include <vector>

#include "core/grid/text_grid.h"
#include "ui/layout/layout_table.h"

namespace zandrel {
namespace {

// Checks GridWidget, a view on a TextGrid, by sending it mouse, key and tooltip events and
// comparing the grid, the view and the signals raised. The grid counts its fixed row 0 and column
// 0, whereas the view's model holds data cells only, so grid cell (row, col) is model index (row -
// 1, col - 1) and the two headers show the fixed cells. Changes run both ways: input moves the
// grid's current cell, and changes made to the grid move, widen or scroll the view. Tests that
// depend on layout show the widget and wait until it is exposed before they measure or click.
constexpr const char* kRangeFormat = "^# |^ from |^   to   |^            label";

// A range-like grid of five data rows on a shown window; every event the
// grid raises is logged in order.
class GridWidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The grid starts with rows 0 and 1, so the four added rows are 2 to 5. The tabs separate
    // columns: row 2 holds #, 20 and 29.
    for (int row = 2; row <= 5; ++row) {
      grid_.AddItem("#\t" + std::to_string(row * 10) + "\t" + std::to_string(row * 10 + 9));
    }
    grid_.SetTextMatrix(4, 2, "apple");
    // window_ is the parent and deletes the view, so view_ is a plain pointer that needs no
    // delete.
    view_ = new GridWidget(grid_, &window_);
    view_->SetFormatString(kRangeFormat);
    view_->setGeometry(16, 56, 289, 200);
    window_.resize(400, 400);
    window_.show();
    // Cell and header positions are settled only after the layout of a shown window, and the
    // simulated clicks rely on them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    QObject::connect(view_, &GridWidget::Click, [this] { log_.push_back("Click"); });
    QObject::connect(view_, &GridWidget::DblClick, [this] { log_.push_back("DblClick"); });
    QObject::connect(view_, &GridWidget::KeyPress,
                     [this](char16_t code) { log_.push_back("Key " + std::to_string(code)); });
  }

  // Centre of a grid cell (data cells only), in viewport coordinates.
  QPoint CellCentre(int row, int col) const {
    return view_->visualRect(view_->model()->index(row - 1, col - 1)).center();
  }

  // A failure in here is reported with this helper's line, so context tells which step of the test
  // it belongs to.
  void ExpectCurrent(int row, int col, int rowSel, const std::string& context) const {
    EXPECT_EQ(grid_.Row(), row) << context;
    EXPECT_EQ(grid_.Col(), col) << context;
    EXPECT_EQ(grid_.RowSel(), rowSel) << context;
  }

  // Declared before window_ and so destroyed after it; the view, a child of window_, is gone
  // before the grid it works on.
  TextGrid grid_{2, 4};
  QWidget window_;
  GridWidget* view_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(GridWidgetTest, ClickOnACellMakesItCurrentAndRaisesOneClick) {
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
  ExpectCurrent(3, 2, 3, "click");
  // Grid cell (3, 2) is index (2, 1) in the model.
  EXPECT_EQ(view_->currentIndex(), view_->model()->index(2, 1));
  EXPECT_EQ(log_, std::vector<std::string>{"Click"});
}

// Wherever a left press lands on the grid it is a Click; only on a data cell
// does it choose the cell. Other buttons do nothing.
TEST_F(GridWidgetTest, EveryLeftPressClicksButOnlyACellChoosesItself) {
  // Makes (2, 1) current, so the presses below can show that they leave it alone.
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(2, 1));
  log_.clear();
  QHeaderView* columns = view_->horizontalHeader();
  QHeaderView* rows = view_->verticalHeader();
  // Row 5 is the last one, so a point two pixels above the lower edge falls on the empty area
  // under it.
  const QPoint belowTheRows(CellCentre(5, 1).x(), view_->viewport()->height() - 2);
  const struct {
    const char* where;
    QWidget* widget;
    QPoint point;
  } outside[] = {
      {"below the rows", view_->viewport(), belowTheRows},
      {"header row", columns->viewport(), QPoint(columns->sectionViewportPosition(2) + 5, columns->height() / 2)},
      {"# column", rows->viewport(), QPoint(rows->width() / 2, rows->sectionViewportPosition(3) + 3)},
      {"corner", view_->childAt(rows->x() + 2, columns->y() + 2), QPoint(2, 2)},
  };
  for (const auto& press : outside) {
    // The corner is looked up by position with childAt, which returns null where no child widget
    // lies.
    ASSERT_NE(press.widget, nullptr) << press.where;
    QTest::mouseClick(press.widget, Qt::LeftButton, {}, press.point);
    EXPECT_EQ(log_, std::vector<std::string>{"Click"}) << press.where;
    ExpectCurrent(2, 1, 2, press.where);
    log_.clear();
  }
  // mouseDClick sends the double-click event without a release, so the release is sent separately.
  QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, belowTheRows);
  QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, belowTheRows);
  EXPECT_EQ(log_, std::vector<std::string>{"Click"}) << "a double click beside the cells opens nothing";
  log_.clear();

  QTest::mouseClick(view_->viewport(), Qt::RightButton, {}, CellCentre(4, 3));
  QTest::mouseDClick(view_->viewport(), Qt::RightButton, {}, CellCentre(4, 3));
  QTest::mouseRelease(view_->viewport(), Qt::RightButton, {}, CellCentre(4, 3));
  // Entry 1 of the table above is the header row, so the order of the entries matters here.
  QTest::mouseClick(columns->viewport(), Qt::RightButton, {}, outside[1].point);
  ExpectCurrent(2, 1, 2, "after the other buttons");
  EXPECT_EQ(view_->currentIndex(), view_->model()->index(1, 0));
  EXPECT_EQ(log_, std::vector<std::string>{});
}

TEST_F(GridWidgetTest, DraggingAHeaderBorderResizesWithoutAClick) {
  // Dragging a border has an effect only with this setting on.
  view_->SetUserColumnResize(true);
  QHeaderView& header = *view_->horizontalHeader();
  const int before = header.sectionSize(0);
  // The last pixel of section 0 lies within the strip where a press takes hold of the border
  // instead of the section.
  const QPoint border(header.sectionViewportPosition(0) + before - 1, header.height() / 2);
  QTest::mousePress(header.viewport(), Qt::LeftButton, {}, border);
  QTest::mouseMove(header.viewport(), border + QPoint(30, 0));
  QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
  EXPECT_EQ(header.sectionSize(0), before + 30);
  // A press that takes hold of a border starts a resize, which makes it the exception to the rule
  // that a left press on the header clicks.
  EXPECT_EQ(log_, std::vector<std::string>{});
}

// The double-click event stands in for the second press or follows it,
// depending on who sends it; either way the grid raises Click, then DblClick.
enum class Mouse { Press, Release, DoubleClick };

// One sequence of mouse events sent to a single cell, and the signals the grid must have raised by
// its end.
struct DoubleClickCase {
  const char* name;
  std::vector<Mouse> events;
  std::vector<std::string> raised;
  // GoogleTest finds this function by argument-dependent lookup and prints the name; without it a
  // failure would show the bytes of the struct.
  friend void PrintTo(const DoubleClickCase& c, std::ostream* out) { *out << c.name; }
};

class GridWidgetDoubleClick : public GridWidgetTest, public ::testing::WithParamInterface<DoubleClickCase> {};

TEST_P(GridWidgetDoubleClick, RaisesClickThenDblClickAndNoMore) {
  const QPoint cell = CellCentre(4, 3);
  for (const Mouse event : GetParam().events) {
    switch (event) {
      case Mouse::Press:
        QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, cell);
        break;
      case Mouse::Release:
        QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, cell);
        break;
      case Mouse::DoubleClick:
        QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, cell);
        break;
    }
  }
  // The whole log is compared, so a surplus signal fails as much as a missing one.
  EXPECT_EQ(log_, GetParam().raised);
  ExpectCurrent(4, 3, 4, "double click");
}

using enum Mouse;
// In the first and third sequences the second press must add nothing, or the log would read Click,
// Click, DblClick. A press after the completed double click starts afresh and raises Click again.
INSTANTIATE_TEST_SUITE_P(Sequences, GridWidgetDoubleClick,
                         ::testing::Values(DoubleClickCase{"SecondPressThenDoubleClick",
                                                           {Press, Release, Press, DoubleClick, Release},
                                                           {"Click", "DblClick"}},
                                           DoubleClickCase{"DoubleClickInsteadOfSecondPress",
                                                           {Press, Release, DoubleClick, Release},
                                                           {"Click", "DblClick"}},
                                           DoubleClickCase{
                                               "ThirdClickIsAClickAgain",
                                               {Press, Release, Press, DoubleClick, Release, Press, Release},
                                               {"Click", "DblClick", "Click"}}),
                         [](const ::testing::TestParamInfo<DoubleClickCase>& test) { return test.param.name; });

TEST_F(GridWidgetTest, DoubleClickOnAnotherCellMovesTheCurrentCellThere) {
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
  // No press on (5, 2) comes before this event, so the double click itself has to move the current
  // cell.
  QTest::mouseDClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(5, 2));
  QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, CellCentre(5, 2));
  ExpectCurrent(5, 2, 5, "double click elsewhere");
  // The one Click comes from the first cell. The double click elsewhere adds only DblClick.
  EXPECT_EQ(log_, (std::vector<std::string>{"Click", "DblClick"}));
}

// A key with the text the window system sends with it.
struct KeyCase {
  const char* name;
  Qt::Key key;
  // Given as UTF-16, the form in which the KeyPress signal hands over its code: u"a" is logged as
  // Key 97.
  const char16_t* text;
  Qt::KeyboardModifiers modifiers;
  std::vector<std::string> raised;
  // The grid's Row, Col and RowSel expected after the key, counted with the fixed cells.
  int row, col, rowSel;
  friend void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }
};

class GridWidgetKeys : public GridWidgetTest, public ::testing::WithParamInterface<KeyCase> {};

// Starting on row 2, column 2; row 4 holds "apple" in column 2, which Qt's
// own type-to-search would jump to on an "a".
TEST_P(GridWidgetKeys, CharacterKeysAreRaisedAndOtherKeysNavigate) {
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(2, 2));
  // Drops the Click of the press that set the starting cell, so the log holds only what the key
  // raises.
  log_.clear();
  // sendKeyEvent passes the text on as the case gives it, whereas keyClick would derive one from
  // the key. Click sends a press and a release, and only one entry is expected for the two.
  QTest::sendKeyEvent(QTest::Click, view_, GetParam().key, QString::fromUtf16(GetParam().text), GetParam().modifiers);
  EXPECT_EQ(log_, GetParam().raised);
  ExpectCurrent(GetParam().row, GetParam().col, GetParam().rowSel, "after the key");
}

// Return, keypad Enter, Backspace and Escape count as characters and give 13, 13, 8 and 27. Tab,
// Delete and the letters with Control or Alt raise nothing, although they carry a text. Shift with
// Down keeps Row at 2 and moves RowSel to 3, while Down alone moves both. PageDown goes from row 2
// to the last row, 5.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridWidgetKeys,
    ::testing::Values(KeyCase{"Letter", Qt::Key_A, u"a", {}, {"Key 97"}, 2, 2, 2},
                      KeyCase{"CapitalLetter", Qt::Key_A, u"A", Qt::ShiftModifier, {"Key 65"}, 2, 2, 2},
                      KeyCase{"AccentedLetter", Qt::Key_Eacute, u"\u00e9", {}, {"Key 233"}, 2, 2, 2},
                      KeyCase{"Digit", Qt::Key_7, u"7", {}, {"Key 55"}, 2, 2, 2},
                      KeyCase{"Space", Qt::Key_Space, u" ", {}, {"Key 32"}, 2, 2, 2},
                      KeyCase{"Return", Qt::Key_Return, u"\r", {}, {"Key 13"}, 2, 2, 2},
                      KeyCase{"KeypadEnter", Qt::Key_Enter, u"\r", Qt::KeypadModifier, {"Key 13"}, 2, 2, 2},
                      KeyCase{"Backspace", Qt::Key_Backspace, u"\b", {}, {"Key 8"}, 2, 2, 2},
                      KeyCase{"Escape", Qt::Key_Escape, u"\x1b", {}, {"Key 27"}, 2, 2, 2},
                      KeyCase{"Down", Qt::Key_Down, u"", {}, {}, 3, 2, 3},
                      KeyCase{"Up", Qt::Key_Up, u"", {}, {}, 1, 2, 1},
                      KeyCase{"Right", Qt::Key_Right, u"", {}, {}, 2, 3, 2},
                      KeyCase{"Left", Qt::Key_Left, u"", {}, {}, 2, 1, 2},
                      KeyCase{"PageDown", Qt::Key_PageDown, u"", {}, {}, 5, 2, 5},
                      KeyCase{"ShiftDownExtendsTheRows", Qt::Key_Down, u"", Qt::ShiftModifier, {}, 2, 2, 3},
                      KeyCase{"Tab", Qt::Key_Tab, u"\t", {}, {}, 2, 2, 2},
                      KeyCase{"Delete", Qt::Key_Delete, u"\x7f", {}, {}, 2, 2, 2},
                      KeyCase{"ControlLetter", Qt::Key_C, u"\x03", Qt::ControlModifier, {}, 2, 2, 2},
                      KeyCase{"AltLetter", Qt::Key_N, u"n", Qt::AltModifier, {}, 2, 2, 2}),
    [](const ::testing::TestParamInfo<KeyCase>& test) { return test.param.name; });

TEST_F(GridWidgetTest, ArrowsStopAtTheDataCellsAndTheViewFollowsTheGrid) {
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
  // Row 1 and column 1 are the first data cells; row 0 and column 0 are fixed and cannot become
  // current.
  QTest::keyClick(view_, Qt::Key_Up);
  QTest::keyClick(view_, Qt::Key_Left);
  ExpectCurrent(1, 1, 1, "past the fixed cells");
  // Six steps are more than the four rows and two columns that remain, so the surplus ones must
  // have no effect at (5, 3).
  for (int step = 0; step < 6; ++step) {
    QTest::keyClick(view_, Qt::Key_Down);
    QTest::keyClick(view_, Qt::Key_Right);
  }
  ExpectCurrent(5, 3, 5, "past the last cells");
  EXPECT_EQ(view_->currentIndex(), view_->model()->index(4, 2));
  // Only the first mouse click is logged; moving by arrow keys raises neither Click nor KeyPress.
  EXPECT_EQ(log_, std::vector<std::string>{"Click"});
}

struct DragCase {
  const char* name;
  std::vector<int> rows;  // pressed on the first, moved over the others, released on the last
  friend void PrintTo(const DragCase& c, std::ostream* out) { *out << c.name; }
};

class GridWidgetDrag : public GridWidgetTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(GridWidgetDrag, KeepsRowWhereTheDragStartedAndRowSelWhereItEnded) {
  const std::vector<int>& rows = GetParam().rows;
  QTest::mousePress(view_->viewport(), Qt::LeftButton, {}, CellCentre(rows.front(), 2));
  // The first move stays on the pressed cell, so a move within the starting row is covered as
  // well.
  for (const int row : rows) {
    QTest::mouseMove(view_->viewport(), CellCentre(row, 2));
  }
  QTest::mouseRelease(view_->viewport(), Qt::LeftButton, {}, CellCentre(rows.back(), 2));
  ExpectCurrent(rows.front(), 2, rows.back(), GetParam().name);
  // The moves and the release add no signal: a drag counts as the one press it began with.
  EXPECT_EQ(log_, std::vector<std::string>{"Click"});
}

// DownAndBackUp reaches row 5 and returns to 3, so RowSel must shrink again with the mouse: the
// result is Row 2 and RowSel 3. Upwards leaves RowSel 2 below Row 4, so the two need not be in
// ascending order.
INSTANTIATE_TEST_SUITE_P(Drags, GridWidgetDrag,
                         ::testing::Values(DragCase{"Downwards", {2, 3, 4}}, DragCase{"Upwards", {4, 3, 2}},
                                           DragCase{"DownAndBackUp", {2, 3, 5, 4, 3}},
                                           DragCase{"WithinOneRow", {3, 3}}),
                         [](const ::testing::TestParamInfo<DragCase>& test) { return test.param.name; });

TEST_F(GridWidgetTest, ShiftClickExtendsTheRowsFromTheCurrentCell) {
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(4, 1));
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(2, 1));
  // Row stays at 4 as the fixed end of the range and RowSel goes to 2. Both presses raise Click.
  ExpectCurrent(4, 1, 2, "shift click");
  EXPECT_EQ(log_, (std::vector<std::string>{"Click", "Click"}));
}

TEST_F(GridWidgetTest, ViewShowsTheGridsCurrentCellAfterRowsChange) {
  QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, CellCentre(3, 2));
  // The new row goes in at position 1, above the current cell, while the view has to go on showing
  // the cell that the grid calls current.
  grid_.AddItem("#\t0\t9", 1);
  EXPECT_EQ(view_->currentIndex(), view_->model()->index(grid_.Row() - 1, grid_.Col() - 1));
  // The insert made seven rows, 0 to 6. The selection now ends at row 5, and removing row 6 leaves
  // it whole.
  grid_.SetRowSel(5);
  grid_.RemoveItem(6);
  EXPECT_EQ(view_->currentIndex(), view_->model()->index(grid_.Row() - 1, grid_.Col() - 1));
  // Rows 3 to 5 are selected with one index each, because the selection covers only the current
  // column.
  EXPECT_EQ(view_->selectionModel()->selectedIndexes().size(), 3);
  // An arrow now moves on from the grid's current cell.
  QTest::keyClick(view_, Qt::Key_Down);
  ExpectCurrent(4, 2, 4, "arrow after the changes");
}

// Where the view draws the top-left corner of a cell, of a header, in twips
// from the widget's own corner.
QPoint DrawnCorner(const GridWidget& view, int row, int col) {
  // The corner belongs to neither the model nor a single header, so its x is taken from the row
  // header and its y from the column header.
  if (row == 0 && col == 0) {
    return QPoint(view.verticalHeader()->mapTo(&view, QPoint(0, 0)).x(),
                  view.horizontalHeader()->mapTo(&view, QPoint(0, 0)).y()) *
           kTwipsPerPixel;
  }
  // A header cell has no model index. The first data row or column stands in for it and supplies
  // one coordinate; the other is then replaced by the header's own position.
  const int modelRow = row == 0 ? 0 : row - 1;
  const int modelCol = col == 0 ? 0 : col - 1;
  // visualRect answers in viewport coordinates; mapTo adds the offset of the viewport inside the
  // widget, headers included.
  QPoint corner = view.viewport()->mapTo(&view, view.visualRect(view.model()->index(modelRow, modelCol)).topLeft());
  if (row == 0) {
    corner.setY(view.horizontalHeader()->mapTo(&view, QPoint(0, 0)).y());
  }
  if (col == 0) {
    corner.setX(view.verticalHeader()->mapTo(&view, QPoint(0, 0)).x());
  }
  return corner * kTwipsPerPixel;
}

TEST(GridWidgetGeometry, PositionsInTwipsAgreeWithWhereTheCellsAreDrawn) {
  TextGrid grid(2, 15);
  // Together with the two rows from the constructor this makes 40 rows, 0 to 39, more than the
  // view can show at once.
  for (int row = 2; row < 40; ++row) {
    grid.AddItem(std::to_string(row));
  }
  QWidget window;
  GridWidget view(grid, &window);
  view.SetFormatString("#|dmx1|dmx2|channel type|attribute type|key|wheel|attribute label|curve");
  view.setGeometry(8, 96, 300, 200);
  window.resize(400, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // setGeometry takes pixels while Left and Top answer in twips, hence the factor.
  EXPECT_EQ(view.Left(), 8 * kTwipsPerPixel);
  EXPECT_EQ(view.Top(), 96 * kTwipsPerPixel);

  const auto expectAgreement = [&](int row, int col, const char* when) {
    const QPoint drawn = DrawnCorner(view, row, col);
    EXPECT_EQ(view.ColPos(col), drawn.x()) << when << ", column " << col;
    EXPECT_EQ(view.RowPos(row), drawn.y()) << when << ", row " << row;
  };
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 3}}) {
    expectAgreement(row, col, "unscrolled");
  }
  // The step from the fixed row to the first data row is the height of the column header, and
  // likewise below for the width of the row header.
  EXPECT_EQ(view.RowPos(1) - view.RowPos(0), view.horizontalHeader()->height() * kTwipsPerPixel);
  EXPECT_EQ(view.ColPos(1) - view.ColPos(0), view.verticalHeader()->width() * kTwipsPerPixel);

  // Model index (30, 7) is grid cell (31, 8), which the loop below checks. Cell (2, 2) is scrolled
  // away by then, and its position must agree all the same.
  view.scrollTo(view.model()->index(30, 7));
  // If the view had not moved in both directions, the scrolled comparison would only repeat the
  // unscrolled one.
  ASSERT_GT(view.verticalScrollBar()->value(), 0);
  ASSERT_GT(view.horizontalScrollBar()->value(), 0);
  for (const auto& [row, col] : std::vector<std::pair<int, int>>{{0, 0}, {31, 8}, {2, 2}}) {
    expectAgreement(row, col, "scrolled");
  }
  EXPECT_EQ(view.RowPos(0), DrawnCorner(view, 0, 0).y());
  // Rows() is one past the last row and -1 lies before the first column; positions out of range
  // give 0.
  EXPECT_EQ(view.RowPos(grid.Rows()), 0);
  EXPECT_EQ(view.ColPos(-1), 0);
}

// alignments holds one letter per column from 0: C centred, S standard.
struct FormatCase {
  const char* name;
  const char* format;
  std::vector<std::string> headers;
  const char* alignments;
  friend void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }
};

class GridWidgetFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GridWidgetFormat, SetsTheHeaderTextsAndTheAlignmentOfEveryColumn) {
  TextGrid grid(3, 4);
  grid.SetTextMatrix(1, 0, "1");
  GridWidget view(grid);
  view.SetFormatString(GetParam().format);
  const QAbstractItemModel& model = *view.model();
  // Picks the alignment for a grid column from its letter and turns it into an int, the form in
  // which the data roles are compared below.
  const auto expected = [&](int col) {
    return (GetParam().alignments[col] == 'C' ? Qt::Alignment(Qt::AlignCenter) : GridModel::kStandardAlignment).toInt();
  };
  for (int col = 0; col < grid.Cols(); ++col) {
    EXPECT_EQ(grid.TextMatrix(0, col), GetParam().headers[static_cast<std::size_t>(col)]) << "column " << col;
  }
  // Section 0 is grid column 1, so the expected letter is looked up at section + 1.
  for (int section = 0; section < model.columnCount(); ++section) {
    EXPECT_EQ(model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), expected(section + 1))
        << "header of column " << section + 1;
    for (int row = 0; row < model.rowCount(); ++row) {
      EXPECT_EQ(model.index(row, section).data(Qt::TextAlignmentRole).toInt(), expected(section + 1))
          << "cell " << row + 1 << "," << section + 1;
    }
  }
  // Column 0 is drawn by the row header, so its alignment comes from the vertical header data.
  EXPECT_EQ(model.headerData(0, Qt::Vertical, Qt::TextAlignmentRole).toInt(), expected(0));
}

// Blanks in a segment stay in the title. Six segments for four columns lose e and f. Only the
// first caret of a segment is a mark: ^^b gives the title ^b, centred; a lone ^ gives an empty
// centred title; and a^ keeps its caret and the standard alignment.
INSTANTIATE_TEST_SUITE_P(
    Formats, GridWidgetFormat,
    ::testing::Values(
        FormatCase{"Centred", "^# |^ from |^   to   |^ label", {"# ", " from ", "   to   ", " label"}, "CCCC"},
        FormatCase{"StandardAlignment", "#|dmx1|dmx2|channel type", {"#", "dmx1", "dmx2", "channel type"}, "SSSS"},
        FormatCase{"ExtraSegmentsDropped", "a|b|c|d|e|f", {"a", "b", "c", "d"}, "SSSS"},
        FormatCase{"OnlyALeadingCaretCentres", "a^|^^b|c|^", {"a^", "^b", "c", ""}, "SCSC"}),
    [](const ::testing::TestParamInfo<FormatCase>& test) { return test.param.name; });

TEST(GridWidgetFormatSizes, EachColumnFitsItsHeaderTextAndItsCells) {
  TextGrid grid(3, 4);
  grid.SetTextMatrix(1, 0, "1");
  // Column 3 has the short title label, so its width must come from this cell.
  grid.SetTextMatrix(1, 3, "a cell text far wider than its header");
  GridWidget view(grid);
  view.resize(600, 200);
  view.SetFormatString("^number |^to|^     to     |^label");
  const QHeaderView& header = *view.horizontalHeader();
  const QFontMetrics metrics = header.fontMetrics();
  // The blanks around a title widen its column.
  EXPECT_GT(header.sectionSize(1), header.sectionSize(0));
  for (int section = 0; section < 2; ++section) {
    const QString title = QString::fromStdString(grid.TextMatrix(0, section + 1));
    EXPECT_GE(header.sectionSize(section), metrics.horizontalAdvance(title)) << title.toStdString();
    // The allowance of 40 pixels covers margins, but still catches a column sized by something
    // other than its title.
    EXPECT_LT(header.sectionSize(section), metrics.horizontalAdvance(title) + 40) << title.toStdString();
  }
  EXPECT_GE(header.sectionSize(2), metrics.horizontalAdvance(QStringLiteral("a cell text far wider than its header")));
  // The width of the row header is measured on the laid-out widget, so the view is shown first.
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  EXPECT_GE(view.verticalHeader()->width(),
            view.verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("number ")));

  // A font given after the format string sizes the columns anew.
  const int before = header.sectionSize(2);
  QFont font = view.font();
  font.setPointSizeF(font.pointSizeF() * 2);
  view.setFont(font);
  EXPECT_GT(header.sectionSize(2), before);
  EXPECT_GE(header.sectionSize(2), header.fontMetrics().horizontalAdvance(QStringLiteral("label")));
}

TEST(GridWidgetSettings, ColumnResizeByDraggingTheHeaderOnlyWhenAllowed) {
  // Both settings get the same drag. The run with true shows that the drag does take hold of the
  // border, so the unchanged width in the other run is due to the setting.
  for (const bool allowed : {true, false}) {
    TextGrid grid(3, 4);
    GridWidget view(grid);
    view.SetFormatString("#|first|second|third");
    view.SetUserColumnResize(allowed);
    view.resize(400, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QHeaderView& header = *view.horizontalHeader();
    const int before = header.sectionSize(0);
    const QPoint border(header.sectionViewportPosition(0) + before - 1, header.height() / 2);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, border);
    QTest::mouseMove(header.viewport(), border + QPoint(30, 0));
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, border + QPoint(30, 0));
    EXPECT_EQ(header.sectionSize(0), allowed ? before + 30 : before) << "allowed " << allowed;
  }
}

// A grid of many rows in a view that shows a few of them and part of its columns.
class GridWidgetScrollTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Adds rows 2 to 60, so the grid has 61 rows and the last one is 60; the tests count on these
    // numbers.
    for (int row = 2; row <= 60; ++row) {
      grid_.AddItem(std::to_string(row) + "\t" + std::to_string(row) + "\tmiddle\tlast");
    }
    view_.SetFormatString("#|first|second column|third column|fourth column|fifth column|sixth");
    view_.resize(260, 200);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }

  // Takes grid coordinates. An empty rectangle counts as not in view, and a cell that is only
  // partly visible does too.
  bool FullyInView(int row, int col) const {
    const QRect cell = view_.CellRect(row, col);
    return !cell.isEmpty() && view_.viewport()->rect().contains(cell);
  }

  // Declared before view_, which refers to it, and so destroyed after it.
  TextGrid grid_{2, 7};
  GridWidget view_{grid_};
};

TEST_F(GridWidgetScrollTest, ColumnsWidenToTheirLongestTextAsCellsChange) {
  // columnWidth counts data columns from 0, so 2 means grid column 3, the one changed below.
  const int before = view_.columnWidth(2);
  const QString text = QStringLiteral("INDEXED LTP (not fadeable)");
  grid_.SetTextMatrix(5, 3, text.toStdString());
  const int fitted = view_.columnWidth(2);
  EXPECT_GT(fitted, before);
  EXPECT_GE(fitted, view_.fontMetrics().horizontalAdvance(text));
  grid_.SetTextMatrix(6, 3, "short");  // a shorter text leaves the width
  EXPECT_EQ(view_.columnWidth(2), fitted);
  // The three tabs put the long text into column 3. Its 400 letters would need far more than the
  // view's 260 pixels, so the growth is capped at the viewport while the column still gets wider
  // than before.
  grid_.AddItem("#\t\t\t" + std::string(400, 'w'));  // no wider than the view
  EXPECT_LE(view_.columnWidth(2), view_.viewport()->width());
  EXPECT_GT(view_.columnWidth(2), fitted);
}

TEST_F(GridWidgetScrollTest, RowLabelsColumnFitsItsWidestLabelWhereverItIs) {
  // The grid grows from 61 to 361 rows, which puts row 150 well inside. A width taken from the
  // first and last rows alone would miss its label.
  std::vector<std::string> rows(300, "#");
  grid_.AddItems(rows);
  grid_.SetTextMatrix(150, 0, "label 12345");  // far from both ends
  EXPECT_GE(view_.verticalHeader()->sizeHint().width(),
            view_.verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("label 12345")));
}

TEST_F(GridWidgetScrollTest, ACellTooNarrowForItsTextShowsItAsTooltip) {
  grid_.SetTextMatrix(1, 3, "a text that the user narrowed its column for");
  // The column widened when the text was set, so it is narrowed again to cut the text off.
  view_.setColumnWidth(2, 30);
  const auto tooltipAt = [&](int row, int col) {
    const QRect cell = view_.CellRect(row, col);
    // Stands in for the mouse resting on the cell: a tooltip event with its position in the
    // viewport and on the screen.
    QHelpEvent help(QEvent::ToolTip, cell.center(), view_.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(view_.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(tooltipAt(1, 1), QString()) << "a text that fits";
  EXPECT_EQ(tooltipAt(1, 3), QStringLiteral("a text that the user narrowed its column for"));
  // The function gets grid coordinates, as the grid counts them. Its note is shown even where the
  // text fits; where the text is cut off, the full text comes first and the note follows on a line
  // of its own.
  view_.SetCellTips([](int row, int col) { return row == 1 && col >= 2 ? QStringLiteral("note") : QString(); });
  EXPECT_EQ(tooltipAt(1, 2), QStringLiteral("note")) << "a note on a text that fits";
  EXPECT_EQ(tooltipAt(1, 3), QStringLiteral("a text that the user narrowed its column for\nnote"));
  // The application has a single tooltip, which would otherwise still be up when the next test
  // runs.
  QToolTip::hideText();
}

TEST_F(GridWidgetScrollTest, ReplacedRowsAreFittedOnceToWhatTheyHold) {
  const std::string wide = "wider than before";
  // Makes sure the column is too narrow at first, so the check after the replacement proves that
  // it grew.
  ASSERT_LT(view_.columnWidth(1), view_.fontMetrics().horizontalAdvance(QString::fromStdString(wide)));
  std::vector<std::vector<std::string>> rows(3000, {"#", "1", "x"});
  // The widest texts stand at entry 2500 of 3000, where a fit that looked only at the visible rows
  // would not find them.
  rows[2500] = {"label 12345", "1", wide};
  grid_.SetCurrentCell(50, 2);
  grid_.ReplaceDataRows(rows);
  EXPECT_GE(view_.columnWidth(1), view_.fontMetrics().horizontalAdvance(QString::fromStdString(wide)));
  EXPECT_GE(view_.verticalHeader()->sizeHint().width(),
            view_.verticalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("label 12345")));
  // Cell (50, 2) was current before the rows were replaced and exists afterwards too; it is index
  // (49, 1) in the model.
  EXPECT_EQ(view_.currentIndex(), view_.model()->index(49, 1)) << "the view shows the grid's current cell";
}

TEST_F(GridWidgetScrollTest, NewRowsAndChangedCellsComeIntoView) {
  // The last row must be out of view at first, or the checks below would hold without any
  // scrolling.
  ASSERT_FALSE(FullyInView(60, 1));
  grid_.AddItems({"#", "#"});
  // The new rows are 61 and 62, and the first of them must be fully visible.
  EXPECT_TRUE(FullyInView(61, 1));
  EXPECT_EQ(view_.horizontalScrollBar()->value(), 0) << "new rows keep the columns shown";
  // A changed cell, unlike a new row, may scroll the columns as well: column 5 has to come into
  // view along with row 2.
  grid_.SetTextMatrix(2, 5, "changed");
  EXPECT_TRUE(FullyInView(2, 5));
}

TEST_F(GridWidgetScrollTest, ScrollToCellBringsTheCellAndWhatFitsOfTheExtentIntoView) {
  // Widths 3 and 4 belong to grid columns 4 and 5, so the extent of two columns by two rows
  // reaches from cell (40, 4) to cell (41, 5).
  view_.ScrollToCell(40, 4, QSize(view_.columnWidth(3) + view_.columnWidth(4), view_.rowHeight(0) * 2));
  EXPECT_TRUE(FullyInView(40, 4));
  EXPECT_TRUE(FullyInView(41, 5));
  view_.ScrollToCell(60, 6, QSize(2000, 2000));  // more than the view: the cell wins
  EXPECT_TRUE(FullyInView(60, 6));
}

TEST_F(GridWidgetScrollTest, CtrlAAndShiftArrowsSelectRowsAsTheGridCountsThem) {
  QTest::mouseClick(view_.viewport(), Qt::LeftButton, {}, view_.CellRect(3, 2).center());
  QTest::keyClick(&view_, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&view_, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(grid_.Row(), 3);
  EXPECT_EQ(grid_.RowSel(), 5);
  // The view's current index stays at the start of the range, row 3, and does not follow RowSel to
  // row 5.
  EXPECT_EQ(view_.currentIndex(), view_.model()->index(2, 1));
  EXPECT_EQ(view_.selectionModel()->selectedIndexes().size(), 3);
  QTest::keyClick(&view_, Qt::Key_A, Qt::ControlModifier);
  // Ctrl+A makes row 1 the start and the last row the end, and keeps the column at 2. The fixed
  // row 0 is left out, hence Rows() - 1 selected indexes, one per data row.
  EXPECT_EQ(grid_.Row(), 1);
  EXPECT_EQ(grid_.Col(), 2);
  EXPECT_EQ(grid_.RowSel(), grid_.Rows() - 1);
  EXPECT_EQ(view_.selectionModel()->selectedIndexes().size(), grid_.Rows() - 1);
  grid_.SetCurrentCell(7, 3);  // the core moves the cell: the view follows
  EXPECT_EQ(view_.currentIndex(), view_.model()->index(6, 2));
  // Moving the cell from the grid's side also drops the selected range, leaving one index.
  EXPECT_EQ(view_.selectionModel()->selectedIndexes().size(), 1);
}

TEST(GridWidgetSettings, HorizontalScrollBarOnlyWhenBothAreAsked) {
  for (const GridScrollBars bars : {GridScrollBars::Both, GridScrollBars::VerticalOnly}) {
    // 60 rows and 15 columns overflow a view of 200 by 150 pixels in both directions, so a missing
    // horizontal bar can only come from the setting.
    TextGrid grid(60, 15);
    GridWidget view(grid);
    view.SetScrollBars(bars);
    view.resize(200, 150);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    EXPECT_EQ(view.horizontalScrollBar()->isVisible(), bars == GridScrollBars::Both);
    EXPECT_TRUE(view.verticalScrollBar()->isVisible());
  }
}

TEST(GridWidgetSettings, RowsFitTheFontTheWidgetIsGiven) {
  TextGrid grid(3, 3);
  GridWidget view(grid);
  QFont font = view.font();
  font.setPointSizeF(8.25);
  view.setFont(font);
  // The height at the small font is the measure for the larger one; rows must grow when setFont is
  // called again, not just the first time.
  const int small = view.rowHeight(0);
  EXPECT_GE(small, view.fontMetrics().height());
  font.setPointSizeF(20);
  view.setFont(font);
  EXPECT_GT(view.rowHeight(0), small);
  EXPECT_GE(view.rowHeight(0), view.fontMetrics().height());
  // The column header takes over the widget's font, so titles and cells are drawn and measured
  // alike.
  EXPECT_EQ(view.horizontalHeader()->font(), font);
}

}  // namespace
}  // namespace zandrel
