// SPDX-License-Identifier: MIT
// The profile's texts that the window's controls hold, one row each: the
// member, the control that holds it (by its name in the layout table, which
// the shell checks when it compiles), the page it lies on and is checked on,
// and the name its complaints give it. The window captures, fills and
// watches its controls from this table; the checks read it for the
// character complaints.
#pragma once

#include <string>
#include <string_view>

#include "core/checks/profile_check.h"
#include "core/common/text_cleaning.h"
#include "core/common/wizard_pages.h"
#include "core/profile/fixture_profile.h"

namespace zandrel {

enum class FieldControl { LineBox, MultiLineBox, Label };

struct ProfileField {
  std::string FixtureProfile::*value;
  std::string_view control;
  FieldControl kind;
  int page;
  std::string_view complaintName;  // empty: the user does not type it

  TextBoxKind Box() const {
    return kind == FieldControl::MultiLineBox ? TextBoxKind::MultiLine : TextBoxKind::SingleLine;
  }
  bool Typed() const { return kind != FieldControl::Label; }
};

inline constexpr ProfileField kProfileFields[] = {
    {&FixtureProfile::manifacturer, "manifacturer", FieldControl::LineBox, kGeneralPage, "Manifacturer"},
    {&FixtureProfile::model, "model", FieldControl::LineBox, kGeneralPage, "Model"},
    {&FixtureProfile::nameondesk, "nameondesk", FieldControl::LineBox, kGeneralPage, "Name on desk"},
    {&FixtureProfile::degreespan, "degreespan", FieldControl::LineBox, kPanTiltPage, "Pan degrees"},
    {&FixtureProfile::degreestilt, "degreestilt", FieldControl::LineBox, kPanTiltPage, "Tilt degrees"},
    {&FixtureProfile::dmxchannels, "dmxchannels", FieldControl::Label, kTextsPage, ""},
    {&FixtureProfile::patchdisplay, "patchdisplay", FieldControl::MultiLineBox, kTextsPage, "Patch text"},
    {&FixtureProfile::morecomment, "morecomment", FieldControl::MultiLineBox, kTextsPage, "Comments"},
};

}  // namespace zandrel
