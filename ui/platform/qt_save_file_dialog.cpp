// SPDX-License-Identifier: MIT
#include "ui/platform/qt_save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStringList>

namespace zandrel {
namespace {

// Builds and runs the save dialog from the settings collected beforehand. BuildSaveFileDialog
// turns the flags into dialog options and a constructor argument, which ProfileSaveDialog::accept
// checks when the user confirms. ShowSave runs that dialog and writes the outcome back into the
// same settings, where FileName reads it. The filter and start folder helpers stand apart from the
// save dialog's state.
bool HasFlag(const SaveDialogSettings& settings, int flag) { return (settings.flags & flag) != 0; }

// The texts are Qt's own, so that they read like the dialog's other
// messages and come translated with it.
class ProfileSaveDialog : public QFileDialog {
 public:
  ProfileSaveDialog(QWidget* parent, bool pathMustExist) : QFileDialog(parent), pathMustExist_(pathMustExist) {}

  // Runs when the user confirms. Returning without calling the base class keeps the dialog open;
  // only the last line lets it close.
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) {
      return;
    }
    const QFileInfo chosen(files.constFirst());
    const QDir folder = chosen.absoluteDir();
    if (pathMustExist_ && !folder.exists()) {
      // The dialog stays open, so that the user can correct the path.
      const QString text =
          QFileDialog::tr("%1\nDirectory not found.\nPlease verify the correct directory name was given.");
      QMessageBox::warning(this, windowTitle(), text.arg(QDir::toNativeSeparators(folder.absolutePath())));
      return;
    }
    // Qt asks only about a name that leads to a file, but a link that leads
    // nowhere, or round in a loop, is just as much there to be replaced.
    if (!testOption(DontConfirmOverwrite) && chosen.isSymLink() && !chosen.exists()) {
      // exists() follows the link while isSymLink() looks at the link itself, so both conditions
      // together mean a link without a reachable target.
      const QString text = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(chosen.fileName());
      if (QMessageBox::warning(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) !=
          QMessageBox::Yes) {
        return;
      }
    }
    // The base class still makes its own checks, among them the question about replacing an
    // ordinary file.
    QFileDialog::accept();
  }

 private:
  bool pathMustExist_;
};

}  // namespace

// For example, "Profiles|*.a;*.b|All|*" becomes "Profiles (*.a *.b);;All (*)".
QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  // Takes two parts at a time. A last label without patterns is dropped, and an empty filter,
  // which splits into one empty part, gives an empty result.
  for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
    QString patterns = parts.at(index + 1);
    filters.append(parts.at(index) + QStringLiteral(" (") + patterns.replace(QLatin1Char(';'), QLatin1Char(' ')) +
                   QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

QString FileDialogStartFolder(const std::string& initialFolder) {
  const QString remembered = QString::fromStdString(initialFolder);
  // The remembered folder may have been deleted or unmounted since, so it is checked at each call.
  if (!remembered.isEmpty() && QFileInfo(remembered).isDir()) {
    return remembered;
  }
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

std::unique_ptr<QFileDialog> BuildSaveFileDialog(QWidget* parent, const SaveDialogSettings& settings) {
  auto dialog = std::make_unique<ProfileSaveDialog>(parent, HasFlag(settings, kSaveFlagPathMustExist));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  // The option has the opposite sense of the flag. It silences both Qt's question and the one
  // about links in accept.
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !HasFlag(settings, kSaveFlagOverwritePrompt));
  dialog->setWindowTitle(QString::fromStdString(settings.title));
  dialog->setNameFilter(QtNameFilters(settings.filter));
  dialog->setDirectory(FileDialogStartFolder(settings.initialFolder));
  // Comes after setDirectory because a full path here moves the dialog to that file's own folder,
  // which setting the directory later would undo.
  dialog->selectFile(QString::fromStdString(settings.fileName));
  return dialog;
}

bool QtSaveFileDialog::ShowSave() {
  const std::unique_ptr<QFileDialog> dialog = BuildSaveFileDialog(parent_, settings_);
  const QString currentFolder = QDir::currentPath();
  const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  // Puts back the process's working directory as it was before the dialog ran, whether or not the
  // user accepted.
  if (HasFlag(settings_, kSaveFlagNoChangeDir)) {
    QDir::setCurrent(currentFolder);
  }
  // Cancelling clears the name, so a suggested name must be set again before the next ShowSave.
  settings_.fileName = accepted ? dialog->selectedFiles().constFirst().toStdString() : std::string();
  // Without cancelError_ a cancelled dialog also returns true; the caller can then tell only by
  // the empty FileName.
  return accepted || !cancelError_;
}

}  // namespace zandrel
