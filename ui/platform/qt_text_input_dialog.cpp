// SPDX-License-Identifier: MIT
#include "ui/platform/qt_text_input_dialog.h"

#include <QInputDialog>

namespace zandrel {

// Sets up a one-line input dialog from a request and, in Ask, runs it modally and hands back the
// text.
std::unique_ptr<QInputDialog> BuildTextInputDialog(QWidget* parent, const TextInputRequest& request) {
  auto dialog = std::make_unique<QInputDialog>(parent);
  dialog->setInputMode(QInputDialog::TextInput);
  dialog->setWindowTitle(QString::fromStdString(request.title));
  dialog->setLabelText(QString::fromStdString(request.prompt));
  dialog->setTextValue(QString::fromStdString(request.text));
  return dialog;
}

std::optional<std::string> QtTextInputDialog::Ask(const TextInputRequest& request) {
  const std::unique_ptr<QInputDialog> dialog = BuildTextInputDialog(parent_, request);
  // Cancelling gives no value, while confirming an empty line gives an empty string, so callers
  // can tell the two apart.
  if (dialog->exec() != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialog->textValue().toStdString();
}

}  // namespace zandrel
