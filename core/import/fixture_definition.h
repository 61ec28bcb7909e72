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

struct QxfCapability {
  int min = 0;
  int max = 0;
  std::string name;

  bool operator==(const QxfCapability&) const = default;
};

struct QxfChannel {
  std::string name;
  std::string preset;  // empty when the channel names none
  std::string group;   // empty when the channel names none
  int groupByte = 0;   // 1: the fine byte of a 16-bit value
  std::vector<QxfCapability> capabilities;

  bool operator==(const QxfChannel&) const = default;
};

// Degrees, where the physical data gives them.
struct QxfFocus {
  int panMax = 0;
  int tiltMax = 0;

  bool operator==(const QxfFocus&) const = default;
};

struct QxfMode {
  std::string name;
  // Channel names by DMX offset from 0; an offset the mode skips is empty.
  std::vector<std::string> channels;
  std::optional<QxfFocus> focus;
  // Why the mode cannot be imported (a channel number out of range or given
  // twice); empty when it can.
  std::string problem;

  bool operator==(const QxfMode&) const = default;
};

struct QxfDefinition {
  std::string manufacturer;
  std::string model;
  std::string type;  // "Moving Head", "Scanner", "Color Changer", ...
  std::vector<QxfChannel> channels;
  std::vector<QxfMode> modes;
  std::optional<QxfFocus> focus;  // the fixture's, for modes without their own

  const QxfChannel* Channel(std::string_view name) const;
};

struct QxfRead {
  std::optional<QxfDefinition> definition;
  // Why there is none: what is wrong, with the line where it applies.
  std::string problem;
  int line = 0;  // 0 when the problem is with the file as a whole
};

QxfRead ReadQxfDefinition(std::string_view bytes);

// "line 12: ..." or the problem alone.
std::string QxfProblemText(const QxfRead& read);

}  // namespace zandrel
