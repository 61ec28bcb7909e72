#include "tests/ui/window/window_fixture.h"
#include "tools/silent_ports.h"
#include "ui/widgets/usage_picture.h"

namespace zandrel {
namespace {

using RealWindowLayoutTest = WindowTest;

QRect Pixels(const TwipsRect& twips) {
  return {twips.left / kTwipsPerPixel, twips.top / kTwipsPerPixel, twips.width / kTwipsPerPixel,
          twips.height / kTwipsPerPixel};
}

// The window the program shows is the one the layout table describes, with
// the grids and the usage picture as the real widgets; only the shown page
// has moved to where pages are shown.
TEST_F(RealWindowLayoutTest, EveryControlOfTheTableStandsInTheWindow) {
  for (const ControlSpec& design : LayoutControls()) {
    const std::string context = std::string(design.name) + "(" + std::to_string(design.index) + ")";
    QWidget* control = window->Controls().Find(design.name, design.index);
    ASSERT_NE(control, nullptr) << context;
    EXPECT_EQ(control->objectName().toStdString(), design.name) << context;
    QRect expected = Pixels(design.twips);
    if (std::string_view(design.name) == "stepf" && design.index == window->State().CurrentStep) {
      expected.moveTopLeft(QPoint(8, 8));
    }
    if (design.kind != ControlKind::Line) {
      EXPECT_EQ(control->geometry(), expected) << context;
    }
    if (design.kind == ControlKind::Grid) {
      EXPECT_NE(qobject_cast<GridWidget*>(control), nullptr) << context;
    }
    if (design.kind == ControlKind::PictureBox) {
      EXPECT_NE(qobject_cast<UsagePicture*>(control), nullptr) << context;
    }
  }
  EXPECT_EQ(window->size(), QSize(650, 484));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
}

// The first page is whole when the window first paints; the other pages are
// built right after that paint, or as soon as a handler needs them.
TEST(DeferredPages, FirstPageStandsAtOnceAndTheRestFollowsTheFirstPaint) {
  CancelledSaveDialog browse;
  ScriptedMessageBoxes messages;
  SettableClock clock;
  AtomicFileOutput files;
  SplitMixRandom random;
  CancelledOpenDialog openDialog;
  QtFileInput fileInput;
  NoSettings settings;
  const auto make = [&] {
    return std::make_unique<MainWindow>(
        WizardPorts{browse, messages, clock, files, random, openDialog, fileInput, settings, [] {}});
  };

  std::unique_ptr<MainWindow> window = make();
  EXPECT_NE(window->findChild<QLineEdit*>(QStringLiteral("manifacturer")), nullptr);
  EXPECT_FALSE(window->findChild<QAbstractButton*>(QStringLiteral("previous"))->isEnabled());
  EXPECT_TRUE(window->findChild<QAbstractButton*>(QStringLiteral("nexts"))->isEnabled());
  EXPECT_EQ(window->findChild<GridWidget*>(QStringLiteral("table")), nullptr);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<GridWidget*>(QStringLiteral("table")) != nullptr; }));
  // The range table has started up and drawn its band.
  EXPECT_NE(window->findChild<UsagePicture*>(QStringLiteral("rpict"))->Image().pixel(0, 0), qRgb(224, 224, 224));

  window = make();  // never shown: typing on the first page builds the rest for its checks
  QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("manifacturer")), QStringLiteral("Acme"));
  EXPECT_NE(window->findChild<GridWidget*>(QStringLiteral("table")), nullptr);
  QString firstPageComplaint;
  for (const QLabel* label : window->findChildren<QLabel*>(QStringLiteral("errormessage"))) {
    if (label->property("index").toInt() == 0) {
      firstPageComplaint = label->text();
    }
  }
  EXPECT_EQ(firstPageComplaint, QStringLiteral("Model cannot be empty! (+2 more)"));
}

}  // namespace
}  // namespace zandrel
