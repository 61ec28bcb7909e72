// SPDX-License-Identifier: MIT
// Writes the window icon as a PNG file, for the desktop icon theme:
//   zandrel_icon OUTPUT.png
#include <QApplication>
#include <QPixmap>

#include <cstdio>

#include "ui/layout/layout_pictures.h"

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: zandrel_icon OUTPUT.png\n");
    return 2;
  }
  const QPixmap icon = zandrel::WindowIcon().pixmap(32, 32);
  return !icon.isNull() && icon.save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
