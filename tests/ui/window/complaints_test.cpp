// SPDX-License-Identifier: MIT
#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

using ComplaintsWindowTest = WindowTest;

TEST_F(ComplaintsWindowTest, DuplicatedOffsetShowsAtOnceAndClearsWhenMended) {
  GoToStep(2);
  Click("adddef");
  Click("Command6", 0);  // pan on 1
  Click("adddef");
  Click("Command6", 3);  // tilt16 on 2 and 3
  ClickCell("table", 1, kColDmx1);
  Click("delete");  // the start-up row
  auto* label = Control<QLabel>("errormessage", 2);
  EXPECT_EQ(label->text(), QString());

  DoubleClickCell("table", 2, kColDmx2);
  EditCombo()->lineEdit()->selectAll();
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("1"));
  PressEnter(EditCombo()->lineEdit());
  EXPECT_EQ(label->text(), QStringLiteral("DMX channel duplicated at line 2"));
  EXPECT_EQ(label->toolTip(), QStringLiteral("DMX channel duplicated at line 2"));

  DoubleClickCell("table", 2, kColDmx2);
  EditCombo()->lineEdit()->selectAll();
  QTest::keyClicks(EditCombo()->lineEdit(), QStringLiteral("3"));
  PressEnter(EditCombo()->lineEdit());
  EXPECT_EQ(label->text(), QString());
}

TEST_F(ComplaintsWindowTest, PagesComplainOnceChangedOrPassedAndNothingBlocks) {
  Type("nameondesk", QStringLiteral("MY SPOT"));
  EXPECT_EQ(Control<QLabel>("errormessage", 0)->text(), QStringLiteral("Manifacturer cannot be empty! (+3 more)"));
  EXPECT_TRUE(Control<QLabel>("errormessage", 0)
                  ->toolTip()
                  .contains(QStringLiteral("Name on desk cannot contain spaces or be empty!")));
  GoToStep(3);  // Next always moves on
  EXPECT_EQ(Control<QLabel>("errormessage", 3)->text(),
            QStringLiteral("Complaints on other steps: Step 1 (4), Step 3 (5)"));
  dialog.chosenPath = FilePath("draft.R20");
  Click("finished");  // a profile in progress can still be saved
  EXPECT_FALSE(ReadFileBytes(dialog.chosenPath).empty());
}

}  // namespace
}  // namespace zandrel
