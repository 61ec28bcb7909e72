// SPDX-License-Identifier: MIT
// The GDTF reader on arbitrary bytes, as a whole .gdtf (a zip) where they
// start as one and as its description.xml otherwise: nothing crashes or
// hangs, and what is read holds together.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/import/gdtf/gdtf_reader.h"
#include "definition_checks.h"
#include "tests/support/opening_fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileInput noFiles;
  const DefinitionRead read =
      bytes.starts_with("PK") ? ReadGdtfFile(bytes, {"fuzz.gdtf", noFiles}) : ReadGdtfDescriptionXml(bytes);
  fuzz::RequireSoundDefinition(read, "fuzz.gdtf");
  return 0;
}
