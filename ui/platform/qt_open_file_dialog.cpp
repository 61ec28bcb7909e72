// SPDX-License-Identifier: MIT
#include "ui/platform/qt_open_file_dialog.h"

#include <QFileDialog>

#include "ui/platform/qt_save_file_dialog.h"

namespace zandrel {

// Sets up a file-open dialog from a request and, in ShowOpen, runs it modally and returns the
// chosen path. Filter and start folder go through the helpers of the save dialog, so both dialogs
// treat them alike.
std::unique_ptr<QFileDialog> BuildOpenFileDialog(QWidget* parent, const OpenDialogRequest& request) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setWindowTitle(QString::fromStdString(request.title));
  dialog->setNameFilter(QtNameFilters(request.filter));
  dialog->setDirectory(FileDialogStartFolder(request.folder));
  return dialog;
}

std::optional<std::string> QtOpenFileDialog::ShowOpen(const OpenDialogRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = BuildOpenFileDialog(parent_, request);
  // Cancelling and an empty selection both give no path; the second test also guards constFirst
  // below.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog->selectedFiles().constFirst().toStdString();
}

}  // namespace zandrel
