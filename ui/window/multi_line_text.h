// SPDX-License-Identifier: MIT
// The multi-line boxes' texts as the profile holds them: Qt's editors
// separate lines with LF, the profile's texts with CR LF.
#pragma once

#include <string>

class QWidget;

namespace zandrel {

// The text of a QPlainTextEdit or QTextEdit, its lines joined by CR LF.
std::string MultiLineText(const QWidget* box);

void SetMultiLineText(QWidget* box, const std::string& text);

}  // namespace zandrel
