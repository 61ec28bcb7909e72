// SPDX-License-Identifier: MIT
// Numbers typed into the window: the same results in every locale. This
// file runs in window_tests under the environment's locale and again in
// comma_locale_window_tests, whose process starts in de_DE.UTF-8 as a
// German desktop starts the program.
#include "tests/support/comma_locale.h"
#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

class NumberEntryTest : public WindowTest {
 protected:
  // A run started in the comma-decimal locale proves nothing unless the
  // process really took it over, as QApplication does on a desktop.
  void SetUp() override {
    if (qgetenv("LC_ALL") == kCommaDecimalLocale) {
      ASSERT_TRUE(NumbersUseADecimalComma()) << kCommaLocaleMissing;
    }
    WindowTest::SetUp();
  }

  void EditCell(int row, int col, const QString& text) {
    DoubleClickCell("table", row, col);
    QLineEdit* field = EditCombo()->lineEdit();
    field->selectAll();
    QTest::keyClicks(field, text);
    PressEnter(field);
  }

  QString Range(int row) const {
    return Cell("range", row, 1) + QLatin1Char('-') + Cell("range", row, 2) + QLatin1Char(' ') + Cell("range", row, 3);
  }
};

TEST_F(NumberEntryTest, CellEditorRoundsFractionsTypedWithAPoint) {
  GoToStep(2);
  const struct {
    int col;
    const char* typed;
    const char* stored;
  } cases[] = {{kColKey, "2.6", "3"},    {kColRatio, "13.5", "14"},  {kColRatio, "12.5", "12"},
               {kColKey, "1.5e1", "15"}, {kColLocate, "-0.6", "-1"}, {kColDmx1, "2.4", "2"},
               {kColDmx2, "3,7", "3"}};
  for (const auto& c : cases) {
    EditCell(1, c.col, QString::fromUtf8(c.typed));
    EXPECT_EQ(Cell("table", 1, c.col), QString::fromUtf8(c.stored)) << c.typed;
  }
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("3"));
}

TEST_F(NumberEntryTest, SplitCountWithAFractionGivesTheSameThreeRanges) {
  GoToStep(3);
  Click("goonrange");
  GoToStep(6);
  ClickCell("range", 1, 1);
  Click("Command2");
  auto* arno = Control<QLineEdit>("arno");
  arno->selectAll();
  QTest::keyClicks(arno, QStringLiteral("3.5"));
  Click("rgo");
  ASSERT_EQ(DataRows("range"), 3);
  EXPECT_EQ(Range(1), QStringLiteral("0-63 splitted 0"));
  EXPECT_EQ(Range(2), QStringLiteral("64-127 splitted 1"));
  EXPECT_EQ(Range(3), QStringLiteral("128-255 splitted 2"));
}

}  // namespace
}  // namespace zandrel
