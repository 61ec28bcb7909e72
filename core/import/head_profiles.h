// SPDX-License-Identifier: MIT
// A mode of a pixel bar or a dimmer pack as two profiles: one for a head,
// patched once per cell, and one for what belongs to the fixture as a whole
// (its master dimmer, strobe, programs). Offered where every head has the
// same channels in one block of DMX addresses; a dimmer pack's channels are
// its heads where the definition names none.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/import/definition.h"
#include "core/import/fixture_import.h"

namespace zandrel {

// The channels of one head and of the rest, each a mode of its own with
// offsets from 0; none with the reason where the mode does not split.
struct HeadParts {
  std::optional<DefinitionMode> head;
  std::optional<DefinitionMode> master;
  int heads = 0;
  std::string problem;
};

HeadParts PartsOfHeads(const DefinitionMode& mode);

struct HeadProfiles {
  std::optional<ImportedProfile> head;
  // None where every channel belongs to a head.
  std::optional<ImportedProfile> master;
  int heads = 0;
  // Why the mode is not split; empty when it is.
  std::string problem;
};

HeadProfiles SplitHeads(const FixtureDefinition& definition, const DefinitionMode& mode, std::string_view sourceName);

}  // namespace zandrel
