// SPDX-License-Identifier: MIT
// The option buttons of Step 1 and the fixture kind each stands for.
#pragma once

#include <array>

#include "core/profile/fixture_profile.h"
#include "ui/layout/layout_table.h"

namespace zandrel {

struct KindButton {
  ControlName name;
  FixtureKind kind;
};

inline constexpr std::array<KindButton, 3> kKindButtons = {
    {{"movinghead", FixtureKind::MovingHead}, {"mirror", FixtureKind::Mirror}, {"otherkind", FixtureKind::OtherKind}}};

}  // namespace zandrel
