// The real wizard window on the offscreen platform, with scripted ports: a
// save dialog and an open dialog that answer as told, message boxes that
// record what they were asked and answer from a script, a clock the test
// sets, settings in memory, and real file output into the test's own
// temporary folder and real file input.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <deque>
#include <memory>
#include <ostream>
#include <string>

#include "ui/grid/grid_widget.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/qt_file_input.h"
#include "core/ranges/band_colours.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/writer_fakes.h"
#include "ui/window/main_window.h"

// So that a failed comparison shows the texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace zandrel {

class ScriptedMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override {
    shown.push_back(request);
    if (answers.empty()) {
      return request.defaultAnswer;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<MessageAnswer> answers;
  std::vector<MessageBoxRequest> shown;
};

class SettableClock : public Clock {
 public:
  LocalDateTime Now() const override { return now; }
  std::uint64_t Ticks() const override { return ++ticks; }

  LocalDateTime now{2024, 12, 17, 9, 5, 3};
  mutable std::uint64_t ticks = 0;
};

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    window = std::make_unique<MainWindow>(WizardPorts{dialog, messages, clock, files, random, openDialog, fileInput,
                                                      settings, [this] { ++programEnded; }});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  template <class T>
  T* Control(const char* name, int index = kNotInArray) const {
    return window->Controls().Get<T>(name, index);
  }

  void Click(const char* name, int index = kNotInArray) {
    QAbstractButton* button = Control<QAbstractButton>(name, index);
    ASSERT_TRUE(button->isVisible()) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  void Type(const char* name, const QString& text) {
    auto* box = Control<QLineEdit>(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }

  // Page 0 as for the sample fixture: Acme, Spot 250, SPOT250, moving head.
  void EnterSampleNames() {
    GoToStep(0);
    Type("manifacturer", QStringLiteral("Acme"));
    Type("model", QStringLiteral("Spot 250"));
    Type("nameondesk", QStringLiteral("SPOT250"));
    Click("movinghead");
  }

  void GoToStep(int step) {
    while (window->State().CurrentStep < step) {
      Click("nexts");
    }
    while (window->State().CurrentStep > step) {
      Click("previous");
    }
  }

  // The centre of a grid cell in its view's viewport; rows and columns as
  // the grid counts them, headers included.
  QPoint CellCentre(const char* gridName, int row, int col) const {
    const auto* grid = Control<GridWidget>(gridName);
    return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
  }

  void ClickCell(const char* gridName, int row, int col) {
    QTest::mouseClick(Control<GridWidget>(gridName)->viewport(), Qt::LeftButton, {}, CellCentre(gridName, row, col));
  }

  void DoubleClickCell(const char* gridName, int row, int col) {
    QWidget* viewport = Control<GridWidget>(gridName)->viewport();
    const QPoint cell = CellCentre(gridName, row, col);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell);
  }

  // The text of a grid cell as the view shows it.
  QString Cell(const char* gridName, int row, int col) const {
    const auto* grid = Control<GridWidget>(gridName);
    return grid->model()->index(row - 1, col - 1).data().toString();
  }

  int DataRows(const char* gridName) const { return Control<GridWidget>(gridName)->model()->rowCount(); }

  void PressEnter(QWidget* target) { QTest::keyClick(target, Qt::Key_Return); }

  QComboBox* EditCombo() const { return Control<QComboBox>("editcombo"); }

  std::string FilePath(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

  QTemporaryDir folder;
  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock;
  AtomicFileOutput files;
  SplitMixRandom random;
  ScriptedOpenDialog openDialog;
  QtFileInput fileInput;
  MemorySettings settings;
  int programEnded = 0;
  std::unique_ptr<MainWindow> window;
};

}  // namespace zandrel
