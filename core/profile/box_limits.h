// SPDX-License-Identifier: MIT
#pragma once

namespace zandrel {

// The most characters the window's boxes take; typing stops there.
inline constexpr int kManifacturerMaxLength = 30;
inline constexpr int kModelMaxLength = 30;
inline constexpr int kNameOnDeskMaxLength = 11;

}  // namespace zandrel
