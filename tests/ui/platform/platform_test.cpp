// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "core/common/window_caption.h"
#include "core/profile/last_profile_folder.h"
#include "core/profile/profile_writer.h"
#include "ui/platform/qt_message_boxes.h"
#include "ui/platform/qt_open_file_dialog.h"
#include "ui/platform/qt_save_file_dialog.h"
#include "ui/platform/qt_settings.h"
#include "ui/platform/qt_text_input_dialog.h"
#include "ui/platform/system_clock.h"

namespace zandrel {
namespace {

// Runs answer on the modal widget as soon as the event loop of exec shows it.
template <typename Widget>
void AnswerNextModal(std::function<void(Widget&)> answer) {
  // Has to be called before the call that blocks: the timer is only queued here and fires inside
  // that call's own event loop. The lambda copies answer because this function has returned by
  // then. The answer must close the widget, or the blocking call does not return.
  QTimer::singleShot(0, [answer] {
    auto* modal = qobject_cast<Widget*>(QApplication::activeModalWidget());
    ASSERT_NE(modal, nullptr);
    answer(*modal);
  });
}

// What the dialog's Save button does.
void Accept(QFileDialog& dialog) { QMetaObject::invokeMethod(&dialog, "accept", Qt::DirectConnection); }

TEST(BuildMessageBox, SetsTextTitleIconButtonsAndDefault) {
  const struct {
    const char* name;
    // The request goes in; the fields after it are what the built box should hold.
    MessageBoxRequest request;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
  } cases[] = {
      {"completion",
       {"File <b>x</b>.R20 has been created!", kWindowCaption, MessageButtons::Ok, MessageIcon::Information,
        MessageAnswer::Ok},
       QMessageBox::Information,
       QMessageBox::Ok,
       QMessageBox::Ok},
      {"quit question",
       {"Are you sure?", kWindowCaption, MessageButtons::YesNo, MessageIcon::Warning, MessageAnswer::No},
       QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No,
       QMessageBox::No},
      {"quit question with save",
       {"Are you sure?", kWindowCaption, MessageButtons::YesNoSave, MessageIcon::Warning, MessageAnswer::No},
       QMessageBox::Warning,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Save,
       QMessageBox::No},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, c.request);
    EXPECT_EQ(box->text().toStdString(), c.request.text);
    // Plain text keeps the <b> of the first case visible as typed, instead of turning a file name
    // into markup.
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), c.buttons);
    // defaultButton gives a pointer to the button, which standardButton turns back into the enum
    // value the cases use.
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
  }
}

TEST(QtMessageBoxes, ReturnsTheAnswerGiven) {
  const struct {
    const char* name;
    MessageButtons buttons;
    QMessageBox::StandardButton click;  // NoButton: press Esc
    MessageAnswer answer;
  } cases[] = {{"ok", MessageButtons::Ok, QMessageBox::Ok, MessageAnswer::Ok},
               {"yes", MessageButtons::YesNo, QMessageBox::Yes, MessageAnswer::Yes},
               {"no", MessageButtons::YesNo, QMessageBox::No, MessageAnswer::No},
               {"escape on yes/no", MessageButtons::YesNo, QMessageBox::NoButton, MessageAnswer::No},
               {"save", MessageButtons::YesNoSave, QMessageBox::Save, MessageAnswer::Save},
               {"yes beside save", MessageButtons::YesNoSave, QMessageBox::Yes, MessageAnswer::Yes},
               {"escape beside save", MessageButtons::YesNoSave, QMessageBox::NoButton, MessageAnswer::No}};
  // One object answers all the cases, so nothing of an earlier question may leak into the next.
  QtMessageBoxes boxes(nullptr);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The handler is set up before Show, which blocks until the box is closed.
    AnswerNextModal<QMessageBox>([click = c.click](QMessageBox& box) {
      if (click == QMessageBox::NoButton) {
        // Escape has to count as No wherever there is a No, also when Save stands beside it.
        QTest::keyClick(&box, Qt::Key_Escape);
      } else {
        box.button(click)->click();
      }
    });
    EXPECT_EQ(boxes.Show({"Question", kWindowCaption, c.buttons, MessageIcon::Warning, MessageAnswer::No}), c.answer);
  }
}

TEST(QtNameFilters, TurnsPairsIntoQtFilters) {
  // The input alternates label and pattern, split at "|". Here the label happens to be the pattern
  // as well.
  EXPECT_EQ(QtNameFilters("*.R20|*.R20"), QStringLiteral("*.R20 (*.R20)"));
  // Two pairs: "Text" and "*.txt;*.log" become "Text (*.txt *.log)", as Qt wants spaces between
  // patterns and ";;" between filters.
  EXPECT_EQ(QtNameFilters("Profiles|*.R20|Text|*.txt;*.log"), QStringLiteral("Profiles (*.R20);;Text (*.txt *.log)"));
  EXPECT_EQ(QtNameFilters(""), QString());
}

TEST(BuildSaveFileDialog, FollowsTheWritersSettings) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::unique_ptr<QFileDialog> dialog = BuildSaveFileDialog(
      nullptr, {kWindowCaption, kProfileFilter, kProfileDialogFlags, "SPOT250.R20", folder.path().toStdString()});
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
  EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.R20 (*.R20)")});
  // The overwrite question follows from the flags: kProfileDialogFlags asks for it, while
  // kSaveFlagPathMustExist alone, further down, turns it off.
  EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  // Without a default suffix, Qt adds no extension to a typed name.
  EXPECT_TRUE(dialog->defaultSuffix().isEmpty());
  EXPECT_EQ(dialog->directory().absolutePath(), folder.path());
  // The bare proposed name is taken relative to the start folder.
  EXPECT_EQ(dialog->selectedFiles(), QStringList{folder.filePath(QStringLiteral("SPOT250.R20"))});

  const std::unique_ptr<QFileDialog> withoutPrompt =
      BuildSaveFileDialog(nullptr, {kWindowCaption, kProfileFilter, kSaveFlagPathMustExist, "x.R20", ""});
  EXPECT_TRUE(withoutPrompt->testOption(QFileDialog::DontConfirmOverwrite));
}

// The documents folder follows HOME where no user-dirs file names another.
TEST(FileDialogStartFolder, IsTheGivenFolderOrTheDocumentsFolder) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  // HOME belongs to the whole process, so its value is kept here and put back at the end for the
  // tests that follow.
  const QByteArray realHome = qgetenv("HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // Must hold before anything below runs: the documents folder is later removed with all its
  // contents, and it has to be the one inside the temporary home.
  ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
  ASSERT_TRUE(QDir().mkpath(documents));
  // The letter outside ASCII shows that the path survives the way through std::string and back.
  const QString shows = home.filePath(QStringLiteral("Shows \u00e4"));
  ASSERT_TRUE(QDir().mkpath(shows));

  EXPECT_EQ(FileDialogStartFolder(shows.toStdString()), shows);
  EXPECT_EQ(FileDialogStartFolder(""), documents);
  EXPECT_EQ(BuildOpenFileDialog(nullptr, {kWindowCaption, kProfileFilter, ""})->directory().absolutePath(),
            QDir(documents).absolutePath());
  // A folder that no longer exists is treated like none given.
  EXPECT_EQ(FileDialogStartFolder(home.filePath(QStringLiteral("gone")).toStdString()), documents);
  ASSERT_TRUE(QDir(documents).removeRecursively());
  // With the documents folder gone too, the last resort is the home folder itself.
  EXPECT_EQ(FileDialogStartFolder(""), home.path());
  qputenv("HOME", realHome);
}

// Types path into the dialog's file name box, as the user would.
void TypeFileName(QFileDialog& dialog, const QString& path) {
  // This is the name Qt gives the input field of its own file dialog, so the dialog has to be
  // built from Qt widgets and not be the desktop's native one.
  auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(fileName, nullptr);
  fileName->setText(path);
}

// Accepts the dialog as its Save button does and answers each message box
// it raises with answer; the texts of those boxes.
QStringList AcceptAnswering(QFileDialog& dialog, QMessageBox::StandardButton answer) {
  QStringList shown;
  // Ties the timer to this call. If accepting raises no box, the timer has not fired yet, and
  // destroying this object cancels it; otherwise it could fire later and write to shown after its
  // end.
  QObject whileAccepting;
  QTimer::singleShot(0, &whileAccepting, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
    shown.append(box->text());
    box->button(answer)->click();
  });
  // Blocks while a message box is open, and the timer fires in that box's event loop. It fires
  // once, so one box is answered for each call.
  Accept(dialog);
  return shown;
}

TEST(BuildSaveFileDialog, SaysSoAndStaysOpenWhenTheTypedFolderIsMissing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString missing = folder.filePath(QStringLiteral("missing"));
  const QString message =
      missing + QStringLiteral("\nDirectory not found.\nPlease verify the correct directory name was given.");
  // The rows part the two conditions: the same missing folder is refused under kProfileDialogFlags
  // and let through when the flags hold only the overwrite prompt.
  const struct {
    const char* name;
    int flags;
    QString path;
    QStringList shown;
    bool accepted;
  } cases[] = {
      {"missing folder", kProfileDialogFlags, missing + QStringLiteral("/x.R20"), {message}, false},
      {"existing folder", kProfileDialogFlags, folder.filePath(QStringLiteral("x.R20")), {}, true},
      {"missing folder allowed", kSaveFlagOverwritePrompt, missing + QStringLiteral("/x.R20"), {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QFileDialog> dialog =
        BuildSaveFileDialog(nullptr, {kWindowCaption, kProfileFilter, c.flags, "", ""});
    TypeFileName(*dialog, c.path);
    EXPECT_EQ(AcceptAnswering(*dialog, QMessageBox::Ok), c.shown);
    // A dialog that was not closed still has the result it started with, which equals Rejected, so
    // "stays open" reads as not accepted.
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
  }
}

// The proposal after opening is the opened file's whole path: the dialog
// opens in its folder with its name, and Enter asks before replacing it.
TEST(BuildSaveFileDialog, AProposedPathOpensInItsFolderAndAsksBeforeReplacingIt) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QDir in(folder.path());
  // Two folders, so that the test can tell which one wins: "last" is passed as the start folder,
  // but the proposed path lies in "shows".
  ASSERT_TRUE(in.mkdir(QStringLiteral("shows")) && in.mkdir(QStringLiteral("last")));
  const QString opened = in.filePath(QStringLiteral("shows/upper SPOT250.R20"));
  // The file has to exist, or accepting would have nothing to ask about.
  QFile file(opened);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const std::unique_ptr<QFileDialog> dialog =
      BuildSaveFileDialog(nullptr, {kWindowCaption, kProfileFilter, kProfileDialogFlags, opened.toStdString(),
                                    in.filePath(QStringLiteral("last")).toStdString()});
  EXPECT_EQ(dialog->directory().absolutePath(), in.filePath(QStringLiteral("shows")));
  EXPECT_EQ(dialog->selectedFiles(), QStringList{opened});
  // The question names the file without its folder.
  EXPECT_EQ(AcceptAnswering(*dialog, QMessageBox::Yes),
            QStringList{QStringLiteral("upper SPOT250.R20 already exists.\nDo you want to replace it?")});
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_EQ(dialog->selectedFiles(), QStringList{opened});
}

TEST(BuildSaveFileDialog, AsksBeforeReplacingAnyNameThatIsThere) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QDir in(folder.path());
  QFile existing(in.filePath(QStringLiteral("existing.R20")));
  ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
  existing.close();
  // A link to a file that is not there. Checks that follow links say it does not exist, yet the
  // name is taken, so the question must still come.
  ASSERT_TRUE(QFile::link(QStringLiteral("nowhere.R20"), in.filePath(QStringLiteral("dangling.R20"))));
  // A link to itself cannot be resolved at all, but it too takes up its name.
  ASSERT_TRUE(QFile::link(QStringLiteral("loop.R20"), in.filePath(QStringLiteral("loop.R20"))));
  const QString question = QStringLiteral("%1 already exists.\nDo you want to replace it?");
  const struct {
    const char* name;
    int flags;
    QMessageBox::StandardButton answer;
    QStringList shown;
    bool accepted;
  } cases[] = {
      {"new.R20", kProfileDialogFlags, QMessageBox::Yes, {}, true},
      {"existing.R20", kProfileDialogFlags, QMessageBox::No, {question.arg(QStringLiteral("existing.R20"))}, false},
      {"dangling.R20", kProfileDialogFlags, QMessageBox::No, {question.arg(QStringLiteral("dangling.R20"))}, false},
      {"dangling.R20", kProfileDialogFlags, QMessageBox::Yes, {question.arg(QStringLiteral("dangling.R20"))}, true},
      {"loop.R20", kProfileDialogFlags, QMessageBox::Yes, {question.arg(QStringLiteral("loop.R20"))}, true},
      {"dangling.R20", kSaveFlagPathMustExist, QMessageBox::No, {}, true},
  };
  for (const auto& c : cases) {
    // dangling.R20 has three rows, so the name alone would not tell which of them failed; the
    // answer narrows it down.
    SCOPED_TRACE(std::string(c.name) + (c.answer == QMessageBox::Yes ? " yes" : " no"));
    const std::unique_ptr<QFileDialog> dialog =
        BuildSaveFileDialog(nullptr, {kWindowCaption, kProfileFilter, c.flags, "", ""});
    TypeFileName(*dialog, in.filePath(QString::fromUtf8(c.name)));
    // The last row expects no box although dangling.R20 is there, because its flags leave out the
    // overwrite prompt; its answer is then unused.
    EXPECT_EQ(AcceptAnswering(*dialog, c.answer), c.shown);
    EXPECT_EQ(dialog->result() == QDialog::Accepted, c.accepted);
  }
}

TEST(QtSaveFileDialog, ShowSaveGivesTheChosenPathOrFails) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString chosen = folder.filePath(QStringLiteral("SPOT250.R20"));
  const struct {
    const char* name;
    // Decides what ShowSave returns after a cancel: false when set, true when not. In the second
    // case only the empty file name tells a cancel from a choice.
    bool cancelError;
    bool accept;
    bool shown;
    std::string fileName;
  } cases[] = {{"chosen", true, true, true, chosen.toStdString()},
               {"cancelled", true, false, false, ""},
               {"cancelled quietly", false, false, true, ""}};
  QtSaveFileDialog dialog(nullptr);
  // Flags and folder are set once and must hold for all three rounds; the handler checks the
  // folder each time.
  dialog.SetFlags(kProfileDialogFlags);
  dialog.SetInitialFolder(folder.path().toStdString());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    dialog.SetCancelError(c.cancelError);
    // Set anew in each round, so an empty FileName after a cancel shows that the proposal was
    // cleared and not just absent.
    dialog.SetFileName("proposed.R20");
    AnswerNextModal<QFileDialog>([&chosen, &folder, accept = c.accept](QFileDialog& shown) {
      EXPECT_EQ(shown.directory().absolutePath(), folder.path());
      if (accept) {
        shown.selectFile(chosen);
        Accept(shown);
      } else {
        shown.reject();
      }
    });
    EXPECT_EQ(dialog.ShowSave(), c.shown);
    EXPECT_EQ(dialog.FileName(), c.fileName);
  }
}

TEST(QtTextInputDialog, AsksWithTitleAndPromptAndGivesTheTextOrNone) {
  // Built without being run, so the title, prompt and starting text can be read directly.
  const std::unique_ptr<QInputDialog> built =
      BuildTextInputDialog(nullptr, {kWindowCaption, "Name of the new range table:", "gobo"});
  EXPECT_EQ(built->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
  EXPECT_EQ(built->labelText(), QStringLiteral("Name of the new range table:"));
  EXPECT_EQ(built->textValue(), QStringLiteral("gobo"));
  EXPECT_EQ(built->inputMode(), QInputDialog::TextInput);

  QtTextInputDialog input(nullptr);
  AnswerNextModal<QInputDialog>([](QInputDialog& shown) {
    // The spaces at both ends are part of the input and have to come back untrimmed.
    shown.setTextValue(QStringLiteral(" r\u00e4der 2 "));
    shown.accept();
  });
  // The literal is split after \xA4 because a hex escape takes in as many hex digits as follow,
  // and the "de" of "der" would be read as part of it.
  EXPECT_EQ(input.Ask({kWindowCaption, "Name:", ""}), std::optional<std::string>(" r\xC3\xA4"
                                                                                 "der 2 "));
  AnswerNextModal<QInputDialog>([](QInputDialog& shown) { QTest::keyClick(&shown, Qt::Key_Escape); });
  // Escape gives no text at all, not the starting text "typed"; an empty string would mean that
  // the user confirmed an empty box.
  EXPECT_EQ(input.Ask({kWindowCaption, "Name:", "typed"}), std::nullopt);
}

// A second store on the same file stands for the next run of the program.
TEST(QtSettings, KeepsValuesInItsFileForTheNextRun) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("zandrel.ini"));
  const std::string shows = "/home/crew/Shows \xC3\xA4/tour";
  {
    // The inner scope ends this store before the second one opens, so the second can only know
    // what reached the file.
    QtSettings settings(file);
    // A key that was not set reads as an empty string, even while the file does not exist.
    EXPECT_EQ(settings.Value(kLastProfileFolderKey), "");
    settings.SetValue(kLastProfileFolderKey, shows);
    EXPECT_TRUE(QFileInfo::exists(file));  // stored at once
  }
  const QtSettings nextRun(file);
  EXPECT_EQ(nextRun.Value(kLastProfileFolderKey), shows);
  EXPECT_EQ(nextRun.Value("never/set"), "");
}

TEST(BuildOpenFileDialog, FollowsTheRequest) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::unique_ptr<QFileDialog> dialog =
      BuildOpenFileDialog(nullptr, {kWindowCaption, kProfileFilter, folder.path().toStdString()});
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Quorvex - Zandrel"));
  EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("*.R20 (*.R20)")});
  // Both sides go through QDir, so a difference in how the path is written does not count.
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
}

TEST(BuildOpenFileDialog, OffersTheRecentFilesAndSelectsTheOneChosen) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString recent = folder.filePath(QStringLiteral("MAC250.R20"));
  // The stream is a temporary, so the file is written and closed by the end of this statement,
  // before a dialog looks for it.
  std::ofstream(recent.toStdString()) << "x";
  EXPECT_EQ(BuildOpenFileDialog(nullptr, {kWindowCaption, kProfileFilter, ""})
                ->findChild<QComboBox*>(QStringLiteral("recentprofiles")),
            nullptr)
      << "nothing to offer, no list";
  const std::unique_ptr<QFileDialog> dialog =
      BuildOpenFileDialog(nullptr, {kWindowCaption, kProfileFilter, "", {recent.toStdString()}});
  auto* files = dialog->findChild<QComboBox*>(QStringLiteral("recentprofiles"));
  ASSERT_NE(files, nullptr);
  // One recent file makes two entries: the file stands at index 1, after a first entry that is not
  // a file.
  ASSERT_EQ(files->count(), 2);
  // Only the start is compared, as more text may follow the name.
  EXPECT_TRUE(files->itemText(1).startsWith(QStringLiteral("MAC250.R20"))) << files->itemText(1).toStdString();
  dialog->show();
  files->setCurrentIndex(1);
  // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the test
  // sends it itself.
  emit files->activated(1);
  // Lets any work that the choice put off until the event loop run before the result is read.
  QApplication::processEvents();
  EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
  EXPECT_EQ(dialog->selectedFiles(), QStringList{recent});
}

TEST(QtOpenFileDialog, ShowOpenGivesTheChosenPathOrNothing) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString chosen = folder.filePath(QStringLiteral("SPOT250.R20"));
  // The dialog takes existing files only, so the chosen one has to be on the disk before Accept.
  std::ofstream(chosen.toStdString()) << "x";
  QtOpenFileDialog dialog(nullptr);
  // The second pass reuses the dialog after a successful choice, so a path kept from the first
  // would show up as a wrong answer to the cancel.
  for (const bool accept : {true, false}) {
    AnswerNextModal<QFileDialog>([&chosen, accept](QFileDialog& shown) {
      if (accept) {
        shown.selectFile(chosen);
        Accept(shown);
      } else {
        shown.reject();
      }
    });
    const std::optional<std::string> path = dialog.ShowOpen({kWindowCaption, kProfileFilter, ""});
    EXPECT_EQ(path, accept ? std::optional<std::string>(chosen.toStdString()) : std::nullopt);
  }
}

TEST(SystemClock, GivesTheLocalTimeAndRisingTicks) {
  const SystemClock clock;
  const QDateTime before = QDateTime::currentDateTime();
  const LocalDateTime now = clock.Now();
  // The date is part of the comparison, so a run across midnight still gives a small difference.
  const QDateTime read(QDate(now.year, now.month, now.day), QTime(now.hour, now.minute, now.second));
  // Now carries whole seconds, so the two readings can differ by a second even when taken
  // together; 2 leaves room for that.
  EXPECT_LE(std::abs(before.secsTo(read)), 2);
  const std::uint64_t first = clock.Ticks();
  // At least a millisecond passes, so the strict comparison below needs ticks that advance at
  // least that often.
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_GT(clock.Ticks(), first);
}

}  // namespace
}  // namespace zandrel
