// SPDX-License-Identifier: MIT
#include "core/steps/saving.h"

#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "core/common/date_time.h"
#include "core/common/window_caption.h"
#include "core/ports/clock.h"
#include "core/ports/message_boxes.h"
#include "core/profile/last_profile_folder.h"
#include "core/steps/wizard_steps.h"

namespace zandrel {

// Puts the questions that guard a save or a quit in front of the writer and tracks which file the
// next direct save goes to. SaveProfile asks about complaints and then runs WriteProfile;
// SaveProfileAs adds the new target to that. SaveToProfileFile writes straight to the known file,
// or falls back to SaveProfileAs when there is none. Each question comes before any writing, so an
// answer other than Yes ends the save with nothing written.
MessageBoxRequest SaveAnywayQuestion(const std::vector<Complaint>& complaints) {
  // The set drops repeats and sorts: complaints on pages 3, 1 and 3 are named as "Step 2 and Step
  // 4".
  std::set<int> pages;
  for (const Complaint& complaint : complaints) {
    pages.insert(complaint.page);
  }
  std::string named;
  for (auto page = pages.begin(); page != pages.end(); ++page) {
    if (page != pages.begin()) {
      // Only the last page is joined with "and", as in "Step 1, Step 3 and Step 6".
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

SaveOutcome SaveProfileAs(const FixtureProfile& profile, const std::vector<Complaint>& complaints,
                          const ProfileWriterPorts& ports, std::string& openedFile, ProfileFile& file) {
  SaveOutcome outcome = SaveProfile(profile, complaints, ports, openedFile);
  if (outcome.result == WriteResult::Written) {
    // Changed only after a successful write, so a cancelled or failed save keeps the earlier
    // target. The flag is false because the file now holds just what was written from the pages.
    file = {outcome.path, false};
  }
  return outcome;
}

MessageBoxRequest DropReaderNotesQuestion(const std::string& path) {
  // No by default: what goes is a hand edit, kept nowhere else.
  return {"When " + path +
              " was opened, it held text the pages do not hold (listed then). Saving writes over the file "
              "without it. Save anyway?",
          kWindowCaption, MessageButtons::YesNo, MessageIcon::Warning, MessageAnswer::No};
}

SaveOutcome SaveToProfileFile(const FixtureProfile& profile, const std::vector<Complaint>& complaints,
                              const ProfileWriterPorts& ports, std::string& openedFile, ProfileFile& file) {
  if (file.path.empty()) {
    return SaveProfileAs(profile, complaints, ports, openedFile, file);
  }
  if (!complaints.empty() && ports.messages.Show(SaveAnywayQuestion(complaints)) != MessageAnswer::Yes) {
    return {};
  }
  if (file.dropsReaderNotes && ports.messages.Show(DropReaderNotesQuestion(file.path)) != MessageAnswer::Yes) {
    return {};
  }
  // Cleared before the write, as the user has agreed by now; a retry after a failed write does not
  // ask again.
  file.dropsReaderNotes = false;
  std::string error;
  if (!SaveProfileFile(profile, file.path, ports.clock.Now(), ports.output, error)) {
    ports.messages.Show(WriteFailedWarning(file.path, error));
    return {WriteResult::Failed, {}};
  }
  // Reached only after success, so a folder that could not be written to is not remembered.
  LastProfileFolder(ports.settings).RememberFileAt(file.path);
  return {WriteResult::Written, file.path};
}

std::string SavedNote(const std::string& path, const LocalDateTime& when) {
  return "Saved " + std::filesystem::path(path).filename().string() + " at " + TimeText(when);
}

MessageBoxRequest QuitQuestion() {
  return {"Are you sure you want to quit? " + std::string(kDataLostWarning), kWindowCaption, MessageButtons::YesNoSave,
          MessageIcon::Warning, MessageAnswer::No};
}

// Only decides: on SaveThenQuit the caller has to run the save itself. Any answer but Yes or Save
// keeps the program open.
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
