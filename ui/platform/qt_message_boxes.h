// SPDX-License-Identifier: MIT
// Message boxes on Qt: QMessageBox set up from a MessageBoxRequest.
// BuildMessageBox gives the configured box without showing it.
#pragma once

#include <memory>

#include "core/ports/message_boxes.h"

class QMessageBox;
class QWidget;

namespace zandrel {

// Plain text (a path is never read as markup), the request's title, icon and
// buttons (Save with its letter underlined for Alt, as Yes and No have), its default answer as the default button when
// the box has it, and its details behind the box's "Show Details..." button, in a scrolling field; a box with details
// is wide enough for lines of a list not to wrap.
std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageBoxRequest& request);

// Moves the box, at the size it will show at, to the middle of the window
// that parent lies in, kept on that window's screen; a box without a shown
// window stays where the platform puts it.
void PlaceOver(QWidget& box, const QWidget* parent);

class QtMessageBoxes : public MessageBoxes {
 public:
  explicit QtMessageBoxes(QWidget* parent) : parent_(parent) {}
  // The window the modal boxes open over, once it exists.
  void SetParent(QWidget* parent) { parent_ = parent; }
  // A box closed without a button (Esc) answers Ok, or No where No is offered.
  MessageAnswer Show(const MessageBoxRequest& request) override;

 private:
  QWidget* parent_;
};

}  // namespace zandrel
