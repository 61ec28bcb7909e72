// SPDX-License-Identifier: MIT
// A fixture definition of the open fixture libraries (.qxf, XML) as far as
// the import needs it: the fixture's names and type, its channels with their
// group, preset and value ranges, its modes with the channels in DMX order,
// and the pan and tilt range of its physical data. Read from the bytes of
// one file; XML that is malformed, too large, or declares a document type
// with anything beyond its name is refused with the line where it breaks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zandrel {

// The largest definition installed by the libraries is about 70 KB.
inline constexpr std::size_t kMaxDefinitionBytes = std::size_t{4} << 20;

struct DefinedCapability {
  int min = 0;
  int max = 0;
  std::string name;

  bool operator==(const DefinedCapability&) const = default;
};

struct DefinedChannel {
  std::string name;
  std::string preset;  // empty when the channel names none
  std::string group;   // empty when the channel names none
  int groupByte = 0;   // 1: the fine byte of a 16-bit value
  std::vector<DefinedCapability> capabilities;

  bool operator==(const DefinedChannel&) const = default;
};

// Degrees, where the physical data gives them.
struct FocusRange {
  int panMax = 0;
  int tiltMax = 0;

  bool operator==(const FocusRange&) const = default;
};

struct DefinedMode {
  std::string name;
  // Channel names by DMX offset from 0; an offset the mode skips is empty.
  std::vector<std::string> channels;
  std::optional<FocusRange> focus;
  // Why the mode cannot be imported (a channel number out of range or given
  // twice); empty when it can.
  std::string problem;

  bool operator==(const DefinedMode&) const = default;
};

struct FixtureDefinition {
  std::string manufacturer;
  std::string model;
  std::string type;  // "Moving Head", "Scanner", "Color Changer", ...
  std::vector<DefinedChannel> channels;
  std::vector<DefinedMode> modes;
  std::optional<FocusRange> focus;  // the fixture's, for modes without their own

  const DefinedChannel* Channel(std::string_view name) const;
};

struct DefinitionRead {
  std::optional<FixtureDefinition> definition;
  // Why there is none: what is wrong, with the line where it applies.
  std::string problem;
  int line = 0;  // 0 when the problem is with the file as a whole
};

DefinitionRead ReadFixtureDefinition(std::string_view bytes);

// "line 12: ..." or the problem alone.
std::string DefinitionProblemText(const DefinitionRead& read);

}  // namespace zandrel
