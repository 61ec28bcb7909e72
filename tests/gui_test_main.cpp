// Entry point of the GUI tests: one QApplication on the offscreen platform
// (also when run by hand), then GoogleTest. The user's data folder is moved
// into a temporary folder first, so that no test can reach the real one.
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
  qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
