// SPDX-License-Identifier: MIT
// What the window needs from outside the process.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zandrel {

class Clock;
class FileInput;
class FileOpenDialog;
class FileOutput;
class FixtureImportDialog;
class FolderListing;
class MessageBoxes;
class RandomSource;
class RangeTableStore;
class SaveFileDialog;
class Settings;
class TextInputDialog;

struct WizardPorts {
  SaveFileDialog& browse;
  MessageBoxes& messages;
  Clock& clock;
  FileOutput& files;
  RandomSource& random;
  FileOpenDialog& openDialog;
  FileInput& fileInput;
  Settings& settings;
  RangeTableStore& rangeTables;
  // Asks for the name of a range table to save.
  TextInputDialog& textInput;
  // Ends the program at once, after a Yes to the quit question.
  std::function<void()> endProgram;
  // Where the fixture definitions of the open libraries are looked for, how
  // those folders are listed, and the dialog that chooses one.
  std::vector<std::string> fixtureFolders;
  FolderListing& fixtureListing;
  FixtureImportDialog& importDialog;
};

}  // namespace zandrel
