// SPDX-License-Identifier: MIT
// The option buttons of Step 1 and the fixture kind each stands for.
#pragma once

#include <array>
#include <optional>

#include "core/profile/fixture_kind.h"
#include "ui/layout/layout_table.h"

namespace zandrel {

class WindowControls;

struct KindButton {
  ControlName name;
  FixtureKind kind;
};

inline constexpr std::array<KindButton, 3> kKindButtons = {
    {{"movinghead", FixtureKind::MovingHead}, {"mirror", FixtureKind::Mirror}, {"otherkind", FixtureKind::OtherKind}}};

// The kind of the selected button; with none selected, OtherKind.
FixtureKind SelectedKind(const WindowControls& controls);
bool AnyKindSelected(const WindowControls& controls);

// Selects the kind's button, or none, without a click: the degree boxes are
// enabled as a click would leave them, or open for typing with no kind, as at
// start-up; their texts stay.
void ShowKind(const WindowControls& controls, std::optional<FixtureKind> kind);

}  // namespace zandrel
