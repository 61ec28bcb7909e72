// SPDX-License-Identifier: MIT
// Opening a saved profile, free of any window: the reading, its warning, the
// question before entered data is replaced, the report of what the profile
// does not hold, the kind button to select and the open dialog's folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "core/grid/text_grid.h"
#include "core/ports/message_boxes.h"
#include "core/profile/fixture_profile.h"
#include "core/profile/last_profile_folder.h"

namespace zandrel {

class FileInput;
struct OpenDialogRequest;

// The open dialog: the window caption as title, the writer's filter, the
// folder where the last profile was opened or saved.
OpenDialogRequest ProfileOpenRequest(const LastProfileFolder& lastFolder);

// Whether a value the writer takes differs from what the pages were last
// filled with (at start-up, an open or a write). The creation note does not
// count: showing Step 4 renews it by itself.
bool HoldsEnteredData(const FixtureProfile& shown, const FixtureProfile& filled);
// The same with the channel rows read from the channel grid, for a shown
// profile whose rows are not copied from it.
bool HoldsEnteredData(const FixtureProfile& shownFields, const TextGrid& channelGrid, const FixtureProfile& filled);

// The kind button to select for a profile, as the user would have: "Other
// kind of fixture" only with the degrees 0 and 0 that selecting it gives;
// another OtherKind profile has no button selected, as a fresh wizard.
std::optional<FixtureKind> KindButtonFor(const FixtureProfile& profile);

struct ProfileOpeningPorts {
  FileInput& files;
  MessageBoxes& messages;
};

struct ProfileOpening {
  // What to fill the pages with; nothing: the window stays as it is.
  std::optional<FixtureProfile> profile;
  // What of the file the profile does not hold, to show once the pages are
  // filled: the first twenty losses in the text, all listed in the details
  // when there are more.
  std::optional<MessageBoxRequest> lossReport;
};

// Said after a drop of several files or links, of which the file at path
// was opened and the others were not.
MessageBoxRequest OnlyTheFirstFileOpened(const std::string& path, std::size_t others);

// Reads the profile at path (the file system's bytes, shown readably even if
// not UTF-8). A file not read or refused gives only a warning with the path,
// the reason and any line. Over entered data a profile is taken only after a
// Yes to a question in the quit question's words.
ProfileOpening OpenProfileFile(const std::string& path, bool holdsEnteredData, const ProfileOpeningPorts& ports);

}  // namespace zandrel
