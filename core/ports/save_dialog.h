// SPDX-License-Identifier: MIT
// The save-file dialog the writer asks for a path with. The app wires in the
// Qt dialog; tests script the answer.
#pragma once

#include <string>

namespace zandrel {

// Flag bits of SetFlags.
inline constexpr int kSaveFlagOverwritePrompt = 2;   // ask before replacing a file
inline constexpr int kSaveFlagHideReadOnly = 4;      // no read-only check box
inline constexpr int kSaveFlagNoChangeDir = 8;       // leave the process's current folder as it was
inline constexpr int kSaveFlagPathMustExist = 2048;  // the folder of a typed path must exist

class SaveFileDialog {
 public:
  virtual ~SaveFileDialog() = default;
  virtual void SetDialogTitle(const std::string& title) = 0;
  // "description|pattern" pairs, joined by "|".
  virtual void SetFilter(const std::string& filter) = 0;
  virtual void SetFlags(int flags) = 0;
  // When set, cancelling makes ShowSave fail; otherwise it returns quietly.
  virtual void SetCancelError(bool cancelError) = 0;
  // The name the dialog opens with.
  virtual void SetFileName(const std::string& fileName) = 0;
  // The folder the dialog opens in. Empty, or one that is gone: the
  // platform's usual place for the user's documents.
  virtual void SetInitialFolder(const std::string& folder) = 0;
  // Shows the modal dialog. False when it failed, or was cancelled with
  // CancelError set. After a cancel FileName is empty.
  virtual bool ShowSave() = 0;
  // The full path of the chosen file.
  virtual std::string FileName() const = 0;
};

}  // namespace zandrel
