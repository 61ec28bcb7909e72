#include "tests/ui/window/window_fixture.h"
#include "ui/widgets/usage_picture.h"

namespace zandrel {
namespace {

class RangeWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    Click("nexts");
    Click("nexts");
    Click("nexts");
    Click("goonrange");
    GoToStep(6);
  }

  QString Range(int row) const {
    return Cell("range", row, 1) + QLatin1Char('-') + Cell("range", row, 2) + QLatin1Char(' ') + Cell("range", row, 3);
  }

  // The distinct colours across the middle of the usage picture.
  int BandColourCount() const {
    const QImage& image = Control<UsagePicture>("rpict")->Image();
    QSet<QRgb> colours;
    for (int x = 0; x < image.width(); ++x) {
      colours.insert(image.pixel(x, image.height() / 2));
    }
    return static_cast<int>(colours.size());
  }
};

TEST_F(RangeWindowTest, StartsWithOneRangeAndItsBand) {
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(Range(1), QStringLiteral("0-255 label here"));
  EXPECT_EQ(BandColourCount(), 1);
  EXPECT_NE(Control<UsagePicture>("rpict")->Image().pixel(0, 0), qRgb(224, 224, 224));
}

TEST_F(RangeWindowTest, EditorTypedAndEnteredCutsTheRange) {
  DoubleClickCell("range", 1, 2);
  auto* editor = Control<QLineEdit>("redittext");
  ASSERT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_EQ(editor->text(), QStringLiteral("255"));
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("200"));
  PressEnter(editor);
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_TRUE(Control<GridWidget>("range")->hasFocus());
  ASSERT_EQ(DataRows("range"), 2);
  EXPECT_EQ(Range(1), QStringLiteral("0-200 label here"));
  EXPECT_EQ(Range(2), QStringLiteral("201-255 "));
  EXPECT_EQ(BandColourCount(), 2);
}

TEST_F(RangeWindowTest, KeyOpensTheEditorWithTheOldText) {
  ClickCell("range", 1, 3);
  QTest::keyClick(Control<GridWidget>("range"), Qt::Key_A);
  EXPECT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_EQ(Control<QLineEdit>("redittext")->text(), QStringLiteral("label here"));
}

TEST_F(RangeWindowTest, SplitThroughThePanelWithEnterThenMergeADraggedSelection) {
  ClickCell("range", 1, 1);
  Click("Command2");
  ASSERT_TRUE(Control<QGroupBox>("autoframe")->isVisible());
  EXPECT_EQ(Control<QLabel>("autolabel")->text(), QStringLiteral("range # from 0 to 255 (width: 256)"));
  auto* arno = Control<QLineEdit>("arno");
  EXPECT_EQ(arno->text(), QStringLiteral("256"));
  EXPECT_TRUE(arno->hasFocus());
  EXPECT_EQ(arno->selectedText(), QStringLiteral("256"));
  QTest::keyClicks(arno, QStringLiteral("4"));
  PressEnter(arno);
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  ASSERT_EQ(DataRows("range"), 4);
  EXPECT_EQ(Range(1), QStringLiteral("0-63 splitted 0"));
  EXPECT_EQ(Range(4), QStringLiteral("192-255 splitted 3"));

  QWidget* viewport = Control<GridWidget>("range")->viewport();
  QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre("range", 4, 1));
  QTest::mouseMove(viewport, CellCentre("range", 3, 1));
  QTest::mouseMove(viewport, CellCentre("range", 2, 1));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre("range", 2, 1));
  Click("rmerge");
  ASSERT_EQ(DataRows("range"), 2);
  EXPECT_EQ(Range(1), QStringLiteral("0-63 splitted 0"));
  EXPECT_EQ(Range(2), QStringLiteral("64-255 splitted 1"));
}

TEST_F(RangeWindowTest, EscapeClosesThePanelAndEnterDoesNothingOnceItIsHidden) {
  ClickCell("range", 1, 1);
  Click("Command2");
  QTest::keyClick(Control<QLineEdit>("arno"), Qt::Key_Escape);
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(DataRows("range"), 1);
}

TEST_F(RangeWindowTest, EnterOnTheGridIsTheSplitPanelsOkWhileItIsShown) {
  ClickCell("range", 1, 1);
  Click("Command2");
  Control<QLineEdit>("arno")->setText(QStringLiteral("2"));
  ClickCell("range", 1, 1);
  QTest::keyClick(Control<GridWidget>("range"), Qt::Key_Return);
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  EXPECT_EQ(DataRows("range"), 2);
  QTest::keyClick(Control<GridWidget>("range"), Qt::Key_Return);  // the panel is gone: the editor opens
  EXPECT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
}

TEST_F(RangeWindowTest, ClearGivesOneRangeAgain) {
  ClickCell("range", 1, 1);
  Click("Command2");
  Click("rgo");
  ASSERT_EQ(DataRows("range"), 256);
  Click("rclear");
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(Range(1), QStringLiteral("0-255 label here"));
}

}  // namespace
}  // namespace zandrel
