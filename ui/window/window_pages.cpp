// SPDX-License-Identifier: MIT
#include "ui/window/window_pages.h"

#include <QApplication>
#include <QTimer>

namespace zandrel {
namespace {

// Where the shown page stands, in twips.
constexpr int kPageLeft = 120;
constexpr int kPageTop = 120;

}  // namespace

// What the user sees first is the same either way.
WindowPages::WindowPages(QWidget& window, WindowControls& controls, ControlFactory makeControl,
                         std::function<void()> restBuilt)
    : window_(window), controls_(controls), makeControl_(std::move(makeControl)), restBuilt_(std::move(restBuilt)) {
  SetUpWindow(window_);
  window_.setMinimumSize(DesignedClientSize());
  BuildControls(window_, ControlFactory(), controls_, [](const ControlSpec& design) { return PageOf(design) <= 0; });
  // The builder captures this object, so it must still exist whenever the controls ask for the
  // rest.
  controls_.SetRestBuilder([this] { BuildRest(); });
}

void WindowPages::Painted() {
  if (!restPosted_) {
    restPosted_ = true;
    // A zero timer fires from the event loop, after the current paint has returned. With the
    // window as context, the call is dropped if the window is destroyed first.
    QTimer::singleShot(0, &window_, [this] { controls_.BuildRest(); });
  }
}

void WindowPages::BuildRest() {
  BuildControls(window_, makeControl_, controls_, [](const ControlSpec&) { return true; });
  restBuilt_();
  FitCaptions(controls_);
}

// Every page frame is hidden before one is shown, so the previous page need not be known. The page
// must be an existing stepf index, as the result is used unchecked.
void WindowPages::Show(int page) {
  for (int index = 0; index < WindowControls::Count("stepf"); ++index) {
    controls_.Find("stepf", index)->setVisible(false);
  }
  QWidget* shown = controls_.Find("stepf", page);
  shown->move(kPageLeft / kTwipsPerPixel, kPageTop / kTwipsPerPixel);
  shown->setVisible(true);
}

void WindowPages::FocusWork(int page) const {
  const QWidget* shown = controls_.Find("stepf", page);
  if (shown->isAncestorOf(QApplication::focusWidget())) {
    return;  // already at work there
  }
  // The focus chain is a ring, so coming back to the window means that every control was tried.
  // Visibility is asked relative to the window, which also works before the window itself is
  // shown.
  for (QWidget* control = window_.nextInFocusChain(); control != &window_; control = control->nextInFocusChain()) {
    if (shown->isAncestorOf(control) && control->isVisibleTo(&window_) && control->isEnabled() &&
        (control->focusPolicy() & Qt::TabFocus) != 0) {
      control->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  for (const ControlName name : {ControlName("nexts"), ControlName("finished")}) {
    QWidget* button = controls_.Find(name);
    if (button->isEnabled()) {
      button->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

}  // namespace zandrel
