// SPDX-License-Identifier: MIT
// The design's fixed colours were chosen for a light desktop. Under a dark
// palette each one gives way to a lighter or darker shade of its own hue
// that stays readable against the palette's colour it is seen with; under a
// light palette every colour stays as designed.
#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>

namespace zandrel {

// The least contrast a text keeps against its background (WCAG's 4.5:1),
// and a picture's drawing against what it is drawn on (WCAG's 3:1).
inline constexpr double kReadableContrast = 4.5;
inline constexpr double kPictureContrast = 3.0;

// The WCAG contrast ratio of two colours, from 1 (alike) to 21.
double ContrastRatio(const QColor& first, const QColor& second);

// True when the palette draws light text on a dark window.
bool IsDarkPalette(const QPalette& palette);

// colour itself when it reaches least contrast against `against`, else the
// nearest shade of its hue and saturation, lighter or darker away from
// `against`, that does.
QColor ReadableAgainst(const QColor& colour, const QColor& against, double least = kReadableContrast);

// The picture with each drawn pixel that falls short of kPictureContrast
// against background shaded as ReadableAgainst shades it; transparent
// pixels stay as they are.
QImage ReadableOn(const QImage& picture, const QColor& background);

}  // namespace zandrel
