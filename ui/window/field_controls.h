// SPDX-License-Identifier: MIT
// The profile's texts in the window's controls, as the field table
// (core/checks/profile_fields.h) pairs them: read into a profile, filled
// from one, and watched for typing.
#pragma once

#include <functional>

class QObject;

namespace zandrel {

struct FixtureProfile;

class WindowControls;

// Every field's text as its control holds it now.
void CaptureFields(const WindowControls& controls, FixtureProfile& profile);

// Every field's control shows the profile's text; setting it is no typing.
void FillFields(const WindowControls& controls, const FixtureProfile& profile);

// Typing in a box of the given page runs changed with the page, for as long
// as receiver lives.
void WatchTypedFields(const WindowControls& controls, int page, QObject* receiver,
                      const std::function<void(int page)>& changed);

}  // namespace zandrel
