// SPDX-License-Identifier: MIT
// The wizard's navigation rules, free of any window: which page is shown,
// which of the four buttons may be pressed there, the pan and tilt settings
// per fixture kind, and the dated note that prefills the comment box. The
// window keeps a WizardState and asks these functions what to show.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/common/date_time.h"
#include "core/common/wizard_pages.h"
#include "core/profile/fixture_kind.h"

namespace zandrel {

// Ends the questions asked before entered data would be dropped.
inline constexpr std::string_view kDataLostWarning = "Any data collected will be lost!";

struct WizardState {
  std::int16_t CurrentStep = 0;
};

struct NavigationButtons {
  bool previous = false;
  bool nexts = false;
  bool finished = false;
  bool cancel = true;
};

// The buttons after a page is shown. The last page offers "Finished!" and no
// "Next >", so the step can never pass it.
NavigationButtons ButtonsForStep(int step);

// Whether "Finished!" may be pressed on a page.
bool FinishAllowedOn(int step);

// The step after a Next or Previous click, kept inside the pages.
std::int16_t NextStep(std::int16_t step);
std::int16_t PreviousStep(std::int16_t step);

// On the texts page the optional steps' check boxes swap Next and Finished:
// any ticked (or grey) box means the user goes on.
NavigationButtons ButtonsForOptionalSteps(int rangeTables, int palettes, int macros);

struct PanTiltSetting {
  bool enabled;
  const char* degreespan;
  const char* degreestilt;
};

// The degree boxes' settings for a kind ("Other kind of fixture" disables
// them with 0 and 0).
PanTiltSetting PanTiltDefaults(FixtureKind kind);

// Where the window stood and how large it was when the program last ended,
// kept in the settings under kWindowPlaceKey, in pixels.
inline constexpr const char* kWindowPlaceKey = "window/place";

struct WindowPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const WindowPlace&) const = default;
};

// "left top width height".
std::string WindowPlaceText(const WindowPlace& place);
// The place a WindowPlaceText gave; nothing for any other text, or for a
// width or height below 1.
std::optional<WindowPlace> ReadWindowPlace(std::string_view text);
// The place on a screen's free area: no larger than it, and moved in where
// it would reach past an edge, so that every part of the window is in reach.
WindowPlace FitOnScreen(WindowPlace place, const WindowPlace& screen);

// "mm-dd-yyyy hh:mm:ss <manufacturer> <model>- Created with <caption>".
std::string CreationNote(const LocalDateTime& now, std::string_view manifacturer, std::string_view model);

// Whether a line is a creation note, whatever names and time it holds.
bool IsCreationNote(std::string_view line);

// The comment box's text (lines separated by CR LF) with a fresh note: it
// takes the place of a creation note on the first line, or goes above the
// text when there is none, so whatever else was typed or read stays.
std::string WithFreshCreationNote(std::string_view text, std::string_view note);

// The text without the creation note on its first line, if it has one.
std::string WithoutCreationNote(std::string_view text);

}  // namespace zandrel
