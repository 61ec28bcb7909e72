// SPDX-License-Identifier: MIT
// The library's files and names on arbitrary bytes, read as a range-table
// file, as a label and as a file name in the library folder: nothing
// crashes, a file that is read holds a gapless table that writes back to the
// same table, every label survives a round trip, and a file name is taken
// only when it is the one spelling of a valid name.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/ranges/range_table_file.h"
#include "core/ranges/range_table_names.h"
#include "require.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel;
  using namespace zandrel::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const RangeTableFileRead read = ReadRangeTableFile(bytes);
  Require(read.problem.empty() != read.ranges.empty(), "a file gives either ranges or a problem", bytes);
  if (read.problem.empty()) {
    Require(!FindGapProblem(read.ranges), "a table read is gapless from 0 to 255", bytes);
    const std::string written = FormatRangeTableFile(read.ranges);
    Require(ReadRangeTableFile(written).ranges == read.ranges, "a table read writes back to itself", written);
  }

  const SavedRangeTable labelled = {{0, 255, std::string(bytes)}};
  const std::string file = FormatRangeTableFile(labelled);
  const RangeTableFileRead labelRead = ReadRangeTableFile(file);
  Require(labelRead.problem.empty() && labelRead.ranges == labelled, "every label comes back byte for byte", file);

  const std::string fileName = RangeTableFileName(bytes);
  Require(fileName.find('/') == std::string::npos && fileName.find('\0') == std::string::npos,
          "a file name holds no separator and no NUL", fileName);
  if (const std::optional<std::string> name = RangeTableNameOfFile(bytes)) {
    Require(CheckRangeTableName(*name).problem == NameProblem::None, "a listed name is valid", *name);
    Require(RangeTableFileName(*name) == bytes, "a listed name leads back to its file", bytes);
  }
  return 0;
}
