// SPDX-License-Identifier: MIT
// The reader of .R20 profiles, the writer's way back: bytes in, the
// FixtureProfile out, so that what our writer wrote writes again byte for
// byte. What hand editing does (UTF-8, a byte-order mark, other line ends, a
// trailing Ctrl-Z, stray blanks and tabs, records without a comment) is read,
// and listed with all else the profile does not hold as the file has it; a
// file with items missing or out of order is refused at the line it breaks.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/fixture_profile.h"

namespace zandrel {

// Far more than any fixture needs; a larger file is not read at all.
inline constexpr std::size_t kLargestProfileBytes = 16 * 1024 * 1024;
// Losses beyond these are only counted.
inline constexpr std::size_t kListedLosses = 1000;

// One thing said about a line of the file, lines counted from 1.
struct ProfileReadNote {
  int line = 0;
  std::string text;

  bool operator==(const ProfileReadNote&) const = default;
};

// "line 12: expected TYPE, found an empty line".
std::string NoteText(const ProfileReadNote& note);

struct ProfileReading {
  // Set when the file could be read.
  std::optional<FixtureProfile> profile;
  // Why it could not, when profile is empty.
  ProfileReadNote failure;
  // What the profile does not hold of the file, or holds changed, in file
  // order: the first kListedLosses of them, and how many more there are.
  std::vector<ProfileReadNote> losses;
  std::size_t unlistedLosses = 0;
};

ProfileReading ReadProfile(std::string_view bytes);

}  // namespace zandrel
