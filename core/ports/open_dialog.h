// SPDX-License-Identifier: MIT
// The file-open dialog the window asks for a profile to open with. The app
// wires in the Qt dialog; tests script the answer.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zandrel {

struct OpenDialogRequest {
  std::string title;
  // "description|pattern" pairs, joined by "|", as the save dialog takes them.
  std::string filter;
  // Where the dialog starts; empty: where the dialog chooses.
  std::string folder;
  // Files offered to open at once, newest first (full paths); may be empty.
  std::vector<std::string> recent = {};
};

class FileOpenDialog {
 public:
  virtual ~FileOpenDialog() = default;
  // Shows the modal dialog: the full path of the chosen file, or nothing
  // when it was cancelled.
  virtual std::optional<std::string> ShowOpen(const OpenDialogRequest& request) = 0;
};

}  // namespace zandrel
