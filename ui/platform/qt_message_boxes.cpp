// SPDX-License-Identifier: MIT
#include "ui/platform/qt_message_boxes.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>
#include <array>

namespace zandrel {
namespace {

// Turns a request into a QMessageBox and the button clicked back into an answer. Show makes the
// round trip: it builds the box, places it over the parent's window, runs it modally and reads the
// clicked button while the box still exists. One table serves both directions between answers and
// Qt's buttons, so they cannot disagree.
constexpr int kListLineCharacters = 90;

struct AnswerButton {
  MessageAnswer answer;
  QMessageBox::StandardButton button;
};

// An answer missing here goes unnoticed: ButtonFor gives NoButton for it, and AnswerFor falls back
// to Ok or No.
constexpr std::array<AnswerButton, 4> kAnswerButtons = {{
    {MessageAnswer::Ok, QMessageBox::Ok},
    {MessageAnswer::Yes, QMessageBox::Yes},
    {MessageAnswer::No, QMessageBox::No},
    {MessageAnswer::Save, QMessageBox::Save},
}};

QMessageBox::StandardButton ButtonFor(MessageAnswer answer) {
  for (const AnswerButton& entry : kAnswerButtons) {
    if (entry.answer == answer) {
      return entry.button;
    }
  }
  return QMessageBox::NoButton;
}

MessageAnswer AnswerFor(QMessageBox::StandardButton button, MessageButtons buttons) {
  for (const AnswerButton& entry : kAnswerButtons) {
    if (entry.button == button) {
      return entry.answer;
    }
  }
  // Reached when no button of the table was clicked, so dismissing a box cannot count as Yes or
  // Save.
  return buttons == MessageButtons::Ok ? MessageAnswer::Ok : MessageAnswer::No;
}

QMessageBox::StandardButtons ButtonSet(MessageButtons buttons) {
  switch (buttons) {
    case MessageButtons::Ok:
      return QMessageBox::Ok;
    case MessageButtons::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoSave:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Save;
  }
  Q_UNREACHABLE();
}

QMessageBox::Icon IconFor(MessageIcon icon) {
  return icon == MessageIcon::Warning ? QMessageBox::Warning : QMessageBox::Information;
}

}  // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(QWidget* parent, const MessageBoxRequest& request) {
  auto box = std::make_unique<QMessageBox>(parent);
  box->setTextFormat(Qt::PlainText);
  box->setText(QString::fromStdString(request.text));
  box->setWindowTitle(QString::fromStdString(request.title));
  box->setIcon(IconFor(request.icon));
  const QMessageBox::StandardButtons buttons = ButtonSet(request.buttons);
  // Creates the buttons, so it must come before the lookup of Save and the choice of the default.
  box->setStandardButtons(buttons);
  // Alt+S as Alt+Y and Alt+N, which the platform's captions underline already.
  if (QAbstractButton* save = box->button(QMessageBox::Save)) {
    save->setText(QStringLiteral("&Save"));
  }
  const QMessageBox::StandardButton defaultButton = ButtonFor(request.defaultAnswer);
  // A default without a button in this box is skipped: Save asked of a YesNo box leaves the
  // default to Qt.
  if (buttons.testFlag(defaultButton)) {
    box->setDefaultButton(defaultButton);
  }
  if (!request.details.empty()) {
    box->setDetailedText(QString::fromStdString(request.details));
    // A list is read line by line: wide enough that its lines need not wrap.
    auto* layout = qobject_cast<QGridLayout*>(box->layout());
    if (layout != nullptr) {
      // A row of no height across all columns forces the width: at an average of 8 pixels a
      // character, 90 characters make 720 pixels.
      layout->addItem(new QSpacerItem(box->fontMetrics().averageCharWidth() * kListLineCharacters, 0,
                                      QSizePolicy::Minimum, QSizePolicy::Fixed),
                      layout->rowCount(), 0, 1, layout->columnCount());
    }
  }
  return box;
}

void PlaceOver(QWidget& box, const QWidget* parent) {
  if (parent == nullptr || !parent->window()->isVisible()) {
    return;
  }
  const QWidget* window = parent->window();
  // A box not yet shown has no final size, and centring needs it.
  box.adjustSize();
  QRect place(QPoint(), box.size());
  place.moveCenter(window->frameGeometry().center());
  const QRect screen = window->screen()->availableGeometry();
  // On a screen from 0 to 1919 a box 400 wide starts at 1519 at most. The inner max keeps clamp's
  // bounds in order when the box is wider than the screen; its left edge then stays visible.
  place.moveLeft(std::clamp(place.left(), screen.left(), std::max(screen.left(), screen.right() - place.width())));
  place.moveTop(std::clamp(place.top(), screen.top(), std::max(screen.top(), screen.bottom() - place.height())));
  box.move(place.topLeft());
}

MessageAnswer QtMessageBoxes::Show(const MessageBoxRequest& request) {
  const std::unique_ptr<QMessageBox> box = BuildMessageBox(parent_, request);
  PlaceOver(*box, parent_);
  box->exec();
  return AnswerFor(box->standardButton(box->clickedButton()), request.buttons);
}

}  // namespace zandrel
