#include "ui/platform/qt_save_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace zandrel {
namespace {

bool HasFlag(const SaveDialogSettings& settings, int flag) { return (settings.flags & flag) != 0; }

class ProfileSaveDialog : public QFileDialog {
 public:
  ProfileSaveDialog(QWidget* parent, bool pathMustExist)
      : QFileDialog(parent), pathMustExist_(pathMustExist) {}

  void accept() override {
    const QStringList files = selectedFiles();
    if (pathMustExist_ && !files.isEmpty() && !QFileInfo(files.constFirst()).absoluteDir().exists()) {
      return;  // stay open, the user can correct the path
    }
    QFileDialog::accept();
  }

 private:
  bool pathMustExist_;
};

}  // namespace

QString QtNameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
  QStringList filters;
  for (qsizetype index = 0; index + 1 < parts.size(); index += 2) {
    QString patterns = parts.at(index + 1);
    filters.append(parts.at(index) + QStringLiteral(" (") +
                   patterns.replace(QLatin1Char(';'), QLatin1Char(' ')) + QLatin1Char(')'));
  }
  return filters.join(QStringLiteral(";;"));
}

QString SaveDialogStartFolder(const std::string& initialFolder) {
  const QString remembered = QString::fromStdString(initialFolder);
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
  dialog->setOption(QFileDialog::DontConfirmOverwrite, !HasFlag(settings, kSaveFlagOverwritePrompt));
  dialog->setWindowTitle(QString::fromStdString(settings.title));
  dialog->setNameFilter(QtNameFilters(settings.filter));
  dialog->setDirectory(SaveDialogStartFolder(settings.initialFolder));
  dialog->selectFile(QString::fromStdString(settings.fileName));
  return dialog;
}

bool QtSaveFileDialog::ShowSave() {
  const std::unique_ptr<QFileDialog> dialog = BuildSaveFileDialog(parent_, settings_);
  const QString currentFolder = QDir::currentPath();
  const bool accepted = dialog->exec() == QDialog::Accepted && !dialog->selectedFiles().isEmpty();
  if (HasFlag(settings_, kSaveFlagNoChangeDir)) {
    QDir::setCurrent(currentFolder);
  }
  settings_.fileName = accepted ? dialog->selectedFiles().constFirst().toStdString() : std::string();
  return accepted || !cancelError_;
}

}  // namespace zandrel
