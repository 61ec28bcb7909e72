// SPDX-License-Identifier: MIT
// Importing a fixture definition into the wizard, free of any window: the
// library to choose a definition and mode from (installed folders and those
// the user added; with none, how to get one, or a file to pick), each mode's
// preview, the warnings and questions, the range tables kept only after a
// yes, and what needs attention afterwards.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/fixture_import.h"
#include "core/import/fixture_library.h"

namespace zandrel {

class FileInput;
class FileOpenDialog;
class FolderListing;
class MessageBoxes;
class RangeTableStore;
class Settings;
struct OpenDialogRequest;
class FixtureLibraryBrowser;

// What of a mode to import: all of it, or the profile of one head or of
// the fixture's master channels where the mode splits by heads.
enum class ModePart { Whole, Head, Master };

struct ModeChoice {
  std::string mode;
  ModePart part = ModePart::Whole;

  bool operator==(const ModeChoice&) const = default;
};

// One entry of a dialog's mode box.
struct ModeOption {
  ModeChoice choice;
  std::string text;  // "42 Channel (42 channels)"
};

struct DefinitionChoice {
  std::string path;
  std::string mode;
  // The user asked to pick a definition file instead; path and mode empty.
  bool pickFile = false;
  ModePart part = ModePart::Whole;
};

// One channel row as the desk will get it.
struct PreviewRow {
  std::string offset;  // "3", or "3+4" for a 16-bit row
  std::string label;
  std::string attribute;  // the attribute type's choice entry, "E> Pan"
  std::string encoder;    // key and wheel, "3 B"
  bool sixteenBit = false;

  bool operator==(const PreviewRow&) const = default;
};

// What the dialogs show of a mode before it is imported.
struct ModePreview {
  std::vector<PreviewRow> rows;
  // The mode's notes, the channels no preset fits, or why it cannot be
  // imported: one sentence each.
  std::vector<std::string> notes;
};

// The previews of the modes of one definition after another: a file is read
// once for all its modes.
class ModePreviews {
 public:
  explicit ModePreviews(FileInput& files) : files_(files) {}
  ModePreview Preview(const std::string& path, const ModeChoice& choice);
  // Each of modes, followed by its head and master parts where the
  // definition at path splits it by heads.
  std::vector<ModeOption> Options(const std::string& path, const std::vector<LibraryMode>& modes);
  // The definition at path; null, with Problem() saying why, when it
  // cannot be read.
  const FixtureDefinition* Definition(const std::string& path);
  const std::string& Problem() const { return problem_; }

 private:
  FileInput& files_;
  std::string path_;
  std::optional<FixtureDefinition> definition_;
  std::string problem_;  // why path_ gave no definition
};

// The definition whose mode is asked for: a dropped file or one named on
// the command line.
struct ModeQuestion {
  std::string fixture;  // "<manufacturer> <model>"
  std::string path;
  std::vector<LibraryMode> modes;
};

// The import dialog. The app shows Qt dialogs; tests script the answers.
class FixtureImportDialog {
 public:
  virtual ~FixtureImportDialog() = default;
  // The library listed, filtered as the user types (FilterLibrary), with
  // its hint when empty, then a mode of the chosen definition, previewed,
  // or the wish to pick a file; nothing when cancelled.
  virtual std::optional<DefinitionChoice> ChooseFromLibrary(FixtureLibraryBrowser& library) = 0;
  // One of the modes of a definition, previewed; nothing when cancelled.
  virtual std::optional<ModeChoice> ChooseMode(const ModeQuestion& question, ModePreviews& previews) = 0;
};

struct FixtureImportPorts {
  FolderListing& listing;
  FileInput& files;
  MessageBoxes& messages;
  FileOpenDialog& openDialog;
  FixtureImportDialog& dialog;
  RangeTableStore& rangeTables;
  Settings& settings;
};

// The library as the import dialog browses it: the definitions under the
// installed folders and the folders the user added.
class FixtureLibraryBrowser {
 public:
  FixtureLibraryBrowser(std::vector<std::string> installedFolders, const FixtureImportPorts& ports);

  const std::vector<LibraryEntry>& Entries() const { return entries_; }
  // While nothing is listed: that no library was found and how to get one;
  // empty once something is.
  std::string Hint() const;
  // The folders the user added, in the order added.
  const std::vector<std::string>& AddedFolders() const { return added_; }
  // Adds a folder the user chose, for this and every later run, and lists
  // its definitions too; a sentence why not when it holds none (it is then
  // not kept) or is listed already.
  std::string AddFolder(const std::string& folder);
  ModePreviews& Previews() { return previews_; }

 private:
  void Scan();

  std::vector<std::string> installed_;
  std::vector<std::string> added_;
  FixtureImportPorts ports_;
  std::vector<LibraryEntry> entries_;
  ModePreviews previews_;
};

// The settings key of the folders the user added, one a line.
inline constexpr const char* kAddedFixtureFoldersKey = "import/addedFolders";

// The open dialog for a definition file picked instead of a library entry.
OpenDialogRequest DefinitionOpenRequest();

struct ImportForPages {
  // What to fill the pages with; nothing: the window stays as it is.
  std::optional<FixtureProfile> profile;
  // What the import says to look at, one sentence each: the mode's notes,
  // the channels no preset fits, a range table that could not be kept.
  std::vector<std::string> notes;
};

// What needs attention before patching, one line each: the import's notes,
// then the complaints waiting on each page of profile after Step 1 (which
// shows its own in its label), as that page's label sums them up; empty
// when all is ready.
std::vector<std::string> ImportAttention(const std::vector<std::string>& notes, const FixtureProfile& profile);

// Ctrl+I and the button on Step 1: the definitions under the folders to
// choose from, or a file picked instead; with none, the dialog still opens,
// to add a folder or pick a file.
ImportForPages ImportFromLibrary(const std::vector<std::string>& folders, bool holdsEnteredData,
                                 const FixtureImportPorts& ports);

// A definition named on the command line or dropped: mode empty asks for
// one when the definition has several, or its one mode splits by heads.
ImportForPages ImportDefinitionFile(const std::string& path, const ModeChoice& choice, bool holdsEnteredData,
                                    const FixtureImportPorts& ports);

}  // namespace zandrel
