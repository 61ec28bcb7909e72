// SPDX-License-Identifier: MIT
// Text boxes that hold only what the core's cleaning rule keeps
// (core/common/text_cleaning.h), however the text arrives: typed, pasted,
// dropped, composed by an input method or set by the program. The text is
// cleaned before the box reports it changed, so no handler sees the raw text.
#pragma once

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QString>
#include <QValidator>

namespace zandrel {

// A single-line box's validator that puts a blank for each line break and
// control character and drops a NUL; it accepts whatever is left.
class SingleLineCleaner : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

// What a multi-line box keeps of a text: its line breaks and tabs, no other
// control character.
QString CleanMultiLineText(const QString& text);

// A multi-line box (QPlainTextEdit or QTextEdit) that cleans every text that
// comes in through the user: a paste or drop, a key's text, an input
// method's commit.
template <class Edit>
class CleanMultiLineBox : public Edit {
 public:
  using Edit::Edit;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    if (!source->hasText()) {
      Edit::insertFromMimeData(source);
      return;
    }
    QMimeData plain;
    plain.setText(CleanMultiLineText(source->text()));
    Edit::insertFromMimeData(&plain);
  }

  // A key whose text is only control characters is no typing (Backspace,
  // Ctrl+C) and goes on as it came; the box types nothing for it.
  void keyPressEvent(QKeyEvent* event) override {
    const QString text = CleanMultiLineText(event->text());
    if (text == event->text() || text.isEmpty()) {
      Edit::keyPressEvent(event);
      return;
    }
    QKeyEvent cleaned(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                      event->nativeVirtualKey(), event->nativeModifiers(), text, event->isAutoRepeat(),
                      static_cast<quint16>(event->count()), event->device());
    Edit::keyPressEvent(&cleaned);
    event->setAccepted(cleaned.isAccepted());
  }

  void inputMethodEvent(QInputMethodEvent* event) override {
    const QString commit = CleanMultiLineText(event->commitString());
    if (commit == event->commitString()) {
      Edit::inputMethodEvent(event);
      return;
    }
    QInputMethodEvent cleaned(event->preeditString(), event->attributes());
    cleaned.setCommitString(commit, event->replacementStart(), event->replacementLength());
    Edit::inputMethodEvent(&cleaned);
    event->setAccepted(cleaned.isAccepted());
  }
};

}  // namespace zandrel
