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
  for (const ControlSpec& spec : LayoutControls()) {
    const std::string context = std::string(spec.name) + "(" + std::to_string(spec.index) + ")";
    QWidget* control = window->Controls().Find(spec.name, spec.index);
    ASSERT_NE(control, nullptr) << context;
    EXPECT_EQ(control->objectName().toStdString(), spec.name) << context;
    QRect expected = Pixels(spec.twips);
    if (std::string_view(spec.name) == "stepf" && spec.index == window->State().CurrentStep) {
      expected.moveTopLeft(QPoint(8, 8));
    }
    if (spec.kind != ControlKind::Line) {
      EXPECT_EQ(control->geometry(), expected) << context;
    }
    if (spec.kind == ControlKind::Grid) {
      EXPECT_NE(qobject_cast<GridWidget*>(control), nullptr) << context;
    }
    if (spec.kind == ControlKind::PictureBox) {
      EXPECT_NE(qobject_cast<UsagePicture*>(control), nullptr) << context;
    }
  }
  EXPECT_EQ(window->size(), QSize(650, 484));
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
}

}  // namespace
}  // namespace zandrel
