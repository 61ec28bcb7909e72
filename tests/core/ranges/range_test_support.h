// SPDX-License-Identifier: MIT
// Scripted surroundings of a range table: a fixed clock, a canvas that
// records its boxes, a grid geometry, and a table set up as at start-up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/grid/grid_format.h"
#include "core/grid/text_grid.h"
#include "core/ranges/band_colours.h"
#include "core/ranges/range_table.h"
#include "tests/support/clocks.h"
#include "tests/support/grid_geometry.h"

namespace zandrel {

inline void PrintTo(const RangeRow& row, std::ostream* out) {
  *out << '{' << row.number << ", " << row.from << ", " << row.to << ", \"" << row.label << "\"}";
}

namespace testing_support {

struct Box {
  double x1, y1, x2, y2;
  PackedColour colour;
};

class RecordingCanvas : public UsageCanvas {
 public:
  double ScaleHeight() const override { return 10; }
  void FillBox(double x1, double y1, double x2, double y2, PackedColour colour) override {
    boxes.push_back({x1, y1, x2, y2, colour});
  }
  std::vector<Box> boxes;
};

class RangeTableTest : public ::testing::Test {
 public:
  RangeTableTest() {
    SetHeaderRow(grid, kRangeGridFormat);
    table.Clear();
    canvas.boxes.clear();
  }

  // Replaces the table with these rows as they stand.
  void Load(const std::vector<RangeRow>& rows) {
    while (grid.Rows() > 2) {
      grid.RemoveItem(1);
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
      grid.AddItem("");
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const int row = static_cast<int>(i) + 1;
      grid.SetTextMatrix(row, kRangeNumber, rows[i].number);
      grid.SetTextMatrix(row, kRangeFrom, rows[i].from);
      grid.SetTextMatrix(row, kRangeTo, rows[i].to);
      grid.SetTextMatrix(row, kRangeLabel, rows[i].label);
    }
  }

  // Opens the editor on a cell, types text and commits, as a double click,
  // typing and a click on the grid do.
  void Edit(int row, int col, const std::string& text) {
    grid.SetCurrentCell(row, col);
    table.OpenRangeEditor(geometry);
    table.SetEditorText(text);
    table.CommitRangeEdit();
  }

  // Auto split on a row, then OK with this count.
  void SplitRow(int row, const std::string& count, const std::string& prefix = "splitted") {
    grid.SetCurrentCell(row, kRangeFrom);
    table.AutoSplit();
    table.SetCountText(count);
    table.SetPrefixText(prefix);
    table.Split();
  }

  void Select(int row, int rowSel) {
    grid.SetCurrentCell(row, kRangeFrom);
    grid.SetRowSel(rowSel);
  }

  SettableClock clock = StillClock();
  SplitMixRandom random;
  BandColours colours{clock, random};
  RecordingCanvas canvas;
  // Cells 1000 twips wide and 250 high, the grid at (200, 300).
  FixedGeometry geometry{{.left = 200, .top = 300, .rowHeight = 250, .colWidth = 1000}};
  TextGrid grid{2, kRangeColumnCount};
  RangeTable table{grid, canvas, colours};
};

// 0..99 "a" (number 1), 100..199 "b", 200..255 "c".
inline const std::vector<RangeRow> kThreeRows = {
    {"1", "0", "99", "a"}, {"#", "100", "199", "b"}, {"#", "200", "255", "c"}};
inline const std::vector<RangeRow> kOneRow = {{"1", "0", "255", "label here"}};

}  // namespace testing_support
}  // namespace zandrel
