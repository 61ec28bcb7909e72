// SPDX-License-Identifier: MIT
// The description.xml of a GDTF file, a zip archive. Nothing else in the
// archive is read or unpacked, so an entry's name never becomes a path; the
// entry count and the description's unpacked size are capped, so a zip bomb
// costs no more than the cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zandrel {

inline constexpr std::string_view kGdtfDescriptionEntry = "description.xml";
// A description of a large moving head is about 200 KB.
inline constexpr std::size_t kMaxGdtfDescriptionBytes = std::size_t{8} << 20;
// Wheels' images and 3D models: real files hold a few hundred entries.
inline constexpr std::uint64_t kMaxGdtfEntries = 10000;

struct GdtfDescription {
  std::optional<std::string> xml;
  std::string problem;  // why there is none: one sentence
};

GdtfDescription ReadGdtfDescription(std::string_view archive);

}  // namespace zandrel
