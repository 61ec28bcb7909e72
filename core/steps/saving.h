// SPDX-License-Identifier: MIT
// Saving and quitting as the window offers them: "Finished!" (and Ctrl+S)
// asks first when pages still complain, then runs the profile writer; the
// quit question comes only when there is work not saved, and offers to save
// it first. The window captures the profile and the checks, and acts on the
// outcome.
#pragma once

#include <string>
#include <vector>

#include "core/checks/profile_check.h"
#include "core/ports/message_boxes.h"
#include "core/profile/fixture_profile.h"
#include "core/profile/profile_writer.h"

namespace zandrel {

// How a save ended, and for Written the file's path as the dialog gave it.
struct SaveOutcome {
  WriteResult result = WriteResult::Cancelled;
  std::string path;
};

// Asks, when complaints is not empty, whether to save anyway, naming the
// pages that complain; a No writes nothing (Cancelled). Then writes the
// profile through WriteProfile, for a profile opened from openedFile (empty:
// begun in the window), which it follows as WriteProfile does.
SaveOutcome SaveProfile(const FixtureProfile& profile, const std::vector<Complaint>& complaints,
                        const ProfileWriterPorts& ports, std::string& openedFile);

// The question asked before a profile with complaints is saved.
MessageBoxRequest SaveAnywayQuestion(const std::vector<Complaint>& complaints);

enum class QuitChoice { Stay, Quit, SaveThenQuit };

// Cancel and the close box: without unsaved work the program quits at once;
// otherwise the quit question, with its designed text and Save beside Yes
// and No, decides.
QuitChoice AskToQuit(bool unsavedWork, MessageBoxes& messages);

// The quit question as the design words it.
MessageBoxRequest QuitQuestion();

}  // namespace zandrel
