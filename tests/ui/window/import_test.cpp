// SPDX-License-Identifier: MIT
// Importing a fixture definition into the window: Ctrl+I and the button on
// Step 1 through the library dialog with its preview, a dropped .qxf file
// and its mode dialog, the question before entered data is replaced, what
// Step 1 says needs attention, a folder the user added, a file picked from
// the empty dialog when no library is installed, and the range tables in
// Step 7's list only after a yes.
#include <gmock/gmock.h>
#include <QDialog>
#include <QListWidget>
#include <QTableWidget>

#include <filesystem>
#include <fstream>
#include <functional>

#include "core/channels/presets.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/platform/qt_fixture_import_dialog.h"

namespace zandrel {
namespace {

// Writes small fixture definitions to disk, imports them by shortcut, button or drop, and reads
// the result from the window's pages. Two dialogs take the user's part: importDialog answers from
// fields that a test sets and records what it was asked, while TypingImportDialog builds the real
// Qt dialogs and works their widgets. Answers to message boxes are set in messages.answers before
// the action that asks. Most tests end in ExpectTheFullModeOnEveryPage, the shared picture of this
// definition's "Full" mode.
const std::string kSpotDefinition =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE FixtureDefinition>\n<FixtureDefinition>"
    "<Manufacturer>Acme</Manufacturer><Model>Spot 250</Model><Type>Moving Head</Type>"
    "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Pan fine\" Preset=\"PositionPanFine\"/>"
    "<Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/>"
    "<Channel Name=\"Gobo\"><Group Byte=\"0\">Gobo</Group><Capability Min=\"0\" Max=\"127\">Open</Capability>"
    "<Capability Min=\"128\" Max=\"255\">Star</Capability></Channel>"
    "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
    "<Mode Name=\"Full\"><Channel Number=\"0\">Pan</Channel><Channel Number=\"1\">Pan fine</Channel>"
    "<Channel Number=\"2\">Dimmer</Channel><Channel Number=\"3\">Gobo</Channel></Mode>"
    "<Physical><Focus Type=\"Head\" PanMax=\"630\" TiltMax=\"265\"/></Physical></FixtureDefinition>\n";

// The preview table's rows, their cells joined by "|".
QStringList PreviewRows(const QDialog& dialog) {
  const auto* table = dialog.findChild<QTableWidget*>(QString::fromLatin1(kModePreviewName));
  QStringList rows;
  for (int row = 0; row < table->rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < table->columnCount(); ++column) {
      // A blank cell needs an item too, since item() gives null where none was set. A blank last
      // cell shows as a trailing "|", as in "3|Dimmer|H> Dimmer|1 A|".
      cells.append(table->item(row, column)->text());
    }
    rows.append(cells.join(u'|'));
  }
  return rows;
}

// The real dialogs, driven as a user would: typing into the library's
// search box, picking a mode and reading its preview, then Import.
class TypingImportDialog : public FixtureImportDialog {
 public:
  // The dialog is built but not run, so there is no event loop to leave: its widgets are set
  // directly and the choice is read before the dialog is destroyed on return. The order matters,
  // as the search settles which fixture the mode index applies to, and the preview follows the
  // mode.
  std::optional<DefinitionChoice> ChooseFromLibrary(FixtureLibraryBrowser& library) override {
    const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(nullptr, library, nullptr);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::fromLatin1(kLibrarySearchName)), typed);
    listed = dialog->findChild<QListWidget*>(QString::fromLatin1(kLibraryListName))->count();
    dialog->findChild<QComboBox*>(QString::fromLatin1(kLibraryModeName))->setCurrentIndex(modeIndex);
    previewed = PreviewRows(*dialog);
    return LibraryDialogChoice(*dialog);
  }
  // Records the mode texts as offered, then picks by index and reads the preview of that mode. The
  // list is cleared first so that a second question does not add to the first.
  std::optional<ModeChoice> ChooseMode(const ModeQuestion& question, ModePreviews& previews) override {
    const std::unique_ptr<QDialog> dialog = BuildModeDialog(nullptr, question, previews);
    auto* mode = dialog->findChild<QComboBox*>(QString::fromLatin1(kLibraryModeName));
    modes.clear();
    for (int i = 0; i < mode->count(); ++i) {
      modes.append(mode->itemText(i));
    }
    mode->setCurrentIndex(modeIndex);
    previewed = PreviewRows(*dialog);
    return ModeDialogChoice(*dialog);
  }

  QString typed;
  int modeIndex = 0;
  // Stays -1 until the library dialog has been built, which keeps "not asked" apart from an empty
  // list.
  int listed = -1;
  QStringList modes;
  QStringList previewed;
};

// The "Full" mode's rows as the preview shows them.
const QStringList kFullPreview = {QStringLiteral("1+2|Pan|E> Pan|3 B|yes"), QStringLiteral("3|Dimmer|H> Dimmer|1 A|"),
                                  QStringLiteral("4|Gobo|I> Gobo1|6 B|")};

// Puts two definitions in one folder: Acme's Spot 250 with two modes, and Brightline's Wash 7 with
// one. Tests that need another fixture write it themselves before they import.
class ImportTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directories(FixtureFolder() + "/acme");
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // window reads it.
    std::ofstream(SpotPath(), std::ios::binary) << kSpotDefinition;
    std::ofstream(FixtureFolder() + "/acme/wash.qxf", std::ios::binary)
        << "<FixtureDefinition><Manufacturer>Brightline</Manufacturer><Model>Wash 7</Model>"
           "<Channel Name=\"D\"/><Mode Name=\"7ch\"><Channel Number=\"6\">D</Channel></Mode></FixtureDefinition>";
  }

  std::string SpotPath() const { return FixtureFolder() + "/acme/spot.qxf"; }

  // The "Full" mode on every page, as if typed.
  void ExpectTheFullModeOnEveryPage() {
    // An import goes back to Step 1 from whichever page it was started on.
    EXPECT_EQ(window->State().CurrentStep, 0);
    EXPECT_EQ(Control<QLineEdit>("manifacturer")->text(), QStringLiteral("Acme"));
    EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Spot 250"));
    EXPECT_EQ(Control<QLineEdit>("nameondesk")->text(), QStringLiteral("SPOT250-4"));
    EXPECT_TRUE(Control<QRadioButton>("movinghead")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("degreespan")->text(), QStringLiteral("630"));
    EXPECT_EQ(Control<QLineEdit>("degreestilt")->text(), QStringLiteral("265"));
    // Four DMX channels give three rows, because "Pan" and "Pan fine" share the first one as DMX 1
    // and 2. The definition counts channels from 0, so Gobo's number 3 becomes DMX 4 in row 3.
    ASSERT_EQ(DataRows("table"), 3);
    EXPECT_EQ(Cell("table", 1, kColDmx1), QStringLiteral("1"));
    EXPECT_EQ(Cell("table", 1, kColDmx2), QStringLiteral("2"));
    EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Pan"));
    EXPECT_EQ(Cell("table", 2, kColChannelType), QStringLiteral("HTP (usually dimmer)"));
    EXPECT_EQ(Cell("table", 3, kColDmx1), QStringLiteral("4"));
    EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("4"));
  }
};

TEST_F(ImportTest, CtrlIListsTheLibraryAndTheSearchedModeFillsEveryPage) {
  TypingImportDialog typing;
  typing.typed = QStringLiteral("acme");
  // Index 1 is "Full", the second mode in the definition; the default 0 would import "Basic".
  typing.modeIndex = 1;
  StartWindow(typing);
  GoToStep(2);
  messages.answers = {MessageAnswer::No};  // no range tables
  QTest::keyClick(Control<GridWidget>("table"), Qt::Key_I, Qt::ControlModifier);
  // Both files lie in the folder "acme", so a single hit shows that the search goes by the maker
  // in the definition and not by the path.
  EXPECT_EQ(typing.listed, 1);  // "Wash 7" is Brightline's
  EXPECT_EQ(typing.previewed, kFullPreview);
  ExpectTheFullModeOnEveryPage();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0].text, testing::HasSubstr("Keep the 1 range table"));
  // After the No, the channels are imported all the same and just the range table stays out of the
  // list.
  EXPECT_TRUE(
      Control<QListWidget>("rangeslist")->findItems(QStringLiteral("Spot 250 Gobo"), Qt::MatchExactly).isEmpty());
}

TEST_F(ImportTest, ADroppedDefinitionsModeDialogShowsChannelCountsAndThePreview) {
  TypingImportDialog typing;
  typing.modeIndex = 1;
  StartWindow(typing);
  messages.answers = {MessageAnswer::No};
  EXPECT_TRUE(Drop(window.get(), QString::fromStdString(SpotPath())));
  EXPECT_EQ(typing.modes, (QStringList{QStringLiteral("Basic (1 channel)"), QStringLiteral("Full (4 channels)")}));
  EXPECT_EQ(typing.previewed, kFullPreview);
  ExpectTheFullModeOnEveryPage();
}

// The mode has one master channel and two heads of two channels, 1 + 2 x 2 = 5. It is offered
// whole, as one head and as the masters alone, and index 1 takes the head.
TEST_F(ImportTest, OneHeadOfADroppedPixelBarFillsThePagesAsAProfilePatchedPerCell) {
  const std::string bar = FixtureFolder() + "/acme/bar.qxf";
  std::ofstream(bar, std::ios::binary)
      << "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Bar 2</Model>"
         "<Channel Name=\"Dimmer\" Preset=\"IntensityMasterDimmer\"/><Channel Name=\"Red 1\" Preset=\"IntensityRed\"/>"
         "<Channel Name=\"Blue 1\" Preset=\"IntensityBlue\"/><Channel Name=\"Red 2\" Preset=\"IntensityRed\"/>"
         "<Channel Name=\"Blue 2\" Preset=\"IntensityBlue\"/><Mode Name=\"5ch\"><Channel Number=\"0\">Dimmer</Channel>"
         "<Channel Number=\"1\">Red 1</Channel><Channel Number=\"2\">Blue 1</Channel><Channel Number=\"3\">Red "
         "2</Channel>"
         "<Channel Number=\"4\">Blue 2</Channel><Head><Channel>1</Channel><Channel>2</Channel></Head>"
         "<Head><Channel>3</Channel><Channel>4</Channel></Head></Mode></FixtureDefinition>";
  TypingImportDialog typing;
  typing.modeIndex = 1;
  StartWindow(typing);
  EXPECT_TRUE(Drop(window.get(), QString::fromStdString(bar)));
  EXPECT_EQ(typing.modes, (QStringList{QStringLiteral("5ch (5 channels)"),
                                       QStringLiteral("5ch \u2014 one head (2 heads, 2 channels)"),
                                       QStringLiteral("5ch \u2014 master channels (1 channel)")}));
  ASSERT_EQ(typing.previewed.size(), 2);
  // The head is numbered from 1 again although "Red 1" is the second channel of the bar, and the
  // cell number is dropped from its name.
  EXPECT_TRUE(typing.previewed[0].startsWith(QStringLiteral("1|Red|")));
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Bar 2"));
  ASSERT_EQ(DataRows("table"), 2);
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Red"));
  EXPECT_EQ(Cell("table", 2, kColAttributeLabel), QStringLiteral("Blue"));
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("2"));
}

TEST_F(ImportTest, TheButtonOnStepOneImportsAndItsRangeTablesAreInStepSevensListAfterAYes) {
  importDialog.choice = DefinitionChoice{SpotPath(), "Full"};
  // Yes goes to the question about the range table. The window is still empty, so there is no
  // question about replacing data before it.
  messages.answers = {MessageAnswer::Yes};
  Click("importlibrary");
  ASSERT_EQ(importDialog.libraries.size(), 1u);
  EXPECT_EQ(importDialog.libraries[0].size(), 2u);
  ExpectTheFullModeOnEveryPage();
  EXPECT_TRUE(window->isWindowModified());  // imported, not saved
  const auto* list = Control<QListWidget>("rangeslist");
  EXPECT_FALSE(list->findItems(QStringLiteral("Spot 250 Gobo"), Qt::MatchExactly).isEmpty());
}

TEST_F(ImportTest, UndoStopsAtTheImportAndEnteredDataIsOnlyReplacedAfterAYes) {
  importDialog.choice = DefinitionChoice{SpotPath(), "Full"};
  GoToStep(2);
  Click("adddef");
  // Gives the import something to lose; with untouched pages it would not ask.
  Click("Command6", PresetNamed("pan"));
  messages.answers = {MessageAnswer::No};
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  // A single message shows that the No ended the import before the range table question.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Are you sure you want to import " + SpotPath() + "? Any data collected will be lost!");
  EXPECT_EQ(DataRows("table"), 1);  // kept
  // The answers are used in order: Yes to replacing the data, then No to keeping the range table.
  messages.answers = {MessageAnswer::Yes, MessageAnswer::No};
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  ExpectTheFullModeOnEveryPage();
  GoToStep(2);
  // Enough steps to reach back into the entered pan row if the history from before the import were
  // still there.
  Undo(2);
  EXPECT_EQ(DataRows("table"), 3);  // nothing before the import to undo
  EXPECT_EQ(Cell("table", 1, kColAttributeLabel), QStringLiteral("Pan"));
}

TEST_F(ImportTest, AnImportAfterOpeningAProfileIsNotSavedOverThatFile) {
  const std::string profile = folder.filePath(QStringLiteral("SPOT250.R20")).toStdString();
  std::ofstream(profile, std::ios::binary) << Spot250GoldenBytes();
  ASSERT_TRUE(window->OpenProfile(profile));
  ASSERT_EQ(window->windowFilePath().toStdString(), profile);
  importDialog.choice = DefinitionChoice{SpotPath(), "Full"};
  // This one answer is for the range table. A No to replacing data would have stopped the import,
  // so an opened profile without changes is replaced unasked.
  messages.answers = {MessageAnswer::No};
  Press(Qt::CTRL | Qt::Key_I);
  ExpectTheFullModeOnEveryPage();
  // Without a path, a later save has no claim on the opened profile's file.
  EXPECT_TRUE(window->windowFilePath().isEmpty());
  EXPECT_TRUE(window->isWindowModified());
}

TEST_F(ImportTest, ADroppedDefinitionAsksForItsModeAndIsImported) {
  // A dropped file skips the library list, so the mode question is answered here and not through
  // choice.
  importDialog.mode = ModeChoice{"Full"};
  messages.answers = {MessageAnswer::No};
  EXPECT_TRUE(Drop(window.get(), QString::fromStdString(SpotPath())));
  ASSERT_EQ(importDialog.modeQuestions.size(), 1u);
  EXPECT_EQ(importDialog.modeQuestions[0].fixture, "Acme Spot 250");
  ExpectTheFullModeOnEveryPage();

  messages.answers = {MessageAnswer::Yes};
  // A line edit takes dropped text itself, so the drop is made on one to show that the window gets
  // the file first. Yes lets it replace the fixture imported before.
  EXPECT_TRUE(Drop(Control<QLineEdit>("model"), QString::fromStdString(FixtureFolder() + "/acme/wash.qxf")));
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Wash 7"));  // imported, not the name typed in
}

TEST_F(ImportTest, StepOneSaysWhatTheImportLeftToLookAtUntilAProfileIsOpened) {
  // Two modes of one fixture: "2ch" holds Sparkle, which has no preset and leads to a note, while
  // "1ch" has nothing to look at.
  std::ofstream(FixtureFolder() + "/acme/fog.qxf", std::ios::binary)
      << "<FixtureDefinition><Manufacturer>Acme</Manufacturer><Model>Fog 1</Model>"
         "<Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/><Channel Name=\"Sparkle\"/>"
         "<Mode Name=\"2ch\"><Channel Number=\"0\">Dimmer</Channel><Channel Number=\"1\">Sparkle</Channel></Mode>"
         "<Mode Name=\"1ch\"><Channel Number=\"0\">Dimmer</Channel></Mode></FixtureDefinition>";
  const auto* notes = Control<QLabel>("importnotes");
  EXPECT_FALSE(notes->isVisible());
  importDialog.choice = DefinitionChoice{FixtureFolder() + "/acme/fog.qxf", "2ch"};
  Press(Qt::CTRL | Qt::Key_I);
  EXPECT_TRUE(messages.shown.empty());  // nothing to dismiss
  EXPECT_TRUE(notes->isVisible());
  EXPECT_EQ(notes->text(),
            QStringLiteral("To look at before patching:\nNo preset fits these channels, set as control: Sparkle"));

  messages.answers = {MessageAnswer::Yes};  // replace the imported data
  importDialog.choice = DefinitionChoice{FixtureFolder() + "/acme/fog.qxf", "1ch"};
  Press(Qt::CTRL | Qt::Key_I);
  // The note must go with the import that caused it, so a second import without open points hides
  // the label.
  EXPECT_FALSE(notes->isVisible());  // all is ready

  // It follows what the user changes on the other pages.
  GoToStep(kChannelPage);
  // A lone channel at DMX 3 leaves 1 and 2 unused. The note names Step 3, where the number can be
  // put right, and goes once it is 1 again.
  TypeIntoChannelCell(1, kColDmx1, QStringLiteral("3"));
  GoToStep(kGeneralPage);
  ASSERT_TRUE(notes->isVisible());
  EXPECT_TRUE(notes->text().startsWith(QStringLiteral("To look at before patching:\nStep 3: ")))
      << notes->text().toStdString();
  GoToStep(kChannelPage);
  TypeIntoChannelCell(1, kColDmx1, QStringLiteral("1"));
  GoToStep(kGeneralPage);
  EXPECT_FALSE(notes->isVisible());

  // Brings the note back, so that opening a profile has something to clear.
  importDialog.choice = DefinitionChoice{FixtureFolder() + "/acme/fog.qxf", "2ch"};
  messages.answers = {MessageAnswer::Yes};
  Press(Qt::CTRL | Qt::Key_I);
  ASSERT_TRUE(notes->isVisible());
  const std::string profile = folder.filePath(QStringLiteral("SPOT250.R20")).toStdString();
  std::ofstream(profile, std::ios::binary) << Spot250GoldenBytes();
  messages.answers = {MessageAnswer::Yes};
  ASSERT_TRUE(window->OpenProfile(profile));
  EXPECT_FALSE(notes->isVisible());
}

TEST_F(ImportTest, AFolderAddedInTheDialogIsListedInTheNextRunToo) {
  const std::string added = folder.filePath(QStringLiteral("ofl")).toStdString();
  std::filesystem::create_directories(added + "/fog");
  std::ofstream(added + "/fog/f1.qxf", std::ios::binary)
      << "<FixtureDefinition><Manufacturer>Fogmaker</Manufacturer><Model>F1</Model><Channel Name=\"D\"/>"
         "<Mode Name=\"1ch\"><Channel Number=\"0\">D</Channel></Mode></FixtureDefinition>";
  importDialog.foldersToAdd = {added};
  Press(Qt::CTRL | Qt::Key_I);
  ASSERT_EQ(importDialog.folderAnswers, std::vector<std::string>{""});
  ASSERT_EQ(importDialog.libraries.size(), 1u);
  // The two definitions from SetUp and the one in the added folder.
  EXPECT_EQ(importDialog.libraries[0].size(), 3u);

  StartWindow();  // the settings are kept, as between two runs
  importDialog.foldersToAdd.clear();
  Press(Qt::CTRL | Qt::Key_I);
  // importDialog outlives the window, so its records run on: index 0 is the list from before the
  // restart, index 1 the one after it.
  ASSERT_EQ(importDialog.libraries.size(), 2u);
  ASSERT_EQ(importDialog.libraries[1].size(), 3u);
  EXPECT_EQ(importDialog.libraries[1][2].model, "F1");
}

TEST_F(ImportTest, WithoutALibraryTheEmptyDialogSaysHowToGetOneAndAPickedFileIsImported) {
  const std::string picked = folder.filePath(QStringLiteral("spot.qxf")).toStdString();
  // Copied out first, because the next line removes the folder that holds the original.
  std::filesystem::copy_file(SpotPath(), picked);
  std::filesystem::remove_all(FixtureFolder());
  // No choice is set yet, so this first dialog counts as cancelled and the model stays empty.
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(importDialog.libraries.size(), 1u);
  EXPECT_TRUE(importDialog.libraries[0].empty());
  EXPECT_THAT(importDialog.hints[0], testing::HasSubstr("qlcplus-data"));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QString());  // cancelled

  // With the last member true and no path or mode, the choice asks for a file to be picked. The
  // path then comes from openDialog and the mode from the same question that a dropped file gets.
  importDialog.choice = DefinitionChoice{{}, {}, true};
  openDialog.chosenPath = picked;
  importDialog.mode = ModeChoice{"Full"};
  messages.answers = {MessageAnswer::No};
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(openDialog.requests.size(), 1u);
  ExpectTheFullModeOnEveryPage();
}

}  // namespace
}  // namespace zandrel
