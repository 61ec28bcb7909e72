// SPDX-License-Identifier: MIT
// A fixture definition in our own terms, whatever format it was read from:
// each reader turns its format's vocabulary into this, and one mapping makes
// profiles and range tables of it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

// What a channel controls.
enum class ChannelFunction {
  None,  // nothing the reader could name
  Pan,
  Tilt,
  Dimmer,
  Red,
  Green,
  Blue,
  White,
  WarmWhite,
  ColdWhite,
  Amber,
  Uv,
  Lime,
  Indigo,
  Cyan,
  Magenta,
  Yellow,
  ColourWheel,
  ColourMacro,
  Cto,  // a colour temperature mixer, CTO or CTC
  GoboWheel,
  GoboIndex,
  GoboRotation,
  Shutter,  // shutter and strobe
  Iris,
  Focus,
  Zoom,
  Prism,
  PrismRotation,
  Frost,
  Speed,
  Macro,
  Effect,
  Fog,  // a fogger's or hazer's output
  Fan,
  Control,
  Maintenance,  // lamp, reset and other service functions
  Unused,       // an offset that does nothing, yet part of the footprint
};

// What a value range of a channel does, where the definition says so.
enum class RangeMeaning {
  Other,
  Open,    // the beam passes: a shutter's or iris's open range
  Closed,  // blacked out
  Strobe,
};

struct DefinitionRange {
  // 8-bit values of the channel's coarse byte, from <= to.
  int from = 0;
  int to = 0;
  std::string name;
  RangeMeaning meaning = RangeMeaning::Other;

  bool operator==(const DefinitionRange&) const = default;
};

inline constexpr int kNoOffset = -1;
inline constexpr int kNoChannel = -1;

struct DefinitionChannel {
  std::string name;  // as the definition names it, whole
  ChannelFunction function = ChannelFunction::None;
  // Which of several of its function (2 for a second gobo wheel); 0 where
  // the definition does not say.
  int instance = 0;
  // The head, pixel or cell it belongs to, counted from 1; 0 for the
  // fixture as a whole.
  int head = 0;
  // DMX offset from 0 within the mode; kNoOffset for a virtual channel.
  int offset = kNoOffset;
  // A finer byte of a wider value: the index (within the mode's channels)
  // of its coarse channel, and 1 for the fine byte, 2 for the one below it.
  int coarse = kNoChannel;
  int byte = 0;
  // 8-bit values of the coarse byte, where the definition gives them.
  std::optional<int> defaultValue;
  std::optional<int> highlightValue;
  std::vector<DefinitionRange> ranges;

  bool operator==(const DefinitionChannel&) const = default;
};

struct DefinitionMode {
  std::string name;
  // In DMX order; fine bytes are channels of their own, linked to their
  // coarse one.
  std::vector<DefinitionChannel> channels;
  // The DMX channels the mode takes, up to its highest.
  int footprint = 0;
  // Degrees, where this mode's own data gives them.
  std::optional<int> panDegrees;
  std::optional<int> tiltDegrees;
  // What the reader left out or read in its own way, for the user.
  std::vector<std::string> notes;
  // Why the mode cannot be imported; empty when it can.
  std::string problem;

  bool operator==(const DefinitionMode&) const = default;
};

enum class DefinitionKind { Other, MovingHead, Scanner };

struct FixtureDefinition {
  std::string manufacturer;
  std::string model;
  std::string shortName;  // the definition's own short name; may be empty
  DefinitionKind kind = DefinitionKind::Other;
  // Degrees for modes that do not give their own.
  std::optional<int> panDegrees;
  std::optional<int> tiltDegrees;
  std::vector<DefinitionMode> modes;
  // What the reader noted of the file as a whole.
  std::vector<std::string> notes;

  bool operator==(const FixtureDefinition&) const = default;
};

struct DefinitionRead {
  std::optional<FixtureDefinition> definition;
  // Why there is none: one sentence.
  std::string problem;
  // Where it applies: the line, and for a zip the entry; 0 and empty for
  // the file as a whole.
  int line = 0;
  std::string entry;
};

}  // namespace zandrel

namespace zandrel {

// "line 12: ..." (after the entry, in a zip) or the problem alone.
inline std::string ReadProblemText(const DefinitionRead& read) {
  std::string where = read.entry.empty() ? "" : read.entry + ": ";
  if (read.line > 0) {
    where += "line " + std::to_string(read.line) + ": ";
  }
  return where + read.problem;
}

}  // namespace zandrel
