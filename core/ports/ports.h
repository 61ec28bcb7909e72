// SPDX-License-Identifier: MIT
// Everything the program needs from outside the process, each behind a small
// interface: the app wires in the platform's versions, tests script their own.
#pragma once

#include <cstdint>
#include <string>

#include "core/common/date_time.h"

namespace zandrel {

// The window caption, also the title of the save dialog and of every message.
inline constexpr const char* kWindowCaption = "Quorvex - Zandrel";

class Clock {
 public:
  virtual ~Clock() = default;
  // Local wall-clock time, for the save stamp and the creation note.
  virtual LocalDateTime Now() const = 0;
  // A fine-grained, ever-changing count to reseed random numbers from.
  virtual std::uint64_t Ticks() const = 0;
};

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

// Modal message boxes; Show returns when the user has answered.
class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  virtual MessageAnswer Show(const MessageBoxRequest& request) = 0;
};

// Uniform pseudo-random numbers that can be reseeded.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void Reseed(std::uint64_t seed) = 0;
  // A number in [0, 1).
  virtual double NextUniform() = 0;
};

}  // namespace zandrel
