// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/import/fixture_importing.h"

namespace zandrel {

// Answers with the scripted choice and mode (nothing: cancelled) and keeps
// what it was shown: the library after adding the scripted folders, its
// hint, and the
// preview of the mode it answers with.
class ScriptedImportDialog : public FixtureImportDialog {
 public:
  std::optional<DefinitionChoice> ChooseFromLibrary(FixtureLibraryBrowser& library) override {
    for (const std::string& folder : foldersToAdd) {
      folderAnswers.push_back(library.AddFolder(folder));
    }
    libraries.push_back(library.Entries());
    hints.push_back(library.Hint());
    if (choice && !choice->pickFile) {
      previews.push_back(library.Previews().Preview(choice->path, {choice->mode, choice->part}));
    }
    return choice;
  }
  std::optional<ModeChoice> ChooseMode(const ModeQuestion& question, ModePreviews& modePreviews) override {
    modeQuestions.push_back(question);
    modeOptions.push_back(modePreviews.Options(question.path, question.modes));
    if (mode) {
      previews.push_back(modePreviews.Preview(question.path, *mode));
    }
    return mode;
  }

  std::optional<DefinitionChoice> choice;
  std::optional<ModeChoice> mode;
  std::vector<std::string> foldersToAdd;
  std::vector<std::string> folderAnswers;
  std::vector<std::vector<LibraryEntry>> libraries;
  std::vector<std::string> hints;
  std::vector<ModeQuestion> modeQuestions;
  std::vector<std::vector<ModeOption>> modeOptions;
  std::vector<ModePreview> previews;
};

}  // namespace zandrel
