// SPDX-License-Identifier: MIT
// The fixture definitions of the open fixture libraries (.qxf, XML), read
// into our own model: the fixture's names and kind, its modes with their
// channels in DMX order, what each controls, fine bytes linked to their
// coarse one, value ranges, and the pan and tilt range of the physical data.
// XML that is malformed, too large, or declares a document type with
// anything beyond its name is refused with the line where it breaks.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/import/definition.h"
#include "core/import/definition_formats.h"

namespace zandrel {

// The largest definition installed by the libraries is about 70 KB.
inline constexpr std::size_t kMaxDefinitionBytes = std::size_t{4} << 20;

// A .qxf refers to no other file, so source.files is not read.
DefinitionRead ReadQxf(std::string_view bytes, const DefinitionSource& source);

}  // namespace zandrel
