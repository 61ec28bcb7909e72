// SPDX-License-Identifier: MIT
// The window's part in importing a fixture definition: the core lists the
// library, asks and warns (core/import/fixture_importing.h); the window
// fills its pages with the profile as if the user had typed it, and Step 7's
// list shows the range tables the import kept.
#include "core/import/definition_formats.h"
#include "core/import/fixture_library.h"
#include "ui/window/main_window.h"
#include "ui/window/range_library_panel.h"

namespace zandrel {

FixtureImportPorts MainWindow::ImportPorts() {
  return {ports_.fixtureListing, ports_.fileInput,    ports_.messages,
          ports_.openDialog,     ports_.importDialog, ports_.rangeTables};
}

bool MainWindow::ShowImported(const FixtureImporting& importing) {
  if (!importing.profile) {
    return false;
  }
  FillPages(*importing.profile);
  // The import is work not saved anywhere yet: no file of its own to save
  // over, and quitting or another import asks first.
  profileFile_.clear();
  filled_ = FixtureProfile();
  ShowFile(profileFile_);
  library_->Refresh();
  if (importing.report) {
    ports_.messages.Show(*importing.report);
  }
  return true;
}

void MainWindow::ImportFromLibraryDialog() {
  ShowImported(ImportFromLibrary(ports_.fixtureFolders, HoldsEnteredData(), ImportPorts()));
}

bool MainWindow::ImportDefinition(const std::string& path) {
  return ShowImported(ImportDefinitionFile(path, {}, HoldsEnteredData(), ImportPorts()));
}

bool MainWindow::OpenOrImport(const std::string& path) {
  return FormatOfPath(path) != nullptr ? ImportDefinition(path) : OpenProfile(path);
}

}  // namespace zandrel
