// SPDX-License-Identifier: MIT
// Message boxes that record every request and answer from a script, or with
// the box's default answer once the script has run out.
#pragma once

#include <deque>
#include <vector>

#include "core/ports/message_boxes.h"

namespace zandrel {

class ScriptedMessageBoxes : public MessageBoxes {
 public:
  MessageAnswer Show(const MessageBoxRequest& request) override {
    shown.push_back(request);
    if (answers.empty()) {
      return request.defaultAnswer;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
  }

  std::deque<MessageAnswer> answers;
  std::vector<MessageBoxRequest> shown;
};

}  // namespace zandrel
