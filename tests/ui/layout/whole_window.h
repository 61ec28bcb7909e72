// SPDX-License-Identifier: MIT
// The window as the layout tests build it: every control of the table at
// once, its captions fitted, the factory's kinds from factory.
#pragma once

#include <QWidget>

#include "ui/layout/window_builder.h"

namespace zandrel {

inline WindowControls BuildWindow(QWidget& window, const ControlFactory& factory) {
  SetUpWindow(window);
  WindowControls controls;
  BuildControls(window, factory, controls, [](const ControlSpec&) { return true; });
  FitCaptions(controls);
  return controls;
}

}  // namespace zandrel
