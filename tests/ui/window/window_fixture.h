// SPDX-License-Identifier: MIT
// The real wizard window on the offscreen platform, with scripted ports: a
// save dialog and an open dialog that answer as told, message boxes that
// record what they were asked and answer from a script, a clock the test
// sets, settings in memory, a name input that answers from a script, real file
// input, and real file output into the test's own temporary folder, which also
// holds the user's data folder and so the library of range tables.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "core/files/whole_file_input.h"
#include "core/ranges/band_colours.h"
#include "tests/support/clocks.h"
#include "tests/support/golden_files.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/save_dialogs.h"
#include "tests/support/scripted_import_dialog.h"
#include "tests/support/scripted_text_input.h"
#include "ui/grid/grid_widget.h"
#include "ui/platform/atomic_file_output.h"
#include "ui/platform/file_range_table_store.h"
#include "ui/platform/qt_folder_listing.h"
#include "ui/widgets/usage_picture.h"
#include "ui/window/main_window.h"

// So that a failed comparison shows the texts.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace zandrel {

class WindowTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(folder.filePath(QStringLiteral("data"))));
    rangeTables.emplace(files, FileRangeTableStore::DefaultFolder());
    ASSERT_TRUE(QString::fromStdString(FileRangeTableStore::DefaultFolder()).startsWith(folder.path()));
    StartWindow();
  }

  // A new window in place of the old one, as when the program starts again.
  void StartWindow() { StartWindow(importDialog); }
  void StartWindow(FixtureImportDialog& importer) {
    window.reset();
    window = std::make_unique<MainWindow>(WizardPorts{dialog,
                                                      messages,
                                                      clock,
                                                      files,
                                                      random,
                                                      openDialog,
                                                      fileInput,
                                                      settings,
                                                      *rangeTables,
                                                      textInput,
                                                      [this] { ++programEnded; },
                                                      {FixtureFolder()},
                                                      fixtureListing,
                                                      importer});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }

  // A drag of the file onto a widget, dropped; true when the widget took it.
  bool Drop(QWidget* target, const QString& path) { return DropUrls(target, {QUrl::fromLocalFile(path)}); }

  bool DropUrls(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = target->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
      return false;
    }
    QDropEvent drop(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return drop.isAccepted();
  }

  template <class T>
  T* Control(ControlName name, int index = kNotInArray) const {
    return window->Controls().Get<T>(name, index);
  }

  void Click(ControlName name, int index = kNotInArray) {
    QAbstractButton* button = Control<QAbstractButton>(name, index);
    ASSERT_TRUE(button->isVisible()) << name;
    ASSERT_TRUE(button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  void Type(ControlName name, const QString& text) {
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
  QPoint CellCentre(ControlName gridName, int row, int col) const {
    const auto* grid = Control<GridWidget>(gridName);
    return grid->visualRect(grid->model()->index(row - 1, col - 1)).center();
  }

  void ClickCell(ControlName gridName, int row, int col) {
    QTest::mouseClick(Control<GridWidget>(gridName)->viewport(), Qt::LeftButton, {}, CellCentre(gridName, row, col));
  }

  void DoubleClickCell(ControlName gridName, int row, int col) {
    QWidget* viewport = Control<GridWidget>(gridName)->viewport();
    const QPoint cell = CellCentre(gridName, row, col);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, cell);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, cell);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, cell);
  }

  // The text of a grid cell as the view shows it.
  QString Cell(ControlName gridName, int row, int col) const {
    const auto* grid = Control<GridWidget>(gridName);
    return grid->model()->index(row - 1, col - 1).data().toString();
  }

  int DataRows(ControlName gridName) const { return Control<GridWidget>(gridName)->model()->rowCount(); }

  void PressEnter(QWidget* target) { QTest::keyClick(target, Qt::Key_Return); }

  // A key as the user presses it, wherever the focus is.
  void Press(QKeyCombination key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window.get(), key.key(), key.keyboardModifiers());
  }
  // Keys typed one after the other, each where the focus is then.
  void TypeKeys(const QString& text) {
    for (const QChar character : text) {
      QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
    }
  }
  void Undo(int times = 1) {
    for (int i = 0; i < times; ++i) {
      Press(Qt::CTRL | Qt::Key_Z);
    }
  }

  QComboBox* EditCombo() const { return Control<QComboBox>("editcombo"); }

  // A channel cell opened with a double click, its text typed over and Enter pressed.
  void TypeIntoChannelCell(int row, int col, const QString& text) {
    DoubleClickCell("table", row, col);
    EditCombo()->lineEdit()->selectAll();
    QTest::keyClicks(EditCombo()->lineEdit(), text);
    PressEnter(EditCombo()->lineEdit());
  }

  // The distinct colours across the middle of the usage picture.
  int BandColourCount() const {
    const QImage& image = Control<UsagePicture>("rpict")->Image();
    QSet<QRgb> colours;
    for (int x = 0; x < image.width(); ++x) {
      colours.insert(image.pixel(x, image.height() / 2));
    }
    return static_cast<int>(colours.size());
  }

  std::string FilePath(const char* name) const { return folder.filePath(QString::fromUtf8(name)).toStdString(); }

  // The fixture library the window looks in: empty until a test puts definitions there.
  std::string FixtureFolder() const { return folder.filePath(QStringLiteral("fixtures")).toStdString(); }

  QTemporaryDir folder;
  QtFolderListing fixtureListing;
  ScriptedImportDialog importDialog;
  ScriptedSaveDialog dialog;
  ScriptedMessageBoxes messages;
  SettableClock clock;
  AtomicFileOutput files;
  SplitMixRandom random;
  std::optional<FileRangeTableStore> rangeTables;
  ScriptedTextInput textInput;
  ScriptedOpenDialog openDialog;
  WholeFileInput fileInput;
  MemorySettings settings;
  int programEnded = 0;
  std::unique_ptr<MainWindow> window;
};

}  // namespace zandrel
