// SPDX-License-Identifier: MIT
#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/ui/window/window_fixture.h"

#include <QApplication>
#include "ui/widgets/usage_picture.h"

namespace zandrel {
namespace {

// Tests the range page: editing, splitting, merging and clearing the ranges, and below, the
// library that saves such tables to files. SetUp walks a new window to the page, so the tests
// start from one range, 0-255. What they rely on throughout is that the rows cover 0 to 255
// without a gap, so an edit or merge of one row shows in its neighbours. The split panel and the
// cell editor are frames over the same table, and several tests check which of them a key or a
// load reaches. The library tests add scripted name input and compare the folder's files byte for
// byte.
class RangeWindowTest : public WindowTest {
 protected:
  // The base class has to run first, since it provides the window that is then walked to the page.
  void SetUp() override {
    WindowTest::SetUp();
    GoToRangesPage();
  }

  // Three clicks on nexts reach step 3, where goonrange opens the way to step 6. Kept apart from
  // SetUp because a test that restarts the window must walk here again.
  void GoToRangesPage() {
    Click("nexts");
    Click("nexts");
    Click("nexts");
    Click("goonrange");
    GoToStep(6);
  }

  // Joins a row as start-end label. The space is there even without a label, so an unlabelled
  // range reads "201-255 " with a blank at its end.
  QString Range(int row) const {
    return Cell("range", row, 1) + QLatin1Char('-') + Cell("range", row, 2) + QLatin1Char(' ') + Cell("range", row, 3);
  }
};

TEST_F(RangeWindowTest, StartsWithOneRangeAndItsBand) {
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(Range(1), QStringLiteral("0-255 label here"));
  EXPECT_EQ(BandColourCount(), 1);
  EXPECT_NE(Control<UsagePicture>("rpict")->Image().pixel(0, 0), qRgb(224, 224, 224));
}

TEST_F(RangeWindowTest, EditorTypedAndEnteredCutsTheRange) {
  DoubleClickCell("range", 1, 2);
  auto* editor = Control<QLineEdit>("redittext");
  ASSERT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_EQ(editor->text(), QStringLiteral("255"));
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("200"));
  PressEnter(editor);
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_TRUE(Control<GridWidget>("range")->hasFocus());
  ASSERT_EQ(DataRows("range"), 2);
  EXPECT_EQ(Range(1), QStringLiteral("0-200 label here"));
  // Cutting the end from 255 to 200 leaves 201 to 255 uncovered; a new row without a label takes
  // that part, so the table still ends at 255.
  EXPECT_EQ(Range(2), QStringLiteral("201-255 "));
  EXPECT_EQ(BandColourCount(), 2);
}

TEST_F(RangeWindowTest, AKeyOpensTheEditorWithTheKeyInPlaceOfTheText) {
  ClickCell("range", 1, 3);
  QTest::keyClick(Control<GridWidget>("range"), Qt::Key_A);
  EXPECT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
  // The cell held "label here"; the key starts a new text instead of being added to it.
  EXPECT_EQ(Control<QLineEdit>("redittext")->text(), QStringLiteral("a"));
}

TEST_F(RangeWindowTest, SplitThroughThePanelWithEnterThenMergeADraggedSelection) {
  ClickCell("range", 1, 1);
  Click("Command2");
  ASSERT_TRUE(Control<QGroupBox>("autoframe")->isVisible());
  EXPECT_EQ(Control<QLabel>("autolabel")->text(), QStringLiteral("range # from 0 to 255 (width: 256)"));
  auto* arno = Control<QLineEdit>("arno");
  // The proposal is the width of the range, one value per part. It is selected as a whole, so the
  // typed 4 replaces it rather than making 2564.
  EXPECT_EQ(arno->text(), QStringLiteral("256"));
  EXPECT_TRUE(arno->hasFocus());
  EXPECT_EQ(arno->selectedText(), QStringLiteral("256"));
  QTest::keyClicks(arno, QStringLiteral("4"));
  PressEnter(arno);
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  ASSERT_EQ(DataRows("range"), 4);
  EXPECT_EQ(Range(1), QStringLiteral("0-63 splitted 0"));
  // 256 divided by 4 is 64, so the last of the four starts at 3 x 64 = 192. The labels count from
  // 0.
  EXPECT_EQ(Range(4), QStringLiteral("192-255 splitted 3"));

  QWidget* viewport = Control<GridWidget>("range")->viewport();
  // Drags upwards from row 4 to row 2, one row at a time, so the selection ends above the row
  // where it began.
  QTest::mousePress(viewport, Qt::LeftButton, {}, CellCentre("range", 4, 1));
  QTest::mouseMove(viewport, CellCentre("range", 3, 1));
  QTest::mouseMove(viewport, CellCentre("range", 2, 1));
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, CellCentre("range", 2, 1));
  Click("rmerge");
  ASSERT_EQ(DataRows("range"), 2);
  EXPECT_EQ(Range(1), QStringLiteral("0-63 splitted 0"));
  // The merged row takes its start and label from the topmost selected row and its end from the
  // lowest: 64-127 to 192-255 become 64-255, whichever way the drag went.
  EXPECT_EQ(Range(2), QStringLiteral("64-255 splitted 1"));
}

TEST_F(RangeWindowTest, EscapeClosesThePanelAndEnterDoesNothingOnceItIsHidden) {
  ClickCell("range", 1, 1);
  Click("Command2");
  QTest::keyClick(Control<QLineEdit>("arno"), Qt::Key_Escape);
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  // A hidden panel must not answer Enter: its number was still the proposed 256, and a split would
  // have shown as many rows.
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(DataRows("range"), 1);
}

TEST_F(RangeWindowTest, EnterOnTheGridIsTheSplitPanelsOkWhileItIsShown) {
  ClickCell("range", 1, 1);
  Click("Command2");
  Control<QLineEdit>("arno")->setText(QStringLiteral("2"));
  // Moves on to the grid while the panel stays open, so that Enter has two possible takers: the
  // panel's button and the cell editor.
  ClickCell("range", 1, 1);
  QTest::keyClick(Control<GridWidget>("range"), Qt::Key_Return);
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  EXPECT_EQ(DataRows("range"), 2);
  QTest::keyClick(Control<GridWidget>("range"), Qt::Key_Return);  // the panel is gone: the editor opens
  EXPECT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
}

TEST_F(RangeWindowTest, ClearGivesOneRangeAgain) {
  ClickCell("range", 1, 1);
  Click("Command2");
  Click("rgo");
  // The proposal taken unchanged gives the finest table there is, one row per value.
  ASSERT_EQ(DataRows("range"), 256);
  Click("rclear");
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(Range(1), QStringLiteral("0-255 label here"));
}

// --- The library of saved range tables ------------------------------------------

class RangeLibraryWindowTest : public RangeWindowTest {
 protected:
  QListWidget* List() const { return Control<QListWidget>("rangeslist"); }

  QStringList Listed() const {
    QStringList names;
    for (int row = 0; row < List()->count(); ++row) {
      names.append(List()->item(row)->text());
    }
    return names;
  }

  QPoint ItemCentre(const QString& name) const {
    // An exact match is needed because names may begin alike, as gobo 2 and gobo 10 do.
    const QList<QListWidgetItem*> items = List()->findItems(name, Qt::MatchExactly);
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. With no match
    // the null point is returned, and the click goes to the corner of the list.
    EXPECT_EQ(items.size(), 1) << name.toStdString();
    // The rectangle is in the viewport's coordinates, which is why the clicks are sent to the
    // viewport and not to the list.
    return items.isEmpty() ? QPoint() : List()->visualItemRect(items.constFirst()).center();
  }

  void ClickItem(const QString& name) { QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, ItemCentre(name)); }

  void DoubleClickItem(const QString& name) {
    const QPoint centre = ItemCentre(name);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, centre);
  }

  void SaveNewAs(const std::string& typed) {
    // Queued before the click, because the name is asked for while the click is being handled.
    textInput.answers.push_back(typed);
    Click("Command4");
  }

  // 256 does not divide by 10: nine ranges are 25 wide, up to 224, and the last takes the
  // remaining 31, 225-255.
  void SplitIntoTen() {
    ClickCell("range", 1, 1);
    Click("Command2");
    Control<QLineEdit>("arno")->setText(QStringLiteral("10"));
    Click("rgo");
    ASSERT_EQ(DataRows("range"), 10);
  }

  // The library folder's files and their bytes.
  std::map<std::string, std::string> LibraryFiles() const {
    // Keyed by file name, so two calls can be compared whatever order the folder is listed in. A
    // folder not yet created gives an empty map.
    std::map<std::string, std::string> contents;
    const std::filesystem::path library = FileRangeTableStore::DefaultFolder();
    if (std::filesystem::exists(library)) {
      for (const auto& entry : std::filesystem::directory_iterator(library)) {
        contents[entry.path().filename().string()] = ReadFileBytes(entry.path().string());
      }
    }
    return contents;
  }

  bool Enabled(ControlName name) const { return Control<QWidget>(name)->isEnabled(); }

  // The bands across the middle of the usage picture, without the pixel
  // between two bands where the picture drawn before still shows.
  int WideBandCount() const {
    const QImage& image = Control<UsagePicture>("rpict")->Image();
    int bands = 0;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
      // The test for x > 0 keeps the first column from looking at a pixel left of the picture.
      const bool same = x > 0 && image.pixel(x, image.height() / 2) == image.pixel(x - 1, image.height() / 2);
      run = same ? run + 1 : 1;
      // A band counts once, at its third equal pixel: in AAAABCCCC the runs of A and C reach 3 and
      // the single B does not, which gives 2. Neighbouring bands of one colour would count as one.
      bands += run == 3 ? 1 : 0;
    }
    return bands;
  }
};

TEST_F(RangeLibraryWindowTest, ASavedTableComesBackAfterClearAndAfterARestart) {
  EXPECT_TRUE(Listed().isEmpty());
  // These three buttons act on the selected table and stay disabled without one; Command4 saves
  // under a new name and needs none.
  EXPECT_FALSE(Enabled("Command3"));
  EXPECT_FALSE(Enabled("Command5"));
  EXPECT_FALSE(Enabled("Command7"));
  EXPECT_TRUE(Enabled("Command4"));

  SplitIntoTen();
  SaveNewAs("gobo wheel");
  ASSERT_EQ(textInput.asked.size(), 1u);
  EXPECT_EQ(textInput.asked[0].title, "Quorvex - Zandrel");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Listed(), QStringList{QStringLiteral("gobo wheel")});
  EXPECT_TRUE(List()->item(0)->isSelected()) << "the new table is selected";
  const std::map<std::string, std::string> saved = LibraryFiles();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved.begin()->first, "gobo wheel.txt");
  // The file starts with a heading line, followed by one line per range: start, end and quoted
  // label, separated by tabs.
  EXPECT_TRUE(saved.begin()->second.starts_with("Zandrel range table 1\n0\t24\t\"splitted 0\"\n25\t49\t"));

  Click("rclear");
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(BandColourCount(), 1);
  // Saving had selected the new table. Without this the button would already be enabled, and the
  // click below would prove nothing.
  List()->clearSelection();
  EXPECT_FALSE(Enabled("Command3"));
  ClickItem(QStringLiteral("gobo wheel"));
  EXPECT_TRUE(Enabled("Command3"));
  Click("Command3");
  ASSERT_EQ(DataRows("range"), 10);
  EXPECT_EQ(Range(1), QStringLiteral("0-24 splitted 0"));
  EXPECT_EQ(Range(10), QStringLiteral("225-255 splitted 9"));
  EXPECT_EQ(WideBandCount(), 10);
  // The load is one step of the grid's undo: undone, the cleared table is back.
  QWidget* focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(DataRows("range"), 1);
  focus = QApplication::focusWidget();
  QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(DataRows("range"), 10);

  // The table on the page starts over with the window, while the library comes back from its
  // files.
  StartWindow();
  GoToRangesPage();
  ASSERT_EQ(DataRows("range"), 1);
  EXPECT_EQ(Listed(), QStringList{QStringLiteral("gobo wheel")});
  DoubleClickItem(QStringLiteral("gobo wheel"));
  EXPECT_EQ(DataRows("range"), 10);
  EXPECT_EQ(WideBandCount(), 10);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(RangeLibraryWindowTest, OverWriteAndDeleteAskFirst) {
  SaveNewAs("gobo 10");
  SaveNewAs("gobo 2");
  SaveNewAs("Colours");
  // Numbers in names sort by value: plain text order would put gobo 10 before gobo 2, because 1
  // comes before 2.
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Colours"), QStringLiteral("gobo 2"), QStringLiteral("gobo 10")}));
  const std::map<std::string, std::string> saved = LibraryFiles();

  SplitIntoTen();
  ClickItem(QStringLiteral("gobo 2"));
  // Used up in order: the first click is refused, the second accepted. The files are compared
  // after both.
  messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
  Click("Command5");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Replace the saved range table \"gobo 2\" with the table on this page?");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(LibraryFiles(), saved);
  Click("Command5");
  EXPECT_EQ(messages.shown.size(), 2u);
  // Only the selected table's file may change; the next line guards the one with the similar name.
  EXPECT_NE(LibraryFiles()["gobo 2.txt"], saved.at("gobo 2.txt"));
  EXPECT_EQ(LibraryFiles()["gobo 10.txt"], saved.at("gobo 10.txt"));

  messages.shown.clear();
  messages.answers = {MessageAnswer::No, MessageAnswer::Yes};
  // No new click in the list: gobo 2 is still selected after being written over.
  Click("Command7");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Delete the saved range table \"gobo 2\"?");
  EXPECT_EQ(Listed().size(), 3);
  Click("Command7");
  EXPECT_EQ(Listed(), (QStringList{QStringLiteral("Colours"), QStringLiteral("gobo 10")}));
  EXPECT_EQ(LibraryFiles().count("gobo 2.txt"), 0u);
  // Deleting does not move the selection to a neighbour, so another click on the button cannot
  // remove a second table.
  EXPECT_TRUE(List()->selectedItems().isEmpty());
  EXPECT_FALSE(Enabled("Command3"));
  EXPECT_FALSE(Enabled("Command5"));
  EXPECT_FALSE(Enabled("Command7"));
}

TEST_F(RangeLibraryWindowTest, RefusedNamesLeaveTheLibraryUnchanged) {
  SaveNewAs("gobo wheel");
  const std::map<std::string, std::string> saved = LibraryFiles();
  for (const std::string& typed :
       {std::string(), std::string("a/b"), std::string("tab\there"), std::string(61, 'x'), std::string("gobo wheel")}) {
    messages.shown.clear();
    SaveNewAs(typed);
    ASSERT_EQ(messages.shown.size(), 1u) << typed;
    EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
    EXPECT_EQ(LibraryFiles(), saved) << typed;
    EXPECT_EQ(Listed(), QStringList{QStringLiteral("gobo wheel")});
  }
  EXPECT_NE(messages.shown[0].text.find("\"over write\""), std::string::npos);
}

TEST_F(RangeLibraryWindowTest, ADamagedFileIsRefusedWithItsNameAndTheTableStays) {
  std::filesystem::create_directories(FileRangeTableStore::DefaultFolder());
  const std::string path = FileRangeTableStore::DefaultFolder() + "/broken.txt";
  std::ofstream(path, std::ios::binary) << "Zandrel range table 1\n0\t99\t\"a\"\n100\t200\t\"b\"\n";
  // The file was put there behind the window's back; leaving the page and coming back makes the
  // list show it.
  GoToStep(5);
  GoToStep(6);
  ASSERT_EQ(Listed(), QStringList{QStringLiteral("broken")});
  // Gives the page a table unlike the starting one, so that a load that fails halfway or resets
  // the page would be noticed.
  SplitIntoTen();
  ClickItem(QStringLiteral("broken"));
  Click("Command3");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "The range table \"broken\" cannot be loaded from " + path +
                                        ": line 3: the last range ends at 200, not at 255. The table on this page "
                                        "stays as it is.");
  EXPECT_EQ(DataRows("range"), 10);
  EXPECT_EQ(Range(1), QStringLiteral("0-24 splitted 0"));
}

// Like clear, the library buttons commit no pending edit; a load drops it
// and closes the split panel, whose rows are gone.
TEST_F(RangeLibraryWindowTest, ALoadDropsThePendingEditAndClosesTheSplitPanel) {
  SaveNewAs("whole");
  DoubleClickCell("range", 1, 3);
  Control<QLineEdit>("redittext")->setText(QStringLiteral("typed, not entered"));
  SaveNewAs("with editor open");
  EXPECT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
  // Both tables were saved from the same committed rows; the text still in the editor must not get
  // into the file.
  EXPECT_EQ(LibraryFiles()["with editor open.txt"], LibraryFiles()["whole.txt"]);

  ClickCell("range", 1, 1);
  Click("Command2");
  DoubleClickCell("range", 1, 3);
  // Makes sure both frames are open at once, or the checks after the load would hold without it.
  ASSERT_TRUE(Control<QGroupBox>("autoframe")->isVisible());
  ASSERT_TRUE(Control<QGroupBox>("reditframe")->isVisible());
  Control<QLineEdit>("redittext")->setText(QStringLiteral("typed, not entered"));
  ClickItem(QStringLiteral("whole"));
  Click("Command3");
  EXPECT_FALSE(Control<QGroupBox>("reditframe")->isVisible());
  EXPECT_FALSE(Control<QGroupBox>("autoframe")->isVisible());
  EXPECT_EQ(Control<QGroupBox>("reditframe")->property("tag").toString(), QStringLiteral("0"));
  // Clicking a cell could still commit an edit the load had only hidden. The label stays the
  // loaded one, so the typed text is really gone.
  ClickCell("range", 1, 3);
  EXPECT_EQ(Range(1), QStringLiteral("0-255 label here"));
}

}  // namespace
}  // namespace zandrel
