// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/fixture_importing.h"

namespace zandrel {

// Answers with the scripted choice and mode (nothing: cancelled) and keeps
// what it was shown.
class ScriptedImportDialog : public FixtureImportDialog {
 public:
  std::optional<DefinitionChoice> ChooseFromLibrary(const std::vector<LibraryEntry>& entries) override {
    libraries.push_back(entries);
    return choice;
  }
  std::optional<std::string> ChooseMode(const std::string& fixture, const std::vector<std::string>& modes) override {
    modeQuestions.push_back({fixture, modes});
    return mode;
  }

  std::optional<DefinitionChoice> choice;
  std::optional<std::string> mode;
  std::vector<std::vector<LibraryEntry>> libraries;
  struct ModeQuestion {
    std::string fixture;
    std::vector<std::string> modes;
  };
  std::vector<ModeQuestion> modeQuestions;
};

}  // namespace zandrel
