// SPDX-License-Identifier: MIT
#include "ui/window/grid_undo.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <QWidget>

namespace zandrel {
namespace {

// The platform's keys for the action, and the extra ones, each once.
QList<QKeySequence> KeysOf(QKeySequence::StandardKey action, std::initializer_list<QKeySequence> extra) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(action);
  for (const QKeySequence& key : extra) {
    if (!keys.contains(key)) {
      keys.append(key);
    }
  }
  return keys;
}

// Such a widget has its own undo of the typing, which takes the undo keys
// before a shortcut sees them; the other keys, such as Ctrl+Y where that is
// no undo key of the widget, do nothing there either.
bool TypingHasFocus() {
  const QWidget* focus = QApplication::focusWidget();
  if (const auto* combo = qobject_cast<const QComboBox*>(focus)) {
    return combo->isEditable();
  }
  return qobject_cast<const QLineEdit*>(focus) != nullptr || qobject_cast<const QAbstractSpinBox*>(focus) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(focus) != nullptr || qobject_cast<const QTextEdit*>(focus) != nullptr;
}

}  // namespace

GridUndo::GridUndo(QWidget& window, std::function<GridHistory*()> shownHistory)
    : QObject(&window), shownHistory_(std::move(shownHistory)) {
  const struct {
    QList<QKeySequence> keys;
    void (GridUndo::*run)() = nullptr;
  } actions[] = {
      {KeysOf(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}), &GridUndo::Undo},
      {KeysOf(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}),
       &GridUndo::Redo},
  };
  for (const auto& action : actions) {
    auto* shortcut = new QShortcut(&window);
    shortcut->setKeys(action.keys);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, action.run);
  }
}

void GridUndo::Undo() {
  if (TypingHasFocus()) {
    return;
  }
  if (GridHistory* history = shownHistory_()) {
    history->Undo();
  }
}

void GridUndo::Redo() {
  if (TypingHasFocus()) {
    return;
  }
  if (GridHistory* history = shownHistory_()) {
    history->Redo();
  }
}

}  // namespace zandrel
