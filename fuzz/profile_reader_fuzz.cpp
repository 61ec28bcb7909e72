// SPDX-License-Identifier: MIT
// Any bytes as a profile file. The reader either refuses them at a line of
// the file, or gives a profile the window can hold: every text UTF-8, no
// line break inside a one-line value, the names within their boxes, at
// least one channel row, losses in file order. Written out and read back,
// that profile reads whole and writes the same bytes again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/file_output.h"
#include "core/profile/fixture_profile.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/profile/utf8.h"
#include "require.h"
#include "tests/support/clocks.h"
#include "tests/support/test_outputs.h"

namespace zandrel::fuzz {
namespace {

constexpr std::string_view kPath = R"(C:\Shows\FUZZ.R20)";

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Character character = FirstUtf8Character(text.substr(at));
    if (!character.wellFormed) {
      return false;
    }
    at += character.length;
  }
  return true;
}

void CheckOneLine(std::string_view text, std::string_view what) {
  Require(IsUtf8(text), "values are UTF-8", what);
  Require(text.find_first_of("\r\n") == std::string_view::npos, "a one-line value holds no line break", text);
}

void CheckLength(std::string_view text, int most, std::string_view what) {
  Require(Utf8Length(text) <= static_cast<std::size_t>(most), "a name fits its box", what);
}

void CheckProfile(const FixtureProfile& profile) {
  for (const std::string* field : {&profile.manifacturer, &profile.model, &profile.nameondesk, &profile.degreespan,
                                   &profile.degreestilt, &profile.dmxchannels}) {
    CheckOneLine(*field, *field);
  }
  CheckLength(profile.manifacturer, kManifacturerMaxLength, "manufacturer");
  CheckLength(profile.model, kModelMaxLength, "model");
  CheckLength(profile.nameondesk, kNameOnDeskMaxLength, "name on desk");
  Require(IsUtf8(profile.patchdisplay) && IsUtf8(profile.morecomment), "multi-line texts are UTF-8");
  Require(static_cast<int>(profile.kind) >= 0 && static_cast<int>(profile.kind) <= 2, "a kind of the three");
  Require(!profile.channels.empty(), "at least one channel row");
  for (const ChannelRow& row : profile.channels) {
    for (const std::string& cell : row) {
      CheckOneLine(cell, cell);
    }
  }
}

void CheckNotes(const ProfileReading& reading, int lines) {
  Require(reading.losses.size() <= kListedLosses, "no more losses listed than kListedLosses");
  Require(std::is_sorted(reading.losses.begin(), reading.losses.end(),
                         [](const ProfileReadNote& a, const ProfileReadNote& b) { return a.line < b.line; }),
          "losses in file order");
  for (const ProfileReadNote& loss : reading.losses) {
    Require(loss.line >= 1 && loss.line <= lines && !loss.text.empty(), "a loss names a line of the file",
            NoteText(loss));
  }
  if (!reading.profile) {
    Require(reading.failure.line >= 0 && reading.failure.line <= lines + 1 && !reading.failure.text.empty(),
            "a failure names a line of the file or the one after it", NoteText(reading.failure));
  }
}

std::string FileOf(const FixtureProfile& profile) {
  StringSink sink;
  std::string error;
  WriteProfileLines(ProfileLines(profile, kPath, StillClock().Now()), sink, error);
  return sink.Bytes();
}

}  // namespace
}  // namespace zandrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel;
  using namespace zandrel::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const ProfileReading reading = ReadProfile(bytes);
  const auto lineEnds = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
  const int lines = lineEnds + (bytes.empty() || bytes.back() == '\n' ? 0 : 1);
  CheckNotes(reading, lines);
  if (!reading.profile) {
    return 0;
  }
  CheckProfile(*reading.profile);

  const std::string written = FileOf(*reading.profile);
  const ProfileReading again = ReadProfile(written);
  Require(again.profile.has_value(), "a written profile reads", NoteText(again.failure));
  Require(again.losses.empty() && again.unlistedLosses == 0, "a written profile reads whole",
          again.losses.empty() ? std::string() : NoteText(again.losses.front()));
  Require(FileOf(*again.profile) == written, "a written profile writes the same bytes again");
  return 0;
}
