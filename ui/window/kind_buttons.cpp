// SPDX-License-Identifier: MIT
#include "ui/window/kind_buttons.h"

#include <QRadioButton>

#include "core/steps/wizard_steps.h"
#include "ui/layout/window_builder.h"

namespace zandrel {
namespace {

// Links the option buttons with the fixture kind by walking kKindButtons, so the table alone
// decides which buttons count. Reading looks for the checked one, and a null result lets callers
// tell no choice from OtherKind.
const KindButton* SelectedButton(const WindowControls& controls) {
  for (const KindButton& button : kKindButtons) {
    if (controls.Get<QRadioButton>(button.name)->isChecked()) {
      return &button;
    }
  }
  return nullptr;
}

}  // namespace

FixtureKind SelectedKind(const WindowControls& controls) {
  const KindButton* selected = SelectedButton(controls);
  return selected != nullptr ? selected->kind : FixtureKind::OtherKind;
}

bool AnyKindSelected(const WindowControls& controls) { return SelectedButton(controls) != nullptr; }

void ShowKind(const WindowControls& controls, std::optional<FixtureKind> kind) {
  for (const KindButton& button : kKindButtons) {
    auto* option = controls.Get<QRadioButton>(button.name);
    if (kind == button.kind) {
      option->setChecked(true);
    } else if (option->isChecked()) {
      // Qt keeps the checked button of an exclusive group checked, so exclusivity is lifted while
      // this one is cleared. Without that, an empty kind would leave the old button selected.
      option->setAutoExclusive(false);
      option->setChecked(false);
      option->setAutoExclusive(true);
    }
  }
  const bool enabled = kind ? PanTiltDefaults(*kind).enabled : true;
  controls.Find("degreespan")->setEnabled(enabled);
  controls.Find("degreestilt")->setEnabled(enabled);
}

}  // namespace zandrel
