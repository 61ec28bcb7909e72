// SPDX-License-Identifier: MIT
// What every reader's definition must hold, whatever the bytes were: fine
// bytes link to a coarse channel, offsets lie in the mode, ranges rise within
// a byte; and every mode converts or says why not.
#pragma once

#include <string_view>

#include "core/import/definition.h"
#include "core/import/fixture_import.h"
#include "require.h"

namespace zandrel::fuzz {

inline void RequireSoundDefinition(const DefinitionRead& read, std::string_view sourceName) {
  Require(read.definition.has_value() == read.problem.empty(), "a definition is read or refused with a reason",
          read.problem);
  if (!read.definition) {
    return;
  }
  for (const DefinitionMode& mode : read.definition->modes) {
    for (const DefinitionChannel& channel : mode.channels) {
      Require(channel.offset == kNoOffset || (channel.offset >= 0 && channel.offset < mode.footprint),
              "an offset lies within the mode", channel.name);
      Require((channel.byte == 0) == (channel.coarse == kNoChannel), "only a finer byte names its coarse channel",
              channel.name);
      if (channel.coarse != kNoChannel) {
        Require(channel.coarse >= 0 && static_cast<std::size_t>(channel.coarse) < mode.channels.size() &&
                    mode.channels[static_cast<std::size_t>(channel.coarse)].byte == 0,
                "a fine byte links to a coarse channel", channel.name);
      }
      int last = -1;
      for (const DefinitionRange& range : channel.ranges) {
        Require(last < range.from && range.from <= range.to && range.to <= 255, "ranges rise within a byte",
                range.name);
        last = range.to;
      }
    }
    const ImportResult import = ImportMode(*read.definition, mode, sourceName);
    Require(import.imported.has_value() == import.skipReason.empty(), "a mode converts or says why not",
            import.skipReason);
  }
}

}  // namespace zandrel::fuzz
