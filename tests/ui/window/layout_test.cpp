// SPDX-License-Identifier: MIT
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "core/steps/wizard_steps.h"
#include "tests/support/window_ports.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/layout/window_builder.h"
#include "ui/layout/window_growth.h"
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
    QWidget* control = window->Controls().Find(design);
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
  // As the desktop shows it: the mark of unsaved work stands after the caption.
  EXPECT_EQ(window->windowHandle()->title(), QStringLiteral("Quorvex - Zandrel"));
}

QString Caption(const QWidget* control) {
  if (const auto* frame = qobject_cast<const QGroupBox*>(control)) return frame->title();
  if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
  return {};
}

bool ShowsCaption(const ControlSpec& design) {
  switch (design.kind) {
    case ControlKind::Frame:
    case ControlKind::Label:
    case ControlKind::CheckBox:
    case ControlKind::OptionButton:
    case ControlKind::Button:
    case ControlKind::GraphicalButton:
      return true;
    default:
      return false;
  }
}

// What the user sees of a control's box: what its container shows of it,
// less every sibling shown in front of it; in the control's coordinates.
struct VisiblePart {
  QRect shown;
  std::vector<QRect> covered;

  explicit VisiblePart(const QWidget& control) {
    const QWidget& container = *control.parentWidget();
    shown = control.rect() & QRect(-control.pos(), container.size());
    const QObjectList& siblings = container.children();
    for (qsizetype i = siblings.indexOf(&control) + 1; i < siblings.size(); ++i) {
      const auto* sibling = qobject_cast<const QWidget*>(siblings[i]);
      if (sibling != nullptr && !sibling->isHidden()) {
        covered.push_back(sibling->geometry().translated(-control.pos()) & control.rect());
      }
    }
  }

  bool Holds(const CaptionPlace& place) const {
    return place.room.contains(place.extent) && shown.contains(place.extent) &&
           std::none_of(covered.begin(), covered.end(),
                        [&](const QRect& cover) { return cover.intersects(place.extent); });
  }
};

// Every caption, as it stands in the window, shows whole in the font it is
// drawn in, where the fallback face is wider than the design's and where a
// sibling lies over part of its box; no box moves for it (checked above). A
// font is smaller than designed only where one pixel more would not fit.
TEST_F(RealWindowLayoutTest, EveryCaptionShowsWholeInTheVisiblePartOfItsBox) {
  int captions = 0;
  for (const ControlSpec& design : LayoutControls()) {
    const std::string context = std::string(design.name) + "(" + std::to_string(design.index) + ")";
    QWidget* control = window->Controls().Find(design);
    ASSERT_NE(control, nullptr) << context;
    const std::optional<CaptionPlace> place = PlaceCaption(*control, control->font());
    if (!ShowsCaption(design)) {
      EXPECT_FALSE(place.has_value()) << context;
      continue;
    }
    if (!place.has_value()) {
      EXPECT_TRUE(Caption(control).isEmpty()) << context;  // an error label with nothing to say
      continue;
    }
    ++captions;
    const VisiblePart visible(*control);
    EXPECT_TRUE(visible.Holds(*place)) << context << ": " << Caption(control).toStdString() << " takes "
                                       << testing::PrintToString(place->extent) << " of "
                                       << testing::PrintToString(place->room);
    const double designedPoints = design.font.value_or(LayoutWindow().font).points;
    const int designedPixels = static_cast<int>(std::lround(designedPoints * 96 / 72));
    EXPECT_LE(control->font().pixelSize(), designedPixels) << context;
    if (control->font().pixelSize() < designedPixels) {
      QFont larger = control->font();
      larger.setPixelSize(larger.pixelSize() + 1);
      EXPECT_FALSE(visible.Holds(*PlaceCaption(*control, larger))) << context << " could be larger";
    }
  }
  EXPECT_GT(captions, 60);
}

// The two that the wider face cut off: Label12 keeps its box and its last
// words in a smaller font; Label6 keeps its font and wraps left of the
// count that lies over its right end.
TEST_F(RealWindowLayoutTest, TheCaptionsBesideTheGridAndUnderTheCountShowWhole) {
  auto* label12 = Control<QLabel>("Label12");
  EXPECT_TRUE(label12->text().endsWith(QStringLiteral("otherwise it MUST be set to ZERO!")));
  EXPECT_LT(label12->font().pixelSize(), 11);
  EXPECT_GE(label12->font().pixelSize(), 9);

  auto* label6 = Control<QLabel>("Label6");
  const QWidget* count = Control<QLabel>("dmxchannels");
  EXPECT_EQ(label6->font().pixelSize(), 11);
  const CaptionPlace place = *PlaceCaption(*label6, label6->font());
  EXPECT_LT(label6->mapTo(label6->parentWidget(), place.extent.topRight()).x(), count->x());
  const int lineHeight = label6->fontMetrics().height();
  EXPECT_GT(place.extent.height(), lineHeight);  // two lines
  EXPECT_LT(place.extent.height(), 3 * lineHeight);
}

// Windows made but not shown, on scripted ports.
class DeferredPages : public testing::Test {
 protected:
  std::unique_ptr<MainWindow> Make() { return std::make_unique<MainWindow>(ports.ForWindow()); }

  ScriptedWindowPorts ports;
};

// The first page is whole when the window first paints; the other pages are
// built right after that paint, or as soon as a handler needs them.
TEST_F(DeferredPages, FirstPageStandsAtOnceAndTheRestFollowsTheFirstPaint) {
  std::unique_ptr<MainWindow> window = Make();
  EXPECT_NE(window->findChild<QLineEdit*>(QStringLiteral("manifacturer")), nullptr);
  EXPECT_FALSE(window->findChild<QAbstractButton*>(QStringLiteral("previous"))->isEnabled());
  EXPECT_TRUE(window->findChild<QAbstractButton*>(QStringLiteral("nexts"))->isEnabled());
  EXPECT_EQ(window->findChild<GridWidget*>(QStringLiteral("table")), nullptr);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->findChild<GridWidget*>(QStringLiteral("table")) != nullptr; }));
  // The range table has started up and drawn its band.
  EXPECT_NE(window->findChild<UsagePicture*>(QStringLiteral("rpict"))->Image().pixel(0, 0), qRgb(224, 224, 224));

  window = Make();  // never shown: typing on the first page builds the rest for its checks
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

// No font is measured before the first paint; that leaves the window as
// designed only while the first page's captions and the window's own show
// whole unfitted, in the face the window is drawn in.
TEST_F(DeferredPages, TheFirstPagesCaptionsShowWholeWithoutFitting) {
  const std::unique_ptr<MainWindow> window = Make();
  int captions = 0;
  for (const ControlSpec& design : LayoutControls()) {
    if (PageOf(design) > 0 || !ShowsCaption(design)) {
      continue;
    }
    const QWidget* control = window->Controls().Find(design);
    if (const std::optional<CaptionPlace> place = PlaceCaption(*control, control->font())) {
      ++captions;
      EXPECT_TRUE(VisiblePart(*control).Holds(*place)) << design.name << "(" << design.index << ")";
    }
  }
  EXPECT_EQ(window->findChild<GridWidget*>(QStringLiteral("table")), nullptr) << "the rest is not built yet";
  EXPECT_GT(captions, 10);
}

// Whatever a caller reaches first on a window that was never shown finds the
// controls it needs: every public member, each on a fresh window.
TEST_F(DeferredPages, EveryPublicMemberWorksOnAWindowNeverShown) {
  EXPECT_EQ(Make()->State().CurrentStep, 0);
  EXPECT_NE(Make()->Controls().Find("rangeslist"), nullptr);
  EXPECT_EQ(Make()->Controls().Count("stepf"), kPageCount);
  const FixtureProfile captured = Make()->CaptureProfile();
  const std::unique_ptr<MainWindow> shown = Make();
  shown->show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown->findChild<GridWidget*>(QStringLiteral("table")) != nullptr; }));
  const FixtureProfile expected = shown->CaptureProfile();
  EXPECT_EQ(captured.degreespan, expected.degreespan);
  EXPECT_EQ(captured.degreestilt, expected.degreestilt);
  EXPECT_EQ(captured.channels, expected.channels);  // the start-up row
}

// --- A window that grows ---------------------------------------------------------

// Every control where the table puts it, those of window_growth.h moved and
// grown by their shares of extra.
void ExpectPlacedFor(const MainWindow& window, QSize extra) {
  for (const ControlSpec& design : LayoutControls()) {
    // The editors stand over their cells.
    const std::string_view name = design.name;
    if (design.kind == ControlKind::Line || name == "editframe" || name == "reditframe") {
      continue;
    }
    const std::string context = std::string(design.name) + "(" + std::to_string(design.index) + ")";
    QWidget* control = window.Controls().Find(design);
    QRect expected = Pixels(design.twips);
    if (name == "stepf") {
      expected.moveTopLeft(control->pos());  // where pages are shown, once shown
    }
    if (const std::optional<Growth> growth = GrowthOf(design.name, design.index)) {
      expected.translate(static_cast<int>(std::lround(growth->moveX * extra.width())),
                         static_cast<int>(std::lround(growth->moveY * extra.height())));
      expected.setSize(expected.size() + QSize(static_cast<int>(std::lround(growth->growX * extra.width())),
                                               static_cast<int>(std::lround(growth->growY * extra.height()))));
    }
    EXPECT_EQ(control->geometry(), expected) << context;
  }
}

TEST_F(RealWindowLayoutTest, LargerTheGridsListAndCommentsGrowAndTheButtonsKeepToTheBottomRight) {
  GoToStep(2);
  window->resize(950, 700);
  QApplication::processEvents();
  ExpectPlacedFor(*window, {300, 216});
  const QRect nexts = Control<QWidget>("nexts")->geometry();
  EXPECT_EQ(950 - nexts.right(), 650 - Pixels({8520, 6720, 1095, 375}).right());
  EXPECT_EQ(Control<QWidget>("table")->size(), QSize(617 + 300, 321 + 216));
  EXPECT_EQ(Control<QWidget>("rangeslist")->width(), 177 + 150);
  EXPECT_EQ(Control<QWidget>("morecomment")->height(), 73 + 216);

  // The editor still lies over its cell in the grown grid.
  DoubleClickCell("table", 1, kColAttributeLabel);
  auto* grid = Control<GridWidget>("table");
  EXPECT_EQ(Control<QWidget>("editframe")->pos(),
            grid->viewport()->mapTo(Control<QWidget>("editframe")->parentWidget(),
                                    grid->visualRect(grid->model()->index(0, kColAttributeLabel - 1)).topLeft()));
  PressEnter(EditCombo()->lineEdit());

  window->resize(650, 484);
  QApplication::processEvents();
  ExpectPlacedFor(*window, {0, 0});
}

TEST_F(RealWindowLayoutTest, SmallerThanDesignedTheControlsScrollIntoReach) {
  window->resize(500, 380);
  QApplication::processEvents();
  ExpectPlacedFor(*window, {0, 0});
  auto* scroller = window->findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
  GoToStep(2);
  Control<QWidget>("nexts")->setFocus();
  QApplication::processEvents();
  const QRect shown(Control<QWidget>("nexts")->mapTo(scroller->viewport(), QPoint(0, 0)),
                    Control<QWidget>("nexts")->size());
  EXPECT_TRUE(scroller->viewport()->rect().contains(shown)) << "scrolled to the button in focus";
}

TEST_F(RealWindowLayoutTest, SizeAndPlaceAreRememberedForTheNextStart) {
  EXPECT_EQ(window->size(), QSize(650, 484)) << "at first as designed";
  window->resize(720, 520);
  window->move(40, 30);
  Click("cancel");  // nothing entered: the program ends at once
  ASSERT_EQ(programEnded, 1);
  const std::optional<WindowPlace> kept = ReadWindowPlace(settings.Value(kWindowPlaceKey));
  ASSERT_TRUE(kept.has_value());
  EXPECT_EQ(kept->width, 720);
  EXPECT_EQ(kept->height, 520);

  StartWindow();
  EXPECT_EQ(window->size(), QSize(720, 520));
  EXPECT_EQ(window->pos(), QPoint(40, 30));
  settings.SetValue(kWindowPlaceKey, "5000 5000 4000 3000");
  StartWindow();
  const QRect screen = window->screen()->availableGeometry();
  EXPECT_LE(window->width(), screen.width());
  EXPECT_LE(window->height(), screen.height());
  EXPECT_TRUE(screen.contains(window->pos())) << "kept within the screen";
}

}  // namespace
}  // namespace zandrel
