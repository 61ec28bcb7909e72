// SPDX-License-Identifier: MIT
#include "core/steps/wizard_steps.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "core/common/window_caption.h"
#include "core/ports/clock.h"
#include "core/profile/profile_format.h"
#include "core/profile/startup_values.h"

namespace zandrel {
namespace {

// Holds the wizard's rules as plain functions of their arguments: which buttons a page offers, the
// pan and tilt defaults of a kind, the creation note heading the comment text, and the window's
// stored place. The note functions depend on each other, as IsCreationNote must recognise what
// CreationNote builds for the other two to replace or strip it. WindowPlaceText and
// ReadWindowPlace likewise share one text form.
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kCreatedWith = "- Created with ";

// Without a line break find gives npos, and the whole text is the first line.
std::string_view FirstLine(std::string_view text) { return text.substr(0, text.find(kLineBreak)); }

}  // namespace

bool FinishAllowedOn(int step) { return step == kTextsPage || step == kRangesPage; }

NavigationButtons ButtonsForStep(int step) {
  NavigationButtons buttons;
  buttons.previous = step != 0;
  buttons.finished = FinishAllowedOn(step);
  buttons.nexts = !buttons.finished;
  return buttons;
}

// The sum is an int, so it cannot overflow before the limit applies; the last page leads to
// itself.
std::int16_t NextStep(std::int16_t step) { return static_cast<std::int16_t>(std::min<int>(step + 1, kPageCount - 1)); }

std::int16_t PreviousStep(std::int16_t step) { return static_cast<std::int16_t>(std::max<int>(step - 1, 0)); }

NavigationButtons ButtonsForOptionalSteps(int rangeTables, int palettes, int macros) {
  NavigationButtons buttons = ButtonsForStep(kTextsPage);
  // One count other than 0 is enough to go on: 0, 2 and 0 offer Next, three zeros offer Finished.
  const bool goOn = (rangeTables | palettes | macros) != 0;
  buttons.nexts = goOn;
  buttons.finished = !goOn;
  return buttons;
}

PanTiltSetting PanTiltDefaults(FixtureKind kind) {
  switch (kind) {
    case FixtureKind::MovingHead:
      return {true, kStartupDegreesPan, kStartupDegreesTilt};
    case FixtureKind::Mirror:
      return {true, "180", "90"};
    case FixtureKind::OtherKind:
      break;
  }
  return {false, "0", "0"};
}

// Any change to this layout has to be made in IsCreationNote too, or old notes pile up above the
// text instead of being replaced.
std::string CreationNote(const LocalDateTime& now, std::string_view manifacturer, std::string_view model) {
  std::string note = DateText(now);
  note += ' ';
  note += TimeText(now);
  note += ' ';
  note += manifacturer;
  note += ' ';
  note += model;
  note += kCreatedWith;
  note += kWindowCaption;
  return note;
}

bool IsCreationNote(std::string_view line) {
  // "mm-dd-yyyy hh:mm:ss ", then manufacturer, blank and model, then the end.
  constexpr std::size_t kStampSize = kDateTimeMask.size() + 1;
  const std::string ending = std::string(kCreatedWith) + kWindowCaption;
  // The length is tested first, as the subtraction and the index after it rely on it. The extra 1
  // is the blank between the names, present even when both are empty.
  if (line.size() < kStampSize + 1 + ending.size() || line.substr(line.size() - ending.size()) != ending ||
      !StartsWithDateTime(line) || line[kDateTimeMask.size()] != ' ') {
    return false;
  }
  const std::string_view names = line.substr(kStampSize, line.size() - kStampSize - ending.size());
  return names.find(' ') != std::string_view::npos;
}

std::string WithFreshCreationNote(std::string_view text, std::string_view note) {
  const std::string_view first = FirstLine(text);
  if (IsCreationNote(first)) {
    // The rest still starts with its own line break, so none is added here.
    return std::string(note).append(text.substr(first.size()));
  }
  if (text.empty()) {
    return std::string(note);
  }
  return std::string(note).append(kLineBreak).append(text);
}

std::string WithoutCreationNote(std::string_view text) {
  const std::string_view first = FirstLine(text);
  if (!IsCreationNote(first)) {
    return std::string(text);
  }
  text.remove_prefix(first.size());
  // The break goes with the note: a note above "hello" leaves "hello", and a note alone leaves an
  // empty text.
  if (text.substr(0, kLineBreak.size()) == kLineBreak) {
    text.remove_prefix(kLineBreak.size());
  }
  return std::string(text);
}

std::string WindowPlaceText(const WindowPlace& place) {
  return std::to_string(place.left) + " " + std::to_string(place.top) + " " + std::to_string(place.width) + " " +
         std::to_string(place.height);
}

std::optional<WindowPlace> ReadWindowPlace(std::string_view text) {
  std::array<int, 4> numbers{};
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) {
      if (at == end || *at != ' ') {
        return std::nullopt;
      }
      ++at;
    }
    // from_chars takes a minus sign but skips no blanks, so "-8 0 800 600" is read while a doubled
    // blank is refused, as is a number too large for int.
    const auto [next, error] = std::from_chars(at, end, numbers[i]);
    if (error != std::errc()) {
      return std::nullopt;
    }
    at = next;
  }
  if (at != end || numbers[2] < 1 || numbers[3] < 1) {
    return std::nullopt;
  }
  return WindowPlace{numbers[0], numbers[1], numbers[2], numbers[3]};
}

WindowPlace FitOnScreen(WindowPlace place, const WindowPlace& screen) {
  // The size is cut first, which keeps the upper limit of each clamp from falling below the lower
  // one. On a screen 1000 wide starting at 0, a window 400 wide at left 900 moves to 600.
  place.width = std::min(place.width, screen.width);
  place.height = std::min(place.height, screen.height);
  place.left = std::clamp(place.left, screen.left, screen.left + screen.width - place.width);
  place.top = std::clamp(place.top, screen.top, screen.top + screen.height - place.height);
  return place;
}

}  // namespace zandrel
