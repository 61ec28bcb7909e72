// SPDX-License-Identifier: MIT
// Starts the wizard as the app does and quits after its first paint.
#include <QApplication>

#include "bench/wizard/first_paint.h"
#include "ui/platform/desktop_ports.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  zandrel::DesktopPorts ports;
  zandrel::MainWindow window(ports.ForWindow());
  ports.SetParent(&window);
  zandrel::QuitAfterFirstPaint quit;
  QApplication::instance()->installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
