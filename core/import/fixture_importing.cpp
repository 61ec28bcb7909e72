// SPDX-License-Identifier: MIT
#include "core/import/fixture_importing.h"

#include <algorithm>
#include <utility>

#include "core/checks/page_complaints.h"
#include "core/checks/profile_check.h"
#include "core/common/window_caption.h"
#include "core/import/definition_formats.h"
#include "core/import/head_profiles.h"
#include "core/ports/message_boxes.h"
#include "core/ports/open_dialog.h"
#include "core/ports/range_table_store.h"
#include "core/ports/settings.h"
#include "core/profile/channel_choices.h"

namespace zandrel {
namespace {

// Turns a definition file, chosen from the library or given by path, into a wizard profile, asking
// the user through the ports on the way. ImportFromLibrary hands its choice to
// ImportDefinitionFile, which reads the file through ModePreviews, settles mode and part, converts
// them with ImportPart, and asks before entered data is lost or range tables are stored. Previews
// go through ImportPart too, so the dialog shows rows from the same conversion the import uses.
// Each ModePreviews remembers only the last path it read, and the definition pointers it gives out
// last until it is asked for another path.
MessageBoxRequest Warning(std::string text) {
  return {std::move(text), kWindowCaption, MessageButtons::Ok, MessageIcon::Warning, MessageAnswer::Ok};
}

// Defaults to No, so that the entered data is lost only on a deliberate yes.
MessageBoxRequest ImportQuestion(const std::string& path) {
  return {"Are you sure you want to import " + path + "? Any data collected will be lost!", kWindowCaption,
          MessageButtons::YesNo, MessageIcon::Warning, MessageAnswer::No};
}

// A question's list of names stays on the screen: the first ones in its
// text, every one in its details.
constexpr std::size_t kNamesInText = 12;

// With 14 tables the text lists 12 names and "and 2 more", while the details list all 14.
MessageBoxRequest TablesQuestion(std::string question, const std::vector<const NamedRangeTable*>& tables,
                                 MessageIcon icon, MessageAnswer defaultAnswer) {
  // This line break and the one before each name leave a blank line between the question and its
  // list.
  MessageBoxRequest request{std::move(question) + "\n", kWindowCaption, MessageButtons::YesNo, icon, defaultAnswer};
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (i < kNamesInText) {
      request.text += "\n" + tables[i]->name;
    }
    request.details += (i == 0 ? "" : "\n") + tables[i]->name;
  }
  if (tables.size() > kNamesInText) {
    request.text += "\nand " + std::to_string(tables.size() - kNamesInText) + " more";
  } else {
    // Up to 12 names all stand in the text already, so the details would only repeat them.
    request.details.clear();
  }
  return request;
}

MessageBoxRequest KeepTablesQuestion(const std::vector<const NamedRangeTable*>& tables) {
  return TablesQuestion("Keep the " + std::to_string(tables.size()) + " range table" + (tables.size() == 1 ? "" : "s") +
                            " of this mode in your library of range tables, to load on Step 7?",
                        tables, MessageIcon::Information, MessageAnswer::Yes);
}

MessageBoxRequest ReplaceTablesQuestion(const std::vector<const NamedRangeTable*>& tables) {
  return TablesQuestion(
      "Your library already holds range tables of these names with other ranges. Replace them with the "
      "imported ones?",
      tables, MessageIcon::Warning, MessageAnswer::No);
}

// The code at the front of a choice cell, or the bare code: "61> B (right)"
// and "61" both give "61".
std::string CodeOf(const std::string& cell) { return cell.substr(0, cell.find('>')); }

// Compares codes alone, so a bare "61" finds the entry "61> B (right)". A cell whose code is not
// in the list comes back unchanged and is shown as it is.
std::string ChoiceEntry(std::string_view list, const std::string& cell) {
  const std::string code = CodeOf(cell);
  for (const std::string& entry : ChoiceEntries(list)) {
    if (CodeOf(entry) == code) {
      return entry;
    }
  }
  return cell;
}

PreviewRow RowOf(const ChannelRow& row) {
  PreviewRow shown;
  const std::string& low = row[kColDmx2];
  // An empty low channel and "0" both mean an 8-bit row. With coarse "3" and low "4" the offset
  // becomes "3+4".
  shown.sixteenBit = !low.empty() && low != "0";
  shown.offset = row[kColDmx1] + (shown.sixteenBit ? "+" + low : "");
  shown.label = row[kColAttributeLabel];
  shown.attribute = ChoiceEntry(kAttributeTypeList, row[kColAttributeType]);
  // The wheel by its letter: "A (left)" gives "A".
  const std::string wheel = ChoiceEntry(kWheelList, row[kColWheel]);
  // In "61> B (right)" the mark is found at 2, the letter starts at 4 and the next space is at 5,
  // so 5 - 2 - 2 = 1 character is taken. Without a later space the length is huge and substr stops
  // at the end of the text.
  const std::size_t letter = wheel.find("> ");
  shown.encoder =
      row[kColKey] + " " +
      (letter == std::string::npos ? wheel : wheel.substr(letter + 2, wheel.find(' ', letter + 2) - letter - 2));
  return shown;
}

// Only after a yes; a table of a name the library holds with other ranges
// is replaced only after a second yes. An empty text: all went well.
std::string KeepRangeTables(const std::vector<NamedRangeTable>& tables, const FixtureImportPorts& ports) {
  if (tables.empty()) {
    return {};
  }
  // These pointers lead into tables, which must stay unchanged until the last save below.
  std::vector<const NamedRangeTable*> offered;
  for (const NamedRangeTable& table : tables) {
    offered.push_back(&table);
  }
  if (ports.messages.Show(KeepTablesQuestion(offered)) != MessageAnswer::Yes) {
    return {};
  }
  // Listed before anything is written: without the stored names a new table could not be told from
  // one that would replace another.
  StoredNames stored = ports.rangeTables.List();
  if (!stored.status.Ok()) {
    return "The range tables could not be kept: " + stored.status.reason;
  }
  std::vector<const NamedRangeTable*> fresh;
  std::vector<const NamedRangeTable*> differing;
  for (const NamedRangeTable* table : offered) {
    if (std::find(stored.names.begin(), stored.names.end(), table->name) == stored.names.end()) {
      fresh.push_back(table);
      continue;
    }
    const StoredTable held = ports.rangeTables.Load(table->name);
    // A stored table that cannot be loaded counts as differing, so it too is replaced only after
    // the second yes. One with equal ranges needs no write and falls out here.
    if (!held.status.Ok() || held.ranges != table->ranges) {
      differing.push_back(table);
    }
  }
  // New names are saved before the second question, so a no to replacing still keeps them.
  for (const NamedRangeTable* table : fresh) {
    // The first failure ends the whole step: tables saved before it stay, and the rest are neither
    // saved nor asked about.
    if (const StoreStatus status = ports.rangeTables.SaveNew(table->name, table->ranges); !status.Ok()) {
      return "The range table " + table->name + " could not be kept: " + status.reason;
    }
  }
  // Declining is not a problem to report, so it returns the same empty text as success.
  if (differing.empty() || ports.messages.Show(ReplaceTablesQuestion(differing)) != MessageAnswer::Yes) {
    return {};
  }
  for (const NamedRangeTable* table : differing) {
    if (const StoreStatus status = ports.rangeTables.Overwrite(table->name, table->ranges); !status.Ok()) {
      return "The range table " + table->name + " could not be kept: " + status.reason;
    }
  }
  return {};
}

// Empty lines are dropped: "a\n\nb" gives "a" and "b", and an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    // The last line may have no line break; find then gives npos, which min turns into the end of
    // the text.
    const std::size_t end = std::min(text.find('\n', at), text.size());
    if (end > at) {
      lines.push_back(text.substr(at, end - at));
    }
    at = end + 1;
  }
  return lines;
}

// The footprint serves as the channel count, as it does in ScanFixtureLibrary, so both sources of
// modes read alike in the dialogs.
std::vector<LibraryMode> ModesOf(const FixtureDefinition& definition) {
  std::vector<LibraryMode> modes;
  for (const DefinitionMode& mode : definition.modes) {
    modes.push_back({mode.name, mode.footprint});
  }
  return modes;
}

std::string ChannelCount(int channels) { return channels == 1 ? "1 channel" : std::to_string(channels) + " channels"; }

// The profile of the part of mode the user chose, or why there is none.
ImportResult ImportPart(const FixtureDefinition& definition, const DefinitionMode& mode, ModePart part,
                        std::string_view sourceName) {
  if (part == ModePart::Whole) {
    return ImportMode(definition, mode, sourceName);
  }
  HeadProfiles split = SplitHeads(definition, mode, sourceName);
  // Refers to the chosen half inside the local split, so its profile can be moved out below
  // instead of copied.
  std::optional<ImportedProfile>& imported = part == ModePart::Head ? split.head : split.master;
  if (imported) {
    return {std::move(imported), {}};
  }
  // A problem reported by the split goes before the general reasons below, which cover a part that
  // is absent without one.
  if (!split.problem.empty()) {
    return {std::nullopt, split.problem};
  }
  return {std::nullopt, part == ModePart::Head ? "its head cannot be imported on its own"
                                               : "every channel of the mode belongs to a head"};
}

}  // namespace

const FixtureDefinition* ModePreviews::Definition(const std::string& path) {
  // Failures are remembered as well as successes, so a bad file is not read again for each
  // preview. The path alone is not enough: path_ starts empty and would match an empty path that
  // was never tried.
  if (path == path_ && (definition_ || !problem_.empty())) {
    return definition_ ? &*definition_ : nullptr;
  }
  path_ = path;
  // Ends the life of the definition handed out before, so callers must not hold its pointer across
  // a call with another path.
  definition_.reset();
  problem_.clear();
  DefinitionRead read = ReadDefinitionFile(path, files_);
  if (!read.definition) {
    problem_ = ReadProblemText(read);
    return nullptr;
  }
  // A definition without modes counts as a failure, which lets ImportDefinitionFile take
  // modes.front() without a check.
  if (read.definition->modes.empty()) {
    problem_ = "it defines no mode";
    return nullptr;
  }
  definition_ = std::move(*read.definition);
  return &*definition_;
}

// Every failure comes back as a preview without rows and one note, so the dialog needs no separate
// error path.
ModePreview ModePreviews::Preview(const std::string& path, const ModeChoice& choice) {
  const FixtureDefinition* definition = Definition(path);
  if (definition == nullptr) {
    return {{}, {"The file cannot be imported: " + problem_}};
  }
  const DefinitionMode* defined = FindMode(*definition, choice.mode);
  if (defined == nullptr) {
    return {{}, {"The file has no mode " + choice.mode + "."}};
  }
  // The source name only goes into the profile's comments, which a preview does not show, so it
  // stays empty here.
  const ImportResult import = ImportPart(*definition, *defined, choice.part, {});
  if (!import.imported) {
    return {{}, {"This mode cannot be imported: " + import.skipReason}};
  }
  ModePreview preview;
  for (const ChannelRow& row : import.imported->profile.channels) {
    preview.rows.push_back(RowOf(row));
  }
  preview.notes = import.imported->notes;
  return preview;
}

// The modes come from the caller and the parts from the file at path. If the file cannot be read
// now, or lacks one of the modes, that mode still gets its whole entry.
std::vector<ModeOption> ModePreviews::Options(const std::string& path, const std::vector<LibraryMode>& modes) {
  const FixtureDefinition* definition = Definition(path);
  std::vector<ModeOption> options;
  // Each option is made whole before it goes in: GCC 12 at -O3 takes a
  // braced temporary here for an uninitialised string.
  const auto add = [&options](const std::string& mode, ModePart part, std::string text) {
    ModeOption option;
    option.choice.mode = mode;
    option.choice.part = part;
    option.text = std::move(text);
    options.push_back(std::move(option));
  };
  for (const LibraryMode& mode : modes) {
    add(mode.name, ModePart::Whole, mode.name + " (" + ChannelCount(mode.channels) + ")");
    const DefinitionMode* defined = definition == nullptr ? nullptr : FindMode(*definition, mode.name);
    if (defined == nullptr) {
      continue;
    }
    const HeadParts parts = PartsOfHeads(*defined);
    if (parts.head) {
      add(mode.name, ModePart::Head,
          mode.name + " \u2014 one head (" + std::to_string(parts.heads) + " heads, " +
              ChannelCount(parts.head->footprint) + ")");
    }
    // The master part is offered only beside a head part, so a mode gives one, two or three
    // options, with the whole mode first.
    if (parts.head && parts.master) {
      add(mode.name, ModePart::Master,
          mode.name + " \u2014 master channels (" + ChannelCount(parts.master->footprint) + ")");
    }
  }
  return options;
}

// Members are initialised in the order they are declared, and added_ comes before ports_, so it
// reads the settings from the parameter. Scan needs ports_ and both folder lists, so it runs in
// the body. The copied ports still refer to the caller's objects, which must outlive the browser.
FixtureLibraryBrowser::FixtureLibraryBrowser(std::vector<std::string> installedFolders, const FixtureImportPorts& ports)
    : installed_(std::move(installedFolders)),
      added_(SplitLines(ports.settings.Value(kAddedFixtureFoldersKey))),
      ports_(ports),
      previews_(ports.files) {
  Scan();
}

// Replaces all entries, so pointers FilterLibrary gave into the old list must not be used
// afterwards.
void FixtureLibraryBrowser::Scan() {
  std::vector<std::string> folders = installed_;
  folders.insert(folders.end(), added_.begin(), added_.end());
  entries_ = ScanFixtureLibrary(folders, ports_.listing, ports_.files);
}

std::string FixtureLibraryBrowser::AddFolder(const std::string& folder) {
  // The setting holds one folder a line, so a name with a line break would come back as two
  // folders on the next run.
  if (folder.empty() || folder.find('\n') != std::string::npos) {
    return "The folder " + folder + " cannot be kept: its name holds a line break.";
  }
  if (std::find(installed_.begin(), installed_.end(), folder) != installed_.end() ||
      std::find(added_.begin(), added_.end(), folder) != added_.end()) {
    return "The folder " + folder + " is listed already.";
  }
  // The folder is scanned on its own first, so one without definitions leaves both the list and
  // the setting untouched.
  if (ScanFixtureLibrary({folder}, ports_.listing, ports_.files).empty()) {
    return "No fixture definition was found in " + folder + ".";
  }
  added_.push_back(folder);
  std::string kept;
  for (const std::string& added : added_) {
    kept += (kept.empty() ? "" : "\n") + added;
  }
  // The setting is a single text, so the whole list is written again for each added folder.
  ports_.settings.SetValue(kAddedFixtureFoldersKey, kept);
  // A full scan, rather than appending the new finds, keeps the list sorted and free of files
  // found twice.
  Scan();
  return {};
}

std::vector<std::string> ImportAttention(const std::vector<std::string>& notes, const FixtureProfile& profile) {
  std::vector<std::string> lines = notes;
  const std::vector<PageComplaints> pages =
      ComplaintsByPage(DigestOf(CheckProfile(profile, true)), std::vector<bool>(kPageCount, true), -1);
  // Pages count from 0 and steps from 1, so page 6 is reported as "Step 7".
  for (std::size_t page = kGeneralPage + 1; page < pages.size(); ++page) {
    if (!pages[page].summary.empty()) {
      lines.push_back("Step " + std::to_string(page + 1) + ": " + pages[page].summary);
    }
  }
  return lines;
}

std::string FixtureLibraryBrowser::Hint() const {
  if (!entries_.empty()) {
    return {};
  }
  return "No fixture library was found. Debian's package qlcplus-data installs one "
         "(sudo apt-get install qlcplus-data); your own definitions go in ~/.qlcplus/fixtures. "
         "You can also add a folder of definitions, such as an Open Fixture Library clone's fixtures "
         "folder or a folder of GDTF files, or open a single definition file (" +
         DefinitionFilePatterns() + ").";
}

OpenDialogRequest DefinitionOpenRequest() { return {kWindowCaption, DefinitionFileFilter(), {}}; }

ImportForPages ImportFromLibrary(const std::vector<std::string>& folders, bool holdsEnteredData,
                                 const FixtureImportPorts& ports) {
  FixtureLibraryBrowser library(folders, ports);
  const std::optional<DefinitionChoice> choice = ports.dialog.ChooseFromLibrary(library);
  if (!choice) {
    return {};
  }
  // Checked before path and mode are used, since both are empty when the user wants to pick a
  // file.
  if (choice->pickFile) {
    const std::optional<std::string> path = ports.openDialog.ShowOpen(DefinitionOpenRequest());
    // The empty mode makes ImportDefinitionFile settle the mode itself, asking if there is more
    // than one option.
    return path ? ImportDefinitionFile(*path, {}, holdsEnteredData, ports) : ImportForPages{};
  }
  // The mode is already chosen here, so no second mode dialog follows.
  return ImportDefinitionFile(choice->path, {choice->mode, choice->part}, holdsEnteredData, ports);
}

ImportForPages ImportDefinitionFile(const std::string& path, const ModeChoice& choice, bool holdsEnteredData,
                                    const FixtureImportPorts& ports) {
  ModePreviews previews(ports.files);
  const FixtureDefinition* definition = previews.Definition(path);
  if (definition == nullptr) {
    ports.messages.Show(Warning("File " + path + " could not be imported: " + previews.Problem()));
    return {};
  }
  ModeChoice chosen = choice;
  if (chosen.mode.empty()) {
    const std::vector<LibraryMode> modes = ModesOf(*definition);
    // Counts options rather than modes: a single mode that splits by heads gives at least two, so
    // the user is still asked.
    if (previews.Options(path, modes).size() == 1) {
      chosen = {definition->modes.front().name};
    } else {
      const std::optional<ModeChoice> answer =
          ports.dialog.ChooseMode({definition->manufacturer + " " + definition->model, path, modes}, previews);
      if (!answer) {
        return {};
      }
      chosen = *answer;
    }
  }
  const std::string& modeName = chosen.mode;
  // Looked up again because the mode may come from the caller and need not exist in this file.
  const DefinitionMode* defined = FindMode(*definition, modeName);
  if (defined == nullptr) {
    ports.messages.Show(Warning("File " + path + " has no mode " + modeName));
    return {};
  }
  // Without a slash find_last_of gives npos, and adding 1 wraps to 0, so the whole path is taken
  // as the name.
  const std::string fileName = path.substr(path.find_last_of('/') + 1);
  // Converted before any question, so the user is never asked to give up data for a mode that
  // cannot be imported.
  ImportResult import = ImportPart(*definition, *defined, chosen.part, fileName);
  if (!import.imported) {
    ports.messages.Show(Warning("Mode " + modeName + " of " + path + " could not be imported: " + import.skipReason));
    return {};
  }
  // Asked before the range tables, so a no leaves the stored tables untouched as well.
  if (holdsEnteredData && ports.messages.Show(ImportQuestion(path)) != MessageAnswer::Yes) {
    return {};
  }
  ImportForPages importing;
  importing.notes = import.imported->notes;
  // A table that could not be kept becomes a note and does not stop the import of the profile.
  if (std::string problem = KeepRangeTables(import.imported->rangeTables, ports); !problem.empty()) {
    importing.notes.push_back(std::move(problem));
  }
  // Every earlier return leaves the profile empty, which tells the caller to change nothing.
  importing.profile = std::move(import.imported->profile);
  return importing;
}

}  // namespace zandrel
