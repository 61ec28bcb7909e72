// SPDX-License-Identifier: MIT
#include <unistd.h>
#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "core/checks/check_command.h"
#include "core/files/folder_tree.h"
#include "core/files/whole_file_input.h"
#include "ui/cli/argument_bytes.h"
#include "ui/cli/command_line.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/desktop_ports.h"
#include "ui/platform/system_clock.h"
#include "ui/window/main_window.h"

// Reads the command line once and then takes one of four ways: import, check, print and exit, or
// open the window. The first three return before a QApplication exists, so they need no display.
// The raw argument bytes are saved first, because file names for the check and the window are
// mapped back to them from Qt's strings.
int main(int argc, char* argv[]) {
  const std::vector<std::string> argumentBytes = zandrel::ArgumentBytes(argc, argv);
  zandrel::CommandLine commandLine;
  {
    // Without a window system yet, so --help and --version answer where there is no display.
    const QCoreApplication console(argc, argv);
    // The result is kept outside the block, so the console application is gone before QApplication
    // is built; Qt allows one application object at a time.
    commandLine = zandrel::ReadCommandLine(QCoreApplication::arguments());
  }
  if (commandLine.action == zandrel::CommandLine::Action::kImport) {
    zandrel::WholeFileInput input;
    zandrel::AtomicFileOutput files;
    zandrel::FolderTree tree;
    zandrel::SystemClock clock;
    zandrel::ImportConsole console{std::cout, std::cerr, ::isatty(STDERR_FILENO) != 0};
    return zandrel::RunImport(commandLine.import, {input, files, tree, clock}, console);
  }
  if (commandLine.action == zandrel::CommandLine::Action::kCheck) {
    std::vector<std::string> files;
    for (const QString& file : commandLine.checkFiles) {
      files.push_back(zandrel::BytesOfArgument(file, argumentBytes));
    }
    zandrel::WholeFileInput input;
    return zandrel::CheckProfiles(files, commandLine.quiet, input, std::cout);
  }
  if (commandLine.action == zandrel::CommandLine::Action::kExit) {
    // toLocal8Bit returns a temporary that lives until the end of the statement, long enough for
    // fputs.
    std::fputs(commandLine.standardOutput.toLocal8Bit().constData(), stdout);
    std::fputs(commandLine.standardError.toLocal8Bit().constData(), stderr);
    return commandLine.exitCode;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zandrel"));
  QApplication::setDesktopFileName(QStringLiteral("org.zandrel.Zandrel"));

  zandrel::DesktopPorts ports;
  zandrel::MainWindow window(ports.ForWindow());
  // The ports come first because the window is built from them; its address can only be handed
  // back afterwards.
  ports.SetParent(&window);
  window.show();
  // Before any profile is opened, which may be the one a save left torn.
  ports.OfferInterruptedSaves();
  if (!commandLine.profilePath.isEmpty()) {
    window.OpenOrImport(zandrel::BytesOfArgument(commandLine.profilePath, argumentBytes));
  }
  return QApplication::exec();
}
