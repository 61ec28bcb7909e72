// SPDX-License-Identifier: MIT
#pragma once

namespace zandrel {

// The window caption, also the title of the save dialog and of every message.
inline constexpr const char* kWindowCaption = "Quorvex - Zandrel";

}  // namespace zandrel
