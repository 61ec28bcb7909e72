// Entry point of the GUI tests: one QApplication on the offscreen platform
// (also when run by hand), then GoogleTest. Qt's test mode sends whatever
// Qt keeps of its own (the file dialog's state) to a folder of its own, away
// from the user's settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStandardPaths>

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QStandardPaths::setTestModeEnabled(true);
  testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
