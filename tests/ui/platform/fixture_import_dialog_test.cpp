// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "ui/platform/qt_fixture_import_dialog.h"

namespace zandrel {
namespace {

// Builds the fixture library dialog over three fixed entries and works it as a user would, finding
// its search box, list and mode box by object name. Text typed into the search box narrows the
// list, the entry then selected fills the mode box, and LibraryDialogChoice reads the path and
// mode back from the dialog.
const std::vector<LibraryEntry> kEntries = {
    {"/lib/acme/beam.qxf", "Acme", "Beam 16", {{"16 channel", 16}}},
    {"/lib/acme/spot.qxf", "Acme", "Spot 250", {{"Basic", 1}, {"Full", 12}}},
    {"/lib/bright/wash.qxf", "Brightline", "Wash 7", {{"7ch", 7}}},
};

TEST(FixtureImportDialog, TypingFiltersTheListAndTheModeOfTheSelectedEntryIsChosen) {
  const std::unique_ptr<QDialog> dialog = BuildFixtureLibraryDialog(nullptr, kEntries);
  auto* search = dialog->findChild<QLineEdit*>(QString::fromLatin1(kLibrarySearchName));
  auto* list = dialog->findChild<QListWidget*>(QString::fromLatin1(kLibraryListName));
  auto* mode = dialog->findChild<QComboBox*>(QString::fromLatin1(kLibraryModeName));
  ASSERT_TRUE(search && list && mode);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(1)->text(), QStringLiteral("Acme \u2013 Spot 250  (1, 12 ch)"));

  // Spot 250 alone meets both words: Beam 16 is from Acme too, but has 16 channels and no 12.
  QTest::keyClicks(search, QStringLiteral("acme 12"));
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(mode->count(), 2);
  EXPECT_EQ(mode->itemText(1), QStringLiteral("Full (12 channels)"));
  mode->setCurrentIndex(1);
  const std::optional<DefinitionChoice> choice = LibraryDialogChoice(*dialog);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->path, "/lib/acme/spot.qxf");
  EXPECT_EQ(choice->mode, "Full");

  // keyClicks adds to the text already there, so the box is emptied first.
  search->clear();
  QTest::keyClicks(search, QStringLiteral("nothing like it"));
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(mode->count(), 0);
  EXPECT_FALSE(LibraryDialogChoice(*dialog));
}

}  // namespace
}  // namespace zandrel
