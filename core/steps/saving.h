// SPDX-License-Identifier: MIT
// Saving and quitting, free of any window: "Finished!" and Save As ask first
// while pages complain, then run the writer; Ctrl+S writes again to the
// profile's file; the quit question comes only for unsaved work and offers
// to save it.
#pragma once

#include <string>
#include <vector>

#include "core/checks/profile_check.h"
#include "core/profile/profile_writer.h"

namespace zandrel {

class MessageBoxes;
struct MessageBoxRequest;

struct FixtureProfile;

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

// Where Ctrl+S writes the profile.
struct ProfileFile {
  // The file the profile was opened from or last saved to; empty: neither.
  std::string path;
  // The file held what the pages do not (the reader's notes when it was
  // opened), which writing over it drops; the user has not agreed to that yet.
  bool dropsReaderNotes = false;
};

// Ctrl+S and the quit question's Save. Without a file, as SaveProfile. With
// one: the save-anyway question, the question before reader notes are lost
// (asked again after a No), then the file is written without dialog or
// completion message (the window says so itself). A failure is warned of and
// leaves the file as it was; Written gives the path, which file then holds.
SaveOutcome SaveToProfileFile(const FixtureProfile& profile, const std::vector<Complaint>& complaints,
                              const ProfileWriterPorts& ports, std::string& openedFile, ProfileFile& file);

// "Finished!" and Save As: SaveProfile, after which file is the one written.
SaveOutcome SaveProfileAs(const FixtureProfile& profile, const std::vector<Complaint>& complaints,
                          const ProfileWriterPorts& ports, std::string& openedFile, ProfileFile& file);

// The question before writing over a file whose reader notes would be lost.
MessageBoxRequest DropReaderNotesQuestion(const std::string& path);

// What the window's status line says after a save without the dialog.
std::string SavedNote(const std::string& path, const LocalDateTime& when);

enum class QuitChoice { Stay, Quit, SaveThenQuit };

// Cancel and the close box: without unsaved work the program quits at once;
// otherwise the quit question, with its designed text and Save beside Yes
// and No, decides.
QuitChoice AskToQuit(bool unsavedWork, MessageBoxes& messages);

// The quit question as the design words it.
MessageBoxRequest QuitQuestion();

}  // namespace zandrel
