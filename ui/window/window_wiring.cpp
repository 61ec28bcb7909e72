// SPDX-License-Identifier: MIT
#include "ui/window/window_wiring.h"

#include <QAbstractButton>
#include <QRadioButton>

#include "core/steps/wizard_steps.h"
#include "ui/layout/window_builder.h"
#include "ui/window/channel_grid_presenter.h"
#include "ui/window/field_controls.h"
#include "ui/window/kind_buttons.h"
#include "ui/window/range_grid_presenter.h"

namespace zandrel {

// Connects the controls' signals to the window's handlers in two passes, because the later pages
// are built after the first. The first pass covers navigation, kind buttons and page 0; the second
// covers the remaining pages and joins the two grid presenters. Both presenters are captured by
// reference, so they must outlive the connections and hooks made here. Each pass should run once,
// as a repeat would connect the same signals again.
WindowWiring::WindowWiring(QWidget& window, const WindowControls& controls, WindowHandlers handlers)
    : window_(window), controls_(controls), handlers_(std::move(handlers)) {}

void WindowWiring::OnClick(ControlName name, const std::function<void()>& handler, int index) const {
  QObject::connect(controls_.Get<QAbstractButton>(name, index), &QAbstractButton::clicked, &window_, handler);
}

void WindowWiring::ConnectFirstPage() const {
  for (const auto& [name, handler] :
       {std::pair{ControlName("nexts"), &handlers_.next}, std::pair{ControlName("previous"), &handlers_.previous},
        std::pair{ControlName("finished"), &handlers_.finished}, std::pair{ControlName("cancel"), &handlers_.cancel},
        std::pair{ControlName("importlibrary"), &handlers_.importLibrary}}) {
    OnClick(name, *handler);
  }
  for (const KindButton& option : kKindButtons) {
    // Toggled fires for unchecking too, so moving from one kind to another calls the handler
    // twice: with false for the old kind and true for the new.
    QObject::connect(controls_.Get<QRadioButton>(option.name), &QRadioButton::toggled, &window_,
                     [toggled = handlers_.kindToggled, kind = option.kind](bool checked) { toggled(kind, checked); });
  }
  WatchTypedFields(controls_, 0, &window_, handlers_.pageChanged);
}

void WindowWiring::ConnectOtherPages(ChannelGridPresenter& channels, RangeGridPresenter& ranges) const {
  OnClick("goonrange", handlers_.optionalSteps);
  // Starts at 1 because page 0 is already watched by ConnectFirstPage.
  for (int page = 1; page < kPageCount; ++page) {
    WatchTypedFields(controls_, page, &window_, handlers_.pageChanged);
  }
  channels.SetCommitHook([&ranges] { ranges.DrawChannelUsage(); });
  // The grids take every character key for their editors, but Enter and Esc
  // belong to the panels over them while one is shown.
  const auto panelKey = [&ranges, &channels](const QKeyEvent& key) {
    // The split panel is asked first, and a key it uses never reaches the preset panel, so one
    // press cannot work both.
    return ranges.SplitPanelKey(key) || channels.PresetPanelKey(key);
  };
  channels.Connect(panelKey);
  ranges.Connect(panelKey);
}

}  // namespace zandrel
