// SPDX-License-Identifier: MIT
// The import dialog on Qt: a search box over the list of definitions
// (manufacturer, model, modes with their channel counts), filtered as the
// user types, and the modes of the selected one. BuildFixtureLibraryDialog
// gives the dialog without showing it, for tests and the page renderer.
#pragma once

#include <memory>

#include "core/import/fixture_importing.h"

class QDialog;
class QWidget;

namespace zandrel {

// Object names of the dialog's parts, for tests.
inline constexpr const char* kLibrarySearchName = "librarySearch";
inline constexpr const char* kLibraryListName = "libraryList";
inline constexpr const char* kLibraryModeName = "libraryMode";

// Accepted, it has chosen the entry and mode it shows selected; entries
// must outlive it.
std::unique_ptr<QDialog> BuildFixtureLibraryDialog(QWidget* parent, const std::vector<LibraryEntry>& entries);
// The entry and mode a dialog from BuildFixtureLibraryDialog has selected.
std::optional<DefinitionChoice> LibraryDialogChoice(const QDialog& dialog);

class QtFixtureImportDialog : public FixtureImportDialog {
 public:
  explicit QtFixtureImportDialog(QWidget* parent) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<DefinitionChoice> ChooseFromLibrary(const std::vector<LibraryEntry>& entries) override;
  std::optional<std::string> ChooseMode(const std::string& fixture, const std::vector<std::string>& modes) override;

 private:
  QWidget* parent_;
};

}  // namespace zandrel
