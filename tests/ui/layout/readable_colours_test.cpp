// SPDX-License-Identifier: MIT
#include "ui/layout/readable_colours.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cmath>
#include <memory>
#include <string>

#include "core/channels/presets.h"
#include "tests/support/dark_palette.h"
#include "tests/ui/layout/whole_window.h"
#include "ui/layout/window_builder.h"

namespace zandrel {
namespace {

// Checks that text stays readable when the desktop is dark: first the contrast arithmetic and the
// shading on plain colours, then the test for a dark palette, then a whole window. The DarkWindow
// fixture swaps the application's palette before it builds its window and puts the old one back
// afterwards. The window test walks the design table and compares the colours in each control's
// palette with the design's and with each other.
QColor Colour(const Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

std::string Describe(const ControlSpec& design) {
  return design.index == kNotInArray ? design.name
                                     : std::string(design.name) + "(" + std::to_string(design.index) + ")";
}

// Hue in degrees; only meaningful for a colour with some saturation.
double HueDistance(const QColor& first, const QColor& second) {
  // hslHueF runs from 0 to 1 round the circle, so hues of 350 and 10 degrees come out 340 apart
  // and the next line turns that into 20. A grey has hue -1, which is why callers check the
  // saturation first.
  const double distance = std::abs(first.hslHueF() - second.hslHueF()) * 360;
  return std::min(distance, 360 - distance);
}

TEST(ReadableAgainst, KeepsWhatReadsAndShadesTheRestWithinItsHue) {
  const struct {
    const char* name;
    QColor colour;
    QColor against;
    bool lighter;
  } cases[] = {
      {"red text on dark grey", QColor(255, 0, 0), QColor(53, 53, 53), true},
      {"purple text on dark grey", QColor(128, 0, 128), QColor(53, 53, 53), true},
      {"blue text on black", QColor(0, 0, 255), QColor(0, 0, 0), true},
      {"lilac face under light text", QColor(192, 192, 255), QColor(236, 236, 236), false},
      {"yellow face under white text", QColor(255, 255, 128), QColor(255, 255, 255), false},
      {"black text on black", QColor(0, 0, 0), QColor(0, 0, 0), true},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.name);
    // A pair that already read would come back unshaded and prove nothing below.
    ASSERT_LT(ContrastRatio(entry.colour, entry.against), kReadableContrast);
    const QColor shaded = ReadableAgainst(entry.colour, entry.against);
    EXPECT_GE(ContrastRatio(shaded, entry.against), kReadableContrast);
    // The nearest such shade: a little closer to the background no longer reads.
    EXPECT_LT(ContrastRatio(shaded, entry.against), kReadableContrast + 0.1);
    // Against a dark background the shade has to be lighter, against a light one darker.
    EXPECT_EQ(shaded.lightnessF() > entry.colour.lightnessF(), entry.lighter);
    if (entry.colour.hslSaturationF() > 0) {
      EXPECT_LT(HueDistance(shaded, entry.colour), 2.0);
    }
  }
  // Colours that already read must come back exactly, not merely close.
  for (const QColor& readable : {QColor(0, 0, 255), QColor(0, 128, 0), QColor(0, 0, 0)}) {
    EXPECT_EQ(ReadableAgainst(readable, QColor(240, 240, 240)), readable);
  }
}

TEST(ContrastRatio, RunsFromOneToTwentyOne) {
  // White on black is (1 + 0.05) / (0 + 0.05) = 21, whichever colour comes first.
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::black, Qt::white), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(Qt::white, Qt::black), 21.0);
  EXPECT_DOUBLE_EQ(ContrastRatio(QColor(90, 10, 200), QColor(90, 10, 200)), 1.0);
  // The two colours the design's blue and purple text came to on a dark desktop.
  EXPECT_NEAR(ContrastRatio(QColor(0, 0, 255), QColor(53, 53, 53)), 1.5, 0.1);
  EXPECT_NEAR(ContrastRatio(QColor(128, 0, 128), QColor(53, 53, 53)), 1.3, 0.1);
}

TEST(PaletteKind, LightTextOnADarkWindowIsDark) {
  EXPECT_TRUE(IsDarkPalette(DarkPalette()));
  EXPECT_FALSE(IsDarkPalette(QPalette(QColor(240, 240, 240))));
}

// The whole window built while the desktop's palette is dark.
class DarkWindow : public testing::Test {
 protected:
  // Saved in the initialiser list, before the body replaces the application's palette.
  DarkWindow() : light_(QApplication::palette()) {
    QApplication::setPalette(DarkPalette());
    window_ = std::make_unique<QWidget>();
    controls_ = BuildWindow(*window_, nullptr);
  }
  ~DarkWindow() override {
    // The window goes while the dark palette still holds, so its widgets never see the change
    // back.
    window_.reset();
    QApplication::setPalette(light_);
  }

  QPalette light_;
  std::unique_ptr<QWidget> window_;
  WindowControls controls_;
};

TEST_F(DarkWindow, EveryTextReadsAgainstItsBackgroundInTheDesignsHue) {
  for (const ControlSpec& design : LayoutControls()) {
    SCOPED_TRACE(Describe(design));
    const QWidget* control = controls_.Find(design);
    ASSERT_NE(control, nullptr);
    const bool field = design.kind == ControlKind::TextBox || design.kind == ControlKind::ComboBox ||
                       design.kind == ControlKind::ListBox;
    // Disabled controls grey their text as the desktop does; the design colours the active ones.
    const QColor background = control->palette().color(QPalette::Active, field ? QPalette::Base : QPalette::Window);
    const QColor text = control->palette().color(QPalette::Active, field ? QPalette::Text : QPalette::WindowText);
    if (design.background && design.foreground) {
      // A design that fixes both keeps its text; its face gives way where
      // the two would not read (Step 4's patch text).
      EXPECT_EQ(text, Colour(*design.foreground));
      EXPECT_GE(ContrastRatio(text, background), kReadableContrast);
      if (ContrastRatio(Colour(*design.foreground), Colour(*design.background)) >= kReadableContrast) {
        EXPECT_EQ(background, Colour(*design.background));
      }
      continue;
    }
    // Also the uncoloured captions inside a coloured panel.
    EXPECT_GE(ContrastRatio(text, background), kReadableContrast)
        << qPrintable(text.name()) << " on " << qPrintable(background.name());
    for (const auto& [fixed, shown] : {std::pair{design.background, background}, std::pair{design.foreground, text}}) {
      if (fixed && Colour(*fixed).hslSaturationF() > 0) {
        EXPECT_LT(HueDistance(shown, Colour(*fixed)), 2.0) << qPrintable(shown.name());
      }
    }
  }
}

// The drawn pixels of a control's picture (a button's icon or a picture's
// own), with the colour they are drawn on.
struct DrawnPicture {
  QImage image;
  QColor face;
};

DrawnPicture PictureOf(const QWidget& control) {
  if (const auto* button = qobject_cast<const QAbstractButton*>(&control)) {
    return {button->icon().pixmap(button->iconSize()).toImage(),
            button->palette().color(QPalette::Active, QPalette::Button)};
  }
  const auto& label = static_cast<const QLabel&>(control);
  return {label.pixmap().toImage(), label.palette().color(QPalette::Active, QPalette::Window)};
}

// The lowest contrast of a drawn pixel against the face.
double LeastContrast(const DrawnPicture& picture) {
  double least = 21;
  for (int y = 0; y < picture.image.height(); ++y) {
    for (int x = 0; x < picture.image.width(); ++x) {
      // As the eight bits a channel that the screen shows.
      const QColor pixel = QColor::fromRgba(picture.image.pixel(x, y));
      if (pixel.alpha() == 255) {
        least = std::min(least, ContrastRatio(pixel, picture.face));
      }
    }
  }
  return least;
}

TEST_F(DarkWindow, EveryPictureStandsOutFromItsFace) {
  int gears = 0;
  for (const ControlSpec& design : LayoutControls()) {
    if (design.picture == nullptr || design.kind == ControlKind::Button) {
      continue;
    }
    SCOPED_TRACE(Describe(design));
    EXPECT_GE(LeastContrast(PictureOf(*controls_.Find(design))), kPictureContrast);
    gears += std::string_view(design.picture) == "G1" ? 1 : 0;
  }
  EXPECT_EQ(gears, 6) << "speed, CTO, frost, macro, effect and control";
}

TEST(LightWindow, PicturesAndThePatchTextKeepTheDesignsColours) {
  QWidget window;
  const WindowControls controls = BuildWindow(window, nullptr);
  const QWidget* patch = controls.Find("patchdisplay");
  EXPECT_EQ(patch->palette().color(QPalette::Base), QColor(128, 128, 255));
  EXPECT_EQ(patch->palette().color(QPalette::Text), QColor(255, 255, 192));
  const auto* cto = qobject_cast<const QAbstractButton*>(controls.Find("Command6", PresetNamed("CTO")));
  ASSERT_NE(cto, nullptr);
  const QImage gear = cto->icon().pixmap(cto->iconSize()).toImage();
  EXPECT_EQ(gear.pixelColor(8, 0), QColor(0x40, 0x40, 0x40));
}

}  // namespace
}  // namespace zandrel
