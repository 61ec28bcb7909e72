// Renders every page of the wizard, and the panels that open over pages 3
// and 7, to PNG files, so the window can be looked at without a display:
//   zandrel_pages OUTPUT_FOLDER
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <string>

#include "core/ports/ports.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/qt_file_input.h"
#include "core/ranges/band_colours.h"
#include "tools/silent_ports.h"
#include "ui/window/main_window.h"
#include "ui/platform/system_clock.h"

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
  if (argc != 2) {
    std::fprintf(stderr, "usage: zandrel_pages OUTPUT_FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "cannot create %s\n", argv[1]);
    return 1;
  }

  zandrel::CancelledSaveDialog browse;
  zandrel::DefaultAnswers messages;
  zandrel::SystemClock clock;
  zandrel::AtomicFileOutput files;
  zandrel::SplitMixRandom random;
  zandrel::CancelledOpenDialog openDialog;
  zandrel::QtFileInput fileInput;
  zandrel::NoSettings settings;
  zandrel::MainWindow window({browse, messages, clock, files, random, openDialog, fileInput, settings, [] {}});
  window.show();
  const auto click = [&window](const char* name, int index = zandrel::kNotInArray) {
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
  return saved ? 0 : 1;
}
