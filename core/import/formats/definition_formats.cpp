// SPDX-License-Identifier: MIT
// The table lives apart from the other import files, since it names every
// reader and the readers fill the model declared beside it.
#include "core/import/definition_formats.h"

#include <array>

#include "core/import/gdtf/gdtf_reader.h"
#include "core/import/ofl/ofl_reader.h"
#include "core/import/qxf_reader.h"
#include "core/ports/file_input.h"

namespace zandrel {
namespace {

// Holds the one table of definition formats and uses it to choose a reader by a path's ending. The
// library scan, the open dialog's filter and the pattern texts all draw on that table, so a new
// row reaches each of them. The table lasts for the whole run, and so do the pointers and spans
// given out.
bool AnyPath(std::string_view) { return true; }

// A null redirect test means the format has none, so callers must check it before calling.
constexpr std::array kFormats{
    DefinitionFormat{".qxf", "XML fixture definitions", kMaxDefinitionBytes, ReadQxf, nullptr, AnyPath},
    DefinitionFormat{".gdtf", "GDTF fixture types", kMaxGdtfFileBytes, ReadGdtfFile, nullptr, AnyPath},
    DefinitionFormat{".json", "Open Fixture Library fixtures", kMaxOflFileBytes, ReadOflFile, IsOflRedirect,
                     MayBeOflFixture},
};

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // Keeps the subtraction below from wrapping when the path is shorter than the suffix.
  if (text.size() < suffix.size()) {
    return false;
  }
  const std::string_view end = text.substr(text.size() - suffix.size());
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(end[i]) != lower(suffix[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::span<const DefinitionFormat> DefinitionFormats() { return kFormats; }

const DefinitionFormat* FormatOfPath(std::string_view path) {
  for (const DefinitionFormat& format : kFormats) {
    if (EndsWithIgnoringCase(path, format.suffix)) {
      return &format;
    }
  }
  return nullptr;
}

std::string DefinitionFilePatterns() {
  std::string patterns;
  for (const DefinitionFormat& format : kFormats) {
    // Gives "*.qxf *.gdtf *.json".
    patterns += (patterns.empty() ? "*" : " *") + std::string(format.suffix);
  }
  return patterns;
}

std::string DefinitionFileFilter() {
  std::string every;
  std::string each;
  for (const DefinitionFormat& format : kFormats) {
    // Joined by semicolons for the first entry, "*.qxf;*.gdtf;*.json"; each format then follows as
    // its own name and pattern, parted by bars.
    every += (every.empty() ? "*" : ";*") + std::string(format.suffix);
    each += "|" + std::string(format.name) + "|*" + std::string(format.suffix);
  }
  return "Every fixture definition|" + every + each;
}

// Goes by the suffix alone: the path and redirect tests that the library scan applies are not run
// here. A failed read passes on the error text from ReadAll.
DefinitionRead ReadDefinitionFile(const std::string& path, FileInput& files) {
  const DefinitionFormat* format = FormatOfPath(path);
  if (format == nullptr) {
    return {
        std::nullopt, "its name ends in none of " + DefinitionFilePatterns() + ", the fixture definitions read", 0, {}};
  }
  std::string bytes;
  std::string error;
  if (!files.ReadAll(path, format->maxBytes, bytes, error)) {
    return {std::nullopt, error, 0, {}};
  }
  return format->read(bytes, {path, files});
}

}  // namespace zandrel
