// Ports for running the window with nobody at it (the page renderer and the
// window benchmarks): the save dialog is always cancelled and every message
// box takes its default answer.
#pragma once

#include <string>

#include "core/ports/ports.h"
#include "core/ports/save_dialog.h"

namespace zandrel {

class CancelledSaveDialog : public SaveFileDialog {
 public:
  void SetDialogTitle(const std::string&) override {}
  void SetFilter(const std::string&) override {}
  void SetFlags(int) override {}
  void SetCancelError(bool) override {}
  void SetFileName(const std::string&) override {}
  void SetInitialFolder(const std::string&) override {}
  bool ShowSave() override { return false; }
  std::string FileName() const override { return {}; }
};

class DefaultAnswers : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override { return request.defaultAnswer; }
};

}  // namespace zandrel
