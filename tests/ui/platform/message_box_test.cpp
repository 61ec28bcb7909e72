// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <memory>
#include <string>

#include "core/steps/profile_opening.h"
#include "core/steps/saving.h"
#include "tests/support/golden_files.h"
#include "tests/support/message_boxes.h"
#include "tests/support/opening_fakes.h"
#include "ui/platform/qt_message_boxes.h"

namespace zandrel {
namespace {

// A small laptop's screen, less a panel and the box's title bar.
constexpr int kSmallScreenWidth = 1366;
// 688 pixels are left for the box.
constexpr int kSmallScreenHeight = 768 - 80;

// The report of opening the sample file with lines channel records that are
// none, each left out.
MessageBoxRequest ReportOfJunkRecords(int lines) {
  std::string bytes = Spot250GoldenBytes();
  std::string junk;
  for (int line = 0; line < lines; ++line) {
    junk += "junk record " + std::to_string(line) + " that a hand edit left, long enough to be cut short\r\n";
  }
  // find stops at the line break before END and + 2 steps over it, so the junk starts on a line of
  // its own and its last line break leaves END on one too. The sample must contain this marker:
  // without it the sum would wrap round to 1.
  bytes.insert(bytes.find("\r\nEND\r\n") + 2, junk);
  MemoryFileInput input;
  ScriptedMessageBoxes messages;
  input.files["/shows/SPOT250.R20"] = bytes;
  const ProfileOpening opening = OpenProfileFile("/shows/SPOT250.R20", false, {input, messages});
  // An ASSERT cannot be used in a function that returns a value, so a missing report is recorded
  // here and an empty request is returned instead.
  EXPECT_TRUE(opening.lossReport.has_value());
  return opening.lossReport.value_or(MessageBoxRequest{});
}

// The box keeps its size on a small laptop's screen however many losses
// there are, with its details shown or not; the details hold every loss.
TEST(LossReportBox, TwoHundredLossesFitASmallScreen) {
  const std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, ReportOfJunkRecords(200));
  box->show();
  QApplication::processEvents();
  const auto fits = [&box](const char* state) {
    // Takes the larger of the two in each direction: a frame of 500 x 300 with a hint of 520 x 280
    // counts as 520 x 300.
    const QSize size = box->frameGeometry().size().expandedTo(box->sizeHint());
    EXPECT_LE(size.width(), kSmallScreenWidth) << state;
    EXPECT_LE(size.height(), kSmallScreenHeight) << state;
  };
  fits("details hidden");
  // The text itself names 20 of the 200 losses.
  EXPECT_TRUE(box->text().endsWith(QStringLiteral("\nand 180 more")));

  QAbstractButton* showDetails = nullptr;
  for (QAbstractButton* button : box->buttons()) {
    // The details button is recognised by its role, since its label depends on the language and on
    // whether the details are open.
    showDetails = box->buttonRole(button) == QMessageBox::ActionRole ? button : showDetails;
  }
  ASSERT_NE(showDetails, nullptr);
  showDetails->click();
  QApplication::processEvents();
  fits("details shown");
  const auto* details = box->findChild<QTextEdit*>();
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(details->isVisible());
  // 200 lines with no line break after the last make 199 breaks.
  EXPECT_EQ(details->toPlainText().count(QLatin1Char('\n')), 199);
}

TEST(LossReportBox, AShortReportHasNoDetails) {
  const std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, ReportOfJunkRecords(3));
  EXPECT_EQ(box->detailedText(), QString());
  // A button for details would be a second one.
  EXPECT_EQ(box->buttons().size(), 1);
}

TEST(PlaceOver, TheBoxStandsInTheMiddleOfTheWindowAndOnItsScreen) {
  QWidget window;
  window.setGeometry(120, 90, 650, 484);
  window.show();
  // The frame around the window is reliable only once the window is on the screen.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const std::unique_ptr<QMessageBox> box =
      BuildMessageBox(&window, {"Saving writes over the file.", "t", MessageButtons::YesNo});
  PlaceOver(*box, &window);
  // Centres are whole pixels, so odd sizes can put them one off in each direction, and
  // manhattanLength adds the two.
  EXPECT_LE((box->frameGeometry().center() - window.frameGeometry().center()).manhattanLength(), 2);

  window.move(-600, -400);  // mostly off the screen: the box stays on it
  PlaceOver(*box, &window);
  EXPECT_TRUE(window.screen()->availableGeometry().contains(box->geometry().topLeft()));

  const std::unique_ptr<QMessageBox> alone = BuildMessageBox(nullptr, {"x", "t"});
  const QPoint before = alone->pos();
  PlaceOver(*alone, nullptr);
  // With no window to stand over, the box is left where it was.
  EXPECT_EQ(alone->pos(), before);
}

TEST(QuitQuestionBox, EveryAnswerHasItsAltLetter) {
  const std::unique_ptr<QMessageBox> box = BuildMessageBox(nullptr, QuitQuestion());
  for (const QMessageBox::StandardButton answer : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Save}) {
    ASSERT_NE(box->button(answer), nullptr);
    // In a Qt button text, "&" marks the letter that works with Alt.
    EXPECT_TRUE(box->button(answer)->text().contains(QLatin1Char('&'))) << box->button(answer)->text().toStdString();
  }
}

}  // namespace
}  // namespace zandrel
