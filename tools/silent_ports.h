// Ports for running the window with nobody at it (the page renderer and the
// window benchmarks): the save and open dialogs are always cancelled, every
// message box takes its default answer, and nothing is kept between runs.
#pragma once

#include <optional>
#include <string>

#include "core/ports/open_dialog.h"
#include "core/ports/ports.h"
#include "core/ports/save_dialog.h"
#include "core/ports/settings.h"

namespace zandrel {

class CancelledSaveDialog : public SaveFileDialog {
 public:
  void SetDialogTitle(const std::string&) override {}
  void SetFilter(const std::string&) override {}
  void SetFlags(int) override {}
  void SetCancelError(bool) override {}
  void SetFileName(const std::string&) override {}
  bool ShowSave() override { return false; }
  std::string FileName() const override { return {}; }
};

class CancelledOpenDialog : public FileOpenDialog {
 public:
  std::optional<std::string> ShowOpen(const OpenDialogRequest&) override { return std::nullopt; }
};

class DefaultAnswers : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override { return request.defaultAnswer; }
};

class NoSettings : public Settings {
 public:
  std::optional<std::string> Value(const std::string&) const override { return std::nullopt; }
  void SetValue(const std::string&, const std::string&) override {}
};

}  // namespace zandrel
