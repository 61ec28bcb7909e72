// SPDX-License-Identifier: MIT
// Any bytes as a profile file. The reader either refuses them at a line of
// the file, or gives a profile the window can hold as it is: every text
// UTF-8 and as its box keeps it, no line break inside a one-line value, the
// names within their boxes, at least one channel row, losses in file order.
// Written out and read back, that profile reads whole and writes the same
// bytes again, unless those bytes are by chance UTF-8 text too, which the
// reader then says.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/text_cleaning.h"
#include "core/ports/file_output.h"
#include "core/profile/box_limits.h"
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
  for (const std::string* field :
       {&profile.manifacturer, &profile.model, &profile.nameondesk, &profile.degreespan, &profile.degreestilt}) {
    Require(KeptWhenSet(*field, TextBoxKind::SingleLine).text == *field, "a one-line box keeps its value", *field);
  }
  for (const std::string* field : {&profile.patchdisplay, &profile.morecomment}) {
    Require(KeptWhenSet(*field, TextBoxKind::MultiLine).text == *field, "a multi-line box keeps its text", *field);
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
  // The Ctrl-Z mark after the last line end is on the line after it.
  for (const ProfileReadNote& loss : reading.losses) {
    Require(loss.line >= 1 && loss.line <= lines + 1 && !loss.text.empty(), "a loss names a line of the file",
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
  const char lineEnd = bytes.find('\n') == std::string_view::npos ? '\r' : '\n';
  const auto lineEnds = static_cast<int>(std::count(bytes.begin(), bytes.end(), lineEnd));
  const int lines = lineEnds + (bytes.empty() || bytes.back() == lineEnd ? 0 : 1);
  CheckNotes(reading, lines);
  if (!reading.profile) {
    return 0;
  }
  CheckProfile(*reading.profile);

  const std::string written = FileOf(*reading.profile);
  const ProfileReading again = ReadProfile(written);
  Require(again.profile.has_value(), "a written profile reads", NoteText(again.failure));
  const bool alsoUtf8 = IsUtf8(written) && !std::all_of(written.begin(), written.end(),
                                                        [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (alsoUtf8) {
    Require(
        std::any_of(again.losses.begin(), again.losses.end(),
                    [](const ProfileReadNote& loss) { return loss.text.find("read as UTF-8") != std::string::npos; }),
        "a written profile that is UTF-8 text too says it is read so");
    return 0;
  }
  Require(again.losses.empty() && again.unlistedLosses == 0, "a written profile reads whole",
          again.losses.empty() ? std::string() : NoteText(again.losses.front()));
  Require(FileOf(*again.profile) == written, "a written profile writes the same bytes again");
  return 0;
}
