// SPDX-License-Identifier: MIT
#include "core/steps/saving.h"

#include <iterator>
#include <set>
#include <string>

#include "core/common/window_caption.h"
#include "core/steps/wizard_steps.h"

namespace zandrel {

MessageBoxRequest SaveAnywayQuestion(const std::vector<Complaint>& complaints) {
  std::set<int> pages;
  for (const Complaint& complaint : complaints) {
    pages.insert(complaint.page);
  }
  std::string named;
  for (auto page = pages.begin(); page != pages.end(); ++page) {
    if (page != pages.begin()) {
      named += std::next(page) == pages.end() ? " and " : ", ";
    }
    named += "Step " + std::to_string(*page + 1);
  }
  const char* verb = pages.size() == 1 ? " still has complaints" : " still have complaints";
  // Yes by default: the user asked to save, and the question only tells.
  return {named + verb + " (in red on the page). Save the profile anyway?", kWindowCaption, MessageButtons::YesNo,
          MessageIcon::Warning, MessageAnswer::Yes};
}

SaveOutcome SaveProfile(const FixtureProfile& profile, const std::vector<Complaint>& complaints,
                        const ProfileWriterPorts& ports, std::string& openedFile) {
  if (!complaints.empty() && ports.messages.Show(SaveAnywayQuestion(complaints)) != MessageAnswer::Yes) {
    return {};
  }
  SaveOutcome outcome{WriteProfile(profile, ports, openedFile), {}};
  if (outcome.result == WriteResult::Written) {
    outcome.path = ports.dialog.FileName();
  }
  return outcome;
}

MessageBoxRequest QuitQuestion() {
  return {"Are you sure you want to quit? " + std::string(kDataLostWarning), kWindowCaption, MessageButtons::YesNoSave,
          MessageIcon::Warning, MessageAnswer::No};
}

QuitChoice AskToQuit(bool unsavedWork, MessageBoxes& messages) {
  if (!unsavedWork) {
    return QuitChoice::Quit;
  }
  switch (messages.Show(QuitQuestion())) {
    case MessageAnswer::Yes:
      return QuitChoice::Quit;
    case MessageAnswer::Save:
      return QuitChoice::SaveThenQuit;
    case MessageAnswer::Ok:
    case MessageAnswer::No:
      break;
  }
  return QuitChoice::Stay;
}

}  // namespace zandrel
