// SPDX-License-Identifier: MIT
#pragma once

namespace zandrel {

// The number is what the file's MIRROR line shows.
enum class FixtureKind { OtherKind = 0, Mirror = 1, MovingHead = 2 };

}  // namespace zandrel
