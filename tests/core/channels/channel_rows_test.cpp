// SPDX-License-Identifier: MIT
#include "core/channels/channel_rows.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "channel_grid_fixture.h"
#include "core/channels/presets.h"

namespace zandrel {
namespace {

// Copies the grid's data rows cell by cell, skipping header row 0, to give a plain reference for
// the mirrored rows. The test below changes one grid through the editor and directly, updates the
// mirror after each change and compares the two in full.
std::vector<ChannelRow> AllRows(const TextGrid& grid) {
  std::vector<ChannelRow> rows;
  for (int row = 1; row < grid.Rows(); ++row) {
    ChannelRow cells;
    for (int col = 0; col < kChannelColumnCount; ++col) {
      cells[static_cast<std::size_t>(col)] = grid.TextMatrix(row, col);
    }
    rows.push_back(cells);
  }
  return rows;
}

// After every kind of change the mirrored rows are the grid's rows once
// brought up to date.
TEST_F(ChannelGridTest, MirroredRowsFollowEveryChangeOfTheGrid) {
  // Three rows against the grid's one, so the mirror has to shrink the vector as well as fill it.
  std::vector<ChannelRow> rows(3);  // whatever they held is replaced
  ChannelRowMirror mirror(grid_, rows);
  EXPECT_EQ(rows, AllRows(grid_)) << "at the start";
  const std::vector<std::pair<const char*, std::function<void()>>> steps = {
      {"preset", [&] { editor_.ApplyPreset(PresetNamed("CMY")); }},
      {"new line", [&] { editor_.AddLine(); }},
      {"commit",
       [&] {
         Type(2, kColAttributeLabel, "Teal");
         editor_.CommitCellEdit();
       }},
      {"insert on top",
       [&] {
         // The tab separates cells, and both rows go in before row 1, which shifts all rows
         // already there.
         grid_.AddItems({"#\ttop", "#\tsecond"}, 1);
       }},
      {"delete line",
       [&] {
         grid_.SetCurrentCell(3, 1);
         editor_.DeleteLine();
       }},
      {"remove several", [&] { grid_.RemoveItems(2, 2); }},
      {"write the header", [&] { grid_.SetTextMatrix(0, kColDmx1, "first"); }},
      {"write a row label", [&] { grid_.SetTextArray(2 * kChannelColumnCount, "9"); }},
  };
  // The steps share one grid and run in order, so row numbers in later steps depend on the earlier
  // ones.
  for (const auto& [name, change] : steps) {
    change();
    mirror.Update();
    EXPECT_EQ(rows, AllRows(grid_)) << name;
  }
}

}  // namespace
}  // namespace zandrel
