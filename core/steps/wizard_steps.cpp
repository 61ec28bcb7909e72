#include "core/steps/wizard_steps.h"

#include <algorithm>

#include "core/ports/ports.h"

namespace zandrel {

bool FinishAllowedOn(int step) { return step == kTextsPage || step == kRangesPage; }

NavigationButtons ButtonsForStep(int step) {
  NavigationButtons buttons;
  buttons.previous = step != 0;
  buttons.finished = FinishAllowedOn(step);
  buttons.nexts = !buttons.finished;
  return buttons;
}

std::int16_t NextStep(std::int16_t step) {
  return static_cast<std::int16_t>(std::min<int>(step + 1, kPageCount - 1));
}

std::int16_t PreviousStep(std::int16_t step) { return static_cast<std::int16_t>(std::max<int>(step - 1, 0)); }

NavigationButtons ButtonsForOptionalSteps(int rangeTables, int palettes, int macros) {
  NavigationButtons buttons = ButtonsForStep(kTextsPage);
  const bool goOn = (rangeTables | palettes | macros) != 0;
  buttons.nexts = goOn;
  buttons.finished = !goOn;
  return buttons;
}

PanTiltSetting PanTiltDefaults(FixtureKind kind) {
  switch (kind) {
    case FixtureKind::MovingHead:
      return {true, "540", "270"};
    case FixtureKind::Mirror:
      return {true, "180", "90"};
    case FixtureKind::OtherKind:
      break;
  }
  return {false, "0", "0"};
}

std::string CreationNote(const LocalDateTime& now, std::string_view manifacturer, std::string_view model) {
  std::string note = DateText(now);
  note += ' ';
  note += TimeText(now);
  note += ' ';
  note += manifacturer;
  note += ' ';
  note += model;
  note += "- Created with ";
  note += kWindowCaption;
  return note;
}

}  // namespace zandrel
