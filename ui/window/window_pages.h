// SPDX-License-Identifier: MIT
// The window's pages, built from the layout table: the first page and the
// window's own controls at once, the others right after the window's first
// paint or as soon as one of their controls is asked for, so that the window
// shows itself quickly; and one page shown at a time.
#pragma once

#include <functional>

#include "ui/layout/window_builder.h"

namespace zandrel {

class WindowPages {
 public:
  // Sets the window up and builds its first page into controls. Building the
  // rest makes the grids and the picture with makeControl, then runs
  // restBuilt before the new captions are fitted.
  WindowPages(QWidget& window, WindowControls& controls, ControlFactory makeControl, std::function<void()> restBuilt);
  WindowPages(const WindowPages&) = delete;
  WindowPages& operator=(const WindowPages&) = delete;

  // Run on the window's paints: the first posts the building of the rest.
  void Painted();
  // The page, where the pages stand, and none of the others.
  void Show(int page);
  // Gives the focus to where work on the page shown goes on, unless it is
  // on the page already: its first control in tab order that takes it (a
  // box, a grid), else the first enabled of "Next >" and "Finished!".
  void FocusWork(int page) const;

 private:
  void BuildRest();

  QWidget& window_;
  WindowControls& controls_;
  ControlFactory makeControl_;
  std::function<void()> restBuilt_;
  bool restPosted_ = false;
};

}  // namespace zandrel
