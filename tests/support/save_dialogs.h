// SPDX-License-Identifier: MIT
// A save dialog that records every member used, in order, and answers
// ShowSave as scripted: with chosenPath, or cancelled.
#pragma once

#include <string>
#include <vector>

#include "core/ports/save_dialog.h"

namespace zandrel {

class ScriptedSaveDialog : public SaveFileDialog {
 public:
  void SetDialogTitle(const std::string& title) override { calls.push_back("DialogTitle=" + title); }
  void SetFilter(const std::string& filter) override { calls.push_back("Filter=" + filter); }
  void SetFlags(int flags) override { calls.push_back("Flags=" + std::to_string(flags)); }
  void SetCancelError(bool cancelError) override {
    calls.push_back(std::string("CancelError=") + (cancelError ? "true" : "false"));
  }
  void SetFileName(const std::string& fileName) override {
    calls.push_back("FileName=" + fileName);
    fileName_ = fileName;
  }
  void SetInitialFolder(const std::string& folder) override { calls.push_back("InitialFolder=" + folder); }
  bool ShowSave() override {
    calls.push_back("ShowSave");
    proposed = fileName_;
    fileName_ = confirms ? chosenPath : std::string();
    return confirms;
  }
  std::string FileName() const override {
    calls.push_back("FileName?");
    return fileName_;
  }

  bool confirms = true;
  std::string chosenPath;
  // The file name the dialog held when it was last shown.
  std::string proposed;
  mutable std::vector<std::string> calls;

 private:
  std::string fileName_;
};

// Cancelled whenever it is shown, for windows that nobody saves from.
class CancelledSaveDialog : public ScriptedSaveDialog {
 public:
  CancelledSaveDialog() { confirms = false; }
};

}  // namespace zandrel
