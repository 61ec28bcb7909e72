// SPDX-License-Identifier: MIT
// Modal message boxes: the app shows Qt's, tests script the answers.
#pragma once

#include <string>

namespace zandrel {

// YesNoSave: Yes and No, and Save beside them for "save first, then do it".
enum class MessageButtons { Ok, YesNo, YesNoSave };
enum class MessageIcon { Information, Warning };
enum class MessageAnswer { Ok, Yes, No, Save };

struct MessageBoxRequest {
  std::string text;
  std::string title;
  MessageButtons buttons = MessageButtons::Ok;
  MessageIcon icon = MessageIcon::Information;
  MessageAnswer defaultAnswer = MessageAnswer::Ok;
  // More to read on request, such as a long list cut short in text; empty: none.
  std::string details = {};
};

// Show returns when the user has answered.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
};

}  // namespace zandrel
