// SPDX-License-Identifier: MIT
#include "ui/widgets/listless_combo_style.h"

#include <QComboBox>
#include <QStyleOptionComboBox>

namespace zandrel {
namespace {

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
      return QProxyStyle::subControlRect(control, option, SC_ComboBoxFrame, widget)
          .adjusted(frame, frame, -frame, -frame);
    }
  }
  return QProxyStyle::subControlRect(control, option, part, widget);
}

void ListlessComboStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const {
  if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
      combo && IsListless(control, widget)) {
    QStyleOptionComboBox withoutArrow = *combo;
    withoutArrow.subControls &= ~SC_ComboBoxArrow;
    QProxyStyle::drawComplexControl(control, &withoutArrow, painter, widget);
    return;
  }
  QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace zandrel
