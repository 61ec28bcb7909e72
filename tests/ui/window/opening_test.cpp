// SPDX-License-Identifier: MIT
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <system_error>
#include <vector>

#include "core/channels/presets.h"
#include "core/profile/profile_reader.h"
#include "core/profile/profile_writer.h"
#include "core/steps/profile_opening.h"
#include "tests/ui/window/window_fixture.h"
#include "ui/cli/argument_bytes.h"

#include <QApplication>
#include "ui/widgets/usage_picture.h"
#include "ui/window/kind_buttons.h"

namespace zandrel {
namespace {

// Checks what happens to the window when a profile file is opened: by path, through Ctrl+O, or by
// a drop. The tests drive a real window while the file dialogs, message boxes, clock and settings
// come from the fixture, so a test first sets the path or answer, then triggers the open, then
// reads what was asked and what the pages show. Two yardsticks recur: the sample on the pages
// means the open went through, and an equal Snapshot means nothing moved. The sample in the data
// folder is only read; saves go to paths made with FilePath.
const std::string kExample = ZANDREL_TEST_DATA_DIR "/spot250.R20";

// Adds no state to the fixture: the helpers act on the current window, so their result depends on
// the step and the data the test left there.
class OpeningTest : public WindowTest {
 protected:
  // Every page shows the sample profile, Step 1 in front.
  void ExpectTheSampleOnEveryPage() {
    // CaptureProfile gathers the values back from the window, so this one comparison covers the
    // whole profile; the lines after it spot-check what the controls themselves display.
    EXPECT_EQ(window->CaptureProfile(), Spot250ProfileAsRead());
    // Steps count from 0, so Step 1 is 0. A test that has walked on since the open must click back
    // before it calls this helper.
    EXPECT_EQ(window->State().CurrentStep, 0);
    EXPECT_TRUE(Control<QGroupBox>("stepf", 0)->isVisible());
    EXPECT_TRUE(Control<QRadioButton>("movinghead")->isChecked());
    EXPECT_TRUE(Control<QLineEdit>("degreespan")->isEnabled());
    // Stops the helper before it reads cells of rows that are not there. An ASSERT in a helper
    // leaves only the helper, and the calling test runs on.
    ASSERT_EQ(DataRows("table"), 3);
    EXPECT_EQ(Cell("table", 1, kColAttributeType), QStringLiteral("E> Pan"));
    EXPECT_EQ(Cell("table", 2, kColDmx2), QStringLiteral("3"));
    EXPECT_EQ(Cell("table", 3, kColChannelType), QStringLiteral("HTP (usually dimmer)"));
    EXPECT_EQ(Control<QPlainTextEdit>("morecomment")->toPlainText(), QStringLiteral("Tour rig\nCheck gobo wheel"));
    EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("4"));
  }

  // The window's values, the step and the range table, to show nothing changed.
  struct Snapshot {
    // The member order matters: Take fills the struct by position.
    FixtureProfile profile;
    int step;
    std::vector<QString> ranges;
    QImage usage;
    // Compares member by member, the picture by its content. Usable only when nothing at all may
    // differ; where the profile is meant to change, compare single members instead.
    bool operator==(const Snapshot&) const = default;
  };
  Snapshot Take() const {
    // The two empty braces stand for ranges and usage, which are filled below.
    Snapshot snapshot{window->CaptureProfile(), window->State().CurrentStep, {}, {}};
    // Data rows and columns are numbered from 1; the three columns are start, end and label. Four
    // ranges therefore give twelve strings, row by row.
    for (int row = 1; row <= DataRows("range"); ++row) {
      for (int col = 1; col <= 3; ++col) {
        snapshot.ranges.push_back(Cell("range", row, col));
      }
    }
    // QImage shares its pixels and copies them on write, so a later redraw of the picture does not
    // alter the snapshot.
    snapshot.usage = Control<UsagePicture>("rpict")->Image();
    return snapshot;
  }

  // Four ranges in the range table, through its split panel.
  void SplitTheRangeTable() {
    // The range page is reached through goonrange, which is clicked on step 3, before going to
    // step 6. The window is left on step 6, which matters to a test that goes on from here.
    GoToStep(3);
    Click("goonrange");
    GoToStep(6);
    Click("Command2");
    // Set directly, replacing whatever number the panel proposed; 256 values in 4 parts make
    // ranges of 64.
    Control<QLineEdit>("arno")->setText(QStringLiteral("4"));
    Click("rgo");
    ASSERT_EQ(DataRows("range"), 4);
  }

  // Writes the first 400 bytes of the sample, which end inside the DMX section, so the reader
  // meets the end of the file where it expects END.
  std::string WriteDamaged(const char* name) {
    const std::string path = FilePath(name);
    // The stream is a temporary that ends with this statement, so the file is flushed and closed
    // before its path is returned. Binary mode keeps the line ends as they are in the sample.
    std::ofstream(path, std::ios::binary) << Spot250GoldenBytes().substr(0, 400);
    return path;
  }
};

// As main.cpp does with the command line's FILE, right after showing the window.
TEST_F(OpeningTest, TheCommandLinesFileFillsEveryPage) {
  EXPECT_TRUE(window->OpenProfile(kExample));
  EXPECT_TRUE(messages.shown.empty());  // a fresh window holds nothing to lose
  ExpectTheSampleOnEveryPage();
  EXPECT_EQ(settings.Value(kLastProfileFolderKey),
            QFileInfo(QString::fromStdString(kExample)).absolutePath().toStdString());
}

// Undo stops at the opened profile, and takes a change back to its count.
TEST_F(OpeningTest, UndoStopsAtTheOpenedProfile) {
  Click("nexts");
  Click("nexts");
  Click("adddef");
  Click("Command6", PresetNamed("pan"));  // a step before the open, which undo must not reach
  // The added row counts as entered data, so the open asks first and needs a scripted Yes.
  messages.answers = {MessageAnswer::Yes};
  ASSERT_TRUE(window->OpenProfile(kExample));
  Click("nexts");
  Click("nexts");
  Click("adddef");
  Click("Command6", PresetNamed("dimmer"));
  // The sample has 3 rows and 4 channels; one dimmer makes 4 and 5. Checking this first proves
  // there is a change for the undo to take back.
  ASSERT_EQ(DataRows("table"), 4);
  ASSERT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("5"));
  for (int press = 0; press < 2; ++press) {  // the second finds nothing more to undo
    // The shortcut goes to whatever holds the focus, as a real key press would, and to the window
    // if nothing does.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : window.get(), Qt::Key_Z, Qt::ControlModifier);
  }
  // Had the second press gone past the open, the count would no longer be the sample's 4.
  EXPECT_EQ(Control<QLabel>("dmxchannels")->text(), QStringLiteral("4"));
  // Back from the channel table to Step 1, where the helper expects the window to be.
  Click("previous");
  Click("previous");
  ExpectTheSampleOnEveryPage();
}

// Opened and finished, the file is the same but for the save stamp and the
// creation note; opened and finished again, only the two lines change.
TEST_F(OpeningTest, OpenedAndFinishedWritesTheSameFile) {
  ASSERT_TRUE(window->OpenProfile(kExample));
  GoToStep(3);
  dialog.chosenPath = FilePath("SPOT250.R20");
  Click("finished");

  std::string expected = Spot250GoldenBytes();
  // The saved file names its own path, so the path in the expected text must follow the file. The
  // stamp below is 19 characters long, old and new alike.
  expected.replace(expected.find(kSpot250Path), std::string(kSpot250Path).size(), dialog.chosenPath);
  expected.replace(expected.find("03-14-2004 18:05:09"), 19, "12-17-2024 09:05:03");
  // Inserted last and at the front: a first save adds this note above everything else.
  expected.insert(0, "; 12-17-2024 09:05:03 Acme Spot 250- Created with Quorvex - Zandrel\r\n");
  const std::string first = ReadFileBytes(dialog.chosenPath);
  EXPECT_EQ(first, expected);

  // A later clock makes the second save tell its own stamps from those already in the file.
  clock.now = {2025, 1, 2, 10, 11, 12};
  // No answer is scripted here: the save just before left nothing unsaved.
  ASSERT_TRUE(window->OpenProfile(dialog.chosenPath));
  GoToStep(3);
  Click("finished");
  // The loop ends because the new stamp does not contain the old one. It changes the creation note
  // and the save line, so a second note added by the second save would show up as a difference.
  for (std::size_t at = expected.find("12-17-2024 09:05:03"); at != std::string::npos;
       at = expected.find("12-17-2024 09:05:03")) {
    expected.replace(at, 19, "01-02-2025 10:11:12");
  }
  EXPECT_EQ(ReadFileBytes(dialog.chosenPath), expected);
}

// The pages hold whatever the reader gives, to the byte: the window writes
// what it opened. What the boxes would change of a file, the reader has
// changed already (and said so).
TEST_F(OpeningTest, ThePagesHoldTheProfileReadToTheByte) {
  // Five copies of the sample, each bent in other fields, so a failure points to a small set of
  // values through the traced index.
  std::vector<FixtureProfile> profiles(5, Spot250ProfileAsRead());
  profiles[0].manifacturer = std::string(30, 'M');
  profiles[0].model = " \"Spot\" \" 250 ";
  // Two characters of two and three bytes plus nine letters: 11 characters but 14 bytes, so a
  // limit counted in bytes would show here.
  profiles[0].nameondesk = "\xC3\xA9\xE2\x82\xAC" + std::string(9, 'N');
  profiles[1].kind = FixtureKind::OtherKind;
  // With both degrees at 0 the otherkind button is expected to be selected; the same kind with 630
  // degrees in the next profile selects none.
  profiles[1].degreespan = "0";
  profiles[1].degreestilt = "0";
  profiles[1].patchdisplay = "";
  profiles[1].morecomment = "\r\nlast\r\n";
  profiles[2].kind = FixtureKind::OtherKind;  // no button selected, degrees as typed
  profiles[2].degreespan = "630";
  profiles[2].patchdisplay = "END\r\nATTR\r\n\tx\r\n";
  profiles[3].kind = FixtureKind::Mirror;
  profiles[3].dmxchannels = "99";
  profiles[3].channels[0][kColComment] = "a\tb;\"c\"";
  profiles[3].channels[1][kColChannelType] = "";
  profiles[4].nameondesk = "SP\x01OT\t";
  // Split in two because a hex escape takes in every hex digit that follows: joined, \xA0 and b
  // would be read as one escape. The same holds for the c in patchdisplay below.
  profiles[4].model =
      "a\xC2\xA0"
      "b\x1B";
  profiles[4].degreestilt = "27\x7F";
  profiles[4].morecomment = "x\xC2\xA0y\x01";
  profiles[4].patchdisplay =
      "a\rb\xE2\x80\xA8"
      "c\xC2\xA0";
  // One entry per profile, in the same order; nullptr means that no button may be checked.
  const char* const checkedButtons[] = {"movinghead", "otherkind", nullptr, "mirror", "movinghead"};
  for (std::size_t index = 0; index < profiles.size(); ++index) {
    SCOPED_TRACE(index);
    dialog.chosenPath = FilePath(("profile" + std::to_string(index) + ".R20").c_str());
    // The writer gets its own message boxes, so that whatever it shows does not mix with the
    // window's messages.
    ScriptedMessageBoxes writerMessages;
    ASSERT_EQ(WriteProfile(profiles[index], {dialog, writerMessages, clock, files, settings}), WriteResult::Written);
    const ProfileReading reading = ReadProfile(ReadFileBytes(dialog.chosenPath));
    ASSERT_TRUE(reading.profile.has_value());
    // Profiles 0 to 3 must be read without a loss. Only the last, with its control characters and
    // non-breaking spaces, must have some reported.
    EXPECT_EQ(reading.losses.empty(), index < 4);
    messages.answers = {MessageAnswer::Yes};
    ASSERT_TRUE(window->OpenProfile(dialog.chosenPath));
    // Compared with what the reader gave, not with the profile written: for the last one these
    // differ, and the window has to match the reader.
    EXPECT_EQ(window->CaptureProfile(), *reading.profile);
    for (const KindButton& kind : kKindButtons) {
      const ControlName button = kind.name;
      const bool checked = checkedButtons[index] != nullptr && button.View() == checkedButtons[index];
      EXPECT_EQ(Control<QRadioButton>(button)->isChecked(), checked) << button;
    }
  }
}

// Sends the key to the grid and to a box of another page, so the shortcut may not depend on which
// control has the focus. A cancelled dialog must leave the step alone.
TEST_F(OpeningTest, CtrlOAnywhereOpensTheFileChosenInTheDialog) {
  settings.SetValue(kLastProfileFolderKey, "/shows/last");
  GoToStep(2);
  for (QWidget* focus : std::initializer_list<QWidget*>{Control<GridWidget>("table"), Control<QLineEdit>("arno")}) {
    QTest::keyClick(focus, Qt::Key_O, Qt::ControlModifier);  // cancelled
  }
  ASSERT_EQ(openDialog.requests.size(), 2u);
  EXPECT_EQ(openDialog.requests[0].title, "Quorvex - Zandrel");
  EXPECT_EQ(openDialog.requests[0].filter, "*.R20|*.R20");
  EXPECT_EQ(openDialog.requests[0].folder, "/shows/last");
  EXPECT_EQ(window->State().CurrentStep, 2);

  // Gives the range table and its picture a state that differs from a fresh window; otherwise the
  // comparison at the end could not tell kept from reset.
  SplitTheRangeTable();
  const Snapshot before = Take();
  openDialog.chosenPath = kExample;
  QTest::keyClick(Control<QLineEdit>("redittext"), Qt::Key_O, Qt::ControlModifier);
  ExpectTheSampleOnEveryPage();
  const Snapshot after = Take();
  // Only these two are compared, since the profile and the step do change. Range tables are not
  // part of a profile, and opening one leaves them standing.
  EXPECT_EQ(after.ranges, before.ranges);
  EXPECT_EQ(after.usage, before.usage);
}

TEST_F(OpeningTest, CtrlOOffersTheProfilesOpenedAndSavedLatelyThatAreStillThere) {
  const std::string opened = FilePath("opened.R20");
  const std::string gone = FilePath("gone.R20");
  // The order sets the history: gone is opened first, opened second, and the save below comes
  // last.
  for (const std::string& path : {gone, opened}) {
    std::ofstream(path, std::ios::binary) << Spot250GoldenBytes();
    ASSERT_TRUE(window->OpenProfile(path));
  }
  dialog.chosenPath = FilePath("saved.R20");
  Press(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
  std::filesystem::remove(gone);

  StartWindow();  // kept between runs
  Press(Qt::CTRL | Qt::Key_O);
  ASSERT_EQ(openDialog.requests.size(), 1u);
  // Newest first, the saved file ahead of the opened one; gone.R20 drops out because it no longer
  // exists when the dialog is asked for.
  EXPECT_EQ(openDialog.requests[0].recent, (std::vector<std::string>{dialog.chosenPath, opened}));
}

// Drops first on the window, then on a text box, which would take a dropped file as text by
// itself.
TEST_F(OpeningTest, ADroppedProfileOpensWhereverItLands) {
  EXPECT_FALSE(Drop(window.get(), QStringLiteral("/shows/notes.txt")));
  EXPECT_TRUE(Drop(window.get(), QString::fromStdString(kExample)));
  ExpectTheSampleOnEveryPage();

  Type("manifacturer", QStringLiteral("Other"));
  messages.answers = {MessageAnswer::Yes};
  auto* box = Control<QLineEdit>("manifacturer");
  EXPECT_TRUE(Drop(box, QString::fromStdString(kExample)));
  EXPECT_EQ(box->text(), QStringLiteral("Acme"));  // opened, not the file's name typed in
  // One question in all: the drop on the untouched window asked nothing, the one after typing did.
  EXPECT_EQ(messages.shown.size(), 1u);
}

// After opening, Finished! proposes the opened file rather than the name on
// desk, and saving replaces that file; saved elsewhere, the profile's file
// is the one written.
TEST_F(OpeningTest, FinishedProposesTheOpenedFileAndReplacesIt) {
  const std::string opened = FilePath("upper SPOT250.R20");
  // This is the path the name on desk would lead to. It holds other bytes, so a save that went
  // there by mistake is noticed.
  const std::string byName = FilePath("SPOT250.R20");
  std::ofstream(opened, std::ios::binary) << Spot250GoldenBytes();
  std::ofstream(byName, std::ios::binary) << "another profile";
  ASSERT_TRUE(window->OpenProfile(opened));
  GoToStep(3);
  dialog.chosenPath = opened;  // Enter on the proposal
  Click("finished");
  EXPECT_EQ(dialog.proposed, opened);
  EXPECT_NE(ReadFileBytes(opened).find("; file " + opened + " saved 12-17-2024 09:05:03"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(byName), "another profile");

  dialog.chosenPath = FilePath("copy.R20");
  Click("finished");
  // The proposal is made before the dialog answers, so the first save to the copy still proposes
  // the old file; only the next one proposes the copy.
  EXPECT_EQ(dialog.proposed, opened);
  Click("finished");
  EXPECT_EQ(dialog.proposed, dialog.chosenPath);
}

// Another file or a link is refused wherever it is dragged, the text
// boxes included, which would insert it as text; a drag of several files
// opens the first profile and says the others were left out.
TEST_F(OpeningTest, ADropOfAnythingButAProfileIsRefusedAndOfSeveralOpensOne) {
  Type("manifacturer", QStringLiteral("Acme"));
  const Snapshot before = Take();
  // A text edit of this kind is a scroll area, and drops land on its viewport rather than on the
  // widget itself.
  QWidget* comment = Control<QPlainTextEdit>("morecomment")->viewport();
  // A local file of another type, a link whose name ends like a profile, and both together: a
  // mixture without one local profile has nothing to open.
  const QList<QUrl> refused[] = {
      {QUrl::fromLocalFile(QStringLiteral("/shows/notes.txt"))},
      {QUrl(QStringLiteral("http://example.net/SPOT250.R20"))},
      {QUrl::fromLocalFile(QStringLiteral("/shows/notes.txt")), QUrl(QStringLiteral("https://example.net/a.R20"))},
  };
  QWidget* const targets[] = {window.get(), Control<QLineEdit>("manifacturer"), Control<QLineEdit>("model"), comment};
  for (QWidget* target : targets) {
    for (const QList<QUrl>& urls : refused) {
      EXPECT_FALSE(DropUrls(target, urls)) << target->objectName().toStdString();
    }
  }
  EXPECT_TRUE(Take() == before);
  EXPECT_TRUE(messages.shown.empty());

  const QString example = QString::fromStdString(kExample);
  messages.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(DropUrls(Control<QLineEdit>("model"), {QUrl::fromLocalFile(QStringLiteral("/shows/notes.txt")),
                                                     QUrl::fromLocalFile(example), QUrl::fromLocalFile(example)}));
  ExpectTheSampleOnEveryPage();
  ASSERT_EQ(messages.shown.size(), 2u);  // the question, then what was left out
  // Three files were dropped and one opened, which leaves 2. The same path given twice counts as
  // two files.
  EXPECT_EQ(messages.shown[1].text,
            "Only " + kExample + " has been opened: a drop opens one file, and the other 2 were left out.");
  EXPECT_EQ(messages.shown[1].icon, MessageIcon::Information);
}

// A name that is not UTF-8, as old sticks hold them: opened from the
// command line's bytes and from a drop's URL, and named readably when it fails.
TEST_F(OpeningTest, AFileNameInLatin1OpensAndIsNamedReadably) {
  // A lone E9 byte is Latin-1 for an accented e and not valid UTF-8.
  const std::string latin1 = FilePath("SPOT250") + "-caf\xE9.R20";
  std::ofstream(latin1, std::ios::binary) << Spot250GoldenBytes();
  const std::vector<std::string> arguments = {"zandrel", "-style", "fusion", latin1};
  // Decoding as UTF-8 turns that byte into a replacement character, so the text alone cannot lead
  // back to the file. That is why the raw arguments are passed along with it.
  const QString decoded = QString::fromLocal8Bit(latin1.c_str());
  ASSERT_TRUE(window->OpenProfile(BytesOfArgument(decoded, arguments)));
  ExpectTheSampleOnEveryPage();

  Type("manifacturer", QStringLiteral("Other"));
  messages.answers = {MessageAnswer::Yes};
  // The byte becomes %E9 while the slashes stay as they are, so the URL carries the name without a
  // loss.
  const QByteArray encoded = "file://" + QByteArray::fromStdString(latin1).toPercentEncoding("/");
  EXPECT_TRUE(DropUrls(window.get(), {QUrl::fromEncoded(encoded)}));
  ExpectTheSampleOnEveryPage();

  // Same path, now cut short: the open has to fail for its contents, and the message must still
  // name the file.
  std::ofstream(latin1, std::ios::binary) << Spot250GoldenBytes().substr(0, 400);
  messages.shown.clear();
  EXPECT_FALSE(window->OpenProfile(latin1));
  ASSERT_EQ(messages.shown.size(), 1u);
  // Finding the text at position 0 with a search that starts there tests for a prefix; the reason
  // after the colon is left open.
  EXPECT_EQ(messages.shown[0].text.rfind("File " + FilePath("SPOT250") + "-caf\xC3\xA9.R20 could not be opened: ", 0),
            0u);
}

TEST_F(OpeningTest, AFailedOpenWarnsAndChangesNothing) {
  EnterSampleNames();
  GoToStep(2);
  Click("adddef");
  Click("Command6", PresetNamed("pan"));
  const Snapshot before = Take();
  const std::string damaged = WriteDamaged("damaged.R20");
  const std::string missing = FilePath("missing.R20");

  EXPECT_FALSE(window->OpenProfile(damaged));
  EXPECT_FALSE(window->OpenProfile(missing));
  // Two warnings and no question, although data has been entered: a file that cannot be read fails
  // before the window asks about losing anything.
  ASSERT_EQ(messages.shown.size(), 2u);
  for (const MessageBoxRequest& warning : messages.shown) {
    EXPECT_EQ(warning.title, "Quorvex - Zandrel");
    EXPECT_EQ(warning.icon, MessageIcon::Warning);
    EXPECT_EQ(warning.buttons, MessageButtons::Ok);
  }
  EXPECT_EQ(messages.shown[0].text, "File " + damaged +
                                        " could not be opened: line 34: expected END to close the DMX section, "
                                        "found <end of file>");
  // The system's reason, in the language of the desktop.
  EXPECT_EQ(messages.shown[1].text,
            "File " + missing + " could not be opened: " + std::generic_category().message(ENOENT));
  EXPECT_TRUE(Take() == before);
  EXPECT_EQ(settings.Value(kLastProfileFolderKey), "");
}

// Follows the question through its cases: asked after typing, silent after a save, asked again
// after a cell edit.
TEST_F(OpeningTest, EnteredDataIsOnlyReplacedAfterAYes) {
  const std::string question = "Are you sure you want to open " + kExample + "? Any data collected will be lost!";
  Type("model", QStringLiteral("X1"));
  const Snapshot before = Take();
  messages.answers = {MessageAnswer::No};
  EXPECT_FALSE(window->OpenProfile(kExample));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, question);
  EXPECT_EQ(messages.shown[0].title, "Quorvex - Zandrel");
  EXPECT_EQ(messages.shown[0].buttons, MessageButtons::YesNo);
  EXPECT_EQ(messages.shown[0].icon, MessageIcon::Warning);
  // With No as the default, a hasty Enter keeps the data.
  EXPECT_EQ(messages.shown[0].defaultAnswer, MessageAnswer::No);
  EXPECT_TRUE(Take() == before);

  messages.answers = {MessageAnswer::Yes};
  EXPECT_TRUE(window->OpenProfile(kExample));
  ExpectTheSampleOnEveryPage();

  // Nothing entered since: walking the pages (Step 4 renews its note) and
  // writing the file ask nothing; a changed cell does.
  GoToStep(3);
  dialog.chosenPath = FilePath("SPOT250.R20");
  Click("finished");
  GoToStep(0);
  Type("model", QStringLiteral("X2"));
  GoToStep(3);
  Click("finished");
  // Counted after the saves, so that only a message from the open itself can change the number.
  const std::size_t shown = messages.shown.size();
  EXPECT_TRUE(window->OpenProfile(kExample));
  EXPECT_EQ(messages.shown.size(), shown);
  GoToStep(2);
  DoubleClickCell("table", 1, kColDmx1);
  // The typed digit is added to the 1 already in the cell, which gives 17.
  QTest::keyClicks(EditCombo(), QStringLiteral("7"));
  PressEnter(EditCombo());
  ASSERT_EQ(Cell("table", 1, kColDmx1), QStringLiteral("17"));
  messages.answers = {MessageAnswer::No};
  EXPECT_FALSE(window->OpenProfile(kExample));
  EXPECT_EQ(messages.shown.back().text, question);
  EXPECT_EQ(Cell("table", 1, kColDmx1), QStringLiteral("17"));
}

TEST_F(OpeningTest, WhatCouldNotBeTakenIsReportedOnceThePagesAreFilled) {
  std::string bytes = Spot250GoldenBytes();
  bytes.replace(bytes.find("MINDMX=1"), 8, "MINDMX=5");
  const std::string path = FilePath("odd.R20");
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_TRUE(window->OpenProfile(path));
  // The refused value costs only its own line: the pages show the same as for the intact sample.
  ExpectTheSampleOnEveryPage();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text,
            "File " + path + " has been opened, but not all of it could be taken:\nline 26: not kept: MINDMX=5");
}

}  // namespace
}  // namespace zandrel
