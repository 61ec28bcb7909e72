// SPDX-License-Identifier: MIT
// Every port of the window as a double that asks nobody, for the windows
// that tests, benchmarks and the page renderer start without a desktop:
// saving is cancelled, the clock stands where it is set, files are real and
// everything else is kept in memory. Header only; needs zandrel_ui from its
// user.
#pragma once

#include "core/files/whole_file_input.h"
#include "core/ranges/band_colours.h"
#include "tests/support/clocks.h"
#include "tests/support/memory_folder_listing.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/scripted_import_dialog.h"
#include "tests/support/scripted_text_input.h"
#include "tests/support/test_outputs.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/window/wizard_ports.h"

namespace zandrel {

struct ScriptedWindowPorts {
  // The window keeps references to these: it must go first.
  WizardPorts ForWindow() {
    return {browse,   messages,    clock,     files, random, openDialog,     fileInput,
            settings, rangeTables, textInput, [] {}, {},     fixtureListing, importDialog};
  }

  CancelledSaveDialog browse;
  ScriptedMessageBoxes messages;
  SettableClock clock;
  AtomicFileOutput files;
  SplitMixRandom random;
  ScriptedOpenDialog openDialog;
  WholeFileInput fileInput;
  MemorySettings settings;
  MemoryRangeTableStore rangeTables;
  ScriptedTextInput textInput;
  MemoryFolderListing fixtureListing;
  ScriptedImportDialog importDialog;
};

}  // namespace zandrel
