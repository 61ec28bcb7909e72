// SPDX-License-Identifier: MIT
// Which handler each control's events run: the navigation buttons, the kind
// buttons and the typed fields go to the window's handlers, the grids' pages
// to their presenters.
#pragma once

#include <functional>
#include <initializer_list>

#include "core/profile/fixture_profile.h"
#include "ui/layout/layout_table.h"

class QWidget;

namespace zandrel {

class ChannelGridPresenter;
class GridPresenter;
class RangeGridPresenter;
class WindowControls;

struct WindowHandlers {
  std::function<void()> next;
  std::function<void()> previous;
  std::function<void()> finished;
  std::function<void()> cancel;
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
  // A button whose click runs an operation of a grid's core editor.
  template <class Core>
  struct OperationButton {
    ControlName name;
    void (Core::*run)();
  };
  // Each button's click runs its operation as one step of the grid.
  template <class Core>
  void OnOperations(GridPresenter& presenter, Core& core, std::initializer_list<OperationButton<Core>> buttons) const;
  void ConnectChannelPage(ChannelGridPresenter& channels) const;
  void ConnectRangePage(RangeGridPresenter& ranges) const;

  QWidget& window_;
  const WindowControls& controls_;
  WindowHandlers handlers_;
};

}  // namespace zandrel
