// SPDX-License-Identifier: MIT
#include "ui/widgets/clean_text_boxes.h"

#include <algorithm>
#include <string>

#include "core/common/text_cleaning.h"

namespace zandrel {

// Cleans text for single-line and multi-line boxes, leaving it as it is when nothing needs
// cleaning. The validator never rejects input but rewrites it in place, and cleans the part before
// the caret separately to learn where the caret belongs.
QValidator::State SingleLineCleaner::validate(QString& input, int& pos) const {
  const std::string text = input.toStdString();
  if (!NeedsCleaning(text, TextBoxKind::SingleLine)) {
    return Acceptable;
  }
  // The caret stays behind what was before it.
  const QString kept = QString::fromStdString(CleanSingleLine(text));
  const QString before = QString::fromStdString(CleanSingleLine(input.left(pos).toStdString()));
  pos = static_cast<int>(std::min(before.size(), kept.size()));
  input = kept;
  return Acceptable;
}

QString CleanMultiLineText(const QString& text) {
  const std::string utf8 = text.toStdString();
  return NeedsCleaning(utf8, TextBoxKind::MultiLine) ? QString::fromStdString(CleanMultiLine(utf8)) : text;
}

}  // namespace zandrel
