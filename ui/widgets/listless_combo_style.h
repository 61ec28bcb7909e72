// SPDX-License-Identifier: MIT
// The style of the channel grid's editor combo: while the combo holds no
// entries (a free-text or number cell) it draws no drop-down arrow, and its
// text field takes the arrow's room; with entries it is the desktop's combo.
#pragma once

#include <QProxyStyle>

namespace zandrel {

class ListlessComboStyle : public QProxyStyle {
  Q_OBJECT

 public:
  using QProxyStyle::QProxyStyle;

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                          const QWidget* widget) const override;
};

}  // namespace zandrel
