// SPDX-License-Identifier: MIT
// The platform's versions of everything the window needs from outside the
// process, wired together once for the app (and its start-up benchmark).
#pragma once

#include "core/files/whole_file_input.h"
#include "core/ranges/band_colours.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/file_range_table_store.h"
#include "ui/platform/qt_fixture_import_dialog.h"
#include "ui/platform/qt_folder_listing.h"
#include "ui/platform/qt_message_boxes.h"
#include "ui/platform/qt_open_file_dialog.h"
#include "ui/platform/qt_save_file_dialog.h"
#include "ui/platform/qt_settings.h"
#include "ui/platform/qt_text_input_dialog.h"
#include "ui/platform/save_copies.h"
#include "ui/platform/system_clock.h"
#include "ui/window/wizard_ports.h"

namespace zandrel {

class DesktopPorts {
 public:
  // The ports for the window; a Yes to the quit question leaves the event
  // loop at once, without asking the windows to close.
  WizardPorts ForWindow();
  // The dialogs and message boxes open over the window once it exists.
  void SetParent(QWidget* window);
  // Offers back what saves interrupted in an earlier run left; for the
  // start, once the window shows.
  void OfferInterruptedSaves();

 private:
  QtSaveFileDialog browse_{nullptr};
  QtMessageBoxes messages_{nullptr};
  SystemClock clock_;
  const std::string stateFolder_ = DefaultStateFolder();
  AtomicFileOutput files_{stateFolder_, FileSystemCalls::System()};
  StateFolderInterruptedSaves interruptedSaves_{stateFolder_};
  SplitMixRandom random_;
  QtOpenFileDialog openDialog_{nullptr};
  WholeFileInput fileInput_;
  QtSettings settings_;
  FileRangeTableStore rangeTables_{files_, FileRangeTableStore::DefaultFolder()};
  QtTextInputDialog textInput_{nullptr};
  QtFolderListing fixtureListing_;
  QtFixtureImportDialog importDialog_{nullptr};
};

}  // namespace zandrel
