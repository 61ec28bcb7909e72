// SPDX-License-Identifier: MIT
#include "core/import/library_paths.h"

#include "core/profile/utf8.h"

namespace zandrel {
namespace {

constexpr std::string_view kProfileSuffix = ".R20";
constexpr std::string_view kReserved = "/\\:*?\"<>|";
// Characters of UTF-8, at most 4 bytes each: a model and a mode stay below
// the 255 bytes a file name may take.
constexpr std::size_t kMaxPartCharacters = 30;

std::string SafePart(std::string_view text) {
  std::string part;
  for (const char c : Utf8Prefix(text, kMaxPartCharacters)) {
    const auto byte = static_cast<unsigned char>(c);
    part += byte < 0x20 || byte == 0x7F || kReserved.find(c) != std::string_view::npos ? '_' : c;
  }
  if (part.empty()) {
    return "_";
  }
  if (part.front() == '.' || part.front() == ' ') {
    part.front() = '_';
  }
  if (part.back() == ' ') {
    part.back() = '_';
  }
  return part;
}

}  // namespace

std::string LibraryProfilePath(std::string_view manufacturer, std::string_view model, std::string_view mode) {
  return SafePart(manufacturer) + "/" + SafePart(model) + " (" + SafePart(mode) + ")" + std::string(kProfileSuffix);
}

std::string NumberedProfilePath(std::string_view path, int number) {
  const std::string_view stem = path.substr(0, path.size() - kProfileSuffix.size());
  return std::string(stem) + " " + std::to_string(number) + std::string(kProfileSuffix);
}

}  // namespace zandrel
