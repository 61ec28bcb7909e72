// SPDX-License-Identifier: MIT
// The text input dialog on Qt: a QInputDialog for one line of text.
// BuildTextInputDialog gives the configured dialog without showing it.
#pragma once

#include <memory>

#include "core/ports/text_input_dialog.h"

class QInputDialog;
class QWidget;

namespace zandrel {

std::unique_ptr<QInputDialog> BuildTextInputDialog(QWidget* parent, const TextInputRequest& request);

class QtTextInputDialog : public TextInputDialog {
 public:
  explicit QtTextInputDialog(QWidget* parent) : parent_(parent) {}
  // The window the dialog opens over, once it exists.
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> Ask(const TextInputRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace zandrel
