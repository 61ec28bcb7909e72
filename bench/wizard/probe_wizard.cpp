// Starts the wizard as the app does and quits after its first paint.
#include <QApplication>

#include "bench/wizard/first_paint.h"
#include "profile/atomic_file_output.h"
#include "ranges/band_colours.h"
#include "wizard/main_window.h"
#include "wizard/platform/qt_message_boxes.h"
#include "wizard/platform/qt_save_file_dialog.h"
#include "wizard/platform/system_clock.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zandrel::QtSaveFileDialog browse(nullptr);
  zandrel::QtMessageBoxes messages(nullptr);
  zandrel::SystemClock clock;
  zandrel::AtomicFileOutput files;
  zandrel::SplitMixRandom random;
  zandrel::MainWindow window({browse, messages, clock, files, random, [] { QCoreApplication::exit(0); }});
  zandrel::QuitAfterFirstPaint quit;
  QApplication::instance()->installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
