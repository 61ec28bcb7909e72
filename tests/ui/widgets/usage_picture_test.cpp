// SPDX-License-Identifier: MIT
#include "ui/widgets/usage_picture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <ostream>
#include <string>
#include <vector>

namespace zandrel {
namespace {

// Draws boxes on a picture widget and counts pixels in its image to see where they land. FillBox
// takes corners on a scale of 0 to 255 across and 0 to 10 down, plus a packed colour, and both end
// columns are filled. Boxes add up: later ones cover earlier ones, and what they leave free keeps
// its colour through repaints and resizing. The fixture shows the widget at its window size before
// each of its tests.
constexpr QRgb kBackground = qRgb(0xE0, 0xE0, 0xE0);
// The picture's size on the window: 4335 x 255 twips.
constexpr int kWidth = 289;
constexpr int kHeight = 17;

// Red is in the lowest byte, unlike in QRgb: Packed(10, 20, 30) is 10 + 5120 + 1966080 = 1971210.
PackedColour Packed(int red, int green, int blue) {
  return static_cast<PackedColour>(red + 256 * green + 65536 * blue);
}

// The first and last pixel column in which row y has the colour.
std::pair<int, int> ColumnsOf(const QImage& image, QRgb colour, int y) {
  // Both stay -1 when the row lacks the colour. Gaps between first and last are not noticed, so
  // the band test counts pixels as well.
  int first = -1;
  int last = -1;
  for (int x = 0; x < image.width(); ++x) {
    if (image.pixel(x, y) == colour) {
      first = first < 0 ? x : first;
      last = x;
    }
  }
  return {first, last};
}

int CountPixels(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      count += image.pixel(x, y) == colour ? 1 : 0;
    }
  }
  return count;
}

class UsagePictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    picture_.resize(kWidth, kHeight);
    picture_.show();
    // Ends the setup early if the window never appears, as the tests expect a shown widget.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture_));
  }

  UsagePicture picture_;
};

TEST_F(UsagePictureTest, StartsAsTheBackgroundGreyWithAScaleTenHigh) {
  EXPECT_EQ(picture_.ScaleHeight(), 10.0);
  EXPECT_EQ(picture_.Image().size(), QSize(kWidth, kHeight));
  EXPECT_EQ(CountPixels(picture_.Image(), kBackground), kWidth * kHeight);
}

TEST_F(UsagePictureTest, FullScaleBoxCoversTheWholePicture) {
  picture_.FillBox(0, 0, 255, 10, Packed(10, 20, 30));
  EXPECT_EQ(CountPixels(picture_.Image(), qRgb(10, 20, 30)), kWidth * kHeight);
}

// A box from one scale value to another and the pixel columns it should fill, both ends included.
struct BandCase {
  const char* name;
  double from;
  double to;
  int firstColumn;
  int lastColumn;
  // Makes a failed check print the case's name instead of its raw bytes.
  friend void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }
};

class UsagePictureBand : public UsagePictureTest, public ::testing::WithParamInterface<BandCase> {};

// The top, middle and bottom rows fix the columns, and the two counts then rule out stray pixels
// in the other rows.
TEST_P(UsagePictureBand, LandsAtItsPlaceOnTheScaleAndNowhereElse) {
  const QRgb colour = qRgb(200, 16, 64);
  picture_.FillBox(GetParam().from, 0, GetParam().to, picture_.ScaleHeight(), Packed(200, 16, 64));
  const QImage& image = picture_.Image();
  // For NarrowBand, 10 * 289 / 255 is 11.3 and 19 * 289 / 255 is 21.5, so columns 11 to 21 are
  // filled: 11 columns, 187 pixels, with 4726 left grey.
  const int width = GetParam().lastColumn - GetParam().firstColumn + 1;
  for (const int y : {0, kHeight / 2, kHeight - 1}) {
    EXPECT_EQ(ColumnsOf(image, colour, y), std::make_pair(GetParam().firstColumn, GetParam().lastColumn))
        << "row " << y;
  }
  EXPECT_EQ(CountPixels(image, colour), width * kHeight);
  EXPECT_EQ(CountPixels(image, kBackground), (kWidth - width) * kHeight);
}

// A value v starts at pixel column floor(v * 289 / 255); 255 lands on the last.
INSTANTIATE_TEST_SUITE_P(Bands, UsagePictureBand,
                         ::testing::Values(BandCase{"FirstValueIsOnePixelWide", 0, 0, 0, 0},
                                           BandCase{"OneValueInTheMiddleIsOnePixelWide", 100, 100, 113, 113},
                                           BandCase{"LastValueIsTheRightEdge", 255, 255, kWidth - 1, kWidth - 1},
                                           BandCase{"NarrowBand", 10, 19, 11, 21},
                                           BandCase{"CornersInEitherOrder", 200, 128, 145, 226},
                                           BandCase{"BeyondTheScaleIsKeptInside", -50, 300, 0, kWidth - 1}),
                         [](const ::testing::TestParamInfo<BandCase>& test) { return test.param.name; });

TEST_F(UsagePictureTest, EveryBoxDrawsOverWhatIsThereWithItsPackedColour) {
  picture_.FillBox(0, 0, 255, 10, Packed(1, 2, 3));
  picture_.FillBox(0, 0, 127, 10, Packed(0xFF, 0, 0));
  picture_.FillBox(128, 0, 255, 10, Packed(0, 0, 0xFF));
  const QImage& image = picture_.Image();
  // 127 falls at 143.9 and 128 at 145.07, so red ends in column 143, blue begins in 145, and
  // column 144 belongs to neither.
  EXPECT_EQ(ColumnsOf(image, qRgb(0xFF, 0, 0), 0), std::make_pair(0, 143));
  EXPECT_EQ(ColumnsOf(image, qRgb(0, 0, 0xFF), kHeight - 1), std::make_pair(145, kWidth - 1));
  // Between 127 and 128 on the scale the first box still shows: nothing clears.
  EXPECT_EQ(ColumnsOf(image, qRgb(1, 2, 3), kHeight / 2), std::make_pair(144, 144));
}

TEST_F(UsagePictureTest, BandsSurviveRepaints) {
  picture_.FillBox(0, 0, 99, 10, Packed(0, 128, 0));
  picture_.FillBox(100, 0, 255, 10, Packed(128, 0, 128));
  // grab paints the widget as the screen would show it. The conversion is needed because images of
  // different formats do not compare as equal.
  const QImage before = picture_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(before, picture_.Image());
  picture_.update();
  // update merely schedules a repaint; handling the events makes it happen before the widget is
  // hidden.
  QCoreApplication::processEvents();
  picture_.hide();
  picture_.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture_));
  const QImage after = picture_.grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(after, before);
  EXPECT_EQ(after.pixel(0, 0), qRgb(0, 128, 0));
  EXPECT_EQ(after.pixel(kWidth - 1, 0), qRgb(128, 0, 128));
}

// The first box is drawn at 40 x 10 and must still fill the picture once it has grown to 289 x 17.
TEST(UsagePicture, BoxesDrawnWhileHiddenFollowTheWidgetsSize) {
  UsagePicture picture;
  picture.resize(40, 10);
  picture.FillBox(0, 0, 255, 10, Packed(9, 9, 9));
  picture.resize(kWidth, kHeight);
  picture.FillBox(255, 0, 255, 10, Packed(7, 7, 7));
  EXPECT_EQ(picture.Image().size(), QSize(kWidth, kHeight));
  // The second box covers just the last column, 17 pixels, which leaves 4913 - 17 = 4896 of the
  // first.
  EXPECT_EQ(CountPixels(picture.Image(), qRgb(9, 9, 9)), kWidth * kHeight - kHeight);
}

}  // namespace
}  // namespace zandrel
