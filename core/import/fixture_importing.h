// SPDX-License-Identifier: MIT
// Importing a fixture definition into the wizard, free of any window: the
// library listed for the user to choose a definition and mode from (or,
// with no library installed, how to get one and a file to pick instead),
// the mode asked for when a file has several, the warning when a file
// cannot be imported, the question before entered data is replaced, and
// the range tables kept in the library. The window fills its pages with the
// profile this gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/fixture_import.h"
#include "core/import/fixture_library.h"
#include "core/ports/file_input.h"
#include "core/ports/folder_listing.h"
#include "core/ports/message_boxes.h"
#include "core/ports/open_dialog.h"
#include "core/ports/range_table_store.h"

namespace zandrel {

struct DefinitionChoice {
  std::string path;
  std::string mode;
};

// The import dialog. The app shows Qt dialogs; tests script the answers.
class FixtureImportDialog {
 public:
  virtual ~FixtureImportDialog() = default;
  // The library listed, filtered as the user types (FilterLibrary), then a
  // mode of the chosen definition; nothing when cancelled.
  virtual std::optional<DefinitionChoice> ChooseFromLibrary(const std::vector<LibraryEntry>& entries) = 0;
  // One of the modes of a definition; nothing when cancelled.
  virtual std::optional<std::string> ChooseMode(const std::string& fixture, const std::vector<std::string>& modes) = 0;
};

struct FixtureImportPorts {
  FolderListing& listing;
  FileInput& files;
  MessageBoxes& messages;
  FileOpenDialog& openDialog;
  FixtureImportDialog& dialog;
  RangeTableStore& rangeTables;
};

// The open dialog for a definition file, when no library is installed.
OpenDialogRequest DefinitionOpenRequest();

struct FixtureImporting {
  // What to fill the pages with; nothing: the window stays as it is.
  std::optional<FixtureProfile> profile;
  // What to tell once the pages are filled: the channels no preset fits, a
  // range table that could not be kept.
  std::optional<MessageBoxRequest> report;
};

// Ctrl+I and the button on Step 1: the definitions under the folders to
// choose from; with none, the message that tells how to get a library and
// offers to pick a file.
FixtureImporting ImportFromLibrary(const std::vector<std::string>& folders, bool holdsEnteredData,
                                   const FixtureImportPorts& ports);

// A definition named on the command line or dropped: mode empty asks for
// one when the definition has several.
FixtureImporting ImportDefinitionFile(const std::string& path, const std::string& mode, bool holdsEnteredData,
                                      const FixtureImportPorts& ports);

}  // namespace zandrel
