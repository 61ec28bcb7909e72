// SPDX-License-Identifier: MIT
// A fixture profile made from the fuzzer's bytes, encoded row by row and
// written whole through scripted ports: every value stays on its own line,
// every line ends with CR LF, and the completion message shows exactly when
// the file is in place.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "byte_reader.h"
#include "core/common/numbers.h"
#include "core/common/text_cleaning.h"
#include "core/common/window_caption.h"
#include "core/ports/file_output.h"
#include "core/ports/save_dialog.h"
#include "core/profile/channel_record.h"
#include "core/profile/fixture_profile.h"
#include "core/profile/profile_writer.h"
#include "core/profile/utf8.h"
#include "require.h"
#include "tests/support/clocks.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/save_dialogs.h"

namespace zandrel::fuzz {
namespace {

// Turns the fuzzer's bytes into a profile and a set of scripted ports, runs the writer once
// against them and checks the outcome. Decode fills the Scenario first; CheckRecords then encodes
// the rows on their own and counts the record lines they should give. CheckWrite runs WriteProfile
// and compares its result, the messages and the output's state with the scripted failure. Only a
// write that succeeds reaches CheckFile, which uses the record count to find the sections. The
// sink reports back through fields of the MemoryOutput that made it.
constexpr std::string_view kLineEnd = "\r\n";
// Has to agree with the clock value in Scenario: {2004, 3, 14, 18, 5, 9} is stamped as 03-14-2004
// 18:05:09. Change both together.
constexpr std::string_view kSaveTime = " saved 03-14-2004 18:05:09";

// substr cuts the count to what is there, so a text shorter than start compares unequal instead of
// throwing.
bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }
// The size test has to come first: with a longer end the unsigned subtraction would wrap and
// substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The dialog was shown once, and set up before that.
void CheckDialogUse(const std::vector<std::string>& calls) {
  const auto shown = std::find(calls.begin(), calls.end(), "ShowSave");
  Require(std::count(calls.begin(), calls.end(), "ShowSave") == 1, "the dialog shows once");
  for (const std::string& setting :
       {std::string("DialogTitle=") + kWindowCaption, std::string("Filter=") + kProfileFilter,
        "Flags=" + std::to_string(kProfileDialogFlags), std::string("CancelError=true")}) {
    // The search stops at shown, so a setting recorded only after ShowSave counts as missing.
    Require(std::find(calls.begin(), shown, setting) != shown, "the dialog is set up before it shows", setting);
  }
}

// Keeps the file in memory and fails where it is told to. Beside the shared
// memory output it records each failure's step, every create and whether
// anything was written after a refused write, which the checks below read.
class MemoryOutput : public FileOutput {
 public:
  // Decode casts a number from 0 to 3 to this type, so a new value also needs a wider range there.
  enum class Failure { None, Create, Write, Commit };

  std::unique_ptr<FileSink> Create(const std::string& targetPath, std::string& error) override;
  // Nothing is kept between runs, so every name is free.
  std::unique_ptr<FileSink> CreateNew(const std::string& targetPath, std::string& error) override {
    // Going through Create keeps the counter, the recorded path and the scripted failure the same
    // for both ways of opening.
    return Create(targetPath, error);
  }

  Failure failure = Failure::None;
  std::size_t writableBytes = 0;  // for Failure::Write
  // Counts attempts, including one refused by Failure::Create.
  int creates = 0;
  std::string createdPath;
  // Set by the sink when a write would pass writableBytes. It stays false under Failure::Write if
  // the whole file fits.
  bool writeRefused = false;
  // Has a value only after a successful commit, so a committed empty file still differs from no
  // file.
  std::optional<std::string> committedFile;
};

class MemorySink : public FileSink {
 public:
  // The sink keeps a reference, so the output must outlive it.
  explicit MemorySink(MemoryOutput& output) : output_(output) {}
  bool Write(std::string_view bytes, std::string& error) override {
    Require(!output_.writeRefused, "no write after a refused one");
    // The limit covers all bytes so far, and a refused write adds nothing. With writableBytes 10
    // and 8 bytes held, 2 more fit but 3 more are refused.
    if (output_.failure == MemoryOutput::Failure::Write && bytes_.size() + bytes.size() > output_.writableBytes) {
      output_.writeRefused = true;
      error = "disk full";
      return false;
    }
    bytes_.append(bytes);
    return true;
  }
  bool Commit(std::string& error) override {
    Require(!output_.writeRefused, "no commit after a refused write");
    Require(!output_.committedFile, "one commit per file");
    if (output_.failure == MemoryOutput::Failure::Commit) {
      error = "target locked";
      return false;
    }
    // Bytes reach the output only here; a sink destroyed without a commit leaves committedFile
    // empty.
    output_.committedFile = bytes_;
    return true;
  }

 private:
  MemoryOutput& output_;
  std::string bytes_;
};

std::unique_ptr<FileSink> MemoryOutput::Create(const std::string& targetPath, std::string& error) {
  // Counted before the failure test, so CheckWrite can expect exactly one create even when it is
  // refused.
  ++creates;
  createdPath = targetPath;
  if (failure == Failure::Create) {
    error = "access denied";
    return nullptr;
  }
  return std::make_unique<MemorySink>(*this);
}

// One run's profile and ports. It is built anew for each input, so no counter, message or
// committed file carries over.
struct Scenario {
  FixtureProfile profile;
  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock{{2004, 3, 14, 18, 5, 9}};
  MemoryOutput output;
  MemorySettings settings;
};

// The order of the reads is the input format: moving, adding or removing one gives saved inputs a
// different meaning.
void Decode(ByteReader& in, Scenario& scenario) {
  // Of the four values only 0 cancels, so most inputs go on to the write.
  scenario.dialog.confirms = in.Below(4) != 0;
  scenario.dialog.chosenPath = in.Text();
  scenario.output.failure = static_cast<MemoryOutput::Failure>(in.Below(4));
  scenario.output.writableBytes = static_cast<std::size_t>(in.Below(4096));

  FixtureProfile& profile = scenario.profile;
  profile.kind = static_cast<FixtureKind>(in.Below(3));
  for (std::string* field : {&profile.manifacturer, &profile.model, &profile.nameondesk, &profile.degreespan,
                             &profile.degreestilt, &profile.dmxchannels, &profile.patchdisplay, &profile.morecomment}) {
    *field = in.Text();
  }
  profile.channels.clear();
  // Emptiness is tested only between rows, so a row once begun asks for all its cells even when
  // the bytes run out midway.
  while (!in.Empty()) {
    ChannelRow& row = profile.channels.emplace_back();
    for (std::string& cell : row) {
      cell = in.Text();
    }
  }
}

void CheckLeadingCode(std::string_view text) {
  const std::string code(LeadingCode(text));
  // The size comparison comes first because it guards the index. For "61> B" the code is "61" and
  // the character after it is '>'. Being a prefix, holding no stop character and ending at one
  // together leave a single possible answer.
  const bool stopsRight = code.size() == text.size() || text[code.size()] == '>' || text[code.size()] == ' ';
  Require(text.substr(0, code.size()) == code && code.find_first_of("> ") == std::string::npos && stopsRight,
          "LeadingCode is the text up to the first > or blank", text);
}

// Quotes around at most 12 whole characters from the first non-blank on.
void CheckQuoteLabel(std::string_view label) {
  const std::string quoted = QuoteLabel(label);
  // The size matters: a lone quote would be both front and back, and the subtraction below would
  // then wrap.
  Require(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"', "the label is quoted", quoted);
  const std::string_view inner = std::string_view(quoted).substr(1, quoted.size() - 2);
  // For a label of blanks only, find_first_not_of returns npos; min turns that into the label's
  // size, which gives an empty view rather than an exception.
  const std::string_view stripped = label.substr(std::min(label.find_first_not_of(' '), label.size()));
  Require(stripped.substr(0, inner.size()) == inner, "the label keeps its start", label);
  std::size_t characters = 0;
  std::size_t at = 0;
  // Steps by whole UTF-8 characters, since the limit is in characters and not bytes.
  while (at < inner.size()) {
    at += FirstUtf8Character(inner.substr(at)).length;
    ++characters;
  }
  Require(at == inner.size() && characters <= 12, "the label is cut after a whole character", label);
  // The check above sets the upper limit, this one rules out cutting too early: 15 letters must
  // keep exactly 12, while 5 letters must all stay.
  Require(inner.size() == stripped.size() || characters == 12, "a long label keeps 12 characters", label);
}

// The number of record lines the rows give; checks each record on the way.
std::size_t CheckRecords(const std::vector<ChannelRow>& rows) {
  std::size_t records = 0;
  for (const ChannelRow& row : rows) {
    for (const std::string& cell : row) {
      CheckLeadingCode(cell);
    }
    CheckQuoteLabel(row[kColAttributeLabel]);

    double dmx2 = 0;
    const bool converts = ParseWholeDecimal(row[kColDmx2], dmx2);
    const std::optional<ChannelRecord> main = EncodeChannelRecord(row, false);
    const std::optional<ChannelRecord> low = EncodeChannelRecord(row, true);
    // Both encodings must agree with the parse, which also makes the dereferences of main and low
    // below valid.
    Require(main.has_value() == converts && low.has_value() == converts,
            "a row has records exactly when its dmx2 cell converts", row[kColDmx2]);
    if (!converts) {
      continue;
    }
    const std::string tail = "  ;" + row[kColComment];
    for (const ChannelRecord& record : {*main, *low}) {
      Require(EndsWith(record, tail), "a record ends with the comment mark and the comment", record);
    }
    Require(StartsWith(*low, "0 0 "), "a low-byte record starts with key and wheel 0", *low);
    // A positive dmx2 takes a main and a low-byte line, zero or less only one. Rows with dmx2 "0",
    // "2" and "x" give 1 + 2 + 0 = 3 lines.
    records += dmx2 > 0 ? 2 : 1;
  }
  return records;
}

// "A\r\nB\r\n" gives "A" and "B", and an empty file gives no lines. A lone CR or LF does not
// split, so it stays visible to the caller's checks. The views point into file, whose text must
// outlive them.
std::vector<std::string_view> SplitLines(std::string_view file) {
  std::vector<std::string_view> lines;
  while (!file.empty()) {
    const std::size_t end = file.find(kLineEnd);
    Require(end != std::string_view::npos, "the last line ends with CR LF");
    lines.push_back(file.substr(0, end));
    file.remove_prefix(end + kLineEnd.size());
  }
  return lines;
}

// Finds the sections by counting lines back from fixed marks, because the comments at the top and
// the patch text near the end vary in length. Each position is derived from the one before, so a
// line added to the format shifts the offsets that follow it here.
void CheckFile(const Scenario& scenario, std::string_view file, std::size_t records) {
  const FixtureProfile& profile = scenario.profile;
  Require(file.find_first_of("\x81\x8D\x8F\x90\x9D") == std::string_view::npos, "only bytes that Windows-1252 defines");
  const std::vector<std::string_view> lines = SplitLines(file);

  // The patch text is the one item whose lines may hold a lone CR or LF.
  const std::vector<std::string_view> trailer = {"END", "ATTR", "obsolete", "END", "; ", "; "};
  // Strictly greater, so the subtraction below cannot wrap and at least one line stands before the
  // trailer.
  Require(lines.size() > trailer.size(), "the file has its sections");
  const std::size_t trailerStart = lines.size() - trailer.size();
  Require(std::equal(trailer.begin(), trailer.end(), lines.begin() + static_cast<std::ptrdiff_t>(trailerStart)),
          "the file closes with the attribute section and two blank comments");
  std::size_t text = 0;
  // The first TEXT line is taken, so a line of the patch text that also reads TEXT does no harm.
  while (text < trailerStart && lines[text] != "TEXT") {
    ++text;
  }
  Require(text < trailerStart, "the file has a TEXT section");
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const bool patchText = line > text && line < trailerStart;
    Require(patchText || lines[line].find_first_of("\r\n") == std::string_view::npos,
            "no lone CR or LF outside the patch text", lines[line]);
  }
  std::size_t patchBreaks = 0;
  for (std::size_t at = profile.patchdisplay.find(kLineEnd); at != std::string::npos;
       at = profile.patchdisplay.find(kLineEnd, at + kLineEnd.size())) {
    ++patchBreaks;
  }
  Require(trailerStart - text - 1 == patchBreaks + 1, "the patch text keeps its lines");

  // From TEXT back: the blank comments, the DMX section with one line per record.
  Require(text >= records + 4 && lines[text - 1] == "; " && lines[text - 2] == "; " && lines[text - 3] == "END",
          "the DMX section closes before the TEXT section");
  // With TEXT at 50 and 3 records, the blank comments are at 49 and 48, END at 47, the records at
  // 44 to 46 and DMX at 43.
  const std::size_t dmx = text - 4 - records;
  Require(lines[dmx] == "DMX", "the DMX section holds one line per record", lines[dmx]);

  // From DMX back to the save stamp; the MAXDMX line only for a count that converts.
  double count = 0;
  const bool hasMaxDmx = ParseWholeDecimal(profile.dmxchannels, count) && std::isfinite(512 - count);
  // A small dmx makes these unsigned subtractions wrap, but nothing is indexed with them before
  // dmx >= 28 has held.
  const std::size_t divBy = dmx - 3;
  const std::size_t minDmx = hasMaxDmx ? divBy - 2 : divBy - 1;
  Require(dmx >= 28 && lines[dmx - 1] == "; " && lines[dmx - 2] == "; " && lines[divBy] == "DIVBY=1" &&
              lines[minDmx] == "MINDMX=1" && (!hasMaxDmx || StartsWith(lines[divBy - 1], "MAXDMX=")),
          "the address lines stand before the DMX section");
  const std::size_t deviceAddress = minDmx - 11;
  Require(lines[deviceAddress] == "DEVICEADDRESS" && lines[minDmx - 2] == "DAEND",
          "the address block has eight display lines");
  // The closing blank makes the whole number match, not just its first digit.
  const std::string mirror = "MIRROR " + std::to_string(static_cast<int>(profile.kind)) + " ";
  Require(StartsWith(lines[deviceAddress - 2], mirror) && StartsWith(lines[deviceAddress - 4], "TYPE 1 ") &&
              StartsWith(lines[deviceAddress - 6], "NAME \"") && StartsWith(lines[deviceAddress - 7], "DEVICE "),
          "device, name, type and mirror each keep one line");
  const std::size_t stamp = deviceAddress - 10;
  Require(StartsWith(lines[stamp], "; file ") && EndsWith(lines[stamp], kSaveTime), "the save stamp is one line",
          lines[stamp]);
  Require(stamp >= 3, "at least one comment line");
  for (std::size_t line = 0; line < stamp; ++line) {
    Require(StartsWith(lines[line], "; "), "every line before the save stamp is a comment", lines[line]);
  }
}

void CheckWrite(Scenario& scenario, std::size_t records) {
  const FixtureProfile& profile = scenario.profile;
  const WriteResult result =
      WriteProfile(profile, {scenario.dialog, scenario.messages, scenario.clock, scenario.output, scenario.settings});
  const MemoryOutput& output = scenario.output;
  const std::vector<MessageBoxRequest>& shown = scenario.messages.shown;

  CheckDialogUse(scenario.dialog.calls);
  const std::string name = CleanSingleLine(profile.nameondesk);
  // An empty name counts as blank too, since nothing but blanks is found in it; both fall back to
  // MyFixture.
  const bool blankName = name.find_first_not_of(' ') == std::string::npos;
  Require(scenario.dialog.proposed == (blankName ? "MyFixture.R20" : name + ".R20"),
          "the proposed name comes from the name on the desk as its box keeps it", scenario.dialog.proposed);
  Require(std::none_of(scenario.dialog.proposed.begin(), scenario.dialog.proposed.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; }),
          "the proposed name holds no control character", scenario.dialog.proposed);

  const std::string& path = scenario.dialog.chosenPath;
  // Confirming with an empty path is held to the same outcome as cancelling.
  if (!scenario.dialog.confirms || path.empty()) {
    Require(result == WriteResult::Cancelled && output.creates == 0 && shown.empty(),
            "a cancelled dialog touches no file and shows nothing");
    return;
  }
  Require(output.creates == 1 && output.createdPath == path, "the chosen path is created once", path);
  // Failure::Write alone is not enough, because a file within the limit is written whole; only a
  // refused write counts.
  const bool sinkFailed = output.failure == MemoryOutput::Failure::Create ||
                          output.failure == MemoryOutput::Failure::Commit || output.writeRefused;
  Require(shown.size() == 1 && shown.front().title == kWindowCaption && shown.front().buttons == MessageButtons::Ok,
          "one message after a write");
  // Kept as a flag because both branches need it: a failure must not show this text with this
  // icon, a success must.
  const bool completion =
      shown.front().text == "File " + path + " has been created!" && shown.front().icon == MessageIcon::Information;
  if (sinkFailed) {
    Require(result == WriteResult::Failed && !completion && !output.committedFile,
            "a failed write leaves the target alone and shows no completion message");
    return;
  }
  Require(result == WriteResult::Written && completion && output.committedFile.has_value(),
          "a write the sink takes whole ends with the completion message");
  CheckFile(scenario, *output.committedFile, records);
}

}  // namespace
}  // namespace zandrel::fuzz

// A broken check aborts inside Require, so reaching the return means that all of them held.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zandrel::fuzz;
  ByteReader in(data, size);
  Scenario scenario;
  Decode(in, scenario);
  // Runs before the write, so an encoding fault is reported by its row rather than as a misplaced
  // line in the file.
  const std::size_t records = CheckRecords(scenario.profile.channels);
  CheckWrite(scenario, records);
  return 0;
}
