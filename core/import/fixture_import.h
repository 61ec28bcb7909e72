// SPDX-License-Identifier: MIT
// One mode of a fixture definition as the wizard would hold it after the
// user typed it in: names cut to the boxes, the kind and its degrees, one
// channel row per channel filled as the matching preset fills it (a fine
// channel as the low byte of its coarse row), the mode and the source file
// in the comments; and the channels' value ranges as range tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/import/definition.h"
#include "core/import/desk_names.h"
#include "core/profile/fixture_profile.h"
#include "core/ranges/range_table_file.h"

namespace zandrel {

struct NamedRangeTable {
  std::string name;  // "<model> <channel>", a valid range table name
  SavedRangeTable ranges;

  bool operator==(const NamedRangeTable&) const = default;
};

struct ImportedProfile {
  FixtureProfile profile;
  // Channels whose function no preset fills, set as "control".
  std::vector<std::string> unmatchedChannels;
  std::vector<NamedRangeTable> rangeTables;
  // What the user should look at before patching, one sentence each; empty
  // when the profile is ready for the desk as it is.
  std::vector<std::string> notes;
};

struct ImportResult {
  std::optional<ImportedProfile> imported;
  std::string skipReason;  // why there is none
};

// sourceName is the file's name as the comments should show it.
ImportResult ImportMode(const FixtureDefinition& definition, const DefinitionMode& mode, std::string_view sourceName);

// The mode of that name; null when the definition has none.
const DefinitionMode* FindMode(const FixtureDefinition& definition, std::string_view name);

}  // namespace zandrel
