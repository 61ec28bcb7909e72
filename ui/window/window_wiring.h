// SPDX-License-Identifier: MIT
// Which handler each control's events run: the navigation buttons, the kind
// buttons and the typed fields go to the window's handlers; the grids'
// presenters connect their pages themselves, and are wired to each other.
#pragma once

#include <functional>

#include "core/profile/fixture_kind.h"
#include "ui/layout/layout_table.h"

class QWidget;

namespace zandrel {

class ChannelGridPresenter;
class RangeGridPresenter;
class WindowControls;

struct WindowHandlers {
  std::function<void()> next;
  std::function<void()> previous;
  std::function<void()> finished;
  std::function<void()> cancel;
  // "Import from fixture library..." on Step 1.
  std::function<void()> importLibrary;
  // A click on one of the optional steps' check boxes.
  std::function<void()> optionalSteps;
  std::function<void(FixtureKind kind, bool checked)> kindToggled;
  // Typing changed a value of the page.
  std::function<void(int page)> pageChanged;
};

class WindowWiring {
 public:
  // The connections end with window.
  WindowWiring(QWidget& window, const WindowControls& controls, WindowHandlers handlers);

  void ConnectFirstPage() const;
  // Once every page is built.
  void ConnectOtherPages(ChannelGridPresenter& channels, RangeGridPresenter& ranges) const;

 private:
  void OnClick(ControlName name, const std::function<void()>& handler, int index = kNotInArray) const;

  QWidget& window_;
  const WindowControls& controls_;
  WindowHandlers handlers_;
};

}  // namespace zandrel
