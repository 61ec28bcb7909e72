// SPDX-License-Identifier: MIT
// Renders every page of the wizard, the panels that open over pages 3 and 7,
// page 7 with a table loaded from a small library, the import dialog over a
// small fixture library with a mode previewed and with no library at all,
// the mode dialog of a dropped file, and Step 1 after an import, to PNG
// files, so the window can be looked at without a display; --dark shows
// them under a dark desktop palette, --large in a window grown to 1000 x 700:
//   zandrel_pages [--dark] [--large] OUTPUT_FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/dark_palette.h"
#include "tests/support/window_ports.h"
#include "ui/platform/qt_fixture_import_dialog.h"
#include "ui/window/main_window.h"

namespace {

// Builds the main window on scripted ports, clicks through it as a user would and saves a picture
// at each stop. One window and one set of ports serve the whole run, so each step starts from what
// the earlier ones left and the order of the clicks matters. The definition below is written to
// disk for the last part, where the library dialog, the mode dialog and the final import all use
// that file. A step that fails lowers the exit status to 1, but the later pictures are still
// tried.
constexpr const char* kSpotDefinition =
    "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Spot 250</Model><Type>Moving Head</Type>"
    "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Pan fine\" Preset=\"PositionPanFine\"/>"
    "<Channel Name=\"Tilt\" Preset=\"PositionTilt\"/><Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
    "<Channel Name=\"Colour wheel\"><Group Byte=\"0\">Colour</Group></Channel>"
    "<Channel Name=\"Gobo wheel\"><Group Byte=\"0\">Gobo</Group>"
    "<Capability Min=\"0\" Max=\"127\">Open</Capability><Capability Min=\"128\" Max=\"255\">Star</Capability>"
    "</Channel><Channel Name=\"Lamp control\"/>"
    "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
    "<Mode Name=\"Full\"><Channel Number=\"0\">Pan</Channel><Channel Number=\"1\">Pan fine</Channel>"
    "<Channel Number=\"2\">Tilt</Channel><Channel Number=\"3\">Dimmer</Channel>"
    "<Channel Number=\"4\">Colour wheel</Channel><Channel Number=\"5\">Gobo wheel</Channel>"
    "<Channel Number=\"6\">Lamp control</Channel></Mode></FixtureDefinition>";

// Pending events are handled first, so that layout and repaints still in the queue are in the
// picture. grab() renders the widget itself and needs no screen. A failed save is printed and
// returned, and the caller goes on.
bool Save(QWidget& window, const QDir& folder, const QString& name) {
  QApplication::processEvents();
  const QString path = folder.filePath(name + QStringLiteral(".png"));
  const bool saved = window.grab().save(path);
  std::printf("%s %s\n", saved ? "wrote" : "FAILED", qPrintable(path));
  return saved;
}

}  // namespace

int main(int argc, char* argv[]) {
  // QApplication reads this variable when it is constructed, so the default has to be set before
  // that. A value already set wins, which lets the run be watched on a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  bool dark = false;
  bool large = false;
  // The last argument is left out, as it is the folder; the switches before it may come in either
  // order.
  for (int i = 1; i + 1 < argc; ++i) {
    dark = dark || std::strcmp(argv[i], "--dark") == 0;
    large = large || std::strcmp(argv[i], "--large") == 0;
  }
  // argc - 2 counts what stands between the program and the folder, and must equal the number of
  // different switches found. An unknown word or a repeated switch therefore gives the usage text:
  // "--dark --dark out" has 2 words but sets 1 flag.
  if (argc < 2 || argv[argc - 1][0] == '-' || argc - 2 != int{dark} + int{large}) {
    std::fprintf(stderr, "usage: zandrel_pages [--dark] [--large] OUTPUT_FOLDER\n");
    return 2;
  }
  const char* const folderArgument = argv[argc - 1];
  const QDir folder(QString::fromLocal8Bit(folderArgument));
  // mkpath(".") creates the folder itself with its missing parents, and also succeeds when it is
  // already there.
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", folderArgument);
    return 1;
  }
  // Set before the window is built, so its widgets start out with these colours.
  if (dark) {
    QApplication::setPalette(zandrel::DarkPalette());
  }

  zandrel::ScriptedWindowPorts ports;
  // Each table covers 0 to 255 in two ranges that meet between 127 and 128.
  for (const char* name : {"gobo 10", "Prism", "gobo 2", "colour wheel"}) {
    ports.rangeTables.SaveNew(name, {{0, 127, "open"}, {128, 255, name}});
  }
  // ports is declared first and so is destroyed after the window that uses it.
  zandrel::MainWindow window(ports.ForWindow());
  if (large) {
    window.resize(1000, 700);
  }
  window.show();
  const auto click = [&window](zandrel::ControlName name, int index = zandrel::kNotInArray) {
    window.Controls().Get<QAbstractButton>(name, index)->click();
  };

  // Results are joined with &=, which still evaluates its right side after a failure; && would
  // skip the remaining pictures.
  bool saved = true;
  // Pages count from 0 and file names from 1, so page 0 becomes page1.png.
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
  // Rows count from 0, so this is the second entry; Command3 acts on the selection and has to come
  // after it.
  window.Controls().Get<QListWidget>("rangeslist")->setCurrentRow(1);
  click("Command3");
  saved &= Save(window, folder, QStringLiteral("page7-loaded"));

  // A small library of real files in a folder of its own, so the dialog
  // previews a mode as it would on the desktop.
  const QDir fixtures(folder.filePath(QStringLiteral("import-library")));
  fixtures.mkpath(QStringLiteral("."));
  const std::string definition = fixtures.filePath(QStringLiteral("spot.qxf")).toStdString();
  QFile file(QString::fromStdString(definition));
  saved &= file.open(QIODevice::WriteOnly) && file.write(kSpotDefinition) > 0;
  // Closing flushes the buffered bytes, so the readers below find the whole file.
  file.close();
  // The folder "lib" is a key of the scripted listing, but the path it leads to is a real file.
  ports.fixtureListing.folders["lib"] = {definition};
  const zandrel::FixtureImportPorts importPorts{ports.fixtureListing, ports.fileInput,    ports.messages,
                                                ports.openDialog,     ports.importDialog, ports.rangeTables,
                                                ports.settings};
  zandrel::FixtureLibraryBrowser library({"lib"}, importPorts);
  const std::unique_ptr<QDialog> importDialogShown = zandrel::BuildFixtureLibraryDialog(&window, library, nullptr);
  importDialogShown->findChild<QComboBox*>(QString::fromLatin1(zandrel::kLibraryModeName))->setCurrentIndex(1);
  // show() returns at once, where exec() would wait for somebody to close the dialog.
  importDialogShown->show();
  saved &= Save(*importDialogShown, folder, QStringLiteral("import-dialog"));
  importDialogShown->hide();
  zandrel::FixtureLibraryBrowser noLibrary({"nowhere"}, importPorts);
  const std::unique_ptr<QDialog> emptyDialogShown = zandrel::BuildFixtureLibraryDialog(&window, noLibrary, nullptr);
  emptyDialogShown->show();
  saved &= Save(*emptyDialogShown, folder, QStringLiteral("import-dialog-empty"));
  emptyDialogShown->hide();
  // front() relies on the library holding an entry, here the one definition written above.
  const std::unique_ptr<QDialog> modeDialogShown = zandrel::BuildModeDialog(
      &window, {"Acme Spot 250", definition, library.Entries().front().modes}, library.Previews());
  modeDialogShown->show();
  saved &= Save(*modeDialogShown, folder, QStringLiteral("import-mode-dialog"));
  modeDialogShown->hide();
  // The answers are laid out before the import starts, since nobody is there to give them when it
  // asks.
  ports.importDialog.mode = zandrel::ModeChoice{"Full"};
  ports.messages.answers = {zandrel::MessageAnswer::Yes, zandrel::MessageAnswer::Yes};
  saved &= window.ImportDefinition(definition);
  saved &= Save(window, folder, QStringLiteral("page1-imported"));
  return saved ? 0 : 1;
}
