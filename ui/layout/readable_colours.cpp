// SPDX-License-Identifier: MIT
#include "ui/layout/readable_colours.h"

#include <algorithm>
#include <cmath>

namespace zandrel {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& first, const QColor& second) {
  const double a = Luminance(first);
  const double b = Luminance(second);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool IsDarkPalette(const QPalette& palette) {
  return Luminance(palette.color(QPalette::WindowText)) > Luminance(palette.color(QPalette::Window));
}

QColor ReadableAgainst(const QColor& colour, const QColor& against, double least) {
  if (ContrastRatio(colour, against) >= least) {
    return colour;
  }
  float hue = 0;
  float saturation = 0;
  float lightness = 0;
  colour.getHslF(&hue, &saturation, &lightness);
  // Below this luminance white reads better than black, and one of the two
  // always reaches the contrast; along the way to it the contrast only grows
  // once it grows, so halving the step finds the nearest shade that reaches it.
  constexpr double kWhiteReadsBetter = 0.179;
  const bool lighter = Luminance(against) < kWhiteReadsBetter;
  float near = lightness;
  float far = lighter ? 1.0F : 0.0F;
  for (int step = 0; step < 24; ++step) {
    const float middle = (near + far) / 2;
    if (ContrastRatio(QColor::fromHslF(hue, saturation, middle), against) >= least) {
      far = middle;
    } else {
      near = middle;
    }
  }
  // Eight bits a channel may round the shade back below the contrast.
  QColor shade(QColor::fromHslF(hue, saturation, far).rgb());
  const float step = lighter ? 1.0F / 2048 : -1.0F / 2048;
  while (ContrastRatio(shade, against) < least && far > 0.0F && far < 1.0F) {
    far = std::clamp(far + step, 0.0F, 1.0F);
    shade = QColor(QColor::fromHslF(hue, saturation, far).rgb());
  }
  return shade;
}

QImage ReadableOn(const QImage& picture, const QColor& background) {
  QImage shaded = picture.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < shaded.height(); ++y) {
    for (int x = 0; x < shaded.width(); ++x) {
      const QRgb pixel = shaded.pixel(x, y);
      if (qAlpha(pixel) > 0) {
        const QColor readable = ReadableAgainst(QColor(pixel), background, kPictureContrast);
        shaded.setPixel(x, y, qRgba(readable.red(), readable.green(), readable.blue(), qAlpha(pixel)));
      }
    }
  }
  return shaded;
}

}  // namespace zandrel
