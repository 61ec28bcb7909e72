// SPDX-License-Identifier: MIT
// The one way the import parses XML: size capped, and a document type that
// declares more than its name refused, so no entity is ever fetched or
// expanded. Every XML format's reader goes through it.
#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace zandrel {

struct XmlProblem {
  std::string text;  // empty when the document was read
  int line = 0;      // 0 for the document as a whole
};

XmlProblem LoadHardenedXml(std::string_view bytes, std::size_t maxBytes, pugi::xml_document& document);

// The line, counted from 1, that the byte at offset is on.
int LineAt(std::string_view bytes, std::ptrdiff_t offset);

}  // namespace zandrel
