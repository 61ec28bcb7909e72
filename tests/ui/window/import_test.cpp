// SPDX-License-Identifier: MIT
// Importing a fixture definition into the window: Ctrl+I and the button on
// Step 1 through the library dialog, a dropped .qxf file, the question
// before entered data is replaced, and the range tables in Step 7's list.
#include <QDialog>
#include <QListWidget>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/ui/window/window_fixture.h"
#include "ui/platform/qt_fixture_import_dialog.h"

namespace zandrel {
namespace {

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

// The real library dialog, driven as a user would: typing into its search
// box, picking a mode, then Import.
class TypingImportDialog : public FixtureImportDialog {
 public:
  std::optional<DefinitionChoice> ChooseFromLibrary(const std::vector<LibraryEntry>& entries) override {
    const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(nullptr, entries);
    QTest::keyClicks(dialog->findChild<QLineEdit*>(QString::fromLatin1(kLibrarySearchName)), typed);
    listed = dialog->findChild<QListWidget*>(QString::fromLatin1(kLibraryListName))->count();
    dialog->findChild<QComboBox*>(QString::fromLatin1(kLibraryModeName))->setCurrentIndex(modeIndex);
    return LibraryDialogChoice(*dialog);
  }
  std::optional<std::string> ChooseMode(const std::string&, const std::vector<std::string>& modes) override {
    return modes.at(static_cast<std::size_t>(modeIndex));
  }

  QString typed;
  int modeIndex = 0;
  int listed = -1;
};

class ImportTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    std::filesystem::create_directories(FixtureFolder() + "/acme");
    std::ofstream(SpotPath(), std::ios::binary) << kSpotDefinition;
    std::ofstream(FixtureFolder() + "/acme/wash.qxf", std::ios::binary)
        << "<FixtureDefinition><Manufacturer>Brightline</Manufacturer><Model>Wash 7</Model>"
           "<Channel Name=\"D\"/><Mode Name=\"7ch\"><Channel Number=\"6\">D</Channel></Mode></FixtureDefinition>";
  }

  std::string SpotPath() const { return FixtureFolder() + "/acme/spot.qxf"; }

  // The "Full" mode on every page, as if typed.
  void ExpectTheFullModeOnEveryPage() {
    EXPECT_EQ(window->State().CurrentStep, 0);
    EXPECT_EQ(Control<QLineEdit>("manifacturer")->text(), QStringLiteral("Acme"));
    EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Spot 250"));
    EXPECT_EQ(Control<QLineEdit>("nameondesk")->text(), QStringLiteral("SPOT250-4"));
    EXPECT_TRUE(Control<QRadioButton>("movinghead")->isChecked());
    EXPECT_EQ(Control<QLineEdit>("degreespan")->text(), QStringLiteral("630"));
    EXPECT_EQ(Control<QLineEdit>("degreestilt")->text(), QStringLiteral("265"));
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
  typing.modeIndex = 1;
  StartWindow(typing);
  GoToStep(2);
  QTest::keyClick(Control<GridWidget>("table"), Qt::Key_I, Qt::ControlModifier);
  EXPECT_EQ(typing.listed, 1);  // "Wash 7" is Brightline's
  ExpectTheFullModeOnEveryPage();
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImportTest, TheButtonOnStepOneImportsAndItsRangeTablesAreInStepSevensList) {
  importDialog.choice = DefinitionChoice{SpotPath(), "Full"};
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
  Click("Command6", 0);
  messages.answers = {MessageAnswer::No};
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "Are you sure you want to import " + SpotPath() + "? Any data collected will be lost!");
  EXPECT_EQ(DataRows("table"), 2);  // kept
  messages.answers = {MessageAnswer::Yes};
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  ExpectTheFullModeOnEveryPage();
  GoToStep(2);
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
  Press(Qt::CTRL | Qt::Key_I);
  ExpectTheFullModeOnEveryPage();
  EXPECT_TRUE(window->windowFilePath().isEmpty());
  EXPECT_TRUE(window->isWindowModified());
}

TEST_F(ImportTest, ADroppedDefinitionAsksForItsModeAndIsImported) {
  importDialog.mode = "Full";
  EXPECT_TRUE(Drop(window.get(), QString::fromStdString(SpotPath())));
  ASSERT_EQ(importDialog.modeQuestions.size(), 1u);
  EXPECT_EQ(importDialog.modeQuestions[0].fixture, "Acme Spot 250");
  ExpectTheFullModeOnEveryPage();

  messages.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(Drop(Control<QLineEdit>("model"), QString::fromStdString(FixtureFolder() + "/acme/wash.qxf")));
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QStringLiteral("Wash 7"));  // imported, not the name typed in
}

TEST_F(ImportTest, WithoutALibraryTheMessageSaysHowToGetOne) {
  std::filesystem::remove_all(FixtureFolder());
  messages.answers = {MessageAnswer::No};
  QTest::keyClick(window.get(), Qt::Key_I, Qt::ControlModifier);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_NE(messages.shown[0].text.find("qlcplus-data"), std::string::npos);
  EXPECT_TRUE(importDialog.libraries.empty());
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QString());
}

}  // namespace
}  // namespace zandrel
