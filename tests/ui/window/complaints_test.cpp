// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>

#include <fstream>

#include "core/channels/presets.h"
#include "core/grid/text_grid.h"
#include "core/profile/profile_writer.h"
#include "tests/support/sample_profile.h"
#include "tests/support/test_outputs.h"
#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

using ComplaintsWindowTest = WindowTest;

// A profile of 40 rows, no two on the same key and wheel, with a locate out
// of bounds on line 20 and a ratio on line 35, opened on Step 3.
class ComplaintLineTest : public WindowTest {
 protected:
  // The file goes through the real writer and OpenProfile, so the complaints come from a profile
  // that was read, not from typed cells. A failed ASSERT here ends the set-up, and the test body
  // is then not run.
  void SetUp() override {
    WindowTest::SetUp();
    FixtureProfile profile = Spot250Profile();
    // A copy, because clear() on the next line destroys the row it is taken from.
    const ChannelRow pan = profile.channels.front();
    profile.channels.clear();
    for (int row = 1; row <= 40; ++row) {
      ChannelRow cells = pan;
      cells[kColDmx1] = std::to_string(row);
      cells[kColKey] = std::to_string((row - 1) % 20 + 1);
      cells[kColWheel] = row <= 20 ? "1" : "61";
      profile.channels.push_back(cells);
    }
    profile.channels[19][kColLocate] = "256";
    profile.channels[34][kColRatio] = "0";
    profile.dmxchannels = "40";
    StringSink sink;
    std::string error;
    ASSERT_TRUE(WriteProfileLines(ProfileLines(profile, "LINES.R20", kSpot250SaveTime), sink, error));
    const std::string path = FilePath("LINES.R20");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is opened below.
    std::ofstream(path, std::ios::binary) << sink.Bytes();
    ASSERT_TRUE(window->OpenProfile(path));
    GoToStep(2);
    Table()->scrollToTop();
  }

  GridWidget* Table() const { return Control<GridWidget>("table"); }
  QLabel* ErrorLabel() const { return Control<QLabel>("errormessage", 2); }

  // The whole cell must fit the viewport, so a row cut off at the edge counts as out of view. A
  // cell of the current column scrolled off sideways fails as well.
  bool LineInView(int row) const {
    const QRect cell = Table()->CellRect(row, Table()->Grid().Col());
    return !cell.isEmpty() && Table()->viewport()->rect().contains(cell);
  }
};

TEST_F(ComplaintLineTest, AClickOnTheErrorLabelSelectsAndShowsTheLineOfItsFirstComplaint) {
  ASSERT_EQ(ErrorLabel()->text(), QStringLiteral("Locate value out of bounds (0-255) at line 20 (+1 more)"));
  ASSERT_FALSE(LineInView(20));
  QTest::mouseClick(ErrorLabel(), Qt::LeftButton);
  EXPECT_EQ(Table()->Grid().Row(), 20);
  // The model counts rows from 0 and the grid from 1.
  EXPECT_EQ(Table()->currentIndex().row(), 19);
  EXPECT_TRUE(LineInView(20));
  EXPECT_TRUE(Table()->hasFocus());
  EXPECT_EQ(ErrorLabel()->text(), QStringLiteral("Locate value out of bounds (0-255) at line 20 (+1 more)"));
}

TEST_F(ComplaintLineTest, TheLabelsMenuListsEveryComplaintThatNamesALine) {
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), ErrorLabel()->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(ErrorLabel(), &request);
  // The menu is a child of the label and does not block: sendEvent has returned while it is still
  // there to be searched.
  auto* menu = ErrorLabel()->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  QStringList texts;
  for (const QAction* action : menu->actions()) {
    texts.append(action->text());
  }
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Locate value out of bounds (0-255) at line 20"),
                                QStringLiteral("Ratio % value out of bounds (1-100) at line 35")}));
  menu->actions().back()->trigger();
  // Triggering an action from code leaves the menu open.
  menu->close();
  EXPECT_EQ(Table()->Grid().Row(), 35);
  EXPECT_TRUE(LineInView(35));
}

// The file keeps 12 characters of a label: a longer one is a complaint, and
// its cell says what the file keeps.
TEST_F(ComplaintsWindowTest, ALabelOfThirteenCharactersIsAComplaintAndItsCellSaysWhatIsKept) {
  GoToStep(2);
  Click("adddef");
  Click("Command6", PresetNamed("pan"));  // on 1
  ClickCell("table", 1, kColDmx1);
  Click("delete");  // the start-up row
  TypeIntoChannelCell(1, kColAttributeLabel, QStringLiteral("Static Gobo C"));
  // "Static Gobo C" loses its 13th character; the quotes show that the twelfth is a space.
  EXPECT_EQ(Control<QLabel>("errormessage", 2)->text(),
            QStringLiteral("Attribute label longer than 12 characters at line 1 (written as \"Static Gobo \")"));
  const QModelIndex label = Control<GridWidget>("table")->model()->index(0, kColAttributeLabel - 1);
  EXPECT_EQ(label.data(Qt::ToolTipRole).toString(), QStringLiteral("The file keeps 12 characters: \"Static Gobo \""));
  const QModelIndex ratio = Control<GridWidget>("table")->model()->index(0, kColRatio - 1);
  EXPECT_EQ(ratio.data(Qt::ToolTipRole).toString(), QString());
}

TEST_F(ComplaintsWindowTest, DuplicatedOffsetShowsAtOnceAndClearsWhenMended) {
  GoToStep(2);
  Click("adddef");
  Click("Command6", PresetNamed("pan"));  // on 1
  Click("adddef");
  Click("Command6", PresetNamed("tilt16"));  // on 2 and 3
  auto* label = Control<QLabel>("errormessage", 2);
  EXPECT_EQ(label->text(), QString());

  TypeIntoChannelCell(2, kColDmx2, QStringLiteral("1"));
  EXPECT_EQ(label->text(), QStringLiteral("DMX channel duplicated at line 2"));
  EXPECT_EQ(label->toolTip(), QStringLiteral("DMX channel duplicated at line 2"));

  TypeIntoChannelCell(2, kColDmx2, QStringLiteral("3"));
  EXPECT_EQ(label->text(), QString());
}

TEST_F(ComplaintsWindowTest, PagesComplainOnceChangedOrPassedAndNothingBlocks) {
  Type("nameondesk", QStringLiteral("MY SPOT"));
  EXPECT_EQ(Control<QLabel>("errormessage", 0)->text(), QStringLiteral("Manifacturer cannot be empty! (+3 more)"));
  EXPECT_TRUE(Control<QLabel>("errormessage", 0)
                  ->toolTip()
                  .contains(QStringLiteral("Name on desk cannot contain spaces or be empty!")));
  GoToStep(3);  // Next always moves on
  // Step 1's 4 is the first complaint plus the "+3 more" shown above. Step 3 was passed untouched
  // and still counts, with the complaints of its start-up row.
  EXPECT_EQ(Control<QLabel>("errormessage", 3)->text(),
            QStringLiteral("Complaints on other steps: Step 1 (4), Step 3 (5)"));
  dialog.chosenPath = FilePath("draft.R20");
  Click("finished");  // a profile in progress can still be saved
  EXPECT_FALSE(ReadFileBytes(dialog.chosenPath).empty());
}

}  // namespace
}  // namespace zandrel
