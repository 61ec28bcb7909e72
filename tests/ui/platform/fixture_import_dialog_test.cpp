// SPDX-License-Identifier: MIT
// The import dialogs on Qt, driven as a user would: typing into the search
// box, stepping into the list, picking a mode and reading its preview,
// adding a folder, an empty library's hint and picking a file instead.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "tests/support/memory_folder_listing.h"
#include "tests/support/memory_range_table_store.h"
#include "tests/support/memory_settings.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "tests/support/scripted_import_dialog.h"
#include "ui/platform/qt_fixture_import_dialog.h"

namespace zandrel {
namespace {

// Builds small fixture definitions as XML text, serves them from in-memory folders and files, and
// checks what the import dialogs' widgets show for them. SetUp fills the listing and the files
// under the same paths, Ports hands the fakes to a FixtureLibraryBrowser, and the library dialog
// is built over that browser. Part then finds widgets by object name and PreviewRows flattens the
// mode table into comparable strings. A test that needs more definitions adds them to the fakes
// before it creates the browser. The mode dialog takes a shorter path: it needs a question and the
// files, but no browser.
std::string Definition(const std::string& manufacturer, const std::string& model, const std::string& modes) {
  // The four channels are the same in each definition and only the modes differ. Sparkle has no
  // preset, which is what brings up the OTHER row and the note about it. The arguments are spliced
  // in unescaped, so they must already be valid XML.
  return "<FixtureDefinition><Manufacturer>" + manufacturer + "</Manufacturer><Model>" + model +
         "</Model><Type>Moving Head</Type>"
         "<Channel Name=\"Pan\" Preset=\"PositionPan\"/><Channel Name=\"Pan fine\" Preset=\"PositionPanFine\"/>"
         "<Channel Name=\"Dimmer\" Preset=\"IntensityDimmer\"/><Channel Name=\"Sparkle\"/>" +
         modes + "</FixtureDefinition>";
}

// Channel numbers count from 0 here, while the preview counts from 1. Pan and Pan fine sit side by
// side in Full, so that they can be joined into one row, "1+2".
const std::string kSpotModes =
    "<Mode Name=\"Basic\"><Channel Number=\"0\">Dimmer</Channel></Mode>"
    "<Mode Name=\"Full\"><Channel Number=\"0\">Pan</Channel><Channel Number=\"1\">Pan fine</Channel>"
    "<Channel Number=\"2\">Dimmer</Channel><Channel Number=\"3\">Sparkle</Channel></Mode>";

// googletest makes a new object for each test, so no folder, file or setting carries over. The
// fakes are members and so outlive the browsers and dialogs, which are locals of the test bodies.
class FixtureImportDialogTest : public testing::Test {
 protected:
  void SetUp() override {
    listing_.folders["/lib"] = {"/lib/acme/beam.qxf", "/lib/acme/spot.qxf", "/lib/bright/wash.qxf"};
    // A mode is as long as its highest channel number plus one: the single channel at 15 makes 16
    // channels.
    files_.files["/lib/acme/beam.qxf"] =
        Definition("Acme", "Beam 16", "<Mode Name=\"16 channel\"><Channel Number=\"15\">Dimmer</Channel></Mode>");
    files_.files["/lib/acme/spot.qxf"] = Definition("Acme", "Spot 250", kSpotModes);
    files_.files["/lib/bright/wash.qxf"] =
        Definition("Brightline", "Wash 7", "<Mode Name=\"7ch\"><Channel Number=\"6\">Dimmer</Channel></Mode>");
  }

  // The values are matched by position, so their order must follow the members of
  // FixtureImportPorts.
  FixtureImportPorts Ports() { return {listing_, files_, messages_, openDialog_, dialog_, store_, settings_}; }

  template <class T>
  T* Part(const QDialog& dialog, const char* name) {
    // The search goes through all levels of children and matches both type and name. A miss is
    // recorded without ending the test and gives null, so a caller that must not go on needs an
    // ASSERT of its own.
    auto* part = dialog.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(part, nullptr) << name;
    return part;
  }

  // The preview table's rows, their cells joined by "|".
  QStringList PreviewRows(const QDialog& dialog) {
    const auto* table = Part<QTableWidget>(dialog, kModePreviewName);
    QStringList rows;
    for (int row = 0; row < table->rowCount(); ++row) {
      QStringList cells;
      for (int column = 0; column < table->columnCount(); ++column) {
        // item() is null for a cell that was given no item, so the table has to fill its blank
        // cells too. A blank last cell shows up as a trailing "|" in the expected rows.
        cells.append(table->item(row, column)->text());
      }
      rows.append(cells.join(u'|'));
    }
    return rows;
  }

  MemoryFolderListing listing_;
  MemoryFileInput files_;
  // The tests here neither script nor read the message boxes, the open dialog, the import dialog
  // and the range table store; they are there because Ports needs them.
  ScriptedMessageBoxes messages_;
  ScriptedOpenDialog openDialog_;
  ScriptedImportDialog dialog_;
  MemoryRangeTableStore store_;
  // Read back to see which added folders are remembered.
  MemorySettings settings_;
};

TEST_F(FixtureImportDialogTest, TypingFiltersTheListAndTheChosenModeIsPreviewed) {
  FixtureLibraryBrowser library({"/lib"}, Ports());
  const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(nullptr, library, nullptr);
  auto* search = Part<QLineEdit>(*dialog, kLibrarySearchName);
  auto* list = Part<QListWidget>(*dialog, kLibraryListName);
  auto* mode = Part<QComboBox>(*dialog, kLibraryModeName);
  ASSERT_TRUE(search && list && mode);
  EXPECT_EQ(list->accessibleName(), QStringLiteral("Fixture definitions"));
  EXPECT_EQ(mode->accessibleName(), QStringLiteral("Mode"));
  EXPECT_EQ(list->count(), 3);
  // The dialog is not shown in this test, so isVisible would be false for any child. isVisibleTo
  // tells whether the label would appear together with the dialog.
  EXPECT_FALSE(Part<QLabel>(*dialog, kLibraryHintName)->isVisibleTo(dialog.get()));
  // The numbers in brackets are the channel counts of the modes in order: Basic has 1, Full has 4.
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("Acme \u2013 Spot 250  (1, 4 ch)"));
  // Beam 16's one mode: its dimmer on 16, the offsets before it unused.
  ASSERT_EQ(PreviewRows(*dialog).size(), 16);
  EXPECT_EQ(PreviewRows(*dialog).back(), QStringLiteral("16|Dimmer|H> Dimmer|1 A|"));

  // The words are matched apart: "acme" fits two entries, but only Spot 250 also has a 4, in its
  // channel counts.
  QTest::keyClicks(search, QStringLiteral("acme 4"));
  ASSERT_EQ(list->count(), 1);
  ASSERT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->itemText(0), QStringLiteral("Basic (1 channel)"));
  EXPECT_EQ(mode->itemText(1), QStringLiteral("Full (4 channels)"));
  EXPECT_EQ(mode->accessibleName(), QStringLiteral("Mode"));  // not the mode it shows
  // The change signal is handled at once, so the preview can be read on the next line without
  // running the event loop.
  mode->setCurrentIndex(1);
  // Four channels give three rows, because Pan and Pan fine share the first one, the only row with
  // a "yes".
  EXPECT_EQ(PreviewRows(*dialog),
            (QStringList{QStringLiteral("1+2|Pan|E> Pan|3 B|yes"), QStringLiteral("3|Dimmer|H> Dimmer|1 A|"),
                         QStringLiteral("4|Sparkle|0> ---OTHER|18 B|")}));
  EXPECT_EQ(Part<QLabel>(*dialog, kModeNotesName)->text(),
            QStringLiteral("No preset fits these channels, set as control: Sparkle"));
  const std::optional<DefinitionChoice> choice = LibraryDialogChoice(*dialog);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->path, "/lib/acme/spot.qxf");
  EXPECT_EQ(choice->mode, "Full");

  search->clear();
  QTest::keyClicks(search, QStringLiteral("nothing like it"));
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(mode->count(), 0);
  EXPECT_TRUE(PreviewRows(*dialog).isEmpty());
  // With the list empty there is no choice at all, rather than the Spot 250 chosen before.
  EXPECT_FALSE(LibraryDialogChoice(*dialog));
}

TEST_F(FixtureImportDialogTest, DownFromTheSearchBoxGoesIntoTheList) {
  FixtureLibraryBrowser library({"/lib"}, Ports());
  const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(nullptr, library, nullptr);
  dialog->show();
  // A widget has the keyboard focus only while its window is the active one, so hasFocus below
  // depends on showing and activating the dialog first.
  QApplication::setActiveWindow(dialog.get());
  auto* search = Part<QLineEdit>(*dialog, kLibrarySearchName);
  auto* list = Part<QListWidget>(*dialog, kLibraryListName);
  search->setFocus();
  QTest::keyClicks(search, QStringLiteral("acme"));
  // This key goes to the search box, which must pass the focus on and land on the first of the two
  // Acme entries. The next Down goes to the list itself and moves to the second.
  QTest::keyClick(search, Qt::Key_Down);
  EXPECT_TRUE(list->hasFocus());
  EXPECT_EQ(list->currentRow(), 0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentItem()->text(), QStringLiteral("Acme \u2013 Spot 250  (1, 4 ch)"));
}

TEST_F(FixtureImportDialogTest, AnAddedFolderIsListedAndSaidWhereItHoldsNothing) {
  // Known to the listing but outside /lib, so it stays unlisted until the folder is added.
  listing_.folders["/home/u/ofl"] = {"/home/u/ofl/fog/fogger.qxf"};
  files_.files["/home/u/ofl/fog/fogger.qxf"] =
      Definition("Fogmaker", "F1", "<Mode Name=\"2ch\"><Channel Number=\"1\">Sparkle</Channel></Mode>");
  FixtureLibraryBrowser library({"/lib"}, Ports());
  std::string picked = "/home/u/nothing";
  // The picker holds picked by reference, so changing the string between clicks makes the same
  // button return another folder.
  const std::unique_ptr<QDialog> dialog =
      BuildFixtureLibraryDialog(nullptr, library, [&picked](QWidget*) { return std::optional(picked); });
  auto* add = Part<QPushButton>(*dialog, kAddFolderName);
  auto* list = Part<QListWidget>(*dialog, kLibraryListName);
  auto* status = Part<QLabel>(*dialog, kLibraryStatusName);
  add->click();
  EXPECT_EQ(status->text(), QStringLiteral("No fixture definition was found in /home/u/nothing."));
  EXPECT_EQ(list->count(), 3);
  picked = "/home/u/ofl";
  add->click();
  EXPECT_EQ(status->text(), QStringLiteral("Also listed: /home/u/ofl"));
  ASSERT_EQ(list->count(), 4);
  // Fogmaker sorts after Acme and Brightline, hence row 3.
  EXPECT_EQ(list->item(3)->text(), QStringLiteral("Fogmaker \u2013 F1  (2 ch)"));
  // Just the folder that held a definition is remembered; the empty one tried first left no trace.
  EXPECT_EQ(settings_.Value(kAddedFixtureFoldersKey), "/home/u/ofl");
}

TEST_F(FixtureImportDialogTest, EmptyItSaysHowToGetALibraryAndOffersAFolderOrAFile) {
  listing_.folders["/home/u/ofl"] = {"/home/u/ofl/fog/fogger.qxf"};
  files_.files["/home/u/ofl/fog/fogger.qxf"] =
      Definition("Fogmaker", "F1", "<Mode Name=\"2ch\"><Channel Number=\"1\">Sparkle</Channel></Mode>");
  FixtureLibraryBrowser library({"/nowhere"}, Ports());
  const std::unique_ptr<QDialog> dialog =
      BuildFixtureLibraryDialog(nullptr, library, [](QWidget*) { return std::optional<std::string>("/home/u/ofl"); });
  auto* hint = Part<QLabel>(*dialog, kLibraryHintName);
  auto* list = Part<QListWidget>(*dialog, kLibraryListName);
  // Found by type alone, so this relies on the dialog's first button box being the one with Ok.
  auto* import = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
  EXPECT_TRUE(hint->isVisibleTo(dialog.get()));
  EXPECT_EQ(hint->text().toStdString(), library.Hint());
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(import->isEnabled());
  EXPECT_FALSE(LibraryDialogChoice(*dialog));

  Part<QPushButton>(*dialog, kAddFolderName)->click();
  // Adding the folder also selects its definition, as the enabled button and the choice below show
  // without a click in the list.
  EXPECT_FALSE(hint->isVisibleTo(dialog.get()));
  ASSERT_EQ(list->count(), 1);
  EXPECT_TRUE(import->isEnabled());
  EXPECT_EQ(LibraryDialogChoice(*dialog)->path, "/home/u/ofl/fog/fogger.qxf");

  // "Open file..." closes it with the wish to pick a file, whatever is selected.
  Part<QPushButton>(*dialog, kOpenFileName)->click();
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  const std::optional<DefinitionChoice> choice = LibraryDialogChoice(*dialog);
  ASSERT_TRUE(choice);
  EXPECT_TRUE(choice->pickFile);
  // The path is empty although fogger.qxf was selected, so a caller has to look at pickFile before
  // it uses path.
  EXPECT_EQ(choice->path, "");
}

TEST_F(FixtureImportDialogTest, TheModeDialogOfADroppedFileListsChannelCountsAndPreviewsTheMode) {
  ModePreviews previews(files_);
  // The mode list comes from the question, the preview from the file at its path, so the mode
  // names have to agree with those in kSpotModes.
  const ModeQuestion question{"Acme Spot 250", "/lib/acme/spot.qxf", {{"Basic", 1}, {"Full", 4}}};
  const std::unique_ptr<QDialog> dialog = BuildModeDialog(nullptr, question, previews);
  auto* mode = Part<QComboBox>(*dialog, kLibraryModeName);
  ASSERT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->itemText(1), QStringLiteral("Full (4 channels)"));
  EXPECT_EQ(mode->accessibleName(), QStringLiteral("Mode"));
  EXPECT_EQ(PreviewRows(*dialog), QStringList{QStringLiteral("1|Dimmer|H> Dimmer|1 A|")});
  // Basic holds only Dimmer, which has a preset, so there is nothing to note. Full brings in
  // Sparkle and with it the label.
  EXPECT_FALSE(Part<QLabel>(*dialog, kModeNotesName)->isVisibleTo(dialog.get()));
  mode->setCurrentIndex(1);
  EXPECT_EQ(PreviewRows(*dialog).size(), 3);
  EXPECT_TRUE(Part<QLabel>(*dialog, kModeNotesName)->isVisibleTo(dialog.get()));
  // The answer is the bare mode name, without the channel count that the box shows beside it.
  EXPECT_EQ(ModeDialogChoice(*dialog), ModeChoice{"Full"});
}

}  // namespace
}  // namespace zandrel
