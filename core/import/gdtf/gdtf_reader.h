// SPDX-License-Identifier: MIT
// A GDTF fixture type (General Device Type Format, data versions 0.88 to 1.2) in the
// neutral model: one mode per DMX mode and DMX break, a channel per DMX
// channel and geometry reference, fine bytes linked to their coarse one, and
// the channel functions and sets as value ranges. A damaged value drops what
// it belongs to, with a note; only a file with no mode left is refused.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/import/definition_formats.h"

namespace zandrel {

// Real files with 3D models reach tens of megabytes.
inline constexpr std::size_t kMaxGdtfFileBytes = std::size_t{256} << 20;

// The description.xml of a GDTF file, already unpacked.
DefinitionRead ReadGdtfDescriptionXml(std::string_view xml);

// A whole .gdtf file: the zip archive's description.
DefinitionRead ReadGdtfFile(std::string_view bytes, const DefinitionSource& source);

}  // namespace zandrel
