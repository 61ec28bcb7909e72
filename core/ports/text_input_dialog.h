// SPDX-License-Identifier: MIT
// A small modal dialog that asks for one line of text. The app wires in
// Qt's input dialog; tests script the answers.
#pragma once

#include <optional>
#include <string>

namespace zandrel {

struct TextInputRequest {
  std::string title;
  std::string prompt;
  std::string text;  // what the field starts with
};

class TextInputDialog {
 public:
  virtual ~TextInputDialog() = default;
  // The text as confirmed; none when the dialog was cancelled.
  virtual std::optional<std::string> Ask(const TextInputRequest& request) = 0;
};

}  // namespace zandrel
