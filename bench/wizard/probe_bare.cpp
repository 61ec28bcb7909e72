// SPDX-License-Identifier: MIT
// The yardstick for the wizard's start-up: a bare Qt window of the same
// size with a grid and a few controls, quitting after its first paint.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidget>

#include "bench/wizard/first_paint.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget window;
  window.setFixedSize(650, 484);
  QStandardItemModel model(1, 14);
  auto* grid = new QTableView(&window);
  grid->setModel(&model);
  grid->setGeometry(8, 96, 617, 321);
  const char* captions[] = {"< Previous", "Cancel", "Finished!", "Next >"};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(QString::fromUtf8(captions[i]), &window);
    button->setGeometry(328 + 80 * i, 448, 73, 25);
  }
  for (int i = 0; i < 3; ++i) {
    new QLabel(QStringLiteral("Label"), &window);
    (new QLineEdit(&window))->setGeometry(136, 40 + 32 * i, 337, 25);
  }
  zandrel::QuitAfterFirstPaint quit;
  QApplication::instance()->installEventFilter(&quit);
  window.show();
  return QApplication::exec();
}
