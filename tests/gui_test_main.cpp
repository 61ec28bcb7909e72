// SPDX-License-Identifier: MIT
// Entry point of the GUI tests: one QApplication on the offscreen platform
// (also when run by hand), then GoogleTest. The user's data and settings
// folders are moved into a temporary folder first, so that no test (nor Qt's
// file dialog keeping its own state) can reach the real ones.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  const QTemporaryDir data;
  if (!data.isValid()) {
    return 1;
  }
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath(QStringLiteral("data"))));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(data.filePath(QStringLiteral("config"))));
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
