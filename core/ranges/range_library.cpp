// SPDX-License-Identifier: MIT
#include "core/ranges/range_library.h"

#include <algorithm>
#include <optional>

#include "core/common/window_caption.h"
#include "core/ports/message_boxes.h"
#include "core/ports/range_table_store.h"
#include "core/ports/text_input_dialog.h"
#include "core/ranges/range_table.h"
#include "core/ranges/range_table_file.h"
#include "core/ranges/range_table_names.h"

namespace zandrel {
namespace {

// Keeps a sorted list of the stored table names with one selection, and turns load, save, replace
// and delete requests into calls to the store. The selection is an index into names_ or
// kNoSelection; Refresh finds it again by name, because a table added or removed shifts the
// indexes. Saving, replacing and deleting end in a Refresh once the store has been called, whether
// or not it succeeded. Store failures come back as a status, which is turned into a warning box.
std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

std::string NameRefusal(NameProblem problem) {
  switch (problem) {
    case NameProblem::Empty:
      return "Please give the range table a name.";
    case NameProblem::PathSeparator:
      return "A range table name cannot contain / or \\.";
    case NameProblem::ControlCharacter:
      return "A range table name cannot contain tabs, line breaks or other control characters.";
    case NameProblem::TooLong:
      return "A range table name can be at most " + std::to_string(kMaxRangeTableNameLength) + " characters long.";
    case NameProblem::None:
      break;
  }
  return {};
}

}  // namespace

void RangeLibrary::Refresh() {
  // The name is copied before names_ is replaced, since SelectedName refers to a string inside
  // that list.
  const std::optional<std::string> selected =
      HasSelection() ? std::optional<std::string>(SelectedName()) : std::nullopt;
  StoredNames listed = store_.List();
  if (!listed.status.Ok()) {
    // After a failed listing the list is empty, so the selection goes too and load, over write and
    // delete do nothing until a later Refresh succeeds.
    listed.names.clear();
    Tell("The saved range tables could not be listed (" + listed.status.where + "): " + listed.status.reason + ".");
  }
  names_ = std::move(listed.names);
  SortNaturally(names_);
  selected_ = kNoSelection;
  if (selected) {
    SelectName(*selected);
  }
}

void RangeLibrary::Select(int index) {
  selected_ = index >= 0 && index < static_cast<int>(names_.size()) ? index : kNoSelection;
}

void RangeLibrary::SelectName(const std::string& name) {
  const auto found = std::find(names_.begin(), names_.end(), name);
  Select(found == names_.end() ? kNoSelection : static_cast<int>(found - names_.begin()));
}

void RangeLibrary::Load() {
  if (!HasSelection()) {
    return;
  }
  // A copy, because a NotFound failure refreshes the list while this name is still in use.
  const std::string name = SelectedName();
  StoredTable stored = store_.Load(name);
  // LoadRanges refuses only what FindGapProblem objects to and changes nothing then, so asking
  // again for the reason is sure to find one.
  if (stored.status.Ok() && !table_.LoadRanges(stored.ranges)) {
    stored.status = {StoreFailure::Damaged, name, FindGapProblem(stored.ranges)->reason};
  }
  if (!stored.status.Ok()) {
    TellFailure("loaded", name, stored.status);
  }
}

void RangeLibrary::SaveNew() {
  const std::optional<std::string> typed = input_.Ask({kWindowCaption, "Name of the new range table:", ""});
  if (!typed) {
    return;
  }
  const CheckedName checked = CheckRangeTableName(*typed);
  if (checked.problem != NameProblem::None) {
    Tell(NameRefusal(checked.problem));
    return;
  }
  const StoreStatus status = store_.SaveNew(checked.name, table_.Ranges());
  // The store, not names_, decides whether the name is taken, as the list may be older than the
  // store.
  if (status.failure == StoreFailure::AlreadyExists) {
    Tell("There is already a range table named " + Quoted(checked.name) +
         ". To replace it, select it in the list and press \"over write\".");
  } else if (!status.Ok()) {
    TellFailure("saved", checked.name, status);
  }
  // Also after a refusal, so that the name in the way appears in the list. Refresh first restores
  // the old selection, which then gives way to the new name only if the save succeeded.
  Refresh();
  if (status.Ok()) {
    SelectName(checked.name);
  }
}

void RangeLibrary::Overwrite() {
  if (!HasSelection()) {
    return;
  }
  const std::string name = SelectedName();
  if (!Ask("Replace the saved range table " + Quoted(name) + " with the table on this page?")) {
    return;
  }
  const StoreStatus status = store_.Overwrite(name, table_.Ranges());
  if (!status.Ok()) {
    TellFailure("saved", name, status);
  }
  Refresh();
}

void RangeLibrary::Delete() {
  if (!HasSelection()) {
    return;
  }
  const std::string name = SelectedName();
  if (!Ask("Delete the saved range table " + Quoted(name) + "?")) {
    return;
  }
  const StoreStatus status = store_.Delete(name);
  if (!status.Ok()) {
    TellFailure("deleted", name, status);
  }
  // The deleted name is no longer found, so nothing is selected, rather than the table that moved
  // up into its index.
  Refresh();
}

bool RangeLibrary::Ask(const std::string& question) {
  MessageBoxRequest request;
  request.text = question;
  request.title = kWindowCaption;
  request.buttons = MessageButtons::YesNo;
  request.icon = MessageIcon::Warning;
  request.defaultAnswer = MessageAnswer::No;
  // Any answer but Yes counts as a refusal.
  return messages_.Show(request) == MessageAnswer::Yes;
}

void RangeLibrary::Tell(const std::string& text) {
  MessageBoxRequest request;
  request.text = text;
  request.title = kWindowCaption;
  request.icon = MessageIcon::Warning;
  messages_.Show(request);
}

void RangeLibrary::TellFailure(const std::string& action, const std::string& name, const StoreStatus& status) {
  // Only the last message uses action. Refresh reports its own trouble through Tell, not through
  // here, so the two cannot call each other endlessly.
  switch (status.failure) {
    case StoreFailure::NotFound:
      Tell("The range table " + Quoted(name) + " is no longer saved (" + status.where + ").");
      Refresh();
      return;
    case StoreFailure::Damaged:
      Tell("The range table " + Quoted(name) + " cannot be loaded from " + status.where + ": " + status.reason +
           ". The table on this page stays as it is.");
      return;
    case StoreFailure::AlreadyExists:
    case StoreFailure::Failed:
      Tell("The range table " + Quoted(name) + " could not be " + action + " (" + status.where + "): " + status.reason +
           ".");
      return;
    case StoreFailure::None:
      return;
  }
}

}  // namespace zandrel
