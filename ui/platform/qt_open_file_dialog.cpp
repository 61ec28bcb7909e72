// SPDX-License-Identifier: MIT
#include "ui/platform/qt_open_file_dialog.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

#include "ui/platform/qt_save_file_dialog.h"

namespace zandrel {
namespace {

// A row below the dialog's own: choosing a recent file there selects it in
// its folder, so that Open (or Enter) opens it.
void OfferRecent(QFileDialog& dialog, const std::vector<std::string>& recent) {
  auto* layout = qobject_cast<QGridLayout*>(dialog.layout());
  // The row needs the grid of Qt's own dialog; without one the dialog simply offers no recent
  // files.
  if (layout == nullptr) {
    return;
  }
  auto* files = new QComboBox(&dialog);
  files->setObjectName(QStringLiteral("recentprofiles"));
  files->setAccessibleName(QStringLiteral("Recent profiles"));
  // A blank first item without a path, so no recent file looks chosen at the start; the handler
  // ignores it.
  files->addItem(QString());
  for (const std::string& path : recent) {
    const QString file = QString::fromStdString(path);
    // The full path travels as item data, so the caption is never parsed. Passing both parts in
    // one arg call keeps a "%2" in a file name from being replaced.
    files->addItem(QStringLiteral("%1  (%2)").arg(QFileInfo(file).fileName(), QFileInfo(file).absolutePath()), file);
  }
  auto* label = new QLabel(QStringLiteral("&Recent:"), &dialog);
  label->setBuddy(files);
  // Read once before adding, since the first addWidget raises the row count and the box would land
  // a row lower.
  const int row = layout->rowCount();
  layout->addWidget(label, row, 0);
  layout->addWidget(files, row, 1, 1, layout->columnCount() - 1);
  // activated fires only on the user's own choice, not on changes made by code.
  QObject::connect(files, &QComboBox::activated, &dialog, [&dialog, files](int index) {
    const QString file = files->itemData(index).toString();
    if (!file.isEmpty()) {
      dialog.setDirectory(QFileInfo(file).absolutePath());
      dialog.selectFile(file);
    }
  });
}

}  // namespace

std::unique_ptr<QFileDialog> BuildOpenFileDialog(QWidget* parent, const OpenDialogRequest& request) {
  auto dialog = std::make_unique<QFileDialog>(parent);
  // A native dialog has no Qt layout to which OfferRecent could add its row.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setWindowTitle(QString::fromStdString(request.title));
  dialog->setNameFilter(QtNameFilters(request.filter));
  dialog->setDirectory(FileDialogStartFolder(request.folder));
  if (!request.recent.empty()) {
    OfferRecent(*dialog, request.recent);
  }
  return dialog;
}

std::optional<std::string> QtOpenFileDialog::ShowOpen(const OpenDialogRequest& request) {
  const std::unique_ptr<QFileDialog> dialog = BuildOpenFileDialog(parent_, request);
  // Cancelling and accepting without a file both give nothing, which also keeps constFirst off an
  // empty list.
  if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  return dialog->selectedFiles().constFirst().toStdString();
}

}  // namespace zandrel
