// SPDX-License-Identifier: MIT
// The save-file dialog on Qt. The members the writer sets are kept as
// settings; ShowSave builds a QFileDialog from them and runs it.
// BuildSaveFileDialog gives the configured dialog without showing it.
#pragma once

#include <QString>
#include <memory>
#include <string>

#include "core/ports/save_dialog.h"

class QFileDialog;
class QWidget;

namespace zandrel {

struct SaveDialogSettings {
  std::string title;
  std::string filter;
  int flags = 0;
  std::string fileName;
  std::string initialFolder;
};

// "A|B" pairs as Qt's name filters "A (B)", joined by ";;"; the ";" between
// patterns of one pair becomes a blank.
QString QtNameFilters(const std::string& filter);

// The folder the save and open dialogs open in: initialFolder while it is a folder, else
// the user's documents folder, else the home folder.
QString FileDialogStartFolder(const std::string& initialFolder);

// Qt's own dialog, alike everywhere: with the overwrite flag it asks before
// replacing a file (a dangling link counts); with path-must-exist it says so
// and stays open when the typed path's folder is missing. No default
// extension.
std::unique_ptr<QFileDialog> BuildSaveFileDialog(QWidget* parent, const SaveDialogSettings& settings);

class QtSaveFileDialog : public SaveFileDialog {
 public:
  explicit QtSaveFileDialog(QWidget* parent) : parent_(parent) {}
  // The window the modal boxes open over, once it exists.
  void SetParent(QWidget* parent) { parent_ = parent; }

  void SetDialogTitle(const std::string& title) override { settings_.title = title; }
  void SetFilter(const std::string& filter) override { settings_.filter = filter; }
  void SetFlags(int flags) override { settings_.flags = flags; }
  void SetCancelError(bool cancelError) override { cancelError_ = cancelError; }
  void SetFileName(const std::string& fileName) override { settings_.fileName = fileName; }
  void SetInitialFolder(const std::string& folder) override { settings_.initialFolder = folder; }
  bool ShowSave() override;
  std::string FileName() const override { return settings_.fileName; }

  const SaveDialogSettings& Settings() const { return settings_; }

 private:
  QWidget* parent_;
  SaveDialogSettings settings_;
  bool cancelError_ = false;
};

}  // namespace zandrel
