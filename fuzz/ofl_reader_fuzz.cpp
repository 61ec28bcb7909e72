// SPDX-License-Identifier: MIT
// The Open Fixture Library reader on arbitrary bytes as a fixture, with a
// makers' list and a fixture to redirect to beside it: nothing crashes or
// hangs, and what is read holds together.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/import/ofl/ofl_reader.h"
#include "definition_checks.h"
#include "tests/support/opening_fakes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  MemoryFileInput files;
  files.files["/fixtures/manufacturers.json"] = R"({"acme": {"name": "Acme"}})";
  files.files["/fixtures/acme/other.json"] = std::string(bytes);
  const DefinitionRead read = ReadOflFile(bytes, {"/fixtures/acme/spot.json", files});
  fuzz::RequireSoundDefinition(read, "spot.json");
  return 0;
}
