// SPDX-License-Identifier: MIT
// The saved range tables behind step 7's list rangeslist and its buttons
// Command3 (load), Command4 (save new), Command5 (over write), Command7
// (delete): the names as listed, the selection, the questions through the
// ports. None of it reaches the profile.
//
// Like clear, none commits a pending range edit: a save takes the grid as it
// is; a load drops the edit and closes the split panel.
#pragma once

#include <string>
#include <vector>

namespace zandrel {

class MessageBoxes;
class RangeTableStore;
class TextInputDialog;
struct StoreStatus;

class RangeTable;

inline constexpr int kNoSelection = -1;

class RangeLibrary {
 public:
  RangeLibrary(RangeTable& table, RangeTableStore& store, TextInputDialog& input, MessageBoxes& messages)
      : table_(table), store_(store), input_(input), messages_(messages) {}

  // Reads the names again, sorted as a person sorts names; the selection
  // stays with its name while that is still saved.
  void Refresh();
  const std::vector<std::string>& Names() const { return names_; }

  // An index of Names(); any other value selects nothing.
  void Select(int index);
  int Selected() const { return selected_; }
  // Load, over write and delete work on the selected table only.
  bool HasSelection() const { return selected_ != kNoSelection; }

  // Replaces the range table with the selected saved one. A table that
  // cannot be read is refused with a warning and the range table stays.
  void Load();
  // Asks for a name and keeps the range table under it, then selects it. A
  // name against the rules, or one in use, is refused with a message.
  void SaveNew();
  // Replaces the selected saved table with the range table, after a question.
  void Overwrite();
  // Removes the selected saved table, after a question.
  void Delete();

 private:
  const std::string& SelectedName() const { return names_[static_cast<std::size_t>(selected_)]; }
  void SelectName(const std::string& name);
  bool Ask(const std::string& question);
  void Tell(const std::string& text);
  // Tells what went wrong; a table that is gone also leaves the list.
  void TellFailure(const std::string& action, const std::string& name, const StoreStatus& status);

  RangeTable& table_;
  RangeTableStore& store_;
  TextInputDialog& input_;
  MessageBoxes& messages_;
  std::vector<std::string> names_;
  int selected_ = kNoSelection;
};

}  // namespace zandrel
