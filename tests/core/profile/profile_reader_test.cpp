// SPDX-License-Identifier: MIT
#include "core/profile/profile_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/channels/cell_editor.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/profile/box_limits.h"
#include "core/profile/profile_writer.h"
#include "tests/support/clocks.h"
#include "tests/support/comma_locale.h"
#include "tests/support/golden_files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/test_outputs.h"

namespace zandrel {

// Reads profile files from bytes and checks the profile, the losses reported and, where reading
// fails, the message with its line. Most inputs are the golden sample with some lines edited, and
// the expected profile is the sample's with the matching change. Random profiles go through the
// writer and back, so that reader and writer are held to each other: either the bytes come out the
// same or a loss names the part that changed. Tables then cover channel records, hand edits and
// damage, and the last test cuts the sample at every byte.
inline void PrintTo(const ProfileReadNote& note, std::ostream* out) { *out << '"' << NoteText(note) << '"'; }

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The file our writer writes for a profile, saved as the sample is.
std::string WrittenBytes(const FixtureProfile& profile) {
  // The path and save time passed below are fixed, so the save stamp is the same in each result
  // and whole files can be compared as bytes.
  MemoryFileOutput output;
  std::string error;
  std::unique_ptr<FileSink> sink = output.Create(kSpot250Path, error);
  // Commit must come after the lines are written, and is not reached if writing them fails.
  EXPECT_TRUE(WriteProfileLines(ProfileLines(profile, kSpot250Path, kSpot250SaveTime), *sink, error) &&
              sink->Commit(error))
      << error;
  return output.files[kSpot250Path];
}

std::string WithLineFeeds(std::string bytes) {
  // Drops the CR of a CR LF pair and goes on from the LF, so a lone CR stays and CR CR LF becomes
  // CR LF.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at)) {
    bytes.erase(at, 1);
  }
  return bytes;
}

// The golden file's lines, edited, joined again with CR LF.
std::string GoldenWith(const std::function<void(std::vector<std::string>&)>& edit) {
  std::vector<std::string> lines;
  const std::string golden = Spot250GoldenBytes();
  // Relies on the sample ending in CR LF: without it, end would be npos and end + 2 would wrap
  // round to 1, near the start again.
  for (std::size_t start = 0; start < golden.size();) {
    const std::size_t end = golden.find("\r\n", start);
    lines.push_back(golden.substr(start, end - start));
    start = end + 2;
  }
  edit(lines);
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += line + "\r\n";
  }
  return bytes;
}

// The golden file up to and with line count (counted from 1).
std::string GoldenLines(std::size_t count) {
  return GoldenWith([count](std::vector<std::string>& lines) { lines.resize(count); });
}

// Compares notes as the text the user sees, line number included, and keeps their order.
std::vector<std::string> LossTexts(const ProfileReading& reading) {
  std::vector<std::string> texts;
  for (const ProfileReadNote& loss : reading.losses) {
    texts.push_back(NoteText(loss));
  }
  return texts;
}

TEST(ReadProfile, TheSampleFileReadsToTheSampleProfile) {
  // The same profile must come from either line end, without a loss, and writing it must give CR
  // LF again.
  for (const std::string& bytes : {Spot250GoldenBytes(), WithLineFeeds(Spot250GoldenBytes())}) {
    const ProfileReading reading = ReadProfile(bytes);
    ASSERT_TRUE(reading.profile.has_value()) << NoteText(reading.failure);
    EXPECT_EQ(*reading.profile, Spot250ProfileAsRead());
    EXPECT_THAT(reading.losses, IsEmpty());
    EXPECT_EQ(WrittenBytes(*reading.profile), Spot250GoldenBytes());
  }
}

// ---- Random profiles: write, read, write again ------------------------------

// Which characters the random texts may hold.
enum class Characters {
  // What the pages hold: single-line boxes without control characters.
  AsThePagesHoldThem,
  // Any control character in every field and non-ASCII text, as a file made
  // elsewhere holds them; line breaks only where a line of the file may
  // hold them.
  Hostile,
};

// Makes profiles from one seeded generator. The draws are consumed in order, so adding, removing
// or moving one changes all the profiles that follow it in the run.
class RandomProfiles {
 public:
  // A fixed seed repeats the same rounds with a given standard library, which lets a failing round
  // be run again; the distribution's results may differ between libraries.
  explicit RandomProfiles(unsigned seed) : random_(seed) {}

  FixtureProfile Next(Characters characters) {
    // Must be set before any field is drawn, because the text helpers below read it to decide what
    // to add and what to clean.
    hostile_ = characters == Characters::Hostile;
    FixtureProfile profile;
    profile.manifacturer = SingleLine(Text(kManifacturerMaxLength));
    profile.model = SingleLine(Text(kModelMaxLength));
    // The name is the last thing on its DEVICE line, so blanks at its end would be lost in
    // reading; the flag strips them beforehand. Tilt degrees end the MIRROR line and get the same
    // treatment.
    profile.nameondesk = SingleLine(Text(kNameOnDeskMaxLength), true);
    profile.kind = static_cast<FixtureKind>(Below(3));
    // The texts in this list are built from left to right before one is picked, so Text(6) uses up
    // draws even when another entry wins. "1 2" is the value that can be mistaken for pan and tilt
    // together.
    profile.degreespan = SingleLine(Pick({"540", "180", "0", "", " 12", "1 2", "abc", Text(6)}));
    profile.degreestilt = SingleLine(Pick({"270", "90", "0", "", "7 ", Text(6)}), true);
    profile.dmxchannels = SingleLine(Pick({"99", "4", std::to_string(Below(600)), "", "abc", "4 M", Text(5)}));
    // One profile in four gets the default patch text, the others a random one.
    profile.patchdisplay = MultiLine(Below(4) == 0 ? kDefaultPatchDisplay : Lines(true));
    profile.morecomment = MultiLine(Lines(false));
    profile.channels.clear();
    // Gives one to six rows. Zero is left out because a file without records reads as one row
    // numbered 1, so it could not come back to the same bytes.
    for (int rows = 1 + Below(6); rows > 0; --rows) {
      profile.channels.push_back(Row());
    }
    return profile;
  }

 private:
  // Gives 0 to count - 1, both included; count must be at least 1, or the distribution's range is
  // invalid.
  int Below(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random_); }
  std::string Pick(const std::vector<std::string>& choices) {
    return choices[static_cast<std::size_t>(Below(static_cast<int>(choices.size())))];
  }
  // Both ends can occur: Number(-1, 255) adds 0 to 256 to -1.
  std::string Number(int lowest, int highest) { return std::to_string(lowest + Below(highest - lowest + 1)); }

  // What the pages keep of a text; the reader takes no blanks at the end of
  // an item line, so a profile that the writer wrote with them reads
  // without them (and says so).
  std::string SingleLine(std::string text, bool endsItsLine = false) const {
    // Hostile text goes into the file as drawn, so the reader has to do the cleaning and report
    // it.
    if (hostile_) {
      return text;
    }
    text = CleanSingleLine(text);
    // For a text of blanks alone the search gives npos, and npos + 1 is 0, so the result is empty
    // as wanted.
    return endsItsLine ? text.substr(0, text.find_last_not_of(" \t") + 1) : text;
  }
  std::string MultiLine(const std::string& text) const {
    // Passes the text through the same rule as the window's box, so what is written is something a
    // box could really hold.
    return hostile_ ? text : KeptWhenSet(text, TextBoxKind::MultiLine).text;
  }

  // Quotes, blanks, semicolons, code marks, non-ASCII (the CJK character has
  // no byte in the code page) and pieces of the file's own syntax; hostile
  // texts add control characters (C0, DEL, C1), a no-break space and the
  // Unicode line separator.
  std::string Text(int mostCharacters) {
    static const std::vector<std::string> pieces = {
        "a",   "Z",  "7",     " ",           "  ",           "\"",       ";",
        ">",   "-",  "\t",    "\xC3\xA9",    "\xE2\x82\xAC", "\xC3\x9F", "\xE7\x81\xAF",
        "END", "1N", "\" \"", "\" 1 2 3  ;", "  ;",          "E> Pan",   "Spot 250"};
    // The NUL is built with a count, as a plain literal would end at it and give an empty piece.
    // The last piece is there for its bytes in Windows-1252, DF 80, which also form a valid UTF-8
    // sequence.
    static const std::vector<std::string> hostilePieces = {
        std::string(1, '\0'), "\x01",     "\x1B[1m",      "\x7F",
        "\xC2\x85",           "\xC2\xA0", "\xE2\x80\xA8", "\xC3\x9F\xE2\x82\xAC"};
    std::string text;
    // Joins zero to seven pieces, so empty texts occur as well.
    for (int count = Below(8); count > 0; --count) {
      // About a third of the pieces of a hostile text come from the second list. In the other mode
      // the condition stops before the draw, so no random number is used for it.
      text += hostile_ && Below(3) == 0 ? Pick(hostilePieces) : Pick(pieces);
    }
    return std::string(Utf8PrefixOf(text, static_cast<std::size_t>(mostCharacters)));
  }

  // Returns the first characters of a UTF-8 text without splitting one. With the euro sign
  // followed by "a", a limit of 1 gives three bytes, not one.
  static std::string_view Utf8PrefixOf(std::string_view text, std::size_t characters) {
    std::size_t bytes = 0;
    for (; bytes < text.size() && characters > 0; --characters) {
      ++bytes;
      // Bytes of the form 10xxxxxx continue a character, so they are taken along with its first
      // byte and not counted.
      while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0u) == 0x80u) {
        ++bytes;
      }
    }
    return text.substr(0, bytes);
  }

  // Lines joined with CR LF as the window's boxes give them, some of them
  // lines of the file's own; a hostile patch text holds a CR of its own too.
  std::string Lines(bool patchText) {
    std::string text;
    for (int lines = Below(6); lines > 0; --lines) {
      // Words such as END, TEXT and ATTR on lines of their own test that the reader does not take
      // text for the structure of the file.
      text += Pick({Text(40), "", "END", "ATTR", "obsolete", "TEXT", "DMX", "; ", "DEVICE X",
                    R"(file C:\old.R20 saved 01-02-2003 04:05:06)"});
      // Just patch text gets a CR of its own, which the reader has to turn into a line break.
      if (hostile_ && patchText && Below(4) == 0) {
        text += "\r" + Text(10);
      }
      // The counter runs down, so 1 is the last line: lines before it get a line break for sure,
      // the last one in a third of the texts. Thus both endings of a text are tried.
      if (lines > 1 || Below(3) == 0) {
        text += "\r\n";
      }
    }
    return text;
  }

  // Mixes the entries that the grid's own list offers with texts typed by hand, and picks among
  // them with equal chance. Using the program's list keeps the test in step when entries are added
  // to it.
  std::string Choice(std::string_view list, std::vector<std::string> others) {
    CellEditor editor;
    FillChoiceList(editor, list);
    others.insert(others.end(), editor.list.begin(), editor.list.end());
    return Pick(others);
  }

  ChannelRow Row() {
    ChannelRow row;
    row[kColNumber] = Pick({"#", "1", "7", ""});
    // Repeated choices raise their odds: two of four here are valid numbers, so most rows stay
    // usable while odd cells still turn up.
    row[kColDmx1] = Pick({Number(1, 511), Number(1, 511), "", " 5"});
    // A positive number makes the row 16-bit and gives two records. "" and "abc" do not convert,
    // so such a row gives no record at all, and -2 counts as 8-bit.
    row[kColDmx2] = Pick({"0", "0", Number(1, 511), Number(1, 511), "", "abc", "-2"});
    row[kColChannelType] = Choice(kChannelTypeList, {"", "fadeable ltp", "FADEABLE LTP "});
    row[kColAttributeType] = Choice(kAttributeTypeList, {"E>", "H>", "E", "", "Z>"});
    row[kColKey] = Pick({Number(1, 20), Number(1, 20), "", "0"});
    row[kColWheel] = Choice(kWheelList, {"1", "61", ""});
    // Up to sixteen characters, so some labels exceed the twelve that a record keeps and are cut
    // by the writer.
    row[kColAttributeLabel] = Text(16);
    row[kColCurve] = Choice(kCurveList, {"1", "2", "4", ""});
    row[kColInversion] = Choice(kInversionList, {"N", "C", ""});
    row[kColRatio] = Pick({Number(0, 100), Number(0, 100), ""});
    for (const int col : {kColLocate, kColHighlight, kColLowlight}) {
      // "7abc" and "12.5" reach the writer as unclean numbers; the latter also matters under the
      // decimal comma that the round-trip test sets.
      row[static_cast<std::size_t>(col)] = Pick({Number(-1, 255), Number(-1, 255), "7abc", "", "12.5"});
    }
    row[kColComment] = Text(30);
    return row;
  }

  std::mt19937 random_;
  // Shared by the text helpers; holds the mode of the profile being made.
  bool hostile_ = false;
};

// The lines of a file as the reader counts them.
std::vector<std::string> FileLines(const std::string& bytes) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < bytes.size();) {
    // A last line without LF runs to the end of the bytes; start then passes the size and the loop
    // ends.
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    lines.push_back(bytes.substr(start, end - start));
    // Takes off one CR, so a line that ended in CR CR LF still shows the extra one.
    if (!lines.back().empty() && lines.back().back() == '\r') {
      lines.back().pop_back();
    }
    start = end + 1;
  }
  return lines;
}

// The parts of a written file that one field or group of fields gives, as
// ranges of line indexes [first, last).
struct FilePart {
  const char* name;
  std::size_t first;
  std::size_t last;
};

// Finds the landmarks in file order, each search starting at the one before, so a keyword quoted
// in an earlier text cannot stand in for a later one. Needs a complete written file: a missing
// landmark would leave ranges that make no sense.
std::vector<FilePart> FileParts(const std::vector<std::string>& lines) {
  const auto find = [&lines](std::size_t from, const std::function<bool(const std::string&)>& is) {
    for (std::size_t index = from; index < lines.size(); ++index) {
      if (is(lines[index])) {
        return index;
      }
    }
    return lines.size();
  };
  const auto startsWith = [](const char* start) {
    return [start](const std::string& line) { return line.rfind(start, 0) == 0; };
  };
  const auto is = [](const char* keyword) { return [keyword](const std::string& line) { return line == keyword; }; };
  const std::size_t device = find(0, startsWith("DEVICE"));
  const std::size_t type = find(device, startsWith("TYPE"));
  const std::size_t mirror = find(type, startsWith("MIRROR"));
  const std::size_t dmx = find(mirror, is("DMX"));
  const std::size_t dmxEnd = find(dmx, is("END"));
  const std::size_t text = find(dmxEnd, is("TEXT"));
  // Searches for ATTR from the end, because the patch text may hold a line that reads ATTR and a
  // forward search would stop there.
  std::size_t attributes = lines.size();
  while (attributes > text && lines[attributes - 1] != "ATTR") {
    --attributes;
  }
  // The order matters, as the channel count is looked up by index 3. After the search, attributes
  // is one past the ATTR line, so the last range ends before it and takes in the closing END: in
  // the sample, indexes 39 to 46.
  return {{"comments", 0, device},          {"name on desk", device, device + 1},     {"names", device + 1, type},
          {"channel count", type, mirror},  {"kind and degrees", mirror, mirror + 1}, {"fixed lines", mirror + 1, dmx},
          {"channel records", dmx, dmxEnd}, {"patch text", text + 1, attributes - 1}};
}

// Every part of the file that writing the read profile changes has a loss
// reported on one of its lines (the channel count's on its own or the fixed
// lines it sets).
std::vector<std::string> UnreportedChanges(const std::string& bytes, const std::string& again,
                                           const ProfileReading& reading) {
  const std::vector<std::string> lines = FileLines(bytes);
  const std::vector<std::string> linesAgain = FileLines(again);
  const std::vector<FilePart> parts = FileParts(lines);
  const std::vector<FilePart> partsAgain = FileParts(linesAgain);
  const auto reported = [&reading](std::size_t first, std::size_t last) {
    return std::any_of(reading.losses.begin(), reading.losses.end(), [first, last](const ProfileReadNote& loss) {
      return loss.line > static_cast<int>(first) && loss.line <= static_cast<int>(last);
    });
  };
  std::vector<std::string> unreported;
  for (std::size_t index = 0; index < parts.size(); ++index) {
    const FilePart& part = parts[index];
    const FilePart& partAgain = partsAgain[index];
    // Comparing with both end iterators makes a part that gained or lost lines differ too, without
    // reading past the shorter one.
    const bool same =
        std::equal(lines.begin() + static_cast<long>(part.first), lines.begin() + static_cast<long>(part.last),
                   linesAgain.begin() + static_cast<long>(partAgain.first),
                   linesAgain.begin() + static_cast<long>(partAgain.last));
    const bool countPart = std::string(part.name) == "fixed lines";
    // Some fixed lines repeat the channel count, so a loss on the count's own line explains a
    // change in them as well.
    if (!same && !reported(part.first, part.last) && !(countPart && reported(parts[3].first, parts[3].last))) {
      unreported.push_back(part.name);
    }
  }
  return unreported;
}

// Pan degrees "1 2" and no tilt degrees write the MIRROR line that pan 1
// and tilt 2 with a blank after them would; the reader takes the latter.
bool DegreesReadOtherwise(const FixtureProfile& profile) {
  const std::size_t blank = profile.degreespan.find(' ');
  int pan = 0;
  int tilt = 0;
  // The check for npos must come before the parses, since blank + 1 would wrap to 0 and take the
  // whole text. For "1 2" both halves parse and the case applies; the parsed values themselves are
  // not used.
  return profile.degreestilt.empty() && blank != std::string::npos &&
         ParsePlainInteger(profile.degreespan.substr(0, blank), pan) &&
         ParsePlainInteger(profile.degreespan.substr(blank + 1), tilt);
}

// Recognizes the case by words in the note, so it has to follow if that wording changes. A
// Windows-1252 file can qualify by chance when its non-ASCII bytes all form UTF-8 sequences, as a
// sharp s followed by a euro sign does with DF 80.
bool ReadAsUtf8(const ProfileReading& reading) {
  return std::any_of(reading.losses.begin(), reading.losses.end(),
                     [](const ProfileReadNote& loss) { return loss.text.find("read as UTF-8") != std::string::npos; });
}

// Numbers are read and written in a locale with a decimal comma too, as the
// program runs under the user's locale. A profile as the pages hold it
// reads back with nothing to report, but for a file that is by chance also
// UTF-8; a hostile one is reported wherever the profile read from it would
// write otherwise, and what the pages hold of it is what was read.
TEST(ReadProfile, WhatTheWriterWritesReadsBackToTheSameBytesOrTheReportSaysWhere) {
  // Must live until the end of the test, so that writing and reading both run under the decimal
  // comma.
  const ScopedNumericLocale locale(kCommaDecimalLocale);
  // Without such a locale the test would pass without trying the comma, so it fails with a hint
  // instead.
  ASSERT_TRUE(locale.IsCommaDecimal()) << kCommaLocaleMissing;
  RandomProfiles profiles(20040314);
  std::set<std::string> attributesSeen;
  int sixteenBitRows = 0;
  int hostileWithoutLosses = 0;
  for (int round = 0; round < 3000; ++round) {
    // Half of the rounds use each kind of text.
    const Characters characters = round % 2 == 0 ? Characters::AsThePagesHoldThem : Characters::Hostile;
    const FixtureProfile written = profiles.Next(characters);
    const std::string bytes = WrittenBytes(written);
    const ProfileReading reading = ReadProfile(bytes);
    ASSERT_TRUE(reading.profile.has_value()) << "round " << round << ": " << NoteText(reading.failure) << "\n" << bytes;
    const FixtureProfile& read = *reading.profile;
    const std::string again = WrittenBytes(read);
    // A silent reading promises that nothing is lost, so saving must give back the very bytes that
    // were read.
    if (reading.losses.empty()) {
      ASSERT_EQ(again, bytes) << "round " << round;
      hostileWithoutLosses += characters == Characters::Hostile ? 1 : 0;
    } else if (characters == Characters::AsThePagesHoldThem) {
      // For text a box could hold, one loss at most is tolerated, and it must be one of the two
      // known ambiguities.
      ASSERT_TRUE(reading.losses.size() == 1 && (ReadAsUtf8(reading) || DegreesReadOtherwise(written)))
          << "round " << round << ": " << testing::PrintToString(LossTexts(reading)) << "\n"
          << bytes;
    }
    // Reading as UTF-8 changes characters all over the file with one note on one line, so
    // comparing part by part would report the other changed parts wrongly.
    if (!ReadAsUtf8(reading)) {
      EXPECT_THAT(UnreportedChanges(bytes, again, reading), IsEmpty()) << "round " << round << "\n" << bytes;
    }
    for (const std::string* box :
         {&read.manifacturer, &read.model, &read.nameondesk, &read.degreespan, &read.degreestilt}) {
      // Setting a box to what was read must change nothing, or opening a profile in the window
      // would alter it without a note.
      EXPECT_EQ(KeptWhenSet(*box, TextBoxKind::SingleLine).text, *box) << "round " << round;
    }
    for (const std::string* box : {&read.patchdisplay, &read.morecomment}) {
      EXPECT_EQ(KeptWhenSet(*box, TextBoxKind::MultiLine).text, *box) << "round " << round;
    }

    const ProfileReading withLineFeeds = ReadProfile(WithLineFeeds(bytes));
    ASSERT_TRUE(withLineFeeds.profile.has_value()) << "round " << round;
    // Hostile files need only open here, not match. A lone CR at the end of a text makes CR CR LF,
    // which becomes CR LF, so that CR is no longer a character of the text.
    if (characters == Characters::AsThePagesHoldThem) {
      EXPECT_EQ(*withLineFeeds.profile, read) << "round " << round;
    }
    for (const ChannelRow& row : read.channels) {
      attributesSeen.insert(row[kColAttributeType]);
      // The reader gives "0" to 8-bit channels, so other values in this cell count as 16-bit.
      sixteenBitRows += row[kColDmx2] != "0" ? 1 : 0;
    }
  }
  // These last checks guard the generator: without them, a change that stopped making certain
  // attributes, 16-bit rows or hostile files that read cleanly would leave the test green but
  // nearly empty.
  CellEditor attributes;
  FillChoiceList(attributes, kAttributeTypeList);
  for (const std::string& entry : attributes.list) {
    EXPECT_TRUE(attributesSeen.count(entry)) << entry;
  }
  EXPECT_GT(sixteenBitRows, 100);
  EXPECT_GT(hostileWithoutLosses, 10);
}

// ---- Channel records back to rows ---------------------------------------------

// The rows a DMX section gives, in the sample file.
ProfileReading ReadRecords(const std::vector<std::string>& records) {
  return ReadProfile(GoldenWith([&records](std::vector<std::string>& lines) {
    lines.erase(lines.begin() + 31, lines.begin() + 35);
    lines.insert(lines.begin() + 31, records.begin(), records.end());
  }));
}

ChannelRow Cells(std::vector<std::string> cells) {
  ChannelRow row;
  // Cells left out stay empty, so a row can be given by its first few; there must be no more of
  // them than the row has columns.
  std::copy(cells.begin(), cells.end(), row.begin());
  return row;
}

// Goes the other way from the writer: bare codes become the grid's choice entries, so 61 gives
// "61> B (right)" and 2C splits into "2 - Square" and "C - inverted". Codes without an entry stay
// bare, as 9X does in the curve cell. A main record and the low-byte record after it join into one
// row if their tails agree; with another comment they stay two 8-bit rows and a loss is reported.
TEST(ReadProfile, RecordsBecomeTheGridsTexts) {
  const struct {
    const char* name;
    std::vector<std::string> records;
    // Rows are numbered from 1 in the order read, as a record holds no row number.
    std::vector<ChannelRow> rows;
    // Defaults to none, so just the cases that expect a loss give a count.
    std::size_t losses = 0;
  } cases[] = {
      {"codes become their choice entries",
       {R"(6 61 I 5 80 2C I 1 "Gobo wheel o" -1 255 7  ;spin)"},
       {Cells({"1", "5", "0", "INDEXED LTP (not fadeable, such as gobo)", "I> Gobo1", "6", "61> B (right)",
               "Gobo wheel o", "2 - Square", "C - inverted", "80", "-1", "255", "7", "spin"})}},
      {"codes without an entry stay bare",
       {R"(21 7 L 1 100 9X Z 1 "" 0 0 0  ;)"},
       {Cells({"1", "1", "0", "FADEABLE LTP", "Z", "21", "7", "", "9X", "", "100", "0", "0", "0", ""})}},
      {"curve or inversion alone",
       {R"(1 1 L 1 100 N 0 1 "" 0 0 0  ;)", R"(1 1 L 2 100 4 0 1 "" 0 0 0  ;)"},
       {Cells({"1", "1", "0", "FADEABLE LTP", "0> ---OTHER", "1", "1> A (left)", "", "", "N - normal", "100", "0", "0",
               "0", ""}),
        Cells({"2", "2", "0", "FADEABLE LTP", "0> ---OTHER", "1", "1> A (left)", "", "4 - FD Square", "", "100", "0",
               "0", "0", ""})}},
      {"the start-up row",
       {R"(       1 "" 0 0 0  ;)"},
       {Cells({"1", "", "0", "", "", "", "", "", "", "", "", "0", "0", "0", ""})}},
      {"16-bit HTP: no code in the main record",
       {R"(1 1  6 100 1N H 1 "Dimmer" 128 0 0  ;default)", R"(0 0 H 7 100 1N H 1 "Dimmer" 128 0 0  ;default)"},
       {Cells({"1", "6", "7", "HTP (usually dimmer)", "H> Dimmer", "1", "1> A (left)", "Dimmer", "1 - Linear",
               "N - normal", "100", "128", "0", "0", "default"})}},
      {"16-bit channel of a type without a code",
       {R"(1 1  6 100 1N H 1 "" 0 0 0  ;)", R"(0 0  7 100 1N H 1 "" 0 0 0  ;)"},
       {Cells({"1", "6", "7", "", "H> Dimmer", "1", "1> A (left)", "", "1 - Linear", "N - normal", "100", "0", "0", "0",
               ""})}},
      {"a low-byte record alone is a channel of its own",
       {R"(0 0 L 3 100 1N F 1 "Tilt" 128 0 0  ;default)"},
       {Cells({"1", "3", "0", "FADEABLE LTP", "F> Tilt", "0", "0", "Tilt", "1 - Linear", "N - normal", "100", "128",
               "0", "0", "default"})}},
      {"a record after a main record with another tail is no low byte",
       {R"(3 1 S 2 100 1N F 1 "Tilt" 128 0 0  ;default)", R"(0 0 I 3 100 1N F 1 "Tilt" 128 0 0  ;other)"},
       {Cells({"1", "2", "0", "INDEXED LTP (not fadeable, such as gobo)", "F> Tilt", "3", "1> A (left)", "Tilt",
               "1 - Linear", "N - normal", "100", "128", "0", "0", "default"}),
        Cells({"2", "3", "0", "INDEXED LTP (not fadeable, such as gobo)", "F> Tilt", "0", "0", "Tilt", "1 - Linear",
               "N - normal", "100", "128", "0", "0", "other"})},
       1},
      {"quotes and blanks in label and comment",
       {R"(3 61 L 1 100 1N E 1 "a "b" c" 128 0 0  ;x" 1 2 3  ; y)"},
       {Cells({"1", "1", "0", "FADEABLE LTP", "E> Pan", "3", "61> B (right)", "a \"b\" c", "1 - Linear", "N - normal",
               "100", "128", "0", "0", "x\" 1 2 3  ; y"})}},
      {"a label that looks like the levels",
       {R"(3 61 L 1 100 1N E 1 "x" a b c  ;" 128 0 0  ;c)"},
       {Cells({"1", "1", "0", "FADEABLE LTP", "E> Pan", "3", "61> B (right)", "x\" a b c  ;", "1 - Linear",
               "N - normal", "100", "128", "0", "0", "c"})}},
      {"levels that are not as written become the numbers they read as",
       {R"(3 61 L 1 100 1N E 1 "Pan" 7abc 1e999 x  ;)"},
       {Cells({"1", "1", "0", "FADEABLE LTP", "E> Pan", "3", "61> B (right)", "Pan", "1 - Linear", "N - normal", "100",
               "7", "0", "0", ""})},
       1},
      {"no records: the row that new line gives", {}, {Cells({"1"})}},
  };
  for (const auto& c : cases) {
    const ProfileReading reading = ReadRecords(c.records);
    ASSERT_TRUE(reading.profile.has_value()) << c.name << ": " << NoteText(reading.failure);
    // In the cases with quotes, the label ends before the part that reads 128 0 0, whether the
    // lookalike stands in the label or in the comment. Levels such as 7abc, 1e999 and x are still
    // taken, as 7, 0 and 0, at the price of a loss.
    EXPECT_EQ(reading.profile->channels, c.rows) << c.name;
    EXPECT_EQ(reading.losses.size(), c.losses) << c.name;
  }
}

// ---- Hand-edited files -------------------------------------------------------

std::string EveryLine(const std::function<std::string(const std::string&)>& edit) {
  return GoldenWith([&edit](std::vector<std::string>& lines) {
    for (std::string& line : lines) {
      line = edit(line);
    }
  });
}

std::string Replaced(std::string bytes, std::string_view from, std::string_view to) {
  // Goes on behind the inserted text, since several replacements contain what they replace: CR LF
  // becomes CR CR LF, and searching from the same place would find the new CR LF without end. For
  // the same reason, from must not be empty.
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + to.size())) {
    bytes.replace(at, from.size(), to);
  }
  return bytes;
}

// Takes the line number as the messages give it, from 1. The text may hold a CR of its own: with
// one at its end the line closes with CR CR LF.
std::string WithLine(std::size_t line, std::string text) {
  return GoldenWith([line, &text](std::vector<std::string>& lines) { lines[line - 1] = text; });
}

// Works for the sample because its channels all have the comment "default"; no other line there
// has that tail.
bool IsRecord(const std::string& line) { return line.find("  ;default") != std::string::npos; }

struct HandEdit {
  const char* name;
  std::string bytes;
  // How the profile read differs from the sample's.
  std::function<void(FixtureProfile&)> change;
  // In the order reported, compared exactly; empty means that the file must also save back to the
  // sample's bytes.
  std::vector<std::string> losses;
};

std::vector<HandEdit> HandEditedFiles() {
  const std::string golden = Spot250GoldenBytes();
  // The literal is split because a hex escape takes as many hex digits as follow: the "a" and "d"
  // of "ade" would be drawn into the byte before them. Raw pieces hold the quotes, plain ones the
  // escapes, which a raw literal would not translate.
  const std::string utf8Name = R"(NAME "Fa)"
                               "\xC3\xA7"
                               R"(ade )"
                               "\xC3\x9C"
                               R"(" "Spot 250")";
  const auto utf8Names = [](FixtureProfile& profile) {
    profile.manifacturer =
        "Fa\xC3\xA7"
        "ade \xC3\x9C";
  };
  const auto noChange = [](FixtureProfile&) {};
  const std::string utf8Note = "line 9: the file is read as UTF-8; saving writes Windows-1252, the desk's code page";
  const auto records = [](const std::string& note) {
    std::vector<std::string> losses;
    for (int line = 32; line <= 35; ++line) {
      losses.push_back("line " + std::to_string(line) + ": channel record not in the usual form: " + note);
    }
    return losses;
  };
  const auto recordsEdited = [](const std::function<std::string(std::string)>& edit) {
    // Lines that are not records pass through as they are, so the losses can come from the records
    // alone.
    return EveryLine([&edit](const std::string& line) { return IsRecord(line) ? edit(line) : line; });
  };
  return {
      {"UTF-8", WithLine(9, utf8Name), utf8Names, {utf8Note}},
      {"a byte-order mark",
       "\xEF\xBB\xBF" + golden,
       noChange,
       {"line 1: the UTF-8 byte-order mark at the start is left out"}},
      {"a byte-order mark and UTF-8",
       "\xEF\xBB\xBF" + WithLine(9, utf8Name),
       utf8Names,
       {"line 1: the UTF-8 byte-order mark at the start is left out", utf8Note}},
      {"a blank at the end of every line",
       EveryLine([](const std::string& line) { return line + " "; }),
       [](FixtureProfile& profile) {
         // Free text keeps the blank at the end of a line as part of the text, and so do the
         // record comments below. Fields such as the name on the desk lose it, and that is
         // reported.
         profile.morecomment = "Tour rig \r\nCheck gobo wheel ";
         profile.patchdisplay =
             " \r\n \r\nINPUT fixture DMX No. \r\nPress a Fixture \r\nSelect or Swop button to  \r\n"
             "make the patch. \r\n ";
         for (ChannelRow& row : profile.channels) {
           row[kColComment] = "default ";
         }
       },
       {"line 8: name on desk: blanks or tabs at its end are left out",
        "line 9: blanks or tabs at the end of the line are left out (and on 21 more lines)",
        "line 13: tilt degrees: blanks or tabs at their end are left out"}},
      {"tabs between fields", GoldenWith([](std::vector<std::string>& lines) {
         lines[7] = "DEVICE\tSPOT250";
         lines[8] = "NAME\t\"Acme\"\t\"Spot 250\"";
         lines[10] = "TYPE\t1\t4\tM";
         lines[12] = "MIRROR\t2\t540\t270";
         // The split before the comment keeps the tabs among the fields. A tab inside the comment
         // would be part of the text and test something else.
         for (std::size_t line = 31; line < 35; ++line) {
           const std::size_t comment = lines[line].find("  ;");
           lines[line] = Replaced(lines[line].substr(0, comment), " ", "\t") + lines[line].substr(comment);
         }
       }),
       noChange,
       [&records] {
         // Losses come in file order, so those of the item lines stand before those of the
         // records.
         std::vector<std::string> losses = {"line 8: a tab becomes a blank", "line 9: a tab becomes a blank",
                                            "line 11: a tab becomes a blank", "line 13: a tab becomes a blank"};
         const std::vector<std::string> tabs = records("a tab between fields becomes a blank");
         losses.insert(losses.end(), tabs.begin(), tabs.end());
         return losses;
       }()},
      {"one blank before the comment", recordsEdited([](std::string line) { return Replaced(line, "  ;", " ;"); }),
       noChange, records(R"(the blanks before ";" become two)")},
      {"several blanks before the comment",
       recordsEdited([](std::string line) { return Replaced(line, "  ;", "     ;"); }), noChange,
       records(R"(the blanks before ";" become two)")},
      {"records without a comment part",
       recordsEdited([](std::string line) { return line.substr(0, line.find("  ;")); }),
       [](FixtureProfile& profile) {
         for (ChannelRow& row : profile.channels) {
           row[kColComment].clear();
         }
       },
       records(R"(a record without ";" gets an empty comment)")},
      {"CR line ends",
       Replaced(golden, "\r\n", "\r"),
       noChange,
       {"line 1: lines end with CR alone; saving ends them with CR LF"}},
      {"LF line ends", Replaced(golden, "\r\n", "\n"), noChange, {}},
      {"CR CR LF line ends",
       Replaced(golden, "\r\n", "\r\r\n"),
       noChange,
       {"line 1: every line ends with CR CR LF, read as CR LF"}},
      {"a CR CR LF line end",
       WithLine(8, "DEVICE SPOT250\r"),
       noChange,
       {"line 8: a CR CR LF line end is read as CR LF"}},
      {"a Ctrl-Z at the end", golden + "\x1A", noChange, {"line 53: the Ctrl-Z end-of-file mark is left out"}},
      {"two blanks before the channel count",
       WithLine(11, "TYPE 1  4 M"),
       noChange,
       {"line 11: the blanks around the channel count are left out, as line 21 shows it without them"}},
      {"two profiles back to back",
       golden + golden,
       noChange,
       {"line 53: a second profile follows the END of this one and is left out"}},
      {"a save stamp in another form",
       WithLine(5, R"(; file C:\Shows\SPOT250.R20 saved 2004-03-14 6:05 PM)"),
       noChange,
       {}},
      {"no save stamp",
       GoldenWith([](std::vector<std::string>& lines) { lines.erase(lines.begin() + 4); }),
       noChange,
       {}},
      {"control characters in the names",
       GoldenWith([](std::vector<std::string>& lines) {
         // Split for the same reason as above: the digits of 250 would be read as part of the
         // escape. The "m" after \x1B is no hex digit, so that one needs no split.
         lines[7] =
             "DEVICE SPOT\x01"
             "250";
         lines[8] =
             "NAME \"Ac\x1Bme\" \"Spot\x7F"
             "250\"";
       }),
       [](FixtureProfile& profile) {
         // One control character becomes one blank and is not dropped, so the words on its two
         // sides stay apart.
         profile.nameondesk = "SPOT 250";
         profile.manifacturer = "Ac me";
         profile.model = "Spot 250";
       },
       {"line 8: name on desk: a control character becomes a blank",
        "line 9: names: a control character becomes a blank"}},
      {"a no-break space in a comment",
       WithLine(1, "; Tour\xA0rig"),
       noChange,
       {"line 1: comment: a no-break space becomes a plain blank"}},
      {"a CR of its own in the patch text",
       WithLine(42, "INPUT fixture\rDMX No."),
       [](FixtureProfile& profile) {
         // The lone CR becomes a full line break, which gives the patch text one line more than
         // the sample's.
         profile.patchdisplay = Replaced(profile.patchdisplay, "INPUT fixture ", "INPUT fixture\r\n");
       },
       {"line 42: patch text: a lone CR or LF becomes a line break (CR LF)"}},
  };
}

TEST(ReadProfile, HandEditedFilesOpenAsTheSampleAndSayWhatChanged) {
  for (const HandEdit& edit : HandEditedFiles()) {
    const ProfileReading reading = ReadProfile(edit.bytes);
    ASSERT_TRUE(reading.profile.has_value()) << edit.name << ": " << NoteText(reading.failure);
    FixtureProfile expected = Spot250ProfileAsRead();
    // The change is made to a fresh copy of the sample's profile, so fields it does not touch are
    // checked to be unaffected.
    edit.change(expected);
    EXPECT_EQ(*reading.profile, expected) << edit.name;
    EXPECT_EQ(LossTexts(reading), edit.losses) << edit.name;
    if (edit.losses.empty()) {
      // Holds even for a file with another save stamp or none, because the stamp is written anew
      // at each save and its old text is not kept.
      EXPECT_EQ(WrittenBytes(*reading.profile), Spot250GoldenBytes()) << edit.name;
    }
  }
}

TEST(ReadProfile, BrokenHandEditsFailWithWhatWasFoundInReadableForm) {
  const struct {
    const char* name;
    std::string bytes;
    std::string failure;
  } cases[] = {
      {"a tab inside a keyword", WithLine(15, "DEVICE\tADDRESS"),
       R"(line 15: expected DEVICEADDRESS, found DEVICE\tADDRESS)"},
      {"a CR inside a keyword", WithLine(15, "DEVICE\rADDRESS"),
       "line 15: expected DEVICEADDRESS, found DEVICE<CR>ADDRESS"},
      {"control characters", WithLine(15, "\x01\x1A\x1B\x7F"),
       "line 15: expected DEVICEADDRESS, found <Ctrl-A><Ctrl-Z><0x1B><0x7F>"},
      {"cut short with CR line ends", Replaced(GoldenLines(8), "\r\n", "\r"),
       "line 9: expected NAME, found <end of file>"},
      {"a Ctrl-Z inside", WithLine(20, "\x1A"), "line 20: expected DAEND, found <Ctrl-Z>"},
  };
  for (const auto& c : cases) {
    const ProfileReading reading = ReadProfile(c.bytes);
    EXPECT_FALSE(reading.profile.has_value()) << c.name;
    EXPECT_EQ(NoteText(reading.failure), c.failure) << c.name;
  }
}

// ---- Damaged files ----------------------------------------------------------

struct Damage {
  const char* name;
  std::string bytes;
  // Either the failure, or the losses of a profile that was read.
  std::string failure;
  std::vector<std::string> losses;
};

std::vector<Damage> DamagedFiles() {
  const auto replace = [](std::size_t line, std::string text) {
    return GoldenWith([line, &text](std::vector<std::string>& lines) { lines[line - 1] = text; });
  };
  // Puts the texts before the given line, counted from 1, so insert(32, ...) makes them the first
  // lines of the DMX section and pushes the records down.
  const auto insert = [](std::size_t before, std::vector<std::string> texts) {
    return GoldenWith([before, &texts](std::vector<std::string>& lines) {
      lines.insert(lines.begin() + static_cast<long>(before - 1), texts.begin(), texts.end());
    });
  };
  const std::string golden = Spot250GoldenBytes();
  // About a million characters, to show that a message quotes just the first forty and that a long
  // name is cut to what its field holds.
  const std::string huge(1 << 20, 'X');
  std::string junk;
  // One of each byte value, so NUL, CR and LF are among them. The LF at value 10 ends the first
  // line, and the message starts with the control characters before it.
  for (int byte = 0; byte < 256; ++byte) {
    junk += static_cast<char>(byte);
  }
  std::string manyJunkRecords;
  for (int line = 0; line < 60; ++line) {
    manyJunkRecords += "junk\r\n";
  }
  return {
      {"empty", "", "the file is empty", {}},
      {"a byte-order mark and a Ctrl-Z only", "\xEF\xBB\xBF\x1A", "the file is empty", {}},
      {"comments only", GoldenLines(7), "line 8: expected a comment line or DEVICE, found <end of file>", {}},
      {"cut after DEVICE", GoldenLines(8), "line 9: expected NAME, found <end of file>", {}},
      {"cut inside the address block", GoldenLines(18), "line 19: expected DAEND, found <end of file>", {}},
      {"cut among the address limits", GoldenLines(26), "line 27: expected DMX, found <end of file>", {}},
      {"cut inside the DMX section",
       GoldenLines(33),
       "line 34: expected END to close the DMX section, found <end of file>",
       {}},
      {"cut inside a record",
       golden.substr(0, golden.find("\"Pa") + 3),
       "line 33: expected END to close the DMX section, found <end of file>",
       {}},
      {"cut before TEXT", GoldenLines(38), "line 39: expected TEXT, found <end of file>", {}},
      {"cut inside the TEXT section",
       GoldenLines(44),
       "line 45: expected END to close the TEXT section, found <end of file>",
       {}},
      {"cut after the TEXT section", GoldenLines(47), "line 48: expected ATTR, found <end of file>", {}},
      {"cut inside the ATTR section",
       GoldenLines(49),
       "line 50: expected END to close the ATTR section, found <end of file>",
       {}},
      {"cut before the last blank comments", GoldenLines(50), "", {}},
      {"NAME before DEVICE",
       GoldenWith([](std::vector<std::string>& lines) { std::swap(lines[7], lines[8]); }),
       R"(line 8: expected a comment line or DEVICE, found NAME "Acme" "Spot 250")",
       {}},
      {"MIRROR before TYPE",
       GoldenWith([](std::vector<std::string>& lines) { std::swap(lines[10], lines[12]); }),
       "line 11: expected TYPE, found MIRROR 2 540 270",
       {}},
      {"TEXT before DMX", insert(26, {"TEXT"}), "line 26: expected DMX, found TEXT", {}},
      {"a line of another kind between items", insert(12, {"FOO 1"}), "line 12: expected MIRROR, found FOO 1", {}},
      {"binary junk", junk, "line 1: expected a comment line or DEVICE, found <NUL><Ctrl-A><Ctrl-B>", {}},
      {"a record with too few fields",
       replace(32, "3 61 L 1 100"),
       "",
       {"line 32: not a channel record, left out: 3 61 L 1 100"}},
      {"a huge line in the DMX section",
       insert(32, {huge}),
       "",
       {"line 32: not a channel record, left out: " + std::string(40, 'X') + "..."}},
      {"a huge name on the desk", replace(8, "DEVICE " + huge), "", {"line 8: name on desk cut to 11 characters"}},
      {"a 16-bit channel without its low byte",
       GoldenWith([](std::vector<std::string>& lines) { lines.erase(lines.begin() + 33); }),
       "",
       {"line 33: a 16-bit channel without its low-byte record, read as 8-bit"}},
      {"an unknown channel code",
       replace(35, R"(1 1 X 4 100 1N H 1 "Dimmer" 128 0 0  ;default)"),
       "",
       {R"(line 35: channel record taken in part: 1 1 X 4 100 1N H 1 "Dimmer" 128 0 0  ;de...)"}},
      {"a level that is no number",
       replace(32, R"(3 61 L 1 100 1N E 1 "Pan" x 0 0  ;default)"),
       "",
       {R"(line 32: channel record taken in part: 3 61 L 1 100 1N E 1 "Pan" x 0 0  ;defaul...)"}},
      {"a byte the code page lacks",
       replace(9,
               "NAME \"Acme\" \"Spot\x90"
               "250\""),
       "",
       {"line 9: a byte that is no character of Windows-1252 is read as ?"}},
      {"a carriage return inside a line",
       replace(8, "DEVICE SPOT\r250"),
       "",
       {"line 8: a carriage return inside the line is read as a blank"}},
      {"fixed lines of other values",
       GoldenWith([](std::vector<std::string>& lines) {
         // Fixed lines with other values do not stop the reading; they are reported as not kept,
         // as saving writes the usual ones.
         lines[15] = "\"Handle %3d\"h";
         lines[25] = "MINDMX=5";
         lines[48] = "new";
       }),
       "",
       {R"(line 16: not kept: "Handle %3d"h)", "line 26: not kept: MINDMX=5", "line 49: not kept: new"}},
      {"comments between the items and lines after the end",
       GoldenWith([](std::vector<std::string>& lines) {
         lines[5] = "; below the stamp";
         lines[9] = ";a note";
         lines.push_back("more");
       }),
       "",
       {"line 6: not kept: ; below the stamp", "line 10: not kept: ;a note", "line 53: not kept: more"}},
      {"lines not in their usual form",
       GoldenWith([](std::vector<std::string>& lines) {
         lines[8] = "NAME Acme";
         lines[10] = "TYPE 4";
         lines[12] = "MIRROR 7 540 270";
       }),
       "",
       {R"(line 9: not in the form NAME "manufacturer" "model", taken as the manufacturer)",
        "line 11: not in the form TYPE 1 <count> M, the channel count stays 99",
        "line 13: no fixture kind 0, 1 or 2 in the MIRROR line, kind and degrees are not taken",
        R"(line 21: not kept: "Set to 4 DMX, 8bit", which does not match the channel count 99)",
        "line 27: not kept: MAXDMX=508"}},
      {"more losses than are listed", insert(32, std::vector<std::string>(kListedLosses + 10, "junk")), "", {}},
  };
}

TEST(ReadProfile, DamagedFilesFailAtTheirLineOrReportTheLoss) {
  for (const Damage& damage : DamagedFiles()) {
    const ProfileReading reading = ReadProfile(damage.bytes);
    if (!damage.failure.empty()) {
      EXPECT_FALSE(reading.profile.has_value()) << damage.name;
      // Compares just the beginning, so a case may give the part that matters when the quoted line
      // goes on, as with the binary junk.
      EXPECT_EQ(NoteText(reading.failure).substr(0, damage.failure.size()), damage.failure) << damage.name;
      continue;
    }
    ASSERT_TRUE(reading.profile.has_value()) << damage.name << ": " << NoteText(reading.failure);
    // Ten losses over the limit: the list stops at the limit and the rest are counted. The good
    // records after the junk must still be read, so the channels are the sample's.
    if (std::string(damage.name) == "more losses than are listed") {
      EXPECT_EQ(reading.losses.size(), kListedLosses);
      EXPECT_EQ(reading.unlistedLosses, 10);
      EXPECT_EQ(reading.profile->channels, Spot250ProfileAsRead().channels);
      continue;
    }
    EXPECT_EQ(LossTexts(reading), damage.losses) << damage.name;
  }
}

// Checks the profile where the tests above check the reports: what is damaged falls back or is
// left out, and the rest keeps the sample's values.
TEST(ReadProfile, DamagedFilesKeepWhatCanBeTaken) {
  const struct {
    const char* name;
    std::string bytes;
    std::function<void(FixtureProfile&)> change;
  } cases[] = {
      {"a record with too few fields", GoldenWith([](std::vector<std::string>& lines) { lines[31] = "3 61"; }),
       [](FixtureProfile& profile) {
         // The broken record's row goes, and the two after it move up and are numbered 1 and 2, so
         // no gap is left.
         profile.channels.erase(profile.channels.begin());
         profile.channels[0][kColNumber] = "1";
         profile.channels[1][kColNumber] = "2";
       }},
      {"a huge name on the desk",
       GoldenWith([](std::vector<std::string>& lines) { lines[7] = "DEVICE " + std::string(100, 'Y'); }),
       [](FixtureProfile& profile) { profile.nameondesk = std::string(11, 'Y'); }},
      {"a 16-bit channel without its low byte",
       GoldenWith([](std::vector<std::string>& lines) { lines.erase(lines.begin() + 33); }),
       [](FixtureProfile& profile) { profile.channels[1][kColDmx2] = "0"; }},
      {"a byte the code page lacks, a carriage return", GoldenWith([](std::vector<std::string>& lines) {
         lines[7] = "DEVICE SPOT\r250";
         // The literal is split so that the digits of 250 do not join the escape before them.
         lines[8] =
             "NAME \"Acme\" \"Spot\x90"
             "250\"";
       }),
       [](FixtureProfile& profile) {
         // The two kinds of damage end differently: the CR becomes a blank, the byte without a
         // character a question mark.
         profile.nameondesk = "SPOT 250";
         profile.model = "Spot?250";
       }},
      {"names that hold the separator", GoldenWith([](std::vector<std::string>& lines) {
         // The line holds the sequence that parts the two names twice. The reader divides at the
         // last one, so the first stays inside the manufacturer.
         lines[8] = R"(NAME "A" "B" ")" + std::string(29, 'M') + "\"";
       }),
       [](FixtureProfile& profile) {
         profile.manifacturer = R"(A" "B)";
         profile.model = std::string(29, 'M');
       }},
      {"no save stamp", GoldenWith([](std::vector<std::string>& lines) { lines.erase(lines.begin() + 4); }),
       [](FixtureProfile&) {}},
  };
  for (const auto& c : cases) {
    const ProfileReading reading = ReadProfile(c.bytes);
    ASSERT_TRUE(reading.profile.has_value()) << c.name << ": " << NoteText(reading.failure);
    FixtureProfile expected = Spot250ProfileAsRead();
    // Applied to the sample's profile as read, so the whole result is compared and not just the
    // damaged field.
    c.change(expected);
    EXPECT_EQ(*reading.profile, expected) << c.name;
  }
}

// Every cut of the sample file, at every byte: a failure that names a line
// of the file (or the one after it), or a profile; never anything else.
TEST(ReadProfile, EveryCutOfTheSampleFileFailsAtALineOrReads) {
  const std::string golden = Spot250GoldenBytes();
  // Includes size 0, the empty file, and the full size, where nothing is cut.
  for (std::size_t size = 0; size <= golden.size(); ++size) {
    const std::string cut = golden.substr(0, size);
    const ProfileReading reading = ReadProfile(cut);
    if (reading.profile) {
      // A profile may come back only if the cut reaches the last section at least; before that,
      // required items are missing.
      EXPECT_GE(size, golden.find("ATTR\r\nobsolete\r\nEND")) << size;
      continue;
    }
    const auto lines = static_cast<int>(std::count(cut.begin(), cut.end(), '\n'));
    EXPECT_GE(reading.failure.line, size == 0 ? 0 : 1) << size;
    EXPECT_LE(reading.failure.line, lines + 2) << size;
    EXPECT_FALSE(reading.failure.text.empty()) << size;
  }
}

}  // namespace
}  // namespace zandrel
