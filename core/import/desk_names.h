// SPDX-License-Identifier: MIT
// The name on the desk of imported profiles: the model's letters and digits
// in upper case, within the desk's 11 characters, with a short mark of the
// mode where a definition has several, so that its modes are told apart
// on the desk; and the names a whole run has given, kept apart.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "core/import/definition.h"

namespace zandrel {

// The model's letters and digits, at most kNameOnDeskMaxLength of them,
// upper case; "FIXTURE" when it has none.
std::string ProposedNameOnDesk(std::string_view model);

// ProposedNameOnDesk with the mode's mark at its end where the definition
// has more than one mode: the mode's channel count ("ROBIN600E37"), and a
// letter of its name where two modes have as many channels.
std::string ModeNameOnDesk(const FixtureDefinition& definition, const DefinitionMode& mode);

// The name with mark in place of its last characters, within the desk's
// length: the head profile of "COLORBAND42" is "COLORBAND4H".
std::string NameOnDeskWithMark(const std::string& name, std::string_view mark);

// The names given so far in one run (an import of a whole library): a name
// given before comes back with a number in place of its last characters.
class DeskNameReservations {
 public:
  std::string Reserve(const std::string& name);

 private:
  std::set<std::string> taken_;
};

}  // namespace zandrel
