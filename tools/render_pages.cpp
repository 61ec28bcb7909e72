// SPDX-License-Identifier: MIT
// Renders every page of the wizard, the panels that open over pages 3 and 7,
// page 7 with a table loaded from a small library, and the import dialog over
// a small fixture library, to PNG files, so the window can be looked at
// without a display; --dark shows them under a dark desktop palette,
// --large in a window grown to 1000 x 700:
//   zandrel_pages [--dark] [--large] OUTPUT_FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QListWidget>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/ports/ports.h"
#include "tests/support/dark_palette.h"
#include "tests/support/window_ports.h"
#include "ui/platform/qt_fixture_import_dialog.h"
#include "ui/window/main_window.h"

namespace {

bool Save(QWidget& window, const QDir& folder, const QString& name) {
  QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  bool dark = false;
  bool large = false;
  for (int i = 1; i + 1 < argc; ++i) {
    dark = dark || std::strcmp(argv[i], "--dark") == 0;
    large = large || std::strcmp(argv[i], "--large") == 0;
  }
  if (argc < 2 || argv[argc - 1][0] == '-' || argc - 2 != int{dark} + int{large}) {
    std::fprintf(stderr, "usage: zandrel_pages [--dark] [--large] OUTPUT_FOLDER\n");
    return 2;
  }
  const char* const folderArgument = argv[argc - 1];
  const QDir folder(QString::fromLocal8Bit(folderArgument));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", folderArgument);
    return 1;
  }
  if (dark) {
    QApplication::setPalette(zandrel::DarkPalette());
  }

  zandrel::ScriptedWindowPorts ports;
  for (const char* name : {"gobo 10", "Prism", "gobo 2", "colour wheel"}) {
    ports.rangeTables.SaveNew(name, {{0, 127, "open"}, {128, 255, name}});
  }
  zandrel::MainWindow window(ports.ForWindow());
  if (large) {
    window.resize(1000, 700);
  }
  window.show();
  const auto click = [&window](zandrel::ControlName name, int index = zandrel::kNotInArray) {
    window.Controls().Get<QAbstractButton>(name, index)->click();
  };

  bool saved = true;
  for (int page = 0; page < zandrel::kPageCount; ++page) {
    saved &= Save(window, folder, QStringLiteral("page%1").arg(page + 1));
    if (page == 2) {
      click("adddef");
      saved &= Save(window, folder, QStringLiteral("page3-presets"));
      click("Command6", 6);
    }
    if (page == zandrel::kTextsPage) {
      click("goonrange");
    }
    click("nexts");
  }
  click("Command2");
  saved &= Save(window, folder, QStringLiteral("page7-split"));
  click("rgo");
  saved &= Save(window, folder, QStringLiteral("page7-after-split"));
  window.Controls().Get<QListWidget>("rangeslist")->setCurrentRow(1);
  click("Command3");
  saved &= Save(window, folder, QStringLiteral("page7-loaded"));

  const std::vector<zandrel::LibraryEntry> library = {
      {"acme/beam.qxf", "Acme", "Beam 16", {{"16 channel", 16}}},
      {"acme/spot.qxf", "Acme", "Spot 250", {{"Basic", 1}, {"Full", 12}}},
      {"bright/wash.qxf", "Brightline Lighting Technologies", "Wash 7 Pro Extended Zoom", {{"7ch", 7}}},
  };
  const std::unique_ptr<QDialog> importDialogShown = zandrel::BuildFixtureLibraryDialog(&window, library);
  importDialogShown->show();
  saved &= Save(*importDialogShown, folder, QStringLiteral("import-dialog"));
  return saved ? 0 : 1;
}
