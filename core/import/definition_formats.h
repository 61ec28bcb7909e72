// SPDX-License-Identifier: MIT
// The fixture definition formats the import reads: one row each, used by
// the library scan, the dialogs' filters, drops and the command line, so no
// format's suffix is written anywhere else.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/import/definition.h"

namespace zandrel {

class FileInput;

// What a reader may need besides the file's bytes: its path, and the other
// files it refers to (a redirect, a list of makers) through the same port.
struct DefinitionSource {
  std::string path;
  FileInput& files;
};

struct DefinitionFormat {
  std::string_view suffix;  // ".qxf", letter case ignored when matching
  std::string_view name;    // shown in dialogs: "Open Fixture Library fixtures"
  std::size_t maxBytes;     // the largest file read
  DefinitionRead (*read)(std::string_view bytes, const DefinitionSource& source);
  // A file that only points at another of its format, which a walk over a
  // whole library reaches anyway; null where the format has none.
  bool (*isRedirect)(std::string_view bytes);
  // Whether a file with the suffix under a library folder can be one at all.
  bool (*mayBeDefinition)(std::string_view path);
};

std::span<const DefinitionFormat> DefinitionFormats();

// The format whose suffix path ends with; null for none.
const DefinitionFormat* FormatOfPath(std::string_view path);

// Reads path through files with its format's reader and size cap.
DefinitionRead ReadDefinitionFile(const std::string& path, FileInput& files);

// "*.qxf *.gdtf *.json": every format's files.
std::string DefinitionFilePatterns();

// A file dialog's filter: every format at once, then each on its own, as
// "description|pattern" pairs joined by "|" (core/ports/open_dialog.h).
std::string DefinitionFileFilter();

}  // namespace zandrel
