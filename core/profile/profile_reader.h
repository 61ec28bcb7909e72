// SPDX-License-Identifier: MIT
// The reader of .R20 fixture profiles, the writer's way back: the bytes of a
// file in, the FixtureProfile it was written from out, its channel records
// turned back into the channel grid's texts. Whatever our writer writes
// from what the pages hold reads back so that writing it again gives the
// same bytes. What hand editing commonly does (UTF-8 text, a byte-order
// mark, CR or CR CR LF line ends, a Ctrl-Z at the end, blanks at line ends,
// tabs between fields, records without the two blanks before ";" or without
// a comment) is read and listed, as is everything else that the profile
// does not hold as the file has it, down to what the pages' boxes would
// change of it; a file whose items are missing or out of order is refused
// at the line where it breaks.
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
