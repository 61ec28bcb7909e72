// SPDX-License-Identifier: MIT
#include "core/profile/windows1252.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace zandrel {
namespace {

// Checks the conversion between UTF-8 and Windows-1252 in both directions. A table of named cases
// drives the encoder, a loop over all 256 byte values sends the decoder's result back through the
// encoder, and a last table covers names whose encoding is mixed or unknown.
struct EncodeCase {
  const char* name;
  std::string utf8;
  std::string bytes;
};

// GoogleTest finds this overload through the namespace of the type and prints the name instead of
// raw bytes.
void PrintTo(const EncodeCase& c, std::ostream* out) { *out << c.name; }

class EncodeWindows1252Test : public testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeWindows1252Test, GivesOneBytePerCharacter) {
  EXPECT_EQ(EncodeWindows1252(GetParam().utf8), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeWindows1252Test,
    testing::Values(EncodeCase{"Empty", "", ""},
                    EncodeCase{"AsciiAndControlsUnchanged", std::string("a\t\"\r\n\x7F\0z", 8),
                               std::string("a\t\"\r\n\x7F\0z", 8)},
                    EncodeCase{"LatinLetter", "Caf\xC3\xA9", "Caf\xE9"},
                    EncodeCase{"NoBreakSpaceAndLastLatin1", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
                    EncodeCase{"EuroSign", "\xE2\x82\xAC", "\x80"},
                    EncodeCase{"CurlyQuotesAndDash", "\xE2\x80\x9C\xE2\x80\x94\xE2\x80\x9D", "\x93\x97\x94"},
                    EncodeCase{"CapitalYWithDiaeresis", "\xC5\xB8", "\x9F"},
                    EncodeCase{"ControlWithoutByte", "\xC2\x81", "?"}, EncodeCase{"CjkCharacter", "\xE7\x81\xAF", "?"},
                    EncodeCase{"CharacterBeyondBmp",
                               "a\xF0\x9F\x92\xA1"
                               "b",
                               "a?b"},
                    EncodeCase{"StrayContinuationByte",
                               "a\x80"
                               "b",
                               "a?b"},
                    EncodeCase{"SequenceCutShort", "a\xC3", "a?"},
                    EncodeCase{"SequenceCutByAscii",
                               "\xE2\x82"
                               "A",
                               "??A"},
                    EncodeCase{"OverlongForm", "\xC0\xAF", "??"}, EncodeCase{"Surrogate", "\xED\xA0\x80", "???"},
                    EncodeCase{"BeyondUnicode", "\xF4\x90\x80\x80", "????"},
                    EncodeCase{"InvalidLeadByte", "\xFF", "?"}),
    [](const testing::TestParamInfo<EncodeCase>& entry) { return std::string(entry.param.name); });

TEST(DecodeWindows1252, EveryDefinedByteComesBackThroughTheEncoder) {
  // These five bytes have no character in Windows-1252, so they are the ones that come back as a
  // question mark.
  const std::string undefined = "\x81\x8D\x8F\x90\x9D";
  for (int value = 0; value < 256; ++value) {
    const std::string byte(1, static_cast<char>(value));
    const bool defined = undefined.find(byte) == std::string::npos;
    EXPECT_EQ(IsDefinedWindows1252(byte), defined) << value;
    EXPECT_EQ(EncodeWindows1252(DecodeWindows1252(byte)), defined ? byte : "?") << value;
  }
  EXPECT_EQ(DecodeWindows1252("Caf\xE9 \x80\x93\x9F"), "Caf\xC3\xA9 \xE2\x82\xAC\xE2\x80\x9C\xC5\xB8");
  // One undefined byte is enough to make the whole text undefined.
  EXPECT_FALSE(IsDefinedWindows1252("ab\x90"));
}

// A name from the file system: UTF-8 kept, any other byte its letter.
TEST(ReadableBytes, KeepsUtf8AndReadsOtherBytesAsWindows1252) {
  // The choice is made within the name, not once for all of it: in the mixed case C3 A9 is kept as
  // é while the lone E9 is converted to the same letter. A C3 with nothing after it is no UTF-8
  // and is read as the letter Ã.
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"/shows/SPOT 250.R20", "/shows/SPOT 250.R20"},
      {"caf\xC3\xA9.R20", "caf\xC3\xA9.R20"},
      {"caf\xE9.R20", "caf\xC3\xA9.R20"},
      {"\xC3\xA9-\xE9-\x80", "\xC3\xA9-\xC3\xA9-\xE2\x82\xAC"},
      {"cut \xC3", "cut \xC3\x83"},
  };
  for (const auto& [bytes, readable] : cases) {
    EXPECT_EQ(ReadableBytes(bytes), readable) << bytes;
  }
}

}  // namespace
}  // namespace zandrel
