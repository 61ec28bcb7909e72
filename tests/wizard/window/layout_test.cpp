#include "tests/wizard/window/window_fixture.h"
#include "wizard/widgets/usage_picture.h"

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

}  // namespace
}  // namespace zandrel
