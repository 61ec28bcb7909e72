// SPDX-License-Identifier: MIT
// The import on arbitrary bytes read as a fixture definition: nothing
// crashes or hangs, a refusal says why, and every mode either converts to a
// profile that the writer writes and our reader reads back, with gapless
// range tables under valid names, or is skipped with a reason.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/import/fixture_import.h"
#include "core/import/library_paths.h"
#include "core/import/qxf_reader.h"
#include "core/profile/box_limits.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/ranges/range_table_names.h"
#include "require.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/test_outputs.h"

// Takes one input through the whole import in a single pass: the bytes are read into a definition,
// and each of its modes is converted on its own. A converted mode's profile is written, read back
// and written again, and the two outputs are compared. Its range tables and library path are
// checked last. No state is kept between calls, so a failing input fails again when run alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel;
  using namespace zandrel::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // Left empty, so the result depends on the input bytes alone.
  MemoryFileInput noFiles;
  const DefinitionRead read = ReadQxf(bytes, {"fuzz.qxf", noFiles});
  Require(read.definition.has_value() == read.problem.empty(), "a definition is read or refused with a reason",
          read.problem);
  if (!read.definition) {
    return 0;
  }
  for (const DefinitionMode& mode : read.definition->modes) {
    const ImportResult import = ImportMode(*read.definition, mode, "fuzz.qxf");
    Require(import.imported.has_value() == import.skipReason.empty(), "a mode converts or says why not",
            import.skipReason);
    if (!import.imported) {
      // A skipped mode is a valid outcome, and the modes after it are still checked.
      continue;
    }
    const FixtureProfile& profile = import.imported->profile;
    Require(!profile.channels.empty(), "a converted mode has channel rows");
    Require(profile.nameondesk.size() <= static_cast<std::size_t>(kNameOnDeskMaxLength) &&
                profile.nameondesk.find(' ') == std::string::npos,
            "the name on the desk fits its box and has no blank", profile.nameondesk);
    StringSink sink;
    std::string error;
    // Both writes get the same file name and the same empty date, so a difference in the bytes can
    // only come from the profile.
    Require(WriteProfileLines(ProfileLines(profile, "fuzz.R20", {}), sink, error), "the profile is written", error);
    const ProfileReading reading = ReadProfile(sink.Bytes());
    Require(reading.profile.has_value(), "a written import reads back", NoteText(reading.failure));
    // A second sink, because the first one's bytes are still needed for the comparison.
    StringSink again;
    Require(WriteProfileLines(ProfileLines(*reading.profile, "fuzz.R20", {}), again, error) &&
                again.Bytes() == sink.Bytes(),
            "what is read back writes the same bytes", sink.Bytes());
    for (const NamedRangeTable& table : import.imported->rangeTables) {
      Require(!FindGapProblem(table.ranges), "a range table is gapless", table.name);
      Require(CheckRangeTableName(table.name).problem == NameProblem::None, "a range table's name is valid",
              table.name);
    }
    // The names come from the input and may hold a slash themselves: a mode "8/16 bit" passed
    // through unchanged would make the count 2.
    const std::string path = LibraryProfilePath(read.definition->manufacturer, read.definition->model, mode.name);
    Require(std::count(path.begin(), path.end(), '/') == 1 && path.find('\0') == std::string::npos,
            "a library path has one folder and no NUL", path);
  }
  return 0;
}
