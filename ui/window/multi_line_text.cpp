// SPDX-License-Identifier: MIT
#include "ui/window/multi_line_text.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace zandrel {

// Carries text between an edit box and strings whose lines end in CR LF, while the box itself is
// given bare LF. A widget of neither box type reads as empty and is left alone on writing.
std::string MultiLineText(const QWidget* box) {
  QString text;
  if (const auto* plain = qobject_cast<const QPlainTextEdit*>(box)) {
    text = plain->toPlainText();
  } else if (const auto* rich = qobject_cast<const QTextEdit*>(box)) {
    text = rich->toPlainText();
  }
  // Pairs shrink to LF first, or their CR would count as a second break: "a\r\nb\rc" becomes
  // "a\nb\nc" and then "a\r\nb\r\nc".
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QChar(u'\r'), QChar(u'\n'));
  text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
  return text.toStdString();
}

void SetMultiLineText(QWidget* box, const std::string& text) {
  QString lines = QString::fromStdString(text);
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->setPlainText(lines);
  } else if (auto* rich = qobject_cast<QTextEdit*>(box)) {
    rich->setPlainText(lines);
  }
}

}  // namespace zandrel
