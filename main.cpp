#include <QApplication>

#include "ui/platform/desktop_ports.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zandrel"));
  QApplication::setDesktopFileName(QStringLiteral("org.zandrel.Zandrel"));

  zandrel::DesktopPorts ports;
  zandrel::MainWindow window(ports.ForWindow());
  ports.SetParent(&window);
  window.show();
  return QApplication::exec();
}
