// SPDX-License-Identifier: MIT
// The ports of opening a profile, for tests: an open dialog that records what
// it was asked and answers as scripted (cancelled unless told a path), and a
// file input that serves files from memory and records every read.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/file_input.h"
#include "core/ports/open_dialog.h"

namespace zandrel {

class ScriptedOpenDialog : public FileOpenDialog {
 public:
  std::optional<std::string> ShowOpen(const OpenDialogRequest& request) override {
    requests.push_back(request);
    return chosenPath;
  }

  // Nothing: the dialog is cancelled.
  std::optional<std::string> chosenPath;
  std::vector<OpenDialogRequest> requests;
};

// A path not in files fails with "No such file or directory".
class MemoryFileInput : public FileInput {
 public:
  bool ReadAll(const std::string& path, std::size_t maxBytes, std::string& bytes, std::string& error) override {
    reads.push_back(path);
    lastMaxBytes = maxBytes;
    const auto found = files.find(path);
    if (found == files.end()) {
      error = "No such file or directory";
      return false;
    }
    bytes = found->second;
    return true;
  }

  std::map<std::string, std::string> files;
  std::vector<std::string> reads;
  std::size_t lastMaxBytes = 0;
};

}  // namespace zandrel
