// SPDX-License-Identifier: MIT
#include "ui/widgets/usage_picture.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

namespace zandrel {
namespace {

constexpr double kScaleWidth = 255.0;
constexpr double kScaleHeight = 10.0;
constexpr QRgb kBackground = qRgb(224, 224, 224);

QColor Unpack(PackedColour colour) {
  return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                static_cast<int>((colour >> 16) & 0xFFu));
}

// The pixel that a user coordinate falls in, kept inside the picture (a
// coordinate that is not a number lands on 0); the far end of the scale
// lands on the last pixel.
int PixelAt(double units, double scale, int pixels) {
  const double pixel = std::floor(units * pixels / scale);
  if (!(pixel > 0)) {
    return 0;
  }
  return pixel >= pixels - 1 ? pixels - 1 : static_cast<int>(pixel);
}

}  // namespace

// The image comes with the first box or size: a picture not shown yet holds
// no pixels.
UsagePicture::UsagePicture(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

double UsagePicture::ScaleHeight() const { return kScaleHeight; }

void UsagePicture::FillBox(double x1, double y1, double x2, double y2, PackedColour colour) {
  FitImageToWidget();
  const int left = PixelAt(std::min(x1, x2), kScaleWidth, image_.width());
  const int right = PixelAt(std::max(x1, x2), kScaleWidth, image_.width());
  const int top = PixelAt(std::min(y1, y2), kScaleHeight, image_.height());
  const int bottom = PixelAt(std::max(y1, y2), kScaleHeight, image_.height());
  // Written straight into the pixels: a split redraws hundreds of boxes.
  const QRgb pixel = Unpack(colour).rgb();
  for (int y = top; y <= bottom; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
    std::fill(line + left, line + right + 1, pixel);
  }
  update(QRect(QPoint(left, top), QPoint(right, bottom)));
}

void UsagePicture::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
}

void UsagePicture::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitImageToWidget();
}

void UsagePicture::FitImageToWidget() {
  const QSize size = this->size().expandedTo(QSize(1, 1));
  if (image_.size() == size) {
    return;
  }
  QImage fitted(size, QImage::Format_RGB32);
  fitted.fill(kBackground);
  if (!image_.isNull()) {
    QPainter painter(&fitted);
    painter.drawImage(fitted.rect(), image_);
  }
  image_ = std::move(fitted);
}

}  // namespace zandrel
