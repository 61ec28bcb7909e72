// SPDX-License-Identifier: MIT
// What the command line asks of the program: start the window, answer
// (help, version, a usage error) and exit with a status, or import fixture
// definitions or check profiles without a window.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "core/common/exit_codes.h"
#include "core/import/import_command.h"

namespace zandrel {

struct CommandLine {
  enum class Action { kStartWindow, kExit, kImport, kCheck };

  Action action = Action::kStartWindow;
  int exitCode = 0;
  QString standardOutput;
  QString standardError;
  // The profile to open once the window shows; empty for none.
  QString profilePath;
  // What to import, for kImport.
  ImportRequest import;
  // The profiles to check, for kCheck, and whether only the failing ones are named.
  QStringList checkFiles;
  bool quiet = false;
};

// Reads the arguments (the program first, as QCoreApplication::arguments()
// gives them) with Qt's parser. Needs an application object, which names the
// program in the usage text; it can be a QCoreApplication, so the options are
// answered before any window system is needed. Qt's own options (-style NAME,
// -platform NAME, ...) pass, with their values, for QApplication to take.
CommandLine ReadCommandLine(const QStringList& arguments);

}  // namespace zandrel
