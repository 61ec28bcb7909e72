// SPDX-License-Identifier: MIT
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/ui/window/window_fixture.h"

namespace zandrel {
namespace {

// Feeds line breaks, escape codes, broken UTF-8 and an emoji into the window's text boxes, then
// compares what the boxes hold with what the saved file contains. Each entry pairs one input with
// two expected forms, because a box may keep a character that the file can only write as a
// question mark. Deliver brings a text in as a key, an input method commit or a paste, and Enter
// wraps it to record what the box signals on the way. The later tests save through the scripted
// dialog and read the bytes back.
struct HostileCase {
  const char* name;
  QString text;
  QString kept;        // what a single-line box holds of it
  std::string inFile;  // the same as the file writes it
};

// A NUL vanishes, while a tab or an escape becomes one blank and a CR LF pair becomes a single
// blank. The explicit length 5 keeps fromUtf8 from stopping at the NUL. The emoji takes two QChars
// yet gives one "?" in the file, so the substitution counts characters, not UTF-16 units.
const HostileCase kHostileCases[] = {
    {"Nul", QString::fromUtf8("SP\0OT", 5), QStringLiteral("SPOT"), "SPOT"},
    {"CrLf", QStringLiteral("SP\r\nOT"), QStringLiteral("SP OT"), "SP OT"},
    {"EscapeSequence", QStringLiteral("SP\x1b[1mOT"), QStringLiteral("SP [1mOT"), "SP [1mOT"},
    {"Tab", QStringLiteral("SP\tOT"), QStringLiteral("SP OT"), "SP OT"},
    {"InvalidUtf8", QString::fromUtf8("SP\xFFOT"), QString::fromUtf8("SP\xEF\xBF\xBDOT"), "SP?OT"},
    {"Emoji", QString::fromUtf8("SP\xF0\x9F\x94\xA6OT"), QString::fromUtf8("SP\xF0\x9F\x94\xA6OT"), "SP?OT"},
};

// The ways a text gets into a box besides plain key clicks, which never
// type a control character.
enum class Route { KeyText, InputMethod, Paste };
// A new route must be listed here too, or the single-line box test passes over it.
constexpr Route kRoutes[] = {Route::KeyText, Route::InputMethod, Route::Paste};
const char* RouteName(Route route) {
  switch (route) {
    case Route::KeyText:
      return "key text";
    case Route::InputMethod:
      return "input method";
    case Route::Paste:
      return "paste";
  }
  return "";
}

// Inserts at the cursor or over the selection, so a caller that wants only this text in the box
// clears or selects first. sendEvent returns after the box has handled the event, and the result
// can be read at once.
void Deliver(QWidget* box, const QString& text, Route route) {
  switch (route) {
    case Route::KeyText: {
      // One key whose text is the whole string, as a remote or macro tool sends it.
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
      QApplication::sendEvent(box, &key);
      break;
    }
    case Route::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(box, &commit);
      break;
    }
    case Route::Paste:
      QGuiApplication::clipboard()->setText(text);
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      break;
  }
}

// The control category covers the C0 and C1 ranges and DEL. The line and paragraph separators have
// categories of their own in Unicode, so they are named one by one.
bool HoldsControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
  });
}

class HostileTextTest : public WindowTest {
 protected:
  // Empties the box, delivers the text and tells what the box then holds;
  // every text the box reported on the way goes into seen.
  QString Enter(QLineEdit* box, const QString& text, Route route, std::vector<QString>& seen) {
    // Clearing comes before the connections, so the signal for the emptied box does not land in
    // seen.
    box->clear();
    box->setFocus();
    // Both signals are watched: a box that took the raw text and repaired it afterwards would end
    // with the right content but would have reported the wrong one to its handlers.
    const QMetaObject::Connection edited =
        QObject::connect(box, &QLineEdit::textEdited, [&seen](const QString& now) { seen.push_back(now); });
    const QMetaObject::Connection changed =
        QObject::connect(box, &QLineEdit::textChanged, [&seen](const QString& now) { seen.push_back(now); });
    Deliver(box, text, route);
    // The lambdas hold a reference to the caller's vector, which lives for one delivery only; a
    // connection left in place would write to a dead object at the next edit.
    QObject::disconnect(edited);
    QObject::disconnect(changed);
    return box->text();
  }

  void PasteInto(ControlName name, const QString& text) {
    auto* box = Control<QLineEdit>(name);
    box->clear();
    box->setFocus();
    Deliver(box, text, Route::Paste);
  }
};

// Every single-line box of the window, the cell editor's field and the
// range and split panels' boxes included.
TEST_F(HostileTextTest, SingleLineBoxesHoldABlankForEachControlCharacterBeforeAnyHandlerSeesIt) {
  // The cell editor must be open before its line edit is collected below.
  GoToStep(2);
  DoubleClickCell("table", 1, kColAttributeLabel);
  ASSERT_TRUE(Control<QGroupBox>("editframe")->isVisible());
  std::vector<QLineEdit*> boxes;
  const ControlName singleLineBoxes[] = {"manifacturer", "model",     "nameondesk", "degreespan",
                                         "degreestilt",  "redittext", "arno",       "arpre"};
  for (const ControlName name : singleLineBoxes) {
    boxes.push_back(Control<QLineEdit>(name));
  }
  boxes.push_back(EditCombo()->lineEdit());

  // Nine boxes, six cases and three routes make 162 deliveries, so the failure text names all
  // three.
  for (QLineEdit* box : boxes) {
    for (const HostileCase& c : kHostileCases) {
      for (const Route route : kRoutes) {
        std::vector<QString> seen;
        EXPECT_EQ(Enter(box, c.text, route, seen), c.kept)
            << box->objectName().toStdString() << ", " << c.name << ", " << RouteName(route);
        for (const QString& text : seen) {
          EXPECT_FALSE(HoldsControlCharacter(text))
              << box->objectName().toStdString() << ", " << c.name << ", " << RouteName(route);
        }
      }
    }
  }
}

TEST_F(HostileTextTest, ProposedNameAndFileCarryWhatTheBoxesHold) {
  for (const HostileCase& c : kHostileCases) {
    GoToStep(0);
    PasteInto("manifacturer", c.text);
    PasteInto("model", c.text);
    PasteInto("nameondesk", c.text);
    GoToStep(2);
    DoubleClickCell("table", 1, kColAttributeLabel);
    // The paste has to replace the label already in the cell, not join it.
    EditCombo()->lineEdit()->selectAll();
    Deliver(EditCombo()->lineEdit(), c.text, Route::Paste);
    PressEnter(EditCombo()->lineEdit());
    EXPECT_EQ(Cell("table", 1, kColAttributeLabel), c.kept) << c.name;
    GoToStep(3);
    // Contains searches the whole record, so a call left from the previous case could satisfy it.
    dialog.calls.clear();
    dialog.chosenPath = FilePath("hostile.R20");
    Click("finished");

    // The proposed name follows the box, not the file: the emoji case expects the emoji here but
    // "?" in the bytes below.
    EXPECT_THAT(dialog.calls, testing::Contains("FileName=" + c.kept.toStdString() + ".R20")) << c.name;
    const std::string bytes = ReadFileBytes(dialog.chosenPath);
    // All three boxes got the same text, so the tab case looks for DEVICE SP OT followed by NAME
    // "SP OT" "SP OT".
    EXPECT_NE(bytes.find("\r\nDEVICE " + c.inFile + "\r\nNAME \"" + c.inFile + "\" \"" + c.inFile + "\"\r\n"),
              std::string::npos)
        << c.name;
    EXPECT_NE(bytes.find(" 1 \"" + c.inFile + "\" 0 0 0  ;\r\n"), std::string::npos) << c.name;
    for (const char byte : bytes) {
      // Where char is signed, a byte from 0x80 up would be negative and fail the comparison with
      // 0x20.
      const auto code = static_cast<unsigned char>(byte);
      EXPECT_TRUE(code >= 0x20 || byte == '\r' || byte == '\n') << c.name << ": byte " << int{code};
    }
  }
}

// A character the file writes as "?" stays in the box, and its page says so.
TEST_F(HostileTextTest, CharactersTheFileCannotHoldAreFlaggedOnTheirPage) {
  PasteInto("model", QString::fromUtf8("Spot \xF0\x9F\x94\xA6"));
  EXPECT_EQ(Control<QLineEdit>("model")->text(), QString::fromUtf8("Spot \xF0\x9F\x94\xA6"));
  EXPECT_TRUE(Control<QLabel>("errormessage", 0)
                  ->toolTip()
                  .contains(QStringLiteral("Model has a character the file cannot hold (written as ?)!")));

  Control<QLineEdit>("model")->selectAll();
  QTest::keyClick(Control<QLineEdit>("model"), Qt::Key_Delete);
  GoToStep(3);
  QWidget* patchdisplay = Control<QWidget>("patchdisplay");
  patchdisplay->setFocus();
  // Three UTF-8 bytes that make a single QChar, so the complaint is not tied to surrogate pairs
  // such as the emoji.
  Deliver(patchdisplay, QString::fromUtf8("\xE7\x81\xAF"), Route::Paste);
  EXPECT_EQ(Control<QLabel>("errormessage", 3)->text(),
            QStringLiteral("Patch text has a character the file cannot hold (written as ?)!\n"
                           "Complaints on other steps: Step 1 (4), Step 3 (5)"));
}

TEST_F(HostileTextTest, MultiLineBoxesKeepLineBreaksAndTabsAndDropOtherControls) {
  GoToStep(3);
  const ControlName multiLineBoxes[] = {"morecomment", "patchdisplay"};
  for (const ControlName name : multiLineBoxes) {
    QWidget* box = Control<QWidget>(name);
    box->setFocus();
    // Select all and Delete empties either kind of text widget without knowing its class.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    // The length 13 carries the text past its NUL. The paste leaves "a[1m", tab, "b", a line break
    // and "cd"; the next two deliveries add "e" and "f" at the cursor. Controls leave no blank
    // here, unlike in the single-line boxes.
    Deliver(box, QString::fromUtf8("a\x1b[1m\tb\r\nc\0d\x7f", 13), Route::Paste);
    Deliver(box, QStringLiteral("e\x07"), Route::KeyText);
    Deliver(box, QStringLiteral("f\x1b"), Route::InputMethod);
    const QString text = qobject_cast<QPlainTextEdit*>(box) != nullptr
                             ? qobject_cast<QPlainTextEdit*>(box)->toPlainText()
                             : qobject_cast<QTextEdit*>(box)->toPlainText();
    EXPECT_EQ(text, QStringLiteral("a[1m\tb\ncdef")) << name;
  }
  dialog.chosenPath = FilePath("texts.R20");
  Click("finished");
  const std::string bytes = ReadFileBytes(dialog.chosenPath);
  // rfind from position 0 can only match at the start, so the file must open with the text as "; "
  // lines. The box's bare line feed has become CR LF.
  EXPECT_EQ(bytes.rfind("; a[1m\tb\r\n; cdef\r\n; \r\n", 0), 0U) << bytes;
  EXPECT_NE(bytes.find("\r\nTEXT\r\na[1m\tb\r\ncdef\r\nEND\r\n"), std::string::npos) << bytes;
}

}  // namespace
}  // namespace zandrel
