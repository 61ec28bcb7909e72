// SPDX-License-Identifier: MIT
// The command line's import of fixture definitions: one definition's mode
// into one profile, written through the same safe file output as the
// window's, or every mode of every definition under a folder into a tree of
// profiles, written all at once into a folder that no planted link can lead
// out of.
#pragma once

#include <ostream>
#include <string>

#include "core/common/exit_codes.h"

namespace zandrel {

class Clock;
class FileInput;
class FileOutput;
class ProfileTree;

struct ImportRequest {
  // One definition: its file, the mode (empty: the only one) and the profile.
  std::string definition;
  std::string mode;
  std::string output;
  // A whole library: the folder searched for fixture definitions of every
  // format, and the folder the profiles go under.
  std::string library;
  std::string outputDir;
  // --import writes a profile per head and one for the rest, "<output> head"
  // and "<output> master", in place of the whole mode.
  bool splitHeads = false;
};

struct ImportConsole {
  std::ostream& out;
  std::ostream& err;
  // The progress line is drawn only where a person watches.
  bool errIsTerminal = false;
};

struct ImportPorts {
  FileInput& input;
  FileOutput& files;
  ProfileTree& tree;
  const Clock& clock;
};

// Runs the request (a definition, or a library when library is set).
ExitCode RunImport(const ImportRequest& request, const ImportPorts& ports, ImportConsole& console);

}  // namespace zandrel
