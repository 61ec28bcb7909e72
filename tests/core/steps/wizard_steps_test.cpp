// SPDX-License-Identifier: MIT
#include "core/steps/wizard_steps.h"

#include <gtest/gtest.h>

namespace zandrel {
namespace {

// Pins down the rules behind the wizard's pages, numbered 0 to 6, as functions that need no
// window. They decide which buttons a page offers, where Next and Previous lead, and which pan and
// tilt values a fixture kind starts with. The creation note tests go together: one fixes the exact
// text of the note, the next relies on that text to recognise an old note and replace it. The last
// tests store a window's place as text and fit it on a screen.
TEST(WizardSteps, ButtonsPerPage) {
  const struct {
    int step;
    bool previous, nexts, finished;
  } pages[] = {{0, false, true, false}, {1, true, true, false}, {2, true, true, false}, {3, true, false, true},
               {4, true, true, false},  {5, true, true, false}, {6, true, false, true}};
  for (const auto& page : pages) {
    const NavigationButtons buttons = ButtonsForStep(page.step);
    EXPECT_EQ(buttons.previous, page.previous) << "page " << page.step;
    EXPECT_EQ(buttons.nexts, page.nexts) << "page " << page.step;
    EXPECT_EQ(buttons.finished, page.finished) << "page " << page.step;
    EXPECT_TRUE(buttons.cancel) << "page " << page.step;
  }
}

// Steps stop at both ends: Next on page 6 and Previous on page 0 stay where they are.
TEST(WizardSteps, StepStaysInsideThePages) {
  EXPECT_EQ(NextStep(5), 6);
  EXPECT_EQ(NextStep(6), 6);
  EXPECT_EQ(PreviousStep(1), 0);
  EXPECT_EQ(PreviousStep(0), 0);
}

// One ticked box is enough for Next; with none ticked there is nowhere further to go and Finished
// takes its place.
TEST(WizardSteps, OptionalStepsSwapNextAndFinished) {
  EXPECT_TRUE(ButtonsForOptionalSteps(1, 0, 0).nexts);
  EXPECT_FALSE(ButtonsForOptionalSteps(1, 0, 0).finished);
  EXPECT_TRUE(ButtonsForOptionalSteps(2, 0, 0).nexts);  // a grey box counts as ticked
  EXPECT_FALSE(ButtonsForOptionalSteps(0, 0, 0).nexts);
  EXPECT_TRUE(ButtonsForOptionalSteps(0, 0, 0).finished);
}

TEST(WizardSteps, PanTiltDefaultsPerKind) {
  EXPECT_TRUE(PanTiltDefaults(FixtureKind::MovingHead).enabled);
  EXPECT_STREQ(PanTiltDefaults(FixtureKind::MovingHead).degreespan, "540");
  EXPECT_STREQ(PanTiltDefaults(FixtureKind::MovingHead).degreestilt, "270");
  EXPECT_STREQ(PanTiltDefaults(FixtureKind::Mirror).degreespan, "180");
  EXPECT_STREQ(PanTiltDefaults(FixtureKind::Mirror).degreestilt, "90");
  EXPECT_FALSE(PanTiltDefaults(FixtureKind::OtherKind).enabled);
  EXPECT_STREQ(PanTiltDefaults(FixtureKind::OtherKind).degreespan, "0");
}

// Names go in untrimmed and an empty one keeps its separator. " A " with no second name therefore
// has two spaces on either side of the A.
TEST(WizardSteps, CreationNoteKeepsTheFieldsAsTyped) {
  EXPECT_EQ(CreationNote({2024, 12, 17, 9, 5, 3}, "ABC", "X1"),
            "12-17-2024 09:05:03 ABC X1- Created with Quorvex - Zandrel");
  EXPECT_EQ(CreationNote({2024, 1, 2, 23, 0, 0}, " A ", ""),
            "01-02-2024 23:00:00  A  - Created with Quorvex - Zandrel");
}

// An old note is replaced only when it is the whole first line, whatever its time and names. In
// all other cases the fresh note goes above the text, which stays as typed, even if a note stands
// further down or has a word after it.
TEST(WizardSteps, FreshCreationNoteReplacesOnlyAnEarlierOne) {
  const std::string fresh = CreationNote({2025, 1, 2, 10, 11, 12}, "ABC", "X1");
  const std::string earlier = CreationNote({2024, 12, 17, 9, 5, 3}, "Old", "Name");
  const struct {
    const char* name;
    std::string text;
    std::string merged;
  } cases[] = {
      {"empty box", "", fresh},
      {"only an earlier note", earlier, fresh},
      {"lines typed below the note", earlier + "\r\nTour rig\r\n\r\nCheck", fresh + "\r\nTour rig\r\n\r\nCheck"},
      {"a break after the note", earlier + "\r\n", fresh + "\r\n"},
      {"no note: goes above", "Tour rig\r\nCheck", fresh + "\r\nTour rig\r\nCheck"},
      {"a note below the first line stays", "Tour rig\r\n" + earlier, fresh + "\r\nTour rig\r\n" + earlier},
      {"a note with a typed word after it is text", earlier + " ok", fresh + "\r\n" + earlier + " ok"},
      {"a note with empty names", CreationNote({2024, 1, 2, 3, 4, 5}, "", ""), fresh},
      {"the caption alone is no note", "- Created with Quorvex - Zandrel",
       fresh + "\r\n- Created with Quorvex - Zandrel"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WithFreshCreationNote(c.text, fresh), c.merged) << c.name;
    // Whatever is not the note is kept as it was.
    EXPECT_EQ(WithoutCreationNote(c.merged), WithoutCreationNote(c.text)) << c.name;
  }
  EXPECT_EQ(WithoutCreationNote(earlier + "\r\nTour rig"), "Tour rig");
  EXPECT_EQ(WithoutCreationNote("Tour rig"), "Tour rig");
}

// Four whole numbers with single spaces between them are accepted, nothing before or after. The
// position may be negative, as -20 shows, but a width of 0 or a height of -4 is refused.
TEST(WindowPlace, ReadsBackWhatItWroteAndRefusesAnythingElse) {
  const WindowPlace place{-20, 35, 900, 650};
  EXPECT_EQ(ReadWindowPlace(WindowPlaceText(place)), place);
  for (const char* text :
       {"", "1 2 3", "1 2 3 4 5", "1 2 0 4", "1 2 3 -4", "1  2 3 4", "1 2 3 4 ", "a b c d", "1,5 2 3 4"}) {
    EXPECT_EQ(ReadWindowPlace(text), std::nullopt) << text;
  }
}

// A window is moved before it is made smaller. At left 1000 with width 650 it would end at 1650,
// so it moves to 1280 - 650 = 630, and likewise to 1024 - 484 = 540 from the top. Only a size
// larger than the screen is cut, and that side then starts at the screen's edge.
TEST(WindowPlace, FitsOnTheScreenEveryPartInReach) {
  const WindowPlace screen{0, 0, 1280, 1024};
  const struct {
    WindowPlace wanted;
    WindowPlace fitted;
  } cases[] = {
      {{100, 80, 650, 484}, {100, 80, 650, 484}},
      {{1000, 900, 650, 484}, {630, 540, 650, 484}},  // past the bottom right
      {{-300, -50, 650, 484}, {0, 0, 650, 484}},      // past the top left
      {{0, 0, 1300, 968}, {0, 0, 1280, 968}},         // wider than the screen
      {{500, 500, 2000, 2000}, {0, 0, 1280, 1024}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitOnScreen(c.wanted, screen), c.fitted) << WindowPlaceText(c.wanted);
  }
  // The limits count from the screen's own corner, so a window at 0 is brought to 1280, not left
  // on the neighbouring screen.
  EXPECT_EQ(FitOnScreen({0, 0, 650, 484}, {1280, 0, 1920, 1080}), (WindowPlace{1280, 0, 650, 484}))
      << "a second screen";
}

}  // namespace
}  // namespace zandrel
