// SPDX-License-Identifier: MIT
#include "ui/widgets/clean_text_boxes.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <ostream>

// Checks that a validator cleans text both inserted and set by code, with QString printed readably
// when a check fails.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace zandrel {
namespace {

TEST(SingleLineCleaner, CleansInsertedTextAndKeepsTheCaretBehindIt) {
  QLineEdit box;
  box.setValidator(new SingleLineCleaner(&box));
  box.setText(QStringLiteral("abcd"));
  box.setCursorPosition(2);
  // Four characters go in at position 2 and come out as three, space, X, space, so the caret ends
  // at 5.
  box.insert(QStringLiteral("\r\nX\x1b"));
  EXPECT_EQ(box.text(), QStringLiteral("ab X cd"));
  EXPECT_EQ(box.cursorPosition(), 5);

  box.setText(QString::fromUtf8("S\0P\nOT", 6));  // set by the program: cleaned as well
  EXPECT_EQ(box.text(), QStringLiteral("SP OT"));
}

}  // namespace
}  // namespace zandrel
