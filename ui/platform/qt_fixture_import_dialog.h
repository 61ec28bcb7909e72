// SPDX-License-Identifier: MIT
// The import dialogs on Qt: the library dialog (a search over the
// definitions, with the core's hint while there are none, buttons to add a
// folder or pick a single file, the selected one's modes and the preview of
// the mode chosen) and a dropped file's mode dialog (its modes, the same
// preview); a mode that splits by heads also offers one head and its master
// channels. The builders give them unshown, for tests and the page renderer.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/import/fixture_importing.h"

class QDialog;
class QWidget;

namespace zandrel {

// Object names of the dialogs' parts, for tests.
inline constexpr const char* kLibrarySearchName = "librarySearch";
inline constexpr const char* kLibraryListName = "libraryList";
inline constexpr const char* kLibraryModeName = "libraryMode";
inline constexpr const char* kAddFolderName = "addFolder";
inline constexpr const char* kLibraryStatusName = "libraryStatus";
inline constexpr const char* kLibraryHintName = "libraryHint";
inline constexpr const char* kOpenFileName = "openFile";
inline constexpr const char* kModePreviewName = "modePreview";
inline constexpr const char* kModeNotesName = "modeNotes";

// Asks for a folder to add; nothing when cancelled.
using FolderPicker = std::function<std::optional<std::string>(QWidget* parent)>;

// Accepted, it has chosen the entry and mode it shows selected, or to pick
// a file; library must outlive it.
std::unique_ptr<QDialog> BuildFixtureLibraryDialog(QWidget* parent, FixtureLibraryBrowser& library,
                                                   FolderPicker pickFolder);
// The entry and mode a dialog from BuildFixtureLibraryDialog has selected,
// or the wish to pick a file once its "Open file..." was clicked.
std::optional<DefinitionChoice> LibraryDialogChoice(const QDialog& dialog);

// Accepted, it has chosen the mode it shows; previews must outlive it.
std::unique_ptr<QDialog> BuildModeDialog(QWidget* parent, const ModeQuestion& question, ModePreviews& previews);
std::optional<ModeChoice> ModeDialogChoice(const QDialog& dialog);

class QtFixtureImportDialog : public FixtureImportDialog {
 public:
  explicit QtFixtureImportDialog(QWidget* parent) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<DefinitionChoice> ChooseFromLibrary(FixtureLibraryBrowser& library) override;
  std::optional<ModeChoice> ChooseMode(const ModeQuestion& question, ModePreviews& previews) override;

 private:
  QWidget* parent_;
};

}  // namespace zandrel
