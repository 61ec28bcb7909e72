// SPDX-License-Identifier: MIT
#include "ui/platform/desktop_ports.h"

#include <QCoreApplication>

#include "core/profile/interrupted_save_offer.h"

namespace zandrel {

// Joins the members that stand for the platform with a quit callback and the library folders. The
// initialisers go by position, so their order must match what WizardPorts takes.
WizardPorts DesktopPorts::ForWindow() {
  return {browse_,
          messages_,
          clock_,
          files_,
          random_,
          openDialog_,
          fileInput_,
          settings_,
          rangeTables_,
          textInput_,
          [] { QCoreApplication::exit(0); },
          FixtureLibraryFolders(),
          fixtureListing_,
          importDialog_};
}

void DesktopPorts::SetParent(QWidget* window) {
  browse_.SetParent(window);
  messages_.SetParent(window);
  openDialog_.SetParent(window);
  textInput_.SetParent(window);
  importDialog_.SetParent(window);
}

// The qualifier is needed: inside the class the bare name finds this member, not the free
// function.
void DesktopPorts::OfferInterruptedSaves() {
  zandrel::OfferInterruptedSaves({interruptedSaves_, fileInput_, files_, messages_});
}

}  // namespace zandrel
