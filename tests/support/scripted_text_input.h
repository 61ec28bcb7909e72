// SPDX-License-Identifier: MIT
// A text input dialog that records every request and answers from a script:
// each answer in turn, none meaning the user cancelled; cancelled once the
// script is used up.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/ports/text_input_dialog.h"

namespace zandrel {

class ScriptedTextInput : public TextInputDialog {
 public:
  std::optional<std::string> Ask(const TextInputRequest& request) override {
    asked.push_back(request);
    if (answers.empty()) {
      return std::nullopt;
    }
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<std::optional<std::string>> answers;
  std::vector<TextInputRequest> asked;
};

}  // namespace zandrel
