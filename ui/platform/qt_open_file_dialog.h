// SPDX-License-Identifier: MIT
// The file-open dialog on Qt. BuildOpenFileDialog gives the configured
// dialog without showing it.
#pragma once

#include <memory>

#include "core/ports/open_dialog.h"

class QFileDialog;
class QWidget;

namespace zandrel {

// Qt's own dialog, as for saving: an existing file, the request's title and
// filter, opened in its folder while that is one, else in the documents
// folder as the save dialog; the request's recent files in a list of their
// own (recentprofiles) below.
std::unique_ptr<QFileDialog> BuildOpenFileDialog(QWidget* parent, const OpenDialogRequest& request);

class QtOpenFileDialog : public FileOpenDialog {
 public:
  explicit QtOpenFileDialog(QWidget* parent) : parent_(parent) {}
  // The window the modal dialog opens over, once it exists.
  void SetParent(QWidget* parent) { parent_ = parent; }
  std::optional<std::string> ShowOpen(const OpenDialogRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace zandrel
