// SPDX-License-Identifier: MIT
// What the window needs from outside the process.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/import/fixture_importing.h"
#include "core/ports/clock.h"
#include "core/ports/file_input.h"
#include "core/ports/file_output.h"
#include "core/ports/folder_listing.h"
#include "core/ports/message_boxes.h"
#include "core/ports/open_dialog.h"
#include "core/ports/random_source.h"
#include "core/ports/range_table_store.h"
#include "core/ports/save_dialog.h"
#include "core/ports/settings.h"
#include "core/ports/text_input_dialog.h"

namespace zandrel {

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
