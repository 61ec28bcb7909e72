// SPDX-License-Identifier: MIT
// The in-cell editor of the channel grid: its state, the choice lists, and
// which column is edited how. The channel editor drives it; the window shows
// it as a frame with a combo box over the cell.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/profile/channel_choices.h"

namespace zandrel {

// The kinds above Choice are the number kinds.
enum class CellEditKind {
  FreeText = 0,
  Choice = 1,
  Percent = 2,
  Level = 3,
  DmxOffset = 4,
  DmxLowOffset = 5,
  KeyNumber = 6,
};

struct CellEditor {
  bool shown = false;
  // Row * column count + column of the cell being edited; 0: none pending.
  std::int32_t targetIndex = 0;
  CellEditKind kind = CellEditKind::FreeText;
  std::string caption;
  std::string fieldText;
  std::vector<std::string> list;
  // Index into list, -1 when no entry is selected.
  int selected = -1;
  // Top-left corner in twips, in the container of the grid.
  int left = 0;
  int top = 0;
};

// How one column of the channel grid is edited; choices is empty but for Choice.
struct ColumnEditing {
  CellEditKind kind = CellEditKind::FreeText;
  std::string_view choices;
};

// Columns outside the grid, and the "#" column, read as FreeText.
ColumnEditing EditingOfColumn(int col);

// Adds the entries of a ";"-separated list to the editor's list: k separators
// give k + 1 entries, empty ones included; an empty text adds nothing.
void FillChoiceList(CellEditor& editor, std::string_view list);

// The entry a typed text picks in a choice list, ignoring case: the first
// that begins with it, else the first that holds it ("pan" picks "E> Pan");
// -1 for an empty text or one that no entry holds.
int TypedEntry(const std::vector<std::string>& list, std::string_view typed);

// The text a commit writes into the target cell, or nullopt when the cell
// keeps its text (a Choice without a selected entry, a number out of bounds).
std::optional<std::string> CommittedText(const CellEditor& editor);

}  // namespace zandrel
