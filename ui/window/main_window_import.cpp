// SPDX-License-Identifier: MIT
// The window's part in importing a definition (the core's:
// core/import/fixture_importing.h): the pages filled as if typed, Step 1's
// note of what to look at, Step 7's list with the tables kept.
#include <QFileInfo>
#include <QLabel>

#include "core/import/definition_formats.h"
#include "core/import/fixture_importing.h"
#include "core/import/fixture_library.h"
#include "ui/window/main_window.h"
#include "ui/window/range_library_panel.h"

namespace zandrel {

FixtureImportPorts MainWindow::ImportPorts() {
  return {ports_.fixtureListing, ports_.fileInput,   ports_.messages, ports_.openDialog,
          ports_.importDialog,   ports_.rangeTables, ports_.settings};
}

bool MainWindow::ShowImported(const ImportForPages& importing) {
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
  importNotes_ = importing.notes;
  ShowImportAttention();
  return true;
}

// A line on Step 1 rather than a box to dismiss: the user reads it while
// the imported pages are in view, and it follows what the user mends.
void MainWindow::ShowImportAttention() {
  auto* label = controls_.Get<QLabel>("importnotes");
  if (!importNotes_) {
    label->hide();
    return;
  }
  if (state_.CurrentStep != kGeneralPage) {
    return;  // not seen before Step 1 shows again
  }
  QStringList lines;
  for (const std::string& line : ImportAttention(*importNotes_, CaptureProfile())) {
    lines.append(QString::fromStdString(line));
  }
  label->setText(QStringLiteral("To look at before patching:\n") + lines.join(u'\n'));
  label->setToolTip(lines.join(u'\n'));
  label->setVisible(!lines.isEmpty());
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
