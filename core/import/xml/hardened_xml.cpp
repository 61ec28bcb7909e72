// SPDX-License-Identifier: MIT
#include "core/import/xml/hardened_xml.h"

#include <algorithm>

namespace zandrel {
namespace {

// A document type may only name the root: an internal subset could declare
// entities, an external identifier points outside the file.
bool PlainDocumentType(std::string_view declaration) {
  return declaration.find_first_of("[<>%&\"'") == std::string_view::npos &&
         declaration.find("SYSTEM") == std::string_view::npos && declaration.find("PUBLIC") == std::string_view::npos;
}

}  // namespace

int LineAt(std::string_view bytes, std::ptrdiff_t offset) {
  const auto end = bytes.begin() + std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(bytes.size()));
  return 1 + static_cast<int>(std::count(bytes.begin(), end, '\n'));
}

XmlProblem LoadHardenedXml(std::string_view bytes, std::size_t maxBytes, pugi::xml_document& document) {
  if (bytes.size() > maxBytes) {
    return {"it holds more than " + std::to_string(maxBytes >> 20) + " MB of XML, far more than any fixture definition",
            0};
  }
  // Only the predefined entities and character references are replaced; any
  // other entity reference stays as the text it is.
  const pugi::xml_parse_result parsed =
      document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
  if (!parsed) {
    return {std::string("the XML breaks here: ") + parsed.description(), LineAt(bytes, parsed.offset)};
  }
  for (const pugi::xml_node& node : document.children()) {
    if (node.type() == pugi::node_doctype && !PlainDocumentType(node.value())) {
      const std::size_t declaration = bytes.find("<!DOCTYPE");
      const std::ptrdiff_t offset =
          declaration == std::string_view::npos ? 0 : static_cast<std::ptrdiff_t>(declaration);
      return {"the document type declares more than its name, which is not read", LineAt(bytes, offset)};
    }
  }
  return {};
}

}  // namespace zandrel
