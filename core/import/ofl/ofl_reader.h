// SPDX-License-Identifier: MIT
// An Open Fixture Library fixture (JSON, <fixtures>/<maker>/<fixture>.json)
// in the neutral model: the mode's channels with fine aliases linked to their
// coarse channel, matrix inserts as one set of channels per pixel or group,
// switching channels as their default, capabilities as value ranges, the
// maker's name from <fixtures>/manufacturers.json, and a redirect followed.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/import/definition_formats.h"

namespace zandrel {

// The library's largest fixture is about 300 KB.
inline constexpr std::size_t kMaxOflFileBytes = std::size_t{4} << 20;

DefinitionRead ReadOflFile(std::string_view bytes, const DefinitionSource& source);

// A file that only points at another fixture (redirectTo), which a walk
// over the whole library reaches on its own.
bool IsOflRedirect(std::string_view bytes);

// Whether a .json under a library folder can be a fixture at all: the
// makers' list and the schemas are not.
bool MayBeOflFixture(std::string_view path);

}  // namespace zandrel
