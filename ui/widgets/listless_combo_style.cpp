// SPDX-License-Identifier: MIT
#include "ui/widgets/listless_combo_style.h"

#include <QComboBox>
#include <QStyleOption>

namespace zandrel {
namespace {

// Decides by the entry count at the moment of each call whether a combo is laid out and painted as
// a plain text box, so adding or clearing entries switches it with no flag to keep. Both overrides
// ask this first, so that layout and painting agree, and hand every other case to the proxied
// style. A null widget, or one that is no combo, counts as not listless.
bool IsListless(QStyle::ComplexControl control, const QWidget* widget) {
  const auto* combo = qobject_cast<const QComboBox*>(widget);
  return control == QStyle::CC_ComboBox && combo != nullptr && combo->count() == 0;
}

}  // namespace

QRect ListlessComboStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                                         const QWidget* widget) const {
  if (IsListless(control, widget)) {
    if (part == SC_ComboBoxArrow) {
      return {};
    }
    if (part == SC_ComboBoxEditField) {
      const int frame = pixelMetric(PM_ComboBoxFrameWidth, option, widget);
      // A frame rectangle of 100 by 24 at (0, 0) with a frame width of 2 gives a field of 96 by 20
      // at (2, 2).
      return QProxyStyle::subControlRect(control, option, SC_ComboBoxFrame, widget)
          .adjusted(frame, frame, -frame, -frame);
    }
  }
  return QProxyStyle::subControlRect(control, option, part, widget);
}

// Drawn as a text box: the desktop's combo without its arrow would share the
// style's cached picture of the combo with its arrow.
void ListlessComboStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
  if (!IsListless(control, widget)) {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    return;
  }
  QStyleOptionFrame box;
  box.QStyleOption::operator=(*option);
  box.lineWidth = pixelMetric(PM_DefaultFrameWidth, option, widget);
  box.midLineWidth = 0;
  box.state |= State_Sunken;
  drawPrimitive(PE_PanelLineEdit, &box, painter, widget);
}

}  // namespace zandrel
