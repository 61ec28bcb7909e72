// SPDX-License-Identifier: MIT
// The range usage picture: a strip on which the range table's bands are
// drawn as filled boxes, in a user scale of 255 units across and 10 down.
// The boxes go onto a backing image that every repaint only shows, so the
// bands stay until they are drawn over; nothing ever clears them.
#pragma once

#include <QImage>
#include <QWidget>

#include "core/ranges/usage_canvas.h"

namespace zandrel {

class UsagePicture : public QWidget, public UsageCanvas {
  Q_OBJECT

 public:
  explicit UsagePicture(QWidget* parent = nullptr);

  double ScaleHeight() const override;
  void FillBox(double x1, double y1, double x2, double y2, PackedColour colour) override;

  // What the picture shows, one pixel per widget pixel.
  const QImage& Image() const { return image_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Keeps the backing image as large as the widget, stretching what it holds.
  void FitImageToWidget();

  QImage image_;
};

}  // namespace zandrel
